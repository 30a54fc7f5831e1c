// The shapes that only custom parts use: quadrilateral outlines, cuboids,
// cylinders, turned ellipses and arcs, solids and block arrows, point
// figures and the outlined fills.
#include "model/element_constructors.h"
#include "parts/part_transform.h"
#include "parts/part_writers.h"
#include "parts/primitive_support.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace parts {

using namespace detail;

namespace {

// Rounds to nearest; in the default rounding mode halves go to the even number, so 2.5 gives 2 and
// 3.5 gives 4.
int32_t RoundInt(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// (x, y) turned by `degrees` about (cx, cy), counter-clockwise on the sheet.
P Turned(int32_t x, int32_t y, int32_t cx, int32_t cy, double degrees) {
  // Sheet y grows downwards, so the vertical offset is taken as cy - y and subtracted again at the
  // end. Turning (10, 0) by 90 degrees about (0, 0) gives (0, -10), which is straight up.
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return {cx + RoundInt(c * (x - cx) - s * (cy - y)), cy - RoundInt(s * (x - cx) + c * (cy - y))};
}

// Joins neighbouring points and doesn't close the figure: a closed outline must repeat its first
// point at the end. Writing the test as i + 1 < size keeps an empty list from wrapping round;
// fewer than two points draw nothing.
void Lines(const std::vector<P>& pts, LineSpec spec, OutputTarget t) {
  for (size_t i = 0; i + 1 < pts.size(); ++i) DrawPartLine(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, spec, t);
}

// The black rules of the filled primitives for a pen and a fill colour.
void BlackRules(int32_t& pen, int32_t& fill, OutputTarget t) {
  // Must run after the normal pen and brush have been set, because it overwrites them on the
  // canvas.
  const int ti = ToInt(t);
  gdi::Canvas* c = CanvasFor(t);
  const bool preview = ti == 7 && PrintMapping.PrinterColorMode != 2;
  const bool all = BlockPrintBlack() && (ti == 6 || ti == 7 || ti == 10);
  if (preview || all) {
    if (c) {
      c->SetPenColor(0);
      c->SetBrushColor(0);
    }
    // The fill is zeroed as well as the brush because CanvasPolygonOf sets the brush again from
    // it. The pen value can stay, since the canvas pen is already black.
    fill = 0;
  }
  // The PDF writer takes its colours as arguments, so here both values have to change.
  if (BlockPrintBlack() && ti == 11) pen = fill = 0;
}

// Draws a closed polygon from points already mapped to the device. The pen colour must be set
// beforehand (SolidPen does it); the brush is set here from `fill`.
void CanvasPolygonOf(const std::vector<P>& p, int width, bool filled, int32_t fill, OutputTarget t, Device d,
                     bool printerPenBlack) {
  gdi::Canvas* c = CanvasFor(t);
  if (!c) return;
  // Replaces the pen width that SolidPen set: the printer takes its width from the millimetre
  // table, the metafile uses the code itself.
  if (d == Device::Printer) PrinterPenWidth(width);
  if (d == Device::Metafile) SetMetafilePenWidth(c, width);
  if (filled) {
    // The mask keeps the 24 colour bits of the resolved value.
    c->SetBrushColor(static_cast<gdi::ColorRef>(ResolveColorCode(fill)) & 0xFFFFFFu);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
  } else {
    c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  std::vector<gdi::Point> q;
  q.reserve(p.size());
  for (const P& v : p) q.push_back({v.x, v.y});
  c->Polygon(q);
  // Done after the polygon, so it doesn't touch this outline but the pen left for whatever is
  // drawn next.
  if (d == Device::Printer && printerPenBlack) c->SetPenColor(0);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

// Packs the points as x, y pairs into the fixed array of seven points that the polygon calls take.
// A triangle fills out[0..5] and leaves out[6..13] at 0; points beyond the seventh are dropped.
void SevenSlots(const std::vector<P>& p, int32_t out[14]) {
  for (int i = 0; i < 7; ++i) {
    out[2 * i] = i < static_cast<int>(p.size()) ? p[static_cast<size_t>(i)].x : 0;
    out[2 * i + 1] = i < static_cast<int>(p.size()) ? p[static_cast<size_t>(i)].y : 0;
  }
}

// Pen (and brush) of a solid, an arrow or a point figure.
DecodedPen SolidPen(LineSpec spec, int32_t fill, int width, bool filled, OutputTarget t) {
  // The black rules come last so that they win over the decoded colours. The returned pen holds
  // the colours after those rules, ready for the writers that take them as arguments.
  DecodedPen p = DecodeSolid(spec, fill, width, filled);
  SetTargetPenColorCode(p.colour, t);
  if (filled) SetTargetBrushColor(ResolveColorCode(p.fill), t);
  SetScaledPenWidth(p.width, t);
  BlackRules(p.colour, p.fill, t);
  return p;
}

}  // namespace

void DrawPartQuadOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                         int32_t y4, LineSpec spec, OutputTarget t) {
  DrawPartPolyline4(x1, y1, x2, y2, x3, y3, x4, y4, spec, t);
  // The polyline covers three sides; this line closes the fourth.
  DrawPartLine(x4, y4, x1, y1, spec, t);
}

namespace {
void Cuboid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ft, bool turn, int32_t angle, LineSpec spec,
            OutputTarget t) {
  // The depth is the height of the slanted top, and the same amount is taken off the width. With
  // corners (0, 0) and (100, 80) and ft 20, the depth is 20 and the front face runs from (0, 20)
  // to (80, 80).
  const int32_t dep = std::abs(y1 - ft);
  // Undetermined signs (x1 = x2 or y1 = y2) are taken as 1.
  const int32_t sx = x1 > x2 ? -1 : 1;
  const int32_t sy = y2 < y1 ? -1 : 1;
  // Three runs of four points, which together draw the nine visible edges once each: the front
  // without its left side, then the left side with the slant and the back top edge, then the right
  // face.
  P p[12] = {{x1, ft},           {x2 - dep * sx, ft}, {x2 - dep * sx, y2},       {x1, y2},
             {x1, y2},           {x1, ft},            {x1 + dep * sx, y1},       {x2, y1},
             {x2 - dep * sx, ft}, {x2, y1},           {x2, y2 - dep * sy},       {x2 - dep * sx, y2}};
  if (turn) {
    // The turn is about the middle of the whole box, not of the front face, and is made in part
    // coordinates before any device mapping.
    const int32_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    for (P& v : p) v = Turned(v.x, v.y, cx, cy, angle);
  }
  for (int k = 0; k < 3; ++k) {
    const P* q = p + 4 * k;
    DrawPartPolyline4(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y, spec, t);
  }
}
}  // namespace

void DrawPartCuboid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t frontTopY, LineSpec spec,
                    OutputTarget t) {
  Cuboid(x1, y1, x2, y2, frontTopY, false, 0, spec, t);
}

