#pragma once
// The click state machine of the dimension tool: the clicks of tool codes
// 70 to 79 on a sheet window become horizontal, vertical, aligned and
// circle dimensions, singly, in chains (71, 74) or in series from one
// point (72, 75).
namespace freedims {

// A left click at window pixels (x, y) of sheet window `window` (1 .. 4).
void DimensionTool(int window, int x, int y);

}  // namespace freedims
