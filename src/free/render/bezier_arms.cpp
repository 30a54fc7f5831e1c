// Bezier curves.
#include "free/render/bezier.h"

#include "block/sheet_pens.h"
#include "free/render/arm_support.h"
#include "free/render/curve_ticks.h"
#include "free/render/image_cutout.h"
#include "free/render/target_paths.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <cmath>

namespace freerender {

namespace {

// Turns a stored vertex chain into cubic segments of 101 sample pixels and draws them as outline,
// fill, dashes, arrowheads, ticks and marks. BezierSegments does the geometry, DrawBezierChain
// strokes it with a sheet canvas's current pen, and BezierArm sets up pen, brush and path around
// that call. The chain's settings are spread over its first vertices: arrow data in X2 and Y2 of
// vertices 1 and 2, closure and apex on vertex 3.
struct P2 {
  double x, y;
};

// Weights the points by the cubic Bernstein terms: at t = 0.5, x values 0, 0, 80, 80 give 40.
// Samples 0 and 100 are exactly the rounded a and d, so a segment starts on the pixel where the
// one before it ended.
BezierSamples Sample(P2 a, P2 b, P2 c, P2 d) {
  BezierSamples s{};
  for (int i = 0; i <= 100; ++i) {
    const double t = i / 100.0, u = 1 - t;
    const double x = u * u * u * a.x + 3 * t * u * u * b.x + 3 * t * t * u * c.x + t * t * t * d.x;
    const double y = u * u * u * a.y + 3 * t * u * u * b.y + 3 * t * t * u * c.y + t * t * t * d.y;
    s[static_cast<size_t>(i)] = {detail::R(x), detail::R(y)};
  }
  return s;
}

int ChainCount(int s, int index) {
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = st.ElementCount[static_cast<size_t>(s)];
  return freedata::ChainRunLength(s, index, count);
}

}  // namespace

std::vector<BezierSamples> BezierSegments(const ArmDevice& d, int s, int index, int n) {
  std::vector<BezierSamples> out;
  const freedata::Store& st = freedata::FreeDataStore;
  if (n < 4) return out;
  auto map = [&](int64_t x, int64_t y) { return P2{static_cast<double>(d.X(x)), static_cast<double>(d.Y(y))}; };
  auto V = [&](int k) { const freedata::FreeDataElement& e = st.At(s, index + k - 1); return map(e.X1, e.Y1); };
  P2 p0 = V(1), p1 = V(2), p2 = V(3), p3 = V(4);
  out.push_back(Sample(p0, p1, p2, p3));
  // After the first four vertices each further pair adds a segment: n = 6 gives two, and n = 7
  // still two, as a lone last vertex is left out.
  for (int k = 6; k <= n; k += 2) {
    // The first control point is not stored: it is p2 mirrored in p3, so (30, 10) and (40, 20)
    // give (50, 30). It must be taken before p2 and p3 are overwritten.
    const P2 c1{2 * p3.x - p2.x, 2 * p3.y - p2.y};
    p0 = p3;
    p1 = c1;
    p2 = V(k - 1);
    p3 = V(k);
    out.push_back(Sample(p0, p1, p2, p3));
  }
  const int closure = st.At(s, index + 2).Param3;
  if (closure == 1) {
    const freedata::FreeDataElement& v1 = st.At(s, index);
    const freedata::FreeDataElement& v2 = st.At(s, index + 1);
    const P2 c1{2 * p3.x - p2.x, 2 * p3.y - p2.y};
    // Vertex 2 mirrored in vertex 1, so the curve comes back in the direction in which it left: X1
    // of 1000 and 1300 give 700. The doubling is done in 64 bits to avoid overflow.
    const P2 c2 = map(2 * int64_t{v1.X1} - v2.X1, 2 * int64_t{v1.Y1} - v2.Y1);
    out.push_back(Sample(p3, c1, c2, V(1)));
  }
  return out;
}

std::vector<BezierSamples> BezierSegments(int s, int index) {
  if (s < 1 || s > 4) return {};
  return BezierSegments(ScreenDevice(s), s, index, ChainCount(s, index));
}

void DrawBezierChain(int s, int index, int recordExtents) {
  RenderState& r = Render;
  // Reset before the early returns and even when recordExtents is 0, so a call that records
  // nothing leaves the minimum above the maximum.
  r.BezierExtents[0] = r.BezierExtents[1] = 10000000;
  r.BezierExtents[2] = r.BezierExtents[3] = 0;
  if (s < 1 || s > 4) return;
  gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)];
  if (!c) return;
  const std::vector<BezierSamples> segs = BezierSegments(s, index);
  if (segs.empty()) return;
  bool first = true;
  for (const BezierSamples& seg : segs)
    for (size_t i = 0; i < seg.size(); ++i) {
      const gdi::Point p = seg[i];
      if (recordExtents == 1) {
        r.BezierExtents[0] = std::min(r.BezierExtents[0], p.x);
        r.BezierExtents[1] = std::min(r.BezierExtents[1], p.y);
        r.BezierExtents[2] = std::max(r.BezierExtents[2], p.x);
        r.BezierExtents[3] = std::max(r.BezierExtents[3], p.y);
      }
      // One MoveTo for the whole chain keeps the segments a single figure, which a fill through an
      // open path needs.
      if (first) c->MoveTo(p.x, p.y), first = false;
      else c->LineTo(p.x, p.y);
    }
  const freedata::Store& st = freedata::FreeDataStore;
  const int n = ChainCount(s, index);
  // Closure 2 closes the curve with two straight lines, through the apex in X2 and Y2 of vertex 3
  // and back to vertex 1.
  if (n >= 3 && st.At(s, index + 2).Param3 == 2) {
    const freedata::FreeDataElement& v3 = st.At(s, index + 2);
    const sheets::SheetView& v = sheets::View(s);
    // At least 1, so the divisions below cannot divide by zero; with origin 1000 and divisor 10, a
    // coordinate of 5000 lands on pixel 400.
    const int z = std::max(1, v.ZoomDivisor);
    const freedata::FreeDataElement& v1 = st.At(s, index);
    c->LineTo(detail::N((int64_t{v3.X2} - v.OriginX) / z), detail::N((int64_t{v3.Y2} - v.OriginY) / z));
    c->LineTo(detail::N((int64_t{v1.X1} - v.OriginX) / z), detail::N((int64_t{v1.Y1} - v.OriginY) / z));
  }
}

}  // namespace freerender

