// Ellipses, elliptic arcs, sectors, chords and the three-point arc.
#include "model/element_constructors.h"
#include "parts/part_transform.h"
#include "parts/part_writers.h"
#include "parts/primitive_support.h"
#include "platform/canvas.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace parts {

using namespace detail;

namespace {

// Picks the output call, and on a canvas also the brush: an arc keeps the current one, a sector or
// chord fills its inside.
enum class ArcKind { Arc, Pie, Chord };

// Box, start and end of an arc on the device; a mirrored part exchanges
// start and end first, so the mirror image of the same piece is drawn.
struct ArcGeometry {
  // a and b are opposite corners of the whole ellipse's box, not of the visible piece; s and e
  // mark where the piece starts and ends.
  P a, b, s, e;
};

ArcGeometry ArcOn(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                  Device d) {
  // Mirroring reverses the sense of rotation, while a device draws from start to end in one fixed
  // direction. A quarter from right to top would become left to top and come out as three
  // quarters; exchanging the ends makes it top to left, a quarter again.
  if (Mirrored(d)) {
    std::swap(xs, xe);
    std::swap(ys, ye);
  }
  ArcGeometry g;
  XfPair(x, y, w, h, d, g.a, g.b);
  // XfPair takes a point and an extent, so the end goes in as its offset from the start, taken
  // after the exchange above.
  XfPair(xs, ys, xe - xs, ye - ys, d, g.s, g.e);
  g.a = Page(g.a, d);
  g.b = Page(g.b, d);
  g.s = Page(g.s, d);
  g.e = Page(g.e, d);
  return g;
}

// Expects geometry that has already been through Page, and a pen already set by LinePen or
// FillPen: the canvas branch passes on the width but not the colour.
void OutputArc(ArcKind kind, const ArcGeometry& g, int32_t colour, int width, OutputTarget t, Device d) {
  switch (d) {
    case Device::Explode:
      if (kind == ArcKind::Arc)
        freedata::AddFreeArc(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y, colour, width);
      else if (kind == ArcKind::Pie)
        freedata::AddFreePieFill(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y, colour, width);
      else
        freedata::AddFreeChordFill(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y, colour, width);
      break;
    case Device::Dxf:
      // Sectors and chords go out as their bare arc.
      if (DxfWriter) DxfWriter->DxfBlockArc(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y, colour, 0, 0);
      break;
    case Device::Pdf:
      // Without a writer the piece is skipped silently, as for DXF. The arc passes its width on,
      // the sector and chord their colour alone.
      if (!PdfWriter) break;
      if (kind == ArcKind::Arc) PdfWriter->PdfArc(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y, colour, width);
      else if (kind == ArcKind::Pie) PdfWriter->PdfPie(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y, colour);
      else PdfWriter->PdfChord(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y, colour);
      break;
    case Device::None: break;
    default:
      if (kind == ArcKind::Arc)
        CanvasFigure(t, d, width, BrushUse::Keep, false,
                     [&](gdi::Canvas& c) { c.Arc(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y); });
      else if (kind == ArcKind::Pie)
        CanvasFigure(t, d, width, BrushUse::Fill, true,
                     [&](gdi::Canvas& c) { c.Pie(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y); });
      else
        CanvasFigure(t, d, width, BrushUse::Fill, true,
                     [&](gdi::Canvas& c) { c.Chord(g.a.x, g.a.y, g.b.x, g.b.y, g.s.x, g.s.y, g.e.x, g.e.y); });
  }
}

// Common body of the outlined and the filled ellipse. The same spec is decoded by different rules
// for the two, so the flag has to be known before the pen is set.
void Ellipse(bool filled, int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = filled ? DecodeFillSpec(spec) : DecodeLineSpec(spec);
  int32_t colour = pen.colour;
  if (filled) FillPen(colour, pen.width, t);
  else LinePen(colour, pen.width, t);
  P a, b;
  // These corners go to the output as they are, with no Page step, unlike those from XfPair in
  // ArcOn.
  MapPair(x, y, w, h, d, a, b);
  switch (d) {
    case Device::Explode:
      if (filled) freedata::AddFreeEllipseFill(a.x, a.y, b.x, b.y, colour);
      else freedata::AddFreeEllipse(a.x, a.y, b.x, b.y, colour, pen.width);
      break;
    // The height affects the centre but not the radius: corners (10,20) and (50,40) give centre
    // (30,30) and radius 20. The absolute value keeps the radius positive when the mapping leaves
    // b to the left of a.
    case Device::Dxf:
      // DXF has the circle as wide as the box for either form.
      if (DxfWriter) DxfWriter->DxfBlockCircle((a.x + b.x) / 2, (a.y + b.y) / 2, std::abs(b.x - a.x) / 2, colour, 0);
      break;
    case Device::Pdf:
      if (!PdfWriter) break;
      // Outlined in its own colour and width, as the screen's pen draws it.
      if (filled) PdfWriter->PdfFilledOutlinedEllipse(a.x, a.y, b.x, b.y, colour, colour, pen.width);
      else PdfWriter->PdfEllipseOutline(a.x, a.y, b.x, b.y, colour, pen.width);
      break;
    case Device::None: break;
    default:
      // A canvas ellipse paints its inside with the current brush, so the outlined form clears the
      // brush to stay hollow.
      CanvasFigure(t, d, pen.width, filled ? BrushUse::Fill : BrushUse::Clear, filled,
                   [&](gdi::Canvas& c) { c.Ellipse(a.x, a.y, b.x, b.y); });
  }
}

int32_t RoundToDevice(double v) {
  // A nearly straight arc has a huge circle; keep its box representable.
  constexpr double kLimit = 1 << 30;
  // The negated test also catches NaN, which fails every comparison and so becomes the lower
  // limit. Converting NaN or an out-of-range value to int32_t would be undefined.
  if (!(v > -kLimit)) v = -kLimit;
  if (!(v < kLimit)) v = kLimit;
  return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

void DrawPartEllipse(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t) {
  Ellipse(false, x, y, w, h, spec, t);
}

void FillPartEllipse(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t) {
  Ellipse(true, x, y, w, h, spec, t);
}

void DrawPartArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                 LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeLineSpec(spec);
  int32_t colour = pen.colour;
  LinePen(colour, pen.width, t);
  OutputArc(ArcKind::Arc, ArcOn(x, y, w, h, xs, ys, xe, ye, d), colour, pen.width, t, d);
}

void FillPartPie(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                 LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeFillSpec(spec);
  int32_t colour = pen.colour;
  FillPen(colour, pen.width, t);
  OutputArc(ArcKind::Pie, ArcOn(x, y, w, h, xs, ys, xe, ye, d), colour, pen.width, t, d);
}

void FillPartChord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                   LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeFillSpec(spec);
  int32_t colour = pen.colour;
  FillPen(colour, pen.width, t);
  OutputArc(ArcKind::Chord, ArcOn(x, y, w, h, xs, ys, xe, ye, d), colour, pen.width, t, d);
}

