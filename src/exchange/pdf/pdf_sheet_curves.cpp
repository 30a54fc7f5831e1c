// Splines, cloud lines and Bezier curves (kinds 8, 9, 12): the path, filled
// or stroked, explicit dashes, line-end marks and shadow ticks.
#include "exchange/pdf/pdf_bezier.h"
#include "exchange/pdf/pdf_dimension.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"
#include "model/spline.h"
#include "free/render/render_state.h"

#include <vector>

namespace pdf::sheet {
namespace {

// Closure 0 is open, 1 returns to the first vertex, 2 runs through the apex. The vectors count
// from 0 while the elements count from 1, so x[0] belongs to V(1).
struct CurveChain {
  int n = 0, closure = 0;
  std::vector<double> x, y;  // page points of the vertices
  double apexX = 0, apexY = 0;
};

CurveChain Read(const Element& el) {
  CurveChain c;
  // One knot is held back because a closed spline repeats its first point as an extra last knot.
  c.n = std::min(ChainLength(el.s, el.index), freedata::kSplineMaxKnots - 1);
  // The closure is stored in the third element, so a shorter chain is open. Unknown values count
  // as open too, and closure 2 therefore guarantees that V(3) exists for the apex.
  if (c.n >= 3) c.closure = el.V(3).Param3;
  if (c.closure != 1 && c.closure != 2) c.closure = 0;
  for (int j = 1; j <= c.n; ++j) c.x.push_back(PdfX(el.V(j).X1)), c.y.push_back(PdfY(el.V(j).Y1));
  if (c.closure == 2) c.apexX = Rnd(PdfX(el.V(3).X2)), c.apexY = Rnd(PdfY(el.V(3).Y2));
  return c;
}

// The flag is shared render state, so it is set in both cases and not only when the dot is filled.
void SetFilledDot(const Element& el) {
  freerender::Render.FilledArrowFlag = el.V(2).LineStyle / 100000000 == 1 ? 1 : 0;
}

// The first two and last two samples give the directions at the ends. The mode is in the head's X2
// and the mark's code in its Y2, while the length comes from the second element.
void EndMarks(const Element& el, double s0x, double s0y, double s1x, double s1y, double s99x, double s99y,
              double s100x, double s100y) {
  const freedata::FreeDataElement& h = el.E();
  if (h.X2 <= 0) return;
  const freedata::FreeDataElement& v2 = el.V(2);
  SetFilledDot(el);
  const double len = v2.X2 * PdfScale();
  const int mode = h.X2;
  auto mark = [&](int m, double x1, double y1, double x2, double y2, double l) {
    PdfDimension(m, h.Y2, x1, y1, x2, y2, l, v2.Y2, 1, 0, 0, 0, 0, el.s, el.index);
  };
  // Mode 4 has the start mark of mode 1 and a different one at the end, drawn with length 0.
  if (mode == 1 || mode == 3 || mode == 4) mark(1, s0x, s0y, s1x, s1y, len);
  if (mode == 2 || mode == 3) mark(2, s99x, s99y, s100x, s100y, len);
  if (mode == 4) mark(4, s99x, s99y, s100x, s100y, 0);
}

// Spline through the rounded page points; false when it has no length
// (all its points coincide), so that nothing stale is sampled.
bool SetUpSpline(const CurveChain& c, int& count) {
  // Writes into the shared spline state even when it returns false, so callers must save that
  // state first and restore it on both results.
  freedata::SplineState& sp = freedata::Spline;
  count = c.n + (c.closure == 1 ? 1 : 0);
  double length = 0;
  for (int j = 0; j < count; ++j) {
    // The modulus brings back the first point for a closed curve: five vertices give six knots,
    // the last from i = 0.
    const int i = j % c.n;
    sp.KnotX[static_cast<size_t>(j + 1)] = RoundInt(c.x[static_cast<size_t>(i)]);
    sp.KnotY[static_cast<size_t>(j + 1)] = RoundInt(c.y[static_cast<size_t>(i)]);
    if (j > 0)
      length += std::hypot(double(sp.KnotX[static_cast<size_t>(j + 1)]) - sp.KnotX[static_cast<size_t>(j)],
                           double(sp.KnotY[static_cast<size_t>(j + 1)]) - sp.KnotY[static_cast<size_t>(j)]);
  }
  if (!(length > 0)) return false;
  freedata::SplineSetup(count);
  return true;
}

void SplineCurve(const Element& el, const CurveChain& c, bool filled, int dash) {
  // The knot arrays are shared with the Free Mode input: keep them as found.
  const freedata::SplineState saved = freedata::Spline;
  int count = 0;
  if (!SetUpSpline(c, count)) {
    freedata::Spline = saved;
    return;
  }
  // The whole curve is reduced to 101 points before the shared state is put back; path, dashes,
  // marks and ticks below read only these arrays.
  double sx[101], sy[101];
  for (int i = 0; i <= 100; ++i) {
    freedata::SplinePoint(i / 100.0);
    sx[i] = freedata::Spline.ResultX, sy[i] = freedata::Spline.ResultY;
  }
  freedata::Spline = saved;
  const int32_t line = LineColour(el);
  if (dash == 0 || filled) {
    // The path runs from the last sample back to the first, so the apex of closure 2 is reached
    // from the curve's start and joined to its end.
    Pt(sx[100], sy[100], "m");
    for (int i = 99; i >= 0; --i) Pt(sx[i], sy[i], "l");
    if (c.closure == 2) {
      Pt(c.apexX, c.apexY, "l");
      Pt(sx[100], sy[100], "l");
    }
    Op(filled ? "b*\n" : "S\n");
  }
  if (dash != 0) {
    // For a filled curve the stroke was white until now, which hid the outline of the fill. The
    // dashes need the line colour.
    StrokeAlways(line);
    for (int i = 1; i <= 100; ++i)
      PdfStyledLine(0, dash, sx[i - 1], sy[i - 1], sx[i], sy[i], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    if (c.closure == 1)
      PdfStyledLine(0, dash, sx[100], sy[100], sx[0], sy[0], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    if (c.closure == 2) {
      PdfStyledLine(0, dash, sx[100], sy[100], c.apexX, c.apexY, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
      PdfStyledLine(0, dash, c.apexX, c.apexY, sx[0], sy[0], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    }
  }
  EndMarks(el, sx[0], sy[0], sx[1], sy[1], sx[99], sy[99], sx[100], sy[100]);
  const int32_t w = el.E().Param4;
  if (w <= 1) return;
  const int D = (w / 10) % 10, T = (w / 100) % 10, F = w / 10000;
  const double lambda = 100 * (w % 10) * PdfScale();
  // Below density 5 one tick stands on every (10 - D)th piece: D = 2 gives 12 along the curve.
  // From 5 up each piece gets D - 4 ticks, so D = 7 gives 300.
  const int c1 = D < 5 ? 1 : D - 4;
  for (int i = 1; i <= 100; ++i) {
    if (D < 5 && i % (10 - D) != 0) continue;
    const double px = sx[i - 1], py = sy[i - 1], qx = sx[i], qy = sy[i];
    // Y is negated in the angle. With T = 5 and F = 0 a piece running to the right has phi = 0 and
    // its tick points straight down; an odd F turns it to the other side.
    const double phi = std::atan2(py - qy, qx - px) + (T - 5) * kPi / 18 + F * kPi;
    for (int m = 0; m < c1; ++m) {
      const double bx = px + (qx - px) * m / c1, by = py + (qy - py) * m / c1;
      PdfSegment(bx, by, bx - lambda * std::sin(phi), by - lambda * std::cos(phi));
    }
  }
}

// A half circle with the chord as its diameter: from (0, 0) to (10, 0) the radius is 5 and the box
// spans X 0 to 10, Y -5 to 5. Swapping the ends puts the bulge on the other side.
void CloudArc(double px, double py, double cx, double cy) {
  const double r = std::hypot(cx - px, cy - py) / 2, mx = (px + cx) / 2, my = (py + cy) / 2;
  PdfEllipseArcPath(0, mx - r, my + r, mx + r, my - r, px, py, cx, cy);
}

void CloudCurve(const Element& el, const CurveChain& c, bool filled, int dash) {
  const int n = c.n;
  if (dash == 0 || filled) {
    Pt(c.x[n - 1], c.y[n - 1], "m");
    // Each arc goes from the later vertex to the earlier one, and that order decides the side on
    // which the cloud bulges.
    for (int j = n - 2; j >= 0; --j) CloudArc(c.x[j + 1], c.y[j + 1], c.x[j], c.y[j]);
    if (c.closure == 1) CloudArc(c.x[0], c.y[0], c.x[n - 1], c.y[n - 1]);
    if (c.closure == 2) {
      Pt(c.apexX, c.apexY, "l");
      Pt(c.x[n - 1], c.y[n - 1], "l");
    }
    Op(filled ? "b*\n" : "S\n");
  }
  if (dash != 0) {
    StrokeAlways(LineColour(el));
    Pt(c.x[0], c.y[0], "m");
    auto piece = [&](double px, double py, double qx, double qy) {
      const double r = Rnd(std::hypot(qx - px, qy - py) / 2), mx = (px + qx) / 2, my = (py + qy) / 2;
      // The ends are passed in reverse, q before p, so that dashed arcs bulge to the same side as
      // the solid path.
      PdfStyledLine(0, dash, mx - r, my + r, mx + r, my - r, qx, qy, px, py, kStyledArc, el.s, el.index);
    };
    for (int j = 1; j < n; ++j) piece(c.x[j - 1], c.y[j - 1], c.x[j], c.y[j]);
    if (c.closure == 1) piece(c.x[n - 1], c.y[n - 1], c.x[0], c.y[0]);
    if (c.closure == 2) {
      PdfStyledLine(0, dash, c.x[n - 1], c.y[n - 1], c.apexX, c.apexY, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
      PdfStyledLine(0, dash, c.apexX, c.apexY, c.x[0], c.y[0], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
    }
  }
  const int32_t w = el.E().Param4;
  if (w <= 1) return;
  const int D = (w / 10) % 10, T = (w / 100) % 10, F = w / 10000;
  const double k = PdfScale(), lambda = 100 * (w % 10) * k;
  // A closed cloud has one chord more, from the last vertex back to the first; the modulus below
  // supplies its end.
  const int chords = n - 1 + (c.closure == 1 ? 1 : 0);
  for (int j = 0; j < chords; ++j) {
    const double px = c.x[j], py = c.y[j], cx = c.x[(j + 1) % n], cy = c.y[(j + 1) % n];
    double r = std::hypot(cx - px, cy - py) / 2;
    // Two vertices on one spot would otherwise divide by zero in the step.
    if (r == 0) r = 1;
    const double mx = (px + cx) / 2, my = (py + cy) / 2, alpha = std::atan2(py - cy, px - cx);
    // Degrees between ticks, growing as the arc shrinks. At D = 2 a radius of 20000 * k gives 8 *
    // 1, a radius of 1000 * k gives 8 * 6 = 48 and so four ticks.
    const int step = (10 - D) * RoundInt(5000 * k / r + 1);
    if (step <= 0) continue;
    for (int g = 0; g < 181; g += step) {
      // Walks clockwise from the earlier vertex over the bulge to the later one. For the chord (0,
      // 0) to (10, 0) alpha is 180 degrees, and g = 90 is the top at (5, 5).
      const double phi = alpha - g * kPi / 180;
      const double qx = mx + r * std::cos(phi), qy = my + r * std::sin(phi);
      const double psi = phi + (T - 5) * kPi / 18 + F * kPi;
      PdfSegment(qx, qy, qx - lambda * std::cos(psi), qy - lambda * std::sin(psi));
    }
  }
}

void BezierCurve(const Element& el, bool filled, int dash) {
  if (dash == 0 || filled) {
    // The last argument selects the job: 0 builds the path, which the operator here then paints, 1
    // draws the dashes, 2 the end marks and 3 the shadow ticks.
    PdfPolylineElement(nullptr, el.s, el.index, 0);
    Op(filled ? "b*\n" : "S\n");
  }
  if (dash != 0) {
    StrokeAlways(LineColour(el));
    PdfPolylineElement(nullptr, el.s, el.index, 1);
  }
  if (el.E().X2 > 0) PdfPolylineElement(nullptr, el.s, el.index, 2);
  if (el.E().Param4 > 1) PdfPolylineElement(nullptr, el.s, el.index, 3);
}

}  // namespace

// Paints just the area, with the fill colour already in force: no outline, marks or ticks. Kind
// 159 is filled as a cloud and every other kind as a spline.
void CurveFillPath(const Element& el) {
  const CurveChain c = Read(el);
  if (c.n < 2) return;
  if (el.E().Kind == 159) {
    const int n = c.n;
    Pt(c.x[n - 1], c.y[n - 1], "m");
    for (int j = n - 2; j >= 0; --j) CloudArc(c.x[j + 1], c.y[j + 1], c.x[j], c.y[j]);
    if (c.closure == 1) CloudArc(c.x[0], c.y[0], c.x[n - 1], c.y[n - 1]);
    if (c.closure == 2) {
      Pt(c.apexX, c.apexY, "l");
      Pt(c.x[n - 1], c.y[n - 1], "l");
    }
    Op("f\n");
    return;
  }
  // The same saving and restoring of the shared spline state as in SplineCurve, also when there is
  // nothing to fill.
  const freedata::SplineState saved = freedata::Spline;
  int count = 0;
  if (!SetUpSpline(c, count)) {
    freedata::Spline = saved;
    return;
  }
  double sx[101], sy[101];
  for (int i = 0; i <= 100; ++i) {
    freedata::SplinePoint(i / 100.0);
    sx[i] = freedata::Spline.ResultX, sy[i] = freedata::Spline.ResultY;
  }
  freedata::Spline = saved;
  Pt(sx[100], sy[100], "m");
  for (int i = 99; i >= 0; --i) Pt(sx[i], sy[i], "l");
  if (c.closure == 2) {
    Pt(c.apexX, c.apexY, "l");
    Pt(sx[100], sy[100], "l");
  }
  Op("f\n");
}

void CurveBranch(const Element& el) {
  const freedata::FreeDataElement& h = el.E();
  if (h.Param1 != 1 || h.Param4 == 1) return;
  const CurveChain c = Read(el);
  // The curve functions read the second element and the last vertex without checking, so they rely
  // on at least two vertices.
  if (c.n < 2) return;
  const int dash = el.Dash();
  const bool filled = h.Param3 == 1;
  // For a dashed curve the b* of the fill would leave a solid outline, so it strokes in white and
  // the curve function sets the line colour before the dashes.
  if (dash == 0) StrokeAlways(LineColour(el));
  else StrokeWhite();
  if (filled) FillAlways(FillColour(el.V(2).Param3));
  switch (h.Kind) {
    case 8: SplineCurve(el, c, filled, dash); break;
    case 9: CloudCurve(el, c, filled, dash); break;
    default: BezierCurve(el, filled, dash); break;
  }
}

}  // namespace pdf::sheet
