#pragma once
// Conversion of the power symbols of the Block Mode parts of a drawing
// between the older and the newer symbol standard, as one undo group.
namespace block {

// 0 old to new, 1 new to old; the part a number becomes (itself when the
// direction's table does not list it).
int ConvertedJisPart(int direction, int part);
// Converts the parts of the current surface's drawing in every window that
// shows it, repaints them and marks them modified.
void ConvertJisSymbols(int direction);

}  // namespace block
