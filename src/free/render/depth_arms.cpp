// Cuboids, rotated cuboids and cylinders, and the face shades.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/shading.h"
#include "free/render/target_paths.h"
#include "parts/target_pens.h"

#include <cmath>
#include <numbers>

namespace freerender {

namespace {
// The three leading pairs of the value's hexadecimal digits (at least six).
void Components(int32_t colour, int& a, int& b, int& c) {
  // Unsigned, so that a negative colour shifts in zeros. Seven digits such as 0x1ABCDEF lose the
  // last one and give 0x1A, 0xBC, 0xDE. Stopping at eight digits keeps the shift below 32 bits.
  uint32_t v = static_cast<uint32_t>(colour);
  int digits = 6;
  while (digits < 8 && (v >> (4 * digits)) != 0) ++digits;
  v >>= 4 * (digits - 6);
  a = static_cast<int>((v >> 16) & 0xFF);
  b = static_cast<int>((v >> 8) & 0xFF);
  c = static_cast<int>(v & 0xFF);
}
}  // namespace

// Moves each component half of its way to 255, truncating: 100 becomes 177, and 255 stays.
int32_t LightenColor(int32_t colour) {
  int a, b, c;
  Components(colour, a, b, c);
  a += (255 - a) / 2, b += (255 - b) / 2, c += (255 - c) / 2;
  return a * 65536 + b * 256 + c;
}

// Keeps four fifths of each component, so 100 becomes 80. Where all three come out 0 the result is
// a dark grey of 64 each, which keeps a black box's side face distinct from its front.
int32_t DarkenColor(int32_t colour) {
  int a, b, c;
  Components(colour, a, b, c);
  a = a * 4 / 5, b = b * 4 / 5, c = c * 4 / 5;
  if (a == 0 && b == 0 && c == 0) a = b = c = 64;
  return a * 65536 + b * 256 + c;
}

}  // namespace freerender

