// A 200 x 100 table with merged areas, paint, borders and text in every
// cell, drawn into a 1920 x 1080 image: one tenth of it visible, all of it
// visible, and one fill of the image for comparison.
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "tables/table_draw.h"
#include "repetitions.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times tables::DrawTableElement on a table that BuildTable puts once into the global model and
// element store, with one static image as the canvas of sheet 1. Draw builds the table before it
// sets the view, and its two callers differ only in the zoom divisor. The fill benchmark paints
// the same image directly, without the table.
constexpr int kColumns = 200, kRows = 100, kColWidth = 600, kRowHeight = 300;

gdi::ImageCanvas& Image() {
  static gdi::ImageCanvas image(1920, 1080);
  return image;
}

void BuildTable() {
  // The benchmark library may enter a benchmark function several times; the table stays in the
  // global model, so later calls return at once.
  static bool built = false;
  if (built) return;
  built = true;
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(kRows, kColumns);
  for (int c = 0; c <= kColumns; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * kColWidth;
  for (int r = 0; r <= kRows; ++r) t.RowEdges[static_cast<size_t>(r)] = r * kRowHeight;
  // One key per merged area, from 1: 20 column steps by 10 row steps use the keys 1 to 200.
  uint16_t key = 1;
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell.PaintColor = 0x10E0F0 + (c % 7) * 0x10;
      cell.BorderLeft = cell.BorderTop = 1;
      cell.BorderRight = cell.BorderBottom = (c + r) % 5 == 0 ? 4 : 2;
      cell.FontSize = 9;
      cell.FontCode = 96;
      cell.CellText = std::to_string(c * 1000 + r);
      cell.HAlign = 1;
    }
  // A 2 x 2 merged area every ten columns and rows.
  for (int c = 0; c + 1 < kColumns; c += 10)
    for (int r = 0; r + 1 < kRows; r += 10, ++key)
      for (int dc = 0; dc < 2; ++dc)
        for (int dr = 0; dr < 2; ++dr) t.Cell(c + dc, r + dr).MergeKey = key;
  freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
  e = freedata::BlankElement();
  e.Kind = 3;
  // Rows and columns in one number: 100 * 100000 + 200 = 10000200.
  e.Param1 = kRows * 100000 + kColumns;
  e.Param2 = 0;
  e.Param4 = 80301;
  parts::TargetCanvases.Sheet[1] = &Image();
}

void Draw(benchmark::State& state, int zoom) {
  BuildTable();
  sheets::SheetView& v = sheets::View(1);
  v.ZoomDivisor = zoom;
  v.OriginX = v.OriginY = 0;
  v.ClientWidth = 1920;
  v.ClientHeight = 1080;
  for (auto _ : state) {
    tables::DrawTableElement(1, 1);
    benchmark::DoNotOptimize(Image().GetPixel(5, 5));
  }
}

// Zoom 13: 1920 x 1080 pixels show 24960 x 14040 of 120000 x 30000 units,
// a tenth of the table; zoom 63 shows all of it.
void BM_TableTenthVisible(benchmark::State& state) { Draw(state, 13); }
// 63 is the smallest divisor that fits the width: 1920 * 63 = 120960 units cover the 120000, while
// 62 gives 119040.
void BM_TableAllVisible(benchmark::State& state) { Draw(state, 63); }

void BM_ImageFill(benchmark::State& state) {
  gdi::ImageCanvas& c = Image();
  c.SetPenStyle(gdi::PenStyle::Null);
  c.SetBrushColor(0xFFFFFF);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  for (auto _ : state) {
    // By the GDI rule a rectangle without a pen ends one pixel short, so 1921 x 1081 covers the
    // whole image.
    c.Rectangle(0, 0, 1921, 1081);
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
  // The image outlives this benchmark, so the null pen must not stay on it.
  c.SetPenStyle(gdi::PenStyle::Solid);
}

BENCHMARK(BM_TableTenthVisible)->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_TableAllVisible)->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_ImageFill)->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is constructed, so this has to come
  // first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
