// Drawing the 80 parts of one parts-box page through the drawing-data
// interpreter, against the same primitive calls written out in C++, both
// into a canvas that discards every call.
#include "part_page_written_out.h"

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

class NullCanvas final : public gdi::Canvas {
 public:
  int Width() const override { return 1920; }
  int Height() const override { return 1080; }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Polyline(std::span<const gdi::Point>) override {}
  void PolyBezier(std::span<const gdi::Point>) override {}
  void Arc(int, int, int, int, int, int, int, int) override {}
  void ArcTo(int, int, int, int, int, int, int, int) override {}
  void Polygon(std::span<const gdi::Point>) override {}
  void Rectangle(int, int, int, int) override {}
  void RoundRect(int, int, int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Chord(int, int, int, int, int, int, int, int) override {}
  void Pie(int, int, int, int, int, int, int, int) override {}
  void FillRect(const gdi::Rect&) override {}
  void FrameRect(const gdi::Rect&) override {}
  void SetPixel(int, int, gdi::ColorRef) override {}
  gdi::ColorRef GetPixel(int, int) const override { return gdi::kInvalidColor; }
  void TextOut(int, int, std::string_view) override {}
  gdi::Size TextExtent(std::string_view) override { return {}; }
  gdi::TextMetric GetTextMetrics() override { return {}; }
  int DrawText(std::string_view, gdi::Rect&, unsigned) override { return 0; }
  void StretchDraw(const gdi::Rect&, const QImage&, std::optional<gdi::ColorRef>) override {}
  void CopyRect(const gdi::Rect&, const QImage&, const gdi::Rect&) override {}
  void SelectClipRgn(const gdi::Region&, gdi::RegionOp) override {}
  void ClearClip() override {}
  gdi::Rect GetClipBox() const override { return {}; }
  void BeginPath() override {}
  void CloseFigure() override {}
  void EndPath() override {}
  void AbortPath() override {}
  void FillPath() override {}
  void StrokePath() override {}
  void StrokeAndFillPath() override {}
  gdi::Region PathToRegion() override { return {}; }
  void SelectClipPath(gdi::RegionOp) override {}
};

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

void Prepare() {
  sheets::CurrentSurface() = 1;
  sheets::View(1).ZoomDivisor = 30;
  Parts.PartTransform.OriginX = 40;
  Parts.PartTransform.OriginY = 40;
}

// Both ways must issue the same calls, or the comparison means nothing.
void CheckSameCalls() {
  gdi::RecordingCanvas a, b;
  Prepare();
  TargetCanvases.Sheet[1] = &a;
  for (int n = 641; n <= 720; ++n) Page().Draw(n, OutputTarget::Surface1);
  TargetCanvases.Sheet[1] = &b;
  for (int n = 641; n <= 720; ++n) benchpage::DrawWrittenOut(n, OutputTarget::Surface1);
  TargetCanvases.Sheet[1] = nullptr;
  if (!(a.Log() == b.Log()) || a.Log().calls.empty()) {
    std::fprintf(stderr, "the written-out page does not issue the interpreter's calls\n");
    std::exit(1);
  }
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
  TargetCanvases.Sheet[1] = nullptr;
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
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  CheckSameCalls();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
