/*
 * Drives the making, registering and converting of user parts on sheet 1, which the fixture has
 * put into part-making mode. Elements are appended to the shared free-data store after the part
 * frame at index 1. RegisterUserPart then turns them into ten-field records in UserParts and
 * writes the index, name and data files to the scratch folder. ElementRecord is also checked
 * directly for figures with a packed format. Questions put to the user pass through a message
 * responder, so a test must install its answer before the call that asks.
 */
#include "model/app_state.h"
#include "block/block_hooks.h"
#include "free/block_mode/line_kind.h"
#include "free/select/select_hooks.h"
#include "block/ui/parts_box.h"
#include "sheets/sheet_window.h"
#include "block_fixture.h"
#include "platform/message_box.h"
#include "support/test_env.h"

#include <utility>
#include <vector>

using namespace block;
using blocktest::BlockTest;

namespace {

class PartMaking : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    app::App.PartsFolder = testenv::ScratchDir("pcgpm");
    // The base fixture runs first and the part tables are replaced after it. Records are numbered
    // from 1, so a capacity of 10000 needs 10001 entries.
    UserParts.UserPartRecords.assign(10001, CustomPartRecord{});
    UserParts.UserPartCapacity = 10000;
    StartPartMaking();
    ASSERT_TRUE(sheets::Doc(1).PartMaking);
  }
  // ElementCount holds the next free index rather than the number of elements. Writing at the old
  // count and then raising it therefore keeps indices 1 to count - 1 in use.
  void AddElement(const freedata::FreeDataElement& e) {
    freedata::Store& st = freedata::FreeDataStore;
    st.At(1, st.ElementCount[1]++) = e;
  }
  std::vector<QString> asked;
  void Answer(plat::MbAnswer a) {
    // The responder captures the fixture and appends every question to asked, so a test can check
    // both whether it was asked and with which text.
    plat::SetMessageResponder([this, a](const plat::MessageRequest& r) {
      asked.push_back(r.text);
      return a;
    });
  }
  void TearDown() override {
    // The responder holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    plat::SetMessageResponder({});
    BlockTest::TearDown();
  }
};

freedata::FreeDataElement Rect(int x1, int y1, int x2, int y2) {
  freedata::FreeDataElement e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Color = 255;
  return e;
}

}  // namespace

TEST_F(PartMaking, FirstPartIsRegisteredWithItsFiles) {
  EXPECT_EQ(sheets::Doc(1).FileName, "MYParts");
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], 2);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Layer, 247);
  AddElement(Rect(2400, 2400, 3600, 3600));
  freedata::FreeDataElement gone = Rect(0, 0, 10, 10);
  // A negative State marks a deleted element. It occupies index 3 here, between two live figures,
  // so registering has to close a gap and not merely drop the last element.
  gone.State = -1;
  AddElement(gone);
  freedata::FreeDataElement line = Rect(3000, 2500, 3100, 2500);
  line.Kind = 1;
  line.Color = 20000001;
  AddElement(line);
  PartNameBox[1] = "sw";
  RegisterUserPart(1);
  EXPECT_EQ(PartsBox.LastUserPart, 7201);
  // UserPartIndex holds the number of a part's last record. Part 1 owns records 1 and 2, one for
  // each live figure.
  EXPECT_EQ(UserParts.UserPartIndex[1], 2);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], 4);  // the deleted element compacted away
  // Coordinates are taken from the block centre (3000, 3000) and divided by 10: (2400 - 3000) / 10
  // = -60. The third and fourth values of a Kind 3 record are extents, (3600 - 2400) / 10 = 120.
  EXPECT_EQ(UserParts.UserPartRecords[1].w, (std::array<int32_t, 10>{3, -60, -60, 120, 120, 0, 0, 0, 0, 255}));
  EXPECT_EQ(UserParts.UserPartRecords[2].w, (std::array<int32_t, 10>{1, 0, -50, 10, 0, 0, 0, 0, 0, 20000001}));
  const QString d = app::App.PartsFolder;
  // The index file begins with the entry for part 0, so 0 is followed by 2, the last record of the
  // first part. The name file likewise begins with an empty line.
  EXPECT_EQ(testenv::ReadBytes(d + "/korval.pmi"), "0\r\n2\r\nPMIndexEnd\r\nEOF\r\n");
  EXPECT_EQ(testenv::ReadBytes(d + "/korval.pmn"), "\r\nsw\r\nPMNameEnd\r\nEOF\r\n");
  EXPECT_EQ(testenv::ReadBytes(d + "/korval.pmd"), "3 -60 -60 120 120 0 0 0 0 255\r\n1 0 -50 10 0 0 0 0 0 20000001\r\n");
  EXPECT_FALSE(sheets::Doc(1).Modified);
  EXPECT_TRUE(BlockMode.FullRepaintPending);
  EXPECT_EQ(PartsBox.CurrentPart, 7201);
  EXPECT_TRUE(PartNameBox[1].empty());
}

