#pragma once
// Where two straight lines meet, in sheet units: the x of a line at a given
// y, the y at a given x, and the crossing of two lines taken as endless.
// The envelope joins double lines with them; rounded corners and wall joins
// need the same crossing. Products are formed in 64 bits, so no sheet
// coordinate overflows them; a result that has no value is none.
#include <cstdint>
#include <optional>

namespace freegeom {

// x1 + ((y - y1) * (x1 - x2)) / (y1 - y2), truncated toward zero; none for a
// horizontal line (y1 = y2).
std::optional<int64_t> LineXAtY(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t y);
// y1 + ((x - x1) * (y1 - y2)) / (x1 - x2), truncated toward zero; none for a
// vertical line.
std::optional<int64_t> LineYAtX(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x);

// The x and the y of the crossing of the line through (x1, y1)-(x2, y2) with
// the line through (x3, y3)-(x4, y4), rounded half to even. A vertical
// second line gives its x (a horizontal one its y) and so does a vertical
// (horizontal) first line; lines of equal slope give none, and so does a
// result too large for a sheet coordinate.
std::optional<int64_t> LineIntersectionX(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                                         int64_t x4, int64_t y4);
std::optional<int64_t> LineIntersectionY(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                                         int64_t x4, int64_t y4);

// Whether the two lines run in exactly the same direction (exact integer
// test; a line of zero length is parallel to everything).
bool LinesParallel(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4);

}  // namespace freegeom
