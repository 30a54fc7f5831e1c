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

}  // namespace freeedit
