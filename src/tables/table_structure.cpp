/*
 * Inserts and deletes columns or rows of the edited table, or only a band of cells across them,
 * with the same code for both directions. TableMouseState picks the direction, Axis hides it from
 * the rest, and the mode picks the band through BandOf. Both commands make the checks that can
 * refuse them before they touch the table, then rewrite formulas while the cells still have their
 * old positions, and only then move cells and edges. Complete ends the work: it updates the
 * element's counts, restores the mouse state for modes 1 to 4, moves attached objects, repaints
 * and saves an undo snapshot.
 */
#include "tables/table_structure.h"

#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "tables/cell_refs.h"
#include "tables/selection_queries.h"
#include "tables/table_edit.h"
#include "tables/table_limits.h"
#include "tables/table_objects.h"
#include "tables/table_undo.h"

#include <QString>

#include <algorithm>

namespace tables {

namespace {

// One direction of a table: "along" is the axis whose cells move (columns
// for a column operation), "across" the band's axis.
struct Axis {
  Table* t;
  bool rows;  // a row operation
  int Count() const { return rows ? t->RowCount : t->ColumnCount; }
  int Across() const { return rows ? t->ColumnCount : t->RowCount; }
  std::vector<int32_t>& Edges() const { return rows ? t->RowEdges : t->ColumnEdges; }
  THyoData& Cell(Table& table, int along, int across) const {
    // Table.Cell takes the column first, so a row operation swaps the two: along 3, across 1 is
    // column 1, row 3.
    return rows ? table.Cell(across, along) : table.Cell(along, across);
  }
  THyoData& Cell(int along, int across) const { return Cell(*t, along, across); }
};

void Refuse(const char* text) {
  plat::MessageBox(QString::fromUtf8(text), plat::MbButtons::Ok, plat::MbIcon::Warning);
}

// The band of cells that move, across the direction, from the mode.
bool BandOf(const Axis& a, int mode, const CellRange& r, int& b0, int& b1) {
  const int first = a.rows ? r.FirstColumn : r.FirstRow, last = a.rows ? r.LastColumn : r.LastRow;
  // Mode 0 runs from 0 to the selection's last cell, modes 1 and 2 take just the selected cells, 3
  // and 4 the full breadth. Modes 1 and 3 belong to columns, 2 and 4 to rows; a mode of the other
  // direction gives false.
  if (mode == 0) b0 = 0, b1 = last;
  else if ((!a.rows && mode == 1) || (a.rows && mode == 2)) b0 = first, b1 = last;
  else if ((!a.rows && mode == 3) || (a.rows && mode == 4)) b0 = 0, b1 = a.Across() - 1;
  else return false;
  b0 = std::max(b0, 0);
  b1 = std::min(b1, a.Across() - 1);
  return b0 <= b1;
}

// A band edge that runs through a merged area among the cells from `from` on.
bool BandCutsMergedArea(const Axis& a, int from, int b0, int b1) {
  // The cells from `from` on are the ones that move. The same nonzero MergeKey on both sides of a
  // band edge means that part of a merged area would be torn from the rest.
  for (int i = std::max(from, 0); i < a.Count(); ++i) {
    if (b0 > 0) {
      const uint16_t k = a.Cell(i, b0).MergeKey;
      if (k != 0 && k == a.Cell(i, b0 - 1).MergeKey) return true;
    }
    if (b1 < a.Across() - 1) {
      const uint16_t k = a.Cell(i, b1).MergeKey;
      if (k != 0 && k == a.Cell(i, b1 + 1).MergeKey) return true;
    }
  }
  return false;
}

}  // namespace

int64_t SheetCellsWithout(int s, int table) {
  auto& store = freedata::FreeDataStore;
  int64_t sum = 0;
  for (int i = 1; i < store.ElementCount[static_cast<size_t>(s)]; ++i) {
    const freedata::FreeDataElement& e = store.At(s, i);
    // Param1 holds rows * 100000 + columns (see Complete), so a table of 1 by 1 has 100001. The
    // table being changed is left out, since the caller adds its new size.
    if (e.Kind != 3 || e.Param1 <= 100000 || e.State < 0 || e.Param2 == table || !TableModel.Valid(e.Param2)) continue;
    const Table& t = TableModel.At(e.Param2);
    sum += (static_cast<int64_t>(t.RowCount) + 1) * (t.ColumnCount + 1);
  }
  return sum;
}

namespace {

// The table with new counts; every cell that fits keeps its place, the
// extra column and row move to the new extra ones.
Table Regrown(const Table& t, int rows, int columns) {
  Table n;
  n.Resize(rows, columns);
  for (int c = 0; c <= columns; ++c)
    for (int r = 0; r <= rows; ++r) {
      // The cells past the last column and row keep that role at the new counts. When growing from
      // 3 to 5 columns, column 5 takes old column 3, column 3 keeps a copy and column 4 is blank.
      const int oc = c == columns ? t.ColumnCount : c, orow = r == rows ? t.RowCount : r;
      n.Cell(c, r) = (oc <= t.ColumnCount && orow <= t.RowCount) ? t.Cell(oc, orow) : BlankCell();
    }
  for (int c = 0; c <= columns; ++c)
    n.ColumnEdges[static_cast<size_t>(c)] = t.ColumnEdges[static_cast<size_t>(std::min(c, static_cast<int>(t.ColumnCount)))];
  for (int r = 0; r <= rows; ++r)
    n.RowEdges[static_cast<size_t>(r)] = t.RowEdges[static_cast<size_t>(std::min(r, static_cast<int>(t.RowCount)))];
  return n;
}

void RewriteAll(Table& t, const std::function<RefTarget(int, int)>& map) {
  for (int c = 0; c < t.ColumnCount; ++c)
    for (int r = 0; r < t.RowCount; ++r) {
      std::string& f = t.Cell(c, r).CellFormula;
      if (!f.empty()) f = RewriteReferences(f, map);
    }
}

// A new cell between left neighbour L and right neighbour R.
THyoData NewCell(const THyoData& L, const THyoData& R, bool joinRight, bool rows) {
  THyoData n;
  if (joinRight) {
    // The copy brings the right neighbour's MergeKey along, so the new cell belongs to its merged
    // area. The borders that would draw lines between the joined cells are dropped.
    n = R;
    if (rows) n.BorderTop = n.BorderBottom = 0;
    else n.BorderLeft = n.BorderRight = 0;
  } else {
    n = BlankCell();
    // An attribute passes on only when both neighbours have it, and then with the left one's
    // value: a painted left cell beside an unpainted right one gives no paint.
    auto both = [](auto& to, auto l, auto r) {
      if (l != 0 && r != 0) to = l;
    };
    both(n.BorderLeft, L.BorderLeft, R.BorderLeft), both(n.BorderTop, L.BorderTop, R.BorderTop);
    both(n.BorderRight, L.BorderRight, R.BorderRight), both(n.BorderBottom, L.BorderBottom, R.BorderBottom);
    both(n.BorderDiagDown, L.BorderDiagDown, R.BorderDiagDown), both(n.BorderDiagUp, L.BorderDiagUp, R.BorderDiagUp);
    both(n.BorderLeftColor, L.BorderLeftColor, R.BorderLeftColor);
    both(n.BorderTopColor, L.BorderTopColor, R.BorderTopColor);
    both(n.BorderRightColor, L.BorderRightColor, R.BorderRightColor);
    both(n.BorderBottomColor, L.BorderBottomColor, R.BorderBottomColor);
    both(n.BorderDiagDownColor, L.BorderDiagDownColor, R.BorderDiagDownColor);
    both(n.BorderDiagUpColor, L.BorderDiagUpColor, R.BorderDiagUpColor);
    both(n.PaintColor, L.PaintColor, R.PaintColor), both(n.CellShape, L.CellShape, R.CellShape);
    both(n.CellShapeColor, L.CellShapeColor, R.CellShapeColor), both(n.HatchCode, L.HatchCode, R.HatchCode);
    both(n.HatchColor, L.HatchColor, R.HatchColor), both(n.HAlign, L.HAlign, R.HAlign);
    both(n.VAlign, L.VAlign, R.VAlign);
    if (L.FontSize == R.FontSize) n.FontSize = L.FontSize;
    if (L.FontCode == R.FontCode) n.FontCode = L.FontCode;
    both(n.FontColor, L.FontColor, R.FontColor), both(n.FontStyle, L.FontStyle, R.FontStyle);
    both(n.TextAngle, L.TextAngle, R.TextAngle), both(n.TextControl, L.TextControl, R.TextControl);
    both(n.IndentAndSlant, L.IndentAndSlant, R.IndentAndSlant);
    both(n.CellShapeLineColor, L.CellShapeLineColor, R.CellShapeLineColor);
    both(n.CellShapeLine, L.CellShapeLine, R.CellShapeLine), both(n.Decimals, L.Decimals, R.Decimals);
    both(n.GradientCode, L.GradientCode, R.GradientCode);
    both(n.CellReserved1, L.CellReserved1, R.CellReserved1), both(n.CellReserved2, L.CellReserved2, R.CellReserved2);
  }
  n.CellText.clear();
  n.CellFormula.clear();
  return n;
}

// sizeChange: how much the table grew along the changed direction (sheet
// units), handed to the objects that move with it.
void Complete(int s, freedata::FreeDataElement& e, const Table& t, int mode, int64_t sizeChange = 0) {
  e.Param1 = t.RowCount * 100000 + t.ColumnCount;
  if (mode >= 1 && mode <= 4) Tables.TableMouseState = Tables.SavedTableMouseState;
  // Read after the restore, so in modes 1 to 4 the saved state decides whether objects move.
  const int state = Tables.TableMouseState;
  if ((state == 4 || state == 11) && ObjectsMoveWithTable(s, Tables.CurrentTableElement)) {
    Edit.TableResizeDelta = sizeChange;
    MoveObjectsWithTable(s, Tables.CurrentTableElement, state == 4 ? 0 : 1);
  }
  RepaintTableAndEditor(s);
  SaveTableUndoSnapshot(s);
}

bool Direction(bool& rows) {
  if (Tables.TableMouseState == 4) rows = false;
  else if (Tables.TableMouseState == 11) rows = true;
  else return false;
  return true;
}

}  // namespace

void InsertTableCells(int s, int mode) {
  freedata::FreeDataElement* e = EditedElement(s);
  Table* t = EditedTable(s);
  if (!e || !t) return;
  bool rows = false;
  // Without a direction nothing is inserted, but mouse state, repaint and undo snapshot are still
  // handled.
  if (!Direction(rows)) return Complete(s, *e, *t, mode);
  const Axis a{t, rows};
  const CellRange& r0 = Tables.Ranges[0];
  const int C = a.Count();
  const int s0 = std::clamp(rows ? r0.FirstRow : r0.FirstColumn, 0, C - 1);
  const int l0 = std::clamp(rows ? r0.LastRow : r0.LastColumn, s0, C - 1);
  const int n = l0 - s0 + 1;
  int b0 = 0, b1 = 0;
  if (!BandOf(a, mode, r0, b0, b1)) return Complete(s, *e, *t, mode);
  const std::vector<int32_t>& E = a.Edges();
  // New cells take the size of the one before the selection; at position 0 there is none, so
  // columns get 2400 and rows 800.
  const int64_t w = s0 > 0 ? E[static_cast<size_t>(s0)] - E[static_cast<size_t>(s0) - 1] : (rows ? 800 : 2400);
  const int newRows = rows ? t->RowCount + n : t->RowCount, newColumns = rows ? t->ColumnCount : t->ColumnCount + n;
  const int64_t newCells = (static_cast<int64_t>(newRows) + 1) * (newColumns + 1);
  if (!TableSizeAllowed(newRows, newColumns) || SheetCellsWithout(s, Tables.CurrentTable) + newCells > kMaxCellsPerSheet ||
      E.back() + n * w > kMaxTableEdge) {
    // A refusal does not reach Complete, so the mouse state is restored here.
    if (mode >= 1 && mode <= 4) Tables.TableMouseState = Tables.SavedTableMouseState;
    return Refuse("これ以上、行や列を挿入することはできません。");
  }
  if ((b0 > 0 || b1 < a.Across() - 1) && BandCutsMergedArea(a, s0, b0, b1)) {
    if (mode >= 1 && mode <= 4) Tables.TableMouseState = Tables.SavedTableMouseState;
    return Refuse("結合されたセルの一部を変更することはできません。");
  }
  // The map works on old positions. With 2 columns inserted at 3, a reference to column 5 becomes
  // 7 and one to column 2 stays; references outside the band stay as well.
  RewriteAll(*t, [&](int c, int r) {
    const int along = rows ? r : c, across = rows ? c : r;
    if (along >= s0 && along < C && across >= b0 && across <= b1 && c < t->ColumnCount && r < t->RowCount)
      return rows ? RefTarget{RefTarget::Move, c, r + n} : RefTarget{RefTarget::Move, c + n, r};
    return RefTarget{};
  });
  Table g = Regrown(*t, newRows, newColumns);
  const Axis ga{&g, rows};
  std::vector<int32_t>& GE = ga.Edges();
  // Cells and edges are read from the old table and written n places on in the new one. Edges 0,
  // 1000, 3000, 4000 with one column inserted at 1 (w 1000) become 0, 1000, 2000, 4000, 5000; the
  // 2000 comes from the loop on k below.
  for (int i = C - 1; i >= s0; --i) {
    for (int b = b0; b <= b1; ++b) ga.Cell(i + n, b) = a.Cell(i, b);
    GE[static_cast<size_t>(i + n) + 1] = static_cast<int32_t>(E[static_cast<size_t>(i) + 1] + n * w);
  }
  const int p = s0 > 0 ? s0 - 1 : 0;
  for (int i = s0; i <= l0; ++i)
    for (int b = b0; b <= b1; ++b) {
      const THyoData& L = a.Cell(p, b);
      const THyoData& R = a.Cell(s0, b);
      ga.Cell(i, b) = NewCell(L, R, s0 > 0 && L.MergeKey != 0 && R.MergeKey != 0, rows);
    }
  // Outside the band the cells stay put. The new places at the end are blanked, as Regrown left a
  // copy of the old extra cells at position C.
  for (int b = 0; b < a.Across(); ++b)
    if (b < b0 || b > b1)
      for (int i = C; i < C + n; ++i) ga.Cell(i, b) = BlankCell();
  for (int k = 1; k <= n; ++k) GE[static_cast<size_t>(s0 + k)] = static_cast<int32_t>(E[static_cast<size_t>(s0)] + k * w);
  *t = std::move(g);
  if (rows) e->Y2 = static_cast<int32_t>(e->Y1 + static_cast<int64_t>(t->RowEdges.back()));
  else e->X2 = static_cast<int32_t>(e->X1 + static_cast<int64_t>(t->ColumnEdges.back()));
  Complete(s, *e, *t, mode, n * w);
}

void DeleteTableCells(int s, int mode) {
  freedata::FreeDataElement* e = EditedElement(s);
  Table* t = EditedTable(s);
  if (!e || !t) return;
  bool rows = false;
  if (!Direction(rows)) return Complete(s, *e, *t, mode);
  const Axis a{t, rows};
  CellRange& r0 = Tables.Ranges[0];
  const int C = a.Count();
  const int s0 = std::clamp(rows ? r0.FirstRow : r0.FirstColumn, 0, C - 1);
  const int l0 = std::clamp(rows ? r0.LastRow : r0.LastColumn, s0, C - 1);
  const int n = l0 - s0 + 1;
  auto restore = [&] {
    if (mode >= 1 && mode <= 4) Tables.TableMouseState = Tables.SavedTableMouseState;
  };
  // At least one column or row must remain, which the clamping of the selection above relies on.
  if (n >= C) {
    restore();
    return Refuse(rows ? "すべての行を削除することはできません。" : "すべての列を削除することはできません。");
  }
  int b0 = 0, b1 = 0;
  if (!BandOf(a, mode, r0, b0, b1)) return Complete(s, *e, *t, mode);
  if ((b0 > 0 || b1 < a.Across() - 1) && BandCutsMergedArea(a, s0, b0, b1)) {
    restore();
    return Refuse("結合されたセルの一部を変更することはできません。");
  }
  // References into the deleted part become Gone and those behind it move back: with columns 2 and
  // 3 deleted, 3 is gone, 5 becomes 3 and 1 stays.
  RewriteAll(*t, [&](int c, int r) {
    const int along = rows ? r : c, across = rows ? c : r;
    if (across < b0 || across > b1 || along < s0 || along >= C) return RefTarget{};
    if (along <= l0) return RefTarget{RefTarget::Gone};
    return rows ? RefTarget{RefTarget::Move, c, r - n} : RefTarget{RefTarget::Move, c - n, r};
  });
  std::vector<int32_t>& E = a.Edges();
  const int64_t gap = E[static_cast<size_t>(l0) + 1] - E[static_cast<size_t>(s0)];
  const int32_t last = E.back();
  // This works in place, so it must run upward: each source is read before a later step overwrites
  // it.
  for (int i = l0 + 1; i < C; ++i) {
    for (int b = b0; b <= b1; ++b) a.Cell(i - n, b) = a.Cell(i, b);
    E[static_cast<size_t>(i - n) + 1] = static_cast<int32_t>(E[static_cast<size_t>(i) + 1] - gap);
  }
  for (int i = C - n; i < C; ++i)
    for (int b = b0; b <= b1; ++b) a.Cell(i, b) = BlankCell();
  if (mode == 0) {
    Table g = Regrown(*t, rows ? t->RowCount - n : t->RowCount, rows ? t->ColumnCount : t->ColumnCount - n);
    *t = std::move(g);
    if (rows) e->Y2 = static_cast<int32_t>(e->Y1 + static_cast<int64_t>(t->RowEdges.back()));
    else e->X2 = static_cast<int32_t>(e->X1 + static_cast<int64_t>(t->ColumnEdges.back()));
    const int newLast = C - n - 1;
    int& first = rows ? r0.FirstRow : r0.FirstColumn;
    int& lastSel = rows ? r0.LastRow : r0.LastColumn;
    // With columns 3 to 4 of 5 deleted, column 2 is the new last one and the selection becomes
    // 2..2.
    if (lastSel > newLast) first = lastSel = newLast;
  } else {
    // The vacated positions share the deleted size; the edges never fall
    // and the table keeps its far edge.
    const int32_t base = E[static_cast<size_t>(C - n)];
    // Take edges 0, 1000, 2000, 3000, 4000 with columns 1 and 2 deleted: old column 3 moves to 1,
    // base is 2000, and places 2 and 3 share the rest with edges 3000 and 4000.
    for (int k = 1; k < n; ++k)
      E[static_cast<size_t>(C - n + k)] = static_cast<int32_t>(base + (static_cast<int64_t>(last) - base) * k / n);
    E.back() = last;
  }
  if (Hook.RecalcCellRefs) Hook.RecalcCellRefs(0, 0);
  Complete(s, *e, *t, mode, -gap);
}

}  // namespace tables
