// The keyboard of a sheet window after the window's own key handling:
// block text typing, deleting the part at the block cursor, the letter-key
// cell tools and the arrow-key scrolling.
#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/placement.h"
#include "free/block_mode/block_tools.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/block_grid.h"
#include "platform/message_box.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

namespace sheets {

using block::BlockMode;

namespace {

// Looks at every level, locked ones included, because a single remaining part keeps the cell
// occupied.
bool CellEmpty(int s, int column, int row) {
  for (int level = 0; level < block::kLevels; ++level)
    if (block::BlockGrid().Cell(s, level, column, row).Part != 0) return false;
  return true;
}

void RedrawSurface(int s) {
  block::RedrawSheet(s, View(s).ClientHeight, View(s).ClientWidth);
}

// Space: the part of the current level at the block cursor.
void DeleteCursorPart(int s) {
  const int c = Ctl.CursorColumn, r = Ctl.CursorRow, level = BlockMode.CurrentBlockLevel;
  if (!block::ValidCell(c, r)) return;
  // A deletion that cannot be undone is refused (the reserve beeps).
  if (!undo::ReserveUndo(1)) return;
  // The undo entry is pushed while the cell still holds its part; clearing the cell first would
  // leave nothing to record.
  undo::PushBlockCell(undo::OpBlockCellErased, s, c, r, level);
  undo::EndUndoGroup();
  undo::TrimUndoHistory();
  undo::EnableUndoUi();
  block::BlockGrid().Cell(s, level, c, r) = block::BlockCell{};
  block::DrawBlockCell(c, r, s, 2);
  block::DrawBlockCellLevels(c, r, s);
  Doc(s).Modified = true;
  // The overview has one mark per cell, not per level, so the mark goes only when no level holds a
  // part any more. Deleting level 2 while level 0 is occupied leaves it black.
  if (CellEmpty(s, c, r)) DrawOverviewCell(c, r, 0);
  if (Doc(s).PartMaking) RepaintSurface(s);
  RedrawSurface(s);
}

// Delete: every unlocked level of the block cursor cell and its text.
void DeleteCursorCell(int s) {
  const int c = Ctl.CursorColumn, r = Ctl.CursorRow;
  if (!block::ValidCell(c, r)) return;
  int unlocked = 0;
  for (int level = 0; level < block::kLevels; ++level)
    if (!BlockMode.BlockLevelLocked[level]) ++unlocked;
  // One undo entry is reserved per unlocked level, so with two of the levels locked the request is
  // for the remaining ones. With all levels locked nothing is reserved, and only the cell's text
  // is cleared below.
  if (unlocked > 0 && !undo::ReserveUndo(unlocked)) return;
  for (int level = 0; level < block::kLevels; ++level)
    if (!BlockMode.BlockLevelLocked[level]) undo::PushBlockCell(undo::OpBlockCellErased, s, c, r, level);
  undo::EndUndoGroup();
  if (unlocked > 0) undo::EnableUndoUi();
  block::Grid& g = block::BlockGrid();
  for (int level = 0; level < block::kLevels; ++level)
    if (!BlockMode.BlockLevelLocked[level]) g.Cell(s, level, c, r) = block::BlockCell{};
  g.Text(s, c, r).fill(' ');
  block::DrawBlockCell(c, r, s, 2);
  DrawOverviewCell(c, r, 0);
  // The mark was just erased, so it is drawn again if a locked level kept its part.
  for (int level = 0; level < block::kLevels; ++level)
    if (g.Cell(s, level, c, r).Part != 0) DrawOverviewCell(c, r, 1);
  Doc(s).Modified = true;
  RedrawSurface(s);
}

}  // namespace

void SheetKeyPress(int s, char ch) {
  if (!ValidSurface(s)) return;
  // Where char is signed, code 129 would arrive as -127 and miss the comparison below; the
  // unsigned value keeps it at 129.
  const auto c = static_cast<unsigned char>(ch);
  if (BlockMode.BlockTextMode) {
    if (c == 13) {
      block::BlockTextNewLine(s);
      return;
    }
    if (c == 8) {
      block::MoveBlockTextCaret(s, 5);
      return;
    }
    block::TypeBlockTextChar(Surfaces.CurrentSurface, 1, ch);
  }
  if (!Ctl.BlockPartMode || BlockMode.BlockLevelLocked[std::clamp(BlockMode.CurrentBlockLevel, 0, 4)]) return;
  if (c == 32 || c == 129) {
    DeleteCursorPart(s);
    return;
  }
  // The letter tools act on the cell under the mouse, whereas the space key above acts on the cell
  // of the block cursor. Both use the current level, which the lock test has already cleared for
  // change.
  const int mc = Ctl.MouseColumn, mr = Ctl.MouseRow, level = BlockMode.CurrentBlockLevel;
  if (!block::ValidCell(mc, mr)) return;
  switch (c) {
    case 'K': case 'k':
      block::RotateBlockPart(mc, mr, level, s, 1);
      break;
    case 'M': case 'm':
      block::MirrorBlockPart(mc, mr, level, s);
      break;
    case 'R': case 'r':
      block::ShiftBlockPartRight(mc, mr, level, s);
      break;
    case 'L': case 'l':
      block::ShiftBlockPartLeft(mc, mr, level, s);
      break;
    case 'U': case 'u':
      block::ShiftBlockPartUp(mc, mr, level, s);
      break;
    case 'D': case 'd':
      block::ShiftBlockPartDown(mc, mr, level, s);
      break;
    default: break;
  }
}

void SheetKeyDown(int s, int key) {
  if (!ValidSurface(s)) return;
  // These are Windows virtual-key codes: 37 to 40 are left, up, right and down, and 46 below is
  // Delete.
  switch (key) {
    case 39: ScrollSheet(s, 11); break;
    case 37: ScrollSheet(s, 12); break;
    case 40: ScrollSheet(s, 13); break;
    case 38: ScrollSheet(s, 14); break;
    default: break;
  }
  if (key == 46 && Ctl.BlockPartMode && !BlockMode.BlockTextMode) {
    // During a region move, Delete goes to the waste bin of window 1 whatever s is, and the cell
    // at the cursor stays untouched.
    if (BlockMode.BlockToolMode == kToolRegionMove) {
      if (TActForm* w1 = SheetForm(1)) w1->WasteBin();
      return;
    }
    DeleteCursorCell(s);
  }
  // Reached after any key except a Delete during a region move, so the levels at the cursor are
  // drawn again after scrolling too. The check keeps a cursor outside the grid from being drawn.
  if (block::ValidCell(Ctl.CursorColumn, Ctl.CursorRow))
    block::DrawBlockCellLevels(Ctl.CursorColumn, Ctl.CursorRow, s);
}

}  // namespace sheets
