// The Block Mode tool commands: they start, cancel and release the tools
// and show them on the parts box's buttons through the tool hooks.
#include "free/block_mode/block_tool_commands.h"

#include <functional>

#include "free/block_mode/block_tool_hooks.h"
#include "free/sheet/block_cell.h"

#include "block/block_hooks.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/free_mode_state.h"
#include "model/operation_keeper.h"
#include "free/block_mode/placement.h"
#include "parts/parts_box_state.h"
#include "model/surface_state.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"

namespace block {

namespace {

void Show(ToolButtons what, int which = 0) {
  if (ToolHook.ShowToolButtons) ToolHook.ShowToolButtons(what, which);
}

// The erase of the block cursor that the tool starters begin with.
void EraseBlockCursor() {
  if (BlockMode.BlockCursorOn) DrawBlockRegionFrame(BlockMode.FrameColumn, BlockMode.FrameRow, 6);
  BlockMode.BlockCursorCovered = 1;
}

void CancelFreeOperation() {
  if (sheets::CurrentSurface() < 1) sheets::CurrentSurface() = 1;
  freeinput::CancelFreeModeOperation(sheets::CurrentSurface());
}

// Region state when a region, row or column tool starts.
void StartRegion(bool keepSelection) {
  BlockModeState& b = BlockMode;
  if (b.RegionState == 0) {
    b.RegionLeft = b.RegionTop = b.RegionRight = b.RegionBottom = 0;
    b.DestLeft = b.DestTop = b.DestRight = b.DestBottom = 0;
    b.RegionState = 1;
  }
  if (!keepSelection) b.RegionState = 1;
}

enum class Starter { Copy, Move, Erase, Color, Width };

void StartRegionTool(Starter which) {
  CancelFreeOperation();
  EraseBlockCursor();
  BlockMode.PanMode = false;
  const bool wasFree = freeinput::FreeModeFlag != 0;
  LeaveFreeMode();
  static constexpr int kModes[] = {tool::RegionCopy, tool::RegionMove, tool::RegionErase, tool::RegionColor,
                                   tool::RegionWidth};
  BlockMode.BlockToolMode = kModes[static_cast<int>(which)];
  if (wasFree && (which == Starter::Copy || which == Starter::Move || which == Starter::Erase))
    BlockMode.SavedFreeMode = true;
  Show(ToolButtons::RegionTool, static_cast<int>(which));
  StartRegion(which == Starter::Copy || which == Starter::Move);
}

void StartRowColumnTool(int mode, int flagIndex, int button) {
  CancelFreeOperation();
  BlockMode.PanMode = false;
  if (freeinput::FreeModeFlag) BlockMode.SavedFreeMode = true;
  LeaveFreeMode();
  BlockMode.BlockToolMode = mode;
  BlockMode.RowColumnToolFlags.fill(0);
  BlockMode.RowColumnToolFlags[static_cast<size_t>(flagIndex)] = 1;
  Show(ToolButtons::RowColumnTool, button);
  StartRegion(false);
}

}  // namespace

// --------------------------------------------------------------- modes

void EnterBlockMode() {
  const int keep = sheets::CurrentSurface();
  freeinput::FinishPendingInput();
  for (int s = 1; s <= 4; ++s) freeedit::ClearSelection(s);
  freeinput::FreeModeFlag = 0;
  if (ToolHook.DisableEditItems) ToolHook.DisableEditItems();
  sheets::CurrentSurface() = keep;
}

void LeaveFreeMode() {
  if (!freeinput::FreeModeFlag) return;
  freeinput::SavedFreeTool = freeinput::FreeToolCode;
  EnterBlockMode();
}

// --------------------------------------------------------------- starters

void SelectZoomInTool() {
  EraseBlockCursor();
  BlockMode.PanMode = false;
  BlockMode.ZoomOutMode = false;
  BlockMode.ZoomInMode = true;
  Show(ToolButtons::ZoomIn);
}

void SelectZoomOutTool() {
  EraseBlockCursor();
  BlockMode.PanMode = false;
  BlockMode.ZoomInMode = false;
  BlockMode.ZoomOutMode = true;
  Show(ToolButtons::ZoomOut);
}

void StartBlockCopy() { StartRegionTool(Starter::Copy); }
void StartBlockMove() { StartRegionTool(Starter::Move); }
void StartBlockErase() { StartRegionTool(Starter::Erase); }
void StartBlockColor() { StartRegionTool(Starter::Color); }

// Block To Free: the region tool whose second corner may lie left of or
// above the first; it returns to Free Mode when it was started from there.
void StartBlockToFree() {
  CancelFreeOperation();
  EraseBlockCursor();
  BlockMode.PanMode = false;
  const bool wasFree = freeinput::FreeModeFlag != 0;
  LeaveFreeMode();
  BlockMode.BlockToolMode = tool::RegionToFree;
  if (wasFree) BlockMode.SavedFreeMode = true;
  Show(ToolButtons::BlockToFree);
  StartRegion(false);
}
void StartBlockWidth() { StartRegionTool(Starter::Width); }
void StartRowInsert() { StartRowColumnTool(tool::RowInsert, 0, 1); }
void StartRowDelete() { StartRowColumnTool(tool::RowDelete, 2, 2); }
void StartColumnInsert() { StartRowColumnTool(tool::ColumnInsert, 1, 3); }
void StartColumnDelete() { StartRowColumnTool(tool::ColumnDelete, 3, 4); }

void ChooseBlockColor(int choice) {
  BlockMode.BlockColorChoice = choice;
  StartBlockColor();
}
void ChooseBlockWidth(int choice) {
  BlockMode.BlockWidthChoice = choice;
  StartBlockWidth();
}

namespace {
// The sheet windows' memo boxes are not typed into during block text entry.
void EnableMemos(bool on) {
  if (ToolHook.EnableSheetMemos) ToolHook.EnableSheetMemos(on);
}

// The block-text font box of the sheet windows goes away with the text tool.
void CloseFontBoxes() {
  sheets::Ctl.FontComboShown = false;
  if (ToolHook.CloseBlockFontBoxes) ToolHook.CloseBlockFontBoxes();
}

void ShowCharacterKeyboard(bool shown) {
  if (ToolHook.ShowCharacterKeyboard) ToolHook.ShowCharacterKeyboard(shown);
}
}  // namespace

void StartBlockText() {
  EnableMemos(false);
  BlockMode.PanMode = false;
  LeaveFreeMode();
  BlockMode.BlockTextMode = true;
  BlockMode.BlockCursorOn = false;
  Caret.CaretShown = 0;
  Show(ToolButtons::BlockText);
  if (BlockMode.CharacterKeyboardOn) ShowCharacterKeyboard(true);
  Show(ToolButtons::FocusBox);
}

void SelectCellTool(int t) {
  BlockMode.PanMode = false;
  LeaveFreeMode();
  Show(ToolButtons::CellToolsUp);
  EnableRegionToolButtons(false);
  if (t <= 0 || t > 6) {
    BlockMode.BlockToolMode = tool::Place;
    EnableRegionToolButtons(true);
  } else {
    BlockMode.BlockToolMode = t;
    Show(ToolButtons::CellToolDown, t);
  }
  DrawBlockRegionFrame(BlockMode.FrameColumn, BlockMode.FrameRow, 6);
}

void CancelBlockTools() {
  BlockModeState& b = BlockMode;
  if (sheets::CurrentSurface() < 1) sheets::CurrentSurface() = 1;
  const int cs = sheets::CurrentSurface();
  if (freeinput::FreeModeFlag) {
    freeinput::CancelFreeModeOperation(cs);
    EnterBlockMode();
  }
  if (cs <= 4) freeedit::ClearSelection(cs);
  // A copy armed in Free Mode, or left by a region copy's destination
  // clicks, must not turn the next drag into a copy.
  app::Commands.CopyMode = 0;
  app::Commands.RepeatCopyMode = 0;
  const bool zoom = b.ZoomInMode || b.ZoomOutMode;
  if (b.BlockToolMode >= 1 && b.BlockToolMode <= 9) {
    ReleaseBlockToolButtons();
    b.BlockToolMode = tool::Place;
  }
  if (b.BlockToolMode > 10 && !zoom) {
    if (b.RegionState == 3) DrawBlockRegionFrame(0, 0, 3);
    b.BlockToolMode = tool::Place;
    b.RegionState = 0;
    if (sheets::ValidSurface(cs)) RepaintSheet(cs, sheets::View(cs).ClientHeight, sheets::View(cs).ClientWidth);
    if (cs != b.RegionToolSurface && sheets::ValidSurface(b.RegionToolSurface)) {
      sheets::CurrentSurface() = b.RegionToolSurface;
      const sheets::SheetView& v = sheets::View(b.RegionToolSurface);
      RepaintSheet(b.RegionToolSurface, v.ClientHeight, v.ClientWidth);
    }
    ReleaseBlockToolButtons();
  }
  if (b.BlockTextMode && !zoom && sheets::Ctl.FontComboShown) CloseFontBoxes();
  if (b.BlockTextMode && !zoom) {
    EndBlockTextRun();
    const int rs = b.RegionSurface;
    if (Caret.CaretShown && sheets::ValidSurface(rs)) DrawBlockTextCaret(rs, false);
    b.BlockTextMode = false;
    Caret.CaretShown = 0;
    ReleaseBlockToolButtons();
    if (sheets::ValidSurface(rs)) DrawBlockCell(Caret.CaretColumn, Caret.CaretRow, rs, 2);
  }
  EnableMemos(true);
  // A zoom tool ends here too, and its button with it.
  if (zoom) Show(ToolButtons::ZoomUp);
  b.ZoomInMode = b.ZoomOutMode = false;
  b.BlockCursorOn = true;
  Caret.CaretShown = 0;
  ResetSheetCanvases();
  ShowCharacterKeyboard(false);
  b.RegionFrameSuppressed = false;
}

void ReleaseBlockToolButtons() {
  Show(ToolButtons::Released);
  SelectCellTool(0);
  EnableCellToolButtons(true);
  BlockMode.RowColumnToolFlags.fill(0);
  if (Hook.FocusActiveSheet) Hook.FocusActiveSheet();
}

void EnableCellToolButtons(bool on) { Show(ToolButtons::CellToolsEnabled, on ? 1 : 0); }

void EnableRegionToolButtons(bool on) { Show(ToolButtons::RegionToolsEnabled, on ? 1 : 0); }

// --------------------------------------------------------------- B-layers

void SelectBlockLayer(int level) {
  if (level < 0 || level > 4) return;
  DrawBlockRegionFrame(BlockMode.FrameColumn, BlockMode.FrameRow, 6);
  BlockMode.BlockCursorCovered = 1;
  Show(ToolButtons::BlockLayer, level);
  BlockMode.CurrentBlockLevel = level;
}

void SelectBlockLevelButton(int level) {
  if (level < 0 || level > 3) return;
  LeaveFreeMode();
  BlockMode.CurrentBlockLevel = level;
  SelectBlockLayer(level);
}

namespace {
void ShowLevelCaption(int level) { Show(ToolButtons::LevelCaption, level); }
}  // namespace

void LockBlockLevel() {
  if (sheets::CurrentSurface() <= 0) sheets::CurrentSurface() = 1;
  LeaveFreeMode();
  const int level = BlockMode.CurrentBlockLevel;
  if (level < 0 || level > 3) return;
  BlockMode.BlockLevelLocked[static_cast<size_t>(level)] = 1;
  ShowLevelCaption(level);
}

void OpenBlockLevel() {
  if (sheets::CurrentSurface() <= 0) sheets::CurrentSurface() = 1;
  LeaveFreeMode();
  const int level = BlockMode.CurrentBlockLevel;
  if (level < 0 || level > 3) return;
  BlockMode.BlockLevelLocked[static_cast<size_t>(level)] = 0;
  ShowLevelCaption(level);
}

void RegisterBlockOperations() {
  using keeper::Bit;
  using keeper::Command;
  // A region tool's band or its fixed region awaiting the destination, and
  // block text typed at its caret (every character is in its cell as it is
  // typed, so ending it loses nothing). Both end through the Block Mode
  // cancel; in Free Mode that cancel would switch the mode, and neither runs
  // there. (A sheet switch during the region copy keeps it: the copy goes on
  // to the other sheet, and the switch ends nothing that follows the pointer.)
  const auto tool = [](const char* name, std::function<bool()> on) {
    keeper::Operation op;
    op.Name = name;
    op.On = std::move(on);
    op.Window = [] { return BlockMode.RegionSurface; };
    op.End = [](Command, int) {
      if (!freeinput::FreeModeFlag) CancelBlockTools();
    };
    op.EndedBy = Bit(Command::NewFile) | Bit(Command::OpenFile) | Bit(Command::CloseWindow) |
                 Bit(Command::SheetTab) | Bit(Command::MenuOpened) | Bit(Command::Exit);
    op.OnlyItsWindow = true;
    keeper::Register(std::move(op));
  };
  tool("block-region", [] { return BlockMode.BlockToolMode > 10 && BlockMode.RegionState >= 2; });
  tool("block-text", [] { return BlockMode.BlockTextMode; });

  // The part picked in the parts box, placed at each click (or following
  // the pointer for a Free Mode placement): it belongs to the drawing it
  // was placed in, and ends when that drawing closes.
  keeper::Operation pick;
  pick.Name = "part-pick";
  pick.On = [] { return PartsBox.CurrentPart != 0; };
  pick.Window = [] {
    return sheets::ValidSurface(PartsBox.PickSurface) ? PartsBox.PickSurface : PartsBox.LastSheetSurface;
  };
  pick.End = [](Command, int) { EndPartPick(); };
  pick.EndedBy = Bit(Command::CloseWindow) | Bit(Command::Exit);
  pick.OnlyItsWindow = true;
  keeper::Register(std::move(pick));
}

}  // namespace block
