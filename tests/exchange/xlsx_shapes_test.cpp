// The drawing shapes of a worksheet: read from workbooks written by the
// test (anchors, geometry, fill, line, arrowheads, text, groups), and the
// Free Mode elements they become over the table.
#include "exchange/xlsx/excel_shapes.h"
#include "exchange/xlsx/xlsx_reader.h"
#include "model/font_codes.h"

#include "support/xlsx_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using xlsx::ShapeClass;
using xlsx::SheetShape;
using xlsxtest::AbsoluteAnchor;
using xlsxtest::PresetShape;

const char* kCell = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>";

xlsx::SheetModel ReadShapes(const std::string& sheet, const std::string& anchors,
                            xlsx::SheetError expect = xlsx::SheetError::None) {
  xlsxtest::Workbook wb;
  wb.sheets = {{"S", sheet}};
  xlsxtest::AddDrawing(wb, 1, anchors);
  xlsx::Book book;
  EXPECT_EQ(book.Open(wb.Zip()), xlsx::BookError::None);
  xlsx::SheetModel m;
  EXPECT_EQ(book.ReadSheet(0, 1, 2, m), expect);
  return m;
}

std::string Emu(double points) { return std::to_string(static_cast<long long>(points * 12700)); }

TEST(XlsxShapes, AnchorsPlaceShapesByTheSheetsWidthsAndHeights) {
  // Column B is 20 characters wide (145 pixels), row 2 is 30 points high;
  // the rest keep Excel's 8.43 characters and 15 points. Columns are
  // measured as the table measures them (277 units a character, 43 a
  // point), so that a shape stands over the cells it is anchored to.
  const std::string sheet = std::string("<cols><col min=\"2\" max=\"2\" width=\"20.7109375\" customWidth=\"1\"/></cols>") +
                            "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\" ht=\"30\" "
                            "customHeight=\"1\"/></sheetData>";
  auto marker = [](const char* tag, int col, double colOff, int row, double rowOff) {
    return std::string("<xdr:") + tag + "><xdr:col>" + std::to_string(col) + "</xdr:col><xdr:colOff>" + Emu(colOff) +
           "</xdr:colOff><xdr:row>" + std::to_string(row) + "</xdr:row><xdr:rowOff>" + Emu(rowOff) +
           "</xdr:rowOff></xdr:" + tag + ">";
  };
  const std::string anchors =
      // C3 + (5, 2) to D4.
      "<xdr:twoCellAnchor>" + marker("from", 2, 5, 2, 2) + marker("to", 3, 0, 3, 0) + PresetShape("rect") +
      "<xdr:clientData/></xdr:twoCellAnchor>"
      // B2 and an extent.
      "<xdr:oneCellAnchor>" + marker("from", 1, 0, 1, 0) + "<xdr:ext cx=\"" + Emu(30) + "\" cy=\"" + Emu(10) + "\"/>" +
      PresetShape("ellipse") + "<xdr:clientData/></xdr:oneCellAnchor>"
      // A box of 40 x 100 turned by 90 degrees is anchored by its footprint.
      + AbsoluteAnchor(0, 0, 40, 100, PresetShape("rect", "", "rot=\"5400000\""));
  const xlsx::SheetModel m = ReadShapes(sheet, anchors);
  ASSERT_EQ(m.shapes.size(), 3u);
  struct Want {
    double left, top, width, height, rotation;
  };
  const double a = 8.43 * 277 / 43, b = 20.0 * 277 / 43;
  const Want want[] = {{a + b + 5, 47, a - 5, 13, 0}, {a, 15, 30, 10, 0}, {-30, 30, 100, 40, 90}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(m.shapes[i].left, want[i].left, 1e-9);
    EXPECT_NEAR(m.shapes[i].top, want[i].top, 1e-9);
    EXPECT_NEAR(m.shapes[i].width, want[i].width, 1e-9);
    EXPECT_NEAR(m.shapes[i].height, want[i].height, 1e-9);
    EXPECT_EQ(m.shapes[i].rotation, want[i].rotation);
  }
  EXPECT_EQ(m.shapes[1].shapeClass, ShapeClass::Oval);
  EXPECT_EQ(m.leftOut.shapes, 0);
  // The shape anchored at B2 starts on the table's own edge of column B.
  ASSERT_GE(m.table.ColumnEdges.size(), 2u);
  EXPECT_NEAR(m.shapes[1].left * 43, m.table.ColumnEdges[1], 0.5);
}

