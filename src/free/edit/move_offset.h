#pragma once
// Where a moved, copied, dragged or pasted point lands: the one rule that
// the drops apply and that the ghosts draw, so that an element lands
// exactly where its ghost stood.
//
// A drop at window pixel (x, y) of a sheet window means the world point
// (zoom x x + origin x, zoom x y + origin y) of that window: the view
// origin converts pixels to sheet units, never a scroll position times the
// block pitch (the two differ after a zoom at a point). The offset of the
// move is that point minus the reference point the move began at (the grab
// point of a selection, the press point of a dragged element, the reference
// point of the paste buffer), minus the grid-snap correction that the ghost
// applied while grid snap is on. A Shift move keeps one axis (the move
// ghost's MoveAxis: 0 and 1 horizontal, 2 and 3 vertical).
//
// A point v of the source then lands at
//     v + d - nearest((1 - 1 / f) x (v - r))
// with d the offset, r the reference point and f the size factor (the
// source window's drawing scale divided by the target's, 1.0 within one
// window): its distance from the reference point is divided by f and the
// result is moved by the offset. Lengths (corner roundings, the size of a
// text) are divided by f. The ghost of a point is that landed point
// converted back to the target window's pixels with LandedPixelX/Y.
#include <cstdint>

#include "model/element_store.h"
#include "model/free_mode_state.h"

