// The print view's arms of splines, Bezier curves and cloud lines, plain
// and hatched. Straight lines and polylines are in preview_render_lines.cpp;
// shadow strokes and hatch fills in preview_render_strokes.cpp; the mapping
// and the entry in preview_render.cpp.
#include "print/preview_render_internal.h"
#include "free/dims/dimension_painter.h"
#include "model/spline.h"
#include "free/render/curve_ticks.h"
#include "free/render/target_paths.h"
#include "model/element_store.h"
#include "model/surface_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace printrender {

// ------------------------------------------------------------ splines

namespace {

// The 101 samples of the spline through the chain's vertices in preview
// pixels (fitted in sheet units from the print origin), their sheet x, and
// the apex of close mode 2. The knot arrays are also the Free Mode input's
// point buffer: the curve is fitted on them and everything is given back.
struct SplineTrace {
  // Sample i lies at curve parameter i / 100, so q[0] is the start and q[100] the end; sheetX uses
  // the same index.
  std::array<gdi::Point, 101> q;
  // Kept without the preview scaling and rounding, because the cut-off in Param5 is compared in
  // sheet units from the print origin.
  std::array<double, 101> sheetX;
  // Left at (0, 0) unless close mode 2 comes with at least three vertices, so read it in that mode
  // alone.
  gdi::Point apex;
};
// The knots go into the shared freedata::Spline, SplineSetup prepares the curve from them, and
// SplinePoint then leaves one sample at a time in ResultX and ResultY. Nothing else may use that
// shared state while this runs.
SplineTrace PreviewSplineSamples(const Element& p, int n, int closeMode) {
  const freedata::Store& st = freedata::FreeDataStore;
  // Counts from 1: vertex(1) is the element at p.index itself.
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  // The knots hold up to 500 points (a closed curve repeats the first).
  n = std::min(n, freedata::kSplineMaxKnots - 1);
  const parts::PrintMappingState& m = parts::PrintMapping;
  // A full copy of the shared state, put back by the destructor below on leaving the function. It
  // has to be declared before giveBack, which refers to it and is destroyed first.
  const freedata::SplineState kept = freedata::Spline;
  struct GiveBack {
    const freedata::SplineState& s;
    ~GiveBack() { freedata::Spline = s; }
  } giveBack{kept};
  freedata::SplineState& sp = freedata::Spline;
  for (int k = 1; k <= n; ++k) {
    // Widened to 64 bits before subtracting, so that a far vertex and an origin of opposite sign
    // cannot overflow int.
    sp.KnotX[static_cast<size_t>(k)] = Fit(int64_t{vertex(k).X1} - m.PrintRangeOriginX);
    sp.KnotY[static_cast<size_t>(k)] = Fit(int64_t{vertex(k).Y1} - m.PrintRangeOriginY);
  }
  // The curve comes back to its start through one more knot equal to the first; the limit on n
  // above leaves room for it. With 5 vertices, knots 1 to 5 are the chain and knot 6 repeats knot
  // 1.
  if (closeMode == 1) {
    sp.KnotX[static_cast<size_t>(n + 1)] = sp.KnotX[1];
    sp.KnotY[static_cast<size_t>(n + 1)] = sp.KnotY[1];
  }
  freedata::SplineSetup(closeMode == 1 ? n + 1 : n);
  const double ratio = static_cast<double>(RatioOf(p.w));
  // Offset and scaled value are rounded once, together. With v = 1000, a ratio of 100 and a factor
  // of 10000 the term is 1000 * 100 * 10 / 10000 = 100, then 100 * 10000 / 10000 = 100 pixels past
  // the offset.
  auto toX = [&](double v) { return Fit(std::llrint(m.PreviewOffsetX + v * ratio * 10 / 10000 * m.PreviewFactorX / 10000)); };
  auto toY = [&](double v) { return Fit(std::llrint(m.PreviewOffsetY + v * ratio * 10 / 10000 * m.PreviewFactorY / 10000)); };
  SplineTrace t;
  for (int i = 0; i <= 100; ++i) {
    // The next call overwrites the result, so both coordinates are taken at once.
    freedata::SplinePoint(i / 100.0);
    t.sheetX[static_cast<size_t>(i)] = sp.ResultX;
    t.q[static_cast<size_t>(i)] = {toX(sp.ResultX), toY(sp.ResultY)};
  }
  t.apex = closeMode == 2 && n >= 3 ? gdi::Point{toX(static_cast<double>(int64_t{vertex(3).X2} - m.PrintRangeOriginX)),
                                                 toY(static_cast<double>(int64_t{vertex(3).Y2} - m.PrintRangeOriginY))}
                                    : gdi::Point{};
  return t;
}

}  // namespace

