// The construction rubber band: every tool family drawn twice leaves the
// sheet as it was, the evaluation that draws nothing leaves exactly what the
// drawing call leaves, and the figures and results of the edge cases.
#include <functional>
#include <numbers>

#include "feedback_fixture.h"
#include "free/dims/dimension_band.h"
#include "free/dims/dimension_tool_state.h"
#include "free/feedback/rubber_band.h"
#include "platform/recording_canvas.h"
#include "text/font_settings.h"
#include "free/text_edit/text_search.h"

namespace {

using freefeedback::Fb;
using freeinput::Free;

struct BandCase {
  const char* name;
  int tool, step;
  int mx, my, ax, ay;
  std::function<void()> setup = {};
};

// Zoom divisor 10: the window of 200 x 150 pixels shows sheet units 0 .. 2000 x 0 .. 1500.
const std::vector<BandCase>& Cases() {
  static const std::vector<BandCase> cases = {
      {"axis line", 1, 1, 1500, 900, 500, 700},
      {"axis line with arrows", 81, 1, 600, 1300, 500, 200},
      {"line", 2, 1, 1530, 1170, 420, 310},
      {"line held by Shift", 2, 1, 1530, 1170, 420, 310, [] { Free.ShiftHeld = true; }},
      {"arrow line", 82, 1, 1530, 1170, 420, 310},
      {"division line", 88, 1, 1530, 1170, 420, 310},
      {"rectangle", 3, 1, 1500, 1100, 300, 200},
      {"square", 3, 1, 1500, 300, 300, 1200, [] { Free.ShiftHeld = true; }},
      {"rounded rectangle", 4, 1, 1500, 1100, 300, 200},
      {"circle", 10, 1, 1300, 900, 1000, 700},
      {"point figure", 5, 1, 1000, 700, 200, 200, [] { text::PointRadius = 200, text::PointShape = 4; }},
      {"triangle", 43, 1, 1500, 1100, 300, 200},
      {"parallelogram", 44, 1, 1500, 1100, 300, 200},
      {"wide block arrow", 45, 1, 1700, 900, 300, 200},
      {"tall block arrow", 45, 1, 900, 1400, 300, 200},
      {"hexagon", 46, 1, 1300, 900, 1000, 700},
      {"rhombus", 47, 1, 1300, 900, 1000, 700},
      {"trapezoid", 49, 1, 1500, 1100, 300, 200},
      {"cuboid", 54, 1, 1500, 1100, 300, 200},
      {"cylinder cap", 42, 1, 700, 1100, 300, 300},
      {"cylinder body", 42, 2, 1600, 500, 700, 1100,
       [] {
         Fb.ConstructionResult = {0, 300, 300, 700, 1100, 0, 0, 0, 0};
         Fb.CylinderAxis = 0;
       }},
      {"orthogonal polyline", 6, 1, 1400, 1200, 800, 900,
       [] { FeedbackModel::Points({{200, 200}, {800, 200}, {800, 900}}); }},
      {"polyline", 7, 1, 1400, 1200, 800, 900, [] { FeedbackModel::Points({{200, 200}, {800, 200}, {800, 900}}); }},
      {"spline", 8, 1, 1400, 1200, 800, 900, [] { FeedbackModel::Points({{200, 200}, {800, 200}, {800, 900}}); }},
      {"cloud line", 9, 1, 1400, 1200, 800, 900, [] { FeedbackModel::Points({{200, 200}, {800, 200}, {800, 900}}); }},
      {"Bezier first segment", 12, 1, 1400, 1200, 800, 900,
       [] { FeedbackModel::Points({{200, 200}, {800, 200}, {800, 900}}); }},
      {"Bezier second segment", 12, 1, 1800, 1300, 1200, 700,
       [] { FeedbackModel::Points({{200, 200}, {800, 200}, {800, 900}, {1200, 700}, {1500, 400}}); }},
      {"Bezier with a segment of no length", 12, 1, 1800, 1300, 1200, 700,
       [] { FeedbackModel::Points({{200, 200}, {800, 200}, {800, 900}, {800, 900}, {1500, 400}}); }},
      {"corner by corner, first side", 107, 1, 1400, 1200, 300, 300},
      {"corner by corner, second side", 107, 2, 1400, 1200, 900, 300, [] { FeedbackModel::Fig(2) = {900, 300}; }},
      {"corner by corner, third side", 108, 3, 400, 1200, 1400, 1200,
       [] { FeedbackModel::Fig(3) = {1400, 1200}; }},
      {"arc radius", 15, 1, 1300, 750, 1000, 750},
      {"arc start", 15, 2, 1300, 400, 1000, 750, [] { FeedbackModel::Fig(1) = {600, 350}, FeedbackModel::Fig(2) = {1400, 1150}; }},
      {"arc end", 15, 3, 700, 1100, 1400, 500, [] { FeedbackModel::Fig(1) = {600, 350}, FeedbackModel::Fig(2) = {1400, 1150}; }},
      {"chord end", 19, 3, 700, 1100, 1400, 500, [] { FeedbackModel::Fig(1) = {600, 350}, FeedbackModel::Fig(2) = {1400, 1150}; }},
      {"sector end", 22, 3, 700, 1100, 1400, 500, [] { FeedbackModel::Fig(1) = {600, 350}, FeedbackModel::Fig(2) = {1400, 1150}; }},
      {"quarter circle", 17, 1, 700, 400, 1000, 750},
      {"half circle", 18, 1, 1400, 900, 1000, 750},
      {"three-point circle, first side", 11, 1, 1000, 300, 400, 700},
      {"three-point circle", 11, 2, 1500, 800, 1000, 300,
       [] { FeedbackModel::Fig(1) = {400, 700}, FeedbackModel::Fig(2) = {1000, 300}; }},
      {"three-point arc", 16, 2, 1500, 800, 1000, 300,
       [] { FeedbackModel::Fig(1) = {400, 700}, FeedbackModel::Fig(2) = {1000, 300}; }},
      {"ellipse by corners", 20, 1, 1500, 1100, 300, 200},
      {"ellipse by centre", 21, 1, 1500, 1100, 1000, 700},
      {"elliptic sector start", 23, 2, 1300, 300, 1000, 750,
       [] { FeedbackModel::Fig(1) = {600, 500}, FeedbackModel::Fig(2) = {1400, 1000}; }},
      {"elliptic sector end", 23, 3, 700, 1100, 1400, 500,
       [] { FeedbackModel::Fig(1) = {600, 500}, FeedbackModel::Fig(2) = {1400, 1000}; }},
      {"elliptic chord end", 26, 3, 700, 1100, 1400, 500,
       [] { FeedbackModel::Fig(1) = {600, 500}, FeedbackModel::Fig(2) = {1400, 1000}; }},
      {"character, free size", 50, 1, 1500, 1100, 300, 200},
      {"character 5 x 3", 50, 1, 1500, 1100, 300, 200, [] { text::Font.FixedSize = 1; }},
      {"character 3 x 2 cell", 50, 1, 1500, 1100, 300, 200, [] { text::Font.FixedSize = 3200; }},
      {"character of a typed code without a cell height", 50, 1, 1500, 1100, 300, 200,
       [] { text::Font.FixedSize = 2050; }},
      {"character of a typed size", 50, 1, 1500, 1100, 300, 200, [] { text::Font.FixedSize = 36; }},
  };
  return cases;
}

class RubberBand : public FeedbackModel {
 protected:
  void Band(int s, const BandCase& c) { freefeedback::DrawConstructionRubberBand(s, c.mx, c.my, c.ax, c.ay); }
  void Prepare(const BandCase& c) {
    Free = freeinput::FreeModeState{};
    Fb = freefeedback::FeedbackState{};
    text::Font.FixedSize = 0;
    freeinput::FreeToolCode = c.tool;
    Free.InputStep = c.step;
    if (c.setup) c.setup();
  }
};

TEST_F(RubberBand, EveryToolDrawnTwiceLeavesTheSheetAsItWasAndRestoresThePen) {
  // A wide dotted pen left by the last drawing: the band is one solid pixel all the same.
  Canvas(1).SetPenWidth(3);
  for (const BandCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    const QImage before = Shot();
    Band(1, c);
    EXPECT_NE(Shot(), before) << "nothing drawn";
    EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 3);
    EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 2);
    EXPECT_EQ(Canvas(1).GetPen().mode, gdi::PenMode::Copy);
    EXPECT_EQ(Canvas(1).GetBrush().style, gdi::BrushStyle::Clear);
    EXPECT_EQ(Canvas(1).GetPen().style, gdi::PenStyle::Dot);
    EXPECT_EQ(Canvas(1).GetPen().width, 3);
    Band(1, c);
    EXPECT_EQ(Shot(), before);
  }
}

