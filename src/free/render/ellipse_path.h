#pragma once
// The decorated outline of a circle or ellipse (teeth or scallops around
// the ellipse of the box), traced on any output: stroked with the target's
// pen, or (fill 1) as a closed path filled with its brush.
namespace freerender {

// target: output target 1..4, 6, 7 or 10; slot, index: the element whose
// word 4 (the edge code) and word 10 (the turn) are read; the box in the
// target's device pixels, any corner order.
void DrawEllipsePath(int target, int slot, int index, int x1, int y1, int x2, int y2, int fill);

}  // namespace freerender
