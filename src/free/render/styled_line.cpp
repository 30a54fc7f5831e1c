/*
 * Breaks straight lines and ellipse curves into separate dashes and dots and draws them on a sheet
 * window or the printer. DrawStyledLine takes the surface, the current element and the output from
 * the shared store and render state, so these must be set before the call. DeviceDashLengths turns
 * the element's line style into device lengths, and the shape then selects one of three walks.
 * Each walk sends its pieces through a Pen, which stops at the first coordinate beyond 32 bits.
 */
#include "free/render/styled_line.h"

#include "model/element_store.h"
#include "free/render/device_scale.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "model/surface_state.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <utility>

namespace freerender {

namespace {

constexpr double kPi = std::numbers::pi;

// Dash lengths, tenths of a millimetre: indexes 0..39 of the dash and 0..24
// of the gap and dot lengths (the first 25 entries of both are equal).
int TableLength(int index) {
  // Index 15 gives 20, index 18 gives 26 from this table, index 25 gives 60 and index 39 gives
  // 200.
  static constexpr int kMid[9] = {22, 24, 26, 28, 30, 35, 40, 45, 50};
  if (index <= 15) return 5 + index;
  if (index <= 24) return kMid[index - 16];
  return 60 + (index - 25) * 10;
}

// Device pixels of one nominal length.
int64_t ToDevice(int n, int surface, StyledLineOutput out) {
  int64_t px = 0;
  if (out == StyledLineOutput::Screen) {
    px = (int64_t{n} * 120 / 10) / ZoomOf(surface);
  } else {
    const int64_t ratio = sheets::Doc(surface).PrintRatio;
    px = PrinterTenthsOfMm(n, ratio);
  }
  // A length never falls to zero, because the walks advance by sums of these lengths and a zero
  // period would never reach the end.
  return px == 0 ? 1 : px;
}

// The canvas the styled lines of the current output go to.
gdi::Canvas* StyledCanvas(int surface, StyledLineOutput out) {
  if (out == StyledLineOutput::Screen) return parts::TargetCanvases.Sheet[static_cast<size_t>(surface)];
  if (out == StyledLineOutput::Printer) return parts::TargetCanvases.Printer;
  return nullptr;
}

// Checked before lengths are converted, since ToDevice treats anything but Screen as the printer.
bool ValidOutput(StyledLineOutput out) {
  return out == StyledLineOutput::Screen || out == StyledLineOutput::Printer;
}

// Rounds halves to even; false when the value leaves the 32-bit range (the
// walk then ends, the pieces drawn so far stay).
bool ToInt(double v, int& out) {
  const double r = std::nearbyint(v);
  // Written as a negated test so that NaN, which fails both comparisons, is refused too.
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) return false;
  out = static_cast<int>(r);
  return true;
}

// Once a point is out of range, ok stays false and later moves and lines are ignored. The walks
// test it in their loop conditions, so they end as well.
struct Pen {
  gdi::Canvas& c;
  bool ok = true;
  void Move(int64_t x, int64_t y) { Emit(x, y, false); }
  void Line(int64_t x, int64_t y) { Emit(x, y, true); }
  void Emit(int64_t x, int64_t y, bool line) {
    if (!ok) return;
    if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max() ||
        y < std::numeric_limits<int32_t>::min() || y > std::numeric_limits<int32_t>::max()) {
      ok = false;
      return;
    }
    if (line) c.LineTo(static_cast<int>(x), static_cast<int>(y));
    else c.MoveTo(static_cast<int>(x), static_cast<int>(y));
  }
};

// Shape 1: a horizontal or vertical segment, integer walk.
void AxisWalk(Pen& pen, int x1, int y1, int x2, int y2, int kind, const DashLengths& px) {
  bool horizontal;
  int64_t u1, u2, fixed;
  if (y1 == y2) {
    horizontal = true;
    // Ordering the ends makes the pattern start at the left or top end, whichever way the segment
    // was given.
    u1 = std::min(x1, x2);
    u2 = std::max(x1, x2);
    fixed = y1;
  } else if (x1 == x2) {
    horizontal = false;
    u1 = std::min(y1, y2);
    u2 = std::max(y1, y2);
    fixed = x1;
  } else {
    // A slanted segment passed as an axis line draws nothing.
    return;
  }
  const int64_t L = px.dash, G = px.gap, D = px.dot;
  // With dash 50, gap 10 and dot 10, kind 3 repeats every 80 and kind 4 every 100; the other kinds
  // repeat after one dash and one gap.
  const int64_t period = kind == 3 ? L + 2 * G + D : kind == 4 ? L + 3 * G + 2 * D : L + G;
  auto move = [&](int64_t u) { horizontal ? pen.Move(u, fixed) : pen.Move(fixed, u); };
  auto line = [&](int64_t u) { horizontal ? pen.Line(u, fixed) : pen.Line(fixed, u); };
  // One piece from s of length n; false when the end cut it.
  auto piece = [&](int64_t s, int64_t n) {
    move(s);
    if (s + n >= u2) {
      // A cut piece stops one short of the far end. From 0 to 100 with dash 30 and gap 10, the
      // pieces are 0 to 30, 40 to 70 and 80 to 99.
      line(u2 - 1);
      return false;
    }
    line(s + n);
    return true;
  };
  for (int64_t s = u1; s < u2 && pen.ok; s += period) {
    if (!piece(s, L)) return;
    if (kind != 3 && kind != 4) continue;
    const int64_t t = s + L + G;
    // A dot that would start at or beyond the end is left out, and the walk is finished.
    if (t >= u2 || !piece(t, D)) return;
    if (kind != 4) continue;
    const int64_t t2 = t + D + G;
    if (t2 >= u2 || !piece(t2, D)) return;
  }
}

