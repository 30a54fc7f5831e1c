// Zoom, scrolling and middle-button panning of one sheet window. Every
// change of the view erases the overview's view rectangle with the old
// state and draws it again with the new one.
#include "block/block_hooks.h"
#include "model/command_state.h"
#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "free/feedback/handle_preview.h"
#include "free/feedback/rubber_band.h"
#include "free/geometry/snap_state.h"
#include "platform/canvas.h"
#include "free/edit/element_drag.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "free/render/element_render.h"
#include "sheets/overview.h"
#include "model/pan_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "sheets/view_math.h"
#include "tables/cell_editor.h"

#include <QCoreApplication>
#include <QRegion>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

void EraseViewRect(int s) { DrawOverviewViewRect(View(s).ClientHeight, View(s).ClientWidth, s); }
void DrawViewRect(int s) { DrawOverviewViewRect(View(s).ClientHeight, View(s).ClientWidth, s); }

// A pending in-place cell edit is committed before the view changes.
void FlushCellEditBeforeViewChange(int s) {
  if (!tables::CellEditRunning()) return;
  for (int k = 0; k < 2; ++k) {
    tables::FlushCellEdit(s);
    QCoreApplication::processEvents();
  }
  if (TActForm* w = SheetForm(s)) w->HideMemo1();
}

