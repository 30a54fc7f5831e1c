// Hatched rectangles, rounded rectangles, circles and ellipses, and the
// filled and hatched polylines, with the fill and hatch steps every filled
// and hatched kind shares. The hatch motifs are painted by the dimensions
// and hatching subsystem through Hook.PaintHatchPattern: until it is
// installed the background, clip and outline are drawn and no motif.
#include "free/paint/hatch_painter.h"
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/polyline_chains.h"
#include "free/geometry/rotated_shapes.h"
#include "model/spline.h"
#include "free/render/bezier.h"
#include "free/render/hatching.h"
#include "free/render/render_hooks.h"
#include "free/render/target_paths.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_transform.h"
#include "parts/target_pens.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace freerender {

// Widths grow as the zoom divisor falls and never go below one pixel: WidthIndex 5 gives 8 at
// divisor 4 (7.5 rounded to even), and WidthIndex 1 at divisor 20 gives 1. It does nothing for
// targets other than sheets 1 to 4 or when zoomed widths are off.
void SetScaledElementPenWidth(int s, int index) {
  if (!app::Live.ZoomedLineWidth || s < 1 || s > 4) return;
  gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)];
  if (!c) return;
  const int zoom = std::max(1, sheets::View(s).ZoomDivisor);
  const int w = freedata::FreeDataStore.Get(s, index).WidthIndex;
  c->SetPenWidth(std::max(1, static_cast<int>(std::nearbyint(w * 6.0 / zoom))));
}

void SetSurfacePenRGB(int32_t colour, int s) {
  if (s < 1 || s > 4) return;
  if (gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)])
    c->SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
}

// Splits the code from the right into two, two, two and one digits and the rest: 13451203 gives 3,
// 12, 45, 3 and 1. The values are listed in the member order of HatchFields, so the two must
// change together.
HatchFields DecodeHatchCode(int32_t code) {
  return {code % 100, (code % 10000) / 100, (code % 1000000) / 10000, (code % 10000000) / 1000000, code / 10000000};
}

// Pattern 1 is drawn in the background colour. With the code for no background there is no colour
// to use, so it becomes pattern 0.
int PaintedPattern(int pattern, int32_t background) { return pattern == 1 && background == 20000000 ? 0 : pattern; }

void SetSolidPatternPen(gdi::Canvas& c, int pattern, int32_t background) {
  if (pattern == 1) c.SetPenColor(static_cast<gdi::ColorRef>(background) & 0xFFFFFFu);
}

}  // namespace freerender

