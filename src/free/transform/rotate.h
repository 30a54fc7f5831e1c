#pragma once
// Turning the selection of a sheet window by whole degrees, and the colour
// modes of its bitmap images (the same pass with a colour code).
#include <cstdint>

#include "free/transform/transform_common.h"

namespace freetransform {

// Colour codes in place of an angle: 1000 as stored, 1001 grey, 1002 red,
// 1003 blue, 1004 green, 1005 yellow.
constexpr int kImageColourCodes = 1000;

// Turns the selected groups and elements of surface s (1 .. 4) by angle
// degrees, counter-clockwise on the screen. Every group turns about the
// centre of its own box (a nested group about its selected group's), an
// ungrouped element about its own centre; a centre given by the caller
// (cx or cy not -1) serves the groups and grouped elements. A code from
// 1000 on sets the colour mode of the selected images instead.
void TransformSelection(int s, int angle, int cx, int cy);
// The same, looking only at the elements from index from on (a caller that
// knows none before is selected, such as a reader turning its new copies).
void TransformSelectionFrom(int s, int from, int angle, int cx, int cy);

// One point turned about (cx, cy) by the angle whose cosine and sine are
// given, rounded halves to even (64-bit).
inline void TurnPoint(int64_t& x, int64_t& y, int64_t cx, int64_t cy, double c, double sn) {
  const double dx = static_cast<double>(x - cx), dy = static_cast<double>(cy - y);
  const int64_t nx = cx + RoundHalfEven(c * dx - sn * dy);
  const int64_t ny = cy - RoundHalfEven(sn * dx + c * dy);
  x = nx;
  y = ny;
}

}  // namespace freetransform
