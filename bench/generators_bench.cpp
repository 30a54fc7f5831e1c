// The generators. Yardstick BM_RepaintChartSheet: the repaint of a finished
// JEA-format coordination chart (15 relay rows) into a 1920 x 1080 sheet
// window. Goals (ratios within one run): BM_MakeOcrChart15 (a new chart of
// 15 rows, every element appended and drawn) at most 3 x the yardstick,
// BM_BuildGridLines50x50 (the grid-line wizard with 50 X and 50 Y lines,
// symbols and dimensions on both sides) at most 3 x, BM_HatchWallsAndColumns
// (the two-line hatch of a floor plan, every wall selected, the window
// selection over the whole window) at most 8 x, BM_MakeTitleBlock11 (title
// block pattern 1-1 on an A3 sheet) at most 1 x, BM_DrawGroundingWires300
// (300 devices beside 10,000 other elements) at most 3 x. Real time, medians.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "in_turn.h"
#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/edit/selection_move.h"
#include "free/render/element_render.h"
#include "generators/building/wall_hatch.h"
#include "generators/building/grid_lines.h"
#include "generators/chart/ocr_chart.h"
#include "model/generator_state.h"
#include "generators/grounding/grounding.h"
#include "block/grounding_routers.h"
#include "generators/templates/title_blocks.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "sheets/sheet_controller.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "text/free_text.h"
#include "repetitions.h"

namespace {

struct Sheet {
  gdi::ImageCanvas canvas{1920, 1080};
  Sheet() {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    if (freedata::TextTable.used.empty()) freedata::InitTextTable();
    if (undo::UndoStore.Capacity() == 0) undo::AllocateUndoStore(freedata::kMinFreeData);
    block::InitBlockGrids();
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
  // Names built by appending (a concatenation here trips a false warning of the compiler).
  auto name = [](const char* head, int n) { return std::string(head).append(std::to_string(n)); };
  for (int r = 1; r <= generators::kOcrRows; ++r) {
    c.OcrCircuitName[static_cast<size_t>(r)] = name("F", r);
    c.OcrRelayType[static_cast<size_t>(r)] = name("OCR-", r);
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
BENCHMARK(BM_RepaintChartSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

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
BENCHMARK(BM_MakeOcrChart15)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

// A floor plan of 6 x 4 rooms of 12,000 sheet units: 58 outlined walls of
// 600 units, 35 filled columns of 800 at the crossings. Returns the count.
int BuildFloorPlan() {
  freedata::Store& st = freedata::FreeDataStore;
  int n = 1;
  auto add = [&](int kind, int x1, int y1, int x2, int y2) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = st.At(1, n++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 4;
    e.Color = 1;
    return e;
  };
  constexpr int kRoom = 12000, k0 = 2400, kHalf = 300, kColumn = 800;
  for (int r = 0; r <= 4; ++r)
    for (int c = 0; c < 6; ++c) {
      freedata::FreeDataElement& e = add(2, k0 + c * kRoom, k0 + r * kRoom, k0 + (c + 1) * kRoom, k0 + r * kRoom);
      e.Param1 = 1, e.Param2 = kHalf;
    }
  for (int c = 0; c <= 6; ++c)
    for (int r = 0; r < 4; ++r) {
      freedata::FreeDataElement& e = add(2, k0 + c * kRoom, k0 + r * kRoom, k0 + c * kRoom, k0 + (r + 1) * kRoom);
      e.Param1 = 1, e.Param2 = kHalf;
    }
  for (int c = 0; c <= 6; ++c)
    for (int r = 0; r <= 4; ++r) {
      const int x = k0 + c * kRoom - kColumn / 2, y = k0 + r * kRoom - kColumn / 2;
      freedata::FreeDataElement& e = add(103, x, y, x + kColumn, y + kColumn);
      e.Param1 = 0x808080, e.Param3 = 11;
    }
  st.ElementCount[1] = n;
  return n;
}

void BM_HatchWallsAndColumns(benchmark::State& state) {
  Sheet sheet;
  plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
  const int plan = BuildFloorPlan();
  int64_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    freedata::FreeDataStore.ElementCount[1] = plan;
    for (int i = 1; i < plan; ++i) freedata::FreeDataStore.At(1, i).State = 1;
    freeinput::Free.SelectedCount = plan - 1;
    freeinput::Free.WindowSelectRect = {0, 1920 * 40, 0, 1080 * 40};
    undo::UndoStore.UndoTop = undo::UndoStore.RedoLimit = 1;
    state.ResumeTiming();
    generators::HatchWallsAndColumns(2);
    lines = freedata::FreeDataStore.ElementCount[1] - plan;
  }
  state.counters["lines"] = static_cast<double>(lines);
  plat::SetMessageResponder({});
}
BENCHMARK(BM_HatchWallsAndColumns)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);
// Fifty X and fifty Y lines 1 m apart at 1:100, symbols and dimensions on
// both sides of each axis.
void BM_BuildGridLines50x50(benchmark::State& state) {
  Sheet sheet;
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).ScaleDenominator = 100;
  generators::GridLineWizard& w = generators::Generators.GridLines;
  w = generators::GridLineWizard{};
  w.GridSymbolPosX = w.GridSymbolPosY = w.GridDimPosX = w.GridDimPosY = 2;
  generators::GridTable t;
  for (size_t i = 0; i < generators::kGridTableRows; ++i) {
    t.posX[i] = t.posY[i] = std::to_string(1000 * i);
    t.symX[i] = std::string("X").append(std::to_string(i + 1));
    t.symY[i] = std::string("Y").append(std::to_string(i + 1));
  }
  std::string message;
  for (auto _ : state) {
    state.PauseTiming();
    Sheet::Clear();
    state.ResumeTiming();
    if (!generators::BuildGridLines(1, t, message)) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(freedata::FreeDataStore.ElementCount[1]);
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1] - 1;
}
BENCHMARK(BM_BuildGridLines50x50)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);


// A sheet of 300 devices (disconnectors, breakers, CTs and VTs in a
// 20 x 15 lattice) beside 10,000 other elements; every run starts from the
// same sheet.
struct GroundingSheet : Sheet {
  int base = 0;
  GroundingSheet() {
    generators::InstallGroundingRouters();
    generators::GroundingWindows.InsertBlockColumn = sheets::InsertBlockColumn;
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
BENCHMARK(BM_DrawGroundingWires300)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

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
BENCHMARK(BM_MakeTitleBlock11)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wall and column hatching is read against the chart sheet's repaint.
  benchturn::RunInTurn(argc, argv);
  return 0;
}