namespace freerender::detail {

namespace {

// The value lies above 16777215, the largest plain RGB value, so it cannot be mistaken for one.
constexpr int32_t kNoBackground = 20000000;

// The outline pen after a fill or hatch; rgb: the hatched kinds take word
// 9 as a plain RGB value.
void FilledOutlinePen(const Arm& a, bool rgb) {
  const freedata::FreeDataElement& e = *a.e;
  SetScaledElementPenWidth(a.s, a.index);
  auto lineColour = [&] {
    if (rgb) SetSurfacePenRGB(e.Color, a.s);
    else PenCode(a, e.Color);
  };
  const bool preset = Render.PenColorPreset;
  if (preset) {
    if (a.mode == 0) PenIndex(a, 7);
    else if (e.State > 0) PenIndex(a, 2);
    else lineColour();
  } else if (a.mode != 0 && e.Color != 0xFFFFFF) {
    lineColour();
  }
  // This runs after the preset choice and overrides it: a State above 0 keeps index 2 only if
  // SelectionState is at least 2 or the element is white.
  if (freeinput::Free.SelectionState < 2 && a.mode != 0 && e.Color != 0xFFFFFF) lineColour();
  if (e.Color == 0xFFFFFF && !(preset && a.mode != 0 && e.State > 0)) block::SetSheetPenColor(7);
}

// The hatch step with a box outline given by `outline` (drawing it with
// the canvas's current pen and brush) and its clip region.
// How a hatched kind builds its hatch rectangle from its box.
struct HatchGeometry {
  int margin = 0;         // widening of the box with no pattern rotation
  int recordMargin = 0;   // widening recorded in LastHatchRect with no rotation
  int rotatedMargin = 0;  // extra widening of the rotated form
  bool alwaysRotated = false;  // the rotated form whatever the rotation
  bool boxFromClip = false;    // the box is the visible part of the clip region
  bool eraseInBackground = false;  // erase paints the background in the sheet colour, not white
};

// Works in a fixed order: background, clip, motif, clip released, outline. The outline callable
// may run three times in one call, for the background, the clip path and the final stroke, so it
// must leave nothing changed behind it. With traceClipAsPath the clip argument is not used,
// because the region is built from the traced path.
template <class Outline>
void HatchStep(const Arm& a, int64_t L, int64_t T, int64_t Rr, int64_t B, const HatchGeometry& g,
               const gdi::Region& clip, Outline&& outline, bool traceClipAsPath) {
  const freedata::FreeDataElement& e = *a.e;
  // Erasing changes the recorded colour index on the way, so it is kept here and put back as the
  // last step.
  const int keptColor = block::SheetPens.SheetPenColorIndex;
  const parts::OutputTarget t = a.Target();
  if (e.LineStyle != kNoBackground) {
    SetBrushStyleOnTarget(a.paths, 1);
    parts::SetTargetPenColorCode(0xFFFFFF, t);
    parts::SetTargetBrushColor(e.LineStyle, t);
    if (a.mode == 0 && g.eraseInBackground) {
      parts::SetTargetBrushColor(Background(), t);
      block::SheetPens.SheetPenColorIndex = Background();
      parts::SetTargetPenColorCode(Background(), t);
    } else if (a.mode == 0) {
      parts::SetTargetBrushColorIndex(7, t);
    }
    if (traceClipAsPath) {
      BeginPathOnTarget(a.paths);
      outline();
      FillPathOnTarget(a.paths);
    } else {
      outline();
    }
  }
  SetBrushStyleOnTarget(a.paths, 0);
  parts::SetTargetPenColorCode(e.Color, t);
  Render.HatchPatternColor = e.Color;
  if (a.mode == 0) block::SetSheetPenColor(7);
  gdi::Region region = clip;
  if (traceClipAsPath) {
    BeginPathOnTarget(a.paths);
    outline();
    // An open chain has to be closed before the path ends. Turning the path into a region uses the
    // path up, which is why the shape is traced again for the outline.
    a.c->CloseFigure();
    a.c->EndPath();
    region = a.c->PathToRegion();
  }
  a.c->SelectClipRgn(region);
  const HatchFields h = DecodeHatchCode(e.Param3);
  if (h.pattern == 1) parts::SetTargetPenColorCode(e.LineStyle, t);
  // The clip must already be selected here, since the box is read back from it. Callers with this
  // flag may pass corners that hold no real extent.
  if (g.boxFromClip) {
    const gdi::Rect box = a.c->GetClipBox();
    L = box.left, T = box.top, Rr = box.right, B = box.bottom;
  }
  int64_t l = L - g.margin, tp = T - g.margin, r = Rr + g.margin, b = B + g.margin;
  int64_t rl = L - g.recordMargin, rt = T - g.recordMargin, rr = Rr + g.recordMargin, rb = B + g.recordMargin;
  // A turned motif needs a larger rectangle to reach the corners of the shape. The box grows by
  // half its width along its longer direction and by its full width along the other: 0,0 to
  // 400,200 with m = 0 becomes -200,-400 to 600,600. The recorded rectangle is then the same as
  // the painted one.
  if (h.rotation != 0 || g.alwaysRotated) {
    const int64_t hw = (Rr - L) / 2, m = g.rotatedMargin;
    if (B - T <= Rr - L) l = L - m - hw, tp = T - m - 2 * hw, r = Rr + m + hw, b = B + m + 2 * hw;
    else l = L - m - 2 * hw, tp = T - m - hw, r = Rr + m + 2 * hw, b = B + m + hw;
    rl = l, rt = tp, rr = r, rb = b;
  }
  RenderState& rs = Render;
  rs.LastHatchRect[0] = N(rl), rs.LastHatchRect[1] = N(rt), rs.LastHatchRect[2] = N(rr), rs.LastHatchRect[3] = N(rb);
  freepaint::PaintHatchPattern(a.s, a.hatch, PaintedPattern(h.pattern, e.LineStyle), h.spacing, h.width, h.rotation,
                               N(l), N(tp), N(r), N(b));
  // The clip is opened to the whole canvas again; otherwise the outline and the elements drawn
  // later would be cut to this shape.
  a.c->SelectClipRgn(gdi::Region::FromRect(0, 0, a.W, a.H));
  SetBrushStyleOnTarget(a.paths, 0);
  FilledOutlinePen(a, true);
  if (h.pattern == 1 && a.mode == 0) {
    block::SetSheetPenColor(7);
    parts::SetTargetBrushColorIndex(7, t);
  }
  if (h.outline == 1) {
    parts::SetScaledPenWidth(h.width, t);
    // A clear brush keeps the outline from painting over the motif just drawn.
    a.c->SetBrushStyle(gdi::BrushStyle::Clear);
    outline();
  }
  block::SetSheetPenColor(keptColor);
}

}  // namespace

// Kind 153 is a rectangle, 154 a rounded one, and the rest are drawn as ellipses. Clip and outline
// are built from the same corners, with the same extra pixel at right and bottom, so the motif
// ends at the drawn edge. These shapes have ready regions, so no path is traced.
void HatchedBoxArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const int64_t cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  const int k = e.Kind;
  const int cw = e.Param1 / a.zoom, ch = e.Param2 / a.zoom;
  gdi::Region clip;
  if (k == 153) clip = gdi::Region::FromRect(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1));
  else if (k == 154) clip = gdi::Region::FromRoundRect(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1), cw, ch);
  else clip = gdi::Region::FromEllipse(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1));
  auto outline = [&] {
    if (k == 153) a.c->RoundRect(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1), 1, 1);
    else if (k == 154) a.c->RoundRect(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1), cw, ch);
    else a.c->Ellipse(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1));
  };
  HatchStep(a, X1, Y1, X2, Y2, HatchGeometry{}, clip, outline, false);
  if (!a.Marks()) return;
  if (k == 153 || k == 154) {
    const int64_t pts[9][2] = {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}, {cx, Y1}, {cx, Y2}, {X1, cy}, {X2, cy}, {cx, cy}};
    for (const auto& p : pts) Mark(a, p[0], p[1]);
    if (k == 154) Mark(a, X1 + cw / 2, Y1 + ch / 2);
  } else {
    Mark(a, cx, Y1), Mark(a, cx, Y2), Mark(a, X1, cy), Mark(a, X2, cy), Mark(a, cx, cy);
    // Kinds drawn as ellipses, except 155, get one more mark on the curve at 60 degrees: with half
    // axes 100 and 50 it lies 50 right of and 43 above the centre.
    if (k != 155)
      Mark(a, cx + R(std::cos(std::numbers::pi / 3) * ((X2 - X1) / 2)),
           cy - R(std::sin(std::numbers::pi / 3) * ((Y2 - Y1) / 2)));
  }
}

void FilledChainArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  // The element with Param1 equal to 1 draws the whole chain, so the other vertices return here
  // and do not paint it again.
  if (e.Param1 != 1 || e.Param4 == 1) return;
  const int count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(a.s)];
  const int n = freedata::ChainRunLength(a.s, a.index, count);
  // Two vertices are the least that make a line. The check also guarantees the second vertex,
  // whose Param3 is read for the fill colour below.
  if (n < 2) return;
  const int k = e.Kind;
  const bool hatched = k == 157 || k == 170;
  const int32_t radius = k == 170 ? e.Param4 : k == 157 ? 0 : e.Param3;
  const bool rotated = ((k == 109 && e.Param3 != 0) || k == 170) && e.Param5 != 0;
  const bool rounded = radius != 0 && k != 157;
  // The closing rule is stored in the third vertex, so a chain of two has none. A value of 1 joins
  // the last vertex to the first.
  const int closure = n >= 3 ? a.Vertex(3).Param3 : 0;
  // Turning centre.
  int64_t cx = 0, cy = 0;
  if (rotated) {
    bool fromGroup = false;
    freedata::Groups& g = freedata::GroupTable;
    if (e.State > 0 && e.GroupNo > 0 && e.GroupNo < freedata::GroupLimit && g.Allocated()) {
      const std::string& chain = g.At(e.GroupNo, a.s).Chain;
      // The group chain is read as text with a three digit number at its end: "005012" gives group
      // 12. Testing for digits first keeps stoi from throwing, and the range test keeps the number
      // inside the table.
      if (chain.size() >= 3 && chain.substr(chain.size() - 3).find_first_not_of("0123456789") == std::string::npos) {
        const int gn = std::stoi(chain.substr(chain.size() - 3));
        if (gn >= 1 && gn < freedata::GroupLimit) {
          const freedata::TPdata& p = g.At(gn, a.s);
          cx = (int64_t{p.MinX} + p.MaxX) / 2;
          cy = (int64_t{p.MinY} + p.MaxY) / 2;
          fromGroup = true;
        }
      }
    }
    // Without a usable group the chain turns about the mean of its vertices, in sheet units like
    // the group's box centre.
    if (!fromGroup) {
      for (int v = 1; v <= n; ++v) cx += a.Vertex(v).X1, cy += a.Vertex(v).Y1;
      cx /= n;
      cy /= n;
    }
  }
  const int64_t wcx = a.WX(cx), wcy = a.WY(cy);
  const double ang = e.Param5 * std::numbers::pi / 180;
  // The buffer is kept between calls to save allocations. The lambdas below read it, so nothing
  // they call may run this arm again.
  static std::vector<gdi::Point> pts;
  pts.resize(static_cast<size_t>(n));
  for (int v = 1; v <= n; ++v) {
    int64_t px = a.WX(a.Vertex(v).X1), py = a.WY(a.Vertex(v).Y1);
    if (rotated) {
      // The turn is done with y pointing up, then flipped back to window pixels: a point 100 to
      // the right of the centre at 90 degrees ends 100 above it.
      const double dx = static_cast<double>(px - wcx), dy = static_cast<double>(wcy - py);
      px = wcx + R(dx * std::cos(ang) - dy * std::sin(ang));
      py = wcy - R(dx * std::sin(ang) + dy * std::cos(ang));
    }
    pts[static_cast<size_t>(v - 1)] = {N(px), N(py)};
  }
  auto chainRoutine = [&] {
    // Kind 170 keeps its radius in word 7: the chain routines read word 6.
    const int32_t keep = e.Param3;
    if (k == 170) e.Param3 = radius;
    if (rotated) freegeom::DrawRotatedPolylineChain(static_cast<freegeom::ChainDevice>(a.chain), a.s, a.index, e.Param5, N(cx), N(cy));
    else freegeom::DrawPolylineChain(a.s, a.index);
    // For kind 170 this word is the hatch code, and HatchStep decodes it after tracing the shape,
    // so it must be back before this returns.
    e.Param3 = keep;
  };
  auto plain = [&] {
    a.c->MoveTo(pts[0].x, pts[0].y);
    for (int v = 1; v < n; ++v) a.c->LineTo(pts[static_cast<size_t>(v)].x, pts[static_cast<size_t>(v)].y);
    if (closure == 1) a.c->LineTo(pts[0].x, pts[0].y);
  };
  auto trace = [&] {
    if (rounded) chainRoutine();
    else plain();
  };
  if (hatched) {
    int64_t L = INT64_MAX, T = INT64_MAX, Rr = INT64_MIN, B = INT64_MIN;
    // The extent is taken from the points after turning, so it covers the chain where it is drawn.
    for (const gdi::Point& p : pts) L = std::min<int64_t>(L, p.x), T = std::min<int64_t>(T, p.y), Rr = std::max<int64_t>(Rr, p.x), B = std::max<int64_t>(B, p.y);
    HatchStep(a, L, T, Rr, B, HatchGeometry{200, 200, 200}, gdi::Region(), trace, true);
    // HatchStep strokes the shape only when the outline digit is 1. For other digits a rounded
    // chain of kind 170 is stroked here, so it gets its outline either way.
    if (k == 170 && rounded && DecodeHatchCode(e.Param3).outline != 1) chainRoutine();
  } else {
    SetBrushStyleOnTarget(a.paths, 1);
    parts::SetTargetBrushColor(a.mode == 0 ? Background() : parts::ResolveColorCode(a.Vertex(2).Param3), a.Target());
    BeginPathOnTarget(a.paths);
    PenIndex(a, 7);
    // The line style is set to 0 while the fill path is traced, so that dashes do not break it up.
    // It returns before the outline is drawn, which needs it for the dash kind.
    const int32_t keepStyle = e.LineStyle;
    e.LineStyle = 0;
    trace();
    FillPathOnTarget(a.paths);
    SetBrushStyleOnTarget(a.paths, 0);
    e.LineStyle = keepStyle;
    FilledOutlinePen(a, false);
    parts::SetScaledPenWidth(e.WidthIndex, a.Target());
    const int d = a.DashKind();
    if (rounded) {
      chainRoutine();
    } else if (d == 0) {
      plain();
    } else {
      // Each dashed edge is drawn on its own, from vertex v back to the one before it.
      for (int v = 1; v < n; ++v)
        Styled(a, pts[static_cast<size_t>(v)].x, pts[static_cast<size_t>(v)].y, pts[static_cast<size_t>(v - 1)].x,
               pts[static_cast<size_t>(v - 1)].y, d, 2);
      if (closure == 1) Styled(a, pts[0].x, pts[0].y, pts[static_cast<size_t>(n - 1)].x, pts[static_cast<size_t>(n - 1)].y, d, 2);
    }
    if (e.Param4 >= 2) {
      const int t = e.Param4;
      // The tick word is split by digits, with the thousands digit passed over: 12345 gives A 5,
      // Bd 4, C 3 and D 1.
      const int A = t % 10, Bd = (t / 10) % 10, C = (t / 100) % 10, D = t / 10000;
      for (int v = 2; v <= n; ++v) {
        const freedata::FreeDataElement& u = a.Vertex(v - 1);
        const freedata::FreeDataElement& w = a.Vertex(v);
        DrawLineTicks(a.s, ThousandsLength(u.X1, u.Y1, w.X1, w.Y1), a.WX(u.X1), a.WY(u.Y1), a.WX(w.X1), a.WY(w.Y1), A, Bd,
                      C, D);
      }
      // The closing edge has no vertex after it, so its ticks are measured from the last vertex to
      // the first, which is e.
      if (closure == 1) {
        const freedata::FreeDataElement& u = a.Vertex(n);
        DrawLineTicks(a.s, ThousandsLength(u.X1, u.Y1, e.X1, e.Y1), a.WX(u.X1), a.WY(u.Y1), a.WX(e.X1), a.WY(e.Y1), A, Bd,
                      C, D);
      }
    }
  }
  if (!a.Marks()) return;
  const bool turnedMarks = (k == 109 && e.Param3 != 0 && e.Param5 != 0) || (k == 170 && e.Param4 != 0 && e.Param5 != 0);
  for (int v = 1; v <= n; ++v) {
    if (turnedMarks) Mark(a, pts[static_cast<size_t>(v - 1)].x, pts[static_cast<size_t>(v - 1)].y);
    else Mark(a, a.WX(a.Vertex(v).X1), a.WY(a.Vertex(v).Y1));
  }
}