void DrawPartRotatedCuboid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t frontTopY, int32_t angle,
                           LineSpec spec, OutputTarget t) {
  Cuboid(x1, y1, x2, y2, frontTopY, true, angle, spec, t);
}

void DrawPartCylinder(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t farX, int32_t farY,
                      int32_t direction, LineSpec spec, OutputTarget t) {
  // The near end is a full ellipse in the box (x1, y1)..(x2, y2); the far end is half an ellipse
  // of the same size. Directions 0 and 1 run along x and use farX, 2 and 3 run along y and use
  // farY. Any other direction leaves just the near ellipse.
  const int32_t w = x2 - x1, h = y2 - y1;
  const int32_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  DrawPartEllipse(x1, y1, w, h, spec, t);
  if (direction == 0 || direction == 1) {
    // The sides start at the ellipse's topmost and bottommost points, which lie at the middle x,
    // so they touch it without crossing.
    DrawPartLine(cx, y1, farX, y1, spec, t);
    DrawPartLine(cx, y2, farX, y2, spec, t);
    // The far box is centred on farX: with w 20 and farX 100 it spans 90..110. Directions 0 and 1
    // swap the arc's start and end points, which selects opposite halves.
    if (direction == 0) DrawPartArc(farX - w / 2, y1, w, h, farX, y2, farX, y1, spec, t);
    else DrawPartArc(farX - w / 2, y1, w, h, farX, y1, farX, y2, spec, t);
  } else if (direction == 2 || direction == 3) {
    DrawPartLine(x1, cy, x1, farY, spec, t);
    DrawPartLine(x2, cy, x2, farY, spec, t);
    // The same scheme upright: the box is centred on farY, and swapping the end points selects the
    // other half.
    if (direction == 2) DrawPartArc(x1, farY - h / 2, w, h, x1, farY, x2, farY, spec, t);
    else DrawPartArc(x1, farY - h / 2, w, h, x2, farY, x1, farY, spec, t);
  }
}

void DrawPartRotatedEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t angle, LineSpec spec,
                            OutputTarget t) {
  // The half axes and the centre are whole numbers, so an odd width or height loses half a unit.
  const int32_t a = (x2 - x1) / 2, b = (y2 - y1) / 2;
  const int32_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  std::vector<P> pts;
  // Both 0 and 360 are included, giving 37 points and 36 lines, so the last point closes the
  // curve.
  for (int deg = 0; deg <= 360; deg += 10) {
    const double r = deg * std::numbers::pi / 180.0;
    // The point is first placed on the upright ellipse and then turned. In a box from (0, 0) to
    // (100, 60), 0 degrees starts at (100, 30) and 90 degrees at (50, 0), before the turn.
    pts.push_back(Turned(cx + RoundInt(a * std::cos(r)), cy - RoundInt(b * std::sin(r)), cx, cy, angle));
  }
  Lines(pts, spec, t);
}

void DrawPartRotatedArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t startAngle, int32_t endAngle,
                        int32_t angle, LineSpec spec, OutputTarget t) {
  const int32_t a = (x2 - x1) / 2, b = (y2 - y1) / 2;
  const int32_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const double A = double(a) * a, B = double(b) * b;
  // A start outside 0..360 would give no first point: clamp it.
  if (startAngle < 0 || startAngle > 720) startAngle = std::clamp(startAngle, 0, 360);
  // An end below the start means the arc passes through 0 degrees: 300 to 60 becomes 300 to 420,
  // which is 13 points and 12 lines.
  if (endAngle < startAngle) endAngle += 360;
  std::vector<P> pts;
  // Stands in for an angle that none of the cases below covers: the previous point is repeated, or
  // the centre when there is none yet.
  P prev{cx, cy};
  // The counter is 64 bits wide so that adding 10 can't overflow when the end angle is near the
  // top of the 32-bit range.
  for (int64_t th = startAngle; th <= endAngle; th += 10) {
    const double tn = std::tan(static_cast<double>(th) * std::numbers::pi / 180.0);
    // Finds where the ray at angle th meets the ellipse, so th is the true direction from the
    // centre, unlike the parameter angle in DrawPartRotatedEllipse. With half axes 50 and 30 at 45
    // degrees, D is 3400 and X is 25.7, which puts the point 26 right and 26 up.
    const double D = A * tn * tn + B;
    // The test on D avoids dividing by zero, as when the half height is 0 and the angle is 0.
    const double X = D > 1.0 ? std::sqrt(std::abs(A * B / D)) : D;
    P q = prev;
    // The tangent is the same for opposite directions, so the quadrant decides the signs: the left
    // half subtracts X and flips the vertical term. The exact vertical angles take fixed points
    // because the tangent grows without bound there. The ranges cover two turns since an end may
    // have been raised by 360.
    if ((th >= 0 && th < 90) || (th > 270 && th < 450) || (th > 630 && th <= 720))
      q = {cx + RoundInt(X), cy - RoundInt(tn * X)};
    else if ((th > 90 && th < 270) || (th > 450 && th < 630))
      q = {cx - RoundInt(X), cy + RoundInt(tn * X)};
    else if (th == 90 || th == 450)
      q = {cx, cy - b};
    else if (th == 270 || th == 630)
      q = {cx, cy + b};
    prev = q;
    pts.push_back(Turned(q.x, q.y, cx, cy, angle));
  }
  Lines(pts, spec, t);
}

