// Repaint of a sheet of 500,000 mixed Free Mode elements (lines, boxes,
// circles, arcs, characters, polylines of 5 vertices, 1% walls, 1% hatched
// rectangles) into a 1920 x 1080 window, (a) at the zoom that shows the
// whole sheet and (b) zoomed in so that about 1% of it is visible, against
// the Block Mode repaint of an empty sheet; and one solid fill of the
// image through the canvas against QImage::fill. Goals: (b) at most 3 x the
// empty repaint, (a) at most 100 ns per element, the canvas fill at most
// 2 x QImage::fill. BM_FreeRepaintZoomedNearOnly draws the elements of (b)
// that are near the window with nothing else on the sheet: what is left of
// (b) when no time goes to the elements out of sight;
// BM_RepaintInTurnZoomedAndNearOnly repaints the two in turn and gives
// their ratio as both see the same moment of the machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QApplication>
#include <QImage>

#include "free_mix.h"
#include "in_turn.h"
#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/render/element_render.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "repetitions.h"

namespace {

const int kElements = benchreps::Size(500000, 50000);
using benchmix::kSheetH;
using benchmix::kSheetW;

// The window's backing image, kept across the repetitions and the cases as
// a sheet window keeps its own: each case draws into the same memory.
gdi::ImageCanvas& WindowImage() {
  static gdi::ImageCanvas image{1920, 1080};
  return image;
}

struct Sheet {
  gdi::ImageCanvas& canvas = WindowImage();
  explicit Sheet(bool filled) {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMaxFreeDataLimit);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    block::InitBlockGrids();
    sheets::Doc(1).LayerVisible.fill(1);
    freedata::Store& st = freedata::FreeDataStore;
    st.ElementCount[1] = 1;
    if (filled) Fill();
    block::TargetCanvases.Sheet[1] = &canvas;
  }
  void View(int zoom, int originX, int originY, int surface = 1) {
    sheets::SheetView& v = sheets::View(surface);
    v.ZoomDivisor = zoom;
    v.BlockPixels = std::max(1, 1200 / zoom);
    v.OriginX = originX;
    v.OriginY = originY;
    v.ScrollColumn = originX / 1200;
    v.ScrollRow = originY / 1200;
    v.ClientWidth = 1920;
    v.ClientHeight = 1080;
  }
  static void Fill() { benchmix::FillFreeMix(kElements); }
};

void Repaint(benchmark::State& state, Sheet& sheet) {
  // The sheet as the program has it once its window has been painted: the
  // first repaint after a fill builds the element index, which is the
  // open's cost, not the repaint's, and would otherwise be shared out over
  // the iterations of each trial.
  block::RepaintSheet(1, 1080, 1920);
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1] - 1;
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(freedata::FreeDataStore.ElementCount[1] - 1), benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}

void BM_FreeRepaintFullView(benchmark::State& state) {
  Sheet sheet(true);
  sheet.View(101, 0, 0);  // the whole sheet in 1920 pixels
  Repaint(state, sheet);
}
BENCHMARK(BM_FreeRepaintFullView)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_FreeRepaintZoomed(benchmark::State& state) {
  Sheet sheet(true);
  sheet.View(10, kSheetW / 2, kSheetH / 2);  // a tenth of each side: 1% of the sheet
  Repaint(state, sheet);
}
BENCHMARK(BM_FreeRepaintZoomed)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

