// The coordinate rulers of a sheet over its printed page, in preview
// pixels: the axes through the ruler origin, a tick or a grid line at every
// block and the distance from the origin at the drawing scale.
#include "print/preview_render.h"

#include "block/rulers.h"
#include "free/render/device_scale.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/canvas.h"
#include "model/font_codes.h"

#include <cstdint>
#include <string>

namespace printrender {

namespace {
constexpr int64_t kBlock = 1200;  // sheet units of one block
}  // namespace

void DrawRulersPreview(int w) {
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  if (!c || !sheets::ValidSurface(w) || w > 4) return;
  const sheets::SurfaceDocument& d = sheets::Doc(w);
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t ratio = d.PrintRatio;
  const double factor = m.PrinterFactorX;
  // Without a print ratio or a measured printer there is no page to rule.
  if (ratio <= 0 || factor <= 0) return;
  const int64_t W = int64_t{d.PageWidth} * 100 / ratio * 10000 / factor;
  const int64_t H = int64_t{d.PageHeight} * 100 / ratio * 10000 / factor;
  // The ruler origin as the sheet window shows it (unset: one block in).
  const int64_t ox = d.CoordOriginX != 0 ? d.CoordOriginX : kBlock;
  const int64_t oy = d.CoordOriginY != 0 ? d.CoordOriginY : kBlock;
  // Sheet points of the page: the print range origin is its top-left.
  const int64_t px = m.PrintRangeOriginX, py = m.PrintRangeOriginY;
  auto PX = [&](int64_t v) { return freerender::WorldToPreviewX(w, freerender::Narrow(v)); };
  auto PY = [&](int64_t v) { return freerender::WorldToPreviewY(w, freerender::Narrow(v)); };
  auto line = [&](int x1, int y1, int x2, int y2) {
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  };

  const int X0 = PX(ox), Y0 = PY(oy);
  c->SetPenColor(static_cast<gdi::ColorRef>(app::Live.CoordLineColor) & 0xFFFFFFu);
  c->SetPenWidth(1);
  c->SetPenStyle(gdi::PenStyle::Solid);
  gdi::Font f;
  f.face = text::FontNameFromCode(app::Environment.KSFT);
  const int points = static_cast<int>(ratio * 3 / 100);
  f.height = -((points * 96 + 36) / 72);
  c->SetFont(f);
  c->SetTextColor(static_cast<gdi::ColorRef>(app::Live.CoordNumberColor) & 0xFFFFFFu);
  c->SetBkMode(gdi::BkMode::Transparent);

  const int64_t h = kBlock / 2;
  line(PX(px + h), Y0, PX(px + W - h), Y0);
  line(X0, PY(py + h), X0, PY(py + H - h));

  const int grid = app::Environment.KSLD;
  const bool below = app::Environment.KSXP == 1;
  const int64_t s = below ? -1 : 1;
  const int Ya = PY(oy - s * 200), Yb = PY(oy);
  const int64_t kx0 = (px - ox) / kBlock;
  for (int64_t k = kx0 + 1; k <= kx0 + W / kBlock - 1; ++k) {
    const int Xk = PX(ox + kBlock * k);
    if (grid == 0) line(Xk, Ya, Xk, Yb);
    else if (grid == 1) line(Xk, PY(py + h), Xk, PY(py + H - h));
    const std::string n = block::RulerNumber(k, d.ScaleNumerator, d.ScaleDenominator);
    if (n.empty()) continue;
    const int64_t L = static_cast<int64_t>(n.size());
    c->TextOut(PX(ox + kBlock * k - L * 100), PY(oy - (below ? -300 : 600)), n);
  }
  const int Xa = PX(ox - 200), Xb = PX(ox);
  const int64_t ky0 = (py - oy) / kBlock;
  for (int64_t k = ky0; k <= ky0 + H / kBlock - 1; ++k) {
    const int Yk = PY(oy + kBlock * k);
    if (grid == 0) line(Xa, Yk, Xb, Yk);
    else if (grid == 1) line(PX(px + h), Yk, PX(px + W - h), Yk);
    const std::string n = block::RulerNumber(k, d.ScaleNumerator, d.ScaleDenominator);
    if (n.empty()) continue;
    const int64_t L = static_cast<int64_t>(n.size());
    c->TextOut(PX(ox - (L * 200 + 250)), PY(oy + kBlock * k - 200), n);
  }
}

}  // namespace printrender
