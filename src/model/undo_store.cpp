/*
 * Keeps one linear undo history in which record t of UndoStore belongs with the element copy in
 * row t of the undo slot, so both are written and shifted together. The typed push functions check
 * their arguments, pack what they record into an element copy and end in PushRecord, which makes
 * room, writes at UndoTop and cuts off redo. Records share UndoGroupId until EndUndoGroup advances
 * it, unless the caller passes a group id. Making room shifts the surviving records down, so a
 * record index kept across a push or a trim may no longer fit.
 */
#include "model/undo_store.h"

#include <algorithm>

#include "model/group_table.h"
#include "model/group_undo.h"
#include "model/surface_state.h"
#include "platform/message_box.h"

namespace undo {

void AllocateUndoStore(int maxFreeData) {
  // Only records up to the capacity are ever used, whatever the element capacity.
  UndoStore.records.assign(static_cast<size_t>(std::clamp(maxFreeData, 1, kUndoCapacity)) + 1, UndoRecord{});
  UndoStore.UndoTop = UndoStore.RedoLimit = UndoStore.UndoGroupId = 1;
  UndoStore.SnapshotGeneration = UndoStore.HighestSnapshotGeneration = 1;
  UndoStore.SnapshotThreshold = 10;
  UndoStore.UndoTrimCapacity = 4000;
  freedata::ForgetGroupChanges();
}

void FreeUndoStore() {
  UndoStore.records.clear();
  UndoStore.records.shrink_to_fit();
}

freedata::FreeDataElement& UndoCopy(int t) { return freedata::FreeDataStore.At(freedata::kUndoSlot, t); }

// With an invalid surface or no store nothing is kept, and the destructor then does nothing.
RowsForRedo::RowsForRedo(int s) {
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated()) return;
  keptSurface_ = s;
  keptFrom_ = st.ElementCount[static_cast<size_t>(s)];
  // One past the last row a record still to redo brings back (a fill
  // brings back its run of rows).
  int end = keptFrom_;
  const History& h = UndoStore;
  for (int t = std::max(h.UndoTop, 1); t < h.RedoLimit && t <= h.Capacity(); ++t) {
    const UndoRecord& r = h.records[static_cast<size_t>(t)];
    if (r.Op != OpElementAdded || r.Surface != s || !st.ValidIndex(static_cast<int>(r.Subject))) continue;
    const freedata::FreeDataElement& e = st.At(s, static_cast<int>(r.Subject));
    // A fill at row 40 with Param5 6 covers rows 40 to 45 and so moves end to 46; a Param5 below 1
    // counts as one row.
    end = std::max(end, static_cast<int>(r.Subject) + (e.Kind == 180 ? std::max(1, e.Param5) : 1));
  }
  end = std::min(end, st.MaxFreeData + 1);
  for (int i = keptFrom_; i < end; ++i) keptRows_.push_back(st.At(s, i));
}

// Puts back the row contents only; the surface's element count is not touched.
RowsForRedo::~RowsForRedo() {
  freedata::Store& st = freedata::FreeDataStore;
  if (keptRows_.empty() || !st.Allocated()) return;
  for (size_t k = 0; k < keptRows_.size(); ++k) st.At(keptSurface_, keptFrom_ + static_cast<int>(k)) = keptRows_[k];
}

namespace {

// Usable records: the store and the copy rows beside them.
int UsableCapacity() {
  // A record is of no use without its copy row, so the smaller of the two sizes is the limit.
  const int rows = freedata::FreeDataStore.Allocated() ? freedata::FreeDataStore.MaxFreeData : 0;
  return std::min(UndoStore.Capacity(), rows);
}

// Moves records drop + 1 .. UndoTop (and their copies) down by drop.
void DropOldest(int drop) {
  // The loop runs upwards because source and target overlap: each entry is read before it is
  // overwritten. With UndoTop 10 and drop 4, entries 5 to 10 land in 1 to 6 and UndoTop becomes 6.
  // UndoTop may stand one past the capacity, hence the limit on last.
  History& u = UndoStore;
  const int top = u.UndoTop;
  const int last = std::min(top, UsableCapacity());
  for (int i = drop + 1; i <= last; ++i) {
    u.Record(i - drop) = u.Record(i);
    UndoCopy(i - drop) = UndoCopy(i);
  }
  u.UndoTop = top - drop;
  // Records above the old top did not move: nothing above the new top can
  // be redone (a caller that advances after the trim sets it again anyway).
  if (u.RedoLimit > u.UndoTop) u.RedoLimit = u.UndoTop;
}

int CurrentOr(int32_t groupId) { return groupId == kCurrentGroup ? UndoStore.UndoGroupId : groupId; }

bool ValidElement(int surface, int element) {
  return surface >= 1 && surface <= 4 && freedata::FreeDataStore.ValidIndex(element);
}

}  // namespace

bool ReserveUndo(int n) {
  History& u = UndoStore;
  const int cap = UsableCapacity();
  if (n < 1) n = 1;
  if (cap < 1 || n > cap) {
    plat::Beep();
    return false;
  }
  // With a capacity of 11000 and a trim capacity of 4000, a push at UndoTop 11001 drops 2000
  // records and goes on at 9001. The drop never takes UndoTop below 1, where n records fit because
  // n is at most cap, so the loop ends.
  const int half = std::max(1, u.UndoTrimCapacity / 2);
  while (u.UndoTop + n - 1 > cap) DropOldest(std::min(half, u.UndoTop - 1));
  return true;
}

