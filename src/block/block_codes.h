#pragma once
// The meaning of a cell's OrientationCode and OffsetCode, and how the
// rotate, mirror and shift tools change them.
#include <cstdint>

namespace block {

constexpr int kLastOrientationCode = 7;
constexpr int kLastOffsetCode = 24;

// A part point (x, y) lands at column m11*x + m12*y and row m21*y + m22*x.
struct Orientation {
  int m11, m12, m21, m22;
  int mirror;  // 1, or -1 for the mirrored codes 4..7
};

struct Shift {
  int dx, dy;  // part units, x to the right, y downward
};

// Tables indexed by code; a code beyond them has no entry (callers check).
extern const Orientation kOrientations[kLastOrientationCode + 1];
extern const Shift kOffsets[kLastOffsetCode + 1];

// Code changes of the cell tools. Codes beyond the tables stay unchanged.
int RotatedOrientation(int code);  // quarter turn clockwise within the mirror class
int RotatedOffset(int code);       // the shift turned a quarter clockwise
int MirroredOrientation(int code);
int MirroredOffset(int code);
int ShiftedOffsetLeft(int code);
int ShiftedOffsetRight(int code);
int ShiftedOffsetUp(int code);
int ShiftedOffsetDown(int code);

}  // namespace block
