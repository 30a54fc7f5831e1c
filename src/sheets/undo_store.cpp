#include "sheets/undo_store.h"

#include <algorithm>

namespace undo {

void AllocateUndoStore(int maxFreeData) {
  // Only records up to the capacity are ever used, whatever the element capacity.
  UndoStore.records.assign(static_cast<size_t>(std::min(maxFreeData, kUndoCapacity)) + 1, UndoRecord{});
  UndoStore.UndoTop = UndoStore.RedoLimit = UndoStore.UndoGroupId = 1;
  UndoStore.SnapshotGeneration = UndoStore.SecondSnapshotCounter = UndoStore.HighestSnapshotGeneration = 1;
  UndoStore.SnapshotThreshold = 10;
  UndoStore.UndoTrimCapacity = 4000;
}

void FreeUndoStore() {
  UndoStore.records.clear();
  UndoStore.records.shrink_to_fit();
}

}  // namespace undo