TEST(XlsxShapes, GeometryLookTextAndGroupsAreRead) {
  const std::string look =
      "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill><a:ln w=\"25400\"><a:solidFill><a:srgbClr "
      "val=\"0000FF\"/></a:solidFill><a:prstDash val=\"dash\"/></a:ln>";
  const std::string line =
      "<xdr:cxnSp><xdr:nvCxnSpPr><xdr:cNvPr id=\"3\" name=\"L\"/><xdr:cNvCxnSpPr/></xdr:nvCxnSpPr><xdr:spPr><a:xfrm "
      "flipV=\"1\"/><a:prstGeom prst=\"straightConnector1\"><a:avLst/></a:prstGeom><a:ln><a:tailEnd type=\"triangle\" "
      "len=\"lg\"/></a:ln></xdr:spPr><xdr:style><a:lnRef idx=\"1\"><a:schemeClr val=\"accent1\"/></a:lnRef><a:fillRef "
      "idx=\"0\"><a:schemeClr val=\"accent1\"/></a:fillRef></xdr:style></xdr:cxnSp>";
  const std::string textBox =
      "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"4\" name=\"T\"/><xdr:cNvSpPr txBox=\"1\"/></xdr:nvSpPr><xdr:spPr><a:xfrm/>"
      "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/><a:ln><a:noFill/></a:ln></xdr:spPr>"
      "<xdr:txBody><a:bodyPr vert=\"eaVert\"/><a:p><a:r><a:rPr sz=\"1400\" b=\"1\"><a:solidFill><a:schemeClr "
      "val=\"accent2\"><a:lumMod val=\"50000\"/></a:schemeClr></a:solidFill><a:latin typeface=\"ＭＳ Ｐゴシック\"/>"
      "</a:rPr><a:t>縦</a:t></a:r></a:p><a:p><a:r><a:t>A</a:t></a:r><a:br/><a:r><a:t>B</a:t></a:r></a:p>"
      "</xdr:txBody></xdr:sp>";
  // A group of 100 x 50 points whose child space is twice as large.
  auto item = [](const std::string& prst, double x, double y, double w, double h) {
    return "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"9\" name=\"I\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:xfrm><a:off x=\"" +
           Emu(x) + "\" y=\"" + Emu(y) + "\"/><a:ext cx=\"" + Emu(w) + "\" cy=\"" + Emu(h) + "\"/></a:xfrm><a:prstGeom prst=\"" +
           prst + "\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:sp>";
  };
  const std::string group = "<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id=\"5\" name=\"G\"/><xdr:cNvGrpSpPr/></xdr:nvGrpSpPr>"
                            "<xdr:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + Emu(100) + "\" cy=\"" + Emu(50) +
                            "\"/><a:chOff x=\"" + Emu(10) + "\" y=\"0\"/><a:chExt cx=\"" + Emu(200) + "\" cy=\"" + Emu(100) +
                            "\"/></a:xfrm></xdr:grpSpPr>" + item("roundRect", 30, 20, 40, 20) + item("star5", 0, 0, 10, 10) + item("arc", 0, 0, 10, 10) +
                            "<xdr:grpSp/><xdr:pic/></xdr:grpSp>";
  const std::string anchors =
      AbsoluteAnchor(0, 0, 100, 50, PresetShape("rect", look)) + AbsoluteAnchor(0, 0, 72, 36, line) +
      AbsoluteAnchor(10, 10, 50, 80, textBox) + AbsoluteAnchor(200, 100, 100, 50, group) +
      AbsoluteAnchor(0, 0, 100, 50,
                     PresetShape("rightArrow", "", "", "<a:gd name=\"adj1\" fmla=\"val 60000\"/><a:gd name=\"adj2\" fmla=\"val 40000\"/>")) +
      AbsoluteAnchor(0, 0, 72, 72, PresetShape("arc")) + AbsoluteAnchor(0, 0, 80, 40, PresetShape("trapezoid")) +
      AbsoluteAnchor(0, 0, 10, 10, PresetShape("star5"));
  const xlsx::SheetModel m = ReadShapes(kCell, anchors);
  ASSERT_EQ(m.shapes.size(), 7u);
  const SheetShape& rect = m.shapes[0];
  EXPECT_EQ(rect.type, xlsx::kShapeAutoShape);
  EXPECT_EQ(rect.shapeClass, ShapeClass::Rectangle);
  EXPECT_TRUE(rect.fillVisible);
  EXPECT_EQ(rect.fillColor, 0x0000FF);  // red as 0x00BBGGRR
  EXPECT_EQ(rect.lineColor, 0xFF0000);
  EXPECT_DOUBLE_EQ(rect.lineWeight, 2);
  EXPECT_EQ(rect.dashStyle, 4);

  const SheetShape& l = m.shapes[1];
  EXPECT_EQ(l.type, xlsx::kShapeLine);
  EXPECT_TRUE(l.flipV);
  EXPECT_FALSE(l.fillVisible);
  EXPECT_EQ(l.lineColor, 0xC47244);  // the theme's accent 1
  EXPECT_DOUBLE_EQ(l.lineWeight, 0.5);
  EXPECT_EQ(l.beginArrow, 1);
  EXPECT_EQ(l.endArrow, 2);
  EXPECT_EQ(l.endLength, 3);
  EXPECT_EQ(l.endWidth, 2);

  const SheetShape& t = m.shapes[2];
  EXPECT_EQ(t.type, xlsx::kShapeTextBox);
  EXPECT_FALSE(t.fillVisible);
  EXPECT_FALSE(t.lineVisible);
  EXPECT_EQ(t.text, "\x8f\x63\r\nA\r\nB");  // 縦, then A and B on lines of their own
  EXPECT_DOUBLE_EQ(t.fontSize, 14);
  EXPECT_TRUE(t.bold);
  EXPECT_FALSE(t.italic);
  EXPECT_TRUE(t.vertical);
  EXPECT_EQ(text::FontCodeOf(t.fontName), 92);
  // Accent 2 (ED7D31) at half its lightness: about (131, 60, 12).
  EXPECT_NEAR(t.fontColor & 0xFF, 131, 2);
  EXPECT_NEAR((t.fontColor >> 8) & 0xFF, 60, 2);
  EXPECT_NEAR((t.fontColor >> 16) & 0xFF, 12, 2);

  const SheetShape& g = m.shapes[3];
  EXPECT_EQ(g.type, xlsx::kShapeGroup);
  ASSERT_EQ(g.items.size(), 1u);
  EXPECT_EQ(g.items[0].shapeClass, ShapeClass::RoundedRectangle);
  EXPECT_DOUBLE_EQ(g.items[0].left, 210);
  EXPECT_DOUBLE_EQ(g.items[0].top, 110);
  EXPECT_DOUBLE_EQ(g.items[0].width, 20);
  EXPECT_DOUBLE_EQ(g.items[0].height, 10);
  EXPECT_TRUE(m.nestedGroups);

  // Adjustments on the rules' basis: the head of a right arrow is 0.4 x 50
  // points long, so its base lies at 80 % of the width; the shaft (60 %
  // thick) starts 20 % down.
  EXPECT_DOUBLE_EQ(m.shapes[4].adjust1, 0.8);
  EXPECT_DOUBLE_EQ(m.shapes[4].adjust2, 0.2);
  // The default arc is the upper right quarter of its ellipse: its box is
  // that quarter's, and it runs from 0 to 90 degrees.
  const SheetShape& arc = m.shapes[5];
  EXPECT_NEAR(arc.left, 36, 1e-9);
  EXPECT_NEAR(arc.top, 0, 1e-9);
  EXPECT_NEAR(arc.width, 36, 1e-9);
  EXPECT_NEAR(arc.height, 36, 1e-9);
  EXPECT_NEAR(arc.adjust1, 90, 1e-9);
  EXPECT_NEAR(arc.adjust2, 0, 1e-9);
  EXPECT_DOUBLE_EQ(m.shapes[6].adjust1, 0.125);  // 0.25 x 40 of 80 points
  // Not converted: the star, the star and the arc in the group; the
  // picture is named.
  EXPECT_EQ(m.leftOut.shapes, 3);
  EXPECT_EQ(m.leftOut.pictures, 1);
}

