/*
 * Hands out table indexes and takes them back once nothing shows their tables. TakeTableIndex
 * draws on the set of released indexes before it advances NextTableIndex, and ReleaseTableIndexes
 * fills that set. Scans of the element store decide what may go: TablesShownOnlyBy reports tables
 * without freeing them, while PasteBufferHolds compares the buffer's old tables with its new ones
 * and releases the difference itself.
 */
#include "model/table_indexes.h"

#include <algorithm>
#include <set>
#include <vector>

#include "model/element_store.h"
#include "model/table_model.h"
#include "model/table_state.h"

namespace tables {

namespace {

// Released indexes at or above NextTableIndex are stale (the counter was
// set back, as a temporary figure does): they are handed out by counting.
void DropStale() {
  // With NextTableIndex 5 and released indexes 2, 5 and 7, only 2 stays. Otherwise 5 would be
  // handed out twice, once from the set and once by the counter.
  Tables.ReleasedTableIndexes.erase(Tables.ReleasedTableIndexes.lower_bound(std::max(0, Tables.NextTableIndex)),
                             Tables.ReleasedTableIndexes.end());
}

bool ShowsTable(const freedata::FreeDataElement& e) {
  return e.Kind == 3 && e.Param1 > 100000 && e.Param2 >= 0 && e.Param2 < kNoTable;
}

// Row 0 is skipped, and a table shown by several elements is passed to f once for each of them.
template <typename F>
void ForEachTableOf(int slot, F f) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !st.ValidSlot(slot)) return;
  const int count = std::min(st.ElementCount[static_cast<size_t>(slot)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i)
    if (const freedata::FreeDataElement& e = st.At(slot, i); ShowsTable(e)) f(e.Param2);
}

}  // namespace

int AvailableTableIndexes(int lastIndex) {
  DropStale();
  // Both ends count: with NextTableIndex 65530 and lastIndex 65533, four fresh indexes remain.
  const int fresh = std::max(0, lastIndex - std::max(0, Tables.NextTableIndex) + 1);
  return fresh + static_cast<int>(Tables.ReleasedTableIndexes.size());
}

int TakeTableIndex(int lastIndex) {
  DropStale();
  if (!Tables.ReleasedTableIndexes.empty()) {
    const int t = *Tables.ReleasedTableIndexes.begin();
    Tables.ReleasedTableIndexes.erase(Tables.ReleasedTableIndexes.begin());
    return t;
  }
  const int next = std::max(0, Tables.NextTableIndex);
  if (next > lastIndex) return -1;
  Tables.NextTableIndex = next + 1;
  return next;
}

std::vector<int> TablesShownOnlyBy(int s) {
  std::vector<int> shown;
  if (s < 1 || s > freedata::LastWritableSlot) return shown;
  ForEachTableOf(s, [&](int t) { shown.push_back(t); });
  if (shown.empty()) return shown;
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  // held runs parallel to shown, whose sorted, duplicate-free order the binary search in hold
  // relies on. If shown is 3, 7, 9 and another surface shows 7, the result is 3, 9.
  std::vector<char> held(shown.size(), 0);
  auto hold = [&](int t) {
    if (auto it = std::lower_bound(shown.begin(), shown.end(), t); it != shown.end() && *it == t)
      held[static_cast<size_t>(it - shown.begin())] = 1;
  };
  // The undo copies are not looked at: a reset clears the undo history.
  for (int other = 1; other <= freedata::kSlotCount; ++other)
    if (other != s && other != freedata::kUndoSlot) ForEachTableOf(other, hold);
  for (const int t : Tables.PasteBufferTables) hold(t);
  std::vector<int> only;
  for (size_t k = 0; k < shown.size(); ++k)
    if (!held[k]) only.push_back(shown[k]);
  return only;
}

void ReleaseTableIndexes(const std::vector<int>& indexes) {
  for (const int t : indexes) {
    // An index at or above NextTableIndex is left out because counting will reach it anyway.
    if (t == Tables.CurrentTable || t < 0 || t >= Tables.NextTableIndex) continue;
    // The cells go before the index does, so the next taker finds an empty table.
    if (TableModel.Valid(t)) TableModel.At(t) = Table{};
    Tables.ReleasedTableIndexes.insert(t);
  }
}

void PasteBufferHolds(int rows) {
  const freedata::Store& st = freedata::FreeDataStore;
  std::set<int> now;
  if (st.Allocated()) {
    rows = std::clamp(rows, 0, st.MaxFreeData);
    for (int k = 1; k <= rows; ++k)
      if (const freedata::FreeDataElement& e = st.At(freedata::kPasteSlot, k); ShowsTable(e)) now.insert(e.Param2);
  }
  std::set<int> gone;
  for (const int t : Tables.PasteBufferTables)
    if (!now.count(t)) gone.insert(t);
  // The new set is stored before the early return, so the next call compares against what the
  // buffer holds now even when nothing is freed.
  Tables.PasteBufferTables = std::move(now);
  if (gone.empty() || !st.Allocated()) return;
  // Rows past a column's extent hold no element of their own.
  for (int slot = 1; slot <= freedata::kUndoSlot && !gone.empty(); ++slot)
    for (int i = 0, end = std::min(st.Extent(slot), st.MaxFreeData + 1); i < end; ++i)
      if (const freedata::FreeDataElement& e = st.At(slot, i); ShowsTable(e)) gone.erase(e.Param2);
  ReleaseTableIndexes(std::vector<int>(gone.begin(), gone.end()));
}

}  // namespace tables
