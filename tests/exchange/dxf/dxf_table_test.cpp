// Tables into DXF: the order of the layers, the emitters' entities, merged
// areas, the cell texts' placement, number form and line pitch, and the
// counts a broken table element must not be trusted with.
#include "exchange/dxf_export/dxf_sheet.h"
#include "exchange/dxf_export/dxf_table.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "free/render/curve_ticks.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "platform/sjis.h"
#include "tables/table_cells.h"
#include "exchange/dxf/dxf_fixture.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

class DxfTable : public dxftest::DxfTest {
 protected:
  void SetUp() override {
    DxfTest::SetUp();
    saved = tables::TableModel;
    tables::Table& t = tables::TableModel.Ensure(0);
    t.Resize(2, 3);  // 2 rows, 3 columns
    for (int i = 0; i <= 3; ++i) t.ColumnEdges[static_cast<size_t>(i)] = i * 2400;
    for (int i = 0; i <= 2; ++i) t.RowEdges[static_cast<size_t>(i)] = i * 1000;
    for (int c = 0; c <= 3; ++c)
      for (int r = 0; r <= 2; ++r) {
        tables::THyoData& cell = t.Cell(c, r);
        cell = tables::BlankCell();
        cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
      }
    freedata::FreeDataElement& e = Add(3);
    e.X1 = 1200;
    e.Y1 = 1200;
    e.Param1 = 2 * 100000 + 3;
    e.Param2 = 0;
  }
  void TearDown() override { tables::TableModel = saved; }
  static tables::THyoData& Cell(int c, int r) { return tables::TableModel.At(0).Cell(c, r); }
  static std::string Table() {
    return Written([] { dxfout::DxfWriteTable(1, 1, 9); });
  }
  tables::TableArrays saved;
};

TEST_F(DxfTable, RuledLinesPaintAndTheirOrder) {
  std::string out = Table();
  EXPECT_EQ(Count(out, "0|LINE|  8|0| 62|7|  6|CONTINUOUS|"), Count(out, "0|LINE|"));
  EXPECT_GE(Count(out, "0|LINE|"), 17u);  // every edge of the grid at least once
  EXPECT_EQ(Count(out, "0|SOLID|"), 0u);
  EXPECT_EQ(Count(out, "0|TEXT|"), 0u);
  for (int c = 0; c <= 3; ++c)
    for (int r = 0; r <= 2; ++r) Cell(c, r).BorderLeft = Cell(c, r).BorderTop = Cell(c, r).BorderRight = Cell(c, r).BorderBottom = 9;
  out = Table();
  EXPECT_EQ(Count(out, "  6|CONTINUOUS"), 0u);
  EXPECT_GE(Count(out, "  6|DASHED|"), 17u);

  // Red paint: one SOLID over the cell, before every LINE.
  Cell(1, 0).PaintColor = 0x0000FF;
  Cell(2, 1).PaintColor = 0xFFFFFF;  // white paint is written, ACI 7
  Cell(0, 1).PaintColor = 0xCC99FF;  // a pastel: ACI 7
  out = Table();
  EXPECT_EQ(Count(out, "0|SOLID|"), 3u);
  EXPECT_LT(out.rfind("0|SOLID|"), out.find("0|LINE|"));
  EXPECT_NE(out.find("0|SOLID|  8|0| 62|1|  6|CONTINUOUS| 10|3600.0| 20|33200.0| 30|0.0| 11|6000.0| 21|33200.0| 31"
                     "|0.0| 12|3600.0| 22|32200.0|"),
            std::string::npos)
      << out;

  // A merged 2 x 2 area painted yellow: one SOLID over the four cells.
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r) {
      Cell(c, r).MergeKey = 5;
      Cell(c, r).PaintColor = 0x00FFFF;
    }
  Cell(2, 1).PaintColor = 0;
  out = Table();
  EXPECT_EQ(Count(out, "0|SOLID|"), 1u);
  EXPECT_NE(out.find(" 62|2|  6|CONTINUOUS| 10|1200.0| 20|33200.0| 30|0.0| 11|6000.0| 21|33200.0| 31|0.0| 12|1200.0| "
                     "22|31200.0|"),
            std::string::npos)
      << out;
}

