#pragma once
// Two-colour ramps: DrawGradientRect fills a rectangle of any target with
// one of seven ramps; FillCellGradient fills a shape outline the caller has
// traced as an open path on the target's canvas.
#include <cstdint>

namespace tables {

struct GradientRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// 1 black, 2 silver, anything else white.
uint32_t GradientStartColor(int code);

// The colour at position p of d steps from s to e, channel by channel,
// rounded half to even.
uint32_t GradientStepColor(uint32_t s, uint32_t e, int p, int d);

// Kinds 1..7; other kinds draw nothing. Targets 1..4, 6, 7, 10, 12 on their
// canvas, 11 through the PDF emitter.
void DrawGradientRect(const GradientRect& r, uint32_t start, uint32_t end, int kind, int target);

// Closes and ends the open path on the target's canvas, fills it with the
// cell's shape-fill ramp clipped to the path, puts the caller's clip back
// and leaves the pen in the shape's outline colour. Targets 1..4, 5, 6, 7,
// 10; any other target aborts an open path.
void FillCellGradient(int kind, int target, int table, int column, int row, int left, int top, int right,
                      int bottom);

}  // namespace tables
