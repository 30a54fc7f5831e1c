// Editing a selection of 10,000 elements on a sheet of 200,000: moving it,
// copying it and deleting it, each one command with its undo record, beside
// one pass over the store that reads every element. Goal: each command
// within 20 times the pass.
#include <benchmark/benchmark.h>

#include "store_pass.h"

#include <QApplication>

#include "model/app_state.h"
#include "model/command_state.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_move.h"
#include "free/edit/selection_transfer.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

namespace {

constexpr int kElements = 200000;
constexpr int kSelected = 10000;
constexpr int kStep = kElements / kSelected;


freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }

// Lines, boxes, circles and polyline vertices; every twentieth selected.
void FillSheet() {
  for (int i = 1; i <= kElements; ++i) {
    freedata::FreeDataElement e = freedata::BlankElement();
    static constexpr uint8_t kinds[4] = {2, 3, 10, 20};
    e.Kind = kinds[i % 4];
    e.X1 = i * 7 % 190000;
    e.Y1 = i * 13 % 130000;
    e.X2 = e.X1 + 1200;
    e.Y2 = e.Y1 + 600;
    e.Color = 255;
    e.WidthIndex = 4;
    e.State = i % kStep == 0 ? 1 : 0;
    El(i) = e;
  }
  freedata::FreeDataStore.ElementCount[1] = kElements + 1;
}

void Reselect() {
  for (int i = 1; i <= kElements; ++i) El(i).State = i % kStep == 0 ? 1 : 0;
  freedata::FreeDataStore.ElementCount[1] = kElements + 1;
  undo::ResetUndoHistory();  // snapshot files are written again from the first
  freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
  mv.SourceSurface = mv.TargetSurface = 1;
  mv.FromX = mv.FromY = 0;
  freeinput::Free.SelectedCount = kSelected;
}

void Prepare() {
  if (SetUpEditSheet()) FillSheet();
}

void BM_StorePass(benchmark::State& state) {
  Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ReadEveryElement());
}
BENCHMARK(BM_StorePass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MoveSelection10000(benchmark::State& state) {
  Prepare();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Reselect();
    app::Commands.CopyMode = 0;
    const int dx = ++k % 2 ? 120 : -120;  // back and forth, a block at a time
    state.ResumeTiming();
    freeedit::MoveCopySelection(1, dx, 0);
  }
}
BENCHMARK(BM_MoveSelection10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopySelection10000(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    Reselect();
    app::Commands.CopyMode = 1;
    state.ResumeTiming();
    freeedit::MoveCopySelection(1, 120, 60);
  }
}
BENCHMARK(BM_CopySelection10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteSelection10000(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    Reselect();
    state.ResumeTiming();
    freeedit::DeleteSelectedElements(1);
  }
}
BENCHMARK(BM_DeleteSelection10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
