/*
 * Makes objects lying over a table follow when its columns or rows are resized.
 * RecordObjectsWindow stores a window at the press, before any edge moves; on release
 * MoveObjectsWithTable selects what the window holds and shifts it by the accumulated
 * Edit.TableResizeDelta.
 */
#include "tables/table_objects.h"

#include <algorithm>
#include <cstdint>

#include "model/free_edit_state.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_move.h"
#include "free/select/window_select.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "tables/table_edit.h"

namespace tables {

namespace {

bool IsTableElement(const freedata::FreeDataElement& e) { return e.Kind == 3 && e.Param1 > 100000; }

// Saturates instead of wrapping when a value does not fit 32 bits.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

bool ObjectsMoveWithTable(int s, int element) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > freedata::LastWritableSlot || !st.Allocated() || !st.ValidIndex(element)) return false;
  const freedata::FreeDataElement& e = st.At(s, element);
  // The last decimal digit of Param3 is the switch: 21 moves objects, 12 does not.
  return IsTableElement(e) && e.Param3 % 10 == 1;
}

void RecordObjectsWindow(int s, int kind, int edge) {
  const freedata::FreeDataElement* e = EditedElement(s);
  const Table* t = EditedTable(s);
  if (!e || !t || t->ColumnEdges.empty() || t->RowEdges.empty()) return;
  const std::vector<int32_t>& E = kind == 0 ? t->ColumnEdges : t->RowEdges;
  // E is known not to be empty here, so the clamp always leaves a valid index.
  const int32_t at = E[static_cast<size_t>(std::clamp(edge, 0, static_cast<int>(E.size()) - 1))];
  freeinput::Point64* p = freeinput::Free.FigurePoints.data();
  p[1] = kind == 0 ? freeinput::Point64{static_cast<int64_t>(e->X1) + at, e->Y1}
                   : freeinput::Point64{e->X1, static_cast<int64_t>(e->Y1) + at};
  // The window runs from the given edge to the table's far corner, taking in all that lies right
  // of or below that edge.
  p[2] = {static_cast<int64_t>(e->X1) + t->ColumnEdges.back(), static_cast<int64_t>(e->Y1) + t->RowEdges.back()};
}

void MoveObjectsWithTable(int s, int element, int direction) {
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > freedata::LastWritableSlot || !st.Allocated() || !st.ValidIndex(element)) return;
  freedata::FreeDataElement& table = st.At(s, element);
  // The table takes part only to say which window gathers its objects.
  table.State = 1;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    if (e.State >= 1 && e.State != 10 && IsTableElement(e) && e.Param3 % 10 == 1) freeselect::WindowSelect(s, 1);
  }
  // Deselected before the move, so the table itself is not shifted along with its objects.
  table.State = 0;

  freeedit::EditState& fe = freeedit::Edit;
  const int32_t delta = Clamp32(Edit.TableResizeDelta);
  // Only the resized axis gets an offset.
  fe.TableMoveOffsetX = direction == 0 ? delta : 0;
  fe.TableMoveOffsetY = direction == 0 ? 0 : delta;
  fe.TableMovedFlag = 1;
  fe.MovedTableIndex = element;
  freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
  mv.SourceSurface = mv.TargetSurface = s;
  if (delta != 0) freeedit::MoveCopySelection(s, 0, 0);
  // Cleared even when nothing moved, so that a later ordinary move does not inherit this offset.
  Edit.TableResizeDelta = 0;
  fe.TableMovedFlag = 0;
  fe.TableMoveOffsetX = fe.TableMoveOffsetY = 0;

  freeedit::ClearSelection(s);
  RepaintTableWindow(s);
}

}  // namespace tables