// The floor under (b): the same view of a sheet that holds only the
// elements whose box meets the window (chains whole), so that hardly
// anything is culled and drawing is what is left.
// Surface `to` gets the elements of surface 1 near the zoomed window, in
// their order (to may be 1 itself: the rest is dropped).
void KeepNearRows(int to) {
  freedata::Store& st = freedata::FreeDataStore;
  const int64_t l = kSheetW / 2, t = kSheetH / 2, r = l + 1921 * 10, b = t + 1081 * 10;
  const int count = st.ElementCount[1];
  int out = 1;
  for (int i = 1; i < count;) {
    const freedata::FreeDataElement& e = st.At(1, i);
    const bool chain = e.Kind == 7;
    const int n = chain ? e.Param2 : 1;
    int64_t x0 = std::min(e.X1, e.X2), x1 = std::max(e.X1, e.X2), y0 = std::min(e.Y1, e.Y2), y1 = std::max(e.Y1, e.Y2);
    if (chain) {
      x0 = x1 = e.X1;
      y0 = y1 = e.Y1;
      for (int k = 1; k < n; ++k) {
        const freedata::FreeDataElement& q = st.At(1, i + k);
        x0 = std::min<int64_t>(x0, q.X1), x1 = std::max<int64_t>(x1, q.X1);
        y0 = std::min<int64_t>(y0, q.Y1), y1 = std::max<int64_t>(y1, q.Y1);
      }
    }
    if (x1 >= l && x0 <= r && y1 >= t && y0 <= b)
      for (int k = 0; k < n; ++k) st.At(to, out++) = st.At(1, i + k);
    i += n;
  }
  st.ElementCount[to] = out;
}

void BM_FreeRepaintZoomedNearOnly(benchmark::State& state) {
  Sheet sheet(true);
  sheet.View(10, kSheetW / 2, kSheetH / 2);
  KeepNearRows(1);
  Repaint(state, sheet);
}
BENCHMARK(BM_FreeRepaintZoomedNearOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

// The two above in turn, one repaint each per iteration: the whole sheet
// on surface 1, its near elements alone on surface 2. Both terms then see
// the same machine (a shared machine's memory traffic moves a repaint by
// half its time from one second to the next); "ratio" is the zoomed
// repaints' time over the near-only ones'.
void BM_RepaintInTurnZoomedAndNearOnly(benchmark::State& state) {
  Sheet sheet(true);
  sheet.View(10, kSheetW / 2, kSheetH / 2);
  gdi::ImageCanvas nearCanvas{1920, 1080};
  sheets::Doc(2).LayerVisible.fill(1);
  sheet.View(10, kSheetW / 2, kSheetH / 2, 2);
  KeepNearRows(2);
  block::TargetCanvases.Sheet[2] = &nearCanvas;
  block::RepaintSheet(1, 1080, 1920);  // the index built, as in Repaint
  block::RepaintSheet(2, 1080, 1920);
  using Clock = std::chrono::steady_clock;
  Clock::duration zoomed{}, nearOnly{};
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    block::RepaintSheet(1, 1080, 1920);
    const Clock::time_point t1 = Clock::now();
    block::RepaintSheet(2, 1080, 1920);
    nearOnly += Clock::now() - t1;
    zoomed += t1 - t0;
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
    benchmark::DoNotOptimize(nearCanvas.GetPixel(5, 5));
  }
  state.counters["ratio"] = std::chrono::duration<double>(zoomed).count() / std::chrono::duration<double>(nearOnly).count();
  block::TargetCanvases.Sheet[2] = nullptr;
  freedata::FreeDataStore.ElementCount[2] = 1;
}
BENCHMARK(BM_RepaintInTurnZoomedAndNearOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_EmptySheetRepaint(benchmark::State& state) {
  Sheet sheet(false);
  sheet.View(10, kSheetW / 2, kSheetH / 2);
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
}
BENCHMARK(BM_EmptySheetRepaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_CanvasFill(benchmark::State& state) {
  gdi::ImageCanvas c(1920, 1080);
  c.SetPen(gdi::Pen{0xFFFFFF, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrush(gdi::Brush{0x80FF80, gdi::BrushStyle::Solid, {}});
  for (auto _ : state) {
    c.Rectangle(0, 0, 1920, 1080);
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
}
BENCHMARK(BM_CanvasFill)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_QImageFill(benchmark::State& state) {
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(qRgb(128, 255, 128));
    benchmark::DoNotOptimize(img.constBits()[5]);
  }
}
BENCHMARK(BM_QImageFill)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The zoomed repaint is read against its floor, the canvas fill against
  // QImage::fill.
  benchturn::RunInTurn(argc, argv);
  return 0;
}
