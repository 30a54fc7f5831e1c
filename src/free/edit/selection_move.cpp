/*
 * Ends a move or copy of the selection by shifting the elements, or duplicates of them, to the
 * drop point. MoveCopySelection works out the offset, hands a drop on another window to
 * TransferSelection, and otherwise counts the whole job in a Plan, so that limits and undo room
 * are checked before any element is shifted or duplicated. One loop then shifts, draws and records
 * each element, after which group boxes, the grouping of copies and the wall order are settled.
 * Copies are appended behind the old elements, and the later steps rely on finding them there.
 */
#include "free/edit/selection_move.h"

#include <algorithm>
#include <vector>

#include "model/block_state.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/element_shift.h"
#include "free/edit/groups.h"
#include "free/edit/move_offset.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_transfer.h"
#include "free/edit/slots.h"
#include "free/edit/undo_records.h"
#include "free/input/free_input.h"
#include "free/select/window_select.h"
#include "model/group_table.h"
#include "parts/target_pens.h"
#include "undo/undo_snapshot.h"
#include "model/vertex_chain.h"

namespace freeedit {
namespace {

freeinput::MoveVectorState& Mv() { return freeinput::Free.MoveVector; }

// The last decimal digit of Param3 decides: 1 or 21 means the contents go along, 12 does not.
bool IsTableWithContents(const freedata::FreeDataElement& e) { return IsTable(e) && e.Param3 % 10 == 1; }

// What a drop within one window will do, counted before anything changes.
struct Plan {
  // These counts size the undo reservation and the limit checks, so they have to match what the
  // element loop really does.
  int participants = 0;  // elements that take part (vertex records one by one)
  int copies = 0, texts = 0, images = 0, tables = 0, walls = 0;
  int inPlace = 0;       // OLE containers, which a copy moves
  bool anyText = false;
  int groups = 0;        // selected groups and the groups nested in them
  bool hatch = false;
};

// Finds the groups whose chain ends in this group's own number. For group 7 a chain "012007"
// matches; a chain of a single number is too short to be nested.
std::vector<int> NestedGroups(int s, int g) {
  std::vector<int> out;
  const std::string& chain = freedata::GroupTable.At(g, s).Chain;
  if (chain.size() < 3) return out;
  const std::string own = chain.substr(0, 3);
  for (int k = 1; k < freedata::GroupLimit; ++k) {
    const std::string& c = freedata::GroupTable.At(k, s).Chain;
    if (k != g && c.size() > 5 && c.compare(c.size() - 3, 3, own) == 0) out.push_back(k);
  }
  return out;
}

Plan MakePlan(int w, int n, bool copy) {
  Plan p;
  for (int i = 1; i < n; ++i) {
    const freedata::FreeDataElement& e = El(w, i);
    if (!TakesPart(e)) continue;
    ++p.participants;
    if (e.Kind == 180) p.hatch = true;
    if (e.Kind == 51) p.anyText = true;
    if (copy && e.Kind == 85) ++p.inPlace;
    // Kind 85 is moved even by a copy, so it takes no new row and is counted under inPlace
    // instead.
    if (!copy || e.Kind == 85) continue;
    ++p.copies;
    if (e.Kind == 51) ++p.texts;
    if (e.Kind == 99) ++p.images;
    if (IsTable(e)) ++p.tables;
    if (IsWall(e)) ++p.walls;
  }
  if (copy) {
    // The records of a copied closed-region run are copied one by one.
    for (int i = 1; i < n; ++i) {
      const freedata::FreeDataElement& e = El(w, i);
      if (!TakesPart(e) || e.Kind != 180) continue;
      for (int r = i + 1; r < FillRunEnd(w, i); ++r)
        if (!TakesPart(El(w, r))) ++p.copies, ++p.participants;
    }
  } else if (freedata::GroupTable.Allocated()) {
    for (int g = 1; g < freedata::GroupLimit; ++g)
      if (freedata::GroupTable.At(g, w).State == 1) p.groups += 1 + static_cast<int>(NestedGroups(w, g).size());
  }
  return p;
}

// The selection box while the loop runs, in linear time: what lies before
// the element in hand as it is now, the element itself, what comes after it
// as it was, and the selected groups.
struct RunningBox {
  // Has one entry more than there are rows, so the entry after the last element exists and is an
  // empty box.
  std::vector<freeinput::MeasureBox> suffix;  // suffix[i]: participants from i on
  freeinput::MeasureBox prefix;
  freeinput::MeasureBox groups;
  // Has to run before the first element is shifted, because the suffix boxes hold the old places.
  void Start(int w, int n) {
    suffix.assign(static_cast<size_t>(n) + 1, freeinput::MeasureBox{});
    for (int i = n - 1; i >= 1; --i) {
      suffix[static_cast<size_t>(i)] = suffix[static_cast<size_t>(i) + 1];
      if (TakesPart(El(w, i))) AddElementExtent(El(w, i), suffix[static_cast<size_t>(i)]);
    }
    if (!freedata::GroupTable.Allocated()) return;
    for (int g = 1; g < freedata::GroupLimit; ++g) {
      const freedata::TPdata& p = freedata::GroupTable.At(g, w);
      if (p.State != 1) continue;
      // Each group corner is passed off as a kind 5 element, whose extent is the bare point X1,
      // Y1.
      freedata::FreeDataElement corners{};
      for (const auto& [x, y] : {std::pair{p.MinX, p.MinY}, std::pair{p.MaxX, p.MaxY}, std::pair{p.CornerX, p.CornerY}}) {
        corners.Kind = 5;
        corners.X1 = x;
        corners.Y1 = y;
        AddElementExtent(corners, groups);
      }
    }
  }
  static void Merge(freeinput::MeasureBox& a, const freeinput::MeasureBox& b) {
    a.MinX = std::min(a.MinX, b.MinX);
    a.MaxX = std::max(a.MaxX, b.MaxX);
    a.MinY = std::min(a.MinY, b.MinY);
    a.MaxY = std::max(a.MaxY, b.MaxY);
  }
  // Gives the box as it stands once element i is shifted: finished elements, i at its present
  // place, the untouched rest and the groups.
  freeinput::MeasureBox At(int w, int i, int n) const {
    freeinput::MeasureBox b = prefix;
    if (TakesPart(El(w, i))) AddElementExtent(El(w, i), b);
    if (i + 1 <= n) Merge(b, suffix[static_cast<size_t>(i) + 1]);
    Merge(b, groups);
    return b;
  }
  // Called when the loop is through with row i; a copy adds the new row t as well.
  void Done(int w, int i, int t) {
    if (TakesPart(El(w, i))) AddElementExtent(El(w, i), prefix);
    if (t != i && TakesPart(El(w, t))) AddElementExtent(El(w, t), prefix);
  }
};

// Puts a copied wall first in the drawing order.
void WallToFront(int w, int c) {
  const freedata::FreeDataElement wall = El(w, c);
  El(w, SpareRow()) = wall;
  for (int i = c - 1; i >= 1; --i) El(w, i + 1) = El(w, i);
  El(w, 1) = El(w, SpareRow());
}

void ShiftGroupBoxes(int w, const MoveOffset& o, bool record) {
  auto shift = [&](int g) {
    freedata::TPdata& p = freedata::GroupTable.At(g, w);
    // Two records per group box, before and after, which is what the plan reserves for each group.
    if (record) undo::PushGroupBox(undo::OpGroupBoxBefore, w, g);
    p.MinX = Word32(p.MinX + o.dx);
    p.MaxX = Word32(p.MaxX + o.dx);
    p.CornerX = Word32(p.CornerX + o.dx);
    p.MinY = Word32(p.MinY + o.dy);
    p.MaxY = Word32(p.MaxY + o.dy);
    p.CornerY = Word32(p.CornerY + o.dy);
    if (record) undo::PushGroupBox(undo::OpGroupBoxAfter, w, g);
  };
  for (int g = 1; g < freedata::GroupLimit; ++g) {
    freedata::TPdata& p = freedata::GroupTable.At(g, w);
    if (p.State != 1) continue;
    shift(g);
    // The old marks were taken off before the move, so this XOR draw makes them appear at the new
    // corners. Nested groups are shifted without marks.
    DrawBoxCornerMarks(w, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
    for (int k : NestedGroups(w, g)) shift(k);
  }
}

// Each way out of MoveCopySelection after the pen is saved goes through here, so copy mode, the
// pen and the undo group are closed on refusals too.
void ExitSteps(SavedSheetPen& pen) {
  if (app::Commands.CopyMode) {
    app::Commands.CopyMode = 0;
    if (Hooks.ResetSheetCursors) Hooks.ResetSheetCursors();
  }
  pen.Restore();
  // The contents of a moved table are one step with the table.
  if (!Edit.TableContentsCall) undo::EndUndoGroup();
}

}  // namespace

void RedrawElementRun(int w, int e, int skipPlainRuns) {
  if (!WorkSurface(w) || !St().ValidIndex(e)) return;
  const freedata::FreeDataElement& r = El(w, e);
  // Param1 is the vertex's place in its chain, counted from 1: element 14 with Param1 = 3 belongs
  // to a run that starts at 12.
  const int first = std::max(1, e - std::max(1, r.Param1) + 1);
  const int n = std::max(1, freedata::ChainRunLength(w, first, Count(w)));
  if (r.Param3 != 16 && r.Param3 != 17) {
    if (skipPlainRuns) return;
    for (int i = first; i < first + n; ++i) {
      Draw(w, i, 10, 0);
      Draw(w, i, 0, 1);
    }
    return;
  }
  freeinput::MeasureBox b;
  for (int i = first; i < first + n; ++i) {
    freedata::FreeDataElement p{};
    p.Kind = 5;
    p.X1 = El(w, i).X1;
    p.Y1 = El(w, i).Y1;
    AddElementExtent(p, b);
  }
  FillWindowRect(w, static_cast<int>(WinX(w, b.MinX) - 10), static_cast<int>(WinY(w, b.MinY) - 10),
                 static_cast<int>(WinX(w, b.MaxX) + 10), static_cast<int>(WinY(w, b.MaxY) + 10));
}

void MoveCopySelection(int w, int x, int y) {
  freeinput::MoveVectorState& mv = Mv();
  if (!WorkSurface(w) || !WorkSurface(mv.SourceSurface) || !WorkSurface(mv.TargetSurface) || !St().Allocated()) return;
  SavedSheetPen pen;
  const int S = mv.SourceSurface;
  const bool copy = CopyModeOn();
  const bool freeMode = freeinput::FreeModeFlag != 0;
  const int tool = block::BlockMode.BlockToolMode;

  // 3. The offset: the drop point through the view origin, minus the start,
  // minus the grid-snap correction the ghost applied.
  MoveOffset o;
  if (freeMode) {
    o = DropOffset(w, x, y, mv.FromX, mv.FromY, 1.0, GridSnapOn());
    mv.ToX = Word32(DropWorldX(w, x));
    mv.ToY = Word32(DropWorldY(w, y));
  } else {
    // Outside Free Mode the end point is already in the move vector, and x and y are not used.
    o.refX = mv.FromX;
    o.refY = mv.FromY;
    o.dx = static_cast<int64_t>(mv.ToX) - mv.FromX;
    o.dy = static_cast<int64_t>(mv.ToY) - mv.FromY;
    if (tool == 11 || tool == 12) {
      o.dx += 1;
      o.dy += 1;
    }
  }

  if (S != w) {
    // Lengths are scaled between the two windows; the transfer does the whole job, so none of the
    // steps below run.
    o.factor = SizeFactorBetween(S, w, freeinput::Free.PasteSizeFactor);
    MoveLanding landing = LandingFor(o);
    if (!freeMode) landing.shiftLock = landing.stretch = false;
    TransferSelection(S, w, landing, copy);
    ExitSteps(pen);
    return;
  }

  // 7. The elements inside a table that moves with its contents join the selection.
  for (int i = 1; i < Count(w); ++i) {
    const freedata::FreeDataElement& e = El(w, i);
    if (e.State != 1 || !IsTableWithContents(e)) continue;
    Edit.MovingTableContents = 1;
    // WindowSelect takes its rectangle from these two points, here the corners of the table. This
    // has to happen before the plan is made, so that the contents are counted, and only the first
    // such table is handled.
    freeinput::Free.FigurePoints[1] = {e.X1, e.Y1};
    freeinput::Free.FigurePoints[2] = {e.X2, e.Y2};
    freeselect::WindowSelect(w, 1);
    break;
  }

  // What the drop needs, before anything changes.
  const int n = Count(w);
  // n stays fixed from here on: rows below n are the old elements, rows from n to Count(w) the
  // copies appended later.
  const Plan plan = MakePlan(w, n, copy);
  if (plan.participants == 0) {
    ExitSteps(pen);
    return;
  }
  if (copy) {
    // All four limits are tested before the first row is written, so a refused copy leaves no
    // partial result.
    if (!RoomFor(w, plan.copies)) {
      ReportElementLimit();
      ExitSteps(pen);
      return;
    }
    if (plan.texts > FreeTextSlots(w)) {
      ReportTextSlotLimit();
      ExitSteps(pen);
      return;
    }
    if (plan.images > FreeImageSlots(w)) {
      ReportImageSlotLimit();
      ExitSteps(pen);
      return;
    }
    if (plan.tables > FreeTableIndexes()) {
      ReportTableLimit();
      ExitSteps(pen);
      return;
    }
  }
  // The undo regime is fixed here, once: per element below the snapshot
  // threshold, snapshot pairs from it on, with a closed-region fill, and
  // for copied walls, which reorder the whole surface.
  const bool wallsFirst = copy && plan.walls > 0;
  const bool large = freeinput::Free.SelectedCount >= kSnapshotThreshold || plan.hatch || wallsFirst;
  // Copying three elements and one OLE container takes 3 + 2 * 1 records, plus 1 for the new
  // group, 6 in all. Moving three elements and a group with two nested ones takes 2 * 3 + 2 * 3 =
  // 12.
  int records = 0;
  if (wallsFirst) records = kWholeSurfaceRecords;
  else if (large) records = 2;
  else records = copy ? plan.copies + 2 * plan.inPlace : 2 * plan.participants + 2 * plan.groups;
  if (copy) records += 1;  // the group of the copies
  if (!undo::ReserveUndo(records)) {
    ExitSteps(pen);
    return;
  }
  undo::EnableUndoUi();

  // 4. A grabbed vertex run leaves the screen.
  if (Edit.RunGrabbed) RedrawElementRun(w, Current(w), 0);
  // 5. Group marks off; a copy deselects every group.
  if (freedata::GroupTable.Allocated()) {
    // Has to come before any box is shifted, as XOR marks only vanish at the corners where they
    // were drawn. A move keeps State 1, by which ShiftGroupBoxes finds the groups later.
    for (int g = 1; g < freedata::GroupLimit; ++g) {
      freedata::TPdata& p = freedata::GroupTable.At(g, w);
      if (p.State == 1) DrawBoxCornerMarks(w, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
      if (copy) p.State = 0;
    }
  }
  // 6. A copied closed-region fill takes its whole run, and leaves its groups.
  if (copy && plan.hatch) {
    for (int i = 1; i < n; ++i) {
      const freedata::FreeDataElement& e = El(w, i);
      if (!TakesPart(e) || e.Kind != 180) continue;
      // Selecting every record of the run makes the loop copy them one by one, as the plan
      // counted.
      for (int r = i; r < FillRunEnd(w, i); ++r) El(w, r).State = 1;
    }
    UngroupAllSelected(w);
    for (int i = 1; i < n; ++i)
      if (TakesPart(El(w, i)) && El(w, i).Kind == 180) El(w, i).GroupNo = 0;
  }

  // 9. A continuous copy back from another window starts again where it started here.
  if (Edit.ContinuousCopyCrossed) {
    // The offset is taken again from the saved start, and this has to precede the landing, which
    // is derived from it.
    mv.FromX = Edit.ContinuousCopySavedStartX;
    mv.FromY = Edit.ContinuousCopySavedStartY;
    o = freeMode ? DropOffset(w, x, y, mv.FromX, mv.FromY, 1.0, GridSnapOn())
                 : MoveOffset{static_cast<int64_t>(mv.ToX) - mv.FromX, static_cast<int64_t>(mv.ToY) - mv.FromY,
                              mv.FromX, mv.FromY, 1.0};
    Edit.CrossWindowOffsetX = Edit.CrossWindowOffsetY = 0;
    Edit.ContinuousCopyCrossed = 0;
  }
  // 10. Screen preparation.
  SelectionBounds(w, kElementsAndGroupBoxes);
  if (!Edit.RunGrabbed) EraseSelectionBox(w);
  if (!copy) {
    parts::SetTargetPenColorCode(app::Live.SheetBackgroundColor, parts::SurfaceTarget(w));
    parts::SetTargetPenStyle(0, parts::SurfaceTarget(w));
  }
  sheets::Doc(w).Modified = true;
  block::SetSheetPenColor(2);
  if (Edit.TableMovedFlag) {
    // A moved table dictates the offset, replacing the one from the drop point.
    o.dx = Edit.TableMoveOffsetX;
    o.dy = Edit.TableMoveOffsetY;
  }
  ShiftRules rules;
  rules.copy = copy;
  rules.axisHeld = freeinput::Free.ShiftHeld || freeinput::Free.ShiftCtrlHeld;
  rules.axis = freeinput::Free.MoveAxis;
  rules.stretch = freeinput::Free.AltHeld;
  rules.window = freeinput::Free.WindowSelectRect;
  rules.edgeHit = freeinput::Free.EdgeHit != 0;
  rules.scaleNum = sheets::Doc(w).ScaleNumerator;
  rules.scaleDen = sheets::Doc(w).ScaleDenominator;
  // For the group boxes only. The elements get the unlocked offset, with the axis passed along in
  // the rules.
  const MoveOffset locked = rules.axisHeld && !rules.stretch ? AxisLocked(o, rules.axis) : o;
  // A Free Mode drop lands every point as the ghost drew it.
  const MoveLanding landing = LandingFor(o);
  if (freeMode && !Edit.TableMovedFlag) {
    rules.landing = &landing;
    rules.stretch = landing.stretch;
  }

  // 11. Undo before, large selections.
  if (wallsFirst) RecordWholeSurfaceBefore(w);
  else if (large)
    undo::PushSnapshot(copy ? undo::OpSnapCopyStart : undo::OpSnapBefore, w,
                       !copy && plan.hatch ? undo::kSnapAll : undo::kSnapSelected, 1, nullptr);
  // 12.
  if (!copy) {
    Edit.SelectionDrawMode = 1;
    parts::SetTargetPenColorIndex(2, parts::SurfaceTarget(w));
  }

  // 13. The element loop.
  RunningBox box;
  // Only texts need the running box, so its setup is skipped without them.
  if (plan.anyText) box.Start(w, n);
  bool curveRun = false;
  int runEnd = 0;
  for (int i = 1; i < n; ++i) {
    freedata::FreeDataElement& e = El(w, i);
    if (!TakesPart(e)) continue;
    if (!copy && i < runEnd) continue;  // moved with its closed-region head
    if (Edit.TableMovedFlag && !Edit.TableMoveWithContents && i == Edit.MovedTableIndex) continue;
    const bool single = !large;
    if (single && (!copy || e.Kind == 85)) PushUnselected(undo::OpElementBefore, w, i);
    // t is the row that gets shifted: the element itself in a move, the first free row in a copy.
    int t = i;
    if (copy && e.Kind != 85) {
      t = Count(w);
      El(w, t) = e;
      freedata::FreeDataElement& c = El(w, t);
      // The duplicated record still names the original's text, image or table, so each copy is
      // given its own.
      if (c.Kind == 51) TakeTextSlot(w, c, SlotText(w, e.Param1));
      if (c.Kind == 99) TakeImageSlot(w, c, SlotImage(w, e.Param4));
      if (IsTable(c)) DuplicateTable(c);
    }
    const ShiftResult r = ShiftElement(w, i, t, o.dx, o.dy, rules);
    curveRun = curveRun || r.curveRun;
    if (r.runEnd) runEnd = r.runEnd;
    const freedata::FreeDataElement& moved = El(w, t);
    if (moved.Kind == 51 && !Edit.MovingTableContents) {
      // The running box replaces a new measure for each text, which would walk all elements every
      // time.
      Edit.SelectionBox = box.At(w, i, n);
      EraseSelectionBox(w);
    }
    // Chain vertices and fill records are not drawn one by one here; when a shift reports a curve
    // run, the whole sheet is repainted at the end.
    if (!freedata::IsVertexChainKind(moved.Kind) && moved.Kind < 180) {
      if (moved.LineStyle != 0) parts::SetTargetPenStyle(moved.LineStyle, parts::SurfaceTarget(w));
      Draw(w, t, 2, 1);
      if (moved.LineStyle != 0) parts::SetTargetPenStyle(0, parts::SurfaceTarget(w));
    }
    // Taken after the shift, so the record holds the final place.
    if (single) PushUnselected(copy && t != i ? undo::OpElementAdded : undo::OpElementAfter, w, t);
    if (sheets::Ctl.OverviewShown && Hooks.DrawOverviewShape) {
      if (!freedata::IsVertexChainKind(moved.Kind))
        Hooks.DrawOverviewShape(moved.Kind, t, 1, moved.X1, moved.Y1, moved.X2, moved.Y2, moved.Param1, moved.Param2,
                                moved.Param3, moved.Param4, moved.Param5);
      else if (moved.Param1 == moved.Param2)
        Hooks.DrawOverviewShape(moved.Kind, t, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    if (copy && t != i) {
      freedata::FreeDataElement& c = El(w, t);
      if (c.GroupNo != 0) {
        // A copy of a grouped element stays selected and its original is released, which prepares
        // the grouping of the copies below.
        c.State = 1;
        if (c.Kind == 50 || c.Kind == 51) Draw(w, t, 10, 0);
        else Draw(w, t, 2, 1);
        El(w, i).State = 0;
      }
      // The new row becomes part of the surface only now; until then Count(w) still names it as
      // the free row.
      Count(w) += 1;
    }
    if (plan.anyText) box.Done(w, i, t);
  }

  // 14.
  Edit.SelectionDrawMode = 0;
  if (large && copy && !wallsFirst) undo::PushSnapshot(undo::OpSnapAppended, w, undo::kSnapAll, n, nullptr);
  // 15. Group boxes follow a move.
  if (!copy && freedata::GroupTable.Allocated()) ShiftGroupBoxes(w, locked, !large);
  // 16.
  if (large && !copy) undo::PushSnapshot(undo::OpSnapAfter, w, plan.hatch ? undo::kSnapAll : undo::kSnapSelected, 1, nullptr);
  sheets::Doc(w).Modified = true;
  // 18.
  if (copy)
    for (int i = 1; i < n; ++i)
      if (El(w, i).State == 1) El(w, i).State = 0;
  // 19. A continuous copy goes on from the drop.
  if (ContinuousCopyOn()) {
    // The next copy is measured from this drop. The start is also saved in Edit, for a return
    // after a copy into another window.
    mv.FromX = mv.ToX;
    mv.FromY = mv.ToY;
    Edit.ContinuousCopySavedStartX = mv.FromX;
    Edit.ContinuousCopySavedStartY = mv.FromY;
    app::Commands.CopyCount += 1;
    block::RedrawSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
  }
  // 20. The copies of grouped elements become one new group.
  if (copy) {
    // Ungrouped copies are deselected for a moment so that GroupSelection takes only the grouped
    // ones; the loop after it selects them again.
    for (int c = n; c < Count(w); ++c)
      if (El(w, c).GroupNo == 0) El(w, c).State = 0;
    GroupSelection(w, false);
    for (int c = n; c < Count(w); ++c)
      if (El(w, c).State == 0) El(w, c).State = 1;
  }
  // 17. Copied walls go first in the drawing order (after the copies were
  // grouped, which finds them behind the old elements).
  if (wallsFirst) {
    for (int c = n; c < Count(w); ++c)
      if (IsWall(El(w, c))) WallToFront(w, c);
    // Comes after the reordering, so the record holds the final row order.
    RecordWholeSurfaceAfter(w, n);
  }
  // 21.-22.
  if (Edit.RunGrabbed && app::Commands.CopyMode) freeinput::RefreshSelectedElements(w);
  if (curveRun) block::RepaintSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
  if (sheets::Ctl.OverviewShown && Hooks.RedrawOverview) Hooks.RedrawOverview();
  // Has to stay last: it clears the copy mode that the refresh above still tests.
  ExitSteps(pen);
}

}  // namespace freeedit