TEST_F(RubberBand, TheEvaluationLeavesWhatTheDrawingLeavesAndDrawsNothing) {
  for (const BandCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    const Results start = Now();
    Band(1, c);
    const Results drawn = Now();
    const QImage shown = Shot();
    const gdi::Pen pen = Canvas(1).GetPen();
    Restore(start);
    freefeedback::EvaluateConstructionRubberBand(1, c.mx, c.my, c.ax, c.ay);
    EXPECT_TRUE(Now() == drawn);
    EXPECT_EQ(Shot(), shown);
    EXPECT_EQ(Canvas(1).GetPen().color, pen.color);
  }
}

TEST_F(RubberBand, OtherSurfacesAndToolsWithoutABandDrawNothing) {
  const QImage before = Shot();
  freeinput::FreeToolCode = 3;
  Free.InputStep = 1;
  freefeedback::DrawConstructionRubberBand(5, 1500, 1100, 300, 200);
  EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 3);
  for (int tool : {0, 13, 48, 172}) {
    freeinput::FreeToolCode = tool;
    freefeedback::DrawConstructionRubberBand(1, 1500, 1100, 300, 200);
    EXPECT_EQ(Shot(), before) << tool;
    EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 3);
    EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 2);
  }
}

TEST_F(RubberBand, TheDimensionToolHandsTheSquaredPointToTheDimensionBand) {
  Free.DimensionTool = true;
  Free.ShiftHeld = true;
  // The second pass of a dimension between two points: a line through the pointer.
  freeinput::FreeToolCode = 72;
  freedims::DimTool.DimensionPass = 2;
  Free.InputStep = 1;
  block::SetSheetPenStyle(0);  // solid: a dash pattern would not cancel in XOR
  const QImage before = Shot();
  const QImage window2 = Canvas(2).Image().copy();
  freefeedback::DrawConstructionRubberBand(2, 100, 40, 40, 60);
  EXPECT_NE(Canvas(2).Image(), window2);
  // The band shown is the dimension band at the squared point: drawn once
  // more in XOR, it is gone.
  freedims::DrawDimensionRubberBand(2, 100, 120, 40, 60);
  EXPECT_EQ(Canvas(2).Image(), window2);
  EXPECT_EQ(Shot(), before);
  EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 3);
  freedims::DimTool = freedims::DimensionToolState{};
}

