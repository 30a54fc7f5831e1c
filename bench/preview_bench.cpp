// The print view over the sheet of print_sheet.h (100,000 mixed elements,
// A3 at 600 dpi) drawn by DrawFreeElementPreview into the print view's page
// image at f = 1.0 and f = 3.0, and the layer overview of 16 panels (each
// element in the panel of its layer), against the sheet window repaint of
// the same sheet at the zoom that shows all of it in 1920 x 1080. Goals
// (ratios within one run): BM_PreviewSheetF10 and BM_PreviewSheetF30 at
// most 1.5 x BM_ScreenRepaintSameSheet, BM_LayerOverview16 at most 2 x.
// ns per element.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cmath>

#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/render/element_render.h"
#include "model/block_grid.h"
#include "parts/part_draw.h"
#include "print/preview_render.h"
#include "print_sheet.h"
#include "repetitions.h"

namespace {

void PerElement(benchmark::State& state) {
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(freedata::FreeDataStore.ElementCount[1] - 1),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The print view's page at factor f: printer scale / f preview units, the
// page 10 pixels in and 35 down as the view lays it out.
void PreviewSheet(benchmark::State& state, double f) {
  printbench::BuildSheet();
  parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY =
      static_cast<int>(std::lround(printbench::kPrinterScale / f));
  parts::PrintMapping.PreviewOffsetX = 10;
  parts::PrintMapping.PreviewOffsetY = 35;
  parts::PrintMapping.PrinterColorMode = 2;
  const int w = static_cast<int>(printbench::kPageW / 10 / f) + 30, h = static_cast<int>(printbench::kPageH / 10 / f) + 75;
  gdi::ImageCanvas canvas(w, h);
  parts::TargetCanvases.PrintView = &canvas;
  const int count = freedata::FreeDataStore.ElementCount[1];
  for (auto _ : state) {
    canvas.SetPenColor(0);
    canvas.SetPenWidth(1);
    canvas.SetBrushStyle(gdi::BrushStyle::Clear);
    for (int i = 1; i < count; ++i) printrender::DrawFreeElementPreview(i, 1);
    benchmark::DoNotOptimize(canvas.GetPixel(5, 5));
  }
  parts::TargetCanvases.PrintView = nullptr;
  PerElement(state);
}

void BM_PreviewSheetF10(benchmark::State& state) { PreviewSheet(state, 1.0); }
BENCHMARK(BM_PreviewSheetF10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

void BM_PreviewSheetF30(benchmark::State& state) { PreviewSheet(state, 3.0); }
BENCHMARK(BM_PreviewSheetF30)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

// Sixteen panels of 4 x 4 in a 1920 x 1080 overview: each element is drawn
// in the panel of its layer at the panel's scale.
void BM_LayerOverview16(benchmark::State& state) {
  printbench::BuildSheet();
  constexpr int kPanelW = 1920 / 4, kPanelH = 1080 / 4;
  const double k = std::max(static_cast<double>(printbench::kPageW) / 10 / kPanelW,
                            static_cast<double>(printbench::kPageH) / 10 / kPanelH);
  parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY =
      static_cast<int>(std::lround(printbench::kPrinterScale / k));
  parts::PrintMapping.PrinterColorMode = 2;
  gdi::ImageCanvas canvas(1920, 1080);
  parts::TargetCanvases.PrintView = &canvas;
  freedata::Store& st = freedata::FreeDataStore;
  const int count = st.ElementCount[1];
  for (auto _ : state) {
    for (int i = 1; i < count; ++i) {
      const int panel = st.At(1, i).Layer - 1;
      parts::PrintMapping.PreviewOffsetX = (panel % 4) * kPanelW;
      parts::PrintMapping.PreviewOffsetY = (panel / 4) * kPanelH;
      printrender::DrawFreeElementPreview(i, 1);
    }
    benchmark::DoNotOptimize(canvas.GetPixel(5, 5));
  }
  parts::TargetCanvases.PrintView = nullptr;
  PerElement(state);
}
BENCHMARK(BM_LayerOverview16)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

void BM_ScreenRepaintSameSheet(benchmark::State& state) {
  printbench::BuildSheet();
  block::InitBlockGrids();
  gdi::ImageCanvas canvas(1920, 1080);
  block::TargetCanvases.Sheet[1] = &canvas;
  sheets::SheetView& v = sheets::View(1);
  // The whole sheet in 1080 rows.
  v.ZoomDivisor = printbench::kSheetH / 1080 + 1;
  v.BlockPixels = std::max(1, 1200 / v.ZoomDivisor);
  v.OriginX = v.OriginY = 0;
  v.ScrollColumn = v.ScrollRow = 0;
  v.ClientWidth = 1920;
  v.ClientHeight = 1080;
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(canvas.GetPixel(5, 5));
  }
  block::TargetCanvases.Sheet[1] = nullptr;
  PerElement(state);
}
BENCHMARK(BM_ScreenRepaintSameSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
