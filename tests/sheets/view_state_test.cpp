// View-state arithmetic of the sheet controller: zoom steps, conversions,
// scroll codes and the status-bar readout.
#include "model/command_state.h"
#include "model/block_state.h"
#include "model/free_mode_state.h"
#include "free/geometry/snap_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "model/surface_state.h"
#include "sheets/view_math.h"

#include <gtest/gtest.h>

namespace {

using namespace sheets;

// Resets the controller, hook, free-mode and block-mode globals before each test, since they would
// otherwise carry one test's scroll and zoom into the next. Surfaces 1 to 4 start at divisor 40
// with 30-pixel blocks; the two must agree, as 40 * 30 is the 1200 sheet units of one block.
class ViewState : public ::testing::Test {
 protected:
  void SetUp() override {
    Ctl = SheetController{};
    Hook = SheetHooks{};
    freeinput::Free = freeinput::FreeModeState{};
    for (int s = 1; s <= 4; ++s) {
      View(s) = SheetView{};
      View(s).ZoomDivisor = 40;
      View(s).BlockPixels = 30;
    }
    block::BlockMode = block::BlockModeState{};
  }
  // The sheet repaint marks every full repaint.
  static bool Repainted() {
    // Reading clears the flag, so each call answers for the time since the previous call only.
    const bool r = block::BlockMode.FullRepaintFlag == 1;
    block::BlockMode.FullRepaintFlag = 0;
    return r;
  }
};

TEST(ZoomTable, StepsAndTheNotInTableRule) {
  struct Case {
    int divisor, direction, expected;
  } cases[] = {
      {40, 1, 30}, {40, 2, 50}, {1, 1, 1}, {2, 1, 1}, {200, 2, 200}, {150, 2, 200},
      {80, 1, 10}, {80, 2, 10}, {7, 2, 10}, {10, 1, 6}, {10, 2, 12},
  };
  // Direction 1 goes to a smaller divisor and 2 to a larger one, and both stop at the ends, 1 and
  // 200. A divisor missing from the table, such as 80 or 7, goes to 10.
  for (const Case& c : cases)
    EXPECT_EQ(NextZoomDivisor(c.divisor, c.direction), c.expected) << c.divisor << " dir " << c.direction;
  // Whole pixels per block may fall short of 1200 sheet units but must not exceed them.
  for (int z : kZoomTable) EXPECT_EQ(BlockPixelsFor(z) * z <= 1200, true);
  EXPECT_EQ(BlockPixelsFor(75), 16);
}

TEST(ViewMath, PixelSheetAndCellConversions) {
  SheetView v;
  v.ZoomDivisor = 30;
  v.BlockPixels = 40;
  v.OriginX = 3000;
  v.OriginY = -1200;
  // 3000 is two blocks of 1200 and 600 over, which is 20 pixels at divisor 30. The scroll and
  // fraction fields are derived, so they need this call after the origin is set by hand.
  RecomputeScroll(v);
  EXPECT_EQ(v.ScrollColumn, 2);
  EXPECT_EQ(v.OriginFracX, 20);
  EXPECT_EQ(v.ScrollRow, -1);
  EXPECT_EQ(v.OriginFracY, 0);
  EXPECT_EQ(SheetXAt(v, 10), 3300);
  EXPECT_EQ(PixelXOf(v, 3300), 10);
  EXPECT_EQ(CellColumnAt(v, 19), 2);  // (19 + 20) div 40 + 2
  EXPECT_EQ(CellColumnAt(v, 20), 3);
  EXPECT_EQ(CellRowAt(v, 39), -1);
}

// Plain integer division would put -1 in block 0 together with 0 to 1199.
TEST(ViewMath, MouseBlockRoundsTowardMinusInfinity) {
  const std::pair<int, int> cases[] = {{0, 0}, {1199, 0}, {1200, 1}, {-1, -1}, {-1200, -1}, {-1201, -2}, {-2400, -2}};
  for (auto [sheet, block] : cases) EXPECT_EQ(FloorBlock(sheet), block) << sheet;
}

TEST(ViewMath, StatusBarTexts) {
  double x = 0, y = 0;
  // The readout here is the distance from the second argument times the fourth, over 120: -600 *
  // 100 / 120 = -500. A zero third argument is refused with false.
  ASSERT_TRUE(ScaledReadout(1200, 0, 1, 1, x));
  ASSERT_TRUE(ScaledReadout(-600, 0, 1, 100, y));
  EXPECT_EQ(CoordinateText(x, y), "X=   10.00 , Y= -500.00");
  ASSERT_TRUE(ScaledReadout(2400, 1200, 1, 50, x));
  EXPECT_DOUBLE_EQ(x, 500.0);
  // The product is formed in 64 bits: no overflow far out on a fine scale.
  ASSERT_TRUE(ScaledReadout(900000, 0, 1, 1000, x));
  EXPECT_DOUBLE_EQ(x, 7500000.0);
  EXPECT_FALSE(ScaledReadout(1200, 0, 0, 100, x));
  EXPECT_EQ(BlockText(3, -1), "BX=  3 , BY= -1");
  EXPECT_EQ(BlockText(160, 112), "BX=160 , BY=112");
}

TEST_F(ViewState, WheelZoomKeepsThePointUnderTheMouse) {
  ZoomSheetAt(1, 300, 200, 1);
  const SheetView& v = View(1);
  EXPECT_EQ(v.ZoomDivisor, 30);
  EXPECT_EQ(v.BlockPixels, 40);
  // The mouse is over sheet point (12000, 8000), so divisor 30 calls for the origin 12000 - 9000 =
  // 3000 and 8000 - 6000 = 2000. The latter becomes 1980, which is 66 whole pixels of 30.
  EXPECT_EQ(v.OriginX, 3000);
  EXPECT_EQ(v.OriginY, 1980);
  EXPECT_EQ(v.ScrollColumn, 2);
  EXPECT_EQ(v.OriginFracX, 20);
  EXPECT_TRUE(Repainted());
}

TEST_F(ViewState, GridSnapZoomStaysBlockAligned) {
  freegeom::ApplySnapMode(1);
  ZoomSheetAt(2, 300, 200, 1);
  const SheetView& v = View(2);
  EXPECT_EQ(v.OriginFracX, 0);
  EXPECT_EQ(v.OriginFracY, 0);
  EXPECT_EQ(v.OriginX % 1200, 0);
  // The block under the mouse (10, 6) stays under it at 40 pixels per block.
  EXPECT_EQ(v.ScrollColumn + 300 / v.BlockPixels, 10);
  // Row 200 / 30 = 6 was under the mouse; at 40 pixels 200 / 40 = 5, so the sheet must scroll to
  // row 1.
  EXPECT_EQ(v.ScrollRow + 200 / v.BlockPixels, 6);
}

TEST_F(ViewState, ZoomLimitsAndSurfaceCheck) {
  View(1).ZoomDivisor = 200;
  View(1).BlockPixels = 6;
  ZoomSheetAt(1, 10, 10, 2);
  EXPECT_EQ(View(1).ZoomDivisor, 200);
  // Zooming out at the limit leaves the view unpainted, while zooming in at the other limit still
  // repaints. Surfaces 5 and 9 lie outside 1 to 4 and are ignored.
  EXPECT_FALSE(Repainted());
  View(1).ZoomDivisor = 1;
  View(1).BlockPixels = 1200;
  ZoomSheetAt(1, 10, 10, 1);
  EXPECT_EQ(View(1).ZoomDivisor, 1);
  EXPECT_TRUE(Repainted());  // redraws
  ZoomSheetAt(5, 10, 10, 1);
  ScrollSheet(9, 1);
  EXPECT_FALSE(Repainted());
}

TEST_F(ViewState, ScrollCodes) {
  struct Case {
    int divisor, code, dx, dy;
  } cases[] = {
      {100, 11, 5000, 0}, {100, 1, 50000, 0}, {100, 12, -5000, 0}, {40, 3, 0, 8000},
      {10, 4, 0, -500},   {19, 2, -950, 0},   {200, 14, 0, -10000}, {40, 7, 0, 0},
  };
  // Codes 11, 12 and 14 move 50 pixels times the divisor. Codes 1 to 4 multiply that by the
  // divisor div 10: at 100 it is 50 * 10 * 100 = 50000, at 19 it is 50 * 1 * 19 = 950. Code 7
  // moves nothing.
  for (const Case& c : cases) {
    SheetView& v = View(3);
    v = SheetView{};
    v.ZoomDivisor = c.divisor;
    v.BlockPixels = 1200 / c.divisor;
    v.OriginX = v.OriginY = 0;
    ScrollSheet(3, c.code);
    EXPECT_EQ(v.OriginX, c.dx) << c.divisor << " code " << c.code;
    EXPECT_EQ(v.OriginY, c.dy) << c.divisor << " code " << c.code;
  }
}

TEST_F(ViewState, ScrollBarSteps30PixelsAndPositionZeroIsTheOrigin) {
  SheetView& v = View(1);
  HorzScrollBarChanged(1, 3);
  EXPECT_EQ(v.OriginX, 3 * 30 * 40);
  EXPECT_EQ(v.HScrollPos, 3);
  VertScrollBarChanged(1, 2);
  EXPECT_EQ(v.OriginY, 2 * 30 * 40);
  // This takes the origin from 3600 to 5600. Position 0 must still give 0; going back three steps
  // of 1200 would leave 2000.
  ScrollSheet(1, 11);  // the origin leaves the bar's grid
  HorzScrollBarChanged(1, 0);
  EXPECT_EQ(v.OriginX, 0);
  EXPECT_EQ(v.ScrollColumn, 0);
  EXPECT_EQ(v.HScrollPos, 0);
  EXPECT_EQ(v.OriginY, 2400);
}

TEST_F(ViewState, PanMovesTheOriginByTheMouseTravel) {
  Ctl.LastMouseX = 100;
  Ctl.LastMouseY = 100;
  // The sheet follows the mouse, so the origin moves against it: 30 pixels left adds 1200. The
  // last position is updated so that the next pan measures from there.
  PanSheetTo(1, 70, 130);
  EXPECT_EQ(View(1).OriginX, 30 * 40);
  EXPECT_EQ(View(1).OriginY, -30 * 40);
  EXPECT_EQ(Ctl.LastMouseX, 70);
}

}  // namespace