class BandCalls : public RubberBand {
 protected:
  void SetUp() override {
    RubberBand::SetUp();
    block::TargetCanvases.Sheet[1] = &rec;
  }
  std::vector<std::string> Calls(const char* name = nullptr) const {
    std::vector<std::string> out;
    for (const gdi::RecordedCall& c : rec.Log().calls)
      if (name ? c.name == name : Drawing(c.name)) out.push_back(c.Line());
    return out;
  }
  static bool Drawing(const std::string& n) {
    for (const char* d : {"MoveTo", "LineTo", "Arc", "Ellipse", "RoundRect", "Rectangle", "PolyBezier", "Chord", "Pie"})
      if (n == d) return true;
    return false;
  }
  std::vector<int> Args(const char* name, size_t k = 0) const {
    size_t seen = 0;
    for (const gdi::RecordedCall& c : rec.Log().calls)
      if (c.name == name && seen++ == k) return c.args;
    return {};
  }
  gdi::RecordingCanvas rec{200, 150};
};

TEST_F(BandCalls, LineToolsKeepTheConstrainedEndForTheShiftClick) {
  // (+5, -5) pixels: the tie goes horizontal and reaches one pixel further.
  freeinput::FreeToolCode = 1;
  Free.InputStep = 1;
  freefeedback::DrawConstructionRubberBand(1, 550, 450, 500, 500);
  EXPECT_EQ(Args("LineTo"), (std::vector{56, 50}));
  EXPECT_EQ(Fb.WorkY[2], Fb.WorkY[1]);
  // (+3, +10): vertical, down to Y1 + 11.
  rec.Clear();
  freefeedback::DrawConstructionRubberBand(1, 530, 600, 500, 500);
  EXPECT_EQ(Args("LineTo"), (std::vector{50, 61}));
  EXPECT_EQ(Fb.WorkX[2], 50);
  // The line tool with Shift: its own horizontal rule, no extension.
  rec.Clear();
  freeinput::FreeToolCode = 2;
  Free.ShiftHeld = true;
  freefeedback::DrawConstructionRubberBand(1, 600, 530, 500, 500);
  EXPECT_EQ(Args("LineTo"), (std::vector{60, 50}));
  EXPECT_EQ(Fb.WorkY[2], 50);
}