namespace freerender::detail {

namespace {

// X1 to Y2 bound the whole box and Y3 is the front face's upper edge. F is the front face's far
// side, B the near end of the back edge, Yb the lower end of the receding side, and cx, cy the
// centre.
struct Cuboid {
  int64_t X1, Y1, X2, Y2, Y3, F, B, Yb, cx, cy;
};

// The depth d is measured upright, from Y1 to Y3, and used sideways too, so the receding edges run
// at 45 degrees. A box (0,0) to (100,80) with Y3 20 has d 20, F 80, B 20 and Yb 60. The signs
// mirror this for a box whose second corner lies left of or above the first.
Cuboid CuboidOf(int64_t y3, bool paper) {
  const RenderState& r = Render;
  Cuboid q{r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2, y3, 0, 0, 0, 0, 0};
  const int64_t d = std::llabs(q.Y1 - q.Y3);
  // A flat box has no receding sideways: paper keeps the offsets 0 then.
  int64_t sx = paper ? 0 : 1, sy = paper ? 0 : 1;
  if (q.X1 != q.X2 && q.Y1 != q.Y2) {
    sx = q.X2 > q.X1 ? 1 : -1;
    sy = q.Y2 > q.Y1 ? 1 : -1;
  }
  q.F = q.X2 - sx * d;
  q.B = q.X1 + sx * d;
  q.Yb = q.Y2 - sy * d;
  q.cx = (q.X1 + q.X2) / 2;
  q.cy = (q.Y1 + q.Y2) / 2;
  return q;
}

}  // namespace

void CuboidArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int64_t Y3 = r.ScreenY3 = a.WY(e.Param2);
  const Cuboid q = CuboidOf(Y3, a.Paper());
  const bool turned = e.Kind == 61;
  const double th = e.Param5 * std::numbers::pi / 180;
  // Only kind 61 turns, about the box centre; other kinds pass through with the coordinates merely
  // narrowed. Faces and marks share this mapping, so they stay together.
  auto tp = [&](int64_t x, int64_t y) {
    if (!turned) return gdi::Point{N(x), N(y)};
    return gdi::Point{freegeom::RotatePointX(N(x), N(y), N(q.cx), N(q.cy), th),
                      freegeom::RotatePointY(N(x), N(y), N(q.cx), N(q.cy), th)};
  };
  bool firstErase = true;
  // Must follow the colour setters, since in mode 0 it replaces their colours with the background.
  // The sheet pen index is set on the first call alone.
  auto erase = [&] {
    if (a.mode != 0) return;
    parts::SetTargetBrushColor(Background(), a.Target());
    parts::SetTargetPenColorCode(Background(), a.Target());
    if (firstErase) block::SheetPens.SheetPenColorIndex = Background();
    firstErase = false;
  };
  if (a.flag == 1) {
    if (e.Param3 == 1) {
      parts::SetTargetPenBrushColor(e.Param4, a.Target());
      erase();
      SetBrushStyleOnTarget(a.paths, 1);
      if (!turned) {
        a.c->Rectangle(N(q.X1), N(Y3), N(q.F), N(q.Y2));
      } else {
        const gdi::Point front[4] = {tp(q.X1, Y3), tp(q.F, Y3), tp(q.F, q.Y2), tp(q.X1, q.Y2)};
        a.c->Polygon(front);
      }
      const gdi::Point top[4] = {tp(q.X1, Y3), tp(q.B, q.Y1), tp(q.X2, q.Y1), tp(q.F, Y3)};
      const gdi::Point side[4] = {tp(q.F, Y3), tp(q.X2, q.Y1), tp(q.X2, q.Yb), tp(q.F, q.Y2)};
      // The top face takes the lightened colour and the side face the darkened one. Upright faces
      // need just three lines, as filling a GDI path closes the open figure.
      for (int f = 0; f < 2; ++f) {
        parts::SetTargetBrushColor(f == 0 ? LightenColor(e.Param4) : DarkenColor(e.Param4), a.Target());
        erase();
        BeginPathOnTarget(a.paths);
        const gdi::Point* p = f == 0 ? top : side;
        if (turned) {
          a.c->Polygon(std::span<const gdi::Point>(p, 4));
        } else {
          a.c->MoveTo(p[0].x, p[0].y);
          for (int i = 1; i < 4; ++i) a.c->LineTo(p[i].x, p[i].y);
        }
        FillPathOnTarget(a.paths);
      }
      SetBrushStyleOnTarget(a.paths, 0);
      OutlinePenAfterFill(a);
    }
    const int d = a.DashKind();
    if (turned) {
      // Entry 0 is never read: dash kind 0 takes the device from the arm instead. A kind outside 0
      // to 4 draws no outline.
      static constexpr freegeom::RotatedShapeDevice kDashed[5] = {
          freegeom::RotatedShapeDevice::Surface1, freegeom::RotatedShapeDevice::PrinterDashed,
          freegeom::RotatedShapeDevice::PrinterDotted, freegeom::RotatedShapeDevice::PrinterDashDotted,
          freegeom::RotatedShapeDevice::PrinterDashDoubleDotted};
      if (d >= 0 && d <= 4) {
        const freegeom::RotatedShapeDevice dev = d == 0 ? freegeom::DeviceFromInt(a.rotatedShape) : kDashed[d];
        freegeom::DrawRotatedCuboid(N(q.X1), N(q.Y1), N(q.X2), N(q.Y2), N(Y3), N(q.cx), N(q.cy), e.Param5, dev);
      }
    } else if (d == 0 && a.Paper()) {
      // The cuboid routine serves windows and metafiles; paper draws the
      // front face and the receding edges itself.
      a.c->SetBrushStyle(gdi::BrushStyle::Clear);
      a.c->Rectangle(N(q.X1), N(Y3), N(q.F), N(q.Y2));
      // One stroke follows the outer edge over the top and down the receding side to the front's
      // lower corner; the inner edge from the front's upper corner needs its own move.
      a.c->MoveTo(N(q.X1), N(Y3));
      a.c->LineTo(N(q.B), N(q.Y1));
      a.c->LineTo(N(q.X2), N(q.Y1));
      a.c->LineTo(N(q.X2), N(q.Yb));
      a.c->LineTo(N(q.F), N(q.Y2));
      a.c->MoveTo(N(q.F), N(Y3));
      a.c->LineTo(N(q.X2), N(q.Y1));
    } else if (d == 0) {
      freegeom::DrawCuboid(N(q.X1), N(q.Y1), N(q.X2), N(q.Y2), N(Y3), freegeom::DeviceFromInt(a.rotatedShape));
    } else {
      // The closing argument is 1 for level and upright edges and 2 for slanting ones.
      Styled(a, q.X1, Y3, q.F, Y3, d, 1);
      Styled(a, q.F, Y3, q.F, q.Y2, d, 1);
      Styled(a, q.X1, Y3, q.X1, q.Y2, d, 1);
      Styled(a, q.X1, q.Y2, q.F, q.Y2, d, 1);
      Styled(a, q.X1, Y3, q.B, q.Y1, d, 2);
      Styled(a, q.B, q.Y1, q.X2, q.Y1, d, 1);
      Styled(a, q.X2, q.Y1, q.X2, q.Yb, d, 1);
      Styled(a, q.X2, q.Yb, q.F, q.Y2, d, 2);
      Styled(a, q.F, Y3, q.X2, q.Y1, d, 2);
    }
  }
  if (!a.Marks()) return;
  // Eight marks sit on the box's corners and edge middles; the ninth, at Y3, sits on the point
  // that sets the depth.
  const int64_t pts[9][2] = {{q.X1, q.Y1}, {q.X2, q.Y1}, {q.X2, q.Y2}, {q.X1, q.Y2}, {q.cx, q.Y1},
                             {q.cx, q.Y2}, {q.X1, q.cy}, {q.X2, q.cy}, {q.X1, Y3}};
  for (const auto& p : pts) {
    const gdi::Point t = tp(p[0], p[1]);
    Mark(a, t.x, t.y);
  }
}

