// Handle-drag previews of the rotated shapes, the circles and circular
// arcs, chords and sectors, the ellipses, rotated ellipses and the rotated
// rhombus, and the elliptic arcs, chords and sectors.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "free/feedback/feedback_state.h"
#include "free/feedback/preview_arms.h"
#include "free/geometry/rotated_shapes.h"

namespace freefeedback {
namespace {

constexpr double kPi = std::numbers::pi;

// Window pixels. The corners are not sorted: a drag across the centre leaves x1 greater than x2,
// or y1 greater than y2.
struct Box {
  int64_t x1, y1, x2, y2;
};

// Each call starts again from the stored element, not from the result of the last move. The same
// mouse point therefore gives the same outline, which the XOR erase depends on.
Box ElementBox(const PreviewCall& c) { return {c.WX(c.e.X1), c.WY(c.e.Y1), c.WX(c.e.X2), c.WY(c.e.Y2)}; }

void KeepWork(const Box& b) {
  Fb.WorkX[1] = b.x1, Fb.WorkY[1] = b.y1, Fb.WorkX[2] = b.x2, Fb.WorkY[2] = b.y2;
}

// The box is the shape before turning; Param5 is the angle in degrees. Each box handle mirrors the
// opposite side about the old centre, so the turning centre passed to the draw stays put. With cx
// = 100 and the mouse at 130, setX2 gives x2 = 130 and x1 = 70.
void RotatedRect(const PreviewCall& c) {
  Box b = ElementBox(c);
  const int64_t cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  const int h = c.handle;
  auto setX1 = [&] { b.x1 = c.mx, b.x2 = 2 * cx - c.mx; };
  auto setX2 = [&] { b.x2 = c.mx, b.x1 = 2 * cx - c.mx; };
  auto setY1 = [&] { b.y1 = c.my, b.y2 = 2 * cy - c.my; };
  auto setY2 = [&] { b.y2 = c.my, b.y1 = 2 * cy - c.my; };
  switch (h) {
    case 2: setX1(), setY1(); break;
    case 3: setX2(), setY1(); break;
    case 4: setX2(), setY2(); break;
    case 5: setX1(), setY2(); break;
    case 6: setY1(); break;
    case 7: setX2(); break;
    case 8: setY2(); break;
    case 9: setX1(); break;
    default: break;
  }
  const int z = Zoom(c.surface);
  int64_t rx = 0, ry = 0;
  // The rounding handle is measured from corner 1 where it appears on the screen, so that corner
  // is first turned by the angle. The y differences are taken upwards (cy - y1) because window y
  // grows downwards, and the result is subtracted from cy again.
  if (h == 10) {
    const double a = c.e.Param5 * kPi / 180;
    const double dx = static_cast<double>(b.x1 - cx), dy = static_cast<double>(cy - b.y1);
    const int64_t px = cx + Round(dx * std::cos(a) - dy * std::sin(a));
    const int64_t py = cy - Round(dx * std::sin(a) + dy * std::cos(a));
    rx = c.mx - px, ry = c.my - py;
    // Stored as a full width and height in sheet units, the form the branch below reads back: at
    // zoom 10 a radius of 6 pixels becomes 120, and 120 / 10 / 2 gives 6 again.
    Fig(3) = {rx * z * 2, ry * z * 2};
  } else if (c.e.Kind != 105 && c.e.Kind != 106) {
    rx = (c.e.Param1 / z) / 2, ry = (c.e.Param2 / z) / 2;
  }
  // The results are left before the drawing test, so an evaluation without drawing leaves the same
  // values. The freegeom routines get the device directly and therefore need the Drawing() check
  // at the call.
  KeepWork(b);
  c.Put(1, b.x1, b.y1), c.Put(2, b.x2, b.y2);
  if (h >= 2 && h <= 10 && c.p.Drawing())
    freegeom::DrawRotatedRoundRect(I32(b.x1), I32(b.y1), I32(b.x2), I32(b.y2), I32(rx), I32(ry), I32(cx), I32(cy),
                                   c.e.Param5, c.p.Device());
}

// Unlike RotatedRect, a box handle leaves the opposite side where it was. The centre is then taken
// from the new box, so the turning centre moves with the drag. The third point stays at its place
// unless handle 10 moves it.
void RotatedArrow(const PreviewCall& c) {
  Box b = ElementBox(c);
  int64_t x3 = c.WX(c.e.Param1), y3 = c.WY(c.e.Param2);
  switch (c.handle) {
    case 2: b.x1 = c.mx, b.y1 = c.my; break;
    case 3: b.x2 = c.mx, b.y1 = c.my; break;
    case 4: b.x2 = c.mx, b.y2 = c.my; break;
    case 5: b.x1 = c.mx, b.y2 = c.my; break;
    case 6: b.y1 = c.my; break;
    case 7: b.x2 = c.mx; break;
    case 8: b.y2 = c.my; break;
    case 9: b.x1 = c.mx; break;
    case 10: x3 = c.mx, y3 = c.my; break;
    default: break;
  }
  c.Put(1, b.x1, b.y1), c.Put(2, b.x2, b.y2), c.Put(3, x3, y3);
  if (c.p.Drawing())
    freegeom::DrawRotatedArrow(I32(b.x1), I32(b.y1), I32(b.x2), I32(b.y2), I32(x3), I32(y3), c.e.Param3,
                               I32((b.x1 + b.x2) / 2), I32((b.y1 + b.y2) / 2), c.e.Param5, c.p.Device());
}

void RotatedHexagon(const PreviewCall& c) {
  Box b = ElementBox(c);
  const int64_t cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  int64_t y3 = c.WY(c.e.Param2);
  // The tip handle makes a regular hexagon about the old centre and uses only the mouse's height.
  // With r = 100 the half width is 87 and the shoulder y3 lies 50 above the centre. A mouse below
  // the centre makes r negative and turns the box over.
  if (c.handle == 2) {
    b.y1 = c.my;
    const int64_t r = cy - c.my;
    const int64_t d = Round(std::sqrt(3.0) / 2 * static_cast<double>(r));
    b.x1 = cx - d, b.x2 = cx + d, b.y2 = cy + r;
    y3 = cy - r / 2;
  } else if (c.handle == 3) {
    b.x2 = c.mx, b.x1 = 2 * cx - c.mx, b.y2 = 2 * cy - b.y1;
    const int64_t qx = (b.x1 + b.x2) / 2, qy = (b.y1 + b.y2) / 2;
    y3 = qy - RoundedLength(c.mx - qx, c.my - qy) / 2;
  }
  // Only the y of point 3 is written; its x keeps whatever FigurePoints held.
  c.Put(1, b.x1, b.y1), c.Put(2, b.x2, b.y2), c.PutY(3, y3);
  if ((c.handle == 2 || c.handle == 3) && c.p.Drawing())
    freegeom::DrawRotatedHexagon(I32(b.x1), I32(b.y1), I32(b.x2), I32(b.y2), I32(y3), I32(cx), I32(cy), c.e.Param5,
                                 c.p.Device());
}

void RotatedParallelogram(const PreviewCall& c) {
  int64_t x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2);
  int64_t x3 = c.WX(c.e.Param1), y3 = c.WY(c.e.Param2);
  switch (c.handle) {
    case 2: x1 = c.mx, y1 = c.my; break;
    // x1 must be set before x2 is overwritten, since the slant x1 - x2 comes from the old corners.
    // With x1 = 0, x2 = 30 and the mouse at 50, x1 becomes 20. Case 4 relies on the same order for
    // x2 and x3.
    case 3: x1 = c.mx + (x1 - x2), x2 = c.mx, y2 = c.my, y3 = c.my; break;
    case 4: x2 = c.mx + (x2 - x3), y2 = c.my, x3 = c.mx, y3 = c.my; break;
    case 5: x1 = x1 + x3 - c.mx, y1 = c.my, x3 = c.mx; break;
    default: break;
  }
  // Corners 1 and 3 are the ends of a diagonal, so their middle is the turning centre. It is left
  // in Work[4] as well.
  const int64_t wx = (x1 + x3) / 2, wy = (y1 + y3) / 2;
  Fb.WorkX[4] = wx, Fb.WorkY[4] = wy;
  c.Put(1, x1, y1), c.Put(2, x2, y2), c.Put(3, x3, y3);
  if (c.p.Drawing())
    freegeom::DrawRotatedParallelogram(I32(x1), I32(y1), I32(x2), I32(y2), I32(x3), I32(y3), I32(wx), I32(wy),
                                       c.e.Param5, c.p.Device());
}

void RotatedTrapezoid(const PreviewCall& c) {
  int64_t x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2);
  int64_t x3 = c.WX(c.e.Param1), y3 = c.WY(c.e.Param2);
  // Taken before any corner moves. When the left side moves, x3 follows at this distance: x1 = 10
  // and x3 = 30 with the mouse at 50 give x3 = 70. Handle 6 alone changes the distance.
  const int64_t inset = x3 - x1;
  switch (c.handle) {
    case 2: x1 = c.mx, y1 = c.my, x3 = c.mx + inset, y3 = c.my; break;
    case 3: x2 = c.mx, y1 = c.my, y3 = c.my; break;
    case 4: x2 = c.mx, y2 = c.my; break;
    case 5: x1 = c.mx, y2 = c.my, x3 = c.mx + inset; break;
    case 6: x3 = c.mx; break;
    default: break;
  }
  // Here corners 1 and 2 are opposite corners of the box, unlike in the parallelogram, where the
  // centre comes from corners 1 and 3.
  const int64_t wx = (x1 + x2) / 2, wy = (y1 + y2) / 2;
  Fb.WorkX[4] = wx, Fb.WorkY[4] = wy;
  c.Put(1, x1, y1), c.Put(2, x2, y2), c.Put(3, x3, y3);
  if (c.p.Drawing())
    freegeom::DrawRotatedTrapezoid(I32(x1), I32(y1), I32(x2), I32(y2), I32(x3), I32(wx), I32(wy), c.e.Param5,
                                   c.p.Device());
}

