#pragma once
// Closed shapes: rectangles, rounded rectangles, circles, ellipses and
// their filled and hatched kinds (outline, SOLID fans for fills, shadow
// ticks, centre crosses), and the outlines of the composite shapes.
#include "exchange/dxf_export/dxf_elements.h"

#include <cstdint>

namespace dxfout {

void DxfRectangleOf(const DxfElementRef& r);
void DxfCircleOf(const DxfElementRef& r, int kind);
// Kinds 43, 44, 45, 46, 47, 49, and 5 (two LINEs through three points).
void DxfPolygonShapeOf(const DxfElementRef& r, int kind);

// The fan of SOLIDs of a filled dot of the dimension painter; layer and
// colour as given.
void DxfFilledCircle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int layer, int32_t colour);

}  // namespace dxfout
