#include "free/edit/move_offset.h"

#include <algorithm>
#include <cmath>

#include "free/edit/edit_common.h"

namespace freeedit {

double SizeFactorBetween(int S, int T, double previous) {
  const sheets::SurfaceDocument& a = sheets::Doc(S);
  const sheets::SurfaceDocument& b = sheets::Doc(T);
  double f = previous;
  if (a.ScaleDenominator != 0 && b.ScaleNumerator != 0)
    f = static_cast<double>(static_cast<int64_t>(a.ScaleNumerator) * b.ScaleDenominator) /
        static_cast<double>(static_cast<int64_t>(a.ScaleDenominator) * b.ScaleNumerator);
  return f == 0.0 || !std::isfinite(f) ? 1.0 : f;
}

int64_t DropWorldX(int s, int64_t x) { return WorldX(s, x); }
int64_t DropWorldY(int s, int64_t y) { return WorldY(s, y); }

MoveOffset DropOffset(int s, int64_t x, int64_t y, int64_t refX, int64_t refY, double factor, bool snapCorrected) {
  MoveOffset o;
  o.refX = refX;
  o.refY = refY;
  o.factor = factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
  o.dx = DropWorldX(s, x) - refX;
  o.dy = DropWorldY(s, y) - refY;
  if (snapCorrected) {
    o.dx -= freeinput::Free.GridSnapCorrectionX;
    o.dy -= freeinput::Free.GridSnapCorrectionY;
  }
  return o;
}

MoveOffset AxisLocked(MoveOffset o, int axis) {
  if (axis == 0 || axis == 1) o.dy = 0;
  else if (axis == 2 || axis == 3) o.dx = 0;
  return o;
}

namespace {
int64_t Landed(int64_t v, int64_t ref, int64_t d, double f) {
  if (f == 1.0) return v + d;
  return v + d - Nearest((1.0 - 1.0 / f) * static_cast<double>(v - ref));
}
}  // namespace

int64_t LandedX(const MoveOffset& o, int64_t x) { return Landed(x, o.refX, o.dx, o.factor); }
int64_t LandedY(const MoveOffset& o, int64_t y) { return Landed(y, o.refY, o.dy, o.factor); }
int64_t LandedLength(const MoveOffset& o, int64_t length) {
  return o.factor == 1.0 ? length : Nearest(static_cast<double>(length) / o.factor);
}

int64_t LandedPixelX(int target, const MoveOffset& o, int64_t x) { return WinX(target, LandedX(o, x)); }
int64_t LandedPixelY(int target, const MoveOffset& o, int64_t y) { return WinY(target, LandedY(o, y)); }

int32_t Word32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace freeedit
