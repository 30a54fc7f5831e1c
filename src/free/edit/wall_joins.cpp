/*
 * Joins a sheet's walls after an edit and records the changes under the edit's own undo group
 * where its last record is on that sheet, with repainting as a separate layer on top.
 */
#include "free/edit/wall_joins.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "free/edit/edit_common.h"
#include "free/sheet/sheet_repaint.h"
#include "free/render/walls.h"
#include "model/undo_store.h"

namespace freeedit {

bool JoinWallsAfterEdit(int s) {
  if (!WorkSurface(s) || !St().Allocated()) return false;
  const int n = std::min(Count(s), St().MaxFreeData);
  std::vector<std::pair<int, freedata::FreeDataElement>> changed;
  freerender::JoinSheetWalls(s, n, changed);
  if (changed.empty()) return false;
  // The joins belong to the edit's step: the group of its last record.
  undo::History& u = undo::UndoStore;
  // The newest record sits at UndoTop - 1: with UndoTop 5, record 4 is tested, and its group is
  // reused only if it belongs to s.
  const bool joinLast = u.UndoTop > 1 && u.UndoTop - 1 <= u.Capacity() && u.Record(u.UndoTop - 1).Surface == s;
  const int32_t group = joinLast ? u.Record(u.UndoTop - 1).GroupId : u.UndoGroupId;
  // Each wall takes a before and an after record, so three changed walls need room for six.
  if (undo::ReserveUndo(2 * static_cast<int>(changed.size()))) {
    for (const auto& [i, before] : changed) {
      undo::PushElementCopy(undo::OpElementBefore, s, i, before, group);
      undo::PushElement(undo::OpElementAfter, s, i, group);
    }
    if (!joinLast) undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  sheets::Doc(s).Modified = true;
  return true;
}

bool JoinWallsAndRepaint(int s) {
  if (!JoinWallsAfterEdit(s)) return false;
  block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
  return true;
}

}  // namespace freeedit
