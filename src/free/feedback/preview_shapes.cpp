// Handle-drag previews of the lines, the point figure, the triangle, the
// block arrow, the cuboids, the cylinders, the unrotated polygons, the
// dimensions, the boxes and characters and the filled three- and
// four-point shapes.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "free/feedback/dimension_args.h"
#include "free/feedback/feedback_state.h"
#include "free/feedback/preview_arms.h"
#include "free/geometry/point_figures.h"
#include "free/geometry/rotated_shapes.h"
#include "model/command_state.h"
#include "model/live_settings.h"

namespace freefeedback {
namespace {

// The arrow settings always come from the stored element; only the ends, in window pixels, follow
// the drag.
DimensionPaintArgs ArrowArgs(const PreviewCall& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  DimensionPaintArgs a;
  a.device = c.surface;
  a.x1 = I32(x1), a.y1 = I32(y1), a.x2 = I32(x2), a.y2 = I32(y2);
  a.arrowEnds = c.e.Param1, a.shapeCode = c.e.Param2, a.arrowLength = c.e.Param3, a.arrowAngle = c.e.Param4;
  return a;
}

// The two ends of a dragged line: the moving one at the mouse, the fixed
// one where the drag start kept it.
void LineEnds(const PreviewCall& c, int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
  // A handle other than 2 or 3 leaves both stored ends. The fixed end is read from FigurePoints,
  // which the line arms never write, so it holds through all moves of the drag.
  x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2);
  if (c.handle == 2) x1 = c.mx, y1 = c.my, x2 = c.WX(Fig(2).x), y2 = c.WY(Fig(2).y);
  if (c.handle == 3) x2 = c.mx, y2 = c.my, x1 = c.WX(Fig(1).x), y1 = c.WY(Fig(1).y);
}

// Line results go to GhostPoints in window pixels, whereas most other arms put sheet coordinates
// into FigurePoints.
void KeepLineEnds(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  freeinput::Free.GhostPoints[0] = {x1, y1};
  freeinput::Free.GhostPoints[1] = {x2, y2};
}

void AxisLine(const PreviewCall& c) {
  int64_t x1, y1, x2, y2;
  LineEnds(c, x1, y1, x2, y2);
  const bool first = c.handle == 2;
  // References to the moving end, so the snap below changes x1, y1, x2 or y2 itself and the kept
  // ends are the snapped ones.
  int64_t& moveX = first ? x1 : x2;
  int64_t& moveY = first ? y1 : y2;
  const int64_t fixX = first ? x2 : x1, fixY = first ? y2 : y1;
  // The longer distance decides the axis: from (0, 0) a mouse at (100, 30) gives (100, 0). The
  // second test sees the snapped values and so cannot undo the first. At exactly equal distances
  // neither holds, nothing snaps, and no line is drawn below.
  if (std::llabs(y2 - y1) < std::llabs(x2 - x1)) moveY = fixY;
  if (std::llabs(x2 - x1) < std::llabs(y2 - y1)) moveX = fixX;
  c.p.MoveTo(x1, y1);
  if (std::llabs(y2 - y1) < std::llabs(x2 - x1)) c.p.LineTo(x2 + 1, y1);
  if (std::llabs(x2 - x1) < std::llabs(y2 - y1)) c.p.LineTo(x1, y2 + 1);
  KeepLineEnds(x1, y1, x2, y2);
  if (c.e.Kind == 81 && c.p.Drawing()) PaintDimensionPlain(ArrowArgs(c, x1, y1, x2, y2));
}

void FreeLine(const PreviewCall& c) {
  int64_t x1, y1, x2, y2;
  LineEnds(c, x1, y1, x2, y2);
  const bool first = c.handle == 2;
  if (first) c.p.MoveTo(x2, y2);
  else c.p.MoveTo(x1, y1);
  // The key state is read on each call, so an erase must see the keys the line was drawn with;
  // EraseWithOutlineKeys puts them in place for that.
  if (!ShiftDown()) {
    if (first) c.p.LineTo(x1, y1);
    else c.p.LineTo(x2, y2);
  } else {
    const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    // The drawn end takes the other coordinate from the fixed end: fixed at (0, 0) and the mouse
    // at (100, 30) draw to (100, 0). With equal distances no LineTo runs.
    if (dy < dx) {
      if (first) c.p.LineTo(x1, y2);
      else c.p.LineTo(x2, y1);
    } else if (dx < dy) {
      if (first) c.p.LineTo(x2, y1);
      else c.p.LineTo(x1, y2);
    }
  }
  KeepLineEnds(x1, y1, x2, y2);
  if (c.e.Kind == 82 && c.p.Drawing()) PaintDimension(ArrowArgs(c, x1, y1, x2, y2));
}

void PointFigure(const PreviewCall& c) {
  // An element without a positive size has nothing to preview, and FigurePoints 4 is then left
  // alone.
  if (c.e.Param4 <= 0) return;
  const int64_t x = c.WX(c.e.X1), y = c.WY(c.e.Y1);
  int64_t size = c.e.Param4 / Zoom(c.surface);
  // Only the horizontal distance counts, in either direction.
  if (c.handle == 2) size = std::llabs(c.mx - x);
  // A length, not a coordinate, so it is only multiplied by the zoom divisor and no origin is
  // added. At zoom 10 a mouse 12 pixels away leaves 120.
  Fig(4).y = size * Zoom(c.surface);
  if (c.p.Drawing()) freegeom::DrawPointFigure(I32(x), I32(y), c.e.Param3, I32(size), 0, c.p.Device());
}

void Triangle(const PreviewCall& c) {
  int64_t x[3] = {c.WX(c.e.X1), c.WX(c.e.X2), c.WX(c.e.Param1)};
  int64_t y[3] = {c.WY(c.e.Y1), c.WY(c.e.Y2), c.WY(c.e.Param2)};
  // Handles 2, 3 and 4 are corners 0, 1 and 2 of the arrays, and these go to FigurePoints 1 to 3.
  if (c.handle >= 2 && c.handle <= 4) x[c.handle - 2] = c.mx, y[c.handle - 2] = c.my;
  for (int k = 0; k < 3; ++k) c.Put(k + 1, x[k], y[k]);
  if (c.p.Drawing())
    freegeom::DrawTriangleOutline(I32(x[0]), I32(y[0]), I32(x[1]), I32(y[1]), I32(x[2]), I32(y[2]), c.p.Device());
}

// The box handles 2 .. 9 of the block arrow and the cuboids; which axes moved.
void MoveBox(const PreviewCall& c, int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2, bool& movedX, bool& movedY) {
  // Both flags are cleared first, so a handle outside 2 to 9 returns with nothing moved and the
  // caller leaves its third point alone. Corner handles set both flags, edge handles just the one
  // for their axis.
  movedX = movedY = false;
  switch (c.handle) {
    case 2: x1 = c.mx, y1 = c.my; break;
    case 3: x2 = c.mx, y1 = c.my; break;
    case 4: x2 = c.mx, y2 = c.my; break;
    case 5: x1 = c.mx, y2 = c.my; break;
    case 6: y1 = c.my; break;
    case 7: x2 = c.mx; break;
    case 8: y2 = c.my; break;
    case 9: x1 = c.mx; break;
    default: return;
  }
  movedX = c.handle != 6 && c.handle != 8;
  movedY = c.handle != 7 && c.handle != 9;
}

void BlockArrow(const PreviewCall& c) {
  const int64_t x1s = c.WX(c.e.X1), y1s = c.WY(c.e.Y1), x3s = c.WX(c.e.Param1), y3s = c.WY(c.e.Param2);
  int64_t x2s = c.WX(c.e.X2), y2s = c.WY(c.e.Y2);
  // Copied before the flat box is widened below, so the extra pixel serves the proportions and
  // does not reach FigurePoints by itself.
  int64_t x1 = x1s, y1 = y1s, x2 = x2s, y2 = y2s, x3 = x3s, y3 = y3s;
  // A box of no width or height at this zoom keeps its proportions as one pixel.
  const bool flatX = x2s == x1s, flatY = y2s == y1s;
  // Without this the divisions for x3 and y3 would divide by zero.
  if (flatX) x2s = x1s + 1;
  if (flatY) y2s = y1s + 1;
  if (c.handle == 10) {
    x3 = c.mx, y3 = c.my;
  } else {
    bool movedX, movedY;
    MoveBox(c, x1, y1, x2, y2, movedX, movedY);
    const bool x2Moved = c.handle == 3 || c.handle == 4 || c.handle == 7;
    const bool y2Moved = c.handle == 4 || c.handle == 5 || c.handle == 8;
    // The far side for the scaling: the dragged one if this handle moves it, otherwise the stored
    // one, widened if it was flat.
    const int64_t ex2 = x2Moved ? x2 : x2s, ey2 = y2Moved ? y2 : y2s;
    // The third point keeps its relative place in the box. With x1 = 0, x2 = 100 and x3 = 25,
    // dragging x2 to 200 gives x3 = 50; dragging x1 to 40 instead gives 40 + 25 * 60 / 100 = 55.
    if (movedX) x3 = x1 + Round(static_cast<double>((x3s - x1s) * (ex2 - x1)) / static_cast<double>(x2s - x1s));
    if (movedY) y3 = y1 + Round(static_cast<double>((y3s - y1s) * (ey2 - y1)) / static_cast<double>(y2s - y1s));
  }
  c.Put(1, x1, y1), c.Put(2, x2, y2), c.Put(3, x3, y3);
  if (c.p.Drawing())
    freegeom::DrawBlockArrow(I32(x1), I32(y1), I32(x2), I32(y2), I32(x3), I32(y3), c.e.Param3 % 10, c.p.Device());
}

void Cuboid(const PreviewCall& c) {
  int64_t x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2), y3 = c.WY(c.e.Param2);
  // Distance of y3 from y1, counted towards y2, so it can be applied again after the box has been
  // turned over.
  const int64_t d = y2 > y1 ? y3 - y1 : y1 - y3;
  if (c.handle == 10) {
    y3 = c.my;
  } else {
    bool movedX, movedY;
    MoveBox(c, x1, y1, x2, y2, movedX, movedY);
    // The distance is kept, not scaled as in BlockArrow. With y1 = 100, y2 = 300 and y3 = 130 the
    // distance is 30; dragging y2 up to 50 puts y3 at 70, still on the side of y2.
    if (movedY) y3 = y2 >= y1 ? y1 + d : y1 - d;
  }
  c.Put(1, x1, y1), c.Put(2, x2, y2), c.PutY(3, y3);
  if (!c.p.Drawing()) return;
  if (c.e.Kind == 54)
    freegeom::DrawCuboid(I32(x1), I32(y1), I32(x2), I32(y2), I32(y3), c.p.Device());
  else
    freegeom::DrawRotatedCuboid(I32(x1), I32(y1), I32(x2), I32(y2), I32(y3), I32((x1 + x2) / 2), I32((y1 + y2) / 2),
                                c.e.Param5, c.p.Device());
}

