// The cubicle outline and the service pole: their element lists, and the
// placing through the paste buffer: nothing on the sheet until the drop,
// the pole's texts after the first drop only, none after a cancel.
#include "generator_fixture.h"

#include <algorithm>

#include "free/input/free_input.h"
#include "generators/templates/cubicle_pole.h"

namespace {

using freedata::FreeDataElement;

// Putting the four coordinates into one vector lets a single comparison cover them and a failure
// print all four.
std::vector<int> Box(const FreeDataElement& e) { return {e.X1, e.Y1, e.X2, e.Y2}; }

// Both sizes fit 11 elements per panel plus 7: 11 * 1 + 7 = 18 and 11 * 10 + 7 = 117.
TEST(CubicleOutline, OnePanelAndTenPanels) {
  const std::vector<FreeDataElement> one = generators::CubicleOutlineElements(1);
  ASSERT_EQ(one.size(), 18u);
  EXPECT_EQ(Box(one[0]), (std::vector<int>{0, 0, 1200, 2400}));
  // Y grows downwards from the panel's top edge, so the blocks on top have negative Y. Each is 120
  // wide and centred on a panel edge: -60..60 around 0, 1140..1260 around 1200.
  EXPECT_EQ(Box(one[1]), (std::vector<int>{-60, -180, 60, 0}));  // no panel joint: the top blocks follow
  EXPECT_EQ(Box(one[2]), (std::vector<int>{1140, -180, 1260, 0}));
  EXPECT_EQ(Box(one[3]), (std::vector<int>{60, -150, 1140, -150}));
  EXPECT_EQ(Box(one[6]), (std::vector<int>{0, 2580, 1200, 2580}));
  EXPECT_EQ(Box(one[10]), (std::vector<int>{1200, 2400, 1260, 2400}));
  EXPECT_EQ(one[11].Kind, 4);
  EXPECT_EQ(one[11].Param1, 200);
  EXPECT_EQ(one[11].Param2, 200);
  EXPECT_EQ(one[15].Kind, 2);
  EXPECT_EQ(Box(one[17]), (std::vector<int>{140, 1350, 160, 1350}));
  for (const FreeDataElement& e : one) {
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.Layer, 1);
    EXPECT_EQ(e.WidthIndex, 4);
    EXPECT_EQ(e.Color, 0);
  }
  const std::vector<FreeDataElement> ten = generators::CubicleOutlineElements(10);
  ASSERT_EQ(ten.size(), 117u);
  int joints = 0, blocks = 0, right = 0;
  for (const FreeDataElement& e : ten) {
    // The strict bounds on X1 leave out the outer edges at 0 and 12000, so ten panels give nine
    // joints.
    joints += e.Kind == 1 && e.X1 == e.X2 && e.Y1 == 0 && e.Y2 == 2400 && e.X1 > 0 && e.X1 < 12000;
    // Blocks stand on the panel edges, both ends included, hence one more than there are panels.
    blocks += e.Kind == 3 && e.Y1 == -180;
    right = std::max({right, e.X1, e.X2});
  }
  EXPECT_EQ(joints, 9);
  EXPECT_EQ(blocks, 11);
  EXPECT_EQ(right, 12060);  // the right side strip; the panels end at 12,000
  // Counts just outside 1..10 give an empty list; they are not clamped to the nearest size.
  EXPECT_TRUE(generators::CubicleOutlineElements(0).empty());
  EXPECT_TRUE(generators::CubicleOutlineElements(11).empty());
}

TEST(ServicePole, SixtyEightElementsInTheirBox) {
  const std::vector<FreeDataElement> pole = generators::ServicePoleElements();
  ASSERT_EQ(pole.size(), 68u);
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const FreeDataElement& e : pole) {
    // Both ends are compared because an element may run in either direction. The extremes start at
    // 0, so minY == 0 says that nothing goes negative. What the Param fields hold is not counted.
    minX = std::min({minX, e.X1, e.X2}), maxX = std::max({maxX, e.X1, e.X2});
    minY = std::min({minY, e.Y1, e.Y2}), maxY = std::max({maxY, e.Y1, e.Y2});
  }
  EXPECT_EQ((std::vector<int>{minX, maxX, minY, maxY}), (std::vector<int>{-900, 4220, 0, 14400}));
  // The elements are picked by index, so the order of the list is tested too: one inserted early
  // shifts every check below.
  EXPECT_EQ(pole[1].Kind, 103);
  EXPECT_EQ(pole[1].Param1, 0xFFFFFF);
  const FreeDataElement& quad = pole[15];
  EXPECT_EQ(quad.Kind, 108);
  EXPECT_EQ((std::vector<int>{quad.Param1, quad.Param2, quad.Param3, quad.Param4}),
            (std::vector<int>{2466, 2101, 2345, 2043}));
  EXPECT_EQ(quad.Color, 355);
  EXPECT_EQ(quad.LineStyle, 0xFFFFFF);
  EXPECT_EQ((std::vector<int>{pole[10].Param1, pole[10].Param2, pole[10].Param3, pole[10].Param4}),
            (std::vector<int>{2800, 360, 2600, 160}));
  EXPECT_EQ(pole[57].Kind, 81);
  EXPECT_EQ((std::vector<int>{pole[57].Param1, pole[57].Param2, pole[57].Param3, pole[57].Param4}),
            (std::vector<int>{3, 6000, 180, 20}));
  EXPECT_EQ(pole[62].Param5, 2);
  EXPECT_EQ(pole[63].Param5, 2);
  EXPECT_EQ(pole[63].Kind, 82);
  EXPECT_EQ(pole[33].WidthIndex, 1);
  EXPECT_EQ(pole[32].WidthIndex, 4);
}

