// The print view's arms of closed regions, turned ellipses and turned
// figures, points and solids, and texts. Boxes and circles are in
// preview_render_boxes.cpp, lines in preview_render_lines.cpp, curves in
// preview_render_curves.cpp; the mapping and the entry in preview_render.cpp.
#include "print/preview_render_internal.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/point_figures.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/ellipse_path.h"
#include "free/render/shading.h"
#include "free/render/solids.h"
#include "free/render/target_paths.h"
#include "free/render/text_element.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/target_pens.h"
#include "print/printer_frame.h"

#include <array>
#include <utility>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace printrender {

// ------------------------------------------------------------ closed regions

// The closed region through the arm the printer takes, on the print view's
// device: its record run is read from the store, never written.
void RegionBranch(Element& p) {
  freerender::detail::Arm a;
  // Assigns the ArmDevice base alone; the fields that name the element are not part of it and are
  // set one by one below.
  static_cast<freerender::ArmDevice&>(a) = PreviewDevice(p.w);
  a.s = p.w;
  a.index = p.index;
  // Points straight at the store's record, which must stay in place until RegionPaperArm returns.
  a.e = &freedata::FreeDataStore.At(p.w, p.index);
  // Hands out pictures by number for the same w. The lambda holds w by value, so it does not
  // depend on p.
  RegionPaperArm(a, [w = p.w](int n) { return PreviewPicture(w, n); });
}

// ------------------------------------------------------------ turned ellipses

namespace {

// A centre cross of dash kind k and half-length L turned by `angle` degrees.
void TurnedCross(gdi::Canvas& c, int64_t CX, int64_t CY, int64_t L, int k, int angle) {
  const double a = angle * std::numbers::pi / 180;
  auto at = [&](int64_t x, int64_t y) {
    // Screen y grows downwards, so dy is flipped before the turn and flipped back after it; a
    // positive angle then turns counterclockwise as seen. With centre (100, 100), L = 50 and 90
    // degrees, the right end (150, 100) moves to (100, 50), straight up.
    const double dx = static_cast<double>(x - CX), dy = static_cast<double>(CY - y);
    return gdi::Point{Fit(CX + std::llrint(std::cos(a) * dx - std::sin(a) * dy)),
                      Fit(CY - std::llrint(std::sin(a) * dx + std::cos(a) * dy))};
  };
  // The dash kind stays set on the view's pen afterwards; the callers draw nothing after the
  // cross.
  parts::SetTargetPenStyle(k, kView);
  const gdi::Point p1 = at(CX - L, CY), p2 = at(CX + L, CY), p3 = at(CX, CY - L), p4 = at(CX, CY + L);
  c.MoveTo(p1.x, p1.y);
  c.LineTo(p2.x, p2.y);
  c.MoveTo(p3.x, p3.y);
  c.LineTo(p4.x, p4.y);
}

}  // namespace