TEST_F(DxfTable, CellTextsPlacedByAlignmentAndNumberForm) {
  struct Case {
    const char* text;
    int format, decimals, halign;
    const char* expected;  // justification, x and the text
  } cases[] = {
      {"12.5", 1, 0, 0, " 72|2| 73|1| 11|3550.0|"},
      {"12.5", 0, 0, 0, " 72|2| 73|1| 11|3550.0|"},
      {"A1", 0, 0, 0, " 72|0| 73|1| 11|1250.0|"},
      {"7", 1, 2, 1, " 72|1| 73|1| 11|2400.0|"},
      {"2.567", 1, 2, 2, " 72|2| 73|1| 11|3550.0|"},
      {"ab^C2^cd^ef", 0, 0, 4, " 72|0| 73|1| 11|1250.0|"},
  };
  const char* shown[] = {"|  1|12|", "|  1|12.5|", "|  1|A1|", "|  1|7.00|", "|  1|2.56|", "|  1|abcdef|"};
  int k = 0;
  for (const Case& c : cases) {
    tables::THyoData& cell = Cell(0, 0);
    cell.CellText = c.text;
    cell.DisplayFormat = static_cast<uint8_t>(c.format);
    cell.Decimals = static_cast<uint8_t>(c.decimals);
    cell.HAlign = static_cast<uint8_t>(c.halign);
    cell.FontSize = 10;
    const std::string out = Table();
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.text << out;
    EXPECT_NE(out.find(shown[k]), std::string::npos) << c.text;
    // Texts come after the paint and before the ruled lines... and bottom
    // aligned: y = 1200 + 1000 - 50, flipped.
    EXPECT_NE(out.find(" 21|32250.0|"), std::string::npos) << out;
    EXPECT_EQ(Count(out, "0|TEXT|"), 1u);
    ++k;
  }
  // A window zoom divisor of 0 divides nothing: the text is still measured and written.
  const int zoom = sheets::View(1).ZoomDivisor;
  sheets::View(1).ZoomDivisor = 0;
  EXPECT_EQ(Count(Table(), "0|TEXT|"), 1u);
  sheets::View(1).ZoomDivisor = zoom;
}

TEST_F(DxfTable, LinePitchEmptyLinesAndWidthFactors) {
  tables::THyoData& cell = Cell(1, 1);
  cell.FontSize = 10;
  struct Case {
    const char* text;
    int valign;
    const char* first;
    const char* second;
  } cases[] = {
      // bottom: B at yBottom (1200 + 2000 - 50), A 500 above it
      {"A\r\nB", 0, " 21|31750.0|", " 21|31250.0|"},
      // centred: ymid = (2250 + 3150) / 2 = 2700; A at 2450, B at 2950
      {"A\r\nB", 1, " 21|31950.0|", " 21|31450.0|"},
      // one empty line between: 1,000 apart
      {"A\r\n\r\nB", 0, " 21|32250.0|", " 21|31250.0|"},
      // a final line break: A one pitch above the bottom, nothing for the empty line
      {"A\r\n", 0, " 21|31750.0|", nullptr},
  };
  for (const Case& c : cases) {
    cell.CellText = c.text;
    cell.VAlign = static_cast<uint8_t>(c.valign);
    const std::string out = Table();
    EXPECT_EQ(Count(out, "0|TEXT|"), c.second ? 2u : 1u) << c.text;
    EXPECT_NE(out.find(std::string(c.first) + " 31|0.0| 40|360.0| 41|0.5|"), std::string::npos) << c.text << out;
    if (c.second) {
      EXPECT_NE(out.find(c.second), std::string::npos) << c.text << out;
    }
  }
  cell.CellText = "\x82\xa0" "b\r\nb\x82\xa0";
  cell.VAlign = 0;
  std::string out = Table();
  EXPECT_EQ(Count(out, "| 41|1.0|"), 1u);
  EXPECT_EQ(Count(out, "| 41|0.5|"), 1u);
  // A vertical text of two lines, centred and top: right and left of the
  // centre by half a pitch, groups 10/20 only.
  cell.CellText = "A\r\nB";
  cell.TextControl = 10;
  cell.HAlign = 1;
  cell.VAlign = 2;
  out = Table();
  // x centre = (3600 + 50 + 6000 - 50) / 2 = 4800, L = 500; y = 2200 + 50
  EXPECT_NE(out.find(" 10|5050.0| 20|32150.0| 30|0.0| 40|360.0| 41|0.5| 50|0| 51|1.0|  1|A|  7|TATEGAKI"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" 10|4550.0| 20|32150.0|"), std::string::npos) << out;
  // Shrinking a text that never fits stops at size 1.
  cell.TextControl = 3;
  cell.CellText = std::string(200, 'W');
  out = Table();
  EXPECT_NE(out.find(" 40|36.0|"), std::string::npos) << out;
}

