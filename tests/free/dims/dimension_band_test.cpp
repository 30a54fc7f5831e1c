// The dimension tool's rubber band and its snap search: what the band draws
// with its exclusive-or pen, what it leaves for the tool, and what the
// search catches.
#include "free/dims/dimension_band.h"
#include "free/dims/dimension_snap.h"
#include "free/dims/dimension_tool_state.h"
#include "free/dims/paint_settings.h"
#include "free/geometry/snap_state.h"
#include "free/render/render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using freedims::DimTool;

class DimensionBand : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    DimTool = freedims::DimensionToolState{};
    freedims::Dimension = freedims::DimensionStyle{};
    freegeom::Snap = freegeom::SnapState{};
    freeinput::FreeToolCode = 70;
    UseImage().SetBrushStyle(gdi::BrushStyle::Clear);
  }
  void TearDown() override {
    freeinput::FreeToolCode = 0;
    RenderTest::TearDown();
  }
  void State(int tool, int step, int pass = 1) {
    freeinput::FreeToolCode = tool;
    freeinput::Free.InputStep = step;
    DimTool.DimensionPass = pass;
  }
  QImage Picture() const { return image->Image().copy(); }
  int Changed(const QImage& before) const {
    int n = 0;
    const QImage now = image->Image();
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x) n += now.pixel(x, y) != before.pixel(x, y);
    return n;
  }
  static freedims::ObjectExtent Box(int64_t l, int64_t t, int64_t r, int64_t b) { return {l, t, r, b}; }
};

// Every band drawn twice with the same state leaves the window as it was;
// the states no rule lists draw nothing; the pens come back.
TEST_F(DimensionBand, DrawnTwiceRemovesItselfAndRestoresThePens) {
  DimTool.P1 = {500, 1500};
  DimTool.P2 = {2500, 1500};
  DimTool.P3 = {1000, 800};
  DimTool.Extent = {Box(500, 1500, 500, 1500), Box(2500, 1500, 2500, 1500)};
  DimTool.W1 = {50, 150};
  DimTool.W2 = {250, 150};
  DimTool.MeasuredAngle = std::numbers::pi;
  struct Case {
    int tool, step, pass;
    bool draws;
  };
  const Case cases[] = {{70, 1, 1, true},  {72, 1, 2, true},  {70, 2, 1, true},  {71, 4, 1, true},  {73, 1, 1, true},
                        {75, 1, 2, true},  {73, 2, 1, true},  {74, 4, 1, true},  {76, 2, 1, true},  {79, 1, 1, true},
                        {79, 2, 1, true},  {70, 0, 1, false}, {76, 3, 1, false}, {76, 4, 1, false}, {70, 1, 2, false},
                        {76, 1, 2, false}, {79, 3, 1, false}, {80, 1, 1, false}};
  block::SetSheetPenColor(3);
  block::SetSheetPenStyle(2);
  block::SetCanvasBrushStyle(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " step " << c.step << " pass " << c.pass);
    State(c.tool, c.step, c.pass);
    const QImage before = Picture();
    freedims::DrawDimensionRubberBand(1, 1800, 900, 2500, 1500);
    EXPECT_EQ(Changed(before) > 0, c.draws);
    EXPECT_EQ(image->GetPen().mode, gdi::PenMode::Copy);
    freedims::DrawDimensionRubberBand(1, 1800, 900, 2500, 1500);
    EXPECT_EQ(Changed(before), 0);
    EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 3);
    EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 2);
    EXPECT_EQ(block::SheetPens.BrushStyleCode, 7);
  }
  // Window 5 and equal points: nothing, not even the pens.
  const QImage before = Picture();
  block::SheetPens.SheetPenColorIndex = 9;
  freedims::DrawDimensionRubberBand(5, 1800, 900, 2500, 1500);
  freedims::DrawDimensionRubberBand(1, 900, 900, 900, 900);
  EXPECT_EQ(Changed(before), 0);
  EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 9);
}

