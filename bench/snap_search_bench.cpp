// The object snap runs on every mouse move over up to 500,000 elements:
// a search at a pointer with no candidate, and at one whose only candidate
// is the last element, against one pass over the store reading every
// element.
#include "model/element_store.h"
#include "free/geometry/snap_search.h"
#include "free/geometry/snap_state.h"
#include "model/surface_state.h"
#include "repetitions.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

constexpr int kSurface = 1;
constexpr int kPointerX = 500, kPointerY = 400;  // window pixels
constexpr int kZoom = 30;

// Sheet point of the pointer: (15,000, 12,000).
constexpr int kSheetX = kPointerX * kZoom, kSheetY = kPointerY * kZoom;

freedata::FreeDataElement& Next(uint8_t kind) {
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& e = st.At(kSurface, st.ElementCount[kSurface]++);
  e = freedata::BlankElement();
  e.Kind = kind;
  return e;
}

// A sheet of mixed elements spread over the whole block grid, none within
// 3,000 sheet units of the pointer.
void BuildSheet() {
  static bool built = false;
  if (built) return;
  built = true;
  freedata::AllocateStore(freedata::kMaxFreeDataLimit);
  sheets::SheetView& v = sheets::View(kSurface);
  v.ZoomDivisor = kZoom;
  v.OriginX = v.OriginY = 0;
  v.ClientWidth = 1000;
  v.ClientHeight = 800;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> px(0, 192000), py(0, 134400), size(120, 2400);
  freedata::Store& st = freedata::FreeDataStore;
  const int room = st.MaxFreeData - 1;  // the last element is the pointer's
  while (st.ElementCount[kSurface] < room) {
    int x = px(rng), y = py(rng);
    const int w = size(rng), h = size(rng);
    if (x + w > kSheetX - 3000 && x < kSheetX + 3000 && y + h > kSheetY - 3000 && y < kSheetY + 3000) continue;
    const int pick = static_cast<int>(rng() % 20);
    if (pick < 5) {
      freedata::FreeDataElement& e = Next(2);
      e.X1 = x, e.Y1 = y, e.X2 = x + w, e.Y2 = y + h;
    } else if (pick < 8) {
      freedata::FreeDataElement& e = Next(1);
      e.X1 = x, e.Y1 = y, e.X2 = x + w, e.Y2 = y;
    } else if (pick < 11) {
      freedata::FreeDataElement& e = Next(3);
      e.X1 = x, e.Y1 = y, e.X2 = x + w, e.Y2 = y + h;
    } else if (pick < 13) {
      freedata::FreeDataElement& e = Next(10);
      e.X1 = x, e.Y1 = y, e.X2 = x + w, e.Y2 = y + w;
    } else if (pick < 14) {
      freedata::FreeDataElement& e = Next(15);
      e.X1 = x, e.Y1 = y, e.X2 = x + w, e.Y2 = y + w;
      e.Param1 = x + w, e.Param2 = y + w / 2, e.Param3 = x + w / 2, e.Param4 = y;
    } else if (pick < 15) {
      freedata::FreeDataElement& e = Next(51);
      e.X1 = x, e.Y1 = y, e.X2 = x + w, e.Y2 = y + 400;
    } else if (st.ElementCount[kSurface] + 5 <= room) {
      // A polyline of five vertices.
      for (int k = 1; k <= 5; ++k) {
        freedata::FreeDataElement& e = Next(7);
        e.X1 = x + (k - 1) * w / 4;
        e.Y1 = y + ((k % 2) ? 0 : h);
        e.Param1 = k;
        e.Param2 = 5;
      }
    }
  }
  // The last element: a line whose end point is under the pointer.
  freedata::FreeDataElement& last = Next(2);
  last.X1 = kSheetX, last.Y1 = kSheetY, last.X2 = kSheetX + 2400, last.Y2 = kSheetY + 1200;
  freegeom::ApplySnapMode(2);
}

void BM_SnapNoCandidate(benchmark::State& state) {
  BuildSheet();
  for (auto _ : state) {
    freegeom::FindSnapPoint(kSurface, kPointerX - 40, kPointerY - 40);
    benchmark::DoNotOptimize(freegeom::Snap.SnapFound);
  }
  if (freegeom::Snap.SnapFound != 0) state.SkipWithError("a candidate was found");
}

void BM_SnapLastElement(benchmark::State& state) {
  BuildSheet();
  for (auto _ : state) {
    freegeom::FindSnapPoint(kSurface, kPointerX, kPointerY);
    benchmark::DoNotOptimize(freegeom::Snap.SnapPointX);
  }
  if (freegeom::Snap.SnapFound != 1 || freegeom::Snap.SnapPointX != kSheetX)
    state.SkipWithError("the last element did not snap");
}

void BM_StorePass(benchmark::State& state) {
  BuildSheet();
  const freedata::Store& st = freedata::FreeDataStore;
  for (auto _ : state) {
    int64_t sum = 0;
    const int end = st.ElementCount[kSurface];
    for (int i = 1; i < end; ++i) {
      const freedata::FreeDataElement& e = st.At(kSurface, i);
      for (int w = 0; w < 12; ++w) sum += e.Word(w);
      sum += e.State + e.WidthIndex + e.Kind + e.Layer;
    }
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(BM_SnapNoCandidate)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(9))->ReportAggregatesOnly(true);
BENCHMARK(BM_SnapLastElement)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(9))->ReportAggregatesOnly(true);
BENCHMARK(BM_StorePass)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(9))->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
