// Circles, ellipses, arcs, chords and sectors.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/ellipse_path.h"
#include "free/render/image_cutout.h"
#include "free/render/target_paths.h"
#include "parts/part_targets.h"
#include "parts/target_pens.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace freerender::detail {

namespace {

constexpr double kPi = std::numbers::pi;

struct Box {
  int64_t X1, Y1, X2, Y2, cx, cy, rx, ry;
};
// Reads the box from Render.ScreenX1 to ScreenY2, so those must hold the element's window
// coordinates before an arm runs. The corners keep their order while the half sizes are absolute;
// halves are cut to whole units, so X1 = 10 and X2 = 15 give cx = 12 and rx = 2.
Box BoxOf() {
  const RenderState& r = Render;
  Box b{r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2, 0, 0, 0, 0};
  b.cx = (b.X1 + b.X2) / 2;
  b.cy = (b.Y1 + b.Y2) / 2;
  b.rx = std::llabs(b.X2 - b.X1) / 2;
  b.ry = std::llabs(b.Y2 - b.Y1) / 2;
  return b;
}

// The far corner goes one unit further, as in the Arc, Chord, Pie and dashed calls below, so that
// solid and dashed outlines follow the same box.
void Ellipse(const Arm& a, const Box& b) { a.c->Ellipse(N(b.X1), N(b.Y1), N(b.X2 + 1), N(b.Y2 + 1)); }

// The centre cross from a CentreMarkCode of round shapes.
void CentreMarkCode(const Arm& a, const Box& b, int32_t code, int angle, bool turned) {
  // The code is split by decimal places: 25031 passes 1, 3 and 250. Places above the fifth are
  // dropped, and zero or a negative code draws no mark.
  if (code <= 0) return;
  DrawCentreMark(a, b.cx, b.cy, b.rx, code % 10, (code % 100) / 10, (code % 100000) / 100, angle, turned);
}

// The centre mark packed one digit up in word 8 of arcs and rotated parts.
void ArcCentreMark(const Arm& a, const Box& b, int angle, bool turned) {
  const int32_t w8 = a.e->LineStyle;
  // The units digit belongs to the dash kind, so it is cut off before the test: 250312 passes 1, 3
  // and 250, while a word of 0 to 9 has no mark.
  if ((w8 % 1000000) / 10 <= 0) return;
  DrawCentreMark(a, b.cx, b.cy, b.rx, (w8 % 100) / 10, (w8 % 1000) / 100, (w8 % 1000000) / 1000, angle, turned);
}

void Ticks(const Arm& a, const Box& b, bool ellipse) {
  const int w7 = a.e->Param4;
  // Values of 0 and 1 mean no ticks. Otherwise the digits are used one by one: 10352 gives d0 = 2
  // (length), d1 = 5 (density), d2 = 3 (tilt) and d4 = 1 (half turn); the thousands digit is not
  // read.
  if (w7 <= 1) return;
  const int d0 = w7 % 10, d1 = (w7 / 10) % 10, d2 = (w7 / 100) % 10, d4 = w7 / 10000;
  const int64_t R0 = ellipse ? R(std::hypot(static_cast<double>(b.rx), static_cast<double>(b.ry))) : b.rx;
  // A circle takes its x radius in both directions, so its ticks ignore the height of the box.
  const int64_t ay = ellipse ? b.ry : b.rx;
  // At least one degree a step: a density digit above 9 never stalls.
  const int64_t step = std::max<int64_t>(1, (2000 / (int64_t{a.zoom} * R0 + 1) + 1) * (10 - d1));
  // The step is in degrees. With zoom 10, R0 = 100 and d1 = 5 it is (2000 / 1001 + 1) * 5 = 10.
  // Zoom times radius goes back to sheet units on the screen, which keeps the spacing nearly the
  // same when the zoom changes.
  for (int64_t i = 0; i < 361; i += step) {
    // Starts at the left point and runs over the top, clockwise as seen, because th falls while i
    // grows.
    const double th = kPi - i * kPi / 180;
    const int px = N(b.cx + R(b.rx * std::cos(th))), py = N(b.cy - R(ay * std::sin(th)));
    // The tilt goes in steps of 10 degrees around d2 = 5, which leaves the tick at the angle th;
    // d2 = 3 adds 20 degrees, and d4 = 1 turns the tick to the opposite side.
    const double phi = th + (5 - d2) * kPi / 18 + d4 * kPi;
    DrawTick(a.s, px, py, R(std::cos(phi) * d0 * 100 / a.zoom), R(std::sin(phi) * d0 * 100 / a.zoom));
  }
}

void RoundMarks(const Arm& a, const Box& b, bool ellipse, int angle) {
  if (!a.Marks()) return;
  int64_t pts[6][2] = {{b.cx, b.Y1}, {b.cx, b.Y2}, {b.X1, b.cy}, {b.X2, b.cy}, {b.cx, b.cy}, {0, 0}};
  int n = 5;
  if (ellipse) {
    // Signed halves, unlike rx and ry: with swapped corners the sixth mark moves to the opposite
    // side. For a box from (100, 50) to (300, 150) it lies near (250, 57), the 60 degree point of
    // the ellipse.
    const int64_t ha = (b.X2 - b.X1) / 2, hb = (b.Y2 - b.Y1) / 2;
    pts[5][0] = b.cx + R(ha * std::cos(kPi / 3));
    pts[5][1] = b.cy - R(hb * std::sin(kPi / 3));
    n = 6;
  }
  for (int i = 0; i < n; ++i) {
    int64_t x = pts[i][0], y = pts[i][1];
    if (angle != 0) {
      const double t = angle * kPi / 180;
      // The marks are turned about the box centre by the same angle as the shape, otherwise they
      // would stay on the unturned outline. The centre mark turns onto itself.
      const int32_t X = N(x), Y = N(y), CX = N(b.cx), CY = N(b.cy);
      x = freegeom::RotatePointX(X, Y, CX, CY, t);
      y = freegeom::RotatePointY(X, Y, CX, CY, t);
    }
    Mark(a, x, y);
  }
}

bool IsEllipseKind(int k) { return k == 20 || k == 21 || k == 120 || k == 121 || k == 27; }

}  // namespace