// The handle number is not looked at: the mouse's distance from the fixed centre becomes the
// radius. A mouse 30 across and 40 down gives r = 50 and a box of 50 to each side.
void Circle(const PreviewCall& c) {
  const Box b0 = ElementBox(c);
  const int64_t cx = (b0.x1 + b0.x2) / 2, cy = (b0.y1 + b0.y2) / 2;
  const int64_t r = RoundedLength(c.mx - cx, c.my - cy);
  const Box b{cx - r, cy - r, cx + r, cy + r};
  KeepWork(b);
  c.Put(1, b.x1, b.y1), c.Put(2, b.x2, b.y2);
  // GDI leaves out the right and bottom edge of a figure's box, hence the + 1 for drawing only;
  // the kept box is without it.
  c.p.Ellipse(b.x1, b.y1, b.x2 + 1, b.y2 + 1);
}

void CircularArc(const PreviewCall& c) {
  Box b = ElementBox(c);
  const int64_t cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  int64_t r = std::llabs(b.x2 - b.x1) / 2;
  const int64_t sx = c.WX(c.e.Param1), sy = c.WY(c.e.Param2), ex = c.WX(c.e.Param3), ey = c.WY(c.e.Param4);
  // Both directions are first taken from the stored ends, so a drag of one end, or of the radius,
  // leaves the other values as the element has them.
  Fb.ArcStartAngle = DirectionAbout(cx, cy, sx, sy, Fb.ArcStartAngle);
  Fb.ArcEndAngle = DirectionAbout(cx, cy, ex, ey, Fb.ArcEndAngle);
  // Direction to the mouse, counter-clockwise with y turned upwards: 10 right and 10 above the
  // centre is pi / 4. In the centre's own column the angle passed in is kept.
  auto toMouse = [&](double keep) {
    return c.mx != cx ? std::atan2(static_cast<double>(cy - c.my), static_cast<double>(c.mx - cx)) : keep;
  };
  switch (c.handle) {
    case 2: Fb.ArcStartAngle = toMouse(Fb.ArcStartAngle); break;
    case 3: Fb.ArcEndAngle = toMouse(Fb.ArcEndAngle); break;
    case 4:
      r = RoundedLength(c.mx - cx, c.my - cy);
      b = {cx - r, cy - r, cx + r, cy + r};
      break;
    default: break;
  }
  const double rd = static_cast<double>(r);
  // The ends are computed on the circle, so the mouse gives only a direction and need not lie on
  // the curve. With r = 100 and an angle of pi / 2 the end is (cx, cy - 100).
  const WinPoint s{cx + Round(std::cos(Fb.ArcStartAngle) * rd), cy - Round(std::sin(Fb.ArcStartAngle) * rd)};
  const WinPoint e{cx + Round(std::cos(Fb.ArcEndAngle) * rd), cy - Round(std::sin(Fb.ArcEndAngle) * rd)};
  KeepWork(b);
  Fb.WorkX[3] = s.x, Fb.WorkY[3] = s.y, Fb.WorkX[4] = e.x, Fb.WorkY[4] = e.y;
  c.Put(1, b.x1, b.y1), c.Put(2, b.x2, b.y2), c.Put(3, s.x, s.y), c.Put(4, e.x, e.y);
  switch (c.e.Kind) {
    case 15: c.p.Arc(b.x1, b.y1, b.x2 + 1, b.y2 + 1, s.x, s.y, e.x, e.y); break;
    case 22: case 125: case 160: c.p.Pie(b.x1, b.y1, b.x2 + 1, b.y2 + 1, s.x, s.y, e.x, e.y); break;
    default: c.p.Chord(b.x1, b.y1, b.x2 + 1, b.y2 + 1, s.x, s.y, e.x, e.y); break;
  }
}

