// Full repaint of a sheet whose 160 x 112 blocks all hold a part on level 0
// (the library parts of group A page 1, turned and shifted in turn)
// with block text in every tenth cell, into a 1920 x 1080 backing image at zoom
// divisor 10, beside one fill of that image. Goal: at most 16 ms and at most
// 20 times the fill.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "in_turn.h"

#include "model/live_settings.h"
#include "model/block_grid.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "repetitions.h"

namespace {

struct Sheet {
  gdi::ImageCanvas canvas{1920, 1080};
  Sheet() {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    block::InitBlockGrids();
    block::Grid& g = block::BlockGrid();
    int n = 0;
    for (int r = 0; r < block::LastBlockRow; ++r)
      for (int c = 0; c < block::LastBlockColumn; ++c, ++n) {
        g.Cell(1, 0, c, r) = {static_cast<uint16_t>(1 + n % 80), static_cast<uint8_t>(n % 8), static_cast<uint8_t>(n % 25)};
        if (n % 10 == 0) {
          block::CellText& t = g.Text(1, c, r);
          const char* s = "AB@12CD!34ef?56";
          std::copy(s, s + 15, t.begin());
        }
      }
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 10;
    v.BlockPixels = 120;
    v.ClientWidth = 1920;
    v.ClientHeight = 1080;
    sheets::Doc(1).LayerVisible.fill(1);
    app::Live.BlockSeparatorStyle = 3;
    block::TargetCanvases.Sheet[1] = &canvas;
  }
};

void BM_FullRepaintOfAFullSheet(benchmark::State& state) {
  Sheet sheet;
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
}
BENCHMARK(BM_FullRepaintOfAFullSheet)->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

// The same sheet with the view moved by a pixel before every repaint (a
// zoom about the pointer moves the blocks by parts of a block): the paper
// and grid are drawn afresh each time, not laid from the picture kept of
// the last view.
void BM_FullRepaintOfAMovedView(benchmark::State& state) {
  Sheet sheet;
  int step = 0;
  for (auto _ : state) {
    sheets::View(1).OriginFracX = step++ % 2;
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
  sheets::View(1).OriginFracX = 0;
}
BENCHMARK(BM_FullRepaintOfAMovedView)->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_OneFillOfTheImage(benchmark::State& state) {
  gdi::ImageCanvas c(1920, 1080);
  c.SetPen(gdi::Pen{0xFFFFFF, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrush(gdi::Brush{0xFFFFFF, gdi::BrushStyle::Solid, {}});
  for (auto _ : state) {
    c.Rectangle(0, 0, 1920, 1080);
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
}
BENCHMARK(BM_OneFillOfTheImage)->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The full repaint is read against one fill of the image.
  benchturn::RunInTurn(argc, argv);
  return 0;
}