// x1 to y2 are the box of the cap, and x3 or y3 is where the far end lies along the body. The old
// centre and half sizes are taken before the switch because the cases overwrite the corners they
// come from.
void Cylinder(const PreviewCall& c) {
  int64_t x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2);
  int64_t x3 = c.WX(c.e.Param1), y3 = c.WY(c.e.Param2);
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, hw = (x2 - x1) / 2, hh = (y2 - y1) / 2;
  // As unsigned, a negative value becomes large and matches neither axis; then only the cap is
  // sized and drawn.
  const uint32_t orientation = static_cast<uint32_t>(c.e.Param3);
  const bool alongX = orientation <= 1, alongY = orientation == 2 || orientation == 3;
  switch (c.handle) {
    // Handles 2 to 5 size the cap about its centre: with cy = 100 and y1 dragged to 60, y2 becomes
    // 140.
    case 2: y1 = c.my, y2 = y1 - (y1 - cy) * 2; break;
    case 3: x2 = c.mx, x1 = x2 - (x2 - cx) * 2; break;
    case 4: y2 = c.my, y1 = y2 - (y2 - cy) * 2; break;
    case 5: x1 = c.mx, x2 = x1 - (x1 - cx) * 2; break;
    case 6:
      if (alongX) x3 = c.mx;
      if (alongY) y3 = c.my;
      break;
    // The whole cap slides along the body with its half size kept, while the far end stays; handle
    // 6 does the reverse.
    case 7:
      if (alongX) x1 = c.mx - hw, x2 = c.mx + hw;
      if (alongY) y1 = c.my - hh, y2 = c.my + hh;
      break;
    default: break;
  }
  if (c.e.Kind == 60) {
    if (c.p.Drawing())
      freegeom::DrawRotatedCylinder(I32(x1), I32(y1), I32(x2), I32(y2), I32(x3), I32(y3), I32((x1 + x2) / 2),
                                    I32((y1 + y2) / 2), c.e.Param3, c.e.Param5, c.p.Device());
  } else {
    c.p.Ellipse(x1, y1, x2, y2);
    if (alongX) {
      // The long edges start at the middle of the cap, where the ellipse reaches its full height,
      // so they meet it without a corner.
      const int64_t m = (x1 + x2) / 2, h = (x2 - x1) / 2;
      c.p.MoveTo(m, y2), c.p.LineTo(x3, y2);
      c.p.MoveTo(m, y1), c.p.LineTo(x3, y1);
      // An arc runs counter-clockwise from its start to its end. Swapping the two points picks the
      // other half of the ellipse, so that the far end bulges away from the cap. The vertical body
      // below does the same with left and right.
      if (orientation == 0) c.p.Arc(x3 - h, y1, x3 + h, y2, x3, y2, x3, y1);
      else c.p.Arc(x3 - h, y1, x3 + h, y2, x3, y1, x3, y2);
    } else if (alongY) {
      const int64_t m = (y1 + y2) / 2, h = (y2 - y1) / 2;
      c.p.MoveTo(x1, m), c.p.LineTo(x1, y3);
      c.p.MoveTo(x2, m), c.p.LineTo(x2, y3);
      if (orientation == 2) c.p.Arc(x1, y3 - h, x2, y3 + h, x1, y3, x2, y3);
      else c.p.Arc(x1, y3 - h, x2, y3 + h, x2, y3, x1, y3);
    }
  }
  c.Put(1, x1, y1), c.Put(2, x2, y2), c.Put(3, x3, y3);
}