namespace freeedit {

struct MoveOffset {
  int64_t dx = 0, dy = 0;        // world offset
  int64_t refX = 0, refY = 0;    // reference point of the scaling
  double factor = 1.0;           // size factor; 0 is taken as 1
};

// The size factor of a move from window S into window T: S's drawing
// scale divided by T's (numerator of S x denominator of T over denominator
// of S x numerator of T); the previous factor when a scale is missing, and
// 1.0 for 0.
double SizeFactorBetween(int S, int T, double previous);

// The world point of window pixel (x, y) of surface s.
int64_t DropWorldX(int s, int64_t x);
int64_t DropWorldY(int s, int64_t y);

// The offset of a drop at pixel (x, y) of surface s from the reference
// point, with the grid-snap correction taken off when `snapCorrected`.
MoveOffset DropOffset(int s, int64_t x, int64_t y, int64_t refX, int64_t refY, double factor, bool snapCorrected);

// The offset with one axis kept: axis 0 or 1 keeps y, 2 or 3 keeps x.
MoveOffset AxisLocked(MoveOffset o, int axis);

// Where a coordinate of the source lands.
int64_t LandedX(const MoveOffset& o, int64_t x);
int64_t LandedY(const MoveOffset& o, int64_t y);
// A length of the source in the target.
int64_t LandedLength(const MoveOffset& o, int64_t length);

// The pixel of the target window where a landed point shows.
int64_t LandedPixelX(int target, const MoveOffset& o, int64_t x);
int64_t LandedPixelY(int target, const MoveOffset& o, int64_t y);

// Narrowing of a landed value into a 32-bit word.
int32_t Word32(int64_t v);

// ---------------------------------------------------------------- moves
// How the points of one element land when a selection or the paste buffer
// is dropped, by the rules its ghost is drawn with; the ghost draws the
// landed points in pixels, the drop stores them, so the two cannot part.
//  - The first two points take the offset with the grid-snap correction,
//    keep one axis under the Shift lock, and with an Alt key the element
//    that crosses the border of the last window selection is stretched:
//    one end stays, the other follows the move along the locked axis.
//  - Further points (the third point of a triangle, the far end of a
//    cylinder, the dimension-line point ...) take the snapped offset and
//    the Shift lock but are never stretched.
//  - The start and end points of a chord or a sector take the snapped
//    offset and no lock at all; those of an arc keep their distance from
//    its first corner.
//  - Vertex chains and auxiliary circles follow the raw mouse offset:
//    neither the snap correction, nor a lock, nor the stretch.
struct MoveLanding {
  MoveOffset snapped;       // with the grid-snap correction taken off
  MoveOffset raw;           // without it
  bool shiftLock = false;   // Shift (or Shift and Ctrl) held, no part placement
  int axis = 0;             // MoveAxis: 0 horizontal, 1 horizontal near end, 2 vertical, 3 vertical near end
  bool stretch = false;     // an Alt key was down at the ghost
  freeinput::MeasureBox window;  // the last window selection (world)
};

// The landing of a drop at pixel (x, y) of surface T about (refX, refY),
// from what the last move ghost left: the grid-snap correction (when grid
// snap and Free Mode are on), the axis and the Alt key it used.
MoveLanding MoveLandingAt(int T, int64_t x, int64_t y, int64_t refX, int64_t refY, double factor);

// The same from an offset that already has the grid-snap correction taken
// off (the raw offset adds it back).
MoveLanding LandingFor(const MoveOffset& snapped);

// The coordinate words of element src as they land, written into dst
// (lengths scaled by the size factor); dst's other words are left as they
// are. Not for the records of a closed-region fill.
void LandElement(const MoveLanding& m, const freedata::FreeDataElement& src, freedata::FreeDataElement& dst);

// An auxiliary line runs across the whole sheet: a horizontal one moves up
// and down only, a vertical one sideways only; its ends stay where a file
// keeps them (moved or scaled, they would leave the sheet and not be saved).
void KeepAuxLineEnds(const freedata::FreeDataElement& src, freedata::FreeDataElement& dst);

// The offset of the body drag of element e of surface S dropped at pixel
// (x, y) of surface T: from the press point, scaled by the size factor
// between the two windows, and, with grid snap on, shifted so that the
// element's first corner (the box corner of an auxiliary circle) lands on
// the grid of T, as the drag ghost draws it. A closed-region fill follows
// the mouse unsnapped.
MoveOffset DragLandingAt(int S, int T, int64_t x, int64_t y, const freedata::FreeDataElement& e, bool gridSnap);

// ---------------------------------------------------------- group resize
// The scaling of a group dragged by a corner, about the anchor A (the
// opposite corner) so that the grabbed corner G lands on the mouse point
// (x, y, window pixels, after the corner constraint); Aw is A in pixels.
// Product first, one division last, truncating, in 64 bits.
struct GroupScaling {
  int64_t ax = 0, ay = 0, gx = 0, gy = 0, awx = 0, awy = 0, x = 0, y = 0, zoom = 1;
  bool equalRatio = false;  // the proportional option
  bool shift = false;       // Shift alone at the last mouse move
  int64_t Sx(int64_t v) const { return ax + ((x - awx) * (v - ax) * zoom) / (gx - ax); }
  int64_t Sy(int64_t v) const { return ay + ((y - awy) * (v - ay) * zoom) / (gy - ay); }
  int64_t Syw(int64_t v) const { return ay + ((x - awx) * (v - ay) * zoom) / (gx - ax); }
  // The y of a member's first two points; of its other points; the
  // closing point of a closed spline or cloud.
  int64_t Y12(int64_t v) const { return equalRatio || shift ? Syw(v) : Sy(v); }
  int64_t Y(int64_t v) const { return equalRatio ? Syw(v) : Sy(v); }
  // A length along x (a size word) scaled by the width ratio.
  int64_t Lx(int64_t v) const { return ((x - awx) * v * zoom) / (gx - ax); }
  bool Empty() const { return ax == gx || ay == gy; }
};

// The scaling of a corner drag of group box (x1, y1)-(x2, y2) by corner
// `corner` (1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left) to
// pixel (x, y) of surface s (already grid-snapped); applies the corner
// constraint (proportional option or Shift: the mouse y from x).
GroupScaling GroupScalingAt(int s, int corner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x, int64_t y,
                            bool equalRatio, bool shift);

// The circle kinds that a resize which is not proportional turns into
// ellipse kinds (10 -> 20, 34 -> 35, 110 -> 120, 111 -> 122, 155 -> 156);
// the kind itself for any other.
int EllipseKindOfCircle(int kind);

}  // namespace freeedit
