/*
 * Strokes the ticks of one curve piece per call: the target code picks a canvas, B sets how many
 * ticks fall on the piece, and a single offset, scaled for that target, is drawn from each foot
 * point. The canvas table, print mapping, receiving surface and metafile scale are shared state
 * that must be set before the call. Without a canvas nothing is drawn.
 */
#include "free/render/curve_ticks.h"

#include "free/render/device_scale.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/canvas.h"

#include <cmath>
#include <numbers>

namespace freerender {

void DrawCurveTicks(int device, int sample, int x0, int y0, int x1, int y1, int A, int B, int C, int D) {
  gdi::Canvas* c = nullptr;
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  if (device >= 1 && device <= 4) c = t.Sheet[static_cast<size_t>(device)];
  else if (device == 6) c = t.Printer;
  else if (device == 7) c = t.PrintView;
  else if (device == 10) c = t.Metafile;
  if (!c) return;
  int count = 1;
  // Below 5, B thins the ticks: 3 keeps samples 7, 14 and so on, and sample 0 passes. From 5 it
  // multiplies them: 7 puts three on each piece.
  if (B < 5) {
    const int step = 10 - B;
    if (step <= 0 || sample % step != 0) return;
  } else {
    count = B - 4;
  }
  const double pi = std::numbers::pi;
  // The stroke stands square to beta: a piece running right with C 5 and D 0 gets ticks pointing
  // down, and D 1 turns them up.
  const double beta = std::atan2(static_cast<double>(y1 - y0), static_cast<double>(x1 - x0)) + (C - 5) * pi / 18 + D * pi;
  int64_t ex = 0, ey = 0;
  const double len = A * 100.0;
  if (device <= 4) {
    const int z = ZoomOf(device);
    ex = static_cast<int64_t>(std::nearbyint(std::sin(beta) * len / z));
    ey = static_cast<int64_t>(std::nearbyint(std::cos(beta) * len / z));
  } else {
    const int64_t rx = static_cast<int64_t>(std::nearbyint(std::sin(beta) * len));
    const int64_t ry = static_cast<int64_t>(std::nearbyint(std::cos(beta) * len));
    const parts::PrintMappingState& m = parts::PrintMapping;
    const int s = freedata::FreeDataStore.ReceivingSurface;
    const int64_t ratio = sheets::ValidSurface(s) ? sheets::Doc(s).PrintRatio : 100;
    if (device == 6) {
      ex = rx * ratio / 100 * m.PrinterFactorX / 10000;
      ey = ry * ratio / 100 * m.PrinterFactorY / 10000;
    } else if (device == 7) {
      ex = rx * ratio * 10 / 10000 * m.PreviewFactorX / 10000;
      ey = ry * ratio * 10 / 10000 * m.PreviewFactorY / 10000;
    } else {
      ex = rx * MetafileScale / 1000;
      ey = ry * MetafileScale / 1000;
    }
  }
  for (int k = 1; k <= count; ++k) {
    const int64_t px = x0 + (int64_t{x1} - x0) * k / count, py = y0 + (int64_t{y1} - y0) * k / count;
    c->MoveTo(Narrow(px), Narrow(py));
    c->LineTo(Narrow(px - ex), Narrow(py + ey));
  }
}

}  // namespace freerender
