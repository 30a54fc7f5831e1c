// Feeds arbitrary bytes to the Excel workbook reader. An input starting
// with "PK" is a whole workbook; any other is the XML of a sheet inside a
// fixed small workbook, so that the sheet parser sees varied XML without
// the zip in the way. Any input ends, and a sheet read says None only with
// a table inside the limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/xlsx/xlsx_reader.h"
#include "tables/table_limits.h"

#include "../tests/support/xlsx_fixture.h"

namespace {

void Check(const xlsx::SheetModel& m) {
  const tables::Table& t = m.table;
  if (t.ColumnCount < 1 || t.ColumnCount > tables::kMaxTableColumns || t.RowCount < 1) __builtin_trap();
  if (t.ColumnEdges.size() != static_cast<size_t>(t.ColumnCount) + 1 ||
      t.RowEdges.size() != static_cast<size_t>(t.RowCount) + 1)
    __builtin_trap();
  for (const xlsx::MergeArea& a : m.merges)
    if (a.firstColumn < 0 || a.firstRow < 0 || a.lastColumn >= t.ColumnCount || a.lastRow >= t.RowCount ||
        a.firstColumn > a.lastColumn || a.firstRow > a.lastRow)
      __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (!bytes.startsWith("PK")) {
    xlsxtest::Workbook wb;
    wb.styles = xlsxtest::StylesXml(
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<cellXfs count=\"2\"><xf/><xf numFmtId=\"14\"/></cellXfs>");
    wb.sharedStrings = {"<t>a</t>", "<t>b\nc</t>"};
    wb.sheets = {{"S", bytes.toStdString()}};
    bytes = wb.Zip();
  }
  xlsx::ZipCaps caps;
  caps.members = 200;
  caps.memberBytes = int64_t{8} << 20;
  caps.totalBytes = int64_t{16} << 20;
  xlsx::Book book;
  if (book.Open(bytes, caps) != xlsx::BookError::None) return 0;
  for (size_t i = 0; i < book.SheetNames().size() && i < 4; ++i) {
    xlsx::SheetModel m;
    if (book.ReadSheet(static_cast<int>(i), 1, 2, m) == xlsx::SheetError::None) Check(m);
  }
  return 0;
}
