/*
 * Draws shapes turned about a centre by building each outline from integer corners, turning every
 * point, and passing the result to one canvas as moves and lines. The polygon routines share a
 * helper that moves to the first corner and then draws edge by edge, while ellipses and arcs are
 * sampled at whole degrees. Solid lines run from the canvas's current position, so a move must
 * come before the first edge and pieces must be drawn in path order. Dash choice travels partly
 * through shared variables (the edge dash kind and the sheet pen style) that callers set
 * beforehand and that some curve routines overwrite.
 */
#include "free/geometry/rotated_shapes.h"

#include "block/sheet_pens.h"
#include "free/geometry/geometry_helpers.h"
#include "free/render/styled_line.h"
#include "parts/part_draw.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace freegeom {

namespace {

constexpr int kOverviewUnits = 600;
// Degrees to radians as the curve routines multiply.
constexpr double kDegree = 0.017453292519943295;

using D = RotatedShapeDevice;

int Code(D d) { return ToInt(d); }
bool IsWindow(D d) { return Code(d) >= 1 && Code(d) <= 4; }
// Devices on which moves and canvas-pen lines are issued: 1..6, 9 and 20.
bool TakesMoves(D d) { return (Code(d) >= 1 && Code(d) <= 6) || d == D::Overview || d == D::Metafile; }
// The dash kind of the printer outline devices 7, 8, 10 and 11, else 0.
int PrinterOutlineDash(D d) {
  // The result 0 also means that the device is not one of these four, so callers can test the
  // value and use it as the dash kind in one step.
  switch (d) {
    case D::PrinterDashed: return 1;
    case D::PrinterDotted: return 2;
    case D::PrinterDashDotted: return 3;
    case D::PrinterDashDoubleDotted: return 4;
    default: return 0;
  }
}

// Integer division drops the fraction toward zero: 1199 becomes 1, and both 599 and -599 become 0.
// Scaling is applied only when a point is issued, so all geometry and turning before it keeps full
// sheet units.
int Scaled(D d, int v) { return d == D::Overview ? v / kOverviewUnits : v; }

// The angle is in radians here. Callers that hold whole degrees must convert first.
gdi::Point Turn(int32_t x, int32_t y, int32_t cx, int32_t cy, double a) {
  return {RotatePointX(x, y, cx, cy, a), RotatePointY(x, y, cx, cy, a)};
}

// A move or a canvas-pen line on the devices that take them.
void MoveOn(D d, gdi::Point p) {
  // The device is tested before the canvas is fetched, so devices 7, 8, 10 and 11 are ignored
  // silently and a null canvas is skipped as well.
  if (!TakesMoves(d)) return;
  if (gdi::Canvas* c = CanvasOfDevice(d)) c->MoveTo(Scaled(d, p.x), Scaled(d, p.y));
}
void LineOn(D d, gdi::Point p) {
  if (!TakesMoves(d)) return;
  if (gdi::Canvas* c = CanvasOfDevice(d)) c->LineTo(Scaled(d, p.x), Scaled(d, p.y));
}

// Every point of the ellipse of an arc or the rounded corners goes through
// the same turn: the unrotated point (ex + Round(cos k * rx), ey - Round(sin k * ry)).
gdi::Point EllipsePoint(int32_t ex, int32_t ey, int32_t rx, int32_t ry, double k) {
  // The y offset is subtracted because y grows downward, which puts k = 0 at the right and k =
  // pi/2 at the top. The offset is rounded before it is added to the centre, and the sum is formed
  // in 64 bits so that it cannot overflow on the way to Clamp32.
  return {Clamp32(int64_t{ex} + RoundToInt(std::cos(k) * rx)), Clamp32(int64_t{ey} - RoundToInt(std::sin(k) * ry))};
}

// The sum is widened to 64 bits first, so two large coordinates cannot overflow. Halving truncates
// toward zero: 3 and 4 give 3, -3 and -4 give -3.
int Mid(int32_t a, int32_t b) { return Clamp32((int64_t{a} + b) / 2); }
int Sum(int64_t v) { return Clamp32(v); }

double Radians(int angle) { return angle * M_PI / 180.0; }

}  // namespace