// Draws the points in order and returns to the first. The list must not be empty, since the first
// point is read again at the end; the callers pass four or six points.
void Closed(const PreviewCall& c, std::initializer_list<WinPoint> pts) {
  bool first = true;
  for (const WinPoint& q : pts) {
    if (first) c.p.MoveTo(q);
    else c.p.LineTo(q);
    first = false;
  }
  c.p.LineTo(*pts.begin());
}

void Parallelogram(const PreviewCall& c) {
  int64_t x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2);
  int64_t x3 = c.WX(c.e.Param1), y3 = c.WY(c.e.Param2);
  switch (c.handle) {
    case 2: x1 = c.mx, y1 = c.my; break;
    // The top-level order matters: x2 is moved by the old distance to x3 before x3 takes the
    // mouse, so the bottom edge keeps its length. Cases 3 and 5 likewise compute x1 from values
    // they then overwrite.
    case 3: x1 = c.mx + (x1 - x2), x2 = c.mx, y2 = c.my, y3 = c.my; break;
    case 4: x2 = c.mx + (x2 - x3), x3 = c.mx, y3 = c.my, y2 = c.my; break;
    case 5: x1 = x1 + x3 - c.mx, y1 = c.my, x3 = c.mx; break;
    default: break;
  }
  c.Put(1, x1, y1), c.Put(2, x2, y2), c.Put(3, x3, y3);
  // The fourth corner is not stored but follows from the other three: x1 = 0, x2 = 30 and x3 = 130
  // put it at x = 100, level with corner 1.
  Closed(c, {{x1, y1}, {x2, y2}, {x3, y3}, {x3 - (x2 - x1), y1}});
}

