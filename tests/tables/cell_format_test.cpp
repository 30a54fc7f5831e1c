// The cell-format record: what a selection reads as (common values and the
// mixed markers), what OK writes back for the flagged attributes, the
// "設定" tab's immediate writes, and the preview cell drawn by the table
// renderers without touching any table of the document.
#include "model/surface_state.h"
#include "tables/cell_editor.h"
#include "tables/cell_format.h"
#include "tables/cell_format_preview.h"
#include "tables/editor_commands.h"
#include "tables/selection_queries.h"
#include "tables/table_edit_fixture.h"
#include "tables/target_primitives.h"

#include <gtest/gtest.h>

namespace {

using tabletest::EditTest;

// The usual round is Read, then edit st as the dialog's controls would, Flag the attributes
// changed, then Apply. Setting a field of st without its flag is meant to leave that attribute of
// the cells as it was. Select takes first column, first row, last column, last row, while a
// CellRange is written as both columns and then both rows; Editing takes rows before columns.
class CellFormat : public EditTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the record is reset, so st starts from the reset state
    // with the fixture's tables already in place.
    EditTest::SetUp();
    tables::ResetCellFormatState(st);
  }
  // The record as the dialog reads it, nothing flagged.
  void Read() { tables::ReadSelectionFormat(1, st); }
  void Apply() { tables::ApplyCellFormat(1, st); }
  // The number is an index into ChangeFlags. For the borders used below, flag 20 + k goes with
  // EdgeStyles[k]: 20 for the left edge, 24 for the inner vertical line, 26 for the falling
  // diagonal.
  void Flag(int n) { st.ChangeFlags[static_cast<size_t>(n)] = true; }
  tables::CellFormatState st;
};

TEST_F(CellFormat, ReadingsShowCommonValuesAndMarkDifferences) {
  Editing(3, 3);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) {
      tables::THyoData& cell = T().Cell(c, r);
      // FontStyle packs three readings into decimal digits: 112 reads as style item 2 with the
      // underline and strikeout boxes both ticked, and the 3 used further down as item 3 with
      // neither.
      cell.FontSize = 11, cell.FontStyle = 112, cell.HAlign = 3, cell.PaintColor = 0x0000FF, cell.TextAngle = 30;
    }
  Select(0, 0, 1, 1);
  Read();
  EXPECT_EQ(st.FontSize, 11);
  EXPECT_EQ(st.StyleItem, 2);
  EXPECT_EQ(st.UnderlineBox, 1);
  EXPECT_EQ(st.StrikeoutBox, 1);
  EXPECT_EQ(st.HAlignCode, 3);
  EXPECT_EQ(st.Spaces, 0);
  EXPECT_EQ(st.PaintColor, 0x0000FF);
  EXPECT_EQ(st.Angle, 30);
  EXPECT_FALSE(st.AngleMixed);
  EXPECT_EQ(st.MergeState, 1);
  // One cell differing in each field makes each reading mixed.
  tables::THyoData& odd = T().Cell(1, 1);
  // The selection has four cells and only this one differs, so a reading that stops before the
  // last cell would miss it.
  odd.FontSize = 12, odd.FontStyle = 3, odd.HAlign = 9, odd.PaintColor = 0xFF0000, odd.TextAngle = -5;
  Read();
  // The mixed marker depends on the field: 255 for the font size, -1 for the style item, 2 for a
  // grey box, and a separate AngleMixed flag for the angle, because the record's Angle has no
  // marker of its own checked here.
  EXPECT_EQ(st.FontSize, 255);
  EXPECT_EQ(st.StyleItem, -1);
  EXPECT_EQ(st.UnderlineBox, 2);
  EXPECT_EQ(st.StrikeoutBox, 2);
  EXPECT_EQ(st.HAlignCode, 3) << "3 and 9 both read as distributed";
  EXPECT_EQ(st.Spaces, 2) << "with a grey spaces box";
  EXPECT_EQ(st.PaintColor, 0) << "a mixed paint shows none";
  EXPECT_TRUE(st.AngleMixed);
  EXPECT_EQ(tables::GetSelectionFontSize(), 255);
  // The query itself returns kMixedColour; the record turns that into 0, so only the query tells a
  // mixed paint from paint 0.
  EXPECT_EQ(tables::GetSelectionPaintColor(), tables::kMixedColour);
  EXPECT_EQ(tables::GetSelectionAngle(), 127);
  EXPECT_TRUE(std::none_of(st.ChangeFlags.begin(), st.ChangeFlags.end(), [](bool f) { return f; }));
}

