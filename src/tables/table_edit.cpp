#include "tables/table_edit.h"
#include "model/undo_store.h"

#include "free/sheet/sheet_repaint.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/grid_hold.h"
#include "model/live_settings.h"
#include "model/operation_keeper.h"
#include "model/surface_state.h"
#include "tables/table_draw.h"
#include "tables/cell_editor.h"
#include "tables/table_undo.h"

#include <algorithm>

namespace tables {

namespace {

int Zoom(int s) { return std::max(1, sheets::View(s).ZoomDivisor); }

// The span index whose pixel range [(base + edge[i]) / z, (base + edge[i+1]) / z)
// holds p, by bisection over the non-decreasing edges; -1 when none.
int SpanAt(const std::vector<int32_t>& edges, int count, int64_t base, int z, int p) {
  if (count <= 0 || edges.size() < static_cast<size_t>(count) + 1) return -1;
  auto px = [&](int i) { return (base + edges[static_cast<size_t>(i)]) / z; };
  if (p < px(0) || p >= px(count)) return -1;
  // The last edge index lo with px(lo) <= p; the span lo is found when it has width.
  int lo = 0, hi = count;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (px(mid) <= p) lo = mid;
    else hi = mid;
  }
  return px(lo) <= p && p < px(lo + 1) ? lo : -1;
}

}  // namespace

bool NoCurrentTable() {
  const int t = Tables.CurrentTable;
  return t < 0 || t == kNoTable || !TableModel.Valid(t);
}

freedata::FreeDataElement* EditedElement(int s) {
  auto& store = freedata::FreeDataStore;
  if (s < 1 || s > 4 || NoCurrentTable() || !store.Allocated()) return nullptr;
  const int i = Tables.CurrentTableElement;
  if (i < 1 || i >= store.ElementCount[static_cast<size_t>(s)] || !store.ValidIndex(i)) return nullptr;
  freedata::FreeDataElement& e = store.At(s, i);
  // A table element holds its rows and columns in word 4: a plain box of
  // another window at the same index (word 5 then 0, as the first table's
  // number) is no table, and keys typed there edit nothing.
  if (e.Kind != 3 || e.Param1 <= 100000 || e.Param2 != Tables.CurrentTable) return nullptr;
  return &e;
}

Table* EditedTable(int s) {
  if (!EditedElement(s)) return nullptr;
  Table& t = TableModel.At(Tables.CurrentTable);
  if (t.ColumnCount < 1 || t.RowCount < 1 || !t.ValidCell(t.ColumnCount, t.RowCount) ||
      t.ColumnEdges.size() != static_cast<size_t>(t.ColumnCount) + 1 ||
      t.RowEdges.size() != static_cast<size_t>(t.RowCount) + 1)
    return nullptr;
  return &t;
}

void RepaintTableWindow(int s) {
  if (s < 1 || s > 4) return;
  block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
}

void ResetTableEditState() {
  ResetTextCaches();
  Tables.TableMouseState = 21;
  Tables.RangeCount = 1;
  Tables.CellSelectionKind = 0;
  Edit = TableEditState{};
  for (CellRange& r : Tables.Ranges) r = CellRange{};
}