// Finds the circle through the three points and passes it on as a box with two ends, like any
// other arc. The middle point shapes the circle but is not handed to the output.
void DrawPartArc3P(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, LineSpec spec,
                   OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeLineSpec(spec);
  int32_t colour = pen.colour;
  LinePen(colour, pen.width, t);
  // The circle is found in device units (sheet units on the printer and
  // preview, before their page mapping).
  const P p1 = Xf(x1, y1, d), p2 = Xf(x2, y2, d), p3 = Xf(x3, y3, d);
  // Twice the signed area of the triangle, zero when the points lie on one line. The products are
  // 64-bit because 50000 * 50000 already exceeds int32_t.
  const int64_t det = int64_t{p1.x} * (p2.y - p3.y) + int64_t{p2.x} * (p3.y - p1.y) + int64_t{p3.x} * (p1.y - p2.y);
  // The small divisor turns a straight row into a very flat arc: (0,0), (10,0), (20,0) give centre
  // (0,200000) and radius 200000.
  const double den = det == 0 ? 0.01 : 2.0 * static_cast<double>(det);
  auto sq = [](const P& p) { return double(p.x) * p.x + double(p.y) * p.y; };
  const double a1 = sq(p1), a2 = sq(p2), a3 = sq(p3);
  // Circumcentre formula. For (20,0), (10,10), (0,0) den is 400, the centre (10,0) and the radius
  // 10, so the box runs from (0,-10) to (20,10).
  const double cx = (a1 * (p2.y - p3.y) + a2 * (p3.y - p1.y) + a3 * (p1.y - p2.y)) / den;
  const double cy = -(a1 * (p2.x - p3.x) + a2 * (p3.x - p1.x) + a3 * (p1.x - p2.x)) / den;
  const double r = std::hypot(cx - p1.x, cy - p1.y);
  ArcGeometry g;
  g.a = Page({RoundToDevice(cx - r), RoundToDevice(cy - r)}, d);
  g.b = Page({RoundToDevice(cx + r), RoundToDevice(cy + r)}, d);
  // From the third point to the first; mirrored, the other way round.
  g.s = Page(Mirrored(d) ? p1 : p3, d);
  g.e = Page(Mirrored(d) ? p3 : p1, d);
  OutputArc(ArcKind::Arc, g, colour, pen.width, t, d);
}

}  // namespace parts
