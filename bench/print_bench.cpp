// The printer renderer over the sheet of print_sheet.h (100,000 mixed
// elements) into a 600-dpi A3 page image (7016 x 9921) through
// gdi::PrinterCanvas, against one canvas fill of that page and against the
// screen pass of the same sheet into an image of that size at zoom 7.
// Goals (ratios within one run): BM_PrintSheetA3 at most 30 x
// BM_PrintPageFill and at most 3 x BM_ScreenPassSamePixels;
// BM_PrintSheetA3Pdf (the same into a PDF) is reported. ms per page.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QApplication>
#include <QPageSize>
#include <QPdfWriter>

#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/render/element_render.h"
#include "model/block_grid.h"
#include "parts/part_draw.h"
#include "print/printer_frame.h"
#include "print/printer_pens.h"
#include "print_sheet.h"
#include "repetitions.h"

namespace {

void PrintSheet(gdi::Canvas& c) {
  parts::TargetCanvases.Printer = &c;
  printrender::SetPrinterDpi(600);
  printrender::BeginPrinterPage(1);
  const int count = freedata::FreeDataStore.ElementCount[1];
  for (int i = 1; i < count; ++i) printrender::DrawFreeElementPrinter(i, 1);
  parts::TargetCanvases.Printer = nullptr;
}

void BM_PrintSheetA3(benchmark::State& state) {
  printbench::BuildSheet();
  QImage page(printbench::kPageW, printbench::kPageH, QImage::Format_RGB32);
  // Touched once before timing, as the page fill's page is: the kernel's
  // first mapping of 278 MB is no part of printing.
  page.fill(Qt::white);
  for (auto _ : state) {
    page.fill(Qt::white);
    gdi::PrinterCanvas c(&page);
    PrintSheet(c);
    c.End();
    benchmark::DoNotOptimize(page.pixel(5, 5));
  }
}
BENCHMARK(BM_PrintSheetA3)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

void BM_PrintPageFill(benchmark::State& state) {
  QImage page(printbench::kPageW, printbench::kPageH, QImage::Format_RGB32);
  page.fill(Qt::white);
  gdi::PrinterCanvas c(&page);
  c.SetPen(gdi::Pen{0xFFFFFF, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrush(gdi::Brush{0x80FF80, gdi::BrushStyle::Solid, {}});
  for (auto _ : state) {
    c.Rectangle(0, 0, printbench::kPageW, printbench::kPageH);
    // The canvas keeps a page image's drawing until it is flushed.
    c.Flush();
    benchmark::DoNotOptimize(page.pixel(5, 5));
  }
}
BENCHMARK(BM_PrintPageFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

void BM_ScreenPassSamePixels(benchmark::State& state) {
  printbench::BuildSheet();
  block::InitBlockGrids();
  gdi::ImageCanvas canvas(printbench::kPageW, printbench::kPageH);
  block::TargetCanvases.Sheet[1] = &canvas;
  parts::TargetCanvases.Sheet[1] = &canvas;
  sheets::SheetView& v = sheets::View(1);
  v.ZoomDivisor = 7;
  v.BlockPixels = 1200 / 7;
  v.OriginX = v.OriginY = 0;
  v.ClientWidth = printbench::kPageW;
  v.ClientHeight = printbench::kPageH;
  for (auto _ : state) {
    freerender::DrawFreeElements(1);
    benchmark::DoNotOptimize(canvas.GetPixel(5, 5));
  }
  block::TargetCanvases.Sheet[1] = nullptr;
  parts::TargetCanvases.Sheet[1] = nullptr;
}
BENCHMARK(BM_ScreenPassSamePixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

void BM_PrintSheetA3Pdf(benchmark::State& state) {
  printbench::BuildSheet();
  for (auto _ : state) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A3));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
      gdi::PrinterCanvas c(&pdf);
      PrintSheet(c);
      c.End();
    }
    benchmark::DoNotOptimize(out.size());
    state.counters["pdf_bytes"] = static_cast<double>(out.size());
  }
}
BENCHMARK(BM_PrintSheetA3Pdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
