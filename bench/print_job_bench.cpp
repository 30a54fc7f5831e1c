// Printing and the figure library. Goals (ratios within one run):
// - BM_PrintJobFiveSheets (five sheets of 20,000 mixed elements into one
//   PDF, each loaded from its work file) within 1.3 x BM_PrintFiveSheetsInMemory
//   (the same five pages from the sheet in memory);
// - BM_FigureThumbnailGrid (16 figures of 1,000 elements read and drawn,
//   4 x 4) within 2 x BM_PreviewSameElements (the 16,000 elements drawn
//   from memory), and BM_FigureThumbnailGridCachedRepaint (the library
//   window repainting its grid) within 0.1 x BM_FigureThumbnailGrid;
// - BM_FigureFileRoundTrip (20,000 elements written as a figure and read
//   back) within 1.5 x BM_SheetWorkFileRoundTrip (the same as a work file).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/window/start_state.h"
#include "files/file_state.h"
#include "files/sheet_file.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "parts/part_draw.h"
#include "parts/part_hooks.h"
#include "parts/part_state.h"
#include "platform/canvas.h"
#include "platform/print_job.h"
#include "platform/printer_info.h"
#include "platform/special_folders.h"
#include "print/figures/figure_file.h"
#include "print/figures/figure_library.h"
#include "print/job/print_hooks.h"
#include "print/job/print_sheets.h"
#include "print/job/print_state.h"
#include "print/job/printer_setup.h"
#include "print/preview_render.h"
#include "print/printer_frame.h"
#include "print/printer_pens.h"
#include "print/ui/figure_library_window.h"
#include "sheets/sheet_tabs.h"

namespace {

// Null until Prepare has run, so it also serves as the flag that the setup is done. Every file the
// benchmarks write lies under this folder, and deleting the object at the end of main removes the
// folder with them.
QTemporaryDir* g_dir = nullptr;
QString g_figures;

// A mixed element of the sheet: lines, boxes, circles and ellipses, in
// several colours and widths, over an A4 page at ratio 100.
freedata::FreeDataElement Mixed(int i, int span) {
  freedata::FreeDataElement e = freedata::BlankElement();
  // Element i depends on i and span alone, so the same arguments give the same element in a file
  // and in memory.
  static const uint8_t kinds[] = {1, 2, 3, 10, 2, 1, 3, 10};
  e.Kind = kinds[i % 8];
  e.X1 = i * 37 % span;
  e.Y1 = i * 53 % span;
  // Kind 1 gets equal X1 and X2 and a fixed height of 800; the others get a box. With a large
  // span, i = 1 is Kind 2 from (37, 53) to (938, 554), and i = 8 is Kind 1 from (296, 424) to
  // (296, 1224).
  e.X2 = e.X1 + (e.Kind == 1 ? 0 : 900 + i % 700);
  e.Y2 = e.Y1 + (e.Kind == 1 ? 800 : 500 + i % 400);
  e.Color = (i % 3 == 0) ? 255 : (i % 3 == 1 ? 0 : 0x00AA00);
  e.WidthIndex = static_cast<int8_t>(1 + i % 4);
  e.Layer = 1;
  e.State = 0;
  return e;
}

// Elements start at index 1 and ElementCount is one past the last, so 20,000 elements give 20,001
// and a count of 1 means an empty surface.
void FillSurface(int s, int count, int span) {
  freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i <= count; ++i) st.At(s, i) = Mixed(i, span);
  st.ElementCount[static_cast<size_t>(s)] = count + 1;
}

