/*
 * Tests reading and writing of the user parts files: the slot map (.pcg), the My Parts table
 * (.mpt), and the index, names and records of user parts (.pmi, .pmn, .pmd). The state under test
 * is the globals PartsBox and UserParts, which the fixture resets before each test. A round trip
 * fills them, writes, compares the exact bytes, clears them and reads back. The index has to be
 * read before the records, because its last count decides how many records the .pmd must hold. A
 * bad file must be refused and leave the loaded tables as they were.
 */
#include "parts/parts_box_state.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace block;
using testenv::ReadBytes;
using testenv::ScratchDir;
using testenv::WriteBytes;

namespace {

class UserPartsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: ResetSlotMap gives each slot its own number, and assigning a new
    // PartsBoxState after it would overwrite that map.
    PartsBox = PartsBoxState{};
    UserParts = parts::UserPartTables{};
    ResetSlotMap();
    ClearMyParts();
    dir = ScratchDir("parts");
  }
  QString dir;
};

// CR LF follows the last line too, so Lines({"a"}) is three bytes, and an empty string gives a
// blank line.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

}  // namespace

TEST_F(UserPartsFiles, SlotMapFileHoldsOnlyChangedSlots) {
  QString err;
  ASSERT_TRUE(WritePartsChange(dir, &err)) << err.toStdString();
  // While each slot holds its own number there is nothing to list, which leaves the two end lines.
  EXPECT_EQ(ReadBytes(dir + "/korval.pcg"), Lines({"PartsChangeEnd", "EOF"}));

  // One swap changes two slots and so gives two lines, each a slot followed by the part it now
  // holds, in slot order.
  std::swap(PartsBox.SlotMap[3], PartsBox.SlotMap[17]);
  PartsBox.SlotMapChanged = true;
  ASSERT_TRUE(WritePartsChange(dir, &err));
  EXPECT_FALSE(PartsBox.SlotMapChanged);
  EXPECT_EQ(ReadBytes(dir + "/korval.pcg"), Lines({"3 17", "17 3", "PartsChangeEnd", "EOF"}));

  // Without this reset the map would still hold the swap, and the checks below would pass even if
  // the read did nothing.
  ResetSlotMap();
  ASSERT_TRUE(ReadPartsChange(dir, &err));
  EXPECT_EQ(PartsBox.SlotMap[3], 17);
  EXPECT_EQ(PartsBox.SlotMap[17], 3);
  EXPECT_EQ(PartsBox.SlotMap[4], 4);
}

TEST_F(UserPartsFiles, MyPartsTableRoundTripAndEitherSpelling) {
  // The table covers parts 6401 to 7200 with one line each, so the file has 800 value lines: 25,
  // then 798 zeros, then 1713.
  PartsBox.MyParts[6401] = 25;
  PartsBox.MyParts[7200] = 1713;
  QString err;
  ASSERT_TRUE(WriteMyPartsTable(dir, &err));
  const std::string bytes = ReadBytes(dir + "/korval.mpt");
  std::string expected = "25\r\n";
  for (int i = 0; i < 798; ++i) expected += "0\r\n";
  expected += "1713\r\nMyPartsTableEnd\r\nEOF\r\n";
  EXPECT_EQ(bytes, expected);

  // A table written under the other spelling is found, and written back
  // under that name instead of beside it.
  QFile::rename(dir + "/korval.mpt", dir + "/korval.MPT");
  ClearMyParts();
  ASSERT_TRUE(ReadMyPartsTable(dir, &err));
  EXPECT_EQ(PartsBox.MyParts[6401], 25);
  EXPECT_EQ(PartsBox.MyParts[7200], 1713);
  ASSERT_TRUE(WriteMyPartsTable(dir, &err));
  // This needs a file system that tells upper and lower case apart; elsewhere both spellings name
  // the same file.
  EXPECT_FALSE(QFile::exists(dir + "/korval.mpt"));
  EXPECT_EQ(ReadBytes(dir + "/korval.MPT"), expected);
}