TEST_F(BandCalls, ShiftSquaresTheBoxDownRightOrUpLeft) {
  freeinput::FreeToolCode = 3;
  Free.ShiftHeld = true;
  // Up-right of the anchor: moved down onto the diagonal.
  freefeedback::DrawConstructionRubberBand(1, 800, 200, 500, 500);
  EXPECT_EQ(Args("RoundRect"), (std::vector{50, 50, 81, 81, 1, 1}));
  rec.Clear();
  freefeedback::DrawConstructionRubberBand(1, 200, 100, 500, 500);
  EXPECT_EQ(Args("RoundRect"), (std::vector{50, 50, 21, 21, 1, 1}));
  // Shift with Ctrl squares as well, and holds the line tool on its axis;
  // only the polyline tools want Shift alone.
  Free.ShiftHeld = false;
  Free.ShiftCtrlHeld = true;
  rec.Clear();
  freefeedback::DrawConstructionRubberBand(1, 800, 200, 500, 500);
  EXPECT_EQ(Args("RoundRect"), (std::vector{50, 50, 81, 81, 1, 1}));
  rec.Clear();
  freeinput::FreeToolCode = 2;
  freefeedback::DrawConstructionRubberBand(1, 600, 530, 500, 500);
  EXPECT_EQ(Args("LineTo"), (std::vector{60, 50}));
  rec.Clear();
  freeinput::FreeToolCode = 7;
  Points({{500, 500}});
  freefeedback::DrawConstructionRubberBand(1, 600, 530, 500, 500);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"MoveTo 50,50", "LineTo 60,53"}));
}

