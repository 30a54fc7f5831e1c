// The table editing commands on the model: window-to-cell mapping, the
// keyboard's moves and typing, the undo ring, merging, inserting and
// deleting, the cell clipboard and the fill steps.
#include "free/transform/char_width.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "tables/block_drop.h"
#include "tables/cell_clipboard.h"
#include "tables/cell_editor.h"
#include "tables/cell_refs.h"
#include "tables/fill_series.h"
#include "tables/selection_queries.h"
#include "tables/table_edit_fixture.h"
#include "tables/table_keys.h"
#include "tables/table_merge.h"
#include "tables/table_sizes.h"
#include "tables/table_structure.h"
#include "tables/table_undo.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using tabletest::EditTest;
using tabletest::RowTexts;
using tables::CellRange;

// The first four are key codes for the second argument of TableKeyDown. kShift and kCtrl are bits
// of its third argument, so Ctrl+Shift is passed as kCtrl | kShift.
constexpr int kEnter = 13, kDown = 40, kUp = 38, kRight = 39, kShift = 1, kCtrl = 4;

// Compares the four bounds by name, because a CellRange in braces reads first column, last column,
// first row, last row: {1, 3, 5, 5} is columns 1 to 3 of row 5.
bool Same(const CellRange& a, const CellRange& b) {
  return a.FirstColumn == b.FirstColumn && a.LastColumn == b.LastColumn && a.FirstRow == b.FirstRow &&
         a.LastRow == b.LastRow;
}
// Prints corners as (column,row), not in the brace order of CellRange: {1, 3, 5, 5} is shown as
// (1,5)-(3,5).
std::string Show(const CellRange& r) {
  return "(" + std::to_string(r.FirstColumn) + "," + std::to_string(r.FirstRow) + ")-(" + std::to_string(r.LastColumn) +
         "," + std::to_string(r.LastRow) + ")";
}

// An editor that records what the window would show.
struct FakeEditor {
  tables::EditorBox shown;
  bool visible = false;
  // Works both ways: Show fills it with the text the editor opens with, and a test then overwrites
  // it to play the user's typing, which the Text hook hands to the code that stores it.
  std::string text;
  // The line count the editor reports. A test sets it by hand, since it isn't worked out from the
  // text.
  int lines = 1;
  // The hooks capture this, so the editor has to stay in place and alive as long as they are
  // installed. Each test declares it as a local and installs it before any key is sent.
  void Install() {
    tables::CellEditorPort.Show = [this](int, const tables::EditorBox& b) {
      shown = b;
      text = b.text;
      visible = true;
    };
    // Hiding also empties the text, so code that hid the editor before reading it would store an
    // empty cell and fail the tests of stored text.
    tables::CellEditorPort.Hide = [this](int) {
      visible = false;
      text.clear();
    };
    tables::CellEditorPort.Text = [this](int) { return text; };
    tables::CellEditorPort.LineCount = [this](int) { return lines; };
    // Eight pixels a byte, whatever the font or size, keeps the layout independent of the fonts on
    // the machine.
    tables::CellEditorPort.TextWidth = [](int, const std::string& t, const std::string&, int) {
      return static_cast<int>(t.size()) * 8;
    };
  }
  // Replaces the hooks that point into this object before it is gone. As a local of the test body
  // it is destroyed before TearDown runs.
  ~FakeEditor() { tables::CellEditorPort = tables::CellEditorPortHooks{}; }
};

TEST_F(EditTest, WindowPixelsFindTheirColumnAndRow) {
  Editing(3, 4);  // at (100, 100), columns 300 wide, rows 200, zoom 10: column j spans 10 + 30j ..
  // A hidden column has two equal edges. On screen the edges fall at 10, 40, 40, 70 and 100, so
  // column 1 has no pixel of its own and x 40 already belongs to column 2.
  T().ColumnEdges = {0, 300, 300, 600, 900};  // column 1 hidden
  struct Case {
    // The cases sit on both sides of each edge: a column owns its left edge but not its right one,
    // and x 9 and x 100 lie just outside the table, which gives -1.
    int x, column;
  } cases[] = {{9, -1}, {10, 0}, {39, 0}, {40, 2}, {69, 2}, {70, 3}, {99, 3}, {100, -1}};
  for (const Case& c : cases) EXPECT_EQ(tables::ColumnAtScreenX(c.x, 1), c.column) << "x " << c.x;
  // Rows are 20 pixels high from y 10, so 29 is the last pixel of row 0, 30 the first of row 1,
  // and 70 is already below row 2.
  EXPECT_EQ(tables::RowAtScreenY(29, 1), 0);
  EXPECT_EQ(tables::RowAtScreenY(30, 1), 1);
  EXPECT_EQ(tables::RowAtScreenY(70, 1), -1);
  // With no current table the answer is -1 even at x 20, which lies well inside column 0.
  tables::Tables.CurrentTable = tables::kNoTable;
  EXPECT_EQ(tables::ColumnAtScreenX(20, 1), -1);
}