TEST_F(CellFormat, MergeStateAndSpanOfTheRanges) {
  Editing(4, 4);
  // Cells sharing a nonzero MergeKey form one merged area; here it is columns 0 and 1 of row 0.
  T().Cell(0, 0).MergeKey = T().Cell(1, 0).MergeKey = 7;
  struct Case {
    std::vector<tables::CellRange> ranges;
    int state;
    bool singleColumn, singleRow;
  } cases[] = {
      {{{2, 2, 2, 2}}, 0, true, true},                 // one cell
      {{{2, 3, 2, 3}}, 1, false, false},               // unmerged block
      {{{0, 2, 0, 0}}, 2, false, true},                // partly merged
      {{{0, 1, 0, 0}}, 3, false, true},                // one merged area
      {{{0, 1, 0, 0}, {3, 3, 3, 3}}, 0, false, true},  // a single cell last
  };
  for (const Case& c : cases) {
    // The ranges are written directly because a case may have two of them. Only the first
    // RangeCount entries count, so whatever an earlier case left beyond them does no harm.
    tables::Tables.RangeCount = static_cast<int>(c.ranges.size());
    for (size_t i = 0; i < c.ranges.size(); ++i) tables::Tables.Ranges[i] = c.ranges[i];
    Read();
    EXPECT_EQ(st.MergeState, c.state);
    EXPECT_EQ(st.SingleColumn, c.singleColumn);
    EXPECT_EQ(st.SingleRow, c.singleRow);
  }
}

TEST_F(CellFormat, BorderReadingsOfEdgesAndInnerLines) {
  Editing(3, 3);
  Select(0, 0, 1, 1);
  // Left edge style 2 on both rows; the inner vertical line given once by the
  // left cells' right border, once by the right cell's left border.
  T().Cell(0, 0).BorderLeft = T().Cell(0, 1).BorderLeft = 2;
  // Only row 0 gets its inner line here. Row 1 still has none, which is why the first reading of
  // the inner line is mixed and the next one, after row 1 gets its line, is 3.
  T().Cell(0, 0).BorderRight = 3;
  Read();
  EXPECT_EQ(st.EdgeStyles[0], 2);
  EXPECT_EQ(st.BorderStyle, 2);
  EXPECT_EQ(st.EdgeStyles[4], 255) << "the second row has no inner line";
  T().Cell(0, 1).BorderRight = 3;
  Read();
  EXPECT_EQ(st.EdgeStyles[4], 3);
  // The styles on the left edge still agree at 2. Only one row's colour changes, yet the style
  // reading becomes 255, so style and colour are compared together for an edge.
  T().Cell(0, 1).BorderLeftColor = 5;
  Read();
  EXPECT_EQ(st.EdgeStyles[0], 255) << "a colour difference makes the edge mixed";
  EXPECT_EQ(st.EdgeStyles[2], 0);
}