TEST(XlsxShapes, CapsRefuseTheSheet) {
  std::string many;
  for (int i = 0; i <= xlsx::kMaxSheetShapes; ++i) many += "<xdr:absoluteAnchor><xdr:sp/></xdr:absoluteAnchor>";
  const xlsx::SheetModel m = ReadShapes(kCell, many, xlsx::SheetError::TooLarge);
  EXPECT_TRUE(m.shapes.empty());
  // A text of more than 1 MB.
  const std::string big = "<xdr:sp><xdr:txBody><a:p><a:r><a:t>" + std::string((1 << 20) + 1, 'x') +
                          "</a:t></a:r></a:p></xdr:txBody></xdr:sp>";
  ReadShapes(kCell, AbsoluteAnchor(0, 0, 1, 1, big), xlsx::SheetError::TooLarge);
}

freedata::FreeDataElement One(const SheetShape& s, bool inGroup = false) {
  const std::vector<freedata::FreeDataElement> e = xlsx::ShapeElements(s, 1000, 2000, inGroup);
  EXPECT_EQ(e.size(), 1u);
  return e.empty() ? freedata::FreeDataElement{} : e[0];
}

SheetShape Shape(ShapeClass c, double w = 72, double h = 36) {
  SheetShape s;
  s.shapeClass = c;
  s.type = c == ShapeClass::Line ? xlsx::kShapeLine : xlsx::kShapeAutoShape;
  s.width = w, s.height = h;
  s.lineColor = 0x123456;
  return s;
}