// Handle numbers mean different sides for the rotated ellipse, the rhombus and the plain ellipse.
// As each setter mirrors about the centre, setting y1 or y2 from the same mouse gives the same
// extent with the two sides swapped.
void Ellipse(const PreviewCall& c) {
  Box b = ElementBox(c);
  const int64_t cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  auto x1 = [&] { b.x1 = c.mx, b.x2 = 2 * cx - c.mx; };
  auto x2 = [&] { b.x2 = c.mx, b.x1 = 2 * cx - c.mx; };
  auto y1 = [&] { b.y1 = c.my, b.y2 = 2 * cy - c.my; };
  auto y2 = [&] { b.y2 = c.my, b.y1 = 2 * cy - c.my; };
  const int k = c.e.Kind;
  const bool rotatedEllipse = k == 27 || k == 41 || k == 165;
  const bool rhombus = k == 67;
  switch (c.handle) {
    case 2: y2(); break;
    case 3: rotatedEllipse ? y1() : x2(); break;
    case 4: rotatedEllipse ? x1() : y2(); break;
    case 5: x2(); break;
    case 6:
      if (rotatedEllipse || rhombus) x1(), y1();
      else x2(), y2();
      break;
    default: break;
  }
  KeepWork(b);
  // The centre goes to Work[3], next to the box in Work[1] and Work[2].
  Fb.WorkX[3] = cx, Fb.WorkY[3] = cy;
  c.Put(1, b.x1, b.y1), c.Put(2, b.x2, b.y2);
  if (rotatedEllipse) {
    if (c.p.Drawing())
      freegeom::DrawRotatedEllipse(I32(b.x1), I32(b.y1), I32(b.x2), I32(b.y2), I32(cx), I32(cy), c.e.Param5,
                                   c.p.Device());
  } else if (rhombus) {
    if (c.p.Drawing())
      freegeom::DrawRotatedRhombus(I32(b.x1), I32(b.y1), I32(b.x2), I32(b.y2), I32(cx), I32(cy), c.e.Param5,
                                   c.p.Device());
  } else {
    c.p.Ellipse(b.x1, b.y1, b.x2 + 1, b.y2 + 1);
  }
}

