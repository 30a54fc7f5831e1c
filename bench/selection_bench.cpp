// The click hit test and the window selection on a sheet of 500,000 mixed
// elements (lines, boxes, circles, arcs, turned boxes, texts, polylines
// and splines), beside one pass over the store that reads every element.
// Goals: a click at most 2 times the pass, a window holding a tenth of the
// elements at most 10 times.
#include <benchmark/benchmark.h>

#include "in_turn.h"
#include "store_pass.h"

#include <QApplication>

#include <string>

#include "free/select/hit_test.h"
#include "free/select/window_select.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "repetitions.h"

namespace {

const int kElements = benchreps::Size(500000, 50000);

freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }

// Element i of the mix; chains take four consecutive rows.
void FillSheet() {
  int i = 1;
  int n = 0;
  while (i < kElements - 1) {  // rows 1 .. 499,999; the last one below
    static constexpr uint8_t kinds[8] = {2, 3, 10, 15, 63, 51, 7, 8};
    const uint8_t kind = kinds[n % 8];
    const int x = static_cast<int>((static_cast<int64_t>(n) * 7919) % 188000);
    const int y = static_cast<int>((static_cast<int64_t>(n) * 104729) % 128000);
    ++n;
    if (kind == 7 || kind == 8) {
      if (i + 4 > kElements - 1) break;
      for (int k = 0; k < 4; ++k) {
        freedata::FreeDataElement e = freedata::BlankElement();
        e.Kind = kind;
        e.X1 = x + 400 * k;
        e.Y1 = y + (k % 2) * 500;
        e.Param1 = k + 1;
        e.Param2 = 4;
        e.WidthIndex = 4;
        El(i++) = e;
      }
      continue;
    }
    freedata::FreeDataElement e = freedata::BlankElement();
    e.Kind = kind;
    e.X1 = x;
    e.Y1 = y;
    e.X2 = x + 1200;
    e.Y2 = y + 900;
    e.WidthIndex = 4;
    if (kind == 15) {
      e.Param1 = x + 1200, e.Param2 = y + 450, e.Param3 = x + 600, e.Param4 = y;
    }
    if (kind == 63) e.Param5 = 30;
    El(i++) = e;
  }
  // The last element lies under the click, where nothing else does.
  freedata::FreeDataElement last = freedata::BlankElement();
  last.Kind = 3;
  last.X1 = 194000;
  last.Y1 = 134000;
  last.X2 = 196000;
  last.Y2 = 136000;
  El(i) = last;
  freedata::FreeDataStore.ElementCount[1] = i + 1;
}

// Only the states of the rows selected are written, as a clearing of the
// selection that reads the others does.
void ClearStates(int n) {
  for (int i = 1; i < n; ++i)
    if (freedata::FreeDataStore.Get(1, i).State != 0) freedata::FreeDataStore.SetState(1, i, 0);
}

void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  freedata::AllocateStore(freedata::kMaxFreeDataLimit);
  freedata::AllocateGroupTable();
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.FileOpen = true;
  for (int layer = 0; layer < 256; ++layer) d.LayerVisible[layer] = 1;
  sheets::SheetView& v = sheets::View(1);
  v.ZoomDivisor = 100;  // the whole sheet in view
  v.ClientWidth = 2000;
  v.ClientHeight = 1400;
  freeinput::FreeModeFlag = 1;
  FillSheet();
  // The sheet as the program has it after the first click and window:
  // the index holds the rows with the reaches these take. Its first build
  // would otherwise fall into the first, single-iteration trial of a
  // benchmark, which reports that trial alone when it runs past the
  // minimum time.
  const int n = freedata::FreeDataStore.ElementCount[1];
  freeselect::HitTestElements(1, 1941, 1341, 1, n - 1);
  freeinput::Free.FigurePoints[1] = {0, 0};
  freeinput::Free.FigurePoints[2] = {200000, 12000};
  freeselect::WindowSelect(1, 1);
  ClearStates(n);
  freeselect::HitTestElements(1, 1990, 20, 1, n - 1);
}

void BM_StorePass(benchmark::State& state) {
  Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ReadEveryElement());
}
BENCHMARK(BM_StorePass)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_HitTestLastElement(benchmark::State& state) {
  Prepare();
  const int n = freedata::FreeDataStore.ElementCount[1];
  for (auto _ : state) {
    const int mode = freeselect::HitTestElements(1, 1941, 1341, 1, n - 1);
    const int picked = freedata::FreeDataStore.CurrentElement[1];
    if (mode != 2 || picked != n - 1) {
      const std::string why = "picked " + std::to_string(picked) + " kind " + std::to_string(El(picked).Kind) +
                              " with " + std::to_string(mode);
      state.SkipWithError(why.c_str());
      break;
    }
  }
}
BENCHMARK(BM_HitTestLastElement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_HitTestEmptyPoint(benchmark::State& state) {
  Prepare();
  const int n = freedata::FreeDataStore.ElementCount[1];
  for (auto _ : state) {
    if (freeselect::HitTestElements(1, 1990, 20, 1, n - 1) != 0) state.SkipWithError("a hit at an empty point");
  }
}
BENCHMARK(BM_HitTestEmptyPoint)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_WindowSelectTenth(benchmark::State& state) {
  Prepare();
  const int n = freedata::FreeDataStore.ElementCount[1];
  int selected = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearStates(n);
    freeinput::Free.ShiftAtFreeClick = false;
    freeinput::Free.FigurePoints[1] = {0, 0};
    freeinput::Free.FigurePoints[2] = {200000, 12000};
    state.ResumeTiming();
    freeselect::WindowSelect(1, 1);
    selected = freeinput::Free.SelectedCount;
  }
  state.counters["selected"] = selected;
  // The sheet is left unselected, as the other cases, taken in turn with
  // this one, expect to find it.
  ClearStates(n);
}
BENCHMARK(BM_WindowSelectTenth)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The click's and the window's times are read against the store pass's:
  // their repetitions are taken in turn, so the medians span the same seconds.
  benchturn::RunInTurn(argc, argv);
  benchmark::Shutdown();
  return 0;
}
