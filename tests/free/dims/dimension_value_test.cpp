// The stored value of a measured length and the place of its decimal point.
#include "free/dims/dimension_painter.h"
#include "free/dims/dimension_value.h"
#include "free/dims/paint_settings.h"

#include <gtest/gtest.h>

namespace {

// Decimals are passed in explicitly here, so the shared paint setting plays no part. 99.96 with
// one decimal becomes 999.6, rounds to 1000 and so gains a digit, which moves the point to 4.
TEST(DimensionValue, RoundsAtTheLastDecimalWithTiesAwayFromZero) {
  struct Case {
    double m;
    int decimals;
    // The position is one-based, digits minus decimals plus one: 1028 with 2 decimals gives 4 - 2
    // + 1 = 3, read as 10.28. 0 means no point.
    int value, position;
  };
  const Case cases[] = {
      {100, 0, 100, 0},          {1234 * 10.0 / 1200, 2, 1028, 3}, {2.5, 0, 3, 0},   {0.125, 2, 13, 1},
      {99.96, 1, 1000, 4},       {0, 0, 0, 0},                     {0, 1, 0, 1},     {0, 2, 0, 0},
      {0, 3, 0, 0},              {0.5, 1, 5, 1},                   {0.25, 2, 25, 1}, {0.05, 2, 5, 0},
      {0.005, 3, 5, 0},          {12.0, 1, 120, 3},                {10000, 0, 10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m << " with " << c.decimals);
    // A refused value turns into -1, which no row expects, so it fails its row.
    EXPECT_EQ(freedims::DimensionValueOf(c.m, c.decimals).value_or(-1), c.value);
    // A position below 0 is never stored: it would spill into the drawing
    // mode packed beside it.
    EXPECT_EQ(freedims::DecimalPointPositionOf(c.m, c.decimals), c.position);
  }
}

TEST(DimensionValue, RefusesWhatDoesNotFitAndCountsOutsideTheRange) {
  EXPECT_FALSE(freedims::DimensionValueOf(3e9, 0).has_value());
  // Scaling comes before the range check: 3e6 with three decimals is 3e9, too large for 32 bits.
  EXPECT_FALSE(freedims::DimensionValueOf(3e6, 3).has_value());
  EXPECT_EQ(freedims::DimensionValueOf(2147483647.0, 0).value_or(-1), 2147483647);
  EXPECT_FALSE(freedims::DimensionValueOf(1.0 / 0.0, 0).has_value());
  // The one-argument forms read this shared setting; 4 and -1 both give 0.
  freedims::Paint.DimensionDecimals = 4;
  EXPECT_EQ(freedims::RoundDimensionValue(12.5), 0);
  EXPECT_EQ(freedims::DecimalPointPositionOf(12.5), 0);
  freedims::Paint.DimensionDecimals = -1;
  EXPECT_EQ(freedims::RoundDimensionValue(12.5), 0);
  EXPECT_EQ(freedims::DecimalPointPositionOf(12.5), 0);
  freedims::Paint.DimensionDecimals = 0;
  // Scale numerator 0: nothing can be measured.
  EXPECT_FALSE(freedims::MillimetresOf(1200, 0, 1).has_value());
  // 120 units make a millimetre, so 12000 units are 100 mm, and a scale of 1 to 100 multiplies
  // that by 100.
  EXPECT_DOUBLE_EQ(*freedims::MillimetresOf(12000, 1, 1), 100.0);
  EXPECT_DOUBLE_EQ(*freedims::MillimetresOf(12000, 1, 100), 10000.0);
}

TEST(DimensionValue, AStretchedDimensionKeepsItsOwnDecimals) {
  // Stored with two decimals while the document now says none.
  freedims::Paint.DimensionDecimals = 0;
  int32_t value = 1028, position = 3;
  // Four digits with the point at 3 leave two behind it.
  EXPECT_EQ(freedims::DecimalsOfStored(value, position), 2);
  freedims::RemeasureDimension(value, position, 12000 * 10, 1, 1);  // 1,000 mm
  EXPECT_EQ(value, 100000);
  EXPECT_EQ(position, 5);
  EXPECT_EQ(freedims::ValueText(value, position), "1000.00");
  // Without a scale, and beyond 32 bits, the stored pair stays.
  freedims::RemeasureDimension(value, position, 1200, 0, 1);
  EXPECT_EQ(value, 100000);
  freedims::RemeasureDimension(value, position, 1e15, 1, 1);
  EXPECT_EQ(value, 100000);
  EXPECT_EQ(position, 5);
}

TEST(DimensionValue, TheTextThePainterWrites) {
  struct Case {
    int kind, value, position, radiusMode;
    const char* text;
  };
  // Radius mode halves the value as an integer but keeps its decimals: 150 becomes 75, shown as
  // R7.5, and 15 becomes 7, shown as R.7. The split literal stops the hex escape from swallowing
  // the digits after it.
  const Case cases[] = {
      {70, 12345, 4, 0, "123.45"}, {70, 500, 3, 0, "50.0"},   {70, 5, 1, 0, ".5"},   {70, 12345, 0, 0, "12345"},
      {70, 5, 7, 0, "5"},          {79, 150, 3, 0, "\x83\xD3" "15.0"}, {79, 150, 3, 1, "R7.5"},
      {79, 300, 3, 1, "R15.0"},    {79, 15, 2, 1, "R.7"},     {79, 20, 0, 1, "R10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(freedims::DimensionLabel(c.kind, c.value, c.position, c.radiusMode), c.text);
  }
}

}  // namespace