TEST_F(EditTest, ArrowKeysMoveAndExtendRangeZero) {
  struct Case {
    const char* name;
    CellRange start;
    // The anchor is the end that Shift leaves in place. With rows 2 to 4 selected and the anchor
    // on row 4, Shift+Down moves the top edge and leaves rows 3 to 4; with the anchor on row 0 it
    // would be the bottom edge that moves.
    int anchorColumn, anchorRow;
    std::vector<std::pair<int, int>> keys;  // key, shift
    CellRange expected;
  } cases[] = {
      {"right then down keeps the travel column", {2, 2, 3, 3}, 2, 3, {{kRight, 0}, {kDown, 0}}, {3, 3, 4, 4}},
      {"enter on the last row stays", {1, 1, 5, 5}, 1, 5, {{kEnter, 0}}, {1, 1, 5, 5}},
      {"right on the last column stays", {3, 3, 0, 0}, 3, 0, {{kRight, 0}}, {3, 3, 0, 0}},
      {"up on row 0 collapses", {1, 2, 0, 1}, 1, 0, {{kUp, 0}}, {1, 1, 0, 0}},
      {"shift+down twice", {0, 0, 0, 0}, 0, 0, {{kDown, kShift}, {kDown, kShift}}, {0, 0, 0, 2}},
      {"and back", {0, 0, 0, 2}, 0, 0, {{kUp, kShift}, {kUp, kShift}, {kUp, kShift}}, {0, 0, 0, 0}},
      {"shift+down shrinks a range above the anchor", {0, 0, 2, 4}, 0, 4, {{kDown, kShift}}, {0, 0, 3, 4}},
      {"ctrl+down moves like down", {0, 0, 0, 0}, 0, 0, {{kDown, kCtrl}}, {0, 0, 1, 1}},
      {"shift+enter moves like enter", {0, 0, 0, 0}, 0, 0, {{kEnter, kShift}}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    // Builds the table anew and resets the editing state for each case, so no selection, anchor or
    // travel column carries over from the case before.
    Editing(6, 4);
    tables::Tables.Ranges[0] = c.start;
    tables::Edit.AnchorColumn = c.anchorColumn;
    tables::Edit.AnchorRow = c.anchorRow;
    // The start is entered here too, since the moves read the travel column from PreviousRange and
    // not just from range 0.
    tables::Edit.PreviousRange.FirstColumn = c.start.FirstColumn;
    tables::Edit.PreviousRange.FirstRow = c.start.FirstRow;
    for (auto [key, shift] : c.keys) tables::TableKeyDown(1, key, shift);
    EXPECT_TRUE(Same(R0(), c.expected)) << c.name << ": " << Show(R0());
  }
}

TEST_F(EditTest, MovesTakeInMergedAreasWhole) {
  Editing(8, 5);
  // Cells that share a nonzero MergeKey form one merged area, here columns 1 to 3 of row 5.
  for (int c = 1; c <= 3; ++c) T().Cell(c, 5).MergeKey = 7;
  Select(2, 4, 2, 4);
  // Column 2 is the travel column. It has to outlive the stop on the merged area, whose own first
  // column is 1; otherwise the second Down would land in column 1 of row 6.
  tables::Edit.PreviousRange.FirstColumn = 2;
  tables::TableKeyDown(1, kDown, 0);
  EXPECT_TRUE(Same(R0(), {1, 3, 5, 5})) << Show(R0());
  tables::TableKeyDown(1, kDown, 0);
  EXPECT_TRUE(Same(R0(), {2, 2, 6, 6})) << Show(R0());
  // Shift+Up from a range over a merged first column shrinks past the area.
  Editing(8, 5);
  // The area covers rows 3 to 5 of column 0. One Shift+Up takes the bottom edge from row 6
  // straight to row 2, the anchor, instead of stopping at row 5.
  for (int r = 3; r <= 5; ++r) T().Cell(0, r).MergeKey = 3;
  Select(0, 2, 0, 6);
  tables::Edit.AnchorRow = 2;
  tables::TableKeyDown(1, kUp, kShift);
  EXPECT_TRUE(Same(R0(), {0, 0, 2, 2})) << Show(R0());
}

TEST_F(EditTest, DeleteEmptiesEverySelectedRangeInOneStep) {
  Editing(4, 4);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) Text(c, r) = "x", T().Cell(c, r).CellFormula = "=A1";
  T().Cell(1, 1).MergeKey = 4;
  tables::Tables.RangeCount = 2;
  // Column 0 of rows 0 and 1, while the second range is columns 2 and 3 of row 3. They share no
  // row or column, so row 2 and column 1 have to keep their texts.
  tables::Tables.Ranges[0] = {0, 0, 0, 1};
  tables::Tables.Ranges[1] = {2, 3, 3, 3};
  tables::TableKeyDown(1, 46, 0);
  EXPECT_EQ(RowTexts(T(), 0), "|x|x|x");
  EXPECT_EQ(RowTexts(T(), 1), "|x|x|x");
  // RowTexts writes a separator before each column but the first, so two emptied cells at the end
  // leave two bare separators.
  EXPECT_EQ(RowTexts(T(), 3), "x|x||");
  EXPECT_TRUE(T().Cell(0, 0).CellFormula.empty());
  EXPECT_EQ(T().Cell(1, 1).MergeKey, 4);
  // Editing starts the counter at 0. Two ranges emptied by one key press add a single snapshot, so
  // one undo brings both back.
  EXPECT_EQ(tables::Tables.TableUndoCounter, 1);
}

TEST_F(EditTest, SelectionReadingsAreCommonOrMixedAndReachTheEditorAfterAMove) {
  Editing(3, 3);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) T().Cell(c, r).FontCode = 96, T().Cell(c, r).FontSize = 10;
  T().Cell(2, 2).FontCode = 7;
  T().Cell(2, 1).FontSize = 14;
  struct Case {
    std::vector<tables::CellRange> ranges;
    // Differing faces read as 999 and differing sizes as 255. The two are judged apart: A1 with C3
    // has mixed faces (96 and 7) but still the common size 10.
    int code, size;
  } cases[] = {
      {{}, 0, 12},                               // no range: the defaults
      {{{0, 1, 0, 2}}, 96, 10},                  // columns A and B agree
      {{{0, 0, 0, 0}, {2, 2, 2, 2}}, 999, 10},  // a second range differs in face
      {{{1, 2, 0, 1}}, 96, 255},                // C2 differs in size
  };
  for (const Case& k : cases) {
    tables::Tables.RangeCount = static_cast<int>(k.ranges.size());
    for (size_t i = 0; i < k.ranges.size(); ++i) tables::Tables.Ranges[i] = k.ranges[i];
    EXPECT_EQ(tables::GetSelectionFontCode(), k.code);
    EXPECT_EQ(tables::GetSelectionFontSize(), k.size);
  }
  // An arrow key moves the selection and hands its readings on.
  std::vector<std::pair<int, int>> shown;
  tables::Hook.ShowSelectionFont = [&](int code, int size) { shown.emplace_back(code, size); };
  // A2 gets a face that A1 does not have, so the 5 reported below can only come from the selection
  // after the move.
  T().Cell(0, 1).FontCode = 5;
  Select(0, 0, 0, 0);
  tables::TableKeyDown(1, 40, 0);  // down to A2
  EXPECT_EQ(R0().FirstRow, 1);
  // One key press hands the readings on once, after the range has moved.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(5, 10));
}