void BeginNewTable(int rows, int columns, int surface) {
  if (Hook.ProcessEvents) Hook.ProcessEvents();
  if (Hook.ResetFreeTool) Hook.ResetFreeTool();
  if (Hook.ClearSelection) Hook.ClearSelection();
  int s = surface >= 1 && surface <= 4 ? surface : 1;
  sheets::Surfaces.CurrentSurface = s;
  auto& store = freedata::FreeDataStore;
  if (!store.Allocated() || rows < 1 || columns < 1) return;
  const int start = store.ElementCount[static_cast<size_t>(s)];
  // The template is built past the count, where undone elements wait for
  // a redo: they are kept aside meanwhile.
  const undo::RowsForRedo kept(s);
  const int w = Tables.DefaultColumnWidth, h = Tables.DefaultRowHeight;
  auto append = [&](int kind, int x1, int y1, int x2, int y2, int width) {
    int& n = store.ElementCount[static_cast<size_t>(s)];
    if (store.Full(s)) return;
    freedata::FreeDataElement& e = store.At(s, n++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.State = 1;
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = static_cast<int8_t>(width);
  };
  for (int k = 1; k < rows; ++k) append(1, 0, k * h, columns * w, k * h, 4);
  for (int j = 1; j < columns; ++j) append(1, j * w, 0, j * w, rows * h, 4);
  append(3, 0, 0, columns * w, rows * h, 1);
  if (Hook.BeginPasteBufferPlacement) Hook.BeginPasteBufferPlacement(s);
  int& n = store.ElementCount[static_cast<size_t>(s)];
  for (int i = start; i < n; ++i) {
    store.At(s, i) = freedata::FreeDataElement{};
  }
  n = start;
  app::App.NewTableRows = rows;
  app::App.NewTableColumns = columns;
  ResetTableEditState();
}

void BeginTableEdit(int, int, int surface) {
  EditingSurface = surface;
  Tables.TableMode = 4;
  Edit.PreviousRange = CellRange{};
  Edit.DragRange = CellRange{};
  Tables.RangeCount = 1;
  Tables.SavedTableMouseState = 20;
  if (Hook.ShowTableEditor) Hook.ShowTableEditor();
  if (Hook.EnableOtherWindows) Hook.EnableOtherWindows(false);
  Tables.TableUndoCounter = 0;
  Tables.TableRedoLimit = 0;
  SaveTableUndoSnapshot(surface);
  // No grid while a table is edited; the kind shown before comes back
  // when the edit ends, and is what the sheet stores meanwhile. Every
  // window is drawn without it, so the edit is set up first.
  app::HoldGrid(app::GridHolder::TableEdit, 0);
  RepaintTableWindow(surface);
  // The editor window's formula bar shows this table's first cell, not the
  // cell of the table edited before.
  if (Hook.ShowActiveCellInFormulaBar) Hook.ShowActiveCellInFormulaBar(surface);
}

void EndTableEdit(int surface) {
  // A cell's edit still open (its editor keeps its text while the user
  // turns to the table editor window) is stored, not dropped with it.
  if (surface >= 1 && surface <= 4) FlushCellEdit(surface);
  const bool editing = Tables.TableMode == 4 || !NoCurrentTable();
  Tables.FormulaEntryActive = false;
  Tables.TableMode = 0;
  Tables.TableMouseState = 21;
  Tables.CurrentTable = kNoTable;
  Tables.CellSelectionKind = 0;
  Edit.DragRange = CellRange{};
  Edit.DragColumn = Edit.DragRow = Edit.PrevDragColumn = Edit.PrevDragRow = 0;
  Edit.AnchorColumn = Edit.AnchorRow = 0;
  for (CellRange& r : Tables.Ranges) r = CellRange{};
  if (Hook.HideTableEditor) Hook.HideTableEditor();
  app::ReleaseGrid(app::GridHolder::TableEdit);
  if (CellEditorPort.Hide)
    for (int s = 1; s <= 4; ++s) CellEditorPort.Hide(s);
  Edit.PendingCellEdit = false;
  Edit.TableNavigationMode = true;
  if (Hook.EnableOtherWindows) Hook.EnableOtherWindows(true);
  if (surface >= 1 && surface <= 4) {
    if (editing) {
      sheets::Doc(surface).Modified = true;
      if (Hook.MarkModified) Hook.MarkModified(surface);
    }
    if (Hook.SetTableCursor) Hook.SetTableCursor(surface, 0);
    RepaintTableWindow(surface);
  }
}

int ColumnAtScreenX(int x, int s) {
  const freedata::FreeDataElement* e = EditedElement(s);
  if (!e) return -1;
  const Table& t = TableModel.At(Tables.CurrentTable);
  const int64_t base = static_cast<int64_t>(e->X1) - sheets::View(s).OriginX;
  return SpanAt(t.ColumnEdges, t.ColumnCount, base, Zoom(s), x);
}

int RowAtScreenY(int y, int s) {
  const freedata::FreeDataElement* e = EditedElement(s);
  if (!e) return -1;
  const Table& t = TableModel.At(Tables.CurrentTable);
  const int64_t base = static_cast<int64_t>(e->Y1) - sheets::View(s).OriginY;
  return SpanAt(t.RowEdges, t.RowCount, base, Zoom(s), y);
}

void ExtendDragRangeOverMerges(const Table& t) {
  CellRange& d = Edit.DragRange;
  const int C = t.ColumnCount, R = t.RowCount;
  if (d.LastColumn >= C - 1 || d.LastRow >= R - 1) return;
  const int r = std::clamp(Edit.DragRow, 0, R - 1), c = std::clamp(Edit.DragColumn, 0, C - 1);
  auto key = [&](int col, int row) { return t.Cell(col, row).MergeKey; };
  if (d.LastColumn < 0 || d.LastRow < 0 || d.FirstColumn < 0 || d.FirstRow < 0) return;
  while (d.LastColumn < C - 1 && key(d.LastColumn, r) != 0 && key(d.LastColumn, r) == key(d.LastColumn + 1, r))
    ++d.LastColumn;
  while (d.FirstColumn > 0 && d.FirstColumn <= C && key(d.FirstColumn, r) != 0 &&
         key(d.FirstColumn, r) == key(d.FirstColumn - 1, r))
    --d.FirstColumn;
  while (d.LastRow < R - 1 && key(c, d.LastRow) != 0 && key(c, d.LastRow) == key(c, d.LastRow + 1)) ++d.LastRow;
  while (d.FirstRow > 0 && d.FirstRow <= R && key(c, d.FirstRow) != 0 && key(c, d.FirstRow) == key(c, d.FirstRow - 1))
    --d.FirstRow;
}

void ClampDragRange(const Table& t, bool columns, bool rows) {
  CellRange& d = Edit.DragRange;
  if (columns) {
    d.FirstColumn = std::min(std::max(d.FirstColumn, 0), static_cast<int>(t.ColumnCount));
    d.LastColumn = std::min(std::max(d.LastColumn, -1), t.ColumnCount - 1);
  }
  if (rows) {
    d.FirstRow = std::min(std::max(d.FirstRow, 0), static_cast<int>(t.RowCount));
    d.LastRow = std::min(std::max(d.LastRow, -1), t.RowCount - 1);
  }
}

}  // namespace tables