// Draws a full ellipse at one end and half an ellipse at the other, joined by two sides. Param3 of
// 0 or 1 lays the body level, ending at X3; 2 or 3 stands it upright, ending at Y3. Other values
// leave the ellipse alone.
void CylinderArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const int64_t X3 = r.ScreenX3 = a.WX(e.Param1), Y3 = r.ScreenY3 = a.WY(e.Param2);
  const int64_t h = (X2 - X1) / 2, v = (Y2 - Y1) / 2, cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  const int o = e.Param3;
  if (a.flag == 1) {
    const int d = a.DashKind();
    if (d == 0) {
      a.c->Ellipse(N(X1), N(Y1), N(X2), N(Y2));
      if (o == 0 || o == 1) {
        a.c->MoveTo(N(cx), N(Y1)), a.c->LineTo(N(X3), N(Y1));
        a.c->MoveTo(N(cx), N(Y2)), a.c->LineTo(N(X3), N(Y2));
        // Swapping start and end picks the half. Under GDI's counterclockwise default, bottom to
        // top gives the right half for 0, and top to bottom the left half for 1.
        if (o == 0) a.c->Arc(N(X3 - h), N(Y1), N(X3 + h), N(Y2), N(X3), N(Y2), N(X3), N(Y1));
        else a.c->Arc(N(X3 - h), N(Y1), N(X3 + h), N(Y2), N(X3), N(Y1), N(X3), N(Y2));
      } else if (o == 2 || o == 3) {
        a.c->MoveTo(N(X1), N(cy)), a.c->LineTo(N(X1), N(Y3));
        a.c->MoveTo(N(X2), N(cy)), a.c->LineTo(N(X2), N(Y3));
        // In the same way, left to right gives the lower half for 2, and right to left the upper
        // half for 3.
        if (o == 2) a.c->Arc(N(X1), N(Y3 - v), N(X2), N(Y3 + v), N(X1), N(Y3), N(X2), N(Y3));
        else a.c->Arc(N(X1), N(Y3 - v), N(X2), N(Y3 + v), N(X2), N(Y3), N(X1), N(Y3));
      }
    } else {
      Styled(a, X1, Y1, X2, Y2, d, 3);
      if (o == 0 || o == 1) {
        Styled(a, cx, Y2, X3, Y2, d, 1);
        Styled(a, cx, Y1, X3, Y1, d, 1);
        if (o == 0) Styled(a, X3 - h, Y1, X3 + h, Y2, d, 4, X3, Y2, X3, Y1);
        else Styled(a, X3 - h, Y1, X3 + h, Y2, d, 4, X3, Y1, X3, Y2);
      } else if (o == 2 || o == 3) {
        Styled(a, X1, cy, X1, Y3, d, 1);
        Styled(a, X2, cy, X2, Y3, d, 1);
        if (o == 2) Styled(a, X1, Y3 - v, X2, Y3 + v, d, 4, X1, Y3, X2, Y3);
        else Styled(a, X1, Y3 - v, X2, Y3 + v, d, 4, X2, Y3, X1, Y3);
      }
    }
  }
  if (!a.Marks()) return;
  Mark(a, cx, Y1), Mark(a, cx, Y2), Mark(a, X1, cy), Mark(a, X2, cy), Mark(a, cx, cy), Mark(a, X3, Y3);
}

}  // namespace freerender::detail
