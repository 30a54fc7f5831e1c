/*
 * Changes column widths and row heights by moving the cumulative edge lists, in which cell c lies
 * between edges c and c + 1 and an equal pair means a hidden one. A resize sets the edges of the
 * cells concerned, moves the later ones with Shift, then brings the element's far side in line
 * with SyncFar. ShowHidden and ResizeSelectedTable also repaint and store an undo snapshot;
 * SetTableRowHeight only repaints, and ResizeByHeaderDrag does neither.
 */
#include "tables/table_sizes.h"

#include "model/element_store.h"
#include "model/surface_state.h"
#include "tables/table_edit.h"
#include "tables/table_limits.h"
#include "tables/table_undo.h"

#include <algorithm>

namespace tables {

namespace {

// Edges and the element's far side of one direction (0 columns, 1 rows).
std::vector<int32_t>& EdgesOf(Table& t, int kind) { return kind == 0 ? t.ColumnEdges : t.RowEdges; }
int CountOf(const Table& t, int kind) { return kind == 0 ? t.ColumnCount : t.RowCount; }
int32_t& FarOf(freedata::FreeDataElement& e, int kind) { return kind == 0 ? e.X2 : e.Y2; }
int32_t NearOf(const freedata::FreeDataElement& e, int kind) { return kind == 0 ? e.X1 : e.Y1; }

// The last edge is the table's whole extent, so X1 500 and a last edge of 7200 give X2 7700. This
// is needed after each edge change, or the element keeps its old size.
void SyncFar(freedata::FreeDataElement& e, const Table& t, int kind) {
  const std::vector<int32_t>& edges = kind == 0 ? t.ColumnEdges : t.RowEdges;
  FarOf(e, kind) = static_cast<int32_t>(NearOf(e, kind) + static_cast<int64_t>(edges.back()));
}

int RangeCount() { return std::clamp(Tables.RangeCount, 1, kMaxCellRanges); }

// Shifts edges from..count by d, clamped to the allowed extent.
void Shift(std::vector<int32_t>& edges, int from, int64_t d) {
  // A start past the last edge changes nothing, which lets callers pass last + 2 even for the
  // final column.
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < edges.size(); ++i)
    edges[i] = static_cast<int32_t>(std::clamp<int64_t>(edges[i] + d, 0, kMaxTableEdge));
}

void ShowHidden(int s, int kind, int size) {
  freedata::FreeDataElement* e = EditedElement(s);
  Table* t = EditedTable(s);
  if (!e || !t) return;
  std::vector<int32_t>& E = EdgesOf(*t, kind);
  const int C = CountOf(*t, kind);
  for (int i = 0; i < RangeCount(); ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    const int first = kind == 0 ? r.FirstColumn : r.FirstRow, last = kind == 0 ? r.LastColumn : r.LastRow;
    for (int c = std::max(first, 0); c <= last && c < C; ++c) {
      // Equal edges c - 1 and c mean that the column before c is hidden, and moving the edges from
      // c on opens it. Edges 0, 2400, 2400, 4800 with column 2 selected and size 2000 become 0,
      // 2400, 4400, 6800.
      if (c >= 1 && E[static_cast<size_t>(c) - 1] == E[static_cast<size_t>(c)]) {
        E[static_cast<size_t>(c)] = E[static_cast<size_t>(c) - 1];
        Shift(E, c, size);
      }
      if (c == last && c + 2 <= C && E[static_cast<size_t>(c) + 1] == E[static_cast<size_t>(c) + 2]) Shift(E, c + 2, size);
    }
  }
  SyncFar(*e, *t, kind);
  RepaintTableWindow(s);
  SaveTableUndoSnapshot(s);
}

}  // namespace

void SetTableRowHeight(int s, int element, int row, int height) {
  auto& store = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !store.ValidIndex(element)) return;
  freedata::FreeDataElement& e = store.At(s, element);
  if (!TableModel.Valid(e.Param2)) return;
  Table& t = TableModel.At(e.Param2);
  if (row < 0 || row >= t.RowCount || t.RowEdges.size() != static_cast<size_t>(t.RowCount) + 1) return;
  const int64_t d = static_cast<int64_t>(height) - (t.RowEdges[static_cast<size_t>(row) + 1] - t.RowEdges[static_cast<size_t>(row)]);
  Shift(t.RowEdges, row + 1, d);
  SyncFar(e, t, 1);
  RepaintTableWindow(s);
}

