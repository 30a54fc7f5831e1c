// Cell background shapes in a DXF file and on a PDF page, through recording
// stand-ins of the two writers.
#include "fake_emitters.h"
#include "table_fixture.h"

#include "tables/cell_layers.h"

#include <map>

namespace {

using namespace tabletest;

class ShapeExport : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    tables::Emitters.Dxf = &dxf;
    tables::Emitters.Pdf = &pdf;
    tables::SetPrintedBorderWidths(80301);
  }
  // A cell (1000, 1000)-(3400, 1600) in sheet units, or (1000, 1000)-(1600, 3400).
  tables::THyoData& Cell(int code, bool portrait = false) {
    tables::Table& t = portrait ? MakeTable(1, 1, 600, 2400, 1000, 1000) : MakeTable(1, 1, 2400, 600, 1000, 1000);
    tables::THyoData& c = t.Cell(0, 0);
    c.CellShape = static_cast<uint8_t>(code);
    c.CellShapeLineColor = 16;
    return c;
  }
  void Draw(int target) {
    dxf.ops.clear();
    pdf.ops.clear();
    pdf.content.clear();
    pdf.file.clear();
    tables::ResetPenCaches();
    tables::ResetBrushCache();
    tables::DrawCellShape(1, target, kElement, kTable, 0, 0, 0, 0);
  }
  // The DXF entities as P<kind>, A (arc) and L (line, checked to be ended).
  std::string Entities() const {
    std::string out;
    for (size_t i = 0; i < dxf.ops.size(); ++i) {
      const std::string& op = dxf.ops[i];
      std::string tok;
      if (op.rfind("POLY ", 0) == 0) tok = "P" + op.substr(op.rfind(' ') + 1);
      else if (op.rfind("ARC ", 0) == 0) tok = "A";
      else if (op.rfind("LINE ", 0) == 0) tok = i + 1 < dxf.ops.size() && dxf.ops[i + 1].rfind("END ", 0) == 0 ? "L" : "L?";
      if (!tok.empty()) out += (out.empty() ? "" : " ") + tok;
    }
    return out;
  }
  // The entity calls alone (the pen colour goes to the writer as well).
  std::vector<std::string> EntityOps() const {
    std::vector<std::string> out;
    for (const std::string& op : dxf.ops)
      if (op.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos && op.rfind("RG", 0) != 0) out.push_back(op);
    return out;
  }
  FakeDxf dxf;
  FakePdf pdf;
};

TEST_F(ShapeExport, DxfOutlineOfEveryCode) {
  const std::map<int, std::string> want = {
      {1, "P0 P1 P1 P1 P2"},       {2, "P0 P1 P1 P1 P2"},
      {3, "P0 P1 P1 P1 P1 P2"},    {4, "P0 P1 P1 P1 P1 P2"},
      {5, "A P3 P1 P1 P2"},        {6, "A P3 P1 P1 P2"},
      {7, "A L L A"},              {8, "A L L A"},
      {9, "A L A L"},              {10, "P0 P1 P1 P1 P1 P2"},
      {11, "A L A L A L A L"},     {12, "P0 P1 P1 P1 P1 P1 P1 P2"},
      {13, "A P3 P1 P1 P2 A L"},   {14, "P0 P1 P1 P1 P1 P2"},
      {15, "P0 P1 P1 P2"},         {16, "P0 P1 P1 P2"},
      {17, "P0 P1 P1 P2"},         {18, ""},
      {19, "L A"},                 {20, "A L"},
      {21, "A L"},                 {22, "L A"},
      {23, "P0 P1 P1 P1 P1 P2"},   {24, "P0 P1 P1 P1 P1 P2"},
      {25, "A P3 P1 P2 A P3 P1 P2"}, {26, "A P3 P1 P2 A P3 P1 P2"},
  };
  for (const auto& [code, entities] : want) {
    tables::THyoData& c = Cell(code);
    c.CellShapeColor = 0x00FF00;  // never filled in the DXF file
    c.GradientCode = 20;
    Draw(9);
    EXPECT_EQ(Entities(), entities) << code;
  }
  EXPECT_EQ(tables::Caches.DxfPenAci, "1");  // the red outline
  // A portrait cell turns the order where the Parts say so.
  const std::map<int, std::string> portrait = {
      {7, "A L L A"}, {13, "A L A P3 P1 P1 P2"}, {19, "A L"}, {20, "L A"}, {21, "L A"}, {22, "A L"},
  };
  for (const auto& [code, entities] : portrait) {
    Cell(code, true);
    Draw(9);
    EXPECT_EQ(Entities(), entities) << code;
  }
}

