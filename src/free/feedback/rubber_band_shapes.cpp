// The rubber bands of two-click figures: lines, rectangles, circles, the
// point figure, the shapes derived from a box, the cylinder and the box of
// one character.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "free/feedback/dimension_args.h"
#include "free/feedback/feedback_state.h"
#include "free/feedback/rubber_band_arms.h"
#include "free/geometry/point_figures.h"
#include "free/geometry/rotated_shapes.h"
#include "free/input/input_state.h"
#include "model/free_mode_state.h"
#include "text/font_settings.h"
#include "free/text_edit/text_search.h"
#include "platform/canvas.h"

namespace freefeedback {
namespace {

constexpr int kBlockPitch = 1200;

freeinput::Point64& Fig(int k) { return freeinput::Free.FigurePoints[static_cast<size_t>(k)]; }

// The heads of the arrow settings the line will be stored with.
DimensionPaintArgs ArrowArgs(int surface, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // The heads come from the current input settings, so a change to those shows in the next band.
  const freeinput::InputState& f = freeinput::Input;
  DimensionPaintArgs a;
  a.device = surface;
  a.x1 = I32(x1), a.y1 = I32(y1), a.x2 = I32(x2), a.y2 = I32(y2);
  a.arrowEnds = f.ArrowKind;
  // Shape and balloon radius share one number: shape 3 with radius 20 gives 203. The product is
  // formed in 64 bits before I32 narrows it.
  a.shapeCode = I32(f.ArrowShape + 10LL * f.BalloonRadius);
  a.arrowLength = f.ArrowLength;
  a.arrowAngle = f.ArrowAngle;
  a.format = 1;
  return a;
}

// Holds the line to the axis of the longer offset, a tie going horizontal. Once the first branch
// has set y2 to y1, the second test compares against 0 and fails, so one line is drawn.
void AxisLine(const BandCall& c) {
  const int64_t x1 = Fb.WorkX[1], y1 = Fb.WorkY[1];
  int64_t x2 = Fb.WorkX[2], y2 = Fb.WorkY[2];
  c.p.MoveTo(x1, y1);
  if (std::llabs(y2 - y1) <= std::llabs(x2 - x1)) {
    c.p.LineTo(x2 + 1, y1);
    y2 = y1;
  }
  if (std::llabs(x2 - x1) < std::llabs(y2 - y1)) {
    c.p.LineTo(x1, y2 + 1);
    x2 = x1;
  }
  // The constrained end replaces the pointer in the work points, so code that reads them
  // afterwards sees the end that was drawn.
  Fb.WorkX[2] = x2, Fb.WorkY[2] = y2;
  // The line goes out on every call, the arrow heads just while Drawing() holds.
  if (c.tool == 81 && c.p.Drawing()) PaintDimensionPlain(ArrowArgs(c.surface, x1, y1, x2, y2));
}

void FreeLine(const BandCall& c) {
  // For these two tools step 2 draws nothing here and leaves the work points as they are.
  if ((c.tool == 88 || c.tool == 97) && freeinput::Free.InputStep == 2) return;
  const int64_t x1 = Fb.WorkX[1], y1 = Fb.WorkY[1];
  int64_t x2 = Fb.WorkX[2], y2 = Fb.WorkY[2];
  c.p.MoveTo(x1, y1);
  // With Shift down this follows the same rule as AxisLine: the longer offset picks the axis and a
  // tie goes horizontal.
  if (ShiftDown()) {
    if (std::llabs(y2 - y1) <= std::llabs(x2 - x1)) {
      c.p.LineTo(x2, y1);
      y2 = y1;
    }
    if (std::llabs(x2 - x1) < std::llabs(y2 - y1)) {
      c.p.LineTo(x1, y2);
      x2 = x1;
    }
  } else {
    c.p.LineTo(x2, y2);
  }
  Fb.WorkX[2] = x2, Fb.WorkY[2] = y2;
  if (c.tool == 82 && c.p.Drawing()) PaintDimension(ArrowArgs(c.surface, x1, y1, x2, y2));
}

void PointFigure(const BandCall& c) {
  const int64_t x = Fb.WorkX[2], y = Fb.WorkY[2];
  const int64_t h = text::PointRadius / Zoom(c.surface);
  if (c.p.Drawing()) freegeom::DrawPointFigure(I32(x), I32(y), text::PointShape, I32(h), 0, c.p.Device());
  // The cross reaches 5 pixels past the figure on either side; the 6 allows for a line stopping
  // short of its end pixel. With h 10 it spans x - 15 to x + 15, and with h 0 at a coarse zoom a
  // cross still remains.
  c.p.MoveTo(x - h - 5, y);
  c.p.LineTo(x + h + 6, y);
  c.p.MoveTo(x, y - h - 5);
  c.p.LineTo(x, y + h + 6);
}

// Does not close the figure by itself, so a closed outline has to repeat its first point at the
// end of the list.
void Outline(const BandCall& c, std::initializer_list<WinPoint> pts) {
  bool first = true;
  for (const WinPoint& q : pts) {
    if (first) c.p.MoveTo(q);
    else c.p.LineTo(q);
    first = false;
  }
}

// Besides drawing, some cases store derived points in FigurePoints, converted back to sheet units.
// Those writes do not depend on Drawing().
void BoxShapes(const BandCall& c) {
  const int64_t x1 = Fb.WorkX[1], y1 = Fb.WorkY[1], x2 = Fb.WorkX[2], y2 = Fb.WorkY[2];
  const int s = c.surface;
  switch (c.tool) {
    case 43: {
      const int64_t xm = (x1 + x2) / 2;
      if (c.p.Drawing())
        freegeom::DrawTriangleOutline(I32(x1), I32(y2), I32(xm), I32(y1), I32(x2), I32(y2), c.p.Device());
      Fig(3) = {WorldX(s, xm), WorldY(s, y1)};
      return;
    }
    case 44: {
      // The offset keeps its sign, so a drag to the left mirrors the slant. For x1 0 and x2 80 it
      // is 20: the side at y1 runs from 20 to 80, the one at y2 from 0 to 60.
      const int64_t e = (x2 - x1) / 4;
      Outline(c, {{x1, y2}, {x1 + e, y1}, {x2, y1}, {x2 - e, y2}, {x1, y2}});
      return;
    }
    case 49: {
      // Both ends of the side at y1 move in by a quarter: for x 0 to 80 it runs from 20 to 60.
      const int64_t e = (x2 - x1) / 4;
      Outline(c, {{x1, y2}, {x1 + e, y1}, {x2 - e, y1}, {x2, y2}, {x1, y2}});
      return;
    }
    case 47: {
      // The first point is the centre and the pointer gives the half diagonals. Centre (50, 50)
      // and pointer (80, 60) span x 20 to 80 and y 40 to 60.
      const int64_t dx = x2 - x1, dy = y2 - y1;
      Outline(c, {{x1, y1 - dy}, {x2, y1}, {x1, y1 + dy}, {x1 - dx, y1}, {x1, y1 - dy}});
      return;
    }
    case 46: {
      Fb.FigureBox = {x1, y1, x2, y2};
      // The first point is the centre and r the distance to the corners. For r 100 the half width
      // w is 87 and h is 50, with one corner straight above the centre and one below.
      const int64_t r = RoundedLength(x2 - x1, y2 - y1);
      const int64_t w = Round(std::sqrt(3.0) * static_cast<double>(r) / 2), h = r / 2;
      Outline(c, {{x1, y1 - r}, {x1 + w, y1 - h}, {x1 + w, y1 + h}, {x1, y1 + r}, {x1 - w, y1 + h}, {x1 - w, y1 - h},
                  {x1, y1 - r}});
      return;
    }
    case 45: {
      int64_t x3, y3;
      int direction;
      // A wider box gives direction 1, a taller or square one direction 0. The box (0, 0) to (90,
      // 30) gives the inner point (45, 10): half along the long side, a third along the short one.
      if (std::llabs(x2 - x1) > std::llabs(y2 - y1)) {
        x3 = (x1 + x2) / 2, y3 = y1 + (y2 - y1) / 3, direction = 1;
      } else {
        x3 = x1 + (x2 - x1) / 3, y3 = (y1 + y2) / 2, direction = 0;
      }
      Fig(3) = {WorldX(s, x3), WorldY(s, y3)};
      // The click stores the variant the band showed, with its inner point.
      Fig(4).x = direction;
      if (c.p.Drawing())
        freegeom::DrawBlockArrow(I32(x1), I32(y1), I32(x2), I32(y2), I32(x3), I32(y3), direction, c.p.Device());
      return;
    }
    case 54: {
      const int64_t sign = y2 > y1 ? 1 : -1;
      // A quarter of the shorter side, applied toward the pointer: a box of 80 by 40 moved down
      // from y1 puts y3 at y1 + 10.
      const int64_t d = std::min(std::llabs(x2 - x1), std::llabs(y2 - y1)) / 4;
      const int64_t y3 = y1 + sign * d;
      if (c.p.Drawing()) freegeom::DrawCuboid(I32(x1), I32(y1), I32(x2), I32(y2), I32(y3), c.p.Device());
      Fig(3).y = WorldY(s, y3);
      return;
    }
    default:
      return;
  }
}

// Works in two stages. Below step 2 the drag shapes the base ellipse and fixes the axis; at step 2
// the stored base stays and the pointer moves the far end. The second stage relies on
// ConstructionResult and CylinderAxis left by the first.
void Cylinder(const BandCall& c) {
  c.p.ClearBrush();
  const int s = c.surface;
  const int step = freeinput::Free.InputStep;
  const int64_t x1 = Fb.WorkX[1], y1 = Fb.WorkY[1], x2 = Fb.WorkX[2], y2 = Fb.WorkY[2];
  std::array<int32_t, 9>& r = Fb.ConstructionResult;
  if (step < 2) {
    c.p.Ellipse(x1, y1, x2, y2);
    // A tall or square base gets a body running sideways (axis 0), a wide one a body running up or
    // down (axis 1).
    if (std::llabs(x2 - x1) <= std::llabs(y2 - y1)) {
      const int64_t cx = (x1 + x2) / 2, hw = (x2 - x1) / 2;
      c.p.MoveTo(cx, y2), c.p.LineTo(x2, y2);
      c.p.MoveTo(cx, y1), c.p.LineTo(x2, y1);
      // The far end is half an ellipse centred on x2. For the base (0, 0) to (20, 60), hw is 10
      // and the arc's box runs from x 10 to 30. A drag to the left swaps the arc's end points so
      // that it still bulges outward.
      if (x2 > x1) c.p.Arc(x2 - hw, y1, x2 + hw, y2, x2, y2, x2, y1);
      if (x2 < x1) c.p.Arc(x2 - hw, y1, x2 + hw, y2, x2, y1, x2, y2);
      Fb.CylinderAxis = 0;
    } else {
      const int64_t cy = (y1 + y2) / 2, hh = (y2 - y1) / 2;
      c.p.MoveTo(x2, cy), c.p.LineTo(x2, y2);
      c.p.MoveTo(x1, cy), c.p.LineTo(x1, y2);
      if (y2 > y1) c.p.Arc(x1, y2 - hh, x2, y2 + hh, x1, y2, x2, y2);
      if (y2 < y1) c.p.Arc(x1, y2 - hh, x2, y2 + hh, x2, y2, x1, y2);
      Fb.CylinderAxis = 1;
    }
    // The base is kept in sheet units, so step 2 can place it again if the origin or zoom has
    // changed.
    r[1] = I32(WorldX(s, x1)), r[2] = I32(WorldY(s, y1)), r[3] = I32(WorldX(s, x2)), r[4] = I32(WorldY(s, y2));
    return;
  }
  if (step != 2) return;
  const int64_t bx1 = WinX(s, r[1]), by1 = WinY(s, r[2]), bx2 = WinX(s, r[3]), by2 = WinY(s, r[4]);
  r[5] = I32(bx1), r[6] = I32(by1), r[7] = I32(bx2), r[8] = I32(by2);
  c.p.Ellipse(bx1, by1, bx2, by2);
  // The pointer counts along the axis alone: x2 here, y2 in the other branch. The base keeps its
  // size.
  if (Fb.CylinderAxis == 0) {
    const int64_t cx = (bx1 + bx2) / 2, hw = (bx2 - bx1) / 2;
    c.p.MoveTo(cx, by2), c.p.LineTo(x2, by2);
    c.p.MoveTo(cx, by1), c.p.LineTo(x2, by1);
    // The side code is 0 right, 1 left, 2 down and 3 up. A pointer level with the centre draws no
    // arc and leaves the previous code standing.
    if (cx < x2) {
      Fb.CylinderEndSide = 0;
      c.p.Arc(x2 - hw, by1, x2 + hw, by2, x2, by2, x2, by1);
    }
    if (cx > x2) {
      Fb.CylinderEndSide = 1;
      c.p.Arc(x2 - hw, by1, x2 + hw, by2, x2, by1, x2, by2);
    }
  } else if (Fb.CylinderAxis == 1) {
    const int64_t cy = (by1 + by2) / 2, hh = (by2 - by1) / 2;
    c.p.MoveTo(bx1, cy), c.p.LineTo(bx1, y2);
    c.p.MoveTo(bx2, cy), c.p.LineTo(bx2, y2);
    if (cy < y2) {
      Fb.CylinderEndSide = 2;
      c.p.Arc(bx1, y2 - hh, bx2, y2 + hh, bx1, y2, bx2, y2);
    }
    if (cy > y2) {
      Fb.CylinderEndSide = 3;
      c.p.Arc(bx1, y2 - hh, bx2, y2 + hh, bx2, y2, bx1, y2);
    }
  }
}

// The world size of the character box of a size code, or false for the
// free size (the box then runs from the anchor).
bool CharacterBox(int code, int64_t& w, int64_t& h) {
  if (code <= 0) return false;
  if (code == 1) {
    w = kBlockPitch / 5, h = kBlockPitch / 3;
  } else if (code <= 1099) {
    // Multiplying before dividing keeps the fraction until the end: code 18 gives 72000 / 72 =
    // 1000.
    w = h = static_cast<int64_t>(code) * 400 * 10 / 72;
  } else {
    // The thousands divide the width and the hundreds digit the height: 2300 gives n 2 and m 3, a
    // box of 600 by 400. Codes here are at least 1100, so n is not 0.
    const int n = code / 1000;
    int m = (code - n * 1000) / 100;
    // A typed code such as 2050 has no cell height: the cell is square.
    if (m == 0) m = n;
    w = kBlockPitch / n, h = kBlockPitch / m;
  }
  return true;
}

void CharacterBand(const BandCall& c) {
  c.p.ClearBrush();
  const int z = Zoom(c.surface);
  const int64_t px = Fb.WorkX[2], py = Fb.WorkY[2];
  int64_t qx = Fb.WorkX[1], qy = Fb.WorkY[1];
  int64_t w = 0, h = 0;
  // A fixed size hangs up and to the left of the pointer: a width of 600 at zoom 10 puts qx 60
  // pixels left of px. Otherwise the opposite corner stays at the first work point.
  if (CharacterBox(text::Font.FixedSize, w, h)) qx = px - w / z, qy = py - h / z;
  gdi::Canvas* canvas = c.p.Canvas();
  if (!canvas) return;
  canvas->SetPenWidth(1);
  canvas->SetPenStyle(gdi::PenStyle::Dot);
  c.p.Rectangle(qx, qy, px + 1, py + 1);
  // Put back so that later drawing on the same canvas is not dotted.
  canvas->SetPenStyle(gdi::PenStyle::Solid);
}

}  // namespace

bool BandSimpleShapes(const BandCall& c) {
  const int64_t x1 = Fb.WorkX[1], y1 = Fb.WorkY[1], x2 = Fb.WorkX[2], y2 = Fb.WorkY[2];
  switch (c.tool) {
    case 1: case 81:
      AxisLine(c);
      return true;
    case 2: case 82: case 88: case 89: case 93: case 97:
      FreeLine(c);
      return true;
    case 3: case 33: case 103: case 105: case 153:
      c.p.RoundRect(x1, y1, x2 + 1, y2 + 1, 1, 1);
      return true;
    case 4: case 36: case 104: case 106: case 154: {
      // A fifth of the width rounds the corners in both directions, whatever the height: 100
      // pixels wide gives 20.
      const int64_t corner = std::llabs(x2 - x1) / 5;
      c.p.RoundRect(x1, y1, x2 + 1, y2 + 1, corner, corner);
      return true;
    }
    case 10: case 34: case 98: case 110: case 111: case 155: {
      const int64_t r = RoundedLength(x2 - x1, y2 - y1);
      // The first point is the centre. The extra pixel balances the right and bottom edges, which
      // the bounding box leaves out.
      c.p.Ellipse(x1 - r, y1 - r, x1 + r + 1, y1 + r + 1);
      return true;
    }
    case 5:
      PointFigure(c);
      return true;
    case 43: case 44: case 45: case 46: case 47: case 49: case 54:
      BoxShapes(c);
      return true;
    case 42:
      Cylinder(c);
      return true;
    case 50:
      CharacterBand(c);
      return true;
    default:
      return false;
  }
}

}  // namespace freefeedback
