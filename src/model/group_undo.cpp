/*
 * Keeps the before and after values of group edits in one process-wide map, under ids counting up
 * from 1. A recorder takes the old values as groups and elements are announced, Finish adds the
 * values the operation left and moves the change into the map, and ApplyGroupChange writes one
 * side back. Forgetting the changes does not restart the ids, so an old id cannot find a newer
 * change.
 */
#include "model/group_undo.h"

#include <algorithm>

namespace freedata {
namespace {

struct Kept {
  int nextId = 1;
  std::map<int, GroupChange> changes;
};

Kept& K() {
  static Kept k;
  return k;
}

}  // namespace

void GroupChangeRecorder::Group(int g) {
  // A repeated call is ignored, so before keeps the value from ahead of the first write.
  if (groupAt_.count(g) || !GroupTable.Allocated()) return;
  groupAt_[g] = change_.groups.size();
  change_.groups.push_back({g, GroupTable.At(g, change_.surface), {}});
}

void GroupChangeRecorder::Element(int j) {
  if (elementAt_.count(j) || !FreeDataStore.ValidIndex(j)) return;
  elementAt_[j] = change_.elements.size();
  change_.elements.push_back({j, FreeDataStore.At(change_.surface, j).GroupNo, 0});
}

int GroupChangeRecorder::Finish() {
  for (GroupChange::Entry& e : change_.groups) e.after = GroupTable.At(e.group, change_.surface);
  for (GroupChange::Member& m : change_.elements) m.groupAfter = FreeDataStore.At(change_.surface, m.element).GroupNo;
  Kept& k = K();
  const int id = k.nextId++;
  // The change is moved out, so a recorder is good for one Finish.
  k.changes[id] = std::move(change_);
  return id;
}

const GroupChange* FindGroupChange(int id) {
  const auto it = K().changes.find(id);
  return it == K().changes.end() ? nullptr : &it->second;
}

void ApplyGroupChange(const GroupChange& c, bool after) {
  if (!GroupTable.Allocated() || !FreeDataStore.Allocated() || c.surface < 1 || c.surface > 4) return;
  for (const GroupChange::Entry& e : c.groups) {
    TPdata& d = GroupTable.At(e.group, c.surface);
    d = after ? e.after : e.before;
    if (d.State == 1) d.State = 0;
  }
  for (const GroupChange::Member& m : c.elements)
    if (FreeDataStore.ValidIndex(m.element))
      FreeDataStore.At(c.surface, m.element).GroupNo = after ? m.groupAfter : m.groupBefore;
}

void ForgetGroupChanges() { K().changes.clear(); }

}  // namespace freedata