// The result may be null, either for a device without a canvas or because the table entry itself
// is null, so callers test it before drawing. Sheet is indexed by the device code itself, 1 to 4.
gdi::Canvas* CanvasOfDevice(RotatedShapeDevice device) {
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  switch (device) {
    case D::Surface1:
    case D::Surface2:
    case D::Surface3:
    case D::Surface4: return t.Sheet[static_cast<size_t>(Code(device))];
    case D::PrintPreview: return t.PrintView;
    case D::Printer: return t.Printer;
    case D::Overview: return OverviewCanvas;
    case D::Metafile: return t.Metafile;
    default: return nullptr;
  }
}

// ------------------------------------------------------------ straight edges

void DrawRotatedEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, D device,
                     double angle) {
  // Both ends are turned, but a solid line uses only q and starts at the current position. The
  // caller must therefore have left the position at the turned first end; styled lines receive
  // both ends explicitly.
  const gdi::Point p = Turn(x1, y1, cx, cy, angle), q = Turn(x2, y2, cx, cy, angle);
  if (IsWindow(device)) {
    // A dash kind outside 0..9 draws nothing on a sheet window.
    const int dash = RotatedEdgeDashKind;
    if (dash == 0) LineOn(device, q);
    else if (dash >= 1 && dash <= 9) freerender::DrawStyledLine(p.x, p.y, q.x, q.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
    return;
  }
  if (const int dash = PrinterOutlineDash(device)) {
    freerender::DrawStyledLine(p.x, p.y, q.x, q.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
    return;
  }
  if (device == D::PrintPreview || device == D::Printer || device == D::Metafile || device == D::Overview)
    LineOn(device, q);
}

// Differs from DrawRotatedEdge in two ways: the plain printer follows RotatedEdgeDashKind like a
// sheet window, and devices 7, 8, 10 and 11 are left out altogether.
void DrawRotatedRoundRectEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, D device,
                              double angle) {
  const gdi::Point p = Turn(x1, y1, cx, cy, angle), q = Turn(x2, y2, cx, cy, angle);
  if (PrinterOutlineDash(device)) return;
  if (IsWindow(device) || device == D::Printer) {
    const int dash = RotatedEdgeDashKind;
    if (dash == 0) LineOn(device, q);
    else if (dash >= 1 && dash <= 9) freerender::DrawStyledLine(p.x, p.y, q.x, q.y, 0, 0, 0, 0, 0, dash, freerender::kFreeLine);
  } else if (device == D::PrintPreview || device == D::Metafile || device == D::Overview) {
    LineOn(device, q);
  }
  // The corner that follows draws from the current position, so this move makes it start at the
  // edge's end whichever way the edge was drawn. The metafile gets no such move.
  if (EdgeEndMove == 1 && ((Code(device) >= 1 && Code(device) <= 6) || device == D::Overview)) MoveOn(device, q);
}

// ------------------------------------------------------------ polygon outlines

namespace {

// Moves to the first corner and draws the closed outline through `pts`.
void Outline(std::initializer_list<gdi::Point> pts, int32_t cx, int32_t cy, int angle, D device) {
  // The outline's angle is in degrees while DrawRotatedEdge takes radians. The list must not be
  // empty, and it has to repeat its first corner at the end, since nothing here closes the figure.
  // A corner shared by two edges is turned from the same input both times, so the edges meet
  // exactly.
  const double a = Radians(angle);
  const gdi::Point* p = pts.begin();
  MoveOn(device, Turn(p->x, p->y, cx, cy, a));
  for (size_t k = 1; k < pts.size(); ++k) DrawRotatedEdge(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, cx, cy, device, a);
}

}  // namespace

void DrawRotatedParallelogram(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx3, int32_t cy3, int32_t cx,
                              int32_t cy, int angle, D device) {
  if (ax == cx3 || ay == cy3) return;
  // D lies as far from A in x as C lies from B. With A (10, 0), B (0, 50) and C (40, 50), D is
  // (50, 0).
  const gdi::Point a{ax, ay}, b{bx, by}, c{cx3, cy3}, d{Sum(int64_t{cx3} - bx + ax), ay};
  Outline({a, b, c, d, a}, cx, cy, angle, device);
}

void DrawRotatedTrapezoid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t topLeftX, int32_t cx, int32_t cy,
                          int angle, D device) {
  if (x1 == x2 || y1 == y2) return;
  // Mirrors the top-left corner about the middle of the box: x1 = 0, x2 = 100 and topLeftX = 20
  // give 80.
  const int32_t topRight = Sum(int64_t{x1} + x2 - topLeftX);
  Outline({{x1, y2}, {topLeftX, y1}, {topRight, y1}, {x2, y2}, {x1, y2}}, cx, cy, angle, device);
}

