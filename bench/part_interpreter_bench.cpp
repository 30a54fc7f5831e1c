// Drawing the 80 parts of one parts-box page through the drawing-data
// interpreter, against the same primitive calls written out in C++, both
// into a canvas that discards every call.
#include "part_page_written_out.h"
#include "parts_bench_support.h"

#include "parts/part_library.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "model/surface_state.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace parts;
using partsbench::NullCanvas;
// Times the drawing of parts 641 to 720 through the loaded library and through hand-written calls.
// main first compares the two call sequences, then runs the benchmarks, which share the global
// Parts state and slot 1 of TargetCanvases and so must run one after the other.
constexpr auto Prepare = partsbench::PrepareSheet;


// The lambda in the static initialiser loads the library at the first call; later calls return the
// same object, which is kept until the process ends. A page without exactly 80 parts ends the
// program.
PartLibrary& Page() {
  static PartLibrary* lib = [] {
    std::string path = __FILE__;
    path = path.substr(0, path.rfind('/')) + "/../tests/fixtures/parts/control_page.parts";
    std::ifstream f(path);
    std::stringstream text;
    text << f.rdbuf();
    auto* l = new PartLibrary();
    if (!l->AddFile("control_page.parts", text.str()) || !l->Finish() || l->CountIn(641, 720) != 80) {
      std::fprintf(stderr, "cannot load %s\n", path.c_str());
      std::exit(1);
    }
    return l;
  }();
  return *lib;
}


void CheckSameCalls() {
  partsbench::CheckSameCalls(
      641, 720, [](int n) { Page().Draw(n, OutputTarget::Surface1); },
      [](int n) { benchpage::DrawWrittenOut(n, OutputTarget::Surface1); }, "the page");
}

void BM_PageThroughInterpreter(benchmark::State& state) {
  NullCanvas canvas;
  Prepare();
  TargetCanvases.Sheet[1] = &canvas;
  const PartLibrary& lib = Page();
  for (auto _ : state) {
    for (int n = 641; n <= 720; ++n) {
      Parts.PartName.clear();
      lib.Draw(n, OutputTarget::Surface1);
    }
    benchmark::ClobberMemory();
  }
  // The canvas is a local, so the global slot must be cleared before it is destroyed.
  TargetCanvases.Sheet[1] = nullptr;
  // 80 parts per iteration, so the reported rate counts parts.
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_PageThroughInterpreter);

void BM_PageWrittenOut(benchmark::State& state) {
  NullCanvas canvas;
  Prepare();
  TargetCanvases.Sheet[1] = &canvas;
  for (auto _ : state) {
    for (int n = 641; n <= 720; ++n) benchpage::DrawWrittenOut(n, OutputTarget::Surface1);
    benchmark::ClobberMemory();
  }
  TargetCanvases.Sheet[1] = nullptr;
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_PageWrittenOut);

}  // namespace

int main(int argc, char** argv) {
  // Must precede QGuiApplication, which picks its platform plugin during construction.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  CheckSameCalls();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