TEST_F(PartMaking, EmptyOrCancelledRegistrationLeavesTheSheetAlone) {
  // A conversion would add elements to the sheet.
  const int elements = freedata::FreeDataStore.ElementCount[1];
  // Neither parts nor elements: refused before anything is converted.
  Answer(plat::MbAnswer::Ok);
  RegisterUserPart(1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QStringLiteral("作製された図形がありませんので登録できません。"));
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], elements);
  // Parts are numbered from 7201, so 7200 means that no part is registered.
  EXPECT_EQ(PartsBox.LastUserPart, 7200);

  // Editing an existing part and cancelling the question converts nothing.
  PartsBox.NewUserPart = false;
  PartsBox.LastUserPart = 7201;
  PartsBox.EditedUserPart = 7201;
  Cell(4, 4) = {30, 1, 0};
  Answer(plat::MbAnswer::Cancel);
  RegisterUserPart(1);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], elements);
  EXPECT_EQ(Cell(4, 4).Part, 30);
}

TEST_F(PartMaking, OverwritingAnEarlierPartMovesTheLaterRecords) {
  PartsBox.LastUserPart = 7202;
  // Part 1 owns record 1, and part 2 owns records 2 and 3. The first fields 1, 2 and 20 serve as
  // marks by which a moved record is recognised.
  UserParts.UserPartIndex[1] = 1;
  UserParts.UserPartIndex[2] = 3;
  UserParts.UserPartRecords[1].w[0] = 1;
  UserParts.UserPartRecords[2].w[0] = 2;
  UserParts.UserPartRecords[3].w[0] = 20;
  PartsBox.NewUserPart = false;
  PartsBox.EditedUserPart = 7201;
  AddElement(Rect(2400, 2400, 3600, 3600));
  AddElement(Rect(2500, 2500, 3500, 3500));
  AddElement(Rect(2600, 2600, 3400, 3400));
  Answer(plat::MbAnswer::Yes);
  RegisterUserPart(1);
  EXPECT_EQ(PartsBox.LastUserPart, 7202);
  // Part 1 grows from one record to three, so both later records move up by two: 2 to 4 and 3 to
  // 5. The last-record index of part 2 has to rise by the same amount, from 3 to 5.
  EXPECT_EQ(UserParts.UserPartIndex[1], 3);
  EXPECT_EQ(UserParts.UserPartIndex[2], 5);
  EXPECT_EQ(UserParts.UserPartRecords[3].w[1], -40);
  EXPECT_EQ(UserParts.UserPartRecords[4].w[0], 2);
  EXPECT_EQ(UserParts.UserPartRecords[5].w[0], 20);
}