void DrawRotatedHexagon(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sideY, int32_t cx, int32_t cy,
                        int angle, D device) {
  if (x1 == x2 || y1 == y2) return;
  const int32_t mx = Mid(x1, x2), my = Mid(y1, y2);
  // Mirrors sideY about the middle height: with y1 = 0, y2 = 100 and sideY = 25, my is 50 and lowY
  // is 75.
  const int32_t lowY = Sum(int64_t{my} + (int64_t{my} - sideY));
  Outline({{mx, y1}, {x2, sideY}, {x2, lowY}, {mx, y2}, {x1, lowY}, {x1, sideY}, {mx, y1}}, cx, cy, angle, device);
}

void DrawRotatedRhombus(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, int angle, D device) {
  if (x1 == x2 || y1 == y2) return;
  const int32_t mx = Mid(x1, x2), my = Mid(y1, y2);
  Outline({{mx, y1}, {x2, my}, {mx, y2}, {x1, my}, {mx, y1}}, cx, cy, angle, device);
}

void DrawRotatedQuarterArc(int32_t ax, int32_t ay, int32_t rx, int32_t ry, int32_t cx, int32_t cy, int startDeg,
                           int endDeg, int angle, D device) {
  // Two zero radii mean a square corner, where the adjoining edges already meet and no points are
  // needed. A single zero radius still goes through the loop.
  if ((rx == 0 && ry == 0) || endDeg < startDeg) return;
  const double a = Radians(angle);
  for (int k = startDeg; k <= endDeg; ++k) {
    // Only multiples of 5 are used, so 0 to 90 gives 19 points. There is no move before them: the
    // first line joins the current position to the arc's start.
    if (k % 5 != 0) continue;
    const gdi::Point p = EllipsePoint(ax, ay, rx, ry, k * M_PI / 180.0);
    LineOn(device, Turn(p.x, p.y, cx, cy, a));
  }
}

void DrawRotatedRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry, int32_t cx,
                          int32_t cy, int angle, D device) {
  if (x1 == x2 || y1 == y2) return;
  const double a = Radians(angle);
  auto edge = [&](int32_t ex1, int32_t ey1, int32_t ex2, int32_t ey2) {
    DrawRotatedRoundRectEdge(ex1, ey1, ex2, ey2, cx, cy, device, a);
  };
  auto corner = [&](int32_t ax, int32_t ay, int from, int to) {
    DrawRotatedQuarterArc(ax, ay, rx, ry, cx, cy, from, to, angle, device);
  };
  // These are the lines on which the corner centres lie. For the box (0, 0)-(100, 60) with rx = 10
  // and ry = 5, l = 10, r = 90, t = 5 and b = 55.
  const int32_t l = Sum(int64_t{x1} + rx), r = Sum(int64_t{x2} - rx), t = Sum(int64_t{y1} + ry),
                b = Sum(int64_t{y2} - ry);
  // The path starts at the bottom of the right side and runs up, left, down and right. Each edge
  // ends where the next corner begins: in the example above, the first edge ends at (100, 5),
  // which is the 0-degree point of the corner centred on (90, 5). Changing the order would add
  // stray joining lines.
  MoveOn(device, Turn(x2, b, cx, cy, a));
  edge(x2, b, x2, t);
  corner(r, t, 0, 90);
  edge(r, y1, l, y1);
  corner(l, t, 90, 180);
  edge(x1, t, x1, b);
  corner(l, b, 180, 270);
  edge(l, y2, r, y2);
  corner(r, b, 270, 360);
}

// ------------------------------------------------------------ ellipses and arcs

gdi::Point RotatedEllipsePoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, int angle,
                               int degree) {
  const int32_t ex = Mid(x1, x2), ey = Mid(y1, y2);
  // The radii keep their sign, so a box given with swapped sides traces the same ellipse from the
  // opposite side.
  const int32_t rx = Clamp32((int64_t{x2} - x1) / 2), ry = Clamp32((int64_t{y2} - y1) / 2);
  const gdi::Point p = EllipsePoint(ex, ey, rx, ry, degree * kDegree);
  return Turn(p.x, p.y, cx, cy, angle * kDegree);
}

void DrawRotatedEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, int angle, D device) {
  // The style is shared state read once at the start, so a caller that wants a dashed or dotted
  // ellipse must set it before the call. Values other than 0 to 4 draw nothing.
  const int style = block::SheetPens.SheetPenStyleCode;
  auto point = [&](int k) { return RotatedEllipsePoint(x1, y1, x2, y2, cx, cy, angle, k); };
  if (style == 0 || style == 3 || style == 4) {
    MoveOn(device, point(0));
    for (int k = 1; k <= 360; ++k) LineOn(device, point(k));
  } else if (style == 1) {  // chords from 10m to 10m + 5 degrees
    for (int k = 0; k <= 360; k += 5) {
      if (k % 10 == 0) MoveOn(device, point(k));
      else LineOn(device, point(k));
    }
  } else if (style == 2) {  // chords from 4m to 4m + 2 degrees
    for (int k = 0; k <= 360; k += 2) {
      if (k % 4 == 0) MoveOn(device, point(k));
      else LineOn(device, point(k));
    }
  }
  GroupRotationFlag = 0;
}

namespace {

// Arc angles come from element words: a value outside 0..360 is taken mod
// 360, and the end lies at most one turn after the start.
int ReduceDegrees(int v) {
  // 360 is kept as it is, so that 0 to 360 remains a full turn. Beyond the range, 450 becomes 90
  // and -90 becomes 270; the addition is needed because % keeps the sign of a negative value.
  if (v >= 0 && v <= 360) return v;
  const int r = v % 360;
  return r < 0 ? r + 360 : r;
}

// The point of angle i (degrees, 0..720) of the ellipse of centre (ex, ey),
// found by the tangent of the angle.
gdi::Point TangentPoint(int32_t ex, int32_t ey, int32_t rx, int32_t ry, int i) {
  // Here i is the direction seen from the centre, unlike the parameter of EllipsePoint. With rx =
  // 100, ry = 50 and i = 45, J is 12500 and d is the root of 2000, about 44.7, giving offsets of
  // 45 right and 45 up; EllipsePoint would give 71 and 35. The vertical directions are handled
  // first because the tangent has no finite value there.
  const int k = i % 360;
  if (k == 90) return {ex, Clamp32(int64_t{ey} - ry)};
  if (k == 270) return {ex, Clamp32(int64_t{ey} + ry)};
  const double X = double(rx) * rx, Y = double(ry) * ry;
  const double t = std::tan(i * kDegree);
  const double J = Y + t * t * X;
  const double d = J > 1 ? std::sqrt(std::fabs(X * Y / J)) : J;
  // The tangent repeats every 180 degrees, so it cannot tell the right half from the left. The
  // left half flips both offsets to compensate.
  if (k < 90 || k > 270) return {Clamp32(int64_t{ex} + RoundToInt(d)), Clamp32(int64_t{ey} - RoundToInt(t * d))};
  return {Clamp32(int64_t{ex} - RoundToInt(d)), Clamp32(int64_t{ey} + RoundToInt(t * d))};
}

}  // namespace

void DrawRotatedEllipticArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int startDeg, int endDeg, int32_t cx,
                            int32_t cy, int angle, D device, int closeKind, int dashMode) {
  const int32_t rx = Clamp32((int64_t{x2} - x1) / 2);
  if (rx > 40000) return;
  const int32_t ry = Clamp32((int64_t{y2} - y1) / 2);
  if (ry > 40000) return;
  const int32_t ex = Mid(x1, x2), ey = Mid(y1, y2);
  startDeg = ReduceDegrees(startDeg);
  endDeg = ReduceDegrees(endDeg);
  // An arc that passes the 0-degree direction continues beyond 360: 270 to 90 becomes 270 to 450.
  // Equal angles stay equal and give a single point, not a full turn.
  if (endDeg < startDeg) endDeg += 360;
  // This changes the shared pen style beyond this call: the ellipse that DrawRotatedCylinder draws
  // after its far arc then reads 0 and is traced solid.
  if (device == D::PrintPreview || device == D::Overview) block::SheetPens.SheetPenStyleCode = 0;
  if (dashMode < 0 || dashMode > 4) {
    GroupRotationFlag = 0;
    return;
  }
  const double a = angle * kDegree;
  const bool dashedOrDotted = dashMode == 1 || dashMode == 2;
  // Dashed and dotted arcs are traced on the devices 1..6 only.
  const bool drawn = !dashedOrDotted || (Code(device) >= 1 && Code(device) <= 6);
  bool haveFirst = false;
  gdi::Point first{};
  auto move = [&](const gdi::Point& p) {
    if (drawn) MoveOn(device, p);
    // Only the first move is recorded. Dashed arcs move many times, and the closing line must
    // still return to the arc's start.
    if (!haveFirst) {
      first = p;
      haveFirst = true;
    }
  };
  auto line = [&](const gdi::Point& p) {
    if (drawn) LineOn(device, p);
  };
  for (int i = startDeg; i <= endDeg; ++i) {
    if (dashMode == 2 && i % 2 != 0) continue;
    const bool start = i == startDeg;
    bool isMove = false, isLine = false;
    if (dashMode == 1) {
      // Each dash runs from 10m to 10m + 7 degrees, leaving a gap of 3. The start always begins a
      // stroke: from 25, the strokes are 25 to 27, then 30 to 37.
      isMove = start || i % 10 == 0;
      isLine = !isMove && i % 10 == 7;
    } else if (dashMode == 2) {
      isMove = start || i % 4 == 0;
      isLine = !isMove && i % 4 == 2;
    } else {
      isMove = start;
      isLine = !start;
    }
    if (!isMove && !isLine) continue;
    // The ellipse point is computed only for degrees that issue a move or a line, and it is turned
    // afterwards, so the arc's angles refer to the unturned ellipse.
    const gdi::Point u = TangentPoint(ex, ey, rx, ry, i);
    const gdi::Point p = Turn(u.x, u.y, cx, cy, a);
    if (isMove) move(p);
    else line(p);
  }
  if (haveFirst && (closeKind == 24 || closeKind == 169 || closeKind == 28 || closeKind == 167)) {
    // Closing lines: modes 1 and 2 leave out the metafile.
    const bool close = !(dashedOrDotted && device == D::Metafile);
    if (close) {
      if (closeKind == 24 || closeKind == 169) LineOn(device, {ex, ey});
      LineOn(device, first);
    }
  }
  GroupRotationFlag = 0;
}

void DrawEllipticArcPolyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ax, int32_t ay, int32_t bx,
                             int32_t by, D device, int kind) {
  // The test for equal x values also protects the division by the box width below.
  if (!IsWindow(device) || x1 == x2) return;
  const int32_t mx = Mid(x1, x2), my = Mid(y1, y2);
  const double r = std::fabs(double(mx) - x1);
  // q is the ratio of height to width, so r * q is the vertical radius. A box 200 wide and 100
  // high has r = 100 and q = 0.5, which puts its top point 50 above the centre.
  const double q = std::fabs((double(y2) - y1) / (double(x2) - x1));
  auto direction = [&](int32_t px, int32_t py) {
    const double rad = std::atan2(double(my) - py, double(px) - mx);  // 0 at the centre itself
    return RoundToInt(rad * 180.0 / M_PI);
  };
  const int from = direction(ax, ay);
  int to = direction(bx, by);
  // Directions are whole degrees from -180 to 180, so an arc across the left side wraps: 170 to
  // -170 becomes 170 to 190, which is 20 steps.
  if (to < from) to += 360;
  gdi::Point first{};
  for (int i = from; i <= to; ++i) {
    const gdi::Point p{Clamp32(int64_t{mx} + RoundToInt(std::cos(i * kDegree) * r)),
                       Clamp32(int64_t{my} - RoundToInt(std::sin(i * kDegree) * r * q))};
    if (i == from) {
      first = p;
      MoveOn(device, p);
    } else {
      LineOn(device, p);
    }
  }
  // Going by way of the centre gives a pie slice; any other kind goes straight back to the first
  // point along the chord.
  if (kind == 168) LineOn(device, {mx, my});
  LineOn(device, first);
}

// ------------------------------------------------------------ cylinders and cuboids