// Samples the curve once and reuses the points for the fill path, the outline, the end symbols and
// the shadow strokes. A filled or picture spline is outlined whole; the cut-off and the end
// symbols belong to the unfilled one.
void SplineBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  // Limits the stored count so that vertex(n) stays below ElementCount and within MaxFreeData:
  // with a count of 20, an index of 15 and Param2 = 8, n becomes 5 and the last element read is
  // 19. The clamp needs an upper bound of at least 0, so p.index must not lie beyond ElementCount.
  int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2) return;
  const int fill = e.Param3;
  const bool picture = fill == 16 || fill == 17;
  // Param4 = 1 suppresses the drawing, except for a picture, which takes no strokes from Param4 at
  // all.
  if (!picture && e.Param4 == 1) return;
  if (e.Param1 != 1) return;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  // The close mode is stored in the third vertex, so a chain of two counts as open.
  const int closeMode = n >= 3 ? vertex(3).Param3 : 0;
  const SplineTrace sp = PreviewSplineSamples(p, n, closeMode);
  const std::array<gdi::Point, 101>& q = sp.q;
  const std::array<double, 101>& sx = sp.sheetX;
  const gdi::Point apex = sp.apex;
  gdi::Canvas& c = *p.c;
  // The curve up to `last` (inclusive), closed through the apex if asked.
  auto trace = [&](int last, bool closing) {
    // Close mode 1 adds no line here, since the fitted knots already return to the first.
    c.MoveTo(q[0].x, q[0].y);
    for (int i = 1; i <= last; ++i) c.LineTo(q[static_cast<size_t>(i)].x, q[static_cast<size_t>(i)].y);
    if (closing && closeMode == 2) {
      c.LineTo(apex.x, apex.y);
      c.LineTo(q[0].x, q[0].y);
    }
  };
  // Filling takes two passes: the trace is recorded in a path, then repeated with the clear brush
  // and the element's own pen. The fill colour sits in the second vertex, and the mask keeps its
  // low 24 bits.
  if (fill == 1 || picture) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(vertex(2).Param3) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    freerender::BeginPathOnTarget(kViewTarget);
    trace(100, true);
    // A picture keeps the closed path for its clip.
    if (picture) {
      // The finished path waits in the device for PicturePreview at the end; beginning another
      // path before that would discard it.
      c.CloseFigure();
      c.EndPath();
    } else {
      freerender::FillPathOnTarget(kViewTarget);
    }
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    SetPreviewPenColor(p.w, p.index);
    SetPreviewPenStyle(e.LineStyle);
    trace(100, true);
  } else {
    // The cut-off ends the trace before the first sample right of it.
    int last = 100;
    // Param5 = 0 means no cut-off. With Param5 = 500 and samples 40 and 41 at sheet x 498 and 503,
    // last becomes 40; if sample 0 already lies to the right, last is -1 and nothing is traced.
    // The search stops at the first crossing, so a curve that turns back is not resumed.
    if (e.Param5 != 0)
      for (int i = 0; i <= 100; ++i)
        if (e.Param5 < sx[static_cast<size_t>(i)]) {
          last = i - 1;
          break;
        }
    // The lines through the apex join the two ends of the curve, so they need a trace that reached
    // sample 100.
    if (last >= 0) trace(last, last == 100);
    // Two samples must be left, because the end symbol reads q[last - 1].
    if (e.X2 > 0 && last >= 1) {
      // End symbols on the first two and the last two samples drawn.
      const freedata::FreeDataElement& second = vertex(2);
      const int size = LengthX(p.w, second.X2), shape = e.Y2, angle = second.Y2;
      // The flag is shared state, so it is set anew before the symbols. The quotient is 1 for a
      // LineStyle from 100000000 to 199999999.
      freerender::Render.FilledArrowFlag = second.LineStyle / 100000000 == 1 ? 1 : 0;
      const gdi::Point A1 = q[0], A2 = q[1], B1 = q[static_cast<size_t>(last - 1)], B2 = q[static_cast<size_t>(last)];
      auto symbol = [&](gdi::Point a, gdi::Point b, int end, int sz) {
        freedims::PaintDimension(kDimensionDevice, a.x, a.y, b.x, b.y, end, shape, sz, angle, 1, 0, 0, 0, 0);
      };
      // Code 4 pairs the normal start symbol with end kind 4 at size 0; codes above 4 draw no
      // symbol.
      switch (e.X2) {
        case 1: symbol(A1, A2, 1, size); break;
        case 2: symbol(B1, B2, 2, size); break;
        case 3: symbol(A1, A2, 1, size), symbol(B1, B2, 2, size); break;
        case 4: symbol(A1, A2, 1, size), symbol(B1, B2, 4, 0); break;
        default: break;
      }
    }
  }
  // Strokes on every sample piece along the whole curve, the piece's
  // number choosing them.
  const ShadowDigits d = DigitsOf(e.Param4);
  // Param4 = 0 gives no strokes. Piece i runs from sample i - 1 to sample i, so i starts at 1.
  if (e.Param4 > 1 && !picture)
    for (int i = 1; i <= 100; ++i) {
      const gdi::Point a = q[static_cast<size_t>(i - 1)], b = q[static_cast<size_t>(i)];
      freerender::DrawCurveTicks(kViewTarget, i, a.x, a.y, b.x, b.y, d.length, d.density, d.slope, d.reverse);
    }
  if (picture) PicturePreview(p, freerender::PictureShape::Path, fill == 17);
}

