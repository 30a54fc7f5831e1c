/*
 * Draws the coordinate rulers straight onto one sheet canvas: axes first, then ticks or full
 * lines, then the numbers. Positions are counted in blocks from the axis crossing, so lines and
 * labels share the same index ranges. The sheet pen is put back at the end from the values
 * remembered at the start.
 */
#include "block/rulers.h"

#include "model/environment.h"
#include "model/live_settings.h"
#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "model/surface_state.h"
#include "model/font_codes.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace block {

// Three blocks at scale 1/50 give 3 * 10 * 50 / 1 = "1500"; the division drops any fraction.
std::string RulerNumber(long long blocks, int numerator, int denominator) {
  if (numerator == 0) return {};
  return std::to_string(std::llabs(blocks * 10 * denominator / numerator));
}

void DrawRulers(int s) {
  if (!sheets::ValidSurface(s)) return;
  sheets::SurfaceDocument& d = sheets::Doc(s);
  if (d.ScaleNumerator == 0) return;
  gdi::Canvas* c = SheetCanvas(s);
  if (!c) return;
  const int keepColor = SheetPens.SheetPenColorIndex, keepStyle = SheetPens.SheetPenStyleCode;
  const sheets::SheetView& v = sheets::View(s);
  const int z = std::max(1, v.ZoomDivisor), p = std::max(1, v.BlockPixels);
  const int W = v.ClientWidth, H = v.ClientHeight;
  // An origin of 0 counts as not set, and the default is written into the document itself.
  if (d.CoordOriginX == 0) d.CoordOriginX = 1200;
  if (d.CoordOriginY == 0) d.CoordOriginY = 1200;
  // Sheet units become window pixels: take off the scroll origin, then divide by the zoom divisor.
  const int ax = (d.CoordOriginX - v.OriginX) / z, ay = (d.CoordOriginY - v.OriginY) / z;
  const bool fullLines = app::Environment.KSLD == 1;
  const bool below = app::Environment.KSXP == 1;

  c->SetPenColor(static_cast<gdi::ColorRef>(app::Live.CoordLineColor) & 0xFFFFFF);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenWidth(1);
  c->SetPenMode(gdi::PenMode::Copy);
  c->MoveTo(0, ay);
  c->LineTo(W, ay);
  c->MoveTo(ax, 0);
  c->LineTo(ax, H);

  // Indexes left of the axis are negative: with ax 105 and p 20 the first is -5, at x = 5.
  const int iFirst = -ax / p, iLast = W / p - 1 + v.ScrollColumn;
  const int kFirst = -ay / p, kLast = H / p - 1 + v.ScrollRow;
  // A negative length flips the column ticks below the horizontal axis; row ticks stay on the left
  // either way.
  const int t = below ? -(200 / z) : 200 / z;
  for (int i = iFirst; i <= iLast; ++i) {
    const int x = ax + i * p;
    if (fullLines) {
      c->MoveTo(x, 0);
      c->LineTo(x, H);
    } else {
      c->MoveTo(x, ay - t);
      c->LineTo(x, ay);
    }
  }
  for (int k = kFirst; k <= kLast; ++k) {
    const int y = ay + k * p;
    if (fullLines) {
      c->MoveTo(0, y);
      c->LineTo(W, y);
    } else {
      c->MoveTo(ax - 200 / z, y);
      c->LineTo(ax, y);
    }
  }

  const int sdiv = z == 1 ? 8 : z == 2 ? 5 : 4;
  gdi::Font f;
  f.face = text::FontNameFromCode(app::Environment.KSFT);
  // At z = 1 this is 1200 / 8 = 150 points, giving a height of -200; the 36 rounds the division by
  // 72 to nearest.
  const int points = (1200 / z) / sdiv;
  f.height = -((points * 96 + 36) / 72);
  c->SetFont(f);
  c->SetTextColor(static_cast<gdi::ColorRef>(app::Live.CoordNumberColor) & 0xFFFFFF);
  c->SetBkMode(gdi::BkMode::Transparent);
  const int g = z == 1 ? 20 : z == 2 ? 10 : 0;
  // The percentage of the label distance: at z = 1 numbers start 800 pixels above the axis, or 400
  // below it with -50.
  const int cc = below ? -50 : 100;
  auto label = [&](int n) { return RulerNumber(n, d.ScaleNumerator, d.ScaleDenominator); };
  for (int i = iFirst; i <= iLast; ++i) {
    const std::string txt = label(i);
    const int n = static_cast<int>(txt.size());
    // The left shift grows with the digit count: "1500" at z = 1 moves 4 * 100 + 200 = 600 pixels.
    c->TextOut(ax + i * p - (n * 100 + g * 10) / z, ay - cc * ((g * 10 + 600) / z) / 100, txt);
  }
  for (int k = kFirst; k <= kLast; ++k) {
    const std::string txt = label(k);
    const int n = static_cast<int>(txt.size());
    c->TextOut(ax - ((n * 20 + 30) * 10) / z, ay + k * p - 200 / z, txt);
  }
  // The pen was changed on the canvas directly, so SheetPens kept its record; these setters bring
  // the canvas back in line with it.
  SetSheetPenColor(keepColor);
  SetSheetPenStyle(keepStyle);
}

}  // namespace block
