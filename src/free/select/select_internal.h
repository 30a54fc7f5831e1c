#pragma once
// Helpers the hit test and the window selection share: the store and view
// of a surface, rounding, the point tests, pictures by slot and the area
// test of a path.
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"

namespace freeselect {

using Element = freedata::FreeDataElement;

inline const Element& El(int s, int i) { return freedata::FreeDataStore.Get(s, i); }
using freedata::PrefetchRow;
inline int CountOf(int s) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
inline int ZoomOf(int s) { return sheets::View(s).ZoomDivisor > 0 ? sheets::View(s).ZoomDivisor : 1; }

// Nearest integer, halves to even.
inline int64_t Rnd(double v) {
  if (!std::isfinite(v)) return v > 0 ? INT64_MAX / 4 : (v < 0 ? -INT64_MAX / 4 : 0);
  if (v > 4.0e18) return INT64_MAX / 4;
  if (v < -4.0e18) return -INT64_MAX / 4;
  return static_cast<int64_t>(std::nearbyint(v));
}
inline int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }
inline int64_t Min64(int64_t a, int64_t b) { return a < b ? a : b; }
inline int64_t Max64(int64_t a, int64_t b) { return a > b ? a : b; }
// v strictly between a and b, in either order.
inline bool Between(int64_t v, int64_t a, int64_t b) { return Min64(a, b) < v && v < Max64(a, b); }
// |x - px| < n and |y - py| < n.
inline bool Near(int64_t x, int64_t y, int64_t px, int64_t py, int64_t n = 4) {
  return Abs64(x - px) < n && Abs64(y - py) < n;
}

constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct Pt {
  int64_t x = 0, y = 0;
};

// The turn of (px, py) about (cx, cy) by `angle` radians, counter-clockwise
// on the screen.
inline Pt Turn(int64_t px, int64_t py, int64_t cx, int64_t cy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = static_cast<double>(px - cx), dy = static_cast<double>(cy - py);
  return {cx + Rnd(c * dx - s * dy), cy - Rnd(s * dx + c * dy)};
}

// A vertex element never tested on its own: word 7 = 1 while word 6 is
// neither 16 nor 17.
inline bool HiddenVertex(const Element& e) { return e.Param4 == 1 && e.Param3 != 16 && e.Param3 != 17; }

// The pixel size of the picture of an image slot of a column (1 .. 4 a
// surface, 5 the paste buffer), read from the file's header and kept until
// the file changes; false when the file cannot be read.
bool PictureSize(int column, int slot, int& width, int& height);

// Whether the point lies in the closed path (window pixels).
inline bool PathContains(const QPainterPath& path, int64_t x, int64_t y) {
  return path.contains(QPointF(static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5));
}
// The polygon of the points, closed, with the winding rule.
QPainterPath WindingPolygon(const std::vector<Pt>& pts);

}  // namespace freeselect
