// Shadow ticks, lines, walls and arrow lines on the printer.
#include "free/dims/dimension_painter.h"
#include "free/render/render_state.h"
#include "free/render/styled_line.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace printrender {

namespace {

constexpr double kPi = std::numbers::pi;
using freerender::detail::N;
using freerender::detail::R;

// Tick settings packed as decimal digits, lowest first. 25347 gives length 7, density 4, slant 3,
// width 5 and side 2; side takes all that is left above the fourth digit.
struct TickDigits {
  int length, density, slant, width, side;
  explicit TickDigits(int32_t w)
      : length(w % 10), density((w / 10) % 10), slant((w / 100) % 10), width((w / 1000) % 10), side(w / 10000) {}
};

// Positive dx runs left and positive dy runs down, so an angle of 0 in the callers gives a tick
// straight below its point.
void Tick(gdi::Canvas* c, int64_t x, int64_t y, int64_t dx, int64_t dy) {
  c->MoveTo(N(x), N(y));
  c->LineTo(N(x - dx), N(y + dy));
}

// The tick pen for the run, the width the element had back afterwards.
struct TickPen {
  // The destructor gives the width back on every way out, including the early return in
  // ShadowTicks. The width digit is used as pixels, without PrinterPenPixels.
  gdi::Canvas* c;
  int kept;
  TickPen(gdi::Canvas* cv, int width) : c(cv), kept(cv->GetPen().width) { c->SetPenWidth(width); }
  ~TickPen() { c->SetPenWidth(kept); }
};

}  // namespace

// Positions are stepped in sheet units and only then converted, so the pitch scales with the print
// ratio. Density 7 keeps every third step: on a line of 400 units the ticks stand at 150 and 300.
void AxisShadowTicks(const Arm& a, int xa, int xb, int ya, int yb) {
  const freedata::FreeDataElement& e = *a.e;
  const TickDigits t(e.Param4);
  TickPen pen(a.c, t.width);
  // One tick per pitch of 50 x (10 - density) units from the lower end;
  // a density of 10 or more counts as 9.
  const int every = std::max(1, 10 - t.density);
  auto row = [&](double theta, int64_t u1, int64_t u2, auto&& at) {
    // The swap loses the direction of the line; for kinds above 2 the callers' flip brings it back
    // as a half turn.
    if (u1 > u2) std::swap(u1, u2);
    const int64_t dx = a.LenX(R(std::sin(theta) * t.length * 100)), dy = a.LenY(R(std::cos(theta) * t.length * 100));
    for (int64_t j = 1; j * 50 + u1 < u2; ++j)
      if (j % every == 0) at(j * 50 + u1, dx, dy);
  };
  // Slant 5 is square to the line and each step away from it turns the tick by 10 degrees. An odd
  // side adds a half turn, which puts the ticks on the other side.
  const double base = (t.slant - 5) * kPi / 18 + t.side * kPi;
  if (ya == yb) {
    const int flip = e.Kind > 2 && xa > xb ? 1 : 0;
    row(base + flip * kPi, int64_t{e.X1} - a.originX, int64_t{e.X2} - a.originX,
        [&](int64_t u, int64_t dx, int64_t dy) { Tick(a.c, a.LenX(u), ya, dx, dy); });
  }
  if (xa == xb) {
    const int flip = e.Kind > 2 && yb < ya ? 1 : 0;
    row(base + kPi / 2 + flip * kPi, int64_t{e.Y1} - a.originY, int64_t{e.Y2} - a.originY,
        [&](int64_t u, int64_t dx, int64_t dy) { Tick(a.c, xa, a.LenY(u), dx, dy); });
  }
}

// Splits the segment into density times n equal parts with a tick at each inner division, none at
// the ends. Density 4 and n = 3 give 12 parts and 11 ticks; fewer than 2 parts give none.
void ShadowTicks(const Arm& a, int n, int xa, int ya, int xb, int yb) {
  const TickDigits t(a.e->Param4);
  TickPen pen(a.c, t.width);
  const int64_t B = int64_t{t.density} * n;
  if (B < 2) return;
  const double phi = std::atan2(static_cast<double>(yb - ya), static_cast<double>(xb - xa));
  const double theta = (t.slant - 5) * kPi / 18 + phi + t.side * kPi;
  const int64_t dx = a.LenX(R(std::sin(theta) * t.length * 100)), dy = a.LenY(R(std::cos(theta) * t.length * 100));
  for (int64_t k = 1; k < B; ++k)
    Tick(a.c, xa + (int64_t{xb} - xa) * k / B, ya + (int64_t{yb} - ya) * k / B, dx, dy);
}

