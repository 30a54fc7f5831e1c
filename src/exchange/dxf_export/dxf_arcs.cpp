// Decorated circle and ellipse edges; arcs, chords and sectors of circles
// and ellipses, turned or not.
#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_shapes.h"
#include "exchange/dxf_export/dxf_style.h"
#include "exchange/pdf/pdf_rotate.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace dxfout {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

struct Pt {
  double x, y;
};

// A decorated circle or ellipse in DXF coordinates, with y upward. delta is the angle of one bump
// and alpha the turn of the whole edge, both in radians; h is the bump height and n the number of
// bumps. EdgeOf fills it, and outline and fill both take their points from it, so a change to the
// formulas here moves the two together.
struct Edge {
  double cx, cy, rx, ry, h, delta, alpha;
  int n, pattern;
  // u is the parameter of the ellipse, which differs from the direction seen from the centre when
  // rx and ry differ. g grows both half axes, so g = h gives a tip and g = 0 a foot.
  Pt E(double u, double g) const { return {cx + std::cos(u) * (rx + g), cy + std::sin(u) * (ry + g)}; }
  Pt Rot(Pt p) const {
    return {pdf::PdfRotateX(p.x, p.y, cx, cy, alpha), pdf::PdfRotateY(p.x, p.y, cx, cy, alpha)};
  }
  // The points of bump k after its start, patterns 1 to 4.
  std::vector<Pt> Bump(int k) const {
    const double t = k * delta, d = delta;
    // The start is left out because it is the last point of the bump before. With 36 bumps delta
    // is 10 degrees, so bump 2 of pattern 1 has its tip at 25 degrees and its foot at 30.
    switch (pattern) {
      case 1: return {E(t + d / 2, h), E(t + d, 0)};
      case 2: return {E(t + d / 4, h), E(t + d / 2, 0), E(t + d, 0)};
      case 3: return {E(t + d / 4, h), E(t + 3 * d / 4, h), E(t + d, 0)};
      case 4: return {E(t + d / 10, h), E(t + 5 * d / 10, h), E(t + 6 * d / 10, 0), E(t + d, 0)};
      default: return {};
    }
  }
};

Edge EdgeOf(const freedata::FreeDataElement& e, int enlargement) {
  const double F = Dxf.FlipHeight;
  Edge g{};
  g.cx = (double(e.X1) + e.X2) / 2;
  // The middle of the two y values, flipped: with F = 1000, Y1 = 100 and Y2 = 300 the centre lies
  // at 800.
  g.cy = (2 * F - e.Y1 - double(e.Y2)) / 2;
  g.rx = std::fabs(double(e.X2) - e.X1) / 2 + enlargement;
  g.ry = std::fabs(double(e.Y2) - e.Y1) / 2 + enlargement;
  // Param1 packs the whole decoration. For 503601 the pattern is the last digit, 1, n is 5036 %
  // 1000 = 36, and h is 5.03601 percent of the mean half axis, so the lower digits add a small
  // fraction to the height.
  g.h = ((g.rx + g.ry) / 2) * (e.Param1 / 100000.0) / 100;
  g.n = (e.Param1 / 100) % 1000;
  // With no bumps delta stays 0 instead of dividing by zero, and the loops over n do not run.
  g.delta = g.n > 0 ? (360.0 / g.n) * kDeg : 0;
  g.alpha = e.Param5 * kDeg;
  g.pattern = e.Param1 % 10;
  return g;
}

// The angle in degrees, moved up one turn when it is under the given bound: with a bound of 0, -90
// becomes 270.
double Degrees(double dy, double dx, double below) {
  double a = std::atan2(dy, dx) * 180 / std::numbers::pi;
  if (a < below) a += 360;
  return a;
}

void Vertex(const std::string& layer, Pt p) {
  DxfGroup("0", "VERTEX");
  DxfGroup("  8", layer);
  DxfGroup(" 10", DxfReal(p.x));
  DxfGroup(" 20", DxfReal(p.y));
  DxfGroup(" 30", "0.0");
}

