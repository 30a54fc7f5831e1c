#pragma once
// The cell tools of the block engine (rotate, mirror, shift) with their
// undo records and redraws. The commands that start the tools are in
// block_tool_commands.h.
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

}  // namespace block