// The dialog's opening takes every reading in as few walks as it can (cells
// like the one before passed over, the four inner-line readings and the
// merge state together); each must still say what the plain reading of its
// own field says: random tables of few values, with merged cells and up to
// three ranges. The inner lines are checked against the plain rule.
namespace plain {

// Sides are numbered left, top, right, bottom, falling diagonal, rising diagonal; InnerLine relies
// on 0 to 3 in that order.
uint8_t Side(const tables::THyoData& c, int side, bool colour) {
  const uint8_t s[6] = {c.BorderLeft, c.BorderTop, c.BorderRight, c.BorderBottom, c.BorderDiagDown, c.BorderDiagUp};
  const uint8_t k[6] = {c.BorderLeftColor, c.BorderTopColor, c.BorderRightColor, c.BorderBottomColor,
                        c.BorderDiagDownColor, c.BorderDiagUpColor};
  return colour ? k[side] : s[side];
}

// Reads the line between neighbouring cells, which may be stored on either of them. The near side
// is the right or bottom border of the cell before the line, the far side the left or top border
// of the cell after it. The result is the common value, 0 where no inner line applies, or 255 when
// the values differ.
int InnerLine(const tables::Table& t, bool vertical, bool colour, int mergeState) {
  if (mergeState == 3) return 0;
  const int nearSide = vertical ? 2 : 3, farSide = vertical ? 0 : 1;
  // Index a crosses the lines and b runs along them, so the same loops serve columns and rows.
  auto cell = [&](int along, int across) -> const tables::THyoData& {
    return vertical ? t.Cell(along, across) : t.Cell(across, along);
  };
  bool have = false, fromNear = true;
  int reference = 0;
  for (int i = 0; i < tables::Tables.RangeCount; ++i) {
    const tables::CellRange& r = tables::Tables.Ranges[static_cast<size_t>(i)];
    const int a0 = vertical ? r.FirstColumn : r.FirstRow, a1 = vertical ? r.LastColumn : r.LastRow;
    const int b0 = vertical ? r.FirstRow : r.FirstColumn, b1 = vertical ? r.LastRow : r.LastColumn;
    // A range one cell wide in this direction has no inner line, and it settles the reading even
    // when other ranges do have one.
    if (a0 == a1) return 0;
    if (!have) {
      const int v = Side(cell(a0, b0), nearSide, colour);
      fromNear = v != 0;
      // The first range's first pair gives the reference for all ranges. The near side wins unless
      // it is 0. For a colour reading the test is on the colour value, so colour 0 on the near
      // side also turns to the far side.
      reference = fromNear ? v : Side(cell(a0 + 1, b0), farSide, colour);
      have = true;
    }
    for (int b = b0; b <= b1; ++b)
      for (int a = a0; a <= a1; ++a) {
        const tables::THyoData& c = cell(a, b);
        // In a range two cells wide each pair is compared only on the side the reference came
        // from. With reference 3 from the near side, a row holding 3 only on its far side reads as
        // mixed. A merged cell in a pair ends the reading with 0.
        if (a1 - a0 == 1) {
          if (a == a1) continue;
          const tables::THyoData& n = cell(a1, b);
          if (c.MergeKey != 0 || n.MergeKey != 0) return 0;
          if ((fromNear ? Side(c, nearSide, colour) : Side(n, farSide, colour)) != reference) return 255;
          continue;
        }
        // In wider ranges merged cells, and cells just before one, are passed over instead of
        // ending the reading.
        if (c.MergeKey != 0 || (a < a1 && cell(a + 1, b).MergeKey != 0)) continue;
        // The first cell has only a near side inside the range and the last only a far side. A
        // middle cell passes if either matches: with reference 2, left 2 and right 0 is enough.
        const bool ok = a == a0   ? Side(c, nearSide, colour) == reference
                        : a == a1 ? Side(c, farSide, colour) == reference
                                  : Side(c, nearSide, colour) == reference || Side(c, farSide, colour) == reference;
        if (!ok) return 255;
      }
  }
  return reference;
}

}  // namespace plain