// The corner points describe the ellipse before turning, and the routines called here turn it by
// Param5 about the centre. Filled kinds are traced twice, since a figure recorded in a path is not
// drawn by that.
void TurnedEllipseBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  // H is half the width and measures the cross in both directions, so its two lines are equally
  // long on a flat ellipse too.
  const int64_t CX = (p.X1 + p.X2) / 2, CY = (p.Y1 + p.Y2) / 2, H = std::llabs(p.X2 - p.X1) / 2;
  const int angle = e.Param5;
  const auto device = freegeom::RotatedShapeDevice::PrintPreview;
  // The outline's dashes are the element's own, as pen styles; nothing
  // global is switched for it.
  auto ellipse = [&] { freegeom::DrawRotatedEllipse(X1, Y1, X2, Y2, Fit(CX), Fit(CY), angle, device); };
  switch (e.Kind) {
    case 27:
      // With Param1 above 1 and dash digit 0, DrawEllipsePath takes over: last argument 1 for the
      // pass with the solid brush, 0 for the outline. Everything else of this kind goes through
      // `ellipse`.
      if (e.Param1 > 1 && e.LineStyle % 10 == 0) {
        if (e.Param2 > 0) {
          c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
          c.SetBrushStyle(gdi::BrushStyle::Solid);
          c.SetPenStyle(gdi::PenStyle::Solid);
          freerender::DrawEllipsePath(kViewTarget, p.w, p.index, X1, Y1, X2, Y2, 1);
          c.SetBrushStyle(gdi::BrushStyle::Clear);
        }
        freerender::DrawEllipsePath(kViewTarget, p.w, p.index, X1, Y1, X2, Y2, 0);
      } else if (e.Param2 == 0) {
        ellipse();
      } else {
        c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
        c.SetBrushStyle(gdi::BrushStyle::Solid);
        // The path is recorded with a solid pen; the saved style is put back afterwards so that
        // the outline keeps its dashes.
        const gdi::PenStyle style = c.GetPen().style;
        c.SetPenStyle(gdi::PenStyle::Solid);
        freerender::BeginPathOnTarget(kViewTarget);
        ellipse();
        freerender::FillPathOnTarget(kViewTarget);
        c.SetBrushStyle(gdi::BrushStyle::Clear);
        c.SetPenStyle(style);
        ellipse();
      }
      // Param4 packs the cross: the last digit is its dash kind, the digits from the hundreds up
      // its half-length in percent of H. 12003 with H = 50 gives dash kind 3 and 120 * 50 / 100 =
      // 60 pixels; 0 draws no cross.
      if (e.Param4 > 0) TurnedCross(c, CX, CY, int64_t{e.Param4 % 100000 / 100} * H / 100, e.Param4 % 10, angle);
      return;
    case 165:
      // Traced solid; the hatch over the turned outline's box with the
      // curve branches' margin, none when the outline encloses nothing.
      c.SetPenStyle(gdi::PenStyle::Solid);
      // Both routines get the same tracing lambda, so background and hatch are bounded by the same
      // outline.
      TracedBackground(p, ellipse);
      HatchTracedFigure(p, ellipse);
      return;
    case 24: case 28: case 29:
      freegeom::DrawRotatedEllipticArc(X1, Y1, X2, Y2, e.Param1, e.Param2, Fit(CX), Fit(CY), angle, device, e.Kind,
                                       e.LineStyle % 10);
      // LineStyle carries both dash kinds here. In 120023 the last digit 3 is the arc's, the 2
      // before it the cross's, and 120 the cross's half-length in percent of H. A value of 3
      // leaves 0 after the division, so there is an arc and no cross.
      if (e.LineStyle % 1000000 / 10 > 0)
        TurnedCross(c, CX, CY, int64_t{e.LineStyle % 1000000 / 1000} * H / 100, e.LineStyle % 100 / 10, angle);
      return;
    default:  // 167, 169
      // For these kinds LineStyle is the fill colour and holds no dash digits, so the arc routine
      // is given 0 and no cross is drawn.
      c.SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
      c.SetBrushStyle(gdi::BrushStyle::Solid);
      c.SetPenStyle(gdi::PenStyle::Solid);
      freerender::BeginPathOnTarget(kViewTarget);
      freegeom::DrawRotatedEllipticArc(X1, Y1, X2, Y2, e.Param1, e.Param2, Fit(CX), Fit(CY), angle, device, e.Kind, 0);
      freerender::FillPathOnTarget(kViewTarget);
      c.SetBrushStyle(gdi::BrushStyle::Clear);
      // The pen colour is set again before the second trace, so the outline lies over the fill in
      // the element's own colour.
      SetPreviewPenColor(p.w, p.index);
      freegeom::DrawRotatedEllipticArc(X1, Y1, X2, Y2, e.Param1, e.Param2, Fit(CX), Fit(CY), angle, device, e.Kind, 0);
      return;
  }
}

// ------------------------------------------------------------ turned figures

void TurnedFigureBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const auto device = freegeom::RotatedShapeDevice::PrintPreview;
  const int x1 = Fit(p.X1), y1 = Fit(p.Y1), x2 = Fit(p.X2), y2 = Fit(p.Y2), x3 = Fit(p.X3), y3 = Fit(p.Y3);
  // Points 1 and 3 are opposite corners of kind 68; for the other kinds points 1 and 2 span the
  // box. The wrong pair would move the centre and so shift the whole figure when it is turned.
  const int64_t cx64 = e.Kind == 68 ? (p.X1 + p.X3) / 2 : (p.X1 + p.X2) / 2;
  const int64_t cy64 = e.Kind == 68 ? (p.Y1 + p.Y3) / 2 : (p.Y1 + p.Y2) / 2;
  const int cx = Fit(cx64), cy = Fit(cy64), angle = e.Param5;
  const double a = angle * std::numbers::pi / 180;
  // Turns a point given in unturned coordinates about the centre, so the fills below can be laid
  // out upright and still match the outlines of the DrawRotated routines.
  auto turned = [&](int64_t x, int64_t y) {
    return gdi::Point{freegeom::RotatePointX(Fit(x), Fit(y), cx, cy, a), freegeom::RotatePointY(Fit(x), Fit(y), cx, cy, a)};
  };
  // A fill first, in solid pen and brush; then the outline in the element's colour.
  auto beginFill = [&](int32_t colour, bool penToo) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
    // Polygon also strokes its edge with the current pen, so the faces need the pen in the fill
    // colour. The path fill further down leaves the pen colour as it is.
    if (penToo) c.SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    c.SetPenStyle(gdi::PenStyle::Solid);
  };
  auto endFill = [&] {
    // Undoes the brush and the pen colour, so that the outline drawn next does not paint over the
    // fill.
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    SetPreviewPenColor(p.w, p.index);
  };
  switch (e.Kind) {
    case 60: freegeom::DrawRotatedCylinder(x1, y1, x2, y2, x3, y3, cx, cy, e.Param3, angle, device); return;
    case 61: {
      if (e.Param3 == 1) {
        // The depth of the cuboid, used as the offset of the back face in both x and y.
        const int64_t d = std::llabs(p.Y1 - p.Y3);
        // The signs tell which way the box was drawn. If it has no width or no height, sxx and sy
        // both end up 0 and the depth offset drops out.
        const int sx = p.X2 > p.X1 ? 1 : p.X2 < p.X1 ? -1 : 0;
        const int sy = sx == 0 || p.Y2 == p.Y1 ? 0 : p.Y2 > p.Y1 ? 1 : -1;
        const int sxx = sy == 0 ? 0 : sx;
        beginFill(e.Param4, true);
        const int64_t X1 = p.X1, Y1 = p.Y1, X2 = p.X2, Y2 = p.Y2, Y3 = p.Y3;
        const int64_t fx = X2 - sxx * d;
        // Front, top and side share the front's inner edge at fx. With X1 = 0, X2 = 100, Y1 = 0,
        // Y3 = 20 and Y2 = 80, d is 20 and fx 80: the front spans (0, 20) to (80, 80), the top
        // rises to y = 0 between x = 20 and 100, and the side ends at (100, 60).
        const std::array<std::array<gdi::Point, 4>, 3> faces = {{
            {turned(X1, Y3), turned(fx, Y3), turned(fx, Y2), turned(X1, Y2)},
            {turned(X1, Y3), turned(X1 + sxx * d, Y1), turned(X2, Y1), turned(fx, Y3)},
            {turned(fx, Y3), turned(X2, Y1), turned(X2, Y2 - sy * d), turned(fx, Y2)},
        }};
        // In the order of `faces`: the front in the plain colour, the top lighter, the side
        // darker.
        const int32_t brushes[3] = {e.Param4, freerender::LightenColor(e.Param4), freerender::DarkenColor(e.Param4)};
        for (size_t f = 0; f < faces.size(); ++f) {
          c.SetBrushColor(static_cast<gdi::ColorRef>(brushes[f]) & 0xFFFFFFu);
          c.Polygon(faces[f]);
        }
        endFill();
      }
      // Drawn for filled and unfilled cuboids alike, after the faces so that they do not cover the
      // edges.
      freegeom::DrawRotatedCuboid(x1, y1, x2, y2, y3, cx, cy, angle, device);
      return;
    }
    case 63:
    case 64: {
      // Kind 63 has no rounding. For kind 64 the parameters are full widths of the corner ellipse,
      // hence the halving: a converted length of 30 gives a radius of 15.
      const int rx = e.Kind == 64 ? LengthX(p.w, e.Param1) / 2 : 0, ry = e.Kind == 64 ? LengthY(p.w, e.Param2) / 2 : 0;
      freegeom::DrawRotatedRoundRect(x1, y1, x2, y2, rx, ry, cx, cy, angle, device);
      return;
    }
    case 65: {
      // Param3 packs two digits: the last is the orientation, the rest is 1 for a filled arrow. 11
      // is filled with orientation 1, and 10 filled with orientation 0; orientations above 1 draw
      // nothing.
      const int orientation = e.Param3 % 10;
      if (orientation != 0 && orientation != 1) return;
      if (e.Param3 / 10 == 1) {
        beginFill(e.Param4, true);
        const int64_t X1 = p.X1, Y1 = p.Y1, X2 = p.X2, Y2 = p.Y2, X3 = p.X3, Y3 = p.Y3;
        const int64_t mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
        // The shaft's second side is the first mirrored in the box: X1 = 0, X2 = 100 and X3 = 30
        // put it at 100 - 30 + 0 = 70. Orientation 0 has its tip at the middle of the side Y2,
        // orientation 1 at the middle of the side X2.
        const std::array<gdi::Point, 7> pts =
            orientation == 0
                ? std::array<gdi::Point, 7>{turned(X3, Y1), turned(X3, Y3), turned(X1, Y3), turned(mx, Y2),
                                            turned(X2, Y3), turned(X2 - X3 + X1, Y3), turned(X2 - X3 + X1, Y1)}
                : std::array<gdi::Point, 7>{turned(X1, Y3), turned(X3, Y3), turned(X3, Y1), turned(X2, my),
                                            turned(X3, Y2), turned(X3, Y2 - Y3 + Y1), turned(X1, Y2 - Y3 + Y1)};
        c.Polygon(pts);
        endFill();
      }
      freegeom::DrawRotatedArrow(x1, y1, x2, y2, x3, y3, e.Param3, cx, cy, angle, device);
      return;
    }
    default: break;  // 66 .. 69
  }
  // Called once into the fill path and once with the pen, so both passes share one set of
  // coordinates.
  auto outline = [&] {
    switch (e.Kind) {
      case 66: freegeom::DrawRotatedHexagon(x1, y1, x2, y2, y3, cx, cy, angle, device); break;
      case 67: freegeom::DrawRotatedRhombus(x1, y1, x2, y2, cx, cy, angle, device); break;
      case 68: freegeom::DrawRotatedParallelogram(x1, y1, x2, y2, x3, y3, cx, cy, angle, device); break;
      default: freegeom::DrawRotatedTrapezoid(x1, y1, x2, y2, x3, cx, cy, angle, device); break;
    }
  };
  if (e.Param3 == 1) {
    // Param3 is the fill switch for kinds 66 to 69, and their fill colour is in LineStyle, not in
    // Param4 as for the cuboid and the arrow.
    beginFill(e.LineStyle, false);
    freerender::BeginPathOnTarget(kViewTarget);
    outline();
    freerender::FillPathOnTarget(kViewTarget);
    endFill();
  }
  outline();
}

