#pragma once
// One user change of selected elements, as every dialog of the text
// subsystem records it: per-element before/after pairs below the snapshot
// threshold, one snapshot pair from it on; the group id advances once and
// the document is marked modified.
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"

namespace text {

class PropertyChange {
 public:
  // endsStep false: the records stay open for a change that follows as
  // part of the same step (the caller then ends the group).
  explicit PropertyChange(int s, int changedCount = -1, bool endsStep = true)
      : s_(s),
        many_((changedCount < 0 ? freeinput::Free.SelectedCount : changedCount) >=
              undo::UndoStore.SnapshotThreshold),
        endsStep_(endsStep) {
    if (many_) undo::PushUndo(s_, undo::OpSnapBefore);
  }
  PropertyChange(const PropertyChange&) = delete;
  PropertyChange& operator=(const PropertyChange&) = delete;
  bool PerElement() const {
    return !many_ && undo::UndoStore.UndoTop < freedata::FreeDataStore.MaxFreeData && !undo::UndoStore.records.empty();
  }
  void Before(int i) {
    if (PerElement()) undo::PushElement(undo::OpElementBefore, s_, i);
  }
  void After(int i) {
    if (PerElement()) undo::PushElement(undo::OpElementAfter, s_, i);
    sheets::Doc(s_).Modified = true;
  }
  ~PropertyChange() {
    if (many_) undo::PushUndo(s_, undo::OpSnapAfter);
    if (endsStep_ && !undo::UndoStore.records.empty()) undo::EndUndoGroup();
  }

 private:
  int s_;
  bool many_;
  bool endsStep_;
};

}  // namespace text