void DrawPartSolid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t style,
                   int32_t fillColour, LineSpec spec, int kind, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  // `style` packs three values: the last digit is 1 for filled, the hundreds and thousands hold
  // the width, and the rest is the angle. 450301 means filled, width 3, turned 45 degrees.
  const bool filled = style % 10 == 1;
  int width = (style % 10000) / 100;
  // A missing width or one above 20 counts as 1.
  if (width == 0 || width > 20) width = 1;
  const int32_t angle = style / 10000;
  const int32_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  std::vector<P> p;
  P about{cx, cy};
  // Kinds 66..69 are the turned forms of 46, 47, 44 and 49; they share the corner lists below and
  // differ in the turn that follows.
  const int base = kind >= 66 ? (kind == 66 ? 46 : kind == 67 ? 47 : kind == 68 ? 44 : 49) : kind;
  switch (base) {
    case 43: p = {{x1, y1}, {x2, y2}, {x3, y3}}; break;
    // The fourth corner completes a parallelogram when y2 equals y3: (20, 0), (0, 40), (60, 40)
    // gives (80, 0).
    case 44: p = {{x1, y1}, {x2, y2}, {x3, y3}, {x1 + x3 - x2, y1}}; break;
    case 46: {
      // y3 sets the upper shoulders of the hexagon and is mirrored about the middle for the lower
      // ones: with y1 0, y2 100 and y3 25 they lie at 25 and 75.
      const int32_t mirrorY = cy + (cy - y3);
      p = {{cx, y1}, {x2, y3}, {x2, mirrorY}, {cx, y2}, {x1, mirrorY}, {x1, y3}};
      break;
    }
    case 47: p = {{cx, y1}, {x2, cy}, {cx, y2}, {x1, cy}}; break;
    // A trapezoid on the base y2, with x3 mirrored for the other top corner: x1 0, x2 100 and x3
    // 20 give a top from 20 to 80.
    case 49: p = {{x1, y2}, {x3, y1}, {x1 + x2 - x3, y1}, {x2, y2}}; break;
    default: return;
  }
  // The parallelogram can reach outside the box of its first two points, so it turns about the
  // middle of its diagonal instead.
  if (kind == 68) about = {(x1 + x3) / 2, (y1 + y3) / 2};
  if (kind >= 66 && kind <= 69)
    for (P& v : p) v = Turned(v.x, v.y, about.x, about.y, angle);
  // Mapping follows the turn, so the angle applies in part coordinates and the part's own
  // transform comes on top.
  for (P& v : p) v = Map(v.x, v.y, d);
  const DecodedPen pen = SolidPen(spec, fillColour, width, filled, t);
  const int n = static_cast<int>(p.size());
  int32_t slot7[14];
  SevenSlots(p, slot7);
  switch (d) {
    case Device::Explode:
      // A triangle becomes its own kind of free element with three plain points; the other shapes
      // go through the seven-slot polygon with their corner count.
      if (n == 3)
        freedata::AddFreeElementOfKind(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, filled ? 1 : 0, 0, pen.colour,
                                       pen.fill, pen.width, 0, 43);
      else
        freedata::AddFreePolygon(slot7, pen.colour, pen.fill, pen.width, filled ? 1 : 0, n);
      break;
    case Device::Dxf:
      if (!DxfWriter) break;
      if (n == 3) DxfWriter->DxfBlockSolid(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, pen.colour, 0);
      else if (n == 4)
        DxfWriter->DxfBlockFilledQuad(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, pen.colour, 0);
      break;  // hexagons leave no entity
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfFilledOutlinedPolygon(slot7, pen.fill, pen.colour, pen.width, filled ? 1 : 0, n);
      break;
    case Device::None: break;
    default: CanvasPolygonOf(p, pen.width, filled, pen.fill, t, d, true); break;
  }
}

void DrawPartBlockArrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t style,
                        int32_t fillColour, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  // Here the last digit of `style` is the direction and the tens digit the fill, unlike in
  // DrawPartSolid. 900011 means direction 1, filled, turned 90 degrees.
  const int direction = style % 10;
  const bool filled = (style % 100) / 10 == 1;
  const int32_t angle = style / 10000;
  const int32_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  std::vector<P> p;
  // Direction 0 points along y with its tip at y2, direction 1 along x with its tip at x2. x3 and
  // y3 give one shaft edge and the base of the head; the other side is mirrored. With x1 0, x2 60,
  // x3 20, the shaft runs from 20 to 40 and the tip is at x 30.
  if (direction == 0)
    p = {{x3, y1}, {x3, y3}, {x1, y3}, {cx, y2}, {x2, y3}, {x1 + x2 - x3, y3}, {x1 + x2 - x3, y1}};
  else if (direction == 1)
    p = {{x1, y3}, {x3, y3}, {x3, y1}, {x2, cy}, {x3, y2}, {x3, y1 + y2 - y3}, {x1, y1 + y2 - y3}};
  else
    return;  // no arrow is defined for other directions
  if (angle != 0)
    for (P& v : p) v = Turned(v.x, v.y, cx, cy, angle);
  for (P& v : p) v = Map(v.x, v.y, d);
  // The width 1 counts just for a spec that has no decoded form; otherwise the spec or the cell
  // override decides.
  const DecodedPen pen = SolidPen(spec, fillColour, 1, filled, t);
  int32_t slot7[14];
  SevenSlots(p, slot7);
  switch (d) {
    case Device::Explode: freedata::AddFreePolygon(slot7, pen.colour, pen.fill, pen.width, filled ? 1 : 0, 7); break;
    case Device::Dxf:
      if (DxfWriter)
        for (int i = 0; i < 7; ++i) {
          // The remainder joins the seventh corner back to the first, closing the outline.
          const P& a = p[static_cast<size_t>(i)];
          const P& b = p[static_cast<size_t>((i + 1) % 7)];
          DxfWriter->DxfBlockLine(a.x, a.y, b.x, b.y, pen.colour, 0);
        }
      break;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfFilledOutlinedPolygon(slot7, pen.fill, pen.colour, pen.width, filled ? 1 : 0, 7);
      break;
    case Device::None: break;
    default: CanvasPolygonOf(p, pen.width, filled, pen.fill, t, d, false); break;
  }
}