TEST_F(EditTest, KeysTypeTheirFirstCharacter) {
  struct Case {
    int key;
    bool shifted;
    char c;
  } cases[] = {{65, false, 'a'}, {65, true, 'A'}, {49, true, '!'}, {48, true, ' '}, {96, true, '0'},
               {107, false, '+'}, {189, true, '='}, {219, false, '['}, {222, true, '~'}, {226, true, '_'},
               {191, false, ' '}};
  // The characters follow the Japanese keyboard layout, where Shift with 189 gives = and Shift
  // with 222 gives ~. Key 96 is the keypad's 0 and stays a digit with Shift, while Shift with 48
  // yields a space.
  for (const Case& c : cases) EXPECT_EQ(tables::KeyToTableChar(c.key, c.shifted), c.c) << c.key;
}

TEST_F(EditTest, TypingOpensTheEditorAndEnterStoresTheText) {
  FakeEditor editor;
  editor.Install();
  Editing(3, 3);
  T().Cell(1, 0).CellFormula = "=B1";
  Select(1, 0, 1, 0);
  tables::Edit.PreviousRange.FirstColumn = 1;
  // KeyEventText is a global holding the character that belongs to the key press. It is cleared
  // right after the call so that the Enter below is not taken along with a leftover q.
  tables::KeyEventText = "q";
  tables::TableKeyDown(1, 81, 0);
  tables::KeyEventText.clear();
  ASSERT_TRUE(editor.visible);
  EXPECT_EQ(editor.shown.text, "q");
  // Navigation mode is off while the editor is open and comes back on once Enter has stored the
  // text.
  EXPECT_FALSE(tables::Edit.TableNavigationMode);
  // The editor lies over the cell, inside its gaps: (100 + 300 + 50) / 10.
  EXPECT_EQ(editor.shown.left, 45);
  editor.text = "line\r\nbreak  ";
  tables::TableKeyDown(1, kEnter, 0);
  EXPECT_EQ(Text(1, 0), "linebreak  ");  // a one-line cell joins its lines
  // Typed text replaces a formula: the cell held =B1, and storing the text has to clear it as
  // well.
  EXPECT_TRUE(T().Cell(1, 0).CellFormula.empty());
  EXPECT_FALSE(editor.visible);
  EXPECT_TRUE(Same(R0(), {1, 1, 1, 1})) << Show(R0());
  EXPECT_TRUE(tables::Edit.TableNavigationMode);
  EXPECT_EQ(tables::Tables.TableUndoCounter, 1);
}

// Keys typed in another window while the table is edited on surface 1:
// a plain box there at the table element's index (its word 5 0, the first
// table's number) is no table, and the keys open no editor over it.
TEST_F(EditTest, KeysInAnotherWindowOverAPlainBoxEditNothing) {
  FakeEditor editor;
  editor.Install();
  Editing(3, 3);
  // Uses the same element index as the table but on surface 2, so a lookup by index alone would
  // find this box and take it for the table's element.
  freedata::FreeDataElement& box = freedata::FreeDataStore.At(2, kElement);
  box = freedata::BlankElement();
  box.Kind = 3;
  box.X1 = 100, box.Y1 = 100, box.X2 = 900, box.Y2 = 700;
  freedata::FreeDataStore.ElementCount[2] = 2;
  Select(0, 0, 0, 0);
  EXPECT_EQ(tables::EditedElement(2), nullptr);
  EXPECT_EQ(tables::EditedTable(2), nullptr);
  // The same key and text open the editor in the typing test above, so here it stays closed
  // because of the surface and not because of the key.
  tables::KeyEventText = "q";
  tables::TableKeyDown(2, 81, 0);
  tables::KeyEventText.clear();
  EXPECT_FALSE(editor.visible);
  EXPECT_TRUE(Text(0, 0).empty());
  // The table's own window still takes them.
  EXPECT_EQ(tables::EditedElement(1), &Element());
}

TEST_F(EditTest, CommitsGrowTheRowToTheEditorLines) {
  FakeEditor editor;
  editor.Install();
  Editing(3, 3, 300, 600);
  tables::Tables.EditorFontSize = 11;
  struct Case {
    // Each line takes 45 units per point of font size, plus 50 for the row. At 11 points three
    // lines need 11 * 45 * 3 + 50 = 1535. One line needs 545, less than the 600 the row has, and
    // the row does not shrink.
    int lines, height;
  } cases[] = {{3, 11 * 45 * 3 + 50}, {1, 600}};
  for (const Case& c : cases) {
    // The case before may have grown row 0, so the edges and the element's height are put back
    // together; they have to agree before the next commit.
    T().RowEdges = {0, 600, 1200, 1800};
    Element().Y2 = Element().Y1 + 1800;
    Select(0, 0, 0, 0);
    tables::TableKeyDown(1, 65, 0);
    editor.lines = c.lines;
    editor.text = "a";
    // Leaving the cell with Down stores the text just as Enter does, and the row grows as part of
    // that.
    tables::TableKeyDown(1, kDown, 0);
    EXPECT_EQ(T().RowEdges[1] - T().RowEdges[0], c.height) << c.lines;
    // The element's box follows the last row edge. After the three-line case both are 1535 + 600 +
    // 600 = 2735.
    EXPECT_EQ(Element().Y2 - Element().Y1, T().RowEdges.back());
  }
}

TEST_F(EditTest, AFlushStoresTheEditorTextWithoutMovingOrAddingALineBreak) {
  FakeEditor editor;
  editor.Install();
  Editing(3, 3);
  // TextControl 1 lets the cell keep its line breaks. In a one-line cell, as in the typing test,
  // the same breaks would be taken out on storing.
  T().Cell(0, 0).TextControl = 1;
  T().Cell(0, 0).CellText = "one\r\ntwo";
  Select(0, 0, 0, 0);
  // Opens the editor on the text the cell already has, unlike StartTyping, which opens it with the
  // text it is given.
  tables::BeginCellEdit(1);
  ASSERT_TRUE(editor.visible);
  EXPECT_EQ(editor.shown.text, "one\r\ntwo");
  editor.text = "one\r\ntwo\r\nthree";
  tables::FlushCellEdit(1);
  EXPECT_EQ(Text(0, 0), "one\r\ntwo\r\nthree");
  EXPECT_TRUE(Same(R0(), {0, 0, 0, 0}));
  EXPECT_FALSE(editor.visible);
  // Leaving the editor stores its text too.
  tables::StartTyping(1, "z");
  editor.text = "zz";
  tables::FinishCellEditOnExit();
  EXPECT_EQ(Text(0, 0), "zz");
}

