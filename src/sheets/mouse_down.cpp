// The single entry of every press in a sheet window: coordinate origin,
// Free Mode, and in Block Mode the block tools with the click-by-click
// region state machine, the zoom tools and the right-button cancel.
#include "block/block_hooks.h"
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
#include "model/block_grid.h"
#include "parts/parts_box_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "model/free_edit_state.h"
#include "free/edit/paste_drop.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_move.h"
#include "free/input/free_input.h"
#include "free/render/element_render.h"
#include "free/select/window_select.h"
#include "free/transform/block_to_free.h"
#include "undo/action_undo.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "sheets/view_math.h"
#include "model/live_settings.h"
#include "exchange/metafile_copy.h"
#include "parts/part_state.h"

#include <QCursor>
#include <QMenu>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

void Frame(int column, int row, int kind) {
  block::DrawBlockRegionFrame(column, row, kind);
}

void ClearAllSelections() {
  for (int k = 1; k <= SurfaceCount; ++k) freeedit::ClearSelection(k);
}

void ReleaseToolButtons() {
  block::ReleaseBlockToolButtons();
}

// Goes back to Free Mode, with its saved tool, after a block tool was used from there. The flag is
// cleared, so a second call does nothing.
void RestoreSavedFreeMode() {
  if (!BlockMode.SavedFreeMode) return;
  freeinput::FreeModeFlag = 1;
  freeinput::FreeToolCode = freeinput::SavedFreeTool;
  BlockMode.SavedFreeMode = false;
}

// Element counts noted once per region copy or move: the two paste
// counters, zeroed when the region is fixed and when the run is cancelled.
struct RunCounts {
  // The flags hold the counts of a copy run at its first destination press; later presses would
  // otherwise count elements already pasted.
  bool targetNoted = false, copyNoted = false;
  int target = 0, source = 0;
} g_run;

int ElementCountOf(int s) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }

// The one selected element of a surface, or 0.
int SingleSelected(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return 0;
  int found = 0;
  // ElementCount is an exclusive bound and index 0 is skipped: a count of 4 looks at 1, 2 and 3. A
  // second selected element ends the search with 0, so the caller never gets one of several.
  for (int i = 1; i < ElementCountOf(s) && st.ValidIndex(i); ++i) {
    if (st.At(s, i).State != 1) continue;
    if (found) return 0;
    found = i;
  }
  return found;
}

// Declared ahead because SecondCorner cancels a refused region through it.
void RightButton(int s, int column, int row);

