// The point rotation, the CP932 lead-byte test and the conversions between
// window pixels, sheet units and printer or preview pixels.
#include "model/element_store.h"
#include "free/geometry/geometry_helpers.h"
#include "parts/part_state.h"
#include "model/surface_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace freegeom;

TEST(GeometryHelpers, RotationTurnsCounterClockwiseOnTheScreen) {
  struct Case {
    int x, y, cx, cy;
    double angle;
    int ex, ey;
  } cases[] = {
      {100, 0, 0, 0, 0.0, 100, 0},
      {100, 0, 0, 0, M_PI / 2, 0, -100},      // right of the centre goes above it
      {100, 0, 0, 0, M_PI, -100, 0},
      {1000, 500, 500, 500, -M_PI / 2, 500, 1000},  // clockwise: right goes below
      {7, -3, 7, -3, 1.234, 7, -3},           // the centre stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RotatePointX(c.x, c.y, c.cx, c.cy, c.angle), c.ex) << c.x << "," << c.y << " by " << c.angle;
    EXPECT_EQ(RotatePointY(c.x, c.y, c.cx, c.cy, c.angle), c.ey) << c.x << "," << c.y << " by " << c.angle;
  }
  // Halves go to the even neighbour.
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  // Far corners do not overflow: the result is held at 32 bits.
  const int32_t big = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(RotatePointX(big, 0, -big, 0, 0.0), big);
  EXPECT_EQ(RotatePointX(big, 0, 0, 0, M_PI), -big);
}

TEST(GeometryHelpers, LeadBytesOfCp932) {
  for (int b : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(IsSjisLeadByte(static_cast<uint8_t>(b))) << b;
  for (int b : {0x00, 0x41, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF}) EXPECT_FALSE(IsSjisLeadByte(static_cast<uint8_t>(b))) << b;
  EXPECT_EQ(IntMax(-3, 2), 2);
  EXPECT_EQ(IntMin(-3, 2), -3);
}

TEST(GeometryHelpers, WindowAndSheetConversions) {
  sheets::SheetView& v = sheets::View(2);
  v = sheets::SheetView{};
  v.ZoomDivisor = 15;
  v.OriginX = 3000;
  v.OriginY = -450;
  EXPECT_EQ(WindowToWorldX(2, 10), 3150);
  EXPECT_EQ(WindowToWorldY(2, 10), -300);
  EXPECT_EQ(WorldToWindowX(2, 3150), 10);
  // One unit left of the origin is pixel 0, not -1; farther left rounds toward the origin.
  EXPECT_EQ(WorldToWindowX(2, 2999), 0);
  EXPECT_EQ(WorldToWindowX(2, 2970), -2);
  EXPECT_EQ(WorldToWindowY(2, -451), 0);
  // Only surfaces 1..4 have a view.
  EXPECT_EQ(WorldToWindowX(7, 3150), 3150);
  EXPECT_EQ(WindowToWorldY(0, 5), 5);
}

TEST(GeometryHelpers, PrinterAndPreviewPixelsFromThePrintRange) {
  freedata::AllocateStore(100000);
  sheets::Doc(1).PrintRatio = 50;
  parts::PrintMapping = parts::PrintMappingState{};
  // The print origin is the one the paper outline wrote.
  parts::PrintMapping.PrintRangeOriginX = 1000;
  parts::PrintMapping.PrintRangeOriginY = 2000;
  parts::PrintMapping.PrinterFactorX = 4000;
  parts::PrintMapping.PrinterFactorY = 3000;
  parts::PrintMapping.PreviewFactorX = 20000;
  parts::PrintMapping.PreviewFactorY = 10000;
  parts::PrintMapping.PreviewOffsetX = 7;
  parts::PrintMapping.PreviewOffsetY = -3;
  // (21000 - 1000) * 50 / 100 = 10000, * 4000 / 10000 = 4000.
  EXPECT_EQ(WorldToPrinterX(1, 21000), 4000);
  EXPECT_EQ(WorldToPrinterY(1, 22000), 3000);
  // (21000 - 1000) * 50 * 10 / 10000 = 1000, * 20000 / 10000 = 2000, + 7.
  EXPECT_EQ(WorldToPreviewX(1, 21000), 2007);
  EXPECT_EQ(WorldToPreviewY(1, 22000), 997);
  sheets::Doc(1) = sheets::SurfaceDocument{};
  parts::PrintMapping = parts::PrintMappingState{};
  freedata::FreeStore();
}

}  // namespace