// ------------------------------------------------------------ Bezier curves and cloud lines

namespace {

// A vertex in preview pixels by the rounded form of the preview conversion.
gdi::Point RoundedPreviewPoint(int w, int64_t x, int64_t y) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  // The product is kept as an integer and divided in double afterwards, so no fraction is lost
  // before the rounding.
  const int64_t px = Fit(Fit(x - m.PrintRangeOriginX) * RatioOf(w) * 10);
  const int64_t py = Fit(Fit(y - m.PrintRangeOriginY) * RatioOf(w) * 10);
  // The offset is added after the rounding, unlike in the spline's conversion, and ties can
  // differ: a term of 2.5 with offset 1 gives 1 + 2 = 3 here, but llrint(3.5) = 4 there.
  return {Fit(m.PreviewOffsetX + std::llrint(static_cast<double>(px) / 10000.0 * m.PreviewFactorX / 10000.0)),
          Fit(m.PreviewOffsetY + std::llrint(static_cast<double>(py) / 10000.0 * m.PreviewFactorY / 10000.0))};
}

// The chain of cubic segments from vertex `index` on: mode 0 the curve
// (MoveTo/LineTo, so it also builds an open path), mode 2 its arrow ends,
// mode 3 its shadow strokes (on the chord of every even and odd sample).
void DrawBezierPreview(const Element& p, int mode) {
  const freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  const int n = static_cast<int>(std::clamp<int64_t>(p.e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  // One segment needs four points, so chains of two or three vertices, which CurveBranch lets
  // through, draw nothing.
  if (n < 4) return;
  gdi::Canvas& c = *p.c;
  // Counts from 0, unlike the lambda of the same name in the branches: vertex(0) is the element at
  // p.index.
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k); };
  auto point = [&](int k) { return RoundedPreviewPoint(p.w, vertex(k).X1, vertex(k).Y1); };
  // Mirrored control points double a coordinate, which may leave the int range, so the segments
  // work in 64 bits.
  struct P64 {
    int64_t x, y;
  };
  auto p64 = [](gdi::Point q) { return P64{q.x, q.y}; };
  std::array<gdi::Point, 4> ends{};  // samples 0 and 1 of the first segment, 99 and 100 of the last
  const ShadowDigits strokes = DigitsOf(vertex(0).Param4);
  // Start of the current stroke chord. Odd samples draw from it, giving the chords 0-1, 2-3 and so
  // on to 98-99, 50 in a segment.
  gdi::Point even{};
  bool first = true;
  // Samples one cubic from a to d with the control points b and cc. With `counts` false the
  // samples leave `ends` alone, so the end arrow stays at the last stored vertex when the chain is
  // closed.
  auto segment = [&](P64 a, P64 b, P64 cc, P64 d, bool counts) {
    for (int j = 0; j <= 100; ++j) {
      const double t = j / 100.0, u = 1 - t;
      const gdi::Point s{
          Fit(std::llrint(u * u * u * a.x + 3 * t * u * u * b.x + 3 * t * t * u * cc.x + t * t * t * d.x)),
          Fit(std::llrint(u * u * u * a.y + 3 * t * u * u * b.y + 3 * t * t * u * cc.y + t * t * t * d.y))};
      if (mode == 0) {
        // Later segments begin with a LineTo onto the point already reached; another MoveTo would
        // split the path into separate figures.
        if (first && j == 0) c.MoveTo(s.x, s.y);
        else c.LineTo(s.x, s.y);
      } else if (mode == 3) {
        if (j % 2 == 0) even = s;
        else
          freerender::DrawCurveTicks(kViewTarget, 0, even.x, even.y, s.x, s.y, strokes.length, strokes.density,
                                     strokes.slope, strokes.reverse);
      } else if (counts) {
        if (first && j <= 1) ends[static_cast<size_t>(j)] = s;
        if (j == 99) ends[2] = s;
        if (j == 100) ends[3] = s;
      }
    }
    first = false;
  };
  P64 P2 = p64(point(2)), P3 = p64(point(3));
  segment(p64(point(0)), p64(point(1)), P2, P3, true);
  // Each further segment takes two vertices, its second control point and its end. Six vertices
  // give two segments, from vertices 0 to 3 and then 4 and 5; a seventh has no partner and is
  // ignored.
  for (int m = 2; 2 * m + 1 < n; ++m) {
    // The missing control point is the previous one mirrored about the joint, which keeps the
    // curve smooth there: P2 = (10, 0) and P3 = (20, 5) give P1 = (30, 10).
    const P64 P1{2 * P3.x - P2.x, 2 * P3.y - P2.y};
    const P64 N2 = p64(point(2 * m)), N3 = p64(point(2 * m + 1));
    segment(P3, P1, N2, N3, true);
    P2 = N2, P3 = N3;
  }
  const freedata::FreeDataElement& v0 = vertex(0);
  const freedata::FreeDataElement& v1 = vertex(1);
  const int closing = vertex(2).Param3;
  if (closing == 1) {
    const P64 P1{2 * P3.x - P2.x, 2 * P3.y - P2.y};
    // The first control point mirrored about the start, in sheet units before the conversion, so
    // that the closing segment arrives in the direction in which the curve leaves.
    const P64 M = p64(RoundedPreviewPoint(p.w, 2 * int64_t{v0.X1} - v1.X1, 2 * int64_t{v0.Y1} - v1.Y1));
    segment(P3, P1, M, p64(point(0)), false);
  }
  // These straight lines belong to the outline alone; mode 3 puts no strokes on them.
  if (mode == 0 && closing == 2) {
    const gdi::Point A = RoundedPreviewPoint(p.w, vertex(2).X2, vertex(2).Y2), O = point(0);
    c.LineTo(A.x, A.y);
    c.LineTo(O.x, O.y);
  }
  if (mode != 2) return;
  const int size = LengthX(p.w, v1.X2), shape = v0.Y2, angle = v1.Y2;
  freerender::Render.FilledArrowFlag = v1.LineStyle / 100000000 == 1 ? 1 : 0;
  auto symbol = [&](gdi::Point a, gdi::Point b, int end, int sz) {
    freedims::PaintDimension(kDimensionDevice, a.x, a.y, b.x, b.y, end, shape, sz, angle, 1, 0, 0, 0, 0);
  };
  const int code = v0.X2;
  // Code 3 passes the first two tests, code 4 the first and the last.
  if (code == 1 || code == 3 || code == 4) symbol(ends[0], ends[1], 1, size);
  if (code == 2 || code == 3) symbol(ends[2], ends[3], 2, size);
  if (code == 4) symbol(ends[2], ends[3], 4, 0);
}