namespace freerender::detail {

void BezierArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  if (e.Param1 != 1) return;
  const int count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(a.s)];
  const int n = freedata::ChainRunLength(a.s, a.index, count);
  if (n < 2) return;
  const int w6 = e.Param3;
  const bool cutout = w6 == 16 || w6 == 17;
  // Param4 of 1 suppresses the whole chain, marks included, but not a cut-out.
  if (!cutout && e.Param4 == 1) return;
  // Filled two-point chains are stored unfilled since they were read.
  const bool filled = (w6 == 1 && n >= 3) || cutout;
  const std::vector<BezierSamples> segs = BezierSegments(a.s, a.index);
  // Short chains use vertex 1 here; closure is then 0, so the apex made from it goes unused.
  const freedata::FreeDataElement& v3 = n >= 3 ? a.Vertex(3) : e;
  const int closure = n >= 3 ? v3.Param3 : 0;
  const gdi::Point apex{N(a.WX(v3.X2)), N(a.WY(v3.Y2))};
  if (filled) {
    // Flag 1 adds the fill; the outline after it is drawn for other flags as well.
    if (a.flag == 1) {
      if (a.mode == 0) {
        parts::SetTargetBrushColor(Background(), a.Target());
        block::SheetPens.SheetPenColorIndex = Background();
        PenCode(a, Background());
      } else {
        BrushCode(a, a.Vertex(2).Param3);
      }
      SetBrushStyleOnTarget(a.paths, 1);
      BeginPathOnTarget(a.paths);
      DrawBezierChain(a.s, a.index, 0);
      if (cutout) {
        a.c->CloseFigure();
        a.c->EndPath();
      } else {
        FillPathOnTarget(a.paths);
      }
    }
    SetBrushStyleOnTarget(a.paths, 0);
    if (a.mode == 0) block::SetSheetPenColor(7);
    else {
      PenCode(a, e.Color);
      // Mode 2 replaces the element's colour, so its pen must be set after PenCode.
      if (a.mode == 2) block::SetSheetPenColor(2);
    }
    DrawBezierChain(a.s, a.index, 0);
  } else if (a.DashKind() == 0) {
    DrawBezierChain(a.s, a.index, 0);
  } else {
    const int d = a.DashKind();
    // Strokes join samples 0 and 1, 2 and 3, up to 98 and 99; the steps skipped between them leave
    // the gaps.
    for (const BezierSamples& seg : segs)
      for (int i = 0; i <= 98; i += 2)
        Styled(a, seg[static_cast<size_t>(i)].x, seg[static_cast<size_t>(i)].y, seg[static_cast<size_t>(i + 1)].x,
               seg[static_cast<size_t>(i + 1)].y, d, 2);
    // segs is empty below four vertices, so the test on n must guard back().
    if (closure == 2 && n >= 4) {
      const gdi::Point end = segs.back()[100];
      Styled(a, end.x, end.y, apex.x, apex.y, d, 2);
      Styled(a, apex.x, apex.y, a.WX(e.X1), a.WY(e.Y1), d, 2);
    }
  }
  if (!filled && e.X2 > 0 && n >= 4) {
    const freedata::FreeDataElement& v2 = a.Vertex(2);
    // True for a LineStyle from 100000000 to 199999999; set before the PaintArrow calls.
    Render.FilledArrowFlag = v2.LineStyle / 100000000 == 1;
    const int kind = e.X2, shape = e.Y2, length = v2.X2, angle = v2.Y2;
    const BezierSamples& s1 = segs.front();
    if (kind == 1 || kind == 3 || kind == 4) PaintArrow(a, s1[0].x, s1[0].y, s1[1].x, s1[1].y, 1, shape, length, angle);
    // With an odd n the last vertex is not on the curve, so no end arrow is drawn. Below, at(1.0)
    // gives vertex n and at(0.99) the point that sets the arrow's direction.
    if (n % 2 == 0 && (kind == 2 || kind == 3 || kind == 4)) {
      // The end pair: the last four stored points as one cubic.
      const int64_t pts[4][2] = {{a.WX(a.Vertex(n - 3).X1), a.WY(a.Vertex(n - 3).Y1)},
                                 {a.WX(a.Vertex(n - 2).X1), a.WY(a.Vertex(n - 2).Y1)},
                                 {a.WX(a.Vertex(n - 1).X1), a.WY(a.Vertex(n - 1).Y1)},
                                 {a.WX(a.Vertex(n).X1), a.WY(a.Vertex(n).Y1)}};
      auto at = [&](double t) {
        const double u = 1 - t;
        const double x = u * u * u * pts[0][0] + 3 * t * u * u * pts[1][0] + 3 * t * t * u * pts[2][0] + t * t * t * pts[3][0];
        const double y = u * u * u * pts[0][1] + 3 * t * u * u * pts[1][1] + 3 * t * t * u * pts[2][1] + t * t * t * pts[3][1];
        return gdi::Point{R(x), R(y)};
      };
      const gdi::Point e1 = at(0.99), e2 = at(1.0);
      if (kind == 2 || kind == 3) PaintArrow(a, e1.x, e1.y, e2.x, e2.y, 2, shape, length, angle);
      if (kind == 4) PaintArrow(a, e1.x, e1.y, e2.x, e2.y, 4, shape, 0, angle);
    }
  }
  if (e.Param4 >= 2 && w6 != 10 && w6 != 11 && !cutout) {
    // For 12345, A is 5, B 4, C 3 and D 1; the thousands digit is not used.
    const int t = e.Param4, A = t % 10, B = (t / 10) % 10, C = (t / 100) % 10, D = t / 10000;
    for (const BezierSamples& seg : segs)
      for (int i = 0; i <= 98; i += 2)
        DrawCurveTicks(a.s, 0, seg[static_cast<size_t>(i)].x, seg[static_cast<size_t>(i)].y,
                       seg[static_cast<size_t>(i + 1)].x, seg[static_cast<size_t>(i + 1)].y, A, B, C, D);
  }
  // Runs only with flag 1, the case in which the path was built above.
  if (cutout && a.flag == 1) {
    if (w6 == 16) DrawImageInShape(a.s, 0, a.index);
    else DrawImageOutsideShape(a.s, 0, a.index);
  }
  if (!a.Marks()) return;
  for (int k = 1; k <= n; ++k) Mark(a, a.WX(a.Vertex(k).X1), a.WY(a.Vertex(k).Y1));
  // Marks the mirrored control points too, which are computed and not stored: for n = 8 those that
  // follow vertices 4 and 6.
  for (int k = 4; k < n; k += 2) {
    const freedata::FreeDataElement& vk = a.Vertex(k);
    const freedata::FreeDataElement& vp = a.Vertex(k - 1);
    Mark(a, a.WX(2 * int64_t{vk.X1} - vp.X1), a.WY(2 * int64_t{vk.Y1} - vp.Y1));
  }
  if (closure == 2) Mark(a, apex.x, apex.y);
}

}  // namespace freerender::detail