// Horizontal, step 2: the side of the dimension line decides where the
// extension lines start; halfway counts as above, and with nothing caught
// the extents are the clicked points.
TEST_F(DimensionBand, HorizontalExtensionStarts) {
  State(70, 2);
  DimTool.P1 = {500, 2000};
  DimTool.P2 = {2500, 2200};
  DimTool.Extent = {Box(500, 1000, 500, 3000), Box(2500, 1200, 2500, 3200)};
  // The mouse exactly halfway between top and bottom of the first object.
  freedims::ComputeDimensionBand(1, 1500, 2000, 500, 2200);
  EXPECT_EQ(DimTool.ExtensionStart, (std::array<int64_t, 2>{700, 900}));
  freedims::ComputeDimensionBand(1, 1500, 2600, 500, 2200);
  EXPECT_EQ(DimTool.ExtensionStart, (std::array<int64_t, 2>{3300, 3500}));
  // The ticks point up: the extension lines reach 30 pixels past the line.
  const QImage before = Picture();
  freedims::DrawDimensionRubberBand(1, 1500, 500, 500, 2200);
  const QImage after = image->Image();
  EXPECT_NE(after.pixel(50, 22), before.pixel(50, 22));  // 300 units above the line at y 50
  EXPECT_EQ(after.pixel(50, 19), before.pixel(50, 19));
  EXPECT_NE(after.pixel(50, 69), before.pixel(50, 69));  // down to the start at 700
  EXPECT_EQ(after.pixel(50, 71), before.pixel(50, 71));
}

// Aligned, measured left to right along a horizontal line: the box spans
// 600 units left of the mouse to 400 right, from the line to 300 above, and
// the text point is its upper left corner; the line start is on the line.
TEST_F(DimensionBand, AlignedTextPointAndLineStart) {
  State(76, 1);
  DimTool.P1 = {1000, 2000};
  freedims::ComputeDimensionBand(1, 3000, 2000, 1000, 2000);
  EXPECT_DOUBLE_EQ(DimTool.MeasuredAngle, std::numbers::pi);
  EXPECT_EQ(DimTool.W1.x, 100);
  DimTool.W2 = {300, 200};
  State(76, 2);
  freedims::ComputeDimensionBand(1, 2000, 1500, 3000, 2000);
  EXPECT_EQ(DimTool.P3.x, 1000);
  EXPECT_EQ(DimTool.P3.y, 1500);
  EXPECT_EQ(DimTool.TextPoint.x, 1400);
  EXPECT_EQ(DimTool.TextPoint.y, 1200);
}

// The circle leader: the box on the far side of the knee from the mouse.
TEST_F(DimensionBand, LeaderTextBoxSide) {
  State(79, 2);
  DimTool.P1 = {500, 2500};
  DimTool.P2 = {1000, 1000};
  const QImage before = Picture();
  freedims::DrawDimensionRubberBand(1, 2000, 1000, 500, 2500);
  const QImage after = image->Image();
  // Mouse right of the knee: the box 100 to 1,000 units left of the mouse, above the shoulder.
  EXPECT_NE(after.pixel(110, 60), before.pixel(110, 60));
  EXPECT_NE(after.pixel(189, 75), before.pixel(189, 75));
  EXPECT_EQ(after.pixel(195, 75), before.pixel(195, 75));
  EXPECT_EQ(after.pixel(150, 75), before.pixel(150, 75));  // an outline only
}

class DimensionSnap : public DimensionBand {
 protected:
  void Line(int i, int kind, int x1, int y1, int x2, int y2) {
    freedata::FreeDataElement& e = Put(i, static_cast<uint8_t>(kind));
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  }
  bool Snap(int x, int y, freedims::DimensionSnapMode m) {
    freedims::FindDimensionSnapPoint(1, x, y, m);
    return DimTool.DimensionSnapFound != 0;
  }
};

