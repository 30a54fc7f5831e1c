// Finishing and cancelling Free Mode input: the point-list figure is
// stamped or taken back, and the pending operations and their feedback
// are taken down.
#include <algorithm>
#include <cmath>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/element_commit.h"
#include "free/edit/element_drag.h"
#include "free/edit/element_kinds.h"
#include "free/edit/paste_drop.h"
#include "free/edit/selection_clear.h"
#include "free/feedback/feedback_state.h"
#include "free/feedback/handle_preview.h"
#include "free/ghost/drag_ghost.h"
#include "free/ghost/group_ghost.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "free/render/element_normalise.h"
#include "model/fitting_settings.h"
#include "model/generator_state.h"
#include "model/command_state.h"
#include "model/environment.h"
#include "model/table_state.h"
#include "undo/undo_snapshot.h"

namespace freeinput {
namespace {

using freeedit::Count;
using freeedit::Current;
using freeedit::El;

void Repaint(int w) { block::RepaintSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth); }

// The dragged element drawn again where it stayed, under its handle marks:
// the marks are XOR, so they come off before the element is drawn over
// them and go on again after (drawn over, the lines through them would
// cover the marks' crossings).
void RedrawUnderMarks(int w, int e) {
  freeedit::Draw(w, e, 10, 0);
  freeedit::Draw(w, e, 10, 1);
}

// The window a point-list figure belongs to, else w.
int FigureWindow(int w) { return sheets::ValidSurface(Input.FigureSurface) ? Input.FigureSurface : w; }

// Removes the undo record that stored element e of surface s, found by
// what it is rather than by its position, with its element copy.
void RemoveAddedRecord(int s, int e) {
  undo::History& h = undo::UndoStore;
  if (h.records.empty()) return;
  for (int r = h.UndoTop - 1; r >= 1; --r) {
    const undo::UndoRecord& rec = h.records[static_cast<size_t>(r)];
    if (rec.Op != undo::OpElementAdded || rec.Surface != s || rec.Subject != static_cast<uint32_t>(e)) continue;
    for (int k = r; k + 1 < h.UndoTop; ++k) {
      h.Record(k) = h.Record(k + 1);
      undo::UndoCopy(k) = undo::UndoCopy(k + 1);
    }
    h.UndoTop -= 1;
    h.Record(h.UndoTop) = undo::UndoRecord{};
    h.RedoLimit = h.UndoTop;
    return;
  }
}

// Takes the last `n` stored vertices of the figure back.
void DropLastVertices(int s, int n) {
  for (int k = 0; k < n && Input.FigureStored > 0; ++k) {
    const int e = Input.FigureFirst + Input.FigureStored - 1;
    if (e <= 0 || e >= Count(s)) break;
    RemoveAddedRecord(s, e);
    freedata::FreeDataElement& el = El(s, e);
    el.Kind = 0;
    el.State = 0;
    if (e == Count(s) - 1) Count(s) = e;
    Input.FigureStored -= 1;
  }
  Current(s) = Input.FigureStored > 0 ? Input.FigureFirst + Input.FigureStored - 1 : std::max(1, Count(s) - 1);
  if (Input.FigureStored == 0) {
    freeedit::Edit.LastPickedElement = 0;
    Free.SelectedCount = 0;
  }
}

void StampChain(int s, int first, int n) {
  for (int k = 1; k <= n; ++k) {
    freedata::FreeDataElement& v = El(s, first + k - 1);
    v.Param2 = n;
    if (freeedit::Edit.ImageClipMode == 0) v.Param4 = 0;  // a clip outline keeps its image link
  }
  if (n <= 2) return;
  freedata::FreeDataElement& third = El(s, first + 2);
  if (sheets::Ctl.CloseFigure) third.Param3 = 1;
  if (sheets::Ctl.CloseWithArrow) {
    third.Param3 = 2;
    const freedata::FreeDataElement& f = El(s, first);
    const freedata::FreeDataElement& l = El(s, first + n - 1);
    const int64_t mx = (static_cast<int64_t>(l.X1) + f.X1) / 2, my = (static_cast<int64_t>(l.Y1) + f.Y1) / 2;
    const double th = std::atan2(static_cast<double>(l.Y1) - f.Y1, static_cast<double>(l.X1) - f.X1);
    third.X2 = Narrow(mx - Round(std::cos(M_PI / 2 - th) * 1200.0));
    third.Y2 = Narrow(my + Round(std::sin(M_PI / 2 - th) * 1200.0));
  }
}

// Whether the history since the figure began holds more than the
// additions of its own vertices: a command between its clicks (the arrow
// keys on its selected vertices) recorded copies of them, which an undo
// and redo would give back without what the finish writes into them.
bool RecordedBetweenClicks(int s, int first, int n) {
  const undo::History& h = undo::UndoStore;
  for (int r = std::max(1, Input.FigureStartUndoTop); r < h.UndoTop; ++r) {
    const undo::UndoRecord& rec = h.records[static_cast<size_t>(r)];
    const int e = static_cast<int>(rec.Subject);
    if (rec.Op != undo::OpElementAdded || rec.Surface != s || e < first || e >= first + n) return true;
  }
  return false;
}

// The chain settled at the finish (its count in every vertex, its closing,
// its normal form). Where a command between the clicks recorded the
// vertices, the rewrite is recorded too, in the figure's last undo step.
void SettleChain(int s, int first, int n, bool normalise) {
  const bool record = RecordedBetweenClicks(s, first, n) && undo::ReserveUndo(2);
  const int32_t group = undo::UndoStore.UndoTop > 1 ? undo::UndoStore.Record(undo::UndoStore.UndoTop - 1).GroupId
                                                    : undo::kCurrentGroup;
  if (record) undo::PushSnapshot(undo::OpSnapBefore, s, undo::kSnapAll, first, nullptr, group);
  StampChain(s, first, n);
  // The whole chain is settled as a file gives it back (a filled
  // spline or cloud of two vertices holds no fill).
  if (normalise) freerender::NormaliseElement(s, first, Count(s));
  if (record) undo::PushSnapshot(undo::OpSnapAfter, s, undo::kSnapAll, first, nullptr, group);
}

}  // namespace

