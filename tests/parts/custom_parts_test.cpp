#include "parts/custom_parts.h"

#include "model/block_state.h"
#include "part_test_support.h"
#include "parts/part_primitives.h"

namespace {

using namespace parts;
using parttest::CallsNamed;

class CustomPartsTest : public parttest::PartsTest {
 protected:
  // Part 7201: records 1..3; 7202: none; 7203: records 4..6.
  void SetUp() override {
    PartsTest::SetUp();
    UserPartTables& u = UserParts;
    u.UserPartRecords.assign(20, CustomPartRecord{});
    u.UserPartRecords[1].w = {2, -60, 0, 120, 0, 0, 0, 0, 0, 255};           // line, RGB red
    u.UserPartRecords[2].w = {110, 0, 0, 20, 0, 0, 0, 0xFF0000, 2, 255};    // filled circle, red outline
    u.UserPartRecords[3].w = {50, -10, -20, 20, 40, 0, 'A', 0, 92, 0};      // a character
    u.UserPartRecords[4].w = {28, 1, 2, 3, 4, 5, 6, 7, 8, 0};               // no shape
    u.UserPartRecords[5].w = {200, 1, 2, 3, 4, 5, 6, 7, 8, 0};              // no shape
    u.UserPartRecords[6].w = {3, -10, -10, 20, 20, 0, 0, 0, 0, 100000255};  // rectangle, explicit red
    u.UserPartIndex[1] = 3;
    u.UserPartIndex[2] = 3;
    u.UserPartIndex[3] = 6;
    u.UserPartNames[1] = "P1";
    u.UserPartNames[2] = "empty";
    u.UserPartNames[3] = "P3";
  }
};

TEST_F(CustomPartsTest, RecordsAreDrawnInOrderThroughThePrimitives) {
  Explode(1200, 1200);
  DrawPart(7201, OutputTarget::Explode);
  EXPECT_FALSE(Parts.UnknownPart);
  EXPECT_EQ(Parts.PartName, "P1");
  ASSERT_EQ(Elements(), 3);
  EXPECT_EQ(Element(1).Kind, 1);
  EXPECT_EQ(Element(2).Kind, 110);
  EXPECT_EQ(Element(2).Param3, 0xFF0000);  // its own fill
  EXPECT_EQ(Element(2).Color, 255);        // a red outline
  EXPECT_EQ(Element(2).WidthIndex, 2);
  EXPECT_EQ(Element(3).Kind, 50);
  EXPECT_EQ(Element(3).Param2, 'A');
}

TEST_F(CustomPartsTest, AnRgbColourWordDrawsOutlinesInTheMainLineAndOutlinedFillsInTheColour) {
  sheets::Doc(1).MainLineColor = 0x00FF00;
  DrawPart(7201, OutputTarget::Surface1);
  // The line record carries RGB red (255): drawn in the main line, as a
  // library part's line with that value is.
  const auto pens = CallsNamed(canvas.Log(), "Pen");
  ASSERT_FALSE(pens.empty());
  EXPECT_EQ(pens.front().substr(0, 12), "Pen 0x00FF00");
  canvas.Clear();
  DrawPartLine(0, 0, 1, 1, 255, OutputTarget::Surface1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Pen").front().substr(0, 12), "Pen 0x00FF00");
  // The filled circle with outline (kind 110) takes the same value as its
  // outline colour.
  bool redOutline = false;
  for (const std::string& p : pens) redOutline = redOutline || p.substr(0, 12) == "Pen 0x0000FF";
  EXPECT_TRUE(redOutline);
}

TEST_F(CustomPartsTest, EmptyPartsAndShapelessRecords) {
  DrawPart(7202, OutputTarget::Surface1);
  EXPECT_TRUE(canvas.Log().calls.empty());
  EXPECT_EQ(Parts.PartName, "empty");
  EXPECT_FALSE(Parts.UnknownPart);
  DrawPart(7203, OutputTarget::Surface1);  // kinds 28 and 200 are skipped, the rectangle drawn
  EXPECT_EQ(canvas.Log().Count("Rectangle"), 1u);
  EXPECT_EQ(Parts.PartName, "P3");
  DrawPart(8000, OutputTarget::Surface1);  // reads index entries 799 and 800
  EXPECT_TRUE(Parts.PartName.empty());
}

TEST_F(CustomPartsTest, IndexesOutsideTheStoreAreSkipped) {
  UserParts.UserPartIndex[4] = 2000000000;  // a damaged index
  UserParts.UserPartIndex[5] = -5;
  UserParts.UserPartNames[4] = "damaged";
  DrawPart(7204, OutputTarget::Surface1);  // records 7 .. 19 exist (zeros), the rest is skipped
  EXPECT_EQ(Parts.PartName, "damaged");
  DrawPart(7205, OutputTarget::Surface1);
  DrawPart(7206, OutputTarget::Surface1);
  UserParts.UserPartRecords.clear();
  DrawPart(7201, OutputTarget::Surface1);
  EXPECT_EQ(Parts.PartName, "P1");
}

TEST_F(CustomPartsTest, TheRegionGhostDrawsInTheMainLine) {
  block::BlockMode.BlockToolMode = 12;
  BlockTool.RegionGhostFlag = true;
  BlockTool.RegionDropFlag = false;
  DrawPart(7203, OutputTarget::Surface1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Pen").front().substr(0, 12), "Pen 0x0000FF");  // main line red
  sheets::Doc(1).MainLineColor = 0x00FF00;
  canvas.Clear();
  DrawPart(7203, OutputTarget::Surface1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Pen").front().substr(0, 12), "Pen 0x00FF00");
  // Characters are left out of the ghost on the sheets.
  canvas.Clear();
  DrawPart(7201, OutputTarget::Surface1);
  EXPECT_EQ(canvas.Log().Count("TextOut"), 0u);
  // Another tool: the record keeps its spec.
  block::BlockMode.BlockToolMode = 13;
  canvas.Clear();
  DrawPart(7203, OutputTarget::Surface1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Pen").front().substr(0, 12), "Pen 0x0000FF");
}

TEST_F(CustomPartsTest, OutlinedFillsAndShapes) {
  Explode();
  // The packed quadrilateral: outline 2,550,055, width 3, first point (30, 10).
  FillPartQuadEx(2550030, 550010, 3000040, 0, 0, 0, 0, 0, 0xABCDEF, OutputTarget::Explode);
  ASSERT_EQ(Elements(), 1);
  EXPECT_EQ(Element(1).Color, 2550055);
  EXPECT_EQ(Element(1).WidthIndex, 3);
  EXPECT_EQ(Element(1).X1, 600 + 300);
  EXPECT_EQ(Element(1).Y1, 600 + 100);
  EXPECT_EQ(Element(1).X2, 600 + 400);
  FillPartQuadEx(-2550030, 550010, 3000040, 0, 0, 0, 0, 0, 0, OutputTarget::Explode);
  EXPECT_EQ(Element(2).X1, 600 - 300);
  // A point figure keeps its size in sheet units.
  DrawPartPointFigure(0, 0, 1, 2, 5, 0, OutputTarget::Explode);
  EXPECT_EQ(Element(3).Kind, 5);
  EXPECT_EQ(Element(3).Param4, 50);
  // A triangle solid explodes as kind 43 with its fill flag and colour.
  DrawPartSolid(0, 0, 10, 0, 5, -10, 1, 0x00FF00, 0, 43, OutputTarget::Explode);
  EXPECT_EQ(Element(4).Kind, 43);
  EXPECT_EQ(Element(4).Param3, 1);
  EXPECT_EQ(Element(4).LineStyle, 0x00FF00);
  // A block arrow pointing down becomes a closed chain of 8 vertices.
  DrawPartBlockArrow(-20, -20, 20, 20, -5, 0, 10, 0x00FF00, 0, OutputTarget::Explode);
  EXPECT_EQ(Elements(), 4 + 8);
  EXPECT_EQ(Element(5).Kind, 113);
}

TEST_F(CustomPartsTest, CuboidAndTurnedShapes) {
  sheets::CurrentSurface() = 9;
  DrawPartCuboid(-50, -40, 50, 40, -20, 0, OutputTarget::Dxf);
  // Three four-point polylines: nine DXF lines.
  ASSERT_EQ(writer.calls.size(), 9u);
  EXPECT_EQ(writer.calls[0], "DxfBlockLine 100,400,900,400,255,0");   // front top edge -50..30
  EXPECT_EQ(writer.calls[5], "DxfBlockLine 300,200,1100,200,255,0");  // top edge (-30,-40)..(50,-40)
  writer.calls.clear();
  DrawPartRotatedCuboid(-50, -40, 50, 40, -20, 0, 0, OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.size(), 9u);
  writer.calls.clear();
  DrawPartRotatedEllipse(-40, -20, 40, 20, 0, 0, OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.size(), 36u);
  EXPECT_EQ(writer.calls[0], "DxfBlockLine 1000,600,990,570,255,0");
  writer.calls.clear();
  DrawPartRotatedArc(-40, -20, 40, 20, 0, 90, 0, 0, OutputTarget::Dxf);
  ASSERT_EQ(writer.calls.size(), 9u);
  EXPECT_EQ(writer.calls.back().substr(0, 25), "DxfBlockLine 640,400,600,");
  writer.calls.clear();
  DrawPartRotatedArc(-40, -20, 40, 20, 350, 10, 0, 0, OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.size(), 2u);
  writer.calls.clear();
  DrawPartSolid(-20, -20, 20, 20, 0, -10, 0, 0, 0, 46, OutputTarget::Dxf);  // a hexagon: no entity
  EXPECT_TRUE(writer.calls.empty());
}

}  // namespace