// Takes the press in region state 2. It fixes the rectangle and selects the Free Mode elements in
// it; erase, conversion, colour and width then finish at once and return to state 0, while copy
// and move stay in state 3 and wait for Destination.
void SecondCorner(int s, int x, int y, int column, int row) {
  SheetView& v = View(s);
  freeinput::MoveVectorState& mv = Free.MoveVector;
  const int savedFromX = mv.FromX, savedFromY = mv.FromY;
  const int bp = kBlockUnits / v.ZoomDivisor;
  // The far corner of the pressed block, in sheet units. With bp = 12, a press at x = 30 gives (30
  // / 12 + 1) * 12 = 36, the right edge of the third block in the window, which is then scaled by
  // the zoom and shifted by the origin.
  mv.FromX = ((x / bp + 1) * bp) * v.ZoomDivisor + v.OriginX;
  mv.FromY = ((y / bp + 1) * bp) * v.ZoomDivisor + v.OriginY;
  // The start of the vector as it was before this press; Destination puts it back for the first
  // paste or move.
  Ctl.SavedFromX = savedFromX;
  Ctl.SavedFromY = savedFromY;
  const int tool = BlockMode.BlockToolMode;
  // Joining after each partial change makes the block part and the Free Mode part of one operation
  // a single undo step.
  ActionUndoGroup group;
  auto finishColourOrWidth = [&] {
    // The band as it was last drawn, in the region's window: the press may
    // have come to another one.
    Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameRubberBand);
    // The local copy in tool still tells colour from width once the mode is cleared here.
    BlockMode.BlockToolMode = kToolNone;
    BlockMode.RegionState = 0;
    if (tool == kToolRegionColor) SetBlockRegionColor(BlockMode.SourceSurface);
    else SetBlockRegionWidth(BlockMode.SourceSurface);
    group.Join();
    group.End();
    Doc(s).Modified = true;
    ReleaseToolButtons();
    BlockMode.RegionSurface = BlockMode.PrevRegionSurface;
    Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
  };
  // A press in another window cannot be a corner of this region. Colour and width finish with the
  // region as it stands; the other tools ignore the press and stay in state 2.
  if (s != BlockMode.RegionSurface) {
    if (tool == kToolRegionColor || tool == kToolRegionWidth) finishColourOrWidth();
    return;
  }
  BlockMode.RegionRight = column;
  BlockMode.RegionBottom = row;
  // Copy, move and erase need the second corner at or beyond the first. Left 5 and right 3 is
  // refused, left 5 and right 5 is a valid region one block wide.
  if ((BlockMode.RegionRight < BlockMode.RegionLeft || BlockMode.RegionBottom < BlockMode.RegionTop) &&
      tool < kToolRegionToFree) {
    plat::MessageBox(QString::fromUtf8("ブロック移動・複写・削除は、左上から右下ブロックへの指定です。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    // A refused region is cancelled completely, as by the right button, so the user starts again
    // by choosing the tool.
    RightButton(s, column, row);
    return;
  }
  // Comes after the direction check: a press past the last block is accepted and pulled back to
  // the edge of the grid.
  BlockMode.RegionRight = std::min(BlockMode.RegionRight, block::LastBlockColumn);
  BlockMode.RegionBottom = std::min(BlockMode.RegionBottom, block::LastBlockRow);
  BlockMode.RegionState = 3;
  if (tool == kToolRegionCopy || tool == kToolRegionMove) CopyBlockRegion(s, 0);
  // The selection window lies one unit inside the region's outer edges. Columns 2 to 4 give 2 *
  // kBlockUnits + 1 to 5 * kBlockUnits - 1, so the window does not touch the neighbouring blocks.
  // The casts make the products 64 bits wide.
  Free.FigurePoints[1] = {static_cast<int64_t>(kBlockUnits) * BlockMode.RegionLeft + 1,
                          static_cast<int64_t>(kBlockUnits) * BlockMode.RegionTop + 1};
  Free.FigurePoints[2] = {static_cast<int64_t>(BlockMode.RegionRight + 1) * kBlockUnits - 1,
                          static_cast<int64_t>(BlockMode.RegionBottom + 1) * kBlockUnits - 1};
  freeselect::WindowSelect(s, tool == kToolRegionToFree ? 0 : 1);
  if (tool == kToolRegionCopy) {
    // The buffer holds the region's elements only: a region without any
    // must not paste what an earlier Free Mode copy left in it.
    freeedit::Edit.PasteCount = 0;
    exchange::SelectionToMetafile(0);
  }
  if (Free.SelectedCount == 1) {
    if (const int e = SingleSelected(s); e) freerender::DrawFreeElement(s, e, 10, 0);
    freedata::FreeDataStore.CurrentElement[static_cast<size_t>(s)] = 0;
  }
  if (tool == kToolRegionCopy || tool == kToolRegionMove) {
    Doc(s).Modified = true;
    // Clears both flags, so the first destination press of this run takes its counts afresh.
    g_run = RunCounts{};
    QCursor::setPos(Ctl.RegionAnchorScreenX, Ctl.RegionAnchorScreenY);
  }
  if (tool == kToolRegionErase) {
    Frame(column, row, kFrameRubberBand);
    BlockMode.BlockToolMode = kToolNone;
    BlockMode.RegionState = 0;
    ClearBlockRect(BlockMode.SourceSurface);
    group.Join();
    freeinput::DeleteSelection(BlockMode.SourceSurface, 0);
    group.Join();
    group.End();
    Doc(s).Modified = true;
    ReleaseToolButtons();
    // The first corner made this window the region's surface; the one noted before it comes back.
    BlockMode.RegionSurface = BlockMode.PrevRegionSurface;
    Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
    RestoreSavedFreeMode();
  } else if (tool == kToolRegionToFree) {
    g_run.source = ElementCountOf(BlockMode.SourceSurface);
    Frame(column, row, kFrameRubberBand);
    BlockMode.BlockToolMode = kToolNone;
    BlockMode.RegionState = 0;
    // The parts leave the grid only when every one of them was converted;
    // conversion and clearing are one undo step.
    if (freetransform::BlockToFree(BlockMode.SourceSurface).complete) {
      group.Join();
      ClearBlockRect(BlockMode.SourceSurface);
      group.End();
      Doc(BlockMode.SourceSurface).Modified = true;
    }
    ReleaseToolButtons();
    BlockMode.RegionSurface = BlockMode.PrevRegionSurface;
    Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
    // Differs from RestoreSavedFreeMode: the saved tool does not return. The Free Mode tool is
    // reset and the palette's IndicateButton is pressed, where the hook is set.
    if (BlockMode.SavedFreeMode) {
      freeinput::FreeModeFlag = 1;
      BlockMode.SavedFreeMode = false;
      freeinput::ResetFreeTool();
      if (Hook.PressPaletteButton) Hook.PressPaletteButton("IndicateButton");
    }
  } else if (tool == kToolRegionColor || tool == kToolRegionWidth) {
    finishColourOrWidth();
  }
}

// Takes a press in region state 3. A copy leaves tool and state as they are, so the next press
// pastes again; a move runs once and ends the tool.
void Destination(int s, int x, int y, int column, int row) {
  freeinput::MoveVectorState& mv = Free.MoveVector;
  ActionUndoGroup group;
  // Holds for a move and for the first paste of a copy; later pastes keep the start of the vector
  // they already have.
  if (Free.RepeatPasteCounter == 0) {
    mv.FromX = Ctl.SavedFromX;
    mv.FromY = Ctl.SavedFromY;
    mv.ToX = kBlockUnits * column;
    mv.ToY = kBlockUnits * row;
  }
  BlockMode.DestLeft = column;
  BlockMode.DestTop = row;
  Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameDestination);
  BlockMode.TargetSurface = s;
  mv.TargetSurface = s;
  if (!g_run.targetNoted && BlockMode.TargetSurface != BlockMode.SourceSurface) {
    g_run.target = ElementCountOf(s);
    g_run.targetNoted = true;
  }
  const SheetView& v = View(s);
  if (BlockMode.BlockToolMode == kToolRegionCopy) {
    if (!g_run.copyNoted) {
      g_run.source = ElementCountOf(BlockMode.SourceSurface);
      g_run.target = ElementCountOf(s);
      g_run.copyNoted = true;
    }
    CopyBlockRegion(s, 1);
    // Every further click pastes again, as a continuous copy does; the
    // right button and the block tools' cancel end it.
    app::Commands.RepeatCopyMode = 1;
    // A region is pasted at its own size, so the user's size factor is set aside for the drop and
    // restored at the end of this branch.
    const double factor = Free.PasteSizeFactor;
    Free.PasteSizeFactor = 1.0;
    group.Join();
    if (Free.RepeatPasteCounter == 0) {
      mv.FromX = Ctl.SavedFromX;
      mv.FromY = Ctl.SavedFromY;
    }
    // Written on each press, unlike the start of the vector, because every paste has its own
    // destination block.
    mv.ToX = kBlockUnits * BlockMode.DestLeft;
    mv.ToY = kBlockUnits * BlockMode.DestTop;
    // The window pixel of the destination block, through the view origin.
    const int zoom = v.ZoomDivisor > 0 ? v.ZoomDivisor : 1;
    // With DestLeft 7, an origin five blocks in and zoom 4, the pixel is 2 * kBlockUnits / 4. The
    // difference is taken in 64 bits and narrowed only after the division.
    freeedit::DropPasteBuffer(s, static_cast<int>((static_cast<int64_t>(kBlockUnits) * BlockMode.DestLeft - v.OriginX) / zoom),
                              static_cast<int>((static_cast<int64_t>(kBlockUnits) * BlockMode.DestTop - v.OriginY) / zoom));
    group.Join();
    group.End();
    Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePasteRegion);
    Free.PasteSizeFactor = factor;
  } else if (BlockMode.BlockToolMode == kToolRegionMove) {
    g_run.target = ElementCountOf(s);
    Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameSourceRegion);
    freeedit::MoveCopySelection(s, x, y);
    ClearAllSelections();
    // One press completes a move, so tool and state end here, whereas the copy branch leaves both
    // set.
    BlockMode.BlockToolMode = kToolNone;
    BlockMode.RegionState = 0;
    group.Join();
    MoveBlockRegion(s);
    group.Join();
    ReleaseToolButtons();
    if (BlockMode.TargetSurface != BlockMode.SourceSurface &&
        Doc(BlockMode.TargetSurface).FileName != Doc(BlockMode.SourceSurface).FileName)
      freeinput::DeleteSelection(BlockMode.SourceSurface, 0);
    group.Join();
    group.End();
    Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
    RestoreSavedFreeMode();
  }
  Doc(s).Modified = true;
  BlockMode.RegionSurface = BlockMode.PrevRegionSurface;
}

