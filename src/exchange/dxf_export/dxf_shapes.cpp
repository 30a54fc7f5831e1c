/*
 * Writes rectangles, rounded rectangles, circles and ellipses with their fills, centre crosses and
 * edge ticks. Outlines become LINE, ARC or CIRCLE entities and plain fills become fans of SOLID
 * triangles, while decorated edges go to separate writers. Two coordinate conventions meet here:
 * the integer line and tick helpers take sheet coordinates, but the real-valued line writer, the
 * fans and the arc helper expect y already flipped by the caller. Elements are only read; a cross
 * needing its own linetype is drawn from a copy.
 */
#include "exchange/dxf_export/dxf_shapes.h"

#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_style.h"
#include "exchange/dxf_export/dxf_table.h"
#include "exchange/pdf/pdf_rotate.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace dxfout {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr double kDeg = std::numbers::pi / 180;

// One fan of SOLIDs about (cx, cy) in DXF coordinates; `style` writes the
// groups between "SOLID" and the corners; `at` maps a point before it is
// written (the rotation of a turned ellipse).
template <class Style, class At>
void Fan(double cx, double cy, double rx, double ry, int n, int step, Style style, At at) {
  // The centre is not passed through `at`, so a mapping must leave it in place, as a rotation
  // about it does.
  const std::string cxs = DxfReal(cx), cys = DxfReal(cy);
  double px = 0, py = 0;
  at(cx + rx, cy, px, py);
  std::string pxs = DxfReal(px), pys = DxfReal(py);
  // n times step must be 360, or the fan stays open or overlaps itself.
  for (int k = 1; k <= n; ++k) {
    double nx = 0, ny = 0;
    at(cx + rx * std::cos(k * step * kDeg), cy + ry * std::sin(k * step * kDeg), nx, ny);
    std::string nxs = DxfReal(nx), nys = DxfReal(ny);
    DxfWriteLine(" 0");
    DxfWriteLine("SOLID");
    style();
    DxfGroup(" 10", cxs);
    DxfGroup(" 20", cys);
    DxfGroup(" 30", "0.0");
    DxfGroup(" 11", pxs);
    DxfGroup(" 21", pys);
    DxfGroup(" 31", "0.0");
    DxfGroup(" 12", nxs);
    DxfGroup(" 22", nys);
    DxfGroup(" 32", "0.0");
    // The fourth corner repeats the third, which makes the SOLID a triangle.
    DxfGroup(" 13", nxs);
    DxfGroup(" 23", nys);
    DxfGroup(" 33", "0.0");
    // The next wedge reuses the very texts of this rim point, so neighbouring wedges share an edge
    // without a gap from rounding.
    pxs = std::move(nxs);
    pys = std::move(nys);
  }
}

// The mapping for shapes that are not turned.
const auto kPlain = [](double x, double y, double& ox, double& oy) {
  ox = x;
  oy = y;
};

// The fan that fills element e, in its fill style; none in a fill left out.
template <class At>
void FillFan(const freedata::FreeDataElement& e, double cx, double cy, double rx, double ry, int n, int step, At at) {
  // Param3 is the fill colour of these shapes, and it alone decides whether the fan is written.
  if (DxfFillLeftOut(e.Param3)) return;
  Fan(cx, cy, rx, ry, n, step, [&] { DxfFillStyleOf(e); }, at);
}

// Picks wedge count and angle from the diameter, so that small circles stay small in the file. In
// every row n times s is 360: a diameter of 500 gives 24 wedges of 15 degrees.
void CircleFanSteps(int64_t d, int& n, int& s) {
  if (d <= 120) n = 8, s = 45;
  else if (d <= 400) n = 12, s = 30;
  else if (d <= 600) n = 24, s = 15;
  else if (d <= 1200) n = 36, s = 10;
  else n = 72, s = 5;
}

// Takes half the width, not the diameter as CircleFanSteps does, and has its own limits. An
// ellipse 1000 wide comes in with 500 and gets 12 wedges, where a circle of that width gets 36.
void EllipseFanSteps(double rx, int& n, int& s) {
  if (rx <= 240) n = 8, s = 45;
  else if (rx <= 800) n = 12, s = 30;
  else if (rx <= 1200) n = 24, s = 15;
  else if (rx <= 2400) n = 36, s = 10;
  else n = 72, s = 5;
}

