#pragma once
// The object snap of the sheet windows: looks through the Free Mode
// elements of a surface for the point the current snap mode offers near
// the pointer (an end point, a centre point, an N-division point, the
// nearest point of a line, or the crossing of the line under the pointer
// with another element) and leaves the result in the snap state.
namespace freegeom {

// s: surface 1..4; (px, py): the pointer in window pixels. Outside 1..4
// the result is left as it was.
void FindSnapPoint(int s, int px, int py);

}  // namespace freegeom
