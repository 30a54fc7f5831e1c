// Flat solids: triangle, parallelogram, block arrow, hexagon, rhombus and
// trapezoid, filled or outlined.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/solids.h"
#include "free/render/target_paths.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_targets.h"
#include "parts/target_pens.h"

#include <vector>

namespace freerender {

namespace {
gdi::Canvas* PolylineCanvas(int device) {
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  if (device >= 1 && device <= 4) return t.Sheet[static_cast<size_t>(device)];
  if (device == 5) return t.PrintView;
  if (device == 6) return t.Printer;
  return nullptr;
}
void PolylineOn(int device, std::initializer_list<int> xy) {
  gdi::Canvas* c = PolylineCanvas(device);
  if (!c) return;
  const int* p = xy.begin();
  c->MoveTo(p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) c->LineTo(p[i], p[i + 1]);
}
}  // namespace

void DrawPolyline4(int d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  PolylineOn(d, {x1, y1, x2, y2, x3, y3, x4, y4});
}
void DrawPolyline5(int d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int x5, int y5) {
  PolylineOn(d, {x1, y1, x2, y2, x3, y3, x4, y4, x5, y5});
}
void DrawPolyline7(int d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int x5, int y5, int x6,
                   int y6, int x7, int y7) {
  PolylineOn(d, {x1, y1, x2, y2, x3, y3, x4, y4, x5, y5, x6, y6, x7, y7});
}

}  // namespace freerender