void Rhombus(const PreviewCall& c) {
  int64_t x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2);
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const bool vertical = c.handle == 2 || c.handle == 4 || c.handle == 6;
  const bool horizontal = c.handle == 3 || c.handle == 5 || c.handle == 6;
  // The mouse always becomes y2, even for an upper handle: with cy = 100 and the mouse at 60, y2 =
  // 60 and y1 = 140. The outline is the same, only the order of the kept corners changes.
  if (vertical) y2 = c.my, y1 = y2 - (y2 - cy) * 2;
  if (horizontal) x2 = c.mx, x1 = x2 - (x2 - cx) * 2;
  c.Put(1, x1, y1), c.Put(2, x2, y2);
  Closed(c, {{cx, y1}, {x2, cy}, {cx, y2}, {x1, cy}});
}

void Hexagon(const PreviewCall& c) {
  int64_t x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2), y3 = c.WY(c.e.Param2);
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // Half the length of the upright sides, drawn from cy - d to cy + d on both flanks.
  int64_t d = cy - y3;
  if (c.handle == 2) {
    // The tip handle gives a regular hexagon: h = 100 makes the half width 87 and the shoulders 50
    // above and below the centre.
    const int64_t h = cy - c.my;
    y1 = c.my, y2 = cy + h;
    const int64_t w = Round(std::sqrt(3.0) * static_cast<double>(h) / 2);
    x1 = cx - w, x2 = cx + w;
    y3 = cy - h / 2, d = h / 2;
  } else if (c.handle == 3) {
    // The side handle sets width and shoulder height freely from the mouse. Top and bottom stay,
    // so the hexagon need not remain regular, unlike with the same handle in RotatedHexagon.
    x2 = c.mx, x1 = cx - (c.mx - cx), y3 = c.my, d = cy - c.my;
  }
  c.Put(1, x1, y1), c.Put(2, x2, y2), c.PutY(3, y3);
  Closed(c, {{cx, y1}, {x2, cy - d}, {x2, cy + d}, {cx, y2}, {x1, cy + d}, {x1, cy - d}});
}