TEST_F(UserPartsFiles, UserPartFilesByteExactAndReadBack) {
  PartsBox.LastUserPart = 7202;
  // UserPartIndex[k] is the last record of part 7200 + k, and its first is UserPartIndex[k - 1] +
  // 1. Here part 7201 has records 1 and 2, and part 7202 has record 3 alone.
  UserParts.UserPartIndex[1] = 2;
  UserParts.UserPartIndex[2] = 3;
  UserParts.UserPartNames[1] = "sw";
  UserParts.UserPartNames[2] = "\x95\x94\x95\x69";  // 部品
  // The table has ten rows but three are written, from row 1 on: the length of the file follows
  // the index, not the size of this vector.
  UserParts.UserPartRecords.assign(10, CustomPartRecord{});
  UserParts.UserPartRecords[1].w = {3, -60, -60, 120, 120, 0, 0, 0, 0, 255};
  UserParts.UserPartRecords[2].w = {1, 0, 0, 10, 0, 0, 0, 0, 0, 20000001};
  UserParts.UserPartRecords[3].w = {10, 5, 5, 20, 0, 0, 0, 0, 0, -1};
  QString err;
  ASSERT_TRUE(WriteUserPartIndex(dir, &err));
  ASSERT_TRUE(WriteUserPartRecords(dir, 7202, &err));
  EXPECT_EQ(ReadBytes(dir + "/korval.pmi"), Lines({"0", "2", "3", "PMIndexEnd", "EOF"}));
  EXPECT_EQ(ReadBytes(dir + "/korval.pmn"), Lines({"", "sw", "\x95\x94\x95\x69", "PMNameEnd", "EOF"}));
  EXPECT_EQ(ReadBytes(dir + "/korval.pmd"),
            Lines({"3 -60 -60 120 120 0 0 0 0 255", "1 0 0 10 0 0 0 0 0 20000001", "10 5 5 20 0 0 0 0 0 -1"}));

  // The expected values have to be copied before the globals are cleared.
  const parts::UserPartTables writtenParts = UserParts;
  PartsBox = PartsBoxState{};
  UserParts = parts::UserPartTables{};
  ASSERT_TRUE(ReadUserPartIndex(dir, &err)) << err.toStdString();
  ASSERT_TRUE(ReadUserPartData(dir, &err)) << err.toStdString();
  EXPECT_EQ(PartsBox.LastUserPart, 7202);
  EXPECT_EQ(UserParts.UserPartIndex, writtenParts.UserPartIndex);
  EXPECT_EQ(UserParts.UserPartNames, writtenParts.UserPartNames);
  EXPECT_EQ(UserParts.UserPartRecordsAtStart, 3);
  // Three records from the file and 10000 spare rows. With no records loaded the capacity is
  // 10000, as the start-up test shows.
  EXPECT_EQ(UserParts.UserPartCapacity, 10003);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(UserParts.UserPartRecords[static_cast<size_t>(r)], writtenParts.UserPartRecords[static_cast<size_t>(r)]);
  int first = 0, last = 0;
  ASSERT_TRUE(UserPartRecordRange(7202, first, last));
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(UserPartName(7202), "\x95\x94\x95\x69");

  // Written again unchanged, the files are the same bytes.
  const std::string pmd = ReadBytes(dir + "/korval.pmd");
  ASSERT_TRUE(WriteUserPartIndex(dir, &err));
  // The bytes are the same whether the last part is passed as 7202, as above, or as 0.
  ASSERT_TRUE(WriteUserPartRecords(dir, 0, &err));
  EXPECT_EQ(ReadBytes(dir + "/korval.pmd"), pmd);
}

