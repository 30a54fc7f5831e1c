// The table commands on a 1000-row, 200-column table being edited, every
// cell holding a text and every tenth a formula: each change rewrites the
// formulas and writes an undo snapshot of the whole table, as it does for
// the user.
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/message_box.h"
#include "tables/block_drop.h"
#include "tables/cell_clipboard.h"
#include "tables/table_edit.h"
#include "tables/table_structure.h"
#include "tables/table_undo.h"
#include "repetitions.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRows = 1000, kColumns = 200, kColWidth = 600, kRowHeight = 300;
constexpr int kElement = 1, kTable = 0;

void Select(int c0, int r0, int c1, int r1, int mouseState) {
  tables::Tables.RangeCount = 1;
  tables::Tables.Ranges[0] = {c0, c1, r0, r1};
  tables::Tables.TableMouseState = tables::Tables.SavedTableMouseState = mouseState;
}

// A fresh table being edited on surface 1 (rebuilt for each benchmark).
void BuildTable() {
  static QTemporaryDir dir;
  app::App.UndoWorkFolder = dir.path();
  plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
  tables::TableModel = tables::TableArrays{};
  tables::Table& t = tables::TableModel.Ensure(kTable);
  t.Resize(kRows, kColumns);
  for (int c = 0; c <= kColumns; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * kColWidth;
  for (int r = 0; r <= kRows; ++r) t.RowEdges[static_cast<size_t>(r)] = r * kRowHeight;
  for (int c = 0; c <= kColumns; ++c)
    for (int r = 0; r <= kRows; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell = tables::BlankCell();
      if (c == kColumns || r == kRows) continue;
      cell.CellText = std::to_string(c * 10000 + r);
      if ((c + r) % 10 == 0 && c > 0 && r > 0) cell.CellFormula = "=A" + std::to_string(r) + "+B" + std::to_string(r + 1);
    }
  freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, kElement);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = e.Y1 = 100;
  e.X2 = e.X1 + kColumns * kColWidth;
  e.Y2 = e.Y1 + kRows * kRowHeight;
  e.Param1 = kRows * 100000 + kColumns;
  e.Param2 = kTable;
  e.Param4 = 80301;
  freedata::FreeDataStore.ElementCount[1] = 2;
  sheets::Doc(1).MergeKeyCounter = 1;
  tables::Tables = tables::TableState{};
  tables::Tables.NextTableIndex = 1;
  tables::Tables.CurrentTable = kTable;
  tables::Tables.CurrentTableElement = kElement;
  tables::Tables.TableMode = 4;
  tables::ResetTableEditState();
  Select(0, 0, 0, 0, 21);
}

void BM_CopyAllCells(benchmark::State& state) {
  BuildTable();
  Select(0, 0, kColumns - 1, kRows - 1, 30);
  for (auto _ : state) {
    tables::CopyTableCells(0, 1);
    benchmark::DoNotOptimize(tables::CellClipboard.Cells.size());
  }
}

// Ten whole rows inserted in the middle (deleted again outside the timing).
void BM_InsertRows10(benchmark::State& state) {
  BuildTable();
  for (auto _ : state) {
    Select(0, 500, kColumns - 1, 509, 11);
    tables::InsertTableCells(1, 0);
    state.PauseTiming();
    Select(0, 500, kColumns - 1, 509, 11);
    tables::DeleteTableCells(1, 0);
    state.ResumeTiming();
  }
  if (tables::TableModel.At(kTable).RowCount != kRows) state.SkipWithError("the rows did not come back");
}

// Ten whole rows deleted from the middle (put back outside the timing).
void BM_DeleteRows10(benchmark::State& state) {
  BuildTable();
  for (auto _ : state) {
    Select(0, 500, kColumns - 1, 509, 11);
    tables::DeleteTableCells(1, 0);
    state.PauseTiming();
    Select(0, 500, kColumns - 1, 509, 11);
    tables::InsertTableCells(1, 0);
    state.ResumeTiming();
  }
  if (tables::TableModel.At(kTable).RowCount != kRows) state.SkipWithError("the rows did not come back");
}

// The first row's 200 cells dragged down 100 rows with the fill handle: a
// series, each row advanced from the one above.
void BM_FillDown100(benchmark::State& state) {
  BuildTable();
  for (auto _ : state) {
    tables::Edit.DropSourceRange = {0, kColumns - 1, 0, 0};
    Select(0, 0, kColumns - 1, 0, 21);
    benchmark::DoNotOptimize(tables::DropCellBlock(1, 4, 0, kColumns - 1, 0, 99));
  }
}

// A block of 100 rows x 50 columns copied and pasted elsewhere in the table.
void BM_CopyPaste100x50(benchmark::State& state) {
  BuildTable();
  for (auto _ : state) {
    Select(10, 10, 59, 109, 21);
    tables::CopyTableCells(0, 1);
    Select(100, 500, 100, 500, 21);
    tables::PasteTableCells(1);
  }
}

void BM_SaveTableSnapshot(benchmark::State& state) {
  BuildTable();
  for (auto _ : state) tables::SaveTableUndoSnapshot(1);
}

// One snapshot read back per iteration: undo and redo in turn.
void BM_LoadTableSnapshot(benchmark::State& state) {
  BuildTable();
  tables::SaveTableUndoSnapshot(1);
  tables::TableModel.At(kTable).Cell(0, 0).CellText = "changed";
  tables::SaveTableUndoSnapshot(1);
  int direction = 0;
  for (auto _ : state) {
    tables::LoadTableUndoSnapshot(1, direction);
    direction = 1 - direction;
  }
  const bool undone = direction == 1;
  if ((tables::TableModel.At(kTable).Cell(0, 0).CellText == "changed") == undone) state.SkipWithError("a snapshot did not load");
}

#define TABLE_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true)->UseRealTime()
TABLE_BENCH(BM_CopyAllCells);
TABLE_BENCH(BM_InsertRows10);
TABLE_BENCH(BM_DeleteRows10);
TABLE_BENCH(BM_FillDown100);
TABLE_BENCH(BM_CopyPaste100x50);
TABLE_BENCH(BM_SaveTableSnapshot);
TABLE_BENCH(BM_LoadTableSnapshot);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