void Trapezoid(const PreviewCall& c) {
  int64_t x1 = c.WX(c.e.X1), y1 = c.WY(c.e.Y1), x2 = c.WX(c.e.X2), y2 = c.WY(c.e.Y2);
  int64_t x3 = c.WX(c.e.Param1), y3 = c.WY(c.e.Param2);
  const int64_t inset = x3 - x1;
  switch (c.handle) {
    case 2: x1 = c.mx, y1 = c.my, x3 = x1 + inset, y3 = y1; break;
    case 3: x2 = c.mx, y1 = c.my, y3 = y1; break;
    case 4: x2 = c.mx, y2 = c.my; break;
    case 5: x1 = c.mx, y2 = c.my, x3 = x1 + inset; break;
    case 6: x3 = c.mx; break;
    default: break;
  }
  // Computed again after the switch because handle 6 changes it. It is applied on both sides, so
  // the upper edge stays centred: x1 = 0, x3 = 20 and x2 = 100 give an upper edge from 20 to 80.
  const int64_t e = x3 - x1;
  c.Put(1, x1, y1), c.Put(2, x2, y2), c.Put(3, x3, y3);
  Closed(c, {{x1, y2}, {x3, y1}, {x2 - e, y1}, {x2, y2}});
}

void Segment(const PreviewCall& c, int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  c.p.MoveTo(ax, ay);
  c.p.LineTo(bx, by);
}