// A reader that stored values line by line would fail here: "5 6" without its end lines must not
// leave 6 in slot 5. The falling counts 0, 5, 3 would give part 7202 the records 6 to 3.
TEST_F(UserPartsFiles, MalformedFilesAreRejectedAndKeepWhatWasLoaded) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {
      {"korval.pcg", Lines({"8001 5", "PartsChangeEnd", "EOF"})},   // slot beyond the map
      {"korval.pcg", Lines({"5 9945", "PartsChangeEnd", "EOF"})},   // part number beyond the library
      {"korval.pcg", Lines({"5x 6", "PartsChangeEnd", "EOF"})},     // not a number
      {"korval.pcg", Lines({"5 6"})},                               // ends before its end line
      {"korval.mpt", Lines({"12", "-3", "MyPartsTableEnd", "EOF"})},
      {"korval.mpt", Lines({"12", "13"})},
      {"korval.pmi", Lines({"0", "5", "3", "PMIndexEnd", "EOF"})},  // counts fall
      {"korval.pmi", Lines({"1", "PMIndexEnd", "EOF"})},            // does not start at 0
      {"korval.pmi", Lines({"0", "2"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.bytes);
    const QString d = ScratchDir("bad");
    WriteBytes(d + "/" + c.file, c.bytes);
    PartsBox = PartsBoxState{};
    UserParts = parts::UserPartTables{};
    ResetSlotMap();
    // These values differ from a reset state, so a reader that clears its table before refusing
    // the file is caught as well.
    PartsBox.SlotMap[9] = 10;
    PartsBox.MyParts[6401] = 77;
    PartsBox.LastUserPart = 7201;
    UserParts.UserPartIndex[1] = 4;
    const PartsBoxState before = PartsBox;
    const parts::UserPartTables beforeParts = UserParts;
    QString err;
    bool ok = true;
    // Compared as std::string because == on two const char pointers compares addresses, not text.
    if (std::string(c.file) == "korval.pcg") ok = ReadPartsChange(d, &err);
    else if (std::string(c.file) == "korval.mpt") ok = ReadMyPartsTable(d, &err);
    else ok = ReadUserPartIndex(d, &err);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(PartsBox.SlotMap, before.SlotMap);
    EXPECT_EQ(PartsBox.MyParts, before.MyParts);
    EXPECT_EQ(PartsBox.LastUserPart, before.LastUserPart);
    EXPECT_EQ(UserParts.UserPartIndex, beforeParts.UserPartIndex);
  }
}

// The counts 0 and 2 give part 7201 two records. The record file has no end line, so only the
// count from the index can show that a record is missing or left over.
TEST_F(UserPartsFiles, RecordFileMustMatchItsIndex) {
  WriteBytes(dir + "/korval.pmi", Lines({"0", "2", "PMIndexEnd", "EOF"}));
  WriteBytes(dir + "/korval.pmn", Lines({"", "a", "PMNameEnd", "EOF"}));
  QString err;
  ASSERT_TRUE(ReadUserPartIndex(dir, &err));
  for (const std::string& bad : {Lines({"1 0 0 10 0 0 0 0 0 0"}),                                  // short
                                 Lines({"1 0 0 10 0 0 0 0 0 0", "1 0 0 10 0 0 0 0 0"}),            // nine fields
                                 Lines({"1 0 0 10 0 0 0 0 0 0", "1 0 0 10 0 0 0 0 0 0 7"}),        // eleven
                                 Lines({"1 0 0 10 0 0 0 0 0 0", "1 0 0 10 0 0 0 0 0 0", "1 2 3 4 5 6 7 8 9 10"})}) {
    WriteBytes(dir + "/korval.pmd", bad);
    EXPECT_FALSE(ReadUserPartData(dir, &err)) << bad;
    // The first line is valid in all four files, so this shows that it is not kept when a later
    // check fails.
    EXPECT_EQ(UserParts.UserPartRecords[1], CustomPartRecord{});
  }
  WriteBytes(dir + "/korval.pmd", Lines({"1 0 0 10 0 0 0 0 0 0", "2 1 1 1 1 0 0 0 0 -5"}));
  EXPECT_TRUE(ReadUserPartData(dir, &err));
  EXPECT_EQ(UserParts.UserPartRecords[2].w[9], -5);
}

TEST_F(UserPartsFiles, StartUpLoadReportsARejectedFileAndGoesOn) {
  WriteBytes(dir + "/korval.pcg", Lines({"1 2", "PartsChangeEnd", "EOF"}));
  WriteBytes(dir + "/korval.mpt", Lines({"x", "MyPartsTableEnd", "EOF"}));
  int asked = 0;
  // The responder answers in place of the user. It refers to a local counter, so it has to be
  // removed before the test ends.
  plat::SetMessageResponder([&](const plat::MessageRequest&) {
    ++asked;
    return plat::MbAnswer::Ok;
  });
  LoadUserPartsAtStart(dir);
  plat::SetMessageResponder({});
  // The one message is for the .mpt; the absent .pmi, .pmn and .pmd raise none.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(PartsBox.SlotMap[1], 2);
  EXPECT_EQ(PartsBox.MyParts[6401], 0);
  // User parts are numbered from 7201, so 7200 means that there are none.
  EXPECT_EQ(PartsBox.LastUserPart, 7200);
  EXPECT_EQ(UserParts.UserPartCapacity, 10000);
}

// A FIFO for a parts file at start-up (here the records, which would match
// their index) is refused at once with the file's name, and start-up goes
// on without its records.
TEST_F(UserPartsFiles, AFifoForAPartsFileIsRefusedAtStartUp) {
  WriteBytes(dir + "/korval.pmi", Lines({"0", "2", "PMIndexEnd", "EOF"}));
  WriteBytes(dir + "/korval.pmn", Lines({"", "a", "PMNameEnd", "EOF"}));
  const testenv::Fifo fifo(dir + "/korval.pmd", Lines({"1 0 0 10 0 0 0 0 0 0", "2 1 1 1 1 0 0 0 0 -5"}));
  ASSERT_TRUE(fifo.Made());
  std::vector<QString> asked;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    asked.push_back(r.text);
    return plat::MbAnswer::Ok;
  });
  LoadUserPartsAtStart(dir);
  // Removed before the ASSERT below, which leaves the test at once when it fails and would keep a
  // responder that refers to a dead local.
  plat::SetMessageResponder({});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QDir::toNativeSeparators(dir + "/korval.pmd"))) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].contains(textfile::NotARegularFileText())) << asked[0].toStdString();
  // The size is tested first, because row 2 need not exist when no records were loaded.
  EXPECT_TRUE(UserParts.UserPartRecords.size() < 3 || UserParts.UserPartRecords[2] == CustomPartRecord{});
}