TEST(XlsxShapes, ShapesBecomeElementsOverTheTable) {
  // A rectangle of 72 x 36 points at (0, 0) over a table at (1000, 2000).
  SheetShape rect = Shape(ShapeClass::Rectangle);
  rect.dashStyle = 4;
  rect.lineWeight = 1.5;
  freedata::FreeDataElement e = One(rect);
  EXPECT_EQ(e.Kind, 3);
  EXPECT_EQ(e.X1, 1000);
  EXPECT_EQ(e.Y1, 2000);
  EXPECT_EQ(e.X2, 4097);
  EXPECT_EQ(e.Y2, 3549);
  EXPECT_EQ(e.LineStyle, 505201);
  EXPECT_EQ(e.Color, 0x123456);
  EXPECT_EQ(e.WidthIndex, 6);
  EXPECT_EQ(e.Param5, 360);
  EXPECT_EQ(e.Layer, 1);
  EXPECT_EQ(e.State, 0);
  EXPECT_EQ(One(rect, true).State, 1);
  // A filled oval turned by 30 degrees.
  SheetShape oval = Shape(ShapeClass::Oval);
  oval.fillVisible = true;
  oval.fillColor = 0x00FF00;
  oval.rotation = 30;
  e = One(oval);
  EXPECT_EQ(e.Kind, 27);
  EXPECT_EQ(e.Param2, 1);
  EXPECT_EQ(e.Param3, 0x00FF00);
  EXPECT_EQ(e.Param5, 330);
  // Lines: an arrowhead at the end only, of medium length and width; none.
  SheetShape line = Shape(ShapeClass::Line);
  line.endArrow = 2;
  e = One(line);
  EXPECT_EQ(e.Kind, 82);
  EXPECT_EQ(e.Param2, 6002);
  EXPECT_EQ(e.Param1, 2);
  EXPECT_EQ(e.Param3, 360);
  EXPECT_EQ(e.Param4, 20);
  line.endArrow = 1;
  line.flipV = true;
  e = One(line);
  EXPECT_EQ(e.Kind, 2);
  EXPECT_EQ(e.Param5, 360);
  EXPECT_EQ(e.Y1, 3549);  // flipped: from the lower left to the upper right
  EXPECT_EQ(e.Y2, 2000);
  // A right arrow: the head's base and the shaft's edge; in a group the
  // fixed fractions.
  SheetShape arrow = Shape(ShapeClass::RightArrow, 100, 50);
  arrow.adjust1 = 0.8, arrow.adjust2 = 0.2;
  e = One(arrow);
  EXPECT_EQ(e.Kind, 45);
  EXPECT_EQ(e.Param1, 1000 + 3441);  // 0.8 of the box, its right edge included
  EXPECT_EQ(e.Param2, 2000 + 430);
  EXPECT_EQ(e.Param3, 1);
  EXPECT_EQ(One(arrow, true).Param1, 1000 + 1075);
  // A trapezoid as the file draws it, wide at the bottom: the rule's
  // flipped form.
  SheetShape trapezoid = Shape(ShapeClass::Trapezoid, 80, 40);
  trapezoid.adjust1 = 0.125;
  e = One(trapezoid);
  EXPECT_EQ(e.Kind, 49);
  EXPECT_EQ(e.Y1, 2000);
  EXPECT_EQ(e.Y2, 2000 + 1720);
  EXPECT_EQ(e.Param1, 1000 + 430);
  // No rule: a shape of another geometry, an arc in a group.
  SheetShape none = Shape(ShapeClass::None);
  EXPECT_TRUE(xlsx::ShapeElements(none, 0, 0, false).empty());
  EXPECT_TRUE(xlsx::ShapeElements(Shape(ShapeClass::Arc), 0, 0, true).empty());
}

