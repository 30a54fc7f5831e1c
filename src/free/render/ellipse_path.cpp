/*
 * Unpacks a decoration code from a stored element and walks once round the ellipse inscribed in
 * the given box, joining its points to those of a larger ellipse by lines, or to each other by
 * half circles. The drawing helpers share prev, the last point reached, so each stroke starts
 * where the one before it ended. For a fill the same walk runs between BeginPathOnTarget and
 * FillPathOnTarget.
 */
#include "free/render/ellipse_path.h"

#include "free/render/target_paths.h"
#include "model/element_store.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace freerender {

namespace {

// Rounded, halves to even, held inside 32 bits: at zoom divisor 1 the
// window pixels are about sheet units, and the outer points of a tall
// decoration reach beyond them.
int Rnd(double v) {
  const double r = std::nearbyint(v);
  // The test is negated so that a NaN also ends here, before a cast that is undefined for it.
  if (!(r > -2147483648.0)) return INT32_MIN;
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int>(r);
}
int Narrow(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

gdi::Canvas* Device(int target) {
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  if (target >= 1 && target <= 4) return t.Sheet[static_cast<size_t>(target)];
  if (target == 6) return t.Printer;
  if (target == 7) return t.PrintView;
  if (target == 10) return t.Metafile;
  return nullptr;
}

}  // namespace

void DrawEllipsePath(int target, int slot, int index, int x1, int y1, int x2, int y2, int fill) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !st.ValidSlot(slot) || !st.ValidIndex(index)) return;
  const freedata::FreeDataElement& e = st.At(slot, index);
  const int code = e.Param1;
  // Decimal digits carry the fields: 2001203 gives pattern 3, count 12 and height 20. The tens
  // digit is not read.
  const int pattern = code % 10, count = (code / 100) % 1000, height = code / 100000;
  if (count == 0) return;
  gdi::Canvas* c = Device(target);
  const int64_t rx = std::llabs(int64_t{x2} - x1) / 2, ry = std::llabs(int64_t{y2} - y1) / 2;
  const int64_t cx = (int64_t{x1} + x2) / 2, cy = (int64_t{y1} + y2) / 2;
  // The height is a percentage of the mean half axis: rx 100, ry 60 and height 20 give m = 16.
  const int64_t m = height * ((rx + ry) / 2) / 100;
  const double pi = std::numbers::pi;
  const double D = (360.0 / count) * pi / 180, G = e.Param5 * pi / 180;
  auto point = [&](double phi, int64_t A, int64_t B) {
    const double dx = Rnd(A * std::cos(phi)), dy = Rnd(B * std::sin(phi));
    return gdi::Point{Narrow(cx + Rnd(dx * std::cos(G) - dy * std::sin(G))),
                      Narrow(cy - Rnd(dx * std::sin(G) + dy * std::cos(G)))};
  };
  auto base = [&](double phi) { return point(phi, rx, ry); };
  auto outer = [&](double phi) { return point(phi, rx + m, ry + m); };
  if (fill == 1) BeginPathOnTarget(target);
  gdi::Point prev = base(0);
  if (c) c->MoveTo(prev.x, prev.y);
  auto line = [&](gdi::Point q) {
    if (c) c->LineTo(q.x, q.y);
    prev = q;
  };
  auto scallop = [&](gdi::Point q) {
    const int r = Rnd(std::hypot(static_cast<double>(int64_t{q.x} - prev.x), static_cast<double>(int64_t{q.y} - prev.y)) / 2);
    const int mx = static_cast<int>((int64_t{prev.x} + q.x) / 2), my = static_cast<int>((int64_t{prev.y} + q.y) / 2);
    if (c) c->ArcTo(Narrow(int64_t{mx} - r), Narrow(int64_t{my} - r), Narrow(int64_t{mx} + r), Narrow(int64_t{my} + r), prev.x, prev.y, q.x, q.y);
    prev = q;
  };
  // This is 0.01 radian short of a full turn, so that rounding summed up in t does not add a
  // tooth: with count 12 the last t is near 5.76 and the next, near 6.283, ends the loop.
  constexpr double kEnd = 6.2731853071795864;
  // The walk runs backwards here, which puts the half circles on the other side of their chords
  // from those of pattern 6, since ArcTo sweeps in one direction.
  if (pattern == 5) {
    for (double t = 0; t > -kEnd; t -= D) scallop(base(t - D));
  } else if (pattern >= 1 && pattern <= 6) {
    for (double t = 0; t < kEnd; t += D) {
      switch (pattern) {
        case 1: line(outer(t + D / 2)), line(base(t + D)); break;
        case 2: line(outer(t + D / 4)), line(base(t + D / 2)), line(base(t + D)); break;
        case 3: line(outer(t + D / 4)), line(outer(t + D * 3 / 4)), line(base(t + D)); break;
        case 4: line(outer(t + D / 10)), line(outer(t + D * 5 / 10)), line(base(t + D * 6 / 10)), line(base(t + D)); break;
        case 6: scallop(base(t + D)); break;
      }
    }
  }
  if (fill == 1) FillPathOnTarget(target);
}

}  // namespace freerender