// The tick code split into digits: L length in hundreds, D density, T tilt with 5 upright, S half
// turns; the thousands digit is skipped. 10743 gives L 3, D 4, T 7, S 1: ticks 300 long, tilted 20
// degrees and turned to the other side.
struct Shadow {
  int64_t L, D, T, S;
  explicit Shadow(int32_t w7) : L(w7 % 10), D((w7 / 10) % 10), T((w7 / 100) % 10), S(w7 / 10000) {}
};

void Tick(const freedata::FreeDataElement& e, int64_t x, int64_t y, int64_t dx, int64_t dy) {
  DxfLineOf(e, x, y, x - dx, y + dy);
}

// Divides the edge into n parts and ticks the inner division points, so n of 0 or 1 draws nothing.
// The direction from a to b decides the side the ticks stand on; swapping the ends moves them
// across the edge.
void StraightTicks(const freedata::FreeDataElement& e, const Shadow& s, int64_t ax, int64_t ay, int64_t bx, int64_t by,
                   int64_t n) {
  const double th = (s.T - 5) * std::numbers::pi / 18 + std::atan2(double(by - ay), double(bx - ax)) + s.S * std::numbers::pi;
  const int64_t dx = Rnd(std::sin(th) * s.L * 100), dy = Rnd(std::cos(th) * s.L * 100);
  for (int64_t i = 1; i < n; ++i) Tick(e, ax + (bx - ax) * i / n, ay + (by - ay) * i / n, dx, dy);
}

// Ticks an arc of `limit` degrees, running clockwise as seen on the drawing from phi0. With T 5
// and S 0 the ticks of a circle point at its centre. r serves only for the spacing; a and b are
// the real half axes.
void CurvedTicks(const freedata::FreeDataElement& e, const Shadow& s, int64_t cx, int64_t cy, int64_t a, int64_t b,
                 int64_t r, double phi0, int limit) {
  if (r == 0) r = 1;
  // Spacing in whole degrees, wider on small curves: r 500 and D 5 give 5 * (4 + 1) = 25 degrees.
  // Above r 2000 the quotient is 0 and the step is just 10 - D.
  const int64_t step = (10 - s.D) * (2000 / r + 1);
  // A step of 0 or less would keep the loop below from ending.
  if (step <= 0) return;
  for (int64_t K = 0; K <= limit; K += step) {
    const double phi = phi0 - K * kDeg;
    const int64_t px = cx + Rnd(std::cos(phi) * double(a)), py = cy - Rnd(std::sin(phi) * double(b));
    const double th = (5 - s.T) * std::numbers::pi / 18 + phi + s.S * std::numbers::pi;
    Tick(e, px, py, Rnd(std::cos(th) * s.L * 100), Rnd(std::sin(th) * s.L * 100));
  }
}

void RectTicks(const freedata::FreeDataElement& e, int64_t rx, int64_t ry) {
  const Shadow s(e.Param4);
  const int64_t x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
  // Whole thousands only, so a side shorter than 1000 gets no ticks. The full side is counted even
  // when rx shortens the edge: 3000 wide with D 4 makes 12 parts, 250 apart on a plain rectangle
  // but closer on a rounded one.
  const int64_t nx = s.D * (std::llabs(x1 - x2) / 1000), ny = s.D * (std::llabs(y1 - y2) / 1000);
  // The sides are walked clockwise on the sheet, which puts upright ticks inside the box when
  // point 1 is its upper left corner.
  StraightTicks(e, s, x1 + rx, y1, x2 - rx, y1, nx);
  StraightTicks(e, s, x2 - rx, y2, x1 + rx, y2, nx);
  StraightTicks(e, s, x2, y1 + ry, x2, y2 - ry, ny);
  StraightTicks(e, s, x1, y2 - ry, x1, y1 + ry, ny);
}

// Takes finished texts, so y must already be flipped. DXF arcs run anticlockwise from start to
// end, in degrees.
void ElementArc(const freedata::FreeDataElement& e, const std::string& cx, const std::string& cy,
                const std::string& radius, const std::string& start, const std::string& end) {
  DxfGroup("0", "ARC");
  DxfStyleOf(e);
  DxfGroup(" 10", cx);
  DxfGroup(" 20", cy);
  DxfGroup(" 30", "0.0");
  DxfGroup(" 40", radius);
  DxfGroup(" 50", start);
  DxfGroup(" 51", end);
}

