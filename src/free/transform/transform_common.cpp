#include "free/transform/transform_common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/free_edit_state.h"
#include "free/edit/undo_records.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"
#include "model/vertex_chain.h"

namespace freetransform {

int ElementEnd(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || s < 1 || s > 4) return 0;
  return std::clamp(st.ElementCount[static_cast<size_t>(s)], 0, st.MaxFreeData + 1);
}

int ChainLength(int s, int first) {
  return std::max(1, freedata::ChainRunLength(s, first, ElementEnd(s)));
}

int32_t NormaliseAngle(int64_t a) {
  if (a < 0) a += 360;
  if (a > 359) a -= 360;
  return Clamp32(a);
}

namespace {

// The number a chain's three digits at pos give, 0 when they are not digits.
int Number(const std::string& chain, size_t pos) {
  if (chain.size() < pos + 3) return 0;
  int n = 0;
  for (size_t k = pos; k < pos + 3; ++k) {
    if (chain[k] < '0' || chain[k] > '9') return 0;
    n = n * 10 + (chain[k] - '0');
  }
  return n;
}

int First(const std::string& chain) { return Number(chain, 0); }
int Last(const std::string& chain) { return chain.size() < 3 ? 0 : Number(chain, chain.size() - 3); }

}  // namespace

GroupFamilies::GroupFamilies(int s) : s_(s), byLast_(1000) {
  if (!freedata::GroupTable.Allocated() || s < 1 || s > 4) return;
  for (int g = 1; g < freedata::GroupLimit; ++g) {
    const freedata::TPdata& p = freedata::GroupTable.At(g, s);
    if (p.State == 1) selected_.push_back(g);
    if (p.Chain.empty()) continue;
    const int last = Last(p.Chain);
    if (last > 0) byLast_[static_cast<size_t>(last)].push_back(g);
  }
}

std::vector<int> GroupFamilies::NestedIn(int g) const {
  std::vector<int> out;
  if (!freedata::GroupTable.Allocated()) return out;
  const freedata::TPdata& p = freedata::GroupTable.At(g, s_);
  if (p.Chain.empty()) return out;
  const int own = First(p.Chain);
  if (own <= 0) return out;
  for (int h : byLast_[static_cast<size_t>(own)])
    if (h != g) out.push_back(h);
  return out;
}

int GroupFamilies::Governing(int groupNo) const {
  if (groupNo < 1 || groupNo >= freedata::GroupLimit || !freedata::GroupTable.Allocated()) return 0;
  const freedata::TPdata& p = freedata::GroupTable.At(groupNo, s_);
  if (p.Chain.empty()) return 0;
  const int g = Last(p.Chain);
  return g >= 1 && g < freedata::GroupLimit ? g : 0;
}

CommandUndo::CommandUndo(int s, int count, int records, bool suspended)
    : s_(s), top_(undo::UndoStore.UndoTop), suspended_(suspended) {
  if (suspended_ || undo::UndoStore.records.empty()) {
    suspended_ = true;
    return;
  }
  large_ = count >= undo::UndoStore.SnapshotThreshold;
  // A per-element form longer than half the history would push out the
  // steps before it: such a command is recorded by its snapshots.
  if (!large_ && records > undo::UndoStore.Capacity() / 2) large_ = true;
  if (large_) return;
  perElement_ = records > 0 && undo::ReserveUndo(records);
}

void CommandUndo::Before() {
  if (large_ && !suspended_ && undo::ReserveUndo(2)) undo::PushUndo(s_, undo::OpSnapBefore);
}

void CommandUndo::ElementBefore(int i) {
  if (perElement_) undo::PushElement(undo::OpElementBefore, s_, i);
}

void CommandUndo::ElementBefore(int i, const freedata::FreeDataElement& copy) {
  if (perElement_) undo::PushElementCopy(undo::OpElementBefore, s_, i, copy);
}

void CommandUndo::ElementAfter(int i) {
  if (perElement_) freeedit::PushUnselected(undo::OpElementAfter, s_, i);
}

void CommandUndo::GroupBefore(int g) {
  if (perElement_) undo::PushGroupBox(undo::OpGroupBoxBefore, s_, g);
}

void CommandUndo::GroupAfter(int g) {
  if (perElement_) undo::PushGroupBox(undo::OpGroupBoxAfter, s_, g);
}

void CommandUndo::Finish() {
  if (finished_) return;
  finished_ = true;
  if (suspended_) return;
  if (large_ && undo::UndoStore.UndoTop != top_) undo::PushUndo(s_, undo::OpSnapAfter);
  if (undo::UndoStore.UndoTop != top_) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
}

}  // namespace freetransform