namespace tables {

void RegisterOperations() {
  using keeper::Bit;
  using keeper::Command;
  const uint32_t enders = Bit(Command::NewFile) | Bit(Command::OpenFile) | Bit(Command::CloseWindow) |
                          Bit(Command::SheetTab) | Bit(Command::Exit);
  // A cell's edit holds what is typed: stored before the sheet is written,
  // asked about or left. A menu or another window leaves it open (the
  // commands chosen there act on it).
  keeper::Operation cell;
  cell.Name = "cell-editor";
  cell.On = [] { return CellEditRunning(); };
  cell.Window = [] { return EditingSurface; };
  cell.End = [](Command, int) { FlushCellEdit(EditingSurface); };
  cell.EndedBy = enders;
  cell.OnlyItsWindow = true;
  cell.Order = keeper::Stage::Typed;
  cell.TakesKeys = true;
  keeper::Register(std::move(cell));

  // The table being edited on its sheet (the table editor window with it).
  keeper::Operation edit;
  edit.Name = "table-edit";
  edit.On = [] { return Tables.TableMode == 4; };
  edit.Window = [] { return EditingSurface; };
  edit.End = [](Command, int) { EndTableEdit(EditingSurface); };
  edit.EndedBy = enders;
  edit.OnlyItsWindow = true;
  edit.Order = keeper::Stage::Mode;
  keeper::Register(std::move(edit));
}

}  // namespace tables
