/*
 * Works out the preview of a dimension from the tool code, the input step and the free point, and
 * draws it or only stores its values. Both entry points go through Run, which reads the points
 * already fixed in DimTool and writes the extension starts, angle, line start and text point back
 * there. Since a second drawing erases the first, tool, step, pass, fixed points and view must not
 * change between the two calls.
 */
#include "free/dims/dimension_band.h"

#include <algorithm>
#include <cmath>

#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "free/dims/dimension_settings.h"
#include "free/dims/dimension_tool_state.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"

namespace freedims {
namespace {

int64_t N(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
int I(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Maps world units to window pixels, z world units to the pixel, and draws only if there is a
// canvas. Coordinates passed to the drawing methods are already pixels.
struct Band {
  gdi::Canvas* c;  // null: compute only
  int64_t z, ox, oy;
  int64_t Wx(int64_t world) const { return (world - ox) / z; }
  int64_t Wy(int64_t world) const { return (world - oy) / z; }
  void Line(int64_t ax, int64_t ay, int64_t bx, int64_t by) const {
    if (!c) return;
    c->MoveTo(I(ax), I(ay));
    c->LineTo(I(bx), I(by));
  }
  void LineTo(int64_t x, int64_t y) const {
    if (c) c->LineTo(I(x), I(y));
  }
  void MoveTo(int64_t x, int64_t y) const {
    if (c) c->MoveTo(I(x), I(y));
  }
  void Box(int64_t l, int64_t t, int64_t r, int64_t b) const {
    if (c) c->Rectangle(I(l), I(t), I(r), I(b));
  }
};

// The dimension line counts as above (horizontal) or left of (vertical)
// the first object when it is at least as near that side.
bool NearSideFirst(const ObjectExtent& e, int64_t m, bool horizontal) {
  // For an object from top 1000 to bottom 2000, a line at 1500 is equally far from both edges and
  // counts as above; one at 1800 counts as below.
  const int64_t nearEdge = horizontal ? e.top : e.left, farEdge = horizontal ? e.bottom : e.right;
  return std::llabs(farEdge - m) >= std::llabs(nearEdge - m);
}

void Run(int window, int x1, int y1, int x2, int y2, gdi::Canvas* c) {
  const sheets::SheetView& v = sheets::View(window);
  const Band b{c, std::max(1, v.ZoomDivisor), v.OriginX, v.OriginY};
  const int64_t z = b.z;
  DimensionToolState& d = DimTool;
  const int tool = freeinput::FreeToolCode;
  const int step = freeinput::Free.InputStep;
  const int pass = d.DimensionPass;
  // A is the anchor and B the free point, although the parameters come in the other order.
  int64_t Ax = b.Wx(x2), Ay = b.Wy(y2);
  const int64_t Bx = b.Wx(x1), By = b.Wy(y1);
  const int64_t over = kBandExtensionOvershoot;
  if (tool >= 70 && tool <= 72) {
    if (pass == 1 && (step == 1 || step == 3)) {
      // The extra pixel gives the line a length even when both ends fall in the same column.
      b.Line(Ax, Ay, Bx + 1, Ay);
    } else if (pass == 2 && tool == 72 && step == 1) {
      b.Line(Ax, By, Bx + 1, By);
    } else if (step == 2) {
      const int64_t L = (d.P2.x - d.P1.x) / z;
      // World position of the pixel row, not the raw input: with z = 10 and origin 0, y = 1234
      // becomes row 123 and then 1230.
      const int64_t Ym = By * z + b.oy;
      int64_t T;
      // The first object alone decides the side for both extension lines. They start 300 units off
      // each object's edge and run past the dimension line by the overshoot, so T takes the sign
      // of that side.
      if (NearSideFirst(d.Extent[0], Ym, true)) {
        d.ExtensionStart = {d.Extent[0].top - 300, d.Extent[1].top - 300};
        T = -over / z;
      } else {
        d.ExtensionStart = {d.Extent[0].bottom + 300, d.Extent[1].bottom + 300};
        T = over / z;
      }
      b.Line(Ax, By, Ax + L, By);
      b.Line(Ax, b.Wy(d.ExtensionStart[0]), Ax, By + T);
      b.Line(Ax + L, b.Wy(d.ExtensionStart[1]), Ax + L, By + T);
      b.Box(Bx + 100 / z, By - 400 / z, Bx + 1000 / z, By - 100 / z);
    } else if (step == 4) {
      const int64_t Ym = By * z + b.oy;
      int64_t K;
      if (NearSideFirst(d.Extent[0], Ym, true)) {
        d.ExtensionStart[1] = d.Extent[1].top - 300;
        // K stays in world units because it is added before Wy converts, whereas T above is
        // already in pixels. Only the second extension start is renewed; the first keeps its
        // value.
        K = -kExtensionOvershoot;
      } else {
        d.ExtensionStart[1] = d.Extent[1].bottom + 300;
        K = kExtensionOvershoot;
      }
      b.Line(b.Wx(d.P3.x), b.Wy(d.P3.y), b.Wx(d.P2.x), b.Wy(d.P3.y));
      b.Line(b.Wx(d.P2.x), b.Wy(d.ExtensionStart[1]), b.Wx(d.P2.x), b.Wy(d.P3.y + K));
      b.Box(Bx + 100 / z, b.Wy(d.P3.y - 400), Bx + 1000 / z, b.Wy(d.P3.y - 100));
    }
  } else if (tool >= 73 && tool <= 75) {
    if (pass == 1 && (step == 1 || step == 3)) {
      b.Line(Ax, Ay, Ax, By + 1);
    } else if (pass == 2 && tool == 75 && step == 1) {
      b.Line(Bx, Ay, Bx, By + 1);
    } else if (step == 2) {
      // The horizontal case with the axes exchanged: left stands for above, and the text box is
      // upright.
      const int64_t L = (d.P2.y - d.P1.y) / z;
      const int64_t Xm = Bx * z + b.ox;
      int64_t T;
      if (NearSideFirst(d.Extent[0], Xm, false)) {
        d.ExtensionStart = {d.Extent[0].left - 300, d.Extent[1].left - 300};
        T = -over / z;
      } else {
        d.ExtensionStart = {d.Extent[0].right + 300, d.Extent[1].right + 300};
        T = over / z;
      }
      b.Line(Bx, Ay, Bx, Ay + L);
      b.Line(b.Wx(d.ExtensionStart[0]), Ay, Bx + T, Ay);
      b.Line(b.Wx(d.ExtensionStart[1]), Ay + L, Bx + T, Ay + L);
      b.Box(Bx - 400 / z, By - 1000 / z, Bx - 100 / z, By - 100 / z);
    } else if (step == 4) {
      const int64_t Xm = Bx * z + b.ox;
      int64_t K;
      if (NearSideFirst(d.Extent[0], Xm, false)) {
        d.ExtensionStart[1] = d.Extent[1].left - 300;
        K = -kExtensionOvershoot;
      } else {
        d.ExtensionStart[1] = d.Extent[1].right + 300;
        K = kExtensionOvershoot;
      }
      b.Line(b.Wx(d.P3.x), b.Wy(d.P3.y), b.Wx(d.P3.x), b.Wy(d.P2.y));
      b.Line(b.Wx(d.ExtensionStart[1]), b.Wy(d.P2.y), b.Wx(d.P3.x + K), b.Wy(d.P2.y));
      b.Box(b.Wx(d.P3.x - 400), By - 1000 / z, b.Wx(d.P3.x - 100), By - 100 / z);
    }
  } else if (tool >= 76 && tool <= 78) {
    if (pass == 1 && step == 1) {
      // The y difference is reversed because window y grows downward, so the angle runs
      // counterclockwise as seen.
      d.MeasuredAngle = std::atan2(static_cast<double>(By - Ay), static_cast<double>(Ax - Bx));
      d.W1 = {Ax, Ay};
      b.Line(Ax, Ay, Bx, By);
    } else if (step == 2) {
      const double th = d.MeasuredAngle, cs = std::cos(th), sn = std::sin(th);
      const int64_t Mx = Bx, My = By;
      Ax = b.Wx(d.P1.x), Ay = b.Wy(d.P1.y);
      const double phi = std::atan2(static_cast<double>(My - Ay), static_cast<double>(Mx - Ax));
      const double dist = std::sqrt(static_cast<double>((My - Ay) * (My - Ay) + (Mx - Ax) * (Mx - Ax)));
      // The pointer's distance from the measured line, taken along the normal (sn, cs). For a
      // horizontal line th is 0 and h becomes My - Ay, which puts the dimension line level with
      // the pointer. A pointer on the first point gives dist 0 and h 0.
      const double h = dist * std::sin(th + phi);
      const int64_t ax = Ax + N(sn * h), ay = Ay + N(cs * h);
      const int64_t bx = ax + (d.W2.x - d.W1.x), by = ay + (d.W2.y - d.W1.y);
      b.Line(ax, ay, bx, by);
      b.Line(d.W1.x, d.W1.y, ax, ay);
      b.Line(d.W2.x, d.W2.y, bx, by);
      d.P3 = {ax * z + b.ox, ay * z + b.oy};
      auto R = [&](double val) { return N(val) / z; };
      // The text box is walked corner by corner: 1000 units along the line, 300 along the normal,
      // then back. The text point takes its x from the second corner and its y from the third.
      const int64_t Ex = Mx - R(400 * cs), Ey = My - R(400 * sn);
      b.MoveTo(Ex, Ey);
      const int64_t Fx = Ex + R(1000 * cs), Fy = Ey - R(1000 * sn);
      d.TextPoint.x = Fx * z + b.ox;
      b.LineTo(Fx, Fy);
      const int64_t Gx = Fx + R(300 * sn), Gy = Fy + R(300 * cs);
      d.TextPoint.y = Gy * z + b.oy;
      b.LineTo(Gx, Gy);
      const int64_t Hx = Gx - R(1000 * cs), Hy = Gy + R(1000 * sn);
      b.LineTo(Hx, Hy);
      b.LineTo(Hx - R(300 * sn), Hy - R(300 * cs));
    }
  } else if (tool == 79) {
    if (step == 1) {
      b.Line(Ax, Ay, Bx + 1, By + 1);
    } else if (step == 2) {
      const int64_t kx = b.Wx(d.P2.x);
      b.MoveTo(b.Wx(d.P1.x), b.Wy(d.P1.y));
      b.LineTo(kx, By);
      b.LineTo(Bx, By);
      // The box lies on the knee's side of the free point, so it stands above the shoulder of the
      // leader whichever way that runs.
      if (kx >= Bx) b.Box(Bx + 100 / z, By - 400 / z, Bx + 1000 / z, By - 100 / z);
      else b.Box(Bx - 1000 / z, By - 400 / z, Bx - 100 / z, By - 100 / z);
    }
  }
}

}  // namespace

void DrawDimensionRubberBand(int window, int x1, int y1, int x2, int y2) {
  if (window < 1 || window > 4) return;
  if (x1 == x2 && y1 == y2) return;
  block::SheetPenRecord& rec = block::SheetPens;
  const int colour = rec.SheetPenColorIndex, style = rec.SheetPenStyleCode, brush = rec.BrushStyleCode;
  block::SetSheetPenColor(4);
  parts::SetSheetPenMode(1, window);
  Run(window, x1, y1, x2, y2, block::SheetCanvas(window));
  block::SetSheetPenColor(colour);
  block::SetSheetPenStyle(style);
  block::SetCanvasBrushStyle(brush);
  parts::SetSheetPenMode(0, window);
}

// Unlike the drawing call it accepts equal points, so the stored values are brought up to date
// even then.
void ComputeDimensionBand(int window, int x1, int y1, int x2, int y2) {
  if (window < 1 || window > 4) return;
  Run(window, x1, y1, x2, y2, nullptr);
}

}  // namespace freedims
