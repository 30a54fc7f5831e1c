// The click that applies the drag of one picked element.
#include "free/edit/element_drag.h"

#include <algorithm>

#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/element_shift.h"
#include "free/edit/groups.h"
#include "free/edit/move_offset.h"
#include "free/edit/reshape.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_move.h"
#include "free/edit/selection_transfer.h"
#include "free/edit/slots.h"
#include "free/edit/undo_records.h"
#include "free/feedback/handle_preview.h"
#include "free/geometry/snap_search.h"
#include "free/geometry/snap_state.h"
#include "free/ghost/drag_ghost.h"
#include "free/select/describe.h"
#include "free/select/window_select.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "undo/undo_snapshot.h"
#include "model/vertex_chain.h"

namespace freeedit {
namespace {

freeinput::FreeModeState& F() { return freeinput::Free; }

void Repaint(int s) { block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth); }

void OverviewShape(int s, int e, int mode) {
  if (!sheets::Ctl.OverviewShown || !Hooks.DrawOverviewShape || !St().ValidIndex(e)) return;
  const freedata::FreeDataElement& x = El(s, e);
  Hooks.DrawOverviewShape(x.Kind, e, mode, x.X1, x.Y1, x.X2, x.Y2, x.Param1, x.Param2, x.Param3, x.Param4, x.Param5);
}

// The closing steps of a drag that did not end in a body move.
void Closing(int w, SavedSheetPen& pen) {
  if (WorkSurface(w)) OverviewShape(w, Current(w), 1);
  F().DragMode = 0;
  pen.Restore();
  F().GhostErased = true;
}

int RunLength(int s, int head) { return FillRunEnd(s, head) - head; }

// Refuses a copy or transfer that its window cannot hold, with a message.
bool Fits(int s, const freedata::FreeDataElement& e, int rows) {
  if (!RoomFor(s, rows)) return ReportElementLimit(), false;
  if (e.Kind == 51 && FreeTextSlots(s) < 1) return ReportTextSlotLimit(), false;
  if (e.Kind == 99 && FreeImageSlots(s) < 1) return ReportImageSlotLimit(), false;
  if (IsTable(e) && FreeTableIndexes() < 1) return ReportTableLimit(), false;
  return true;
}

// The new place of a body move within the window: the offset of the click
// from the press point, as the ghost showed it, or the object snap point
// found near the ghost.
struct Placement {
  int64_t dx = 0, dy = 0;
  bool extraPoint = false;  // the extra point (words 8, 10) of a word-6 11 element follows
};

enum class SnapClass { Box, Arc, Other };

SnapClass SnapClassOf(int k) {
  switch (k) {
    case 3: case 4: case 10: case 20: case 21: case 27: case 103: case 104: case 105: case 106: case 110: case 111:
    case 120: case 121: case 122: case 123: case 152: case 153: case 154: case 155: case 156: case 165:
      return SnapClass::Box;
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 37: case 38: case 107: case 108: case 119:
    case 124: case 125: case 151: case 160: case 166: case 168: case 24: case 28: case 29: case 167: case 169:
      return SnapClass::Arc;
    default:
      return SnapClass::Other;
  }
}

Placement Place(int w, int x, int y, const freedata::FreeDataElement& e, bool copy) {
  Placement p;
  // Where the drag ghost stands: its first corner on the grid when grid
  // snap is on.
  const MoveOffset landing = DragLandingAt(w, w, x, y, e, GridSnapOn());
  p.dx = landing.dx;
  p.dy = landing.dy;
  if (!ObjectSnapOn()) {
    p.extraPoint = e.Param3 == 11 && !F().EdgeHit;
    return p;
  }
  // Where the ghost stands: the landed corners in window pixels.
  const int64_t ax = WinX(w, e.X1 + p.dx), ay = WinY(w, e.Y1 + p.dy);
  const int64_t bx = WinX(w, e.X2 + p.dx), by = WinY(w, e.Y2 + p.dy);
  const int64_t width = static_cast<int64_t>(e.X2) - e.X1, height = static_cast<int64_t>(e.Y2) - e.Y1;
  const SnapClass c = SnapClassOf(e.Kind);
  const bool centred = c != SnapClass::Other;
  const int64_t rx = centred ? (ax + bx) / 2 : ax, ry = centred ? (ay + by) / 2 : ay;
  const int64_t hw = centred ? width / 2 : 0, hh = centred ? height / 2 : 0;
  auto find = [&](int64_t px, int64_t py) {
    freegeom::Snap.SnapFound = 0;
    freegeom::FindSnapPoint(w, static_cast<int>(px), static_cast<int>(py));
    const bool found = freegeom::Snap.SnapFound;
    freegeom::Snap.SnapFound = 0;
    return found;
  };
  auto eraseGhost = [&] {
    freeghost::DrawElementDragGhost(w, x, y);
  };
  if (find(rx, ry) && !copy) {
    eraseGhost();
    p.dx = freegeom::Snap.SnapPointX - hw - e.X1;
    p.dy = freegeom::Snap.SnapPointY - hh - e.Y1;
  } else if (find(bx, by)) {
    eraseGhost();
    p.dx = freegeom::Snap.SnapPointX - static_cast<int64_t>(e.X2);
    p.dy = freegeom::Snap.SnapPointY - static_cast<int64_t>(e.Y2);
  }
  (void)width;
  (void)height;
  return p;
}

// Moves the element to its new place; an element whose word 6 is 11 takes
// its extra point (words 8, 10) along when it was grabbed inside.
void Translate(freedata::FreeDataElement& e, const Placement& p) {
  const freedata::FreeDataElement src = e;
  TranslateElement(src, e, p.dx, p.dy);
  if (p.extraPoint) {
    e.LineStyle = Word32(src.LineStyle + p.dx);
    if (e.Kind != 65) e.Param5 = Word32(src.Param5 + p.dy);
  }
}

// The table question: do the elements inside the table move with it?
void AskTableContents(int w, freedata::FreeDataElement& table) {
  if (freeinput::Free.SelectedCount < 1 || table.Param3 != 0) return;
  freeselect::WindowSelect(w, 1);
  if (freeinput::Free.SelectedCount < 1) return;
  Edit.ModalBusy = 1;
  const plat::MbAnswer a = plat::MessageBox(
      QStringLiteral("移動しようとする表オブジェクトの内部に含まれている\r\nフリーモードのオブジェクトも同時に移動しますか？"),
      plat::MbButtons::YesNo, plat::MbIcon::Warning);
  Edit.ModalBusy = 0;
  table.Param3 = a == plat::MbAnswer::Yes ? 1 : 2;
}

// The erase of the old place of a moved element, by kind.
void EraseOldPlace(int w, int old, int kind) {
  freedata::FreeDataElement& o = El(w, old);
  auto box = [&] { FillWindowRectOfBox(w, o.X1, o.Y1, o.X2, o.Y2, 100); };
  if (kind == 50 || kind == 51) {
    EraseElementBox(w, old, 1);
    EraseDragBox(w, 1);
    return;
  }
  const int8_t state = o.State;
  o.State = 1;
  Draw(w, old, 10, 0);
  o.State = state;
  if ((kind == 3 && (o.Param3 == 16 || o.Param3 == 17)) || kind == 4 || kind == 10 || kind == 20) {
    box();
  } else if (kind >= 151 && kind <= 156) {
    // Fill runs are not erased here: their old picture stays until the sheet is repainted.
  } else {
    Draw(w, old, 0, 1);
  }
}

// Draws the element at its new place: its place painted first, without its
// line style, then drawn as the picked element.
void DrawNewPlace(int w, int e) {
  freedata::FreeDataElement& x = El(w, e);
  const int kind = x.Kind;
  const int32_t style = x.LineStyle;
  x.LineStyle = 0;
  if (kind != 50 && kind != 51) Draw(w, e, 0, 1);
  if (kind == 50 && x.Param3 >= 100) EraseElementBox(w, e, 1);
  x.LineStyle = style;
  if (kind >= 151 && kind <= 156) block::RedrawSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
  else Draw(w, e, 10, 1);
}

void MoveWithinWindow(int w, int x, int y, int e, SavedSheetPen& pen) {
  const int savedCurrent = Current(w), savedCount = Count(w);
  const bool copy = CopyModeOn();
  freedata::FreeDataElement& cur = El(w, e);
  const int kind = cur.Kind;
  const bool table = IsTable(cur);
  const bool fill = kind == 180;
  auto end = [&] {
    pen.Restore();
    F().GhostErased = true;
    Current(w) = savedCurrent;
  };
  // What the drop needs, before anything changes.
  const int rows = fill ? RunLength(w, e) : 1;
  if (copy && !Fits(w, cur, rows)) return end();
  const bool wallCopy = copy && IsWall(cur);
  const int records = wallCopy ? kWholeSurfaceRecords : fill || !copy ? 2 : 1;
  const bool recorded = undo::ReserveUndo(records);
  const freedata::FreeDataElement before = cur;
  if (recorded) {
    if (fill) undo::PushSnapshot(copy ? undo::OpSnapCopyStart : undo::OpSnapBefore, w,
                                 copy ? undo::kSnapSelected : undo::kSnapAll, 1, nullptr);
    else if (wallCopy) RecordWholeSurfaceBefore(w);
    undo::EnableUndoUi();
  }
  const int scratch = Count(w);
  // 1. The copy stays at the old place, in the next free row.
  if (copy && kind != 85) {
    if (kind != 50 && kind != 51) ClearSelection(w);
    cur.State = 0;
    El(w, scratch) = cur;
    El(w, SpareRow()) = cur;
    freedata::FreeDataElement& c = El(w, scratch);
    if (kind == 51) TakeTextSlot(w, c, SlotText(w, cur.Param1));
    if (kind == 99) TakeImageSlot(w, c, SlotImage(w, cur.Param4));
    if (table) DuplicateTable(c);
  }
  // 2. The new place.
  const Placement place = Place(w, x, y, cur, copy);
  if (!freedata::IsVertexChainKind(kind) && !fill && !(table && Edit.TableMoveWithContents)) Translate(cur, place);
  // 3. A closed-region fill moves with its run.
  if (fill && !copy) {
    Edit.SelectionBox = {cur.X2, cur.Param1, cur.Y2, cur.Param2};
    EraseSelectionBox(w);
    ShiftElement(w, e, e, place.dx, place.dy, ShiftRules{});
  }
  freeselect::DescribeElement(e, w);
  // 5. The table question.
  if (!copy && table) AskTableContents(w, cur);
  F().InputStep = 0;

  if (!copy) {
    // 7. The old image off, the new one on.
    F().DragMode = 0;
    if (fill) {
      Edit.SelectionBox = {cur.X2, cur.Param1, cur.Y2, cur.Param2};
      EraseSelectionBox(w);
      block::RedrawSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
    } else {
      EraseOldPlace(w, scratch, kind);
    }
    if (table) {
      // The table's corners fit its edges; what lies inside follows it.
      const freeinput::MeasureBox old{before.X1, before.X2, before.Y1, before.Y2};
      FitTableFrame(cur);
      Edit.SelectionBox = old;
      EraseSelectionBox(w);
      Edit.TableMovedFlag = 1;
      Edit.TableMoveOffsetX = Word32(place.dx);
      Edit.TableMoveOffsetY = Word32(place.dy);
      if (!Edit.TableMoveWithContents) freeselect::WindowSelect(w, 1);
      if (F().ShiftHeld || F().ShiftCtrlHeld)
        F().MoveAxis = std::llabs(place.dy) >= std::llabs(place.dx) ? 2 : 0;
      Edit.MovedTableIndex = e;
      if (cur.Param3 % 10 == 1) {
        Edit.MovingTableContents = 1;
        // A table that moves with its contents is moved by the selection move.
        if (Edit.TableMoveWithContents) cur.State = 1;
        freeinput::MoveVectorState& mv = F().MoveVector;
        mv.SourceSurface = mv.TargetSurface = w;
        Edit.TableContentsCall = 1;
        MoveCopySelection(w, x, y);
        Edit.TableContentsCall = 0;
      }
      if (F().SelectedCount >= 1 && cur.Param3 % 10 == 0) cur.Param3 = cur.Param3 / 10 * 10 + 2;
      Edit.MovingTableContents = 0;
      ClearSelection(w);
    }
    if (!fill) DrawNewPlace(w, e);
    sheets::Doc(w).Modified = true;
    if (recorded && !fill) {
      // The records of a table's contents, if any, come first; then the
      // element's own pair, unless the selection move recorded the table.
      if (!Edit.TableMoveWithContents) {
        undo::PushElementCopy(undo::OpElementBefore, w, e, before);
        PushUnselected(undo::OpElementAfter, w, e);
      }
      undo::TrimUndoHistory();
      undo::EndUndoGroup();
    } else if (recorded && fill) {
      undo::PushSnapshot(undo::OpSnapAfter, w, undo::kSnapAll, 1, nullptr);
      undo::EndUndoGroup();
    }
  } else if (fill) {
    // 8. The copy of a closed-region fill: its whole run behind the last element.
    const int first = Count(w);
    for (int r = 0; r < rows; ++r) {
      const int t = Count(w);
      El(w, t) = El(w, e + r);
      ShiftRules rules;
      rules.copy = true;
      ShiftElement(w, e + r, t, place.dx, place.dy, rules);
      El(w, t).State = 1;
      Count(w) += 1;
    }
    if (recorded) {
      undo::PushSnapshot(undo::OpSnapAppended, w, undo::kSnapAll, first, nullptr);
      undo::EndUndoGroup();
    }
    sheets::Doc(w).Modified = true;
  } else {
    // 9. The copy of any other element.
    if (!app::Commands.RepeatCopyMode) F().DragMode = 0;
    freedata::FreeDataElement& c = El(w, scratch);
    c.State = 1;
    if (kind != 50 && kind != 51) {
      const int32_t style = c.LineStyle;
      c.LineStyle = 0;
      Draw(w, scratch, 0, 1);
      c.LineStyle = style;
      Draw(w, scratch, 1, 1);
    }
    c.State = 0;
    Draw(w, e, 1, 1);
    if (kind == 50 || kind == 51) app::Commands.CopyCount += 1;
    Count(w) += 1;
    sheets::Doc(w).Modified = true;
    // The picked index keeps the element at the old place; the new index
    // holds the element at the new place.
    const int n = Count(w) - 1;
    El(w, SpareRow()) = El(w, n);
    El(w, n) = El(w, e);
    El(w, e) = El(w, SpareRow());
    if (recorded && !wallCopy) {
      PushUnselected(undo::OpElementAdded, w, n);
      undo::EndUndoGroup();
      undo::TrimUndoHistory();
    }
    if (app::Commands.CopyMode) {
      if (Hooks.ResetSheetCursors) Hooks.ResetSheetCursors();
      if (kind != 50 && kind != 51) {
        freedata::FreeDataElement& x2 = El(w, e);
        const int32_t style = x2.LineStyle;
        x2.LineStyle = 0;
        Draw(w, e, 0, 1);
        x2.LineStyle = style;
        Draw(w, e, 10, 1);
      } else {
        Edit.LastPickedElement = 0;
      }
      F().ElementDrag = false;
    }
    if (wallCopy && IsWall(El(w, n))) {
      El(w, SpareRow()) = El(w, n);
      for (int i = n - 1; i >= 1; --i) El(w, i + 1) = El(w, i);
      El(w, 1) = El(w, SpareRow());
      if (recorded) {
        RecordWholeSurfaceAfter(w, n);
        undo::EndUndoGroup();
      }
    }
  }
  // 10.
  OverviewFollow(w);
  OverviewShape(w, e, 1);
  // 11.
  if (copy)
    for (int i = 1; i < savedCount; ++i)
      if (El(w, i).State == 1) El(w, i).State = 0;
  if (El(w, e).Param3 == 11) Repaint(w);
  if (Edit.TableMovedFlag) {
    F().SelectedCount = 1;
    F().ElementDrag = false;
    Edit.LastPickedElement = e;
    Repaint(w);
    app::Commands.CopyMode = 0;
    app::Commands.RepeatCopyMode = 0;
  }
  Edit.TableMovedFlag = 0;
  if (copy && app::Commands.CopyMode) app::Commands.CopyMode = 0;
  end();
}

// A body drag that ends in another window: the element moves or is copied
// into that window's drawing, at its drawing scale. Returns false when the
// drop is declined.
bool MoveToWindow(int S, int T, int x, int y, int e) {
  const freedata::FreeDataElement& src = El(S, e);
  if (S == T || sheets::Doc(S).FileName == sheets::Doc(T).FileName || src.Kind == 85) return false;
  if (src.Kind == 180) {
    plat::MessageBox(QStringLiteral("閉領域ハッチング図形はファイル間の移動・複写はできません\r\n"
                                    "(KORVAL2内部処理用の右クリック)コピー・貼り付けで実施してください"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    return false;
  }
  if (!Fits(T, src, 1)) return false;
  const bool copy = CopyModeOn();
  const bool recorded = undo::ReserveUndo(copy ? 1 : 2);
  const int n = Count(T);
  freedata::FreeDataElement& c = El(T, n);
  c = src;
  Current(T) = n;
  if (c.Kind == 51) TakeTextSlot(T, c, SlotText(S, src.Param1));
  if (c.Kind == 99) TakeImageSlot(T, c, SlotImage(S, src.Param4));
  if (IsTable(c)) DuplicateTable(c);
  El(S, e).State = 1;
  // The element lands under the mouse at the target's scale, about the press point.
  const MoveOffset o = DragLandingAt(S, T, x, y, src, GridSnapOn());
  TransformIntoTarget(src, c, o);
  if (c.Kind == 76) {
    // Its text point keeps its offset from the first corner.
    c.Param5 = Word32(static_cast<int64_t>(c.X1) + src.Param5 - src.X1);
    c.LineStyle = Word32(static_cast<int64_t>(c.Y1) + src.LineStyle - src.Y1);
  }
  c.Layer = static_cast<uint8_t>(std::clamp(sheets::Doc(T).WriteLayer, 1, 255));
  F().InputStep = 0;
  freeselect::DescribeElement(n, T);
  if (!copy) {
    F().DragMode = 0;
    if (recorded) PushUnselected(undo::OpElementDeleted, S, e);
    freedata::FreeDataElement& gone = El(S, e);
    const bool table = IsTable(gone);
    gone.State = -1;
    // A table's cells are not taken away by drawing it in the paper colour:
    // its area is painted over first, as its deletion does.
    if (table) {
      Edit.SelectionBox = {gone.X1, gone.X2, gone.Y1, gone.Y2};
      EraseSelectionBox(S);
    }
    // The source window shows its drawing without the element: no marks of
    // the pick (a rounded box's rounding handle with them), and what lay
    // under it, grid dots too, drawn again.
    Repaint(S);
    if (gone.Kind == 51 && !freedata::TextTable.used.empty() && gone.Param1 >= 1 &&
        gone.Param1 <= freedata::LastTextSlot)
      freedata::TextTable.Used(gone.Param1, S) = 0;
    if (gone.Kind == 99 && gone.Param4 >= 0 && gone.Param4 < kImageSlots) sheets::Doc(S).ImageUsed[gone.Param4] = 0;
    sheets::Doc(S).Modified = true;
    F().SelectedCount = 1;
    if (c.Kind == 50 || c.Kind == 51) EraseDragBox(T, 1);
    Edit.LastPickedElement = n;
    Draw(T, n, 10, 1);
    Count(T) += 1;
    sheets::Doc(T).Modified = true;
    if (recorded) {
      PushUnselected(undo::OpElementAdded, T, n);
      undo::EndUndoGroup();
    }
  } else {
    if (!app::Commands.RepeatCopyMode) F().DragMode = 0;
    c.State = 0;
    Draw(T, n, 1, 1);
    sheets::Doc(T).Modified = true;
    Count(T) += 1;
    if (recorded) {
      PushUnselected(undo::OpElementAdded, T, n);
      undo::EndUndoGroup();
    }
    El(S, e).State = 0;
    if (app::Commands.CopyMode) {
      if (c.Kind == 50 || c.Kind == 51) {
        EraseDragBox(T, 1);
        Draw(T, n, 1, 1);
      }
      El(S, e).State = 1;
      Draw(S, e, 10, 0);
      Draw(S, e, 1, 1);
      El(S, e).State = 0;
      El(T, n).State = 1;
      Draw(T, n, 10, 1);
      Edit.LastPickedElement = n;
      app::Commands.CopyMode = 0;
      if (Hooks.ResetSheetCursors) Hooks.ResetSheetCursors();
      F().ElementDrag = false;
    }
  }
  undo::EnableUndoUi();
  OverviewFollow(T);
  OverviewShape(T, n, 1);
  sheets::Doc(T).Modified = true;
  return true;
}

}  // namespace

void ApplyElementDrag(int w, int x, int y) {
  Edit.TableMovedFlag = Edit.TableMoveWithContents = Edit.MovingTableContents = 0;
  freeinput::MoveVectorState& mv = F().MoveVector;
  const int S = mv.SourceSurface, T = mv.TargetSurface;
  if (!WorkSurface(w) || !WorkSurface(S) || !WorkSurface(T) || Edit.ModalBusy || !St().Allocated()) return;
  SavedSheetPen pen;
  const int dragMode = F().DragMode;
  // A handle is dropped in the window it was picked in; a click in another
  // window takes the preview off (where the last mouse move drew it) and
  // ends the drag.
  if (dragMode >= 2 && w != S) {
    freefeedback::DrawHandleDragPreview(S, F().Feedback[2], F().Feedback[3]);
    F().ElementDrag = false;
    return Closing(S, pen);
  }
  // The picked element is the current element of the window it was picked in.
  const int e = Current(S);
  if (!St().ValidIndex(e) || e < (app::Commands.PrintRangeEdit ? 0 : 1) || e >= Count(S)) return Closing(w, pen);
  const bool copy = CopyModeOn();
  freedata::FreeDataElement& cur = El(S, e);
  // 3.
  if (IsTable(cur)) Edit.TableMoveWithContents = cur.Param3 == 1 && !copy ? 1 : 0;
  // 4. A vertex chain is copied as a selection.
  if (freedata::IsVertexChainKind(cur.Kind) && dragMode == 1 && copy) {
    MoveCopySelection(w, x, y);
    return;
  }
  // 5. A copied closed-region fill takes its whole run and leaves its groups.
  if (copy && freedata::GroupTable.Allocated()) {
    bool any = false;
    for (int i = 1; i < Count(S); ++i) {
      const freedata::FreeDataElement& h = El(S, i);
      if (!TakesPart(h) || h.Kind != 180) continue;
      any = true;
      const int rows = RunLength(S, i);
      for (int r = i; r < i + rows; ++r) El(S, r).State = 1;
    }
    if (any) {
      UngroupSelection(S);
      for (int i = 1; i < Count(S); ++i)
        if (TakesPart(El(S, i)) && El(S, i).Kind == 180) El(S, i).GroupNo = 0;
    }
  }
  // 6.-7.
  freegeom::Snap.SnapFound = 0;
  if (!copy) OverviewShape(S, e, 0);
  if (dragMode == 1) {
    if (S == w) return MoveWithinWindow(w, x, y, e, pen);
    if (MoveToWindow(S, w, x, y, e)) {
      pen.Restore();
      F().GhostErased = true;
      return;
    }
    return Closing(S, pen);
  }
  if (dragMode >= 2) ReshapeElement(S, x, y);
  Closing(S, pen);
}

}  // namespace freeedit