void DrawRotatedCylinder(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t farX, int32_t farY, int32_t cx,
                         int32_t cy, int orientation, int angle, D device) {
  const int32_t mx = Mid(x1, x2), my = Mid(y1, y2);
  const int32_t hw = Clamp32(std::llabs(int64_t{x2} - x1) / 2), hh = Clamp32(std::llabs(int64_t{y2} - y1) / 2);
  const double a = angle * kDegree;
  auto side = [&](int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2) {
    MoveOn(device, Turn(sx1, sy1, cx, cy, a));
    DrawRotatedEdge(sx1, sy1, sx2, sy2, cx, cy, device, a);
  };
  // The sides start at the middle of the near ellipse and touch its extreme points. For the box
  // (0, 0)-(20, 60) with farX = 200 and orientation 0, they run from x = 10 to 200 at y = 0 and y
  // = 60.
  if (orientation == 0 || orientation == 1) {
    side(mx, y1, farX, y1);
    side(mx, y2, farX, y2);
  } else if (orientation == 2 || orientation == 3) {
    side(x1, my, x1, farY);
    side(x2, my, x2, farY);
  }
  const int code = Code(device);
  if ((code >= 1 && code <= 9) || device == D::Metafile) {
    // The printer's dashed and dotted outlines come from the pen style of
    // the traced curves.
    D curveDevice = device;
    int dashMode = 0;
    if (device == D::Printer || device == D::PrinterDashed || device == D::PrinterDotted) {
      dashMode = device == D::Printer ? 0 : device == D::PrinterDashed ? 1 : 2;
      // The near ellipse takes its dashes from this shared style, while the far arc takes them
      // from its dashMode argument, so both must be set alike. The curves go to the plain printer
      // because moves and lines are ignored on devices 7 and 8.
      block::SheetPens.SheetPenStyleCode = dashMode;
      curveDevice = D::Printer;
    }
    const int32_t l = Sum(int64_t{farX} - hw), r = Sum(int64_t{farX} + hw);
    const int32_t t = Sum(int64_t{farY} - hh), b = Sum(int64_t{farY} + hh);
    // Only the outer half of the far end is drawn: right, left, lower or upper for orientations 0
    // to 3. In the example above, the arc's box spans x = 190 to 210 and its right half is traced.
    switch (orientation) {
      case 0: DrawRotatedEllipticArc(l, y1, r, y2, 270, 90, cx, cy, angle, curveDevice, 0, dashMode); break;
      case 1: DrawRotatedEllipticArc(l, y1, r, y2, 90, 270, cx, cy, angle, curveDevice, 0, dashMode); break;
      case 2: DrawRotatedEllipticArc(x1, t, x2, b, 180, 360, cx, cy, angle, curveDevice, 0, dashMode); break;
      case 3: DrawRotatedEllipticArc(x1, t, x2, b, 0, 180, cx, cy, angle, curveDevice, 0, dashMode); break;
      default: break;
    }
    DrawRotatedEllipse(x1, y1, x2, y2, cx, cy, angle, curveDevice);
  }
  // The style is set to 0, not put back to its earlier value, so a caller must set it again for
  // the next dashed curve.
  block::SheetPens.SheetPenStyleCode = 0;
}

void DrawCuboid(int32_t x1, int32_t backTopY, int32_t x2, int32_t y2, int32_t frontTopY, D device) {
  if (!IsWindow(device) && device != D::Metafile) return;
  gdi::Canvas* c = CanvasOfDevice(device);
  if (!c) return;
  // The depth e is applied equally in x and y, and f and g keep it pointing into the box when the
  // coordinates are swapped. With x1 = 0, x2 = 100, backTopY = 0, frontTopY = 20 and y2 = 80, e is
  // 20, frontRight 80, side 20 and backBottom 60.
  const int64_t e = std::llabs(int64_t{backTopY} - frontTopY);
  const int64_t f = x2 >= x1 ? 1 : -1, g = y2 >= backTopY ? 1 : -1;
  const int32_t frontRight = Sum(x2 - e * f), side = Sum(x1 + e * f), backBottom = Sum(y2 - e * g);
  c->RoundRect(x1, frontTopY, frontRight, y2, 1, 1);
  c->MoveTo(x1, frontTopY);
  c->LineTo(side, backTopY);
  c->LineTo(x2, backTopY);
  c->LineTo(x2, backBottom);
  c->LineTo(frontRight, y2);
  c->MoveTo(frontRight, frontTopY);
  c->LineTo(x2, backTopY);
}