// Shape 2: a segment in any direction, walked from the end with the smaller
// major coordinate.
void FreeWalk(Pen& pen, int x1, int y1, int x2, int y2, int kind, const DashLengths& px) {
  if (x1 == x2 && y1 == y2) return;
  const int64_t dx = std::llabs(int64_t{x2} - x1), dy = std::llabs(int64_t{y2} - y1);
  const bool onX = dx >= dy;
  // After the swap the major coordinate grows along the walk, which the comparisons with the end
  // point rely on.
  if ((onX && x1 > x2) || (!onX && y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // The y difference is reversed to measure the angle with y up; at() subtracts the sine part to
  // return to screen coordinates.
  const double phi = std::atan2(double(y1) - y2, double(x2) - x1);
  const double cs = std::cos(phi), sn = std::sin(phi);
  struct P {
    int64_t x, y;
  };
  auto at = [&](double d) {
    // Each point is rounded from its full distance to the start, so rounding errors do not add up
    // along a long line.
    return P{x1 + static_cast<int64_t>(std::nearbyint(d * cs)), y1 - static_cast<int64_t>(std::nearbyint(d * sn))};
  };
  auto major = [&](const P& p) { return onX ? p.x : p.y; };
  const P e{x2, y2};
  const double L = px.dash, G = px.gap, D = px.dot;
  if (kind != 3 && kind != 4) {
    for (int64_t i = 0; pen.ok; ++i) {
      const double d = double(i) * (L + G);
      const P s = at(d);
      // The previous gap reached the end, so no further dash is begun.
      if (major(s) >= major(e)) return;
      pen.Move(s.x, s.y);
      const P t = at(d + L);
      if (major(e) > major(t)) {
        pen.Line(t.x, t.y);
        continue;
      }
      pen.Line(e.x, e.y);
      return;
    }
    return;
  }
  const double period = kind == 3 ? L + 2 * G + D : L + 3 * G + 2 * D;
  for (int64_t i = 0; pen.ok; ++i) {
    const double d = double(i) * period;
    const P s = at(d);
    pen.Move(s.x, s.y);
    // The dash and its dots are drawn only when the whole period ends before the line does.
    // Otherwise the rest becomes one unbroken line to the end point: at length 100 with period 80,
    // that is the stretch from 80 to 100.
    if (major(e) > major(at(d + period))) {
      const P a = at(d + L), b = at(d + L + G), c = at(d + L + G + D);
      pen.Line(a.x, a.y);
      pen.Move(b.x, b.y);
      pen.Line(c.x, c.y);
      if (kind == 4) {
        const P f = at(d + L + 2 * G + D), g = at(d + L + 2 * G + 2 * D);
        pen.Move(f.x, f.y);
        pen.Line(g.x, g.y);
      }
      continue;
    }
    pen.Line(e.x, e.y);
    return;
  }
}

// The angle a piece of device length n covers on an ellipse whose box is w
// pixels wide (at least 0.0174 rad).
double StepAngle(int n, int64_t w, int surface) {
  const int64_t ratio = sheets::Doc(surface).PrintRatio;
  const int64_t np = static_cast<int64_t>(static_cast<double>((ratio * n * 10) / 100) * PrinterScaleY() / 10000);
  // A piece of 10 on a box 200 wide gives about 0.05 rad. One of 2 would give 0.01 and is raised
  // to the minimum, which keeps the curve's period above zero.
  const double a = std::atan2(double(np), double(w));
  return a < 0.0174 ? 0.0174 : a;
}

struct Ellipse {
  int64_t a, b, cx, cy;
  // Here phi is the ellipse's parameter, not the direction seen from the centre. With half sizes
  // 100 and 50, 45 degrees gives the offset 71, 35, whereas Ray gives 45, 45.
  bool Point(double phi, int64_t& x, int64_t& y) const {  // parametric point
    int ox, oy;
    if (!ToInt(double(a) * std::cos(phi), ox) || !ToInt(double(b) * std::sin(phi), oy)) return false;
    x = cx + ox;
    y = cy - oy;
    return true;
  }
  bool Ray(double phi, int64_t& x, int64_t& y) const {  // where the ray at phi meets the ellipse
    const double t = std::tan(phi);
    int64_t X = EllipseRayX(static_cast<int32_t>(a), static_cast<int32_t>(b), t);
    int64_t Y = EllipseRayY(static_cast<int32_t>(a), static_cast<int32_t>(b), t);
    if (X == std::numeric_limits<int64_t>::min() || Y == std::numeric_limits<int64_t>::min()) return false;
    // The two helpers return sizes without a direction, so the quadrant is restored from the signs
    // of cosine and sine.
    if (std::cos(phi) < 0) X = -X;
    if (std::sin(phi) < 0) Y = -Y;
    x = cx + X;
    y = cy - Y;
    return true;
  }
};

// The angle of a point seen from the centre, with y up, brought into the range from 0 up to a full
// turn. Points straight above or below are decided without the arctangent.
double Direction(int64_t px, int64_t py, const Ellipse& e) {
  double t;
  if (px == e.cx) t = e.cy > py ? kPi / 2 : 3 * kPi / 2;
  else t = std::atan2(double(e.cy - py), double(px - e.cx));
  if (t < 0) t += 2 * kPi;
  return t;
}

void CurveWalk(Pen& pen, int x1, int y1, int x2, int y2, int p5, int p6, int p7, int p8, int kind, int shape,
               const DashLengths& px, int surface) {
  // A box without width draws nothing.
  if (x1 == x2) return;
  Ellipse e{std::llabs(int64_t{x2} - x1) / 2, std::llabs(int64_t{y2} - y1) / 2, (int64_t{x1} + x2) / 2,
            (int64_t{y1} + y2) / 2};
  const int64_t w = std::llabs(int64_t{x2} - x1);
  const double aL = StepAngle(px.dash, w, surface), aG = StepAngle(px.gap, w, surface);
  const double aD = (kind == 3 || kind == 4) ? StepAngle(px.dot, w, surface) : 0.0;
  const double period = kind == 3 ? aL + 2 * aG + aD : kind == 4 ? aL + 3 * aG + 2 * aD : aL + aG;
  int64_t x, y;
  // The dots of dash kinds 3 and 4 after the dash that ends at phi + aL.
  auto dots = [&](double phi) {
    if (kind != 3 && kind != 4) return true;
    if (!e.Point(phi + aL + aG, x, y)) return false;
    pen.Move(x, y);
    if (!e.Point(phi + aL + aG + aD, x, y)) return false;
    pen.Line(x, y);
    if (kind == 4) {
      if (!e.Point(phi + aL + 2 * aG + aD, x, y)) return false;
      pen.Move(x, y);
      if (!e.Point(phi + aL + 2 * aG + 2 * aD, x, y)) return false;
      pen.Line(x, y);
    }
    return true;
  };
  if (shape == kEllipseOutline) {
    for (int64_t i = 0; pen.ok; ++i) {
      const double phi = double(i) * period;
      if (!e.Point(phi, x, y)) return;
      pen.Move(x, y);
      // The dash that reaches the full turn is drawn to the rightmost point, where the outline
      // began, so the curve closes exactly.
      if (phi + aL >= 2 * kPi) {
        pen.Line(e.cx + e.a, e.cy);
        return;
      }
      if (!e.Point(phi + aL, x, y)) return;
      pen.Line(x, y);
      if (!dots(phi)) return;
    }
    return;
  }
  const double ts = Direction(p5, p6, e);
  double te = Direction(p7, p8, e);
  // Arcs run counterclockwise with growing angle: a start of 270 and an end of 90 degrees become
  // 270 to 450.
  if (ts > te) te += 2 * kPi;
  // Kinds 1 and 2 place their points by true direction from the centre, kinds 3 and 4 by the
  // ellipse's parameter, as dots() does.
  const bool rays = kind == 1 || kind == 2;
  // With a half size of zero the ray formula can divide zero by zero, so such arcs are not walked.
  if (rays && (e.a == 0 || e.b == 0)) return;
  for (int64_t i = 0; pen.ok; ++i) {
    const double phi = ts + double(i) * period;
    if (!(rays ? e.Ray(phi, x, y) : e.Point(phi, x, y))) return;
    pen.Move(x, y);
    // An arc's dash that would reach the end angle is left out, not shortened.
    if (phi + aL >= te) return;
    if (!(rays ? e.Ray(phi + aL, x, y) : e.Point(phi + aL, x, y))) return;
    pen.Line(x, y);
    if (!dots(phi)) return;
  }
}

}  // namespace

// The style word packs three indexes in decimal digits, above a last digit that is not read. In
// 312180 the dash index is 18, the gap index 12 and the dot index 3, giving lengths 26, 17 and 8.
// Indexes outside the tables fall back to 50, 10 and 10.
DashLengths NominalDashLengths(int32_t w) {
  const int dashIndex = (w % 1000) / 10;
  const int gapIndex = (w % 100000) / 1000;
  const int dotIndex = (w % 10000000) / 100000;
  DashLengths n;
  n.dash = dashIndex >= 0 && dashIndex <= 39 ? TableLength(dashIndex) : 50;
  n.gap = gapIndex >= 0 && gapIndex <= 24 ? TableLength(gapIndex) : 10;
  n.dot = dotIndex >= 0 && dotIndex <= 24 ? TableLength(dotIndex) : 10;
  // The plain styles 1 to 4 would decode as index 0 throughout, so their lengths are set outright.
  switch (w) {
    case 1: n.dash = 50; n.gap = 10; break;
    case 2: n.dash = 10; n.gap = 10; break;
    case 3: case 4: n.dash = 50; n.gap = 10; n.dot = 10; break;
    default: break;
  }
  return n;
}

// On false, out is left untouched and must not be used. The surface, the output and the element
// index are checked before the element is read.
bool DeviceDashLengths(DashLengths& out) {
  const freedata::Store& st = freedata::FreeDataStore;
  const int s = st.ReceivingSurface;
  const StyledLineOutput device = Render.StyledLineDevice;
  if (s < 1 || s > sheets::SurfaceCount || !ValidOutput(device)) return false;
  if (!st.ValidIndex(Render.CurrentDrawElement)) return false;
  const DashLengths n = NominalDashLengths(st.At(s, Render.CurrentDrawElement).LineStyle);
  // Capped before the cast, so a very large length cannot wrap to a negative int.
  out.dash = static_cast<int>(std::min<int64_t>(ToDevice(n.dash, s, device), std::numeric_limits<int>::max()));
  out.gap = static_cast<int>(std::min<int64_t>(ToDevice(n.gap, s, device), std::numeric_limits<int>::max()));
  out.dot = static_cast<int>(std::min<int64_t>(ToDevice(n.dot, s, device), std::numeric_limits<int>::max()));
  return true;
}

// The horizontal distance from the centre at which a ray of slope t meets the ellipse: half sizes
// 100 and 50 with slope 1 give 45.
int64_t EllipseRayX(int32_t a, int32_t b, double t) {
  const double q = std::sqrt((double(a) * t) * (double(a) * t) + double(b) * b);
  const double v = std::nearbyint(double(a) * b / q);
  // The smallest 64-bit value reports failure; it lies outside the 32-bit results, so it cannot be
  // mistaken for one. The negated test also catches the NaN from zero half sizes.
  if (!(std::abs(v) <= std::numeric_limits<int32_t>::max())) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

int64_t EllipseRayY(int32_t a, int32_t b, double t) {
  const double q = std::sqrt((double(a) * t) * (double(a) * t) + double(b) * b);
  const double v = std::nearbyint(t * a * b / q);
  if (!(std::abs(v) <= std::numeric_limits<int32_t>::max())) return std::numeric_limits<int64_t>::min();
  // The sign of the slope is dropped here; Ellipse::Ray sets the direction itself.
  return static_cast<int64_t>(std::abs(v));
}

void DrawStyledLine(int x1, int y1, int x2, int y2, int p5, int p6, int p7, int p8, int /*p9*/, int dashKind,
                    int shape) {
  const int s = freedata::FreeDataStore.ReceivingSurface;
  if (s > sheets::SurfaceCount || s < 1) return;
  if (dashKind < 1 || dashKind > 4) return;
  DashLengths px;
  if (!DeviceDashLengths(px)) return;
  gdi::Canvas* c = StyledCanvas(s, Render.StyledLineDevice);
  if (!c) return;
  // The pieces end flat, so a wide pen's ends do not close the gaps; the
  // caller's pen is given back as it came.
  const gdi::Pen caller = c->GetPen();
  gdi::Pen flat = caller;
  flat.flatEnds = true;
  c->SetPen(flat);
  Pen pen{*c};
  // The walks may stop early, but control comes back here and each case breaks, so the caller's
  // pen is restored below.
  switch (shape) {
    case kAxisLine: AxisWalk(pen, x1, y1, x2, y2, dashKind, px); break;
    case kFreeLine: FreeWalk(pen, x1, y1, x2, y2, dashKind, px); break;
    case kEllipseOutline:
    case kEllipseArc: CurveWalk(pen, x1, y1, x2, y2, p5, p6, p7, p8, dashKind, shape, px, s); break;
    default: break;
  }
  c->SetPen(caller);
}

}  // namespace freerender
