#pragma once
// Closed shapes: rectangles, rounded rectangles, circles, ellipses and
// their filled and hatched kinds (outline, SOLID fans for fills, shadow
// ticks, centre crosses, decorated edges), arcs, chords and sectors, and
// the outlines of the composite shapes.
#include "exchange/dxf_export/dxf_elements.h"

#include <cstdint>

namespace dxfout {

void DxfRectangleOf(const DxfElementRef& r);
void DxfRoundRectOf(const DxfElementRef& r);
void DxfCircleOf(const DxfElementRef& r, int kind);
void DxfEllipseOf(const DxfElementRef& r, int kind);
void DxfRotatedEllipseOf(const DxfElementRef& r);
// settings 5 (circles, ellipses) or 8 (arcs): the word the cross reads.
void DxfCentreCross(const freedata::FreeDataElement& e, int settings);

// Decorated edges (word 4 of circles and ellipses 1 or more).
void DxfDecoratedOutline(const freedata::FreeDataElement& e, int enlargement);
void DxfDecoratedFill(const freedata::FreeDataElement& e);
// True when the decoration word asks for a decorated edge with bumps.
bool DxfDecorated(const freedata::FreeDataElement& e);

void DxfArcOf(const DxfElementRef& r, int kind);
void DxfEllipticArcOf(const DxfElementRef& r, int kind);
void DxfRotatedEllipticArcOf(const DxfElementRef& r, int kind);

// Kinds 43, 44, 45, 46, 47, 49, and 5 (two LINEs through three points).
void DxfPolygonShapeOf(const DxfElementRef& r, int kind);
void DxfRotatedPolygonShapeOf(const DxfElementRef& r, int kind);
void DxfCylinderOf(const DxfElementRef& r);
void DxfRotatedCylinderOf(const DxfElementRef& r);
void DxfCuboidOf(const DxfElementRef& r, bool rotated);
void DxfRotatedRectOf(const DxfElementRef& r);
void DxfRotatedRoundRectOf(const DxfElementRef& r);

// The fan of SOLIDs of a filled dot of the dimension painter; layer and
// colour as given.
void DxfFilledCircle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int layer, int32_t colour);

// The LINE of an element between two points already in DXF coordinates,
// written with seven decimals.
void DxfRealLineOf(const freedata::FreeDataElement& e, double x1, double y1, double x2, double y2);

}  // namespace dxfout
