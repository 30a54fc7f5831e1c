/*
 * Turns the orientation and offset codes of a block cell into the numbers of a TransformRecord by
 * table lookup. Each setter replaces only its own fields, so the two can be called in either
 * order; ResetTurn puts both back to neutral.
 */
#include "parts/part_state.h"

namespace parts {

namespace {
struct Turn {
  int32_t m11, m12, m21, m22, mirror;
};
// Orientation codes 0..3 turn a quarter clockwise each (y grows downward);
// 4..7 are the same after a left-right mirror.
constexpr Turn kTurns[8] = {
    {1, 0, 0, 1, 1},  {0, -1, 1, 0, 1},  {-1, 0, 0, -1, 1}, {0, 1, -1, 0, 1},
    {-1, 0, 0, 1, -1}, {0, -1, -1, 0, -1}, {1, 0, 0, -1, -1}, {0, 1, 1, 0, -1},
};
struct Shift {
  int32_t x, y;
};
// Steps of a quarter block (30 of 120 units) that together cover the 5 by 5 grid from -60 to 60;
// code 6 moves right and down by 30.
constexpr Shift kShifts[25] = {
    {0, 0},    {0, -30},  {30, 0},   {0, 30},   {-30, 0},  {30, -30},  {30, 30},  {-30, 30}, {-30, -30},
    {0, -60},  {60, 0},   {0, 60},   {-60, 0},  {30, -60}, {60, 30},   {-30, 60}, {-60, -30}, {-30, -60},
    {60, -30}, {30, 60},  {-60, 30}, {60, -60}, {60, 60},  {-60, 60},  {-60, -60},
};
}  // namespace

void TransformRecord::SetOrientation(int code) {
  if (code < 0 || code > 7) return;
  const Turn& t = kTurns[code];
  M11 = t.m11;
  M12 = t.m12;
  M21 = t.m21;
  M22 = t.m22;
  MirrorFlag = t.mirror;
}

void TransformRecord::SetOffset(int code) {
  if (code < 0 || code > 24) return;
  ShiftX = kShifts[code].x;
  ShiftY = kShifts[code].y;
}

void TransformRecord::ResetTurn() {
  M11 = 1;
  M12 = 0;
  M21 = 0;
  M22 = 1;
  ShiftX = 0;
  ShiftY = 0;
  MirrorFlag = 1;
}

}  // namespace parts
