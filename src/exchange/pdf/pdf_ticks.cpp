/*
 * Strokes evenly spaced, parallel ticks along a segment, their length scaled by the surface's
 * print ratio.
 */
#include "exchange/pdf/pdf_ticks.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_paths.h"
#include "model/surface_state.h"

#include <algorithm>
#include <cmath>

namespace pdf {

void PdfLineTicks(int length, int density, double x1, double y1, double x2, double y2, int angleCode, int reverse,
                  int surface, int units) {
  if (!sheets::ValidSurface(surface)) return;
  // The number of ticks is bounded: a damaged word on a long segment would
  // ask for millions of them.
  const int64_t n = std::min<int64_t>(int64_t{density} * units, 200000);
  // Ticks stand only between the n parts: n = 4 puts them at 1/4, 1/2 and 3/4, none at the ends.
  if (n <= 1) return;
  constexpr double kPi = 3.14159265358979323846;
  const double a = std::atan2(y1 - y2, x2 - x1);
  // Code 5 is square to the line and each step turns 10 degrees; a level line running right gets
  // ticks straight down, or up with reverse 1.
  const double t = a + (angleCode - 5) * kPi / 18 + reverse * kPi;
  const int ratio = std::clamp(sheets::Doc(surface).PrintRatio, 10, 500);
  const double L = length * 100.0 * ratio / 100 * kPdfUnit;
  for (int64_t r = 1; r < n; ++r) {
    const double fx = x1 + (x2 - x1) * static_cast<double>(r) / static_cast<double>(n);
    const double fy = y1 - (y1 - y2) * static_cast<double>(r) / static_cast<double>(n);
    PdfSegment(fx, fy, fx - L * std::sin(t), fy - L * std::cos(t));
  }
}

}  // namespace pdf
