// Wire bundling of 500 selected wires into one trunk and the envelope on a
// sheet of 200,000 elements, beside one pass over the store that reads
// every element.
#include <benchmark/benchmark.h>

#include "store_pass.h"

#include <QApplication>
#include <QTemporaryDir>

#include "free/lineproc/envelope/envelope.h"
#include "free/lineproc/wire_bundling.h"
#include "model/free_mode_state.h"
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

// The envelope's selection on the same sheet: nine horizontal and nine
// vertical lines (as many as it collects of each), spread over the store,
// or the two double lines of one crossing. Every other element is
// deselected.
void SelectForEnvelope(bool crossing) {
  for (int i = 1; i <= kElements; ++i) El(i).State = 0;
  const int step = kElements / 19;
  auto line = [&](int k, int x1, int y1, int x2, int y2) {
    freedata::FreeDataElement& e = El(step * k);
    e = freedata::BlankElement();
    e.Kind = 1;
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 4;
    e.State = 1;
  };
  if (crossing) {
    line(1, 0, 2000, 6000, 2000);
    line(2, 0, 2200, 6000, 2200);
    line(3, 3000, 0, 3000, 5000);
    line(4, 3200, 0, 3200, 5000);
  } else {
    for (int k = 0; k < 9; ++k) {
      line(2 * k + 1, 0, 2000 + 200 * k, 6000, 2000 + 200 * k);
      line(2 * k + 2, 3000 + 200 * k, 0, 3000 + 200 * k, 5000);
    }
  }
  freedata::FreeDataStore.ElementCount[1] = kElements + 1;
  freeinput::Free.WindowSelectRect = {2800, 3400, 1800, 2400};
}

void RunEnvelope(benchmark::State& state, bool crossing) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    FillSheet();
    SelectForEnvelope(crossing);
    undo::ResetUndoHistory();
    state.ResumeTiming();
    lineproc::EnvelopeLines(1);
  }
}

// 9 + 9 lines: the lists full, no configuration of that size.
void BM_Envelope(benchmark::State& state) { RunEnvelope(state, false); }
BENCHMARK(BM_Envelope)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two crossing double lines: the whole run, both snapshots and four new lines.
void BM_EnvelopeCrossing(benchmark::State& state) { RunEnvelope(state, true); }
BENCHMARK(BM_EnvelopeCrossing)->Unit(benchmark::kMillisecond)->UseRealTime();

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
