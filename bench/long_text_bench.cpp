// The memory the outputs other than the PDF export add for a sheet of one
// long text (long_text_sheet.h, 20 MB): printing its page into a PDF file
// as the program does without a printer, drawing its page in the print
// view at the view's first factor, and writing the sheet as a metafile
// (the Save as WMF of the whole sheet). Each reports the peak the step
// adds per byte of the text as ExtraBytesPerTextByte; the text is held near
// its own size when that stays at a few bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "exchange/metafile_copy.h"
#include "free/render/element_render.h"
#include "free/render/render_hooks.h"
#include "long_text_sheet.h"
#include "model/group_table.h"
#include "parts/part_draw.h"
#include "parts/part_hooks.h"
#include "parts/part_state.h"
#include "peak_memory.h"
#include "platform/canvas.h"
#include "platform/print_job.h"
#include "platform/printer_info.h"
#include "print/job/print_hooks.h"
#include "print/job/print_sheets.h"
#include "print/job/printer_setup.h"
#include "print/preview_render.h"
#include "print/printer_frame.h"
#include "print/printer_pens.h"
#include "text/free_text.h"
#include "repetitions.h"

#include <algorithm>

namespace {

constexpr int kSurface = 1;

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  plat::UseVirtualPrinter(true);
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
  if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
  if (freedata::TextTable.text.empty()) freedata::InitTextTable();
  for (int s = 5; s <= sheets::kLastViewSurface; ++s) sheets::View(s).ZoomDivisor = 1;
  sheets::Doc(kSurface).PrintRatio = 100;
  sheets::Doc(kSurface).FileOpen = true;
  sheets::CurrentSurface() = kSurface;
  longtext::BuildSheet(kSurface);
  printjob::PrintHooks& h = printjob::Hook;
  h.DrawFreeElementPrinter = printrender::DrawFreeElementPrinter;
  h.DrawRulersPrinter = printrender::DrawRulersPrinter;
  h.SetPrinterDpi = printrender::SetPrinterDpi;
  parts::Hook.SetPrinterPenWidth = printrender::SetPrinterPenWidth;
  h.DrawFreeElementPreview = printrender::DrawFreeElementPreview;
}

// The first run of a step counts most (later ones reuse what it left
// resident), so every repetition reports the most any run of it added
// (each step is a lambda of its own, with its own count).
template <class Step>
void Measure(benchmark::State& state, Step&& step) {
  Prepare();
  static int64_t peak = 0;
  for (auto _ : state) peak = std::max(peak, benchmem::PeakAdded(step));
  state.counters["ExtraBytesPerTextByte"] = static_cast<double>(peak) / longtext::TextBytes(kSurface);
  state.counters["PeakAddedMB"] = static_cast<double>(peak) / (1 << 20);
}

void BM_PrintLongText(benchmark::State& state) {
  const QString path = QDir::tempPath() + QStringLiteral("/korval2_long_text_print.pdf");
  Measure(state, [&] {
    plat::PrintJob job;
    job.SetOutputFile(path);
    if (!job.BeginDoc()) return;
    printjob::MeasurePrinter(job.DpiX(), job.DpiY());
    parts::TargetCanvases.Printer = job.Canvas();
    printjob::DrawPrintedPage(kSurface, job.PageWidth(), job.PageHeight());
    parts::TargetCanvases.Printer = nullptr;
    job.EndDoc();
    job.Finish();
  });
  QFile::remove(path);
}
BENCHMARK(BM_PrintLongText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(benchreps::Repetitions(3));

// The print view's page at factor 1 (printer scale preview units), 10
// pixels in and 35 down.
void BM_PreviewLongText(benchmark::State& state) {
  Measure(state, [&] {
    const int scale = sheets::Surfaces.PrinterScale > 0 ? sheets::Surfaces.PrinterScale : 1967;
    parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY = scale;
    parts::PrintMapping.PreviewOffsetX = 10;
    parts::PrintMapping.PreviewOffsetY = 35;
    gdi::ImageCanvas canvas(4961 / 10 + 30, 7016 / 10 + 75);
    parts::TargetCanvases.PrintView = &canvas;
    printrender::DrawFreeElementPreview(1, kSurface);
    parts::TargetCanvases.PrintView = nullptr;
    benchmark::DoNotOptimize(canvas.GetPixel(5, 5));
  });
}
BENCHMARK(BM_PreviewLongText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(benchreps::Repetitions(3));

// The selected text as the clipboard's picture: the metafile's records.
void BM_MetafileLongText(benchmark::State& state) {
  Prepare();
  freedata::FreeDataStore.At(kSurface, 1).State = 1;
  Measure(state, [&] {
    auto c = exchange::DrawSelectionPicture(kSurface, 0, exchange::MetafileScale(1920));
    if (c) benchmark::DoNotOptimize(c->Wmf().size());
  });
  freedata::FreeDataStore.At(kSurface, 1).State = 0;
}
BENCHMARK(BM_MetafileLongText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(benchreps::Repetitions(3));

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
