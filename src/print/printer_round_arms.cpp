// Circles and ellipses on the printer, plain, filled and turned: fill,
// outline, centre cross and the shading ticks round the circumference.
#include "block/sheet_pens.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/ellipse_path.h"
#include "free/render/styled_line.h"
#include "free/render/target_paths.h"
#include "model/element_store.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace printrender {

namespace {

using freerender::detail::N;
using freerender::detail::R;
constexpr double kPi = std::numbers::pi;
constexpr gdi::ColorRef kWhite = 0xFFFFFF;

// Keeps the low 24 bits, so a stored -1 becomes 0xFFFFFF and a flag in the top byte cannot reach
// the canvas.
gdi::ColorRef Rgb(int32_t v) { return static_cast<gdi::ColorRef>(v) & 0xFFFFFFu; }

// Leaves a solid brush and a white pen, so the filled shape gets no coloured rim. Callers must
// clear the brush and set the element's pen colour again before they draw the outline.
void Fill(gdi::Canvas* c, int32_t colour) {
  c->SetBrushColor(Rgb(colour));
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetBrushStyle(gdi::BrushStyle::Solid);
  c->SetPenColor(kWhite);
}

// Kind 0 needs the clear brush, or the ellipse would paint over the fill already on the page. The
// other dash kinds go through the styled line code, which is not handed the canvas here.
void Outline(const Arm& a) {
  const PrinterFrame& f = Frame;
  const int d = a.DashKind();
  if (d == 0) {
    a.c->SetBrushStyle(gdi::BrushStyle::Clear);
    a.c->Ellipse(f.X1, f.Y1, f.X2, f.Y2);
  } else {
    freerender::DrawStyledLine(f.X1, f.Y1, f.X2, f.Y2, 0, 0, 0, 0, 0, d, freerender::kEllipseOutline);
  }
}

}  // namespace

// Both arms take their length from half the frame width, also on an ellipse: a frame 200 wide with
// armPercent 50 gives half = 100 and L = 50, so each line is 100 long.
void CentreCross(const Arm& a, int dash, int penSelector, int armPercent, int angle, bool turned) {
  freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  const int64_t cx = (int64_t{f.X1} + f.X2) / 2, cy = (int64_t{f.Y1} + f.Y2) / 2;
  const int64_t half = std::llabs(int64_t{f.X2} - f.X1) / 2;
  const int64_t L = int64_t{armPercent} * half / 100;
  // Selector 0 takes width code 1 and selector 1 half the element's own code; with another
  // selector the pen keeps the width it has.
  if (penSelector == 0) SetPrinterPenWidth(1);
  else if (penSelector == 1) SetPrinterPenWidth(e.WidthIndex / 2);
  int64_t p[4][2] = {{cx - L, cy}, {cx + L, cy}, {cx, cy - L}, {cx, cy + L}};
  if (turned) {
    const double t = angle * kPi / 180;
    for (auto& q : p) {
      // Page y grows downwards, so dy is negated on the way in and again on the way out, which
      // makes a positive angle turn counter-clockwise. At 90 degrees the left end (cx - 50, cy)
      // lands on (cx, cy + 50), the bottom.
      const double dx = static_cast<double>(q[0] - cx), dy = static_cast<double>(cy - q[1]);
      const int64_t x = cx + R(std::cos(t) * dx - std::sin(t) * dy), y = cy - R(std::sin(t) * dx + std::cos(t) * dy);
      q[0] = x;
      q[1] = y;
    }
  }
  // The cross's dash kind stands in the style word only while it is drawn.
  const int32_t kept = e.LineStyle;
  e.LineStyle = dash;
  for (int k = 0; k < 4; k += 2) {
    if (dash == 0) {
      a.c->MoveTo(N(p[k][0]), N(p[k][1]));
      a.c->LineTo(N(p[k + 1][0]), N(p[k + 1][1]));
    } else {
      freerender::DrawStyledLine(N(p[k][0]), N(p[k][1]), N(p[k + 1][0]), N(p[k + 1][1]), 0, 0, 0, 0, 0, dash,
                                 turned ? freerender::kFreeLine : freerender::kAxisLine);
    }
  }
  e.LineStyle = kept;
}

