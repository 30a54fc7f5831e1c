#pragma once
// The Block Mode tool commands the parts box's buttons and the sheet
// windows' menus and keys give: the modes, the starters of the region,
// row/column, zoom and text tools, their cancel and release, and the
// B-layers. They change the block tool state and repaint the sheets; what
// the windows show of it goes through block_tool_hooks.h.
namespace block {

// ----- modes
// Leaves Free Mode for Block Mode (cancels pending input, clears the
// selections, disables the Free Mode editing commands).
void EnterBlockMode();
// Remembers the drawing tool and enters Block Mode when Free Mode is on.
void LeaveFreeMode();

// ----- starters
void SelectZoomInTool();
void SelectZoomOutTool();
void StartBlockCopy();
void StartBlockMove();
void StartBlockErase();
void StartBlockColor();
void StartBlockWidth();
void StartBlockToFree();
void StartRowInsert();
void StartRowDelete();
void StartColumnInsert();
void StartColumnDelete();
void StartBlockText();
void SelectCellTool(int tool);  // 0 none, 1 rotate, 2 mirror, 3..6 shift left, right, up, down
void CancelBlockTools();
// Registers the Block Mode operations with the operation keeper: a region
// tool's band or fixed region, block text, and the part picked in the
// parts box.
void RegisterBlockOperations();
void ReleaseBlockToolButtons();
void EnableCellToolButtons(bool enable);
void EnableRegionToolButtons(bool enable);

// ----- B-layers
void SelectBlockLevelButton(int level);
void SelectBlockLayer(int level);
void LockBlockLevel();
void OpenBlockLevel();

// Region colour and width choices of the two pop-up menus.
void ChooseBlockColor(int choice);  // 0 remove, 1..15, 16 black, 21..28 main pens
void ChooseBlockWidth(int choice);  // 0 remove, 1..20

}  // namespace block
