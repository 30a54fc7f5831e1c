// Click tests of circles, ellipses, arcs, polygon shapes, rotated boxes,
// solids and rotated polygon shapes.
#include <cmath>
#include <vector>

#include "free/select/hit_internal.h"
#include "model/selection_state.h"

namespace freeselect {
namespace {

constexpr double kPi = 3.14159265358979323846;

double RealDistance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// The direction of p from the centre, counter-clockwise on the screen.
double Dir(int64_t px, int64_t py, int64_t cx, int64_t cy) {
  // The window's y axis points down, so cy - py gives positive angles above the centre. Points
  // straight above or below return plus or minus pi/2 directly, and the centre itself returns 0.
  // Other results lie between -pi and pi, the range that WithinSpan works with.
  if (px == cx) {
    if (py < cy) return kPi / 2;
    if (py > cy) return -kPi / 2;
    return 0;
  }
  return std::atan2(static_cast<double>(cy - py), static_cast<double>(px - cx));
}

// Tells whether direction b lies strictly between a1 and a2, going counter-clockwise from a1. When
// a2 is below a1 the span crosses the cut at pi, so a2 is raised by a full turn and a negative b
// is tried again one turn higher. With a1 = 2.36, a2 = -2.36 and b = -3.0, a2p is 3.92 and b + 2
// pi is 3.28, so b is inside. Equal angles make an empty span.
bool WithinSpan(double a1, double a2, double b) {
  const double a2p = a2 < a1 ? a2 + 2 * kPi : a2;
  if (a1 < b && b < a2p) return true;
  return b < 0 && a1 < b + 2 * kPi && b + 2 * kPi < a2p;
}

struct Box {
  int64_t cx, cy, rx, ry;
};
// Integer halving can put the centre half a pixel off. rx and ry are signed: they turn negative
// when the second corner lies left of or above the first, so callers that need a size take Abs64.
Box BoxOf(const Click& c) { return {(c.X1 + c.X2) / 2, (c.Y1 + c.Y2) / 2, (c.X2 - c.X1) / 2, (c.Y2 - c.Y1) / 2}; }

// The click's distance from the real centre of the box, rounded.
int64_t ClickRadius(const Click& c) {
  // The centre is kept as a double so that boxes of odd width are measured evenly on both sides:
  // corners 0 and 5 give 2.5 here but 2 in BoxOf.
  return Rnd(RealDistance(static_cast<double>(c.x) - static_cast<double>(c.X1 + c.X2) / 2,
                          static_cast<double>(c.y) - static_cast<double>(c.Y1 + c.Y2) / 2));
}

// A turned figure stays within `reach` of its centre on both axes: a click
// farther away than that and the tolerances meets nothing of it.
bool BeyondTurnedReach(const Click& c, int64_t cx, int64_t cy, int64_t reach) {
  // The margin of 12 pixels is above the largest tolerance the callers use, 10 in ClickNearEdge,
  // so this early exit does not drop a click that a later test would accept.
  return Abs64(c.x - cx) > reach + 12 || Abs64(c.y - cy) > reach + 12;
}

}  // namespace

// Runs its tests without an early return, so a later match overrides an earlier one: a click on an
// axis point of the circle ends as 2 even though it also lies on the outline, which gives 1.
int ClickCircle(Click& c) {
  const Element& e = *c.e;
  const Box b = BoxOf(c);
  const int64_t R = ClickRadius(c);
  int m = 0;
  if (c.NearPt(b.cx, b.cy)) m = 1;
  Selection.ImageHit = 0;
  // For these two Param3 values the whole inside of the circle counts as a hit, not just the
  // outline and the centre.
  if (e.Kind == 10 && (e.Param3 == 16 || e.Param3 == 17) && R < Abs64(b.rx)) m = 1;
  // Accepts four pixels on either side of the outline: X1 = 100 and X2 = 200 give rx = 50, so
  // rounded distances from 46 to 54 hit.
  if (Abs64(b.rx - R) < 5) m = 1;
  if (c.NearPt(b.cx, c.Y1) || c.NearPt(c.X2, b.cy) || c.NearPt(b.cx, c.Y2) || c.NearPt(c.X1, b.cy)) m = 2;
  // The picture is tried last and just when nothing else matched, because ClickAttachedPicture
  // writes the picture fields of Selection on a hit. A handle or outline hit must leave ImageHit
  // at the 0 set above.
  if (e.Kind == 10 && e.Param3 == 11 && m == 0 && ClickAttachedPicture(c, e.X1, e.Y1, e.Param4)) m = 1;
  return m;
}

// Returns 1 for the body, 2 to 5 for the top, right, bottom and left points, and 6 for the point
// at 60 degrees. Later tests override earlier ones, so the handles must stay below the body tests.
int ClickEllipse(Click& c) {
  const Element& e = *c.e;
  const Box b = BoxOf(c);
  int m = 0;
  Selection.ImageHit = 0;
  if (e.Kind == 20 && (e.Param3 == 16 || e.Param3 == 17)) {
    QPainterPath p;
    p.addEllipse(QRectF(static_cast<double>(c.X1), static_cast<double>(c.Y1), static_cast<double>(c.X2 - c.X1),
                        static_cast<double>(c.Y2 - c.Y1)));
    if (PathContains(p, c.x, c.y)) m = 1;
  }
  if (c.NearPt(b.cx, b.cy)) m = 1;
  // A box without height or width has no outline to scale the click onto.
  if (c.Y2 != c.Y1 && c.X2 != c.X1) {
    // Stretches the click vertically until the ellipse becomes a circle with half the box width as
    // radius, then compares distances. For a box of 200 by 100 at the origin and a click at (100,
    // 98), ys is 146, d is 96, and 100 - 96 = 4 is under 7, a hit. The tolerance therefore applies
    // in stretched pixels, not in window pixels.
    const int64_t ys = b.cy - ((b.cy - c.y) * (c.X2 - c.X1)) / (c.Y2 - c.Y1);
    const int64_t dx = c.x - b.cx;
    const double dy = static_cast<double>(ys) - static_cast<double>(c.Y1 + c.Y2) / 2;
    const int64_t d = Rnd(std::sqrt(static_cast<double>(dx * dx) + dy * dy));
    if (std::fabs(static_cast<double>(c.X2 - c.X1) / 2 - static_cast<double>(d)) < 7) m = 1;
  }
  if (c.NearPt(b.cx, c.Y1)) m = 2;
  if (c.NearPt(c.X2, b.cy)) m = 3;
  if (c.NearPt(b.cx, c.Y2)) m = 4;
  if (c.NearPt(c.X1, b.cy)) m = 5;
  if (c.NearPt(b.cx + Rnd(std::cos(60 * kDeg) * b.rx), b.cy - Rnd(std::sin(60 * kDeg) * b.ry), 5)) m = 6;
  if (e.Kind == 20 && e.Param3 == 11 && m == 0 && ClickAttachedPicture(c, e.X1, e.Y1, e.Param4)) m = 1;
  return m;
}

// Turns each unrotated test point about the centre and compares it with the click, rather than
// turning the click back. The codes differ from ClickEllipse: here bottom is 3, left is 4 and
// right is 5.
int ClickRotatedEllipse(Click& c) {
  const Box b = BoxOf(c);
  if (BeyondTurnedReach(c, b.cx, b.cy, Abs64(b.rx) + Abs64(b.ry))) return 0;
  const double th = c.e->Param5 * kDeg;
  auto rot = [&](int64_t px, int64_t py) { return Turn(px, py, b.cx, b.cy, th); };
  auto nearRot = [&](int64_t px, int64_t py, int64_t n = 4) {
    const Pt p = rot(px, py);
    return c.NearPt(p.x, p.y, n);
  };
  // The centre needs no turn, since it is the point the figure turns about. It is tested first and
  // so wins over the handles of a very small ellipse.
  if (c.NearPt(b.cx, b.cy)) return 1;
  if (nearRot(b.cx, c.Y1)) return 2;
  if (nearRot(b.cx, c.Y2)) return 3;
  if (nearRot(c.X1, b.cy)) return 4;
  if (nearRot(c.X2, b.cy)) return 5;
  int m = 0;
  // Walks the outline in steps of one degree and stops at the first sample near the click. The 60
  // degree handle lies on this outline, so it is tested afterwards and replaces the 1 with 6.
  for (int i = 0; i <= 360 && !m; ++i)
    if (nearRot(b.cx + Rnd(std::cos(i * kDeg) * b.rx), b.cy - Rnd(std::sin(i * kDeg) * b.ry))) m = 1;
  if (nearRot(b.cx + Rnd(std::cos(60 * kDeg) * b.rx), b.cy - Rnd(std::sin(60 * kDeg) * b.ry), 5)) m = 6;
  return m;
}

int ClickArc(Click& c) {
  const Element& e = *c.e;
  const int k = e.Kind;
  // A box without width has no radius, and the height to width ratio kk below would divide by
  // zero.
  if (c.X1 == c.X2) return 0;
  const Box b = BoxOf(c);
  // Param1 to Param4 hold the start and end points in sheet units, start first. The arc runs
  // counter-clockwise from p3 to p4.
  Pt p3{c.PX(e.Param1), c.PY(e.Param2)}, p4{c.PX(e.Param3), c.PY(e.Param4)};
  const double a1 = Dir(p3.x, p3.y, b.cx, b.cy), a2 = Dir(p4.x, p4.y, b.cx, b.cy);
  const double kk = std::fabs(static_cast<double>(c.Y2 - c.Y1) / static_cast<double>(c.X2 - c.X1));
  const bool elliptic = k == 23 || k == 25 || k == 26 || k == 166 || k == 168;
  // For these two kinds the stored points give just the directions; the ends are placed again on
  // the ellipse. In a 200 by 100 box centred on (100, 50), a start direction of pi/2 gives h = 100
  // and kk = 0.5, so p3 becomes (100, 0), the top of the box.
  if (k == 166 || k == 168) {
    const double h = static_cast<double>(Abs64(b.cx - c.X1));
    p3 = {b.cx + Rnd(std::cos(a1) * h), b.cy - Rnd(std::sin(a1) * h * kk)};
    p4 = {b.cx + Rnd(std::cos(a2) * h), b.cy - Rnd(std::sin(a2) * h * kk)};
  }
  const double bdir = Dir(c.x, c.y, b.cx, b.cy);
  const bool inSpan = WithinSpan(a1, a2, bdir);
  int m = 0;
  const bool chord = k == 19 || k == 32 || k == 119 || k == 124 || k == 151;
  const bool sector = k == 22 || k == 125 || k == 160;
  // The straight parts are tested apart from the curve: chord kinds have a line between the two
  // ends, sector kinds have one from each end to the centre. Neither depends on inSpan.
  if (chord && ClickNearEdge(p3.x, p3.y, p4.x, p4.y, 10, c.x, c.y)) m = 1;
  if (sector && (ClickNearEdge(p3.x, p3.y, b.cx, b.cy, 10, c.x, c.y) ||
                 ClickNearEdge(p4.x, p4.y, b.cx, b.cy, 10, c.x, c.y)))
    m = 1;
  if ((k == 15 || elliptic) && c.NearPt(b.cx, b.cy)) m = 1;
  if (elliptic) {
    if (c.Y2 != c.Y1) {
      // The same stretch to a circle as in ClickEllipse. The click must also lie in the span,
      // otherwise the undrawn rest of the ellipse would respond.
      const int64_t ys = b.cy - ((b.cy - c.y) * (c.X2 - c.X1)) / (c.Y2 - c.Y1);
      const int64_t d = Rnd(RealDistance(static_cast<double>(c.x) - static_cast<double>(c.X1 + c.X2) / 2,
                                         static_cast<double>(ys) - static_cast<double>(c.Y1 + c.Y2) / 2));
      if (Abs64(b.rx - d) < 5 && inSpan) m = 1;
    }
  } else if (Abs64(b.rx - ClickRadius(c)) < 5 && inSpan) {
    m = 1;
  }
  // Ends and midpoint come after the body tests because the last match wins. On a very short arc
  // the midpoint, tested last, hides the ends.
  if (c.NearPt(p3.x, p3.y)) m = 2;
  if (c.NearPt(p4.x, p4.y)) m = 3;
  // The directions are taken again from p3 and p4, since both may have been moved above. If the
  // end is not greater than the start, the arc crosses the cut at pi and a full turn is added
  // before halving: 3pi/4 and -3pi/4 give pi, the leftmost point, instead of 0.
  const double m3 = Dir(p3.x, p3.y, b.cx, b.cy), m4 = Dir(p4.x, p4.y, b.cx, b.cy);
  const double mid = m4 > m3 ? (m3 + m4) / 2 : (m3 + m4 + 2 * kPi) / 2;
  const double half = static_cast<double>(Abs64(c.X2 - c.X1) / 2);
  if (c.NearPt(b.cx + Rnd(std::cos(mid) * half), b.cy - Rnd(std::sin(mid) * kk * half))) m = 4;
  return m;
}

namespace {
// The crossing of the ray at t degrees with the ellipse of half axes a, b.
Pt EllipseAt(int64_t cx, int64_t cy, int64_t a, int64_t b, int t) {
  // The outline walk in ClickRotatedArc can pass angles above 360, up to one extra turn, so a
  // single subtraction is enough. 90 and 270 are answered directly because the tangent has no
  // finite value there.
  if (t > 360) t -= 360;
  if (t == 90) return {cx, cy - b};
  if (t == 270) return {cx, cy + b};
  const double tn = std::tan(t * kDeg);
  const double A = static_cast<double>(a), B = static_cast<double>(b);
  // The angle is the true direction from the centre, not the ellipse parameter. With a = 100, b =
  // 50 and t = 45 the root is 44.7, so the point is 45 right of and 45 above the centre. The root
  // is positive, hence the mirrored signs for the left half below.
  const double xs = std::sqrt(std::fabs(A * A * B * B / (B * B + A * A * tn * tn)));
  if (t > 90 && t < 270) return {cx - Rnd(xs), cy + Rnd(tn * xs)};
  return {cx + Rnd(xs), cy - Rnd(tn * xs)};
}
// Start and end angles held to 0 .. 360.
int HeldAngle(int a) {
  // 360 is kept rather than folded to 0, so an arc from 0 to 360 stays a full turn. Other values
  // wrap: 400 becomes 40, and -30 becomes 330 because % keeps the sign.
  if (a >= 0 && a <= 360) return a;
  const int r = a % 360;
  return r < 0 ? r + 360 : r;
}
}  // namespace

int ClickRotatedArc(Click& c) {
  const Box b = BoxOf(c);
  const int64_t a = b.rx, bb = b.ry;
  // A half axis of 0 can lead to 0 / 0 in EllipseAt, so flat boxes are refused before it is
  // called, along with half axes above 40000 pixels.
  if (a > 40000 || bb > 40000 || a == 0 || bb == 0) return 0;
  if (BeyondTurnedReach(c, b.cx, b.cy, Abs64(a) + Abs64(bb))) return 0;
  const double th = c.e->Param5 * kDeg;
  const int S = HeldAngle(c.e->Param1), E = HeldAngle(c.e->Param2);
  auto nearAt = [&](int t) {
    const Pt p = EllipseAt(b.cx, b.cy, a, bb, t);
    const Pt q = Turn(p.x, p.y, b.cx, b.cy, th);
    return c.NearPt(q.x, q.y);
  };
  if (nearAt(S)) return 2;
  if (nearAt(E)) return 3;
  // The middle of the arc, counted past 360 when the end does not exceed the start: S = 350 and E
  // = 30 give 740 / 2 = 370, folded to 10. The early returns make the order the priority: ends,
  // middle, centre, then outline.
  int M = E > S ? (S + E) / 2 : (S + 360 + E) / 2;
  if (M > 360) M -= 360;
  if (nearAt(M)) return 4;
  if (c.NearPt(b.cx, b.cy)) return 1;
  // Unrolls an arc that passes 0 so the loop can count upwards: 350 to 30 is walked as 350 to 390.
  const int Ep = E < S ? E + 360 : E;
  for (int i = S; i <= Ep; ++i)
    if (nearAt(i)) return 1;
  return 0;
}

int ClickPolygonShape(Click& c) {
  const Element& e = *c.e;
  const int64_t x1 = c.X1, y1 = c.Y1, x2 = c.X2, y2 = c.Y2;
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  int m = 0;
  // The helpers write m without returning, so the call order sets the priority: edges go first
  // with 1, and the last matching point replaces whatever was found before.
  auto edge = [&](Pt a, Pt b) {
    if (ClickNearEdge(a.x, a.y, b.x, b.y, 10, c.x, c.y)) m = 1;
  };
  auto point = [&](Pt p, int code) {
    if (c.NearPt(p.x, p.y)) m = code;
  };
  auto axisY = [&](int64_t yc, int64_t xa, int64_t xb) {
    if (Abs64(c.y - yc) < 5 && Between(c.x, xa, xb)) m = 1;
  };
  auto axisX = [&](int64_t xc, int64_t ya, int64_t yb) {
    if (Abs64(c.x - xc) < 5 && Between(c.y, ya, yb)) m = 1;
  };
  const int64_t x3 = c.PX(e.Param1), y3 = c.PY(e.Param2);
  switch (e.Kind) {
    case 43: {
      const Pt p1{x1, y1}, p2{x2, y2}, p3{x3, y3};
      edge(p1, p2), edge(p2, p3), edge(p3, p1);
      point(p1, 2), point(p2, 3), point(p3, 4);
      break;
    }
    case 44: {
      // The fourth corner is not stored: it is the third moved left by the width between the first
      // two, at the height of the first. With x1 = 0, x2 = 100 and x3 = 120 its x is 20.
      const Pt A{x1, y1}, B{x2, y2}, C{x3, y3}, D{x3 - (x2 - x1), y1};
      edge(A, B), edge(B, C), edge(C, D), edge(D, A);
      point(A, 2), point(B, 3), point(C, 4), point(D, 5);
      break;
    }
    case 45: {
      // The last digit of Param3 picks the direction of the block arrow: 0 has its tip at the
      // bottom middle, 1 at the right middle. One side of the shaft is stored and the other
      // mirrored, so x3 = 30 in a box from 0 to 100 gives 70. With another digit just the handles
      // respond.
      const int form = e.Param3 % 10;
      if (form == 0) {
        axisY(y1, x3, x1 + x2 - x3);
        axisY(y3, x1, x2);
        axisX(x3, y3, y1);
        axisX(x1 + x2 - x3, y3, y1);
        edge({x1, y3}, {cx, y2});
        edge({x2, y3}, {cx, y2});
      } else if (form == 1) {
        axisX(x1, y3, y1 + y2 - y3);
        axisX(x3, y1, y2);
        axisY(y3, x3, x1);
        axisY(y1 + y2 - y3, x3, x1);
        edge({x3, y1}, {x2, cy});
        edge({x3, y2}, {x2, cy});
      }
      point({x1, y1}, 2), point({x2, y1}, 3), point({x2, y2}, 4), point({x1, y2}, 5);
      point({cx, y1}, 6), point({x2, cy}, 7), point({cx, y2}, 8), point({x1, cy}, 9), point({x3, y3}, 10);
      break;
    }
    case 46: {
      // A hexagon with points at top and bottom. y3 sets the upper side corners, and 2 * cy - y3
      // mirrors them below the centre.
      const int64_t w = Abs64(x2 - x1) / 2, h = Abs64(y2 - y1) / 2;
      const Pt top{cx, cy - h}, ur{cx + w, y3}, lr{cx + w, 2 * cy - y3}, bot{cx, cy + h}, ll{cx - w, 2 * cy - y3},
          ul{cx - w, y3};
      edge(top, ur), edge(ur, lr), edge(lr, bot), edge(bot, ll), edge(ll, ul), edge(ul, top);
      point(ur, 3), point(top, 2), point({cx, cy}, 1);
      break;
    }
    case 47: {
      const Pt top{cx, y1}, right{x2, cy}, bot{cx, y2}, left{x1, cy};
      edge(top, right), edge(right, bot), edge(bot, left), edge(left, top);
      point({cx, cy}, 1), point(top, 2), point(right, 3), point(bot, 4), point(left, 5);
      point({(cx + x2) / 2, (cy + y1) / 2}, 6);
      break;
    }
    case 49: {
      // The outline is a trapezoid, but codes 2 to 5 belong to the corners of its box, so the two
      // upper ones can lie off the figure. The stored point (x3, y3) is tested last and wins.
      const Pt a{x1, y2}, b{x3, y3}, d{x1 + x2 - x3, y1}, f{x2, y2};
      edge(a, b), edge(b, d), edge(d, f), edge(f, a);
      point({x1, y1}, 2), point({x2, y1}, 3), point({x2, y2}, 4), point({x1, y2}, 5), point({x3, y3}, 6);
      break;
    }
    default:
      break;
  }
  return m;
}

int ClickRotatedRect(Click& c) {
  const Element& e = *c.e;
  const int k = e.Kind;
  const int64_t xm = (c.X1 + c.X2) / 2, ym = (c.Y1 + c.Y2) / 2;
  const bool rounded = k == 40 || k == 64 || k == 106 || k == 164;
  const int64_t rx = rounded ? (e.Param1 / c.zoom) / 2 : 0, ry = rounded ? (e.Param2 / c.zoom) / 2 : 0;
  if (BeyondTurnedReach(c, xm, ym, Abs64(c.X2 - c.X1) + Abs64(c.Y2 - c.Y1) + Abs64(rx) + Abs64(ry))) return 0;
  const double a = e.Param5 * kDeg;
  auto T = [&](int64_t px, int64_t py) { return Turn(px, py, xm, ym, a); };
  // The first entry near the click wins, so side middles beat corners on a small box. For kinds
  // without rounding rx and ry are 0, and the fifth entry falls on the first corner with the same
  // code 2.
  const struct {
    int64_t x, y;
    int code;
  } handles[] = {{xm, c.Y1, 6},          {c.X2, ym, 7},   {xm, c.Y2, 8},   {c.X1, ym, 9},
                 {c.X1 + rx, c.Y1 + ry, rounded ? 10 : 2}, {c.X1, c.Y1, 2}, {c.X2, c.Y1, 3},
                 {c.X2, c.Y2, 4},        {c.X1, c.Y2, 5}};
  for (const auto& h : handles) {
    const Pt p = T(h.x, h.y);
    if (c.NearPt(p.x, p.y)) return h.code;
  }
  const Pt q[4] = {T(c.X1, c.Y1), T(c.X2, c.Y1), T(c.X2, c.Y2), T(c.X1, c.Y2)};
  for (int j = 0; j < 4; ++j)
    if (ClickNearEdge(q[j].x, q[j].y, q[(j + 1) % 4].x, q[(j + 1) % 4].y, 5, c.x, c.y)) return 1;
  return 0;
}

int ClickSolid(Click& c) {
  const Element& e = *c.e;
  const int64_t x1 = c.X1, y1 = c.Y1, x2 = c.X2, y2 = c.Y2, mx = c.x, my = c.y;
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const double a = e.Param5 * kDeg;
  auto T = [&](int64_t px, int64_t py) { return Turn(px, py, cx, cy, a); };
  auto nearT = [&](int64_t px, int64_t py) {
    const Pt p = T(px, py);
    return c.NearPt(p.x, p.y);
  };
  auto edgeT = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by, int t) {
    const Pt p = T(ax, ay), q = T(bx, by);
    return ClickNearEdge(p.x, p.y, q.x, q.y, t, mx, my);
  };
  const int orient = e.Param3;
  // Kinds 42 and 54 are tested without a turn, so the turned reach does not apply to them. Kind 61
  // does not use x3; its y3 offset counts twice because xf moves sideways by the same depth.
  if (e.Kind != 42 && e.Kind != 54) {
    const int64_t x3 = c.PX(e.Param1), y3 = c.PY(e.Param2);
    const int64_t reach = Abs64(x1 - cx) + Abs64(x2 - cx) + Abs64(y1 - cy) + Abs64(y2 - cy) +
                          (e.Kind == 61 ? Abs64(y3 - cy) * 2 : Abs64(x3 - cx) + Abs64(y3 - cy));
    if (BeyondTurnedReach(c, cx, cy, 2 * reach)) return 0;
  }
  switch (e.Kind) {
    case 42: {
      const int64_t x3 = c.PX(e.Param1), y3 = c.PY(e.Param2);
      int m = 0;
      if ((orient == 0 || orient == 1) && (Abs64(my - y1) < 5 || Abs64(my - y2) < 5) && Between(mx, cx, x3)) m = 1;
      if ((orient == 2 || orient == 3) && (Abs64(mx - x1) < 5 || Abs64(mx - x2) < 5) && Between(my, cy, y3)) m = 1;
      // Scales the click onto a circle as in ClickEllipse; the 0 for a box without height just
      // avoids the division. The handle tests below override the body, with the centre last.
      const int64_t t = y1 != y2 ? cy - ((cy - my) * (x2 - x1)) / (y2 - y1) : 0;
      const int64_t r = Rnd(RealDistance(static_cast<double>(mx) - static_cast<double>(x1 + x2) / 2,
                                         static_cast<double>(t) - static_cast<double>(y1 + y2) / 2));
      if (Abs64((x2 - x1) / 2 - r) < 7) m = 1;
      if (c.NearPt(cx, y1)) m = 2;
      if (c.NearPt(x2, cy)) m = 3;
      if (c.NearPt(cx, y2)) m = 4;
      if (c.NearPt(x1, cy)) m = 5;
      if (c.NearPt(x3, y3)) m = 6;
      if (c.NearPt(cx, cy)) m = 7;
      return m;
    }
    case 60: {
      const int64_t x3 = c.PX(e.Param1), y3 = c.PY(e.Param2);
      if (c.NearPt(cx, cy)) return 7;
      if (nearT(x3, y3)) return 6;
      if (nearT(cx, y1)) return 2;
      if (nearT(x2, cy)) return 3;
      if (nearT(cx, y2)) return 4;
      if (nearT(x1, cy)) return 5;
      if (orient == 0 || orient == 1) {
        if (edgeT(cx, y1, x3, y1, 5) || edgeT(cx, y2, x3, y2, 5)) return 1;
      } else if (orient == 2 || orient == 3) {
        if (edgeT(x1, cy, x1, y3, 5) || edgeT(x2, cy, x2, y3, 5)) return 1;
      }
      const int64_t a2 = (x2 - x1) / 2, b2 = (y2 - y1) / 2;
      auto P = [&](int i) { return Pt{cx + Rnd(std::cos(i * kDeg) * a2), cy - Rnd(std::sin(i * kDeg) * b2)}; };
      int m = 0;
      for (int i = 0; i <= 360 && !m; ++i) {
        const Pt p = P(i);
        if (nearT(p.x, p.y)) m = 1;
      }
      // The outline point at 60 degrees is a second place that gives 6, besides (x3, y3). It is
      // tested after the walk so that it replaces the 1 found there.
      const Pt p60 = P(60);
      const Pt M = T(p60.x, p60.y);
      if (Abs64(mx - M.x) < 5 && Abs64(my - M.y) < 5) m = 6;
      return m;
    }
    case 54: {
      // The depth of the box is y3 - y1 and shifts the front edge left by the same amount: y1 = 0,
      // y3 = 20 and x2 = 100 give xf = 80. The handle codes below are the array index plus 2, so
      // the order of hs must not change.
      const int64_t y3 = c.PY(e.Param2), xf = x2 - (y3 - y1);
      int m = 0;
      const bool inY = c.MinY < my && my < c.MaxY, inX = c.MinX < mx && mx < c.MaxX;
      if ((Abs64(mx - x1) < 5 || Abs64(mx - x2) < 5 || Abs64(mx - xf) < 5) && inY) m = 1;
      if ((Abs64(my - y1) < 5 || Abs64(my - y2) < 5 || Abs64(my - y3) < 5) && inX) m = 1;
      const Pt hs[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {cx, y1}, {x2, cy}, {cx, y2}, {x1, cy}, {x1, y3}};
      for (int j = 0; j < 9; ++j)
        if (c.NearPt(hs[j].x, hs[j].y)) m = j + 2;
      return m;
    }
    case 61: {
      const int64_t y3 = c.PY(e.Param2), xf = x2 - (y3 - y1);
      // Here the codes stand in the table because the order is the priority: side middles and the
      // depth handle come before the corners, and the first match returns.
      const struct {
        int64_t x, y;
        int code;
      } hs[] = {{cx, y1, 6}, {x1, cy, 9}, {cx, y2, 8}, {x2, cy, 7}, {x1, y3, 10},
                {x1, y1, 2}, {x2, y1, 3}, {x2, y2, 4}, {x1, y2, 5}};
      for (const auto& h : hs)
        if (nearT(h.x, h.y)) return h.code;
      if (edgeT(x1, y1, x2, y1, 10) || edgeT(x2, y2, x2, y1, 10) || edgeT(x2, y2, x1, y2, 10) ||
          edgeT(x1, y1, x1, y2, 10) || edgeT(x1, y3, xf, y3, 10) || edgeT(xf, y2, xf, y3, 10))
        return 1;
      return 0;
    }
    case 53: {
      const int64_t x3 = c.PX(e.Param1), y3 = c.PY(e.Param2);
      if (nearT(x1, y1)) return 2;
      if (nearT(x2, y2)) return 3;
      if (nearT(x3, y3)) return 4;
      if (edgeT(x1, y1, x2, y2, 10) || edgeT(x3, y3, x2, y2, 10) || edgeT(x3, y3, x1, y1, 10)) return 1;
      return 0;
    }
    default:
      return 0;
  }
}

