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

#include "block/parts_box_state.h"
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

// Discards every call, so only the drawing code is measured.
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

void PrepareSheet() {
  sheets::CurrentSurface() = 1;
  sheets::View(1).ZoomDivisor = 30;
  Parts.PartTransform.OriginX = 40;
  Parts.PartTransform.OriginY = 40;
}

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

// Both ways must issue the same calls, or the comparison means nothing.
void CheckPageE1() {
  gdi::RecordingCanvas a, b;
  PrepareSheet();
  TargetCanvases.Sheet[1] = &a;
  for (int n = 3201; n <= 3280; ++n) Library().Draw(n, OutputTarget::Surface1);
  TargetCanvases.Sheet[1] = &b;
  for (int n = 3201; n <= 3280; ++n) benchpage_e1::DrawWrittenOut(n, OutputTarget::Surface1);
  TargetCanvases.Sheet[1] = nullptr;
  if (!(a.Log() == b.Log()) || a.Log().calls.empty() || Library().CountIn(3201, 3280) != 76) {
    std::fprintf(stderr, "page E1 written out does not issue the interpreter's calls\n");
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
