#pragma once
// Open polylines through four, five and seven points on a sheet window
// (devices 1..4), the print preview (5) or the printer (6): the outlines of
// the flat solids on every output. A closed figure passes its first corner
// again as the last point.
namespace freerender {

void DrawPolyline4(int device, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
void DrawPolyline5(int device, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int x5, int y5);
void DrawPolyline7(int device, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int x5, int y5, int x6,
                   int y6, int x7, int y7);

}  // namespace freerender