TEST_F(PartMaking, SplineAndFilledShapeRecords) {
  // A spline of five vertices: one record with the packed vertices, four zero records.
  for (int k = 0; k < 5; ++k) {
    freedata::FreeDataElement v = freedata::BlankElement();
    v.Kind = 8;
    v.X1 = 3000 + 10 * k;
    v.Y1 = 3000 - 10 * k;
    v.Param1 = k == 0 ? 1 : 0;
    v.Param2 = 5;
    v.Color = 7;
    AddElement(v);
  }
  // The part frame holds index 1, so the first vertex is element 2.
  const CustomPartRecord r = ElementRecord(1, 2);
  EXPECT_EQ(r.w[0], 8);
  // Three vertices share a field, three digits each, stored as offset / 10 + 260 so that negative
  // offsets stay positive. The x values 3000, 3010 and 3020 become 260, 261 and 262.
  EXPECT_EQ(r.w[1], 260261262);
  EXPECT_EQ(r.w[2], 260259258);
  // The fourth and fifth vertices fill only two of the three places. The unused place holds 999.
  EXPECT_EQ(r.w[3], 263264999);
  EXPECT_EQ(r.w[4], 257256999);
  for (int i = 5; i <= 8; ++i) EXPECT_EQ(r.w[static_cast<size_t>(i)], 999999999);
  EXPECT_EQ(r.w[9], 7);
  EXPECT_EQ(ElementRecord(1, 3), CustomPartRecord{});
  // Kind 108 packs its colour and width into the first three fields.
  freedata::FreeDataElement q = freedata::BlankElement();
  q.Kind = 108;
  q.X1 = 3100;
  q.Y1 = 2900;
  q.X2 = 3200;
  q.Y2 = 3000;
  q.Color = 255 + 256 * 3;  // 1023
  q.WidthIndex = 2;
  q.LineStyle = 5;
  AddElement(q);
  const CustomPartRecord p = ElementRecord(1, freedata::FreeDataStore.ElementCount[1] - 1);
  EXPECT_EQ(p.w[1], 10);
  // The colour is multiplied by 10000 and carries the sign of the coordinate. As y is -10, 1023 *
  // 10000 is subtracted; adding it would mix the digits of the two values.
  EXPECT_EQ(p.w[2], -10 - 10230000);
  // Here X2 is stored as an offset from the block centre, (3200 - 3000) / 10 = 20, and not as an
  // extent as for Kind 3. The width index 2 is added as 2 * 1000000.
  EXPECT_EQ(p.w[3], 20 + 2000000);
  EXPECT_EQ(p.w[9], 5);
}

TEST_F(PartMaking, LineKindOfTheSelection) {
  freedata::FreeDataElement line = Rect(2500, 2500, 2600, 2500);
  line.Kind = 1;
  line.State = 1;
  freedata::FreeDataElement box = Rect(2500, 2500, 2600, 2600);
  box.Kind = 103;
  box.State = 1;
  box.WidthIndex = 5;
  freedata::FreeDataElement locked = line;
  locked.State = 10;
  freedata::FreeDataElement text = line;
  text.Kind = 51;
  AddElement(line);
  AddElement(box);
  AddElement(locked);
  AddElement(text);
  sheets::Doc(1).MainLineColor = 255;
  sheets::Doc(1).SubLineColor = -32768;
  // With two figures selected the status bar is left alone; with one it
  // describes that figure as it now is.
  std::vector<std::pair<int, std::string>> described;  // the status texts by surface
  freeselect::Hooks.SetStatusText = [&](int s, const std::string& text) { described.push_back({s, text}); };
  ChangeSelectionLineKind(1, 1);
  EXPECT_TRUE(described.empty());
  const freedata::Store& st = freedata::FreeDataStore;
  EXPECT_EQ(st.At(1, 2).Color, 20000002);
  EXPECT_EQ(st.At(1, 3).Color, 20000002);
  // The fill takes the sub line colour without its minus sign: -32768 becomes 32768.
  EXPECT_EQ(st.At(1, 3).Param1, 32768);
  EXPECT_EQ(st.At(1, 3).WidthIndex, 1);
  EXPECT_EQ(st.At(1, 4).Color, 255);  // temporarily locked
  EXPECT_EQ(st.At(1, 5).Color, 255);  // paragraph text
  EXPECT_EQ(st.At(1, 1).Color, 255);  // the part frame
  app::Live.CurrentColor = 77;
  app::Live.FillColor = 88;
  ChangeSelectionLineKind(1, 2);
  EXPECT_EQ(st.At(1, 2).Color, 77);
  EXPECT_EQ(st.At(1, 3).Param1, 88);
  EXPECT_EQ(st.At(1, 3).WidthIndex, 1);
  EXPECT_TRUE(described.empty());
  // Dropping the line and the text leaves the box as the only element with State 1. The locked
  // element keeps State 10 and does not prevent the status text.
  freedata::FreeDataStore.At(1, 2).State = 0;
  freedata::FreeDataStore.At(1, 5).State = 0;
  ChangeSelectionLineKind(1, 0);
  ASSERT_EQ(described.size(), 1u);
  EXPECT_EQ(described[0].first, 1);
  EXPECT_EQ(st.At(1, 3).Color, 20000001);
  // The hook refers to a local vector and must not outlive this test.
  freeselect::Hooks.SetStatusText = nullptr;
}
