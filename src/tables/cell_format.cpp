/*
 * Moves cell attributes between the selected cells of the edited table and the dialog's record.
 * ReadSelectionFormat turns the selection's readings, with their markers for mixed cells, into
 * control states and ends by clearing the change flags; ApplyCellFormat has WriteCellFormat put
 * the flagged attributes back, then repaints, marks the document and takes the undo snapshot.
 * Several attributes share one byte or element word as decimal digits, so reader and writer must
 * agree on the places. SetTableOptionDigit works ahead of OK: it changes the element and the
 * shared text gaps at once.
 */
#include "tables/cell_format.h"

#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "tables/cell_editor.h"
#include "tables/cell_text_support.h"
#include "tables/selection_queries.h"
#include "tables/table_edit.h"
#include "tables/table_merge.h"
#include "tables/table_sizes.h"
#include "tables/table_undo.h"
#include "model/font_codes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tables {

namespace {

// Place 0 is the units digit: Digit(12345, 2) divides by 100 and keeps 3.
int Digit(int value, int place) {
  int p = 1;
  for (int i = 0; i < place; ++i) p *= 10;
  return value / p % 10;
}
// Takes the old digit out and puts the new one in, so the other places stay: WithDigit(12345, 2,
// 7) is 12345 - 300 + 700 = 12745. A `digit` above 9 would carry into the next place.
int WithDigit(int value, int place, int digit) {
  int p = 1;
  for (int i = 0; i < place; ++i) p *= 10;
  return value - Digit(value, place) * p + digit * p;
}

// The array order defines the side numbers: 0 left, 1 top, 2 right, 3 bottom, 4 and 5 the
// diagonals. There is no range check here, and ColourRef has to list the colours in the same
// order.
uint8_t& StyleRef(THyoData& c, int side) {
  uint8_t* v[6] = {&c.BorderLeft, &c.BorderTop, &c.BorderRight, &c.BorderBottom, &c.BorderDiagDown, &c.BorderDiagUp};
  return *v[side];
}
uint8_t& ColourRef(THyoData& c, int side) {
  uint8_t* v[6] = {&c.BorderLeftColor,   &c.BorderTopColor,      &c.BorderRightColor,
                   &c.BorderBottomColor, &c.BorderDiagDownColor, &c.BorderDiagUpColor};
  return *v[side];
}
void SetBorder(THyoData& c, int side, int style, int colour) {
  StyleRef(c, side) = static_cast<uint8_t>(style);
  ColourRef(c, side) = static_cast<uint8_t>(colour);
}

// RowEdges holds running positions, so a height is the distance to the next edge, and the table
// needs one edge more than it has rows.
int RowHeight(const Table& t, int row) {
  return t.RowEdges[static_cast<size_t>(row) + 1] - t.RowEdges[static_cast<size_t>(row)];
}

}  // namespace

void ResetCellFormatState(CellFormatState& st) {
  CellFormatState fresh;
  st = fresh;
}

// Breaks the text greedily, character by character, without regard to words, measuring in the
// editor's font at the window's zoom. Returns 0 for an empty text, no current table or a column
// outside it.
int WrappedLineCount(int s, int column, const std::string& text, int fontCode, int fontSize, bool spaced) {
  if (text.empty() || NoCurrentTable()) return 0;
  const Table& t = TableModel.At(Tables.CurrentTable);
  if (column < 0 || column >= t.ColumnCount) return 0;
  const int z = std::max(1, sheets::View(s).ZoomDivisor);
  const int points = EditorPointSize(fontSize, z);
  const std::string& face = text::FontNameFromCode(fontCode);
  auto width = [&](const std::string& piece) {
    return CellEditorPort.TextWidth ? CellEditorPort.TextWidth(s, piece, face, points) : 0;
  };
  // Table units less the text gap on both sides, brought to window pixels, with 2 pixels of slack:
  // a column of 1000 with a gap of 50 at divisor 10 gives 900 / 10 + 2 = 92.
  int W = (t.ColumnEdges[static_cast<size_t>(column) + 1] - t.ColumnEdges[static_cast<size_t>(column)] -
           2 * Edit.TextGapX) / z + 2;
  if (spaced) W -= width("  ");
  // Characters: a lead byte of CP932 takes its trail byte with it.
  std::vector<std::string> chars;
  // Splitting a pair would measure half a character. A lead byte that ends the text has no trail
  // byte and counts as one character.
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const size_t n = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < text.size() ? 2 : 1;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  int lines = 0;
  size_t k = 0;
  // A line takes its first character without measuring it, so even a column narrower than one
  // character makes progress. The count stops at 100 lines, which also bounds the measuring.
  while (k < chars.size() && lines < 100) {
    std::string line = chars[k++];
    while (k < chars.size() && width(line + chars[k]) <= W) line += chars[k++];
    ++lines;
  }
  return lines;
}