// Draws the outline by one of three ways: as a path when Param1 is above 1 and the line is solid,
// as a plain ellipse, or as dashes. The flag governs just the outline and centre mark; ticks,
// images and handle marks follow without it.
void CircleArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const Box b = BoxOf();
  const int d = a.DashKind();
  if (a.flag == 1) {
    if (e.Param1 > 1 && d == 0) {
      DrawEllipsePath(a.s, a.s, a.index, N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), 0);
      // Erasing also goes over the plain ellipse in the background colour, after the path has been
      // drawn.
      if (a.mode == 0) {
        PenCode(a, Background());
        Ellipse(a, b);
      }
    } else if (d == 0) {
      Ellipse(a, b);
    } else {
      Styled(a, b.X1, b.Y1, b.X2 + 1, b.Y2 + 1, d, 3);
    }
    CentreMarkCode(a, b, e.Param2, 0, false);
  }
  // The values 10, 11, 16 and 17 suppress the ticks; 16 and 17 then place an image inside or
  // outside the shape.
  const int w6 = e.Param3;
  if (w6 != 10 && w6 != 11 && w6 != 16 && w6 != 17) Ticks(a, b, IsEllipseKind(e.Kind));
  if (w6 == 16) DrawImageInShape(a.s, 10, a.index);
  else if (w6 == 17) DrawImageOutsideShape(a.s, 10, a.index);
  RoundMarks(a, b, IsEllipseKind(e.Kind), 0);
}

