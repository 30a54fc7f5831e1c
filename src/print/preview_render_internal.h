#pragma once
// What the pieces of the print view's element drawing share: the mapping
// to preview pixels, the copy of the element being drawn, its pictures,
// the shadow strokes and hatch fills, and each element family's arm
// (preview_render_*.cpp). Not for callers outside those files.
#include "print/preview_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <unordered_map>

#include "free/paint/hatch_painter.h"
#include "free/render/arm_support.h"
#include "free/render/hatching.h"
#include "free/render/picture_fill.h"
#include "free/render/render_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/canvas.h"
#include "print/printer_arms.h"
#include "text/free_text.h"

namespace printrender {

// The mapping, the element copy and its pictures (preview_render.cpp).
constexpr parts::OutputTarget kView = parts::OutputTarget::PrintPreview;
constexpr int kViewTarget = 7;
constexpr int32_t kBulgeVertexMarker = 123456789;
constexpr int32_t kNoColour = 20000000;
constexpr gdi::ColorRef kWhite = 0xFFFFFF, kSilver = 0xC0C0C0, kBlack = 0;

// A value of one element that cannot be drawn (an overflow, a coordinate
// beyond the canvas): that element is skipped, the pass goes on.
struct OutOfRange {};

int Fit(int64_t v);
int64_t RatioOf(int w);
int64_t PreviewX(int w, int64_t v);
int64_t PreviewY(int w, int64_t v);
int LengthX(int w, int64_t d);
int LengthY(int w, int64_t d);

// The element being drawn: a copy, so that no branch can write the store.
struct Element {
  int w = 1, index = 0;
  freedata::FreeDataElement e;
  gdi::Canvas* c = nullptr;
  int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
};

// The files' pictures of the pass being drawn: a sheet shows a few image
// files in hundreds of elements, and each load looks at the file on disk.
struct PassPictures {
  const gdi::Canvas* canvas = nullptr;
  std::unordered_map<std::string, QImage> files;
};

extern PassPictures Pictures;
QImage PreviewPicture(int w, int n);
void PicturePreview(const Element& p, freerender::PictureShape shape, bool outside);
bool PictureCode(int32_t w6);

// Shadow strokes and hatch fills (preview_render_strokes.cpp).
struct ShadowDigits {
  int length = 0, density = 0, slope = 0, reverse = 0;
};

ShadowDigits DigitsOf(int32_t code);
void DrawEdgeShadowPreview(const Element& p, int64_t px1, int64_t px2, int64_t py1, int64_t py2);
void DrawSegmentShadowPreview(const Element& p, int64_t steps, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                              const ShadowDigits& d);
int64_t SegmentSteps(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

// Strokes round an edge point by point: P(t) on the edge for the angle t,
// the stroke turned by the slope from the direction towards the centre.
template <typename EdgePoint>
void ArcShadowPreview(const Element& p, const ShadowDigits& d, int64_t from, int64_t below, int64_t step, double a0,
                      EdgePoint at) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t r10 = RatioOf(p.w) * 10;
  for (int64_t i = from; i < below; i += step) {
    const double t = a0 - static_cast<double>(i) * std::numbers::pi / 180;
    const gdi::Point P = at(t);
    const double u = (5 - d.slope) * std::numbers::pi / 18 + t + d.reverse * std::numbers::pi;
    const int64_t dx = std::llrint(std::cos(u) * d.length * 100.0) * r10 / 10000 * m.PreviewFactorX / 10000;
    const int64_t dy = std::llrint(std::sin(u) * d.length * 100.0) * r10 / 10000 * m.PreviewFactorY / 10000;
    p.c->MoveTo(P.x, P.y);
    p.c->LineTo(Fit(P.x - dx), Fit(P.y + dy));
  }
}

int64_t ArcShadowStep(const Element& p, int64_t r, int density);

// The hatch of a hatched kind inside `clip`, over the box, then the
// outline when the hatch code asks for it.
template <typename Outline>
void HatchFill(const Element& p, const gdi::Region& clip, int64_t Lf, int64_t Tp, int64_t Rt, int64_t Bt,
               Outline outline) {
  const freedata::FreeDataElement& e = p.e;
  const int32_t code = e.Param3;
  const int pattern = freerender::PaintedPattern(code % 100, e.LineStyle), spacing = code % 10000 / 100, width = code % 1000000 / 10000;
  const int outlineDigit = code % 10000000 / 1000000, rotation = code / 10000000;
  freerender::Render.HatchPatternColor = e.Color;
  p.c->SelectClipRgn(clip);
  freerender::SetSolidPatternPen(*p.c, pattern, e.LineStyle);
  if (rotation == 0) {
    freepaint::PaintHatchPattern(p.w, kViewTarget, pattern, spacing, width, 0, Fit(Lf), Fit(Tp), Fit(Rt), Fit(Bt));
  } else {
    // The turned lattice must still cover the box: grow it by half its
    // larger side, twice that across the shorter side.
    const int64_t h = std::max(Rt - Lf, Bt - Tp) / 2;
    if (Bt - Tp <= Rt - Lf)
      freepaint::PaintHatchPattern(p.w, kViewTarget, pattern, spacing, width, rotation, Fit(Lf - h),
                                   Fit(Tp - 2 * h), Fit(Rt + h), Fit(Bt + 2 * h));
    else
      freepaint::PaintHatchPattern(p.w, kViewTarget, pattern, spacing, width, rotation, Fit(Lf - 2 * h),
                                   Fit(Tp - h), Fit(Rt + 2 * h), Fit(Bt + h));
  }
  // The clip is removed, not narrowed to a fixed size: a zoomed page is wider.
  p.c->ClearClip();
  if (outlineDigit == 1) {
    SetPreviewPenColor(p.w, p.index);
    p.c->SetPenWidth(1);
    outline();
  }
}

// Background of a hatched shape, when it has one: white pen, solid brush.
template <typename Shape>
void HatchBackground(const Element& p, Shape shape) {
  if (p.e.LineStyle == kNoColour) return;
  p.c->SetPenColor(kWhite);
  p.c->SetBrushColor(static_cast<gdi::ColorRef>(p.e.LineStyle) & 0xFFFFFFu);
  p.c->SetBrushStyle(gdi::BrushStyle::Solid);
  shape();
  p.c->SetBrushStyle(gdi::BrushStyle::Clear);
}

void HatchTracedFigure(const Element& p, const std::function<void()>& trace);
void TracedBackground(const Element& p, const std::function<void()>& trace);

// Boxes, circles, pictures and links, walls (preview_render_boxes.cpp).
void RectangleBranch(Element& p);
void RoundRectBranch(Element& p);
void HatchedBoxBranch(Element& p);
void HatchedTurnedBoxBranch(Element& p);
void EllipseBranch(Element& p);
void HatchedEllipseBranch(Element& p);
void BitmapBranch(Element& p);
void OleBranch(Element& p);
void NotePassPosition(int window, int index);
void DrawWallPreview(Element& p);

// Lines, dimensions, arcs, polygon fills and polylines (preview_render_lines.cpp).
void Stroke(gdi::Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2);
constexpr int kDimensionDevice = 7;

void LineBranch(Element& p);
void DimensionBranch(Element& p);
void ArcBranch(Element& p);
void PolygonFillBranch(Element& p);
void PolylineBranch(Element& p);
void FilledChainBranch(Element& p);
void HatchedChainBranch(Element& p);

// Splines, Bezier curves and cloud lines (preview_render_curves.cpp).
void SplineBranch(Element& p);
void CurveBranch(Element& p);
void HatchedCurveBranch(Element& p);

// Closed regions, turned ellipses and figures, points and solids, texts
// (preview_render_figures.cpp).
void RegionBranch(Element& p);
void TurnedEllipseBranch(Element& p);
void TurnedFigureBranch(Element& p);
void SolidBranch(Element& p);
void CharacterBranch(Element& p);

}  // namespace printrender
