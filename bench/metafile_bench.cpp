// The selection as a metafile, against the yardstick of the screen repaint
// of the same 10,000 mixed elements (lines, boxes, filled boxes, circles,
// polylines of 5 vertices, characters) in a 1920 x 1080 window:
// BM_SelectionToMetafile10k (the WMF bytes) at most 1 x the repaint,
// BM_ClipboardRenderings10k (the PNG and SVG renderings) at most 4 x,
// BM_SetSelectionLineColor10k (with its undo snapshots) at most 3 x.
// BM_SelectionToMetafileLongText: the memory the picture and its file add
// for a 20 MB text whose every character lies inside the picture, per byte
// of the text (ExtraBytesPerTextByte); a few bytes hold it near its size.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "exchange/metafile_copy.h"
#include "exchange/property_commands.h"
#include "free/edit/edit_hooks.h"
#include "free/render/element_render.h"
#include "free/render/render_hooks.h"
#include "long_text_sheet.h"
#include "model/block_grid.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "peak_memory.h"
#include "store_pass.h"
#include "text/free_text.h"
#include "repetitions.h"

#include <algorithm>

namespace {

const int kElements = benchreps::Size(10000, 2000);

gdi::ImageCanvas& Screen() {
  static gdi::ImageCanvas c(1920, 1080);
  return c;
}

void SetUp() {
  if (!SetUpEditSheet()) return;
  block::InitBlockGrids();
  sheets::Doc(1).LayerVisible.fill(1);
  block::TargetCanvases.Sheet[1] = &Screen();
  sheets::SheetView& v = sheets::View(1);
  v.ZoomDivisor = 100;
  v.OriginX = v.OriginY = 0;
  v.ClientWidth = 1920;
  v.ClientHeight = 1080;
  freedata::Store& st = freedata::FreeDataStore;
  uint32_t seed = 4711;
  auto rnd = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  int i = 1;
  auto next = [&](uint8_t kind) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = st.At(1, i++);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.State = 1;
    e.WidthIndex = 4;
    e.X1 = rnd(180000);
    e.Y1 = rnd(100000);
    e.X2 = e.X1 + 200 + rnd(5000);
    e.Y2 = e.Y1 + 200 + rnd(5000);
    e.Color = rnd(3) == 0 ? 0x0000FF : 0;
    return e;
  };
  for (int n = 0; i + 5 <= kElements + 1; ++n) {
    switch (n % 6) {
      case 0: next(2); break;
      case 1: next(3); break;
      case 2: next(103).Param1 = 0x00FF00; break;
      case 3: next(10); break;
      case 4:
        for (int k = 1; k <= 5; ++k) {
          freedata::FreeDataElement& e = next(7);
          e.Param1 = k;
          e.Param2 = 5;
        }
        break;
      case 5: {
        freedata::FreeDataElement& e = next(50);
        e.Param2 = 'A' + rnd(26);
        e.Param3 = 300;
        break;
      }
    }
  }
  st.ElementCount[1] = i;
  freeinput::Free.SelectedCount = kElements;
  sheets::CurrentSurface() = 1;
  exchange::Metafile.ScreenWidth = [] { return 1920; };
}

void BM_RepaintSelection10k(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    freerender::DrawFreeElements(1);
    benchmark::DoNotOptimize(Screen().Image().constBits()[7]);
  }
}
BENCHMARK(BM_RepaintSelection10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_SelectionToMetafile10k(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    auto c = exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1920));
    benchmark::DoNotOptimize(c->Wmf().size());
  }
}
BENCHMARK(BM_SelectionToMetafile10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_ClipboardRenderings10k(benchmark::State& state) {
  SetUp();
  auto c = exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1920));
  for (auto _ : state) {
    benchmark::DoNotOptimize(exchange::RenderPicture(*c).constBits()[3]);
    benchmark::DoNotOptimize(exchange::PictureSvg(*c).size());
  }
}
BENCHMARK(BM_ClipboardRenderings10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_SetSelectionLineColor10k(benchmark::State& state) {
  SetUp();
  int k = 0;
  for (auto _ : state) {
    exchange::SetSelectionLineColor(++k % 2 ? 2 : 0);
    undo::UndoStore.UndoTop = 1;
  }
}
BENCHMARK(BM_SetSelectionLineColor10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

// The long text sheet (long_text_sheet.h) on surface 2, the text alone
// selected: its box is the picture's, so every character is drawn. Lines
// across (0) or, in vertical writing, columns (1).
void BM_SelectionToMetafileLongText(benchmark::State& state) {
  SetUp();
  constexpr int kLong = 2;
  const int vertical = static_cast<int>(state.range(0));
  static int built = -1;
  if (built != vertical) {
    longtext::BuildSheet(kLong);
    freedata::FreeDataElement& e = freedata::FreeDataStore.At(kLong, 1);
    e.State = 1;
    e.Param5 = vertical;  // the style's units digit: vertical writing
    text::MeasureFreeText(kLong, 1);
    built = vertical;
  }
  // The first run counts most (later ones reuse what it left resident), so
  // every repetition reports the most any run of its layout added.
  static int64_t peak[2] = {};
  for (auto _ : state) {
    peak[vertical] = std::max(peak[vertical], benchmem::PeakAdded([&] {
      auto c = exchange::DrawSelectionPicture(kLong, 0, exchange::MetafileScale(1920));
      if (c) benchmark::DoNotOptimize(c->Wmf().size());
    }));
  }
  state.counters["ExtraBytesPerTextByte"] = static_cast<double>(peak[vertical]) / longtext::TextBytes(kLong);
  state.counters["PeakAddedMB"] = static_cast<double>(peak[vertical]) / (1 << 20);
}
BENCHMARK(BM_SelectionToMetafileLongText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(benchreps::Repetitions(3));

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
