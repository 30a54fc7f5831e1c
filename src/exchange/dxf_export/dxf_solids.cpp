// The outlines of the composite shapes: triangles, parallelograms, block
// arrows, hexagons, rhombi, trapezoids, cuboids, cylinders and the turned
// rectangles, as LINE chains.
#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_shapes.h"
#include "exchange/dxf_export/dxf_style.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace dxfout {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// The words are held in 64 bits for the sums below. Members initialise in the order they are
// declared, so MY has to stay ahead of H. M mirrors W4 and N mirrors W5 across the box. H mirrors
// W5 too, but about the truncated centre, so it can differ from N by one: W1 = 0, W3 = 101 and W5
// = 30 give N = 71 and H = 70.
struct Words {
  int64_t W0, W1, W2, W3, W4, W5, W6, W10, MX, MY, M, N, H;
  explicit Words(const freedata::FreeDataElement& e)
      : W0(e.X1), W1(e.Y1), W2(e.X2), W3(e.Y2), W4(e.Param1), W5(e.Param2), W6(e.Param3), W10(e.Param5),
        MX((W0 + W2) / 2), MY((W1 + W3) / 2), M(W2 - W4 + W0), N(W1 + W3 - W5), H(2 * MY - W5) {}
};

// Turns (x, y) about (cx, cy) by A degrees, counter-clockwise in the DXF.
void Rot(int64_t x, int64_t y, int64_t cx, int64_t cy, double A, int64_t& ox, int64_t& oy) {
  // Sheet y grows downwards, so v is measured upwards and the turned height is subtracted again
  // for oy. The input comes by value, so a caller may pass the same variables as input and output.
  // (10, 0) about (0, 0) by 90 degrees becomes (0, -10), which is upwards on the sheet.
  const double u = double(x - cx), v = double(cy - y), a = A * kDeg;
  ox = cx + Rnd(u * std::cos(a) - v * std::sin(a));
  oy = cy - Rnd(u * std::sin(a) + v * std::cos(a));
}

// The turn happens in sheet coordinates, before DxfLineOf flips y. Equal corners round to equal
// results, so sides that share a corner still meet after the turn.
void RotatedLine(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cx,
                 int64_t cy, double A) {
  int64_t ax = 0, ay = 0, bx = 0, by = 0;
  Rot(x1, y1, cx, cy, A, ax, ay);
  Rot(x2, y2, cx, cy, A, bx, by);
  DxfLineOf(e, ax, ay, bx, by);
}

// The point of the ellipse of a box at angle t (0..720 degrees).
void BoxEllipsePoint(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int t, int64_t& x, int64_t& y) {
  const int64_t ex = (x1 + x2) / 2, ey = (y1 + y2) / 2, a = std::llabs(x2 - x1) / 2, b = std::llabs(y2 - y1) / 2;
  // The tangent has its poles at these angles, so the top and bottom points are set directly.
  if (t == 90 || t == 450) {
    x = ex;
    y = ey - b;
    return;
  }
  if (t == 270 || t == 630) {
    x = ex;
    y = ey + b;
    return;
  }
  // t is the direction seen from the centre, not the parameter of the ellipse: the point lies
  // where the ray of slope tn meets the curve. With a = 20, b = 10 and t = 45, q is 500 and X is
  // the root of 80, so the point is 9 right and 9 up.
  const double a2 = double(a) * double(a), b2 = double(b) * double(b), tn = std::tan(t * kDeg);
  const double q = a2 * tn * tn + b2;
  // A box without height brings q to 0 at angle 0; the guard avoids dividing by it, and the point
  // falls on the centre.
  const double X = q > 1 ? std::sqrt(std::fabs(a2 * b2 / q)) : q;
  // X carries no sign, so the half in which t lies decides the signs. Angles past 360 occur
  // because ArcWalk lets its end run into a second turn.
  if ((t >= 0 && t < 90) || (t > 270 && t < 450) || (t > 630 && t <= 720)) {
    x = ex + Rnd(X);
    y = ey - Rnd(tn * X);
  } else {
    x = ex - Rnd(X);
    y = ey + Rnd(tn * X);
  }
}

// The arc walk from S to E, each point through `map` before it is used.
template <class Map>
void ArcWalk(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int S, int E,
             Map map) {
  // An end before the start means that the walk passes angle 0: 270 to 90 becomes 270 to 450.
  // Equal angles give one point and no LINE.
  if (E < S) E += 360;
  int64_t px = 0, py = 0;
  for (int t = S; t <= E; ++t) {
    // Points fall on multiples of 5 and on the two exact ends: 272 to 283 uses 272, 275, 280 and
    // 283, which makes three LINEs.
    if (!(t == S || t == E || t % 5 == 0)) continue;
    int64_t x = 0, y = 0;
    BoxEllipsePoint(x1, y1, x2, y2, t, x, y);
    map(x, y);
    if (t != S) DxfLineOf(e, px, py, x, y);
    px = x;
    py = y;
  }
}

