#pragma once
// The intersection scans of the intersection snap: once the search has
// found the pointer on an element (the reference) and put the on-line
// point into the snap point, a scan looks through the other elements of
// the surface for one crossing the reference near the pointer and makes
// the crossing the snap point. Each takes the surface (1..4), the pointer
// in window pixels and the reference's index, and returns 2 when it took a
// crossing and 0 (the snap point untouched) otherwise.
namespace freegeom {

// The reference is the horizontal line y = SnapPointY (orientation 0; the
// crossing replaces SnapPointX) or the vertical line x = SnapPointX
// (orientation 1; it replaces SnapPointY), from a line or an orthogonal
// polyline segment. The crossings lie on the window pixel grid.
int FindAxisLineCrossing(int s, int px, int py, int orientation, int j);
// The same for an edge of the box element j, among lines and boxes only.
int FindBoxEdgeCrossing(int s, int px, int py, int orientation, int j);
// The reference is the free line j, the polyline segment from vertex j to
// vertex j + 1, or the clipped auxiliary line the search left in
// SnapRefSegment.
int FindSlantLineCrossing(int s, int px, int py, int j);
// The reference is the circle or ellipse j; crossings are exact (rounded)
// sheet points.
int FindCircleCrossing(int s, int px, int py, int j);
int FindEllipseCrossing(int s, int px, int py, int j);

}  // namespace freegeom
