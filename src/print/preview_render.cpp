#include "print/preview_render.h"

#include "free/dims/dimension_painter.h"
#include "free/dims/dimension_settings.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/point_figures.h"
#include "free/geometry/polyline_chains.h"
#include "free/geometry/rotated_shapes.h"
#include "model/spline.h"
#include "free/paint/hatch_painter.h"
#include "free/render/arm_support.h"
#include "free/render/bitmap_element.h"
#include "free/render/curve_ticks.h"
#include "free/render/ellipse_path.h"
#include "free/render/hatching.h"
#include "free/render/image_cutout.h"
#include "free/render/ole_paint.h"
#include "free/render/picture_fill.h"
#include "free/render/render_state.h"
#include "free/render/shading.h"
#include "free/render/solids.h"
#include "free/render/target_paths.h"
#include "free/render/text_element.h"
#include "free/render/walls.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "print/print_pen_colour.h"
#include "print/printer_arms.h"
#include "print/printer_frame.h"
#include "text/free_text.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace printrender {

void PreviewPenColour(int32_t code) {
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  gdi::ColorRef colour = 0;
  if (c && FreePrintPenColour(code, colour)) c->SetPenColor(colour);
}

freerender::ArmDevice PreviewDevice(int w) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  freerender::ArmDevice d;
  d.output = freerender::ArmOutput::Preview;
  d.c = parts::TargetCanvases.PrintView;
  d.target = parts::OutputTarget::PrintPreview;
  d.originX = m.PrintRangeOriginX;
  d.originY = m.PrintRangeOriginY;
  d.ratio = sheets::ValidSurface(w) ? sheets::Doc(w).PrintRatio : 100;
  d.ratioDivisor = 1000;
  d.factorX = m.PreviewFactorX;
  d.factorY = m.PreviewFactorY;
  d.offsetX = m.PreviewOffsetX;
  d.offsetY = m.PreviewOffsetY;
  d.W = d.c ? d.c->Width() : 0;
  d.H = d.c ? d.c->Height() : 0;
  d.penColour = PreviewPenColour;
  d.rotatedShape = static_cast<int>(freegeom::RotatedShapeDevice::PrintPreview);
  d.chain = static_cast<int>(freegeom::ChainDevice::PrintPreview);
  d.hatch = d.dimension = d.paths = 7;
  return d;
}

namespace {

constexpr parts::OutputTarget kView = parts::OutputTarget::PrintPreview;
constexpr int kViewTarget = 7;
constexpr int32_t kCoordinateLimit = 900000;
constexpr int32_t kBulgeVertexMarker = 123456789;
constexpr int32_t kNoColour = 20000000;
constexpr gdi::ColorRef kWhite = 0xFFFFFF, kSilver = 0xC0C0C0, kBlack = 0;

// A value of one element that cannot be drawn (an overflow, a coordinate
// beyond the canvas): that element is skipped, the pass goes on.
struct OutOfRange {};

int Fit(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) throw OutOfRange{};
  return static_cast<int>(v);
}

int64_t RatioOf(int w) { return sheets::Doc(w).PrintRatio; }

// Preview pixels of a sheet coordinate: the difference from the print
// range origin must fit 32 bits, the rest is 64-bit in this order.
int64_t PreviewX(int w, int64_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t d = Fit(v - m.PrintRangeOriginX);
  return m.PreviewOffsetX + d * RatioOf(w) * 10 / 10000 * m.PreviewFactorX / 10000;
}
int64_t PreviewY(int w, int64_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t d = Fit(v - m.PrintRangeOriginY);
  return m.PreviewOffsetY + d * RatioOf(w) * 10 / 10000 * m.PreviewFactorY / 10000;
}
// Preview lengths of a sheet length.
int LengthX(int w, int64_t d) { return Fit(d * RatioOf(w) * 10 / 10000 * parts::PrintMapping.PreviewFactorX / 10000); }
int LengthY(int w, int64_t d) { return Fit(d * RatioOf(w) * 10 / 10000 * parts::PrintMapping.PreviewFactorY / 10000); }

// The kinds of a list as a table over every kind number, made once: the
// lists are asked for every element of a pass.
template <size_t N>
std::array<bool, 256> KindTable(const std::pair<int, int> (&ranges)[N]) {
  std::array<bool, 256> t{};
  for (int k = 0; k < 256; ++k)
    for (auto [a, b] : ranges)
      if (k >= a && k <= b) t[static_cast<size_t>(k)] = true;
  return t;
}
constexpr std::pair<int, int> kPoint3Kinds[] = {{4, 4},     {15, 15},   {19, 19},   {22, 26},   {28, 29},   {32, 32},
                                                {42, 46},   {49, 49},   {54, 54},   {60, 62},   {64, 79},
                                                {104, 104}, {106, 108}, {113, 113}, {119, 119}, {124, 125},
                                                {151, 151}, {154, 154}, {160, 160}, {164, 164}, {166, 169}};
constexpr std::pair<int, int> kPoint4Kinds[] = {{15, 15},   {19, 19},   {22, 23},   {25, 26},   {32, 32},
                                                {79, 79},   {108, 108}, {119, 119}, {124, 125},
                                                {151, 151}, {160, 160}, {166, 166}, {168, 168}};
bool HasPoint3(int k) {
  static const std::array<bool, 256> t = KindTable(kPoint3Kinds);
  return k >= 0 && k < 256 && t[static_cast<size_t>(k)];
}
bool HasPoint4(int k) {
  static const std::array<bool, 256> t = KindTable(kPoint4Kinds);
  return k >= 0 && k < 256 && t[static_cast<size_t>(k)];
}

// The element being drawn: a copy, so that no branch can write the store.
struct Element {
  int w = 1, index = 0;
  freedata::FreeDataElement e;
  gdi::Canvas* c = nullptr;
  int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
};

// A picture of the document by its number: in figure thumbnails the figure
// folder's "<number>.bmp", else the window's image table. Null when there
// is none.
// The files' pictures of the pass being drawn: a sheet shows a few image
// files in hundreds of elements, and each load looks at the file on disk.
struct PassPictures {
  const gdi::Canvas* canvas = nullptr;
  std::unordered_map<std::string, QImage> files;
};
PassPictures Pictures;

QImage PassPicture(const std::string& path) {
  if (Pictures.canvas != parts::TargetCanvases.PrintView) {
    Pictures.files.clear();
    Pictures.canvas = parts::TargetCanvases.PrintView;
  }
  if (auto it = Pictures.files.find(path); it != Pictures.files.end()) return it->second;
  QImage img = freerender::LoadDocumentImage(path);
  Pictures.files.emplace(path, img);
  return img;
}

QImage PreviewPicture(int w, int n) {
  if (Preview.FigureThumbnailMode) {
    // A figure file numbers its images by the time they were saved, far
    // beyond the sheet's slots; its writer names them in capitals.
    if (n < 0) return {};
    const std::string base = Preview.FigureFolder + std::to_string(n);
    const QImage lower = PassPicture(base + ".bmp");
    return lower.isNull() ? PassPicture(base + ".BMP") : lower;
  }
  const sheets::SurfaceDocument& d = sheets::Doc(w);
  if (n < 0 || n > 99 || !d.ImageUsed[n]) return {};
  return PassPicture(d.ImageName[n]);
}

// The element's picture over its figure (word 6 = 16 inside, 17 outside),
// the box being the element's preview corners; the routine the printer and
// the sheet windows share, on the print view's device.
void PicturePreview(const Element& p, freerender::PictureShape shape, bool outside) {
  const gdi::Rect box{Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2)};
  freerender::DrawPictureFill(PreviewDevice(p.w), shape, p.e, box, outside,
                              [w = p.w](int n) { return PreviewPicture(w, n); });
}
bool PictureCode(int32_t w6) { return w6 == 16 || w6 == 17; }

// ------------------------------------------------------------ shadow strokes

struct ShadowDigits {
  int length = 0, density = 0, slope = 0, reverse = 0;
};
ShadowDigits DigitsOf(int32_t code) {
  return {code % 10, code / 10 % 10, code / 100 % 10, code / 10000};
}

// One stroke of world length `len` from (x, y) in the direction `t`
// (preview pixels, y down): its end is (x - Sx, y + Cy).
void ShadowStroke(const Element& p, int64_t x, int64_t y, double t, int64_t len) {
  const int Sx = LengthX(p.w, std::llrint(std::sin(t) * static_cast<double>(len)));
  const int Cy = LengthY(p.w, std::llrint(std::cos(t) * static_cast<double>(len)));
  p.c->MoveTo(Fit(x), Fit(y));
  p.c->LineTo(Fit(x - Sx), Fit(y + Cy));
}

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

// The angular step of arc strokes: larger on smaller radii.
int64_t ArcShadowStep(const Element& p, int64_t r, int density) {
  return (2000 / r * RatioOf(p.w) * 10 * parts::PrintMapping.PreviewFactorX / 10000 / 10000 + 1) * (10 - density);
}

// ------------------------------------------------------------ hatch fill

// The hatch of a hatched kind inside `clip`, over the box, then the
// outline when the hatch code asks for it.
template <typename Outline>
void HatchFill(const Element& p, const gdi::Region& clip, int64_t Lf, int64_t Tp, int64_t Rt, int64_t Bt,
               Outline outline) {
  const freedata::FreeDataElement& e = p.e;
  const int32_t code = e.Param3;
  const int pattern = code % 100, spacing = code % 10000 / 100, width = code % 1000000 / 10000;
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

// ------------------------------------------------------------ boxes

void TurnedBox(const Element& p, int rx, int ry, int angle) {
  const int cx = Fit((p.X1 + p.X2) / 2), cy = Fit((p.Y1 + p.Y2) / 2);
  freerender::BeginPathOnTarget(kViewTarget);
  freegeom::DrawRotatedRoundRect(Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), rx, ry, cx, cy, angle,
                                 freegeom::RotatedShapeDevice::PrintPreview);
  freerender::FillPathOnTarget(kViewTarget);
  freegeom::DrawRotatedRoundRect(Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), rx, ry, cx, cy, angle,
                                 freegeom::RotatedShapeDevice::PrintPreview);
}

void RectangleBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const bool table = e.Kind == 3 && e.Param1 > 100000;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  if (e.Param3 == 1 && !table) {
    const int s = LengthX(p.w, 300);
    c.SetPenColor(kSilver);
    c.SetPenStyle(gdi::PenStyle::Solid);
    c.SetBrushColor(kSilver);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    c.Rectangle(X2, Fit(int64_t{Y1} + s), Fit(int64_t{X2} + s), Fit(int64_t{Y2} + s));
    c.Rectangle(Fit(int64_t{X1} + s), Y2, Fit(int64_t{X2} + s), Fit(int64_t{Y2} + s));
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    SetPreviewPenColor(p.w, p.index);
  }
  if (table) {
    DrawTablePreview(p.w, p.index);
    return;
  }
  // The strokes follow the unturned box, side by side clockwise.
  auto strokes = [&] {
    if (e.Param4 <= 1) return;
    DrawEdgeShadowPreview(p, X1, X2, Y1, Y1);
    DrawEdgeShadowPreview(p, X2, X2, Y1, Y2);
    DrawEdgeShadowPreview(p, X2, X1, Y2, Y2);
    DrawEdgeShadowPreview(p, X1, X1, Y2, Y1);
  };
  if (e.Kind == 3) {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.Rectangle(X1, Y1, X2, Y2);
    strokes();
    if (PictureCode(e.Param3)) PicturePreview(p, freerender::PictureShape::Rect, e.Param3 == 17);
    return;
  }
  // 103, 105: below 10 in word 6 the outline does not show on paper.
  if (e.Param3 < 10) c.SetPenColor(kWhite);
  c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param1) & 0xFFFFFFu);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  if (e.Param5 == 0) c.Rectangle(X1, Y1, X2, Y2);
  else TurnedBox(p, 0, 0, e.Param5);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  strokes();
  if (PictureCode(e.Param3)) PicturePreview(p, freerender::PictureShape::Rect, e.Param3 == 17);
  if (e.Param3 >= 10) {
    // Sides crossing a wall are painted over between the wall's faces.
    const int cx = Fit((p.X1 + p.X2) / 2), cy = Fit((p.Y1 + p.Y2) / 2);
    const double t = e.Param5 * std::numbers::pi / 180;
    auto side = [&](int ax, int ay, int bx, int by) {
      freerender::DrawWalls(p.w, kViewTarget, freegeom::RotatePointX(ax, ay, cx, cy, t),
                            freegeom::RotatePointY(ax, ay, cx, cy, t), freegeom::RotatePointX(bx, by, cx, cy, t),
                            freegeom::RotatePointY(bx, by, cx, cy, t), e.Param1);
    };
    side(X1, Y1, X2, Y1);
    side(X1, Y2, X2, Y2);
    side(X1, Y1, X1, Y2);
    side(X2, Y1, X2, Y2);
  }
}

void RoundRectBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const int RX = LengthX(p.w, e.Param1), RY = LengthY(p.w, e.Param2);
  if (e.Kind == 4) {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.RoundRect(X1, Y1, X2, Y2, RX, RY);
  } else {
    c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    if (e.Param5 == 0) c.RoundRect(X1, Y1, X2, Y2, RX, RY);
    else TurnedBox(p, RX / 2, RY / 2, e.Param5);
    c.SetBrushStyle(gdi::BrushStyle::Clear);
  }
  // Word 6 also names a picture on the filled kinds, where it is the fill colour.
  if (PictureCode(e.Param3)) PicturePreview(p, freerender::PictureShape::RoundRect, e.Param3 == 17);
  if (e.Param4 <= 1) return;
  // Strokes along the straight parts (whole thousands of the sides), then
  // round the four corners on the half width's radius.
  const ShadowDigits d = DigitsOf(e.Param4);
  const int64_t hx = RX / 2, hy = RY / 2;
  const int64_t nx = std::llabs(int64_t{e.X1} - e.X2) / 1000, ny = std::llabs(int64_t{e.Y1} - e.Y2) / 1000;
  DrawSegmentShadowPreview(p, nx, X1 + hx, Y1, X2 - hx, Y1, d);
  DrawSegmentShadowPreview(p, nx, X2 - hx, Y2, X1 + hx, Y2, d);
  DrawSegmentShadowPreview(p, ny, X1, Y2 - hy, X1, Y1 + hy, d);
  DrawSegmentShadowPreview(p, ny, X2, Y1 + hy, X2, Y2 - hy, d);
  const int64_t r = RX / 2 == 0 ? 1 : RX / 2;
  const int64_t step = ArcShadowStep(p, r, d.density);
  const std::array<std::array<int64_t, 2>, 4> K = {{{X1 + r, Y1 + r}, {X2 - r, Y1 + r}, {X2 - r, Y2 - r}, {X1 + r, Y2 - r}}};
  const std::array<double, 4> a0 = {std::numbers::pi, std::numbers::pi / 2, 0.0, 3 * std::numbers::pi / 2};
  for (size_t k = 0; k < 4; ++k) {
    const int64_t kx = K[k][0], ky = K[k][1];
    const double rr = static_cast<double>(r);
    ArcShadowPreview(p, d, 0, 91, step, a0[k], [&](double a) {
      return gdi::Point{Fit(kx + std::llrint(std::cos(a) * rr)), Fit(ky - std::llrint(std::sin(a) * rr))};
    });
  }
}

void HatchedBoxBranch(Element& p) {
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const bool round = p.e.Kind == 154;
  const int RX = round ? LengthX(p.w, p.e.Param1) : 0, RY = round ? LengthY(p.w, p.e.Param2) : 0;
  auto shape = [&] {
    if (round) c.RoundRect(X1, Y1, X2, Y2, RX, RY);
    else c.Rectangle(X1, Y1, X2, Y2);
  };
  HatchBackground(p, shape);
  SetPreviewPenColor(p.w, p.index);
  const gdi::Region clip =
      round ? gdi::Region::FromRoundRect(X1, Y1, X2, Y2, RX, RY) : gdi::Region::FromRect(X1, Y1, X2, Y2);
  HatchFill(p, clip, X1, Y1, X2, Y2, [&] {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    shape();
  });
}

// Hatched turned rectangles, sharp or rounded: background, the hatch inside
// the turned figure, and the outline when the hatch code asks for it.
void HatchedTurnedBoxBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const int rx = LengthX(p.w, e.Param1) / 2, ry = LengthY(p.w, e.Param2) / 2;
  const int cx = Fit((p.X1 + p.X2) / 2), cy = Fit((p.Y1 + p.Y2) / 2);
  auto trace = [&] {
    freegeom::DrawRotatedRoundRect(X1, Y1, X2, Y2, rx, ry, cx, cy, e.Param5, freegeom::RotatedShapeDevice::PrintPreview);
  };
  TracedBackground(p, trace);
  HatchTracedFigure(p, trace);
}

// ------------------------------------------------------------ circles

void EllipseBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const bool filled = e.Kind >= 110;
  if (filled) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
  }
  if (e.Param1 <= 1 || e.LineStyle % 10 != 0) {
    c.Ellipse(X1, Y1, X2, Y2);
  } else {
    // The decorated edge: filled as a path, then stroked in the element's colour.
    if (filled) freerender::DrawEllipsePath(kViewTarget, p.w, p.index, X1, Y1, X2, Y2, 1);
    SetPreviewPenColor(p.w, p.index);
    freerender::DrawEllipsePath(kViewTarget, p.w, p.index, X1, Y1, X2, Y2, 0);
  }
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  if (e.Param2 > 0) {
    const int64_t H = std::llabs(p.X2 - p.X1) / 2;
    const int L = Fit(int64_t{e.Param2 % 100000 / 100} * H / 100);
    const int CX = Fit((p.X1 + p.X2) / 2), CY = Fit((p.Y1 + p.Y2) / 2);
    parts::SetTargetPenStyle(e.Param2 % 10, kView);
    c.MoveTo(Fit(int64_t{CX} - L), CY);
    c.LineTo(Fit(int64_t{CX} + L), CY);
    c.MoveTo(CX, Fit(int64_t{CY} - L));
    c.LineTo(CX, Fit(int64_t{CY} + L));
  }
  if (PictureCode(e.Param3)) PicturePreview(p, freerender::PictureShape::Ellipse, e.Param3 == 17);
  // Strokes round the edge from its leftmost point over the top, with the
  // pen the cross left.
  const bool circle = e.Kind == 10 || e.Kind == 110 || e.Kind == 111;
  const bool ellipse = e.Kind == 20 || e.Kind == 21 || (e.Kind >= 120 && e.Kind <= 122);
  if (e.Param4 > 1 && (circle || ellipse)) {
    const ShadowDigits d = DigitsOf(e.Param4);
    const int64_t RX = LengthX(p.w, std::llabs(int64_t{e.X2} - e.X1)) / 2;
    const int64_t RY = LengthY(p.w, std::llabs(int64_t{e.Y2} - e.Y1)) / 2;
    int64_t D = circle ? RX : std::llrint(std::sqrt(static_cast<double>(RX * RX + RY * RY)));
    if (D == 0) D = 1;
    const int64_t CX = (p.X1 + p.X2) / 2, CY = (p.Y1 + p.Y2) / 2;
    const double hx = static_cast<double>(circle ? D : RX), hy = static_cast<double>(circle ? D : RY);
    ArcShadowPreview(p, d, 0, 361, ArcShadowStep(p, D, d.density), std::numbers::pi, [&](double t) {
      return gdi::Point{Fit(CX + std::llrint(std::cos(t) * hx)), Fit(CY - std::llrint(std::sin(t) * hy))};
    });
  }
}

void HatchedEllipseBranch(Element& p) {
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  HatchBackground(p, [&] { c.Ellipse(X1, Y1, X2, Y2); });
  SetPreviewPenColor(p.w, p.index);
  HatchFill(p, gdi::Region::FromEllipse(X1, Y1, X2, Y2), X1, Y1, X2, Y2, [&] {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.Ellipse(X1, Y1, X2, Y2);
  });
}

// ------------------------------------------------------------ pictures and links

void BitmapBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const QImage img = PreviewPicture(p.w, e.Param4);
  if (img.isNull()) return;
  freerender::Render.BitmapElementWindow = p.w;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  if (e.Param5 == 0 && e.Param3 % 10 == 0 && e.Param3 / 100 == 1)
    p.c->StretchDraw(gdi::Rect{X1, Y1, X2, Y2}, img, gdi::AutoTransparentColor(img));
  else
    freerender::DrawBitmapElement(img, e.Param5, Fit((p.X1 + p.X2) / 2), Fit((p.Y1 + p.Y2) / 2), p.index, kViewTarget);
}

void OleBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const int n = e.Param4;
  if (n < 1 || n > 5 || !sheets::Doc(p.w).OleUsed[n]) return;
  const int w = LengthX(p.w, int64_t{e.X2} - e.X1), h = LengthY(p.w, int64_t{e.Y2} - e.Y1);
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1);
  freerender::PaintOleContainer(p.w, n, X1, Y1, w, h, 1);
  gdi::Canvas& c = *p.c;
  const int R = Fit(int64_t{X1} + w), B = Fit(int64_t{Y1} + h);
  c.SetPenColor(kWhite);
  c.SetPenWidth(3);
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.Rectangle(X1, Y1, R, B);
  c.SetPenColor(kSilver);
  c.SetPenWidth(1);
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.Rectangle(X1, Y1, R, B);
  c.SetPenColor(kBlack);
}


// ------------------------------------------------------------ walls

// The band of a wall in sheet units: its centre line moved by half the
// thickness to each side along the normal.
std::array<std::array<int64_t, 2>, 4> WallBand(const freedata::FreeDataElement& e) {
  const double a = std::atan2(static_cast<double>(int64_t{e.Y2} - e.Y1), static_cast<double>(int64_t{e.X1} - e.X2));
  const int64_t sx = std::llrint(std::sin(a) * e.Param2), sy = std::llrint(std::cos(a) * e.Param2);
  return {{{e.X1 - sx, e.Y1 - sy}, {e.X2 - sx, e.Y2 - sy}, {e.X2 + sx, e.Y2 + sy}, {e.X1 + sx, e.Y1 + sy}}};
}

// The filled walls of the window being drawn, gathered once a pass (a pass
// starts again when the element index does not grow), not once a wall.
struct WallList {
  int window = 0, lastIndex = std::numeric_limits<int>::max();
  bool built = false;
  struct Wall {
    std::array<std::array<int64_t, 2>, 4> band;
    int32_t fill, colour;
  };
  std::vector<Wall> walls;
  int lastShown = 0;  // the last wall on a layer the window shows
};
WallList Walls;

void NotePassPosition(int window, int index) {
  if (window != Walls.window || index <= Walls.lastIndex) {
    Walls.built = false;
    Pictures.files.clear();
  }
  Walls.window = window;
  Walls.lastIndex = index;
}

void DrawWallPreview(Element& p) {
  gdi::Canvas& c = *p.c;
  auto polygon = [&](const std::array<std::array<int64_t, 2>, 4>& band) {
    std::array<gdi::Point, 4> pts;
    for (size_t k = 0; k < 4; ++k) pts[k] = {Fit(PreviewX(p.w, band[k][0])), Fit(PreviewY(p.w, band[k][1]))};
    c.Polygon(pts);
  };
  // The outline with the caller's brush, in the stored colour as it is.
  c.SetPenColor(static_cast<gdi::ColorRef>(p.e.Color) & 0xFFFFFFu);
  c.SetPenWidth(2);
  polygon(WallBand(p.e));
  if (!Walls.built) {
    Walls.walls.clear();
    Walls.lastShown = 0;
    const freedata::Store& st = freedata::FreeDataStore;
    const sheets::SurfaceDocument& d = sheets::Doc(p.w);
    const int count = st.ElementCount[static_cast<size_t>(p.w)];
    for (int i = 1; i < count && st.ValidIndex(i); ++i) {
      const freedata::FreeDataElement& w = st.At(p.w, i);
      if (w.Deleted() || w.Kind != 2 || w.Param1 == 0) continue;
      Walls.walls.push_back({WallBand(w), w.Param1, w.Param3});
      if (w.Layer != 248 && d.LayerVisible[w.Layer] != 0) Walls.lastShown = i;
    }
    Walls.built = true;
  }
  // Each wall's refill paints what the one before it did and more: the
  // last wall shown alone leaves the same picture, one pass a sheet.
  if (p.index < Walls.lastShown) {
    c.SetPenWidth(1);
    c.SetPenColor(kBlack);
    return;
  }
  // Every wall's inside again without an outline, so joints show no lines.
  c.SetPenWidth(1);
  c.SetPenStyle(gdi::PenStyle::Null);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  for (const WallList::Wall& w : Walls.walls) {
    if (w.fill == 1) c.SetBrushColor(kWhite);
    else if (w.fill == 2) c.SetBrushColor(static_cast<gdi::ColorRef>(w.colour) & 0xFFFFFFu);
    try {
      polygon(w.band);
    } catch (const OutOfRange&) {
      // a wall far off the page is not refilled; the others are
    }
  }
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.SetPenMode(gdi::PenMode::Copy);
  c.SetPenColor(kBlack);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
}

// ------------------------------------------------------------ lines and dimensions

void Stroke(gdi::Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  c.MoveTo(Fit(x1), Fit(y1));
  c.LineTo(Fit(x2), Fit(y2));
}

constexpr int kDimensionDevice = 7;

void EndSymbolFill(const freedata::FreeDataElement& e) {
  freerender::Render.FilledArrowFlag = e.Param5 / 100000000 == 1 ? 1 : 0;
}

void LineBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  switch (e.Kind) {
    case 1:
    case 81:
      if (e.Kind == 1 && e.Param1 == 1) return;
      c.MoveTo(Fit(p.X1), Fit(p.Y1));
      if (p.Y1 == p.Y2) c.LineTo(Fit(p.X2), Fit(p.Y1));
      if (p.X1 == p.X2) c.LineTo(Fit(p.X1), Fit(p.Y2));
      if (e.Kind == 1 && e.Param4 > 1) DrawEdgeShadowPreview(p, p.X1, p.X2, p.Y1, p.Y2);
      EndSymbolFill(e);
      if (e.Kind == 81)
        freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), e.Param1, e.Param2,
                                 LengthX(p.w, e.Param3), e.Param4, 1, 1, 0, 0, 0);
      break;
    case 2:
      if (e.Param1 != 0) {
        DrawWallPreview(p);
        return;
      }
      Stroke(c, p.X1, p.Y1, p.X2, p.Y2);
      if (e.Param4 > 1)
        DrawSegmentShadowPreview(p, SegmentSteps(e.X1, e.Y1, e.X2, e.Y2), p.X1, p.Y1, p.X2, p.Y2, DigitsOf(e.Param4));
      break;
    case 82:
      Stroke(c, p.X1, p.Y1, p.X2, p.Y2);
      EndSymbolFill(e);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), e.Param1, e.Param2,
                               LengthX(p.w, e.Param3), e.Param4, 1, 1, 0, 0, 0);
      break;
    default: break;
  }
}

void DimensionBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int64_t ratio = RatioOf(p.w);
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int endStyle = freedims::DimensionTerminator(), arrowAngle = freedims::DimensionArrowAngle();
  const int64_t arrow = freedims::DimensionArrowLength();
  const int64_t over = freedims::kExtensionOvershoot;
  const int format = Fit(int64_t{e.Param4} * 100 + 1);
  const int64_t Q2x = PreviewX(p.w, e.X2), Q2y = PreviewY(p.w, e.Y2);
  switch (e.Kind) {
    case 70: {
      const int64_t ev = (p.Y3 > p.Y1 ? over : -over) * ratio * m.PreviewFactorY * 10 / 10000 / 10000;
      Stroke(c, p.X1, p.Y1, p.X1, p.Y3 + ev);
      Stroke(c, Q2x, Q2y, Q2x, p.Y3 + ev);
      Stroke(c, p.X1, p.Y3, Q2x, p.Y3);
      const int a = Fit(ratio * arrow * m.PreviewFactorX * 10 / 10000 / 10000);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y3), Fit(Q2x), Fit(p.Y3), 3, endStyle, a,
                               arrowAngle + 5, format, 70, e.Param3, Fit(p.X3), 0);
      break;
    }
    case 73: {
      const int64_t ev = (p.X3 > p.X1 ? over : -over) * ratio * m.PreviewFactorX * 10 / 10000 / 10000;
      Stroke(c, p.X1, p.Y1, p.X3 + ev, p.Y1);
      Stroke(c, Q2x, Q2y, p.X3 + ev, Q2y);
      Stroke(c, p.X3, p.Y1, p.X3, Q2y);
      const int a = Fit(ratio * arrow * m.PreviewFactorY * 10 / 10000 / 10000);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X3), Fit(p.Y1), Fit(p.X3), Fit(Q2y), 3, endStyle, a,
                               arrowAngle + 5, format, 73, e.Param3, Fit(p.Y3), 0);
      break;
    }
    case 76: {
      const double th = std::numbers::pi / 2 - std::atan2(static_cast<double>(Q2y - p.Y1), static_cast<double>(Q2x - p.X1));
      const int64_t sgn = (p.Y3 < p.Y1 && Q2x > p.X1) || (p.Y3 >= p.Y1 && Q2x < p.X1) ? 1 : -1;
      const int64_t ev = ratio * sgn * over * 10 * m.PreviewFactorX / 10000 / 10000 / 10;
      const int64_t dx = p.X3 - p.X1, dy = p.Y3 - p.Y1;
      const int64_t cx = std::llrint(std::cos(th) * static_cast<double>(ev));
      const int64_t sy = std::llrint(std::sin(th) * static_cast<double>(ev));
      Stroke(c, p.X1, p.Y1, p.X3 + cx, p.Y3 - sy);
      Stroke(c, Q2x, Q2y, Q2x + dx + cx, Q2y + dy - sy);
      Stroke(c, p.X3, p.Y3, Q2x + dx, Q2y + dy);
      const int64_t Tx = PreviewX(p.w, e.Param5), Ty = PreviewY(p.w, e.LineStyle);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X3), Fit(p.Y3), Fit(Q2x + dx), Fit(Q2y + dy), 3, endStyle,
                               LengthX(p.w, arrow), arrowAngle, format, 76, e.Param3, Fit(Tx), Fit(Ty));
      break;
    }
    case 79: {
      c.MoveTo(Fit(p.X1), Fit(p.Y1));
      c.LineTo(Fit(Q2x), Fit(p.Y3));
      c.LineTo(Fit(p.X3), Fit(p.Y3));
      const int a = Fit(ratio * arrow * m.PreviewFactorY * 10 / 10000 / 10000);
      freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y1), Fit(Q2x), Fit(p.Y3), 1, endStyle, a,
                               arrowAngle + 5, format, 79, e.Y2, Fit(p.X4), 0);
      break;
    }
    default: break;
  }
}