TEST_F(EditTest, EditorLayoutSurvivesZoomsThatRoundItsSizeToZero) {
  FakeEditor editor;
  editor.Install();
  Editing(2, 2, 300, 200);
  sheets::View(1).ZoomDivisor = 200;  // 11 pt at divisor 200 is 1 point
  T().ColumnEdges = {0, 0, 300};       // the first column hidden
  Select(0, 0, 0, 0);
  tables::StartTyping(1, "a");
  // Column 0 is hidden and the divisor is large, so the plain arithmetic comes to 0 pixels; the
  // layout has to hold both sides at 1 or more.
  EXPECT_GE(editor.shown.width, 1);
  EXPECT_GE(editor.shown.height, 1);
  // A divisor of 0 must not be divided by. The size comes out as 352, which is 32 times the 11
  // points, and the line height below as 1.
  EXPECT_EQ(tables::EditorPointSize(11, 0), 352);
  EXPECT_EQ(tables::EditorLineHeight(0), 1);
}

TEST_F(EditTest, UndoRingNamesWrapAfterNinetyNine) {
  EXPECT_EQ(tables::SnapshotFileName(false, 7), "hyo.07");
  EXPECT_EQ(tables::SnapshotFileName(true, 7), "hyoRect.07");
  // The number is taken modulo 99, so the names run from .00 to .98 and 99 starts over; 150 gives
  // 150 - 99 = 51.
  EXPECT_EQ(tables::SnapshotFileName(false, 99), "hyo.00");
  EXPECT_EQ(tables::SnapshotFileName(false, 150), "hyo.51");
}

TEST_F(EditTest, SnapshotsRoundTripTextsWithLineBreaks) {
  tables::TableSnapshot s;
  s.Right = 1234, s.Bottom = -5;
  s.Cells.Resize(2, 3);
  // Three columns need four edges. The equal pair is a hidden column, which has to come back
  // hidden.
  s.Cells.ColumnEdges = {0, 10, 10, 30};
  s.Cells.RowEdges = {0, 7, 9};
  s.Cells.Cell(1, 1).CellText = "a\r\nb\r\nc, \"q\"";
  s.Cells.Cell(2, 0).CellFormula = "=A1+B2";
  s.Cells.Cell(0, 1).MergeKey = 9999;
  s.Cells.Cell(2, 1).PaintColor = 0xABCDEF;
  s.Range0 = {1, 2, 0, 1};
  s.MergeKeyCounter = 42;
  const std::string hyo = tables::EncodeTableSnapshot(s);
  // The line feed of each break is written as ^~, so a cell's text never splits its line in the
  // file. Decoding turns it back, as the comparison of cells below shows.
  EXPECT_NE(hyo.find("a\r^~b\r^~c"), std::string::npos);
  tables::TableSnapshot back;
  std::string error;
  // The table and its selected range are encoded as two separate texts, matching the two file
  // names hyo and hyoRect, and decoding needs both.
  ASSERT_TRUE(tables::DecodeTableSnapshot(hyo, tables::EncodeSnapshotRange(s.Range0), back, error)) << error;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 2; ++r) EXPECT_EQ(back.Cells.Cell(c, r), s.Cells.Cell(c, r)) << c << "," << r;
  EXPECT_EQ(back.Cells.ColumnEdges, s.Cells.ColumnEdges);
  EXPECT_EQ(back.Right, 1234);
  EXPECT_EQ(back.Bottom, -5);
  EXPECT_EQ(back.MergeKeyCounter, 42);
  EXPECT_TRUE(Same(back.Range0, s.Range0));
}

TEST_F(EditTest, UndoAndRedoWalkTheRing) {
  Editing(2, 2);
  tables::SaveTableUndoSnapshot(1);
  EXPECT_EQ(tables::Tables.TableUndoCounter, 1);
  // A last argument of 0 steps back. The counter stands just past the snapshot now on screen, so
  // stepping back needs a counter of at least 2.
  tables::LoadTableUndoSnapshot(1, 0);  // one snapshot: nothing to undo
  EXPECT_EQ(tables::Tables.TableUndoCounter, 1);
  Text(0, 0) = "edited";
  sheets::Doc(1).MergeKeyCounter = 5;
  tables::SaveTableUndoSnapshot(1);
  tables::TableKeyDown(1, 90, kCtrl);
  EXPECT_EQ(Text(0, 0), "");
  // The merge key counter is part of the snapshot, so undo takes it back from 5 to 1 along with
  // the texts.
  EXPECT_EQ(sheets::Doc(1).MergeKeyCounter, 1);
  EXPECT_EQ(tables::Tables.TableUndoCounter, 1);
  tables::TableKeyDown(1, 90, kCtrl | kShift);
  EXPECT_EQ(Text(0, 0), "edited");
  EXPECT_EQ(tables::Tables.TableUndoCounter, 2);
  tables::TableKeyDown(1, 90, kCtrl | kShift);  // at the newest
  // Redo stops at the newest snapshot: the counter stays at 2 and no file beyond it is read.
  EXPECT_EQ(tables::Tables.TableUndoCounter, 2);
}