// The library may call a benchmark function several times to settle its iteration count, so this
// must do its work only once. Surface 1 holds the printed sheet, surface 2 is for writing and
// reading figures, and surface 3 is for drawing thumbnails. The store and the work folders have to
// exist before the sheets are filled and stored.
void Prepare() {
  if (g_dir) return;
  plat::UseVirtualPrinter(true);
  freedata::AllocateStore(100000);
  freedata::AllocateGroupTable();
  app::InitialModelState();
  freedata::InitTextTable();
  g_dir = new QTemporaryDir;
  for (int s = 1; s <= 4; ++s) {
    app::App.SurfaceWorkFolder[static_cast<size_t>(s)] = g_dir->path() + QStringLiteral("/work%1").arg(s);
    plat::MakeFolder(app::App.SurfaceWorkFolder[static_cast<size_t>(s)]);
  }
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.FileOpen = true;
  d.FileName = "bench.kv2";
  d.LayerVisible.fill(1);
  d.PrintRatio = 100;
  sheets::CurrentSurface() = 1;
  // Five sheets, each in its work file.
  FillSurface(1, 20000, 190000);
  d.SheetTabs.clear();
  for (int k = 1; k <= 5; ++k) d.SheetTabs.push_back("Sheet" + std::to_string(k));
  // All five tabs store the same content of surface 1. That is why BM_PrintFiveSheetsInMemory can
  // load one sheet and draw it five times for the same pages.
  for (int k = 0; k < 5; ++k) sheets::StoreSheet(1, k);
  d.SheetTabIndex = 0;
  d.SheetCount = 5;
  // The renderers and window services the program installs.
  printjob::PrintHooks& h = printjob::Hook;
  h.DrawFreeElementPrinter = printrender::DrawFreeElementPrinter;
  h.DrawRulersPrinter = printrender::DrawRulersPrinter;
  h.SetPrinterDpi = printrender::SetPrinterDpi;
  parts::Hook.SetPrinterPenWidth = printrender::SetPrinterPenWidth;
  h.DrawFreeElementPreview = printrender::DrawFreeElementPreview;
  h.StoreSheet = [](int w, int index) { return sheets::StoreSheet(w, index); };
  h.LoadSheet = [](int w, int index) { return sheets::LoadSheet(w, index, true); };
  // These three stand in for the user: every tab is chosen, the dialog returns at once, and the
  // PDF goes to a fixed path, so no window holds up the timed loop.
  h.PrintTabChosen = [](int, int) { return true; };
  h.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, false}; };
  h.AskPdfFile = [] { return g_dir->path() + QStringLiteral("/run.pdf"); };
  // Sixteen figures of 1,000 elements.
  g_figures = g_dir->path() + QStringLiteral("/figures");
  QDir().mkpath(g_figures);
  for (int f = 0; f < 16; ++f) {
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i <= 1000; ++i) {
      // Figure f takes the element numbers f * 1000 + 1 to f * 1000 + 1000, the same ones
      // BM_PreviewSameElements puts into cell f. Changing one formula without the other would make
      // the two draw different things.
      st.At(2, i) = Mixed(i + f * 1000, 30000);
      st.At(2, i).State = 1;
    }
    st.ElementCount[2] = 1001;
    // Two digits with a leading zero, fig00 to fig15, keep name order and number order the same.
    printfig::WriteFigureFile(2, g_figures + QStringLiteral("/fig%1.kvd").arg(f, 2, 10, QLatin1Char('0')), nullptr);
  }
  freedata::FreeDataStore.ElementCount[2] = 1;
}

void BM_PrintJobFiveSheets(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    printjob::PrintItemClick();
    benchmark::DoNotOptimize(QFile::exists(g_dir->path() + QStringLiteral("/run.pdf")));
  }
}
BENCHMARK(BM_PrintJobFiveSheets)->Unit(benchmark::kMillisecond);

void BM_PrintFiveSheetsInMemory(benchmark::State& state) {
  Prepare();
  // Loaded before the loop, so the timed part reads no work file.
  sheets::LoadSheet(1, 0, true);
  for (auto _ : state) {
    plat::PrintJob job;
    job.SetOutputFile(g_dir->path() + QStringLiteral("/memory.pdf"));
    for (int k = 0; k < 5; ++k) {
      if (!job.BeginDoc()) break;
      printjob::MeasurePrinter(job.DpiX(), job.DpiY());
      // The canvas belongs to the job, so the global pointer is set only between BeginDoc and
      // EndDoc and cleared before the page ends.
      parts::TargetCanvases.Printer = job.Canvas();
      printjob::DrawPrintedPage(1, job.PageWidth(), job.PageHeight());
      parts::TargetCanvases.Printer = nullptr;
      job.EndDoc();
    }
    benchmark::DoNotOptimize(job.Finish());
  }
}
BENCHMARK(BM_PrintFiveSheetsInMemory)->Unit(benchmark::kMillisecond);

constexpr int kGridWidth = 436, kGridHeight = 356;

