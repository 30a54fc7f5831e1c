// Rectangles, tables, the print range and rounded rectangles.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "free/render/target_paths.h"
#include "parts/target_pens.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace freerender::detail {

namespace {

// Draws upright boxes: rectangles, table frames and rounded rectangles, with their shadow, ticks,
// picture and marks. Both arms read the corners from Render.ScreenX1 to ScreenY2, which must hold
// the element's window coordinates before they run. A solid outline goes to the canvas as one
// call, a dashed one as separate Styled pieces, both only with flag 1. Ticks, pictures and marks
// do not depend on that flag, and NineMarks serves both arms with the corners, edge midpoints and
// centre.
void NineMarks(const Arm& a) {
  const RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const int64_t mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
  const int64_t pts[9][2] = {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}, {mx, Y1}, {mx, Y2}, {X1, my}, {X2, my}, {mx, my}};
  for (const auto& p : pts) Mark(a, p[0], p[1]);
}

}  // namespace

// A Param1 above 100000 makes the element a table: it gets no shadow, ticks or picture, and its
// Param4 asks for cells instead of ticks.
void RectangleArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const bool table = e.Param1 > 100000;
  const parts::OutputTarget t = a.Target();
  bool tableDone = false;
  if (a.flag == 1) {
    if (!table && e.Param3 == 1) {
      if (a.mode == 0) {
        parts::SetTargetBrushColor(Background(), t);
        block::SheetPens.SheetPenColorIndex = Background();
        parts::SetTargetPenColorCode(Background(), t);
      } else {
        parts::SetTargetBrushColorIndex(9, t);
        parts::SetTargetPenColorIndex(9, t);
      }
      SetBrushStyleOnTarget(a.paths, 1);
      // At zoom 10 the shadow is 30 pixels wide: a box from (50, 20) to (200, 100) gets one strip
      // from (201, 50) to (231, 131) and one from (80, 101) to (231, 131).
      const int64_t d = 300 / a.zoom;
      a.c->Rectangle(N(X2 + 1), N(Y1 + d), N(X2 + 1 + d), N(Y2 + 1 + d));
      a.c->Rectangle(N(X1 + d), N(Y2 + 1), N(X2 + 1 + d), N(Y2 + 1 + d));
      SetBrushStyleOnTarget(a.paths, 0);
      parts::SetTargetPenColorCode(e.Color, t);
    }
    // Has to follow the shadow, which ends by selecting e.Color and would undo this pen.
    if (a.mode == 0) parts::SetTargetPenColorCode(Background(), t);
    if (a.mode == 2) {
      block::SetSheetPenColor(2);
      r.TableSelectedFlag = 1;
    } else {
      r.TableSelectedFlag = 0;
    }
    if (table && a.mode != 2) parts::SetTargetPenColorIndex(9, t);
    if (a.DashKind() == 0) {
      a.c->SetBrushStyle(gdi::BrushStyle::Clear);
      a.c->Rectangle(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1));
      if (table && e.Param4 > 0) {
        // The table drawing draws the cells once it is installed.
        if (Hook.RedrawTableWithSelection) Hook.RedrawTableWithSelection(a.index, a.s);
        // Selected again so that pen 2 holds after the hook, whatever the hook selected.
        if (a.mode == 2) block::SetSheetPenColor(2);
      }
    } else {
      const int d = a.DashKind();
      Styled(a, X1, Y1, X2, Y1, d, 1);
      Styled(a, X2, Y1, X2, Y2, d, 1);
      Styled(a, X2, Y2, X1, Y2, d, 1);
      Styled(a, X1, Y2, X1, Y1, d, 1);
    }
  }
  if (table) tableDone = true;
  if (!tableDone) {
    if (e.Param3 == 0 && e.Param4 > 1) {
      // Both x values come before both y values here, unlike in Styled; the sides run clockwise
      // from the top left.
      DrawAxisLineTicks(a.s, a.index, X1, X2, Y1, Y1);
      DrawAxisLineTicks(a.s, a.index, X2, X2, Y1, Y2);
      DrawAxisLineTicks(a.s, a.index, X2, X1, Y2, Y2);
      DrawAxisLineTicks(a.s, a.index, X1, X1, Y2, Y1);
    }
    if (e.Param3 == 16) DrawImageInShape(a.s, 3, a.index);
    else if (e.Param3 == 17) DrawImageOutsideShape(a.s, 3, a.index);
  }
  if (a.Marks()) NineMarks(a);
}

