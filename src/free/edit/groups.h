#pragma once
// Groups of Free Mode elements: making a group of the selection, taking the
// selected groups apart by one level, the chains of nested groups, and the
// press on a corner mark of the selected group.
#include <string>

namespace freedata {
class GroupChangeRecorder;
}

namespace freeedit {

// Group numbers run 1 .. kHighestGroup: a chain holds three digits per number.
constexpr int kHighestGroup = 999;

// Three-digit text of a group number (7 gives "007").
std::string GroupText(int n);

// Makes one group of the selection of surface s. Its undo record is a step
// of its own, or joins the step of the operation that groups its result.
// Elements before from are not looked at (a caller that knows none of them
// is selected, such as a reader grouping the copies it has just made).
void GroupSelection(int s, bool ownUndoStep = true, int from = 1);
// Dissolves the selected groups by one level; each group is an undo step of
// its own, or, with ownUndoStep false, joins the step of the command that
// ungroups on its way.
void UngroupSelection(int s, bool ownUndoStep = true);
// Ungroups until no selected group is left (what Delete and Cut need before
// they remove the selection).
void UngroupAllSelected(int s);
// change (when given) keeps what is written, for the undo record.
void ReleaseNestedGroups(int s, int k, const std::string& oldChain, freedata::GroupChangeRecorder* change = nullptr);
void AppendEnclosingGroup(int s, const std::string& oldText, const std::string& newText,
                          freedata::GroupChangeRecorder* change = nullptr);
// 1 .. 4 the corner of the selected group under the click, -1 a corner of a
// group holding a load-list record, 0 no corner drag.
int GroupHitTest(int s, int x, int y);

}  // namespace freeedit
