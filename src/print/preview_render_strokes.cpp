// The print view's shadow strokes along edges, segments and arcs, and the
// hatch fills and backgrounds of hatched figures, which the element arms
// share. The mapping and the element copy are in preview_render.cpp; the
// arms are in the other preview_render_*.cpp files.
#include "print/preview_render_internal.h"
#include "free/render/target_paths.h"
#include "model/surface_state.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace printrender {

// ------------------------------------------------------------ shadow strokes

ShadowDigits DigitsOf(int32_t code) {
  return {code % 10, code / 10 % 10, code / 100 % 10, code / 10000};
}

namespace {

// One stroke of world length `len` from (x, y) in the direction `t`
// (preview pixels, y down): its end is (x - Sx, y + Cy).
void ShadowStroke(const Element& p, int64_t x, int64_t y, double t, int64_t len) {
  const int Sx = LengthX(p.w, std::llrint(std::sin(t) * static_cast<double>(len)));
  const int Cy = LengthY(p.w, std::llrint(std::cos(t) * static_cast<double>(len)));
  p.c->MoveTo(Fit(x), Fit(y));
  p.c->LineTo(Fit(x - Sx), Fit(y + Cy));
}

}  // namespace

// Strokes along a horizontal or vertical edge every (10 - density) * 50
// sheet units from the element's start, none at either end.
void DrawEdgeShadowPreview(const Element& p, int64_t px1, int64_t px2, int64_t py1, int64_t py2) {
  const ShadowDigits d = DigitsOf(p.e.Param4);
  const bool horizontal = py1 == py2, vertical = px1 == px2;
  if (horizontal == vertical) return;  // slanted, or no length at all
  int64_t s = horizontal ? p.e.X1 : p.e.Y1, t = horizontal ? p.e.X2 : p.e.Y2;
  if (s > t) std::swap(s, t);
  const bool flip = p.e.Kind > 2 && (horizontal ? px1 > px2 : py1 > py2);
  const double angle = (d.slope - 5) * std::numbers::pi / 18 + (horizontal ? 0.0 : std::numbers::pi / 2) +
                       d.reverse * std::numbers::pi + (flip ? std::numbers::pi : 0.0);
  const int every = 10 - d.density;
  for (int64_t k = every; s + 50 * k < t; k += every) {
    if (horizontal) ShadowStroke(p, PreviewX(p.w, s + 50 * k), py1, angle, d.length * 100);
    else ShadowStroke(p, px1, PreviewY(p.w, s + 50 * k), angle, d.length * 100);
  }
}

// steps * density - 1 strokes at equal divisions of a segment of any
// direction, none at the ends.
void DrawSegmentShadowPreview(const Element& p, int64_t steps, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                              const ShadowDigits& d) {
  const int64_t N = steps * d.density;
  if (N <= 1) return;
  const double a = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
  const double angle = (d.slope - 5) * std::numbers::pi / 18 + a + d.reverse * std::numbers::pi;
  for (int64_t i = 1; i < N; ++i)
    ShadowStroke(p, x1 + (x2 - x1) * i / N, y1 + (y2 - y1) * i / N, angle, d.length * 100);
}

// The number of 1000-unit steps of a segment between two sheet points,
// rounded half to even.
int64_t SegmentSteps(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  return std::llrint(std::hypot(static_cast<double>(x1 - x2), static_cast<double>(y1 - y2)) / 1000.0);
}

// The angular step of arc strokes: larger on smaller radii.
int64_t ArcShadowStep(const Element& p, int64_t r, int density) {
  return (2000 / r * RatioOf(p.w) * 10 * parts::PrintMapping.PreviewFactorX / 10000 / 10000 + 1) * (10 - density);
}

// ------------------------------------------------------------ hatch fill

// Hatches the figure that trace draws: its outline path becomes the clip, and
// the pattern runs over the clip's box grown by the curve branches' margin of
// 200 pixels. An empty figure gets no hatch: the pattern is never painted unclipped.
void HatchTracedFigure(const Element& p, const std::function<void()>& trace) {
  gdi::Canvas& c = *p.c;
  SetPreviewPenColor(p.w, p.index);
  c.BeginPath();
  trace();
  c.CloseFigure();
  c.EndPath();
  const gdi::Region clip = c.PathToRegion();
  const gdi::Rect box = clip.Box();
  if (box.right <= box.left || box.bottom <= box.top) return;
  HatchFill(p, clip, int64_t{box.left} - 200, int64_t{box.top} - 200, int64_t{box.right} + 200,
            int64_t{box.bottom} + 200, trace);
}

// The background of a traced hatched figure, when it has one: the traced
// path filled in word 8, the pen solid from then on.
void TracedBackground(const Element& p, const std::function<void()>& trace) {
  if (p.e.LineStyle == kNoColour) return;
  gdi::Canvas& c = *p.c;
  c.SetBrushColor(static_cast<gdi::ColorRef>(p.e.LineStyle) & 0xFFFFFFu);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetPenStyle(gdi::PenStyle::Solid);
  freerender::BeginPathOnTarget(kViewTarget);
  trace();
  freerender::FillPathOnTarget(kViewTarget);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
}

}  // namespace printrender