int ClickRotatedPolygon(Click& c) {
  const Element& e = *c.e;
  const int64_t x1 = c.X1, y1 = c.Y1, x2 = c.X2, y2 = c.Y2;
  const int64_t x3 = c.PX(e.Param1), y3 = c.PY(e.Param2);
  int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // Kind 68 turns about the middle of the diagonal from its first to its third corner; the others
  // turn about the middle of the first two points.
  if (e.Kind == 68) {
    cx = (x1 + x3) / 2;
    cy = (y1 + y3) / 2;
  }
  {
    const int64_t reach = Abs64(x1 - cx) + Abs64(x2 - cx) + Abs64(x3 - cx) + Abs64(y1 - cy) + Abs64(y2 - cy) +
                          Abs64(y3 - cy);
    if (BeyondTurnedReach(c, cx, cy, 2 * reach)) return 0;
  }
  const double a = e.Param5 * kDeg;
  auto T = [&](Pt p) { return Turn(p.x, p.y, cx, cy, a); };
  std::vector<std::pair<Pt, int>> handles;
  std::vector<Pt> ring;  // closed outline
  std::vector<std::pair<Pt, Pt>> edges;
  bool centre = false;
  // The number of handles tested before the unturned centre gets its turn. It must match the
  // length of the handles list, or the centre would be tested too early or not at all.
  size_t centreAfter = 0;
  switch (e.Kind) {
    case 65: {
      handles = {{{cx, y1}, 6}, {{x2, cy}, 7}, {{cx, y2}, 8}, {{x1, cy}, 9}, {{x3, y3}, 10},
                 {{x1, y1}, 2}, {{x2, y1}, 3}, {{x2, y2}, 4}, {{x1, y2}, 5}};
      const int form = e.Param3 % 10;
      const int64_t xo = x1 + x2 - x3, yo = y1 + y2 - y3;
      if (form == 0)
        edges = {{{x1, y3}, {x3, y3}}, {{x3, y1}, {x3, y3}}, {{x3, y1}, {xo, y1}}, {{xo, y3}, {xo, y1}},
                 {{xo, y3}, {x2, y3}}, {{cx, y2}, {x2, y3}}, {{cx, y2}, {x1, y3}}};
      else if (form == 1)
        edges = {{{x3, y1}, {x3, y3}}, {{x1, y3}, {x3, y3}}, {{x1, y3}, {x1, yo}}, {{x3, yo}, {x1, yo}},
                 {{x3, yo}, {x3, y2}}, {{x2, cy}, {x3, y2}}, {{x2, cy}, {x3, y1}}};
      break;
    }
    case 66:
      handles = {{{cx, y1}, 2}, {{x2, y3}, 3}};
      centre = true;
      centreAfter = 2;
      ring = {{cx, y1}, {x2, y3}, {x2, 2 * cy - y3}, {cx, y2}, {x1, 2 * cy - y3}, {x1, y3}};
      break;
    case 67:
      handles = {{{(cx + x2) / 2, (cy + y1) / 2}, 6}, {{cx, y1}, 2}, {{x2, cy}, 3}, {{cx, y2}, 4}, {{x1, cy}, 5}};
      centre = true;
      centreAfter = 5;
      ring = {{cx, y1}, {x2, cy}, {cx, y2}, {x1, cy}};
      break;
    case 68:
      handles = {{{x1, y1}, 2}, {{x2, y2}, 3}, {{x3, y3}, 4}, {{x3 - x2 + x1, y1}, 5}};
      ring = {{x1, y1}, {x2, y2}, {x3, y3}, {x3 - x2 + x1, y1}};
      break;
    case 69:
      handles = {{{x3, y1}, 6}, {{x1, y1}, 2}, {{x2, y1}, 3}, {{x2, y2}, 4}, {{x1, y2}, 5}};
      ring = {{x1, y2}, {x3, y1}, {x1 + x2 - x3, y1}, {x2, y2}};
      break;
    default:
      return 0;
  }
  // Closes the ring by joining its last point to the first. Kind 65 leaves the ring empty and
  // fills edges itself, so nothing is added for it.
  for (size_t j = 0; j < ring.size(); ++j) edges.push_back({ring[j], ring[(j + 1) % ring.size()]});
  for (size_t j = 0; j < handles.size(); ++j) {
    const Pt p = T(handles[j].first);
    if (c.NearPt(p.x, p.y)) return handles[j].second;
    if (centre && j + 1 == centreAfter && c.NearPt(cx, cy)) return 1;
  }
  for (const auto& ed : edges) {
    const Pt p = T(ed.first), q = T(ed.second);
    if (ClickNearEdge(p.x, p.y, q.x, q.y, 5, c.x, c.y)) return 1;
  }
  return 0;
}

}  // namespace freeselect
