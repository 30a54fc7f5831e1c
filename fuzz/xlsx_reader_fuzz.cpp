// Feeds arbitrary bytes to the Excel workbook reader. An input starting
// with "PK" is a whole workbook; one starting with "DRAW" is the XML of a
// drawing part (after those four bytes) beside a one-cell sheet; any other
// is the XML of a sheet inside a fixed small workbook, so that the parsers
// see varied XML without the zip in the way. Any input ends, a sheet read
// says None only with a table inside the limits, and its shapes become
// elements.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/xlsx/excel_shapes.h"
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
  for (const xlsx::SheetShape& s : m.shapes) {
    xlsx::ShapeElements(s, 1000, 2000, false);
    for (const xlsx::SheetShape& item : s.items) xlsx::ShapeElements(item, 1000, 2000, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (bytes.startsWith("DRAW")) {
    xlsxtest::Workbook wb;
    wb.sheets = {{"S", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"}};
    wb.sheets[0].second += "<drawing r:id=\"rD\"/>";
    wb.extra = {{"xl/worksheets/_rels/sheet1.xml.rels",
                 std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rD\" Type=\"") +
                     xlsxtest::kRel + "/drawing\" Target=\"../drawings/drawing1.xml\"/></Relationships>"},
                {"xl/drawings/drawing1.xml", bytes.mid(4).toStdString()}};
    bytes = wb.Zip();
  } else if (!bytes.startsWith("PK")) {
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