// One triangle of a fill. A SOLID has four corners, so the third is written twice.
void FanSolid(const freedata::FreeDataElement& e, Pt c, Pt a, Pt b) {
  if (DxfFillLeftOut(e.Param3)) return;
  DxfWriteLine(" 0");
  DxfWriteLine("SOLID");
  DxfFillStyleOf(e);
  const std::string bx = DxfReal(b.x), by = DxfReal(b.y);
  DxfGroup(" 10", DxfReal(c.x));
  DxfGroup(" 20", DxfReal(c.y));
  DxfGroup(" 30", "0.0");
  DxfGroup(" 11", DxfReal(a.x));
  DxfGroup(" 21", DxfReal(a.y));
  DxfGroup(" 31", "0.0");
  DxfGroup(" 12", bx);
  DxfGroup(" 22", by);
  DxfGroup(" 32", "0.0");
  DxfGroup(" 13", bx);
  DxfGroup(" 23", by);
  DxfGroup(" 33", "0.0");
}

// The point of the ellipse (centre, half axes) at a whole angle i, 0..720.
void EllipsePoint(int64_t cx, int64_t cy, int64_t a, int64_t b, int i, int64_t& x, int64_t& y) {
  // The tangent has no finite value straight up or down, so these angles are answered directly.
  // Stored y grows downward, hence cy - b for the top.
  if (i == 90 || i == 450) {
    x = cx;
    y = cy - b;
    return;
  }
  if (i == 270 || i == 630) {
    x = cx;
    y = cy + b;
    return;
  }
  const double t = std::tan(i * kDeg);
  const double a2 = double(a) * double(a), b2 = double(b) * double(b);
  // i is the true direction from the centre and t its slope; X is the horizontal distance at which
  // that ray meets the ellipse. For a = 200, b = 100 and 45 degrees, v is 50000 and X about 89.4.
  // The test on v keeps an ellipse shrunk to a point from dividing by zero.
  const double v = t * (t * a2) + b2;
  const double X = v > 1 ? std::sqrt(std::fabs(a2 * b2 / v)) : v;
  // The tangent repeats after 180 degrees, so the half of the ellipse decides the sign: the right
  // half adds X, the left half subtracts it. Angles past 360 come from arcs that cross 0 degrees.
  if ((i >= 0 && i < 90) || (i > 270 && i < 450) || (i > 630 && i <= 720)) {
    x = cx + Rnd(X);
    y = cy - Rnd(t * X);
  } else {
    x = cx - Rnd(X);
    y = cy + Rnd(t * X);
  }
}

// Whole degrees, counterclockwise from the right; cy - y turns the downward stored y upward.
int StoredAngle(int64_t cx, int64_t cy, int64_t x, int64_t y) {
  int a = static_cast<int>(Rnd(std::atan2(double(cy - y), double(x - cx)) * 180 / std::numbers::pi));
  if (a < 0) a += 360;
  return a;
}

// True when a digit from the tens to the hundred-thousands is set: 7 gives no cross, 12 does.
bool CrossOn(const freedata::FreeDataElement& e) { return (e.LineStyle % 1000000) / 10 >= 1; }

// The walk over whole degrees from S to E: S, E and the multiples of 5.
template <class F>
void Walk(int S, int E, F f) {
  // S = 3 and E = 12 visit 3, 5, 10 and 12. Equal ends visit one angle, and E below S visits none,
  // which is why the callers add a turn to E first.
  for (int i = S; i <= E; ++i)
    if (i == S || i == E || i % 5 == 0) f(i);
}

}  // namespace