// Figures 0..5 are circle, square, triangle, diamond, star and upright cross; 6..10 are the first
// five filled, and 11 is the diagonal cross.
void DrawPartPointFigure(int32_t x, int32_t y, int width, int figure, int32_t size, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None || figure < 0 || figure > 11) return;
  P c = Xf(x, y, d);
  // Sizes up to 60 are in coarse steps of ten units, larger ones already in units: 6 gives 60,
  // while 61 stays 61.
  const int32_t s = size <= 60 ? size * 10 : size;
  int32_t g = s / ZoomOf(ToInt(t));
  const bool filled = figure > 5;
  if (width == 0 || width > 20) width = 1;
  // The fill passed in is a dummy: the next line gives filled figures the pen's own colour,
  // overrides included.
  DecodedPen pen = DecodeSolid(spec, 0, width, filled);
  if (filled) pen.fill = pen.colour;
  SetTargetPenColorCode(pen.colour, t);
  if (filled) SetTargetBrushColor(ResolveColorCode(pen.fill), t);
  SetScaledPenWidth(pen.width, t);
  // Must follow the pen and brush calls above, and precede the output below, which uses the
  // changed colours.
  BlackRules(pen.colour, pen.fill, t);
  if (d == Device::Preview) {
    c = Page(c, d);
    // The radius is scaled by the horizontal factor alone, so circles and squares keep equal
    // sides.
    g = PreviewSizeX(g);
  } else if (d == Device::Printer) {
    c = Page(c, d);
    // Starts again from s instead of g, because the printer transform has no zoom divisor.
    g = PrinterSizeX(s);
  }
  // Figure 11 is kept apart since 11 % 6 would make it the upright cross. Figure 8 gives 2, the
  // filled triangle.
  const int shape = figure == 11 ? 11 : figure % 6;
  const int32_t X = c.x, Y = c.y;
  // The star: outer radius g, inner radius r, from the top.
  const double rad = std::numbers::pi / 180.0;
  // This ratio, about 0.382, makes the edges of opposite notches line up as in a five-line star: g
  // 100 gives r 38.
  const int32_t r = RoundInt(g * std::sin(18 * rad) / std::cos(36 * rad));
  const P star[10] = {
      {X, Y - g},
      {X - RoundInt(r * std::cos(54 * rad)), Y - RoundInt(r * std::sin(54 * rad))},
      {X - RoundInt(g * std::cos(18 * rad)), Y - RoundInt(g * std::sin(18 * rad))},
      {X - RoundInt(r * std::cos(18 * rad)), Y + RoundInt(r * std::sin(18 * rad))},
      {X - RoundInt(g * std::sin(36 * rad)), Y + RoundInt(g * std::cos(36 * rad))},
      {X, Y + r},
      {X + RoundInt(g * std::sin(36 * rad)), Y + RoundInt(g * std::cos(36 * rad))},
      {X + RoundInt(r * std::cos(18 * rad)), Y + RoundInt(r * std::sin(18 * rad))},
      {X + RoundInt(g * std::cos(18 * rad)), Y - RoundInt(g * std::sin(18 * rad))},
      {X + RoundInt(r * std::cos(54 * rad)), Y - RoundInt(r * std::sin(54 * rad))},
  };
  // Stays empty for the circle, the square and the crosses, which are drawn from X, Y and g
  // directly.
  std::vector<P> poly;
  if (shape == 2) poly = {{X - g, Y + g}, {X, Y - g}, {X + g, Y + g}};
  else if (shape == 3) poly = {{X - g, Y}, {X, Y - g}, {X + g, Y}, {X, Y + g}};
  else if (shape == 4) poly.assign(star, star + 10);
  switch (d) {
    // The free element gets the original figure number, not the reduced shape, so filled and open
    // figures remain distinct.
    case Device::Explode: freedata::AddFreePointFigure(X, Y, 0, figure, g, pen.colour, pen.width); return;
    case Device::Dxf: {
      if (!DxfWriter) return;
      auto line = [&](P a, P b) { DxfWriter->DxfBlockLine(a.x, a.y, b.x, b.y, pen.colour, 0); };
      auto closed = [&](const std::vector<P>& v) {
        for (size_t i = 0; i < v.size(); ++i) line(v[i], v[(i + 1) % v.size()]);
      };
      // Figure 11 counts as filled for its pen but has no area, so it is sent down the line branch
      // here and again for PDF.
      if (!filled || shape == 11) {
        if (shape == 0) DxfWriter->DxfBlockCircle(X, Y, g, pen.colour, 0);
        else if (shape == 1) closed({{X - g, Y - g}, {X + g, Y - g}, {X + g, Y + g}, {X - g, Y + g}});
        else if (shape == 2 || shape == 3 || shape == 4) closed(poly);
        else if (shape == 5) line({X - g, Y}, {X + g, Y}), line({X, Y - g}, {X, Y + g});
        else line({X - g, Y - g}, {X + g, Y + g}), line({X - g, Y + g}, {X + g, Y - g});
      } else if (shape == 0) {
        DxfWriter->DxfBlockFilledCircle(X, Y, g, pen.colour, 0);
      } else if (shape == 1) {
        DxfWriter->DxfBlockFilledRect(X - g, Y - g, X + g, Y + g, pen.colour);
      } else if (shape == 2) {
        DxfWriter->DxfBlockSolid(poly[0].x, poly[0].y, poly[1].x, poly[1].y, poly[2].x, poly[2].y, pen.colour, 0);
      } else if (shape == 3) {
        DxfWriter->DxfBlockFilledQuad(poly[0].x, poly[0].y, poly[1].x, poly[1].y, poly[2].x, poly[2].y, poly[3].x,
                                      poly[3].y, pen.colour, 0);
      } else if (shape == 4) {
        // The top and lower points round the inner bottom point, then the
        // left and right points with it: together they cover the star.
        DxfWriter->DxfBlockFilledQuad(star[0].x, star[0].y, star[6].x, star[6].y, star[5].x, star[5].y, star[4].x,
                                      star[4].y, pen.colour, 0);
        DxfWriter->DxfBlockSolid(star[2].x, star[2].y, star[8].x, star[8].y, star[5].x, star[5].y, pen.colour, 0);
      }
      return;
    }
    case Device::Pdf: {
      if (!PdfWriter) return;
      auto pline = [&](P a, P b) { PdfWriter->PdfLine(a.x, a.y, b.x, b.y, pen.colour, pen.width); };
      int32_t slot7[14];
      if (!filled || shape == 11) {
        if (shape == 0) PdfWriter->PdfCircleOutline(X - g, Y - g, X + g, Y + g, pen.colour, pen.width);
        else if (shape == 1) PdfWriter->PdfRectOutline(X - g, Y - g, X + g, Y + g, pen.colour, pen.width);
        else if (shape == 2 || shape == 3) {
          SevenSlots(poly, slot7);
          // The 0 before the corner count asks for the outline without a fill; the filled branch
          // below passes 1.
          PdfWriter->PdfFilledOutlinedPolygon(slot7, pen.fill, pen.colour, pen.width, 0, static_cast<int>(poly.size()));
        } else if (shape == 4) {
          // The star has ten corners and the polygon call takes seven at most, so its outline goes
          // out as ten separate lines.
          for (int i = 0; i < 10; ++i) pline(star[i], star[(i + 1) % 10]);
        } else if (shape == 5) {
          pline({X - g, Y}, {X + g, Y});
          pline({X, Y - g}, {X, Y + g});
        } else {
          pline({X - g, Y - g}, {X + g, Y + g});
          pline({X - g, Y + g}, {X + g, Y - g});
        }
      } else if (shape == 0) {
        PdfWriter->PdfFilledCircle(X - g, Y - g, X + g, Y + g, pen.colour);
      } else if (shape == 1) {
        PdfWriter->PdfFilledRect(X - g, Y - g, X + g, Y + g, pen.colour);
      } else if (shape == 2 || shape == 3) {
        SevenSlots(poly, slot7);
        PdfWriter->PdfFilledOutlinedPolygon(slot7, pen.fill, pen.colour, pen.width, 1, static_cast<int>(poly.size()));
      } else if (shape == 4) {
        // The two halves either side of the line from the top point to the
        // inner bottom point: together exactly the star, notches left open.
        SevenSlots({star[0], star[1], star[2], star[3], star[4], star[5]}, slot7);
        PdfWriter->PdfFilledOutlinedPolygon(slot7, pen.fill, pen.colour, pen.width, 1, 6);
        SevenSlots({star[5], star[6], star[7], star[8], star[9], star[0]}, slot7);
        PdfWriter->PdfFilledOutlinedPolygon(slot7, pen.fill, pen.colour, pen.width, 1, 6);
      }
      return;
    }
    case Device::None: return;
    default: break;
  }
  gdi::Canvas* cv = CanvasFor(t);
  if (!cv) return;
  if (d == Device::Printer) PrinterPenWidth(pen.width);
  if (filled) {
    // Set again from pen.fill, which BlackRules has already zeroed where black printing applies.
    cv->SetBrushColor(static_cast<gdi::ColorRef>(ResolveColorCode(pen.fill)) & 0xFFFFFFu);
    cv->SetBrushStyle(gdi::BrushStyle::Solid);
  } else {
    cv->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  std::vector<gdi::Point> q;
  for (const P& v : poly) q.push_back({v.x, v.y});
  switch (shape) {
    // The extra 1 makes up for GDI leaving out the right and bottom edges of the box, so the
    // figure reaches g on both sides of the centre. The same goes for the rectangle.
    case 0: cv->Ellipse(X - g, Y - g, X + g + 1, Y + g + 1); break;
    case 1: cv->Rectangle(X - g, Y - g, X + g + 1, Y + g + 1); break;
    case 2:
    case 3:
    case 4: cv->Polygon(q); break;
    case 5:
      cv->MoveTo(X - g, Y);
      cv->LineTo(X + g, Y);
      cv->MoveTo(X, Y - g);
      cv->LineTo(X, Y + g);
      break;
    default:
      cv->MoveTo(X - g, Y - g);
      cv->LineTo(X + g, Y + g);
      cv->MoveTo(X - g, Y + g);
      cv->LineTo(X + g, Y - g);
      break;
  }
  if (d == Device::Printer) cv->SetPenColor(0);
  cv->SetBrushStyle(gdi::BrushStyle::Clear);
}

void FillPartQuadEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                    int32_t fillColour, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  // The outline colour and width travel in the high digits of x1, y1 and x2.
  const int32_t outlineColour = (std::abs(x1) / 10000) * 10000 + std::abs(y1) / 10000;
  // x2 keeps six digits for its coordinate: 3000200 means width 3 and x 200.
  int width = std::abs(x2) / 1000000;
  if (width == 0 || width > 20) width = 1;
  // The packed digits must have been read before this cut. The remainder keeps the sign, so -60050
  // gives -50 and negative coordinates survive.
  x1 %= 10000;
  y1 %= 10000;
  x2 %= 1000000;
  // The explicit form is switched off because the width has already been unpacked and the value is
  // a bare colour.
  DecodedPen pen = DecodeEx(outlineColour, fillColour, width, false);
  // Done before ExPen so that the pen gets the paper colour, while the black rules can still turn
  // it to 0.
  if (pen.colour == kWhite) pen.colour = PaperColor();
  ExPen(pen.colour, pen.fill, pen.width, t);
  const P p[4] = {Map(x1, y1, d), Map(x2, y2, d), Map(x3, y3, d), Map(x4, y4, d)};
  switch (d) {
    case Device::Explode:
      freedata::AddFreeQuadFillEx(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, pen.fill,
                                  pen.colour, pen.width);
      break;
    case Device::Dxf:
      if (DxfWriter)
        DxfWriter->DxfBlockFilledQuad(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, pen.colour, 0);
      break;
    case Device::Pdf:
      if (PdfWriter)
        PdfWriter->PdfFilledOutlinedQuad(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, pen.fill,
                                         pen.colour, pen.width);
      break;
    case Device::None: break;
    default: {
      gdi::Point q[4] = {{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, {p[3].x, p[3].y}};
      // ExPen has already set the brush colour; the Fill mode makes the brush solid for the
      // polygon and clears it afterwards.
      CanvasFigure(t, d, pen.width, BrushUse::Fill, true, [&](gdi::Canvas& c) { c.Polygon(q); });
    }
  }
}

