#pragma once
// The one undo history of all work surfaces: records 1 .. UndoTop - 1 of
// the UndoStore, the element copies in slot 5 of the element store (row t
// beside record t).
//
// How a command records itself:
//   1. Before it changes anything: if (!undo::ReserveUndo(n)) return;
//      (n = the records it will push; a refused reserve has beeped and the
//      command must leave the document as it is).
//   2. Push its records with the Push* functions below, in the order the
//      replay expects (2 then 3 per element, 22 then 23 per group, 100
//      before then after, snapshot pairs in their order).
//   3. undo::EndUndoGroup();  then, for the commands that trim,
//      undo::TrimUndoHistory();  then undo::EnableUndoUi();
// Every push also checks the capacity itself and drops the oldest records
// rather than write past record 11,000.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/block_grid.h"
#include "model/element_store.h"

namespace undo {

constexpr int kUndoCapacity = 11000;

// The operation byte of a record.
enum UndoOp : uint8_t {
  OpElementAdded = 1,
  OpElementBefore = 2,
  OpElementAfter = 3,
  OpElementDeleted = 10,
  OpGroupDissolved = 20,
  OpGroupCreated = 21,
  OpGroupBoxBefore = 22,
  OpGroupBoxAfter = 23,
  OpBlockCell = 100,
  OpBlockCellErased = 110,
  OpSnapDeletion = 200,
  OpSnapRegionLift = 210,
  OpSnapRegionLifted = 220,
  OpSnapCopyStart = 230,
  OpSnapAppended = 231,
  OpSnapBefore = 240,
  OpSnapAfter = 241,
  OpSnapOrderBefore = 242,
  OpSnapOrderAfter = 243,
  OpSnapRegionBefore = 245,
  OpSnapRegionTarget = 246,
  OpSnapRegionAfter = 247,
};

inline bool IsSnapshotOp(int op) { return op >= OpSnapDeletion; }

struct UndoRecord {
  uint32_t Subject = 0;  // element, group, 0, or snapshot generation
  int32_t GroupId = 0;
  uint8_t Op = 0;        // UndoOp
  uint8_t Surface = 0;   // 1..4
  bool operator==(const UndoRecord&) const = default;
};
static_assert(sizeof(UndoRecord) == 12);

struct History {
  std::vector<UndoRecord> records;  // 0 .. capacity, allocated at start-up
  int UndoTop = 1;
  int RedoLimit = 1;
  int UndoGroupId = 1;
  int SnapshotGeneration = 1;
  int HighestSnapshotGeneration = 1;
  int SnapshotThreshold = 10;
  int UndoTrimCapacity = 4000;
  // By snapshot generation: who wrote that file (SnapshotOrigin).
  std::vector<uint8_t> SnapshotOrigins;

  // Highest usable record index (0 before allocation).
  int Capacity() const { return records.empty() ? 0 : static_cast<int>(records.size()) - 1; }
  UndoRecord& Record(int i) { return records.at(static_cast<size_t>(i)); }
};

inline History UndoStore;

void AllocateUndoStore(int maxFreeData);
void FreeUndoStore();

// Row t of the undo copy area (slot 5 of the element store).
freedata::FreeDataElement& UndoCopy(int t);

// Group id argument meaning "the current UndoGroupId".
constexpr int32_t kCurrentGroup = INT32_MIN;

// A block rectangle, inclusive. Snapshots of Free Mode commands take none.
struct BlockRect {
  int FirstColumn = 0, FirstRow = 0, LastColumn = 0, LastRow = 0;
};

// Makes room for n more records: when UndoTop + n - 1 would pass the
// capacity, drops the oldest records (the trim rule, repeated). False, with
// a beep, when n records cannot be held at all or the store is missing.
bool ReserveUndo(int n = 1);

// Writes one record at UndoTop (copy into row UndoTop), then UndoTop += 1
// and RedoLimit = UndoTop. A record is a change of the surface's drawing,
// which is marked changed (so is a snapshot push's). False (beep, nothing written) when no room.
bool PushRecord(uint32_t subject, UndoOp op, int surface, const freedata::FreeDataElement& copy,
                int32_t groupId = kCurrentGroup);

// Ops 1, 2, 3, 10: the element's copy as it is now.
bool PushElement(UndoOp op, int surface, int element, int32_t groupId = kCurrentGroup);
// The same with a copy the caller kept (old copies taken before a change).
bool PushElementCopy(UndoOp op, int surface, int element, const freedata::FreeDataElement& copy,
                     int32_t groupId = kCurrentGroup);
// Ops 20 to 23: the group box of the group as it is now.
bool PushGroupBox(UndoOp op, int surface, int group);
// Ops 100 and 110: column, row, level and the cell's values as they are now.
bool PushBlockCell(UndoOp op, int surface, int column, int row, int level);
// The same with given values (the cell before a change already made).
bool PushBlockCellValues(UndoOp op, int surface, int column, int row, int level, const block::BlockCell& cell);

// What the snapshot file of a generation was written for. Every snapshot
// write makes it Unknown; PushSnapshot (undo/undo_snapshot.h) then records
// which one it was.
enum class SnapshotOrigin : uint8_t {
  Unknown = 0,      // written directly: read as the file says
  FreeMode = 1,     // no block region: its block section is the placeholder cell 0, 0
  BlockRegion = 2,  // a block command: the element list is only the selection of the moment
};
SnapshotOrigin SnapshotOriginOf(int generation);
void MarkSnapshotOrigin(int generation, SnapshotOrigin origin);

// The command has pushed all its records: UndoGroupId += 1.
void EndUndoGroup();

// Undo controls on, Redo controls off (after a command pushed records).
void EnableUndoUi();
// Enable state of the Undo controls (main window button and menu item, the
// "Kundo1" item of each sheet window) and of the Redo controls, through
// the windows' hooks below.
void SetUndoControls(bool enabled);
void SetRedoControls(bool enabled);

// The windows that show the Undo and Redo controls install these at start-up.
struct UndoControlHooks {
  std::function<void(bool enabled)> SetUndoControls;
  std::function<void(bool enabled)> SetRedoControls;
};
inline UndoControlHooks Controls;

// Empties the history (all counters 1, trim capacity 4000) and disables the
// Undo controls.
void ResetUndoHistory();
// Drops the oldest UndoTrimCapacity / 2 records when UndoTop exceeds
// UndoTrimCapacity; the entry at UndoTop moves with them.
void TrimUndoHistory();

// An undone element keeps its row past its surface's element count, where
// a redo brings it back. Whatever borrows the rows past the count as room
// for a moment (a template or a part built there before it goes to the
// paste buffer) keeps those rows aside with this and has them back when it
// goes out of scope.
class RowsForRedo {
 public:
  explicit RowsForRedo(int surface);
  ~RowsForRedo();
  RowsForRedo(const RowsForRedo&) = delete;
  RowsForRedo& operator=(const RowsForRedo&) = delete;

 private:
  int keptSurface_ = 0, keptFrom_ = 0;
  std::vector<freedata::FreeDataElement> keptRows_;
};

}  // namespace undo