TEST_F(CellFormat, TheOneWalkReadsAsEachPlainReading) {
  uint32_t seed = 99;
  auto rnd = [&](int n) {
    // A fixed seed gives the same tables on every run, so a reported round can be repeated. The
    // shift drops the low bits, which repeat after short periods in a generator of this kind. The
    // result lies from 0 to n - 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int round = 0; round < 400; ++round) {
    Editing(5, 4);
    // Mostly equal cells so that walks pass over runs, some differing.
    const int spread = 1 + round % 3;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 5; ++r) {
        tables::THyoData& x = T().Cell(c, r);
        x.BorderLeft = static_cast<uint8_t>(rnd(spread)), x.BorderRight = static_cast<uint8_t>(rnd(spread));
        x.BorderTop = static_cast<uint8_t>(rnd(spread)), x.BorderBottom = static_cast<uint8_t>(rnd(spread));
        x.BorderRightColor = static_cast<uint8_t>(rnd(spread)), x.BorderBottomColor = static_cast<uint8_t>(rnd(spread));
        x.HAlign = static_cast<uint8_t>(rnd(spread) * 3);
        x.FontSize = static_cast<uint8_t>(10 + rnd(spread));
        x.PaintColor = rnd(spread) * 255;
        x.TextControl = static_cast<uint8_t>(rnd(spread) == 0 ? 0 : 12);
        // About one cell in eight gets key 1 or 2, wherever it lies, so cells with the same key
        // need not be adjacent.
        x.MergeKey = static_cast<uint16_t>(rnd(8) == 0 ? 1 + rnd(2) : 0);
      }
    tables::Tables.RangeCount = 1 + rnd(3);
    for (int i = 0; i < tables::Tables.RangeCount; ++i) {
      const int c0 = rnd(4), r0 = rnd(5);
      // Each end is drawn from what remains after its start, so ranges stay inside the 4 columns
      // and 5 rows; they may overlap.
      tables::Tables.Ranges[static_cast<size_t>(i)] = {c0, c0 + rnd(4 - c0), r0, r0 + rnd(5 - r0)};
    }
    const tables::SelectionReadings R = tables::ReadSelection();
    const int merge = tables::GetSelectionMergeState();
    ASSERT_EQ(R.mergeState, merge) << "round " << round;
    using F = tables::SelectionReadings::Field;
    ASSERT_EQ(R[F::HAlign], tables::GetSelectionHAlign()) << "round " << round;
    ASSERT_EQ(R[F::FontSize], tables::GetSelectionFontSize()) << "round " << round;
    ASSERT_EQ(R[F::PaintColor], tables::GetSelectionPaintColor()) << "round " << round;
    ASSERT_EQ(R.wrap, tables::GetSelectionWrap()) << "round " << round;
    ASSERT_EQ(R.distributed, tables::GetSelectionDistributed()) << "round " << round;
    const std::array<int, 4> inner = tables::GetSelectionInnerBorders(merge);
    // Readings 0 and 1 are the vertical line's style and colour, 2 and 3 the horizontal line's.
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(inner[static_cast<size_t>(k)], plain::InnerLine(T(), k < 2, k % 2 == 1, merge)) << "round " << round << ", reading " << k;
  }
}

TEST_F(CellFormat, OkWritesOnlyFlaggedAttributes) {
  Editing(3, 3, 300, 600);
  Select(0, 0, 1, 0);
  T().Cell(0, 0).GradientCode = 123;
  T().Cell(1, 0).FontCode = 97;
  sheets::Doc(1).Modified = false;
  const int undo = tables::Tables.TableUndoCounter;
  Read();
  // A copy by value, so the later comparisons see the cells as they were before any OK.
  const tables::Table before = T();
  Apply();
  EXPECT_EQ(T().Cells, before.Cells) << "nothing flagged, nothing written";
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_EQ(tables::Tables.TableUndoCounter, undo + 1);

  Read();
  st.FontSize = 20;
  Flag(2);
  st.CellGradient = 5, st.CellGradientBox = 1;
  Flag(40);
  Apply();
  EXPECT_EQ(T().Cell(0, 0).FontSize, 20);
  EXPECT_EQ(T().Cell(1, 0).FontSize, 20);
  EXPECT_EQ(T().Cell(2, 0).FontSize, before.Cell(2, 0).FontSize) << "outside the selection";
  EXPECT_EQ(T().Cell(1, 0).FontCode, 97) << "the font was not flagged";
  EXPECT_EQ(T().RowEdges[1], 900) << "a 600 row raised to 20 x 45";
  // From 123 only the last digit changes to the chosen 5; the tens digit 2 stays and the ticked
  // box keeps the hundreds digit at 1.
  EXPECT_EQ(T().Cell(0, 0).GradientCode, 125);
  // The gradient start with both boxes unticked clears the hundreds digit.
  Read();
  st.CellGradientBox = st.FrameGradientBox = 0;
  Flag(42);
  Apply();
  EXPECT_EQ(T().Cell(0, 0).GradientCode, 25);
}

