#include "print/preview_render.h"

#include "free/dims/dimension_painter.h"
#include "free/dims/dimension_settings.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/polyline_chains.h"
#include "free/geometry/rotated_shapes.h"
#include "free/geometry/spline.h"
#include "free/paint/hatch_painter.h"
#include "free/render/bitmap_element.h"
#include "free/render/ellipse_path.h"
#include "free/render/image_cutout.h"
#include "free/render/ole_paint.h"
#include "free/render/render_state.h"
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
#include "text/free_text.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace printrender {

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

bool Listed(int kind, std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [a, b] : ranges)
    if (kind >= a && kind <= b) return true;
  return false;
}

bool HasPoint3(int k) {
  return Listed(k, {{4, 4}, {15, 15}, {19, 19}, {22, 26}, {28, 29}, {42, 46}, {49, 49}, {54, 54}, {60, 62},
                    {64, 79}, {104, 104}, {106, 108}, {113, 113}, {119, 119}, {124, 125}, {151, 151}, {154, 154},
                    {160, 160}, {164, 164}, {166, 169}});
}
bool HasPoint4(int k) {
  return Listed(k, {{15, 15}, {19, 19}, {22, 23}, {25, 26}, {79, 79}, {108, 108}, {119, 119}, {124, 125},
                    {151, 151}, {160, 160}, {166, 166}, {168, 168}});
}

// The element being drawn: a copy, so that no branch can write the store.
struct Element {
  int w = 1, index = 0;
  freedata::FreeDataElement e;
  gdi::Canvas* c = nullptr;
  int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
};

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
  // Pattern 1 paints in the background colour: without one it paints nothing.
  const bool paints = pattern != 1 || e.LineStyle != kNoColour;
  if (pattern == 1 && paints) p.c->SetPenColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
  if (paints) {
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
  if (e.Kind == 3) {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.Rectangle(X1, Y1, X2, Y2);
    return;
  }
  // 103, 105: below 10 in word 6 the outline does not show on paper.
  if (e.Param3 < 10) c.SetPenColor(kWhite);
  c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param1) & 0xFFFFFFu);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  if (e.Param5 == 0) c.Rectangle(X1, Y1, X2, Y2);
  else TurnedBox(p, 0, 0, e.Param5);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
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
    return;
  }
  c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  if (e.Param5 == 0) c.RoundRect(X1, Y1, X2, Y2, RX, RY);
  else TurnedBox(p, RX / 2, RY / 2, e.Param5);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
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
  const sheets::SurfaceDocument& d = sheets::Doc(p.w);
  const int n = e.Param4;
  std::string file;
  if (Preview.FigureThumbnailMode) {
    if (n < 0 || n > 100) return;
    file = Preview.FigureFolder + std::to_string(n) + ".bmp";
  } else {
    if (n < 0 || n > 99 || !d.ImageUsed[n]) return;
    file = d.ImageName[n];
  }
  const QImage img = freerender::LoadDocumentImage(file);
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
      EndSymbolFill(e);
      if (e.Kind == 81)
        freedims::PaintDimension(kDimensionDevice, Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), e.Param1, e.Param2,
                                 LengthX(p.w, e.Param3), e.Param4, 1, 1, 0, 0, 0);
      break;
    case 2:
      if (e.Param1 != 0) return;  // walls are drawn by the wall pass, not built for the print view yet
      Stroke(c, p.X1, p.Y1, p.X2, p.Y2);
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
        // The arms in percent of the horizontal radius, as the circles' cross.
        const int64_t H = std::llabs(p.X2 - p.X1) / 2;
        const int L = Fit(int64_t{w8 % 1000000 / 100} * H / 100);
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
    case 19: case 26: c.Chord(X1, Y1, X2, Y2, X3, Y3, X4, Y4); return;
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
  // A chain filled with a picture only builds the picture's clip path, and
  // picture fills are not drawn on the print view yet.
  if (picture) return;
  gdi::Canvas& c = *p.c;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  if (e.Kind == 6 && e.Param3 != 0 && !picture) {
    const parts::PrintMappingState& m = parts::PrintMapping;
    int64_t sx = 0, sy = 0;
    for (int k = 1; k <= n; ++k) {
      sx += int64_t{vertex(k).X1} - m.PrintRangeOriginX;
      sy += int64_t{vertex(k).Y1} - m.PrintRangeOriginY;
    }
    freegeom::DrawRotatedPolylineChain(freegeom::ChainDevice::PrintPreview, p.w, p.index, e.Param5, Fit(sx / n),
                                       Fit(sy / n));
    return;
  }
  const bool closed = n >= 3 && vertex(3).Param3 == 1;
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
}


