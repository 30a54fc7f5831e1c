/*
 * Applies toolbar and formula bar actions to the table being edited. The setters ask EditedTable
 * for it, return without effect when there is none, change cells through ForSelected and end in
 * RefreshAfterCellChange. The selection lives in the shared Tables state, where range 0 holds the
 * active cell: MoveActiveCellDown moves it and WidenRangeToMergedArea grows it. BarEnter moves
 * first and afterwards grows the row that was left.
 */
#include "tables/editor_commands.h"

#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "tables/selection_queries.h"
#include "tables/table_edit.h"
#include "tables/table_sizes.h"
#include "tables/table_undo.h"

#include <algorithm>

namespace tables {

namespace {

// Every selected cell, range by range, rows outer and columns inner; the
// ranges are cut to the table.
template <class F>
void ForSelected(Table& t, F f) {
  // A negative count visits nothing, and a count above kMaxCellRanges is cut to it.
  const int n = std::clamp(Tables.RangeCount, 0, kMaxCellRanges);
  for (int i = 0; i < n; ++i) {
    const CellRange& g = Tables.Ranges[static_cast<size_t>(i)];
    // Both ends are inclusive. A range wholly outside the table is skipped: columns 6 to 8 in a
    // table of 5 columns give c0 = 6 and c1 = 4, so the inner loop never runs.
    const int c0 = std::max(0, g.FirstColumn), c1 = std::min<int>(g.LastColumn, t.ColumnCount - 1);
    const int r0 = std::max(0, g.FirstRow), r1 = std::min<int>(g.LastRow, t.RowCount - 1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) f(c, r, t.Cell(c, r));
  }
}

// A row lies between two neighbouring edges, so RowEdges needs an entry at row + 1.
int RowHeight(const Table& t, int row) {
  return t.RowEdges[static_cast<size_t>(row) + 1] - t.RowEdges[static_cast<size_t>(row)];
}

}  // namespace

void RefreshAfterCellChange(int s) {
  RepaintTableWindow(s);
  // Other surfaces have no modified mark set here, but they are still repainted and still get a
  // snapshot.
  if (s >= 1 && s <= 4) {
    sheets::Doc(s).Modified = true;
    if (Hook.MarkModified) Hook.MarkModified(s);
  }
  SaveTableUndoSnapshot(s);
}

void SetSelectionFontCode(int s, int code) {
  Table* t = EditedTable(s);
  if (!t) return;
  Tables.EditorFontCode = code;
  ForSelected(*t, [&](int, int, THyoData& c) { c.FontCode = static_cast<uint16_t>(code); });
  RefreshAfterCellChange(s);
}

int TypedFontSize(const std::string& text) {
  // Four characters at most keep v at 9999 or less, so the sum cannot overflow. Leading zeros
  // pass: "0012" gives 12.
  if (text.empty() || text.size() > 4) return 0;
  int v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + (ch - '0');
  }
  return v >= 1 && v <= 254 ? v : 0;
}

void SetSelectionFontSize(int s, int size) {
  Table* t = EditedTable(s);
  if (!t || size < 1 || size > 254) return;
  // BarEnter reads this size later to work out the height that typed lines need.
  Tables.EditorFontSize = size;
  ForSelected(*t, [&](int, int r, THyoData& c) {
    c.FontSize = static_cast<uint8_t>(size);
    // Two lines at size 10 need 2 * 10 * 45 = 900. An empty text has no lines and so never raises
    // its row.
    const int need = CellTextLines(c.CellText) * size * 45;
    if (r + 1 <= t->RowCount && RowHeight(*t, r) < need) SetTableRowHeight(s, Tables.CurrentTableElement, r, need);
  });
  RefreshAfterCellChange(s);
}

void SwitchSelectionStyle(int s, StyleSwitch what, bool on) {
  Table* t = EditedTable(s);
  if (!t) return;
  ForSelected(*t, [&](int, int, THyoData& c) {
    // The style is read as decimal digits: units 1 is italic, 2 bold, 3 both, and tens 1 is
    // underline. Switching italic on in 112 gives units 3 and leaves the rest, so 113.
    const int u = c.FontStyle % 10, tens = c.FontStyle % 100 / 10, h = c.FontStyle / 100;
    int nu = u, nt = tens;
    switch (what) {
      case StyleSwitch::Bold: nu = on ? (u == 1 || u == 3 ? 3 : 2) : (u == 1 || u == 3 ? 1 : 0); break;
      case StyleSwitch::Italic: nu = on ? (u >= 2 ? 3 : 1) : (u >= 2 ? 2 : 0); break;
      case StyleSwitch::Underline: nt = on ? 1 : 0; break;
    }
    // Underline rebuilds the byte from its units and hundreds digits.
    c.FontStyle = static_cast<uint8_t>(what == StyleSwitch::Underline ? nu + 10 * nt + 100 * h : nu + 10 * tens + 100 * h);
  });
  RefreshAfterCellChange(s);
}

void StepSelectionIndent(int s, int delta) {
  Table* t = EditedTable(s);
  if (!t) return;
  ForSelected(*t, [&](int, int, THyoData& c) {
    if (c.HAlign != 4) return;
    // Only the last two digits are the level. 105 stepped up becomes 106; 100 stays as it is on a
    // step down, because a plain decrement would give 99 and lose the hundreds digit.
    const int level = c.IndentAndSlant % 100;
    if (delta > 0 && level < 63) ++c.IndentAndSlant;
    if (delta < 0 && level > 0) --c.IndentAndSlant;
  });
  RefreshAfterCellChange(s);
}