// Wrapping raises a row to the wrapped lines (45 twips a point each, plus the
// text gap) measured on the editor's font; a spaced alignment loses two
// spaces of the width; a row tall enough already keeps its height.
TEST_F(CellFormat, WrappingRaisesTheRowToItsWrappedLines) {
  struct Case {
    int hAlign, rowHeight, wantHeight;
  } const cases[] = {
      {0, 600, 3 * 10 * 45 + 50},   // 4 characters a line: 3 lines
      {9, 600, 5 * 10 * 45 + 50},   // spaced: 2 characters a line
      {0, 3000, 3000},              // already tall enough
  };
  // Ten pixels a byte; the column gives (300 - 2 x 50) / 5 + 2 = 42 pixels.
  tables::CellEditorPort.TextWidth = [](int, const std::string& t, const std::string&, int) {
    return static_cast<int>(t.size()) * 10;
  };
  const int zoom = sheets::View(1).ZoomDivisor;
  sheets::View(1).ZoomDivisor = 5;
  for (const Case& k : cases) {
    Editing(2, 2, 300, k.rowHeight);
    Select(0, 0, 0, 0);
    tables::THyoData& c = T().Cell(0, 0);
    c.CellText = "abcdefghij";
    c.FontSize = 10;
    c.HAlign = static_cast<uint8_t>(k.hAlign);
    Read();
    st.Wrap = 1;
    Flag(45);
    Apply();
    EXPECT_EQ(T().Cell(0, 0).TextControl, 2) << k.hAlign;
    EXPECT_EQ(T().RowEdges[1] - T().RowEdges[0], k.wantHeight) << k.hAlign << " " << k.rowHeight;
    // Row edges are running positions, so raising the first row must move the later edges by the
    // same amount.
    EXPECT_EQ(T().RowEdges[2] - T().RowEdges[1], k.rowHeight) << "the next row";
  }
  tables::CellEditorPort.TextWidth = nullptr;
  sheets::View(1).ZoomDivisor = zoom;
}

TEST_F(CellFormat, OkBordersReachNeighboursAndMergedAreas) {
  Editing(3, 4);
  Select(1, 0, 3, 1);
  T().Cell(0, 0).BorderRight = 1;
  T().Cell(2, 0).MergeKey = T().Cell(3, 0).MergeKey = 9;
  Read();
  st.EdgeStyles[0] = 2, st.EdgeColors[0] = 16;
  st.EdgeStyles[4] = 1;
  st.EdgeStyles[6] = 5;
  for (int f : {20, 24, 26}) Flag(f);
  Apply();
  EXPECT_EQ(T().Cell(1, 0).BorderLeft, 2);
  EXPECT_EQ(T().Cell(1, 0).BorderLeftColor, 16);
  // The line now belongs to the selected cell's left border, so the neighbour's old border on the
  // same line is cleared.
  EXPECT_EQ(T().Cell(0, 0).BorderRight, 0) << "the cell left of the range loses its right border";
  // On row 0 the inner line is kept as the left border of the merged area; on row 1, between
  // unmerged cells, as the right border of the cell before it.
  EXPECT_EQ(T().Cell(2, 0).BorderLeft, 1) << "where the merged area meets an unmerged cell";
  EXPECT_EQ(T().Cell(2, 0).BorderRight, 0) << "no line inside the merged area";
  EXPECT_EQ(T().Cell(3, 0).BorderLeft, 0);
  EXPECT_EQ(T().Cell(2, 1).BorderRight, 1);
  EXPECT_EQ(T().Cell(1, 1).BorderDiagDown, 2) << "a double diagonal is stored single";
  EXPECT_EQ(T().Cell(2, 0).BorderDiagDown, 2) << "the merged area's top-left cell";
  EXPECT_EQ(T().Cell(3, 0).BorderDiagDown, 0);
}

