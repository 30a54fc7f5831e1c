#pragma once
// One user action whose undo records share one group id, so that it undoes
// as one step: a sub-operation that advanced the group is joined back to
// the action's group, and the group advances once when the action ends,
// if anything was recorded.
namespace sheets {

class ActionUndoGroup {
 public:
  ActionUndoGroup();
  void Join();
  void End();

 private:
  int group_, top_;
};

}  // namespace sheets