void RedrawRubberBand(int s) {
  freefeedback::DrawConstructionRubberBand(s, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
}

// The view moved and the sheet was drawn afresh: the XOR feedback of the
// block tools is not on the screen, so the next mouse move draws it without
// erasing first. Set after the repaint, which clears the flag (and, with the
// flag clear, draws the region band again itself).
void NoteViewMoved() { BlockMode.ViewMoved = 1; }

void RedrawInputFeedback(int s) {
  // The band goes back only where it is shown: a window of another drawing
  // repainted while a figure is drawn keeps none.
  const bool band = freeinput::BandShownIn(s, Surfaces.CurrentSurface);
  if (band && Free.InputStep > 0) RedrawRubberBand(s);
  if (band && freeinput::FreeToolCode == 50 && Free.TextEntryOpen) RedrawRubberBand(s);
  // A window selection's frame goes back only into the window it runs in.
  if (Free.WindowSelectDrag && Free.SurfaceOfInput == s)
    freeinput::DrawSelectFrameXor(s, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
}

// The outline goes back where the last mouse move drew it, the point the
// next move erases (the press point is only that until the first move).
void RedrawHandleDrag(int s) {
  freefeedback::DrawHandleDragPreview(s, Free.Feedback[2], Free.Feedback[3]);
  // The outline is on the screen again after the repaint: the next move
  // erases it.
  if (s >= 0 && static_cast<size_t>(s) < Free.RepaintedUnderGhost.size()) Free.RepaintedUnderGhost[static_cast<size_t>(s)] = false;
  const int e = freedata::FreeDataStore.CurrentElement[static_cast<size_t>(s)];
  freerender::DrawFreeElement(s, e, 1, 1);
  freerender::DrawFreeElement(s, e, 1, 0);
}

}  // namespace

void RedrawFreeFeedback(int s) {
  if (!ValidSurface(s)) return;
  RedrawInputFeedback(s);
  if (Free.ElementDrag) {
    if (Free.DragMode == 1) Free.GhostErased = true;
    else if (Free.DragMode > 1) RedrawHandleDrag(s);
  }
}

void ZoomSheetAt(int s, int x, int y, int direction) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  if (direction == 2 && v.ZoomDivisor == 200) return;
  const int z0 = v.ZoomDivisor;
  FlushCellEditBeforeViewChange(s);
  EraseViewRect(s);
  const int bx = x / v.BlockPixels, by = y / v.BlockPixels;
  v.ZoomDivisor = NextZoomDivisor(v.ZoomDivisor, direction);
  v.BlockPixels = BlockPixelsFor(v.ZoomDivisor);
  const int z = v.ZoomDivisor;
  if (freegeom::Snap.SnapMode == 1) {
    v.ScrollColumn = v.ScrollColumn + bx - x / v.BlockPixels;
    v.ScrollRow = v.ScrollRow + by - y / v.BlockPixels;
    v.OriginX = v.ScrollColumn * kBlockUnits;
    v.OriginY = v.ScrollRow * kBlockUnits;
    v.OriginFracX = v.OriginFracY = 0;
  } else {
    v.OriginX += x * (z0 - z);
    v.OriginY += y * (z0 - z);
    if (v.OriginX > z) v.OriginX = RoundToMultiple(v.OriginX, z);
    if (v.OriginY > z) v.OriginY = RoundToMultiple(v.OriginY, z);
    RecomputeScroll(v);
  }
  if (Free.SelectionState != 3) RepaintSurface(s);
  NoteViewMoved();
  block::Caret.CaretShown = 0;
  if (BlockMode.BlockTextMode) block::RedrawBlockTextCaretFromCell(s);
  DrawViewRect(s);

  RedrawInputFeedback(s);
  if (Free.SelectionState == 3 && !Ctl.CtrlHeld)
    freeghost::DrawMoveGhost(s, Free.LastGhostX, Free.LastGhostY);
  if (!Free.ElementDrag) {
    if (Free.SelectionState == 3) RepaintSurface(s);
    return;
  }
  if (Free.DragMode == 1) {
    freedata::Store& st = freedata::FreeDataStore;
    const int e = st.CurrentElement[static_cast<size_t>(s)];
    if (st.ValidIndex(e) && st.At(s, e).Kind == 99) {
      const freedata::FreeDataElement& el = st.At(s, e);
      const int l = (el.X1 - v.OriginX) / z, t = (el.Y1 - v.OriginY) / z;
      const int r = (el.X2 - v.OriginX) / z, b = (el.Y2 - v.OriginY) / z;
      if (!Pan.PanBitmap.isNull() && r > l && b > t)
        Pan.PanBitmap = Pan.PanBitmap.scaled(r - l, b - t, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      Pan.PanWidth = r - l;
      Pan.PanHeight = b - t;
      Pan.PanGrabDX = z0 * Pan.PanGrabDX / z;
      Pan.PanGrabDY = z0 * Pan.PanGrabDY / z;
      Pan.PanLeft = x - Pan.PanGrabDX;
      Pan.PanTop = y - Pan.PanGrabDY;
      RepaintSurface(s);
      freeedit::RepaintImageDragRegion(s, e, x, y);
    }
    Free.GhostErased = true;
  } else if (Free.DragMode > 1) {
    RedrawHandleDrag(s);
  }
  if (Free.SelectionState == 3) RepaintSurface(s);
}

void ScrollSheet(int s, int code) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  FlushCellEditBeforeViewChange(s);
  EraseViewRect(s);
  const int z = v.ZoomDivisor;
  const int step = kScrollStepPixels * z;
  const int page = step * std::max(1, z / 10);
  switch (code) {
    case 1: v.OriginX += page; break;
    case 2: v.OriginX -= page; break;
    case 3: v.OriginY += page; break;
    case 4: v.OriginY -= page; break;
    case 11: v.OriginX += step; break;
    case 12: v.OriginX -= step; break;
    case 13: v.OriginY += step; break;
    case 14: v.OriginY -= step; break;
    default: break;
  }
  v.OriginX = RoundToMultiple(v.OriginX, z);
  v.OriginY = RoundToMultiple(v.OriginY, z);
  RecomputeScroll(v);
  RepaintSurface(s);
  NoteViewMoved();
  block::Caret.CaretShown = 0;
  DrawViewRect(s);
  RedrawFreeFeedback(s);
  if (BlockMode.BlockTextMode) block::RedrawBlockTextCaretFromCell(s);
}

void HorzScrollBarChanged(int s, int position) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  EraseViewRect(s);
  const int z = v.ZoomDivisor;
  v.OriginX = RoundToMultiple(v.OriginX + (position - v.HScrollPos) * kScrollBarStepPixels * z, z);
  RecomputeScrollX(v);
  v.HScrollPos = position;
  if (position == 0) ScrollSheetToOrigin(s, 0, 1, 0);
  block::RedrawSheetAfterScroll(s);
}

void VertScrollBarChanged(int s, int position) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  EraseViewRect(s);
  const int z = v.ZoomDivisor;
  v.OriginY = RoundToMultiple(v.OriginY + (position - v.VScrollPos) * kScrollBarStepPixels * z, z);
  RecomputeScrollY(v);
  v.VScrollPos = position;
  if (position == 0) ScrollSheetToOrigin(s, 0, 0, 1);
  block::RedrawSheetAfterScroll(s);
}