namespace {

// The centre cross word of round shapes: dash kind, pen selector, arm.
void RoundCross(const Arm& a, int32_t w, int angle, bool turned) {
  // Example: 5012 gives dash kind 2, pen selector 1 and an arm of 50 percent. Digits above the
  // fifth are dropped.
  CentreCross(a, w % 10, (w % 100) / 10, (w % 100000) / 100, angle, turned);
}

// Walks the circumference in whole degrees from the left end over the top and draws one short line
// per step. The pen width is changed for the ticks and put back at the end.
void CircumferenceTicks(const Arm& a, bool circle) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  const int32_t w = e.Param4;
  // Example: 12345 gives length m = 5, density 4, slant 3, pen width 2 and b = 1.
  const int m = w % 10, dens = (w / 10) % 10, slant = (w / 100) % 10, p = (w / 1000) % 10, b = w / 10000;
  const int keptWidth = a.c->GetPen().width;
  a.c->SetPenWidth(p);
  const int64_t sx = a.LenX(std::llabs(int64_t{e.X2} - e.X1)) / 2;
  const int64_t sy = a.LenX(std::llabs(int64_t{e.Y2} - e.Y1)) / 2;
  const int64_t rx = sx, ry = circle ? sx : sy;
  int64_t r = circle ? sx : R(std::sqrt(static_cast<double>(sx) * sx + static_cast<double>(sy) * sy));
  // The step below divides by r, so a shape without extent must not leave it at 0.
  if (r == 0) r = 1;
  const int64_t cx = (int64_t{f.X1} + f.X2) / 2, cy = (int64_t{f.Y1} + f.Y2) / 2;
  // A higher density digit means a smaller step: 9 multiplies by 1, 0 by 10. The added 1 keeps the
  // loop moving when the scaled part is 0, as 2000 / r is for radii above 2000.
  const int64_t step = (freerender::ArmDevice::Paper((2000 / r) * a.ratio, a.factorX) + 1) * std::max(1, 10 - dens);
  for (int64_t i = 0; i < 361; i += step) {
    const double t = kPi - i * kPi / 180;
    const int64_t px = cx + R(std::cos(t) * static_cast<double>(rx)), py = cy - R(std::sin(t) * static_cast<double>(ry));
    // Slant 5 keeps the direction of t, which on a circle points the tick at the centre. Each
    // digit away from 5 turns it by 10 degrees, and an odd b turns it round to the outside.
    const double u = t + (5 - slant) * kPi / 18 + b * kPi;
    const int64_t dx = int64_t{R(std::cos(u) * m * 100.0)} * a.ratio / 100 * a.factorX / 10000;
    const int64_t dy = int64_t{R(std::sin(u) * m * 100.0)} * a.ratio / 100 * a.factorY / 10000;
    a.c->MoveTo(N(px), N(py));
    a.c->LineTo(N(px - dx), N(py + dy));
  }
  a.c->SetPenWidth(keptWidth);
}

}  // namespace

void CirclePrinterArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  gdi::Canvas* c = a.c;
  const bool filled = e.Kind >= 110;
  // 1. Fill and outline.
  if (e.Param1 > 1 && a.DashKind() == 0) {
    if (filled) {
      c->SetBrushColor(Rgb(e.Param3));
      c->SetBrushStyle(gdi::BrushStyle::Solid);
      freerender::DrawEllipsePath(6, a.s, a.index, f.X1, f.Y1, f.X2, f.Y2, 1);
      c->SetBrushStyle(gdi::BrushStyle::Clear);
    }
    SetPrinterPenColor(e.Color);
    freerender::DrawEllipsePath(6, a.s, a.index, f.X1, f.Y1, f.X2, f.Y2, 0);
  } else {
    if (filled) {
      Fill(c, e.Param3);
      c->Ellipse(f.X1, f.Y1, f.X2, f.Y2);
      c->SetBrushColor(0);
      c->SetBrushStyle(gdi::BrushStyle::Clear);
      // Fill left the pen white. An unfilled shape skips this and is outlined with the pen it came
      // with.
      SetPrinterPenColor(e.Color);
    }
    Outline(a);
  }
  // 2. The centre cross.
  if (e.Param2 > 0) RoundCross(a, e.Param2, 0, false);
  // 3. The picture; one that cannot be had ends the element here.
  if (PictureWord(e.Param3) && !PictureFillPrinter(a, freerender::PictureShape::Ellipse, e.Param3 == 17)) return;
  // 4. Shading ticks; the exploded kind 123 has none.
  if (e.Param4 > 1 && e.Kind != 123) CircumferenceTicks(a, e.Kind == 10 || e.Kind == 110 || e.Kind == 111);
}

void RotatedEllipsePrinterArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  gdi::Canvas* c = a.c;
  const int64_t cx = (int64_t{f.X1} + f.X2) / 2, cy = (int64_t{f.Y1} + f.Y2) / 2;
  const int angle = e.Param5;
  const int d = a.DashKind();
  if (e.Param1 > 1 && d == 0) {
    // A shaped edge prints unturned (the turn word is the shape's start).
    if (e.Param2 > 0) {
      Fill(c, e.Param3);
      freerender::DrawEllipsePath(6, a.s, a.index, f.X1, f.Y1, f.X2, f.Y2, 1);
      c->SetBrushStyle(gdi::BrushStyle::Clear);
    }
    SetPrinterPenColor(e.Color);
    freerender::DrawEllipsePath(6, a.s, a.index, f.X1, f.Y1, f.X2, f.Y2, 0);
  } else {
    if (e.Param2 == 1) {
      Fill(c, e.Param3);
      // The turned ellipse is recorded as a path and then filled, so these three calls must stay
      // together and in this order.
      freerender::BeginPathOnTarget(a.paths);
      freegeom::DrawRotatedEllipse(f.X1, f.Y1, f.X2, f.Y2, N(cx), N(cy), angle, freegeom::RotatedShapeDevice::Printer);
      freerender::FillPathOnTarget(a.paths);
      c->SetBrushStyle(gdi::BrushStyle::Clear);
    }
    SetPrinterPenColor(e.Color);
    if (d == 0) {
      const int64_t hx = (int64_t{f.X2} - f.X1) / 2, hy = (int64_t{f.Y2} - f.Y1) / 2;
      const double t = angle * kPi / 180, ct = std::cos(t), st = std::sin(t);
      // 361 points, because the points at 0 and 360 degrees coincide and close the polyline.
      std::vector<gdi::Point> pts(361);
      for (int i = 0; i <= 360; ++i) {
        const double g = i * 0.017453292519943295;
        const double qx = static_cast<double>(R(std::cos(g) * static_cast<double>(hx)));
        // The offset is kept in page direction, downwards, and negated again in the turn. With hx
        // = 100 and angle 90 the first point (100, 0) ends at (cx, cy - 100), the top.
        const double qy = -static_cast<double>(R(std::sin(g) * static_cast<double>(hy)));  // q.y - cy
        pts[static_cast<size_t>(i)] = {N(cx + R(ct * qx - st * -qy)), N(cy - R(st * qx + ct * -qy))};
      }
      c->Polyline(pts);
    } else {
      // The dash kind the rotated primitive reads, given back on the way out.
      const int kept = block::SheetPens.SheetPenStyleCode;
      block::SetSheetPenStyle(d);
      freegeom::DrawRotatedEllipse(f.X1, f.Y1, f.X2, f.Y2, N(cx), N(cy), angle, freegeom::RotatedShapeDevice::Printer);
      block::SetSheetPenStyle(kept);
    }
  }
  if (e.Param4 > 0) RoundCross(a, e.Param4, angle, true);
}

}  // namespace printrender