TEST_F(EditTest, UndoReachesBackNinetyEightOfOneHundredFiftySnapshots) {
  Editing(1, 1);
  for (int k = 0; k < 150; ++k) {
    Text(0, 0) = std::to_string(k);
    tables::SaveTableUndoSnapshot(1);
  }
  int undone = 0;
  // Tries 100 times, two more than can succeed; the tries that leave the counter as it was are not
  // counted.
  for (int k = 0; k < 100; ++k) {
    const int before = tables::Tables.TableUndoCounter;
    tables::LoadTableUndoSnapshot(1, 0);
    if (tables::Tables.TableUndoCounter != before) ++undone;
  }
  // Counting from 0, snapshot 149 goes into hyo.50 and overwrites snapshot 50, so 51 is the oldest
  // one left. From 149 back to 51 are 98 steps, and the counter ends one past it, at 52.
  EXPECT_EQ(undone, 98);
  EXPECT_EQ(Text(0, 0), "51");
  EXPECT_EQ(tables::Tables.TableUndoCounter, 52);
}

TEST_F(EditTest, ABadUndoFileKeepsTheTableAndSaysSo) {
  Editing(2, 2);
  tables::SaveTableUndoSnapshot(1);
  Text(1, 1) = "kept";
  tables::SaveTableUndoSnapshot(1);
  // The first of the two snapshots, which is the one an undo from counter 2 reads.
  const QString path = dir_.path() + "/hyo.00";
  std::string bytes;
  ASSERT_TRUE(textfile::ReadAll(path, bytes));
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {{"cut short", bytes.substr(0, bytes.size() / 2)},
               {"a letter for the row count", "1\r\n2\r\nx\r\n" + bytes.substr(bytes.find("\r\n2\r\n") + 8)},
               {"256 columns", [&] {
                  std::string b = bytes;
                  // Offset 5 passes the line break, the first 2 and its break, and so lands on the
                  // second 2, which becomes 256. The table takes at most 255 columns, as the test
                  // of refused inserts shows.
                  const size_t at = b.find("\r\n2\r\n2\r\n") + 5;
                  b.replace(at, 1, "256");
                  return b;
                }()},
               {"a value out of range", [&] {
                  std::string b = bytes;
                  // The nested finds step over both lines holding a 2 and the line after them. The
                  // 9x then goes in at the end of the line that follows, so its value no longer
                  // reads as a valid number.
                  const size_t line7 = b.find("\r\n", b.find("\r\n", b.find("\r\n2\r\n2\r\n") + 5) + 2) + 2;
                  b.insert(b.find("\r\n", line7 + 1), "9x");
                  return b;
                }()}};
  for (const Case& c : cases) {
    // A refused file leaves the counter at 2, so each case tries to undo into this same file again
    // and can simply overwrite it.
    ASSERT_TRUE(textfile::WriteAll(path, c.content));
    messages.clear();
    tables::LoadTableUndoSnapshot(1, 0);
    EXPECT_EQ(Text(1, 1), "kept") << c.name;
    EXPECT_EQ(tables::Tables.TableUndoCounter, 2) << c.name;
    EXPECT_EQ(messages.size(), 1u) << c.name;
  }
  // A missing file has to be treated like a damaged one: the table keeps its text.
  QFile::remove(path);
  tables::LoadTableUndoSnapshot(1, 0);
  EXPECT_EQ(Text(1, 1), "kept");
}

TEST_F(EditTest, MergingKeepsTheFirstTextAndTheUniformEdges) {
  Editing(4, 4);
  // All three cells along the left side of the range agree, so this border survives the merge. The
  // top border below is set on just one of two columns and is dropped.
  for (int r = 0; r < 3; ++r) T().Cell(0, r).BorderLeft = 3;
  T().Cell(0, 0).BorderTop = 1;  // the top edge differs over the range
  T().Cell(1, 1).BorderDiagDown = 2;
  // The first text need not be in the corner cell. It moves to (0, 0) and takes its size and paint
  // with it, and cell (0, 1) is emptied.
  Text(0, 1) = "first";
  T().Cell(0, 1).FontSize = 14;
  T().Cell(0, 1).PaintColor = 0x00FF00;
  Select(0, 0, 1, 2);
  sheets::Doc(1).MergeKeyCounter = 5;
  tables::MergeSelectedCells(1, 0);
  EXPECT_TRUE(messages.empty());
  for (int c = 0; c <= 1; ++c)
    for (int r = 0; r <= 2; ++r) {
      EXPECT_EQ(T().Cell(c, r).MergeKey, 5);
      EXPECT_EQ(T().Cell(c, r).BorderLeft, c == 0 ? 3 : 0);
      EXPECT_EQ(T().Cell(c, r).BorderTop, 0);
      EXPECT_EQ(T().Cell(c, r).BorderDiagDown, 0);
    }
  EXPECT_EQ(Text(0, 0), "first");
  EXPECT_EQ(T().Cell(0, 0).FontSize, 14);
  EXPECT_EQ(T().Cell(1, 2).PaintColor, 0x00FF00);
  EXPECT_EQ(Text(0, 1), "");
  EXPECT_EQ(sheets::Doc(1).MergeKeyCounter, 6);
  // Unmerging clears the keys but does not hand the text back to the cell it came from.
  tables::UnmergeSelectedCells(1);
  EXPECT_EQ(T().Cell(1, 1).MergeKey, 0);
  EXPECT_EQ(Text(0, 0), "first");
}

TEST_F(EditTest, MergingAsksBeforeDroppingTextsAndRefusesKeysPastTheFile) {
  Editing(3, 3);
  Text(0, 0) = "a", Text(1, 0) = "b";
  Select(0, 0, 1, 0);
  // The message responder reads this member at each call, so the change applies to the next
  // question. Two texts in the range bring up the question, and Cancel leaves both cells as they
  // were.
  answer = plat::MbAnswer::Cancel;
  tables::MergeSelectedCells(1, 0);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(T().Cell(0, 0).MergeKey, 0);
  EXPECT_EQ(Text(1, 0), "b");
  // Three ranges at counter 9998 would need key 10000: nothing is merged.
  messages.clear();
  tables::Tables.RangeCount = 3;
  tables::Tables.Ranges[0] = {0, 1, 1, 1};
  tables::Tables.Ranges[1] = {0, 1, 2, 2};
  tables::Tables.Ranges[2] = {2, 2, 1, 2};
  sheets::Doc(1).MergeKeyCounter = 9998;
  // The keys needed are 9998, 9999 and 10000. The whole command is refused before the first range
  // is merged, so neither a cell nor the counter has changed.
  tables::MergeSelectedCells(1, 1);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(T().Cell(0, 1).MergeKey, 0);
  EXPECT_EQ(sheets::Doc(1).MergeKeyCounter, 9998);
  tables::Tables.RangeCount = 1;
  // A single range needs just key 9998, which is still allowed. The last argument also reaches the
  // cells as their HAlign.
  tables::MergeSelectedCells(1, 1);
  EXPECT_EQ(T().Cell(1, 1).MergeKey, 9998);
  EXPECT_EQ(T().Cell(0, 1).HAlign, 1);
  EXPECT_EQ(sheets::Doc(1).MergeKeyCounter, 9999);
  tables::Tables.Ranges[0] = {0, 1, 2, 2};
  tables::MergeSelectedCells(1, 0);  // the counter has passed 9998
  EXPECT_EQ(T().Cell(0, 2).MergeKey, 0);
}

