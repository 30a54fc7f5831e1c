#pragma once
// The even-odd region of figures given as points, without a path: what
// ImageCanvas::PathToRegion gives for the path of a MoveTo to each
// figure's first point and a LineTo to each further point.
#include "platform/canvas.h"

#include <cstdint>
#include <optional>
#include <span>

namespace gdi {

// Figure k is points[starts[k]] up to the next start (or the end), each
// closed back to its first point. No value where the path would be turned
// into a region the general way (sides other than upright, level and
// 45-degree, points far out): the caller then goes through the path.
std::optional<Region> ScannedFiguresRegion(std::span<const Point> points, std::span<const uint32_t> starts);

}  // namespace gdi
