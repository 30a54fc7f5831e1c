// Hatching and closed-region tracing at the sizes a sheet window meets.
// BM_HatchZoom1/10/100: a 20,000 x 20,000-unit rectangle turned by 30
// degrees, hatched with each of the 23 patterns in turn (spacing 20, width
// 1) inside its clip region, at zoom divisors 1, 10 and 100, into a
// 1920 x 1080 image; the lattice is drawn only where it can show, in the
// phase of the whole. BM_ImageFill: one fill of that image, the yardstick.
// BM_TraceRegion: tracing a closed region of about 2,000 outline points
// with 10 holes (its repaints included); BM_SheetRepaint: one repaint of
// that sheet, its yardstick. All real time; run with repetitions and read
// the medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRect>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "in_turn.h"
#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/input/input_state.h"
#include "free/paint/hatch_painter.h"
#include "free/paint/region_trace.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "repetitions.h"

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr int kPatterns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24};

void HatchAtZoom(benchmark::State& state, int zoom) {
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
  gdi::ImageCanvas c(kW, kH);
  parts::TargetCanvases.Sheet[1] = &c;
  sheets::View(1).ZoomDivisor = zoom;
  sheets::View(1).OriginX = sheets::View(1).OriginY = 0;
  sheets::Surfaces.CurrentSurface = 1;
  // The rectangle (0, 0)-(20000, 20000) sheet units turned about its
  // centre, in window pixels, and the box the renderer hands over for a
  // turned pattern: grown about the same centre.
  const double a = 30 * std::numbers::pi / 180, half = 10000.0 / zoom, cx = half, cy = half;
  std::array<gdi::Point, 4> quad;
  const double corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (int k = 0; k < 4; ++k) {
    const double dx = corners[k][0], dy = -corners[k][1];
    quad[static_cast<size_t>(k)] = {static_cast<int>(std::nearbyint(cx + std::cos(a) * dx - std::sin(a) * dy)),
                                    static_cast<int>(std::nearbyint(cy - (std::sin(a) * dx + std::cos(a) * dy)))};
  }
  const gdi::Region clip = gdi::Region::FromPolygon(quad, gdi::FillMode::Alternate);
  const int l = 0, t = 0, r = static_cast<int>(2 * half), b = static_cast<int>(2 * half), hw = (r - l) / 2;
  c.SetPenColor(0);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  for (auto _ : state) {
    for (int p : kPatterns) {
      c.SelectClipRgn(clip);
      freepaint::PaintHatchPattern(1, 1, p, 20, 1, 30, l - hw, t - 2 * hw, r + hw, b + 2 * hw);
      c.ClearClip();
    }
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
  parts::TargetCanvases.Sheet[1] = nullptr;
}

void BM_HatchZoom1(benchmark::State& state) { HatchAtZoom(state, 1); }
void BM_HatchZoom10(benchmark::State& state) { HatchAtZoom(state, 10); }
void BM_HatchZoom100(benchmark::State& state) { HatchAtZoom(state, 100); }

void BM_ImageFill(benchmark::State& state) {
  gdi::ImageCanvas c(kW, kH);
  c.SetPen(gdi::Pen{0xFFFFFF, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrush(gdi::Brush{0xFFFFFF, gdi::BrushStyle::Solid, {}});
  for (auto _ : state) {
    c.Rectangle(0, 0, kW, kH);
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
}

// A sheet whose drawing is one 600 x 400-pixel outline (about 2,000 points)
// with ten small islands inside it.
struct RegionSheet {
  gdi::ImageCanvas canvas{kW, kH};
  std::vector<QRect> outlines;
  int base = 1;  // the first row after the outlines
  RegionSheet() {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (undo::UndoStore.records.empty()) undo::AllocateUndoStore(freedata::kMinFreeData);
    block::InitBlockGrids();
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = 10;
    v.BlockPixels = 120;
    v.ClientWidth = kW;
    v.ClientHeight = kH;
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).LayerVisible.fill(1);
    app::Live.BlockSeparatorStyle = 0;
    block::TargetCanvases.Sheet[1] = &canvas;
    sheets::Surfaces.CurrentSurface = 1;
    freedata::FreeDataStore.ElementCount[1] = 1;
    outlines.push_back(QRect(QPoint(100, 100), QPoint(700, 500)));
    for (int k = 0; k < 10; ++k) {
      const int x = 150 + (k % 5) * 110, y = 180 + (k / 5) * 180;
      outlines.push_back(QRect(QPoint(x, y), QPoint(x + 40, y + 40)));
    }
    // The outlines as rectangle elements in black, drawn by the screen renderer.
    freedata::Store& st = freedata::FreeDataStore;
    for (const QRect& r : outlines) {
      freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
      e = freedata::BlankElement();
      e.Kind = 3;
      e.X1 = r.left() * 10, e.Y1 = r.top() * 10, e.X2 = r.right() * 10, e.Y2 = r.bottom() * 10;
      e.Layer = 1;
    }
    base = st.ElementCount[1];
  }
  ~RegionSheet() {
    freedata::FreeDataStore.ElementCount[1] = 1;
    block::TargetCanvases.Sheet[1] = nullptr;
  }
};

void BM_TraceRegion(benchmark::State& state) {
  RegionSheet sheet;
  // The run stays in front: the drawing order's snapshot files are not
  // part of the trace.
  freeinput::Free.ShiftHeld = true;
  int64_t points = 0;
  for (auto _ : state) {
    freeinput::InputState& in = freeinput::Input;
    in.HoleHatchingMode = 1;
    in.RegionPointX[0] = 1200, in.RegionPointY[0] = 1500;
    for (int k = 0; k < 10; ++k) {
      in.RegionPointX[static_cast<size_t>(k + 1)] = (150 + (k % 5) * 110 + 20) * 10;
      in.RegionPointY[static_cast<size_t>(k + 1)] = (180 + (k / 5) * 180 + 20) * 10;
    }
    freepaint::TraceClosedRegion(1);
    points = freedata::FreeDataStore.ElementCount[1] - sheet.base + 1;
    freedata::FreeDataStore.ElementCount[1] = sheet.base;
    undo::UndoStore.UndoTop = undo::UndoStore.RedoLimit = 1;
  }
  state.counters["run_elements"] = static_cast<double>(points - 1);
  freeinput::Free.ShiftHeld = false;
}

void BM_SheetRepaint(benchmark::State& state) {
  RegionSheet sheet;
  for (auto _ : state) {
    block::RepaintSheet(1, kH, kW);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
}

#define KORVAL_CASE(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true)
KORVAL_CASE(BM_HatchZoom1);
KORVAL_CASE(BM_HatchZoom10);
KORVAL_CASE(BM_HatchZoom100);
KORVAL_CASE(BM_ImageFill);
KORVAL_CASE(BM_TraceRegion);
KORVAL_CASE(BM_SheetRepaint);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The region trace is read against the sheet's repaint.
  benchturn::RunInTurn(argc, argv);
  return 0;
}