void DxfDecoratedOutline(const freedata::FreeDataElement& e, int enlargement) {
  const Edge g = EdgeOf(e, enlargement);
  const Pt S = g.Rot({g.cx + g.rx, g.cy});
  if (g.pattern <= 4) {
    // Group 66 with the value 1 announces vertices, which run up to SEQEND. The last foot falls at
    // 360 degrees, back on S, so the points themselves close the outline.
    const std::string layer = DxfLayerName(e);
    DxfGroup("0", "POLYLINE");
    DxfWriteLine("66");
    DxfWriteLine("  1");
    DxfStyleOf(e);
    Vertex(layer, S);
    for (int k = 0; k < g.n; ++k)
      for (const Pt& q : g.Bump(k)) Vertex(layer, g.Rot(q));
    DxfGroup("0", "SEQEND");
  } else if (g.pattern <= 6) {
    Pt p0 = S;
    // These bumps run clockwise, each a half circle over the chord from p0 to p1. Passing p1 on as
    // the next p0 makes neighbouring arcs meet.
    for (int k = 0; k < g.n; ++k) {
      const double t = -k * g.delta;
      const Pt p1 = g.Rot(g.E(t - g.delta, 0));
      const Pt m{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
      const double R = std::hypot(p1.x - p0.x, p1.y - p0.y) / 2;
      // The way from p1 to m is also the way from m to p0, so b0 is the direction of p0 seen from
      // the arc's centre, and b1 that of p1. DXF arcs run counterclockwise from group 50 to 51. At
      // the right end of the edge p0 lies near 90 and p1 near 270, so pattern 5 passes through 180
      // and bends inward, while pattern 6 bends outward.
      const double b0 = Degrees(m.y - p1.y, m.x - p1.x, 0), b1 = Degrees(m.y - p0.y, m.x - p0.x, 0);
      DxfGroup("0", "ARC");
      DxfStyleOf(e);
      DxfGroup(" 10", DxfReal(m.x));
      DxfGroup(" 20", DxfReal(m.y));
      DxfGroup(" 30", "0.0");
      DxfGroup(" 40", DxfReal(R));
      DxfGroup(" 50", DxfReal(g.pattern == 5 ? b0 : b1));
      DxfGroup(" 51", DxfReal(g.pattern == 5 ? b1 : b0));
      p0 = p1;
    }
  }
}

// Fans triangles from the centre to successive points of the edge, taken without enlargement.
// Pattern 7 is filled like 5, though DxfDecoratedOutline writes no outline for it.
void DxfDecoratedFill(const freedata::FreeDataElement& e) {
  const Edge g = EdgeOf(e, 0);
  const Pt C{g.cx, g.cy};
  if (g.pattern >= 1 && g.pattern <= 4) {
    Pt prev = g.Rot({g.cx + g.rx, g.cy});
    for (int k = 0; k < g.n; ++k)
      for (const Pt& q : g.Bump(k)) {
        const Pt now = g.Rot(q);
        FanSolid(e, C, prev, now);
        prev = now;
      }
  } else if (g.pattern >= 5 && g.pattern <= 7) {
    const double off = g.pattern == 6 ? 180 : 0;
    // Unlike in the outline, the half circles are built on the unturned ellipse, and the corners
    // are turned when they are written.
    Pt q0{g.cx + g.rx, g.cy};
    for (int k = 0; k < g.n; ++k) {
      const double t = -k * g.delta;
      const Pt q1 = g.E(t - g.delta, 0);
      const Pt m{(q0.x + q1.x) / 2, (q0.y + q1.y) / 2};
      const double R = std::hypot(q1.x - q0.x, q1.y - q0.y) / 2;
      const double A1 = Degrees(m.y - q0.y, m.x - q0.x, 2);
      const double A2 = std::atan2(m.y - q1.y, m.x - q1.x) * 180 / std::numbers::pi;
      const double d = std::fabs(A2 - A1);
      auto G = [&](double b) { return Pt{m.x + R * std::cos(b * kDeg), m.y + R * std::sin(b * kDeg)}; };
      // Four triangles stand for each half circle. With q0 straight above q1, A2 is 90, A1 is 270
      // and d is 180, so pattern 5 takes 135, 180 and 225 degrees. Pattern 6 adds half a turn and
      // swaps first and third, giving 45, 0 and 315, so the corners still run from q0 to q1.
      const Pt first = g.pattern == 6 ? G(A2 + 3 * d / 4 + off) : G(A2 + d / 4 + off);
      const Pt third = g.pattern == 6 ? G(A2 + d / 4 + off) : G(A2 + 3 * d / 4 + off);
      const Pt middle = G((A2 + A1) / 2 + off);
      FanSolid(e, C, g.Rot(q0), g.Rot(first));
      FanSolid(e, C, g.Rot(first), g.Rot(middle));
      FanSolid(e, C, g.Rot(middle), g.Rot(third));
      FanSolid(e, C, g.Rot(third), g.Rot(q1));
      q0 = q1;
    }
  }
}

namespace {

// The filled variants keep their fill colour in word 8, where the outline
// kinds keep their linetype and centre-line settings: they are written
// as their outline kind from a copy in the continuous linetype, so that
// the digits of a colour never choose a linetype or draw a cross.
struct OutlineCopy {
  // Must stay declared before e: members are initialised in this order, and Pick may hand back a
  // reference to copy.
  freedata::FreeDataElement copy;
  // Bound to copy or to the caller's element, so that element has to outlive this object.
  const freedata::FreeDataElement& e;
  OutlineCopy(const freedata::FreeDataElement& element, int kind) : copy(element), e(Pick(element, kind)) {}

 private:
  const freedata::FreeDataElement& Pick(const freedata::FreeDataElement& element, int kind) {
    switch (kind) {
      case 119: case 151: case 160: case 166: case 167: case 168: case 169:
        copy.LineStyle = 0;
        return copy;
      default:
        return element;
    }
  }
};

}  // namespace

void DxfArcOf(const DxfElementRef& r, int kind) {
  const OutlineCopy outline(r.e, kind);
  const freedata::FreeDataElement& e = outline.e;
  const int64_t cx = (int64_t{e.X1} + e.X2) / 2, cy = (int64_t{e.Y1} + e.Y2) / 2;
  // The radius is half the height of the box; the width serves the centre alone.
  const int64_t b = std::llabs(int64_t{e.Y2} - e.Y1) / 2;
  DxfGroup("0", "ARC");
  DxfStyleOf(e);
  DxfGroupInt(" 10", cx);
  DxfGroupY(" 20", cy);
  DxfGroup(" 30", "0.0");
  DxfGroupInt(" 40", b);
  // Param1 to Param4 are the start and end points. Their directions are rounded to whole degrees,
  // while the chord and the radii below run to the points as stored.
  DxfGroupInt(" 50", StoredAngle(cx, cy, e.Param1, e.Param2));
  DxfGroupInt(" 51", StoredAngle(cx, cy, e.Param3, e.Param4));
  if (kind == 15 && CrossOn(e)) DxfCentreCross(e, 8);
  if (kind == 19 || kind == 151) DxfLineOf(e, e.Param1, e.Param2, e.Param3, e.Param4);
  if (kind == 22 || kind == 160) {
    DxfLineOf(e, e.Param1, e.Param2, cx, cy);
    DxfLineOf(e, e.Param3, e.Param4, cx, cy);
  }
}

void DxfEllipticArcOf(const DxfElementRef& r, int kind) {
  const OutlineCopy outline(r.e, kind);
  const freedata::FreeDataElement& e = outline.e;
  const int64_t cx = (int64_t{e.X1} + e.X2) / 2, cy = (int64_t{e.Y1} + e.Y2) / 2;
  const int64_t a = std::llabs(int64_t{e.X2} - e.X1) / 2, b = std::llabs(int64_t{e.Y2} - e.Y1) / 2;
  auto angle = [&](int64_t x, int64_t y) {
    if (x == cx) return cy - y > 0 ? 90 : 270;
    return StoredAngle(cx, cy, x, y);
  };
  const int S = angle(e.Param1, e.Param2);
  int E = angle(e.Param3, e.Param4);
  // An arc across 0 degrees is walked past 360: 300 to 30 becomes 300 to 390, still within the
  // range of EllipsePoint.
  if (E < S) E += 360;
  int64_t fx = 0, fy = 0, px = 0, py = 0;
  Walk(S, E, [&](int i) {
    int64_t x = 0, y = 0;
    EllipsePoint(cx, cy, a, b, i, x, y);
    // The first point draws nothing and is kept for closing the shape; px, py follow the walk and
    // finish on the arc's end.
    if (i == S) {
      fx = x;
      fy = y;
    } else {
      DxfLineOf(e, px, py, x, y);
    }
    px = x;
    py = y;
  });
  if (kind == 23 || kind == 168) {
    DxfLineOf(e, px, py, cx, cy);
    DxfLineOf(e, cx, cy, fx, fy);
  } else if (kind == 26 || kind == 166) {
    DxfLineOf(e, px, py, fx, fy);
  }
  if (kind == 25 && CrossOn(e)) DxfCentreCross(e, 8);
}

void DxfRotatedEllipticArcOf(const DxfElementRef& r, int kind) {
  const OutlineCopy outline(r.e, kind);
  const freedata::FreeDataElement& e = outline.e;
  const double F = Dxf.FlipHeight;
  const int64_t cx = (int64_t{e.X1} + e.X2) / 2, cy = (int64_t{e.Y1} + e.Y2) / 2;
  const int64_t a = std::llabs(int64_t{e.X2} - e.X1) / 2, b = std::llabs(int64_t{e.Y2} - e.Y1) / 2;
  const double phi = e.Param5 * kDeg;
  // Stored angles are brought into 0..359 first: a large word never walks
  // more than one turn.
  const int S = ((e.Param1 % 360) + 360) % 360;
  int E = ((e.Param2 % 360) + 360) % 360;
  if (E < S) E += 360;
  const int64_t fcy = static_cast<int64_t>(F) - cy;
  // Points here are DXF points already.
  auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    DxfGroup("0", "LINE");
    DxfStyleOf(e);
    DxfGroupInt(" 10", x1);
    DxfGroupInt(" 20", y1);
    DxfGroup(" 30", "0.0");
    DxfGroupInt(" 11", x2);
    DxfGroupInt(" 21", y2);
    DxfGroup(" 31", "0.0");
  };
  bool first = true;
  int64_t fx = 0, fy = 0, px = 0, py = 0;
  Walk(S, E, [&](int i) {
    int64_t x = 0, y = 0;
    EllipsePoint(cx, cy, a, b, i, x, y);
    // u and v are measured from the centre with y upward, then turned counterclockwise by phi: u =
    // 100, v = 0 at 90 degrees ends straight above the centre.
    const double u = double(x - cx), v = double(cy - y);
    const int64_t X = cx + Rnd(std::cos(phi) * u - std::sin(phi) * v);
    const int64_t Y = fcy + Rnd(std::sin(phi) * u + std::cos(phi) * v);
    if (first) {
      fx = X;
      fy = Y;
      first = false;
    } else {
      line(px, py, X, Y);
    }
    px = X;
    py = Y;
  });
  if (kind == 24 || kind == 169) {
    line(px, py, cx, fcy);
    line(cx, fcy, fx, fy);
  } else if (kind == 28 || kind == 167) {
    line(px, py, fx, fy);
  }
  if (CrossOn(e)) {
    // Taken again in real numbers, since the whole-number centre drops a half unit.
    const double Cx = (double(e.X1) + e.X2) / 2, Cy = F - (double(e.Y1) + e.Y2) / 2;
    // For a LineStyle of 120013 the arm is 120 percent of a, so 240 for a = 200, and the tens
    // digit, 1, becomes the linetype below. Both arms use a; b plays no part.
    const double A = double((e.LineStyle % 1000000) / 1000) * double(a) / 100;
    freedata::FreeDataElement c = e;
    c.LineStyle = (e.LineStyle % 100) / 10;
    auto rx = [&](double x, double y) { return pdf::PdfRotateX(x, y, Cx, Cy, phi); };
    auto ry = [&](double x, double y) { return pdf::PdfRotateY(x, y, Cx, Cy, phi); };
    DxfRealLineOf(c, rx(Cx - A, Cy), ry(Cx - A, Cy), rx(Cx + A, Cy), ry(Cx + A, Cy));
    DxfRealLineOf(c, rx(Cx, Cy - A), ry(Cx, Cy - A), rx(Cx, Cy + A), ry(Cx, Cy + A));
  }
}

}  // namespace dxfout