// Fills first and outlines afterwards, so that the fill cannot cover the line. Unlike CircleArm it
// does not test the flag.
void FilledCircleArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const Box b = BoxOf();
  const int d = a.DashKind();
  if (a.mode == 0) parts::SetTargetBrushColor(Background(), a.Target());
  else BrushCode(a, e.Param3);
  SetBrushStyleOnTarget(a.paths, 1);
  if (e.Param1 > 1 && d == 0) {
    DrawEllipsePath(a.s, a.s, a.index, N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), 1);
    RoundShapePen(a);
    DrawEllipsePath(a.s, a.s, a.index, N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), 0);
    SetBrushStyleOnTarget(a.paths, 0);
  } else {
    Ellipse(a, b);
    SetBrushStyleOnTarget(a.paths, 0);
  }
  if (d != 0) {
    // The fill call above has also drawn a solid outline with the current pen. It is overdrawn
    // with pen index 7 first, because it would otherwise show through the gaps between the dashes;
    // RoundShapePen then brings back the pen for the dashes.
    PenIndex(a, 7);
    Ellipse(a, b);
    RoundShapePen(a);
    Styled(a, b.X1, b.Y1, b.X2 + 1, b.Y2 + 1, d, 3);
  }
  CentreMarkCode(a, b, e.Param2, 0, false);
  Ticks(a, b, IsEllipseKind(e.Kind));
  RoundMarks(a, b, IsEllipseKind(e.Kind), 0);
}

void RotatedEllipseArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const Box b = BoxOf();
  RenderState& r = Render;
  // The centre is left in ScreenX3 and ScreenY3 for code that reads the render state later.
  r.ScreenX3 = b.cx;
  r.ScreenY3 = b.cy;
  const int angle = e.Param5;
  const freegeom::RotatedShapeDevice dev = freegeom::DeviceFromInt(a.rotatedShape);
  if (e.Param2 == 1) {
    if (a.mode == 0) parts::SetTargetBrushColor(Background(), a.Target());
    else BrushCode(a, e.Param3);
    SetBrushStyleOnTarget(a.paths, 1);
    if (e.Param1 > 1 && a.DashKind() == 0) {
      DrawEllipsePath(a.s, a.s, a.index, N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), 1);
    } else {
      if (a.mode == 0) parts::SetTargetBrushColorIndex(7, a.Target());
      // The turned outline is drawn between opening and filling the path, so here the primitive
      // supplies the area to fill rather than a visible line.
      BeginPathOnTarget(a.paths);
      freegeom::DrawRotatedEllipse(N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), N(b.cx), N(b.cy), angle, dev);
      FillPathOnTarget(a.paths);
    }
    SetBrushStyleOnTarget(a.paths, 0);
  }
  RoundShapePen(a);
  if (e.Param1 > 1 && a.DashKind() == 0) {
    // An unfilled shape first gets its thin outline in the background colour, so the pen has to be
    // set again before the path is drawn.
    if (e.Param2 == 0) {
      PenCode(a, Background());
      freegeom::DrawRotatedEllipse(N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), N(b.cx), N(b.cy), angle, dev);
      RoundShapePen(a);
    }
    DrawEllipsePath(a.s, a.s, a.index, N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), 0);
  } else if (e.Param2 != 1 && a.c == parts::TargetCanvases.Metafile) {
    // The picture's outline is one line through the turned ellipse's
    // points of every degree, each found in sheet units and then put into
    // the picture; its pen's style (the frame's, by the dash kind) makes
    // the dashes, in one pattern round the whole line. The screen's dash
    // chords, drawn with that pen, would be dashed twice over and leave
    // whole sides out.
    std::vector<gdi::Point> line;
    line.reserve(361);
    // Degrees 0 and 360 are the same point, which closes the line; hence 361 points.
    for (int k = 0; k <= 360; ++k) {
      // The sums are widened to 64 bits before halving, since two large sheet coordinates could
      // overflow an int.
      const gdi::Point p = freegeom::RotatedEllipsePoint(e.X1, e.Y1, e.X2, e.Y2, N((int64_t{e.X1} + e.X2) / 2),
                                                         N((int64_t{e.Y1} + e.Y2) / 2), angle, k);
      line.push_back({N(a.WX(p.x)), N(a.WY(p.y))});
    }
    a.c->Polyline(line);
  } else {
    // The sheet pen style is shared state: it is set from the element for this one call and put
    // back, or the next shape would inherit it.
    const int keptStyle = block::SheetPens.SheetPenStyleCode;
    block::SetSheetPenStyle(e.LineStyle);
    freegeom::DrawRotatedEllipse(N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), N(b.cx), N(b.cy), angle, dev);
    block::SetSheetPenStyle(keptStyle);
  }
  // The centre mark code sits in Param4 here, because Param2 is the fill switch of this kind.
  CentreMarkCode(a, b, e.Param4, angle, true);
  RoundMarks(a, b, true, angle);
}