// Chords every 5 degrees, 18 for a quarter. The first point is only remembered, as there is
// nothing yet to join it to. Centre and result are sheet coordinates, hence the minus on the sine.
void QuarterEllipse(const freedata::FreeDataElement& e, int64_t cx, int64_t cy, int64_t rx, int64_t ry, int start,
                    int end) {
  int64_t px = 0, py = 0;
  bool first = true;
  for (int i = start; i <= end; ++i) {
    if (i % 5 != 0) continue;
    const int64_t x = cx + Rnd(double(rx) * std::cos(i * kDeg)), y = cy - Rnd(double(ry) * std::sin(i * kDeg));
    if (!first) DxfLineOf(e, px, py, x, y);
    first = false;
    px = x;
    py = y;
  }
}

}  // namespace

// Writes y as given: the caller must have flipped it, unlike with DxfLineOf.
void DxfRealLineOf(const freedata::FreeDataElement& e, double x1, double y1, double x2, double y2) {
  DxfGroup("0", "LINE");
  DxfStyleOf(e);
  DxfGroup(" 10", DxfReal(x1));
  DxfGroup(" 20", DxfReal(y1));
  DxfGroup(" 30", "0.0");
  DxfGroup(" 11", DxfReal(x2));
  DxfGroup(" 21", DxfReal(y2));
  DxfGroup(" 31", "0.0");
}

void DxfRectangleOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  // Tested before the colour, so a white element of this sort still goes to the table writer.
  if (e.Kind == 3 && e.Param1 > 100000) {
    DxfWriteTable(r.surface, r.index, 9);
    return;
  }
  if (e.Color == kWhite) return;
  DxfLineOf(e, e.X1, e.Y1, e.X2, e.Y1);
  DxfLineOf(e, e.X2, e.Y2, e.X2, e.Y1);
  DxfLineOf(e, e.X2, e.Y2, e.X1, e.Y2);
  DxfLineOf(e, e.X1, e.Y1, e.X1, e.Y2);
  if (e.Param4 > 1) RectTicks(e, 0, 0);
}

void DxfRoundRectOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  if (e.Color == kWhite) return;
  // Param1 and Param2 are the full width and height of the corner curve; the halves are its radii.
  const int64_t x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2, rx = e.Param1 / 2, ry = e.Param2 / 2;
  DxfLineOf(e, x1 + rx, y1, x2 - rx, y1);
  DxfLineOf(e, x2, y1 + ry, x2, y2 - ry);
  DxfLineOf(e, x1 + rx, y2, x2 - rx, y2);
  DxfLineOf(e, x1, y1 + ry, x1, y2 - ry);
  // Equal radii allow true ARC entities; otherwise each corner is drawn as chords.
  if (rx == ry) {
    const std::string rt = DxfIntText(rx);
    ElementArc(e, DxfIntText(x2 - rx), DxfYText(y1 + rx), rt, "0.0", "90.0");
    ElementArc(e, DxfIntText(x1 + rx), DxfYText(y1 + rx), rt, "90.0", "180.0");
    ElementArc(e, DxfIntText(x1 + rx), DxfYText(y2 - rx), rt, "180.0", "270.0");
    ElementArc(e, DxfIntText(x2 - rx), DxfYText(y2 - rx), rt, "270.0", "360.0");
  } else {
    QuarterEllipse(e, x2 - rx, y1 + ry, rx, ry, 0, 90);
    QuarterEllipse(e, x1 + rx, y1 + ry, rx, ry, 90, 180);
    QuarterEllipse(e, x1 + rx, y2 - ry, rx, ry, 180, 270);
    QuarterEllipse(e, x2 - rx, y2 - ry, rx, ry, 270, 360);
  }
  if (e.Param4 > 1) {
    RectTicks(e, rx, ry);
    const Shadow s(e.Param4);
    const int64_t c = e.Param1 / 2;
    const double pi = std::numbers::pi;
    // Corners follow clockwise from the upper left, each starting at the angle where the side
    // before it ends, so ticks keep to the same side as on the straight edges.
    CurvedTicks(e, s, x1 + c, y1 + c, c, c, c, pi, 90);
    CurvedTicks(e, s, x2 - c, y1 + c, c, c, c, pi / 2, 90);
    CurvedTicks(e, s, x2 - c, y2 - c, c, c, c, 0, 90);
    CurvedTicks(e, s, x1 + c, y2 - c, c, c, c, 3 * pi / 2, 90);
  }
}