// All buttons stay off when there is no current table or the cell lies outside it.
CellStyleButtons StyleButtonsOf(int column, int row) {
  CellStyleButtons b;
  if (NoCurrentTable()) return b;
  const Table& t = TableModel.At(Tables.CurrentTable);
  if (!t.ValidCell(column, row)) return b;
  const THyoData& c = t.Cell(column, row);
  const int u = c.FontStyle % 10;
  b.bold = u == 2 || u == 3;
  b.italic = u == 1 || u == 3;
  b.underline = c.FontStyle % 100 / 10 == 1;
  if (c.HAlign == 4) {
    b.indentMore = true;
    b.indentLess = c.IndentAndSlant % 100 != 0;
  }
  return b;
}

int CellTextLines(const std::string& text) {
  if (text.empty()) return 0;
  int n = 1;
  // Each CR LF adds a line, and a closing one is taken back below: "a", CR LF, "b", CR LF counts
  // 3, then 2.
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) --n;
  return n;
}

std::string FormulaFromBar(const std::string& bar) {
  std::string f = bar;
  // Erasing comes before trimming so that blanks behind the sign go too: "= A1" becomes "A1".
  // Later signs stay, as in "=A1=B1", which gives "A1=B1".
  if (const size_t eq = f.find('='); eq != std::string::npos) f.erase(eq, 1);
  // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and would
  // be trimmed as blanks.
  auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
  size_t a = 0, b = f.size();
  while (a < b && blank(f[a])) ++a;
  while (b > a && blank(f[b - 1])) --b;
  return f.substr(a, b - a);
}

// Columns are compared along row r and rows along column c, so the cell should lie in the area
// being widened. The range only grows.
void WidenRangeToMergedArea(int table, int c, int r) {
  if (!TableModel.Valid(table)) return;
  const Table& t = TableModel.At(table);
  CellRange& g = Tables.Ranges[0];
  if (g.LastColumn >= t.ColumnCount || g.LastRow >= t.RowCount || !t.ValidCell(c, r)) return;
  auto key = [&](int col, int row) { return t.Cell(col, row).MergeKey; };
  // Neighbours belong together when they share a nonzero key. With keys 0 7 7 7 in the row and the
  // range at column 2, it grows right to 3 and left to 1.
  while (g.LastColumn < t.ColumnCount - 1 && key(g.LastColumn, r) != 0 && key(g.LastColumn + 1, r) == key(g.LastColumn, r))
    ++g.LastColumn;
  while (g.FirstColumn > 0 && key(g.FirstColumn, r) != 0 && key(g.FirstColumn - 1, r) == key(g.FirstColumn, r))
    --g.FirstColumn;
  while (g.LastRow < t.RowCount - 1 && key(c, g.LastRow) != 0 && key(c, g.LastRow + 1) == key(c, g.LastRow)) ++g.LastRow;
  while (g.FirstRow >= 1 && key(c, g.FirstRow) != 0 && key(c, g.FirstRow - 1) == key(c, g.FirstRow)) --g.FirstRow;
}

bool MoveActiveCellDown() {
  if (NoCurrentTable()) return false;
  const Table& t = TableModel.At(Tables.CurrentTable);
  CellRange& g = Tables.Ranges[0];
  if (!(t.RowCount - 1 > g.FirstRow && t.RowCount - 1 > g.LastRow)) return false;
  // The step starts from the old LastRow, so an area over rows 2 to 4 is left for row 5. FirstRow
  // must be set before LastRow changes.
  g.FirstRow = g.LastRow + 1;
  g.LastRow = g.LastRow + 1;
  // The range shrinks to one column, and further ranges are dropped, before the widening fits it
  // to the new cell.
  g.LastColumn = g.FirstColumn;
  Tables.RangeCount = 1;
  WidenRangeToMergedArea(Tables.CurrentTable, g.FirstColumn, g.FirstRow);
  return true;
}

void BarEnter(int s, int barLines) {
  Table* t = EditedTable(s);
  if (!t) return;
  // Must be read before the move, which changes FirstRow.
  const bool onLastRow = t->RowCount - 1 == Tables.Ranges[0].FirstRow;
  MoveActiveCellDown();
  RepaintTableWindow(s);
  ShowSelectionInEditor(s);
  // Fewer than one line counts as one. Size 10 with 3 lines needs 10 * 45 * 3 = 1350; the text gap
  // is added to the new height but not to the comparison.
  const int need = Tables.EditorFontSize * 45 * std::max(1, barLines);
  // The row the lines were typed into: the one above the new active cell.
  const int row = onLastRow ? Tables.Ranges[0].FirstRow : Tables.Ranges[0].FirstRow - 1;
  if (row >= 0 && row < t->RowCount && need > RowHeight(*t, row))
    SetTableRowHeight(s, Tables.CurrentTableElement, row, need + Edit.TextGapY);
  // Marks the document itself instead of calling RefreshAfterCellChange, so no undo snapshot is
  // taken at this point.
  sheets::Doc(s).Modified = true;
  if (Hook.MarkModified) Hook.MarkModified(s);
}

}  // namespace tables
