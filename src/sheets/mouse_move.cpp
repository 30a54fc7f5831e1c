// Every mouse move over a sheet window: the pointer readout in the status
// bar, the drag repeat of line parts, the automatic switches between Block
// Mode and Free Mode, the grid-point grab and the Block Mode XOR feedback.
#include "model/command_state.h"
#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/block_tool_commands.h"
#include "free/block_mode/placement.h"
#include "free/block_mode/block_tools.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/block_grid.h"
#include "parts/parts_box_state.h"
#include "model/free_mode_state.h"
#include "free/geometry/snap_search.h"
#include "free/geometry/snap_state.h"
#include "free/input/free_input.h"
#include "platform/sjis.h"
#include "sheets/sheet_controller.h"
#include "sheets/main_window_hooks.h"
#include "sheets/parts_box_hooks.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "sheets/view_math.h"

#include <QLabel>
#include "sheets/sheet_tabs.h"
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

// The frames are XOR feedback, so the same call with the same cell and kind removes what it drew
// before. The code below depends on how many times a cell is drawn: an odd count leaves a frame
// visible, an even count leaves none.
void Frame(int column, int row, int kind) {
  block::DrawBlockRegionFrame(column, row, kind);
}

// X and Y are sheet units, while the block text comes from Ctl.MouseColumn and Ctl.MouseRow, which
// SheetMouseMove must set first.
void ShowStatus(int s, int X, int Y) {
  SurfaceDocument& d = Doc(s);
  // A hidden origin is reset in the document itself, ahead of the hook test, so the reset happens
  // even when nobody shows the readout.
  if (!d.CoordOriginShown) d.CoordOriginX = d.CoordOriginY = 0;
  if (!MainHook.ShowStatus) return;
  double xv = 0, yv = 0;
  const bool scaled = ScaledReadout(X, d.CoordOriginX, d.ScaleNumerator, d.ScaleDenominator, xv) &&
                      ScaledReadout(Y, d.CoordOriginY, d.ScaleNumerator, d.ScaleDenominator, yv);
  // Without a drawing scale there is no real-object value to show.
  MainHook.ShowStatus(scaled ? QString::fromStdString(CoordinateText(xv, yv)) : QString(),
                      QString::fromStdString(BlockText(Ctl.MouseColumn, Ctl.MouseRow)));
}

// True only when no selection, drag or tool is in progress in Free Mode. SheetMouseMove asks this
// before it leaves Free Mode on its own, so that a running operation is not cut off.
bool FreeModeIdle() {
  return Free.SelectedCount == 0 && Free.SelectionState != 2 && Free.SelectionState != 3 && !Free.WindowSelectDrag &&
         !Free.SelectionStepPending && !Free.PasteDrag && !Free.ElementDrag && freeinput::FreeToolCode == 0;
}

// The snap mode and the two snap flags that follow it.
void RestoreSnapFlags(int mode) { freegeom::ApplySnapMode(mode); }