// ------------------------------------------------------------ splines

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
  // Picture fills are not drawn on the print view yet.
  if (picture) return;
  auto vertex = [&](int k) -> const freedata::FreeDataElement& { return st.At(p.w, p.index + k - 1); };
  const int closeMode = n >= 3 ? vertex(3).Param3 : 0;
  // The knots hold up to 500 points (a closed curve repeats the first).
  n = std::min(n, freedata::kSplineMaxKnots - 1);
  const parts::PrintMappingState& m = parts::PrintMapping;
  // The knot arrays are also the Free Mode input's point buffer: the curve
  // is fitted on them and everything is given back afterwards.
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
  std::array<gdi::Point, 101> q;
  std::array<double, 101> sx;
  for (int i = 0; i <= 100; ++i) {
    freedata::SplinePoint(i / 100.0);
    sx[static_cast<size_t>(i)] = sp.ResultX;
    q[static_cast<size_t>(i)] = {toX(sp.ResultX), toY(sp.ResultY)};
  }
  const gdi::Point apex = closeMode == 2 && n >= 3
                              ? gdi::Point{toX(static_cast<double>(int64_t{vertex(3).X2} - m.PrintRangeOriginX)),
                                           toY(static_cast<double>(int64_t{vertex(3).Y2} - m.PrintRangeOriginY))}
                              : gdi::Point{};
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
  if (fill == 1) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(vertex(2).Param3) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    freerender::BeginPathOnTarget(kViewTarget);
    trace(100, true);
    freerender::FillPathOnTarget(kViewTarget);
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
  const int32_t shadow = e.Param4;
  if (shadow > 1) {
    const int length = shadow % 10, density = shadow / 10 % 10, slope = shadow / 100 % 10, reverse = shadow / 10000;
    const int step = 10 - density, strokes = density >= 5 ? density - 4 : 1;
    const int64_t r10 = RatioOf(p.w) * 10;
    for (int i = 1; i <= 100; ++i) {
      if (density < 5 && i % step != 0) continue;
      const gdi::Point a = q[static_cast<size_t>(i - 1)], b = q[static_cast<size_t>(i)];
      const double ang = std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x)) +
                         (slope - 5) * std::numbers::pi / 18 + reverse * std::numbers::pi;
      const int64_t dX = std::llrint(std::sin(ang) * length * 100) * r10 / 10000 * m.PreviewFactorX / 10000;
      const int64_t dY = std::llrint(std::cos(ang) * length * 100) * r10 / 10000 * m.PreviewFactorY / 10000;
      for (int j = 1; j <= strokes; ++j) {
        const int64_t Qx = a.x + int64_t{b.x - a.x} * j / strokes, Qy = a.y + int64_t{b.y - a.y} * j / strokes;
        Stroke(c, Qx, Qy, Qx - dX, Qy + dY);
      }
    }
  }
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
    case 10: case 20: case 21: case 110: case 111: case 120: case 121: case 122: case 123: EllipseBranch(p); break;
    case 152: case 155: case 156: HatchedEllipseBranch(p); break;
    case 15: case 25: case 19: case 26: case 22: case 23: case 151: case 166: case 119: case 124: case 160: case 168:
    case 125: ArcBranch(p); break;
    case 107: case 108: PolygonFillBranch(p); break;
    case 6: case 7: PolylineBranch(p); break;
    case 8: SplineBranch(p); break;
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
  if (parts::PrintMapping.PrinterColorMode == 2) {
    SetPreviewPenColor(p.w, p.index);
    parts::SetTargetPenStyle(e.LineStyle % 10, kView);
  } else if (k != 50) {
    parts::SetTargetPenColorIndex(0, kView);
    parts::SetTargetPenStyle(e.LineStyle % 10, kView);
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
