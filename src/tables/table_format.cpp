/*
 * Applies one change to each selected cell of the table being edited, then repaints and records a
 * single undo snapshot for the whole command.
 */
#include "tables/table_format.h"

#include "free/transform/char_width.h"
#include "tables/selection_queries.h"
#include "tables/table_edit.h"
#include "tables/table_undo.h"

#include <algorithm>

namespace tables {

namespace {

// A merged area shares one nonzero MergeKey, and a cell counts as covered when its left or upper
// neighbour has the same key. In a 2 x 2 area only the top-left cell fails both tests, so it alone
// is changed.
bool Covered(const Table& t, int c, int r) {
  const uint16_t k = t.Cell(c, r).MergeKey;
  return k != 0 && ((c > 0 && t.Cell(c - 1, r).MergeKey == k) || (r > 0 && t.Cell(c, r - 1).MergeKey == k));
}

template <class F>
void ForSelectedCells(int s, F change) {
  Table* t = EditedTable(s);
  if (!t) return;
  const int n = std::clamp(Tables.RangeCount, 1, kMaxCellRanges);
  for (int i = 0; i < n; ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    for (int c = std::max(r.FirstColumn, 0); c <= r.LastColumn && c < t->ColumnCount; ++c)
      for (int w = std::max(r.FirstRow, 0); w <= r.LastRow && w < t->RowCount; ++w)
        if (!Covered(*t, c, w)) change(t->Cell(c, w));
  }
  RepaintTableAndEditor(s);
  SaveTableUndoSnapshot(s);
}

}  // namespace

void AlignTableCells(int s, int code) {
  // Indexed by code: 0 (left) stores HAlign 4, 4 (bottom) stores VAlign 0.
  static constexpr uint8_t kValues[8] = {4, 1, 2, 3, 0, 1, 2, 3};
  ForSelectedCells(s, [code](THyoData& cell) {
    if (code < 0 || code > 7) return;
    if (code < 4) cell.HAlign = kValues[code];
    else cell.VAlign = kValues[code];
  });
}

void ConvertCellCharWidth(int s, int mode) {
  ForSelectedCells(s, [mode](THyoData& cell) {
    cell.CellText = mode == 0 ? freetransform::ToFullWidthText(cell.CellText) : freetransform::ToHalfWidthText(cell.CellText);
  });
}

}  // namespace tables