// Draws only: nothing is written to FigurePoints or to Fb here. Points 1 and 2 are the measured
// points; the remaining handles move the dimension line or a small frame beside it.
void Dimension(const PreviewCall& c) {
  const int z = Zoom(c.surface);
  const int64_t ov = DimensionOvershoot / z;
  const freedata::FreeDataElement& e = c.e;
  WinPoint p1{c.WX(e.X1), c.WY(e.Y1)}, p2{c.WX(e.X2), c.WY(e.Y2)};
  const int h = c.handle;
  switch (e.Kind) {
    case 70: {
      int64_t l = c.WY(e.Param2);
      if (h == 6) {
        // The frame follows the mouse along the line only; its height is tied to l. At zoom 10 it
        // is 100 pixels wide and spans 40 to 10 pixels above the line.
        c.p.Rectangle(c.mx, l - 400 / z, c.mx + 1000 / z, l - 100 / z);
        return;
      }
      if (h < 2 || h > 5) return;
      if (h == 2) p1 = {c.mx, c.my};
      if (h == 3) p2 = {c.mx, c.my};
      if (h == 4) p1.x = c.mx, l = c.my;
      if (h == 5) p2.x = c.mx, l = c.my;
      // The sign makes the extension lines run on past the dimension line, away from point 1. At
      // zoom 10 the overshoot is 40 pixels, so p1.y = 100 and l = 160 end them at 200. Point 1
      // decides the sign for both lines.
      const int64_t o = l > p1.y ? ov : -ov;
      Segment(c, p1.x, p1.y, p1.x, l + o);
      Segment(c, p2.x, p2.y, p2.x, l + o);
      Segment(c, p1.x, l, p2.x, l);
      return;
    }
    case 73: {
      // The same construction as kind 70 with the axes exchanged: l is now the x of an upright
      // dimension line.
      int64_t l = c.WX(e.Param1);
      if (h == 6) {
        c.p.Rectangle(l - 400 / z, c.my, l - 100 / z, c.my - 1000 / z);
        return;
      }
      if (h < 2 || h > 5) return;
      if (h == 2) p1 = {c.mx, c.my};
      if (h == 3) p2 = {c.mx, c.my};
      if (h == 4) p1.y = c.my, l = c.mx;
      if (h == 5) p2.y = c.my, l = c.mx;
      const int64_t o = l > p1.x ? ov : -ov;
      Segment(c, p1.x, p1.y, l + o, p1.y);
      Segment(c, p2.x, p2.y, l + o, p2.y);
      Segment(c, l, p1.y, l, p2.y);
      return;
    }
    case 76: {
      if (h == 5) {
        // With this angle (sn, cs) points from point 1 to point 2 in window axes, and (cs, -sn) at
        // right angles to it. The stored points are used, so zoom rounding does not tilt the
        // frame.
        const double phi = std::numbers::pi / 2 - std::atan2(static_cast<double>(e.Y2) - e.Y1,
                                                             static_cast<double>(e.X2) - e.X1);
        const double sn = std::sin(phi), cs = std::cos(phi);
        const WinPoint m{c.mx, c.my};
        // The tilted frame is walked corner by corner. For a level dimension at zoom 10: 100
        // right, 30 down, 100 left, 30 up, back at the mouse.
        const WinPoint a{m.x + Round(sn * 1000) / z, m.y + Round(cs * 1000) / z};
        const WinPoint b{a.x - Round(cs * 300) / z, a.y + Round(sn * 300) / z};
        const WinPoint cc{b.x - Round(sn * 1000) / z, b.y - Round(cs * 1000) / z};
        const WinPoint d{cc.x + Round(cs * 300) / z, cc.y - Round(sn * 300) / z};
        c.p.MoveTo(m), c.p.LineTo(a), c.p.LineTo(b), c.p.LineTo(cc), c.p.LineTo(d);
        return;
      }
      if (h < 2 || h > 4) return;
      // Distance of the dimension line from point 1 in sheet units, divided by the zoom only when
      // drawn. It carries no sign, so the side follows from the order of the points: with point 2
      // to the right of point 1 the line lies above them.
      double d = std::hypot(static_cast<double>(e.Param1) - e.X1, static_cast<double>(e.Param2) - e.Y1);
      if (h == 2) p1 = {c.mx, c.my};
      if (h == 3) p2 = {c.mx, c.my};
      if (h == 4)
        d = std::hypot(static_cast<double>(WorldX(c.surface, c.mx) - e.X1),
                       static_cast<double>(WorldY(c.surface, c.my) - e.Y1));
      const double phi =
          std::numbers::pi / 2 - std::atan2(static_cast<double>(p2.y - p1.y), static_cast<double>(p2.x - p1.x));
      const double sn = std::sin(phi), cs = std::cos(phi);
      // Foot of the dimension line at point 1, at right angles to the measured direction. The foot
      // at point 2 uses the same offset s - p1, which keeps the dimension line parallel to the
      // measured points.
      const WinPoint s{p1.x + Round(cs * d / z), p1.y - Round(sn * d / z)};
      int64_t o;
      if (s.y < p1.y) o = p2.x > p1.x ? ov : -ov;
      else o = p2.x < p1.x ? ov : -ov;
      const int64_t a = Round(cs * static_cast<double>(o)), b = Round(sn * static_cast<double>(o));
      Segment(c, p1.x, p1.y, s.x + a, s.y - b);
      Segment(c, p2.x, p2.y, p2.x + s.x - p1.x + a, p2.y + s.y - p1.y - b);
      Segment(c, s.x, s.y, s.x + p2.x - p1.x, s.y + p2.y - p1.y);
      return;
    }
    case 79: {
      // The knee takes its x from X2 but its y from Param2. The last leg is always level at the
      // knee's height, so the shoulder needs only an x.
      WinPoint knee{c.WX(e.X2), c.WY(e.Param2)};
      int64_t shoulder = c.WX(e.Param1);
      if (h == 6) {
        c.p.Rectangle(c.mx, knee.y - 400 / z, c.mx + 1000 / z, knee.y - 100 / z);
        return;
      }
      if (h < 2 || h > 4) return;
      if (h == 2) p1 = {c.mx, c.my};
      if (h == 3) knee = {c.mx, c.my};
      if (h == 4) shoulder = c.mx;
      c.p.MoveTo(p1), c.p.LineTo(knee), c.p.LineTo(shoulder, knee.y);
      return;
    }
    default:
      return;
  }
}