// ------------------------------------------------------------ arcs and polygon fills

void ArcBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const int X3 = Fit(p.X3), Y3 = Fit(p.Y3), X4 = Fit(p.X4), Y4 = Fit(p.Y4);
  switch (e.Kind) {
    case 15:
    case 25: {
      if (X3 == X4 && Y3 == Y4) return;
      c.Arc(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
      const int64_t C_x = (p.X1 + p.X2) / 2, C_y = (p.Y1 + p.Y2) / 2;
      const int32_t w8 = e.LineStyle;
      if (w8 % 1000000 / 10 > 0) {
        // The arms in percent of the horizontal radius, from the thousands
        // up, as the sheet windows and the printer read the word.
        const int64_t H = std::llabs(p.X2 - p.X1) / 2;
        const int L = Fit(int64_t{w8 % 1000000 / 1000} * H / 100);
        parts::SetTargetPenStyle(w8 % 100 / 10, kView);
        Stroke(c, C_x - L, C_y, C_x + L, C_y);
        Stroke(c, C_x, C_y - L, C_x, C_y + L);
      }
      const int32_t w10 = e.Param5;
      if (w10 == 0) return;
      const double a1 = std::atan2(static_cast<double>(C_y - Y3), static_cast<double>(X3 - C_x));
      const double a2 = std::atan2(static_cast<double>(C_y - Y4), static_cast<double>(X4 - C_x));
      const int T1x = Fit(X3 - std::llrint(std::sin(a1) * 100)), T1y = Fit(Y3 - std::llrint(std::cos(a1) * 100));
      const int T2x = Fit(X4 + std::llrint(std::sin(a2) * 100)), T2y = Fit(Y4 + std::llrint(std::cos(a2) * 100));
      const int ends = w10 % 10, shape = w10 % 100 / 10 + w10 % 10000 / 100 * 100;
      const int size = LengthX(p.w, int64_t{w10 % 10000000 / 10000} * 10), angle = w10 / 10000000;
      if (ends == 1 || ends == 3 || ends == 4)
        freedims::PaintDimension(kDimensionDevice, X3, Y3, T1x, T1y, 1, shape, size, angle, 1, 1, 0, 0, 0);
      if (ends == 2 || ends == 3)
        freedims::PaintDimension(kDimensionDevice, T2x, T2y, X4, Y4, 2, shape, size, angle, 1, 1, 0, 0, 0);
      if (ends == 4) freedims::PaintDimension(kDimensionDevice, T2x, T2y, X4, Y4, 4, shape, 0, angle, 1, 1, 0, 0, 0);
      return;
    }
    case 19: case 26: case 32: c.Chord(X1, Y1, X2, Y2, X3, Y3, X4, Y4); return;
    case 22: case 23: c.Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4); return;
    default: break;
  }
  // The fills: inside in word 8, outlined solid in the element's pen colour.
  c.SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetPenStyle(gdi::PenStyle::Solid);
  if (e.Kind == 160 || e.Kind == 168 || e.Kind == 125) c.Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  else c.Chord(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
}

void PolygonFillBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  std::vector<gdi::Point> pts = {{Fit(p.X1), Fit(p.Y1)}, {Fit(p.X2), Fit(p.Y2)}, {Fit(p.X3), Fit(p.Y3)}};
  if (e.Kind == 108) pts.push_back({Fit(p.X4), Fit(p.Y4)});
  if (e.LineStyle >= 0) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
  }
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.Polygon(pts);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
}


// ------------------------------------------------------------ polylines

// The arc of a bulged segment from S to E (bulge b x 1000), or a straight
// segment when it is nearly straight; the position ends at E.
void BulgeSegment(gdi::Canvas& c, int64_t Sx, int64_t Sy, int64_t Ex, int64_t Ey, int32_t b) {
  const double th = 4 * std::atan(b / 1000.0);
  if (b == 0 || std::abs(std::numbers::pi / 2 - std::abs(th) / 2) >= 1.3962634) {
    c.LineTo(Fit(Ex), Fit(Ey));
    return;
  }
  const double a = std::atan2(static_cast<double>(Sy - Ey), static_cast<double>(Ex - Sx));
  const double dx = static_cast<double>(Ex - Sx), dy = static_cast<double>(Ey - Sy);
  const double r = (std::sqrt(dx * dx + dy * dy) / 2) / std::sin(th / 2);
  const double phi = std::numbers::pi / 2 - th / 2;
  const int64_t Cx = Sx + std::llrint(std::cos(phi + a) * r), Cy = Sy - std::llrint(std::sin(phi + a) * r);
  const int64_t R = std::llrint(r);
  const int l = Fit(Cx - R), t = Fit(Cy - R), rr = Fit(Cx + R), bb = Fit(Cy + R);
  if (b > 0) c.Arc(l, t, rr, bb, Fit(Sx), Fit(Sy), Fit(Ex), Fit(Ey));
  else c.Arc(l, t, rr, bb, Fit(Ex), Fit(Ey), Fit(Sx), Fit(Sy));
  c.MoveTo(Fit(Ex), Fit(Ey));
}

// Strokes along the stored segments of a chain (not rounded, not turned),
// the closing one too when the chain is closed.
template <typename Vertex>
void ChainShadows(const Element& p, int n, bool closed, Vertex vertex) {
  if (p.e.Param4 <= 1) return;
  const ShadowDigits d = DigitsOf(p.e.Param4);
  auto segment = [&](const freedata::FreeDataElement& a, const freedata::FreeDataElement& b) {
    DrawSegmentShadowPreview(p, SegmentSteps(a.X1, a.Y1, b.X1, b.Y1), PreviewX(p.w, a.X1), PreviewY(p.w, a.Y1),
                             PreviewX(p.w, b.X1), PreviewY(p.w, b.Y1), d);
  };
  for (int k = 2; k <= n; ++k) segment(vertex(k - 1), vertex(k));
  if (closed) segment(vertex(n), vertex(1));
}

void PolylineBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const freedata::Store& st = freedata::FreeDataStore;
  // The chain's vertices as far as the sheet holds them, however many.
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2) return;
  const bool picture = e.Param3 == 16 || e.Param3 == 17;
  if (!picture && e.Param4 == 1) return;
  if (e.Param1 != 1) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  const bool closed = n >= 3 && vertex(3).Param3 == 1;
  // A chain filled with a picture only builds the picture's clip path:
  // the picture shows, the chain is not stroked.
  if (picture) freerender::BeginPathOnTarget(kViewTarget);
  auto finish = [&] {
    if (picture) {
      c.CloseFigure();
      c.EndPath();
      PicturePreview(p, freerender::PictureShape::Path, e.Param3 == 17);
    } else {
      ChainShadows(p, n, closed, vertex);
    }
  };
  if (e.Kind == 6 && e.Param3 != 0) {
    const parts::PrintMappingState& m = parts::PrintMapping;
    int64_t sx = 0, sy = 0;
    for (int k = 1; k <= n; ++k) {
      sx += int64_t{vertex(k).X1} - m.PrintRangeOriginX;
      sy += int64_t{vertex(k).Y1} - m.PrintRangeOriginY;
    }
    freegeom::DrawRotatedPolylineChain(freegeom::ChainDevice::PrintPreview, p.w, p.index, e.Param5, Fit(sx / n),
                                       Fit(sy / n));
    finish();
    return;
  }
  int64_t firstX = 0, firstY = 0, prevX = 0, prevY = 0, A2x = 0, A2y = 0, B1x = 0, B1y = 0;
  for (int k = 1; k <= n; ++k) {
    const freedata::FreeDataElement& v = vertex(k);
    const int64_t X = PreviewX(p.w, v.X1), Y = PreviewY(p.w, v.Y1);
    if (k == 1) {
      c.MoveTo(Fit(X), Fit(Y));
      firstX = X, firstY = Y;
    } else {
      const freedata::FreeDataElement& before = vertex(k - 1);
      if (before.Y2 == kBulgeVertexMarker) BulgeSegment(c, prevX, prevY, X, Y, before.X2);
      else c.LineTo(Fit(X), Fit(Y));
    }
    if (k == 2) A2x = X, A2y = Y;
    if (k == n - 1) B1x = X, B1y = Y;
    prevX = X, prevY = Y;
  }
  if (closed) c.LineTo(Fit(firstX), Fit(firstY));
  if (e.X2 > 0 && e.Y2 > 0 && e.Y2 != kBulgeVertexMarker) {
    const freedata::FreeDataElement& second = vertex(2);
    const int size = LengthX(p.w, second.X2), shape = e.Y2, angle = second.Y2;
    freerender::Render.FilledArrowFlag = second.LineStyle / 100000000 == 1 ? 1 : 0;
    const int a1x = Fit(firstX), a1y = Fit(firstY), a2x = Fit(A2x), a2y = Fit(A2y);
    const int b1x = Fit(B1x), b1y = Fit(B1y), b2x = Fit(prevX), b2y = Fit(prevY);
    switch (e.X2) {
      case 1: freedims::PaintDimension(kDimensionDevice, a1x, a1y, a2x, a2y, 1, shape, size, angle, 1, 0, 0, 0, 0); break;
      case 2: freedims::PaintDimension(kDimensionDevice, b1x, b1y, b2x, b2y, 2, shape, size, angle, 1, 0, 0, 0, 0); break;
      case 3:
        freedims::PaintDimension(kDimensionDevice, a1x, a1y, a2x, a2y, 1, shape, size, angle, 1, 0, 0, 0, 0);
        freedims::PaintDimension(kDimensionDevice, b1x, b1y, b2x, b2y, 2, shape, size, angle, 1, 0, 0, 0, 0);
        break;
      case 4:
        freedims::PaintDimension(kDimensionDevice, a1x, a1y, a2x, a2y, 1, shape, size, angle, 1, 0, 0, 0, 0);
        freedims::PaintDimension(kDimensionDevice, b1x, b1y, b2x, b2y, 4, shape, 0, angle, 1, 0, 0, 0, 0);
        break;
      default: break;
    }
  }
  finish();
}


// ------------------------------------------------------------ splines