void EllipticPart(const PreviewCall& c) {
  Box b = ElementBox(c);
  int64_t sx = c.WX(c.e.Param1), sy = c.WY(c.e.Param2), ex = c.WX(c.e.Param3), ey = c.WY(c.e.Param4);
  // Reads the box and the end points as they are at the time of the call, so it can run again
  // after handle 4 has replaced the box.
  auto directions = [&] {
    const int64_t cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
    Fb.ArcStartAngle = DirectionAbout(cx, cy, sx, sy, Fb.ArcStartAngle);
    Fb.ArcEndAngle = DirectionAbout(cx, cy, ex, ey, Fb.ArcEndAngle);
  };
  directions();
  const int64_t cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  auto toMouse = [&](double keep) {
    return c.mx != cx ? std::atan2(static_cast<double>(cy - c.my), static_cast<double>(c.mx - cx)) : keep;
  };
  const int h = c.handle;
  if (h == 2) Fb.ArcStartAngle = toMouse(Fb.ArcStartAngle);
  if (h == 3) Fb.ArcEndAngle = toMouse(Fb.ArcEndAngle);
  if (h == 4) {
    // The mouse becomes corner 1 and corner 2 is mirrored, so the centre stays. The end points are
    // still the stored ones here and are moved to the new curve below.
    b.x1 = c.mx, b.y1 = c.my, b.x2 = 2 * cx - c.mx, b.y2 = 2 * cy - c.my;
    directions();
  }
  if (h >= 2 && h <= 4) {
    // A box of no width has no axis ratio; its ends fall on the centre line.
    const double k = b.x1 != b.x2 ? std::fabs(static_cast<double>(b.y1 - b.y2) / static_cast<double>(b.x1 - b.x2)) : 0;
    const double a = static_cast<double>(std::llabs(b.x2 - b.x1) / 2);
    const int64_t ccx = (b.x1 + b.x2) / 2, ccy = (b.y1 + b.y2) / 2;
    // The angle is used as the ellipse's parameter, with k as height over width, so the end lies
    // on the curve. A box of 200 by 100 gives a = 100 and k = 0.5; at pi / 2 the end is 50 above
    // the centre. Handle 4 recomputes both ends, handles 2 and 3 only their own.
    if (h == 2 || h == 4)
      sx = ccx + Round(a * std::cos(Fb.ArcStartAngle)), sy = ccy - Round(a * std::sin(Fb.ArcStartAngle) * k);
    if (h == 3 || h == 4)
      ex = ccx + Round(a * std::cos(Fb.ArcEndAngle)), ey = ccy - Round(a * std::sin(Fb.ArcEndAngle) * k);
  }
  KeepWork(b);
  Fb.WorkX[3] = sx, Fb.WorkY[3] = sy, Fb.WorkX[4] = ex, Fb.WorkY[4] = ey;
  c.Put(1, b.x1, b.y1), c.Put(2, b.x2, b.y2), c.Put(3, sx, sy), c.Put(4, ex, ey);
  switch (c.e.Kind) {
    case 23: c.p.Pie(b.x1, b.y1, b.x2 + 1, b.y2 + 1, sx, sy, ex, ey); break;
    case 25: c.p.Arc(b.x1, b.y1, b.x2 + 1, b.y2 + 1, sx, sy, ex, ey); break;
    case 26: c.p.Chord(b.x1, b.y1, b.x2 + 1, b.y2 + 1, sx, sy, ex, ey); break;
    default:
      if (c.p.Drawing())
        freegeom::DrawEllipticArcPolyline(I32(b.x1), I32(b.y1), I32(b.x2), I32(b.y2), I32(sx), I32(sy), I32(ex),
                                          I32(ey), c.p.Device(), c.e.Kind);
      break;
  }
}

