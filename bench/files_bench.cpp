// Open and save of a drawing of 20 sheets, each with a full grid on level 0,
// block text in every tenth cell and 10,000 elements, beside reading the
// same bytes and splitting them into lines. Goal: open and save each within
// 10 times the read-and-split time.
// Opening one saved sheet of the renderers' element mix (about one wall in
// 160 elements) at 100,000 and 500,000 elements: the walls are joined at
// every read. Goal: the 500,000 case within 6 times the 100,000 case.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "in_turn.h"
#include "model/app_state.h"
#include "app/window/start_state.h"
#include "model/block_grid.h"
#include "app/document/document_io.h"
#include "files/container.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "files/file_hooks.h"
#include "free/render/element_normalise.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "platform/printer_info.h"
#include "platform/special_folders.h"
#include "platform/text_file.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"

#include "free_mix.h"
#include "repetitions.h"

#include <map>

namespace {

QTemporaryDir* g_dir = nullptr;
QString g_drawing;

void FillSheet() {
  block::Grid& g = block::BlockGrid();
  for (int row = 0; row < block::kRows; ++row)
    for (int col = 0; col < block::kColumns; ++col) {
      g.Cell(1, 0, col, row).Part = static_cast<uint16_t>(1 + (row * block::kColumns + col) % 9944);
      g.Cell(1, 0, col, row).OrientationCode = static_cast<uint8_t>(col % 8);
      if ((row * block::kColumns + col) % 10 == 0) {
        const std::string t = "AB" + std::to_string(col) + "CD" + std::to_string(row);
        block::CellText& text = g.Text(1, col, row);
        for (size_t k = 0; k < text.size() && k < t.size(); ++k) text[k] = t[k];
      }
    }
  freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i <= 10000; ++i) {
    freedata::FreeDataElement e = freedata::BlankElement();
    e.Kind = 2;
    e.X1 = i * 7 % 190000;
    e.Y1 = i * 13 % 130000;
    e.X2 = e.X1 + 1200;
    e.Y2 = e.Y1 + 600;
    e.Color = 255;
    e.WidthIndex = 4;
    st.At(1, i) = e;
  }
  st.ElementCount[1] = 10001;
}

void Prepare() {
  if (g_dir) return;
  plat::UseVirtualPrinter(true);
  freedata::AllocateStore(500000);
  freedata::AllocateGroupTable();
  app::InitialModelState();
  g_dir = new QTemporaryDir;
  for (int s = 1; s <= 4; ++s) {
    app::App.SurfaceWorkFolder[static_cast<size_t>(s)] = g_dir->path() + QStringLiteral("/work%1").arg(s);
    plat::MakeFolder(app::App.SurfaceWorkFolder[static_cast<size_t>(s)]);
  }
  FillSheet();
  sheets::SurfaceDocument& d = sheets::Doc(1);
  files::Files.SheetFileMode = true;
  for (int k = 1; k <= 20; ++k) {
    d.SheetTabs.push_back("Sheet" + std::to_string(k));
    d.SheetTabIndex = k - 1;
    files::WriteSheetFile(1, files::SheetFilePath(1, d.SheetTabs.back()));
  }
  files::Files.SheetFileMode = false;
  d.SheetTabIndex = 0;
  d.SheetCount = 20;
  d.FileOpen = true;
  g_drawing = g_dir->path() + QStringLiteral("/bench.kv2");
  files::WriteKV2Container(1, g_drawing);
}

void BM_ReadAndSplitLines(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    std::vector<std::string> lines;
    textfile::ReadLines(g_drawing, lines);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);

void BM_OpenDrawing20Sheets(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    sheets::ResetSheetState(1);
    files::Files.FileVersion = 300;
    const bool ok = files::ReadKV2Container(1, g_drawing);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_OpenDrawing20Sheets)->Unit(benchmark::kMillisecond);

void BM_SaveDrawing20Sheets(benchmark::State& state) {
  Prepare();
  const QString target = g_dir->path() + QStringLiteral("/saved.kv2");
  for (auto _ : state) {
    const bool ok = files::WriteKV2Container(1, target);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_SaveDrawing20Sheets)->Unit(benchmark::kMillisecond);

void BM_OpenSheetWithWalls(benchmark::State& state) {
  Prepare();
  const int n = static_cast<int>(state.range(0));
  static std::map<int, QString> sheets;
  // Sheets are read as the program reads them: the walls joined after.
  files::Hook.NormaliseReadSheet = freerender::NormaliseSurface;
  if (!sheets.count(n)) {
    benchmix::FillFreeMix(n);
    sheets[n] = g_dir->path() + QStringLiteral("/walls%1.kv2s").arg(n);
    files::Files.SheetFileMode = true;
    files::WriteSheetFile(1, sheets[n]);
    files::Files.SheetFileMode = false;
  }
  // One open before the timed loop: the first open after other content
  // builds the element index afresh, which the reopens timed here do not.
  {
    QString error;
    if (!files::ReadSheetFile(sheets[n], 1, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
  }
  for (auto _ : state) {
    QString error;
    if (!files::ReadSheetFile(sheets[n], 1, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1] - 1;
  freedata::FreeDataStore.ElementCount[1] = 1;
  FillSheet();
}
BENCHMARK(BM_OpenSheetWithWalls)
    ->Arg(benchreps::Size(100000, 10000))
    ->Arg(benchreps::Size(500000, 20000))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(benchreps::Repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The two sizes of the walls' open are read against each other.
  benchturn::RunInTurn(argc, argv);
  benchmark::Shutdown();
  delete g_dir;
  return 0;
}
