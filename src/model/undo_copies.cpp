/*
 * Overwrites the stored copies of element-added records with the elements' present fields, leaving
 * the records themselves as they are.
 */
#include "model/undo_copies.h"

#include "model/element_store.h"
#include "model/undo_store.h"

namespace generators {

void RefreshAddedCopies(int fromTop) {
  undo::History& u = undo::UndoStore;
  const freedata::Store& st = freedata::FreeDataStore;
  if (u.records.empty() || !st.Allocated()) return;
  for (int t = std::max(fromTop, 1); t < u.UndoTop && t <= u.Capacity(); ++t) {
    const undo::UndoRecord& r = u.Record(t);
    const int e = static_cast<int>(r.Subject);
    if (r.Op != undo::OpElementAdded || r.Surface < 1 || r.Surface > 4 || !st.ValidIndex(e)) continue;
    freedata::FreeDataElement copy = st.At(r.Surface, e);
    // The state is cleared in the local copy, so the element on the surface keeps its own.
    copy.State = 0;
    undo::UndoCopy(t) = copy;
  }
}

}  // namespace generators
