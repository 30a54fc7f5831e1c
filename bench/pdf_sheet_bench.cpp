// The sheet converter on the renderer benchmarks' mix at 100,000 elements:
// both passes into the content buffer (uncompressed) against the screen
// repaint of the same sheet as BM_FreeRepaintFullView does it (1920 x 1080,
// the whole sheet in view), goal at most 3 x; and the whole file through
// the PDF writer against compressing the same content bytes with
// compress2 and writing them with one fwrite, goal at most 1.3 x. The
// converter cases run first, on the mix as it is. And the peak memory of
// exporting a sheet of one long text, against the text's size.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_sheet.h"
#include "free/render/element_render.h"
#include "free_mix.h"
#include "long_text_sheet.h"
#include "peak_memory.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "repetitions.h"

namespace {

const int kElements = benchreps::Size(100000, 10000);

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMaxFreeDataLimit);
  if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
  if (freedata::TextTable.text.empty()) freedata::InitTextTable();
  block::InitBlockGrids();
  sheets::Doc(1).LayerVisible.fill(1);
  sheets::Doc(1).PaperCode = 8;
  sheets::Doc(1).BlockTextFontCode = 97;
  freedata::FreeDataStore.At(1, 0) = freedata::BlankElement();
  freedata::FreeDataStore.At(1, 0).Kind = 3;
  benchmix::FillFreeMix(kElements);
  pdf::InstallPdfSheetConverter();
}

// The file benchmarks: the writer holds at most 1,234 objects, and the
// mix's 1,000 hatched rectangles need more (a pattern and a fill stream
// each), so for them the hatched rectangles become filled ones.
void PrepareFile() {
  Prepare();
  freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i < st.ElementCount[1]; ++i) {
    freedata::FreeDataElement& e = st.At(1, i);
    if (e.Kind != 153) continue;
    e.Kind = 103;
    e.Param1 = 0x00FFFF;
    e.Param3 = 0;  // no wall cuts
  }
}

std::string BothPasses() {
  pdf::Pdf.Surface = 1;
  pdf::Pdf.PageHeight = 1191;
  std::string all;
  for (int pass : {1, 2}) {
    pdf::Pdf.Content.clear();
    pdf::PdfConvertSheet(1, pass);
    all += pdf::Pdf.Content;
  }
  return all;
}

void BM_PdfConvert100k(benchmark::State& state) {
  Prepare();
  size_t bytes = 0;
  for (auto _ : state) {
    pdf::Pdf.Content.reserve(64 << 20);
    bytes = BothPasses().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["content_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfConvert100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_ScreenRepaint100k(benchmark::State& state) {
  Prepare();
  gdi::ImageCanvas canvas(1920, 1080);
  block::TargetCanvases.Sheet[1] = &canvas;
  sheets::SheetView& v = sheets::View(1);
  v.ZoomDivisor = 101;  // the whole sheet in 1920 pixels
  v.BlockPixels = std::max(1, 1200 / 101);
  v.OriginX = v.OriginY = 0;
  v.ScrollColumn = v.ScrollRow = 0;
  v.ClientWidth = 1920;
  v.ClientHeight = 1080;
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(canvas.GetPixel(5, 5));
  }
  block::TargetCanvases.Sheet[1] = nullptr;
}
BENCHMARK(BM_ScreenRepaint100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_PdfExportFile100k(benchmark::State& state) {
  PrepareFile();
  const QString path = QDir::tempPath() + QStringLiteral("/korval2_pdf_sheet_bench.pdf");
  for (auto _ : state) {
    const pdf::PdfWriteResult r = pdf::PdfWriteSheetFile(1, path);
    if (!r.written) {
      state.SkipWithError(r.error.toStdString().c_str());
      break;
    }
  }
  QFile::remove(path);
}
BENCHMARK(BM_PdfExportFile100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

void BM_DeflateSameContent100k(benchmark::State& state) {
  PrepareFile();
  const std::string content = BothPasses();
  const std::string path = (QDir::tempPath() + QStringLiteral("/korval2_pdf_sheet_deflate.bin")).toStdString();
  std::vector<Bytef> out;
  for (auto _ : state) {
    uLongf n = compressBound(static_cast<uLong>(content.size()));
    out.resize(n);
    compress2(out.data(), &n, reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()),
              Z_DEFAULT_COMPRESSION);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
      std::fwrite(out.data(), 1, n, f);
      std::fclose(f);
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_DeflateSameContent100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true);

// One sheet (surface 2) holding one paragraph text of 20 MB: the export
// may add at most three bytes for each byte of the text at its peak.
void PrepareLongText() {
  Prepare();
  static bool done = false;
  if (done) return;
  done = true;
  longtext::BuildSheet(2);
}

void BM_PdfExportLongText(benchmark::State& state) {
  PrepareLongText();
  const QString path = QDir::tempPath() + QStringLiteral("/korval2_pdf_long_text_bench.pdf");
  const double bytes = longtext::TextBytes(2);
  // The first export counts most (later ones reuse what it left resident),
  // so every repetition reports the most any export of the run added.
  static int64_t peak = 0;
  for (auto _ : state) {
    pdf::PdfWriteResult r;
    peak = std::max(peak, benchmem::PeakAdded([&] { r = pdf::PdfWriteSheetFile(2, path); }));
    if (!r.written) {
      state.SkipWithError(r.error.toStdString().c_str());
      break;
    }
  }
  state.counters["ExtraBytesPerTextByte"] = static_cast<double>(peak) / bytes;
  state.counters["PeakAddedMB"] = static_cast<double>(peak) / (1 << 20);
  QFile::remove(path);
}
BENCHMARK(BM_PdfExportLongText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(benchreps::Repetitions(3));

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