TEST_F(EditTest, InsertingColumnsKeepsFormulasOnTheirCells) {
  Editing(2, 3);
  // Inserting before column B must move B2 to C2 and leave A1 alone. AB1 names a column the table
  // doesn't have and stays as written, so the B in it must not be matched by itself.
  T().Cell(2, 1).CellFormula = "=A1*2+B2+AB1";
  T().Cell(0, 0).PaintColor = 0x111111, T().Cell(1, 0).PaintColor = 0x222222;
  T().Cell(0, 0).FontSize = 14, T().Cell(1, 0).FontSize = 14;
  T().Cell(0, 0).DisplayFormat = 1, T().Cell(1, 0).DisplayFormat = 1;
  Text(1, 0) = "b";
  Select(1, 0, 1, 1);
  // State 4 goes with a selection of whole columns; the row insert further down sets 11. The
  // command picks columns or rows by it.
  tables::Tables.TableMouseState = 4;
  tables::InsertTableCells(1, 0);
  EXPECT_EQ(T().ColumnCount, 4);
  EXPECT_EQ(RowTexts(T(), 0), "||b|");
  EXPECT_EQ(T().Cell(3, 1).CellFormula, "=A1*2+C2+AB1");
  const tables::THyoData& fresh = T().Cell(1, 0);
  EXPECT_EQ(fresh.PaintColor, 0x111111);
  EXPECT_EQ(fresh.FontSize, 14);
  // A new cell takes paint and font size from its left neighbour but not the display format,
  // though both neighbours have format 1.
  EXPECT_EQ(fresh.DisplayFormat, 0);
  EXPECT_EQ(T().ColumnEdges, (std::vector<int32_t>{0, 300, 600, 900, 1200}));
  EXPECT_EQ(Element().X2, Element().X1 + 1200);
  // The element keeps the table's size as well, here 2 rows and 4 columns in one number, and it
  // has to follow the insert.
  EXPECT_EQ(Element().Param1, 200004);
  EXPECT_EQ(tables::Tables.TableUndoCounter, 1);
  // Rows at the top get 800 units.
  Select(0, 0, 3, 0);  // row 1 by its header
  tables::Tables.TableMouseState = 11;
  tables::InsertTableCells(1, 0);
  EXPECT_EQ(T().RowEdges[1], 800);
  EXPECT_EQ(T().Cell(3, 2).CellFormula, "=A2*2+C3+AB1");  // AB1 lies outside the table
}

TEST_F(EditTest, DeletingColumnsTurnsTheirReferencesIntoErrors) {
  Editing(2, 3);
  T().Cell(0, 1).CellFormula = "=B1+C1";
  Text(2, 0) = "c";
  Select(1, 0, 1, 1);
  tables::Tables.TableMouseState = 4;
  // With column B gone, B1 has no cell left and becomes ERROR, while C1 has moved one column left
  // and is now B1.
  tables::DeleteTableCells(1, 0);
  EXPECT_EQ(T().ColumnCount, 2);
  EXPECT_EQ(T().Cell(0, 1).CellFormula, "=ERROR+B1");
  EXPECT_EQ(RowTexts(T(), 0), "|c");
  EXPECT_EQ(Element().X2, Element().X1 + 600);
  // Deleting every column is refused.
  Select(0, 0, 1, 1);
  tables::DeleteTableCells(1, 0);
  EXPECT_EQ(messages.back(), "すべての列を削除することはできません。");
  EXPECT_EQ(T().ColumnCount, 2);
}

TEST_F(EditTest, ShiftsWithinABandKeepEdgesInOrderAndMergedAreasWhole) {
  Editing(4, 4);
  // Uneven widths make it visible if a shift inside one row also disturbed the column edges.
  T().ColumnEdges = {0, 100, 300, 600, 1000};
  Text(3, 1) = "d";
  Select(1, 1, 2, 1);  // columns 1-2 of row 1, shifted left
  tables::Tables.SavedTableMouseState = 21;
  tables::Tables.TableMouseState = 4;
  // A last argument of 1 shifts cells within the selected rows instead of removing whole columns.
  // The d in column 3 moves two places left to column 1, and the table keeps its four columns and
  // its width.
  tables::DeleteTableCells(1, 1);
  EXPECT_EQ(RowTexts(T(), 1), "|d||");
  EXPECT_EQ(T().ColumnCount, 4);
  EXPECT_EQ(T().ColumnEdges.back(), 1000);
  EXPECT_TRUE(std::is_sorted(T().ColumnEdges.begin(), T().ColumnEdges.end()));
  EXPECT_EQ(tables::Tables.TableMouseState, 21);
  // A band edge through a merged area is refused.
  T().Cell(3, 1).MergeKey = T().Cell(3, 2).MergeKey = 2;
  tables::Tables.TableMouseState = 4;
  // The band is row 1 alone, while the merged area in column 3 spans rows 1 and 2. Shifting one
  // row of it would tear the area apart.
  tables::InsertTableCells(1, 1);
  EXPECT_EQ(messages.back(), "結合されたセルの一部を変更することはできません。");
  EXPECT_EQ(T().ColumnCount, 4);
}

