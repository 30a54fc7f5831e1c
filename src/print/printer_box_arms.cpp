// Rectangles and rounded rectangles on the printer: fill, outline, drop
// shadow, shadow ticks and the cover-up of filled edges inside walls.
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/styled_line.h"
#include "free/render/target_paths.h"
#include "free/render/walls.h"
#include "model/element_store.h"
#include "print/preview_render.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"

#include <cstdlib>
#include <numbers>

namespace printrender {

namespace {

using freerender::detail::N;
constexpr gdi::ColorRef kSilver = 0xC0C0C0, kWhite = 0xFFFFFF;

gdi::ColorRef Rgb(int32_t v) { return static_cast<gdi::ColorRef>(v) & 0xFFFFFFu; }

// Rotated outlines on the printer: solid edges, the corner arcs in the
// dash kind the device code carries.
freegeom::RotatedShapeDevice RotatedDevice(int dash) {
  using D = freegeom::RotatedShapeDevice;
  switch (dash) {
    case 1: return D::PrinterDashed;
    case 2: return D::PrinterDotted;
    case 3: return D::PrinterDashDotted;
    case 4: return D::PrinterDashDoubleDotted;
    default: return D::Printer;
  }
}

// The white pen and solid brush of a fill in `colour`.
void FillPen(gdi::Canvas* c, int32_t colour) {
  c->SetBrushColor(Rgb(colour));
  c->SetBrushStyle(gdi::BrushStyle::Solid);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenColor(kWhite);
}
void EndFill(gdi::Canvas* c) {
  c->SetBrushColor(0);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

void RotatedRoundRect(const Arm& a, int rx, int ry, int cx, int cy, int angle, int dash, int moveFlag) {
  const PrinterFrame& f = Frame;
  freegeom::EdgeEndMove = moveFlag;
  freegeom::DrawRotatedRoundRect(f.X1, f.Y1, f.X2, f.Y2, rx, ry, cx, cy, angle, RotatedDevice(dash));
  freegeom::EdgeEndMove = 0;
  (void)a;
}

}  // namespace

void RectanglePrinterArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  gdi::Canvas* c = a.c;
  const bool table = e.Kind == 3 && e.Param1 > 100000;
  const int cx = static_cast<int>((int64_t{f.X1} + f.X2) / 2), cy = static_cast<int>((int64_t{f.Y1} + f.Y2) / 2);
  const int angle = e.Param5;
  // 1. The silver drop shadow below and to the right.
  if (e.Param3 == 1 && !table) {
    const int64_t s = a.LenX(300);
    c->SetBrushColor(kSilver);
    c->SetPenColor(kSilver);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->SetPenStyle(gdi::PenStyle::Solid);
    c->Rectangle(f.X2, N(f.Y1 + s), N(f.X2 + s), N(f.Y2 + s));
    c->Rectangle(N(f.X1 + s), f.Y2, N(f.X2 + s), N(f.Y2 + s));
    c->SetBrushStyle(gdi::BrushStyle::Clear);
    SetPrinterPenColor(e.Color);
  }
  // 2. Tables print their cells' passes instead of a rectangle.
  if (table) {
    DrawTableOnPaper(6, a.s, a.index);
    return;
  }
  const bool filled = e.Kind == 103 || e.Kind == 105;
  // 3. The fill, with a white pen.
  if (filled) {
    FillPen(c, e.Param1);
    if (angle == 0) {
      c->Rectangle(f.X1, f.Y1, f.X2, f.Y2);
    } else {
      freerender::BeginPathOnTarget(a.paths);
      RotatedRoundRect(a, 0, 0, cx, cy, angle, 0, 0);
      freerender::FillPathOnTarget(a.paths);
    }
    EndFill(c);
  }
  // 4. A filled box shows its outline only from word 6 = 10 up.
  if (filled && e.Param3 >= 10) SetPrinterPenColor(e.Color);
  // 5. The outline.
  const int k = a.DashKind();
  if (angle == 0 && k == 0) {
    c->SetBrushStyle(gdi::BrushStyle::Clear);
    c->Rectangle(f.X1, f.Y1, f.X2, f.Y2);
  } else if (angle == 0) {
    freerender::DrawStyledLine(f.X1, f.Y1, f.X2, f.Y1, 0, 0, 0, 0, 0, k, freerender::kAxisLine);
    freerender::DrawStyledLine(f.X2, f.Y1, f.X2, f.Y2, 0, 0, 0, 0, 0, k, freerender::kAxisLine);
    freerender::DrawStyledLine(f.X2, f.Y2, f.X1, f.Y2, 0, 0, 0, 0, 0, k, freerender::kAxisLine);
    freerender::DrawStyledLine(f.X1, f.Y2, f.X1, f.Y1, 0, 0, 0, 0, 0, k, freerender::kAxisLine);
  } else {
    RotatedRoundRect(a, 0, 0, cx, cy, angle, k, 0);
  }
  // 6. Shadow ticks along the unturned box, clockwise.
  if (e.Param4 > 1) {
    AxisShadowTicks(a, f.X1, f.X2, f.Y1, f.Y1);
    AxisShadowTicks(a, f.X2, f.X2, f.Y1, f.Y2);
    AxisShadowTicks(a, f.X2, f.X1, f.Y2, f.Y2);
    AxisShadowTicks(a, f.X1, f.X1, f.Y2, f.Y1);
  }
  // 7. The picture; one that cannot be had ends the element here.
  if (PictureWord(e.Param3) && !PictureFillPrinter(a, freerender::PictureShape::Rect, e.Param3 == 17)) return;
  // 8. A filled box over a wall hides its edges inside the wall.
  if (filled && e.Param3 >= 10) {
    const double phi = angle * std::numbers::pi / 180;
    auto rx = [&](int x, int y) { return freegeom::RotatePointX(x, y, cx, cy, phi); };
    auto ry = [&](int x, int y) { return freegeom::RotatePointY(x, y, cx, cy, phi); };
    const int ax = rx(f.X1, f.Y1), ay = ry(f.X1, f.Y1), bx = rx(f.X2, f.Y1), by = ry(f.X2, f.Y1);
    const int dx = rx(f.X1, f.Y2), dy = ry(f.X1, f.Y2), ex = rx(f.X2, f.Y2), ey = ry(f.X2, f.Y2);
    freerender::DrawWalls(a.s, 6, ax, ay, bx, by, e.Param1);
    freerender::DrawWalls(a.s, 6, dx, dy, ex, ey, e.Param1);
    freerender::DrawWalls(a.s, 6, ax, ay, dx, dy, e.Param1);
    freerender::DrawWalls(a.s, 6, bx, by, ex, ey, e.Param1);
  }
}

void RoundRectPrinterArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  gdi::Canvas* c = a.c;
  const int cx = static_cast<int>((int64_t{f.X1} + f.X2) / 2), cy = static_cast<int>((int64_t{f.Y1} + f.Y2) / 2);
  const int angle = e.Param5;
  // 1. The corner ellipse (both with the x scale).
  const int rx = N(a.LenX(e.Param1)), ry = N(a.LenX(e.Param2));
  // 2. The fill, with a white pen.
  if (e.Kind != 4) {
    FillPen(c, e.Param3);
    if (angle == 0) {
      c->RoundRect(f.X1, f.Y1, f.X2, f.Y2, rx, ry);
    } else {
      freerender::BeginPathOnTarget(a.paths);
      RotatedRoundRect(a, rx / 2, ry / 2, cx, cy, angle, 0, 0);
      freerender::FillPathOnTarget(a.paths);
    }
    EndFill(c);
  }
  // 3. The outline pen; pure white stays white.
  SetPrinterPenColor(e.Color);
  if (e.Color == 16777215) c->SetPenColor(kWhite);
  // 4. The outline.
  const int k = a.DashKind();
  if (angle == 0 && k == 0) {
    c->SetBrushStyle(gdi::BrushStyle::Clear);
    c->RoundRect(f.X1, f.Y1, f.X2, f.Y2, rx, ry);
  } else if (angle == 0) {
    const int ha = rx / 2, hb = ry / 2;
    const int X1 = f.X1, Y1 = f.Y1, X2 = f.X2, Y2 = f.Y2;
    using freerender::DrawStyledLine;
    DrawStyledLine(X1 + ha, Y1, X2 - ha, Y1, 0, 0, 0, 0, 0, k, freerender::kAxisLine);
    DrawStyledLine(X2, Y1 + hb, X2, Y2 - hb, 0, 0, 0, 0, 0, k, freerender::kAxisLine);
    DrawStyledLine(X2 - ha, Y2, X1 + ha, Y2, 0, 0, 0, 0, 0, k, freerender::kAxisLine);
    DrawStyledLine(X1, Y2 - hb, X1, Y1 + hb, 0, 0, 0, 0, 0, k, freerender::kAxisLine);
    DrawStyledLine(X1, Y1, X1 + 2 * ha, Y1 + 2 * hb, X1 + ha, Y1, X1, Y1 + hb, 0, k, freerender::kEllipseArc);
    DrawStyledLine(X2 - 2 * ha, Y1, X2, Y1 + 2 * hb, X2, Y1 + hb, X2 - ha, Y1, 0, k, freerender::kEllipseArc);
    DrawStyledLine(X2 - 2 * ha, Y2 - 2 * hb, X2, Y2, X2 - ha, Y2, X2, Y2 - hb, 0, k, freerender::kEllipseArc);
    DrawStyledLine(X1, Y2 - 2 * hb, X1 + 2 * ha, Y2, X1, Y2 - hb, X1 + ha, Y2, 0, k, freerender::kEllipseArc);
  } else {
    RotatedRoundRect(a, rx / 2, ry / 2, cx, cy, angle, k, 1);
  }
  // 5. The picture; one that cannot be had ends the element here.
  if (PictureWord(e.Param3) && !PictureFillPrinter(a, freerender::PictureShape::RoundRect, e.Param3 == 17)) return;
  // 6. Shadow ticks: the straight parts, then the corner arcs.
  if (e.Param4 > 1) {
    const int hx = N(a.LenX(e.Param1) / 2), hy = N(a.LenY(e.Param2) / 2);
    const int nh = static_cast<int>(std::llabs(int64_t{e.X2} - e.X1) / 1000);
    const int nv = static_cast<int>(std::llabs(int64_t{e.Y2} - e.Y1) / 1000);
    ShadowTicks(a, nh, f.X1 + hx, f.Y1, f.X2 - hx, f.Y1);
    ShadowTicks(a, nh, f.X2 - hx, f.Y2, f.X1 + hx, f.Y2);
    ShadowTicks(a, nv, f.X1, f.Y2 - hy, f.X1, f.Y1 + hy);
    ShadowTicks(a, nv, f.X2, f.Y1 + hy, f.X2, f.Y2 - hy);
    CornerArcTicks(a, N(a.LenX(e.Param1) / 2));
  }
}

}  // namespace printrender