// Moves the feedback from the recorded cell (FrameColumn, FrameRow) to the cell under the pointer.
// The recorded cell must match what is on the screen, because erasing means drawing there once
// more.
void BlockFeedback(int s, int x, int y) {
  const SheetView& v = View(s);
  const int column = CellColumnAt(v, x), row = CellRowAt(v, y);
  const bool regionTool = BlockMode.BlockToolMode > 10;
  if (regionTool && BlockMode.RegionState == 3) {
    // After a view move or with a fresh frame there is no old frame to erase. One is drawn and its
    // cell recorded, which makes the cell comparison further down see no change and skip the
    // erase-and-draw step.
    if (Ctl.FrameFresh || BlockMode.ViewMoved) {
      Frame(column, row, kFrameDestination);
      Ctl.FrameFresh = false;
      BlockMode.FrameColumn = column;
      BlockMode.FrameRow = row;
    }
    if (Ctl.PointerElsewhere == 1) {
      Frame(column, row, kFrameDestination);
      BlockMode.FrameColumn = column;
      BlockMode.FrameRow = row;
      Ctl.PointerElsewhere = 0;
    }
  }
  // Ctrl turns a move into a copy as soon as the pointer moves. Nothing in this function turns it
  // back when Ctrl is released.
  if (BlockMode.BlockToolMode == kToolRegionMove && Ctl.CtrlHeld) BlockMode.BlockToolMode = kToolRegionCopy;
  if (column != BlockMode.FrameColumn || row != BlockMode.FrameRow) {
    bool done = false;
    if (regionTool && BlockMode.RegionState == 3 && BlockMode.ViewMoved == 0) {
      if (Ctl.PointerElsewhere == 1) Ctl.PointerElsewhere = 0;
      else Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameDestination);
      Frame(column, row, kFrameDestination);
    } else if (regionTool && BlockMode.RegionState == 2 && s == BlockMode.RegionSurface) {
      // A stale flag means the old rubber band is gone from the screen. With both flags set the
      // new cell is drawn once. With one flag set it is drawn here and twice more below, three
      // draws in all, which again leaves it visible. With neither, the pair below erases the old
      // band and draws the new one.
      if (Ctl.FrameStaleResize || Ctl.FrameStaleDeactivate) {
        Frame(column, row, kFrameRubberBand);
        BlockMode.FrameColumn = column;
        BlockMode.FrameRow = row;
      }
      if (!(Ctl.FrameStaleResize && Ctl.FrameStaleDeactivate)) {
        Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameRubberBand);
        Frame(column, row, kFrameRubberBand);
      }
      done = true;
    }
    if (!done) {
      if (BlockMode.BlockToolMode < 10 && !BlockMode.BlockTextMode) {
        if (BlockMode.ViewMoved || Ctl.FrameStaleDeactivate || Ctl.FrameStaleResize)
          Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
        // GhostState 1 means the recorded cell carries no ghost. This extra draw cancels the
        // erasing draw on the next line, so the old cell stays as it is.
        if (Ctl.GhostState == 1) Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
        Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
        Frame(column, row, kFramePartGhost);
        if (Ctl.GhostState == 1 && (column != BlockMode.FrameColumn || row != BlockMode.FrameRow)) Ctl.GhostState = 0;
        // GhostState 2 leaves the new cell without a ghost: the second draw here removes the one
        // just made. State 1 then tells the next move that there is nothing to erase, and that
        // move returns the state to 0.
        if (Ctl.GhostState == 2) {
          BlockMode.FrameColumn = column;
          BlockMode.FrameRow = row;
          Frame(column, row, kFramePartGhost);
          Ctl.GhostState = 1;
        }
      }
      block::DrawBlockCellLevels(column, row, s);
      Ctl.CursorColumn = column;
      Ctl.CursorRow = row;
      // In text mode the recorded cell is left alone here, so a ghost position is not overwritten
      // by the text cursor.
      if (!BlockMode.BlockTextMode) {
        BlockMode.FrameColumn = column;
        BlockMode.FrameRow = row;
      }
    }
  }
  if (s == BlockMode.RegionSurface || BlockMode.RegionState == 3) {
    BlockMode.FrameColumn = column;
    BlockMode.FrameRow = row;
  }
}

}  // namespace

