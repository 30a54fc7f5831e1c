/*
 * Checks a spline drawn through knots, then the setters for pen and brush attributes of an output
 * target. The spline tests share one record, freedata::Spline: knots go in, SplineSetup prepares
 * the parameters and curvatures, and SplinePoint leaves its answer in ResultX and ResultY, so each
 * result must be read before the next evaluation. The pen tests call a setter for a target and
 * read the state back from the printer or canvas behind it.
 */
#include "model/spline.h"
#include "part_test_support.h"
#include "parts/target_pens.h"

namespace {

using namespace parts;

class SplineTest : public ::testing::Test {
 protected:
  // Knots are stored from index 1, and SplineSetup gets their number, which is also the last index
  // used.
  void Knots(std::initializer_list<std::pair<int, int>> k) {
    int i = 1;
    for (auto [x, y] : k) {
      freedata::Spline.KnotX[static_cast<size_t>(i)] = x;
      freedata::Spline.KnotY[static_cast<size_t>(i)] = y;
      ++i;
    }
    freedata::SplineSetup(static_cast<int>(k.size()));
  }
};

TEST_F(SplineTest, ChordLengthParameterAndNaturalEnds) {
  Knots({{0, 0}, {100, 0}});
  freedata::SplinePoint(0.5);
  EXPECT_DOUBLE_EQ(freedata::Spline.ResultX, 50);
  Knots({{0, 0}, {100, 0}, {200, 0}});
  // Equal chords on a straight line give even motion: t = 0.25 lands at x = 50.
  for (double t : {0.0, 0.25, 0.7, 1.0}) {
    freedata::SplinePoint(t);
    EXPECT_NEAR(freedata::Spline.ResultX, 200 * t, 1e-9);
    EXPECT_NEAR(freedata::Spline.ResultY, 0, 1e-9);
  }
  Knots({{0, 0}, {10, 0}, {100, 0}});
  // The chords 10 and 90 add up to 100, so the middle knot sits at 10 / 100, not at one half.
  EXPECT_NEAR(freedata::Spline.Param[2], 0.1, 1e-12);
  freedata::SplinePoint(0.1);
  EXPECT_NEAR(freedata::Spline.ResultX, 10, 1e-9);
  Knots({{0, 0}, {50, 80}, {120, -30}, {200, 10}});
  freedata::SplinePoint(0);
  EXPECT_NEAR(freedata::Spline.ResultY, 0, 1e-9);
  freedata::SplinePoint(1);
  EXPECT_NEAR(freedata::Spline.ResultX, 200, 1e-9);
  EXPECT_NEAR(freedata::Spline.ResultY, 10, 1e-9);
  // A natural spline has no curvature at its ends, here knots 1 and 4.
  EXPECT_EQ(freedata::Spline.CurvX[1], 0);
  EXPECT_EQ(freedata::Spline.CurvX[4], 0);
  // Coincident knots: finite results, the knot itself.
  Knots({{5, 5}, {5, 5}});
  freedata::SplinePoint(0.5);
  EXPECT_EQ(freedata::Spline.ResultX, 5);
}

class PenSettersTest : public parttest::PartsTest {};

TEST_F(PenSettersTest, ColourCodesIndexesAndStyles) {
  app::Live.FixedPenColor[0] = 0x010101;
  app::Live.FixedPenColor[3] = 0x030303;
  // 30000000 + n picks FixedPenColor[n], while 255 further down is taken as the colour itself.
  SetTargetPenColorCode(30000000, OutputTarget::Printer);
  EXPECT_EQ(printer.GetPen().color, 0x010101u);
  SetTargetPenColorCode(30000003, OutputTarget::Printer);
  EXPECT_EQ(printer.GetPen().color, 0x030303u);
  for (int32_t c : {30000009, 99999999}) {
    // The pen still holds 0x030303 before the first of these codes, so reading 0 shows that black
    // is written, not that the old colour is kept.
    SetTargetPenColorCode(c, OutputTarget::Printer);
    EXPECT_EQ(printer.GetPen().color, 0u);
  }
  SetTargetPenColorCode(255, OutputTarget::Printer);
  EXPECT_EQ(printer.GetPen().color, 255u);
  // Index 13 is teal here.
  SetTargetPenColorIndex(13, OutputTarget::Surface1);
  EXPECT_EQ(canvas.GetPen().color, 0x808000u);
  // Index 16 keeps the brush colour but turns the pen black, so the brush gets a recognisable
  // colour first.
  canvas.SetBrushColor(0x123456);
  SetTargetBrushColorIndex(16, OutputTarget::Surface1);
  EXPECT_EQ(canvas.GetBrush().color, 0x123456u);
  SetTargetPenColorIndex(16, OutputTarget::Surface1);
  EXPECT_EQ(canvas.GetPen().color, 0u);
  // Index 20: the tooltip colour, for the printer brush only.
  printer.SetPenColor(0x111111);
  SetTargetPenColorIndex(20, OutputTarget::Printer);
  SetTargetBrushColorIndex(20, OutputTarget::Printer);
  EXPECT_EQ(printer.GetPen().color, 0x111111u);
  EXPECT_EQ(printer.GetBrush().color, static_cast<gdi::ColorRef>(kInfoBackground));
  SetTargetPenStyle(23, OutputTarget::Printer);
  EXPECT_EQ(printer.GetPen().style, gdi::PenStyle::DashDot);
  SetTargetPenStyle(23, OutputTarget::Surface1);
  EXPECT_EQ(canvas.GetPen().style, gdi::PenStyle::Solid);
  SetTargetPenStyle(7, OutputTarget::Printer);
  EXPECT_EQ(printer.GetPen().style, gdi::PenStyle::DashDot);
  // Targets without a canvas here: nothing happens.
  for (int t : {8, 9, 11, 12}) {
    SetTargetPenBrushColor(1, TargetFromInt(t));
    SetTargetPenColorIndex(2, TargetFromInt(t));
    SetTargetPenStyle(1, TargetFromInt(t));
  }
  SetSheetPenMode(1, 1);
  EXPECT_EQ(canvas.GetPen().mode, gdi::PenMode::Xor);
  SetSheetPenMode(1, 6);
  SetSheetPenWidth(3, 1);
  EXPECT_EQ(canvas.GetPen().width, 3);
}

}  // namespace