namespace {
// Canvas output of the outlined circle and ellipse: the printer pen takes
// the width argument as pixels, the metafile pen is left as it is.
void ExRound(int32_t l, int32_t tp, int32_t r, int32_t b, int width, OutputTarget t, Device d) {
  // Relies on ExPen having set the pen and brush colours; this function changes just the width and
  // the brush style, then leaves a clear brush for later outlines.
  gdi::Canvas* c = CanvasFor(t);
  if (!c) return;
  if (d == Device::Printer) c->SetPenWidth(width);
  c->SetBrushStyle(gdi::BrushStyle::Solid);
  c->Ellipse(l, tp, r, b);
  if (d == Device::Printer) c->SetPenColor(0);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}
}  // namespace

void FillPartCircleEx(int32_t cx, int32_t cy, int32_t r, int32_t fillColour, int width, LineSpec spec,
                      OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  DecodedPen pen = DecodeEx(spec, fillColour, width);
  // A white fill becomes the paper colour before the brush is set; the black rules in ExPen run
  // later and still win.
  if (pen.fill == kWhite) pen.fill = PaperColor();
  ExPen(pen.colour, pen.fill, pen.width, t);
  P a, b;
  // With a zero vector the pair form is used just for its first point, the centre; b isn't needed.
  XfPair(cx, cy, 0, 0, d, a, b);
  P c = Page(a, d);
  // The radius is in steps of ten units, and the product is formed in 64 bits so that a large r
  // can't overflow before the division. With r 25 and a zoom divisor of 5, R is 50.
  int32_t R = static_cast<int32_t>(int64_t{r} * 10 / ZoomOf(ToInt(t)));
  int extra = 0;
  // The printer takes the radius without the zoom divisor, whereas the preview scales the divided
  // one, in line with how their centre points are transformed.
  if (d == Device::Printer) R = PrinterSizeX(r * 10);
  else if (d == Device::Preview) R = PreviewSizeX(R);
  else if (d == Device::Screen || d == Device::Metafile) extra = 1;
  switch (d) {
    case Device::Explode:
      freedata::AddFreeCircleFillEx(c.x - R, c.y - R, c.x + R, c.y + R, pen.fill, pen.colour, width);
      break;
    case Device::Dxf:
      if (DxfWriter) DxfWriter->DxfBlockCircle(c.x, c.y, R, 0, 0);
      break;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfFilledOutlinedCircle(c.x - R, c.y - R, c.x + R, c.y + R, pen.fill, pen.colour, width);
      break;
    case Device::None: break;
    default: ExRound(c.x - R, c.y - R, c.x + R + extra, c.y + R + extra, width, t, d);
  }
}

