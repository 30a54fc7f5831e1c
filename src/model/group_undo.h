#pragma once
// What one group record changed: the group entries and the group words of
// the elements, each before and after. Grouping and ungrouping fill one
// change per record and undo and redo write back exactly those values, so
// a step never touches an element or group it did not change. The record
// names its change by an id kept in word 6 of its undo copy, which travels
// with the record when the history is trimmed; 0 means no change was kept
// (a record written without one is replayed by the group marks alone).
#include <map>
#include <vector>

#include "model/element_store.h"
#include "model/group_table.h"

namespace freedata {

struct GroupChange {
  struct Entry {
    int group = 0;
    TPdata before, after;
  };
  struct Member {
    int element = 0;
    int groupBefore = 0, groupAfter = 0;
  };
  int surface = 0;
  std::vector<Entry> groups;
  std::vector<Member> elements;
};

// Collects one change while an operation runs: Group(g) and Element(j) are
// called before the first write to that entry; Finish reads the values the
// operation left and keeps the change.
class GroupChangeRecorder {
 public:
  explicit GroupChangeRecorder(int surface) { change_.surface = surface; }
  void Group(int g);
  void Element(int j);
  // Stores the change and returns its id (never 0).
  int Finish();

 private:
  GroupChange change_;
  std::map<int, size_t> groupAt_;
  std::map<int, size_t> elementAt_;
};

// The change kept under id, or nullptr.
const GroupChange* FindGroupChange(int id);
// Undo (before) or redo (after): writes the kept values back. A group that
// was selected comes back unselected (undo and redo clear the selection
// first). The element count is left alone.
void ApplyGroupChange(const GroupChange& c, bool after);
// Forgets every kept change (the history was emptied).
void ForgetGroupChanges();

// Word 6 of the undo copy of a group record.
inline int& GroupChangeIdWord(FreeDataElement& copy) { return copy.Param3; }

}  // namespace freedata