// Direction from the centre in whole degrees, 0 to 359, with 90 upwards on the sheet. A point
// straight above gives exactly 90, one straight below 270, and the centre itself counts as 270.
int PointAngle(int64_t ex, int64_t ey, int64_t x, int64_t y) {
  if (x == ex) return ey - y > 0 ? 90 : 270;
  int a = static_cast<int>(Rnd(std::atan2(double(ey - y), double(x - ex)) * 180 / std::numbers::pi));
  if (a < 0) a += 360;
  return a;
}

void EllipseArcChords(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t xs,
                      int64_t ys, int64_t xe, int64_t ye) {
  const int64_t ex = (x1 + x2) / 2, ey = (y1 + y2) / 2;
  ArcWalk(e, x1, y1, x2, y2, PointAngle(ex, ey, xs, ys), PointAngle(ex, ey, xe, ye), [](int64_t&, int64_t&) {});
}

void RotatedEllipseArcChords(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                             int S, int E, int64_t cx, int64_t cy, double A) {
  ArcWalk(e, x1, y1, x2, y2, S, E, [&](int64_t& x, int64_t& y) { Rot(x, y, cx, cy, A, x, y); });
}

void RotatedEllipseChords(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                          int64_t cx, int64_t cy, double A) {
  // The box gives just the half axes; the curve is centred on the pivot, so cx, cy must be the box
  // centre. The angle is the ellipse parameter here, unlike in BoxEllipsePoint. Step 72 is 360
  // degrees and rounds back to the first point, which closes the outline.
  const int64_t a = std::llabs(x2 - x1) / 2, b = std::llabs(y2 - y1) / 2;
  int64_t px = 0, py = 0;
  Rot(cx + a, cy, cx, cy, A, px, py);
  for (int k = 1; k <= 72; ++k) {
    int64_t x = 0, y = 0;
    Rot(cx + Rnd(double(a) * std::cos(5 * k * kDeg)), cy + Rnd(double(b) * std::sin(5 * k * kDeg)), cx, cy, A, x, y);
    DxfLineOf(e, px, py, x, y);
    px = x;
    py = y;
  }
}

// Part of an ellipse about (ex, ey), turned about another point, (cx, cy). Start and end need to
// be multiples of 5 because other angles are skipped: 0 to 90 gives 19 points and 18 LINEs.
void RotatedCornerChords(const freedata::FreeDataElement& e, int64_t ex, int64_t ey, int64_t a, int64_t b, int64_t cx,
                         int64_t cy, int start, int end, double A) {
  if (end < start) return;
  int64_t px = 0, py = 0;
  bool first = true;
  for (int t = start; t <= end; ++t) {
    if (t % 5 != 0) continue;
    int64_t x = 0, y = 0;
    Rot(ex + Rnd(double(a) * std::cos(t * kDeg)), ey - Rnd(double(b) * std::sin(t * kDeg)), cx, cy, A, x, y);
    if (!first) DxfLineOf(e, px, py, x, y);
    first = false;
    px = x;
    py = y;
  }
}

}  // namespace