namespace freerender::detail {

namespace {

struct Corners {
  std::vector<gdi::Point> p;  // in tracing order, not closed
};

// The corners of a solid of `kind` (the block arrow pointing by `param3`
// mod 10) from its box and third point, in the units they are given in:
// the sheet window's pixels, or sheet units for the copied picture.
Corners CornersOf(int kind, int param3, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t x3, int64_t y3) {
  const int64_t cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  auto pt = [](int64_t x, int64_t y) { return gdi::Point{N(x), N(y)}; };
  switch (kind) {
    case 43: return {{pt(X1, Y1), pt(X2, Y2), pt(x3, y3)}};
    case 44: return {{pt(X1, Y1), pt(X2, Y2), pt(x3, y3), pt(x3 - X2 + X1, Y1)}};
    case 46: {
      const int64_t h = cy - y3;
      return {{pt(cx, Y1), pt(X2, cy - h), pt(X2, cy + h), pt(cx, Y2), pt(X1, cy + h), pt(X1, cy - h)}};
    }
    case 47: return {{pt(cx, Y1), pt(X2, cy), pt(cx, Y2), pt(X1, cy)}};
    case 49: return {{pt(X1, Y2), pt(x3, Y1), pt(X1 + X2 - x3, Y1), pt(X2, Y2)}};
    default: break;
  }
  const int dir = param3 % 10;
  if (dir == 0)
    return {{pt(x3, Y1), pt(x3, y3), pt(X1, y3), pt(cx, Y2), pt(X2, y3), pt(X1 + X2 - x3, y3), pt(X1 + X2 - x3, Y1)}};
  if (dir == 1)
    return {{pt(X1, y3), pt(x3, y3), pt(x3, Y1), pt(X2, cy), pt(x3, Y2), pt(x3, Y1 + Y2 - y3), pt(X1, Y1 + Y2 - y3)}};
  return {};
}

Corners CornersOf(const Arm& a, int64_t X3, int64_t Y3) {
  const RenderState& r = Render;
  return CornersOf(a.e->Kind, a.e->Param3, N(r.ScreenX1), N(r.ScreenY1), N(r.ScreenX2), N(r.ScreenY2), N(X3), N(Y3));
}

// The copied picture's outline of a solid: one closed line through its
// corners (picture points), from corner `first` on. Its pen's style (the
// frame's, by the dash kind) makes the dashes in one pattern round the
// outline; the screen's dash pieces, drawn with that pen, would be dashed
// twice over.
void PictureOutline(const Arm& a, const std::vector<gdi::Point>& corners, size_t first) {
  const size_t n = corners.size();
  if (n == 0) return;
  std::vector<gdi::Point> line;
  line.reserve(n + 1);
  for (size_t i = 0; i <= n; ++i) line.push_back(corners[(first + i) % n]);
  a.c->Polyline(line);
}

// The picture's triangle, parallelogram, hexagon, rhombus or trapezoid:
// its corners found in sheet units and then put into the picture, never
// filled.
void PictureSolid(const Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  Corners k = CornersOf(e.Kind, e.Param3, e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2);
  for (gdi::Point& q : k.p) q = {N(a.WX(q.x)), N(a.WY(q.y))};
  PictureOutline(a, k.p, 0);
}

// The kind's solid outline routine (also the path of a fill).
void SolidOutline(const Arm& a, const Corners& k, int64_t X3, int64_t Y3) {
  const std::vector<gdi::Point>& p = k.p;
  const RenderState& r = Render;
  switch (a.e->Kind) {
    case 43:
      // The triangle routine is the sheet windows'; paper joins the corners.
      if (a.Paper()) {
        DrawPolyline4(a.rotatedShape, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[0].x, p[0].y);
        return;
      }
      freegeom::DrawTriangleOutline(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, freegeom::DeviceFromInt(a.rotatedShape));
      return;
    case 45:
      // The block-arrow routine serves windows and metafiles; paper joins
      // the seven corners.
      if (a.Paper()) {
        if (p.empty()) return;
        a.c->MoveTo(p[0].x, p[0].y);
        for (size_t i = 1; i <= p.size(); ++i) a.c->LineTo(p[i % p.size()].x, p[i % p.size()].y);
        return;
      }
      freegeom::DrawBlockArrow(N(r.ScreenX1), N(r.ScreenY1), N(r.ScreenX2), N(r.ScreenY2), N(X3), N(Y3), a.e->Param3,
                               freegeom::DeviceFromInt(a.rotatedShape));
      return;
    case 46:
      DrawPolyline7(a.rotatedShape, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, p[4].x, p[4].y, p[5].x, p[5].y,
                    p[0].x, p[0].y);
      return;
    default:
      DrawPolyline5(a.rotatedShape, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, p[0].x, p[0].y);
      return;
  }
}

void DashedOutline(const Arm& a, const Corners& k, int64_t X3, int64_t Y3) {
  const int d = a.DashKind();
  const std::vector<gdi::Point>& p = k.p;
  auto edge = [&](gdi::Point u, gdi::Point v, int shape) { Styled(a, u.x, u.y, v.x, v.y, d, shape); };
  const int kind = a.e->Kind;
  if (kind == 45) {
    const RenderState& r = Render;
    const int X1 = N(r.ScreenX1), Y1 = N(r.ScreenY1), X2 = N(r.ScreenX2), Y2 = N(r.ScreenY2);
    const int cx = N((r.ScreenX1 + r.ScreenX2) / 2), cy = N((r.ScreenY1 + r.ScreenY2) / 2);
    const int x3 = N(X3), y3 = N(Y3), m = X1 + X2 - x3, n = Y1 + Y2 - y3;
    const int dir = a.e->Param3 % 10;
    if (dir == 0) {
      edge({X1, y3}, {x3, y3}, 1), edge({x3, y3}, {x3, Y1}, 1), edge({x3, Y1}, {m, Y1}, 1);
      edge({m, Y1}, {m, y3}, 1), edge({m, y3}, {X2, y3}, 1);
      edge({X1, y3}, {cx, Y2}, 2), edge({X2, y3}, {cx, Y2}, 2);
    } else if (dir == 1) {
      edge({x3, Y1}, {x3, y3}, 1), edge({x3, y3}, {X1, y3}, 1), edge({X1, y3}, {X1, n}, 1);
      edge({X1, n}, {x3, n}, 1), edge({x3, n}, {x3, Y2}, 1);
      edge({x3, Y1}, {X2, cy}, 2), edge({x3, Y2}, {X2, cy}, 2);
    }
    return;
  }
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    int shape = 2;
    if (kind == 46 && (i == 1 || i == 4)) shape = 1;
    edge(p[i], p[(i + 1) % n], shape);
  }
}

void EraseSubstitution(const Arm& a) {
  if (a.mode != 0) return;
  parts::SetTargetBrushColor(Background(), a.Target());
  block::SheetPens.SheetPenColorIndex = Background();
  parts::SetTargetPenColorCode(Background(), a.Target());
}

}  // namespace

void SolidArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  // Triangles carry no pending angle since they were read or committed.
  int64_t X3 = a.WX(e.Param1), Y3 = a.WY(e.Param2);
  Render.ScreenX3 = e.Kind == 46 ? Render.ScreenX3 : X3;
  Render.ScreenY3 = Y3;
  if (e.Kind == 47) X3 = Y3 = 0;
  const Corners k = CornersOf(a, X3, Y3);
  // The picture draws its dashes with the pen's style, the frame's.
  const bool picture = a.c == parts::TargetCanvases.Metafile;
  if (a.flag == 1) {
    if (picture && e.Kind != 45) {
      PictureSolid(a);
    } else if (e.Kind == 45) {
      if (e.Param3 / 10 == 1) {
        parts::SetTargetPenBrushColor(e.Param4, a.Target());
        EraseSubstitution(a);
        SetBrushStyleOnTarget(a.paths, 1);
        if (!k.p.empty()) a.c->Polygon(k.p);
        SetBrushStyleOnTarget(a.paths, 0);
        OutlinePenAfterFill(a);
      }
      // The picture's chain begins at the inner corner, as the screen's.
      if (picture) PictureOutline(a, k.p, 1);
      else if (a.DashKind() == 0) SolidOutline(a, k, X3, Y3);
      else DashedOutline(a, k, X3, Y3);
    } else if (e.Param3 == 1) {
      parts::SetTargetBrushColor(e.LineStyle, a.Target());
      EraseSubstitution(a);
      SetBrushStyleOnTarget(a.paths, 1);
      BeginPathOnTarget(a.paths);
      SolidOutline(a, k, X3, Y3);
      FillPathOnTarget(a.paths);
      SetBrushStyleOnTarget(a.paths, 0);
      OutlinePenAfterFill(a);
      SolidOutline(a, k, X3, Y3);
    } else if (a.DashKind() == 0) {
      SolidOutline(a, k, X3, Y3);
    } else {
      DashedOutline(a, k, X3, Y3);
    }
  }
  if (!a.Marks()) return;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const int64_t cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  switch (e.Kind) {
    case 43: case 44:
      for (const gdi::Point& q : k.p) Mark(a, q.x, q.y);
      break;
    case 45: {
      const int64_t pts[9][2] = {{X1, Y1}, {X2, Y1}, {X1, Y2}, {X2, Y2}, {cx, Y1}, {cx, Y2}, {X1, cy}, {X2, cy}, {X3, Y3}};
      for (const auto& q : pts) Mark(a, q[0], q[1]);
      break;
    }
    case 46:
      Mark(a, cx, cy);
      Mark(a, cx, Y1);
      Mark(a, X2, Y3);
      break;
    case 47:
      Mark(a, cx, cy), Mark(a, cx, Y1), Mark(a, X2, cy), Mark(a, cx, Y2), Mark(a, X1, cy);
      Mark(a, (cx + X2) / 2, (cy + Y1) / 2);
      break;
    case 49:
      Mark(a, X1, Y1), Mark(a, X1, Y2), Mark(a, X3, Y1), Mark(a, X2, Y1), Mark(a, X2, Y2);
      break;
  }
}

}  // namespace freerender::detail