void ClearSheetHint(int w) {
  if (w < 1 || w > 4) return;
  if (InHooks.ClearSheetHint) InHooks.ClearSheetHint(w);
}

void HideInPlaceEditors(int w) {
  if (w < 1 || w > 4) return;
  if (InHooks.HideInPlaceEditors) InHooks.HideInPlaceEditors(w);
}

void FinishPolyline(int w) {
  w = FigureWindow(w);
  if (!sheets::ValidSurface(w)) return;
  const int t = FreeToolCode;
  int n = Input.FigureStored;
  const int first = Input.FigureFirst;
  const bool valid = n > 0 && first > 0 && first + n <= Count(w);
  if (IsPointListTool(t) && t != 12 && t != 171) {
    if (valid && n >= 2) {
      SettleChain(w, first, n, true);
      if (freeedit::Edit.ImageClipMode != 0) freeedit::CancelImageProcessing(w, 1);
      for (int i = 1; i <= 4; ++i)
        if (SameDrawing(i, w)) freeedit::Draw(i, first, 10, 1);
    }
    undo::UndoStore.UndoGroupId += 1;
  } else if (t == 12 || t == 171) {
    if (valid && (n == 2 || n == 3)) {
      // An incomplete curve is taken back.
      block::SetSheetPenColor(2);
      DropLastVertices(w, n);
      Repaint(w);
    } else if (valid && n > 3) {
      if (n % 2 == 1) {
        DropLastVertices(w, 1);
        n -= 1;
      }
      SettleChain(w, first, n, false);
      freeedit::Draw(w, first, 10, 1);
      undo::UndoStore.UndoGroupId += 1;
    }
  } else if (t == 180) {
    undo::UndoStore.UndoGroupId += 1;
  } else {
    ToggleBandEverywhere();
  }
  Free.ChainVertexNumber = 0;
  Current(w) = 1;
  sheets::Ctl.CloseFigure = false;
  sheets::Ctl.CloseWithArrow = false;
  Free.InputStep = 0;
  ClearSheetHint(w);
  sheets::Ctl.FinishByMenu = false;
  Free.GhostErased = true;
  Input.RubberBandState = {0, 0};
  Input.FigureSurface = 0;
  Input.FigureStored = 0;
  Input.FigureFirst = 0;
}

void CancelLastPoint(int w) {
  w = FigureWindow(w);
  if (!sheets::ValidSurface(w) || Free.ChainVertexNumber <= 1) return;
  if (Free.ChainVertexNumber == 2) {
    // Back to one point: the head vertex goes with the second one.
    DropLastVertices(w, Input.FigureStored);
    Free.ChainVertexNumber = 1;
  } else {
    DropLastVertices(w, 1);
    Free.ChainVertexNumber -= 1;
  }
  Repaint(w);
  ToggleBandIn(w);
}

