// Wire bundling of 500 selected wires into one trunk on a sheet of 200,000
// elements, beside one pass over the store that reads every element.
#include <benchmark/benchmark.h>

#include "store_pass.h"

#include <QApplication>
#include <QTemporaryDir>

#include "free/lineproc/wire_bundling.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

namespace {

constexpr int kElements = 200000;
constexpr int kWires = 500;

QTemporaryDir* g_dir = nullptr;

freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }

// Unselected boxes and lines, then the trunk and 500 horizontal wires left
// of it among them, spread over the store.
void FillSheet() {
  for (int i = 1; i <= kElements; ++i) {
    freedata::FreeDataElement e = freedata::BlankElement();
    e.Kind = i % 2 ? 3 : 1;
    e.X1 = i * 7 % 190000;
    e.Y1 = i * 13 % 130000;
    e.X2 = e.X1 + 1200;
    e.Y2 = e.Y1;
    e.WidthIndex = 4;
    El(i) = e;
  }
  const int step = kElements / (kWires + 1);
  freedata::FreeDataElement& trunk = El(step / 2);
  trunk.Kind = 1;
  trunk.X1 = trunk.X2 = 200000;
  trunk.Y1 = 0;
  trunk.Y2 = 600000;
  trunk.State = 1;
  for (int k = 1; k <= kWires; ++k) {
    freedata::FreeDataElement& w = El(k * step);
    w.Kind = 1;
    w.X1 = 1000;
    w.X2 = 150000;
    w.Y1 = w.Y2 = 1000 * k;
    w.State = 1;
    w.Param5 = 0;
  }
  freedata::FreeDataStore.ElementCount[1] = kElements + 1;
}

void Prepare() {
  if (g_dir) return;
  freedata::AllocateStore(freedata::kMaxFreeDataLimit);
  undo::AllocateUndoStore(freedata::kMaxFreeDataLimit);
  g_dir = new QTemporaryDir;
  app::App.UndoWorkFolder = g_dir->path();
  sheets::Doc(1).FileOpen = true;
  sheets::Doc(1).FileName = "bench.kv2";
  sheets::View(1).ZoomDivisor = 10;
  FillSheet();
}

void BM_StorePass(benchmark::State& state) {
  Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ReadEveryElement());
}
BENCHMARK(BM_StorePass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Bundle500(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    FillSheet();
    undo::ResetUndoHistory();
    lineproc::Bundling = lineproc::BundlingSettings{};
    state.ResumeTiming();
    lineproc::BundleWires(1);
  }
}
BENCHMARK(BM_Bundle500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete g_dir;
  return 0;
}