// RegionState tells what the press means: 1 is the first corner, 2 the second, 3 a destination.
// Other values ignore it.
void RegionStateMachine(int s, int x, int y, int column, int row) {
  Ctl.FrameFresh = true;
  // Destination reads a counter of 0 as the first paste. A copy keeps its counter from press to
  // press; the other region tools start from 0.
  if (BlockMode.BlockToolMode != kToolRegionCopy) Free.RepeatPasteCounter = 0;
  switch (BlockMode.RegionState) {
    case 1: {
      BlockMode.RegionLeft = column;
      BlockMode.RegionTop = row;
      freeinput::MoveVectorState& mv = Free.MoveVector;
      mv.FromX = kBlockUnits * column + 1;
      mv.FromY = kBlockUnits * row + 1;
      mv.OffsetX = mv.OffsetY = 0;
      // A press beyond the grid leaves the state at 1, so the next press is tried as the first
      // corner again.
      if (column > block::LastBlockColumn || row > block::LastBlockRow) return;
      BlockMode.RegionState = 2;
      // Must be saved before the next line overwrites it; the finish and cancel paths restore it.
      BlockMode.PrevRegionSurface = BlockMode.RegionSurface;
      BlockMode.RegionSurface = BlockMode.SourceSurface = s;
      mv.SourceSurface = s;
      Frame(column, row, kFrameFirstCorner);
      // The band starts at the first corner. The later Frame calls use this stored cell, because
      // the press that ends the region may fall on another one.
      BlockMode.FrameColumn = BlockMode.RegionLeft;
      BlockMode.FrameRow = BlockMode.RegionTop;
      return;
    }
    case 2: SecondCorner(s, x, y, column, row); return;
    case 3:
      if (BlockMode.BlockToolMode == kToolRegionCopy || BlockMode.BlockToolMode == kToolRegionMove)
        Destination(s, x, y, column, row);
      return;
    default: return;
  }
}