void ScrollSheetToOrigin(int s, int repaint, int horizontal, int vertical) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  TActForm* w = SheetForm(s);
  if (horizontal == 1) {
    v.ScrollColumn = v.OriginX = v.OriginFracX = 0;
    if (w) w->SetScrollBarPosition(1, 0);
    v.HScrollPos = 0;
  }
  if (vertical == 1) {
    v.ScrollRow = v.OriginY = v.OriginFracY = 0;
    if (w) w->SetScrollBarPosition(2, 0);
    v.VScrollPos = 0;
  }
  if (repaint == 1) {
    RepaintSurface(s);
    NoteViewMoved();
    // The repaint took the band, frame or drag outline off: it goes back
    // where the next mouse move erases it, as after any scroll.
    RedrawFreeFeedback(s);
    // The repaint took the caret away; the bars' own change events draw it
    // again only when their position changed.
    if (BlockMode.BlockTextMode) block::RedrawBlockTextCaretFromCell(s);
  }
  RedrawOverview();
}

void AlignViewToBlocks(int s) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  v.OriginX = v.ScrollColumn * kBlockUnits;
  v.OriginFracX = 0;
  v.OriginY = v.ScrollRow * kBlockUnits;
  v.OriginFracY = 0;
  RepaintSurface(s);
}

void GrabPanImage(int s, int x, int y) {
  if (!ValidSurface(s)) return;
  const SheetView& v = View(s);
  TActForm* w = SheetForm(s);
  int width = v.ClientWidth - 1, height = v.ClientHeight;
  if (w) {
    width -= w->VerticalScrollBarWidth();
    height -= w->HorizontalScrollBarHeight() + w->BottomPanelHeight();
  }
  width = std::max(0, width);
  height = std::max(0, height);
  Pan.PanBitmap = QImage();
  if (w) Pan.PanBitmap = w->Canvas().Image().copy(0, 0, width, height);
  Pan.PanLeft = Pan.PanTop = 0;
  Pan.PanRight = Pan.PanWidth = width;
  Pan.PanBottom = Pan.PanHeight = height;
  Pan.PanActive = true;
  Pan.PanGrabDX = x;
  Pan.PanGrabDY = y;
}

void DrawPanImage(int s, int x, int y) {
  if (!ValidSurface(s) || !Pan.PanActive) return;
  const QRect old(Pan.PanLeft, Pan.PanTop, Pan.PanRight - Pan.PanLeft, Pan.PanBottom - Pan.PanTop);
  Pan.PanLeft = x - Pan.PanGrabDX;
  Pan.PanTop = y - Pan.PanGrabDY;
  Pan.PanRight = Pan.PanLeft + Pan.PanWidth;
  Pan.PanBottom = Pan.PanTop + Pan.PanHeight;
  Pan.PanQuadrant = 0;
  if (Pan.PanLeft <= 0 && Pan.PanTop <= 0) Pan.PanQuadrant = 1;
  if (Pan.PanLeft >= 0 && Pan.PanTop <= 0) Pan.PanQuadrant = 2;
  if (Pan.PanLeft >= 0 && Pan.PanTop >= 0) Pan.PanQuadrant = 3;
  if (Pan.PanLeft <= 0 && Pan.PanTop >= 0) Pan.PanQuadrant = 4;
  if (gdi::Canvas* c = block::SheetCanvas(s); c && !Pan.PanBitmap.isNull())
    c->Draw(Pan.PanLeft, Pan.PanTop, Pan.PanBitmap);
  const QRect now(Pan.PanLeft, Pan.PanTop, Pan.PanWidth, Pan.PanHeight);
  const QRegion uncovered = QRegion(old).subtracted(QRegion(now));
  if (TActForm* w = SheetForm(s); w && !uncovered.isEmpty()) w->PaintRegionNow(uncovered);
  Pan.PanBitmap = QImage();
}

void ReleasePanImage() {
  Pan.PanBitmap = QImage();
  Pan.PanActive = false;
}

void PanSheetTo(int s, int x, int y) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  EraseViewRect(s);
  const int z = v.ZoomDivisor;
  v.OriginX = RoundToMultiple(v.OriginX + (Ctl.LastMouseX - x) * z, z);
  v.OriginY = RoundToMultiple(v.OriginY + (Ctl.LastMouseY - y) * z, z);
  RecomputeScroll(v);
  if (x != Ctl.LastMouseX || y != Ctl.LastMouseY) {
    BlockMode.RegionFrameSuppressed = true;
    BlockMode.ViewMoved = 1;
    DrawPanImage(s, x, y);
    GrabPanImage(s, x, y);
    if (BlockMode.BlockTextMode) block::FollowBlockTextCaretToCell(s);
    Ctl.LastMouseX = x;
    Ctl.LastMouseY = y;
  }
  DrawViewRect(s);
}

}  // namespace sheets
