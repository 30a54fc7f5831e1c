// The building drawings. Yardstick BM_RepaintFloorPlanSheet: the repaint of
// a floor plan (a 6 x 4 grid of rooms: 58 outlined walls, 35 filled
// columns) into a 1920 x 1080 sheet window at zoom 40. Goal (ratio within
// one run): BM_HatchWallsAndColumns (two-line hatch of the whole window,
// every wall selected) at most 8 x. Real time, medians.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "block/block_hooks.h"
#include "block/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/geometry/geometry_hooks.h"
#include "free/render/element_render.h"
#include "generators/building/wall_hatch.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "platform/message_box.h"

namespace {

// Both cases below share one of these. Its constructor prepares the global stores, view and canvas
// table before Build() fills surface 1, and Reset() brings the sheet back to the bare plan between
// runs.
struct FloorPlan {
  gdi::ImageCanvas canvas{1920, 1080};
  // The next free row, not the number of elements: rows start at 1, so 1 means empty, and after
  // Build() it is 94 for 58 walls and 35 columns.
  int planCount = 1;
  FloorPlan() {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    if (freedata::TextTable.used.empty()) freedata::InitTextTable();
    if (undo::UndoStore.Capacity() == 0) undo::AllocateUndoStore(freedata::kMinFreeData);
    block::InitBlockGrids();
    // Set before the first repaint or hatch, so that block and geometry code draw free elements
    // through the real renderer.
    block::Hook.DrawFreeElements = freerender::DrawFreeElements;
    block::Hook.DrawFreeElement = freerender::DrawFreeElement;
    freegeom::Hook.DrawFreeElement = freerender::DrawFreeElement;
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::SheetView& v = sheets::View(1);
    // At 40 sheet units to the pixel the window covers 76,800 x 43,200 units. The plan's full
    // width fits, but its lowest row of walls, at y = 50,400, lies below the window.
    v.ZoomDivisor = 40;
    v.BlockPixels = 30;
    v.OriginX = v.OriginY = 0;
    v.ClientWidth = 1920;
    v.ClientHeight = 1080;
    block::TargetCanvases.Sheet[1] = &canvas;
    sheets::CurrentSurface() = 1;
    freeinput::FreeModeFlag = 1;
    Build();
  }
  // The table holds a plain pointer to a member, which must not outlive this object.
  ~FloorPlan() { block::TargetCanvases.Sheet[1] = nullptr; }

  // Blanks the row before filling it, so nothing of an earlier element stays, and returns its
  // index for the caller to set the Params.
  int Add(int kind, int x1, int y1, int x2, int y2) {
    freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, planCount++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 4;
    e.Color = 1;
    freedata::FreeDataStore.ElementCount[1] = planCount;
    return planCount - 1;
  }
  // Rooms of 12,000 x 12,000 sheet units (a 3.6 m grid at 1/30), walls
  // 150 mm thick, columns of 400 mm at the crossings.
  void Build() {
    constexpr int kRoom = 12000, kX0 = 2400, kY0 = 2400, kHalf = 300, kColumn = 800;
    // Horizontal walls, 5 lines of 6 spans: r = 1, c = 2 runs from (26400, 14400) to (38400,
    // 14400).
    for (int r = 0; r <= 4; ++r) {
      for (int c = 0; c < 6; ++c) {
        const int i = Add(2, kX0 + c * kRoom, kY0 + r * kRoom, kX0 + (c + 1) * kRoom, kY0 + r * kRoom);
        freedata::FreeDataStore.At(1, i).Param1 = 1;
        freedata::FreeDataStore.At(1, i).Param2 = kHalf;
      }
    }
    for (int c = 0; c <= 6; ++c)
      for (int r = 0; r < 4; ++r) {
        const int i = Add(2, kX0 + c * kRoom, kY0 + r * kRoom, kX0 + c * kRoom, kY0 + (r + 1) * kRoom);
        freedata::FreeDataStore.At(1, i).Param1 = 1;
        freedata::FreeDataStore.At(1, i).Param2 = kHalf;
      }
    // Columns are centred on the crossings: the first spans 2000 to 2800 around 2400.
    for (int c = 0; c <= 6; ++c)
      for (int r = 0; r <= 4; ++r) {
        const int x = kX0 + c * kRoom - kColumn / 2, y = kY0 + r * kRoom - kColumn / 2;
        const int i = Add(103, x, y, x + kColumn, y + kColumn);
        freedata::FreeDataStore.At(1, i).Param1 = 0x808080;
        freedata::FreeDataStore.At(1, i).Param3 = 11;
      }
  }
  // The plan alone, its walls selected, the window selection over the window.
  void Reset() {
    // Lowering the count drops whatever a hatch appended behind the plan; the rows themselves are
    // not wiped.
    freedata::FreeDataStore.ElementCount[1] = planCount;
    // Columns are marked along with the walls, which makes the selected count 93.
    for (int i = 1; i < planCount; ++i) freedata::FreeDataStore.At(1, i).State = 1;
    freeinput::Free.SelectedCount = planCount - 1;
    freeinput::Free.WindowSelectRect = {0, 1920 * 40, 0, 1080 * 40};
    undo::UndoStore.UndoTop = undo::UndoStore.RedoLimit = 1;
  }
};

// Built on the first call, outside the timed loops, and kept until exit.
FloorPlan& Plan() {
  static FloorPlan plan;
  return plan;
}

void BM_RepaintFloorPlanSheet(benchmark::State& state) {
  FloorPlan& p = Plan();
  p.Reset();
  // Reset() marks every element selected; the yardstick is the plan drawn unselected.
  for (int i = 1; i < p.planCount; ++i) freedata::FreeDataStore.At(1, i).State = 0;
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(p.canvas.GetPixel(5, 5));
  }
}
BENCHMARK(BM_RepaintFloorPlanSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HatchWallsAndColumns(benchmark::State& state) {
  FloorPlan& p = Plan();
  // Answers every message request with Ok, so no run waits for a user.
  plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
  int64_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Without this each pass would hatch a sheet that still holds the previous pass's lines.
    p.Reset();
    state.ResumeTiming();
    generators::HatchWallsAndColumns(2);
    lines = freedata::FreeDataStore.ElementCount[1] - p.planCount;
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_HatchWallsAndColumns)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform while QApplication is constructed, so this has to come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  return 0;
}