// Draws a cross through the middle of the box, its size a percentage of half the width and its
// linetype a single digit. With settings 5 both come from Param2, otherwise from LineStyle: Param2
// 12003 means 120 percent and linetype 3, so a box 1000 wide gets arms of 600, past its edge.
void DxfCentreCross(const freedata::FreeDataElement& e, int settings) {
  int64_t p = 0, k = 0;
  if (settings == 5) {
    p = (e.Param2 % 100000) / 100;
    k = e.Param2 % 10;
  } else {
    p = (e.LineStyle % 1000000) / 1000;
    k = (e.LineStyle % 100) / 10;
  }
  const int64_t cx = (int64_t{e.X1} + e.X2) / 2, cy = (int64_t{e.Y1} + e.Y2) / 2;
  // Both arms use half the width, so the cross has equal arms even in a flat ellipse.
  const int64_t A = (std::llabs(int64_t{e.X2} - e.X1) / 2) * p / 100;
  // The cross takes its own linetype from a copy: the store is not written.
  freedata::FreeDataElement c = e;
  c.LineStyle = static_cast<int32_t>(k);
  DxfLineOf(c, cx - A, cy, cx + A, cy);
  DxfLineOf(c, cx, cy - A, cx, cy + A);
}

// The decoration is read from the digits above the last two of Param1: 1200 gives 12 and is
// decorated, while 50 gives 0 and is plain.
bool DxfDecorated(const freedata::FreeDataElement& e) { return e.Param1 >= 1 && (e.Param1 / 100) % 1000 > 0; }

void DxfCircleOf(const DxfElementRef& r, int kind) {
  const freedata::FreeDataElement& e = r.e;
  const double F = Dxf.FlipHeight;
  // A decoration word without bumps is a plain edge.
  const bool decorated = DxfDecorated(e);
  if (kind == 110) {
    if (!decorated) {
      int n = 8, s = 45;
      const int64_t d = std::llabs(int64_t{e.X2} - e.X1);
      CircleFanSteps(d, n, s);
      // The fan is written before the circle, and its centre is flipped here in reals, which keeps
      // a half unit that integer division would lose.
      FillFan(e, (double(e.X1) + e.X2) / 2, F - (double(e.Y1) + e.Y2) / 2, double(d) / 2, double(d) / 2, n, s,
              kPlain);
    } else {
      DxfDecoratedFill(e);
      DxfDecoratedOutline(e, 50);
    }
  }
  if (decorated) {
    DxfDecoratedOutline(e, kind == 110 ? 50 : 0);
  } else {
    DxfGroup("0", "CIRCLE");
    DxfStyleOf(e);
    DxfGroupInt(" 10", (int64_t{e.X1} + e.X2) / 2);
    DxfGroupY(" 20", (int64_t{e.Y1} + e.Y2) / 2);
    DxfGroup(" 30", "0.0");
    // The box is taken as square: the radius comes from its height, the fan above from its width.
    DxfGroupInt(" 40", std::llabs(int64_t{e.Y2} - e.Y1) / 2);
  }
  if (e.Param2 > 0) DxfCentreCross(e, 5);
  if (e.Param4 > 1) {
    const int64_t a = std::llabs(int64_t{e.X2} - e.X1) / 2;
    CurvedTicks(e, Shadow(e.Param4), (int64_t{e.X1} + e.X2) / 2, (int64_t{e.Y1} + e.Y2) / 2, a, a, a,
                std::numbers::pi, 360);
  }
}