TEST_F(DxfTable, EmittersWriteTheirEntities) {
  EXPECT_EQ(Written([] {
              dxfout::DxfPolylineRecord(0, 0, 0);
              dxfout::DxfPolylineRecord(10, 0, 1);
              dxfout::DxfPolylineRecord(10, 10, 2);
            }),
            "0|POLYLINE|  8|0|66|  1| 62|7| 10|0.0| 20|0.0| 30|0.0|70|1|0|VERTEX|  8|0| 10|0.0| 20|34400.0| 30|0.0|0|"
            "VERTEX|  8|0| 10|10.0| 20|34400.0| 30|0.0|0|VERTEX|  8|0| 10|10.0| 20|34390.0| 30|0.0|0|SEQEND");
  EXPECT_EQ(Written([] { dxfout::DxfArcEntity(0, 0, 300, 200, 300, 100, 150, 0); }),
            "0|ARC|  8|0| 62|7| 10|150.0| 20|34300.0| 30|0.0| 40|100.0| 50|0.0| 51|90.0");
  EXPECT_EQ(Written([] {
              dxfout::DxfLineStart(1, 2, 4);
              dxfout::DxfLineEnd(3, 4);
            }),
            "0|LINE|  8|0| 62|7|  6|DIVIDE| 10|1.0| 20|34398.0| 30|0.0| 11|3.0| 21|34396.0| 31|0.0");
}

// A justified cell text carries its place in group 10 as well as in group
// 11: the left end of its base line (the width of a two-byte character is
// the height times the width factor, of a one-byte one half the height),
// so that a reader placing texts by group 10 alone (the system's own
// import among them) puts it where group 11 does. Size 10: height 360.
TEST_F(DxfTable, JustifiedTextsCarryTheirFirstAlignmentPoint) {
  const std::string ab = "AB", den = sjis::FromUtf8("電源"), tate = sjis::FromUtf8("縦書");
  struct Case {
    const std::string& text;
    int justify, align, angle, vertical;
    const char* groups;  // group 10 and 20, then the text's alignment groups
  } cases[] = {
      {ab, 0, 1, 0, 0, " 10|1000.0| 20|32400.0| 30|0.0| 72|0| 73|1| 11|1000.0| 21|32400.0|"},
      {ab, 2, 3, 0, 0, " 10|640.0| 20|32040.0| 30|0.0| 72|2| 73|3| 11|1000.0| 21|32400.0|"},
      {den, 1, 2, 0, 0, " 10|640.0| 20|32220.0| 30|0.0| 72|1| 73|2| 11|1000.0| 21|32400.0|"},
      // a quarter turn: the base line runs up from its left end
      {ab, 2, 1, 90, 0, " 10|1000.0| 20|32040.0| 30|0.0| 72|2| 73|1| 11|1000.0| 21|32400.0|"},
      // written downwards, centred on y: its top half its length above
      {tate, 1, 1, 0, 1, " 10|1000.0| 20|32760.0| 30|0.0| 72|1| 11|1000.0| 21|32400.0|"},
  };
  for (const Case& c : cases) {
    const std::string out =
        Written([&] { dxfout::DxfTextLines(1000, 2000, c.justify, c.align, 10, 0, c.angle, c.vertical, c.text); });
    EXPECT_NE(out.find(c.groups), std::string::npos) << c.justify << c.align << c.angle << "\n" << out;
  }
}

