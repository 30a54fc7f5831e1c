/*
 * Checks the code tables that mirror, shift and turn the contents of block cells. One test holds
 * the offset functions to a literal table; the other ties rotation to the geometry in kOffsets and
 * kOrientations, so that the tables must agree with each other too. Both call plain lookups and
 * need no fixture.
 */
#include "block/block_codes.h"

#include <gtest/gtest.h>

using namespace block;

// code, dx, dy, mirrored, left, right, up, down
static const int kOffsetTable[25][8] = {
    {0, 0, 0, 0, 4, 2, 1, 3},         {1, 0, -30, 1, 8, 5, 9, 0},      {2, 30, 0, 4, 0, 10, 5, 6},
    {3, 0, 30, 3, 7, 6, 0, 11},       {4, -30, 0, 2, 12, 0, 8, 7},     {5, 30, -30, 8, 1, 18, 13, 2},
    {6, 30, 30, 7, 3, 14, 2, 19},     {7, -30, 30, 6, 20, 3, 4, 15},   {8, -30, -30, 5, 16, 1, 17, 4},
    {9, 0, -60, 9, 17, 13, 9, 1},     {10, 60, 0, 12, 2, 10, 18, 14},  {11, 0, 60, 11, 15, 19, 3, 11},
    {12, -60, 0, 10, 12, 4, 16, 20},  {13, 30, -60, 17, 9, 21, 13, 5}, {14, 60, 30, 20, 6, 14, 10, 22},
    {15, -30, 60, 19, 23, 11, 7, 15}, {16, -60, -30, 18, 16, 8, 24, 12}, {17, -30, -60, 13, 24, 9, 17, 8},
    {18, 60, -30, 16, 5, 18, 21, 10}, {19, 30, 60, 15, 11, 22, 6, 19}, {20, -60, 30, 14, 20, 7, 12, 23},
    {21, 60, -60, 24, 13, 21, 21, 18}, {22, 60, 60, 23, 19, 22, 14, 22}, {23, -60, 60, 22, 23, 15, 20, 23},
    {24, -60, -60, 21, 24, 17, 24, 16},
};

TEST(BlockCodes, OffsetTableAndCellToolCodes) {
  for (const auto& r : kOffsetTable) {
    const int c = r[0];
    SCOPED_TRACE(c);
    EXPECT_EQ(kOffsets[c].dx, r[1]);
    EXPECT_EQ(kOffsets[c].dy, r[2]);
    EXPECT_EQ(MirroredOffset(c), r[3]);
    // Code 5 is (30, -30), so a left shift gives code 1, (0, -30). At the rim the code stays: 12
    // is already at x = -60 and maps to itself.
    EXPECT_EQ(ShiftedOffsetLeft(c), r[4]);
    EXPECT_EQ(ShiftedOffsetRight(c), r[5]);
    EXPECT_EQ(ShiftedOffsetUp(c), r[6]);
    EXPECT_EQ(ShiftedOffsetDown(c), r[7]);
  }
  // Codes beyond the table stay as they are.
  for (int c : {25, 200, 255}) {
    EXPECT_EQ(MirroredOffset(c), c);
    EXPECT_EQ(ShiftedOffsetLeft(c), c);
    EXPECT_EQ(RotatedOffset(c), c);
  }
}

TEST(BlockCodes, RotationTurnsShiftAndOrientationAQuarterClockwise) {
  for (int c = 1; c <= 24; ++c) {
    const int r = RotatedOffset(c);
    // The shift (x, y) becomes (-y, x).
    EXPECT_EQ(kOffsets[r].dx, -kOffsets[c].dy) << c;
    // Code 1, (0, -30), turns into code 2, (30, 0).
    EXPECT_EQ(kOffsets[r].dy, kOffsets[c].dx) << c;
    // r is already one turn on, so three more complete the circle.
    EXPECT_EQ(RotatedOffset(RotatedOffset(RotatedOffset(r))), c);
  }
  EXPECT_EQ(RotatedOffset(0), 0);
  // A turn stays within its half: 0..3 and 4..7 are separate cycles, and mirroring is what crosses
  // between them.
  const int expected[8] = {1, 2, 3, 0, 5, 6, 7, 4};
  for (int o = 0; o < 8; ++o) EXPECT_EQ(RotatedOrientation(o), expected[o]);
  EXPECT_EQ(RotatedOrientation(9), 9);
  const int mirror[8] = {4, 7, 6, 5, 0, 3, 2, 1};
  for (int o = 0; o < 8; ++o) EXPECT_EQ(MirroredOrientation(o), mirror[o]);
  // Each orientation maps the part point (x, y) as its row of the table says.
  struct P { int x, y; };
  const P got[8] = {{5, 7}, {-7, 5}, {-5, -7}, {7, -5}, {-5, 7}, {-7, -5}, {5, -7}, {7, 5}};
  for (int o = 0; o < 8; ++o) {
    const Orientation& m = kOrientations[o];
    EXPECT_EQ(m.m11 * 5 + m.m12 * 7, got[o].x) << o;
    // m21 multiplies y and m22 multiplies x, the reverse of the usual matrix order.
    EXPECT_EQ(m.m21 * 7 + m.m22 * 5, got[o].y) << o;
    EXPECT_EQ(m.mirror, o < 4 ? 1 : -1);
  }
}
