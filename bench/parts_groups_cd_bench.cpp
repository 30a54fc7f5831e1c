// Groups C and D of the parts library and the auxiliary numbers, against the
// control-circuit page 641-720 of the same library as the yardstick: one
// page through the interpreter and written out in C++, the parts-box pages
// as the box draws them into its image, and every number of the groups
// once. Each case reports the primitive calls it issued as "calls" (a rate),
// so cases with drawings of different sizes compare per call.
#include "part_page_d1_written_out.h"
#include "parts_bench_support.h"

#include "parts/parts_box_state.h"
#include "block/ui/parts_box.h"
#include "parts/part_library.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "model/surface_state.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace parts;
using CountingCanvas = partsbench::NullCanvas;
constexpr auto Prepare = partsbench::PrepareSheet;



void CheckSameCalls() {
  partsbench::CheckSameCalls(
      2401, 2480, [](int n) { Library().Draw(n, OutputTarget::Surface1); },
      [](int n) { benchpage::DrawPageD1WrittenOut(n, OutputTarget::Surface1); }, "page D1");
}

// Draws `numbers` through the program's library on a sheet window.
void DrawNumbers(benchmark::State& state, const std::vector<int>& numbers) {
  CountingCanvas canvas;
  Prepare();
  TargetCanvases.Sheet[1] = &canvas;
  const PartLibrary& lib = Library();
  for (auto _ : state) {
    for (int n : numbers) {
      Parts.PartName.clear();
      lib.Draw(n, OutputTarget::Surface1);
    }
    benchmark::ClobberMemory();
  }
  TargetCanvases.Sheet[1] = nullptr;
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(numbers.size()));
  state.counters["calls"] = benchmark::Counter(static_cast<double>(canvas.count), benchmark::Counter::kIsRate);
}

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int n = first; n <= last; ++n) v.push_back(n);
  return v;
}

void BM_ControlPage(benchmark::State& state) { DrawNumbers(state, Range(641, 720)); }
BENCHMARK(BM_ControlPage);

void BM_PageD1ThroughInterpreter(benchmark::State& state) { DrawNumbers(state, Range(2401, 2480)); }
BENCHMARK(BM_PageD1ThroughInterpreter);

void BM_PageD1WrittenOut(benchmark::State& state) {
  CountingCanvas canvas;
  Prepare();
  TargetCanvases.Sheet[1] = &canvas;
  for (auto _ : state) {
    for (int n = 2401; n <= 2480; ++n) benchpage::DrawPageD1WrittenOut(n, OutputTarget::Surface1);
    benchmark::ClobberMemory();
  }
  TargetCanvases.Sheet[1] = nullptr;
  state.SetItemsProcessed(state.iterations() * 80);
  state.counters["calls"] = benchmark::Counter(static_cast<double>(canvas.count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageD1WrittenOut);

// One page of the parts box as the box draws it into its image. The calls
// are counted once on a counting canvas; the timed runs draw on the image.
void BoxPage(benchmark::State& state, int category, int page) {
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = category;
  block::PartsBox.PartsPage = page;
  CountingCanvas counting;
  TargetCanvases.PartsBox = &counting;
  block::DrawPartsPageSymbols();
  const long long perPage = counting.count;
  gdi::ImageCanvas box(196, 530);
  TargetCanvases.PartsBox = &box;
  for (auto _ : state) {
    block::DrawPartsPageSymbols();
    benchmark::ClobberMemory();
  }
  TargetCanvases.PartsBox = nullptr;
  state.SetItemsProcessed(state.iterations() * 80);
  state.counters["calls"] =
      benchmark::Counter(static_cast<double>(perPage * static_cast<long long>(state.iterations())),
                         benchmark::Counter::kIsRate);
}

void BM_PartsBoxControlPage(benchmark::State& state) { BoxPage(state, 1, 9); }
BENCHMARK(BM_PartsBoxControlPage);

void BM_PartsBoxPageD1(benchmark::State& state) { BoxPage(state, 4, 1); }
BENCHMARK(BM_PartsBoxPageD1);

void BM_PartsBoxPageC1(benchmark::State& state) { BoxPage(state, 3, 1); }
BENCHMARK(BM_PartsBoxPageC1);

// Every number of groups C and D and the auxiliary numbers that has a
// drawing, once each.
void BM_AllNumbersCD(benchmark::State& state) {
  std::vector<int> numbers;
  for (int n : Library().Numbers())
    if ((n >= 1601 && n <= 2000) || (n >= 2401 && n <= 3200) || (n >= 9401 && n <= 9944)) numbers.push_back(n);
  DrawNumbers(state, numbers);
}
BENCHMARK(BM_AllNumbersCD);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  CheckSameCalls();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
