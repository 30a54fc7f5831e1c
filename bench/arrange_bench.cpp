// Arranging and transforming a selection of 10,000 elements of mixed kinds,
// some of them in groups, on a sheet of 200,000: each one command with its
// undo records, beside one pass over the store that reads every element.
// Goal: each command within 20 times the pass. And the undo of a nudge and
// of a rotation: goal, each within 1.5 times the command it takes back.
#include <benchmark/benchmark.h>

#include "store_pass.h"

#include <QApplication>

#include <string>

#include "free/arrange/arrow_keys.h"
#include "free/edit/undo_replay.h"
#include "model/free_edit_state.h"
#include "free/transform/mirror.h"
#include "free/transform/rotate.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"

namespace {

constexpr int kElements = 200000;
constexpr int kSelected = 10000;
constexpr int kStep = kElements / kSelected;
constexpr int kGroups = 200;          // selected groups of the selection
constexpr int kNestedGroups = 200;    // one group nested in each of them

freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }

std::string Three(int n) {
  std::string t = std::to_string(n);
  return std::string(3 - t.size(), '0') + t;
}

// Lines, rectangles, circles, arcs, triangles, characters and four-vertex
// polylines; every twentieth element (a polyline at its first vertex) is
// selected, and every tenth selected one is the member of a selected group.
void FillSheet() {
  static constexpr uint8_t kinds[7] = {2, 3, 10, 15, 43, 50, 7};
  for (int i = 1; i <= kElements; ++i) {
    freedata::FreeDataElement e = freedata::BlankElement();
    e.Kind = kinds[((i - 1) / 4) % 7];
    e.X1 = i * 7 % 190000;
    e.Y1 = i * 13 % 130000;
    e.X2 = e.X1 + 1200;
    e.Y2 = e.Y1 + 600;
    e.Param1 = e.X1 + 600;
    e.Param2 = e.Y1;
    e.Param3 = e.X2;
    e.Param4 = e.Y1 + 300;
    if (e.Kind == 7) {
      e.Param1 = (i - 1) % 4 + 1;  // vertex number
      e.Param2 = 4;
    }
    e.Color = 255;
    e.WidthIndex = 4;
    El(i) = e;
  }
  freedata::FreeDataStore.ElementCount[1] = kElements + 1;
}

void Reselect() {
  int picked = 0;
  freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i <= kElements; ++i) {
    const freedata::FreeDataElement& e = st.Get(1, i);
    const bool chainTail = e.Kind == 7 && e.Param1 != 1;
    const bool pick = i % kStep == 1 && !chainTail;
    // A selected polyline has all of its vertices selected.
    const int8_t state = pick || (chainTail && st.Get(1, i - (e.Param1 - 1)).State == 1) ? 1 : 0;
    int32_t group = 0;
    if (pick && picked++ % 10 == 0) group = 1 + (picked / 10) % kGroups;
    if (e.State != state) st.SetState(1, i, state);
    if (e.GroupNo != group) El(i).GroupNo = group;
  }
  for (int g = 1; g <= kGroups + kNestedGroups; ++g) {
    freedata::TPdata& p = freedata::GroupTable.At(g, 1);
    p = freedata::TPdata{g * 100, g * 50, g * 100 + 5000, g * 50 + 3000, g * 100 + 5000, g * 50, 0, Three(g)};
    if (g <= kGroups) p.State = 1;
    else p.Chain = Three(g) + Three(g - kGroups);  // nested in group g - kGroups
  }
  freeinput::Free.SelectedCount = kSelected;
  undo::ResetUndoHistory();  // snapshot files are written again from the first
}

void Prepare() {
  if (SetUpEditSheet()) FillSheet();
}

void BM_StorePass(benchmark::State& state) {
  Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ReadEveryElement());
}
BENCHMARK(BM_StorePass)->Unit(benchmark::kMillisecond)->UseRealTime();

// One arrow-key press and its release: the selection moves a pixel with its
// groups and the groups nested in them, recorded before and after.
void BM_Nudge10000(benchmark::State& state) {
  Prepare();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Reselect();
    freeedit::Edit.LastPickedElement = 0;
    const int direction = ++k % 2 ? 1 : 2;  // back and forth
    state.ResumeTiming();
    freearrange::NudgeSelection(1, direction);
    freearrange::CloseArrowKeyRun();
  }
}
BENCHMARK(BM_Nudge10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Mirror10000(benchmark::State& state) {
  Prepare();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Reselect();
    state.ResumeTiming();
    freetransform::MirrorSelection(1, ++k % 2);
  }
}
BENCHMARK(BM_Mirror10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Rotate10000(benchmark::State& state) {
  Prepare();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Reselect();
    state.ResumeTiming();
    freetransform::TransformSelection(1, ++k % 2 ? 5 : -5, -1, -1);
  }
}
BENCHMARK(BM_Rotate10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The undo of one arrow-key press on the selection: the command is done
// outside the clock, the undo timed.
void BM_UndoNudge10000(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    Reselect();
    freeedit::Edit.LastPickedElement = 0;
    freearrange::NudgeSelection(1, 1);
    freearrange::CloseArrowKeyRun();
    state.ResumeTiming();
    undo::UndoStep();
  }
}
BENCHMARK(BM_UndoNudge10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoRotate10000(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    Reselect();
    freetransform::TransformSelection(1, 5, -1, -1);
    state.ResumeTiming();
    undo::UndoStep();
  }
}
BENCHMARK(BM_UndoRotate10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
