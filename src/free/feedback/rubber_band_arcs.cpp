// The rubber bands of the circular and elliptic four-click tools (centre,
// radius or corner, start and end direction), the quarter and half circle,
// the circle through three points and the ellipses.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "free/feedback/feedback_state.h"
#include "free/feedback/rubber_band_arms.h"
#include "model/free_mode_state.h"

namespace freefeedback {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

freeinput::Point64& Fig(int k) { return freeinput::Free.FigurePoints[static_cast<size_t>(k)]; }

struct ArcBox {
  int64_t x1, y1, x2, y2, cx, cy, h;
};

// The box clicked at the second click (FigurePoints 1 and 2) in window pixels.
ArcBox ClickedBox(int s) {
  ArcBox b{WinX(s, Fig(1).x), WinY(s, Fig(1).y), WinX(s, Fig(2).x), WinY(s, Fig(2).y), 0, 0, 0};
  b.cx = (b.x1 + b.x2) / 2, b.cy = (b.y1 + b.y2) / 2, b.h = std::llabs(b.x2 - b.x1) / 2;
  return b;
}

double Positive(double a) { return a < 0 ? a + kTwoPi : a; }

WinPoint OnCircle(const ArcBox& b, double a, double k = 1.0) {
  return {b.cx + Round(std::cos(a) * static_cast<double>(b.h)), b.cy - Round(std::sin(a) * k * static_cast<double>(b.h))};
}

void CentreRadiusArc(const BandCall& c) {
  c.p.ClearBrush();
  const int s = c.surface;
  const int step = freeinput::Free.InputStep;
  const int64_t ax = Fb.WorkX[1], ay = Fb.WorkY[1], px = Fb.WorkX[2], py = Fb.WorkY[2];
  if (step < 2) {
    const int64_t r = RoundedLength(px - ax, py - ay);
    c.p.Ellipse(ax - r, ay - r, ax + r + 1, ay + r + 1);
    return;
  }
  const ArcBox b = ClickedBox(s);
  if (step == 2) {
    Fb.ArcStartAngle = DirectionAbout(b.cx, b.cy, px, py, Fb.ArcStartAngle);
    const WinPoint e = OnCircle(b, Fb.ArcStartAngle);
    c.p.MoveTo(b.cx, b.cy);
    c.p.LineTo(e);
    return;
  }
  if (step != 3) return;
  Fb.ArcStartAngle = Positive(DirectionAbout(b.cx, b.cy, ax, ay, Fb.ArcStartAngle));
  Fb.ArcEndAngle = Positive(DirectionAbout(b.cx, b.cy, px, py, Fb.ArcEndAngle));
  if (Fb.ArcStartAngle != Fb.ArcEndAngle) c.p.Arc(b.x1, b.y1, b.x2 + 1, b.y2 + 1, ax, ay, px, py);
  const WinPoint e1 = OnCircle(b, Fb.ArcStartAngle), e2 = OnCircle(b, Fb.ArcEndAngle);
  const WinPoint centre{b.cx, b.cy};
  switch (c.tool) {
    case 15:
      c.p.MoveTo(centre), c.p.LineTo(e1);
      c.p.MoveTo(centre), c.p.LineTo(e2);
      break;
    case 22: case 125: case 160:
      c.p.MoveTo(e1), c.p.LineTo(centre), c.p.LineTo(e2);
      break;
    default:
      c.p.MoveTo(e1), c.p.LineTo(e2);
      break;
  }
}

void QuarterHalf(const BandCall& c) {
  const int s = c.surface;
  const int64_t ax = Fb.WorkX[1], ay = Fb.WorkY[1], px = Fb.WorkX[2], py = Fb.WorkY[2];
  const int64_t dx = px - ax, dy = py - ay;
  const int64_t r = RoundedLength(dx, dy);
  const int64_t l = ax - r, t = ay - r, rt = ax + r, b = ay + r;
  enum Part { UpperRight, UpperLeft, LowerLeft, LowerRight, RightHalf, UpperHalf, LeftHalf, LowerHalf };
  Part part = LowerRight;
  if (c.tool == 17) {
    if (px >= ax && py <= ay) part = UpperRight;
    if (px <= ax && py <= ay) part = UpperLeft;
    if (px <= ax && py >= ay) part = LowerLeft;
    if (px >= ax && py >= ay) part = LowerRight;
  } else if (std::llabs(dy) >= std::llabs(dx)) {
    part = dy < 0 ? UpperHalf : LowerHalf;
  } else {
    part = dx > 0 ? RightHalf : LeftHalf;
  }
  WinPoint from, to;
  switch (part) {
    case UpperRight: from = {rt + 1, ay}, to = {ax, t}; break;
    case UpperLeft: from = {ax, t}, to = {l, ay}; break;
    case LowerLeft: from = {l, ay}, to = {ax, b + 1}; break;
    case LowerRight: from = {ax, b + 1}, to = {rt + 1, ay}; break;
    case RightHalf: from = {ax, b + 1}, to = {ax, t}; break;
    case UpperHalf: from = {rt + 1, ay}, to = {l, ay}; break;
    case LeftHalf: from = {ax, t}, to = {ax, b + 1}; break;
    case LowerHalf: from = {l, ay}, to = {rt + 1, ay}; break;
  }
  c.p.Arc(l, t, rt + 1, b + 1, from.x, from.y, to.x, to.y);
  Fig(3) = {WorldX(s, from.x), WorldY(s, from.y)};
  Fig(4) = {WorldX(s, to.x), WorldY(s, to.y)};
}

void ThreePoint(const BandCall& c) {
  const int s = c.surface;
  if (freeinput::Free.InputStep < 2) {
    Fb.ThreePointCircleValid = false;
    c.p.MoveTo(Fb.WorkX[1], Fb.WorkY[1]);
    c.p.LineTo(Fb.WorkX[2] + 1, Fb.WorkY[2] + 1);
    return;
  }
  const int64_t x1 = Fig(1).x, y1 = Fig(1).y, x2 = Fig(2).x, y2 = Fig(2).y, x3 = c.mouseX, y3 = c.mouseY;
  const double d = static_cast<double>(2 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)));
  // Collinear points span no circle: nothing is shown and nothing may be stored.
  if (d == 0) {
    Fb.ThreePointCircleValid = false;
    return;
  }
  auto sq = [](int64_t x, int64_t y) { return static_cast<double>(x) * x + static_cast<double>(y) * y; };
  const double s1 = sq(x1, y1), s2 = sq(x2, y2), s3 = sq(x3, y3);
  const double cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / d;
  const double cy = -(s1 * (x2 - x3) + s2 * (x3 - x1) + s3 * (x1 - x2)) / d;
  const double r = std::hypot(x1 - cx, y1 - cy);
  const int64_t left = Round(cx - r), top = Round(cy - r), right = Round(cx + r), bottom = Round(cy + r);
  // A box beyond the words' range (nearly collinear points) is not a figure either.
  if (left != I32(left) || top != I32(top) || right != I32(right) || bottom != I32(bottom)) {
    Fb.ThreePointCircleValid = false;
    return;
  }
  Fb.ThreePointCircleValid = true;
  std::array<int32_t, 9>& w = Fb.ConstructionResult;
  w[1] = I32(left), w[2] = I32(top), w[3] = I32(right), w[4] = I32(bottom);
  const int64_t l = WinX(s, left), t = WinY(s, top), rt = WinX(s, right), b = WinY(s, bottom);
  if (c.tool == 11) {
    c.p.Ellipse(l, t, rt + 1, b + 1);
    return;
  }
  int dir;
  if (x2 == x1) {
    dir = x3 > x1 ? 0 : 1;
  } else if ((y2 - y1) / (x2 - x1) == 0) {
    dir = y3 > y1 ? 1 : 0;
  } else {
    dir = x3 > x1 ? 0 : 1;
  }
  const int64_t sx = dir == 0 ? x1 : x3, sy = dir == 0 ? y1 : y3;
  const int64_t ex = dir == 0 ? x3 : x1, ey = dir == 0 ? y3 : y1;
  w[5] = I32(sx), w[6] = I32(sy), w[7] = I32(ex), w[8] = I32(ey);
  c.p.Arc(l, t, rt + 1, b + 1, WinX(s, sx), WinY(s, sy), WinX(s, ex), WinY(s, ey));
}

