#include "tables/selection_queries.h"

#include "model/table_model.h"
#include "model/table_state.h"
#include "tables/table_edit.h"

#include <algorithm>

namespace tables {

namespace {

template <typename Field>
int Reading(Field field, int mixed, int none) {
  if (Tables.RangeCount <= 0 || !TableModel.Valid(Tables.CurrentTable)) return none;
  const Table& t = TableModel.At(Tables.CurrentTable);
  if (t.ColumnCount <= 0 || t.RowCount <= 0) return none;
  bool first = true;
  int reference = none;
  for (int i = 0; i < std::min(Tables.RangeCount, kMaxCellRanges); ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    const int c0 = std::clamp(r.FirstColumn, 0, t.ColumnCount - 1), c1 = std::clamp(r.LastColumn, c0, t.ColumnCount - 1);
    const int r0 = std::clamp(r.FirstRow, 0, t.RowCount - 1), r1 = std::clamp(r.LastRow, r0, t.RowCount - 1);
    for (int row = r0; row <= r1; ++row)
      for (int c = c0; c <= c1; ++c) {
        const int v = field(t.Cell(c, row));
        if (first) reference = v, first = false;
        else if (v != reference) return mixed;
      }
  }
  return reference;
}

}  // namespace

int GetSelectionFontCode() {
  return Reading([](const THyoData& c) { return static_cast<int>(c.FontCode); }, 999, 0);
}

int GetSelectionFontSize() {
  return Reading([](const THyoData& c) { return static_cast<int>(c.FontSize); }, 255, 12);
}

void ShowSelectionInEditor(int s) {
  if (Hook.ShowActiveCellInFormulaBar) Hook.ShowActiveCellInFormulaBar(s);
  if (Hook.ShowSelectionFont) Hook.ShowSelectionFont(GetSelectionFontCode(), GetSelectionFontSize());
}

}  // namespace tables
