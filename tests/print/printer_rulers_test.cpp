// The printed rulers: axes through the ruler origin, ticks every block,
// labels in the number colour.
#include "model/environment.h"
#include "print_fixture.h"

namespace printtest {
namespace {

class RulerTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
        app::Live.CoordLineColor = static_cast<int32_t>(kBlue);
    app::Live.CoordNumberColor = static_cast<int32_t>(kRed);
    sheets::Doc(1).ScaleNumerator = sheets::Doc(1).ScaleDenominator = 1;
    sheets::Doc(1).CoordOriginX = 3600;
    sheets::Doc(1).CoordOriginY = 2400;
    UsePage(800, 600);
  }
};

TEST_F(RulerTest, AxesAndTicksThroughTheRulerOrigin) {
  struct Case {
    const char* what;
    int32_t rangeX, rangeY;
    int axisX, axisY;
  } cases[] = {
      {"print range at the sheet corner", 0, 0, 360, 240},
      // The print range corner comes off once.
      {"print range moved", 1200, 1200, 240, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    parts::PrintMapping.PrintRangeOriginX = c.rangeX;
    parts::PrintMapping.PrintRangeOriginY = c.rangeY;
    printrender::DrawRulersPrinter(1);
    EXPECT_EQ(At(c.axisX, c.axisY + 100), kBlue);
    EXPECT_EQ(At(c.axisX + 1, c.axisY + 100), kWhite);
    EXPECT_EQ(At(c.axisX + 100, c.axisY), kBlue);
    // A tick 20 pixels above the axis one block right of the origin.
    EXPECT_EQ(At(c.axisX + 120, c.axisY - 3), kBlue);
    EXPECT_EQ(At(c.axisX + 60, c.axisY - 3), kWhite);
    EXPECT_GT(Count(kRed), 0);
  }
}

TEST_F(RulerTest, DegenerateScalesAndRatios) {
  // Numerator 0: the axes and ticks without labels.
  sheets::Doc(1).ScaleNumerator = 0;
  printrender::DrawRulersPrinter(1);
  EXPECT_GT(Count(kBlue), 0);
  EXPECT_EQ(Count(kRed), 0);
  // Ratio 0: nothing to measure.
  ClearPage();
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).PrintRatio = 0;
  printrender::DrawRulersPrinter(1);
  EXPECT_EQ(NotWhite(), 0);
}

TEST_F(RulerTest, GridLinesCrossThePage) {
  app::Environment.KSLD = 1;
  printrender::DrawRulersPrinter(1);
  // Axes 4 pixels wide, grid lines 1.
  int axisRows = 0;
  for (int y = 230; y < 250; ++y) axisRows += At(500, y) == kBlue;
  EXPECT_EQ(axisRows, 4);
  EXPECT_EQ(At(480, 500), kBlue);
  EXPECT_EQ(At(481, 500), kWhite);
}

}  // namespace
}  // namespace printtest