TEST_F(DxfTable, CountsBeyondTheArraysWriteNothing) {
  freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
  for (int32_t word4 : {9 * 100000 + 3, 2 * 100000 + 99, 100000 + 0}) {
    e.Param1 = word4;
    EXPECT_EQ(Table(), "") << word4;
  }
  e.Param1 = 2 * 100000 + 3;
  e.Param2 = 77;  // no such table
  EXPECT_EQ(Table(), "");
  // Through the sheet: a table element whose word 4 is not above 100,000 is a rectangle.
  e.Param2 = 0;
  e.Param1 = 100000;
  e.X2 = 2000;
  e.Y2 = 2000;
  EXPECT_EQ(Count(dxfout::DxfBuildSheet(1), "\r\nLINE\r\n"), 4u);
}

// A painted, texted table through the sheet file: ezdxf reads it entity for entity as written.
TEST_F(DxfTable, EzdxfReadsTheTableSheet) {
  Cell(1, 0).PaintColor = 0x0000FF;
  Cell(0, 1).CellText = "A1";
  Cell(0, 1).FontSize = 10;
  const std::string s = dxftest::ExpectEzdxfCountsAsWritten(
      [](const QString& path) { return dxfout::DxfWriteSheetFile(1, path).written; }, {"LINE", "SOLID", "TEXT"});
  EXPECT_NE(s.find(" A1\n"), std::string::npos) << s;
}

// A shrinking cell measures its text in its own face at its natural width,
// whatever font the sheet window's canvas was left with (a wide character
// drawn last): ezdxf reads the text at its full size.
TEST_F(DxfTable, ShrinkingMeasuresTheCellsOwnFaceWhateverTheWindowDrewLast) {
  gdi::ImageCanvas window(64, 64, 0xFFFFFF);
  gdi::Canvas* const kept = parts::TargetCanvases.Sheet[1];
  parts::TargetCanvases.Sheet[1] = &window;
  const sheets::SheetView keptView = sheets::View(1);
  sheets::View(1).ZoomDivisor = 10;
  tables::THyoData& cell = Cell(0, 0);
  cell.CellText = "WWWWWWWW";  // about 160 of the cell's 240 pixels
  cell.TextControl = 3;
  cell.FontSize = 10;
  for (const int leftWidth : {0, 40}) {
    gdi::Font f = window.GetFont();
    f.height = -24;
    f.width = leftWidth;
    window.SetFont(f);
    const std::string s = dxftest::ExpectEzdxfCountsAsWritten(
        [](const QString& path) { return dxfout::DxfWriteSheetFile(1, path).written; }, {"TEXT"});
    const size_t at = s.find(" WWWWWWWW\n");
    ASSERT_NE(at, std::string::npos) << s;
    const std::string line = s.substr(s.rfind('\n', at) + 1, at - s.rfind('\n', at));
    EXPECT_NE(line.find(" h=360.000 "), std::string::npos) << "left width " << leftWidth << ": " << line;
  }
  sheets::View(1) = keptView;
  parts::TargetCanvases.Sheet[1] = kept;
}

