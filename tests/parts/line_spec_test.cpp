#include "part_test_support.h"
#include "parts/part_primitives.h"

namespace {

using namespace parts;

class LineSpecTest : public parttest::PartsTest {};

struct DecodeCase {
  LineSpec spec;
  int colourOverride, widthOverride;
  int32_t wantColour;
  int wantWidth;
};

TEST_F(LineSpecTest, OutlineDecoding) {
  app::Environment.BMPEN = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777, 0x888888};
  const DecodeCase cases[] = {
      {0, 0, 0, 0x0000FF, 4},                // main line, whatever the value
      {255, 0, 0, 0x0000FF, 4},              // an RGB value is still the main line
      {-1, 0, 0, 0x008000, 2},               // sub line (black kept as -1)
      {20000001, 0, 0, 0x0000FF, 4},
      {20000002, 0, 0, 0x008000, 2},
      {100000255, 0, 0, 255, 1},             // explicit red, width 1
      {300000255, 0, 0, 255, 3},
      {130000003, 0, 0, 30000003, 1},        // a fixed-pen code as the colour
      {100000255, 16, 0, 0, 1},              // override 16 is black
      {100000255, 2, 0, 0x0000FF, 1},        // basic colour 2 red
      {0, 13, 0, 0x808040, 4},               // basic colour 13 as the Free Mode table has it
      {0, 23, 0, 0x333333, 4},               // Block Mode pen 3
      {0, 17, 0, 0x0000FF, 4},               // 17..20 change nothing
      {0, 29, 0, 0x0000FF, 4},               // above 28 (a damaged file): no override
      {0, 0, 200, 0x0000FF, 1},              // width override above 125
      {0, 0, 9, 0x0000FF, 9},
  };
  for (const DecodeCase& c : cases) {
    Parts.CellColorOverride = c.colourOverride;
    Parts.CellWidthOverride = c.widthOverride;
    const DecodedPen p = DecodeLineSpec(c.spec);
    EXPECT_EQ(p.colour, c.wantColour) << c.spec << " override " << c.colourOverride;
    EXPECT_EQ(p.width, c.wantWidth) << c.spec << " override " << c.widthOverride;
  }
}

TEST_F(LineSpecTest, WidthLimits) {
  app::Live.MainLineWidth = 126;
  EXPECT_EQ(DecodeLineSpec(0).width, 1);
  app::Live.MainLineWidth = 51;
  EXPECT_EQ(DecodeLineSpec(0).width, 51);
  EXPECT_EQ(DecodeLineSpec(0, 50).width, 1);  // the dash line's limit
}

TEST_F(LineSpecTest, FillDecodingKeepsWhiteMasks) {
  app::Live.SheetBackgroundColor = 0xC0FFFF;  // light yellow paper
  Parts.CellColorOverride = 2;
  Parts.CellWidthOverride = 5;
  DecodedPen p = DecodeFillSpec(kWhiteWidth1);
  EXPECT_EQ(p.colour, 0xC0FFFF);  // white is painted in the paper colour, override or not
  p = DecodeFillSpec(0);
  EXPECT_EQ(p.colour, 0x0000FF);
  EXPECT_EQ(p.width, 5);
  p = DecodeFillSpec(kMainColourSpec);
  EXPECT_EQ(p.width, 1);  // the colour specs fill at width 1, override or not
  // The spline applies the override to white as well.
  EXPECT_EQ(DecodeFillSpec(kWhiteWidth1, true).colour, 0x0000FF);
}

}  // namespace
