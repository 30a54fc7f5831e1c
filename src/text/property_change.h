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
  explicit PropertyChange(int s, int changedCount = -1)
      : s_(s),
        many_((changedCount < 0 ? freeinput::Free.SelectedCount : changedCount) >=
              undo::UndoStore.SnapshotThreshold) {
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
    if (!undo::UndoStore.records.empty()) undo::EndUndoGroup();
  }

 private:
  int s_;
  bool many_;
};

}  // namespace text
