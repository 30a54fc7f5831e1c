// Rounded rectangles, upright and turned, outlined and filled (kinds 4, 64,
// 104, 106).
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_rotate.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"

#include <cstdlib>

namespace pdf::sheet {
namespace {

// The curves' control points are kept with the corner ends, so turning all 17 points turns the
// whole path. Point 16 repeats point 0, which brings the outline back to its start.
struct Outline {
  // The path's points in order: m, l, c(3), l, c(3), l, c(3), l, c(3).
  double x[17], y[17];
};

Outline MakeOutline(const Element& el, double rx, double ry) {
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2;
  // Control points lie 0.44 of the radius from the box corner. With X2 = 100 and rx = 10 the top
  // edge ends at 90 and the curve's first control point is at 95.6.
  const double q = 0.44;
  const double px[17] = {X1 + rx, X2 - rx, X2 - q * rx, X2,          X2,      X2,          X2,          X2 - q * rx, X2 - rx,
                         X1 + rx, X1 + q * rx, X1,      X1,          X1,      X1,          X1 + q * rx, X1 + rx};
  const double py[17] = {Y1,      Y1,      Y1,          Y1 - q * ry, Y1 - ry, Y2 + ry, Y2 + q * ry, Y2,          Y2,
                         Y2,      Y2,          Y2 + q * ry, Y2 + ry, Y1 - ry, Y1 - q * ry, Y1,          Y1};
  Outline o;
  for (int i = 0; i < 17; ++i) o.x[i] = px[i], o.y[i] = py[i];
  return o;
}

void Turn(Outline& o, const Element& el, int degrees) {
  const double mx = (el.X1 + el.X2) / 2, my = (el.Y1 + el.Y2) / 2, a = degrees * 0.017453292519943295;
  for (int i = 0; i < 17; ++i) {
    // Both old coordinates are saved first, because the new y also needs the x that is about to be
    // overwritten.
    const double x = o.x[i], y = o.y[i];
    o.x[i] = PdfRotateX(x, y, mx, my, a);
    o.y[i] = PdfRotateY(x, y, mx, my, a);
  }
}

void WritePath(const Outline& o) {
  // Only builds the path; the caller must follow it with a painting operator.
  Pt(o.x[0], o.y[0], "m");
  int i = 1;
  for (int side = 0; side < 4; ++side) {
    Pt(o.x[i], o.y[i], "l");
    Curve(o.x[i + 1], o.y[i + 1], o.x[i + 2], o.y[i + 2], o.x[i + 3], o.y[i + 3]);
    i += 4;
  }
}

}  // namespace

void RoundRectBranch(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int k = e.Kind;
  const double sc = PdfScale();
  const double rx = e.Param1 * sc / 2, ry = e.Param2 * sc / 2;
  const bool solid = el.Dash() == 0;
  const int32_t line = LineColour(el);
  Outline o = MakeOutline(el, rx, ry);
  // Kind 64 takes this branch even at angle 0, kind 106 only when turned. It returns before the
  // edge and corner ticks, so those appear on upright shapes only.
  if (k == 64 || (k == 106 && e.Param5 != 0)) {
    Turn(o, el, e.Param5);
    if (solid || k == 64) StrokeAlways(line);
    else StrokeWhite();
    if (k == 106) FillAlways(FillColour(e.Param3));
    WritePath(o);
    if (solid) {
      Op(k == 106 ? "b*\n" : "S\n");
      return;
    }
    // The dashed outline is drawn separately below, so here the path is only filled, or dropped
    // with "n" when there is no fill.
    Op(k == 106 ? "f\n" : "n\n");
    StrokeAlways(line);
    const int d = el.Dash();
    // Straight edges: points 0-1, 4-5, 8-9, 12-13.
    for (int i : {0, 4, 8, 12})
      PdfStyledLine(0, d, o.x[i], o.y[i], o.x[i + 1], o.y[i + 1], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    // The corners stay solid curves even when the edges are dashed.
    for (int i : {1, 5, 9, 13}) {
      Pt(o.x[i], o.y[i], "m");
      Curve(o.x[i + 1], o.y[i + 1], o.x[i + 2], o.y[i + 2], o.x[i + 3], o.y[i + 3]);
      Op("S\n");
    }
    return;
  }
  const bool filled = k == 104 || k == 106;
  if (filled) {
    StrokeWhite();
    FillAlways(FillColour(e.Param3));
  }
  // This replaces the stroke colour set for the fill. A dashed outline is first stroked white, and
  // the pattern then goes over it in the line colour.
  if (solid) StrokeAlways(line);
  else StrokeWhite();
  WritePath(o);
  Op(filled ? "b*\n" : "S\n");
  const double X1 = el.X1, Y1 = el.Y1, X2 = el.X2, Y2 = el.Y2;
  if (!solid) {
    StrokeAlways(line);
    const int d = el.Dash();
    PdfStyledLine(0, d, X1 + rx, Y1, X2 - rx, Y1, 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
    PdfStyledLine(0, d, X2, Y1 - ry, X2, Y2 + ry, 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
    PdfStyledLine(0, d, X1 + rx, Y2, X2 - rx, Y2, 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
    PdfStyledLine(0, d, X1, Y1 - ry, X1, Y2 + ry, 0, 0, 0, 0, kStyledAxisSegment, el.s, el.index);
    // Each corner arc gets the full ellipse's box, 2 * rx by 2 * ry, then its start and end points
    // counter-clockwise.
    PdfStyledLine(0, d, X1, Y1, X1 + 2 * rx, Y1 - 2 * ry, X1 + rx, Y1, X1, Y1 - ry, kStyledArc, el.s, el.index);
    PdfStyledLine(0, d, X2 - 2 * rx, Y1, X2, Y1 - 2 * ry, X2, Y1 - ry, X2 - rx, Y1, kStyledArc, el.s, el.index);
    PdfStyledLine(0, d, X2 - 2 * rx, Y2 + 2 * ry, X2, Y2, X2 - rx, Y2, X2, Y2 + ry, kStyledArc, el.s, el.index);
    PdfStyledLine(0, d, X1, Y2 + 2 * ry, X1 + 2 * rx, Y2, X1, Y2 + ry, X1 + rx, Y2, kStyledArc, el.s, el.index);
  }
  const int32_t w = e.Param4;
  if (w <= 1) return;
  // Counts from the whole stored edge, as the screen takes them.
  const int cx = static_cast<int>(std::llabs(int64_t{e.X2} - e.X1) / 1000);
  const int cy = static_cast<int>(std::llabs(int64_t{e.Y2} - e.Y1) / 1000);
  EdgeTicks(el, w, X1 + rx, Y1, X2 - rx, Y1, cx);
  EdgeTicks(el, w, X2, Y1 - ry, X2, Y2 + ry, cy);
  EdgeTicks(el, w, X2 - rx, Y2, X1 + rx, Y2, cx);
  EdgeTicks(el, w, X1, Y2 + ry, X1, Y1 - ry, cy);
  double r = e.Param1 / 2.0 * sc;
  // The radius divides in the step below, so it must not be zero.
  if (e.Param1 == 0) r = 1;
  if (r < 0) r = -r;
  // The digits of w steer the ticks: 10532 gives length digit 2, density 3, tilt 5 and flip 1.
  // Tilt 5 adds no angle, so the tick points to the corner's centre, or away from it when flip is
  // 1.
  const int density = (w / 10) % 10, tilt = (w / 100) % 10, flip = w / 10000;
  // Degrees between ticks: density 3 and r = 1000 * sc give 7 * 3 = 21, so ticks at 0, 21, 42, 63
  // and 84.
  int step = RoundInt((10 - density) * (2000 * sc / r + 1));
  if (step < 1) step = 1;
  const double L = (w % 10) * 100 * sc;
  const double cxs[4] = {X1 + r, X2 - r, X2 - r, X1 + r}, cys[4] = {Y1 - r, Y1 - r, Y2 + r, Y2 + r};
  const int phi0[4] = {180, 90, 0, 270};
  for (int c = 0; c < 4; ++c) {
    for (int a = 0; a < 91; a += step) {
      const double phi = (phi0[c] - a) * kDeg;
      const double qx = cxs[c] + r * std::cos(phi), qy = cys[c] + r * std::sin(phi);
      const double t = phi + (5 - tilt) * 10 * kDeg + flip * kPi;
      PdfSegment(qx, qy, qx - L * std::cos(t), qy - L * std::sin(t));
    }
  }
}

}  // namespace pdf::sheet