void FillPartEllipseEx(int32_t x, int32_t y, int32_t w, int32_t h, int32_t fillColour, int width, LineSpec spec,
                       OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  DecodedPen pen = DecodeEx(spec, fillColour, width);
  if (pen.fill == kWhite) pen.fill = PaperColor();
  ExPen(pen.colour, pen.fill, pen.width, t);
  P a, b;
  // Gives two opposite corners of the mapped box. A mirrored or turned part can put b left of or
  // above a, so code that needs a size must take the absolute difference.
  MapPair(x, y, w, h, d, a, b);
  switch (d) {
    case Device::Explode: freedata::AddFreeEllipseFillEx(a.x, a.y, b.x, b.y, pen.fill, pen.colour, width); break;
    case Device::Dxf:
      // The circle sits in the middle of the mapped box with half its width as radius: a.x 10 and
      // b.x 50 give 20.
      if (DxfWriter) DxfWriter->DxfBlockCircle((a.x + b.x) / 2, (a.y + b.y) / 2, std::abs(b.x - a.x) / 2, pen.colour, 0);
      break;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfFilledOutlinedEllipse(a.x, a.y, b.x, b.y, pen.fill, pen.colour, width);
      break;
    case Device::None: break;
    default: ExRound(a.x, a.y, b.x, b.y, width, t, d);
  }
}

}  // namespace parts