void ReadSelectionFormat(int s, CellFormatState& st) {
  st.FullRepaint = false;
  st.Showing = true;
  st.DialAngle = 0;
  // Every all-cell reading in one walk.
  using F = SelectionReadings::Field;
  // The marker for a mixed reading depends on the field: 255 for many bytes, 127 for the angle,
  // 200 for indent, underline, style, pattern and gradients, kMixedColour for the paint colours.
  // Each conversion below has to test its own marker before using the value.
  const SelectionReadings R = ReadSelection();
  // Display format and decimals.
  const int format = R[F::DisplayFormat], decimals = R[F::Decimals];
  // The list shows no item if either half is mixed, yet the record still keeps the half that is
  // uniform.
  st.DisplayItem = format == 255 || decimals == 255 ? -1 : format;
  st.DisplayFormat = format == 255 ? 0 : format;
  st.Decimals = decimals == 255 ? 0 : decimals;
  // Alignment.
  const int h = R[F::HAlign];
  // Code 9 is distributed text with spaces around it; the list has one item for both kinds, so 9
  // is shown as 3 and the spaces go to the separate tick box.
  st.HAlignCode = h == 255 ? -1 : h == 9 ? 3 : h;
  const int dist = R.distributed;
  st.SpacesEnabled = dist != 255;
  // This replaces the code set above: a reading of 254 also selects the distributed item, with the
  // spaces box grey (2).
  if (dist == 3 || dist == 9 || dist == 254) st.HAlignCode = 3;
  st.Spaces = dist == 9 ? 1 : dist == 254 ? 2 : 0;
  const int v = R[F::VAlign];
  st.VAlignItem = v == 255 || v > 3 ? -1 : v;
  // Font.
  const int size = R[F::FontSize];
  st.FontSize = size;
  const int code = R[F::FontCode];
  st.FontCode = code;
  const int colour = R[F::FontColor];
  st.FontColor = colour == 255 ? 0 : colour;
  const int angle = R[F::Angle];
  st.AngleMixed = angle == 127;
  st.Angle = st.AngleMixed ? 0 : angle;
  const int indent = R[F::Indent];
  st.IndentMixed = indent == 200;
  st.Indent = st.IndentMixed ? 0 : indent;
  const int vertical = R.vertical;
  st.Vertical = vertical < 3 ? 0 : vertical >= 10 && vertical <= 12 ? 1 : vertical == 255 ? 2 : 0;
  const int wrap = R.wrap;
  st.Wrap = wrap == 2 || wrap == 12 ? 1 : wrap == 255 ? 2 : 0;
  const int shrink = R.shrink;
  st.Shrink = shrink == 3 || shrink == 13 ? 1 : shrink == 255 ? 2 : 0;
  const int under = R[F::Underline];
  st.UnderlineBox = under == 10 ? 1 : under == 200 ? 2 : 0;
  st.Underline = under == 10 ? 1 : 0;
  const int strike = R[F::Strikeout];
  st.StrikeoutBox = strike == 100 ? 1 : strike == 255 ? 2 : 0;
  st.Strikeout = strike == 100 ? 1 : 0;
  const int style = R[F::FontStyle];
  st.StyleItem = style == 200 ? -1 : style;
  st.Italic = style == 1 || style == 3 ? 1 : 0;
  st.Bold = style == 2 || style == 3 ? 1 : 0;
  // Paint, pattern and gradients.
  const int paint = R[F::PaintColor];
  st.PaintColor = paint != 0 && paint != kMixedColour ? paint : 0;
  auto zeroMixed = [](int value) { return value == 200 ? 0 : value; };
  st.PatternKind = zeroMixed(R[F::PatternKind]);
  st.PatternWeight = zeroMixed(R[F::PatternWeight]);
  st.PatternPitch = zeroMixed(R[F::PatternPitch]);
  const int pattern = R[F::PatternColor];
  st.PatternColor = pattern == kMixedColour ? 0 : pattern;
  const int cg = R[F::CellGradient];
  st.CellGradientBox = cg == 0 ? 0 : cg == 200 ? 2 : 1;
  st.CellGradient = cg >= 1 && cg <= 7 ? cg : 0;
  const int fg = R[F::FrameGradient];
  st.FrameGradientBox = fg == 0 ? 0 : fg == 200 ? 2 : 1;
  st.FrameGradient = fg >= 1 && fg <= 7 ? fg : 0;
  const int start = R[F::GradientStart];
  st.GradientStart = start == 1 || start == 2 ? start : 0;
  st.TiltBorders = R[F::TiltBorders] == 1 ? 100 : 0;
  const int outline = R[F::FrameOutline];
  st.FrameOutlineColor = outline != 0 && outline != 255 ? outline : 0;
  const int shape = R[F::FrameShape];
  st.FrameShape = shape == 255 ? 0 : shape;
  st.ShapePage = st.FrameShape >= 23 ? 1 : 0;
  st.FrameWeight = zeroMixed(R[F::FrameWeight]);
  st.FrameSize = zeroMixed(R[F::FrameInset]);
  const int frame = R[F::FrameColor];
  st.FramePaintColor = frame != 0 && frame != kMixedColour ? frame : 0;
  // Merging and the span of the ranges.
  st.MergeState = R.mergeState;
  st.Merge = st.MergeState == 2 ? 2 : st.MergeState == 3 ? 1 : 0;
  GetSelectionSpan(st.SingleColumn, st.SingleRow);
  // Borders: a mixed style or colour shows the position as mixed.
  st.EdgeColors.fill(0);
  st.EdgeStyles.fill(0);
  st.BorderColor = 0;
  st.BorderStyle = 1;
  const std::array<int, 4> inner = GetSelectionInnerBorders(st.MergeState);
  for (int p = 0; p < 8; ++p) {
    int bs = 0, bc = 0;
    if (p == 6 || p == 7) {
      bs = R[p == 6 ? F::DiagonalStyle : F::AntiDiagonalStyle];
      bc = R[p == 6 ? F::DiagonalColour : F::AntiDiagonalColour];
    } else if (p == 4 || p == 5) {
      bs = inner[p == 4 ? 0 : 2];
      bc = inner[p == 4 ? 1 : 3];
    } else {
      bs = GetSelectionBorderStyle(p, st.MergeState);
      bc = GetSelectionBorderColor(p, st.MergeState);
    }
    // The style alone carries the mixed mark; the colour stays 0. WriteCellFormat tests for this
    // 255.
    if (bs == 255 || bc == 255) {
      st.EdgeStyles[static_cast<size_t>(p)] = 255;
      continue;
    }
    st.EdgeStyles[static_cast<size_t>(p)] = bs;
    st.EdgeColors[static_cast<size_t>(p)] = bc;
    // The current pen starts from what the selection has: the last position with a colour, or with
    // a style above 1, wins. Diagonals do not count.
    if (p < 6) {
      if (bc != 0) st.BorderColor = bc;
      if (bs > 1) st.BorderStyle = bs;
    }
  }
  // The table element: pen widths and options.
  if (const freedata::FreeDataElement* e = EditedElement(s)) {
    // Param4 packs the three widths as pairs of decimal digits. 80301 holds thin 1, medium 3 and
    // thick 8, which are list items 0, 2 and 3, because the thin and medium lists start at width 1
    // and the thick list at 5.
    const int w7 = e->Param4;
    st.ThinItem = std::clamp(w7 % 100 - 1, 0, 12);
    st.MediumItem = std::clamp(w7 % 10000 / 100 - 1, 0, 19);
    st.ThickItem = std::clamp(w7 % 1000000 / 10000 - 5, 0, 45);
    TablePens = {static_cast<uint8_t>(st.ThinItem + 1), static_cast<uint8_t>(st.MediumItem + 1),
                 static_cast<uint8_t>(st.ThickItem + 5)};
    const int w6 = e->Param3;
    st.MoveOption = Digit(w6, 0);
    // The grid digit is inverted: 0 means the grid is shown.
    st.GridShown = Digit(w6, 1) == 0;
    st.DoubleGap = Digit(w6, 2);
    st.SideGap = Digit(w6, 3);
    st.TopBottomGap = Digit(w6, 4);
  }
  st.PresetToggles.fill(1);
  // Cleared at the very end, so nothing set while the record was being filled counts as a user's
  // change.
  st.ChangeFlags.fill(false);
  st.Showing = false;
}