void DxfEllipseOf(const DxfElementRef& r, int kind) {
  const freedata::FreeDataElement& e = r.e;
  const double F = Dxf.FlipHeight;
  const double cx = (double(e.X1) + e.X2) / 2, cy = (double(e.Y1) + e.Y2) / 2;
  const double rx = std::fabs(double(e.X2) - e.X1) / 2, ry = std::fabs(double(e.Y2) - e.Y1) / 2;
  const bool decorated = DxfDecorated(e);
  if (decorated) {
    DxfDecoratedOutline(e, 0);
  } else {
    double px = cx + rx, py = F - cy;
    // AC1009, the version the header declares, has no ELLIPSE entity, so the edge is 72 chords of
    // 5 degrees.
    for (int k = 1; k <= 72; ++k) {
      const double nx = cx + rx * std::cos(5 * k * kDeg), ny = F - cy + ry * std::sin(5 * k * kDeg);
      DxfRealLineOf(e, px, py, nx, ny);
      px = nx;
      py = ny;
    }
  }
  if (kind == 120 || kind == 122) {
    if (decorated) {
      DxfDecoratedFill(e);
    } else {
      int n = 8, s = 45;
      EllipseFanSteps(rx, n, s);
      FillFan(e, cx, F - cy, rx, ry, n, s, kPlain);
    }
  }
  if (e.Param2 > 0) DxfCentreCross(e, 5);
  if (e.Param4 > 1) {
    const int64_t a = std::llabs(int64_t{e.X2} - e.X1) / 2, b = std::llabs(int64_t{e.Y2} - e.Y1) / 2;
    // The diagonal of the half axes stands in for a radius when the tick spacing is chosen: a 300
    // and b 400 space like a circle of 500.
    CurvedTicks(e, Shadow(e.Param4), (int64_t{e.X1} + e.X2) / 2, (int64_t{e.Y1} + e.Y2) / 2, a, b,
                Rnd(std::sqrt(double(a) * a + double(b) * b)), std::numbers::pi, 360);
  }
}

// Fields differ from the upright ellipse: Param2 chooses fill instead of outline, Param4 describes
// the cross instead of ticks, and Param5 is the angle in degrees.
void DxfRotatedEllipseOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  const double F = Dxf.FlipHeight;
  // Flipped before turning, so the rotation works in DXF coordinates.
  const double cx = (double(e.X1) + e.X2) / 2, cy = F - (double(e.Y1) + e.Y2) / 2;
  const double rx = std::fabs(double(e.X2) - e.X1) / 2, ry = std::fabs(double(e.Y2) - e.Y1) / 2;
  const double al = e.Param5 * kDeg;
  auto rot = [&](double x, double y, double& ox, double& oy) {
    ox = pdf::PdfRotateX(x, y, cx, cy, al);
    oy = pdf::PdfRotateY(x, y, cx, cy, al);
  };
  if (DxfDecorated(e)) {
    if (e.Param2 >= 1) DxfDecoratedFill(e);
    else DxfDecoratedOutline(e, 0);
  } else if (e.Param2 >= 1) {
    int n = 8, s = 45;
    EllipseFanSteps(rx, n, s);
    FillFan(e, cx, cy, rx, ry, n, s, rot);
  } else {
    double px = 0, py = 0;
    rot(cx + rx, cy, px, py);
    for (int k = 1; k <= 72; ++k) {
      double nx = 0, ny = 0;
      rot(cx + rx * std::cos(5 * k * kDeg), cy + ry * std::sin(5 * k * kDeg), nx, ny);
      DxfRealLineOf(e, px, py, nx, ny);
      px = nx;
      py = ny;
    }
  }
  if (e.Param4 > 0) {
    // Same digits as Param2 in DxfCentreCross: 11002 means 110 percent and linetype 2. The arm
    // ends go through rot, so the cross turns with the ellipse.
    const int64_t p = (e.Param4 % 100000) / 100;
    const double A = double(p) * double(std::llabs(int64_t{e.X2} - e.X1) / 2) / 100;
    freedata::FreeDataElement c = e;
    c.LineStyle = e.Param4 % 10;
    double ax = 0, ay = 0, bx = 0, by = 0;
    rot(cx - A, cy, ax, ay);
    rot(cx + A, cy, bx, by);
    DxfRealLineOf(c, ax, ay, bx, by);
    rot(cx, cy - A, ax, ay);
    rot(cx, cy + A, bx, by);
    DxfRealLineOf(c, ax, ay, bx, by);
  }
}

// Fills a circle that has no element behind it: layer and colour come as arguments, the box in
// sheet coordinates.
void DxfFilledCircle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int layer, int32_t colour) {
  if (DxfFillLeftOut(colour)) return;
  // Made once, as up to 72 wedges repeat them.
  const std::string aci = DxfColorToAci(colour), layerText = std::to_string(layer);
  const int64_t d = std::llabs(x2 - x1);
  int n = 8, s = 45;
  CircleFanSteps(d, n, s);
  Fan((double(x1) + x2) / 2, double(Dxf.FlipHeight) - (double(y1) + y2) / 2, double(d) / 2, double(d) / 2, n, s,
      [&] {
        DxfGroup("  8", layerText);
        DxfGroup(" 62", aci);
      },
      kPlain);
}

}  // namespace dxfout
