// The Free Mode mouse move: the snap cursor, grid snapping, and exactly one
// kind of XOR feedback chosen by the input state.
#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/element_drag.h"
#include "free/feedback/feedback_state.h"
#include "free/feedback/handle_preview.h"
#include "free/feedback/rubber_band.h"
#include "free/geometry/snap_search.h"
#include "free/geometry/snap_state.h"
#include "free/ghost/drag_ghost.h"
#include "free/ghost/group_ghost.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "free/render/render_state.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/environment.h"

namespace freeinput {
namespace {

struct GridStep {
  int step, half;
};

GridStep StepOf(int zoom) {
  switch (zoom) {
    case 2: return {75, 38};
    case 3: return {50, 25};
    case 4: return {75, 38};
    case 5: return {30, 15};
    case 6: case 12: return {25, 13};
    case 10: return {15, 8};
    case 15: return {20, 10};
    case 20: case 40: return {15, 8};
    case 25: case 50: case 100: return {12, 6};
    case 30: case 60: case 120: return {10, 5};
    case 75: case 150: return {8, 4};
    case 200: return {6, 3};
    default: return {15, 8};
  }
}

int SnapAxis(int v, int w) {
  const GridStep g = w >= 1 && w <= 4 ? StepOf(sheets::View(w).ZoomDivisor) : GridStep{15, 8};
  return v % g.step < g.half ? (v / g.step) * g.step : (v / g.step + 1) * g.step;
}

// The ghost update shared by the paste, selection-move and drag ghosts.
template <typename G>
void GhostUpdate(int w, int x, int y, G ghost, bool phases) {
  Free.Feedback[0] = x;
  Free.Feedback[1] = y;
  if (Free.Feedback[0] != Free.Feedback[2] || Free.Feedback[1] != Free.Feedback[3]) {
    if (!Free.GhostErased) {
      if (phases) Free.GhostPhase = 0;
      ghost(w, Free.Feedback[2], Free.Feedback[3]);
    }
    if (phases) Free.GhostPhase = 1;
    ghost(w, Free.Feedback[0], Free.Feedback[1]);
    if (phases) Free.GhostPhase = 2;
    Free.GhostErased = false;
  }
  Free.Feedback[2] = Free.Feedback[0];
  Free.Feedback[3] = Free.Feedback[1];
  freerender::Render.MouseMoveActive = false;
}

// The pointer over another sheet window than the current one.
bool Elsewhere() { return sheets::Ctl.PointerElsewhere == 1; }

// The ghost follows the pointer into this window, and back: erased where it
// was drawn and drawn here, where the update then moves it. A ghost that is
// not on the screen (nothing drawn yet, or the sheet repainted since) is
// not erased, and the update draws it here afresh; a ghost already in this
// window stays as it is.
template <typename G>
void EnterOtherWindow(int w, G ghost) {
  const int g = Input.GhostSurface;
  if (g == w) return;
  if (g >= 1 && g <= 6 && !Free.GhostErased && !Free.RepaintedUnderGhost[static_cast<size_t>(g)]) {
    ghost(g, Free.Feedback[2], Free.Feedback[3]);
    ghost(w, Free.Feedback[0], Free.Feedback[1]);
  } else {
    Free.GhostErased = true;
  }
  // What this window's repaint noted was about no ghost of this one.
  Free.RepaintedUnderGhost[static_cast<size_t>(w)] = false;
  Input.GhostSurface = w;
}

void MoveGhost(int s, int x, int y) {
  freeghost::DrawMoveGhost(s, x, y);
}
void DragGhost(int s, int x, int y) {
  freeghost::DrawElementDragGhost(s, x, y);
}

}  // namespace

int SnapGridX(int v, int w) { return SnapAxis(v, w); }
int SnapGridY(int v, int w) { return SnapAxis(v, w); }

void TakePendingFigure() {
  if (!Input.PendingFigureBuffer) return;
  const int s = Input.PendingFigureSurface;
  Input.PendingFigureBuffer = 0;
  if (s == sheets::Surfaces.CurrentSurface && sheets::ValidSurface(s) && Input.PendingFigureFirst >= 1 &&
      Input.PendingFigureFirst <= freeedit::Count(s)) {
    if (InHooks.BeginPasteBuffer) InHooks.BeginPasteBuffer();
    for (int i = Input.PendingFigureFirst; i < freeedit::Count(s); ++i) freeedit::El(s, i).State = 0;
    freeedit::Count(s) = Input.PendingFigureFirst;
  }
}

void FreeModeMouseMove(int w, int x, int y) {
  if (w < 1 || w > 6) return;
  Free.GhostPhase = 2;
  Free.GhostRepaintRequest = 0;
  freerender::Render.MouseMoveActive = true;
  Free.ShiftAtFreeClick = (sheets::Ctl.MouseShift & 1) != 0;
  bool& repainted = Free.RepaintedUnderGhost[static_cast<size_t>(w)];
  const bool zoom = block::BlockMode.ZoomInMode || block::BlockMode.ZoomOutMode;
  if (w <= 4 && freegeom::Snap.ObjectSnapOn && !app::Commands.CopyMode && !app::Commands.RepeatCopyMode && !zoom &&
      FreeToolCode != 50 && FreeToolCode != 51) {
    freegeom::FindSnapPoint(w, x, y);
    if (FreeToolCode != 0 && InHooks.SetSheetCursor) InHooks.SetSheetCursor(w, freegeom::Snap.SnapFound ? 11 : 3);
  }
  if (freegeom::Snap.GridSnapOn) {
    x = SnapGridX(x, w);
    y = SnapGridY(y, w);
  }
  // A. The paste buffer.
  if (Free.PasteDrag) {
    EnterOtherWindow(w, MoveGhost);
    sheets::Ctl.PointerElsewhere = 0;
    if (repainted) {
      repainted = false;
      Free.GhostErased = true;
      Input.GhostSurface = w;
    }
    GhostUpdate(w, x, y, MoveGhost, false);
    return;
  }
  // B. A loaded figure waiting to become the paste buffer: only when the
  // figure still stands on the surface it was loaded into.
  if (Input.PendingFigureBuffer) TakePendingFigure();
  // C. Moving the selection.
  if (Free.SelectionState == 3) {
    if (sheets::Ctl.CtrlHeld) app::Commands.CopyMode = 1;
    EnterOtherWindow(w, MoveGhost);
    Free.GhostPhase = 2;
    if (repainted) {
      repainted = false;
      Free.GhostErased = true;
      Input.GhostSurface = w;
    }
    GhostUpdate(w, x, y, MoveGhost, !Elsewhere());
    return;
  }
  // D. A window selection.
  if (Input.WindowSelectStage > 0) {
    if (w != SourceSurface()) return;
    DrawSelectFrameXor(w, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
    Free.Feedback[0] = Narrow(freeedit::WorldX(w, x));
    Free.Feedback[1] = Narrow(freeedit::WorldY(w, y));
    if (Free.Feedback[0] != Free.Feedback[2] || Free.Feedback[1] != Free.Feedback[3])
      DrawSelectFrameXor(w, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
  }
  // E. Dragging an element by its body.
  if (Free.ElementDrag && Free.DragMode == 1) {
    if (sheets::Ctl.CtrlHeld) app::Commands.CopyMode = 1;
    const int e = freeedit::Edit.LastPickedElement;
    const int source = Free.MoveVector.SourceSurface;
    const bool picture = sheets::ValidSurface(source) && e > 0 && e < freeedit::Count(source) &&
                         freeedit::El(source, e).Kind == 99;
    // A picture's image follows the pointer in its own window only: it goes
    // from there when the pointer leaves for another window.
    if (picture && Input.GhostSurface == source && w != source) freeedit::LiftImageDragPicture(source);
    EnterOtherWindow(w, DragGhost);
    Free.GhostPhase = 2;
    if (Free.GhostErased) {
      Input.AxisLockX = Free.Feedback[2];
      Input.AxisLockY = Free.Feedback[3];
    }
    // A repaint (a resize, a zoom, a scroll) took the ghost off: it is drawn
    // again without erasing, as the moved selection's is. After the axis
    // lock, which keeps the first ghost point.
    if (repainted) {
      repainted = false;
      Free.GhostErased = true;
      Input.GhostSurface = w;
    }
    int px = x, py = y;
    if (Free.ShiftHeld || Free.ShiftCtrlHeld) {
      const int dx = std::abs(x - Input.MouseDownX), dy = std::abs(y - Input.MouseDownY);
      if (dy < dx) {
        py = Input.AxisLockY;
      } else if (dx < dy) {
        px = Input.AxisLockX;
      } else {
        px = Free.Feedback[0];
        py = Free.Feedback[1];
      }
    }
    if (picture && w == source) freeedit::RepaintImageDragRegion(w, e, x, y);
    GhostUpdate(w, px, py, DragGhost, !Elsewhere());
    // A text ghost drawn in full asks for the sheet under it to be redrawn
    // (not while texts move as frames only).
    if (app::Environment.KA[17] == 0 && Free.GhostRepaintRequest == 1) {
      block::RedrawSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
      Free.GhostRepaintRequest = 0;
    }
    return;
  }
  // F. Dragging a handle.
  if (Free.ElementDrag && Free.DragMode > 1) {
    // A repaint since the last preview took it off the screen already.
    const bool shown = !repainted;
    repainted = false;
    Free.Feedback[0] = x;
    Free.Feedback[1] = y;
    if (Free.Feedback[0] != Free.Feedback[2] || Free.Feedback[1] != Free.Feedback[3] || !shown) {
      if (shown)
        freefeedback::EraseWithOutlineKeys([&] { freefeedback::DrawHandleDragPreview(w, Free.Feedback[2], Free.Feedback[3]); });
      freefeedback::DrawHandleDragPreview(w, Free.Feedback[0], Free.Feedback[1]);
      const int e = freeedit::Current(w);
      if (e > 0 && e < freeedit::Count(w)) ShowCursorReadout(w, freeedit::El(w, e).Kind, P(1).x, P(1).y, x, y);
    }
    Free.Feedback[2] = Free.Feedback[0];
    Free.Feedback[3] = Free.Feedback[1];
    freerender::Render.MouseMoveActive = false;
    return;
  }
  // G. Moving a group.
  if (Input.GroupMovePending) {
    if (repainted) {
      repainted = false;
      Free.GhostErased = true;
    }
    Free.Feedback[0] = x;
    Free.Feedback[1] = y;
    if ((Free.Feedback[0] != Free.Feedback[2] || Free.Feedback[1] != Free.Feedback[3])) {
      if (!Free.GhostErased) freeghost::DrawGroupGhost(w, Free.Feedback[2], Free.Feedback[3]);
      freeghost::DrawGroupGhost(w, Free.Feedback[0], Free.Feedback[1]);
    }
    Free.Feedback[2] = Free.Feedback[0];
    Free.Feedback[3] = Free.Feedback[1];
    Free.GhostErased = false;
    freerender::Render.MouseMoveActive = false;
    return;
  }
  // H. The figure being drawn.
  if (FreeToolCode > 0 && w <= 4) {
    if (Free.InputStep > 0) {
      auto mirror = [w](int i) { return BandShownIn(i, w); };
      for (int i = 1; i <= 4; ++i)
        if (mirror(i)) ToggleBandIn(i);
      Free.Feedback[0] = Narrow(freeedit::WorldX(w, x));
      Free.Feedback[1] = Narrow(freeedit::WorldY(w, y));
      // Drawn also with the pointer on the anchor: the next move erases
      // what these arguments draw, and a repaint draws it too. With the
      // keys of this move (the erase above took those of the last).
      for (int i = 1; i <= 4; ++i)
        if (mirror(i))
          freefeedback::DrawConstructionRubberBand(i, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
      // After the band, so that a radius read from the band is the one now on the screen.
      ShowCursorReadout(w, FreeToolCode, P(1).x, P(1).y, x, y);
    } else if (FreeToolCode == 180) {
      ShowCursorReadout(w, 180, P(1).x, P(1).y, x, y);
    }
  }
  // No ghost follows the pointer here: a repaint notice has nothing left to skip.
  repainted = false;
  freerender::Render.MouseMoveActive = false;
  if (Input.ClipAreaMode > 0 && InHooks.SetSheetCursor) InHooks.SetSheetCursor(w, 30);
  if (Input.BitmapAreaMode > 0 && InHooks.SetSheetCursor) InHooks.SetSheetCursor(w, 29);
}

}  // namespace freeinput