void SetTableOptionDigit(int s, int place, int value, CellFormatState& st) {
  freedata::FreeDataElement* e = EditedElement(s);
  // Values outside 0 to 9 are refused because they would spill into the neighbouring option's
  // digit.
  if (!e || value < 0 || value > 9) return;
  const int before = e->Param3;
  e->Param3 = WithDigit(e->Param3, place, value);
  // Choice 1 is a gap of 20, choice 2 of 100, and every other value, 0 included, of 50. It is
  // stored just for the side gap (3) and the top and bottom gap (4).
  const int gap = value == 1 ? 20 : value == 2 ? 100 : 50;
  if (place == 3) Edit.TextGapX = gap;
  if (place == 4) Edit.TextGapY = gap;
  if (place >= 2) st.FullRepaint = true;
  // The element changed before OK: the document is changed even if the
  // dialog is then cancelled (showing the stored digit changes nothing).
  if (e->Param3 != before) {
    sheets::Doc(s).Modified = true;
    if (Hook.MarkModified) Hook.MarkModified(s);
  }
}

void ApplyCellFormat(int s, const CellFormatState& st) {
  // With no table being edited nothing is written, and the document is not marked as modified
  // either.
  if (!EditedTable(s)) return;
  WriteCellFormat(s, st);
  RepaintTableWindow(s);
  sheets::Doc(s).Modified = true;
  if (Hook.MarkModified) Hook.MarkModified(s);
  // The snapshot comes after the write, so it is taken from the changed table.
  SaveTableUndoSnapshot(s);
}

