// The coordinate rulers on the printed page: both axes through the ruler
// origin, a tick or a grid line every block, the distances in millimetres
// at the drawing scale.
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "print/printer_frame.h"
#include "print/printer_pens.h"
#include "model/font_codes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace printrender {

namespace {
constexpr int64_t kBlock = 1200;
int N(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void DrawRulersPrinter(int s) {
  if (!sheets::ValidSurface(s)) return;
  gdi::Canvas* c = parts::TargetCanvases.Printer;
  if (!c) return;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t ratio = d.PrintRatio;
  const double fx = m.PrinterFactorX, fy = m.PrinterFactorY;
  // A ratio or scale of 0 has no page to measure.
  if (ratio <= 0 || fx <= 0 || fy <= 0) return;
  const int64_t ox = m.PrintRangeOriginX, oy = m.PrintRangeOriginY;
  // Page-relative sheet units to printer pixels; sheet points lose the
  // print range corner once.
  auto lenX = [&](int64_t v) { return N(v * ratio / 100 * fx / 10000); };
  auto lenY = [&](int64_t v) { return N(v * ratio / 100 * fy / 10000); };
  auto px = [&](int64_t v) { return lenX(v - ox); };
  auto py = [&](int64_t v) { return lenY(v - oy); };
  const int64_t W = int64_t{c->Width()} * 100 / ratio * 10000 / fx;
  const int64_t H = int64_t{c->Height()} * 100 / ratio * 10000 / fx;
  // The ruler origin as the sheet window takes it (never written here).
  const int64_t rx = d.CoordOriginX != 0 ? d.CoordOriginX : kBlock, ry = d.CoordOriginY != 0 ? d.CoordOriginY : kBlock;
  const bool grid = app::Environment.KSLD == 1, below = app::Environment.KSXP == 1;
  const int X = px(rx), Y = py(ry);

  c->SetPenColor(static_cast<gdi::ColorRef>(app::Live.CoordLineColor) & 0xFFFFFFu);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenMode(gdi::PenMode::Copy);
  c->SetPenWidth(grid ? 4 : 1);
  gdi::Font f;
  f.face = text::FontNameFromCode(app::Environment.KSFT);
  const int64_t points = ratio * 9 / 100;
  f.height = -N((points * PrintPens.PrinterDpi + 36) / 72);
  c->SetFont(f);
  c->SetTextColor(static_cast<gdi::ColorRef>(app::Live.CoordNumberColor) & 0xFFFFFFu);
  c->SetBkMode(gdi::BkMode::Transparent);

  c->MoveTo(lenX(kBlock / 2), Y);
  c->LineTo(lenX(W - kBlock / 2), Y);
  c->MoveTo(X, lenY(kBlock / 2));
  c->LineTo(X, lenY(H - kBlock / 2));
  c->SetPenWidth(1);

  // A drawing scale with numerator 0 has no distances to write.
  const bool labels = d.ScaleNumerator != 0;
  auto label = [&](int64_t j) {
    return std::to_string(std::llabs(j * 10 * d.ScaleDenominator / d.ScaleNumerator));
  };
  const int tickTop = py(below ? ry + 200 : ry - 200), tickBottom = Y;
  const int64_t j0 = (ox - rx) / kBlock;
  for (int64_t j = j0 + 1; j <= j0 + W / kBlock - 1; ++j) {
    const int64_t t = rx + j * kBlock;
    const int x = px(t);
    if (grid) {
      c->MoveTo(x, lenY(kBlock / 2));
      c->LineTo(x, lenY(H - kBlock / 2));
    } else {
      c->MoveTo(x, tickTop);
      c->LineTo(x, tickBottom);
    }
    if (!labels) continue;
    const std::string txt = label(j);
    const int64_t n = static_cast<int64_t>(txt.size());
    c->TextOut(px(t - n * 100), py(below ? ry + 300 : ry - 600), txt);
  }
  const int64_t k0 = (oy - ry) / kBlock;
  for (int64_t k = k0; k <= k0 + H / kBlock - 1; ++k) {
    const int64_t t = ry + k * kBlock;
    const int y = py(t);
    if (grid) {
      c->MoveTo(lenX(kBlock / 2), y);
      c->LineTo(lenX(W - kBlock / 2), y);
    } else {
      c->MoveTo(px(rx - 200), y);
      c->LineTo(X, y);
    }
    if (!labels) continue;
    const std::string txt = label(k);
    const int64_t n = static_cast<int64_t>(txt.size());
    c->TextOut(px(rx - n * 200 - 250), py(t - 200), txt);
  }
}

}  // namespace printrender
