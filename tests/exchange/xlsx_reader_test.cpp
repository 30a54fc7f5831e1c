// The Excel workbook reader on workbooks written by the test: sheet names,
// cell texts, formats, edges, merged areas, what is left out, and the
// files it refuses.
#include "exchange/xlsx/excel_codes.h"
#include "exchange/xlsx/xlsx_reader.h"
#include "tables/table_palette.h"

#include "support/xlsx_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using xlsxtest::StylesXml;
using xlsxtest::Workbook;

// Opens the workbook and reads one sheet, asking for 1 column and 2 rows beyond the last used
// cell; the sizes and edges expected in the tests include them. The checks are EXPECTs because
// ASSERT needs a function returning void, so after a failure the caller still gets a model,
// perhaps an empty one.
xlsx::SheetModel Read(const Workbook& wb, int sheet = 0, xlsx::SheetError expect = xlsx::SheetError::None) {
  xlsx::Book book;
  EXPECT_EQ(book.Open(wb.Zip()), xlsx::BookError::None);
  xlsx::SheetModel m;
  EXPECT_EQ(book.ReadSheet(sheet, 1, 2, m), expect);
  return m;
}

TEST(XlsxReader, ListsSheetsAndReadsTheChosenOne) {
  Workbook wb;
  // The first and last sheets hold other content than the second, so reading the wrong index would
  // show up in the sizes and the text.
  wb.sheets = {{"表紙", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></row></sheetData>"},
               {"Data", "<sheetData><row r=\"10\"><c r=\"D10\"><v>5</v></c></row></sheetData>"},
               {"Last", "<sheetData/>"}};
  xlsx::Book book;
  ASSERT_EQ(book.Open(wb.Zip()), xlsx::BookError::None);
  ASSERT_EQ(book.SheetNames().size(), 3u);
  EXPECT_EQ(book.SheetNames()[0], QString::fromUtf8("表紙"));
  EXPECT_EQ(book.SheetNames()[2], QStringLiteral("Last"));
  xlsx::SheetModel m;
  ASSERT_EQ(book.ReadSheet(1, 1, 2, m), xlsx::SheetError::None);
  // The last value in D10: 5 columns and 12 rows from A1.
  EXPECT_EQ(m.table.ColumnCount, 5);
  EXPECT_EQ(m.table.RowCount, 12);
  // Cell takes the column first and both indexes from zero, so D10 is (3, 9).
  EXPECT_EQ(m.table.Cell(3, 9).CellText, "5");
  // A sheet without cells is an error of its own, not an empty table, and the book stays usable
  // for further reads after a successful one.
  EXPECT_EQ(book.ReadSheet(2, 1, 2, m), xlsx::SheetError::NoData);
}

// One row with one cell per kind of value. The s attribute of a cell picks a cellXfs entry by
// position, and the v of a t="s" cell picks a shared string the same way.
TEST(XlsxReader, CellValuesBecomeTexts) {
  Workbook wb;
  wb.styles = StylesXml(
      "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;\"/></numFmts>"
      "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs>");
  // The second string is split into two runs that must be joined, with a phonetic reading beside
  // them. In the third, _x000D_ is the escaped form of a carriage return, and together with the
  // line feed after it must give one line break, not two.
  wb.sharedStrings = {"<t>a\nb</t>", "<r><t>漢</t></r><r><t>字</t></r><rPh sb=\"0\" eb=\"1\"><t>カンジ</t></rPh>",
                      "<t>x_x000D_\ny</t>"};
  wb.sheets = {{"S", "<sheetData><row r=\"1\">"
                     "<c r=\"A1\" t=\"s\"><v>0</v></c>"
                     "<c r=\"B1\" t=\"s\"><v>1</v></c>"
                     "<c r=\"C1\"><v>0.1</v></c>"
                     "<c r=\"D1\"><v>1234567890123456789</v></c>"
                     "<c r=\"E1\" t=\"b\"><v>1</v></c>"
                     "<c r=\"F1\" t=\"e\"><v>#DIV/0!</v></c>"
                     "<c r=\"G1\" s=\"1\"><v>45000</v></c>"
                     "<c r=\"H1\" s=\"2\"><v>45000.75</v></c>"
                     "<c r=\"I1\"><f>A1&amp;1</f><v>-2.5</v></c>"
                     "<c r=\"J1\" t=\"str\"><f>\"q\"</f><v>q</v></c>"
                     "<c r=\"K1\" t=\"s\"><v>2</v></c>"
                     "<c r=\"L1\"><f>NA()</f></c>"
                     "</row></sheetData>"}};
  const xlsx::SheetModel m = Read(wb);
  struct Want {
    int column;
    const char* text;
    int control;
  };
  // Line feeds come out as CR LF and set the control to 1. The long integer is cut to 15
  // significant digits, as Excel shows it: 1.234567890123456789 rounds to 1.23456789012346. Both
  // dates take the same fixed form whatever their own format says, and the .75 of a day in column
  // H is dropped.
  const Want want[] = {{0, "a\r\nb", 1},
                       {1, "\x8a\xbf\x8e\x9a", 0},  // 漢字 in CP932, the reading left out
                       {2, "0.1", 0},
                       {3, "1.23456789012346E+18", 0},
                       {4, "True", 0},
                       {5, "#DIV/0!", 0},
                       {6, "2023/03/15", 0},
                       {7, "2023/03/15", 0},
                       {8, "-2.5", 0},
                       {9, "q", 0},
                       {10, "x\r\ny", 1},
                       {11, "", 0}};
  // The text is compared as CP932 bytes, which is why the expected kanji are spelled out as
  // escapes.
  for (const Want& w : want) {
    EXPECT_EQ(m.table.Cell(w.column, 0).CellText, w.text) << w.column;
    EXPECT_EQ(m.table.Cell(w.column, 0).TextControl, w.control) << w.column;
  }
  // A formula without a cached value still counts as used.
  EXPECT_EQ(m.lastColumn, 12);
  // The two date systems differ in their start: serial 0 is the first day of 1904 in one. In the
  // other, Excel counts a 29 February 1900 that never was as serial 60, so 59 and 61 are
  // neighbouring real days, and a plain day count would be off by one on one side of the gap.
  EXPECT_EQ(xlsx::SerialDateText(0, true), "1904/01/01");
  EXPECT_EQ(xlsx::SerialDateText(59, false), "1900/02/28");
  EXPECT_EQ(xlsx::SerialDateText(61, false), "1900/03/01");
}

// Each cell from A1 to F1 uses one of the formats 1 to 6, and each format gathers several
// settings, so a cell's fields are checked together.
TEST(XlsxReader, FormatsBecomeCellFields) {
  Workbook wb;
  // Fonts, fills, borders and formats refer to each other by position from zero, so a new entry
  // belongs at the end of its list; put in earlier, it would shift the ids used below.
  wb.styles = StylesXml(
      "<fonts count=\"3\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
      "<font><b/><i/><strike/><u/><sz val=\"10.5\"/><color rgb=\"FFFF0000\"/>"
      "<name val=\"ＭＳ Ｐゴシック\"/></font>"
      "<font><sz val=\"12.5\"/><color theme=\"1\"/><name val=\"Arial\"/></font></fonts>"
      "<fills count=\"5\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill>"
      "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF000000\"/></patternFill></fill>"
      "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFFFF\"/></patternFill></fill>"
      "<fill><patternFill patternType=\"lightGray\"><fgColor indexed=\"10\"/><bgColor rgb=\"FF00FF00\"/>"
      "</patternFill></fill></fills>"
      "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
      "<border diagonalDown=\"1\"><left style=\"double\"/><right style=\"mediumDashed\"/>"
      "<top style=\"hair\"/><bottom style=\"thin\"><color indexed=\"10\"/></bottom>"
      "<diagonal style=\"slantDashDot\"/></border></borders>"
      "<cellXfs count=\"7\"><xf/>"
      "<xf fontId=\"1\" fillId=\"2\" borderId=\"1\"><alignment horizontal=\"left\" vertical=\"top\" "
      "textRotation=\"135\" wrapText=\"1\" shrinkToFit=\"1\"/></xf>"
      "<xf fontId=\"2\" fillId=\"3\"><alignment horizontal=\"center\" vertical=\"center\" textRotation=\"255\" "
      "shrinkToFit=\"1\"/></xf>"
      "<xf fillId=\"4\"><alignment horizontal=\"distributed\" vertical=\"distributed\" textRotation=\"45\"/></xf>"
      "<xf><alignment horizontal=\"right\" wrapText=\"1\" textRotation=\"255\"/></xf>"
      "<xf fillId=\"1\"><alignment horizontal=\"fill\"/></xf>"
      "<xf><alignment horizontal=\"justify\" vertical=\"justify\"/></xf></cellXfs>");
  wb.sheets = {{"S", "<sheetData><row r=\"1\">"
                     "<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>x</t></is></c>"
                     "<c r=\"B1\" s=\"2\"><v>1</v></c><c r=\"C1\" s=\"3\"><v>1</v></c>"
                     "<c r=\"D1\" s=\"4\" t=\"inlineStr\"><is><t>a\nb</t></is></c>"
                     "<c r=\"E1\" s=\"5\"><v>1</v></c><c r=\"F1\" s=\"6\"><v>1</v></c>"
                     "</row></sheetData>"}};
  const xlsx::SheetModel m = Read(wb);
  // The cell is a reference into m, which has to stay alive while it is used.
  const tables::THyoData& a = m.table.Cell(0, 0);
  // Taken over the six cells, horizontal left is 4, centre 1, right 2 and distributed 3, while
  // fill and justify give 0. Vertical top is 2, centre 1, distributed 3 and justify 0.
  EXPECT_EQ(a.HAlign, 4);
  EXPECT_EQ(a.VAlign, 2);
  // In the file, rotations above 90 mean a downward slope of 90 minus the value: 135 gives 90 -
  // 135 = -45. The value 255 is no angle but stacked vertical text, as in B1 and D1.
  EXPECT_EQ(a.TextAngle, -45);
  EXPECT_EQ(a.TextControl, 2);  // wrap and shrink without line feeds
  EXPECT_EQ(a.FontStyle, 113);
  EXPECT_EQ(a.FontSize, 10);    // 10.5 halves to even
  EXPECT_EQ(a.FontCode, 92);
  EXPECT_EQ(a.FontColor, 16);   // red
  EXPECT_EQ(a.PaintColor, 1);   // black paint kept apart from "none"
  // A solid fill is paint alone, with its foreground colour as the paint.
  EXPECT_EQ(a.HatchCode, 0);
  const uint8_t borders[6] = {a.BorderLeft, a.BorderTop, a.BorderRight, a.BorderBottom, a.BorderDiagDown, a.BorderDiagUp};
  // In the order left, top, right, bottom, then the two diagonals. Hair and thin both become 1.
  // The border has one diagonal style and a flag for each direction; only diagonalDown is set, so
  // the last entry stays 0.
  const uint8_t expected[6] = {4, 1, 10, 1, 12, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(borders[i], expected[i]) << i;
  // Palette codes count from one and the cell's colour fields from zero: colour index 3 gives code
  // 17 in CodeTables, stored here as 16.
  EXPECT_EQ(a.BorderBottomColor, 16);  // indexed 10 is colour index 3, red
  EXPECT_EQ(a.BorderLeftColor, 0);     // automatic: black

  const tables::THyoData& b = m.table.Cell(1, 0);
  EXPECT_EQ(b.HAlign, 1);
  EXPECT_EQ(b.VAlign, 1);
  EXPECT_EQ(b.TextControl, 13);  // vertical, shrink
  EXPECT_EQ(b.FontSize, 12);     // 12.5 halves to even
  EXPECT_EQ(b.FontColor, 0);     // theme dark 1
  EXPECT_EQ(b.PaintColor, 0);    // white is no paint

  const tables::THyoData& c = m.table.Cell(2, 0);
  EXPECT_EQ(c.HAlign, 3);
  EXPECT_EQ(c.VAlign, 3);
  EXPECT_EQ(c.TextAngle, 45);
  EXPECT_EQ(c.HatchCode, 62);              // light grey
  // A pattern swaps the roles a solid fill has: the background becomes the paint, and the
  // foreground, indexed 10, becomes the hatch colour checked next.
  EXPECT_EQ(c.PaintColor, 0x00FF00);       // the background colour
  // Unlike the border and font colours, the hatch holds the colour value itself, so the code is
  // looked up in the palette, less one because codes count from one.
  EXPECT_EQ(static_cast<uint32_t>(c.HatchColor), tables::PaletteColor(xlsx::ExcelColorToPalette(3) - 1));

  // The line feed in the text of D1 matters here: it is 10 more than the 1 a horizontal text with
  // a line break gets.
  EXPECT_EQ(m.table.Cell(3, 0).TextControl, 11);  // vertical with a line break
  EXPECT_EQ(m.table.Cell(3, 0).HAlign, 2);
  EXPECT_EQ(m.table.Cell(4, 0).HAlign, 0);        // fill
  EXPECT_EQ(m.table.Cell(4, 0).HatchCode, 1);     // gray 12.5
  EXPECT_EQ(m.table.Cell(5, 0).HAlign, 0);
  EXPECT_EQ(m.table.Cell(5, 0).VAlign, 0);
}

// Checks the two lookups directly, including inputs that no style in the other tests produces.
TEST(XlsxReader, CodeTables) {
  struct B {
    int line, weight;
    uint8_t code;
  };
  const B borders[] = {{1, 1, 1},       {1, 2, 1},     {1, -4138, 2},    {1, 4, 3},     {1, 7, 0},
                       {-4119, 2, 4},   {-4118, 2, 6}, {-4118, -4138, 7}, {-4118, 4, 8}, {-4115, 1, 9},
                       {-4115, -4138, 10}, {-4115, 4, 11}, {4, 2, 12},    {13, -4138, 12}, {5, 4, 13},
                       {-4142, 2, 0},   {99, 2, 0}};
  for (const B& b : borders) EXPECT_EQ(xlsx::ExcelBorderCode(b.line, b.weight), b.code) << b.line << "," << b.weight;
  // Colour indexes run from 1 to 56. Beyond them, 57 and -4105 fall back to 1, the code of index
  // 1, whereas 0 has a code of its own, 40.
  const int colors[][2] = {{0, 40}, {1, 1}, {3, 17}, {6, 27}, {16, 16}, {17, 41}, {32, 56},
                           {33, 30}, {46, 10}, {56, 8}, {57, 1}, {-4105, 1}};
  for (const auto& c : colors) EXPECT_EQ(xlsx::ExcelColorToPalette(c[0]), c[1]) << c[0];
}

// Edges are running positions from zero, one more than there are columns or rows, and a hidden
// column or row shows as two equal edges.
TEST(XlsxReader, EdgesFromWidthsAndHeights) {
  Workbook wb;
  wb.sheets = {{"S", "<sheetFormatPr defaultRowHeight=\"13.5\"/>"
                     "<cols><col min=\"2\" max=\"2\" width=\"20.7109375\" customWidth=\"1\"/>"
                     "<col min=\"3\" max=\"3\" width=\"9\" hidden=\"1\"/></cols>"
                     "<sheetData><row r=\"1\" ht=\"30\" customHeight=\"1\"><c r=\"C1\"><v>1</v></c></row>"
                     "<row r=\"2\" hidden=\"1\"><c r=\"A2\"><v>1</v></c></row></sheetData>"}};
  const xlsx::SheetModel m = Read(wb);
  // The last used column is C and the last used row is 2, both hidden but still counted; one
  // column and two rows are added.
  ASSERT_EQ(m.table.ColumnCount, 4);
  ASSERT_EQ(m.table.RowCount, 4);
  // 8.43 characters a standard column, 20.0 the wide one, 0 hidden.
  const int columns[] = {0, 2335, 2335 + 5540, 2335 + 5540, 2335 + 5540 + 2335};
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(m.table.ColumnEdges[static_cast<size_t>(k)], columns[k]) << k;
  // 30 pt, hidden, then 13.5 pt rows: 580.5 rounds to 580, 1161 stays.
  const int rows[] = {0, 1290, 1290, 1290 + 580, 1290 + 1161};
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(m.table.RowEdges[static_cast<size_t>(k)], rows[k]) << k;
}

TEST(XlsxReader, MergedAreasAndLeftOutItems) {
  Workbook wb;
  // The areas are listed out of order on purpose, and B2:C3 and C3:D4 share the cell C3. The one
  // listed first wins. The value in D4 is there because a sheet without cells would be refused.
  wb.sheets = {{"S", "<sheetData><row r=\"4\"><c r=\"D4\"><v>1</v></c></row></sheetData>"
                     "<mergeCells count=\"3\"><mergeCell ref=\"B2:C3\"/><mergeCell ref=\"A1:B1\"/>"
                     "<mergeCell ref=\"C3:D4\"/></mergeCells><drawing r:id=\"rD\"/>"}};
  const std::string ns = "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\"";
  // The drawing is reached through the r:id in the sheet, but nothing in the sheet names rC, so
  // the comments have to be found by the type of the relationship.
  wb.extra = {{"xl/worksheets/_rels/sheet1.xml.rels",
               std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rD\" Type=\"") +
                   xlsxtest::kRel + "/drawing\" Target=\"../drawings/drawing1.xml\"/><Relationship Id=\"rC\" Type=\"" +
                   xlsxtest::kRel + "/comments\" Target=\"../comments1.xml\"/></Relationships>"},
              {"xl/drawings/drawing1.xml",
               "<xdr:wsDr " + ns +
                   "><xdr:twoCellAnchor><xdr:from/><xdr:graphicFrame/><xdr:clientData/></xdr:twoCellAnchor>"
                   "<xdr:oneCellAnchor><xdr:pic/></xdr:oneCellAnchor>"
                   "<xdr:twoCellAnchor><xdr:sp/></xdr:twoCellAnchor>"
                   "<xdr:twoCellAnchor><xdr:grpSp><xdr:sp/><xdr:sp/></xdr:grpSp></xdr:twoCellAnchor></xdr:wsDr>"},
              {"xl/comments1.xml",
               std::string("<comments xmlns=\"") + xlsxtest::kMain +
                   "\"><commentList><comment ref=\"A1\"/><comment ref=\"B1\"/></commentList></comments>"}};
  const xlsx::SheetModel m = Read(wb);
  // Row order of the top-left cells; the area overlapping B2:C3 is dropped.
  ASSERT_EQ(m.merges.size(), 2u);
  // Columns and rows count from zero here, so A1:B1 is columns 0 to 1 and comes first although it
  // was listed second.
  EXPECT_EQ(m.merges[0].firstColumn, 0);
  EXPECT_EQ(m.merges[0].lastColumn, 1);
  EXPECT_EQ(m.merges[1].firstColumn, 1);
  EXPECT_EQ(m.merges[1].firstRow, 1);
  EXPECT_EQ(m.merges[1].lastColumn, 2);
  EXPECT_EQ(m.merges[1].lastRow, 2);
  EXPECT_EQ(m.leftOut.charts, 1);
  EXPECT_EQ(m.leftOut.pictures, 1);
  // A group counts once, whatever it holds: the single shape and the group of two make 2, not 3.
  EXPECT_EQ(m.leftOut.shapes, 2);
  EXPECT_EQ(m.leftOut.comments, 2);
}

// A merged area whose border only its corner cell holds (as workbooks not
// written by Excel keep it) shows that border along the whole side, so each
// side's cells without a border of their own take the corner's; a cell with
// its own border keeps it, and a corner without one gives nothing.
TEST(XlsxReader, MergedAreasTakeTheCornersBorderAlongEachSide) {
  Workbook wb;
  // Formats 1 to 4 use the borders 1 to 4: medium all round, thick red on the right, thick at the
  // bottom, thin on the left.
  wb.styles = StylesXml(
      "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<borders count=\"5\"><border/>"
      "<border><left style=\"medium\"/><right style=\"medium\"/><top style=\"medium\"/>"
      "<bottom style=\"medium\"/></border>"
      "<border><right style=\"thick\"><color indexed=\"10\"/></right></border>"
      "<border><bottom style=\"thick\"/></border>"
      "<border><left style=\"thin\"/></border></borders>"
      "<cellXfs count=\"5\"><xf/><xf borderId=\"1\"/><xf borderId=\"2\"/><xf borderId=\"3\"/>"
      "<xf borderId=\"4\"/></cellXfs>");
  // A7:B8 with the medium border on A7 alone; D2:E3 with a red right border
  // on E2 and a bottom one on D3; G2:H3 with G2 bordered and G3 thin on the left.
  wb.sheets = {{"S", "<sheetData><row r=\"2\"><c r=\"E2\" s=\"2\"/><c r=\"G2\" s=\"1\"/></row>"
                     "<row r=\"3\"><c r=\"D3\" s=\"3\"/><c r=\"G3\" s=\"4\"/></row>"
                     "<row r=\"7\"><c r=\"A7\" s=\"1\" t=\"inlineStr\"><is><t>m</t></is></c></row>"
                     "<row r=\"9\"><c r=\"H9\"><v>1</v></c></row></sheetData>"
                     "<mergeCells count=\"3\"><mergeCell ref=\"A7:B8\"/><mergeCell ref=\"D2:E3\"/>"
                     "<mergeCell ref=\"G2:H3\"/></mergeCells>"}};
  // The value in H9 makes the table reach past every cell checked below, most of which have no
  // entry in the sheet.
  const xlsx::SheetModel m = Read(wb);
  const tables::Table& t = m.table;
  struct Case {
    const char* what;
    int style, expected;
  };
  // Each side has its own corner: top and left take from the top-left cell, right from the
  // top-right, bottom from the bottom-left. So the medium right border of A7 does not reach B7,
  // whose side starts at B7 itself. A colour travels with its border, as the red one on E3 shows.
  const Case cases[] = {
      {"A8 left, from A7", t.Cell(0, 7).BorderLeft, 2},
      {"B7 top, from A7", t.Cell(1, 6).BorderTop, 2},
      {"B7 right: its corner B7 has none", t.Cell(1, 6).BorderRight, 0},
      {"B8 bottom: its corner A8 has none", t.Cell(1, 7).BorderBottom, 0},
      {"A7 keeps its own right border", t.Cell(0, 6).BorderRight, 2},
      {"E3 right, from E2", t.Cell(4, 2).BorderRight, 3},
      {"E3 right colour, from E2", t.Cell(4, 2).BorderRightColor, 16},
      {"E3 bottom, from D3", t.Cell(4, 2).BorderBottom, 3},
      {"D2 top: its corner has none", t.Cell(3, 1).BorderTop, 0},
      {"G3 keeps its thin left border", t.Cell(6, 2).BorderLeft, 1},
      {"H2 top, from G2", t.Cell(7, 1).BorderTop, 2},
      {"C7 outside the area", t.Cell(2, 6).BorderTop, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.style, c.expected) << c.what;
}

TEST(XlsxReader, RefusedFiles) {
  // The same book is opened again and again, so each result must come from the latest Open alone.
  xlsx::Book book;
  // A compound file: an old workbook, or an encrypted new one.
  QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // The signature is followed by zeros only, so nothing in the file marks it as encrypted and it
  // is taken for an old workbook.
  compound += QByteArray(512, '\0');
  EXPECT_EQ(book.Open(compound), xlsx::BookError::OldXls);
  EXPECT_EQ(xlsx::BookErrorMessage(xlsx::BookError::OldXls),
            QString::fromUtf8("このファイルは古い形式（.xls）のため読み込めません。\r\n"
                              "Excelで「Excelブック（*.xlsx）」として保存してから読み込んでください。"));
  // The stream name EncryptionInfo in UTF-16 is what tells the two apart. The length, 14
  // characters of two bytes, has to be given, as the text would otherwise end at its first zero
  // byte.
  QByteArray encrypted = compound + QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
  EXPECT_EQ(book.Open(encrypted), xlsx::BookError::Encrypted);
  EXPECT_EQ(book.Open(QByteArray("not a workbook")), xlsx::BookError::NotWorkbook);
  EXPECT_EQ(book.Open(QByteArray()), xlsx::BookError::NotWorkbook);
  // A binary workbook.
  xlsxtest::Parts xlsb = {{"_rels/.rels",
                           std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                       "relationships\"><Relationship Id=\"r\" Type=\"") +
                               xlsxtest::kRel + "/officeDocument\" Target=\"xl/workbook.bin\"/></Relationships>"},
                          {"xl/workbook.bin", "\x83\x01"}};
  // The part holds two bytes that are no XML, and the answer is still the specific Xlsb, not
  // NotWorkbook.
  EXPECT_EQ(book.Open(xlsxtest::MakeZip(xlsb)), xlsx::BookError::Xlsb);

  // Zip caps: members, and a part that inflates too far.
  Workbook wb;
  // A good workbook, used again below for the caps, the damaged part and the abort, so each
  // refusal has a single cause.
  wb.sheets = {{"S", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"}};
  xlsx::ZipCaps few;
  few.members = 3;
  EXPECT_EQ(book.Open(wb.Zip(), few), xlsx::BookError::TooLarge);
  Workbook bomb = wb;
  // Four megabytes of spaces deflate far beyond 100 to 1. No sheet refers to the part, and Open
  // refuses the file all the same.
  bomb.extra = {{"xl/media/filler.xml", std::string(4 << 20, ' ')}};
  xlsx::ZipCaps strict;
  strict.ratio = 100;
  EXPECT_EQ(book.Open(bomb.Zip(), strict), xlsx::BookError::TooLarge);

  // A damaged part: its CRC no longer matches.
  xlsxtest::Parts parts = wb.ToParts();
  // The members are stored without compression, so the cell's XML can be found and changed in the
  // bytes of the zip.
  QByteArray stored = xlsxtest::MakeZip(parts, true);
  const qsizetype at = stored.indexOf("<v>1</v>");
  ASSERT_GT(at, 0);
  // Skips the three characters of the opening tag to reach the digit. The XML stays well formed
  // and the length the same, so only the CRC can tell.
  stored[at + 3] = '7';
  // Open succeeds because the damage is in the sheet's part, which shows only when that sheet is
  // read.
  ASSERT_EQ(book.Open(stored), xlsx::BookError::None);
  xlsx::SheetModel m;
  EXPECT_EQ(book.ReadSheet(0, 1, 2, m), xlsx::SheetError::Broken);

  // Too wide for a table: a value in column IV (256) with one extra column.
  Workbook wide;
  // IU is column 9 × 26 + 21 = 255; with the extra column asked for, the table would need 256,
  // which is already refused.
  wide.sheets = {{"S", "<sheetData><row r=\"1\"><c r=\"IU1\"><v>1</v></c></row></sheetData>"}};
  ASSERT_EQ(book.Open(wide.Zip()), xlsx::BookError::None);
  EXPECT_EQ(book.ReadSheet(0, 1, 2, m), xlsx::SheetError::TooManyColumns);
  // Malformed XML.
  Workbook broken;
  // The c element is never closed. As with the CRC, this comes to light in ReadSheet, not in Open.
  broken.sheets = {{"S", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>"}};
  ASSERT_EQ(book.Open(broken.Zip()), xlsx::BookError::None);
  EXPECT_EQ(book.ReadSheet(0, 1, 2, m), xlsx::SheetError::Broken);
  // An abort asked before the read.
  ASSERT_EQ(book.Open(wb.Zip()), xlsx::BookError::None);
  xlsx::ReadControl control;
  // Set before the call, so the read has to look at the flag itself; the sheet is good and would
  // otherwise give None.
  control.abort = true;
  EXPECT_EQ(book.ReadSheet(0, 1, 2, m, &control), xlsx::SheetError::Aborted);
}

}  // namespace
