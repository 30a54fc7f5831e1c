// The DXF writer against the bytes it must at least produce: a sheet of
// 500,000 elements (lines with and without ticks, polylines, rectangles,
// circles, arcs, texts, dimensions and a 100 x 50 table) exported to a
// file, against writing the same bytes with one fwrite into the same folder,
// and against that write flushed to the disk: the export flushes its file
// before it takes the name, so that yardstick carries the same flush.
#include "exchange/dxf_export/dxf_sheet.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/text_table.h"
#include "in_turn.h"
#include "repetitions.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

// ElementCount is one past the last slot in use, so the new element takes that slot and the count
// moves on. The slot is blanked first, and fields the caller does not set keep their blank values.
// The caller has to make sure that a slot is left.
freedata::FreeDataElement& Add(int kind) {
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = static_cast<uint8_t>(kind);
  return e;
}

// Built on the first call and kept for the whole run. Each benchmark calls it ahead of its timed
// loop, so whichever runs first builds the sheet without the clock counting it.
void Sheet500k() {
  static bool built = false;
  if (built) return;
  built = true;
  freedata::AllocateStore(freedata::kMaxFreeDataLimit);
  freedata::InitTextTable();
  freedata::Store& st = freedata::FreeDataStore;
  // Slot 0 is filled by hand and the count starts at 1, so the first Add hands out element 1.
  st.At(1, 0) = freedata::BlankElement();
  st.At(1, 0).Kind = 3;
  st.ElementCount[1] = 1;
  sheets::Doc(1) = sheets::SurfaceDocument{};
  sheets::Doc(1).LayerVisible.fill(1);
  sheets::Surfaces.CurrentSurface = 1;
  block::BlockGrid().ClearSurface(1);
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(100, 50);
  // 50 columns have 51 edges and 100 rows have 101, hence the inclusive bounds. The last edges
  // fall at 25,000 and 30,000.
  for (int i = 0; i <= 50; ++i) t.ColumnEdges[static_cast<size_t>(i)] = i * 500;
  for (int i = 0; i <= 100; ++i) t.RowEdges[static_cast<size_t>(i)] = i * 300;
  for (int c = 0; c <= 50; ++c)
    for (int r = 0; r <= 100; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell = tables::BlankCell();
      cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
      cell.FontSize = 6;
      // Column 3, row 7 gets the text A3007, so no two cells hold the same text.
      cell.CellText = std::to_string(c * 1000 + r);
      cell.CellText.insert(cell.CellText.begin(), 'A');
    }
  freedata::FreeDataElement& table = Add(3);
  table.X1 = 1000;
  table.Y1 = 1000;
  // Rows and columns share one number: 100 rows and 50 columns give 10,000,050.
  table.Param1 = 100 * 100000 + 50;
  freedata::TextTable.At(1, 1) = "KORVAL2 DXF";
  const int limit = benchreps::Size(freedata::kMaxFreeDataLimit, 50000) - 1;
  // One turn adds up to three elements, so the loop stops short of the limit. With a limit of
  // 49,999 the last turn starts at a count of 49,995 at most and ends at 49,998 at most. Nine
  // turns add 11 elements, because the polyline takes three slots.
  for (int i = 0; st.ElementCount[1] <= limit - 4; ++i) {
    // Turn 201 lands at 220, 220. After 200 x 280 = 56,000 turns the positions start over, and
    // later elements lie on top of earlier ones.
    const int x = 100 + (i % 200) * 120, y = 100 + (i / 200) % 280 * 120;
    switch (i % 9) {
      case 0: case 1: {
        freedata::FreeDataElement& e = Add(2);
        e.X1 = x, e.Y1 = y, e.X2 = x + 1000, e.Y2 = y + 300;
        if (i % 9 == 1) e.Param4 = 522;
        break;
      }
      case 2:
        // A polyline takes one slot per vertex, one after another. Each vertex carries its own
        // number, counted from 1, and the number of vertices.
        for (int k = 1; k <= 3; ++k) {
          freedata::FreeDataElement& v = Add(7);
          v.X1 = x + 300 * k, v.Y1 = y + 100 * (k % 2), v.Param1 = k, v.Param2 = 3;
        }
        break;
      case 3: {
        freedata::FreeDataElement& e = Add(3);
        e.X1 = x, e.Y1 = y, e.X2 = x + 800, e.Y2 = y + 500;
        break;
      }
      case 4: {
        freedata::FreeDataElement& e = Add(10);
        e.X1 = x, e.Y1 = y, e.X2 = x + 600, e.Y2 = y + 600;
        break;
      }
      case 5: {
        freedata::FreeDataElement& e = Add(15);
        e.X1 = x, e.Y1 = y, e.X2 = x + 600, e.Y2 = y + 600;
        // The two points are the middles of the X2 side and the Y1 side of the box, so both lie on
        // the circle inscribed in it.
        e.Param1 = x + 600, e.Param2 = y + 300, e.Param3 = x + 300, e.Param4 = y;
        break;
      }
      case 6: {
        freedata::FreeDataElement& e = Add(50);
        e.X1 = x, e.Y1 = y, e.X2 = x + 200, e.Y2 = y + 400, e.Param2 = 'A' + i % 26;
        break;
      }
      case 7: {
        freedata::FreeDataElement& e = Add(51);
        e.X1 = x, e.Y1 = y, e.X2 = x + 3000, e.Y2 = y + 600, e.Param1 = 1, e.Param3 = 500;
        break;
      }
      default: {
        freedata::FreeDataElement& e = Add(70);
        e.X1 = x, e.Y1 = y, e.X2 = x + 2400, e.Y2 = y, e.Param1 = x + 1200, e.Param2 = y - 600, e.Param3 = 2400;
        break;
      }
    }
  }
}

void BM_DxfExport500k(benchmark::State& state) {
  Sheet500k();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.dxf"));
  for (auto _ : state) {
    const dxfout::DxfWriteResult r = dxfout::DxfWriteSheetFile(1, path);
    if (!r.written) state.SkipWithError("not written");
  }
  // Taken from the finished file, to be held against the same counter of the two plain writes.
  state.counters["bytes"] = static_cast<double>(QFile(path).size());
}
BENCHMARK(BM_DxfExport500k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Fwrite500k(benchmark::State& state) {
  Sheet500k();
  // The bytes are built ahead of the loop, so the clock sees the writing alone.
  const std::string bytes = dxfout::DxfBuildSheet(1);
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("copy.dxf")));
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.constData(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("not written");
    if (f) std::fclose(f);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Fwrite500k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FwriteFlushed500k(benchmark::State& state) {
  Sheet500k();
  const std::string bytes = dxfout::DxfBuildSheet(1);
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("copy.dxf")));
  for (auto _ : state) {
    // Mode wb empties the file left by the pass before, so each pass writes the full length again.
    std::FILE* f = std::fopen(path.constData(), "wb");
    // fflush has to come before fsync: fsync covers what the system already holds, and bytes still
    // in the stdio buffer would be left out of the flush.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0 ||
        ::fsync(::fileno(f)) != 0)
      state.SkipWithError("not written");
    if (f) std::fclose(f);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FwriteFlushed500k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is built, so the variable must be set before
  // that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchturn::RunInTurn(argc, argv);
  benchmark::Shutdown();
  return 0;
}