// Visits each cell of each selected range and applies the flagged attributes in a fixed order. The
// order matters where several flags touch the same byte, as with HAlign, TextControl and the
// borders: the later step builds on or replaces the earlier one.
void WriteCellFormat(int s, const CellFormatState& st) {
  Table* t = EditedTable(s);
  if (!t) return;
  const auto& F = st.ChangeFlags;
  std::array<int, 8> styles = st.EdgeStyles, colours = st.EdgeColors;
  // Diagonal double lines are stored as single lines.
  for (int p : {6, 7}) {
    int& d = styles[static_cast<size_t>(p)];
    if (d == 4) d = 1;
    else if (d == 5) d = 2;
  }
  // A mixed position that was left alone is not written; one the user set
  // or removed holds a real style here.
  auto style = [&](int p) { return styles[static_cast<size_t>(p)] == 255 ? 0 : styles[static_cast<size_t>(p)]; };
  auto colour = [&](int p) { return colours[static_cast<size_t>(p)]; };
  bool mergeDone = false;
  const int n = std::clamp(Tables.RangeCount, 0, kMaxCellRanges);
  for (int i = 0; i < n; ++i) {
    const CellRange g = Tables.Ranges[static_cast<size_t>(i)];
    // Ranges are clipped to the table; one that lies wholly outside leaves the loops empty.
    const int c0 = std::max(0, g.FirstColumn), c1 = std::min<int>(g.LastColumn, t->ColumnCount - 1);
    const int r0 = std::max(0, g.FirstRow), r1 = std::min<int>(g.LastRow, t->RowCount - 1);
    for (int row = r0; row <= r1; ++row)
      for (int col = c0; col <= c1; ++col) {
        THyoData& c = t->Cell(col, row);
        if (F[0] && st.HAlignCode >= 0) c.HAlign = static_cast<uint8_t>(st.HAlignCode);
        if (F[1] && st.VAlignItem >= 0) c.VAlign = static_cast<uint8_t>(st.VAlignItem);
        // 255 is the mixed marker and is not written as a size.
        if (F[2] && st.FontSize >= 1 && st.FontSize <= 254) {
          c.FontSize = static_cast<uint8_t>(st.FontSize);
          // A row grows to 45 units per point if it is lower, so size 12 needs 540. Higher rows
          // keep their height.
          if (row < t->RowCount && RowHeight(*t, row) < st.FontSize * 45)
            SetTableRowHeight(s, Tables.CurrentTableElement, row, st.FontSize * 45);
        }
        // Runs after the alignment, so a cell that has just become distributed (3) can turn into 9
        // in the same pass. Cells with another alignment are left alone.
        if (F[3]) {
          if (st.Spaces != 1 && c.HAlign == 9) c.HAlign = 3;
          if (st.Spaces == 1 && c.HAlign == 3) c.HAlign = 9;
        }
        // In TextControl the tens stand for vertical writing and the units for the text flow: a
        // wrapped cell goes from 2 to 12 and back. The range tests keep a cell that is already
        // vertical from gaining another 10.
        if (F[5]) {
          if (st.Vertical != 1 && c.TextControl >= 10 && c.TextControl <= 12) c.TextControl -= 10;
          else if (st.Vertical == 1 && c.TextControl <= 2) c.TextControl += 10;
        }
        // An angle and vertical writing exclude each other, so setting an angle takes the 10 off
        // again.
        if (F[7]) {
          if (c.TextControl >= 10 && c.TextControl <= 12) c.TextControl -= 10;
          c.TextAngle = static_cast<int8_t>(std::clamp(st.Angle, -90, 90));
        }
        // Rewrites the whole code from the record's vertical state, not from the cell's: 2 or 12
        // when wrapped, 1 or 11 when not.
        if (F[45]) {
          const bool v = st.Vertical == 1;
          c.TextControl = static_cast<uint8_t>(st.Wrap == 1 ? (v ? 12 : 2) : (v ? 11 : 1));
          if (st.Wrap == 1) {
            // Uses the size and alignment written above. Three lines at size 12 need 3 * 12 * 45 =
            // 1620 units; a lower row is set to that plus the vertical text gap.
            const int lines = WrappedLineCount(s, col, DrawnCellText(c.CellText), c.FontCode, c.FontSize, c.HAlign == 9);
            const int need = lines * c.FontSize * 45;
            if (RowHeight(*t, row) < need) SetTableRowHeight(s, Tables.CurrentTableElement, row, need + Edit.TextGapY);
          }
        }
        // Writes the same byte as the wrap step, so when both are flagged this value stays.
        if (F[46]) {
          const bool v = st.Vertical == 1;
          c.TextControl = static_cast<uint8_t>(st.Shrink == 1 ? (v ? 13 : 3) : (v ? 11 : 1));
        }
        if (F[8] && st.FontCode != 999) c.FontCode = static_cast<uint16_t>(st.FontCode);
        if (F[9]) c.FontColor = static_cast<uint8_t>(st.FontColor);
        // FontStyle is three decimal digits: units the style, tens the underline, hundreds the
        // strike-out. Each step rebuilds the byte around its own digit: taking the underline off
        // 112 gives 2 + 100 + 0 = 102.
        if (F[10]) c.FontStyle = static_cast<uint8_t>(c.FontStyle % 10 + c.FontStyle / 100 * 100 + (st.Underline ? 10 : 0));
        if (F[11]) c.FontStyle = static_cast<uint8_t>(c.FontStyle % 10 + c.FontStyle % 100 / 10 * 10 + (st.Strikeout ? 100 : 0));
        if (F[12] && st.StyleItem >= 0)
          c.FontStyle = static_cast<uint8_t>(c.FontStyle % 100 / 10 * 10 + c.FontStyle / 100 * 100 + st.StyleItem);
        // Indent and tilt share a byte: indent 5 with tilted borders is 105. The limit of 63 keeps
        // the indent out of the hundreds.
        if (F[13]) c.IndentAndSlant = static_cast<uint8_t>(std::clamp(st.Indent, 0, 63) + st.TiltBorders);
        // Comes before the edge and line steps, so borders flagged along with it are drawn on a
        // cleared cell.
        if (F[19])
          for (int side = 0; side < 6; ++side) SetBorder(c, side, 0, 0);
        // Two neighbouring cells can both hold the line between them. The range's cell takes it
        // and the neighbour's copy is cleared, or the old line would remain beside the new one.
        if (F[20] && col == c0) {
          SetBorder(c, 0, style(0), colour(0));
          if (col > 0) SetBorder(t->Cell(col - 1, row), 2, 0, 0);
        }
        if (F[21] && row == r0) {
          SetBorder(c, 1, style(1), colour(1));
          if (row > 0) SetBorder(t->Cell(col, row - 1), 3, 0, 0);
        }
        if (F[22] && col == c1) {
          SetBorder(c, 2, style(2), colour(2));
          SetBorder(t->Cell(col + 1, row), 0, 0, 0);
        }
        if (F[23] && row == r1) {
          SetBorder(c, 3, style(3), colour(3));
          SetBorder(t->Cell(col, row + 1), 1, 0, 0);
        }
        // Both cells at an inner line get it. Key 0 means unmerged and needs its own branch, since
        // two unmerged neighbours have equal keys; with any other key the line is skipped where
        // the neighbour has the same key, so none runs through a merged block.
        if (F[24]) {
          const int k = c.MergeKey;
          if (k == 0) {
            if (col != c0) SetBorder(c, 0, style(4), colour(4));
            if (col != c1) SetBorder(c, 2, style(4), colour(4));
          } else {
            if (col != c0 && t->Cell(col - 1, row).MergeKey != k) SetBorder(c, 0, style(4), colour(4));
            if (col != c1 && t->Cell(col + 1, row).MergeKey != k) SetBorder(c, 2, style(4), colour(4));
          }
        }
        if (F[25]) {
          const int k = c.MergeKey;
          if (k == 0) {
            if (row != r0) SetBorder(c, 1, style(5), colour(5));
            if (row != r1) SetBorder(c, 3, style(5), colour(5));
          } else {
            if (row != r0 && t->Cell(col, row - 1).MergeKey != k) SetBorder(c, 1, style(5), colour(5));
            if (row != r1 && t->Cell(col, row + 1).MergeKey != k) SetBorder(c, 3, style(5), colour(5));
          }
        }
        // A position beyond the range counts as a different key, and `outside` is tested first, so
        // no cell is read past the range's edge.
        auto otherKey = [&](int cc, int rr, bool outside) { return outside || t->Cell(cc, rr).MergeKey != c.MergeKey; };
        // A merged block carries this diagonal in its top left cell, the one with no cell of the
        // same key to the left or above.
        if (F[26]) {
          if (c.MergeKey == 0 || (otherKey(col - 1, row, col == c0) && otherKey(col, row - 1, row == r0)))
            SetBorder(c, 4, style(6), colour(6));
        }
        // The other diagonal belongs to the block's bottom left cell.
        if (F[27]) {
          if (c.MergeKey == 0 || (otherKey(col - 1, row, col == c0) && otherKey(col, row + 1, row == r1)))
            SetBorder(c, 5, style(7), colour(7));
        }
        if (F[28]) c.PaintColor = st.PaintColor;
        // The merge calls take the window and not a cell, so one call, made at the first cell
        // visited, serves the whole loop. State 2, mixed, neither merges nor splits.
        if (F[29] && !mergeDone) {
          mergeDone = true;
          if (st.Merge == 1) MergeSelectedCells(s, 0);
          else if (st.Merge == 0) UnmergeSelectedCells(s);
        }
        if (F[33]) c.CellShape = static_cast<uint8_t>(std::clamp(st.FrameShape, 0, 26));
        if (F[34]) c.CellShapeColor = st.FramePaintColor;
        if (F[35]) c.CellShapeLineColor = static_cast<uint8_t>(st.FrameOutlineColor);
        if (F[36] || F[43]) c.CellShapeLine = static_cast<uint8_t>(st.FrameSize * 10 + st.FrameWeight);
        // Weight 2, kind 4 and pitch 1 give 20 + 4 + 30 = 54. DrawCellFormatPreview uses the same
        // formula, so the two have to change together.
        if (F[37]) c.HatchCode = static_cast<uint8_t>(st.PatternWeight * 10 + st.PatternKind + st.PatternPitch * 30);
        if (F[38]) c.HatchColor = st.PatternColor;
        // GradientCode has the cell gradient in the units, the frame gradient in the tens and the
        // start in the hundreds: 3, 5 and 1 make 153. A box that is not ticked writes 0.
        if (F[40]) c.GradientCode = static_cast<uint8_t>(WithDigit(c.GradientCode, 0, st.CellGradientBox == 1 ? st.CellGradient : 0));
        if (F[41]) c.GradientCode = static_cast<uint8_t>(WithDigit(c.GradientCode, 1, st.FrameGradientBox == 1 ? st.FrameGradient : 0));
        if (F[42])
          c.GradientCode = static_cast<uint8_t>(
              WithDigit(c.GradientCode, 2, st.CellGradientBox == 1 || st.FrameGradientBox == 1 ? st.GradientStart : 0));
        // Keeps the cell's own indent and replaces the hundreds alone, unlike flag 13, which
        // writes both parts.
        if (F[44]) c.IndentAndSlant = static_cast<uint8_t>(c.IndentAndSlant % 100 + st.TiltBorders);
        if (F[47]) c.DisplayFormat = static_cast<uint8_t>(st.DisplayFormat);
        if (F[48]) c.Decimals = static_cast<uint8_t>(st.Decimals);
      }
  }
  bool fullRepaint = st.FullRepaint;
  if (freedata::FreeDataElement* e = EditedElement(s)) {
    int w7 = e->Param4;
    // The lists hold only their items: thin 1 .. 13, medium 1 .. 20, thick 5 .. 50.
    if (F[30]) w7 = w7 / 100 * 100 + std::clamp(st.ThinItem + 1, 1, 13);
    // Each step replaces its own pair of digits: medium item 4 turns 80301 into 80000 + 500 + 1 =
    // 80501.
    if (F[31]) w7 = w7 / 10000 * 10000 + std::clamp(st.MediumItem + 1, 1, 20) * 100 + w7 % 100;
    if (F[32]) w7 = w7 / 1000000 * 1000000 + std::clamp(st.ThickItem + 5, 5, 50) * 10000 + w7 % 10000;
    e->Param4 = w7;
    TablePens = {static_cast<uint8_t>(w7 % 100), static_cast<uint8_t>(w7 % 10000 / 100),
                 static_cast<uint8_t>(w7 % 1000000 / 10000)};
    // Written on every OK without a flag, so GridShown must hold the element's real state, as
    // ReadSelectionFormat leaves it.
    if (st.GridShown) e->Param3 = WithDigit(e->Param3, 1, 0);
    else {
      e->Param3 = WithDigit(e->Param3, 1, 1);
      fullRepaint = true;
    }
  }
  (void)fullRepaint;  // the caller's repaint redraws the whole sheet window
}

}  // namespace tables
