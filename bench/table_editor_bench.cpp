// The table editor's heavy paths on a 1000-row, 200-column table: formulas
// in a tenth of the cells, 2,000 of them naming A1; and an Excel workbook of
// that size read into an import model. Each is measured against its floor in
// the same run: one pass reading every cell, and the unzip and XML scan of
// the workbook. The cell-format dialog reads and writes the whole table
// against the same cell pass.
#include "in_turn.h"
#include "exchange/xlsx/xlsx_reader.h"
#include "model/element_store.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "tables/cell_format.h"
#include "tables/cell_formulas.h"

#include "../tests/support/xlsx_fixture.h"
#include "repetitions.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRows = 1000, kColumns = 200;

// Every cell a number; every tenth a formula: 2,000 of them "A1+B2*2", the
// others naming cells of their own neighbourhood (never A1).
void BuildTable() {
  tables::TableModel = tables::TableArrays{};
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(kRows, kColumns);
  for (int c = 0; c <= kColumns; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 600;
  for (int r = 0; r <= kRows; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 300;
  int naming = 0;
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell = tables::BlankCell();
      cell.CellText = std::to_string(c * 10000 + r);
      if ((c * kRows + r) % 10 != 9) continue;
      if (naming < 2000) {
        cell.CellFormula = "A1+B2*2";
        ++naming;
      } else {
        const int rc = 1 + (c % 25), rr = 2 + (r % 8);
        cell.CellFormula = std::string(1, static_cast<char>('A' + rc)) + std::to_string(rr) + "*2+C3-" +
                           std::to_string(r);
      }
    }
  tables::Tables.CurrentTable = 0;
}

void BM_CellPass(benchmark::State& state) {
  BuildTable();
  const tables::Table& t = tables::TableModel.At(0);
  for (auto _ : state) {
    size_t sum = 0;
    // In storage order (column by column): the fastest whole pass.
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        const tables::THyoData& cell = t.Cell(c, r);
        sum += cell.CellText.size() + cell.CellFormula.size() + cell.FontSize;
      }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_RecalcOneCell(benchmark::State& state) {
  BuildTable();
  for (auto _ : state) tables::RecalcCellRefs(0, 0, false);
}

void BM_RecalcAllFormulas(benchmark::State& state) {
  BuildTable();
  for (auto _ : state) tables::RecalcCellRefs(0, 0, true);
}

// A 1000 x 200 sheet of numbers in three styles, with a row of strings.
const QByteArray& Workbook() {
  static const QByteArray bytes = [] {
    xlsxtest::Workbook wb;
    wb.styles = xlsxtest::StylesXml(
        "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
        "<font><b/><sz val=\"12\"/><color rgb=\"FFFF0000\"/><name val=\"Arial\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/></patternFill></fill></fills>"
        "<borders count=\"2\"><border/><border><left style=\"thin\"/><bottom style=\"medium\"/></border></borders>"
        "<cellXfs count=\"3\"><xf/><xf fontId=\"1\" fillId=\"1\" borderId=\"1\"/>"
        "<xf borderId=\"1\"><alignment horizontal=\"center\" wrapText=\"1\"/></xf></cellXfs>");
    wb.sheets = {{"Data", xlsxtest::NumberGrid(kRows, kColumns)}};
    return wb.Zip();
  }();
  return bytes;
}

void BM_XlsxInflate(benchmark::State& state) {
  const QByteArray& bytes = Workbook();
  for (auto _ : state) {
    xlsx::Book book;
    book.Open(bytes);
    benchmark::DoNotOptimize(book.ScanAllParts());
  }
}

void BM_XlsxImport1000x200(benchmark::State& state) {
  const QByteArray& bytes = Workbook();
  for (auto _ : state) {
    xlsx::Book book;
    book.Open(bytes);
    xlsx::SheetModel m;
    if (book.ReadSheet(0, 1, 2, m) != xlsx::SheetError::None) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(m.table.Cells.data());
  }
}

// The cell-format dialog over the whole table: reading what the 200,000
// selected cells have in common, and writing a font size, a paint colour and
// the outer borders back (the undo snapshot and the repaint left out).
void EditWholeTable() {
  BuildTable();
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
  freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.Param1 = kRows * 100000 + kColumns;
  e.Param2 = 0;
  e.Param4 = 80301;
  freedata::FreeDataStore.ElementCount[1] = 2;
  tables::Tables.CurrentTableElement = 1;
  tables::Tables.RangeCount = 1;
  tables::Tables.Ranges[0] = {0, kColumns - 1, 0, kRows - 1};
}

void BM_FormatDialogRead(benchmark::State& state) {
  EditWholeTable();
  tables::CellFormatState st;
  for (auto _ : state) {
    tables::ReadSelectionFormat(1, st);
    benchmark::DoNotOptimize(st);
  }
}

void BM_FormatDialogApply(benchmark::State& state) {
  EditWholeTable();
  tables::CellFormatState st;
  tables::ReadSelectionFormat(1, st);
  st.FontSize = 10, st.PaintColor = 0x00FFFF;
  st.EdgeStyles.fill(1);
  for (int f : {2, 20, 21, 22, 23, 28}) st.ChangeFlags[static_cast<size_t>(f)] = true;
  for (auto _ : state) tables::WriteCellFormat(1, st);
}

#define EDITOR_BENCH(f) \
  BENCHMARK(f)->Unit(benchmark::kMillisecond)->Repetitions(benchreps::Repetitions(5))->ReportAggregatesOnly(true)->UseRealTime()
EDITOR_BENCH(BM_CellPass);
EDITOR_BENCH(BM_RecalcOneCell);
EDITOR_BENCH(BM_RecalcAllFormulas);
EDITOR_BENCH(BM_XlsxInflate);
EDITOR_BENCH(BM_XlsxImport1000x200);
EDITOR_BENCH(BM_FormatDialogRead);
EDITOR_BENCH(BM_FormatDialogApply);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The format dialog's read is read against one pass over the cells.
  benchturn::RunInTurn(argc, argv);
  return 0;
}
