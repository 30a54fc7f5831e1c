// Snapshot files: byte-exact writing against hand-made files, reading in
// every mode, and damaged files that must change nothing.
#include <QFile>
#include <cstring>

#include "platform/sjis.h"
#include "model/block_state.h"
#include "undo/undo_snapshot.h"
#include "undo/undo_fixture.h"

namespace {

using namespace undo;

std::string FixtureBytes(const char* name) {
  // The fixture folder is known to this test program (not to the support library).
  const std::string b = testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/undo/") + name);
  EXPECT_FALSE(b.empty()) << name;
  return b;
}

void SetText(int s, int c, int r, const std::string& fifteen) {
  ASSERT_EQ(fifteen.size(), 15u);
  std::memcpy(block::BlockGrid().Text(s, c, r).data(), fifteen.data(), 15);
}
std::string Text(int s, int c, int r) {
  const block::CellText& t = block::BlockGrid().Text(s, c, r);
  return std::string(t.begin(), t.end());
}

class UndoSnapshotTest : public UndoModel {
 protected:
  // The model the kind-2 fixture was made from.
  void BuildSelectionModel(int s) {
    block::Grid& g = block::BlockGrid();
    g.Cell(s, 0, 3, 10).Part = 120;
    g.Cell(s, 0, 6, 10).Part = 7;
    g.Cell(s, 0, 6, 10).OrientationCode = 5;
    g.Cell(s, 4, 3, 11).OffsetCode = 12;
    SetText(s, 4, 10, "     |x        ");
    SetText(s, 6, 10, sjis::FromUtf8("電気 ") + "          ");
    SetText(s, 5, 11, "AB             ");
    g.Cell(s, 0, 2, 10).Part = 99;  // outside the rectangle
    for (int i = 1; i <= 6; ++i) Add(s, 2, i, i, i, i);
    const int a = Add(s, 2, 1200, 2400, 3600, 2400);
    El(s, a).State = 1;
    El(s, a).Layer = 1;
    const int b = Add(s, 1, -100, -200, 300, 400);
    freedata::FreeDataElement& e = El(s, b);
    e.Param1 = 11, e.Param2 = 12, e.Param3 = 13, e.Param4 = 14, e.Param5 = 90, e.Color = 255, e.LineStyle = 3;
    e.Layer = 2, e.WidthIndex = 60, e.GroupNo = 12, e.State = 10;
    freedata::GroupTable.At(3, s) = {1000, 2000, 5000, 6000, 1000, 2000, 1, "003"};
    freedata::GroupTable.At(12, s) = {10, 20, 30, 40, 50, 60, 0, "012003"};
  }
};

TEST_F(UndoSnapshotTest, WritesTheFixturesByteForByte) {
  BuildSelectionModel(1);
  EXPECT_EQ(FormatUndoSnapshot(1, kSnapSelected, 1, 3, 10, 6, 11), FixtureBytes("kind2_selection.txt"));

  Open(2, "b.kv2");
  for (int i = 1; i <= 4; ++i) Add(2, 2, 0, 0, 1, 1);
  El(2, 2).State = 1;
  El(2, 4).State = 1;
  El(2, 3).State = 10;  // locked, not selected: not listed
  EXPECT_EQ(FormatUndoSnapshot(2, kSnapIndexes, 1, 0, 0, 0, 0), FixtureBytes("kind0_deletion.txt"));

  Open(3, "c.kv2");
  block::BlockGrid().Cell(3, 0, 99, 0).Part = 5;
  block::BlockGrid().Cell(3, 0, 100, 1).Part = 9;
  EXPECT_EQ(FormatUndoSnapshot(3, kSnapRegionOnly, 1, 0, 0, 100, 1), FixtureBytes("kind1_long_runs.txt"));

  Open(4, "d.kv2");
  Add(4, 2, 0, 0, 100, 0);
  const int c = Add(4, 50, 10, 20, 250, 420);
  El(4, c).Param1 = El(4, c).Param2 = 130;
  El(4, c).Color = 1;
  El(4, c).WidthIndex = 0;
  El(4, c).State = -1;
  EXPECT_EQ(FormatUndoSnapshot(4, kSnapOrder, 1, 0, 0, 0, 0), FixtureBytes("kind5_order.txt"));

  // The file of the current generation, with the highest number raised.
  H().SnapshotGeneration = 1000;
  ASSERT_TRUE(WriteUndoSnapshot(4, kSnapOrder, 1, 0, 0, 0, 0));
  EXPECT_EQ(testenv::ReadBytes(app::App.UndoWorkFolder + "/korval.1000"), FixtureBytes("kind5_order.txt"));
  EXPECT_EQ(H().HighestSnapshotGeneration, 1000);
}

TEST_F(UndoSnapshotTest, KindThreeListsEveryElementAndRectangleIsKeptInGrid) {
  Add(1, 2, 0, 0, 1, 1);
  Add(1, 2, 0, 0, 1, 1);
  El(1, 2).State = -1;
  const std::string b = FormatUndoSnapshot(1, kSnapAll, 2, 160, 112, 400, 900);
  EXPECT_EQ(b.substr(0, 20), "160\r\n112\r\n160\r\n112\r\n");
  EXPECT_NE(b.find("MojiEnd\r\n2 2 0 0 1 1 0 0 0 0 0 0 0 1 4 0\r\nDrawEnd\r\nGroupEnd\r\nEOF\r\n"), std::string::npos);
}

TEST_F(UndoSnapshotTest, ModeThreeRestoresBlockElementsAndGroups) {
  El(1, 0).Kind = 3;
  for (int i = 1; i <= 9; ++i) Add(1, 5, 0, 0, 0, 0);
  El(1, 7).State = 1;
  El(1, 8).Spare = 77;
  block::BlockGrid().Cell(1, 0, 4, 10).Part = 55;  // in the run of empty cells: emptied
  block::BlockGrid().Cell(1, 1, 3, 11).Part = 66;  // under a "%" row: left alone
  freedata::GroupTable.At(20, 1).Chain = "020";    // not in the file: kept
  const SnapshotReadResult r = ReadUndoSnapshotBytes(1, 3, FixtureBytes("kind2_selection.txt"));
  ASSERT_TRUE(r.ok) << r.error.toStdString();

  block::Grid& g = block::BlockGrid();
  EXPECT_EQ(g.Cell(1, 0, 3, 10).Part, 120);
  EXPECT_EQ(g.Cell(1, 0, 4, 10).Part, 0);
  EXPECT_EQ(g.Cell(1, 0, 6, 10).Part, 7);
  EXPECT_EQ(g.Cell(1, 0, 6, 10).OrientationCode, 5);
  EXPECT_EQ(g.Cell(1, 4, 3, 11).OffsetCode, 12);
  EXPECT_EQ(g.Cell(1, 1, 3, 11).Part, 66);
  EXPECT_EQ(Text(1, 4, 10), "     |x        ");
  EXPECT_EQ(Text(1, 6, 10), sjis::FromUtf8("電気 ") + "          ");
  EXPECT_EQ(Text(1, 5, 11), "AB             ");

  const freedata::FreeDataElement& a = El(1, 7);
  EXPECT_EQ((std::array<int, 4>{a.X1, a.Y1, a.X2, a.Y2}), (std::array<int, 4>{1200, 2400, 3600, 2400}));
  EXPECT_EQ(a.Kind, 2);
  EXPECT_EQ(a.State, 1);  // the state is not read
  const freedata::FreeDataElement& b = El(1, 8);
  EXPECT_EQ((std::array<int, 9>{b.Param1, b.Param2, b.Param3, b.Param4, b.Param5, b.Color, b.LineStyle, b.Layer,
                                b.WidthIndex}),
            (std::array<int, 9>{11, 12, 13, 14, 90, 255, 3, 2, 60}));
  EXPECT_EQ(b.GroupNo, 12);
  EXPECT_EQ(b.Spare, 77);
  EXPECT_EQ(Count(1), 10);

  EXPECT_EQ(freedata::GroupTable.At(12, 1), (freedata::TPdata{10, 20, 30, 40, 50, 60, 0, "012003"}));
  EXPECT_EQ(freedata::GroupTable.At(3, 1).Chain, "003");
  EXPECT_EQ(freedata::GroupTable.At(20, 1).Chain, "020");
  EXPECT_EQ(freedata::GroupTable.HighestGroupNumber[1], 20);
}

TEST_F(UndoSnapshotTest, ElementModes) {
  struct Case {
    int mode;
    const char* file;
    std::vector<int> states;  // of elements 1..4 afterwards
    int count;
  } cases[] = {
      {0, "kind0_deletion.txt", {-1, 0, -1, 0}, 5},
      {1, "kind0_deletion.txt", {-1, -1, -1, -1}, 5},
      {4, "kind0_deletion.txt", {-1, -1, -1, -1}, 5},
      {2, "kind2_selection.txt", {-1, -1, -1, -1}, 3},  // two element lines: two fewer elements
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    freedata::FreeDataStore.ElementCount[1] = 1;
    for (int i = 1; i <= 4; ++i) El(1, Add(1, 2, 0, 0, 1, 1)).State = -1;
    ASSERT_TRUE(ReadUndoSnapshotBytes(1, c.mode, FixtureBytes(c.file)).ok);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(El(1, i).State, c.states[static_cast<size_t>(i - 1)]) << i;
    EXPECT_EQ(Count(1), c.count);
  }
}

TEST_F(UndoSnapshotTest, ModeFiveWritesStateAndModeThreeCanCountAppended) {
  ASSERT_TRUE(ReadUndoSnapshotBytes(1, 5, FixtureBytes("kind5_order.txt")).ok);
  EXPECT_EQ(El(1, 2).Kind, 50);
  EXPECT_EQ(El(1, 2).State, -1);
  EXPECT_EQ(Count(1), 1);  // mode 5 never counts
  EXPECT_EQ(freedata::GroupTable.HighestGroupNumber[1], 0);

  Open(2, "a.kv2");  // the same drawing in a second window follows the count
  SnapshotReadOptions appended;
  appended.countAppended = true;
  ASSERT_TRUE(ReadUndoSnapshotBytes(1, 3, FixtureBytes("kind2_selection.txt"), appended).ok);
  EXPECT_EQ(Count(1), 3);
  EXPECT_EQ(Count(2), 3);
}

TEST_F(UndoSnapshotTest, BlockRegionClearsAndLocks) {
  Open(2, "a.kv2");  // same drawing
  Open(3, "other.kv2");
  block::Grid& g = block::BlockGrid();
  for (int s : {1, 2, 3}) {
    g.Cell(s, 0, 50, 0).Part = 3;
    g.Cell(s, 2, 99, 1).Part = 4;
    SetText(s, 99, 1, "x              ");
  }
  block::BlockMode.BlockLevelLocked[2] = 1;
  // Mode 1 restores the file's rectangle, then clears it (locked levels stay).
  ASSERT_TRUE(ReadUndoSnapshotBytes(1, 1, FixtureBytes("kind1_long_runs.txt")).ok);
  for (int s : {1, 2}) {
    EXPECT_EQ(g.Cell(s, 0, 99, 0).Part, 0) << s;
    EXPECT_EQ(g.Cell(s, 0, 50, 0).Part, 0) << s;
    EXPECT_EQ(g.Cell(s, 2, 99, 1).Part, 4) << s;
    EXPECT_EQ(Text(s, 99, 1), std::string(15, ' ')) << s;
  }
  EXPECT_EQ(g.Cell(3, 0, 50, 0).Part, 3);
  // Mode 4 clears, then restores.
  block::BlockMode.BlockLevelLocked[2] = 0;
  ASSERT_TRUE(ReadUndoSnapshotBytes(1, 4, FixtureBytes("kind1_long_runs.txt")).ok);
  EXPECT_EQ(g.Cell(1, 0, 99, 0).Part, 5);
  EXPECT_EQ(g.Cell(1, 0, 100, 1).Part, 9);
  EXPECT_EQ(g.Cell(1, 2, 99, 1).Part, 0);
  EXPECT_EQ(g.Cell(2, 0, 99, 0).Part, 0);  // the grid is read into its own surface only
}

TEST_F(UndoSnapshotTest, BlockTextBeginningWithBarSurvives) {
  const std::string lead = sjis::FromUtf8("ポ");  // trail byte 0x7C
  ASSERT_EQ(lead.size(), 2u);
  const std::string texts[] = {"|    " "     " "     ", "     " "|    " "|a|b|", "ab  " + lead + "    " "     ",
                               "| | |" "     " "||   ", "|" "    " "|    " "    |"};
  block::Grid& g = block::BlockGrid();
  for (size_t k = 0; k < std::size(texts); ++k) SetText(1, static_cast<int>(k), 0, texts[k]);
  SetText(1, 0, 1, "  |  " "     " "     ");  // "|" inside a line: the plain form
  const std::string bytes = FormatUndoSnapshot(1, kSnapRegionOnly, 1, 0, 0, 5, 1);
  EXPECT_NE(bytes.find("\r\n000001  |  ||\r\n"), std::string::npos);
  for (int c = 0; c <= 5; ++c) g.Text(1, c, 0).fill('z');
  g.Text(1, 0, 1).fill('z');
  ASSERT_TRUE(ReadUndoSnapshotBytes(1, 0, bytes).ok);
  for (size_t k = 0; k < std::size(texts); ++k) EXPECT_EQ(Text(1, static_cast<int>(k), 0), texts[k]) << k;
  EXPECT_EQ(Text(1, 0, 1), "  |  " "     " "     ");
}

TEST_F(UndoSnapshotTest, DamagedFilesChangeNothing) {
  for (int i = 1; i <= 9; ++i) Add(1, 5, 0, 0, 0, 0);
  block::BlockGrid().Cell(1, 0, 3, 10).Part = 42;
  SetText(1, 5, 11, "keep           ");
  El(1, 2).State = -1;
  const Picture before = Take(1);

  // Cut at every line end and inside every line.
  for (const char* f : {"kind2_selection.txt", "kind0_deletion.txt", "kind1_long_runs.txt", "kind5_order.txt"}) {
    const std::string whole = FixtureBytes(f);
    std::vector<size_t> cuts;
    for (size_t n = 0, start = 0; n + 2 < whole.size(); ++n)
      if (whole[n] == '\r') {
        cuts.push_back(n);
        cuts.push_back(start + (n - start) / 2);
        start = n + 2;
      }
    for (int mode = 0; mode <= 5; ++mode)
      for (size_t n : cuts) {
        const SnapshotReadResult r = ReadUndoSnapshotBytes(1, mode, whole.substr(0, n));
        ASSERT_FALSE(r.ok) << f << " mode " << mode << " cut at " << n;
        ASSERT_EQ(Take(1), before) << f << " mode " << mode << " cut at " << n;
      }
  }

  // Bad numbers and indexes, one line of a sound file replaced.
  struct Bad {
    const char* file;
    int mode;
    const char* from;
    const char* to;
  } bad[] = {
      {"kind2_selection.txt", 3, "3\r\n10\r\n6\r\n", "3\r\n10\r\n161\r\n"},   // column above 160
      {"kind2_selection.txt", 3, "3\r\n10\r\n6\r\n11\r\n", "3\r\n10\r\n6\r\n113\r\n"},  // row above 112
      {"kind2_selection.txt", 3, "3\r\n10\r\n", "x3\r\n10\r\n"},              // not a number
      {"kind2_selection.txt", 3, "@  30005", "@  30300"},                     // code above 255
      {"kind2_selection.txt", 3, "0120@  20007", "0120@  0"},                 // empty run of none
      {"kind2_selection.txt", 3, "0120@  20007", "0120@  50007"},             // run past the last column
      {"kind2_selection.txt", 3, "0120@  20007", "01a0@  20007"},             // broken value token
      {"kind2_selection.txt", 3, "0120@  20007", "0120@  2000"},              // short token
      {"kind2_selection.txt", 3, "0120@  20007\r\n%1", "0120@  20007\r\n%3"},  // more empty rows than the rectangle
      {"kind2_selection.txt", 3, "0120@  20007\r\n%1", "0120@  20007\r\n%0"},
      {"kind2_selection.txt", 3, "005011AB   ||", "161011AB   ||"},           // text cell out of the grid
      {"kind2_selection.txt", 3, "005011AB   ||", "005011AB   |"},            // text of the wrong length
      {"kind2_selection.txt", 3, "7 2 1200", "0 2 1200"},                     // element index 0
      {"kind2_selection.txt", 3, "7 2 1200", "7 256 1200"},                   // kind above a byte
      {"kind2_selection.txt", 3, " 1 4 0\r\n", " 1 200 0\r\n"},               // width above a signed byte
      {"kind2_selection.txt", 3, " 1 4 0\r\n", " 1 4\r\n"},                   // fifteen values
      {"kind2_selection.txt", 3, " 1 4 0\r\n", " 1 4 0 0\r\n"},               // seventeen values
      {"kind2_selection.txt", 3, " 1 4 0\r\n", " 1 4 0 \r\n"},                // a blank at the end
      {"kind2_selection.txt", 3, "7 2 1200", "7 2  1200"},                    // two blanks
      {"kind2_selection.txt", 3, "7 2 1200", "7 2 - 1200"},                   // a sign alone
      {"kind2_selection.txt", 3, "7 2 1200", "7 2 +1200"},
      {"kind2_selection.txt", 3, "7 2 1200", "7 2 12a0"},
      {"kind2_selection.txt", 3, "7 2 1200", "7 2 10000000000000000000"},     // beyond 64 bits
      {"kind2_selection.txt", 3, "7 2 1200", "7 2 -2147483649"},              // beyond 32 bits
      {"kind2_selection.txt", 3, "3 1000 2000", "5001 1000 2000"},            // group out of range
      {"kind2_selection.txt", 3, " 2000 003\r\n", " 2000\r\n"},               // group line without chain
      {"kind2_selection.txt", 3, " 2000 003\r\n", " 99999999999 003\r\n"},    // beyond 32 bits
      {"kind0_deletion.txt", 0, "\r\n2\r\n4\r\n", "\r\n2\r\n100001\r\n"},     // beyond the store
      {"kind0_deletion.txt", 1, "\r\n2\r\n4\r\n", "\r\n2\r\n-4\r\n"},
      {"kind5_order.txt", 5, " 4 0 0\r\n", " 4 200 0\r\n"},                   // state beyond a byte
      {"kind5_order.txt", 5, "EOF", "EOX"},                                   // no end
  };
  for (const Bad& b : bad) {
    std::string bytes = FixtureBytes(b.file);
    const size_t at = bytes.find(b.from);
    ASSERT_NE(at, std::string::npos) << b.from;
    bytes.replace(at, std::strlen(b.from), b.to);
    const SnapshotReadResult r = ReadUndoSnapshotBytes(1, b.mode, bytes);
    EXPECT_FALSE(r.ok) << b.to;
    EXPECT_FALSE(r.error.isEmpty()) << b.to;
    EXPECT_EQ(Take(1), before) << b.to;
  }

  // A missing file: nothing read, and the reader says so.
  EXPECT_FALSE(ReadUndoSnapshot(1, 3, 77).ok);
  EXPECT_EQ(Take(1), before);
}

}  // namespace
