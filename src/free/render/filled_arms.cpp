// Filled rectangles, rounded rectangles, triangles and quadrilaterals.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/target_paths.h"
#include "free/render/walls.h"
#include "parts/target_pens.h"

#include <cmath>
#include <numbers>

namespace freerender::detail {

namespace {

// Turns window points about the box centre by the element's angle. X and Y both need the unturned
// pair, so a result of one must not be fed to the other. Angle 0 returns the input itself, with no
// rounding.
struct Turn {
  int64_t cx, cy;
  double t;
  int angle;
  int64_t X(int64_t x, int64_t y) const {
    return angle == 0 ? x : freegeom::RotatePointX(N(x), N(y), N(cx), N(cy), t);
  }
  int64_t Y(int64_t x, int64_t y) const {
    return angle == 0 ? y : freegeom::RotatePointY(N(x), N(y), N(cx), N(cy), t);
  }
};

// The centre comes from the shared screen box in Render, so that box must hold the element's
// corners before an arm calls this.
Turn TurnOf(const Arm& a) {
  const RenderState& r = Render;
  return {(r.ScreenX1 + r.ScreenX2) / 2, (r.ScreenY1 + r.ScreenY2) / 2, a.e->Param5 * std::numbers::pi / 180,
          a.e->Param5};
}

// Later calls override earlier ones: mode 2 replaces the element's colour with index 2, and a
// Param2 of 1 replaces that with 7. Pass false for kinds whose Param2 holds something else, such
// as a corner height.
void OutlinePen(const Arm& a, bool whiteWhenMarked) {
  PenCode(a, a.mode == 0 ? Background() : a.e->Color);
  if (a.mode == 2) block::SetSheetPenColor(2);
  if (whiteWhenMarked && a.mode == 2 && a.e->Param2 == 1) block::SetSheetPenColor(7);
}

void EightMarks(const Arm& a, const Turn& tr) {
  const RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const int64_t pts[8][2] = {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}, {tr.cx, Y1}, {tr.cx, Y2}, {X1, tr.cy}, {X2, tr.cy}};
  for (const auto& p : pts) Mark(a, tr.X(p[0], p[1]), tr.Y(p[0], p[1]));
}

// Two overlapping strips form an L to the right of and below the unturned box. With the box 100,50
// to 200,120 at zoom 10, d is 30: the right strip is 201,80 to 231,151 and the lower one 130,121
// to 231,151. The element's pen colour is set again at the end for whatever is drawn next.
void Shadow(const Arm& a) {
  const RenderState& r = Render;
  const parts::OutputTarget t = a.Target();
  if (a.mode == 0) {
    parts::SetTargetBrushColor(Background(), t);
    block::SheetPens.SheetPenColorIndex = Background();
    parts::SetTargetPenColorCode(Background(), t);
  } else {
    parts::SetTargetBrushColorIndex(9, t);
    parts::SetTargetPenColorIndex(9, t);
  }
  SetBrushStyleOnTarget(a.paths, 1);
  const int64_t d = 300 / a.zoom;
  a.c->Rectangle(N(r.ScreenX2 + 1), N(r.ScreenY1 + d), N(r.ScreenX2 + 1 + d), N(r.ScreenY2 + 1 + d));
  a.c->Rectangle(N(r.ScreenX1 + d), N(r.ScreenY2 + 1), N(r.ScreenX2 + 1 + d), N(r.ScreenY2 + 1 + d));
  SetBrushStyleOnTarget(a.paths, 0);
  parts::SetTargetPenColorCode(a.e->Color, t);
}

// The arguments go x, x, y, y, not point by point. The edges are taken clockwise on the screen
// from the top left corner, each starting where the last ended.
void BoxTicks(const Arm& a) {
  const RenderState& r = Render;
  DrawAxisLineTicks(a.s, a.index, r.ScreenX1, r.ScreenX2, r.ScreenY1, r.ScreenY1);
  DrawAxisLineTicks(a.s, a.index, r.ScreenX2, r.ScreenX2, r.ScreenY1, r.ScreenY2);
  DrawAxisLineTicks(a.s, a.index, r.ScreenX2, r.ScreenX1, r.ScreenY2, r.ScreenY2);
  DrawAxisLineTicks(a.s, a.index, r.ScreenX1, r.ScreenX1, r.ScreenY2, r.ScreenY1);
}

}  // namespace

void FilledRectArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  if (a.mode == 2 && e.Color == 16777215) return;
  const Turn tr = TurnOf(a);
  const freegeom::RotatedShapeDevice dev = freegeom::DeviceFromInt(a.rotatedShape);
  parts::SetTargetBrushColor(a.mode == 0 ? Background() : e.Param1, a.Target());
  if (a.mode == 2 && e.Param2 == 1) block::SetSheetPenColor(7);
  SetBrushStyleOnTarget(a.paths, 1);
  if (e.Param5 == 0) {
    // Right and bottom are passed one pixel further because the canvas leaves those edges out.
    // This call also strokes the border, which is the whole outline when the box is unturned and
    // has no dash kind.
    a.c->RoundRect(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1), 1, 1);
  } else {
    if (a.mode == 0) parts::SetTargetBrushColorIndex(7, a.Target());
    BeginPathOnTarget(a.paths);
    freegeom::EdgeEndMove = 0;
    freegeom::DrawRotatedRoundRect(N(X1), N(Y1), N(X2), N(Y2), 0, 0, N(tr.cx), N(tr.cy), e.Param5, dev);
    FillPathOnTarget(a.paths);
  }
  // The outlines below must not fill the box again.
  SetBrushStyleOnTarget(a.paths, 0);
  const int d = a.DashKind();
  // A solid frame in index 7 goes down first, so the gaps between the dashes show that colour and
  // not the border stroked by the fill.
  if (e.Param5 == 0 && d != 0) {
    PenIndex(a, 7);
    a.c->Rectangle(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1));
    OutlinePen(a, true);
    Styled(a, X1, Y1, X2, Y1, d, 1);
    Styled(a, X2, Y1, X2, Y2, d, 1);
    Styled(a, X2, Y2, X1, Y2, d, 1);
    Styled(a, X1, Y2, X1, Y1, d, 1);
  } else if (e.Param5 != 0) {
    OutlinePen(a, true);
    freegeom::RotatedEdgeDashKind = d;
    freegeom::EdgeEndMove = 0;
    freegeom::DrawRotatedRoundRect(N(X1), N(Y1), N(X2), N(Y2), 0, 0, N(tr.cx), N(tr.cy), e.Param5, dev);
    // The dash kind is shared by the rotated shape routines, so leaving it set would dash the next
    // shape.
    freegeom::RotatedEdgeDashKind = 0;
  }
  if (e.Param3 == 1) Shadow(a);
  if (e.Param4 > 1) BoxTicks(a);
  // Param3 has two uses: 1 asks for the shadow, 10 or more for walls along the four edges, which
  // follow the turn.
  if (e.Param3 >= 10) {
    const int64_t edges[4][4] = {{X1, Y1, X2, Y1}, {X1, Y2, X2, Y2}, {X1, Y1, X1, Y2}, {X2, Y1, X2, Y2}};
    for (const auto& g : edges)
      DrawWalls(a.s, a.s, N(tr.X(g[0], g[1])), N(tr.Y(g[0], g[1])), N(tr.X(g[2], g[3])), N(tr.Y(g[2], g[3])),
                e.Param1);
  }
  if (a.Marks()) EightMarks(a, tr);
}

void FilledRoundRectArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  // Corner sizes are scaled before they are halved, both in whole numbers: Param1 500 at zoom 10
  // gives rw 50 and rx 25. RoundRect takes the full size, the rotated routine and the edge
  // arithmetic the half.
  const int64_t rw = e.Param1 / a.zoom, rh = e.Param2 / a.zoom, rx = rw / 2, ry = rh / 2;
  const Turn tr = TurnOf(a);
  const freegeom::RotatedShapeDevice dev = freegeom::DeviceFromInt(a.rotatedShape);
  parts::SetTargetBrushColor(a.mode == 0 ? Background() : e.Param3, a.Target());
  SetBrushStyleOnTarget(a.paths, 1);
  if (e.Param5 == 0) {
    a.c->RoundRect(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1), N(rw), N(rh));
  } else {
    if (a.mode == 0) parts::SetTargetBrushColorIndex(7, a.Target());
    BeginPathOnTarget(a.paths);
    // In this arm the third screen point carries the corner radii, not a position.
    r.ScreenX3 = rx;
    r.ScreenY3 = ry;
    freegeom::RotatedEdgeDashKind = 0;
    freegeom::EdgeEndMove = 0;
    freegeom::DrawRotatedRoundRect(N(X1), N(Y1), N(X2), N(Y2), N(rx), N(ry), N(tr.cx), N(tr.cy), e.Param5, dev);
    FillPathOnTarget(a.paths);
  }
  SetBrushStyleOnTarget(a.paths, 0);
  const int d = a.DashKind();
  if (e.Param5 == 0 && d != 0) {
    PenIndex(a, 7);
    a.c->RoundRect(N(X1), N(Y1), N(X2 + 1), N(Y2 + 1), N(rw), N(rh));
    OutlinePen(a, false);
    r.ScreenX3 = rx;
    r.ScreenY3 = ry;
    Styled(a, X1 + rx, Y1, X2 - rx, Y1, d, 1);
    Styled(a, X2, Y1 + ry, X2, Y2 - ry, d, 1);
    Styled(a, X2 - rx, Y2, X1 + rx, Y2, d, 1);
    Styled(a, X1, Y2 - ry, X1, Y1 + ry, d, 1);
    // Each corner passes the box of its full ellipse, then the arc's start and end. With X1 = Y1 =
    // 0, rx 25 and ry 20 the box is 0,0 to 50,40 and the arc goes from 25,0 to 0,20. The four arcs
    // run counter-clockwise; swapping the ends would ask for the other three quarters.
    Styled(a, X1, Y1, X1 + 2 * rx, Y1 + 2 * ry, d, 4, X1 + rx, Y1, X1, Y1 + ry);
    Styled(a, X2 - 2 * rx, Y1, X2, Y1 + 2 * ry, d, 4, X2, Y1 + ry, X2 - rx, Y1);
    Styled(a, X2 - 2 * rx, Y2 - 2 * ry, X2, Y2, d, 4, X2 - rx, Y2, X2, Y2 - ry);
    Styled(a, X1, Y2 - 2 * ry, X1 + 2 * rx, Y2, d, 4, X1, Y2 - ry, X1 + rx, Y2);
  } else if (e.Param5 != 0) {
    OutlinePen(a, false);
    freegeom::RotatedEdgeDashKind = d;
    r.ScreenX3 = rx;
    r.ScreenY3 = ry;
    freegeom::DrawRotatedRoundRect(N(X1), N(Y1), N(X2), N(Y2), N(rx), N(ry), N(tr.cx), N(tr.cy), e.Param5, dev);
    freegeom::RotatedEdgeDashKind = 0;
  }
  if (e.Param4 > 1) RoundRectTicks(a, rx, ry);
  if (a.Marks()) {
    // This extra mark sits at the centre of the top left corner's ellipse and turns with the box.
    Mark(a, tr.X(X1 + rx, Y1 + ry), tr.Y(X1 + rx, Y1 + ry));
    EightMarks(a, tr);
  }
}

void FilledPolygonArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  r.ScreenX3 = a.WX(e.Param1);
  r.ScreenY3 = a.WY(e.Param2);
  gdi::Point p[4] = {{N(r.ScreenX1), N(r.ScreenY1)}, {N(r.ScreenX2), N(r.ScreenY2)}, {N(r.ScreenX3), N(r.ScreenY3)}, {}};
  int n = 3;
  // Kind 108 has a fourth corner in Param3 and Param4. For other kinds p[3] stays zero and n keeps
  // it out of the polygon and the marks.
  if (e.Kind == 108) {
    r.ScreenX4 = a.WX(e.Param3);
    r.ScreenY4 = a.WY(e.Param4);
    p[3] = {N(r.ScreenX4), N(r.ScreenY4)};
    n = 4;
  }
  // LineStyle holds the fill colour here; a negative value leaves the brush as it was.
  if (e.LineStyle >= 0) {
    parts::SetTargetBrushColor(a.mode == 0 ? Background() : e.LineStyle, a.Target());
    SetBrushStyleOnTarget(a.paths, 1);
  }
  const gdi::PenStyle keep = a.c->GetPen().style;
  a.c->SetPenStyle(gdi::PenStyle::Solid);
  a.c->Polygon(std::span<const gdi::Point>(p, static_cast<size_t>(n)));
  a.c->SetPenStyle(keep);
  SetBrushStyleOnTarget(a.paths, 0);
  if (a.Marks())
    for (int i = 0; i < n; ++i) Mark(a, p[i].x, p[i].y);
}

}  // namespace freerender::detail
