/*
 * Turns points about a centre and converts sheet coordinates to and from window pixels, and on to
 * printer and preview pixels. The conversions work in 64 bits and pass their result through
 * Clamp32, so a far-off coordinate stops at the 32-bit limit and does not wrap. They read the
 * view, print ratio and print mapping at the time of the call, and a surface that is not valid
 * returns the value unchanged.
 */
#include "free/geometry/geometry_helpers.h"

#include "model/element_store.h"
#include "parts/part_state.h"
#include "model/surface_state.h"
#include "text/free_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace freegeom {

// A value of 3000000000 comes back as 2147483647.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t RoundToInt(double v) {
  // NaN is the one value unequal to itself. It has to leave here, because it would pass both range
  // tests below and reach a cast with no defined result.
  if (!(v == v)) return 0;  // NaN
  // Follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(v);
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

namespace {

// Rounded to 64 bits: every turned offset of two 32-bit points fits.
int64_t Round64(double v) { return v == v ? static_cast<int64_t>(std::nearbyint(v)) : 0; }

}  // namespace

int32_t RotatePointX(int32_t x, int32_t y, int32_t cx, int32_t cy, double angle) {
  // dy is taken as cy - y, so the usual formulas with y pointing up apply; RotatePointY turns the
  // sign back when it subtracts from cy.
  const double dx = double(int64_t{x} - cx), dy = double(int64_t{cy} - y);
  return Clamp32(int64_t{cx} + Round64(std::cos(angle) * dx - std::sin(angle) * dy));
}

// A point (10, 0) turned about (0, 0) by a quarter turn lands at (0, -10), which is above the
// centre on the screen.
int32_t RotatePointY(int32_t x, int32_t y, int32_t cx, int32_t cy, double angle) {
  const double dx = double(int64_t{x} - cx), dy = double(int64_t{cy} - y);
  return Clamp32(int64_t{cy} - Round64(std::sin(angle) * dx + std::cos(angle) * dy));
}

namespace {

// At least 1, so the world to window conversions cannot divide by zero.
int64_t Divisor(int surface) { return std::max(1, sheets::View(surface).ZoomDivisor); }

}  // namespace

int32_t WindowToWorldX(int surface, int32_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  // With divisor 10 and origin 500, pixel 30 gives 800. WorldToWindowX maps 800 to 809 back to
  // pixel 30, so a round trip from sheet units can lose up to a divisor less one.
  return Clamp32(int64_t{v} * Divisor(surface) + sheets::View(surface).OriginX);
}

int32_t WindowToWorldY(int surface, int32_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  return Clamp32(int64_t{v} * Divisor(surface) + sheets::View(surface).OriginY);
}

int32_t WorldToWindowX(int surface, int32_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  return Clamp32((int64_t{v} - sheets::View(surface).OriginX) / Divisor(surface));
}

int32_t WorldToWindowY(int surface, int32_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  return Clamp32((int64_t{v} - sheets::View(surface).OriginY) / Divisor(surface));
}

namespace {

int64_t PrintRatio(int surface) { return sheets::Doc(surface).PrintRatio; }

// The print origin: the print range's top-left corner, kept by the paper
// outline (and set to 0 while figures are drawn as thumbnails).
int64_t RangeX(int) { return parts::PrintMapping.PrintRangeOriginX; }
// The surface is ignored: one print origin serves them all.
int64_t RangeY(int) { return parts::PrintMapping.PrintRangeOriginY; }

}  // namespace

int32_t WorldToPrinterX(int surface, int32_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  // Each division truncates before the next product. An offset of 1234 at ratio 50 gives 617, and
  // a factor of 2000 then gives 123.
  return Clamp32((v - RangeX(surface)) * PrintRatio(surface) / 100 * parts::PrintMapping.PrinterFactorX / 10000);
}

int32_t WorldToPrinterY(int surface, int32_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  return Clamp32((v - RangeY(surface)) * PrintRatio(surface) / 100 * parts::PrintMapping.PrinterFactorY / 10000);
}

int32_t WorldToPreviewX(int surface, int32_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  // The first stage comes out at a tenth of the printer's: an offset of 12000 at ratio 100 gives
  // 1200 here and 12000 there. The offset is added after scaling, so it counts in preview pixels.
  return Clamp32((v - RangeX(surface)) * PrintRatio(surface) * 10 / 10000 * parts::PrintMapping.PreviewFactorX /
                     10000 +
                 parts::PrintMapping.PreviewOffsetX);
}

int32_t WorldToPreviewY(int surface, int32_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  return Clamp32((v - RangeY(surface)) * PrintRatio(surface) * 10 / 10000 * parts::PrintMapping.PreviewFactorY /
                     10000 +
                 parts::PrintMapping.PreviewOffsetY);
}

void MeasureTextElement(int surface, int element) {
  text::MeasureFreeText(surface, element);
}

}  // namespace freegeom
