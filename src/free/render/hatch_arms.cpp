// Hatched rectangles, rounded rectangles, circles and ellipses, and the
// filled and hatched polylines, with the fill and hatch steps every filled
// and hatched kind shares. The hatch motifs are painted by the dimensions
// and hatching subsystem through Hook.PaintHatchPattern: until it is
// installed the background, clip and outline are drawn and no motif.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/polyline_chains.h"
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

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace freerender {

void SetScaledElementPenWidth(int s, int index) {
  if (!app::Live.ZoomedLineWidth || s < 1 || s > 4) return;
  gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)];
  if (!c) return;
  const int zoom = std::max(1, sheets::View(s).ZoomDivisor);
  const int w = freedata::FreeDataStore.At(s, index).WidthIndex;
  c->SetPenWidth(std::max(1, static_cast<int>(std::nearbyint(w * 6.0 / zoom))));
}

void SetSurfacePenRGB(int32_t colour, int s) {
  if (s < 1 || s > 4) return;
  if (gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)])
    c->SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
}

HatchFields DecodeHatchCode(int32_t code) {
  return {code % 100, (code % 10000) / 100, (code % 1000000) / 10000, (code % 10000000) / 1000000, code / 10000000};
}

}  // namespace freerender

namespace freerender::detail {

namespace {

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
  if (freeinput::Free.SelectionState < 2 && a.mode != 0 && e.Color != 0xFFFFFF) lineColour();
  if (e.Color == 0xFFFFFF && !(preset && a.mode != 0 && e.State > 0)) block::SetSheetPenColor(7);
}

// The hatch step with a box outline given by `outline` (drawing it with
// the canvas's current pen and brush) and its clip region.
template <class Outline>
void HatchStep(const Arm& a, int64_t L, int64_t T, int64_t Rr, int64_t B, int margin, const gdi::Region& clip,
               Outline&& outline, bool traceClipAsPath) {
  const freedata::FreeDataElement& e = *a.e;
  const int keptColor = block::SheetPens.SheetPenColorIndex;
  const parts::OutputTarget t = a.Target();
  if (e.LineStyle != kNoBackground) {
    SetBrushStyleOnTarget(a.s, 1);
    parts::SetTargetPenColorCode(0xFFFFFF, t);
    parts::SetTargetBrushColor(e.LineStyle, t);
    if (a.mode == 0) parts::SetTargetBrushColorIndex(7, t);
    if (traceClipAsPath) {
      BeginPathOnTarget(a.s);
      outline();
      FillPathOnTarget(a.s);
    } else {
      outline();
    }
  }
  SetBrushStyleOnTarget(a.s, 0);
  parts::SetTargetPenColorCode(e.Color, t);
  Render.HatchPatternColor = e.Color;
  if (a.mode == 0) block::SetSheetPenColor(7);
  gdi::Region region = clip;
  if (traceClipAsPath) {
    BeginPathOnTarget(a.s);
    outline();
    a.c->CloseFigure();
    a.c->EndPath();
    region = a.c->PathToRegion();
  }
  a.c->SelectClipRgn(region);
  const HatchFields h = DecodeHatchCode(e.Param3);
  if (h.pattern == 1) parts::SetTargetPenColorCode(e.LineStyle, t);
  int64_t l = L - margin, tp = T - margin, r = Rr + margin, b = B + margin;
  if (h.rotation != 0) {
    const int64_t hw = (Rr - L) / 2;
    if (B - T <= Rr - L) l -= hw, tp -= 2 * hw, r += hw, b += 2 * hw;
    else l -= 2 * hw, tp -= hw, r += 2 * hw, b += hw;
  }
  RenderState& rs = Render;
  rs.LastHatchRect[0] = N(l), rs.LastHatchRect[1] = N(tp), rs.LastHatchRect[2] = N(r), rs.LastHatchRect[3] = N(b);
  if (Hook.PaintHatchPattern)
    Hook.PaintHatchPattern(a.s, a.s, h.pattern, h.spacing, h.width, h.rotation, N(l), N(tp), N(r), N(b));
  a.c->SelectClipRgn(gdi::Region::FromRect(0, 0, a.W, a.H));
  SetBrushStyleOnTarget(a.s, 0);
  FilledOutlinePen(a, true);
  if (h.pattern == 1 && a.mode == 0) {
    block::SetSheetPenColor(7);
    parts::SetTargetBrushColorIndex(7, t);
  }
  if (h.outline == 1) {
    parts::SetScaledPenWidth(h.width, t);
    a.c->SetBrushStyle(gdi::BrushStyle::Clear);
    outline();
  }
  block::SetSheetPenColor(keptColor);
}

}  // namespace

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
  HatchStep(a, X1, Y1, X2, Y2, 0, clip, outline, false);
  if (!a.Marks()) return;
  if (k == 153 || k == 154) {
    const int64_t pts[9][2] = {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}, {cx, Y1}, {cx, Y2}, {X1, cy}, {X2, cy}, {cx, cy}};
    for (const auto& p : pts) Mark(a, p[0], p[1]);
    if (k == 154) Mark(a, X1 + cw / 2, Y1 + ch / 2);
  } else {
    Mark(a, cx, Y1), Mark(a, cx, Y2), Mark(a, X1, cy), Mark(a, X2, cy), Mark(a, cx, cy);
    if (k != 155)
      Mark(a, cx + R(std::cos(std::numbers::pi / 3) * ((X2 - X1) / 2)),
           cy - R(std::sin(std::numbers::pi / 3) * ((Y2 - Y1) / 2)));
  }
}

void FilledChainArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  if (e.Param1 != 1 || e.Param4 == 1) return;
  const int count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(a.s)];
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, int64_t{count} - a.index));
  if (n < 2) return;
  const int k = e.Kind;
  const bool hatched = k == 157 || k == 170;
  const int32_t radius = k == 170 ? e.Param4 : k == 157 ? 0 : e.Param3;
  const bool rotated = ((k == 109 && e.Param3 != 0) || k == 170) && e.Param5 != 0;
  const bool rounded = radius != 0 && k != 157;
  const int closure = n >= 3 ? a.Vertex(3).Param3 : 0;
  // Turning centre.
  int64_t cx = 0, cy = 0;
  if (rotated) {
    bool fromGroup = false;
    freedata::Groups& g = freedata::GroupTable;
    if (e.State > 0 && e.GroupNo > 0 && e.GroupNo < freedata::GroupLimit && g.Allocated()) {
      const std::string& chain = g.At(e.GroupNo, a.s).Chain;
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
    if (!fromGroup) {
      for (int v = 1; v <= n; ++v) cx += a.Vertex(v).X1, cy += a.Vertex(v).Y1;
      cx /= n;
      cy /= n;
    }
  }
  const int64_t wcx = a.WX(cx), wcy = a.WY(cy);
  const double ang = e.Param5 * std::numbers::pi / 180;
  static std::vector<gdi::Point> pts;
  pts.resize(static_cast<size_t>(n));
  for (int v = 1; v <= n; ++v) {
    int64_t px = a.WX(a.Vertex(v).X1), py = a.WY(a.Vertex(v).Y1);
    if (rotated) {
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
    if (rotated) freegeom::DrawRotatedPolylineChain(static_cast<freegeom::ChainDevice>(a.s), a.s, a.index, e.Param5, N(cx), N(cy));
    else freegeom::DrawPolylineChain(a.s, a.index);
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
    for (const gdi::Point& p : pts) L = std::min<int64_t>(L, p.x), T = std::min<int64_t>(T, p.y), Rr = std::max<int64_t>(Rr, p.x), B = std::max<int64_t>(B, p.y);
    HatchStep(a, L, T, Rr, B, 200, gdi::Region(), trace, true);
    if (k == 170 && rounded && DecodeHatchCode(e.Param3).outline != 1) chainRoutine();
  } else {
    SetBrushStyleOnTarget(a.s, 1);
    parts::SetTargetBrushColor(a.mode == 0 ? Background() : parts::ResolveColorCode(a.Vertex(2).Param3), a.Target());
    BeginPathOnTarget(a.s);
    PenIndex(a, 7);
    const int32_t keepStyle = e.LineStyle;
    e.LineStyle = 0;
    trace();
    FillPathOnTarget(a.s);
    SetBrushStyleOnTarget(a.s, 0);
    e.LineStyle = keepStyle;
    FilledOutlinePen(a, false);
    parts::SetScaledPenWidth(e.WidthIndex, a.Target());
    const int d = a.DashKind();
    if (rounded) {
      chainRoutine();
    } else if (d == 0) {
      plain();
    } else {
      for (int v = 1; v < n; ++v)
        Styled(a, pts[static_cast<size_t>(v)].x, pts[static_cast<size_t>(v)].y, pts[static_cast<size_t>(v - 1)].x,
               pts[static_cast<size_t>(v - 1)].y, d, 2);
      if (closure == 1) Styled(a, pts[0].x, pts[0].y, pts[static_cast<size_t>(n - 1)].x, pts[static_cast<size_t>(n - 1)].y, d, 2);
    }
    if (e.Param4 >= 2) {
      const int t = e.Param4;
      const int A = t % 10, Bd = (t / 10) % 10, C = (t / 100) % 10, D = t / 10000;
      for (int v = 2; v <= n; ++v) {
        const freedata::FreeDataElement& u = a.Vertex(v - 1);
        const freedata::FreeDataElement& w = a.Vertex(v);
        DrawLineTicks(a.s, ThousandsLength(u.X1, u.Y1, w.X1, w.Y1), a.WX(u.X1), a.WY(u.Y1), a.WX(w.X1), a.WY(w.Y1), A, Bd,
                      C, D);
      }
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

}  // namespace freerender::detail