void RoundRectTicks(const Arm& a, int64_t rx, int64_t ry) {
  const freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
    const int w7 = e.Param4;
    const int c = w7 % 10, f = (w7 / 10) % 10, ee = (w7 / 100) % 10, b = w7 / 10000;
    // Counted in sheet units, so the number does not change with zoom: a width of 12500 gives 12.
    const int nx = static_cast<int>(std::llabs(int64_t{e.X1} - e.X2) / 1000);
    const int ny = static_cast<int>(std::llabs(int64_t{e.Y1} - e.Y2) / 1000);
    DrawLineTicks(a.s, nx, X1 + rx, Y1, X2 - rx, Y1, c, f, ee, b);
    DrawLineTicks(a.s, nx, X2 - rx, Y2, X1 + rx, Y2, c, f, ee, b);
    DrawLineTicks(a.s, ny, X1, Y2 - ry, X1, Y1 + ry, c, f, ee, b);
    DrawLineTicks(a.s, ny, X2, Y1 + ry, X2, Y2 - ry, c, f, ee, b);
    // A radius of 0 would divide by zero in the step. With zoom 10, radius 20 and f = 5 the step
    // is (2000 / 200 + 1) * 5 = 55 degrees, so a corner gets ticks at 0 and 55.
    const int64_t rr = rx == 0 ? 1 : rx;
    // A density digit of 10 or more, or a radius giving a step of 0 or
    // less, would never advance: the step is at least one degree.
    const int64_t step = std::max<int64_t>(1, (2000 / (int64_t{a.zoom} * rr) + 1) * (10 - f));
    const int64_t cxs[4] = {X1 + rx, X2 - rx, X2 - rx, X1 + rx};
    const int64_t cys[4] = {Y1 + rx, Y1 + rx, Y2 - rx, Y2 - rx};
    // The angle at which each corner starts; it then falls by up to 90 degrees, which continues
    // the clockwise run of the sides.
    const int base[4] = {180, 90, 0, 270};
    for (int q = 0; q < 4; ++q)
      for (int64_t i = 0; i <= 90; i += step) {
        const double phi = (base[q] - i) * std::numbers::pi / 180.0;
        const int px = N(cxs[q] + R(rr * std::cos(phi))), py = N(cys[q] - R(rr * std::sin(phi)));
        // ee of 5 keeps the angle of the radius, 3 adds 20 degrees, and b of 1 adds a half turn.
        const double psi = phi + (5 - ee) * std::numbers::pi / 18 + b * std::numbers::pi;
        DrawTick(a.s, px, py, R(std::cos(psi) * c * 100.0 / a.zoom), R(std::sin(psi) * c * 100.0 / a.zoom));
      }
  }

void RoundRectArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  // Param1 and Param2 give the full width and height of the corner ellipse: 4000 at zoom 10 makes
  // rw 400 and rx 200.
  const int64_t rw = e.Param1 / a.zoom, rh = e.Param2 / a.zoom, rx = rw / 2, ry = rh / 2;
  if (a.flag == 1) {
    const int d = a.DashKind();
    if (d == 0) {
      a.c->SetBrushStyle(gdi::BrushStyle::Clear);
      a.c->RoundRect(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1), N(rw), N(rh));
    } else {
      r.ScreenX3 = rx;
      r.ScreenY3 = ry;
      Styled(a, X1 + rx, Y1, X2 - rx, Y1, d, 1);
      Styled(a, X2, Y1 + ry, X2, Y2 - ry, d, 1);
      Styled(a, X2 - rx, Y2, X1 + rx, Y2, d, 1);
      Styled(a, X1, Y2 - ry, X1, Y1 + ry, d, 1);
      // Shape 4 gets the box of the whole corner ellipse, then the two points where the arc meets
      // the shortened sides.
      Styled(a, X1, Y1, X1 + 2 * rx, Y1 + 2 * ry, d, 4, X1 + rx, Y1, X1, Y1 + ry);
      Styled(a, X2 - 2 * rx, Y1, X2, Y1 + 2 * ry, d, 4, X2, Y1 + ry, X2 - rx, Y1);
      Styled(a, X2 - 2 * rx, Y2 - 2 * ry, X2, Y2, d, 4, X2 - rx, Y2, X2, Y2 - ry);
      Styled(a, X1, Y2 - 2 * ry, X1 + 2 * rx, Y2, d, 4, X1, Y2 - ry, X1 + rx, Y2);
    }
  }
  const int w6 = e.Param3;
  if (e.Param4 > 1 && w6 != 10 && w6 != 11 && w6 != 16 && w6 != 17) RoundRectTicks(a, rx, ry);
  if (w6 == 16) DrawImageInShape(a.s, 4, a.index);
  else if (w6 == 17) DrawImageOutsideShape(a.s, 4, a.index);
  if (a.Marks()) {
    // The tenth mark sits at the centre of the top left corner ellipse.
    NineMarks(a);
    Mark(a, X1 + rx, Y1 + ry);
  }
}

}  // namespace freerender::detail