void DrawRotatedCuboid(int32_t x1, int32_t backTopY, int32_t x2, int32_t y2, int32_t frontTopY, int32_t cx,
                       int32_t cy, int angle, D device) {
  if (x1 == x2 || backTopY == y2) return;
  const int64_t e = std::llabs(int64_t{backTopY} - frontTopY);
  const int64_t f = x2 >= x1 ? 1 : -1, g = y2 >= backTopY ? 1 : -1;
  const int32_t fr = Sum(x2 - e * f), sx = Sum(x1 + e * f), bb = Sum(y2 - e * g);
  const double a = angle * kDegree;
  auto path = [&](std::initializer_list<gdi::Point> pts) {
    const gdi::Point* p = pts.begin();
    MoveOn(device, Turn(p->x, p->y, cx, cy, a));
    for (size_t k = 1; k < pts.size(); ++k) DrawRotatedEdge(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, cx, cy, device, a);
  };
  // Three separate paths cover the front face, the top and the right side. Each begins with its
  // own move, and no edge is drawn twice.
  path({{x1, frontTopY}, {fr, frontTopY}, {fr, y2}, {x1, y2}, {x1, frontTopY}});
  path({{x1, frontTopY}, {sx, backTopY}, {x2, backTopY}});
  path({{fr, frontTopY}, {x2, backTopY}, {x2, bb}, {fr, y2}});
}

// ------------------------------------------------------------ arrows and triangles

namespace {

// The closed outline of a block arrow, from its shaft point (sx, sy); empty
// for an unknown shape.
std::vector<gdi::Point> ArrowOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy,
                                     int shapeCode) {
  // t and u mirror the shaft point about the box's middle, giving the shaft's other side. For
  // shape 0 in the box (0, 0)-(100, 200) with sx = 30 and sy = 120, the shaft spans x = 30 to 70
  // down to y = 120 and the tip is (50, 200). The tip lies on y2 or x2, so swapped coordinates
  // reverse the arrow.
  const int32_t t = Sum(int64_t{x1} + x2 - sx), u = Sum(int64_t{y1} + y2 - sy);
  const int32_t mx = Mid(x1, x2), my = Mid(y1, y2);
  switch (shapeCode % 10) {
    case 0: return {{sx, sy}, {sx, y1}, {t, y1}, {t, sy}, {x2, sy}, {mx, y2}, {x1, sy}, {sx, sy}};
    case 1: return {{sx, sy}, {x1, sy}, {x1, u}, {sx, u}, {sx, y2}, {x2, my}, {sx, y1}, {sx, sy}};
    default: return {};
  }
}

}  // namespace

void DrawRotatedArrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy, int shapeCode,
                      int32_t cx, int32_t cy, int angle, D device) {
  if (x1 == x2 || y1 == y2) return;
  const double a = angle * kDegree;
  MoveOn(device, Turn(sx, sy, cx, cy, a));
  const std::vector<gdi::Point> pts = ArrowOutline(x1, y1, x2, y2, sx, sy, shapeCode);
  // An unknown shape gives an empty list; the loop then does not run and only the move has been
  // issued.
  for (size_t k = 1; k < pts.size(); ++k)
    DrawRotatedEdge(pts[k - 1].x, pts[k - 1].y, pts[k].x, pts[k].y, cx, cy, device, a);
}

void DrawBlockArrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy, int shapeCode, D device) {
  if (!IsWindow(device) && device != D::Metafile) return;
  gdi::Canvas* c = CanvasOfDevice(device);
  std::vector<gdi::Point> pts = ArrowOutline(x1, y1, x2, y2, sx, sy, shapeCode);
  // The test for an empty list must come before the last corner is removed, because pop_back on an
  // empty vector is undefined.
  if (!c || pts.empty()) return;
  // The same closed outline, begun at its second corner.
  pts.pop_back();
  const size_t n = pts.size();
  c->MoveTo(pts[1].x, pts[1].y);
  // The repeated last corner is gone, leaving n = 7, so k runs from 2 to 8 and visits corners 2 to
  // 6, then 0 and 1. The final line closes the outline where it began.
  for (size_t k = 2; k <= n + 1; ++k) c->LineTo(pts[k % n].x, pts[k % n].y);
}

void DrawTriangleOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, D device) {
  if (!IsWindow(device)) return;
  gdi::Canvas* c = CanvasOfDevice(device);
  if (!c) return;
  c->MoveTo(x1, y1);
  c->LineTo(x2, y2);
  c->LineTo(x3, y3);
  c->LineTo(x1, y1);
}

}  // namespace freegeom