class FigurePlacing : public GeneratorModel {
 protected:
  void SetUp() override {
    GeneratorModel::SetUp();
    // One pixel is 20 sheet units here, so a click at x = 300 means 6000 on the sheet.
    sheets::View(1).ZoomDivisor = 20;
    sheets::View(1).BlockPixels = 60;
  }
  // A left click at window pixel (x, y) of sheet 1.
  void Click(int x, int y) {
    // The handler takes no button argument; the button reaches it through this shared state, which
    // has to be set before the call.
    sheets::Ctl.MouseButton = sheets::kButtonLeft;
    freeinput::FreeModeMouseDown(1, x, y);
  }
};

TEST_F(FigurePlacing, ServicePoleDropsWithItsTextsOnce) {
  ASSERT_TRUE(generators::MakeServicePole());
  // Count() is 1, not 0, on an empty sheet, so later checks use Live() or a difference of counts.
  EXPECT_EQ(Count(), 1);  // nothing on the sheet before the drop
  // The buffer holds the figure alone; the pending flag stands for the texts until the drop.
  EXPECT_EQ(freeedit::Edit.PasteCount, 68);
  EXPECT_TRUE(freeinput::Free.PasteDrag);
  EXPECT_EQ(generators::ServicePoleAnnotationPending, 1);
  Click(300, 40);
  EXPECT_EQ(generators::ServicePoleAnnotationPending, 0);
  const std::vector<FreeDataElement> all = Live();
  // The figure's 68 elements come first and the 15 texts follow from index 68, which the indices
  // below rely on.
  ASSERT_EQ(all.size(), 68u + 15u);
  // The figure's point (4220, 0) lands on the click, up to the catch point's pixel.
  int maxX = INT32_MIN, minY = INT32_MAX;
  for (size_t i = 0; i < 68; ++i) maxX = std::max({maxX, all[i].X1, all[i].X2}), minY = std::min(minY, all[i].Y1);
  EXPECT_NEAR(maxX, 300 * 20, 20);
  EXPECT_NEAR(minY, 40 * 20, 20);
  EXPECT_EQ(TextOf(all[68]), "10m");
  EXPECT_EQ(all[68].LineStyle, 90);
  // The text's offset is taken from the click, 300 * 20 = 6000, and matches exactly, without the
  // pixel's tolerance the figure needs.
  EXPECT_EQ(all[68].X1, 6000 - 600);
  EXPECT_EQ(TextOf(all[71]), "構内第一柱");
  EXPECT_EQ(all[71].Param5, 1);  // vertical writing
  EXPECT_EQ(TextOf(all[81]), "バンド止め\r\n1.5m間隔");
  EXPECT_EQ(all[81].Param5, 12000);
  EXPECT_EQ(all[81].Param3, 400);
  // The buffer keeps the figure: a second drop brings it without texts.
  const int before = Count();
  // Raising the flag by hand reuses the buffer; calling MakeServicePole again would also set the
  // pending flag and bring the texts back.
  freeinput::Free.PasteDrag = true;
  Click(500, 200);
  EXPECT_EQ(Count() - before, 68);
}

TEST_F(FigurePlacing, CancelledPoleWritesNoTextsLater) {
  ASSERT_TRUE(generators::MakeServicePole());
  freeinput::CancelFreeModeOperation(1);
  // If the flag outlived the cancel, the next figure dropped, here the cubicle, would receive the
  // pole's texts.
  EXPECT_EQ(generators::ServicePoleAnnotationPending, 0);
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  ASSERT_TRUE(generators::MakeCubicleOutline(3));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(freeedit::Edit.PasteCount, 11 * 3 + 7);
  Click(100, 100);
  EXPECT_EQ(Live().size(), 40u);
  for (const FreeDataElement& e : Live()) EXPECT_NE(e.Kind, 51);
}

TEST_F(FigurePlacing, RefusedWholeWhenTheSheetIsFull) {
  // Room for about 50 elements is too little for the pole's 68, yet enough that a partial figure
  // could show up.
  freedata::FreeDataStore.ElementCount[1] = kMax - 50;
  EXPECT_FALSE(generators::MakeServicePole());
  EXPECT_EQ(Count(), kMax - 50);
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
