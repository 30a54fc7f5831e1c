// Filled chords and sectors, plain and turned.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/hatching.h"
#include "free/render/target_paths.h"
#include "model/free_mode_state.h"
#include "parts/target_pens.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace freerender::detail {

namespace {

constexpr double kPi = std::numbers::pi;
// The value lies above 0xFFFFFF, so the decoding of coded fill words in SegmentFillArm has to
// exclude it by name.
constexpr int32_t kNoFill = 20000000;

// Sets width first, then colour, with later choices overriding earlier ones. With a preset colour,
// mode 0 takes index 7, a State above 0 takes index 2, and other elements take their own colour.
void SegmentOutlinePen(const Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  SetScaledElementPenWidth(a.s, a.index);
  const bool preset = Render.PenColorPreset;
  if (preset) {
    if (a.mode == 0) PenIndex(a, 7);
    else if (e.State > 0) PenIndex(a, 2);
    else PenCode(a, e.Color);
  } else if (a.mode != 0 && e.Color != 7) {
    PenCode(a, e.Color);
  }
  // Below selection state 2 the element's own colour wins again, even over the index 2 just set
  // for a State above 0.
  if (freeinput::Free.SelectionState < 2 && a.mode != 0 && e.Color != 7) PenCode(a, e.Color);
  if (e.Color == 7 && (!preset || a.mode == 0 || e.State <= 0)) block::SetSheetPenColor(7);
}

}  // namespace

// The point of the ellipse of half sizes a, b (signed) at polar angle th
// degrees, y up, as the turned elliptic arc places it. Near the vertical
// the tangent is huge: the top and bottom points are taken, so that no
// NaN or infinity reaches an integer.
std::pair<int64_t, int64_t> EllipsePointAt(int64_t cx, int64_t cy, int64_t ha, int64_t hb, int th) {
  // The remainder keeps the sign of th, so -90 needs the added turn to become 270.
  int t = th % 360;
  if (t < 0) t += 360;
  if (t == 90) return {cx, cy - hb};
  if (t == 270) return {cx, cy + hb};
  const double tn = std::tan(t * kPi / 180);
  const double den = static_cast<double>(ha) * ha * tn * tn + static_cast<double>(hb) * hb;
  // With ha 100, hb 50 and th 45, den is 12500 and X0 about 44.7, so the point lies equally far
  // right of and above the centre. A den near zero, as when both half sizes are 0, gives the
  // centre instead of a division by zero.
  const double X0 = den < 1e-9 ? 0.0 : std::sqrt(std::fabs(static_cast<double>(ha) * ha * hb * hb / den));
  if (t < 90 || t > 270) return {cx + R(X0), cy - R(tn * X0)};
  return {cx - R(X0), cy + R(tn * X0)};
}

void SegmentFillArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int k = e.Kind;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const int64_t cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  // Old kind codes and fill words are brought up to date when the sheet
  // is read; a drawing reads them as their new forms without writing.
  const int kind = (k == 119 || k == 124) ? 151 : k == 125 ? 160 : k;
  int32_t fill = e.LineStyle;
  // Larger words carry a colour number in their ten-millions: 30000000 gives index 3, 130000000
  // the fixed 0x808040, and 160000000 no fill. Plain colours up to 0xFFFFFF pass unchanged.
  if (fill > 0xFFFFFF && fill != kNoFill) {
    const int c = fill / 10000000;
    if (c <= 15) fill = c == 13 ? 0x808040 : parts::SetterIndexColour(c);
    else if (c == 16) fill = kNoFill;
  }
  const bool sector = kind == 160 || kind == 168 || kind == 169;
  const bool turned = kind == 167 || kind == 169;
  const freegeom::RotatedShapeDevice dev = freegeom::DeviceFromInt(a.rotatedShape);
  const int64_t rx = std::llabs(cx - X1);
  // Height over width, so that rx * ratio is the vertical half size; a box of no width gets 0
  // instead of a division by zero.
  const double ratio = X1 == X2 ? 0.0 : std::fabs(static_cast<double>(Y2 - Y1) / static_cast<double>(X2 - X1));
  auto dir = [&](int64_t x, int64_t y) {
    if (x == cx) return y < cy ? kPi / 2 : y > cy ? 3 * kPi / 2 : 0.0;
    return std::atan2(static_cast<double>(cy - y), static_cast<double>(x - cx));
  };
  const int64_t PX = a.WX(e.Param1), PY = a.WY(e.Param2), QX = a.WX(e.Param3), QY = a.WY(e.Param4);
  int s = R(dir(PX, PY) * 180 / kPi), en = R(dir(QX, QY) * 180 / kPi);
  // The trace counts upward in degrees, so an end of -45 after a start of 90 becomes 315 and the
  // sweep covers 225 degrees.
  if (s > en) en += 360;
  // Runs once as the fill's path and once for the outline. The plain branch also leaves its first
  // and last curve points in ScreenX3 to ScreenY4, which the marks read later. Turned kinds take
  // their angles straight from Param1 and Param2 and do not use s and en.
  auto trace = [&] {
    if (turned) {
      r.ScreenX4 = cx;
      r.ScreenY4 = cy;
      freegeom::DrawRotatedEllipticArc(N(X1), N(Y1), N(X2), N(Y2), e.Param1, e.Param2, N(cx), N(cy), e.Param5, dev,
                                       kind, 0);
      return;
    }
    for (int i = s; i <= en; ++i) {
      const double t = i * kPi / 180;
      const int px = N(cx + R(std::cos(t) * rx)), py = N(cy - R(std::sin(t) * rx * ratio));
      if (i == s) {
        a.c->MoveTo(px, py);
        r.ScreenX3 = px, r.ScreenY3 = py;
      } else {
        a.c->LineTo(px, py);
      }
      r.ScreenX4 = px, r.ScreenY4 = py;
    }
    // A sector returns to its first point by way of the centre, a chord goes there directly.
    if (sector) a.c->LineTo(N(cx), N(cy));
    a.c->LineTo(N(r.ScreenX3), N(r.ScreenY3));
  };
  if (fill != kNoFill) {
    SetBrushStyleOnTarget(a.paths, 1);
    if (a.mode == 0) parts::SetTargetBrushColorIndex(7, a.Target());
    else BrushCode(a, fill);
    BeginPathOnTarget(a.paths);
    trace();
    FillPathOnTarget(a.paths);
  }
  SetBrushStyleOnTarget(a.paths, 0);
  SegmentOutlinePen(a);
  trace();
  if (!a.Marks()) return;
  if (turned) {
    const int64_t ha = (X2 - X1) / 2, hb = (Y2 - Y1) / 2;
    if (ha > 40000 || hb > 40000) return;
    const int s0 = e.Param1, e0 = e.Param2;
    // The middle follows the sweep across zero: 350 to 100 gives 405, brought back to 45.
    int mid = e0 > s0 ? (s0 + e0) / 2 : (s0 + 360 + e0) / 2;
    if (mid > 360) mid -= 360;
    const double phi = e.Param5 * kPi / 180;
    for (int th : {s0, e0, mid}) {
      const auto [px, py] = EllipsePointAt(cx, cy, ha, hb, th);
      const double dx = static_cast<double>(px - cx), dy = static_cast<double>(cy - py);
      // The offset is turned counterclockwise with y up, then flipped back to screen y: 10 to the
      // right turned by 90 degrees becomes 10 above the centre.
      Mark(a, cx + R(std::cos(phi) * dx - std::sin(phi) * dy), cy - R(std::sin(phi) * dx + std::cos(phi) * dy));
    }
    return;
  }
  const int64_t FX = r.ScreenX3, FY = r.ScreenY3, LX = r.ScreenX4, LY = r.ScreenY4;
  auto b = [&](int64_t x, int64_t y) {
    if (x == cx) return y > cy ? kPi / 2 : y < cy ? -kPi / 2 : 0.0;
    return std::atan2(static_cast<double>(y - cy), static_cast<double>(x - cx));
  };
  const double b1 = b(FX, FY) + kPi, b2 = b(LX, LY) + kPi;
  // Angles here grow clockwise because y points down, and both carry an extra half turn. For an
  // arc from the right end to the top, b1 is 180 and b2 is 90 degrees, so m is 315, the upper
  // right. The reverse arc gives 135, the lower left.
  double m = b1 > b2 ? (b1 + b2 + 2 * kPi) / 2 : (b1 + b2) / 2;
  if (m >= 2 * kPi) m -= 2 * kPi;
  const int64_t h = std::llabs(X2 - X1) / 2;
  Mark(a, FX, FY);
  Mark(a, LX, LY);
  r.ScreenX4 = cx + R(h * std::cos(m));
  r.ScreenY4 = cy + R(h * ratio * std::sin(m));
  Mark(a, r.ScreenX4, r.ScreenY4);
}

}  // namespace freerender::detail
