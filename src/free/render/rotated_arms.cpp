// Rotated shapes: cylinder, rectangle, rounded rectangle, block arrow,
// hexagon, rhombus, parallelogram and trapezoid, through the rotated-shape
// primitives; and the dimensions, whose arrowheads and values the
// dimension painter draws.
#include "free/dims/dimension_painter.h"
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/render_hooks.h"
#include "free/render/target_paths.h"
#include "model/live_settings.h"
#include "parts/part_targets.h"
#include "parts/target_pens.h"
#include "platform/recording_canvas.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace freerender::detail {

namespace {

struct Turner {
  int64_t cx, cy;
  double t;
  int64_t X(int64_t x, int64_t y) const {
    return cx + R(std::cos(t) * static_cast<double>(x - cx) - std::sin(t) * static_cast<double>(cy - y));
  }
  int64_t Y(int64_t x, int64_t y) const {
    return cy - R(std::sin(t) * static_cast<double>(x - cx) + std::cos(t) * static_cast<double>(cy - y));
  }
};

void Erase(const Arm& a) {
  if (a.mode != 0) return;
  parts::SetTargetBrushColor(Background(), a.Target());
  block::SheetPens.SheetPenColorIndex = Background();
  parts::SetTargetPenColorCode(Background(), a.Target());
}

}  // namespace

void RotatedShapeArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int k = e.Kind;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  int64_t X3 = 0, Y3 = 0;
  if (k == 60 || k == 65 || k == 68 || k == 69) {
    X3 = r.ScreenX3 = a.WX(e.Param1);
    Y3 = r.ScreenY3 = a.WY(e.Param2);
  } else if (k == 66) {
    Y3 = r.ScreenY3 = a.WY(e.Param2);
  } else if (k == 64) {
    // The corner radii: both by the x scale on paper.
    X3 = r.ScreenX3 = a.Paper() ? a.LenX(e.Param1) / 2 : (e.Param1 / a.zoom) / 2;
    Y3 = r.ScreenY3 = a.Paper() ? a.LenX(e.Param2) / 2 : (e.Param2 / a.zoom) / 2;
  }
  int64_t cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  // A parallelogram turns about the middle of its first and third points,
  // on paper as on the sheet window and the print view: about its box it
  // would print away from where both show it.
  if (k == 68) cx = (X1 + X3) / 2, cy = (Y1 + Y3) / 2;
  if (k == 63 || k == 64) r.ScreenX4 = cx, r.ScreenY4 = cy;
  const int angle = e.Param5;
  freegeom::RotatedShapeDevice dev = freegeom::DeviceFromInt(a.rotatedShape);
  // The printer's outline device carries the dash kind: 6 solid, 7, 8, 10,
  // 11 dash kinds 1 to 4 (the cylinder's ends know only 6 to 8); the other
  // kinds draw no outline. The rectangles are the exception: they print on
  // device 6, their edges dashed by the edge dash kind as on the sheet
  // window (their edge routine draws nothing on the dashed devices).
  bool outline = true;
  const bool printedRectangle = a.output == ArmOutput::Printer && (k == 63 || k == 64);
  if (a.output == ArmOutput::Printer && !printedRectangle) {
    const int d = a.DashKind();
    static constexpr int kCode[5] = {6, 7, 8, 10, 11};
    const int code = k == 60 ? (d == 0 ? 6 : d == 1 ? 7 : d <= 7 ? 8 : -1) : (d <= 4 ? kCode[d] : -1);
    outline = code > 0;
    if (outline) dev = freegeom::DeviceFromInt(code);
  }
  const freegeom::RotatedShapeDevice solid = freegeom::DeviceFromInt(a.rotatedShape);
  const int x1 = N(X1), y1 = N(Y1), x2 = N(X2), y2 = N(Y2), x3 = N(X3), y3 = N(Y3), ccx = N(cx), ccy = N(cy);
  auto primitive = [&](freegeom::RotatedShapeDevice dev) {
    switch (k) {
      case 60: freegeom::DrawRotatedCylinder(x1, y1, x2, y2, x3, y3, ccx, ccy, e.Param3, angle, dev); break;
      case 63: freegeom::DrawRotatedRoundRect(x1, y1, x2, y2, 0, 0, ccx, ccy, angle, dev); break;
      case 64: freegeom::DrawRotatedRoundRect(x1, y1, x2, y2, x3, y3, ccx, ccy, angle, dev); break;
      case 65: freegeom::DrawRotatedArrow(x1, y1, x2, y2, x3, y3, e.Param3, ccx, ccy, angle, dev); break;
      case 66: freegeom::DrawRotatedHexagon(x1, y1, x2, y2, y3, ccx, ccy, angle, dev); break;
      case 67: freegeom::DrawRotatedRhombus(x1, y1, x2, y2, ccx, ccy, angle, dev); break;
      case 68: freegeom::DrawRotatedParallelogram(x1, y1, x2, y2, x3, y3, ccx, ccy, angle, dev); break;
      case 69: freegeom::DrawRotatedTrapezoid(x1, y1, x2, y2, x3, ccx, ccy, angle, dev); break;
    }
  };
  const Turner tr{cx, cy, angle * std::numbers::pi / 180};
  // The copied picture (all but the cylinder, whose ends leave gaps of their
  // own): the primitive's outline is traced on the picture's device and
  // written as one line a chain, never filled; its pen's style (the
  // frame's, by the dash kind) makes the dashes. The screen's dash pieces,
  // drawn with that pen, would be dashed twice over.
  if (a.flag == 1 && k != 60 && a.c == parts::TargetCanvases.Metafile) {
    gdi::RecordingCanvas trace(a.c->Width(), a.c->Height());
    parts::TargetCanvases.Metafile = &trace;
    freegeom::RotatedEdgeDashKind = 0;
    primitive(freegeom::RotatedShapeDevice::Metafile);
    parts::TargetCanvases.Metafile = a.c;
    std::vector<gdi::Point> line;
    auto flush = [&] {
      if (line.size() >= 2) a.c->Polyline(line);
      line.clear();
    };
    for (const gdi::RecordedCall& call : trace.Log().calls) {
      if (call.name == "MoveTo") flush();
      if ((call.name == "MoveTo" || call.name == "LineTo") && call.args.size() >= 2)
        line.push_back({call.args[0], call.args[1]});
    }
    flush();
  } else if (a.flag == 1) {
    const bool filledSolid = k >= 66 && k <= 69 && e.Param3 == 1;
    if (filledSolid) {
      freegeom::RotatedEdgeDashKind = 0;
      parts::SetTargetBrushColor(e.LineStyle, a.Target());
      Erase(a);
      SetBrushStyleOnTarget(a.paths, 1);
      BeginPathOnTarget(a.paths);
      primitive(solid);
      FillPathOnTarget(a.paths);
      SetBrushStyleOnTarget(a.paths, 0);
      OutlinePenAfterFill(a);
      primitive(solid);
    } else {
      if (k == 65 && e.Param3 / 10 == 1) {
        parts::SetTargetPenBrushColor(parts::ResolveColorCode(e.Param4), a.Target());
        Erase(a);
        SetBrushStyleOnTarget(a.paths, 1);
        const int64_t mx = cx, my = cy;
        int64_t p[7][2];
        const int code = e.Param3 % 10;
        if (code == 0) {
          const int64_t q[7][2] = {{X3, Y1}, {X3, Y3}, {X1, Y3}, {mx, Y2}, {X2, Y3}, {X2 - X3 + X1, Y3}, {X2 - X3 + X1, Y1}};
          std::copy(&q[0][0], &q[0][0] + 14, &p[0][0]);
        } else {
          const int64_t q[7][2] = {{X1, Y3}, {X3, Y3}, {X3, Y1}, {X2, my}, {X3, Y2}, {X3, Y2 - Y3 + Y1}, {X1, Y2 - Y3 + Y1}};
          std::copy(&q[0][0], &q[0][0] + 14, &p[0][0]);
        }
        if (code == 0 || code == 1) {
          gdi::Point pts[7];
          for (int i = 0; i < 7; ++i) pts[i] = {N(tr.X(p[i][0], p[i][1])), N(tr.Y(p[i][0], p[i][1]))};
          a.c->Polygon(pts);
        }
        SetBrushStyleOnTarget(a.paths, 0);
        OutlinePenAfterFill(a);
      }
      freegeom::RotatedEdgeDashKind = a.Paper() && !printedRectangle ? 0 : a.DashKind();
      if (k == 63 || k == 64) freegeom::EdgeEndMove = 1;
      if (outline) primitive(dev);
    }
  }
  freegeom::RotatedEdgeDashKind = 0;
  freegeom::EdgeEndMove = 0;
  if (!a.Marks()) return;
  auto mark = [&](int64_t x, int64_t y) { Mark(a, tr.X(x, y), tr.Y(x, y)); };
  switch (k) {
    case 60: mark(cx, Y1), mark(X2, cy), mark(cx, Y2), mark(X1, cy), mark(X3, Y3), Mark(a, cx, cy); break;
    case 63: case 64:
      mark(X1, Y1), mark(X2, Y1), mark(X2, Y2), mark(X1, Y2), mark(cx, Y1), mark(cx, Y2), mark(X1, cy), mark(X2, cy);
      if (k == 64) mark(X1 + X3, Y1 + Y3);
      break;
    case 65:
      mark(X1, Y1), mark(X2, Y1), mark(X2, Y2), mark(X1, Y2), mark(cx, Y1), mark(X1, cy), mark(cx, Y2), mark(X2, cy);
      mark(X3, Y3);
      break;
    case 66: mark(cx, Y1), mark(X2, Y3), Mark(a, cx, cy); break;
    case 67:
      mark(cx, Y1), mark(X2, cy), mark(cx, Y2), mark(X1, cy), mark((cx + X2) / 2, (cy + Y1) / 2), Mark(a, cx, cy);
      break;
    case 68: mark(X1, Y1), mark(X2, Y2), mark(X3, Y3), mark(X3 - X2 + X1, Y1); break;
    case 69: mark(X1, Y2), mark(X1, Y1), mark(X3, Y1), mark(X2, Y1), mark(X2, Y2); break;
  }
}

void DimensionArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  const int k = e.Kind;
  const bool paper = a.Paper();
  // On paper the second point is mapped again without the far corner's
  // extra unit.
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1;
  const int64_t X2 = paper ? a.X(e.X2) : r.ScreenX2, Y2 = paper && k != 79 ? a.Y(e.Y2) : r.ScreenY2;
  const int64_t X3 = r.ScreenX3 = a.WX(e.Param1), Y3 = r.ScreenY3 = a.WY(e.Param2);
  const int64_t z = a.zoom;
  const int* settings = app::Live.ElementDrawSettings;  // arrow shape, length, angle
  const int shape = settings[0], angle = settings[2];
  // Arrowheads in sheet units on the screen, in device pixels on paper.
  const int length = paper ? N(a.LenX(settings[1])) : settings[1];
  // Extension lines pass the dimension line by 400 units on the screen and
  // by 40 pixels on paper, whatever its scale.
  const int64_t over = paper ? 40 : 400 / z;
  // A point position below 0 (older drawings) must not reach the mode packed with it.
  const int format = std::max(e.Param4, 0) * 100 + a.mode;
  auto line = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    a.c->MoveTo(N(ax), N(ay));
    a.c->LineTo(N(bx), N(by));
  };
  // The dimension painter draws the heads and the value.
  auto paint = [&](int64_t xa, int64_t ya, int64_t xb, int64_t yb, int ends, int value, int64_t t1, int64_t t2) {
    freedims::PaintDimension(a.dimension, N(xa), N(ya), N(xb), N(yb), ends, shape, length, angle, format, k, value, N(t1),
                             N(t2));
  };
  // On paper a chain of dimensions draws the extension line it shares once:
  // the first one is left out where the last dimension of the page ended.
  auto shared = [&] {
    if (!paper) return false;
    const PaperDimensionEnd& last = LastDimensionEnd;
    return last.set && last.x == X1 && last.y == Y1;
  };
  auto remember = [&] {
    if (paper) LastDimensionEnd = {true, X2, Y2};
  };
  int64_t TX = 0, TY = 0;
  if (k == 76) TX = a.WX(e.Param5), TY = a.WY(e.LineStyle);
  if (k == 79) TX = a.WX(e.Param3);
  if (a.flag == 1) {
    if (k == 70) {
      const int64_t o = Y3 > Y1 ? over : -over;
      if (!shared()) line(X1, Y1, X1, Y3 + o);
      line(X2, Y2, X2, Y3 + o);
      remember();
      line(X1, Y3, X2, Y3);
      paint(X1, Y3, X2, Y3, 3, e.Param3, X3, 0);
    } else if (k == 73) {
      const int64_t o = X3 > X1 ? over : -over;
      if (!shared()) line(X1, Y1, X3 + o, Y1);
      line(X2, Y2, X3 + o, Y2);
      remember();
      line(X3, Y1, X3, Y2);
      paint(X3, Y1, X3, Y2, 3, e.Param3, Y3, 0);
    } else if (k == 76) {
      const double t = std::numbers::pi / 2 - std::atan2(static_cast<double>(Y2 - Y1), static_cast<double>(X2 - X1));
      const int64_t o = (Y3 < Y1 && X2 > X1) || (Y3 >= Y1 && X2 < X1) ? over : -over;
      const int64_t ex = R(static_cast<double>(o) * std::cos(t)), ey = R(static_cast<double>(o) * std::sin(t));
      line(X1, Y1, X3 + ex, Y3 - ey);
      line(X2, Y2, X2 + X3 - X1 + ex, Y2 + Y3 - Y1 - ey);
      line(X3, Y3, X2 + X3 - X1, Y2 + Y3 - Y1);
      paint(X3, Y3, X2 + X3 - X1, Y2 + Y3 - Y1, 3, e.Param3, TX, TY);
    } else {
      a.c->MoveTo(N(X1), N(Y1));
      a.c->LineTo(N(X2), N(Y3));
      a.c->LineTo(N(X3), N(Y3));
      paint(X1, Y1, X2, Y3, 1, e.Y2, TX, 0);
    }
  }
  if (!a.Marks()) return;
  if (k == 70) {
    Mark(a, X1, Y1), Mark(a, X2, Y2), Mark(a, X1, Y3), Mark(a, X2, Y3);
    Mark(a, X3, Y3 + 200 / z), Mark(a, X3, Y3 - 200 / z);
  } else if (k == 73) {
    Mark(a, X1, Y1), Mark(a, X2, Y2), Mark(a, X3, Y1), Mark(a, X3, Y2);
    Mark(a, X3 + 200 / z, Y3), Mark(a, X3 - 200 / z, Y3);
  } else if (k == 76) {
    Mark(a, X1, Y1), Mark(a, X2, Y2), Mark(a, X3, Y3), Mark(a, TX, TY), Mark(a, TX, TY + 600 / z);
  } else {
    Mark(a, X1, Y1), Mark(a, X2, Y3), Mark(a, X3, Y3), Mark(a, TX, Y3 + 200 / z), Mark(a, TX, Y3 - 200 / z);
  }
}

}  // namespace freerender::detail
