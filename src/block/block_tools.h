#pragma once
// The block tools: the cell tools (rotate, mirror, shift) with their undo
// records and redraws, the starters of the region, row/column, zoom and
// text tools, their cancel and release, and the B-layer buttons.
namespace block {

// ----- cell operations (column, row, level, surface)
// recordUndo 1 writes the before-and-after pair of undo records.
void RotateBlockPart(int column, int row, int level, int surface, int recordUndo);
void MirrorBlockPart(int column, int row, int level, int surface);
void ShiftBlockPartLeft(int column, int row, int level, int surface);
void ShiftBlockPartRight(int column, int row, int level, int surface);
void ShiftBlockPartUp(int column, int row, int level, int surface);
void ShiftBlockPartDown(int column, int row, int level, int surface);

// Undo records of one block cell: the state before, then after an edit.
void RecordBlockCellUndo(int column, int row, int level, int surface);
void RecordBlockCellRedo(int column, int row, int level, int surface);

// Cells of rows row-3..row+2 and columns column-2..column+2 (indexes 1 and
// up within the grid) drawn over what is there.
void RedrawBlocksAround(int column, int row, int surface);
// The 3 x 3 cells around the cell cleared and redrawn on every window
// showing the surface's drawing, then the surface redrawn.
void RepaintBlockNeighbourhood(int column, int row, int surface);
// The parts of the four levels of a cell in the parts box's level boxes.
void DrawBlockCellLevels(int column, int row, int surface);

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
void StartRowInsert();
void StartRowDelete();
void StartColumnInsert();
void StartColumnDelete();
void StartBlockText();
void SelectCellTool(int tool);  // 0 none, 1 rotate, 2 mirror, 3..6 shift left, right, up, down
void CancelBlockTools();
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