// The proportional rule: the further coordinate that keeps the stored
// box's ratio, for a box of non-zero width and height.
void Proportional(const PreviewCall& c, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
  std::array<int64_t, 6>& wx = Fb.WorkX;
  std::array<int64_t, 6>& wy = Fb.WorkY;
  // Sheet units, while the mouse is in pixels: only the ratio is used, so the units cancel. Both
  // values keep their sign, so a box stored with swapped corners keeps its direction.
  const int64_t w = static_cast<int64_t>(c.e.X2) - c.e.X1, h = static_cast<int64_t>(c.e.Y2) - c.e.Y1;
  const bool byWidth = c.handle != 6 && c.handle != 8;
  // Leaves before dividing by zero; the box from HandleBox and the corner Box has already stored
  // then stand.
  if ((byWidth && w == 0) || (!byWidth && h == 0)) return;
  const int64_t mx = c.mx, my = c.my;
  WinPoint corner;
  switch (c.handle) {
    case 2: wy[1] = Y2 - ((X2 - mx) * h) / w, corner = {wx[1], wy[1]}; break;
    case 3: wy[2] = ((mx - X1) * h) / w + Y1, corner = {wx[2], wy[2]}; break;
    case 4: wy[1] = Y2 - ((mx - X1) * h) / w, corner = {wx[2], wy[1]}; break;
    case 5: wy[2] = ((X2 - mx) * h) / w + Y1, corner = {wx[1], wy[2]}; break;
    case 6: wx[2] = ((Y2 - my) * w) / h + X1, corner = {wx[2], wy[1]}; break;
    // Multiplied before dividing to keep the ratio in whole numbers. With w = 200, h = 100 and
    // corner 1 at (0, 0), a mouse at x = 300 gives y = 150. An edge handle thus also moves the
    // second corner's other coordinate.
    case 7: wy[2] = ((mx - X1) * h) / w + Y1, corner = {wx[2], wy[2]}; break;
    case 8: wx[2] = ((my - Y1) * w) / h + X1, corner = {wx[2], wy[2]}; break;
    case 9: wy[2] = ((X2 - mx) * h) / w + Y1, corner = {wx[1], wy[2]}; break;
    default: return;
  }
  // Replaces the corner that Box stored just before the call.
  freeinput::Free.ConstrainedHandleX = I32(corner.x);
  freeinput::Free.ConstrainedHandleY = I32(corner.y);
}

// The box a corner or edge handle gives, from the kept coordinates.
bool HandleBox(const PreviewCall& c, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
  std::array<int64_t, 6>& wx = Fb.WorkX;
  std::array<int64_t, 6>& wy = Fb.WorkY;
  const int64_t mx = c.mx, my = c.my;
  // The corner numbers differ from MoveBox: here 3 moves x2 with y2 and 4 moves x2 with y1, so the
  // two switches cannot stand in for each other. Each case writes all four coordinates, leaving
  // nothing from an earlier call.
  switch (c.handle) {
    case 2: wx[1] = mx, wy[1] = my, wx[2] = X2, wy[2] = Y2; break;
    case 3: wx[1] = X1, wy[1] = Y1, wx[2] = mx, wy[2] = my; break;
    case 4: wx[1] = X1, wy[1] = my, wx[2] = mx, wy[2] = Y2; break;
    case 5: wx[1] = mx, wy[1] = Y1, wx[2] = X2, wy[2] = my; break;
    case 6: wx[1] = X1, wy[1] = my, wx[2] = X2, wy[2] = Y2; break;
    case 7: wx[1] = X1, wy[1] = Y1, wx[2] = mx, wy[2] = Y2; break;
    case 8: wx[1] = X1, wy[1] = Y1, wx[2] = X2, wy[2] = my; break;
    case 9: wx[1] = mx, wy[1] = Y1, wx[2] = X2, wy[2] = Y2; break;
    default: return false;
  }
  return true;
}

