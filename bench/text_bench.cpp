// A sheet of 20,000 paragraph texts (half of them five-line paragraphs,
// proportional and fixed pitch, some turned) drawn into a 1920 x 1080
// sheet image, against the same strings written with plain TextOut calls.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "block/target_canvases.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "text/free_text.h"
#include "repetitions.h"

#include <string>
#include <vector>

namespace {

// Compares text::DrawFreeTextElement with plain TextOut calls over one set of elements. The first
// call of TheSheet fills the global text table, element store and sheet view, and later calls
// reuse them. The element path draws through the global target pointer, the plain path straight
// onto its own canvas with the strings kept in Sheet.
const int kTexts = benchreps::Size(20000, 2000);
constexpr int kSlots = 5000;  // texts share the table's 5,000 slots

struct Sheet {
  std::vector<std::string> strings;
  Sheet() {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(100000);
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 30;
    v.OriginX = v.OriginY = 0;
    const std::string line = sjis::FromUtf8("電灯分電盤 L-1 幹線");
    for (int k = 1; k <= kSlots; ++k) {
      std::string t = line + std::to_string(k);
      if (k % 2 == 0)
        for (int l = 0; l < 4; ++l) t += "\r\n" + line;
      freedata::TextTable.At(k, 1) = t;
      freedata::TextTable.Used(k, 1) = 1;
      strings.push_back(t);
    }
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i <= kTexts; ++i) {
      freedata::FreeDataElement& e = st.At(1, i);
      e = freedata::BlankElement();
      e.Kind = 51;
      // The multipliers scatter the texts, and at zoom 30 their origins stay inside the image. The
      // Y1 product fits an int at i = 20000 (2,094,580,000) but would overflow from i = 20506.
      e.X1 = (i * 7919) % 57000;
      e.Y1 = (i * 104729) % 32000;
      // Slots count from 1 and wrap: element 5000 uses slot 5000, element 5001 slot 1 again.
      e.Param1 = (i - 1) % kSlots + 1;
      // Unequal periods mix the variants: element 12 gets 92 and 103 here, element 70 gets
      // LineStyle 90 and a nonzero Param5.
      e.Param2 = i % 3 == 0 ? 92 : 96;
      e.Param3 = 915;
      e.Param4 = i % 4 == 0 ? 103 : 3;
      e.LineStyle = i % 10 == 0 ? 90 : 0;
      e.Param5 = i % 7 == 0 ? 3000000 : 0;
    }
    // Elements start at index 1, so the count is one past the last.
    st.ElementCount[1] = kTexts + 1;
  }
};

Sheet& TheSheet() {
  static Sheet s;
  return s;
}

void BM_Texts20000(benchmark::State& state) {
  Sheet& sheet = TheSheet();
  (void)sheet;
  gdi::ImageCanvas c(1920, 1080);
  block::TargetCanvases.Sheet[1] = &c;
  for (auto _ : state) {
    for (int i = 1; i <= kTexts; ++i) text::DrawFreeTextElement(1, 1, 0, i);
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
  // The canvas is local, so the global pointer would dangle after the return.
  block::TargetCanvases.Sheet[1] = nullptr;
}
BENCHMARK(BM_Texts20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainTextOut20000(benchmark::State& state) {
  Sheet& sheet = TheSheet();
  gdi::ImageCanvas c(1920, 1080);
  gdi::Font f;
  f.face = sjis::FromUtf8("ＭＳ ゴシック");
  f.height = 18;
  c.SetFont(f);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  freedata::Store& st = freedata::FreeDataStore;
  for (auto _ : state) {
    for (int i = 1; i <= kTexts; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      // Same divisor as the view's zoom: element 1 at (7919, 8729) goes to pixel (263, 290). The
      // strings count from 0, the slots from 1.
      c.TextOut(e.X1 / 30, e.Y1 / 30, sheet.strings[static_cast<size_t>(e.Param1 - 1)]);
    }
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
}
BENCHMARK(BM_PlainTextOut20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
