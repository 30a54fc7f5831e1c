#pragma once
// The figure of a point element: one of twelve shapes centred on the point,
// scaled by its half-size, on a sheet window, the print preview, the
// printer, the overview window or the metafile.
#include "free/geometry/rotated_shapes.h"

#include <cstdint>

namespace freegeom {

// Shape codes 0 disc, 1 square, 2 triangle, 3 diamond, 4 star, 5 upright
// cross, 6..10 the figures 0..4 filled in the colour of `element` on the
// preview, the printer and the metafile, 11 diagonal cross. (x, y) and s are
// device units (sheet units on the overview). Afterwards the brush of the
// device's canvas is clear.
void DrawPointFigure(int32_t x, int32_t y, int shapeCode, int32_t s, int element, RotatedShapeDevice device);

}  // namespace freegeom