namespace {

// The point of the ellipse halfway round the drawn arc.
void MidArcMark(const Arm& a, const Box& b, int64_t X3, int64_t Y3, int64_t X4, int64_t Y4) {
  auto dir = [&](int64_t x, int64_t y) {
    if (x == b.cx) return y > b.cy ? kPi / 2 : y < b.cy ? -kPi / 2 : 0.0;
    return std::atan2(static_cast<double>(y - b.cy), static_cast<double>(x - b.cx));
  };
  // Angles run with y downwards and are shifted into 0 to 2 pi. The arc goes counterclockwise as
  // seen, from the first end to the second. Start at the right (t1 = pi) and end at the top (t2 =
  // pi / 2) give m = 1.75 pi, the upper right, as expected.
  const double t1 = dir(X3, Y3) + kPi, t2 = dir(X4, Y4) + kPi;
  double m = t1 <= t2 ? (t1 + t2) / 2 : (t1 + t2 + 2 * kPi) / 2;
  if (m >= 2 * kPi) m -= 2 * kPi;
  const int64_t x = b.cx + R(std::cos(m) * b.rx);
  // A box of no width has no slope: the point takes the end point's y
  // rather than a NaN.
  const int64_t y = b.X1 == b.X2 ? Y4
                                 : b.cy + R(std::fabs(static_cast<double>(b.Y1 - b.Y2) / static_cast<double>(b.X1 - b.X2)) *
                                            std::sin(m) * b.rx);
  // Replaces the arc's end point that EndsOf stored: once the marks are drawn, ScreenX4 and
  // ScreenY4 hold the middle of the arc.
  Render.ScreenX4 = x;
  Render.ScreenY4 = y;
  Mark(a, x, y);
}

struct Ends {
  int64_t X3, Y3, X4, Y4;
};
// Maps both end points to the output and also publishes them in Render. Callers use the returned
// copy, which MidArcMark does not change.
Ends EndsOf(const Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  Ends p{a.WX(e.Param1), a.WY(e.Param2), a.WX(e.Param3), a.WY(e.Param4)};
  RenderState& r = Render;
  r.ScreenX3 = p.X3;
  r.ScreenY3 = p.Y3;
  r.ScreenX4 = p.X4;
  r.ScreenY4 = p.Y4;
  return p;
}

}  // namespace

void ArcArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const Box b = BoxOf();
  const Ends p = EndsOf(a);
  // GDI takes equal start and end points as a whole ellipse. The test uses mapped coordinates, so
  // ends that differ on the sheet but fall on one output point also draw nothing, neither
  // arrowheads nor marks.
  if (p.X3 == p.X4 && p.Y3 == p.Y4) return;
  // Arcs narrower than 100 units are drawn solid, and stored so from then
  // on: an arc that became narrow after it was read or committed loses its
  // dash kind here (its other digits stay).
  const bool narrow = std::llabs(int64_t{e.X2} - e.X1) < 100;
  if (narrow) e.LineStyle = e.LineStyle / 10 * 10;
  const int d = narrow ? 0 : a.DashKind();
  if (a.flag == 1) {
    if (d == 0) a.c->Arc(N(b.X1), N(b.Y1), N(b.X2 + 1), N(b.Y2 + 1), N(p.X3), N(p.Y3), N(p.X4), N(p.Y4));
    else Styled(a, b.X1, b.Y1, b.X2 + 1, b.Y2 + 1, d, 4, p.X3, p.Y3, p.X4, p.Y4);
    ArcCentreMark(a, b, 0, false);
  }
  const int w10 = e.Param5;
  if (w10 != 0) {
    // Arcs draw their heads unfilled, whatever the element before left.
    Render.FilledArrowFlag = 0;
    // The word is packed by decimal places: 301501223 gives ends = 3, A = 2 + 12 * 100 = 1202, B =
    // 150 * 10 = 1500 and C = 30.
    const int ends = w10 % 10;
    const int A = (w10 % 100) / 10 + ((w10 % 10000) / 100) * 100, B = ((w10 % 10000000) / 10000) * 10,
              C = w10 / 10000000;
    const double a1 = std::atan2(static_cast<double>(b.cy - p.Y3), static_cast<double>(p.X3 - b.cx));
    const double a2 = std::atan2(static_cast<double>(b.cy - p.Y4), static_cast<double>(p.X4 - b.cx));
    // Helper points 100 units along the tangent, forwards from the start and backwards from the
    // end, give the heads their direction. A start at the right has a1 = 0, so its helper lies
    // straight above it.
    const int64_t psx = p.X3 - R(100 * std::sin(a1)), psy = p.Y3 - R(100 * std::cos(a1));
    const int64_t pex = p.X4 + R(100 * std::sin(a2)), pey = p.Y4 + R(100 * std::cos(a2));
    if (ends == 1 || ends == 3 || ends == 4) PaintArrow(a, p.X3, p.Y3, psx, psy, 1, A, B, C);
    if (ends == 2 || ends == 3) PaintArrow(a, pex, pey, p.X4, p.Y4, 2, A, B, C);
    // For ends = 4 the start has already received its ordinary head above; the second end gets
    // type 4, with A in the last place instead of C.
    if (ends == 4) PaintArrow(a, pex, pey, p.X4, p.Y4, 4, A, 0, A);
  }
  if (a.Marks()) {
    Mark(a, b.cx, b.cy);
    Mark(a, p.X3, p.Y3);
    Mark(a, p.X4, p.Y4);
    MidArcMark(a, b, p.X3, p.Y3, p.X4, p.Y4);
  }
}

void ChordArm(Arm& a) {
  const Box b = BoxOf();
  const Ends p = EndsOf(a);
  const int d = a.DashKind();
  if (a.flag == 1) {
    if (d == 0) {
      // Chord and Pie fill their inside with the current brush; a clear one leaves what lies
      // beneath visible.
      a.c->SetBrushStyle(gdi::BrushStyle::Clear);
      a.c->Chord(N(b.X1), N(b.Y1), N(b.X2 + 1), N(b.Y2 + 1), N(p.X3), N(p.Y3), N(p.X4), N(p.Y4));
    } else {
      Styled(a, b.X1, b.Y1, b.X2 + 1, b.Y2 + 1, d, 4, p.X3, p.Y3, p.X4, p.Y4);
      // The dashed arc has no closing side of its own, so the chord is added as a separate dashed
      // line.
      Styled(a, p.X3, p.Y3, p.X4, p.Y4, d, 2);
    }
  }
  if (a.Marks()) {
    Mark(a, p.X3, p.Y3);
    Mark(a, p.X4, p.Y4);
    MidArcMark(a, b, p.X3, p.Y3, p.X4, p.Y4);
  }
}

void SectorArm(Arm& a) {
  const Box b = BoxOf();
  const Ends p = EndsOf(a);
  const int d = a.DashKind();
  if (a.flag == 1) {
    if (d == 0) {
      a.c->SetBrushStyle(gdi::BrushStyle::Clear);
      a.c->Pie(N(b.X1), N(b.Y1), N(b.X2 + 1), N(b.Y2 + 1), N(p.X3), N(p.Y3), N(p.X4), N(p.Y4));
    } else {
      Styled(a, b.X1, b.Y1, b.X2 + 1, b.Y2 + 1, d, 4, p.X3, p.Y3, p.X4, p.Y4);
      // Two dashed radii complete the sector, matching the sides that Pie draws in the solid case.
      Styled(a, b.cx, b.cy, p.X3, p.Y3, d, 2);
      Styled(a, b.cx, b.cy, p.X4, p.Y4, d, 2);
    }
  }
  if (a.Marks()) {
    Mark(a, b.cx, b.cy);
    Mark(a, p.X3, p.Y3);
    Mark(a, p.X4, p.Y4);
    MidArcMark(a, b, p.X3, p.Y3, p.X4, p.Y4);
  }
}

void RotatedArcArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const Box b = BoxOf();
  RenderState& r = Render;
  // These two hold the start and end angles in degrees, not window coordinates as for the unturned
  // arcs; ScreenX4 and ScreenY4 hold the centre.
  r.ScreenX3 = e.Param1;
  r.ScreenY3 = e.Param2;
  r.ScreenX4 = b.cx;
  r.ScreenY4 = b.cy;
  const int angle = e.Param5;
  if (a.flag == 1) {
    freegeom::DrawRotatedEllipticArc(N(b.X1), N(b.Y1), N(b.X2), N(b.Y2), e.Param1, e.Param2, N(b.cx), N(b.cy), angle,
                                     freegeom::DeviceFromInt(a.rotatedShape), e.Kind, a.DashKind());
    ArcCentreMark(a, b, angle, true);
  }
  if (!a.Marks()) return;
  const int64_t ha = (b.X2 - b.X1) / 2, hb = (b.Y2 - b.Y1) / 2;
  // Very large ellipses keep their arc but get no handle marks.
  if (ha > 40000 || hb > 40000) return;
  // The point of the ellipse at angle th (degrees, y up). Near 90 and 270
  // the tangent is huge: those directions take the top and bottom points
  // so that no NaN or infinity reaches an integer.
  auto at = [&](int th, bool start) -> std::pair<int64_t, int64_t> {
    const int t = th;
    const bool top = start ? (t == 90 || t == 450) : t == 90;
    const bool bottom = start ? (t == 270 || t == 630) : t == 270;
    if (top) return {b.cx, b.cy - hb};
    if (bottom) return {b.cx, b.cy + hb};
    // Cuts the ellipse with the ray at angle t. For ha = 100, hb = 50 and t = 45, den is 12500 and
    // X0 = sqrt(2000), about 44.7, so the point lies about 45 right of and 45 above the centre.
    const double tn = std::tan(t * kPi / 180);
    const double den = static_cast<double>(ha) * ha * tn * tn + static_cast<double>(hb) * hb;
    // As the drawn arc finds its points: a denominator of 1 or less (radii
    // of 0 or 1) is taken as the offset itself, so no 0 / 0 reaches an
    // integer and the marks sit on the arc's own points.
    const double X0 = den > 1 ? std::sqrt(std::fabs(static_cast<double>(ha) * ha * hb * hb / den)) : den;
    // The tangent is the same for opposite directions, so the side is chosen from the angle
    // itself. A start angle may run to 720, the other two to 360.
    bool right;
    if (start) right = (t >= 0 && t < 90) || (t > 270 && t < 450) || (t > 630 && t <= 720);
    else right = (t >= 0 && t < 90) || (t > 270 && t <= 360);
    if (right) return {b.cx + R(X0), b.cy - R(tn * X0)};
    return {b.cx - R(X0), b.cy + R(tn * X0)};
  };
  const int s0 = e.Param1, e0 = e.Param2;
  // An end at or before the start lies one turn further on: 350 to 40 gives (350 + 360 + 40) / 2 =
  // 375, wrapped to 15.
  int mid = e0 > s0 ? (s0 + e0) / 2 : (s0 + 360 + e0) / 2;
  if (mid > 360) mid -= 360;
  const double phi = angle * kPi / 180;
  auto turn = [&](std::pair<int64_t, int64_t> q) {
    // The offset is taken with y upwards, so a positive angle turns counterclockwise: at 90
    // degrees a point 100 to the right of the centre is marked 100 above it.
    const double dx = static_cast<double>(q.first - b.cx), dy = static_cast<double>(b.cy - q.second);
    Mark(a, b.cx + R(std::cos(phi) * dx - std::sin(phi) * dy), b.cy - R(std::sin(phi) * dx + std::cos(phi) * dy));
  };
  turn(at(s0, true));
  turn(at(e0, false));
  turn(at(mid, false));
  if (e.Kind == 29) Mark(a, b.cx, b.cy);
}

}  // namespace freerender::detail