// The 101 samples of the spline through the chain's vertices in preview
// pixels (fitted in sheet units from the print origin), their sheet x, and
// the apex of close mode 2. The knot arrays are also the Free Mode input's
// point buffer: the curve is fitted on them and everything is given back.
struct SplineTrace {
  std::array<gdi::Point, 101> q;
  std::array<double, 101> sheetX;
  gdi::Point apex;
};
SplineTrace PreviewSplineSamples(const Element& p, int n, int closeMode) {
  const freedata::Store& st = freedata::FreeDataStore;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  // The knots hold up to 500 points (a closed curve repeats the first).
  n = std::min(n, freedata::kSplineMaxKnots - 1);
  const parts::PrintMappingState& m = parts::PrintMapping;
  const freedata::SplineState kept = freedata::Spline;
  struct GiveBack {
    const freedata::SplineState& s;
    ~GiveBack() { freedata::Spline = s; }
  } giveBack{kept};
  freedata::SplineState& sp = freedata::Spline;
  for (int k = 1; k <= n; ++k) {
    sp.KnotX[static_cast<size_t>(k)] = Fit(int64_t{vertex(k).X1} - m.PrintRangeOriginX);
    sp.KnotY[static_cast<size_t>(k)] = Fit(int64_t{vertex(k).Y1} - m.PrintRangeOriginY);
  }
  if (closeMode == 1) {
    sp.KnotX[static_cast<size_t>(n + 1)] = sp.KnotX[1];
    sp.KnotY[static_cast<size_t>(n + 1)] = sp.KnotY[1];
  }
  freedata::SplineSetup(closeMode == 1 ? n + 1 : n);
  const double ratio = static_cast<double>(RatioOf(p.w));
  auto toX = [&](double v) { return Fit(std::llrint(m.PreviewOffsetX + v * ratio * 10 / 10000 * m.PreviewFactorX / 10000)); };
  auto toY = [&](double v) { return Fit(std::llrint(m.PreviewOffsetY + v * ratio * 10 / 10000 * m.PreviewFactorY / 10000)); };
  SplineTrace t;
  for (int i = 0; i <= 100; ++i) {
    freedata::SplinePoint(i / 100.0);
    t.sheetX[static_cast<size_t>(i)] = sp.ResultX;
    t.q[static_cast<size_t>(i)] = {toX(sp.ResultX), toY(sp.ResultY)};
  }
  t.apex = closeMode == 2 && n >= 3 ? gdi::Point{toX(static_cast<double>(int64_t{vertex(3).X2} - m.PrintRangeOriginX)),
                                                 toY(static_cast<double>(int64_t{vertex(3).Y2} - m.PrintRangeOriginY))}
                                    : gdi::Point{};
  return t;
}

void SplineBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2) return;
  const int fill = e.Param3;
  const bool picture = fill == 16 || fill == 17;
  if (!picture && e.Param4 == 1) return;
  if (e.Param1 != 1) return;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  const int closeMode = n >= 3 ? vertex(3).Param3 : 0;
  const SplineTrace sp = PreviewSplineSamples(p, n, closeMode);
  const std::array<gdi::Point, 101>& q = sp.q;
  const std::array<double, 101>& sx = sp.sheetX;
  const gdi::Point apex = sp.apex;
  gdi::Canvas& c = *p.c;
  // The curve up to `last` (inclusive), closed through the apex if asked.
  auto trace = [&](int last, bool closing) {
    c.MoveTo(q[0].x, q[0].y);
    for (int i = 1; i <= last; ++i) c.LineTo(q[static_cast<size_t>(i)].x, q[static_cast<size_t>(i)].y);
    if (closing && closeMode == 2) {
      c.LineTo(apex.x, apex.y);
      c.LineTo(q[0].x, q[0].y);
    }
  };
  if (fill == 1 || picture) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(vertex(2).Param3) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    freerender::BeginPathOnTarget(kViewTarget);
    trace(100, true);
    // A picture keeps the closed path for its clip.
    if (picture) {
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
    if (e.Param5 != 0)
      for (int i = 0; i <= 100; ++i)
        if (e.Param5 < sx[static_cast<size_t>(i)]) {
          last = i - 1;
          break;
        }
    if (last >= 0) trace(last, last == 100);
    if (e.X2 > 0 && last >= 1) {
      // End symbols on the first two and the last two samples drawn.
      const freedata::FreeDataElement& second = vertex(2);
      const int size = LengthX(p.w, second.X2), shape = e.Y2, angle = second.Y2;
      freerender::Render.FilledArrowFlag = second.LineStyle / 100000000 == 1 ? 1 : 0;
      const gdi::Point A1 = q[0], A2 = q[1], B1 = q[static_cast<size_t>(last - 1)], B2 = q[static_cast<size_t>(last)];
      auto symbol = [&](gdi::Point a, gdi::Point b, int end, int sz) {
        freedims::PaintDimension(kDimensionDevice, a.x, a.y, b.x, b.y, end, shape, sz, angle, 1, 0, 0, 0, 0);
      };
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
  if (e.Param4 > 1 && !picture)
    for (int i = 1; i <= 100; ++i) {
      const gdi::Point a = q[static_cast<size_t>(i - 1)], b = q[static_cast<size_t>(i)];
      freerender::DrawCurveTicks(kViewTarget, i, a.x, a.y, b.x, b.y, d.length, d.density, d.slope, d.reverse);
    }
  if (picture) PicturePreview(p, freerender::PictureShape::Path, fill == 17);
}

// ------------------------------------------------------------ Bezier curves and cloud lines

// A vertex in preview pixels by the rounded form of the preview conversion.
gdi::Point RoundedPreviewPoint(int w, int64_t x, int64_t y) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t px = Fit(Fit(x - m.PrintRangeOriginX) * RatioOf(w) * 10);
  const int64_t py = Fit(Fit(y - m.PrintRangeOriginY) * RatioOf(w) * 10);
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
  if (n < 4) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k); };
  auto point = [&](int k) { return RoundedPreviewPoint(p.w, vertex(k).X1, vertex(k).Y1); };
  struct P64 {
    int64_t x, y;
  };
  auto p64 = [](gdi::Point q) { return P64{q.x, q.y}; };
  std::array<gdi::Point, 4> ends{};  // samples 0 and 1 of the first segment, 99 and 100 of the last
  const ShadowDigits strokes = DigitsOf(vertex(0).Param4);
  gdi::Point even{};
  bool first = true;
  auto segment = [&](P64 a, P64 b, P64 cc, P64 d, bool counts) {
    for (int j = 0; j <= 100; ++j) {
      const double t = j / 100.0, u = 1 - t;
      const gdi::Point s{
          Fit(std::llrint(u * u * u * a.x + 3 * t * u * u * b.x + 3 * t * t * u * cc.x + t * t * t * d.x)),
          Fit(std::llrint(u * u * u * a.y + 3 * t * u * u * b.y + 3 * t * t * u * cc.y + t * t * t * d.y))};
      if (mode == 0) {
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
  for (int m = 2; 2 * m + 1 < n; ++m) {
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
    const P64 M = p64(RoundedPreviewPoint(p.w, 2 * int64_t{v0.X1} - v1.X1, 2 * int64_t{v0.Y1} - v1.Y1));
    segment(P3, P1, M, p64(point(0)), false);
  }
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
  if (code == 1 || code == 3 || code == 4) symbol(ends[0], ends[1], 1, size);
  if (code == 2 || code == 3) symbol(ends[2], ends[3], 2, size);
  if (code == 4) symbol(ends[2], ends[3], 4, 0);
}

// The bulge of the chord S -> E: its circle's box, on the left of travel.
struct Bulge {
  int l, t, r, b;
};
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
  if (r < 1) r = 1;
  const int64_t cx = (int64_t{S.x} + E.x) / 2, cy = (int64_t{S.y} + E.y) / 2;
  const double a0 = std::atan2(static_cast<double>(dy), static_cast<double>(S.x - E.x));
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t r10 = RatioOf(p.w) * 10;
  const int64_t step = (10 - d.density) * (5000 / r * RatioOf(p.w) * 10 * m.PreviewFactorX / 10000 / 10000 + 1);
  for (int64_t t = 0; t <= 180; t += step) {
    const double ang = a0 - static_cast<double>(t) * std::numbers::pi / 180;
    const int64_t qx = std::llrint(std::cos(ang) * static_cast<double>(r)) + cx;
    const int64_t qy = cy - std::llrint(std::sin(ang) * static_cast<double>(r));
    const double phi = (d.slope - 5) * std::numbers::pi / 18 + ang + d.reverse * std::numbers::pi;
    const int64_t dX = std::llrint(std::cos(phi) * d.length * 100.0) * r10 / 10000 * m.PreviewFactorX / 10000;
    const int64_t dY = std::llrint(std::sin(phi) * d.length * 100.0) * r10 / 10000 * m.PreviewFactorY / 10000;
    Stroke(*p.c, qx, qy, qx - dX, qy + dY);
  }
}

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
    c.MoveTo(at(n).x, at(n).y);
    for (int k = n - 1; k >= 1; --k) {
      const Bulge b = BulgeOf(at(k), at(k + 1));
      c.ArcTo(b.l, b.t, b.r, b.b, at(k + 1).x, at(k + 1).y, at(k).x, at(k).y);
    }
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
  if (e.Kind == 159) {
    P.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) P.push_back({Fit(PreviewX(p.w, vertex(k).X1)), Fit(PreviewY(p.w, vertex(k).Y1))});
    if (n >= 3) A = {Fit(PreviewX(p.w, vertex(3).X2)), Fit(PreviewY(p.w, vertex(3).Y2))};
  }
  // A bulge as 19 points clockwise from S to E in steps of 10 degrees.
  std::vector<gdi::Point> bulgePoints;
  auto bulge = [&](gdi::Point S, gdi::Point E) {
    bulgePoints.clear();
    freerender::detail::CloudBumpPoints(S, E, bulgePoints);
    for (const gdi::Point& q : bulgePoints) c.LineTo(q.x, q.y);
  };
  std::optional<SplineTrace> spline;
  if (e.Kind == 158) spline = PreviewSplineSamples(p, n, closing);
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
  TracedBackground(p, trace);
  HatchTracedFigure(p, trace);
}


// ------------------------------------------------------------ closed regions

// The closed region through the arm the printer takes, on the print view's
// device: its record run is read from the store, never written.
void RegionBranch(Element& p) {
  freerender::detail::Arm a;
  static_cast<freerender::ArmDevice&>(a) = PreviewDevice(p.w);
  a.s = p.w;
  a.index = p.index;
  a.e = &freedata::FreeDataStore.At(p.w, p.index);
  RegionPaperArm(a, [w = p.w](int n) { return PreviewPicture(w, n); });
}