// The surface is checked first, so a bad one neither beeps nor costs old records.
bool PushRecord(uint32_t subject, UndoOp op, int surface, const freedata::FreeDataElement& copy, int32_t groupId) {
  if (surface < 1 || surface > 4 || !ReserveUndo(1)) return false;
  History& u = UndoStore;
  // Taken only after ReserveUndo, which may have lowered UndoTop.
  UndoRecord& r = u.Record(u.UndoTop);
  r = UndoRecord{subject, CurrentOr(groupId), static_cast<uint8_t>(op), static_cast<uint8_t>(surface)};
  UndoCopy(u.UndoTop) = copy;
  u.UndoTop += 1;
  u.RedoLimit = u.UndoTop;
  sheets::MarkDrawingChanged(surface);
  return true;
}

bool PushElement(UndoOp op, int surface, int element, int32_t groupId) {
  if (!ValidElement(surface, element)) return false;
  // The element is passed by reference; a trim on the way moves rows of the undo slot only, so it
  // still reads the surface's element.
  return PushRecord(static_cast<uint32_t>(element), op, surface, freedata::FreeDataStore.At(surface, element), groupId);
}

bool PushElementCopy(UndoOp op, int surface, int element, const freedata::FreeDataElement& copy, int32_t groupId) {
  if (!ValidElement(surface, element)) return false;
  return PushRecord(static_cast<uint32_t>(element), op, surface, copy, groupId);
}

bool PushGroupBox(UndoOp op, int surface, int group) {
  if (surface < 1 || surface > 4 || group < 1 || group > freedata::GroupLimit || !freedata::GroupTable.Allocated())
    return false;
  const freedata::TPdata& g = freedata::GroupTable.At(group, surface);
  // The box travels in the fields of an element copy: extremes in X1 to Y2, corner in Param1 and
  // Param2. Whatever replays the record must read them the same way.
  freedata::FreeDataElement c{};
  c.X1 = g.MinX;
  c.Y1 = g.MinY;
  c.X2 = g.MaxX;
  c.Y2 = g.MaxY;
  c.Param1 = g.CornerX;
  c.Param2 = g.CornerY;
  return PushRecord(static_cast<uint32_t>(group), op, surface, c);
}

bool PushBlockCellValues(UndoOp op, int surface, int column, int row, int level, const block::BlockCell& cell) {
  if (!block::ValidSurface(surface) || !block::ValidCell(column, row) || level < 0 || level >= block::kLevels)
    return false;
  // The record's subject is 0 for a block cell, so its column, row and level are found only in
  // this copy.
  freedata::FreeDataElement c{};
  c.X1 = column;
  c.Y1 = row;
  c.X2 = level;
  c.Y2 = cell.Part;
  c.Param1 = cell.OrientationCode;
  c.Param2 = cell.OffsetCode;
  return PushRecord(0, op, surface, c);
}

bool PushBlockCell(UndoOp op, int surface, int column, int row, int level) {
  if (!block::ValidSurface(surface) || !block::ValidCell(column, row) || level < 0 || level >= block::kLevels)
    return false;
  return PushBlockCellValues(op, surface, column, row, level, block::BlockGrid().Cell(surface, level, column, row));
}

SnapshotOrigin SnapshotOriginOf(int generation) {
  const std::vector<uint8_t>& m = UndoStore.SnapshotOrigins;
  if (generation < 0 || static_cast<size_t>(generation) >= m.size()) return SnapshotOrigin::Unknown;
  return static_cast<SnapshotOrigin>(m[static_cast<size_t>(generation)]);
}

void MarkSnapshotOrigin(int generation, SnapshotOrigin origin) {
  if (generation < 0) return;
  std::vector<uint8_t>& m = UndoStore.SnapshotOrigins;
  if (static_cast<size_t>(generation) >= m.size()) {
    // A generation past the end already reads as Unknown, so the list need not grow for it.
    if (origin == SnapshotOrigin::Unknown) return;
    m.resize(static_cast<size_t>(generation) + 1, 0);
  }
  m[static_cast<size_t>(generation)] = static_cast<uint8_t>(origin);
}

void EndUndoGroup() { UndoStore.UndoGroupId += 1; }

void SetUndoControls(bool enabled) {
  if (Controls.SetUndoControls) Controls.SetUndoControls(enabled);
}

void SetRedoControls(bool enabled) {
  if (Controls.SetRedoControls) Controls.SetRedoControls(enabled);
}

void EnableUndoUi() {
  SetUndoControls(true);
  SetRedoControls(false);
}

void ResetUndoHistory() {
  History& u = UndoStore;
  // The records are not erased; with UndoTop and RedoLimit both at 1 none of them can be reached,
  // and later pushes overwrite them.
  u.UndoGroupId = u.RedoLimit = u.UndoTop = u.SnapshotGeneration = u.HighestSnapshotGeneration = 1;
  u.UndoTrimCapacity = 4000;
  freedata::ForgetGroupChanges();
  SetUndoControls(false);
}

void TrimUndoHistory() {
  History& u = UndoStore;
  if (u.UndoTop <= u.UndoTrimCapacity) return;
  // At the default trim capacity, UndoTop 4001 becomes 2001, while 4000 is left alone. DropOldest
  // also lowers RedoLimit to the new UndoTop, so this belongs after a command's pushes, when
  // nothing is left to redo.
  DropOldest(u.UndoTrimCapacity / 2);
}

}  // namespace undo
