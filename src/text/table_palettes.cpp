/*
 * Turns clicks in the table palettes into swatch indexes and style codes, and writes colours and
 * borders into the selected cells of the current table. The colour writers and the border routine
 * store or read the choice in the shared TablePalette, visit the cells through one range walker,
 * then finish with a common redraw and undo step. A border choice first raises edge flags, which
 * the apply step consumes and clears. Two small helpers at the end turn formula names and keys
 * into text to insert.
 */
#include "text/table_palettes.h"

#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "text/text_hooks.h"

#include <algorithm>

namespace text {
namespace {

// Null when the current index is invalid or the table has no cell (0, 0); callers then skip the
// cell writes but still run Finish.
tables::Table* CurrentTable() {
  const int t = tables::Tables.CurrentTable;
  if (!tables::TableModel.Valid(t)) return nullptr;
  tables::Table& tb = tables::TableModel.At(t);
  return tb.ValidCell(0, 0) ? &tb : nullptr;
}

// The ranges cut to the table; a range outside it is left out.
template <class F>
void ForEachSelectedCell(tables::Table& t, F f) {
  // Ranges may overlap, so a cell can be visited more than once, each time with the limits of the
  // range being walked. Those limits are the clipped ones: a range reaching past the last column
  // has its outer edge on that column.
  const int n = std::clamp(tables::Tables.RangeCount, 0, tables::kMaxCellRanges);
  for (int r = 0; r < n; ++r) {
    const tables::CellRange& g = tables::Tables.Ranges[static_cast<size_t>(r)];
    const int c0 = std::max(0, g.FirstColumn), c1 = std::min<int>(g.LastColumn, t.ColumnCount - 1);
    const int r0 = std::max(0, g.FirstRow), r1 = std::min<int>(g.LastRow, t.RowCount - 1);
    for (int j = r0; j <= r1; ++j)
      for (int k = c0; k <= c1; ++k) f(k, j, c0, c1, r0, r1);
  }
}

// Runs after the cells are written, so the redraw and the undo snapshot both see the new values.
void Finish() {
  const int s = sheets::CurrentSurface();
  for (int mode : {3, 4, 5})
    if (Hooks.DrawCellSelection) Hooks.DrawCellSelection(mode, s);
  if (Hooks.RedrawSheet) Hooks.RedrawSheet(s);
  if (Hooks.SaveTableUndoSnapshot) Hooks.SaveTableUndoSnapshot(s);
  if (s >= 1 && s <= 4) sheets::Doc(s).Modified = true;
}

}  // namespace

// Swatches are 17 pixels square, 8 to a row and 7 rows, giving 0 to 55: (40, 20) is column 2, row
// 1, so 10.
int FontSwatchIndex(int x, int y) { return std::clamp(x / 17, 0, 7) + 8 * std::clamp(y / 17, 0, 6); }
// Cells of 13 pixels, 14 to a row and 10 rows, counted from 1 to 140: (30, 15) gives 2 + 14 + 1 =
// 17.
int PaintSwatchIndex(int x, int y) { return std::clamp(x / 13, 0, 13) + 14 * std::clamp(y / 13, 0, 9) + 1; }

// Rows of 13 pixels start at y = 5: 18 gives style 2, 57 to 59 give 5, and anything above the
// first row counts as 1.
int BorderStyleAt(int y) {
  if (y > 59) return 0;
  return std::clamp((y - 5) / 13 + 1, 1, 5);
}

void WriteFontColourToSelection(int index) {
  index = std::clamp(index, 0, 55);
  TablePalette.TableFontColorIndex = static_cast<uint8_t>(index);
  if (tables::Table* t = CurrentTable())
    ForEachSelectedCell(*t, [&](int k, int j, int, int, int, int) { t->Cell(k, j).FontColor = static_cast<uint8_t>(index); });
  Finish();
}

void WritePaintColourToSelection(int32_t colour) {
  TablePalette.TablePaintColor = colour;
  if (tables::Table* t = CurrentTable())
    ForEachSelectedCell(*t, [&](int k, int j, int, int, int, int) { t->Cell(k, j).PaintColor = colour; });
  Finish();
}

void ChooseBorder(int n) {
  TablePaletteState& p = TablePalette;
  // Edge numbers: 0 left, 1 top, 2 right, 3 bottom of the range; 4 inner vertical, 5 inner
  // horizontal lines; 6 and 7 the falling and rising diagonals.
  auto set = [](std::initializer_list<int> edges) {
    for (int e : edges) TablePalette.BorderEdgeFlags[static_cast<size_t>(e)] = 1;
  };
  switch (n) {
    case 1: set({0, 1, 2, 3, 4, 5}); break;
    case 2: set({0, 1, 2, 3}); break;
    case 3: set({4, 5}); break;
    case 4: set({6}); break;
    case 5: set({7}); break;
    case 6: p.BorderEraseFlag = 1; break;
    case 7: set({0, 4, 2}); break;
    case 8: set({0, 2}); break;
    case 9: set({0}); break;
    case 10: set({4}); break;
    case 11: set({2}); break;
    case 12: set({1, 5, 3}); break;
    case 13: set({1, 3}); break;
    case 14: set({1}); break;
    case 15: set({5}); break;
    case 16: set({3}); break;
    default: return;
  }
  ApplyBorderToSelectedCells();
  p.BorderChoice = static_cast<uint8_t>(n);
}

void ApplyBorderToSelectedCells() {
  TablePaletteState& p = TablePalette;
  const uint8_t s = p.BorderStyleCode;
  const auto& f = p.BorderEdgeFlags;
  if (tables::Table* t = CurrentTable()) {
    auto key = [t](int k, int j) { return t->ValidCell(k, j) ? t->Cell(k, j).MergeKey : uint16_t{0}; };
    ForEachSelectedCell(*t, [&](int k, int j, int c0, int c1, int r0, int r1) {
      tables::THyoData& c = t->Cell(k, j);
      const uint16_t m = c.MergeKey;
      // Erasing comes first, so edges flagged for the same pass are drawn on the emptied cell.
      if (p.BorderEraseFlag)
        c.BorderLeft = c.BorderTop = c.BorderRight = c.BorderBottom = c.BorderDiagDown = c.BorderDiagUp = 0;
      // An outer edge is held by one cell only: the neighbour's facing border goes.
      if (f[0] && k == c0) {
        c.BorderLeft = s;
        if (k > 0) t->Cell(k - 1, j).BorderRight = 0;
      }
      if (f[1] && j == r0) {
        c.BorderTop = s;
        if (j > 0) t->Cell(k, j - 1).BorderBottom = 0;
      }
      if (f[2] && k == c1) {
        c.BorderRight = s;
        if (k < t->ColumnCount) t->Cell(k + 1, j).BorderLeft = 0;
      }
      if (f[3] && j == r1) {
        c.BorderBottom = s;
        if (j < t->RowCount) t->Cell(k, j + 1).BorderTop = 0;
      }
      // Inner lines are stored in both cells that share them: over columns 2 to 4, column 2 gets a
      // right border, 3 both, 4 a left one. Within a merged area, cells with the same nonzero key
      // get no line between them.
      if (f[4]) {
        if (m != 0) {
          if (k > c0 && key(k - 1, j) != m) c.BorderLeft = s;
          if (k < c1 && key(k + 1, j) != m) c.BorderRight = s;
        } else {
          if (k != c0) c.BorderLeft = s;
          if (k != c1) c.BorderRight = s;
        }
      }
      if (f[5]) {
        if (m != 0) {
          if (j > r0 && key(k, j - 1) != m) c.BorderTop = s;
          if (j < r1 && key(k, j + 1) != m) c.BorderBottom = s;
        } else {
          if (j != r0) c.BorderTop = s;
          if (j != r1) c.BorderBottom = s;
        }
      }
      // A merged area takes its falling diagonal only in its top left cell within the range, and
      // the rising one below only in its bottom left cell.
      if (f[6] && (m == 0 || ((k == c0 || key(k - 1, j) != m) && (j == r0 || key(k, j - 1) != m))))
        c.BorderDiagDown = s;
      if (f[7] && (m == 0 || ((k == c0 || key(k - 1, j) != m) && (j == r1 || key(k, j + 1) != m))))
        c.BorderDiagUp = s;
    });
  }
  Finish();
  // The flags serve one application; left set, they would add their edges to the next choice.
  p.BorderEdgeFlags.fill(0);
  p.BorderEraseFlag = 0;
}

const std::array<const char*, 17> kFormulaFunctions = {"ABS", "ATN", "COS", "EXP", "FIX",   "HEX", "INT", "LOG", "OCT",
                                                       "PAI", "RND", "ROUND", "SGN", "SIN", "SQR", "SUM", "TAN"};

// The caret lands between the brackets, 4 for "ABS()"; PAI takes no argument, so it stays bare
// with the caret behind it.
std::string FormulaFunctionText(const std::string& name, int& caret) {
  if (name == "PAI") {
    caret = 3;
    return name;
  }
  caret = static_cast<int>(name.size()) + 1;
  return name + "()";
}

std::string FormulaKeyText(const std::string& key) {
  if (key == "÷") return "/";
  if (key == "×") return "*";
  if (key == "－") return "-";
  if (key == "＋") return "+";
  return key;
}

}  // namespace text
