// View state of the surfaces and the window lifecycle steps of the sheet
// controller: creation, resize, deactivation, paint, focus and the small
// procedures other subsystems call after their commands.
#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/block_tool_hooks.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "sheets/long_lived_windows.h"
#include "model/free_mode_state.h"
#include "platform/canvas.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "free/feedback/rubber_band.h"
#include "free/input/free_input.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

void RepaintSurface(int s) {
  if (!ValidSurface(s)) return;
  block::RepaintSheet(s, View(s).ClientHeight, View(s).ClientWidth);
}

void SheetWindowCreated(int s) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  if (TActForm* w = SheetForm(s)) {
    v.ClientHeight = v.OverviewHeight = w->height();
    v.ClientWidth = v.OverviewWidth = w->width();
  }
  block::Caret.CaretShown = 0;
  BlockMode.RegionState = 0;
}

namespace {

void DrawRegionFeedback() {
  if (BlockMode.RegionState == 2)
    block::DrawBlockRegionFrame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameRubberBand);
  else if (BlockMode.RegionState == 3)
    block::DrawBlockRegionFrame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameDestination);
}

}  // namespace

void SheetWindowResized(int s) {
  if (!ValidSurface(s)) return;
  SheetView& v = View(s);
  TActForm* w = SheetForm(s);
  if (w) {
    v.ClientHeight = w->height();
    v.ClientWidth = w->width();
  }
  // No ghost is drawn here: the paint that follows a resize takes the
  // picture afresh, and the next mouse move draws the ghost where the
  // pointer is without erasing first, as after a zoom or a scroll.
  if ((Free.ElementDrag && Free.DragMode == 1) || Free.SelectionState > 2)
    Free.LastGhostX = Free.LastGhostY = freeinput::kNoFeedback;
  if (BlockMode.BlockToolMode > 10 && Ctl.FrameStaleResize == 0) DrawRegionFeedback();
  if (s == Ctl.OverviewSurface) {
    DrawOverviewViewRect(v.OverviewHeight, v.OverviewWidth, s);
    if (w) {
      v.ClientHeight = w->height();
      v.ClientWidth = w->width();
    }
    DrawOverviewViewRect(v.ClientHeight, v.ClientWidth, s);
    v.OverviewHeight = v.ClientHeight;
    v.OverviewWidth = v.ClientWidth;
  }
  Ctl.FrameStaleResize = 1;
  if (BlockMode.RegionState == 3) BlockMode.ViewMoved = 1;
}

void SheetWindowDeactivated(int s) {
  if (!ValidSurface(s)) return;
  Ctl.FrameStaleDeactivate = 1;
  if (BlockMode.BlockToolMode > 10) DrawRegionFeedback();
  if (BlockMode.RegionState > 1) BlockMode.ViewMoved = 1;
}

void PaintSheetWindow(int s) {
  if (!ValidSurface(s)) return;
  const SheetView& v = View(s);
  if (BlockMode.RegionState == 2) {
    // The repaint draws no region frame while the second corner is awaited.
    const int tool = BlockMode.BlockToolMode;
    BlockMode.BlockToolMode = kToolNone;
    block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
    BlockMode.BlockToolMode = tool;
  } else {
    block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  }
  if (BlockMode.BlockTextMode) block::DrawBlockTextCaret(s, true);
  if (Free.InputStep > 0)
    freefeedback::DrawConstructionRubberBand(s, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
  // The frame of a window selection running here goes too: the repaint took
  // it off, and the next mouse move, which erases it by drawing it again,
  // would otherwise leave it behind on the sheet.
  if (Free.WindowSelectDrag && Free.SurfaceOfInput == s)
    freeinput::DrawSelectFrameXor(s, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
}

void RepaintOpenSheets() {
  const int current = Surfaces.CurrentSurface;
  if (current > SurfaceCount) return;
  for (int s = 1; s <= SurfaceCount; ++s) {
    if (!Doc(s).FileOpen) continue;
    Surfaces.CurrentSurface = s;
    RepaintSurface(s);
  }
  Surfaces.CurrentSurface = current;
  // The repaint took the block-text caret off; it comes back at its cell,
  // where the next key takes it away.
  if (BlockMode.BlockTextMode && ValidSurface(current) && Doc(current).FileOpen) block::RedrawBlockTextCaretFromCell(current);
}

void FocusActiveSheet() {
  const int s = Surfaces.CurrentSurface;
  if (!ValidSurface(s)) return;
  TActForm* w = SheetForm(s);
  if (!w || w->isEnabled() != Doc(s).FileOpen) return;
  if (!w->isActiveWindow()) w->activateWindow();
  FocusSheetWindow(s);
}

void FocusSheetWindow(int s) {
  TActForm* w = SheetForm(s);
  if (!w) return;
  // An in-place editor open in the window keeps the keyboard: what is
  // typed next goes on into it, as before the step that gave it back.
  if (QWidget* editor = OpenInPlaceEditor(s)) {
    if (!w->ComposingHere()) editor->setFocus(Qt::OtherFocusReason);
    return;
  }
  w->setFocus(Qt::OtherFocusReason);
}

QWidget* OpenInPlaceEditor(int s) {
  TActForm* w = SheetForm(s);
  if (!w) return nullptr;
  if (w->Edit1 && w->Edit1->isVisible()) return w->Edit1;
  if (w->Memo1 && w->Memo1->isVisible()) return w->Memo1;
  return nullptr;
}

void CancelFreePartPlacement() {
  Free.PartPlacementPending = false;
  Free.PartPlacementDrag = false;
  if (Free.PasteDrag) tables::PasteEndedWithoutDrop();
  Free.PasteDrag = false;
}

void EndZoomAndPanModes() {
  BlockMode.PanMode = false;
  Ctl.PanDragging = false;
  BlockMode.ZoomInMode = false;
  BlockMode.ZoomOutMode = false;
  // The magnify and reduce buttons of the drawing-tool palette and the parts box.
  auto release = [](QWidget* window, const char* name) {
    if (!window) return;
    if (auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name))) b->setChecked(false);
  };
  release(Windows.Form4, "MagnifyButton");
  release(Windows.Form4, "ReduceButton");
  if (block::ToolHook.ShowToolButtons) block::ToolHook.ShowToolButtons(block::ToolButtons::ZoomUp, 0);
  for (int s = 1; s <= SurfaceCount; ++s)
    if (TActForm* w = SheetForm(s)) w->SetCursorNumber(0);
  if (!BlockMode.BlockTextMode) {
    Ctl.BlockPartMode = true;
    block::Caret.CaretShown = 0;
  }
  block::ResetSheetCanvases();
}

}  // namespace sheets