// The bulge of the chord S -> E: its circle's box, on the left of travel.
struct Bulge {
  int l, t, r, b;
};
// The chord is the circle's diameter. S = (0, 0) and E = (6, 8) give length 10, r = 5, centre (3,
// 4) and the box (-2, -1) to (8, 9). Which half is drawn depends on the order of the end points
// handed to the arc call.
Bulge BulgeOf(gdi::Point S, gdi::Point E) {
  const int64_t dx = int64_t{E.x} - S.x, dy = int64_t{E.y} - S.y;
  const int64_t r = std::llrint(std::sqrt(static_cast<double>(dx * dx + dy * dy)) / 2.0);
  const int64_t cx = (int64_t{S.x} + E.x) / 2, cy = (int64_t{S.y} + E.y) / 2;
  return {Fit(cx - r), Fit(cy - r), Fit(cx + r), Fit(cy + r)};
}

// Strokes along the bulge of S -> E from S round to E.
void BulgeShadows(const Element& p, gdi::Point S, gdi::Point E, const ShadowDigits& d) {
  const int64_t dx = int64_t{E.x} - S.x, dy = int64_t{E.y} - S.y;
  int64_t r = std::llrint(std::sqrt(static_cast<double>(dx * dx + dy * dy)) / 2.0);
  // The step below divides by r, so coinciding points count as radius 1.
  if (r < 1) r = 1;
  const int64_t cx = (int64_t{S.x} + E.x) / 2, cy = (int64_t{S.y} + E.y) / 2;
  // The angle from the centre to S with y pointing up. For S = (0, 0) and E = (10, 0) it is pi;
  // the loop lowers it through pi / 2, above the chord, to 0 at E.
  const double a0 = std::atan2(static_cast<double>(dy), static_cast<double>(S.x - E.x));
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t r10 = RatioOf(p.w) * 10;
  // Degrees between strokes; a small circle gets fewer. With r = 50, ratio 100, factor 10000 and
  // density 5 it is 5 * (10 + 1) = 55, so strokes stand at 0, 55, 110 and 165. The density must
  // stay below 10, or the loop would not advance.
  const int64_t step = (10 - d.density) * (5000 / r * RatioOf(p.w) * 10 * m.PreviewFactorX / 10000 / 10000 + 1);
  for (int64_t t = 0; t <= 180; t += step) {
    const double ang = a0 - static_cast<double>(t) * std::numbers::pi / 180;
    const int64_t qx = std::llrint(std::cos(ang) * static_cast<double>(r)) + cx;
    const int64_t qy = cy - std::llrint(std::sin(ang) * static_cast<double>(r));
    // Slope 5 without reverse points along the radius towards the centre; each unit away from 5
    // turns the stroke by 10 degrees, and reverse = 1 by half a turn.
    const double phi = (d.slope - 5) * std::numbers::pi / 18 + ang + d.reverse * std::numbers::pi;
    const int64_t dX = std::llrint(std::cos(phi) * d.length * 100.0) * r10 / 10000 * m.PreviewFactorX / 10000;
    const int64_t dY = std::llrint(std::sin(phi) * d.length * 100.0) * r10 / 10000 * m.PreviewFactorY / 10000;
    Stroke(*p.c, qx, qy, qx - dX, qy + dY);
  }
}

}  // namespace