void DxfPolygonShapeOf(const DxfElementRef& r, int kind) {
  const freedata::FreeDataElement& e = r.e;
  const Words w(e);
  auto L = [&](int64_t a, int64_t b, int64_t c, int64_t d) { DxfLineOf(e, a, b, c, d); };
  // Fourth corner of the parallelogram, level with the first; W5 equal to W3 makes the opposite
  // sides parallel. Corners (10, 0), (0, 50) and (80, 50) give (90, 0).
  const int64_t Qx = w.W4 - w.W2 + w.W0, Qy = w.W1;
  switch (kind) {
    case 5:
      L(w.W0, w.W1, w.W2, w.W3);
      L(w.W4, w.W5, w.W2, w.W3);
      break;
    case 43:
      L(w.W0, w.W1, w.W2, w.W3);
      L(w.W4, w.W5, w.W2, w.W3);
      L(w.W4, w.W5, w.W0, w.W1);
      break;
    case 44:
      L(w.W0, w.W1, w.W2, w.W3);
      L(w.W4, w.W5, w.W2, w.W3);
      L(w.W4, w.W5, Qx, Qy);
      L(w.W0, w.W1, Qx, Qy);
      break;
    case 45:
      // The tens digit of the direction word is the fill flag (not
      // written): the direction is its units digit, as on the screen.
      if (w.W6 % 10 == 0) {
        // Arrow along y: the tip is at (MX, W3), the head starts at W5 and the shaft runs from W1
        // between W4 and its mirror M. The tip follows W3, so W3 above W1 points the arrow up.
        // Direction 1 does the same along x with W5 and N; other digits write nothing.
        L(w.W0, w.W5, w.W4, w.W5);
        L(w.W4, w.W1, w.W4, w.W5);
        L(w.W4, w.W1, w.M, w.W1);
        L(w.M, w.W5, w.M, w.W1);
        L(w.M, w.W5, w.W2, w.W5);
        L(w.MX, w.W3, w.W2, w.W5);
        L(w.MX, w.W3, w.W0, w.W5);
      } else if (w.W6 % 10 == 1) {
        L(w.W4, w.W1, w.W4, w.W5);
        L(w.W0, w.W5, w.W4, w.W5);
        L(w.W0, w.W5, w.W0, w.N);
        L(w.W4, w.N, w.W0, w.N);
        L(w.W4, w.N, w.W4, w.W3);
        L(w.W2, w.MY, w.W4, w.W3);
        L(w.W2, w.MY, w.W4, w.W1);
      }
      break;
    case 46:
      // The points of the hexagon are at MX, and its upright sides run between W5 and H.
      L(w.MX, w.W1, w.W2, w.W5);
      L(w.W2, w.H, w.W2, w.W5);
      L(w.W2, w.H, w.MX, w.W3);
      L(w.W0, w.H, w.MX, w.W3);
      L(w.W0, w.H, w.W0, w.W5);
      L(w.MX, w.W1, w.W0, w.W5);
      break;
    case 47:
      L(w.MX, w.W1, w.W2, w.MY);
      L(w.MX, w.W3, w.W2, w.MY);
      L(w.MX, w.W3, w.W0, w.MY);
      L(w.MX, w.W1, w.W0, w.MY);
      break;
    case 49:
      L(w.W0, w.W3, w.W4, w.W1);
      L(w.M, w.W1, w.W4, w.W1);
      L(w.M, w.W1, w.W2, w.W3);
      L(w.W0, w.W3, w.W2, w.W3);
      break;
    default: break;
  }
}

void DxfRotatedPolygonShapeOf(const DxfElementRef& r, int kind) {
  const freedata::FreeDataElement& e = r.e;
  const Words w(e);
  int64_t cx = w.MX, cy = w.MY;
  // The first two points are ends of one side here, not corners of a box, so the centre is the
  // middle of the diagonal from the first to the third corner.
  if (kind == 68) cx = (w.W0 + w.W4) / 2, cy = (w.W1 + w.W5) / 2;
  const double A = double(w.W10);
  struct S {
    int64_t a, b, c, d;
  };
  // Sides are collected unturned and turned together in the loop at the end; an unlisted kind or
  // direction leaves the list empty and writes nothing.
  std::vector<S> l;
  const int64_t Qx = w.W4 - w.W2 + w.W0, Qy = w.W1;
  switch (kind) {
    case 65:
      if (w.W6 % 10 == 0)
        l = {{w.W0, w.W5, w.W4, w.W5}, {w.W4, w.W5, w.W4, w.W1}, {w.W4, w.W1, w.M, w.W1}, {w.M, w.W1, w.M, w.W5},
             {w.M, w.W5, w.W2, w.W5},  {w.W2, w.W5, w.MX, w.W3}, {w.MX, w.W3, w.W0, w.W5}};
      else if (w.W6 % 10 == 1)
        l = {{w.W4, w.W1, w.W4, w.W5}, {w.W4, w.W5, w.W0, w.W5}, {w.W0, w.W5, w.W0, w.N}, {w.W0, w.N, w.W4, w.N},
             {w.W4, w.N, w.W4, w.W3},  {w.W4, w.W3, w.W2, w.MY}, {w.W2, w.MY, w.W4, w.W1}};
      break;
    case 66:
      l = {{w.MX, w.W1, w.W2, w.W5}, {w.W2, w.W5, w.W2, w.H}, {w.W2, w.H, w.MX, w.W3},
           {w.MX, w.W3, w.W0, w.H},  {w.W0, w.H, w.W0, w.W5}, {w.W0, w.W5, w.MX, w.W1}};
      break;
    case 67:
      l = {{w.MX, w.W1, w.W2, w.MY}, {w.W2, w.MY, w.MX, w.W3}, {w.MX, w.W3, w.W0, w.MY}, {w.W0, w.MY, w.MX, w.W1}};
      break;
    case 68:
      l = {{w.W0, w.W1, w.W2, w.W3}, {w.W2, w.W3, w.W4, w.W5}, {w.W4, w.W5, Qx, Qy}, {Qx, Qy, w.W0, w.W1}};
      break;
    case 69:
      l = {{w.W0, w.W3, w.W4, w.W1}, {w.W4, w.W1, w.M, w.W1}, {w.M, w.W1, w.W2, w.W3}, {w.W2, w.W3, w.W0, w.W3}};
      break;
    default: break;
  }
  for (const S& s : l) RotatedLine(e, s.a, s.b, s.c, s.d, cx, cy, A);
}