TEST_F(EditTest, InsertingPastWhatTheFileKeepsIsRefused) {
  Editing(2, 254);
  Select(0, 0, 1, 1);
  tables::Tables.TableMouseState = 4;
  // Two columns are selected, so two would be added: 254 + 2 = 256 is refused, while one more
  // makes 255 and goes through.
  tables::InsertTableCells(1, 0);
  EXPECT_EQ(messages.back(), "これ以上、行や列を挿入することはできません。");
  EXPECT_EQ(T().ColumnCount, 254);
  Select(0, 0, 0, 0);
  tables::InsertTableCells(1, 0);
  EXPECT_EQ(T().ColumnCount, 255);
}

TEST_F(EditTest, CellReferencesAreRewrittenWhole) {
  // The callback gets the column and row of each reference and returns where it now points; this
  // one moves each a row down.
  auto down = [](int c, int r) { return tables::RefTarget{tables::RefTarget::Move, c, r + 1}; };
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"=B2+B20", "=B3+B21"}, {"=XB2", "=XB3"}, {"=ABC1", "=ABC1"}, {"=A01", "=A01"}, {"=a1", "=a1"},
               {"=SUM(A1:A3)", "=SUM(A2:A4)"}};
  for (const Case& c : cases) EXPECT_EQ(tables::RewriteReferences(c.in, down), c.out) << c.in;
  // A capital as the second byte of a two-byte character starts no name.
  const std::string kanji = sjis::FromUtf8("ア") + "1";  // 0x83 0x41 then a digit
  EXPECT_EQ(tables::RewriteReferences(kanji, down), kanji);
}

TEST_F(EditTest, CopiedBlocksTileWithTheirOwnMergeKeys) {
  Editing(6, 6);
  T().Cell(0, 0).MergeKey = T().Cell(1, 0).MergeKey = 3;
  Text(0, 0) = "m";
  Select(0, 0, 1, 1);
  tables::Tables.TableMouseState = 21;
  tables::CopyTableCells(0, 1);
  EXPECT_EQ(tables::CellClipboard.Columns, 2);
  sheets::Doc(1).MergeKeyCounter = 7;
  // A selection of 4 by 4 cells takes the 2 by 2 block four times. Each copy of the merged pair
  // needs a key of its own, or the copies would join into one area: 7 to 10 are used, row of
  // blocks by row of blocks, and the counter ends at 11.
  Select(2, 2, 5, 5);
  tables::PasteTableCells(1);
  EXPECT_EQ(T().Cell(2, 2).MergeKey, 7);
  EXPECT_EQ(T().Cell(3, 2).MergeKey, 7);
  EXPECT_EQ(T().Cell(4, 2).MergeKey, 8);
  EXPECT_EQ(T().Cell(2, 4).MergeKey, 9);
  EXPECT_EQ(T().Cell(4, 4).MergeKey, 10);
  EXPECT_EQ(sheets::Doc(1).MergeKeyCounter, 11);
  EXPECT_EQ(Text(4, 4), "m");
  // A block that does not fit the selection is refused.
  Select(4, 0, 5, 0);
  messages.clear();
  tables::CopyTableCells(0, 1);
  // The copied block is two columns wide and the selection is the table's last cell, so the second
  // column would fall outside.
  Select(5, 5, 5, 5);
  tables::PasteTableCells(1);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(EditTest, PasteBeforeAnyCopyIsRefused) {
  Editing(2, 2);
  // The clipboard is a global and may still hold a block from an earlier test.
  tables::CellClipboard = tables::CellClipboardState{};
  tables::PasteTableCells(1);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(T().Cell(0, 0), tables::BlankCell());
}

TEST_F(EditTest, WholeColumnsPasteClippedToAShorterTable) {
  Editing(5, 2);
  for (int r = 0; r < 5; ++r) Text(0, r) = std::to_string(r);
  Select(0, 0, 0, 4);
  tables::Tables.TableMouseState = 4;
  tables::CopyTableCells(0, 1);
  // A new, shorter table, while the clipboard keeps its five rows. Rows 3 and 4 of the block have
  // nowhere to go and are left out; the table is not made longer.
  Editing(3, 3);
  tables::Tables.TableMouseState = 4;
  Select(2, 0, 2, 2);
  tables::PasteTableCells(1);
  EXPECT_EQ(Text(2, 2), "2");
  EXPECT_EQ(T().RowCount, 3);
}

TEST_F(EditTest, DelimitedTextKeepsItsOwnPlaceholders) {
  struct Case {
    const char* name;
    std::string text;
    // 0 splits at tabs, 1 at spaces and 2 at commas; the other two characters then stay in the
    // text.
    int separator;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"tabs, commas and spaces inside", "a,b\tc d@@@\r\nx^~y\r\n", 0, {{"a,b", "c d@@@"}, {"x^~y"}}},
      {"a quoted line break", "\"a\nb\"\tc\r\n", 0, {{"a\r\nb", "c"}}},
      {"an empty line keeps its row", "1\r\n\r\n2\r\n", 0, {{"1"}, {}, {"2"}}},
      {"spaces", "1,5 2\r\n", 1, {{"1,5", "2"}}},
      {"commas", "1, 2,\"x,y\"\r\n", 2, {{"1", "2", "x,y"}}},
  };
  // Sequences such as @@@ and ^~ in the user's own text must come through unchanged. A bare line
  // feed inside quotes becomes a full \r\n, and an empty line gives a row without fields so that
  // later rows keep their place.
  for (const Case& c : cases) EXPECT_EQ(tables::DelimitedRows(c.text, c.separator), c.rows) << c.name;
}