// Handles one move, with x and y in window pixels. The order matters: drag repeat ends the event
// early, then the mode switches settle whether Free Mode is on, and only then is the move passed
// to Free Mode or to BlockFeedback.
void SheetMouseMove(int s, int x, int y) {
  if (freeinput::FreeModeFlag && freeinput::FreeToolCode == 5) Free.MoveVector.SourceSurface = s;
  if (!ValidSurface(s)) return;
  if (block::PartsBox.PreviewStale && PartsBoxHook.DrawPartPreview) PartsBoxHook.DrawPartPreview();
  if (TActForm* w = SheetForm(s)) w->TabControl1->setEnabled(false);
  // The lock buttons blink while the sheet under the pointer holds locks.
  if (MainHook.FollowLocks) MainHook.FollowLocks(app::Commands.LockActive[static_cast<size_t>(s)] != 0);
  const SheetView& v = View(s);
  const int X = SheetXAt(v, x), Y = SheetYAt(v, y);
  Ctl.MouseColumn = FloorBlock(X);
  Ctl.MouseRow = FloorBlock(Y);
  const int level = BlockMode.CurrentBlockLevel;

  if (BlockMode.BlockToolMode == kToolPlaced && Ctl.ButtonHeldAfterPlace) {
    const bool columnChanged = Ctl.MouseColumn != Ctl.LastMoveColumn;
    const bool rowChanged = Ctl.MouseRow != Ctl.LastMoveRow;
    // The first cell change after a placement only clears the pending flag. Repeating starts with
    // the next change.
    if (Ctl.PlacementPending) {
      if (columnChanged || rowChanged) Ctl.PlacementPending = false;
    } else {
      // The first change fixes the drag axis and the coordinate across it. If column and row
      // change in one event, the row test runs last and direction 2 wins.
      if (Ctl.DragDirection == 0) {
        if (columnChanged) {
          Ctl.DragDirection = 1;
          Ctl.LockedY = y;
        }
        if (rowChanged) {
          Ctl.DragDirection = 2;
          Ctl.LockedX = x;
        }
      }
      const bool along = (columnChanged && Ctl.DragDirection == 1) || (rowChanged && Ctl.DragDirection == 2);
      if (along && block::IsDragWirePart(block::PartsBox.CurrentPart)) {
        if (Ctl.DragDirection == 1) block::PlaceBlockPart(s, x, Ctl.LockedY, level);
        else block::PlaceBlockPart(s, Ctl.LockedX, y, level);
      }
    }
    Ctl.LastMoveColumn = Ctl.MouseColumn;
    Ctl.LastMoveRow = Ctl.MouseRow;
    return;
  }

  Ctl.PointerX = x;
  Ctl.PointerY = y;
  // Setting PasteDrag also makes FreeModeIdle false, so the automatic switch to Block Mode below
  // cannot undo this in the same event.
  if (Free.PartPlacementPending) {
    freeinput::FreeModeFlag = 1;
    Free.PasteDrag = true;
    Surfaces.CurrentSurface = s;
    Ctl.PointerElsewhere = 0;
    Free.PartPlacementPending = false;
  }
  const bool zoom = BlockMode.ZoomInMode || BlockMode.ZoomOutMode;
  const int mc = Ctl.MouseColumn, mr = Ctl.MouseRow;
  // ValidCell comes before the grid access because the pointer may lie outside the sheet.
  if (app::Live.AutoBlockMode && freeinput::FreeModeFlag && block::ValidCell(mc, mr) &&
      block::BlockGrid().Cell(s, 0, mc, mr).Part != 0 && FreeModeIdle() && !zoom && !BlockMode.PanMode) {
    Ctl.BlockPartMode = true;
    freeinput::SavedFreeTool = freeinput::FreeToolCode;
    block::EnterBlockMode();
  }
  if (app::Environment.KA[28] != 0 && (mc != Ctl.ClickColumn || mr != Ctl.ClickRow) && Ctl.PlacedPartUnmoved) {
    Ctl.PlacedPartUnmoved = false;
    freeinput::BackToSelectTool();
    return;
  }
  if ((!freeinput::FreeModeFlag || Ctl.AutoFreeMode) && freeinput::FreeToolCode == 0 &&
      (BlockMode.BlockToolMode == kToolNone || BlockMode.BlockToolMode == kToolPlaced) && !BlockMode.BlockTextMode &&
      !BlockMode.PanMode && !zoom) {
    const bool partModeOnEntry = Ctl.BlockPartMode;
    // One on-line search over the Free Mode elements under the pointer.
    const int savedSnap = freegeom::Snap.SnapMode;
    // Only the mode is saved, since RestoreSnapFlags sets both flags again from it.
    freegeom::Snap.GridSnapOn = 0;
    freegeom::Snap.ObjectSnapOn = 1;
    freegeom::Snap.SnapMode = 5;
    freegeom::FindSnapPoint(s, x, y);
    if (freegeom::Snap.SnapFound != 0) {
      freeinput::FreeModeFlag = 1;
      Ctl.AutoFreeMode = true;
      if (TActForm* w = SheetForm(s)) w->SetCursorNumber(0);
    } else if (partModeOnEntry) {
      Ctl.BlockPartMode = true;
      freeinput::FreeModeFlag = 0;
      Ctl.AutoFreeMode = false;
    }
    RestoreSnapFlags(savedSnap);
  }
  Ctl.GridPointGrab = false;
  Ctl.GrabCorner = 0;
  if (Ctl.BlockPartMode && BlockMode.BlockToolMode < 10 && v.ZoomDivisor < 80) {
    const int bp = v.BlockPixels;
    // Offset of the pointer inside its block. With 40 pixels per block, 0 to 4 counts as the near
    // edge and 36 to 39 as the far edge. In very small blocks the ranges overlap and the last
    // matching corner is kept.
    const int px = (x + v.OriginFracX) % bp, py = (y + v.OriginFracY) % bp;
    auto grab = [](int corner) {
      Ctl.GridPointGrab = true;
      Ctl.GrabCorner = corner;
    };
    if (px < 5 && py < 5) grab(1);
    if (px > bp - 5 && py < 5) grab(2);
    if (px < 5 && py > bp - 5) grab(3);
    if (px > bp - 5 && py > bp - 5) grab(4);
  }
  ShowStatus(s, X, Y);
  if (freeinput::FreeModeFlag) {
    freeinput::FreeModeMouseMove(s, x, y);
    return;
  }
  BlockFeedback(s, x, y);
  // Cleared only after BlockFeedback has used them. A move that returned earlier, such as one in
  // Free Mode, leaves them set for the next Block Mode move.
  Ctl.FrameStaleResize = 0;
  Ctl.FrameStaleDeactivate = 0;
  BlockMode.ViewMoved = 0;
}

}  // namespace sheets