void CancelAllPoints(int w) {
  w = FigureWindow(w);
  if (!sheets::ValidSurface(w)) return;
  DropLastVertices(w, Input.FigureStored);
  if (Input.FigureStartCount >= 1 && Input.FigureStartCount <= Count(w)) {
    for (int i = Input.FigureStartCount; i < Count(w); ++i)
      if (El(w, i).Kind == 0) El(w, i).State = 0;
  }
  undo::UndoStore.UndoGroupId = Input.FigureStartUndoGroup > 0 ? Input.FigureStartUndoGroup : undo::UndoStore.UndoGroupId;
  Free.ChainVertexNumber = 0;
  Free.InputStep = 0;
  Free.SelectionState = 0;
  ClearSheetHint(w);
  const int tool = FreeToolCode;
  FreeToolCode = -1;  // nothing left to stamp or erase
  FinishPolyline(w);
  FreeToolCode = tool;
  undo::UndoStore.UndoGroupId = Input.FigureStartUndoGroup > 0 ? Input.FigureStartUndoGroup : undo::UndoStore.UndoGroupId;
  Repaint(w);
}

void CancelFreeModeOperation(int w) {
  if (!sheets::ValidSurface(w)) return;
  // An open sheet-name editor ends too, in every window: a sheet switch
  // comes through here, and the editor named the sheet it leaves.
  if (InHooks.HideRenameEditors) InHooks.HideRenameEditors();
  Input.ClipAreaMode = Input.BitmapAreaMode = 0;
  // A palette template waiting to be placed is given up.
  generators::Generators.FittingTemplatePlacement = 0;
  generators::Generators.ColumnPaletteActive = 0;
  generators::Fittings.FittingPaletteActive = false;
  const bool pasting = Free.PasteDrag;
  // A part given up leaves no white masks behind on the parts drawn later.
  freeedit::EndFreePlacement();
  Free.PartPlacementPending = Free.PartPlacementDrag = false;
  if (!FreeModeFlag) {
    // The paste buffer stops following the mouse in Block Mode too: a part
    // picked for free placement arms it there, and the next click on the
    // sheet would drop it whatever that click was meant for.
    if (pasting) {
      Free.PasteDrag = false;
      generators::ServicePoleAnnotationPending = 0;
      tables::PasteEndedWithoutDrop();
      Free.GhostErased = true;
    }
    if (InHooks.CancelBlockTools) InHooks.CancelBlockTools();
    return;
  }
  FinishPendingInput();
  if (pasting) {
    freeghost::EraseMoveGhost(w);
    Free.PasteDrag = false;
    // A cancelled service pole writes no texts at a later drop.
    generators::ServicePoleAnnotationPending = 0;
    tables::PasteEndedWithoutDrop();
    Free.GhostErased = true;
    return;
  }
  if (Input.GroupMovePending) {
    freeghost::DrawGroupGhost(w, Free.Feedback[0], Free.Feedback[1]);
    Input.GroupMovePending = 0;
    Free.GhostErased = true;
    return;
  }
  if (app::Commands.CopyMode || app::Commands.RepeatCopyMode) {
    const int target = Free.MoveVector.TargetSurface;
    if (Input.CopyJustDropped && sheets::ValidSurface(target) && Count(target) > 1) {
      El(target, Count(target) - 1).State = 1;
      if (app::Commands.RepeatCopyMode) freeedit::Draw(target, Count(target) - 1, 10, 1);
    }
    Input.CopyJustDropped = 0;
    app::Commands.CopyMode = 0;
    app::Commands.RepeatCopyMode = 0;
    if (InHooks.SetAllSheetCursors) InHooks.SetAllSheetCursors(0);
    if (Free.SelectionState > 0) {
      // Only a ghost on the screen is erased: after a repaint the erase would draw it anew.
      if (Input.CopyCommandStage != -1 && !Free.RepaintedUnderGhost[static_cast<size_t>(w)])
        freeghost::DrawMoveGhost(w, Free.Feedback[2], Free.Feedback[3]);
      Free.SelectionState = 2;
    } else {
      if (Input.CopyCommandStage != -1)
        freeghost::DrawElementDragGhost(w, Free.Feedback[0], Free.Feedback[1]);
      Free.ElementDrag = false;
      Free.RepaintedUnderGhost[static_cast<size_t>(w)] = false;
    }
    if (Input.ChainMoveFlag && Input.CopyCommandStage > 1) RefreshSelectedElements(SourceSurface());
    Free.GhostErased = true;
    Input.RubberBandState = {0, 0};
    Input.CopyCommandStage = 0;
    return;
  }
  if (Free.SelectionState == 3) {
    freeghost::EraseMoveGhost(w);
    Free.SelectionState = 2;
    Free.GhostErased = true;
    Input.RubberBandState = {0, 0};
    return;
  }
  if (Input.WindowSelectStage == 1) {
    // The frame is taken off the window it is drawn in, where the first
    // corner was set, whichever window the cancel comes from.
    const int drawnIn = SourceSurface();
    if (sheets::ValidSurface(drawnIn) && sheets::Doc(drawnIn).FileOpen)
      DrawSelectFrameXor(drawnIn, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
    Free.SelectionState = 0;
    Input.WindowSelectStage = 0;
    Free.WindowSelectDrag = false;
    Free.GhostErased = true;
    Input.RubberBandState = {0, 0};
    freeedit::ClearSelection(w);
    return;
  }
  if (FreeToolCode == 51) {
    FreeToolCode = Input.ToolBeforeText;
    return;
  }
  if (Free.ElementDrag) {
    const int e = Current(w);
    const bool valid = e > 0 && e < Count(w);
    if (Free.DragMode == 1) {
      // A character or text follows the mouse written in full, which the
      // frame of a plain call does not take away: it is painted over as a
      // mouse move does, and the sheet under it drawn again.
      const int dk = valid ? El(w, e).Kind : 0;
      const bool fullText = (dk == 50 || (dk == 51 && app::Environment.KA[17] == 0)) && !Free.GhostErased &&
                            !Free.RepaintedUnderGhost[static_cast<size_t>(w)];
      if (fullText) {
        Free.GhostPhase = 0;
        freeghost::DrawElementDragGhost(w, Free.Feedback[2], Free.Feedback[3]);
        Free.GhostPhase = 2;
        block::RedrawSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
      } else if (!Free.GhostErased) {
        // Off the window the pointer carried it to, and only while it is on
        // the screen there: after a repaint the erase would draw it anew.
        const int g = sheets::ValidSurface(Input.GhostSurface) ? Input.GhostSurface : w;
        if (!Free.RepaintedUnderGhost[static_cast<size_t>(g)])
          freeghost::DrawElementDragGhost(g, Free.Feedback[0], Free.Feedback[1]);
      }
      if (valid) {
        const int k = El(w, e).Kind;
        if (k == 50 || k == 51) {
          freeedit::EraseElementBox(w, e, 0);
          freeedit::Draw(w, e, 10, 1);
        } else {
          RedrawUnderMarks(w, e);
        }
      }
      Free.RepaintedUnderGhost[static_cast<size_t>(w)] = false;
    } else {
      freefeedback::EraseWithOutlineKeys([&] { freefeedback::DrawHandleDragPreview(w, Free.Feedback[0], Free.Feedback[1]); });
      if (valid) {
        RedrawUnderMarks(w, e);
        freeedit::Draw(w, e, 1, 0);
      }
    }
    Free.ElementDrag = false;
    ClearSheetHint(w);
    HideInPlaceEditors(w);
    Free.GhostErased = true;
    Input.RubberBandState = {0, 0};
  }
}

void EndDragOfSelection(int w) {
  if (!sheets::ValidSurface(w)) return;
  if (Free.ElementDrag || Free.SelectionState == 3) CancelFreeModeOperation(w);
}

void EndOperationBegunIn(int w) {
  if (!sheets::ValidSurface(w)) return;
  const bool windowSelection = (Input.WindowSelectStage == 1 || Free.SelectionState == 1) && SourceSurface() == w;
  const bool figure = Free.InputStep > 0 && Free.SurfaceOfInput == w;
  const bool moved = (Free.SelectionState == 3 || Free.ElementDrag) && Free.MoveVector.SourceSurface == w;
  if (!windowSelection && !figure && !moved) return;
  CancelFreeModeOperation(w);
  // What the cancel leaves for a window it cannot reach any more.
  if (windowSelection) {
    Free.SelectionState = 0;
    Input.WindowSelectStage = 0;
    Free.WindowSelectDrag = false;
  }
  if (figure) Free.InputStep = 0;
  if (moved) {
    Free.ElementDrag = false;
    if (Free.SelectionState == 3) Free.SelectionState = 0;
  }
  Free.GhostErased = true;
}

}  // namespace freeinput