// Kind 12 goes to DrawBezierPreview, once for each pass; other kinds are drawn here as cloud lines
// with a half circle on each chord.
void CurveBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  const int fill = e.Param3;
  const bool picture = fill == 16 || fill == 17;
  if (n < 2 || (!picture && e.Param4 == 1) || e.Param1 != 1) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  const int closing = n >= 3 ? vertex(3).Param3 : 0;
  const bool filled = fill == 1 || picture;
  // A picture keeps the fill path closed for its clip, drawn last.
  auto endFill = [&] {
    if (picture) {
      c.CloseFigure();
      c.EndPath();
    } else {
      freerender::FillPathOnTarget(kViewTarget);
    }
  };
  if (e.Kind == 12) {
    if (filled) {
      c.SetBrushColor(static_cast<gdi::ColorRef>(vertex(2).Param3) & 0xFFFFFFu);
      c.SetBrushStyle(gdi::BrushStyle::Solid);
      freerender::BeginPathOnTarget(kViewTarget);
      DrawBezierPreview(p, 0);
      endFill();
      c.SetBrushStyle(gdi::BrushStyle::Clear);
      SetPreviewPenColor(p.w, p.index);
      SetPreviewPenStyle(e.LineStyle);
    }
    DrawBezierPreview(p, 0);
    // End symbols go on unfilled curves, while shadow strokes may lie on filled ones too.
    if (!filled && e.X2 > 0) DrawBezierPreview(p, 2);
    if (e.Param4 > 1 && !picture) DrawBezierPreview(p, 3);
    if (picture) PicturePreview(p, freerender::PictureShape::Path, fill == 17);
    return;
  }
  std::vector<gdi::Point> P;
  P.reserve(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k)
    P.push_back({Fit(PreviewX(p.w, vertex(k).X1)), Fit(PreviewY(p.w, vertex(k).Y1))});
  const gdi::Point A = n >= 3 ? gdi::Point{Fit(PreviewX(p.w, vertex(3).X2)), Fit(PreviewY(p.w, vertex(3).Y2))}
                              : gdi::Point{0, 0};
  auto at = [&](int k) { return P[static_cast<size_t>(k - 1)]; };
  if (filled) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(vertex(2).Param3) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    freerender::BeginPathOnTarget(kViewTarget);
    // The path runs from the last vertex back to the first. GDI arcs go counterclockwise by
    // default, so a bulge on the left of S -> E is drawn from E to S; walking forwards, ArcTo
    // would first add a line across the chord.
    c.MoveTo(at(n).x, at(n).y);
    for (int k = n - 1; k >= 1; --k) {
      const Bulge b = BulgeOf(at(k), at(k + 1));
      c.ArcTo(b.l, b.t, b.r, b.b, at(k + 1).x, at(k + 1).y, at(k).x, at(k).y);
    }
    // The path now stands at the first vertex; this arc leads from there back to vertex n, where
    // the path began.
    if (closing == 1) {
      const Bulge b = BulgeOf(at(n), at(1));
      c.ArcTo(b.l, b.t, b.r, b.b, at(1).x, at(1).y, at(n).x, at(n).y);
    } else if (closing == 2) {
      c.LineTo(A.x, A.y);
      c.LineTo(at(n).x, at(n).y);
    }
    endFill();
  }
  if (filled) {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    SetPreviewPenColor(p.w, p.index);
    SetPreviewPenStyle(e.LineStyle);
  }
  // Arc neither uses nor moves the current position, so the pen still stands at the first vertex
  // when close mode 2 draws its lines from there through A to the last.
  c.MoveTo(at(1).x, at(1).y);
  for (int k = 2; k <= n; ++k) {
    const Bulge b = BulgeOf(at(k - 1), at(k));
    c.Arc(b.l, b.t, b.r, b.b, at(k).x, at(k).y, at(k - 1).x, at(k - 1).y);
  }
  if (closing == 1) {
    const Bulge b = BulgeOf(at(n), at(1));
    c.Arc(b.l, b.t, b.r, b.b, at(1).x, at(1).y, at(n).x, at(n).y);
  } else if (closing == 2) {
    c.LineTo(A.x, A.y);
    c.LineTo(at(n).x, at(n).y);
  }
  if (e.Param4 > 1 && !picture) {
    const ShadowDigits d = DigitsOf(e.Param4);
    for (int k = 2; k <= n; ++k) BulgeShadows(p, at(k - 1), at(k), d);
    if (closing == 1) BulgeShadows(p, at(n), at(1), d);
  }
  if (picture) PicturePreview(p, freerender::PictureShape::Path, fill == 17);
}

