// Parts library groups E to H against the control-circuit page (641 to 720)
// drawn through the same library in the same run:
// - page E1 (3201 to 3280) through the interpreter against the same calls
//   written out in C++ (checked call for call at start): at most 1.1 times;
// - pages F3 and G10 drawn into the parts-box image by DrawPartsPageSymbols
//   against the control page drawn the same way: at most 1.25 times per
//   primitive call (the "calls" counter and the time per call);
// - every number 3201 to 5680 once: per call within 1.25 times of the
//   control page.
#include "part_page_e1_written_out.h"
#include "parts_bench_support.h"

#include "parts/parts_box_state.h"
#include "block/ui/parts_box.h"
#include "model/surface_state.h"
#include "parts/part_library.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using namespace parts;
using partsbench::NullCanvas;
using partsbench::PrepareSheet;



// The figure calls (not the pen and brush settings) a drawing makes.
int FigureCalls(const gdi::CallLog& log) {
  int n = 0;
  for (const gdi::RecordedCall& c : log.calls)
    if (c.name != "Pen" && c.name != "Brush" && c.name != "Bk" && c.name != "FillMode" && c.name != "Font" &&
        c.name != "TextColor" && c.name != "CharExtra")
      ++n;
  return n;
}

int SheetCalls(int first, int last, const std::function<void(int)>& draw) {
  gdi::RecordingCanvas rec;
  PrepareSheet();
  TargetCanvases.Sheet[1] = &rec;
  for (int n = first; n <= last; ++n) draw(n);
  TargetCanvases.Sheet[1] = nullptr;
  return FigureCalls(rec.Log());
}

void CheckPageE1() {
  partsbench::CheckSameCalls(
      3201, 3280, [](int n) { Library().Draw(n, OutputTarget::Surface1); },
      [](int n) { benchpage_e1::DrawWrittenOut(n, OutputTarget::Surface1); }, "page E1");
  if (Library().CountIn(3201, 3280) != 76) {
    std::fprintf(stderr, "page E1 is not whole in the library\n");
    std::exit(1);
  }
}

void SetCallCounters(benchmark::State& state, int calls) {
  state.counters["calls"] = calls;
  if (calls == 0) return;  // a page not in the library yet
  state.counters["time_per_call"] =
      benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void DrawRange(benchmark::State& state, int first, int last) {
  NullCanvas canvas;
  PrepareSheet();
  TargetCanvases.Sheet[1] = &canvas;
  const PartLibrary& lib = Library();
  for (auto _ : state) {
    for (int n = first; n <= last; ++n) {
      Parts.PartName.clear();
      lib.Draw(n, OutputTarget::Surface1);
    }
    benchmark::ClobberMemory();
  }
  TargetCanvases.Sheet[1] = nullptr;
  state.SetItemsProcessed(state.iterations() * (last - first + 1));
  SetCallCounters(state, SheetCalls(first, last, [&](int n) { lib.Draw(n, OutputTarget::Surface1); }));
}

void BM_ControlPage(benchmark::State& state) { DrawRange(state, 641, 720); }
BENCHMARK(BM_ControlPage);

void BM_PageE1ThroughInterpreter(benchmark::State& state) { DrawRange(state, 3201, 3280); }
BENCHMARK(BM_PageE1ThroughInterpreter);

void BM_PageE1WrittenOut(benchmark::State& state) {
  NullCanvas canvas;
  PrepareSheet();
  TargetCanvases.Sheet[1] = &canvas;
  for (auto _ : state) {
    for (int n = 3201; n <= 3280; ++n) benchpage_e1::DrawWrittenOut(n, OutputTarget::Surface1);
    benchmark::ClobberMemory();
  }
  TargetCanvases.Sheet[1] = nullptr;
  state.SetItemsProcessed(state.iterations() * 80);
  SetCallCounters(state, SheetCalls(3201, 3280, [](int n) { benchpage_e1::DrawWrittenOut(n, OutputTarget::Surface1); }));
}
BENCHMARK(BM_PageE1WrittenOut);

void BM_AllNumbersEH(benchmark::State& state) { DrawRange(state, 3201, 5680); }
BENCHMARK(BM_AllNumbersEH);

// One parts-box page (category, page) drawn into the box image as the
// parts box draws it.
void PartsBoxPage(benchmark::State& state, int category, int page) {
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = category;
  block::PartsBox.PartsPage = page;
  gdi::RecordingCanvas rec;
  TargetCanvases.PartsBox = &rec;
  block::DrawPartsPageSymbols();
  const int calls = FigureCalls(rec.Log());
  gdi::ImageCanvas box(196, 530);
  TargetCanvases.PartsBox = &box;
  for (auto _ : state) {
    block::DrawPartsPageSymbols();
    benchmark::ClobberMemory();
  }
  TargetCanvases.PartsBox = nullptr;
  SetCallCounters(state, calls);
  state.counters["parts"] = Library().CountIn((category - 1) * 800 + (page - 1) * 80 + 1,
                                              (category - 1) * 800 + page * 80);
}

void BM_PartsBoxControlPage(benchmark::State& state) { PartsBoxPage(state, 1, 9); }
BENCHMARK(BM_PartsBoxControlPage);

void BM_PartsBoxPageF3(benchmark::State& state) { PartsBoxPage(state, 6, 3); }
BENCHMARK(BM_PartsBoxPageF3);

void BM_PartsBoxPageG10(benchmark::State& state) { PartsBoxPage(state, 7, 10); }
BENCHMARK(BM_PartsBoxPageG10);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CheckPageE1();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