// Cancels whatever is active, innermost first. A tool above 10 is dropped with its region,
// selections and copy run; tools 1 to 9 are only released; a zoom mode ends by itself; with
// nothing to cancel the popup menu opens. SecondCorner also calls it for a refused region.
void RightButton(int s, int column, int row) {
  const bool zoom = BlockMode.ZoomInMode || BlockMode.ZoomOutMode;
  const int tool = BlockMode.BlockToolMode;
  if (tool > 10 && !zoom) {
    if (BlockMode.RegionState == 2) {
      // The band where it was last drawn: the right button or Escape may
      // come to another window, at another cell.
      Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameRubberBand);
      if (tool < 15) Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
    } else if (BlockMode.RegionState == 3) {
      BlockMode.DestLeft = column;
      BlockMode.DestTop = row;
      Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFrameDestination);
      if (tool == kToolRegionCopy) Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
      Surfaces.CurrentSurface = BlockMode.SourceSurface;
      Frame(0, 0, kFramePasteRegion);
    }
    if (tool > 20) Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
    BlockMode.RegionState = 0;
    BlockMode.BlockToolMode = kToolNone;
    ClearAllSelections();
    ReleaseToolButtons();
    EndZoomAndPanModes();
    // Ends a continuous copy. The repeat mode, the paste counter and the noted counts are reset
    // together, so the next region begins with a first paste.
    app::Commands.RepeatCopyMode = 0;
    parts::BlockTool.RegionDropFlag = false;
    Free.GhostErased = true;
    Free.MoveVector.OffsetX = Free.MoveVector.OffsetY = 0;
    Free.RepeatPasteCounter = 0;
    g_run = RunCounts{};
    BlockMode.RegionSurface = BlockMode.PrevRegionSurface;
    RepaintSurface(BlockMode.SourceSurface);
    RestoreSavedFreeMode();
    if (Ctl.GhostPending == 2) {
      Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
      Ctl.GhostPending = 0;
    }
    return;
  }
  Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
  if (Ctl.GhostPending == 1) {
    Frame(BlockMode.FrameColumn, BlockMode.FrameRow, kFramePartGhost);
    Ctl.GhostPending = 0;
  }
  if (tool >= 1 && tool <= 9 && !zoom) {
    ReleaseToolButtons();
    BlockMode.BlockToolMode = kToolNone;
    EndZoomAndPanModes();
    return;
  }
  // Only the zoom ends. BlockToolMode is left alone, so a tool chosen before zooming goes on with
  // the next press.
  if (zoom) {
    EndZoomAndPanModes();
    return;
  }
  if (TActForm* w = SheetForm(s)) {
    // BlockMouseDown stores the popup position before it calls this, so the menu opens where the
    // press was.
    QMenu* m = BlockMode.BlockTextMode ? w->PopupMenu[3] : w->PopupMenu[2];
    w->PopupAt(m, Ctl.PopupX, Ctl.PopupY);
  }
}

}  // namespace

