/*
 * Turns a cell's orientation and offset codes into new codes for the rotate, mirror and shift
 * tools. The shift tools and the offset mirror work on the real distances: they look up a code's
 * shift, change it and search the table for the code of the result. The two rotations are pure
 * arithmetic on the code and so depend on the order of the table entries.
 */
#include "block/block_codes.h"

namespace block {

const Orientation kOrientations[kLastOrientationCode + 1] = {
    {1, 0, 1, 0, 1},   {0, -1, 0, 1, 1},  {-1, 0, -1, 0, 1}, {0, 1, 0, -1, 1},
    {-1, 0, 1, 0, -1}, {0, -1, 0, -1, -1}, {1, 0, -1, 0, -1}, {0, 1, 0, 1, -1},
};

// Each run of four after entry 0 lists one shift turned clockwise step by step; RotatedOffset
// relies on this order.
const Shift kOffsets[kLastOffsetCode + 1] = {
    {0, 0},    {0, -30},  {30, 0},   {0, 30},   {-30, 0},  {30, -30}, {30, 30},
    {-30, 30}, {-30, -30}, {0, -60}, {60, 0},   {0, 60},   {-60, 0},  {30, -60},
    {60, 30},  {-30, 60}, {-60, -30}, {-30, -60}, {60, -30}, {30, 60}, {-60, 30},
    {60, -60}, {60, 60},  {-60, 60}, {-60, -60},
};

namespace {

// The code whose shift is (dx, dy), or -1.
int OffsetCodeOf(int dx, int dy) {
  for (int c = 0; c <= kLastOffsetCode; ++c)
    if (kOffsets[c].dx == dx && kOffsets[c].dy == dy) return c;
  return -1;
}

bool ValidOffset(int code) { return code >= 0 && code <= kLastOffsetCode; }

// A shift of a quarter block in one direction, stopping at +-60.
int Shifted(int code, int ddx, int ddy) {
  if (!ValidOffset(code)) return code;
  int dx = kOffsets[code].dx + ddx, dy = kOffsets[code].dy + ddy;
  // Code 2 (30, 0) shifted right becomes (60, 0), code 10; once more would give 90, so code 10
  // stays.
  if (dx < -60 || dx > 60 || dy < -60 || dy > 60) return code;
  const int r = OffsetCodeOf(dx, dy);
  return r < 0 ? code : r;
}

}  // namespace

int RotatedOrientation(int code) {
  if (code < 0 || code > kLastOrientationCode) return code;
  // Codes 0..3 and 4..7 are separate rings: 3 goes to 0, 7 goes to 4.
  return code < 4 ? (code + 1) % 4 : 4 + (code - 3) % 4;
}

int RotatedOffset(int code) {
  if (!ValidOffset(code) || code == 0) return code;
  // Cycles of four: 1-4, 5-8, 9-12, 13-16, 17-20, 21-24.
  const int base = (code - 1) / 4 * 4 + 1;
  return base + (code - base + 1) % 4;
}

int MirroredOrientation(int code) {
  // Each pair differs in the sign of m11 and m12, so mirroring twice restores the code.
  static constexpr int kMirror[8] = {4, 7, 6, 5, 0, 3, 2, 1};
  return code >= 0 && code <= kLastOrientationCode ? kMirror[code] : code;
}

int MirroredOffset(int code) {
  if (!ValidOffset(code)) return code;
  const int r = OffsetCodeOf(-kOffsets[code].dx, kOffsets[code].dy);
  return r < 0 ? code : r;
}

int ShiftedOffsetLeft(int code) { return Shifted(code, -30, 0); }
int ShiftedOffsetRight(int code) { return Shifted(code, 30, 0); }
int ShiftedOffsetUp(int code) { return Shifted(code, 0, -30); }
int ShiftedOffsetDown(int code) { return Shifted(code, 0, 30); }

}  // namespace block
