#include "print/preview_render.h"

#include "free/geometry/geometry_helpers.h"
#include "free/geometry/rotated_shapes.h"
#include "free/paint/hatch_painter.h"
#include "free/render/bitmap_element.h"
#include "free/render/ellipse_path.h"
#include "free/render/image_cutout.h"
#include "free/render/ole_paint.h"
#include "free/render/render_state.h"
#include "free/render/target_paths.h"
#include "free/render/walls.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "print/print_pen_colour.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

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

// ------------------------------------------------------------ entry

void Dispatch(Element& p) {
  switch (p.e.Kind) {
    case 3: case 103: case 105: RectangleBranch(p); break;
    case 4: case 104: case 106: RoundRectBranch(p); break;
    case 153: case 154: HatchedBoxBranch(p); break;
    case 10: case 20: case 21: case 110: case 111: case 120: case 121: case 122: case 123: EllipseBranch(p); break;
    case 152: case 155: case 156: HatchedEllipseBranch(p); break;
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