// Hatched Bezier curves and cloud lines: background, the hatch inside the
// area the curve and its closing chord bound, the thin outline.
void HatchedCurveBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2 || e.Param4 == 1 || e.Param1 != 1) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  const int closing = n >= 3 ? vertex(3).Param3 : 0;
  std::vector<gdi::Point> P;
  gdi::Point A{0, 0};
  // Kinds 158 and 171 get their points elsewhere, so P stays empty for them and trace must return
  // before it reads P[0].
  if (e.Kind == 159) {
    P.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) P.push_back({Fit(PreviewX(p.w, vertex(k).X1)), Fit(PreviewY(p.w, vertex(k).Y1))});
    if (n >= 3) A = {Fit(PreviewX(p.w, vertex(3).X2)), Fit(PreviewY(p.w, vertex(3).Y2))};
  }
  // A bulge as 19 points clockwise from S to E in steps of 10 degrees.
  std::vector<gdi::Point> bulgePoints;
  auto bulge = [&](gdi::Point S, gdi::Point E) {
    // Emptied for each chord, so that the previous bulge is not traced again.
    bulgePoints.clear();
    freerender::detail::CloudBumpPoints(S, E, bulgePoints);
    for (const gdi::Point& q : bulgePoints) c.LineTo(q.x, q.y);
  };
  std::optional<SplineTrace> spline;
  // Sampled once up front, because trace is handed to two routines below and the fit borrows
  // shared state.
  if (e.Kind == 158) spline = PreviewSplineSamples(p, n, closing);
  // Has to give the same figure whenever it is called: it starts with its own MoveTo and leaves
  // pen and brush alone.
  auto trace = [&] {
    if (e.Kind == 171) {
      DrawBezierPreview(p, 0);
      return;
    }
    if (spline) {
      const std::array<gdi::Point, 101>& q = spline->q;
      c.MoveTo(q[0].x, q[0].y);
      for (size_t i = 1; i < q.size(); ++i) c.LineTo(q[i].x, q[i].y);
      if (closing == 2) {
        c.LineTo(spline->apex.x, spline->apex.y);
        c.LineTo(q[0].x, q[0].y);
      }
      return;
    }
    c.MoveTo(P[0].x, P[0].y);
    for (int k = 1; k < n; ++k) bulge(P[static_cast<size_t>(k - 1)], P[static_cast<size_t>(k)]);
    if (closing == 1) bulge(P[static_cast<size_t>(n - 1)], P[0]);
    if (closing == 2) {
      c.LineTo(A.x, A.y);
      c.LineTo(P[0].x, P[0].y);
    }
  };
  // The background goes first, or it would cover the hatch.
  TracedBackground(p, trace);
  HatchTracedFigure(p, trace);
}

}  // namespace printrender