// Turns the vertices into a dense list of points for a spline (158) or a cloud outline (159), or
// leaves the tracing to the Bezier routine (171), then hands the trace to HatchStep. The trace has
// to yield one outline, as the clip region is made from it.
void HatchedCurveArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  if (e.Param1 != 1 || e.Param4 == 1) return;
  const int count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(a.s)];
  const int n = freedata::ChainRunLength(a.s, a.index, count);
  if (n < 2) return;
  const int k = e.Kind;
  // With fewer than three vertices v3 stands for the first element to keep the reference valid.
  // The apex then computed is not used, because closure is 0.
  const freedata::FreeDataElement& v3 = n >= 3 ? a.Vertex(3) : e;
  const int closure = n >= 3 ? v3.Param3 : 0;
  const gdi::Point apex{N(a.WX(v3.X2)), N(a.WY(v3.Y2))};
  static std::vector<gdi::Point> pts;
  int64_t L = INT64_MAX, T = INT64_MAX, Rr = INT64_MIN, B = INT64_MIN;
  auto widen = [&](gdi::Point p) {
    L = std::min<int64_t>(L, p.x), T = std::min<int64_t>(T, p.y), Rr = std::max<int64_t>(Rr, p.x), B = std::max<int64_t>(B, p.y);
  };
  if (k == 158) {
    // The spline set-up reads the knot arrays, which double as the input's
    // point buffer: all of them are kept and put back.
    const int nn = std::min(n, 500);
    freedata::SplineState& sp = freedata::Spline;
    static std::array<int32_t, freedata::kSplineKnotCapacity + 1> keepX, keepY;
    keepX = sp.KnotX;
    keepY = sp.KnotY;
    for (int v = 1; v <= nn; ++v) {
      sp.KnotX[static_cast<size_t>(v)] = a.Vertex(v).X1;
      sp.KnotY[static_cast<size_t>(v)] = a.Vertex(v).Y1;
    }
    if (closure == 1) {
      sp.KnotX[static_cast<size_t>(nn + 1)] = e.X1;
      sp.KnotY[static_cast<size_t>(nn + 1)] = e.Y1;
      freedata::SplineSetup(nn + 1);
    } else {
      freedata::SplineSetup(nn);
    }
    pts.resize(101);
    // The curve is sampled at 101 values from 0.00 to 1.00, both ends included, and each sample
    // widens the box used for the hatch.
    for (int i = 0; i <= 100; ++i) {
      freedata::SplinePoint(i / 100.0);
      pts[static_cast<size_t>(i)] = {R((sp.ResultX - a.OriginX()) / a.zoom), R((sp.ResultY - a.OriginY()) / a.zoom)};
      widen(pts[static_cast<size_t>(i)]);
    }
    // The arrays go back only after the last sample has been taken, because the set-up and
    // sampling work on the shared spline state.
    sp.KnotX = keepX;
    sp.KnotY = keepY;
    if (closure == 2) widen(apex);
  } else if (k == 159) {
    pts.clear();
    std::vector<gdi::Point> v(static_cast<size_t>(n));
    for (int q = 1; q <= n; ++q) v[static_cast<size_t>(q - 1)] = {N(a.WX(a.Vertex(q).X1)), N(a.WY(a.Vertex(q).Y1))};
    // The list starts with the first vertex, and CloudBumpPoints is given the list to extend for
    // each edge. With closure 2 the outline runs through the apex and back to the start.
    pts.push_back(v[0]);
    auto bump = [&](gdi::Point P, gdi::Point Q) { CloudBumpPoints(P, Q, pts); };
    for (int q = 1; q < n; ++q) bump(v[static_cast<size_t>(q - 1)], v[static_cast<size_t>(q)]);
    if (closure == 1) bump(v[static_cast<size_t>(n - 1)], v[0]);
    else if (closure == 2) pts.push_back(apex), pts.push_back(v[0]);
  }
  auto trace = [&] {
    if (k == 171) {
      DrawBezierChain(a.s, a.index, 1);
      return;
    }
    a.c->MoveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) a.c->LineTo(pts[i].x, pts[i].y);
    if (k == 158 && closure == 2) {
      a.c->LineTo(apex.x, apex.y);
      a.c->LineTo(pts[0].x, pts[0].y);
    }
  };
  HatchGeometry g{100, k == 159 ? 200 : 50, 200};
  // The cloud branch does not widen L, T, Rr and B, so they still hold their extreme starting
  // values. Its box must come from the clip region, or the margins would overflow them.
  g.boxFromClip = k == 159;
  if (k == 171) {
    // The box is the extent of the curve's samples, as the clip path's
    // tracing records it.
    for (const BezierSamples& seg : BezierSegments(a.s, a.index))
      for (const gdi::Point& p : seg) widen(p);
    // With no samples the extreme values are replaced by a small inverted box, so that the margin
    // arithmetic stays in range.
    if (L == INT64_MAX) L = T = 10000000, Rr = B = 0;
  }
  HatchStep(a, L, T, Rr, B, g, gdi::Region(), trace, true);
  if (!a.Marks()) return;
  for (int q = 1; q <= n; ++q) Mark(a, a.WX(a.Vertex(q).X1), a.WY(a.Vertex(q).Y1));
  if (k == 171)
    for (int q = 4; q < n; q += 2) {
      const freedata::FreeDataElement& vk = a.Vertex(q);
      const freedata::FreeDataElement& vp = a.Vertex(q - 1);
      Mark(a, a.WX(2 * int64_t{vk.X1} - vp.X1), a.WY(2 * int64_t{vk.Y1} - vp.Y1));
    }
  if (closure == 2) Mark(a, apex.x, apex.y);
}