void CentreEllipse(const BandCall& c) {
  const int64_t ax = Fb.WorkX[1], ay = Fb.WorkY[1], px = Fb.WorkX[2], py = Fb.WorkY[2];
  c.p.Ellipse(2 * ax - px, 2 * ay - py, px + 1, py + 1);
}

void EllipticPart(const BandCall& c) {
  c.p.ClearBrush();
  const int s = c.surface;
  const int step = freeinput::Free.InputStep;
  if (step < 2) {
    CentreEllipse(c);
    return;
  }
  if (step > 3) return;
  const ArcBox b = ClickedBox(s);
  const WinPoint centre{b.cx, b.cy};
  const int64_t ax = Fb.WorkX[1], ay = Fb.WorkY[1], px = Fb.WorkX[2], py = Fb.WorkY[2];
  if (b.x1 == b.x2) {
    // A box of no width in this window: the radius line of step 2 has no length.
    if (step == 2) c.p.MoveTo(centre), c.p.LineTo(centre);
    return;
  }
  const double k = std::fabs(static_cast<double>(b.y1 - b.y2) / static_cast<double>(b.x1 - b.x2));
  if (step == 2) {
    const double theta = DirectionAbout(b.cx, b.cy, px, py, 0.0);
    c.p.MoveTo(centre);
    c.p.LineTo(OnCircle(b, theta, k));
    return;
  }
  Fb.ArcStartAngle = DirectionAbout(b.cx, b.cy, ax, ay, Fb.ArcStartAngle);
  Fb.ArcEndAngle = DirectionAbout(b.cx, b.cy, px, py, Fb.ArcEndAngle);
  const WinPoint e1 = OnCircle(b, Fb.ArcStartAngle, k), e2 = OnCircle(b, Fb.ArcEndAngle, k);
  Fb.ArcStartAngle = Positive(DirectionAbout(b.cx, b.cy, e1.x, e1.y, Fb.ArcStartAngle));
  Fb.ArcEndAngle = Positive(DirectionAbout(b.cx, b.cy, e2.x, e2.y, Fb.ArcEndAngle));
  if (Fb.ArcStartAngle != Fb.ArcEndAngle) c.p.Arc(b.x1, b.y1, b.x2 + 1, b.y2 + 1, e1.x, e1.y, e2.x, e2.y);
  if (c.tool == 26 || c.tool == 166) {
    c.p.MoveTo(e1), c.p.LineTo(e2);
  } else {
    c.p.MoveTo(centre), c.p.LineTo(e1);
    c.p.MoveTo(centre), c.p.LineTo(e2);
  }
}

}  // namespace

bool BandArcs(const BandCall& c) {
  switch (c.tool) {
    case 15: case 19: case 32: case 119: case 124: case 151: case 22: case 125: case 160:
      CentreRadiusArc(c);
      return true;
    case 17: case 18:
      QuarterHalf(c);
      return true;
    case 11: case 16:
      ThreePoint(c);
      return true;
    case 20: case 120: case 122: case 156:
      c.p.Ellipse(Fb.WorkX[1], Fb.WorkY[1], Fb.WorkX[2] + 1, Fb.WorkY[2] + 1);
      return true;
    case 21: case 35: case 121: case 123: case 152:
      CentreEllipse(c);
      return true;
    case 23: case 25: case 26: case 166: case 168:
      EllipticPart(c);
      return true;
    default:
      return false;
  }
}

}  // namespace freefeedback
