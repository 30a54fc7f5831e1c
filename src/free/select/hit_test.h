#pragma once
// The click hit test: which Free Mode element of a work surface lies under
// a click in window pixels and what of it was picked (the body, code 1, or
// a handle, codes 2 and above). The picked element goes to the store's
// CurrentElement of the surface and the code to Free.DragMode; pictures and
// texts leave their state in freeselect::Selection. The scan picks the
// lowest index among the elements under the click. It selects nothing:
// making the pick the selection is the caller's work.
#include <cstdint>

#include "model/element_index.h"

namespace freeselect {

// Scans elements first .. last (first 0 stands for 1) of surface 1 .. 4 for
// the click (x, y) in window pixels and returns the final DragMode (0 no
// hit). A surface above 4 returns 0 and changes nothing.
// It looks only at the rows the spatial index places near the click.
int HitTestElements(int surface, int x, int y, int first, int last);
// The same scan over every row (what the index must never change).
int HitTestEveryElement(int surface, int x, int y, int first, int last);

// Where row i of surface s can be hit, in sheet units before the click
// tolerance: the rows outside the box, widened by kClickReachPixels at the
// view's zoom, cannot be hit. The vertices after a polyline's first are
// reached through their first; the kinds this cannot bound are anywhere.
freedata::Reach ClickReach(int s, int i, int count);
// The widest tolerance any click test adds to ClickReach, in pixels, with
// the rounding of the sheet-to-window mapping.
inline constexpr int kClickReachPixels = 32;

// One straight segment in window pixels: 0 missed, 1 on the segment, 2 on
// its first end, 3 on its second end.
int HitTestSegment(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px, int64_t py);

// The click tests of one straight edge from A to B (window pixels): a flat
// edge (|xB - xA| > t) is measured vertically inside its x range, a steep one
// horizontally to either end's x inside its y range.
bool ClickNearEdge(int64_t xA, int64_t yA, int64_t xB, int64_t yB, int t, int64_t x, int64_t y);
// The horizontal strip test: |yB - yA| <= 10, |y - yA| < 10, x strictly
// between the ends.
bool HorizontalStrip(int64_t xA, int64_t yA, int64_t xB, int64_t yB, int64_t x, int64_t y);

}  // namespace freeselect