// The same writer on the metafile canvas: each cell text is drawn there,
// placed by its alignment inside the cell less the text gaps, in canvas
// units relative to the mapping's origin.
TEST_F(DxfTable, CellTextsOnTheMetafileCanvas) {
  gdi::RecordingCanvas canvas;
  gdi::Canvas* const savedCanvas = parts::TargetCanvases.Metafile;
  const dxfout::MetafileOrigin savedOrigin = dxfout::MetafileMapping;
  parts::TargetCanvases.Metafile = &canvas;
  dxfout::MetafileMapping = {1200, 1200};  // the table's corner
  const tables::TextGaps g = tables::TableTextGaps(0);
  const int xL = g.x, xR = 2400 - g.x, yT = g.y, yB = 1000 - g.y;
  struct Case {
    const char* text;
    int control, halign, valign;
  } cases[] = {
      {"A1", 0, 0, 0}, {"A1", 0, 1, 1}, {"A1", 0, 2, 2}, {"12", 0, 0, 2},  // a number goes right
      {"ab\r\ncd", 1, 2, 0},                                                 // two lines, bottom one on the edge
      {"AB", 10, 0, 2},                                                      // written downwards, one column
  };
  for (const Case& c : cases) {
    tables::THyoData& cell = Cell(0, 0);
    cell.CellText = c.text;
    cell.TextControl = static_cast<uint8_t>(c.control);
    cell.HAlign = static_cast<uint8_t>(c.halign);
    cell.VAlign = static_cast<uint8_t>(c.valign);
    cell.FontSize = 10;
    canvas.Clear();
    EXPECT_EQ(Written([] { dxfout::DxfWriteTable(1, 1, 10); }), "") << "nothing goes to the file";
    std::vector<gdi::RecordedCall> texts;
    for (const gdi::RecordedCall& call : canvas.Log().calls)
      if (call.name == "TextOut") {
        texts.push_back(call);
        texts.back().text = call.text.substr(1, call.text.size() - 2);  // logged within quotes
      }
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.control) + std::to_string(c.halign) +
                 std::to_string(c.valign) + "\n" + canvas.Text());
    ASSERT_FALSE(texts.empty());
    const int h = canvas.TextExtent("A").cy;
    const auto right = [&](const gdi::RecordedCall& t) { return t.args[0] + canvas.TextExtent(t.text).cx; };
    if (c.control == 10) {
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[0].text, "A");
      EXPECT_EQ(texts[1].text, "B");
      EXPECT_EQ(texts[0].args[0], xL);
      EXPECT_EQ(texts[1].args[0], xL);
      EXPECT_EQ(texts[0].args[1], yT);
      EXPECT_EQ(texts[1].args[1], yT + canvas.TextExtent(sjis::FromUtf8("機")).cy);
      continue;
    }
    if (c.control == 1) {
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[0].text, "ab");
      EXPECT_EQ(texts[1].text, "cd");
      EXPECT_EQ(right(texts[0]), xR);
      EXPECT_EQ(right(texts[1]), xR);
      EXPECT_EQ(texts[1].args[1], yB - h);
      EXPECT_EQ(texts[1].args[1] - texts[0].args[1], h);
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    const int x = texts[0].args[0], y = texts[0].args[1];
    const bool toRight = c.halign == 2 || std::string(c.text) == "12";
    if (toRight) EXPECT_EQ(right(texts[0]), xR);
    else if (c.halign == 1) EXPECT_EQ(x, (xL + xR - canvas.TextExtent(texts[0].text).cx) / 2);
    else EXPECT_EQ(x, xL);
    EXPECT_EQ(y, c.valign == 0 ? yB - h : c.valign == 1 ? (yT + yB - h) / 2 : yT);
  }
  parts::TargetCanvases.Metafile = savedCanvas;
  dxfout::MetafileMapping = savedOrigin;
}

}  // namespace