TEST_F(DimensionSnap, LinesBoxesAndTheirModes) {
  using M = freedims::DimensionSnapMode;
  Line(1, 1, 1000, 1000, 1000, 2000);  // vertical, window x 100, y 100 .. 200
  // One block beyond the end, within the radius of its x.
  EXPECT_TRUE(Snap(105, 320, M::Horizontal));
  EXPECT_EQ(freegeom::Snap.SnapPointX, 1000);
  EXPECT_EQ(freegeom::Snap.SnapPointY, 3200);
  EXPECT_EQ(DimTool.Extent[0].top, 1000);
  EXPECT_EQ(DimTool.Extent[0].bottom, 2000);
  EXPECT_FALSE(Snap(105, 150, M::Vertical));
  EXPECT_FALSE(Snap(105, 150, M::Aligned));
  EXPECT_FALSE(Snap(105, 150, M::Circle));
  // Nothing in reach: the extent of the step is the click, the point stays.
  EXPECT_FALSE(Snap(300, 250, M::Horizontal));
  EXPECT_EQ(freegeom::Snap.SnapPointX, 1000);
  EXPECT_EQ(DimTool.Extent[0].left, 3000);
  EXPECT_EQ(DimTool.Extent[0].bottom, 2500);

  // A box narrower than twice the radius: the right edge wins.
  Line(1, 3, 2000, 1000, 2100, 2000);
  freedims::Dimension.BoxEdgeChoice = 1;
  EXPECT_TRUE(Snap(205, 150, M::Horizontal));
  EXPECT_EQ(freegeom::Snap.SnapPointX, 2100);

  // A slanted line also outside its ends, with its direction for aligned ones.
  Line(1, 2, 1000, 1000, 2000, 2000);
  freeinput::Free.InputStep = 1;
  EXPECT_TRUE(Snap(252, 248, M::Aligned));
  EXPECT_EQ(freegeom::Snap.SnapPointX, 2500);
  EXPECT_EQ(freegeom::Snap.SnapPointY, 2500);
  EXPECT_EQ(DimTool.Extent[1].left, 2500);
  EXPECT_DOUBLE_EQ(DimTool.MeasuredAngle, std::numbers::pi / 4);
  // An element wholly left of the window is passed over.
  Line(1, 2, -3000, 1000, -2000, 1100);
  EXPECT_FALSE(Snap(0, 130, M::Aligned));
}

TEST_F(DimensionSnap, CirclesGiveTheirDiameterInSheetUnits) {
  using M = freedims::DimensionSnapMode;
  // 2,405 units across: at zoom 10 its box is 240 pixels wide.
  Line(1, 10, 1000, 1000, 3405, 3405);
  EXPECT_TRUE(Snap(340, 220, M::Circle));
  EXPECT_EQ(DimTool.SnappedCircleDiameter, 2405);
  EXPECT_EQ(freegeom::Snap.SnapPointX, 3400);
  // Other kinds are passed over in the circle mode, circles serve the others.
  EXPECT_TRUE(Snap(340, 220, M::Horizontal));
  EXPECT_EQ(DimTool.SnappedCircleDiameter, 0);
}

// With the widest radius a click can see samples farther than the first
// bound before any nearer one: it never snaps to a sample not recorded.
TEST_F(DimensionSnap, NoSnapToASampleNeverRecorded) {
  freegeom::Snap.SnapRadius = 30;
  freegeom::Snap.SnapPointX = freegeom::Snap.SnapPointY = 77;
  Line(1, 10, 500, 500, 1500, 1500);  // centre (100, 100), radius 50 pixels
  EXPECT_FALSE(Snap(160, 40, freedims::DimensionSnapMode::Circle));
  EXPECT_EQ(freegeom::Snap.SnapPointX, 77);
  EXPECT_EQ(freegeom::Snap.SnapPointY, 77);
}

}  // namespace
