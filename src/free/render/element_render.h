#pragma once
// The Free Mode screen renderer: the element pass of a sheet repaint and
// the drawing of one element on the sheet window of its surface. A drawing
// call changes nothing in the element store; the rewrites old drawings
// need are done when a sheet is read and when an element is committed
// (free/render/element_normalise.h).
#include <array>
#include <cstddef>

namespace freerender {

// Drawing modes of DrawFreeElement.
enum DrawModeCode : int {
  kErase = 0,         // overdrawn in the sheet background colour
  kNormal = 1,        // in the element's own colours
  kSelected = 2,      // as a member of the selection, with the pen the caller set (red)
  kLastSelected = 10  // as 1, plus the XOR handle marks
};

// Every stored element of work surface 1..4 in index order, then the XOR
// corner marks of the active groups (full repaints); the pen records leave
// as they came, the brush clear.
void DrawFreeElements(int surface);
// Element `index` of `surface` in `mode`; flag 1 draws the figure, 0 only
// what the kind draws regardless (the XOR marks of flag-testing kinds).
void DrawFreeElement(int surface, int index, int mode, int flag);
// Whether DrawFreeElement(surface, index, mode, 1) draws element `index` as
// a wall, the bands of all the surface's walls with it; changes nothing.
bool DrawsAsWall(int surface, int index);

}  // namespace freerender