TEST_F(BandCalls, CirclesHexagonsAndArrowsTakeTheirSizesFromTheBox) {
  freeinput::FreeToolCode = 10;
  freefeedback::DrawConstructionRubberBand(1, 530, 540, 500, 500);
  EXPECT_EQ(Args("Ellipse"), (std::vector{45, 45, 56, 56}));
  EXPECT_EQ(Fb.WorkX[2], 53);
  // The sheet at zoom divisor 2 is 96,000 pixels wide: the squares need 64 bits.
  rec.Clear();
  sheets::View(1).ZoomDivisor = 2;
  freefeedback::DrawConstructionRubberBand(1, 180000, 0, 0, 0);
  EXPECT_EQ(Args("Ellipse"), (std::vector{-90000, -90000, 90001, 90001}));
  sheets::View(1).ZoomDivisor = 10;
  rec.Clear();
  freeinput::FreeToolCode = 46;
  freefeedback::DrawConstructionRubberBand(1, 600, 500, 500, 500);
  EXPECT_EQ(Args("LineTo"), (std::vector{59, 45}));
  rec.Clear();
  freeinput::FreeToolCode = 45;
  freefeedback::DrawConstructionRubberBand(1, 1000, 1000, 0, 0);
  EXPECT_EQ(Fig(3).x, 330);
  EXPECT_EQ(Fig(3).y, 500);
  freeinput::FreeToolCode = 54;
  freefeedback::DrawConstructionRubberBand(1, 400, 2000, 0, 0);  // 40 x 200 pixels
  EXPECT_EQ(Fig(3).y, 100);
}

TEST_F(BandCalls, PointListsTakeThePointerAsTheirNextPoint) {
  // Orthogonal: a tie gives the horizontal segment, and the feedback point is the constrained one.
  freeinput::FreeToolCode = 6;
  Points({{0, 0}, {1000, 0}});
  freefeedback::DrawConstructionRubberBand(1, 1300, 300, 1000, 0);
  EXPECT_EQ(Free.Feedback[0], 1300);
  EXPECT_EQ(Free.Feedback[1], 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"MoveTo 0,0", "LineTo 100,0", "LineTo 130,0"}));
  // Far more points than the arrays hold: clamped, nothing written past point 500.
  rec.Clear();
  freedata::Spline.KnotX[501] = 77;
  Free.ChainVertexNumber = 800;
  freeinput::FreeToolCode = 7;
  freefeedback::DrawConstructionRubberBand(1, 1300, 300, 1000, 0);
  EXPECT_EQ(freedata::Spline.KnotX[500], 1300);
  EXPECT_EQ(freedata::Spline.KnotX[501], 77);
  EXPECT_EQ(rec.Log().Count("LineTo"), 499u);
  // Cloud line over (0, 0) - (100, 0) pixels: the upper half circle.
  rec.Clear();
  freeinput::FreeToolCode = 9;
  Points({{0, 500}});
  freefeedback::DrawConstructionRubberBand(1, 1000, 500, 0, 500);
  EXPECT_EQ(Args("Arc"), (std::vector{0, 0, 100, 100, 100, 50, 0, 50}));
}

TEST_F(BandCalls, TheBezierBandMirrorsTheHandleOfThisCallsSegment) {
  freeinput::FreeToolCode = 12;
  // Four points and the pointer: the first segment, the handle mirrored in point 4.
  Points({{0, 0}, {300, 0}, {300, 300}, {600, 300}});
  freefeedback::DrawConstructionRubberBand(1, 900, 900, 600, 300);
  EXPECT_EQ(Args("PolyBezier"), (std::vector{0, 0, 30, 0, 30, 30, 60, 30}));
  EXPECT_EQ(Calls("LineTo").back(), "LineTo 90,90");
  // A first segment of no length leaves no handle of an earlier call.
  Points({{0, 0}, {300, 0}, {600, 300}, {600, 300}, {900, 300}});
  rec.Clear();
  freefeedback::DrawConstructionRubberBand(1, 1200, 600, 900, 300);
  const std::vector<gdi::RecordedCall> first = rec.Log().calls;
  freefeedback::DrawConstructionRubberBand(1, 900, 900, 600, 300);  // a band of other points in between
  rec.Clear();
  freefeedback::DrawConstructionRubberBand(1, 1200, 600, 900, 300);
  EXPECT_EQ(rec.Log().calls, first);
}