void CornerArcTicks(const Arm& a, int r) {
  const TickDigits t(a.e->Param4);
  TickPen pen(a.c, t.width);
  // The radius divides below, so zero is raised to one pixel.
  if (r == 0) r = 1;
  const PrinterFrame& f = Frame;
  // The step is in whole degrees. The + 1 still moves the loop forward when 2000 / r has come down
  // to 0 for a large radius.
  const int64_t step =
      (freerender::ArmDevice::Paper(int64_t{2000 / std::abs(r)} * a.ratio, a.factorX) + 1) * std::max(1, 10 - t.density);
  // Arc centres lie r inside each corner. Every arc runs 90 degrees down from alpha: the first
  // goes from the left side at 180 degrees to the top at 90.
  const struct {
    int64_t x, y;
    double alpha;
  } corners[4] = {{int64_t{f.X1} + r, int64_t{f.Y1} + r, kPi},
                  {int64_t{f.X2} - r, int64_t{f.Y1} + r, kPi / 2},
                  {int64_t{f.X2} - r, int64_t{f.Y2} - r, 0.0},
                  {int64_t{f.X1} + r, int64_t{f.Y2} - r, 3 * kPi / 2}};
  for (const auto& q : corners)
    for (int64_t i = 0; i <= 90; i += step) {
      const double th = q.alpha - i * kPi / 180;
      // With slant 5 and side 0 the tick points at the centre of the arc; an odd side turns it
      // outward.
      const double psi = (5 - t.slant) * kPi / 18 + th + t.side * kPi;
      Tick(a.c, q.x + R(std::cos(th) * r), q.y - R(std::sin(th) * r), a.LenX(R(std::cos(psi) * t.length * 100)),
           a.LenY(R(std::sin(psi) * t.length * 100)));
    }
}

namespace {

void Arrow(Arm& a, bool plain) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  // The painters are not passed this flag, so it is set in Render first. Param5 from 100000000 to
  // 199999999 means filled.
  freerender::Render.FilledArrowFlag = e.Param5 / 100000000 == 1 ? 1 : 0;
  const int L = N(a.LenX(e.Param3));
  if (plain) freedims::PaintDimensionPlain(6, f.X1, f.Y1, f.X2, f.Y2, e.Param1, e.Param2, L, e.Param4, 1, 1, 0, 0);
  else freedims::PaintDimension(6, f.X1, f.Y1, f.X2, f.Y2, e.Param1, e.Param2, L, e.Param4, 1, 1, 0, 0, 0);
}

// The segment of the frame, solid or in the element's dash kind.
void Segment(Arm& a, int shape) {
  const PrinterFrame& f = Frame;
  const int k = a.DashKind();
  if (k == 0) {
    a.c->MoveTo(f.X1, f.Y1);
    a.c->LineTo(f.X2, f.Y2);
  } else {
    freerender::DrawStyledLine(f.X1, f.Y1, f.X2, f.Y2, 0, 0, 0, 0, 0, k, shape);
  }
}

// The doubled width code of a wall outline.
int WallPenCode(int i) {
  // Codes here are indexes into the widths of PrinterPenPixels, so doubling the code would not
  // double the width. Code 8 (0.25 mm) maps to 13 (0.50 mm), and from 20 on the formula is exact:
  // 20 (1.0 mm) gives 30 (2.0 mm).
  static constexpr int kCode[20] = {0, 3, 5, 7, 8, 9, 10, 11, 13, 15, 17, 18, 19, 20, 21, 22, 23, 24, 26, 28};
  if (i <= 0) return 0;
  return i < 20 ? kCode[i] : 2 * i - 10;
}

// The band of a wall in printer pixels.
std::array<gdi::Point, 4> WallBand(const Arm& a, const freedata::FreeDataElement& w) {
  // (s, t) is square to the wall and Param2 long, so the band is twice Param2 thick. A wall from
  // (0, 0) to (1000, 0) with Param2 100 reaches from y = -100 to y = 100.
  const double ang = std::atan2(static_cast<double>(int64_t{w.Y2} - w.Y1), static_cast<double>(int64_t{w.X1} - w.X2));
  const int64_t s = R(std::sin(ang) * w.Param2), t = R(std::cos(ang) * w.Param2);
  auto p = [&](int64_t x, int64_t y) { return gdi::Point{N(a.X(x)), N(a.Y(y))}; };
  return {p(w.X1 - s, w.Y1 - t), p(w.X2 - s, w.Y2 - t), p(w.X2 + s, w.Y2 + t), p(w.X1 + s, w.Y1 + t)};
}