TEST_F(ShapeExport, DxfGeometry) {
  Cell(15);
  Draw(9);
  EXPECT_EQ(EntityOps(), (std::vector<std::string>{"POLY 1100 1000 0", "POLY 3300 1000 1", "POLY 3400 1600 1",
                                               "POLY 1000 1600 2"}));
  Cell(19);  // r = 600
  Draw(9);
  EXPECT_EQ(EntityOps(), (std::vector<std::string>{"LINE 3400 1000 0", "END 1600 1000",
                                               "ARC 1000 1000 2200 2200 1600 1000 1000 1600"}));
  // a = 300, s = 200: d = 125, r = 325; the inner arc bulges into the cell.
  Cell(8);
  Draw(9);
  EXPECT_EQ(EntityOps().front(), "ARC 550 975 1201 1626 1000 1600 1000 1000");
  EXPECT_EQ(EntityOps().back(), "ARC 2950 975 3601 1626 3400 1600 3400 1000");
  // Radius 100 corners and the cut of 132.
  Cell(11);
  Draw(9);
  EXPECT_EQ(EntityOps().front(), "ARC 1000 1000 1200 1200 1100 1000 1000 1100");
  Cell(12);
  Draw(9);
  EXPECT_EQ(EntityOps().front(), "POLY 1132 1000 0");
  // A portrait cell: shape 9's top arc has the box one unit wider all round.
  Cell(9, true);
  Draw(9);
  EXPECT_EQ(EntityOps().front(), "ARC 974 999 1626 1651 1600 1200 1000 1200");
  // A half span of 50,000 units: a * a = 2.5 * 10^9 needs 64 bits;
  // d = (a * a - s * s) div 2s = 6,249,900 and r = 6,250,100.
  MakeTable(1, 1, 200000, 100000, 1000, 1000).Cell(0, 0).CellShape = 9;
  Draw(9);
  EXPECT_EQ(EntityOps().front(), "ARC 1000 -6199100 12501201 6301101 1200 1000 1200 101000");
  // A cell wholly left of the origin writes nothing.
  Cell(17);
  Element().X1 = -5000;
  Draw(9);
  EXPECT_TRUE(EntityOps().empty());
}

TEST_F(ShapeExport, PdfPathsIntoThePageContent) {
  // Page points: x / 10 and 1000 - y / 10; the print ratio 100 gives s = 5.
  tables::THyoData& c = Cell(17);
  c.CellShapeColor = 0x00FF00;
  Draw(11);
  EXPECT_EQ(pdf.content, "100.00 900.00 m\n340.00 900.00 l\n340.00 840.00 l\n100.00 840.00 l\nb\n");
  EXPECT_EQ(pdf.ops, (std::vector<std::string>{"rg 65280", "RG 255", "w 2"}));
  EXPECT_TRUE(pdf.file.empty());

  Cell(10);  // unpainted: closed and stroked only; the points move s points
  Draw(11);
  EXPECT_EQ(pdf.content,
            "105.00 900.00 m\n335.00 900.00 l\n340.00 870.00 l\n335.00 840.00 l\n105.00 840.00 l\n100.00 870.00 l\ns\n");

  Cell(22);  // unpainted: only the stroke path, r = H = 600
  Draw(11);
  EXPECT_EQ(pdf.content, "100.00 840.00 m\n280.00 840.00 l\narc0 220 960 340.1 839.9 280 840 340 900\nS\n");

  // A landscape trapezoid's top is shortened by e = s div 2 = 2 points.
  Cell(15);
  Draw(11);
  EXPECT_EQ(pdf.content.substr(0, 32), "102.00 900.00 m\n338.00 900.00 l\n");
}

TEST_F(ShapeExport, PdfRampedShapeGoesIntoThePatternStream) {
  tables::THyoData& c = Cell(9);
  c.CellShapeColor = 0x00FF00;
  c.GradientCode = 30;
  Draw(11);
  EXPECT_TRUE(pdf.content.empty());
  EXPECT_EQ(pdf.file,
            "0.22 w\n1.000 0.000 0.000 RG\n"
            "120.00 900.00 m\narc0 100 902.5 165 837.5 120 900 120 840\n"
            "320.00 840.00 l\narc0 275 902.5 340 837.5 320 840 320 900\n"
            "120.00 900.00 l\nb\n");
  EXPECT_FALSE(pdf.direct);
  // The outline's pen does not go to the page content's setters.
  EXPECT_EQ(std::count(pdf.ops.begin(), pdf.ops.end(), "RG 255"), 0);

  // Shape 7 with a ramp and no paint: the fill pass all the same, and the
  // stroke ended after each long side.
  tables::THyoData& seven = Cell(7);
  seven.GradientCode = 10;
  Draw(11);
  size_t strokes = 0, fills = 0;
  for (size_t at = 0; (at = pdf.file.find("\nS\n", at)) != std::string::npos; ++at) ++strokes;
  for (size_t at = 0; (at = pdf.file.find("\nf\n", at)) != std::string::npos; ++at) ++fills;
  EXPECT_EQ(strokes, 2u);
  EXPECT_EQ(fills, 1u);
  EXPECT_TRUE(pdf.content.empty());
  EXPECT_FALSE(pdf.direct);

  // A weight digit outside 0..2 writes a width of 0.
  tables::THyoData& odd = Cell(17);
  odd.GradientCode = 10;
  odd.CellShapeLine = 7;
  Draw(11);
  EXPECT_EQ(pdf.file.substr(0, 7), "0.00 w\n");
}

TEST_F(ShapeExport, NoWriterInstalledDrawsNothing) {
  tables::Emitters = tables::TableEmitters{};
  for (int target : {9, 10, 11}) {
    Cell(9);
    Draw(target);
  }
  EXPECT_TRUE(dxf.ops.empty());
  EXPECT_TRUE(pdf.content.empty());
}

}  // namespace
