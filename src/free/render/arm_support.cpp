// Helpers the kind arms share: marks, pens, styled lines, ticks, arrowheads
// and the centre cross of round shapes.
#include "free/dims/dimension_painter.h"
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/geometry/geometry_helpers.h"
#include "free/render/handle_marks.h"
#include "free/render/render_hooks.h"
#include "free/render/styled_line.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace freerender::detail {

constexpr double kPi = std::numbers::pi;

}  // namespace freerender::detail

namespace freerender {

// The surface must be 1 to 4, since it indexes the canvas table unchecked. penColour keeps its
// null default, so PenCode uses the target's own colour-code setter.
ArmDevice ScreenDevice(int surface) {
  const sheets::SheetView& v = sheets::View(surface);
  ArmDevice d;
  d.output = ArmOutput::Screen;
  d.c = parts::TargetCanvases.Sheet[static_cast<size_t>(surface)];
  d.target = parts::SurfaceTarget(surface);
  d.originX = v.OriginX;
  d.originY = v.OriginY;
  // The screen mapping divides by zoom, so a divisor of 0 is raised to 1.
  d.zoom = std::max(1, v.ZoomDivisor);
  d.W = v.ClientWidth;
  d.H = v.ClientHeight;
  d.dashes = StyledLineOutput::Screen;
  d.rotatedShape = d.chain = d.hatch = d.dimension = d.paths = surface;
  return d;
}

}  // namespace freerender

namespace freerender::detail {

// The bounds are tested before the cast because converting an out-of-range double to int is
// undefined. A value of 2.5 gives 2 and 3.5 gives 4.
int R(double v) {
  const double r = std::nearbyint(v);
  if (!(r > -2147483648.0)) return INT32_MIN;  // NaN and below
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int>(r);
}

const freedata::FreeDataElement& Arm::Vertex(int k) const { return freedata::FreeDataStore.Get(s, index + k - 1); }

void Mark(const Arm& a, int64_t x, int64_t y) { DrawHandleMarkXor(a.s, N(x), N(y)); }

int32_t Background() { return app::Live.SheetBackgroundColor; }

void PenCode(const Arm& a, int32_t code) {
  // Paper has its own print-colour rule for the pen.
  if (a.penColour) a.penColour(code);
  else parts::SetTargetPenColorCode(code, a.Target());
}
void PenIndex(const Arm& a, int index) { parts::SetTargetPenColorIndex(index, a.Target()); }
void BrushCode(const Arm& a, int32_t code) {
  parts::SetTargetBrushColor(parts::ResolveColorCode(code), a.Target());
}

void OutlinePenAfterFill(const Arm& a) {
  if (a.mode == 0) {
    block::SetSheetPenColor(7);
  } else {
    // While a part is being made, only a Color of 100000000 or more sets the pen, with that offset
    // removed: 100000255 selects code 255. A smaller one leaves the pen as it was.
    if (!sheets::Doc(a.s).PartMaking) PenCode(a, a.e->Color);
    else if (a.e->Color >= 100000000) PenCode(a, a.e->Color % 100000000);
    if (a.mode == 2) block::SetSheetPenColor(2);
  }
}

// Unlike OutlinePenAfterFill this takes no account of part making: Color goes to PenCode
// unchanged.
void RoundShapePen(const Arm& a) {
  PenCode(a, a.mode == 0 ? Background() : a.e->Color);
  if (a.mode == 2) block::SetSheetPenColor(2);
}

void Styled(const Arm& /*a*/, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int dash, int shape, int64_t sx,
            int64_t sy, int64_t ex, int64_t ey) {
  DrawStyledLine(N(x1), N(y1), N(x2), N(y2), N(sx), N(sy), N(ex), N(ey), 0, dash, shape);
}

void DrawTick(int surface, int x, int y, int s, int c) {
  if (surface < 1 || surface > 4) return;
  gdi::Canvas* cv = parts::TargetCanvases.Sheet[static_cast<size_t>(surface)];
  if (!cv) return;
  cv->MoveTo(x, y);
  cv->LineTo(x - s, y + c);
}

// Splits the segment into d1 * L equal parts with a tick at each inner division and none at the
// ends: L 5 and d1 2 give 10 parts and 9 ticks.
void DrawLineTicks(int surface, int L, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int d0, int d1, int d2,
                   int d4) {
  const int64_t n = int64_t{d1} * L;
  if (n <= 1) return;
  const int zoom = std::max(1, sheets::View(surface).ZoomDivisor);
  const double phi = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
  // d2 tilts the tick in 10-degree steps, 5 being perpendicular to the line, and an odd d4 turns
  // it to the other side. d0 counts hundreds of sheet units: 3 at zoom 10 is 30 pixels long.
  const double a = (d2 - 5) * kPi / 18 + phi + d4 * kPi;
  const int s = R(std::sin(a) * d0 * 100 / zoom), c = R(std::cos(a) * d0 * 100 / zoom);
  for (int64_t k = 1; k < n; ++k)
    DrawTick(surface, N(x1 + (x2 - x1) * k / n), N(y1 + (y2 - y1) * k / n), s, c);
}

void DrawAxisLineTicks(int surface, int index, int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(surface, index);
  // Param4 packs the settings as decimal digits: 10523 gives d0 3, d1 2, d2 5 and d4 1. The
  // thousands digit is not read.
  const int w7 = e.Param4;
  const int d0 = w7 % 10, d1 = (w7 / 10) % 10, d2 = (w7 / 100) % 10, d4 = w7 / 10000;
  const sheets::SheetView& v = sheets::View(surface);
  const int zoom = std::max(1, v.ZoomDivisor);
  // A density of 10 or more would make the step 0 or negative: one tick per
  // 50 units at most.
  const int every = std::max(1, 10 - d1);
  // Walks from the lower sheet coordinate in 50-unit steps and draws at multiples of `every`, so
  // d1 2 puts ticks 400 units apart. Counting in sheet units keeps them fixed to the line when the
  // view scrolls or zooms. Both ends stay bare.
  auto run = [&](double phi, int64_t a0, int64_t b0, bool flip, auto&& at) {
    const int64_t lo = std::min(a0, b0), hi = std::max(a0, b0);
    const double ang = (d2 - 5) * kPi / 18 + phi + (d4 + (flip ? 1 : 0)) * kPi;
    const int s = R(std::sin(ang) * d0 * 100 / zoom), c = R(std::cos(ang) * d0 * 100 / zoom);
    for (int64_t i = 0; lo + 50 * i < hi; ++i)
      if (i != 0 && i % every == 0) at(lo + 50 * i, s, c);
  };
  // The walk starts at the lower coordinate and so loses the line's direction; for kinds above 2,
  // flip restores it by turning the ticks half a turn.
  if (y1 == y2)
    run(0.0, e.X1, e.X2, e.Kind > 2 && x1 > x2, [&](int64_t x, int s, int c) {
      DrawTick(surface, N((x - v.OriginX) / zoom), N(y1), s, c);
    });
  if (x1 == x2)
    run(kPi / 2, e.Y1, e.Y2, e.Kind > 2 && y1 > y2, [&](int64_t y, int s, int c) {
      DrawTick(surface, N(x1), N((y - v.OriginY) / zoom), s, c);
    });
}

// A 3000 by 4000 segment gives 5. One shorter than 500 gives 0, which as L makes DrawLineTicks
// draw nothing.
int ThousandsLength(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  return R(std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1)) / 1000.0);
}

