#pragma once
// The one undo history of all work surfaces: records 1 .. UndoTop - 1 of
// the UndoStore, the element copies in slot 5 of the element store.
#include <cstdint>
#include <vector>

namespace undo {

constexpr int kUndoCapacity = 11000;

struct UndoRecord {
  uint32_t Subject = 0;
  int32_t GroupId = 0;
  uint8_t Op = 0;
  uint8_t Surface = 0;
};

struct History {
  std::vector<UndoRecord> records;  // allocated at start-up
  int UndoTop = 1;
  int RedoLimit = 1;
  int UndoGroupId = 1;
  int SnapshotGeneration = 1;
  int SecondSnapshotCounter = 1;
  int HighestSnapshotGeneration = 1;
  int SnapshotThreshold = 10;
  int UndoTrimCapacity = 4000;
};

inline History UndoStore;

void AllocateUndoStore(int maxFreeData);
void FreeUndoStore();

}  // namespace undo
