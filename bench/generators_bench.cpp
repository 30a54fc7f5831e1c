// The generators. Yardstick BM_RepaintChartSheet: the repaint of a finished
// JEA-format coordination chart (15 relay rows) into a 1920 x 1080 sheet
// window. Goals (ratios within one run): BM_MakeOcrChart15 (a new chart of
// 15 rows, every element appended and drawn) at most 3 x the yardstick,
// BM_BuildGridLines50x50 (the grid-line wizard with 50 X and 50 Y lines,
// symbols and dimensions on both sides) at most 3 x, BM_MakeTitleBlock11
// (title block pattern 1-1 on an A3 sheet) at most 1 x,
// BM_DrawGroundingWires300 (300 devices beside 10,000 other elements) at
// most 3 x. Real time, medians.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "block/block_hooks.h"
#include "block/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/geometry/geometry_hooks.h"
#include "free/edit/selection_move.h"
#include "free/render/element_render.h"
#include "app/hooks.h"
#include "generators/chart/ocr_chart.h"
#include "generators/generator_state.h"
#include "generators/grounding/grounding.h"
#include "generators/grounding_routers.h"
#include "generators/templates/title_blocks.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "sheets/sheet_controller.h"
#include "model/undo_store.h"
#include "text/free_text.h"

namespace {

struct Sheet {
  gdi::ImageCanvas canvas{1920, 1080};
  Sheet() {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    if (freedata::TextTable.used.empty()) freedata::InitTextTable();
    if (undo::UndoStore.Capacity() == 0) undo::AllocateUndoStore(freedata::kMinFreeData);
    block::InitBlockGrids();
    block::Hook.DrawFreeElements = freerender::DrawFreeElements;
    block::Hook.DrawFreeElement = freerender::DrawFreeElement;
    freegeom::Hook.DrawFreeElement = freerender::DrawFreeElement;
    freegeom::Hook.MeasureFreeText = text::MeasureFreeText;
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 40;
    v.BlockPixels = 30;
    v.OriginX = v.OriginY = 0;
    v.ClientWidth = 1920;
    v.ClientHeight = 1080;
    block::TargetCanvases.Sheet[1] = &canvas;
    sheets::CurrentSurface() = 1;
    Clear();
  }
  ~Sheet() {
    block::TargetCanvases.Sheet[1] = nullptr;
  }
  static void Clear() {
    freedata::FreeDataStore.ElementCount[1] = 1;
    for (int t = 0; t <= freedata::LastTextSlot; ++t) freedata::TextTable.Used(t, 1) = 0;
    undo::UndoStore.UndoTop = undo::UndoStore.RedoLimit = 1;
  }
};

// Fifteen relays of a 6.6 kV plant: inverse-time curves with five times,
// every third with an instantaneous element.
void FillTable(bool jea) {
  generators::OcrChartData& c = generators::Chart(1);
  c = generators::OcrChartData{};
  c.OcrJeaFormat = jea ? 1 : 0;
  for (int r = 1; r <= generators::kOcrRows; ++r) {
    c.OcrCircuitName[static_cast<size_t>(r)] = "F" + std::to_string(r);
    c.OcrRelayType[static_cast<size_t>(r)] = "OCR-" + std::to_string(r);
    c.Value(3, r) = 6600;
    c.Value(4, r) = 20000 + 10000 * r;
    c.Value(5, r) = 3000 + 500 * (r % 4);
    c.Value(6, r) = 5000;
    if (r % 3 == 0) c.Value(7, r) = 40000, c.Value(8, r) = 50;
    static constexpr int kTimes[8] = {10000, 5000, 2800, 2000, 1700, 0, 1300, 1000};
    for (int k = 0; k < 8; ++k) c.Value(9 + k, r) = kTimes[k];
    c.OcrRowColor[static_cast<size_t>(r - 1)] = 0x0000FF * (r % 2);
  }
}

void BM_RepaintChartSheet(benchmark::State& state) {
  Sheet sheet;
  FillTable(true);
  generators::DrawNewOcrChart(1);
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1] - 1;
}
BENCHMARK(BM_RepaintChartSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MakeOcrChart15(benchmark::State& state) {
  Sheet sheet;
  FillTable(true);
  for (auto _ : state) {
    state.PauseTiming();
    Sheet::Clear();
    state.ResumeTiming();
    generators::DrawNewOcrChart(1);
    benchmark::DoNotOptimize(freedata::FreeDataStore.ElementCount[1]);
  }
}
BENCHMARK(BM_MakeOcrChart15)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A sheet of 300 devices (disconnectors, breakers, CTs and VTs in a
// 20 x 15 lattice) beside 10,000 other elements; every run starts from the
// same sheet.
struct GroundingSheet : Sheet {
  int base = 0;
  GroundingSheet() {
    generators::InstallGroundingRouters();
    generators::GroundingWindows.InsertBlockColumn = sheets::InsertBlockColumn;
    app::Hook.MoveCopySelection = [](int s, int x, int y) { freeedit::MoveCopySelection(s, x, y); };
    freedata::Store& st = freedata::FreeDataStore;
    for (int k = 0; k < 10000; ++k) {
      freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
      e = freedata::BlankElement();
      e.Kind = static_cast<uint8_t>(k % 3 == 0 ? 3 : 1);
      e.X1 = (k * 37) % 190000, e.Y1 = (k * 53) % 134000;
      e.X2 = e.X1 + 1200, e.Y2 = k % 3 == 0 ? e.Y1 + 600 : e.Y1;
      e.WidthIndex = 2;
    }
    base = st.ElementCount[1];
    Reset();
  }
  ~GroundingSheet() {
    generators::GroundingWindows = generators::GroundingHooks{};
    app::Hook.MoveCopySelection = nullptr;
  }
  void Reset() {
    block::InitBlockGrids();
    static constexpr int kParts[4] = {1, 2, 273, 249};
    int n = 0;
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 15; ++j, ++n)
        block::BlockGrid().Cell(1, 0, 4 + 6 * i, 2 + 7 * j).Part = static_cast<uint16_t>(kParts[n % 4]);
    block::FindUsedBlockExtent(1);
    freedata::FreeDataStore.ElementCount[1] = base;
    undo::UndoStore.UndoTop = undo::UndoStore.RedoLimit = 1;
    app::Live.GroundingWiresDrawn = false;
  }
};

void BM_DrawGroundingWires300(benchmark::State& state) {
  GroundingSheet sheet;
  for (auto _ : state) {
    state.PauseTiming();
    sheet.Reset();
    state.ResumeTiming();
    generators::DrawGroundingWires();
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1] - sheet.base;
}
BENCHMARK(BM_DrawGroundingWires300)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Pattern 1-1 on an A3 landscape sheet at print ratio 100.
void BM_MakeTitleBlock11(benchmark::State& state) {
  Sheet sheet;
  sheets::Doc(1).PageWidth = 8260, sheets::Doc(1).PageHeight = 5841;  // A3 landscape
  sheets::Doc(1).PrintRatio = 100;
  sheets::Surfaces.PrinterScale = 1967;
  for (auto _ : state) {
    state.PauseTiming();
    Sheet::Clear();
    state.ResumeTiming();
    generators::MakeTitleBlock(11);
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1] - 1;
}
BENCHMARK(BM_MakeTitleBlock11)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
