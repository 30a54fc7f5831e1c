// One mouse move of the move ghost of 200 selected elements and of the
// group ghost of a group of 10,000 members (the ghost erased at the old
// point and drawn at the new one) on a sheet of 200,000 elements, against
// one Block Mode repaint of the window. Goal: a mouse move within one frame
// (16 ms) for both.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>

#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/ghost/group_ghost.h"
#include "free/ghost/move_ghost.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "repetitions.h"

namespace {

constexpr int kElements = 200000;

struct Sheet {
  gdi::ImageCanvas canvas{1920, 1080};
  explicit Sheet(int selected, int state) {
    if (!freedata::FreeDataStore.Allocated() || freedata::FreeDataStore.MaxFreeData < kElements + 10)
      freedata::AllocateStore(kElements + 10);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    block::InitBlockGrids();
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 10;
    v.BlockPixels = 120;
    v.ClientWidth = 1920;
    v.ClientHeight = 1080;
    sheets::Doc(1).LayerVisible.fill(1);
    block::TargetCanvases.Sheet[1] = &canvas;
    freedata::Store& st = freedata::FreeDataStore;
    st.ElementCount[1] = 1;
    // Lines, boxes and circles over a sheet of 16 x 11 windows; every
    // (kElements / selected)-th one selected.
    const int step = kElements / selected;
    for (int i = 1; i <= kElements; ++i) {
      freedata::FreeDataElement& e = st.At(1, i);
      e = freedata::BlankElement();
      const int kinds[] = {2, 3, 10};
      e.Kind = static_cast<uint8_t>(kinds[i % 3]);
      // In 64 bits: i * 104729 passes INT_MAX at i = 20,506. An int
      // overflow is undefined, so the optimiser took the loop to end before
      // it, dropped the end test, and the loop wrote on past the rows.
      e.X1 = static_cast<int32_t>(int64_t{i} * 7919 % 300000);
      e.Y1 = static_cast<int32_t>(int64_t{i} * 104729 % 200000);
      e.X2 = e.X1 + 800 + i % 1500;
      e.Y2 = e.Y1 + 500 + i % 900;
      e.WidthIndex = 4;
      e.State = static_cast<int8_t>(i % step == 0 ? state : 0);
      st.ElementCount[1] = i + 1;
    }
    freeinput::FreeModeFlag = 1;
    freeinput::Free.SelectionState = 3;
    freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
    mv.SourceSurface = mv.TargetSurface = 1;
    freeedit::SelectionBounds(1, freeedit::kElementsOnly);
    mv.FromX = mv.FromY = 50000;
  }
};

void BM_MoveGhost200(benchmark::State& state) {
  Sheet sheet(200, 1);
  freeghost::ForgetMoveGhostRows();
  int x = 500, y = 300;
  freeghost::DrawMoveGhost(1, x, y);
  for (auto _ : state) {
    freeghost::DrawMoveGhost(1, x, y);  // erase
    x = x == 500 ? 503 : 500;
    y = y == 300 ? 302 : 300;
    freeghost::DrawMoveGhost(1, x, y);  // draw
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
}
BENCHMARK(BM_MoveGhost200)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_GroupGhost10000(benchmark::State& state) {
  Sheet sheet(10000, 2);
  freedata::TPdata& g = freedata::GroupTable.At(1, 1);
  g.MinX = 0, g.MinY = 0, g.MaxX = 302300, g.MaxY = 201400;
  g.State = 1;
  g.Chain = "001";
  freeedit::Edit.CornerDragGroup = 1;
  freeinput::Free.DragMode = 3;
  freeghost::ForgetGroupGhostRows();
  int x = 1700, y = 1000;
  freeghost::DrawGroupGhost(1, x, y);
  for (auto _ : state) {
    freeghost::DrawGroupGhost(1, x, y);
    x = x == 1700 ? 1703 : 1700;
    freeghost::DrawGroupGhost(1, x, y);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
}
BENCHMARK(BM_GroupGhost10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_WindowRepaint(benchmark::State& state) {
  Sheet sheet(200, 1);
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
