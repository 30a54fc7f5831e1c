/*
 * Pushes the undo records of editing operations: whole-surface snapshots before and after a
 * change, and single elements stored unselected.
 */
#include "free/edit/undo_records.h"

#include "undo/undo_snapshot.h"

namespace freeedit {

void RecordWholeSurfaceBefore(int s) {
  undo::PushSnapshot(undo::OpSnapBefore, s, undo::kSnapAll, 1, nullptr);
}

void RecordWholeSurfaceAfter(int s, int firstAppended) {
  undo::PushSnapshot(undo::OpSnapAppended, s, undo::kSnapAll, firstAppended, nullptr);
  undo::PushSnapshot(undo::OpSnapAfter, s, undo::kSnapAll, 1, nullptr);
}

bool PushUnselected(undo::UndoOp op, int s, int element) {
  if (!freedata::FreeDataStore.ValidIndex(element)) return false;
  // Works on a copy, so the live element keeps its selection state.
  freedata::FreeDataElement copy = freedata::FreeDataStore.At(s, element);
  copy.State = 0;
  return undo::PushElementCopy(op, s, element, copy);
}

}  // namespace freeedit