void PaintArrow(const Arm& a, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int p5, int p6, int p7, int p8) {
  // The dimension painter draws the heads.
  freedims::PaintDimension(a.dimension, N(x1), N(y1), N(x2), N(y2), p5, p6, p7, p8, a.mode, a.flag, 0, 0, 0);
}

// Only `turned` selects the rotated branch; without it `angle` is ignored. Both strokes share one
// half length, a percentage of rx: length 120 with rx 50 reaches 60 pixels each way.
void DrawCentreMark(const Arm& a, int64_t cx, int64_t cy, int64_t rx, int dash, int widthCode, int length, int angle,
                    bool turned) {
  const int64_t len = int64_t{length} * rx / 100;
  if (app::Live.ZoomedLineWidth) {
    // With WidthIndex 5 and zoom 10, code 1 gives 1.5, rounded to 2 pixels, and code 2 gives 3. A
    // code of 3 or more is the pixel width itself.
    int w = 1;
    const int wb = a.e->WidthIndex;
    if (widthCode == 1) w = R(wb * 6.0 / a.zoom / 2);
    else if (widthCode == 2) w = std::max(1, R(wb * 6.0 / a.zoom));
    else if (widthCode >= 3) w = widthCode;
    a.c->SetPenWidth(std::max(1, w));
  }
  // DrawStyledLine reads the pitch from the element: the mark's own dash kind
  // stands in the style word while it is drawn.
  const int32_t keep = a.e->LineStyle;
  a.e->LineStyle = dash;
  if (!turned) {
    if (dash == 0) {
      a.c->MoveTo(N(cx - len), N(cy));
      a.c->LineTo(N(cx + len), N(cy));
      a.c->MoveTo(N(cx), N(cy - len));
      a.c->LineTo(N(cx), N(cy + len));
    } else {
      Styled(a, cx - len, cy, cx + len, cy, dash, 1);
      Styled(a, cx, cy - len, cx, cy + len, dash, 1);
    }
  } else {
    const double t = angle * kPi / 180.0;
    const int32_t X = N(cx), Y = N(cy);
    auto tx = [&](int64_t x, int64_t y) { return freegeom::RotatePointX(N(x), N(y), X, Y, t); };
    auto ty = [&](int64_t x, int64_t y) { return freegeom::RotatePointY(N(x), N(y), X, Y, t); };
    const int ax = tx(cx - len, cy), ay = ty(cx - len, cy), bx = tx(cx + len, cy), by = ty(cx + len, cy);
    const int qx = tx(cx, cy - len), qy = ty(cx, cy - len), rx2 = tx(cx, cy + len), ry2 = ty(cx, cy + len);
    if (dash == 0) {
      a.c->MoveTo(ax, ay);
      a.c->LineTo(bx, by);
      a.c->MoveTo(qx, qy);
      a.c->LineTo(rx2, ry2);
    } else {
      Styled(a, ax, ay, bx, by, dash, 2);
      Styled(a, qx, qy, rx2, ry2, dash, 2);
    }
  }
  // a.e points at the element itself, so without this the mark's dash kind would replace the
  // element's own style.
  a.e->LineStyle = keep;
}

}  // namespace freerender::detail