void Box(const PreviewCall& c) {
  const int s = c.surface;
  const int z = Zoom(s);
  freeinput::FreeModeState& f = freeinput::Free;
  // The starting box comes from FigurePoints, which this arm does not write, so each move is
  // computed from the same box.
  const int64_t X1 = WinX(s, Fig(1).x), Y1 = WinY(s, Fig(1).y), X2 = WinX(s, Fig(2).x), Y2 = WinY(s, Fig(2).y);
  if (c.e.Kind == 50) {
    // This kind takes corner handles only and has neither rounding nor the proportional rule.
    if (c.handle < 2 || c.handle > 5 || !HandleBox(c, X1, Y1, X2, Y2)) return;
    if (gdi::Canvas* canvas = c.p.Canvas()) {
      // A black brush leaves the XOR-mixed inside as it was: only the outline shows.
      canvas->SetBrushColor(0);
      canvas->SetBrushStyle(gdi::BrushStyle::Solid);
    }
    c.p.Rectangle(Fb.WorkX[1], Fb.WorkY[1], Fb.WorkX[2], Fb.WorkY[2]);
    return;
  }
  if (c.handle < 2 || c.handle > 10) return;
  int64_t ew = c.e.Param1 / z, eh = c.e.Param2 / z;
  if (c.handle == 10) {
    Fb.WorkX[1] = c.WX(c.e.X1), Fb.WorkY[1] = c.WY(c.e.Y1), Fb.WorkX[2] = c.WX(c.e.X2), Fb.WorkY[2] = c.WY(c.e.Y2);
    const int64_t midX = (Fb.WorkX[1] + Fb.WorkX[2]) / 2, midY = (Fb.WorkY[1] + Fb.WorkY[2]) / 2;
    // The handle sits one radius from corner 1, but RoundRect takes the full width and height of
    // the corner ellipse: x1 = 100 and the mouse at 115 give 30.
    ew = (c.mx - Fb.WorkX[1]) * 2, eh = (c.my - Fb.WorkY[1]) * 2;
    // The size kept for the click stops five pixels short of the middle. For a box from 100 to 200
    // a mouse at 170 counts as 145 and keeps a width of 90.
    const int64_t kx = c.mx > midX ? midX - 5 : c.mx, ky = c.my > midY ? midY - 5 : c.my;
    f.RoundingSizeX = I32((kx - Fb.WorkX[1]) * 2);
    f.RoundingSizeY = I32((ky - Fb.WorkY[1]) * 2);
  } else {
    HandleBox(c, X1, Y1, X2, Y2);
    // The corner the click applies: the moving one, or under the
    // proportional rule the one that keeps the ratio.
    static constexpr int kCornerX[10] = {0, 0, 1, 2, 2, 1, 2, 2, 2, 1};
    static constexpr int kCornerY[10] = {0, 0, 1, 2, 1, 2, 1, 2, 2, 2};
    // The tables turn the handle number into an index of Work: handle 4 gives x from Work[2] and y
    // from Work[1]. Entries 0 and 1 only fill the place, as the handle is 2 to 9 here.
    f.ConstrainedHandleX = I32(Fb.WorkX[static_cast<size_t>(kCornerX[c.handle])]);
    f.ConstrainedHandleY = I32(Fb.WorkY[static_cast<size_t>(kCornerY[c.handle])]);
    // Must come after HandleBox and the stored corner, because it changes one coordinate of that
    // box and then replaces the corner.
    if (app::Commands.PrintRangeEdit || f.ShiftHeld || app::Live.KeepRatio) Proportional(c, X1, Y1, X2, Y2);
  }
  c.p.RoundRect(Fb.WorkX[1], Fb.WorkY[1], Fb.WorkX[2] + 1, Fb.WorkY[2] + 1, ew, eh);
}

void FourPoint(const PreviewCall& c) {
  const int n = c.e.Kind == 108 ? 4 : 3;
  // Handle k + 2 belongs to corner k, so three corners take handles 2 to 4 and four corners 2 to
  // 5.
  if (c.handle < 2 || c.handle > n + 1) return;
  WinPoint v[4];
  for (int k = 0; k < n; ++k) {
    v[k] = k == c.handle - 2 ? WinPoint{c.mx, c.my} : WinPoint{c.WX(Fig(k + 1).x), c.WY(Fig(k + 1).y)};
    // The corners are left in Work[1] onwards in window pixels. FigurePoints is only read, so the
    // corners not being dragged stay the same on the next move.
    Fb.WorkX[static_cast<size_t>(k + 1)] = v[k].x, Fb.WorkY[static_cast<size_t>(k + 1)] = v[k].y;
  }
  c.p.MoveTo(v[0]);
  for (int k = 1; k < n; ++k) c.p.LineTo(v[k]);
  c.p.LineTo(v[0]);
}

}  // namespace

// Asked first by the frame. True means the kind belongs here, even if the arm drew nothing for
// this handle; false passes the call on to the chains and then the curves.
bool PreviewShapes(const PreviewCall& c) {
  switch (c.e.Kind) {
    case 1: case 81: AxisLine(c); return true;
    case 2: case 82: FreeLine(c); return true;
    case 5: PointFigure(c); return true;
    case 43: Triangle(c); return true;
    case 45: BlockArrow(c); return true;
    case 54: case 61: Cuboid(c); return true;
    case 42: case 60: Cylinder(c); return true;
    case 44: Parallelogram(c); return true;
    case 47: Rhombus(c); return true;
    case 46: Hexagon(c); return true;
    case 49: Trapezoid(c); return true;
    case 70: case 73: case 76: case 79: Dimension(c); return true;
    case 3: case 4: case 33: case 36: case 59: case 85: case 99: case 103: case 104: case 153: case 154: case 50:
      Box(c);
      return true;
    case 107: case 108: FourPoint(c); return true;
    default: return false;
  }
}

}  // namespace freefeedback