// ------------------------------------------------------------ turned ellipses

// A centre cross of dash kind k and half-length L turned by `angle` degrees.
void TurnedCross(gdi::Canvas& c, int64_t CX, int64_t CY, int64_t L, int k, int angle) {
  const double a = angle * std::numbers::pi / 180;
  auto at = [&](int64_t x, int64_t y) {
    const double dx = static_cast<double>(x - CX), dy = static_cast<double>(CY - y);
    return gdi::Point{Fit(CX + std::llrint(std::cos(a) * dx - std::sin(a) * dy)),
                      Fit(CY - std::llrint(std::sin(a) * dx + std::cos(a) * dy))};
  };
  parts::SetTargetPenStyle(k, kView);
  const gdi::Point p1 = at(CX - L, CY), p2 = at(CX + L, CY), p3 = at(CX, CY - L), p4 = at(CX, CY + L);
  c.MoveTo(p1.x, p1.y);
  c.LineTo(p2.x, p2.y);
  c.MoveTo(p3.x, p3.y);
  c.LineTo(p4.x, p4.y);
}

void TurnedEllipseBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const int64_t CX = (p.X1 + p.X2) / 2, CY = (p.Y1 + p.Y2) / 2, H = std::llabs(p.X2 - p.X1) / 2;
  const int angle = e.Param5;
  const auto device = freegeom::RotatedShapeDevice::PrintPreview;
  // The outline's dashes are the element's own, as pen styles; nothing
  // global is switched for it.
  auto ellipse = [&] { freegeom::DrawRotatedEllipse(X1, Y1, X2, Y2, Fit(CX), Fit(CY), angle, device); };
  switch (e.Kind) {
    case 27:
      if (e.Param1 > 1 && e.LineStyle % 10 == 0) {
        if (e.Param2 > 0) {
          c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
          c.SetBrushStyle(gdi::BrushStyle::Solid);
          c.SetPenStyle(gdi::PenStyle::Solid);
          freerender::DrawEllipsePath(kViewTarget, p.w, p.index, X1, Y1, X2, Y2, 1);
          c.SetBrushStyle(gdi::BrushStyle::Clear);
        }
        freerender::DrawEllipsePath(kViewTarget, p.w, p.index, X1, Y1, X2, Y2, 0);
      } else if (e.Param2 == 0) {
        ellipse();
      } else {
        c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
        c.SetBrushStyle(gdi::BrushStyle::Solid);
        const gdi::PenStyle style = c.GetPen().style;
        c.SetPenStyle(gdi::PenStyle::Solid);
        freerender::BeginPathOnTarget(kViewTarget);
        ellipse();
        freerender::FillPathOnTarget(kViewTarget);
        c.SetBrushStyle(gdi::BrushStyle::Clear);
        c.SetPenStyle(style);
        ellipse();
      }
      if (e.Param4 > 0) TurnedCross(c, CX, CY, int64_t{e.Param4 % 100000 / 100} * H / 100, e.Param4 % 10, angle);
      return;
    case 165:
      // Traced solid; the hatch over the turned outline's box with the
      // curve branches' margin, none when the outline encloses nothing.
      c.SetPenStyle(gdi::PenStyle::Solid);
      TracedBackground(p, ellipse);
      HatchTracedFigure(p, ellipse);
      return;
    case 24: case 28: case 29:
      freegeom::DrawRotatedEllipticArc(X1, Y1, X2, Y2, e.Param1, e.Param2, Fit(CX), Fit(CY), angle, device, e.Kind,
                                       e.LineStyle % 10);
      if (e.LineStyle % 1000000 / 10 > 0)
        TurnedCross(c, CX, CY, int64_t{e.LineStyle % 1000000 / 1000} * H / 100, e.LineStyle % 100 / 10, angle);
      return;
    default:  // 167, 169
      c.SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
      c.SetBrushStyle(gdi::BrushStyle::Solid);
      c.SetPenStyle(gdi::PenStyle::Solid);
      freerender::BeginPathOnTarget(kViewTarget);
      freegeom::DrawRotatedEllipticArc(X1, Y1, X2, Y2, e.Param1, e.Param2, Fit(CX), Fit(CY), angle, device, e.Kind, 0);
      freerender::FillPathOnTarget(kViewTarget);
      c.SetBrushStyle(gdi::BrushStyle::Clear);
      SetPreviewPenColor(p.w, p.index);
      freegeom::DrawRotatedEllipticArc(X1, Y1, X2, Y2, e.Param1, e.Param2, Fit(CX), Fit(CY), angle, device, e.Kind, 0);
      return;
  }
}


// ------------------------------------------------------------ turned figures

void TurnedFigureBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const auto device = freegeom::RotatedShapeDevice::PrintPreview;
  const int x1 = Fit(p.X1), y1 = Fit(p.Y1), x2 = Fit(p.X2), y2 = Fit(p.Y2), x3 = Fit(p.X3), y3 = Fit(p.Y3);
  const int64_t cx64 = e.Kind == 68 ? (p.X1 + p.X3) / 2 : (p.X1 + p.X2) / 2;
  const int64_t cy64 = e.Kind == 68 ? (p.Y1 + p.Y3) / 2 : (p.Y1 + p.Y2) / 2;
  const int cx = Fit(cx64), cy = Fit(cy64), angle = e.Param5;
  const double a = angle * std::numbers::pi / 180;
  auto turned = [&](int64_t x, int64_t y) {
    return gdi::Point{freegeom::RotatePointX(Fit(x), Fit(y), cx, cy, a), freegeom::RotatePointY(Fit(x), Fit(y), cx, cy, a)};
  };
  // A fill first, in solid pen and brush; then the outline in the element's colour.
  auto beginFill = [&](int32_t colour, bool penToo) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
    if (penToo) c.SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    c.SetPenStyle(gdi::PenStyle::Solid);
  };
  auto endFill = [&] {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    SetPreviewPenColor(p.w, p.index);
  };
  switch (e.Kind) {
    case 60: freegeom::DrawRotatedCylinder(x1, y1, x2, y2, x3, y3, cx, cy, e.Param3, angle, device); return;
    case 61: {
      if (e.Param3 == 1) {
        const int64_t d = std::llabs(p.Y1 - p.Y3);
        const int sx = p.X2 > p.X1 ? 1 : p.X2 < p.X1 ? -1 : 0;
        const int sy = sx == 0 || p.Y2 == p.Y1 ? 0 : p.Y2 > p.Y1 ? 1 : -1;
        const int sxx = sy == 0 ? 0 : sx;
        beginFill(e.Param4, true);
        const int64_t X1 = p.X1, Y1 = p.Y1, X2 = p.X2, Y2 = p.Y2, Y3 = p.Y3;
        const int64_t fx = X2 - sxx * d;
        const std::array<std::array<gdi::Point, 4>, 3> faces = {{
            {turned(X1, Y3), turned(fx, Y3), turned(fx, Y2), turned(X1, Y2)},
            {turned(X1, Y3), turned(X1 + sxx * d, Y1), turned(X2, Y1), turned(fx, Y3)},
            {turned(fx, Y3), turned(X2, Y1), turned(X2, Y2 - sy * d), turned(fx, Y2)},
        }};
        const int32_t brushes[3] = {e.Param4, freerender::LightenColor(e.Param4), freerender::DarkenColor(e.Param4)};
        for (size_t f = 0; f < faces.size(); ++f) {
          c.SetBrushColor(static_cast<gdi::ColorRef>(brushes[f]) & 0xFFFFFFu);
          c.Polygon(faces[f]);
        }
        endFill();
      }
      freegeom::DrawRotatedCuboid(x1, y1, x2, y2, y3, cx, cy, angle, device);
      return;
    }
    case 63:
    case 64: {
      const int rx = e.Kind == 64 ? LengthX(p.w, e.Param1) / 2 : 0, ry = e.Kind == 64 ? LengthY(p.w, e.Param2) / 2 : 0;
      freegeom::DrawRotatedRoundRect(x1, y1, x2, y2, rx, ry, cx, cy, angle, device);
      return;
    }
    case 65: {
      const int orientation = e.Param3 % 10;
      if (orientation != 0 && orientation != 1) return;
      if (e.Param3 / 10 == 1) {
        beginFill(e.Param4, true);
        const int64_t X1 = p.X1, Y1 = p.Y1, X2 = p.X2, Y2 = p.Y2, X3 = p.X3, Y3 = p.Y3;
        const int64_t mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
        const std::array<gdi::Point, 7> pts =
            orientation == 0
                ? std::array<gdi::Point, 7>{turned(X3, Y1), turned(X3, Y3), turned(X1, Y3), turned(mx, Y2),
                                            turned(X2, Y3), turned(X2 - X3 + X1, Y3), turned(X2 - X3 + X1, Y1)}
                : std::array<gdi::Point, 7>{turned(X1, Y3), turned(X3, Y3), turned(X3, Y1), turned(X2, my),
                                            turned(X3, Y2), turned(X3, Y2 - Y3 + Y1), turned(X1, Y2 - Y3 + Y1)};
        c.Polygon(pts);
        endFill();
      }
      freegeom::DrawRotatedArrow(x1, y1, x2, y2, x3, y3, e.Param3, cx, cy, angle, device);
      return;
    }
    default: break;  // 66 .. 69
  }
  auto outline = [&] {
    switch (e.Kind) {
      case 66: freegeom::DrawRotatedHexagon(x1, y1, x2, y2, y3, cx, cy, angle, device); break;
      case 67: freegeom::DrawRotatedRhombus(x1, y1, x2, y2, cx, cy, angle, device); break;
      case 68: freegeom::DrawRotatedParallelogram(x1, y1, x2, y2, x3, y3, cx, cy, angle, device); break;
      default: freegeom::DrawRotatedTrapezoid(x1, y1, x2, y2, x3, cx, cy, angle, device); break;
    }
  };
  if (e.Param3 == 1) {
    beginFill(e.LineStyle, false);
    freerender::BeginPathOnTarget(kViewTarget);
    outline();
    freerender::FillPathOnTarget(kViewTarget);
    endFill();
  }
  outline();
}


// ------------------------------------------------------------ points and solids

void SolidBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int64_t X1 = p.X1, Y1 = p.Y1, X2 = p.X2, Y2 = p.Y2, X3 = p.X3, Y3 = p.Y3;
  const int64_t mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
  constexpr int kDevice = 5;  // the polyline routines' print preview
  switch (e.Kind) {
    case 5: {
      if (e.Param4 <= 0) return;
      const int size = LengthY(p.w, e.Param4);
      freegeom::DrawPointFigure(Fit(X1), Fit(Y1), e.Param3, size, p.index, freegeom::RotatedShapeDevice::PrintPreview);
      return;
    }
    case 54: {
      const int64_t d = std::llabs(Y1 - Y3);
      int64_t sx = 0, sy = 0;
      if (X2 != X1 && Y2 != Y1) sx = X2 > X1 ? 1 : -1, sy = Y2 > Y1 ? 1 : -1;
      const int64_t fx = X2 - d * sx;
      auto face = [&](std::initializer_list<std::pair<int64_t, int64_t>> pts) {
        freerender::BeginPathOnTarget(kViewTarget);
        bool first = true;
        for (auto [x, y] : pts) {
          if (first) c.MoveTo(Fit(x), Fit(y));
          else c.LineTo(Fit(x), Fit(y));
          first = false;
        }
        freerender::FillPathOnTarget(kViewTarget);
      };
      if (e.Param3 == 1) {
        const int32_t colour = e.Param4;
        c.SetBrushColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
        c.SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
        c.SetBrushStyle(gdi::BrushStyle::Solid);
        c.SetPenStyle(gdi::PenStyle::Solid);
        c.Rectangle(Fit(X1), Fit(Y3), Fit(fx), Fit(Y2));
        c.SetBrushColor(static_cast<gdi::ColorRef>(freerender::LightenColor(colour)) & 0xFFFFFFu);
        face({{X1, Y3}, {X1 + d * sx, Y1}, {X2, Y1}, {fx, Y3}});
        c.SetBrushColor(static_cast<gdi::ColorRef>(freerender::DarkenColor(colour)) & 0xFFFFFFu);
        face({{fx, Y3}, {X2, Y1}, {X2, Y2 - d * sy}, {fx, Y2}});
        c.SetBrushStyle(gdi::BrushStyle::Clear);
      }
      SetPreviewPenColor(p.w, p.index);
      c.SetBrushStyle(gdi::BrushStyle::Clear);
      c.Rectangle(Fit(X1), Fit(Y3), Fit(fx), Fit(Y2));
      c.MoveTo(Fit(X1), Fit(Y3));
      c.LineTo(Fit(X1 + d * sx), Fit(Y1));
      c.LineTo(Fit(X2), Fit(Y1));
      c.LineTo(Fit(X2), Fit(Y2 - d * sy));
      c.LineTo(Fit(fx), Fit(Y2));
      Stroke(c, fx, Y3, X2, Y1);
      return;
    }
    case 42: {
      c.Ellipse(Fit(X1), Fit(Y1), Fit(X2), Fit(Y2));
      const int o = e.Param3;
      if (o == 0 || o == 1) {
        Stroke(c, mx, Y2, X3, Y2);
        Stroke(c, mx, Y1, X3, Y1);
        const int64_t h = (X2 - X1) / 2;
        if (o == 0) c.Arc(Fit(X3 - h), Fit(Y1), Fit(X3 + h), Fit(Y2), Fit(X3), Fit(Y2), Fit(X3), Fit(Y1));
        else c.Arc(Fit(X3 - h), Fit(Y1), Fit(X3 + h), Fit(Y2), Fit(X3), Fit(Y1), Fit(X3), Fit(Y2));
      } else if (o == 2 || o == 3) {
        Stroke(c, X1, my, X1, Y3);
        Stroke(c, X2, my, X2, Y3);
        const int64_t v = (Y2 - Y1) / 2;
        if (o == 2) c.Arc(Fit(X1), Fit(Y3 - v), Fit(X2), Fit(Y3 + v), Fit(X1), Fit(Y3), Fit(X2), Fit(Y3));
        else c.Arc(Fit(X1), Fit(Y3 - v), Fit(X2), Fit(Y3 + v), Fit(X2), Fit(Y3), Fit(X1), Fit(Y3));
      }
      return;
    }
    case 45: {
      const int o = e.Param3 % 10;
      if (o != 0 && o != 1) return;
      const std::array<gdi::Point, 7> pts =
          o == 0 ? std::array<gdi::Point, 7>{gdi::Point{Fit(X3), Fit(Y1)}, {Fit(X3), Fit(Y3)}, {Fit(X1), Fit(Y3)},
                                             {Fit(mx), Fit(Y2)}, {Fit(X2), Fit(Y3)}, {Fit(X1 + X2 - X3), Fit(Y3)},
                                             {Fit(X1 + X2 - X3), Fit(Y1)}}
                 : std::array<gdi::Point, 7>{gdi::Point{Fit(X1), Fit(Y3)}, {Fit(X3), Fit(Y3)}, {Fit(X3), Fit(Y1)},
                                             {Fit(X2), Fit(my)}, {Fit(X3), Fit(Y2)}, {Fit(X3), Fit(Y1 + Y2 - Y3)},
                                             {Fit(X1), Fit(Y1 + Y2 - Y3)}};
      if (e.Param3 / 10 == 1) {
        c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param4) & 0xFFFFFFu);
        c.SetPenColor(static_cast<gdi::ColorRef>(e.Param4) & 0xFFFFFFu);
        c.SetBrushStyle(gdi::BrushStyle::Solid);
        c.SetPenStyle(gdi::PenStyle::Solid);
        c.Polygon(pts);
        c.SetBrushStyle(gdi::BrushStyle::Clear);
        SetPreviewPenColor(p.w, p.index);
      }
      c.MoveTo(pts[0].x, pts[0].y);
      for (size_t i = 1; i < pts.size(); ++i) c.LineTo(pts[i].x, pts[i].y);
      c.LineTo(pts[0].x, pts[0].y);
      return;
    }
    default: break;  // 43, 44, 46, 47, 49
  }
  auto trace = [&] {
    switch (e.Kind) {
      case 43:
        freerender::DrawPolyline4(kDevice, Fit(X1), Fit(Y1), Fit(X2), Fit(Y2), Fit(X3), Fit(Y3), Fit(X1), Fit(Y1));
        break;
      case 44:
        freerender::DrawPolyline5(kDevice, Fit(X1), Fit(Y1), Fit(X2), Fit(Y2), Fit(X3), Fit(Y3), Fit(X1 + X3 - X2),
                                  Fit(Y1), Fit(X1), Fit(Y1));
        break;
      case 46: {
        const int64_t h = my - Y3;
        freerender::DrawPolyline7(kDevice, Fit(mx), Fit(Y1), Fit(X2), Fit(my - h), Fit(X2), Fit(my + h), Fit(mx), Fit(Y2),
                                  Fit(X1), Fit(my + h), Fit(X1), Fit(my - h), Fit(mx), Fit(Y1));
        break;
      }
      case 47:
        freerender::DrawPolyline5(kDevice, Fit(mx), Fit(Y1), Fit(X2), Fit(my), Fit(mx), Fit(Y2), Fit(X1), Fit(my),
                                  Fit(mx), Fit(Y1));
        break;
      default:
        freerender::DrawPolyline5(kDevice, Fit(X1), Fit(Y2), Fit(X3), Fit(Y1), Fit(X1 + X2 - X3), Fit(Y1), Fit(X2), Fit(Y2),
                                  Fit(X1), Fit(Y2));
        break;
    }
  };
  if (e.Param3 == 1) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    c.SetPenStyle(gdi::PenStyle::Solid);
    freerender::BeginPathOnTarget(kViewTarget);
    trace();
    freerender::FillPathOnTarget(kViewTarget);
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    SetPreviewPenColor(p.w, p.index);
  }
  trace();
}


// ------------------------------------------------------------ filled polylines

void FilledChainBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2 || e.Param4 == 1 || e.Param1 != 1) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  const bool rounded = e.Kind == 109 && e.Param3 != 0;
  const bool closed = n >= 3 && vertex(3).Param3 == 1;
  const parts::PrintMappingState& m = parts::PrintMapping;
  int64_t sx = 0, sy = 0;
  std::vector<gdi::Point> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    const freedata::FreeDataElement& v = vertex(k);
    sx += int64_t{v.X1} - m.PrintRangeOriginX;
    sy += int64_t{v.Y1} - m.PrintRangeOriginY;
    pts.push_back({Fit(PreviewX(p.w, v.X1)), Fit(PreviewY(p.w, v.Y1))});
  }
  auto trace = [&] {
    if (rounded) {
      freegeom::DrawRotatedPolylineChain(freegeom::ChainDevice::PrintPreview, p.w, p.index, e.Param5, Fit(sx / n),
                                         Fit(sy / n));
      return;
    }
    c.MoveTo(pts[0].x, pts[0].y);
    for (size_t k = 1; k < pts.size(); ++k) c.LineTo(pts[k].x, pts[k].y);
    if (closed) c.LineTo(pts[0].x, pts[0].y);
  };
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.SetBrushColor(static_cast<gdi::ColorRef>(vertex(2).Param3) & 0xFFFFFFu);
  c.BeginPath();
  trace();
  c.CloseFigure();
  c.EndPath();
  c.FillPath();
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  SetPreviewPenColor(p.w, p.index);
  SetPreviewPenStyle(e.LineStyle);
  trace();
  ChainShadows(p, n, closed, vertex);
}

// ------------------------------------------------------------ hatched polylines

void HatchedChainBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  freedata::Store& st = freedata::FreeDataStore;
  const int64_t left = int64_t{st.ElementCount[static_cast<size_t>(p.w)]} - p.index;
  const int n = static_cast<int>(std::clamp<int64_t>(e.Param2, 0, std::min<int64_t>(left, st.MaxFreeData - p.index + 1)));
  if (n < 2 || e.Param4 == 1 || e.Param1 != 1) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  const bool closed = n >= 3 && vertex(3).Param3 == 1;
  // Kind 170 with a turn or a corner radius is traced by the turned chain.
  const bool turned = e.Kind == 170 && (e.Param5 != 0 || e.Param4 != 0);
  const parts::PrintMappingState& m = parts::PrintMapping;
  int64_t cx = 0, cy = 0;
  for (int k = 1; k <= n; ++k) {
    cx += int64_t{vertex(k).X1} - m.PrintRangeOriginX;
    cy += int64_t{vertex(k).Y1} - m.PrintRangeOriginY;
  }
  cx /= n, cy /= n;
  const int64_t Cx = m.PreviewOffsetX + cx * RatioOf(p.w) * 10 / 10000 * m.PreviewFactorX / 10000;
  const int64_t Cy = m.PreviewOffsetY + cy * RatioOf(p.w) * 10 / 10000 * m.PreviewFactorY / 10000;
  const double a = e.Param5 * std::numbers::pi / 180;
  std::vector<gdi::Point> pts;
  pts.reserve(static_cast<size_t>(n));
  int64_t minX = 10000000, minY = 10000000, maxX = 0, maxY = 0;
  for (int k = 1; k <= n; ++k) {
    int64_t X = PreviewX(p.w, vertex(k).X1), Y = PreviewY(p.w, vertex(k).Y1);
    if (turned) {
      const double dx = static_cast<double>(X - Cx), dy = static_cast<double>(Cy - Y);
      X = Cx + std::llrint(std::cos(a) * dx - std::sin(a) * dy);
      Y = Cy - std::llrint(std::sin(a) * dx + std::cos(a) * dy);
    }
    minX = std::min(minX, X), minY = std::min(minY, Y), maxX = std::max(maxX, X), maxY = std::max(maxY, Y);
    pts.push_back({Fit(X), Fit(Y)});
  }
  auto trace = [&] {
    if (turned) {
      // The chain routine reads the corner radius from word 6, where this
      // kind keeps its hatch code: lend it word 7 for the call only.
      freedata::FreeDataElement& head = st.At(p.w, p.index);
      const int32_t keep = head.Param3;
      head.Param3 = e.Param4;
      try {
        freegeom::DrawRotatedPolylineChain(freegeom::ChainDevice::PrintPreview, p.w, p.index, e.Param5, Fit(cx),
                                           Fit(cy));
      } catch (...) {
        head.Param3 = keep;
        throw;
      }
      head.Param3 = keep;
      return;
    }
    c.MoveTo(pts[0].x, pts[0].y);
    for (size_t k = 1; k < pts.size(); ++k) c.LineTo(pts[k].x, pts[k].y);
    if (closed) c.LineTo(pts[0].x, pts[0].y);
  };
  auto area = [&] {
    c.BeginPath();
    trace();
    c.CloseFigure();
    c.EndPath();
  };
  HatchBackground(p, [&] {
    area();
    c.FillPath();
  });
  SetPreviewPenColor(p.w, p.index);
  area();
  const gdi::Region clip = c.PathToRegion();
  HatchFill(p, clip, minX - 200, minY - 200, maxX + 200, maxY + 200, trace);
}

// ------------------------------------------------------------ texts

void CharacterBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const int lead = e.Param1 & 0xFF, trail = e.Param2 & 0xFF;
  freerender::DrawTextElement(kViewTarget, lead == 0 ? 1 : 2, Fit(p.X1), Fit(p.Y1), Fit(p.X2 - p.X1),
                              Fit(p.Y2 - p.Y1), e.Param3, e.Param4, e.LineStyle, e.Color, e.Param5, lead, trail);
}

// ------------------------------------------------------------ entry

void Dispatch(Element& p) {
  switch (p.e.Kind) {
    case 1: case 2: case 81: case 82: LineBranch(p); break;
    case 70: case 73: case 76: case 79: DimensionBranch(p); break;
    case 3: case 103: case 105: RectangleBranch(p); break;
    case 4: case 104: case 106: RoundRectBranch(p); break;
    case 153: case 154: HatchedBoxBranch(p); break;
    case 163: case 164: HatchedTurnedBoxBranch(p); break;
    case 10: case 20: case 21: case 110: case 111: case 120: case 121: case 122: case 123: EllipseBranch(p); break;
    case 152: case 155: case 156: HatchedEllipseBranch(p); break;
    case 15: case 25: case 19: case 26: case 22: case 23: case 151: case 166: case 119: case 124: case 160: case 168:
    case 125: ArcBranch(p); break;
    // An older drawing's code for the chord, which the sheet window draws as one.
    case 32: ArcBranch(p); break;
    case 107: case 108: PolygonFillBranch(p); break;
    case 6: case 7: PolylineBranch(p); break;
    case 8: SplineBranch(p); break;
    case 9: case 12: CurveBranch(p); break;
    case 158: case 159: case 171: HatchedCurveBranch(p); break;
    case 109: case 113: FilledChainBranch(p); break;
    case 157: case 170: HatchedChainBranch(p); break;
    case 180: RegionBranch(p); break;
    case 5: case 54: case 42: case 43: case 44: case 45: case 46: case 47: case 49: SolidBranch(p); break;
    case 60: case 61: case 63: case 64: case 65: case 66: case 67: case 68: case 69: TurnedFigureBranch(p); break;
    case 27: case 165: case 24: case 28: case 29: case 167: case 169: TurnedEllipseBranch(p); break;
    case 50: CharacterBranch(p); break;
    case 51: text::DrawFreeTextPreview(p.w, p.index); break;
    case 99: BitmapBranch(p); break;
    case 85: OleBranch(p); break;
    default: break;  // kinds without a preview drawing, and those not built yet
  }
}

void Draw(Element& p) {
  freedata::FreeDataElement& e = p.e;
  const int k = e.Kind;
  Preview.ActivePrintRatio = sheets::Doc(p.w).PrintRatio;
  freerender::Render.PreviewElementWindow = p.w;
  // The painters read the element being drawn (its colour, its style).
  freerender::Render.CurrentDrawElement = p.index;
  p.X1 = PreviewX(p.w, e.X1);
  p.Y1 = PreviewY(p.w, e.Y1);
  if (k == 1 || k == 81) {
    if (e.X1 == e.X2) {
      p.X2 = PreviewX(p.w, e.X2);
      p.Y2 = PreviewY(p.w, int64_t{e.Y2} + 1);
    } else if (e.Y1 == e.Y2) {
      p.X2 = PreviewX(p.w, int64_t{e.X2} + 1);
      p.Y2 = PreviewY(p.w, e.Y2);
    }
  } else if (k == 6 || k == 7) {
    p.X2 = PreviewX(p.w, int64_t{e.X2} + 1);
  } else {
    p.X2 = PreviewX(p.w, int64_t{e.X2} + 1);
    p.Y2 = PreviewY(p.w, int64_t{e.Y2} + 1);
  }
  // Corner ellipses of at most 10,000 (the store holds them so since load).
  if (k == 4 || k == 104 || k == 106) {
    e.Param1 = std::min(e.Param1, 10000);
    e.Param2 = std::min(e.Param2, 10000);
  }
  if (HasPoint3(k)) {
    p.X3 = PreviewX(p.w, e.Param1);
    p.Y3 = PreviewY(p.w, e.Param2);
  }
  if (HasPoint4(k)) {
    p.X4 = PreviewX(p.w, e.Param3);
    p.Y4 = PreviewY(p.w, e.Param4);
  }
  // A dimension is drawn solid, as on the sheet window and the printer:
  // its word 8 is the line kind current when it was drawn (kind 76 keeps a
  // coordinate there), not a dash of the dimension.
  const bool dimension = k == 70 || k == 73 || k == 76 || k == 79;
  const int style = dimension ? 0 : e.LineStyle % 10;
  if (parts::PrintMapping.PrinterColorMode == 2) {
    SetPreviewPenColor(p.w, p.index);
    parts::SetTargetPenStyle(style, kView);
  } else if (k != 50) {
    parts::SetTargetPenColorIndex(0, kView);
    parts::SetTargetPenStyle(style, kView);
  }
  Dispatch(p);
}

}  // namespace

void SetPreviewPenColor(int window, int index) {
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!c || !st.ValidSlot(window) || !st.ValidIndex(index)) return;
  gdi::ColorRef colour = 0;
  if (FreePrintPenColour(st.At(window, index).Color, colour)) c->SetPenColor(colour);
}

void SetPreviewPenStyle(int32_t style) {
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  if (!c) return;
  switch (style) {
    case 0: c->SetPenStyle(gdi::PenStyle::Solid); break;
    case 1: c->SetPenStyle(gdi::PenStyle::Dash); break;
    case 2: c->SetPenStyle(gdi::PenStyle::Dot); break;
    case 3: c->SetPenStyle(gdi::PenStyle::DashDot); break;
    case 4: c->SetPenStyle(gdi::PenStyle::DashDotDot); break;
    default: break;
  }
}

void DrawFreeElementPreview(int index, int window) {
  const freedata::Store& st = freedata::FreeDataStore;
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  if (!c || window < 1 || window > 4 || index < 0 || !st.ValidIndex(index) ||
      index >= st.ElementCount[static_cast<size_t>(window)])
    return;
  NotePassPosition(window, index);
  Element p;
  p.w = window;
  p.index = index;
  p.e = st.At(window, index);
  p.c = c;
  const freedata::FreeDataElement& e = p.e;
  if (e.X1 > kCoordinateLimit || e.Y1 > kCoordinateLimit || e.X2 > kCoordinateLimit) return;
  if (e.Y2 > kCoordinateLimit && e.Y2 != kBulgeVertexMarker) return;
  if (e.Kind > 180) return;
  // The shared painters read the element being drawn from the receiving
  // surface: it is this window for the call, and given back afterwards.
  struct Receiving {
    int kept = freedata::FreeDataStore.ReceivingSurface;
    explicit Receiving(int w) { freedata::FreeDataStore.ReceivingSurface = w; }
    ~Receiving() { freedata::FreeDataStore.ReceivingSurface = kept; }
  } receiving(window);
  // The character writer (characters, dimension values) divides by view
  // 7's zoom: the print view's pixels are its own, so it is 1 for the call.
  struct UnitZoom {
    bool has = sheets::Surfaces.View.InRange(kViewTarget);
    int kept = has ? sheets::View(kViewTarget).ZoomDivisor : 1;
    UnitZoom() {
      if (has) sheets::View(kViewTarget).ZoomDivisor = 1;
    }
    ~UnitZoom() {
      if (has) sheets::View(kViewTarget).ZoomDivisor = kept;
    }
  } unitZoom;
  try {
    Draw(p);
  } catch (const OutOfRange&) {
    // Only this element is lost; the canvas is left as a branch leaves it.
    ++Preview.SkippedElements;
    c->ClearClip();
    c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
}

}  // namespace printrender