TEST_F(EditTest, DelimitedPasteStopsAtTheTableAndGrowsMultiLineRows) {
  Editing(2, 2);
  // Made to overrun a 2 by 2 table both ways: the 3 has no column and the third line no row.
  std::string clip = "1\t2\t3\r\n\"a\nb\"\r\nlost\r\n";
  tables::Hook.ClipboardText = [&](std::string& out, bool& lost) {
    out = clip;
    lost = false;
    return true;
  };
  tables::PasteDelimitedText(1, 0);
  EXPECT_EQ(RowTexts(T(), 0), "1|2");
  EXPECT_EQ(Text(0, 1), "a\r\nb");
  EXPECT_EQ(T().Cell(0, 1).TextControl, 1);
  // Two lines at 11 points need 2 * 11 * 45 + 50 = 1040 units, the same rule by which a commit
  // grows a row.
  EXPECT_EQ(T().RowEdges[2] - T().RowEdges[1], 11 * 90 + 50);
  // One message in all, although both a field and a row were left out.
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(EditTest, FillsAdvanceSeriesAndReferences) {
  Editing(3, 6);
  Text(0, 0) = "1";
  T().Cell(0, 1).CellFormula = "=A1";
  Text(0, 1) = sjis::FromUtf8("日");
  tables::Edit.DropSourceRange = {0, 0, 0, 1};
  // The second argument chooses the kind of drop: 2 continues the series, 3 further down repeats
  // the source unchanged, and 0 in the next test moves it. Then come the first and last column and
  // the first and last row of the target.
  ASSERT_TRUE(tables::DropCellBlock(1, 2, 1, 3, 0, 1));
  EXPECT_EQ(RowTexts(T(), 0), "1|2|3|4||");
  // Column 3 lies three columns from the source, so A1 becomes D1.
  EXPECT_EQ(T().Cell(3, 1).CellFormula, "=D1");
  EXPECT_EQ(Text(1, 1), sjis::FromUtf8("月"));
  tables::Edit.DropSourceRange = {0, 0, 0, 0};
  ASSERT_TRUE(tables::DropCellBlock(1, 3, 4, 5, 0, 0));
  EXPECT_EQ(RowTexts(T(), 0), "1|2|3|4|1|1");
}

TEST_F(EditTest, AMoveRedirectsTheReferencesToTheMovedCells) {
  Editing(3, 3);
  Text(0, 0) = "5", Text(0, 1) = "6";
  T().Cell(2, 0).CellFormula = "=A1+A2+A3";
  tables::Edit.DropSourceRange = {0, 0, 0, 1};
  // Source rows 0 to 1 and target rows 1 to 2 overlap in row 1. Copying cell by cell from the top
  // would overwrite the 6 with the 5 before it was moved.
  ASSERT_TRUE(tables::DropCellBlock(1, 0, 0, 0, 1, 2));
  // A1 and A2 follow their cells down to A2 and A3. The A3 already in the formula stays, and A2
  // must not be moved a second time after A1 has become A2.
  EXPECT_EQ(T().Cell(2, 0).CellFormula, "=A2+A3+A3");
  EXPECT_EQ(Text(0, 0), "");
  EXPECT_EQ(Text(0, 2), "6");
  EXPECT_TRUE(tables::MergedAreaCut(1, 0, 0, 0, 0) == false);
}

TEST(FillSeries, NextValues) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"日", "月"}, {"⑲", "⑳"}, {"⑳", "⑳"}, {"Ⅹ", "Ⅹ"}, {"十", "十"}, {"土曜", "土曜"}, {"", ""},
               {"A9", "A10"}, {"A99", "A100"}, {"99999", "100000"}, {"x09y", "x10y"}, {"007", "008"}, {"No.9個", "No.10個"},
               {"-1", "-2"}, {"12.9", "12.10"}, {"１", "２"}, {"第９９回", "第１００回"}, {"1２", "１３"}, {"a1b2", "a1b3"}};
  // The last number in the text is the one that counts, so a1b2 gives a1b3 and 12.9 gives 12.10.
  // Zeros in front keep the width (007 to 008), a minus is plain text (-1 to -2), and full-width
  // digits stay full-width. The last item of a list stays as it is.
  for (const Case& c : cases) EXPECT_EQ(tables::NextSeriesValue(sjis::FromUtf8(c.in)), sjis::FromUtf8(c.out)) << c.in;
}

TEST(FillSeries, ShiftedReferences) {
  struct Case {
    int dc, dr;
    const char* in;
    const char* out;
  } cases[] = {{1, 0, "=A1*2", "=B1*2"}, {1, 0, "=Z1", "=AA1"},        {0, 1, "=A9", "=A10"},
               {0, 0, "=a1", "=A1"},     {0, 0, "=A01", "=A1"},        {0, 1, "=sum(a1:a3)", "=SUM(A2:A4)"},
               {1, 0, "=A1+B1", "=B1+C1"}, {0, 1, "=A1+A2", "=A2+A3"}, {1, 0, "=ABC1", "=ABD1"},  {1, 0, "=A1234", "=B1234"},
               {-1, 0, "=A1", "=ERROR"}, {1, 0, "=ZZ1", "=ERROR"},    {0, -1, "=B1", "=ERROR"}, {0, 0, "", ""}};
  // Unlike RewriteReferences, this one also takes lower case, leading zeros and three-letter
  // columns, and writes them back in capitals without the zeros. A reference pushed above row 1,
  // left of column A or from ZZ to the next column becomes ERROR.
  for (const Case& c : cases) EXPECT_EQ(tables::ShiftFormulaRefs(c.dc, c.dr, c.in), c.out) << c.in;
}

TEST(CharWidth, WholeTextsConvertBothWays) {
  struct Case {
    const char* half;
    const char* full;
  } cases[] = {{"ｶﾞｷﾞｸ", "ガギク"}, {"ﾊﾟﾝ", "パン"}, {"ｱｲｳ-1", "アイウ－１"}, {"ｰ", "ー"}};
  for (const Case& c : cases)
    EXPECT_EQ(freetransform::ToFullWidthText(sjis::FromUtf8(c.half)), sjis::FromUtf8(c.full)) << c.half;
  // One full-width voiced kana becomes two half-width characters, the kana and its mark, so the
  // two directions change the number of characters; digits and Latin letters are converted as
  // well.
  EXPECT_EQ(freetransform::ToHalfWidthText(sjis::FromUtf8("ガギク１２Ａ")), sjis::FromUtf8("ｶﾞｷﾞｸ12A"));
  // A long text is converted whole.
  const std::string longText(3000, 'a');
  // Each full-width letter takes two bytes in Shift-JIS, so 3000 letters make 6000 bytes; a
  // smaller size would mean the text had been cut.
  EXPECT_EQ(freetransform::ToFullWidthText(longText).size(), 6000u);
}

}  // namespace
