/*
 * The constructor keeps the group id and the record top; Join only lowers the id, and End compares
 * the tops to detect new records.
 */
#include "undo/action_undo.h"

#include "model/undo_store.h"

namespace sheets {

ActionUndoGroup::ActionUndoGroup() : group_(undo::UndoStore.UndoGroupId), top_(undo::UndoStore.UndoTop) {}

void ActionUndoGroup::Join() {
  if (undo::UndoStore.UndoGroupId > group_) undo::UndoStore.UndoGroupId = group_;
}

void ActionUndoGroup::End() {
  if (undo::UndoStore.UndoTop != top_ && undo::UndoStore.UndoGroupId <= group_)
    undo::UndoStore.UndoGroupId = group_ + 1;
}

}  // namespace sheets