TEST_F(BandCalls, ArcsKeepTheirDirectionsForTheReadoutAndTheCommit) {
  freeinput::FreeToolCode = 15;
  Free.InputStep = 2;
  Fig(1) = {600, 350}, Fig(2) = {1400, 1150};
  // Straight above the centre: a vertical radius upward, half the box wide.
  freefeedback::DrawConstructionRubberBand(1, 1000, 100, 1000, 750);
  EXPECT_DOUBLE_EQ(Fb.ArcStartAngle, std::numbers::pi / 2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"MoveTo 100,75", "LineTo 100,35"}));
  // On the centre the direction of the last call stays.
  freefeedback::DrawConstructionRubberBand(1, 1000, 750, 1000, 750);
  EXPECT_DOUBLE_EQ(Fb.ArcStartAngle, std::numbers::pi / 2);
  // Step 3: below the centre becomes 3 pi / 2; no arc while the two directions agree.
  rec.Clear();
  Free.InputStep = 3;
  freefeedback::DrawConstructionRubberBand(1, 1000, 1400, 1000, 1400);
  EXPECT_DOUBLE_EQ(Fb.ArcEndAngle, 3 * std::numbers::pi / 2);
  EXPECT_EQ(rec.Log().Count("Arc"), 0u);
  // Quarter circle with the pointer on the centre: the lower right quarter.
  freeinput::FreeToolCode = 17;
  freefeedback::DrawConstructionRubberBand(1, 1000, 750, 1000, 750);
  EXPECT_EQ(Fig(3).x, 1000);
  EXPECT_EQ(Fig(3).y, 760);
  EXPECT_EQ(Fig(4).x, 1010);
  EXPECT_EQ(Fig(4).y, 750);
}

TEST_F(BandCalls, CollinearThreePointCirclesForbidTheCommit) {
  freeinput::FreeToolCode = 11;
  Free.InputStep = 2;
  Fig(1) = {0, 0}, Fig(2) = {1000, 0};
  freefeedback::DrawConstructionRubberBand(1, 500, 500, 1000, 0);
  EXPECT_TRUE(Fb.ThreePointCircleValid);
  EXPECT_EQ(Fb.ConstructionResult[1], 0);
  EXPECT_EQ(Fb.ConstructionResult[3], 1000);
  EXPECT_EQ(Fb.ConstructionResult[4], 500);
  rec.Clear();
  freefeedback::DrawConstructionRubberBand(1, 2000, 0, 1000, 0);
  EXPECT_FALSE(Fb.ThreePointCircleValid);
  EXPECT_EQ(rec.Log().Count("Ellipse"), 0u);
  // Tool 16, points (0, 0) and (100, 0): below the chord the arc runs from the pointer to point 1.
  freeinput::FreeToolCode = 16;
  freefeedback::DrawConstructionRubberBand(1, 500, 500, 1000, 0);
  EXPECT_EQ((std::array{Fb.ConstructionResult[5], Fb.ConstructionResult[6], Fb.ConstructionResult[7],
                        Fb.ConstructionResult[8]}),
            (std::array{500, 500, 0, 0}));
}

TEST_F(BandCalls, TheCharacterBoxFollowsTheSizeCode) {
  freeinput::FreeToolCode = 50;
  text::Font.FixedSize = 1;  // 240 x 400 units: 24 x 40 pixels
  freefeedback::DrawConstructionRubberBand(1, 1000, 1000, 0, 0);
  EXPECT_EQ(Args("Rectangle"), (std::vector{76, 60, 101, 101}));
  rec.Clear();
  text::Font.FixedSize = 1100;  // one block
  freefeedback::DrawConstructionRubberBand(1, 1500, 1500, 0, 0);
  EXPECT_EQ(Args("Rectangle"), (std::vector{30, 30, 151, 151}));
  rec.Clear();
  text::Font.FixedSize = 72;  // 4000 units
  sheets::View(1).ZoomDivisor = 100;
  freefeedback::DrawConstructionRubberBand(1, 5000, 5000, 0, 0);
  EXPECT_EQ(Args("Rectangle"), (std::vector{10, 10, 51, 51}));
  text::Font.FixedSize = 0;
}

}  // namespace