TEST_F(CellFormat, MergeBoxMergesEachRangeOnce) {
  Editing(4, 4);
  tables::Tables.RangeCount = 3;
  tables::Tables.Ranges[0] = {0, 1, 0, 0};
  tables::Tables.Ranges[1] = {0, 1, 2, 2};
  tables::Tables.Ranges[2] = {3, 3, 0, 3};
  Read();
  st.Merge = 1;
  Flag(29);
  Apply();
  // The key values themselves are not fixed; what counts is that cells of one range share a key
  // and different ranges do not.
  const int a = T().Cell(0, 0).MergeKey, b = T().Cell(0, 2).MergeKey, c = T().Cell(3, 0).MergeKey;
  EXPECT_NE(a, 0);
  EXPECT_EQ(T().Cell(1, 0).MergeKey, a);
  EXPECT_EQ(T().Cell(3, 3).MergeKey, c);
  EXPECT_TRUE(a != b && b != c && a != c) << "one key per range";
}

TEST_F(CellFormat, PenWidthsAndOptionsOfTheTableElement) {
  Editing(2, 2);
  Read();
  EXPECT_EQ(st.ThinItem, 0);
  EXPECT_EQ(st.MediumItem, 2);
  EXPECT_EQ(st.ThickItem, 3);
  st.ThinItem = 4, st.ThickItem = 45;
  Flag(30), Flag(32);
  st.GridShown = false;
  Apply();
  // Two decimal digits for each pen, thin lowest: 05, 03, 50. Item 4 is stored as 5 and item 45 as
  // 50, so an item is not the stored width. The medium pen was not flagged and keeps 03.
  EXPECT_EQ(Element().Param4, 500305);
  EXPECT_EQ(Element().Param3 / 10 % 10, 1) << "grid lines hidden";
  // The gap buttons write at once and the document counts as changed.
  sheets::Doc(1).Modified = false;
  tables::SetTableOptionDigit(1, 3, 2, st);
  // Position 3 is the thousands digit, counted from 0 at the units; the tens digit 1 that hides
  // the grid lines is kept.
  EXPECT_EQ(Element().Param3, 2010);
  EXPECT_EQ(tables::Edit.TextGapX, 100);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  sheets::Doc(1).Modified = false;
  tables::SetTableOptionDigit(1, 3, 2, st);
  EXPECT_FALSE(sheets::Doc(1).Modified) << "the stored digit again is no change";
}

TEST_F(CellFormat, ThePreviewDrawsTheWorkingCellAndLeavesTheTablesAlone) {
  Editing(2, 2);
  T().Cell(0, 0).CellShape = 3;
  const tables::TableArrays tablesBefore = tables::TableModel;
  gdi::ImageCanvas canvas(81, 27);
  // The port points at a local canvas, so it must be cleared before the test returns.
  tables::CellFormatPreviewCanvas = &canvas;
  st.PaintColor = 0x0000FF;
  tables::DrawCellFormatPreview(st);
  // Colours hold red in the lowest byte, so 0x0000FF paints red. The pixel is the centre of the 81
  // x 27 canvas.
  EXPECT_EQ(canvas.Image().pixel(40, 13), qRgb(255, 0, 0)) << "the paint fills the preview";
  const QImage painted = canvas.Image().copy();
  st.FrameShape = 17, st.FramePaintColor = 0x00FF00, st.FrameOutlineColor = 0;
  st.PatternKind = 1, st.PatternColor = 0xFF0000;
  tables::DrawCellFormatPreview(st);
  EXPECT_EQ(canvas.Image().pixel(40, 13) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF) << "the frame's paint over it";
  EXPECT_NE(canvas.Image(), painted);
  EXPECT_EQ(tables::TableModel.tables, tablesBefore.tables) << "no document table is written or kept";
  tables::CellFormatPreviewCanvas = nullptr;
}

}  // namespace
