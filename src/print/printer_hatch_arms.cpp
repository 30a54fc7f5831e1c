// Hatched rectangles, rounded rectangles, circles and ellipses on the
// printer: background, the pattern clipped to the figure, outline.
#include "block/sheet_pens.h"
#include "free/geometry/polyline_chains.h"
#include "free/geometry/rotated_shapes.h"
#include "free/paint/hatch_painter.h"
#include "free/render/hatching.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace printrender {

namespace {

using freerender::detail::N;
constexpr int32_t kNoBackground = 20000000;

}  // namespace

void HatchPattern(const Arm& a, const gdi::Region& clip, int32_t code, int32_t background, int x1, int y1, int x2,
                  int y2, int margin) {
  gdi::Canvas* c = a.c;
  c->SelectClipRgn(clip);
  const freerender::HatchFields h = freerender::DecodeHatchCode(code);
  freerender::SetSolidPatternPen(*c, h.pattern, background);
  const int64_t m = margin;
  int64_t l = x1 - m, t = y1 - m, r = x2 + m, b = y2 + m;
  if (h.rotation != 0) {
    // A turned pattern must reach every corner: the box grows by half its
    // larger side.
    const int64_t w = int64_t{x2} - x1, ht = int64_t{y2} - y1, q = std::max(w, ht) / 2;
    if (ht <= w) l = x1 - m - q, t = y1 - m - 2 * q, r = x2 + m + q, b = y2 + m + 2 * q;
    else l = x1 - m - 2 * q, t = y1 - m - q, r = x2 + m + 2 * q, b = y2 + m + q;
  }
  freerender::RenderState& rs = freerender::Render;
  rs.LastHatchRect[0] = N(l), rs.LastHatchRect[1] = N(t), rs.LastHatchRect[2] = N(r), rs.LastHatchRect[3] = N(b);
  freepaint::PaintHatchPattern(a.s, a.hatch, freerender::PaintedPattern(h.pattern, background), h.spacing, h.width,
                               h.rotation, N(l), N(t), N(r), N(b));
  // The clip is removed, not widened: a large page is bigger than any
  // fixed box.
  c->ClearClip();
}

void HatchedBoxPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  gdi::Canvas* c = a.c;
  const int k = e.Kind;
  const int cw = N(a.LenX(e.Param1)), ch = N(a.LenX(e.Param2));
  auto figure = [&] {
    if (k == 153) c->Rectangle(f.X1, f.Y1, f.X2, f.Y2);
    else if (k == 154) c->RoundRect(f.X1, f.Y1, f.X2, f.Y2, cw, ch);
    else c->Ellipse(f.X1, f.Y1, f.X2, f.Y2);
  };
  const gdi::Region clip = k == 153   ? gdi::Region::FromRect(f.X1, f.Y1, f.X2, f.Y2)
                           : k == 154 ? gdi::Region::FromRoundRect(f.X1, f.Y1, f.X2, f.Y2, cw, ch)
                                      : gdi::Region::FromEllipse(f.X1, f.Y1, f.X2, f.Y2);
  // 1. The background, with a white border of the pen's width.
  if (e.LineStyle != kNoBackground) {
    c->SetPenColor(0xFFFFFF);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    figure();
  }
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  const int kept = block::SheetPens.SheetPenColorIndex;
  SetPrinterPenColor(e.Color);
  freerender::Render.HatchPatternColor = e.Color;
  HatchPattern(a, clip, e.Param3, e.LineStyle, f.X1, f.Y1, f.X2, f.Y2);
  const freerender::HatchFields h = freerender::DecodeHatchCode(e.Param3);
  if (h.outline == 1) {
    SetPrinterPenColor(e.Color);
    c->SetPenWidth(std::max(1, h.width));
    c->SetBrushStyle(gdi::BrushStyle::Clear);
    figure();
  }
  block::SheetPens.SheetPenColorIndex = kept;
}

void HatchedPolylinePrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  gdi::Canvas* c = a.c;
  if (e.Param2 < 2 || e.Param4 == 1 || e.Param1 != 1) return;
  const int n = ChainLength(a);
  if (n < 2) return;
  const bool rotated = e.Kind == 170 && e.Param3 != 0 && e.Param5 != 0;
  const gdi::Point centre = rotated ? ChainCentre(a, n) : gdi::Point{};
  const int cx = centre.x, cy = centre.y;
  const std::vector<gdi::Point> p = ChainPoints(a, n);
  const int closure = n >= 3 ? a.Vertex(3).Param3 : 0;
  // The turned chain takes its corner radius from word 7 as an argument:
  // the hatch code stays in its word.
  auto outline = [&] {
    if (rotated) {
      freegeom::DrawRotatedPolylineChain(static_cast<freegeom::ChainDevice>(a.chain), a.s, a.index, e.Param5, cx, cy,
                                         e.Param4);
      return;
    }
    c->MoveTo(p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) c->LineTo(p[i].x, p[i].y);
    if (closure == 1) c->LineTo(p[0].x, p[0].y);
  };
  HatchClosedPath(a, outline);
}

void HatchedRotatedPrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  const int cx = N((int64_t{f.X1} + f.X2) / 2), cy = N((int64_t{f.Y1} + f.Y2) / 2);
  const int angle = e.Param5;
  // Corner radii of kind 164: half the corner ellipse, without the origin.
  const int rx = e.Kind == 164 ? N(a.LenX(e.Param1) / 2) : 0, ry = e.Kind == 164 ? N(a.LenY(e.Param2) / 2) : 0;
  // The ellipse is traced continuously: the sheet pen style the rotated
  // primitive reads is solid for the element and given back afterwards.
  const int keptStyle = block::SheetPens.SheetPenStyleCode;
  if (e.Kind == 165) block::SetSheetPenStyle(0);
  auto outline = [&] {
    if (e.Kind == 165)
      freegeom::DrawRotatedEllipse(f.X1, f.Y1, f.X2, f.Y2, cx, cy, angle, freegeom::RotatedShapeDevice::Printer);
    else
      freegeom::DrawRotatedRoundRect(f.X1, f.Y1, f.X2, f.Y2, rx, ry, cx, cy, angle,
                                     freegeom::RotatedShapeDevice::Printer);
  };
  HatchClosedPath(a, outline);
  if (e.Kind == 165) block::SetSheetPenStyle(keptStyle);
}

void HatchClosedPath(Arm& a, const std::function<void()>& outline, const gdi::Rect* ownBox) {
  const freedata::FreeDataElement& e = *a.e;
  gdi::Canvas* c = a.c;
  if (e.LineStyle != kNoBackground) {
    c->SetPenColor(0xFFFFFF);
    c->SetPenStyle(gdi::PenStyle::Solid);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    c->BeginPath();
    outline();
    c->CloseFigure();
    c->EndPath();
    c->FillPath();
    c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  SetPrinterPenColor(e.Color);
  freerender::Render.HatchPatternColor = e.Color;
  c->BeginPath();
  outline();
  c->CloseFigure();
  c->EndPath();
  const gdi::Region region = c->PathToRegion();
  // An outline that encloses nothing has no pattern.
  if (!region.Empty()) {
    c->SelectClipRgn(region);
    const gdi::Rect box = ownBox ? *ownBox : c->GetClipBox();
    constexpr int kMargin = 200;  // printer pixels, whatever the resolution
    HatchPattern(a, region, e.Param3, e.LineStyle, box.left, box.top, box.right, box.bottom, kMargin);
  }
  const freerender::HatchFields h = freerender::DecodeHatchCode(e.Param3);
  if (h.outline == 1) {
    SetPrinterPenColor(e.Color);
    c->SetPenWidth(std::max(1, h.width));
    c->SetBrushStyle(gdi::BrushStyle::Clear);
    outline();
  }
}

}  // namespace printrender
