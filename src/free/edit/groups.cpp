/*
 * Groups the selection of a surface, dissolves groups and finds the corner mark under the mouse.
 * Nesting is kept as text in a group's chain: three digits for its own number, then three for each
 * group around it, the outermost last. Elements point to a group through GroupNo, and a group in
 * State 1 is a selected one. Grouping appends a number to the chains of the enclosed groups and
 * ungrouping cuts it off again. Both note rows in a change recorder before altering them and store
 * its id in the undo record at the end.
 */
#include "free/edit/groups.h"

#include <algorithm>
#include <cstdlib>

#include "free/edit/edit_common.h"
#include "free/edit/selection_bounds.h"
#include "model/group_table.h"
#include "model/group_undo.h"
#include "platform/message_box.h"
#include "model/undo_store.h"

namespace freeedit {
namespace {

freedata::TPdata& G(int g, int s) { return freedata::GroupTable.At(g, s); }

// The length test comes first, since for a shorter s the subtraction would wrap around.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The same call puts the marks up and takes them down, so it has to run once for a change of
// selection, with the box still the one that was drawn.
void ToggleMarks(int s, const freedata::TPdata& p) {
  DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
}

int Elements(int s) { return std::min(Count(s), St().MaxFreeData); }

}  // namespace

// Pads to three digits: 7 gives 007, 42 gives 042. The chain code cuts its text in steps of three,
// so a number above 999 would not fit.
std::string GroupText(int n) {
  std::string t = std::to_string(n);
  if (t.size() < 3) t.insert(0, 3 - t.size(), '0');
  return t;
}

// Extends the chains of groups nested inside oldText when that group itself goes into newText.
// Chains of three digits are passed over: the caller extends the enclosed group's own chain.
void AppendEnclosingGroup(int s, const std::string& oldText, const std::string& newText,
                          freedata::GroupChangeRecorder* change) {
  if (!WorkSurface(s) || !freedata::GroupTable.Allocated()) return;
  for (int i = 1; i < freedata::GroupLimit; ++i) {
    freedata::TPdata& p = G(i, s);
    if (p.Chain.size() < 6) continue;
    const std::string last = p.Chain.substr(p.Chain.size() - 3);
    // A chain that already ends with the new number is left alone, so the number isn't appended
    // twice.
    if (last == newText) continue;
    if (last != oldText) continue;
    if (change) change->Group(i);
    p.Chain += newText;
  }
}

// Makes a new group of the selection from element `from` on. A group number is free when its chain
// is empty.
void GroupSelection(int s, bool ownUndoStep, int from) {
  if (!WorkSurface(s) || !St().Allocated() || !freedata::GroupTable.Allocated()) return;
  int g = 0;
  for (int i = 1; i <= kHighestGroup; ++i)
    if (G(i, s).Chain.empty()) {
      g = i;
      break;
    }
  if (g == 0) {
    plat::MessageBox(QStringLiteral("グループ化は%1個までです").arg(kHighestGroup), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  int& highest = freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)];
  highest = std::max(highest, g);
  Edit.SelectionBox.Clear();
  from = std::max(from, 1);
  SelectionBounds(s, 0, from);
  // SelectionBounds has just renewed this count along with the box. A group needs at least two
  // selected items.
  if (freeinput::Free.SelectedCount < 2) return;
  const freeinput::MeasureBox b = Edit.SelectionBox;
  if (b.MinX == kEmptyBox || b.MinY == kEmptyBox || b.MaxX == 0 || b.MaxY == 0) return;
  const bool record = !Edit.DropInProgress && !Edit.ImportInProgress;
  if (record && !undo::ReserveUndo(1)) return;
  // Everything the grouping writes is kept for its undo record: the new
  // group, the groups it encloses and the group words of its members
  // (which may have named another group before).
  freedata::GroupChangeRecorder change(s);
  change.Group(g);
  freedata::TPdata& p = G(g, s);
  p.MinX = b.MinX;
  p.MinY = b.MinY;
  p.MaxX = b.MaxX;
  p.MaxY = b.MaxY;
  p.CornerX = b.MaxX;
  p.CornerY = b.MinY;
  p.State = 1;
  // Remembers where the undo record went, because the change id can be written into it only after
  // the last change. 0 means that there is no record.
  int recordAt = 0;
  if (record && undo::PushGroupBox(undo::OpGroupCreated, s, g)) {
    recordAt = undo::UndoStore.UndoTop - 1;
    if (ownUndoStep) undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  const std::string own = GroupText(g);
  p.Chain = own;
  Edit.FlipGroupNumber = g;
  for (int j = from; j < Elements(s); ++j) {
    freedata::FreeDataElement& e = El(s, j);
    if (e.Kind == 85 || e.State != 1) continue;
    if (e.Kind == 50) Draw(s, j, 10, 1);
    if (e.Kind == 51 && Edit.TextCopyFlag == 0) Edit.TextCopyFlag = 1;
    change.Element(j);
    e.GroupNo = g;
  }
  for (int k = 1; k < freedata::GroupLimit; ++k) {
    if (k == g) continue;
    freedata::TPdata& q = G(k, s);
    if (q.State != 1) continue;
    change.Group(k);
    q.State = 0;
    ToggleMarks(s, q);
    // This has to run before q's own chain grows, because it looks for q's old text. When group 5
    // goes into group 7, a nested 002005 first becomes 002005007, and then 005 becomes 005007.
    AppendEnclosingGroup(s, q.Chain, own, &change);
    q.Chain += own;
  }
  if (recordAt > 0) freedata::GroupChangeIdWord(undo::UndoCopy(recordAt)) = change.Finish();
  DrawBoxCornerMarks(s, b.MinX, b.MinY, b.MaxX, b.MaxY, b.MaxX, b.MinY);
  Edit.LastGroupNumber = g;
}

// Takes the dissolved group k off the chains it ended. With k = 7, 002005007 becomes 002005 and
// gets State -7, while 005007 becomes 005, is outermost again and is selected with its marks
// shown. oldChain has to be a single number of three digits.
void ReleaseNestedGroups(int s, int k, const std::string& oldChain, freedata::GroupChangeRecorder* change) {
  if (!WorkSurface(s)) return;
  const int pen = block::SheetPens.SheetPenColorIndex;
  for (int i = 1; i < freedata::GroupLimit; ++i) {
    freedata::TPdata& p = G(i, s);
    if (p.Chain.size() < 6 || !EndsWith(p.Chain, oldChain) || oldChain.size() != 3) continue;
    if (change) change->Group(i);
    p.Chain.resize(p.Chain.size() - 3);
    p.State = -k;
    if (p.Chain.size() == 3) {
      p.State = 1;
      ToggleMarks(s, p);
    }
  }
  for (int j = 1; j < Elements(s); ++j) {
    freedata::FreeDataElement& e = El(s, j);
    if (e.GroupNo != k) continue;
    if (change) change->Element(j);
    // The negative number keeps the former group readable while the element no longer matches k.
    e.GroupNo = -k;
    // A temporarily locked member keeps its lock, and a deleted one stays
    // deleted (undo of its deletion is another step).
    if (e.Deleted()) continue;
    if (e.State != 10) e.State = 1;
    if (e.Kind == 50 || e.Kind == 51) {
      Draw(s, j, 10, 1);
    } else {
      block::SetSheetPenColor(2);
      Draw(s, j, 2, 1);
    }
  }
  block::SetSheetPenColor(pen);
}

// Dissolves the selected groups in rising order, with one undo record for each. State is read as
// the loop goes, so a nested group of a higher number that is released on the way is dissolved in
// the same call.
void UngroupSelection(int s, bool ownUndoStep) {
  if (!WorkSurface(s) || !St().Allocated() || !freedata::GroupTable.Allocated()) return;
  for (int k = 1; k < freedata::GroupLimit; ++k) {
    freedata::TPdata& p = G(k, s);
    if (p.State != 1) continue;
    if (!undo::ReserveUndo(1)) return;
    freedata::GroupChangeRecorder change(s);
    change.Group(k);
    p.State = 0;
    ToggleMarks(s, p);
    // Copied because the chain is cleared before ReleaseNestedGroups, which searches the other
    // chains for this text.
    const std::string old = p.Chain;
    const bool pushed = undo::PushGroupBox(undo::OpGroupDissolved, s, k);
    p.Chain.clear();
    undo::EnableUndoUi();
    ReleaseNestedGroups(s, k, old, &change);
    // The record pushed above is still the top one here, as ReleaseNestedGroups pushes none of its
    // own.
    if (pushed) freedata::GroupChangeIdWord(undo::UndoCopy(undo::UndoStore.UndoTop - 1)) = change.Finish();
    if (ownUndoStep) undo::EndUndoGroup();
  }
}

void UngroupAllSelected(int s) {
  if (!WorkSurface(s) || !freedata::GroupTable.Allocated()) return;
  auto anySelected = [s] {
    for (int k = 1; k < freedata::GroupLimit; ++k)
      if (G(k, s).State == 1) return true;
    return false;
  };
  // Each pass releases the nested groups of those it dissolves; a nested
  // group of a lower number waits for the next pass.
  for (int pass = 0; pass < freedata::GroupLimit && anySelected(); ++pass) UngroupSelection(s);
}

// Returns 0 for no corner, 1 to 4 for the corner hit, or -1 when a selected member of a group has
// kind 255. The coordinates are window pixels.
int GroupHitTest(int s, int x, int y) {
  if (s < 1 || s > 4) s = 1;
  if (!freedata::GroupTable.Allocated() || !St().Allocated()) return 0;
  int result = 0;
  for (int g = 1; g < freedata::GroupLimit && result == 0; ++g) {
    const freedata::TPdata& p = G(g, s);
    if (p.State != 1) continue;
    const int64_t x1 = WinX(s, p.MinX), y1 = WinY(s, p.MinY);
    const int64_t x2 = WinX(s, p.MaxX), y2 = WinY(s, p.MaxY);
    const int64_t x3 = WinX(s, p.CornerX), y3 = WinY(s, p.CornerY);
    // The fourth corner lies opposite the stored one. With x from 10 to 50, y from 20 to 80 and
    // the stored corner at (50, 20), it comes out at (10, 80).
    const int64_t x4 = x1 + x2 - x3, y4 = y1 + y2 - y3;
    // Hits within 3 pixels of the corner on both axes.
    auto near = [&](int64_t cx, int64_t cy) { return std::llabs(x - cx) < 4 && std::llabs(y - cy) < 4; };
    // Where corners overlap the later test wins.
    if (near(x1, y1)) result = 1;
    if (near(x3, y3)) result = 2;
    if (near(x2, y2)) result = 3;
    if (near(x4, y4)) result = 4;
    if (result > 0) Edit.CornerDragGroup = g;
  }
  int selected = 0;
  for (int g = 1; g < freedata::GroupLimit; ++g) {
    // A second selected group refuses the corner drag, even when the mouse is on no mark.
    if (G(g, s).State != 1 || ++selected < 2) continue;
    Edit.GroupCornerRefused = 1;
    result = 0;
    break;
  }
  if (result > 0) {
    for (int j = 1; j < Elements(s); ++j) {
      const freedata::FreeDataElement& e = El(s, j);
      if (e.State >= 1 && e.State != 10 && e.Kind == 255 && e.GroupNo > 0) {
        result = -1;
        break;
      }
    }
  }
  if (!Edit.GroupCornerRefused && result > 0) {
    for (int j = 1; j < Elements(s); ++j) {
      const freedata::FreeDataElement& e = El(s, j);
      // A selected element outside any group also refuses the drag, and it becomes the current
      // element of the surface.
      if (e.State == 1 && e.GroupNo == 0) {
        Edit.GroupCornerRefused = 1;
        result = 0;
        Current(s) = j;
        break;
      }
    }
  }
  return result;
}

}  // namespace freeedit