// The live walls of the surface being printed, collected once a page.
struct PageWalls {
  int surface = 0, count = -1;
  std::vector<int> list;
  int lastPrinted = 0;  // the last wall the page's element loop prints
};
PageWalls Walls;

const std::vector<int>& WallsOf(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  // Only the surface and the count are compared, so a wall edited without changing the count goes
  // unnoticed until ForgetPageWalls runs.
  if (Walls.surface != s || Walls.count != count) {
    Walls.surface = s;
    Walls.count = count;
    Walls.list.clear();
    Walls.lastPrinted = 0;
    const sheets::SurfaceDocument& d = sheets::Doc(s);
    for (int i = 1; i < count; ++i) {
      const freedata::FreeDataElement& w = st.At(s, i);
      if (w.Deleted() || w.Kind != 2 || w.Param1 == 0) continue;
      Walls.list.push_back(i);
      // Walls on hidden layers stay in the list and are filled, but cannot be lastPrinted: the
      // caller skips them, and the filling pass would then never run.
      if (w.Layer != 248 && d.LayerVisible[w.Layer] != 0) Walls.lastPrinted = i;
    }
  }
  return Walls.list;
}

void DrawWallPrinter(Arm& a) {
  gdi::Canvas* c = a.c;
  const freedata::FreeDataElement& e = *a.e;
  // Walls take the stored colour, whatever the print colour option says.
  c->SetPenColor(static_cast<gdi::ColorRef>(e.Color) & 0xFFFFFFu);
  // The fill later covers the inner half of this outline, so the doubled pen leaves about the
  // element's own width in view.
  SetPrinterPenWidth(WallPenCode(e.WidthIndex));
  c->Polygon(WallBand(a, e));
  // The insides of every wall over the inner half of the outlines so far.
  // Each wall's pass paints what the one before it did and more, so the
  // page's last wall alone leaves the same picture: one pass a page, not
  // one a wall.
  const std::vector<int>& walls = WallsOf(a.s);
  if (a.index < Walls.lastPrinted) {
    c->SetPenColor(0);
    return;
  }
  c->SetPenWidth(1);
  // Without a pen the fill stops at the middle of the outline and leaves its outer half standing.
  c->SetPenStyle(gdi::PenStyle::Null);
  c->SetBrushStyle(gdi::BrushStyle::Solid);
  for (int i : walls) {
    const freedata::FreeDataElement& w = freedata::FreeDataStore.At(a.s, i);
    if (w.Param1 == 1) c->SetBrushColor(0xFFFFFF);
    else if (w.Param1 == 2) c->SetBrushColor(static_cast<gdi::ColorRef>(w.Param3) & 0xFFFFFFu);
    c->Polygon(WallBand(a, w));
  }
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenMode(gdi::PenMode::Copy);
  c->SetPenColor(0);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

}  // namespace

void ForgetPageWalls() { Walls = PageWalls{}; }

void LinePrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  if (e.Kind == 1 && e.Param1 == 1) return;
  // MakeFrame keeps one coordinate equal for axis lines, so only slanted ones stop here.
  if (f.X1 != f.X2 && f.Y1 != f.Y2) return;
  Segment(a, freerender::kAxisLine);
  freerender::Render.FilledArrowFlag = e.Param5 / 100000000 == 1 ? 1 : 0;
  if (e.Kind == 81) Arrow(a, true);
  // Kind 81 hands Param4 to the arrow painter, so only kind 1 reads it as tick digits.
  if (e.Kind == 1 && e.Param4 > 1) AxisShadowTicks(a, f.X1, f.X2, f.Y1, f.Y2);
}

void FreeLinePrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  if (e.Param1 != 0) {
    DrawWallPrinter(a);
    return;
  }
  Segment(a, freerender::kFreeLine);
  if (e.Param4 > 1) {
    // One count per 1000 sheet units: a line of 3000 by 4000 is 5000 long and gives 5, which at
    // density 4 makes 19 ticks.
    const int n = R(std::hypot(static_cast<double>(int64_t{e.X2} - e.X1), static_cast<double>(int64_t{e.Y2} - e.Y1)) /
                    1000.0);
    ShadowTicks(a, n, f.X1, f.Y1, f.X2, f.Y2);
  }
}

void ArrowLinePrinterArm(Arm& a) {
  const PrinterFrame& f = Frame;
  // The arrow line is always solid.
  a.c->MoveTo(f.X1, f.Y1);
  a.c->LineTo(f.X2, f.Y2);
  Arrow(a, false);
}

}  // namespace printrender