// This family stores its directions as whole degrees in Param1 and Param2 instead of as end
// points. Param3 and Param4 hold a point that passes through to FigurePoints 4 unchanged.
void RotatedEllipticArc(const PreviewCall& c) {
  Box b = ElementBox(c);
  int a1 = c.e.Param1, a2 = c.e.Param2;
  const int64_t x4 = c.WX(c.e.Param3), y4 = c.WY(c.e.Param4);
  const int64_t cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  Fb.ArcStartAngle = a1 * kPi / 180;
  Fb.ArcEndAngle = a2 * kPi / 180;
  // atan2 gives -pi to pi; negative degrees are brought up by a full turn, so -90 becomes 270.
  auto degrees = [](double rad) {
    int64_t d = Round(rad * 180 / kPi);
    if (d < 0) d += 360;
    return static_cast<int>(d);
  };
  switch (c.handle) {
    case 2:
      if (c.mx != cx) Fb.ArcStartAngle = std::atan2(static_cast<double>(cy - c.my), static_cast<double>(c.mx - cx));
      a1 = degrees(Fb.ArcStartAngle);
      break;
    case 3:
      if (c.mx != cx) Fb.ArcEndAngle = std::atan2(static_cast<double>(cy - c.my), static_cast<double>(c.mx - cx));
      a2 = degrees(Fb.ArcEndAngle);
      break;
    case 4:
      b.x1 = c.mx, b.x2 = 2 * cx - c.mx;
      // The side is chosen by where the mouse lies, so y1 stays the upper one: with cy = 100, a
      // mouse at 70 or at 130 gives y1 = 70 and y2 = 130. At exactly cy the height stays as
      // stored.
      if (c.my < cy) b.y1 = c.my, b.y2 = 2 * cy - c.my;
      if (c.my > cy) b.y2 = c.my, b.y1 = 2 * cy - c.my;
      break;
    default: break;
  }
  KeepWork(b);
  c.Put(1, b.x1, b.y1), c.Put(2, b.x2, b.y2), c.Put(4, x4, y4);
  // These are degrees, not a point, so they are written directly: Put would convert them as window
  // coordinates.
  Fig(3) = {a1, a2};
  if (c.p.Drawing())
    freegeom::DrawRotatedEllipticArc(I32(b.x1), I32(b.y1), I32(b.x2), I32(b.y2), a1, a2, I32(cx), I32(cy), c.e.Param5,
                                     c.p.Device(), c.e.Kind, 0);
}

}  // namespace

// The frame asks this family last, after the shapes and the chains. A kind listed here must have
// its drawing case in the arm it goes to, since several arms choose by kind again.
bool PreviewCurves(const PreviewCall& c) {
  switch (c.e.Kind) {
    case 39: case 40: case 63: case 64: case 105: case 106: case 163: case 164: RotatedRect(c); return true;
    case 65: RotatedArrow(c); return true;
    case 66: RotatedHexagon(c); return true;
    case 68: RotatedParallelogram(c); return true;
    case 69: RotatedTrapezoid(c); return true;
    case 10: case 34: case 110: case 111: case 155: Circle(c); return true;
    case 15: case 19: case 22: case 32: case 119: case 124: case 125: case 151: case 160: CircularArc(c); return true;
    case 20: case 21: case 35: case 120: case 121: case 122: case 123: case 152: case 156: case 27: case 41: case 67:
    case 165:
      Ellipse(c);
      return true;
    case 23: case 25: case 26: case 166: case 168: EllipticPart(c); return true;
    case 24: case 28: case 29: case 167: case 169: RotatedEllipticArc(c); return true;
    default: return false;
  }
}

}  // namespace freefeedback
