/*
 * Checks the shared sub-drawings of parts by the exact output each one leaves on a target. The
 * same drawing routine serves every target, so a test picks the one easiest to read: the canvas
 * call log, the element list filled by exploding, or the strings collected in writer.calls. In the
 * DXF strings a part coordinate v appears as (v + 60) * 10, which puts the cell's corner at 0 and
 * its centre at 600. Logs grow from call to call, so they are cleared between drawings or read
 * from the end.
 */
#include "parts/sub_drawings.h"

#include "part_test_support.h"
#include "parts/part_hooks.h"
#include "platform/sjis.h"

namespace {

using namespace parts;
using parttest::CallsNamed;
using parttest::Figures;

class SubDrawingsTest : public parttest::PartsTest {};

TEST_F(SubDrawingsTest, MasksOnlyInFreePlacement) {
  MaskWireV(OutputTarget::Surface1);
  DrawWireGapH80(OutputTarget::Surface1);
  // The two stubs come from the gap alone; the mask adds no figure while FreePlacement is off.
  EXPECT_EQ(Figures(canvas.Log()), (std::vector<std::string>{"Polyline 0,60,20,60", "Polyline 100,60,120,60"}));
  canvas.Clear();
  Parts.FreePlacement = true;
  Explode();
  MaskWireV(OutputTarget::Explode);
  DrawWireGapH80(OutputTarget::Explode);  // the mask only, no stubs
  DrawMaskedCircle(0, 0, 10, Parts.MainLineSpec, OutputTarget::Explode);
  ASSERT_EQ(Elements(), 4);
  EXPECT_EQ(Element(1).Kind, 103);
  EXPECT_EQ(Element(1).X1, 600 - 40);
  EXPECT_EQ(Element(1).Y1, 600 - 590);
  EXPECT_EQ(Element(1).Param1, 0xFFFFFF);  // white, the paper colour
  // The gap between the stubs, 20 to 100 in the log above, in element coordinates ten times as
  // large.
  EXPECT_EQ(Element(2).X1, 200);
  EXPECT_EQ(Element(2).X2, 1000);
  EXPECT_EQ(Element(3).Kind, 110);
  EXPECT_EQ(Element(4).Kind, 10);
}

TEST_F(SubDrawingsTest, QfpBodyOf44Pins) {
  sheets::CurrentSurface() = 9;
  // 44 pins give 11 per side at a pitch of 30, from -30 to 270; the body reaches 20 beyond the
  // outer stubs, from -50 to 290, written as 100 to 3500.
  DrawQfpBody(44, OutputTarget::Dxf);
  // Pin-1 circle, the body's four edges, then 11 stubs per side.
  ASSERT_EQ(writer.calls.size(), 1u + 4u + 44u);
  EXPECT_EQ(writer.calls[0], "DxfBlockCircle 250,250,100,0,0");
  EXPECT_EQ(writer.calls[1], "DxfBlockLine 100,100,3500,100,255,0");  // body from -50 to 290
  EXPECT_EQ(writer.calls[5], "DxfBlockLine 0,300,100,300,255,0");     // left stub at f = -30
  EXPECT_EQ(writer.calls.back(), "DxfBlockLine 3300,3500,3300,3600,255,0");  // bottom stub at f = 270
  writer.calls.clear();
  // 2 div 4 leaves no stubs, so only the circle and the four edges remain.
  DrawQfpBody(2, OutputTarget::Dxf);  // fewer than 4 pins: circle and a 10 x 10 body
  EXPECT_EQ(writer.calls.size(), 5u);
}

TEST_F(SubDrawingsTest, SemilogPapers) {
  sheets::CurrentSurface() = 9;
  DrawSemilogPaperX(3, OutputTarget::Dxf);
  EXPECT_EQ(Parts.PartName, sjis::FromUtf8("X軸片対数グラフ"));
  // The 24 sub lines come first, and the rulings last: 3 divisions need 4 of them, at indexes 28
  // to 31. The count is asserted because the lines below index into the list.
  ASSERT_EQ(writer.calls.size(), 24u + 4u + 4u);
  EXPECT_EQ(writer.calls[0], "DxfBlockLine 120,0,120,1200,32768,0");  // sub line at offset 12
  EXPECT_EQ(writer.calls[28], "DxfBlockLine 0,0,1200,0,255,0");
  EXPECT_EQ(writer.calls[29], "DxfBlockLine 0,400,1200,400,255,0");
  EXPECT_EQ(writer.calls[31], "DxfBlockLine 0,1200,1200,1200,255,0");
  writer.calls.clear();
  DrawSemilogPaperY(10, OutputTarget::Dxf);
  ASSERT_EQ(writer.calls.size(), 24u + 4u + 11u);
  EXPECT_EQ(writer.calls[29], "DxfBlockLine 120,0,120,1200,255,0");  // every 12 units
  EXPECT_EQ(writer.calls.back(), "DxfBlockLine 1200,0,1200,1200,255,0");
  writer.calls.clear();
  DrawSemilogPaperX(7, OutputTarget::Dxf);  // 120 div 7 = 17: the rulings stop short
  // 7 * 17 = 119 units, so the last ruling lies at 1190 and not on the frame at 1200.
  EXPECT_EQ(writer.calls.back(), "DxfBlockLine 0,1190,1200,1190,255,0");
}

TEST_F(SubDrawingsTest, RegulatorSymbolNamesItself) {
  std::vector<int> chars;
  // Stands in for the text output and keeps only the character code, the last argument.
  parts::Hook.DrawTextElement = [&](int, int, int, int, int, int, int, int, int, int, int32_t, int, int ch) {
    chars.push_back(ch);
  };
  DrawRegulatorSymbol(OutputTarget::Surface1, 79, "7909");
  EXPECT_EQ(Parts.PartName, "7909" + sjis::FromUtf8(" ３端子レギュレーター"));
  EXPECT_EQ(chars, (std::vector<int>{'I', 'O', 'C', '7', '9'}));
  chars.clear();
  DrawRegulatorSymbol(OutputTarget::Surface1, 80, "x");
  EXPECT_EQ(chars.size(), 4u);
  // The lambda refers to the local vector, so it must not stay in the hook after this test
  // returns.
  parts::Hook.DrawTextElement = nullptr;
}

TEST_F(SubDrawingsTest, LampRaysAndLetters) {
  sheets::CurrentSurface() = 9;
  DrawLampLetter('G', OutputTarget::Dxf);
  // Stubs, the circle, then the four rays; the last starts at (42, 43).
  ASSERT_EQ(writer.calls.size(), 2u + 1u + 4u + 2u);
  EXPECT_EQ(writer.calls[3], "DxfBlockLine 170,170,320,320,255,0");
  EXPECT_EQ(writer.calls[4], "DxfBlockLine 170,1030,320,880,255,0");
  EXPECT_EQ(writer.calls[5], "DxfBlockLine 1030,170,880,320,255,0");
  // The other rays start 43 units from the centre on both axes (1030 / 10 - 60); this one has x =
  // 1020, hence 42.
  EXPECT_EQ(writer.calls[6], "DxfBlockLine 1020,1030,870,880,255,0");
  EXPECT_EQ(writer.calls[7], "DxfBlockText 350,800,1,71");  // "G" in its 18 x 40 cell
  EXPECT_EQ(writer.calls[8], "DxfBlockText 620,800,1,76");  // "L"
}

TEST_F(SubDrawingsTest, SegmentDotFollowsDetailSize) {
  sheets::CurrentSurface() = 0;  // the parts box page
  sheets::View(0).ZoomDivisor = 1;
  TargetCanvases.PartsBox = &partsBox;
  DrawSegmentDot(0, OutputTarget::PartsBox);
  // Centre (1000, 1040) and radius 10 * 10 = 100 give 900 to 1100, plus one because a box leaves
  // out its right and bottom edge.
  EXPECT_EQ(CallsNamed(partsBox.Log(), "Ellipse").back(), "Ellipse 900,940,1101,1141");  // radius 10
  // Printing selects the smaller dot; the second call adds to the same log, so the last ellipse is
  // the one to read.
  Parts.PrintingInProgress = true;
  DrawSegmentDot(0, OutputTarget::PartsBox);
  EXPECT_EQ(CallsNamed(partsBox.Log(), "Ellipse").back(), "Ellipse 940,980,1061,1101");  // radius 6
}

}  // namespace