void DxfCuboidOf(const DxfElementRef& r, bool rotated) {
  const freedata::FreeDataElement& e = r.e;
  const Words w(e);
  // One depth serves both x and y, so the receding edges run at 45 degrees. sx and sy follow the
  // direction in which the box was drawn; both stay 0 when it has no width or no height, and the
  // depth offset then vanishes.
  const int64_t d = std::llabs(w.W1 - w.W5);
  int64_t sx = 0, sy = 0;
  if (w.W2 > w.W0 && w.W3 > w.W1) sx = 1, sy = 1;
  else if (w.W2 < w.W0 && w.W3 > w.W1) sx = -1, sy = 1;
  else if (w.W2 > w.W0 && w.W3 < w.W1) sx = 1, sy = -1;
  else if (w.W2 < w.W0 && w.W3 < w.W1) sx = -1, sy = -1;
  // Box (0, 0) to (100, 80) with W5 = 20 has d = 20, so R = 80, L = 20 and B = 60: the front face
  // spans (0, 20) to (80, 80). Nine edges are written; the three hidden ones are left out.
  const int64_t R = w.W2 - d * sx, L = w.W0 + d * sx, B = w.W3 - d * sy;
  if (!rotated) {
    auto l = [&](int64_t a, int64_t b, int64_t c, int64_t dd) { DxfLineOf(e, a, b, c, dd); };
    l(w.W0, w.W5, R, w.W5);
    l(R, w.W3, R, w.W5);
    l(R, w.W3, w.W0, w.W3);
    l(w.W0, w.W5, w.W0, w.W3);
    l(w.W0, w.W5, L, w.W1);
    l(w.W2, w.W1, L, w.W1);
    l(w.W2, w.W1, w.W2, B);
    l(R, w.W3, w.W2, B);
    l(w.W2, w.W1, R, w.W5);
    return;
  }
  auto l = [&](int64_t a, int64_t b, int64_t c, int64_t dd) { RotatedLine(e, a, b, c, dd, w.MX, w.MY, double(w.W10)); };
  l(w.W0, w.W5, R, w.W5);
  l(R, w.W5, R, w.W3);
  l(R, w.W3, w.W0, w.W3);
  l(w.W0, w.W3, w.W0, w.W5);
  l(w.W0, w.W5, L, w.W1);
  l(L, w.W1, w.W2, w.W1);
  l(w.W2, w.W1, w.W2, B);
  l(w.W2, B, R, w.W3);
  l(R, w.W5, w.W2, w.W1);
}

void DxfCylinderOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  const Words w(e);
  // The box of the element holds just the ellipse of one end; W4 or W5 places the other end, of
  // which half an outline is drawn.
  const int64_t a = std::llabs(w.W2 - w.W0) / 2, b = std::llabs(w.W3 - w.W1) / 2;
  int64_t px = w.MX + a, py = w.MY;
  for (int k = 1; k <= 72; ++k) {
    const int64_t x = w.MX + Rnd(double(a) * std::cos(5 * k * kDeg)), y = w.MY - Rnd(double(b) * std::sin(5 * k * kDeg));
    DxfLineOf(e, px, py, x, y);
    px = x;
    py = y;
  }
  if (w.W6 == 0 || w.W6 == 1) {
    DxfLineOf(e, w.MX, w.W1, w.W4, w.W1);
    DxfLineOf(e, w.MX, w.W3, w.W4, w.W3);
    const int64_t h = (w.W2 - w.W0) / 2;
    // The arc's box is centred on W4, so PointAngle returns exact quarters. With W1 above W3, W6 =
    // 0 walks from 270 to 450, the right half, and W6 = 1 from 90 to 270, the left half.
    if (w.W6 == 0) EllipseArcChords(e, w.W4 - h, w.W1, w.W4 + h, w.W3, w.W4, w.W3, w.W4, w.W1);
    else EllipseArcChords(e, w.W4 - h, w.W1, w.W4 + h, w.W3, w.W4, w.W1, w.W4, w.W3);
  } else if (w.W6 == 2 || w.W6 == 3) {
    DxfLineOf(e, w.W0, w.MY, w.W0, w.W5);
    DxfLineOf(e, w.W2, w.MY, w.W2, w.W5);
    const int64_t v = (w.W3 - w.W1) / 2;
    if (w.W6 == 2) EllipseArcChords(e, w.W0, w.W5 - v, w.W2, w.W5 + v, w.W0, w.W5, w.W2, w.W5);
    else EllipseArcChords(e, w.W0, w.W5 - v, w.W2, w.W5 + v, w.W2, w.W5, w.W0, w.W5);
  }
}

void DxfRotatedCylinderOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  const Words w(e);
  const double A = double(w.W10);
  // Half sizes are absolute and the arc angles below are fixed, so no end points are measured. The
  // pivot is the centre of the full end ellipse, not of the whole body.
  const int64_t h = std::llabs(w.W2 - w.W0) / 2, v = std::llabs(w.W3 - w.W1) / 2;
  auto l = [&](int64_t a, int64_t b, int64_t c, int64_t d) { RotatedLine(e, a, b, c, d, w.MX, w.MY, A); };
  if (w.W6 == 0 || w.W6 == 1) l(w.MX, w.W1, w.W4, w.W1);
  else if (w.W6 == 2 || w.W6 == 3) l(w.W0, w.MY, w.W0, w.W5);
  if (w.W6 == 0 || w.W6 == 1) {
    l(w.MX, w.W3, w.W4, w.W3);
    RotatedEllipseArcChords(e, w.W4 - h, w.W1, w.W4 + h, w.W3, w.W6 == 0 ? 270 : 90, w.W6 == 0 ? 90 : 270, w.MX, w.MY,
                            A);
  } else if (w.W6 == 2 || w.W6 == 3) {
    l(w.W2, w.MY, w.W2, w.W5);
    RotatedEllipseArcChords(e, w.W0, w.W5 - v, w.W2, w.W5 + v, w.W6 == 2 ? 180 : 0, w.W6 == 2 ? 360 : 180, w.MX,
                            w.MY, A);
  }
  RotatedEllipseChords(e, w.W0, w.W1, w.W2, w.W3, w.MX, w.MY, A);
}

void DxfRotatedRectOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  const Words w(e);
  const double A = double(w.W10);
  RotatedLine(e, w.W0, w.W1, w.W2, w.W1, w.MX, w.MY, A);
  RotatedLine(e, w.W2, w.W1, w.W2, w.W3, w.MX, w.MY, A);
  RotatedLine(e, w.W0, w.W3, w.W2, w.W3, w.MX, w.MY, A);
  RotatedLine(e, w.W0, w.W1, w.W0, w.W3, w.MX, w.MY, A);
}

void DxfRotatedRoundRectOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  const Words w(e);
  const double A = double(w.W10);
  // W4 and W5 are full corner widths, halved to radii. The fixed quarters below expect W0 left of
  // W2 and W1 above W3. For a box (0, 0) to (100, 60) with both words 20, the first corner runs
  // from (100, 10) to (90, 0), where the right and top sides end.
  const int64_t rx = w.W4 / 2, ry = w.W5 / 2;
  RotatedLine(e, w.W2, w.W3 - ry, w.W2, w.W1 + ry, w.MX, w.MY, A);
  RotatedLine(e, w.W2 - rx, w.W1, w.W0 + rx, w.W1, w.MX, w.MY, A);
  RotatedLine(e, w.W0, w.W1 + ry, w.W0, w.W3 - ry, w.MX, w.MY, A);
  RotatedLine(e, w.W0 + rx, w.W3, w.W2 - rx, w.W3, w.MX, w.MY, A);
  RotatedCornerChords(e, w.W2 - rx, w.W1 + ry, rx, ry, w.MX, w.MY, 0, 90, A);
  RotatedCornerChords(e, w.W0 + rx, w.W1 + ry, rx, ry, w.MX, w.MY, 90, 180, A);
  RotatedCornerChords(e, w.W0 + rx, w.W3 - ry, rx, ry, w.MX, w.MY, 180, 270, A);
  RotatedCornerChords(e, w.W2 - rx, w.W3 - ry, rx, ry, w.MX, w.MY, 270, 360, A);
}

}  // namespace dxfout
