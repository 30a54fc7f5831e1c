/*
 * Computes where straight lines meet, with integer arithmetic for a line at a given coordinate and
 * doubles for the crossing of two lines. The x and y of a crossing are solved separately, each
 * with its own special cases, so a caller needs both results to be present before it has a point.
 */
#include "free/geometry/line_meeting.h"

#include <cmath>

namespace freegeom {
namespace {

// Beyond this a double no longer holds every integer, and no sheet reaches it.
constexpr double kLargest = 9.0e15;

std::optional<int64_t> Rounded(double v) {
  // The range check comes before the cast, because converting a double that does not fit int64_t
  // is undefined.
  if (!std::isfinite(v) || std::fabs(v) > kLargest) return std::nullopt;
  return static_cast<int64_t>(std::nearbyint(v));
}

}  // namespace

std::optional<int64_t> LineXAtY(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t y) {
  if (y1 == y2) return std::nullopt;
  // For (0,0)-(3,2) at y = 1 this is -3 / -2, which gives 1.
  return x1 + ((y - y1) * (x1 - x2)) / (y1 - y2);
}

std::optional<int64_t> LineYAtX(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x) {
  if (x1 == x2) return std::nullopt;
  return y1 + ((x - x1) * (y1 - y2)) / (x1 - x2);
}

std::optional<int64_t> LineIntersectionX(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                                         int64_t x4, int64_t y4) {
  // Tested before the slopes, so two vertical lines return x3 here, while LineIntersectionY
  // returns none for them.
  if (x3 == x4) return x3;
  if (x1 == x2) return x1;
  const double m1 = static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
  const double m2 = static_cast<double>(y4 - y3) / static_cast<double>(x4 - x3);
  if (m1 == m2) return std::nullopt;
  return Rounded((m1 * static_cast<double>(x1) - m2 * static_cast<double>(x3) - static_cast<double>(y1) +
                  static_cast<double>(y3)) /
                 (m1 - m2));
}

std::optional<int64_t> LineIntersectionY(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                                         int64_t x4, int64_t y4) {
  if (y3 == y4) return y3;
  if (y1 == y2) return y1;
  // Inverse slopes make horizontal lines the special case, so vertical ones need none.
  const double q1 = static_cast<double>(x2 - x1) / static_cast<double>(y2 - y1);
  const double q2 = static_cast<double>(x4 - x3) / static_cast<double>(y4 - y3);
  if (q1 == q2) return std::nullopt;
  return Rounded((q1 * static_cast<double>(y1) - q2 * static_cast<double>(y3) + static_cast<double>(x3) -
                  static_cast<double>(x1)) /
                 (q1 - q2));
}

bool LinesParallel(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4) {
  // Products of two 64-bit differences can exceed 64 bits.
  const __int128 a = static_cast<__int128>(x2 - x1) * (y4 - y3);
  const __int128 b = static_cast<__int128>(y2 - y1) * (x4 - x3);
  return a == b;
}

}  // namespace freegeom
