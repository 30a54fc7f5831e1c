// Auxiliary lines and circles: construction guides drawn across the whole
// window at every repaint, on the sheet windows only.
#include "free/render/arm_support.h"

#include <cmath>
#include <numbers>

namespace freerender::detail {

namespace {

// N clamps the 64-bit ends, so a point far outside the window cannot wrap round to a visible
// position.
void Dash(const Arm& a, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  a.c->MoveTo(N(x1), N(y1));
  a.c->LineTo(N(x2), N(y2));
}

}  // namespace

void AuxLineArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  const int style = Render.AuxLineStyle;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, W = a.W, H = a.H;
  const double pi = std::numbers::pi;
  if (e.Kind == 98) {
    if (style == 0) {
      const int64_t rr = e.Param3 / a.zoom;
      // The extra pixel on the right and bottom makes the box 2 * rr + 1 wide, centred on X1, Y1.
      a.c->Ellipse(N(X1 - rr), N(Y1 - rr), N(X1 + rr + 1), N(Y1 + rr + 1));
    } else if (style == 1) {
      const double rad = static_cast<double>(e.Param3) / a.zoom;
      // Each dash is a chord of 0.05 radian followed by an equal gap, since i advances by 2. The
      // last i is 124, which makes 63 dashes. Window y grows downward, hence the subtracted sine.
      for (int i = 0; 0.05 * i < 2 * pi; i += 2)
        Dash(a, X1 + R(std::cos(0.05 * i) * rad), Y1 - R(std::sin(0.05 * i) * rad), X1 + R(std::cos(0.05 * (i + 1)) * rad),
             Y1 - R(std::sin(0.05 * (i + 1)) * rad));
    }
    return;
  }
  if (a.flag == 1 && (style == 0 || style == 1)) {
    if (e.Kind == 90) {
      if (style == 0) Dash(a, 0, Y1, W, Y1);
      else for (int64_t i = 0; 5 * i < W; ++i) Dash(a, 5 * i, Y1, 5 * i + 2, Y1);
    } else if (e.Kind == 91) {
      if (style == 0) Dash(a, X1, 0, X1, H);
      else for (int64_t i = 0; 5 * i < H; ++i) Dash(a, X1, 5 * i, X1, 5 * i + 2);
    } else {
      // The angle is stored normalised since the sheet was read or the
      // line committed; the drawing normalises its own copy.
      int th = e.Param3 % 360;
      // The remainder keeps its sign in C++, so -30 becomes 330 here.
      if (th < 0) th += 360;
      // Lines within 45 degrees of horizontal are computed as y from x, the rest as x from y. The
      // slope thus stays within 1 in size, and a 90-degree line, whose tangent is unbounded, gets
      // slope 0 in the other branch.
      if (th < 45 || (th > 135 && th < 225) || th > 315) {
        const double k = -std::tan(th * pi / 180);
        auto y = [&](int64_t x) { return static_cast<int64_t>(R(k * static_cast<double>(x - X1) + static_cast<double>(Y1))); };
        if (style == 0) {
          const int64_t ya = y(0);
          if (ya > 0 && ya < H) Dash(a, 0, ya, W, y(W));
        } else {
          for (int64_t i = 0; 5 * i < W; ++i) {
            // Tested for each dash by its starting point, so dashes that begin above or below the
            // window are skipped.
            const int64_t ya = y(5 * i);
            if (ya > 0 && ya < H) Dash(a, 5 * i, ya, 5 * i + 2, y(5 * i + 2));
          }
        }
      } else {
        const double k = -std::tan((90 - th) * pi / 180);
        auto x = [&](int64_t yy) { return static_cast<int64_t>(R(k * static_cast<double>(yy - Y1) + static_cast<double>(X1))); };
        if (style == 0) {
          const int64_t xa = x(0);
          if (xa > 0 && xa < W) Dash(a, xa, 0, x(H), H);
        } else {
          for (int64_t i = 0; 5 * i < H; ++i) {
            const int64_t xa = x(5 * i);
            if (xa > 0 && xa < W) Dash(a, xa, 5 * i, x(5 * i + 2), 5 * i + 2);
          }
        }
      }
    }
  }
  // Kind 98 has already returned, and neither flag nor style suppresses the marks.
  if (!a.Marks()) return;
  if (e.Kind == 90) {
    Mark(a, 0, Y1);
    Mark(a, W, Y1);
  } else {
    Mark(a, X1, 0);
    Mark(a, X1, H);
  }
}

}  // namespace freerender::detail