// ------------------------------------------------------------ points and solids

void SolidBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int64_t X1 = p.X1, Y1 = p.Y1, X2 = p.X2, Y2 = p.Y2, X3 = p.X3, Y3 = p.Y3;
  const int64_t mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
  constexpr int kDevice = 5;  // the polyline routines' print preview
  switch (e.Kind) {
    case 5: {
      // A point without a positive size is not drawn.
      if (e.Param4 <= 0) return;
      const int size = LengthY(p.w, e.Param4);
      freegeom::DrawPointFigure(Fit(X1), Fit(Y1), e.Param3, size, p.index, freegeom::RotatedShapeDevice::PrintPreview);
      return;
    }
    case 54: {
      // The same construction as the turned cuboid without the turn: d is the depth, and fx the
      // front's inner edge.
      const int64_t d = std::llabs(Y1 - Y3);
      int64_t sx = 0, sy = 0;
      // Both signs are set together or stay 0, so a box without width or height gets no depth
      // offset.
      if (X2 != X1 && Y2 != Y1) sx = X2 > X1 ? 1 : -1, sy = Y2 > Y1 ? 1 : -1;
      const int64_t fx = X2 - d * sx;
      // Fills a face through a path, so its edge is not stroked; the cuboid's edges are drawn
      // afterwards in one go.
      auto face = [&](std::initializer_list<std::pair<int64_t, int64_t>> pts) {
        freerender::BeginPathOnTarget(kViewTarget);
        bool first = true;
        for (auto [x, y] : pts) {
          if (first) c.MoveTo(Fit(x), Fit(y));
          else c.LineTo(Fit(x), Fit(y));
          first = false;
        }
        freerender::FillPathOnTarget(kViewTarget);
      };
      if (e.Param3 == 1) {
        const int32_t colour = e.Param4;
        c.SetBrushColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
        c.SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
        c.SetBrushStyle(gdi::BrushStyle::Solid);
        c.SetPenStyle(gdi::PenStyle::Solid);
        // The rectangle is stroked as well as filled, which is why the pen has taken the fill
        // colour above.
        c.Rectangle(Fit(X1), Fit(Y3), Fit(fx), Fit(Y2));
        c.SetBrushColor(static_cast<gdi::ColorRef>(freerender::LightenColor(colour)) & 0xFFFFFFu);
        face({{X1, Y3}, {X1 + d * sx, Y1}, {X2, Y1}, {fx, Y3}});
        c.SetBrushColor(static_cast<gdi::ColorRef>(freerender::DarkenColor(colour)) & 0xFFFFFFu);
        face({{fx, Y3}, {X2, Y1}, {X2, Y2 - d * sy}, {fx, Y2}});
        c.SetBrushStyle(gdi::BrushStyle::Clear);
      }
      // Reached with or without a fill. After one, the pen still has the fill colour and must be
      // reset before the edges are drawn.
      SetPreviewPenColor(p.w, p.index);
      c.SetBrushStyle(gdi::BrushStyle::Clear);
      c.Rectangle(Fit(X1), Fit(Y3), Fit(fx), Fit(Y2));
      // One line runs along the outer edges of top and side, from the front's corner at (X1, Y3)
      // round to (fx, Y2); the stroke after it adds the inner edge between the two faces.
      c.MoveTo(Fit(X1), Fit(Y3));
      c.LineTo(Fit(X1 + d * sx), Fit(Y1));
      c.LineTo(Fit(X2), Fit(Y1));
      c.LineTo(Fit(X2), Fit(Y2 - d * sy));
      c.LineTo(Fit(fx), Fit(Y2));
      Stroke(c, fx, Y3, X2, Y1);
      return;
    }
    case 42: {
      c.Ellipse(Fit(X1), Fit(Y1), Fit(X2), Fit(Y2));
      // The side to which the cylinder extends from its full ellipse: 0 and 1 run along x to X3, 2
      // and 3 along y to Y3. Other values leave just the ellipse.
      const int o = e.Param3;
      if (o == 0 || o == 1) {
        Stroke(c, mx, Y2, X3, Y2);
        Stroke(c, mx, Y1, X3, Y1);
        const int64_t h = (X2 - X1) / 2;
        // The far end is a half ellipse, and the order of its end points picks the half, as arcs
        // run counterclockwise. With Y1 < Y2, going from the bottom point to the top one gives the
        // right half; orientation 1 swaps them for the left half.
        if (o == 0) c.Arc(Fit(X3 - h), Fit(Y1), Fit(X3 + h), Fit(Y2), Fit(X3), Fit(Y2), Fit(X3), Fit(Y1));
        else c.Arc(Fit(X3 - h), Fit(Y1), Fit(X3 + h), Fit(Y2), Fit(X3), Fit(Y1), Fit(X3), Fit(Y2));
      } else if (o == 2 || o == 3) {
        Stroke(c, X1, my, X1, Y3);
        Stroke(c, X2, my, X2, Y3);
        const int64_t v = (Y2 - Y1) / 2;
        // For X1 < X2, left to right gives the lower half, and the swapped order the upper half.
        if (o == 2) c.Arc(Fit(X1), Fit(Y3 - v), Fit(X2), Fit(Y3 + v), Fit(X1), Fit(Y3), Fit(X2), Fit(Y3));
        else c.Arc(Fit(X1), Fit(Y3 - v), Fit(X2), Fit(Y3 + v), Fit(X2), Fit(Y3), Fit(X1), Fit(Y3));
      }
      return;
    }
    case 45: {
      const int o = e.Param3 % 10;
      if (o != 0 && o != 1) return;
      // The same seven corners as the turned arrow's, upright: X1 + X2 - X3 and Y1 + Y2 - Y3
      // mirror the shaft's first side in the box.
      const std::array<gdi::Point, 7> pts =
          o == 0 ? std::array<gdi::Point, 7>{gdi::Point{Fit(X3), Fit(Y1)}, {Fit(X3), Fit(Y3)}, {Fit(X1), Fit(Y3)},
                                             {Fit(mx), Fit(Y2)}, {Fit(X2), Fit(Y3)}, {Fit(X1 + X2 - X3), Fit(Y3)},
                                             {Fit(X1 + X2 - X3), Fit(Y1)}}
                 : std::array<gdi::Point, 7>{gdi::Point{Fit(X1), Fit(Y3)}, {Fit(X3), Fit(Y3)}, {Fit(X3), Fit(Y1)},
                                             {Fit(X2), Fit(my)}, {Fit(X3), Fit(Y2)}, {Fit(X3), Fit(Y1 + Y2 - Y3)},
                                             {Fit(X1), Fit(Y1 + Y2 - Y3)}};
      if (e.Param3 / 10 == 1) {
        c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param4) & 0xFFFFFFu);
        c.SetPenColor(static_cast<gdi::ColorRef>(e.Param4) & 0xFFFFFFu);
        c.SetBrushStyle(gdi::BrushStyle::Solid);
        c.SetPenStyle(gdi::PenStyle::Solid);
        c.Polygon(pts);
        c.SetBrushStyle(gdi::BrushStyle::Clear);
        SetPreviewPenColor(p.w, p.index);
      }
      // Lines instead of a second Polygon, with a last one back to pts[0], because LineTo does not
      // close the figure by itself.
      c.MoveTo(pts[0].x, pts[0].y);
      for (size_t i = 1; i < pts.size(); ++i) c.LineTo(pts[i].x, pts[i].y);
      c.LineTo(pts[0].x, pts[0].y);
      return;
    }
    default: break;  // 43, 44, 46, 47, 49
  }
  auto trace = [&] {
    switch (e.Kind) {
      case 43:
        // The polyline routines get the first point again as the last, which closes the outline
        // for the path and for the pen.
        freerender::DrawPolyline4(kDevice, Fit(X1), Fit(Y1), Fit(X2), Fit(Y2), Fit(X3), Fit(Y3), Fit(X1), Fit(Y1));
        break;
      case 44:
        // The fourth corner follows from the other three: X1 = 0, X2 = 20 and X3 = 120 give 0 +
        // 120 - 20 = 100, as far from X3 as X1 is from X2.
        freerender::DrawPolyline5(kDevice, Fit(X1), Fit(Y1), Fit(X2), Fit(Y2), Fit(X3), Fit(Y3), Fit(X1 + X3 - X2),
                                  Fit(Y1), Fit(X1), Fit(Y1));
        break;
      case 46: {
        // Distance of the side corners from the middle line. Y1 = 0, Y2 = 100 and Y3 = 25 give my
        // = 50 and h = 25, so the corners lie at 25 and 75.
        const int64_t h = my - Y3;
        freerender::DrawPolyline7(kDevice, Fit(mx), Fit(Y1), Fit(X2), Fit(my - h), Fit(X2), Fit(my + h), Fit(mx), Fit(Y2),
                                  Fit(X1), Fit(my + h), Fit(X1), Fit(my - h), Fit(mx), Fit(Y1));
        break;
      }
      case 47:
        freerender::DrawPolyline5(kDevice, Fit(mx), Fit(Y1), Fit(X2), Fit(my), Fit(mx), Fit(Y2), Fit(X1), Fit(my),
                                  Fit(mx), Fit(Y1));
        break;
      default:
        // The long side lies at Y2 between X1 and X2 when X3 is inside the box; the side at Y1
        // runs from X3 to its mirror image, for instance from 20 to 80 in a box from 0 to 100.
        freerender::DrawPolyline5(kDevice, Fit(X1), Fit(Y2), Fit(X3), Fit(Y1), Fit(X1 + X2 - X3), Fit(Y1), Fit(X2), Fit(Y2),
                                  Fit(X1), Fit(Y2));
        break;
    }
  };
  if (e.Param3 == 1) {
    // LineStyle is the fill colour for these kinds, so no dash is read from it here and the pen is
    // made solid for the path.
    c.SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    c.SetPenStyle(gdi::PenStyle::Solid);
    freerender::BeginPathOnTarget(kViewTarget);
    trace();
    freerender::FillPathOnTarget(kViewTarget);
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    // Gives the pen the element's colour for the outline that `trace` draws next.
    SetPreviewPenColor(p.w, p.index);
  }
  trace();
}

// ------------------------------------------------------------ texts

void CharacterBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  // The mask keeps the low byte, so a value stored as a negative number still works: -80 becomes
  // 176. A lead byte of 0 marks a one-byte character, and the third argument below tells
  // DrawTextElement whether there are one or two bytes.
  const int lead = e.Param1 & 0xFF, trail = e.Param2 & 0xFF;
  // The text box is passed as a corner with width and height; the differences are taken in the
  // mapped coordinates before Fit, so they are negative if the second point lies left of or above
  // the first.
  freerender::DrawTextElement(kViewTarget, lead == 0 ? 1 : 2, Fit(p.X1), Fit(p.Y1), Fit(p.X2 - p.X1),
                              Fit(p.Y2 - p.Y1), e.Param3, e.Param4, e.LineStyle, e.Color, e.Param5, lead, trail);
}

}  // namespace printrender