// Handles the turned forms: 165 is an ellipse, 164 a rounded rectangle, and the rest have square
// corners because their radii stay 0. The corners stay unturned here; the rotated shape routines
// apply the angle while tracing.
void HatchedRotatedArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int k = e.Kind;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const int64_t cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  const int angle = e.Param5;
  const freegeom::RotatedShapeDevice dev = freegeom::DeviceFromInt(a.rotatedShape);
  int64_t rx = 0, ry = 0;
  if (k == 164) rx = (e.Param1 / a.zoom) / 2, ry = (e.Param2 / a.zoom) / 2;
  if (k == 165) {
    // The third screen point means different things by kind: the centre for an ellipse, the corner
    // radii for the others.
    r.ScreenX3 = cx, r.ScreenY3 = cy;
    block::SheetPens.SheetPenStyleCode = 0;
  } else {
    r.ScreenX3 = rx, r.ScreenY3 = ry;
  }
  // A dash kind left by an earlier shape would break the path that becomes the clip region.
  freegeom::RotatedEdgeDashKind = 0;
  auto trace = [&] {
    if (k == 165) freegeom::DrawRotatedEllipse(N(X1), N(Y1), N(X2), N(Y2), N(cx), N(cy), angle, dev);
    else freegeom::DrawRotatedRoundRect(N(X1), N(Y1), N(X2), N(Y2), N(rx), N(ry), N(cx), N(cy), angle, dev);
  };
  HatchGeometry g;
  if (k == 165) {
    g.margin = g.recordMargin = g.rotatedMargin = 200;
    g.boxFromClip = true;
    g.eraseInBackground = true;
  } else {
    // The box passed below is the unturned one, so the wide form is forced even when the motif has
    // no rotation of its own. An ellipse reads its box from the clip instead.
    g.alwaysRotated = true;
  }
  HatchStep(a, X1, Y1, X2, Y2, g, gdi::Region(), trace, true);
  freegeom::RotatedEdgeDashKind = 0;
  if (!a.Marks()) return;
  const double t = angle * std::numbers::pi / 180;
  // Takes a point of the unturned box and marks where the turn carries it. The ellipse's centre
  // goes to Mark directly, since turning does not move it.
  auto mark = [&](int64_t x, int64_t y) {
    const double dx = static_cast<double>(x - cx), dy = static_cast<double>(cy - y);
    Mark(a, cx + R(std::cos(t) * dx - std::sin(t) * dy), cy - R(std::sin(t) * dx + std::cos(t) * dy));
  };
  if (k == 165) {
    mark(cx, Y1), mark(cx, Y2), mark(X1, cy), mark(X2, cy), Mark(a, cx, cy);
    mark(cx + R(std::cos(std::numbers::pi / 3) * ((X2 - X1) / 2)), cy - R(std::sin(std::numbers::pi / 3) * ((Y2 - Y1) / 2)));
    return;
  }
  if (k == 164) mark(X1 + rx, Y1 + ry);
  mark(X1, Y1), mark(X2, Y1), mark(X2, Y2), mark(X1, Y2), mark(cx, Y1), mark(cx, Y2), mark(X1, cy), mark(X2, cy);
}

}  // namespace freerender::detail