TEST(XlsxShapes, TextBoxesBecomeATextAndTheirFrame) {
  SheetShape t;
  t.type = xlsx::kShapeTextBox;
  t.width = 72, t.height = 36;
  t.fontName = "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ Ｐゴシック
  t.fontSize = 10.5;
  t.fontColor = 0x0000FF;
  t.vertical = true;
  t.italic = true;
  std::vector<freedata::FreeDataElement> e = xlsx::ShapeElements(t, 1000, 2000, false);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].Kind, 51);
  EXPECT_EQ(e[0].Param2, 92);
  EXPECT_EQ(e[0].Param4, 100);
  EXPECT_EQ(e[0].Param3, 10 * 10000 / 142);  // 10.5 rounds to even
  EXPECT_EQ(e[0].Color, 0x0000FF);
  EXPECT_EQ(e[0].Param5, 101);
  EXPECT_EQ(e[0].X1, e[0].X2);
  // With a line and a fill the frame comes first, in the same box.
  t.lineVisible = t.fillVisible = true;
  t.fillColor = 0xFFFFFF;
  t.vertical = t.italic = false;
  e = xlsx::ShapeElements(t, 1000, 2000, false);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].Kind, 103);
  EXPECT_EQ(e[0].Param1, 0xFFFFFF);
  EXPECT_EQ(e[1].Kind, 51);
  EXPECT_EQ(e[1].X1, e[0].X1);
  EXPECT_EQ(e[1].Y2, e[0].Y2);
  EXPECT_EQ(e[1].Param5, 0);
}

TEST(XlsxShapes, ArcRuleAndItsVanishingDivisors) {
  struct Case {
    const char* what;
    double left, top, width, height, a1, a2;
    int32_t words[8];
  };
  const Case cases[] = {
      // The upper right quarter of a circle of 36 points.
      {"quarter", 36, 0, 36, 36, 90, 0, {0, 0, 3096, 3096, 3096, 1548, 1548, 0}},
      // The upper half.
      {"half", 0, 0, 72, 36, 180, 0, {0, 0, 3096, 3096, 3096, 1548, 0, 1548}},
      // Three quarters, from the right round to the bottom.
      {"three quarters", 0, 0, 72, 72, -90, 0, {0, 0, 3096, 3096, 3096, 1548, 1548, 3096}},
      // sin((a1 - a2) / 2) = 0: the box's circle.
      {"same angles", 0, 0, 72, 36, 45, 45, {774, 0, 2322, 1548, 2095, 227, 2095, 227}},
      // cos(a2) + 1 = 0: the box's circle.
      {"a2 of 180", 0, 0, 36, 72, -120, 180, {0, 774, 1548, 2322, 0, 1548, 387, 2218}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int32_t> w = xlsx::ArcWords(c.left, c.top, c.width, c.height, c.a1, c.a2, 0, 0);
    ASSERT_EQ(w.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w[static_cast<size_t>(i)], c.words[i]) << "word " << i;
  }
  // The element: a circle's arc when its box is square.
  SheetShape arc = Shape(ShapeClass::Arc, 36, 36);
  arc.left = 36, arc.adjust1 = 90, arc.adjust2 = 0;
  const freedata::FreeDataElement e = One(arc);
  EXPECT_EQ(e.Kind, 15);
  EXPECT_EQ(e.X1, 1000);
  EXPECT_EQ(e.Param3, 1000 + 1548);
  EXPECT_EQ(e.Param4, 2000);
  arc.width = 72;
  EXPECT_EQ(One(arc).Kind, 25);
}

}  // namespace