void BM_FigureThumbnailGrid(benchmark::State& state) {
  Prepare();
  freedata::FreeDataStore.ElementCount[3] = 1;
  sheets::Doc(3).PrintRatio = 100;
  // The folder is listed once outside the timing; the loop covers the drawing of the entries.
  const std::vector<printfig::FigureEntry> entries = printfig::FigureFileEntries(g_figures, 0);
  const printfig::ThumbnailGrid g = printfig::ThumbnailGridOf(0, 0, kGridWidth, kGridHeight, 4, 4);
  gdi::ImageCanvas canvas(kGridWidth, kGridHeight);
  for (auto _ : state) {
    printfig::DrawFigureThumbnails(canvas, g, entries, 0, 0, 3);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
  state.counters["figures"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_FigureThumbnailGrid)->Unit(benchmark::kMillisecond);

void BM_PreviewSameElements(benchmark::State& state) {
  Prepare();
  // The sixteen figures' elements in memory, one block of 1,000 a cell.
  freedata::Store& st = freedata::FreeDataStore;
  for (int f = 0; f < 16; ++f)
    for (int i = 1; i <= 1000; ++i) st.At(3, f * 1000 + i) = Mixed(i + f * 1000, 30000);
  st.ElementCount[3] = 16001;
  sheets::Doc(3).PrintRatio = 100;
  const printfig::ThumbnailGrid g = printfig::ThumbnailGridOf(0, 0, kGridWidth, kGridHeight, 4, 4);
  gdi::ImageCanvas canvas(kGridWidth, kGridHeight);
  parts::TargetCanvases.PrintView = &canvas;
  // One scale serves all cells because the box holds every element: with span 30000, X2 is at most
  // 29999 + 1599 = 31598 and Y2 at most 29999 + 899 = 30898.
  const int scale = printfig::ThumbnailScale({0, 0, 31600, 31200}, g.cellWidth, g.cellHeight);
  for (auto _ : state) {
    canvas.SetBrushColor(0xC0C0C0);
    canvas.FillRect({0, 0, kGridWidth, kGridHeight});
    for (int f = 0; f < 16; ++f) {
      // The mapping is global and the preview renderer takes its position from it, so it must be
      // set for each cell before that cell's elements are drawn.
      parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY = scale;
      parts::PrintMapping.PreviewOffsetX = g.CellX(f) + 10;
      parts::PrintMapping.PreviewOffsetY = g.CellY(f) + 10;
      for (int i = 1; i <= 1000; ++i) printrender::DrawFreeElementPreview(f * 1000 + i, 3);
    }
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
  parts::TargetCanvases.PrintView = nullptr;
  st.ElementCount[3] = 1;
}
BENCHMARK(BM_PreviewSameElements)->Unit(benchmark::kMillisecond);

void BM_FigureThumbnailGridCachedRepaint(benchmark::State& state) {
  Prepare();
  freedata::FreeDataStore.ElementCount[3] = 1;
  sheets::CurrentSurface() = 3;
  printfig::Library = printfig::FigureLibrarySettings{};
  printfig::Library.libraryFolder = g_figures;
  printui::TFigureLibraryForm form;
  form.ShowFor(true);
  // Built on the same grid size as the uncached benchmark, which gives a window of 656 x 429.
  form.resize(kGridWidth + 17 + 193 + 10, kGridHeight + 73);
  // Lets the pending show and resize events paint the grid first, so the draws counted from here
  // on come from the repaints alone.
  QApplication::processEvents();
  const int draws = form.DrawCount();
  for (auto _ : state) {
    // repaint() paints at once, whereas update() would merge several requests into one paint.
    form.Area->repaint();
  }
  // Stays 0 as long as the repaints draw no thumbnail anew.
  state.counters["redrawn"] = form.DrawCount() - draws;
  form.close();
  // Prepare sets the current surface only on its first call, so it has to be put back here for the
  // benchmarks that follow.
  sheets::CurrentSurface() = 1;
}
BENCHMARK(BM_FigureThumbnailGridCachedRepaint)->Unit(benchmark::kMillisecond);

// Both round trips empty surface 2 on the way, so each iteration fills it again; the cost falls on
// both alike and leaves their ratio comparable.
void FillRoundTripSurface() {
  FillSurface(2, 20000, 190000);
  for (int i = 1; i <= 20000; ++i) freedata::FreeDataStore.At(2, i).State = 1;
}

void BM_FigureFileRoundTrip(benchmark::State& state) {
  Prepare();
  const QString path = g_dir->path() + QStringLiteral("/round.kvd");
  for (auto _ : state) {
    FillRoundTripSurface();
    printfig::WriteFigureFile(2, path, nullptr);
    // Empties the surface so that the read starts without the elements just written.
    freedata::FreeDataStore.ElementCount[2] = 1;
    printfig::FigureRead read;
    benchmark::DoNotOptimize(printfig::ReadFigureElements(2, path, read, nullptr));
  }
  freedata::FreeDataStore.ElementCount[2] = 1;
}
BENCHMARK(BM_FigureFileRoundTrip)->Unit(benchmark::kMillisecond);

void BM_SheetWorkFileRoundTrip(benchmark::State& state) {
  Prepare();
  const QString path = g_dir->path() + QStringLiteral("/round.kvt");
  for (auto _ : state) {
    FillRoundTripSurface();
    // A global switch that must cover both the write and the read, and is turned off again before
    // the next iteration.
    files::Files.SheetFileMode = true;
    files::WriteSheetFile(2, path);
    sheets::ResetSheetState(2);
    benchmark::DoNotOptimize(files::ReadSheetFile(path, 2));
    files::Files.SheetFileMode = false;
  }
  freedata::FreeDataStore.ElementCount[2] = 1;
}
BENCHMARK(BM_SheetWorkFileRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is built, so this has to come first. A value
  // already set in the environment wins, which allows a run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete g_dir;
  return 0;
}