// The modes are tested in order of precedence: panning, setting the coordinate origin, Free Mode,
// and then the block tools. Each of the first three returns, so a press serves one of them at
// most. x and y are window pixels.
void BlockMouseDown(int s, int x, int y) {
  if (!ValidSurface(s)) return;
  // While panning, a press places nothing; the right button ends the mode and the others are
  // swallowed.
  if (BlockMode.PanMode) {
    if (Ctl.MouseButton == kButtonRight) {
      BlockMode.PanMode = false;
      Ctl.PanDragging = false;
    }
    return;
  }
  SheetView& v = View(s);
  if (app::Commands.OriginMoveMode) {
    if (Ctl.MouseButton == kButtonRight) {
      app::Commands.OriginMoveMode = 0;
      return;
    }
    SurfaceDocument& d = Doc(s);
    // Without the any-point setting the origin falls on a block boundary. If the pixel sum is 50,
    // BlockPixels 24 and ScrollColumn 3, then 50 / 24 + 3 = 5 and the origin is 5 * kBlockUnits.
    // With the setting it is the exact point pressed.
    if (!app::Live.CoordOriginAnyPoint) {
      d.CoordOriginX = ((600 / v.ZoomDivisor + x + v.OriginFracX) / v.BlockPixels + v.ScrollColumn) * kBlockUnits;
      d.CoordOriginY = ((600 / v.ZoomDivisor + y + v.OriginFracY) / v.BlockPixels + v.ScrollRow) * kBlockUnits;
    } else {
      d.CoordOriginX = x * v.ZoomDivisor + v.OriginX;
      d.CoordOriginY = y * v.ZoomDivisor + v.OriginY;
    }
    // Surfaces with the same file name show one document, so they all take the new origin and are
    // repainted, the pressed one included. CurrentSurface follows each repaint and is put back
    // after the loop.
    for (int k = 1; k <= SurfaceCount; ++k) {
      if (!Doc(k).FileOpen || Doc(k).FileName != d.FileName) continue;
      Doc(k).CoordOriginX = d.CoordOriginX;
      Doc(k).CoordOriginY = d.CoordOriginY;
      Surfaces.CurrentSurface = k;
      RepaintSurface(k);
    }
    Surfaces.CurrentSurface = s;
    app::Commands.OriginMoveMode = 0;
    return;
  }
  if (freeinput::FreeModeFlag) {
    // The Free Mode menus open where the press was.
    Ctl.PopupX = x;
    Ctl.PopupY = y;
    freeinput::FreeModeMouseDown(s, x, y);
    return;
  }
  if (Free.DimensionTool) {
    Free.DimensionTool = false;
    freeinput::FreeModeFlag = 0;
  }
  int column = CellColumnAt(v, x);
  int row = CellRowAt(v, y);
  // Kept as pressed, before the corner grab and the lower limit below change column and row.
  Ctl.ClickColumn = column;
  Ctl.ClickRow = row;
  // Compares the block index with and without the origin's part-block shift. With BlockPixels 24
  // and OriginFracX 10, x = 20 gives 30 / 24 = 1 against 0, so the ghost is corrected by 24
  // pixels; x = 5 gives 0 on both sides and no correction. A negative scroll position mirrors the
  // test and the sign.
  const int fx = (x + v.OriginFracX) / v.BlockPixels, px = x / v.BlockPixels;
  const int fy = (y + v.OriginFracY) / v.BlockPixels, py = y / v.BlockPixels;
  BlockMode.GhostCorrectionX = v.ScrollColumn >= 0 ? (fx > px ? v.BlockPixels : 0) : (fx < px ? -v.BlockPixels : 0);
  BlockMode.GhostCorrectionY = v.ScrollRow >= 0 ? (fy > py ? v.BlockPixels : 0) : (fy < py ? -v.BlockPixels : 0);
  Ctl.PopupX = x;
  Ctl.PopupY = y;

  if (Ctl.MouseButton == kButtonMiddle) return;
  // A part waiting to be carried into Free Mode (picked in the parts box,
  // or armed again after a drop before the pointer moved) is given up by
  // the right button, as it is once it follows the pointer.
  const bool carried = Free.PartPlacementPending || Free.PasteDrag;
  // The right button (and Escape, which gives one) puts the picked part
  // down, whether it is placed into cells or carried into Free Mode.
  if (Ctl.MouseButton != kButtonLeft) block::EndPartPick();
  // Uses the state read before the pick was ended. A carried part is given up as a Free Mode
  // operation, and the return keeps RightButton from also opening a menu.
  if (Ctl.MouseButton != kButtonLeft && carried) {
    freeinput::CancelFreeModeOperation(s);
    return;
  }
  if (Ctl.MouseButton != kButtonLeft) {
    RightButton(s, column, row);
    return;
  }

  const bool zoom = BlockMode.ZoomInMode || BlockMode.ZoomOutMode;
  // Corners 2 and 4 step one column on, corners 3 and 4 one row down: corner 4 of block (5, 2)
  // becomes (6, 3). A zoom press leaves the grab alone.
  if (Ctl.GridPointGrab && !zoom) {
    if (Ctl.GrabCorner == 2 || Ctl.GrabCorner == 4) column += 1;
    if (Ctl.GrabCorner == 3 || Ctl.GrabCorner == 4) row += 1;
    block::StartBlockMove();
  }
  // One way only: letting go of Ctrl later does not turn the copy back into a move here.
  if (BlockMode.BlockToolMode == kToolRegionMove && Ctl.CtrlHeld) BlockMode.BlockToolMode = kToolRegionCopy;
  if (gdi::Canvas* c = block::SheetCanvas(s)) c->SetPenWidth(1);
  block::ResetSheetCanvases();

  // w selects the case below, and later assignments override earlier ones. It starts as 0 for
  // placing a part or 1 for the text caret; zooming gives 2 or 3, a cell tool its number plus 3,
  // the region tools 10, and tools from 21 their own number. Tool 2, for example, becomes 5 and
  // mirrors.
  int w = BlockMode.BlockTextMode ? 1 : 0;
  int savedTool = BlockMode.BlockToolMode;
  if (BlockMode.ZoomInMode || BlockMode.ZoomOutMode) {
    savedTool = BlockMode.BlockToolMode;
    // Hides the active tool from the tests below, which would otherwise replace the zoom action.
    // The zoom cases put it back, so a region already begun survives a zoom between its corners.
    BlockMode.BlockToolMode = kToolNone;
    BlockMode.ViewMoved = 1;
    BlockMode.RegionFrameSuppressed = false;
    w = BlockMode.ZoomOutMode ? 3 : 2;
  }
  const int tool = BlockMode.BlockToolMode;
  if (tool >= 21) {
    w = tool;
  } else if (tool >= 1 && tool <= 9) {
    w = tool + 3;
    Ctl.GhostState = 1;
  } else if (tool >= 11 && tool <= 19) {
    w = 10;
    Ctl.GhostState = 1;
  }
  // A press left of or above the grid counts for its first column or row. There is no upper limit
  // here; the region code checks that itself.
  column = std::max(column, 0);
  row = std::max(row, 0);
  const int level = BlockMode.CurrentBlockLevel;
  // An empty hook is skipped, but the cell is redrawn in either case.
  auto cellTool = [&](const std::function<void(int, int, int, int)>& f) {
    if (f) f(column, row, level, s);
    block::DrawBlockCellLevels(column, row, s);
  };
  switch (w) {
    case 0:
      block::PlaceBlockPart(s, x, y, level);
      // These flags describe a part just set down with the button still held and the pointer not
      // yet moved.
      BlockMode.BlockToolMode = kToolPlaced;
      Ctl.PlacedPartUnmoved = true;
      Ctl.ButtonHeldAfterPlace = true;
      Ctl.DragDirection = 0;
      Ctl.PlacementPending = true;
      if (Doc(s).PartMaking) {
        const int part = block::PartsBox.CurrentPart;
        // Only a part number above 7200 and up to LastUserPart opens for editing; the repaint
        // happens for the others too.
        if (part > 7200 && part <= block::PartsBox.LastUserPart) block::EditUserPart(s, part);
        RepaintSurface(s);
      }
      break;
    case 1:
      block::PlaceBlockTextCaret(s, x, y);
      break;
    case 2:
      // The tool set aside comes back before the view changes, so it is already in force during
      // the zoom.
      BlockMode.BlockToolMode = savedTool;
      ZoomSheetAt(s, x, y, 1);
      break;
    case 3:
      BlockMode.BlockToolMode = savedTool;
      ZoomSheetAt(s, x, y, 2);
      break;
    case 4:
      block::RotateBlockPart(column, row, level, s, 1);
      block::DrawBlockCellLevels(column, row, s);
      break;
    case 5: cellTool(block::MirrorBlockPart); break;
    case 6: cellTool(block::ShiftBlockPartLeft); break;
    case 7: cellTool(block::ShiftBlockPartRight); break;
    case 8: cellTool(block::ShiftBlockPartUp); break;
    case 9: cellTool(block::ShiftBlockPartDown); break;
    case 10: RegionStateMachine(s, x, y, column, row); break;
    // Inserting passes the near pixel edge of the pressed block, deleting the far one. With
    // BlockPixels 24 and y = 50 these are 48 and 72.
    case 21: InsertBlockRow(row, (y / v.BlockPixels) * v.BlockPixels, s); break;
    case 22: DeleteBlockRow(row, (y / v.BlockPixels + 1) * v.BlockPixels, s); break;
    case 23: InsertBlockColumn(column, (x / v.BlockPixels) * v.BlockPixels, s); break;
    case 24: DeleteBlockColumn(column, (x / v.BlockPixels + 1) * v.BlockPixels, s); break;
    default: break;
  }
}

}  // namespace sheets