double SelectedTableSize(int s, int mode) {
  Table* t = EditedTable(s);
  if (!t) return 99999999.0;
  const int kind = mode == 3 ? 0 : 1;
  const std::vector<int32_t>& E = EdgesOf(*t, kind);
  const int C = CountOf(*t, kind);
  // -1 stands for no size yet, as 0 is the size of a hidden column.
  int64_t ref = -1;
  for (int i = 0; i < RangeCount(); ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    const int first = kind == 0 ? r.FirstColumn : r.FirstRow, last = kind == 0 ? r.LastColumn : r.LastRow;
    for (int c = std::max(first, 0); c <= last && c < C; ++c) {
      const int64_t w = E[static_cast<size_t>(c) + 1] - E[static_cast<size_t>(c)];
      if (ref < 0) ref = w;
      else if (w != ref) return 99999999.0;
    }
  }
  if (ref < 0) return 99999999.0;
  return static_cast<double>(ref) / (kind == 0 ? 257.0 : 45.0);
}

void ResizeSelectedTable(int s, int mode, int size) {
  freedata::FreeDataElement* e = EditedElement(s);
  Table* t = EditedTable(s);
  if (!e || !t) return;
  const int kind = mode == 3 ? 0 : 1;
  std::vector<int32_t>& E = EdgesOf(*t, kind);
  const int C = CountOf(*t, kind);
  // The limit is the greatest extent shared among all cells, so the table still fits if every one
  // takes this size.
  const int64_t v = std::clamp<int64_t>(size, 0, kMaxTableEdge / std::max(C, 1));
  for (int i = 0; i < RangeCount(); ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    const int first = std::max(kind == 0 ? r.FirstColumn : r.FirstRow, 0);
    const int last = std::min(kind == 0 ? r.LastColumn : r.LastRow, C - 1);
    if (last < first) continue;
    // The shrinkage is measured before the edges are overwritten. With edges 0, 1000, 2000, 3000,
    // 4000 and columns 1 to 2 set to 1500, g is -1000, edges 2 and 3 become 2500 and 4000, and
    // Shift moves the last to 5000.
    const int64_t g = (static_cast<int64_t>(E[static_cast<size_t>(last) + 1]) - E[static_cast<size_t>(first)]) -
                      v * (last - first + 1);
    for (int c = first; c <= last; ++c)
      E[static_cast<size_t>(c) + 1] = static_cast<int32_t>(E[static_cast<size_t>(c)] + v);
    Shift(E, last + 2, -g);
  }
  SyncFar(*e, *t, kind);
  RepaintTableWindow(s);
  SaveTableUndoSnapshot(s);
}

void ShowHiddenColumns(int s) { ShowHidden(s, 0, 2000); }
void ShowHiddenRows(int s) { ShowHidden(s, 1, 600); }

void ResizeByHeaderDrag(int s, int kind, int edge, int delta) {
  freedata::FreeDataElement* e = EditedElement(s);
  Table* t = EditedTable(s);
  if (!e || !t) return;
  std::vector<int32_t>& E = EdgesOf(*t, kind);
  const int C = CountOf(*t, kind);
  // Edge 0 is the table's fixed corner and cannot be dragged.
  if (edge < 1 || edge > C) return;
  const int wholeKind = kind == 0 ? 1 : 2;
  if (Tables.CellSelectionKind == wholeKind) {
    // Every selected column (row) takes the dragged one's new size.
    const int64_t w = std::max<int64_t>(0, static_cast<int64_t>(E[static_cast<size_t>(edge)]) -
                                               E[static_cast<size_t>(edge) - 1] + delta);
    for (int i = 0; i < RangeCount(); ++i) {
      const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
      const int first = std::max(kind == 0 ? r.FirstColumn : r.FirstRow, 0);
      const int last = std::min(kind == 0 ? r.LastColumn : r.LastRow, C - 1);
      if (last < first) continue;
      const int64_t D = (static_cast<int64_t>(E[static_cast<size_t>(last) + 1]) - E[static_cast<size_t>(first)]) -
                        (last - first + 1) * w;
      for (int j = first; j <= last; ++j) E[static_cast<size_t>(j) + 1] = static_cast<int32_t>(E[static_cast<size_t>(j)] + w);
      Shift(E, last + 2, -D);
      // D is how much this range shrank, so subtracting it adds up the growth over all ranges.
      Edit.TableResizeDelta -= D;
    }
  } else {
    Edit.TableResizeDelta += delta;
    const int64_t old = E[static_cast<size_t>(edge)] - E[static_cast<size_t>(edge) - 1];
    if (old + delta <= 0) {
      // Pushed onto the edge before: the column (row) is hidden.
      E[static_cast<size_t>(edge)] = E[static_cast<size_t>(edge) - 1];
      // With edges 0, 1000, 3000, 4000, edge 2 dragged by -2500 stops at 1000, and the last edge
      // moves back by the column's old size of 2000, to 2000.
      Shift(E, edge + 1, -old);
    } else {
      Shift(E, edge, delta);
    }
  }
  SyncFar(*e, *t, kind);
}

}  // namespace tables
