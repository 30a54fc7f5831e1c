// Rounded corners: rectangles, the orthogonal polyline, the arc corner of a
// horizontal and a vertical line and the curve corner of free lines.
#include "free/arrange/corners.h"

#include <cmath>

#include "free/arrange/arrange_fixture.h"

namespace {

using namespace freearrange;

// Element 0 of a sheet holds no test element, so the first one added has index 1 and Count is one
// more than the number added.
class Corners : public ArrangeModel {
 protected:
  void SetUp() override {
    ArrangeModel::SetUp();
    // Set on each SetUp, so a test that changes the radius and calls SetUp again is back at 1200.
    app::Commands.CornerRadius = 1200;
  }
  // Raises SelectedCount along with the State of 1. A test that selects more elements afterwards
  // has to set the count itself.
  int Sel(int kind, int x1, int y1, int x2, int y2) {
    const int i = Add(1, kind, x1, y1, x2, y2, 1);
    freeinput::Free.SelectedCount += 1;
    return i;
  }
  static std::array<int, 4> Box(const freedata::FreeDataElement& e) { return {e.X1, e.Y1, e.X2, e.Y2}; }
};

TEST_F(Corners, AnLOfTwoLinesIsCutBackAndJoinedByAQuarterArc) {
  const int v = Sel(1, 100, 0, 100, 3000);
  const int h = Sel(1, 100, 3000, 3000, 3000);
  const auto before = Snapshot(1);
  RoundCorners(1);
  // The corner is (100, 3000): the horizontal line now starts at 100 + 1200 = 1300 and the
  // vertical one ends at 3000 - 1200 = 1800.
  EXPECT_EQ(Box(El(1, h)), (std::array<int, 4>{1300, 3000, 3000, 3000}));
  EXPECT_EQ(Box(El(1, v)), (std::array<int, 4>{100, 0, 100, 1800}));
  ASSERT_EQ(Count(1), 4);
  const freedata::FreeDataElement& arc = El(1, 3);
  EXPECT_EQ(arc.Kind, 15);
  // The box is that of the whole circle, centre (1300, 1800) and radius 1200; the four words hold
  // the end points, which are the cut ends of the lines.
  EXPECT_EQ(Box(arc), (std::array<int, 4>{100, 600, 2500, 3000}));
  EXPECT_EQ((std::array<int, 4>{arc.Param1, arc.Param2, arc.Param3, arc.Param4}),
            (std::array<int, 4>{100, 1800, 1300, 3000}));
  // One 2, 3 pair for each cut line, then a single 1 for the added arc.
  EXPECT_EQ(Ops(), (std::vector<int>{2, 3, 2, 3, 1}));
  EXPECT_TRUE(OneGroup());
  EXPECT_TRUE(sheets::Doc(1).Modified);
  undo::UndoStep();
  EXPECT_EQ(Count(1), 3);
  ExpectSameShapes(1, before);
}

// A new radius re-cuts the lines from the same corner and resizes the arc,
// as one step of six records.
TEST_F(Corners, ANewRadiusReroundsTheArcCorner) {
  Sel(1, 100, 0, 100, 3000);
  const int h = Sel(1, 100, 3000, 3000, 3000);
  RoundCorners(1);
  // The arc has to be in the selection together with both lines for the new radius to reach it.
  El(1, 3).State = 1;
  freeinput::Free.SelectedCount = 3;
  const int from = H().UndoTop;
  app::Commands.CornerRadius = 600;
  ApplyCornerRadius(1);
  // Neither line reaches the corner any more, yet the cuts are measured from (100, 3000) again:
  // 100 + 600 and 3000 - 600.
  EXPECT_EQ(El(1, h).X1, 700);
  EXPECT_EQ(El(1, 1).Y2, 2400);
  EXPECT_EQ(Box(El(1, 3)), (std::array<int, 4>{100, 1800, 1300, 3000}));
  // The third pair is the arc, changed in place, so there is no 1 and the count stays 4.
  EXPECT_EQ(Ops(from), (std::vector<int>{2, 3, 2, 3, 2, 3}));
  EXPECT_TRUE(OneGroup(from));
  EXPECT_EQ(Count(1), 4);
}

// Rectangles and lines together: every rectangle is rounded once and the
// lines once, in one undo step; the command does not start itself again.
TEST_F(Corners, RectanglesAndLinesAreRoundedOnceInOneStep) {
  const int r1 = Sel(3, 0, 0, 1000, 1000);
  const int r2 = Sel(103, 2000, 0, 3000, 1000);
  Sel(1, 100, 5000, 100, 8000);
  Sel(1, 100, 8000, 3000, 8000);
  const auto before = Snapshot(1);
  RoundCorners(1);
  EXPECT_EQ(El(1, r1).Kind, 4);
  EXPECT_EQ(El(1, r2).Kind, 104);
  // The words hold the corner's diameter, 2 * 1200, and are not held to the side of 1000.
  EXPECT_EQ(El(1, r1).Param1, 2400);
  EXPECT_EQ(El(1, r1).Param2, 2400);
  EXPECT_EQ(Ops(), (std::vector<int>{2, 3, 2, 3, 2, 3, 2, 3, 1}));
  EXPECT_TRUE(OneGroup());
  undo::UndoStep();
  ExpectSameShapes(1, before);  // the rectangles are plain again
}

TEST_F(Corners, RadiusZeroMakesRoundedRectanglesPlainAndTablesAreNeverRounded) {
  const int r = Sel(3, 0, 0, 1000, 1000);
  const int t = Sel(3, 2000, 0, 5000, 3000);
  // A table is of kind 3 too. Rounding writes Param1 and Param2, where a table keeps words of its
  // own, so both must come through unchanged.
  El(1, t).Param1 = 3 * 100000 + 4;
  El(1, t).Param2 = 12;
  app::Commands.CornerRadius = 0;
  RoundCorners(1);
  EXPECT_EQ(El(1, r).Kind, 3);
  EXPECT_EQ(El(1, r).Param1, 0);
  EXPECT_EQ(El(1, t).Kind, 3);
  EXPECT_EQ(El(1, t).Param1, 3 * 100000 + 4);
  EXPECT_EQ(El(1, t).Param2, 12);
}

TEST_F(Corners, ManyRectanglesAreRecordedByASnapshotPair) {
  for (int k = 0; k < 30; ++k) Sel(3, 2000 * k, 0, 2000 * k + 1000, 1000);
  const auto before = Snapshot(1);
  RoundCorners(1);
  // Two records stand in for the 30 pairs that single recording would take.
  EXPECT_EQ(Ops(), (std::vector<int>{undo::OpSnapBefore, undo::OpSnapAfter}));
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(El(1, k).Kind, 4);
  undo::UndoStep();
  ExpectSameShapes(1, before);
}

TEST_F(Corners, TheSingleOrthogonalPolylineTakesTheRadius) {
  for (int kind : {6, 170}) {
    SetUp();
    const int p = AddChain(1, kind, {{0, 0}, {1000, 0}, {1000, 1000}}, 1);
    freeinput::Free.SelectedCount = 1;
    // The second vertex is the picked one, but the radius belongs in the first: in Param3 for kind
    // 6, in Param4 for kind 170.
    freeedit::Edit.LastPickedElement = p + 1;
    El(1, p + 1).Param1 = 2;
    RoundCorners(1);
    EXPECT_EQ(kind == 170 ? El(1, p).Param4 : El(1, p).Param3, 1200) << kind;
    EXPECT_EQ(El(1, p + 1).Param3, 0);
    undo::UndoStep();
    EXPECT_EQ(kind == 170 ? El(1, p).Param4 : El(1, p).Param3, 0) << kind;
    TearDown();
  }
  // The loop has already torn down its last sheet; this gives the framework's own TearDown one to
  // work on.
  SetUp();
}

TEST_F(Corners, AFreeLineAndAVerticalLineMeetInAFourPointCurve) {
  const int f = Sel(2, 0, 0, 3000, 3000);
  const int v = Sel(1, 3000, 0, 3000, 5000);
  RoundCorners(1);
  EXPECT_EQ(El(1, v).Kind, 2);
  // The vertical line becomes a free line whose start is one unit off x 3000; undo must bring back
  // kind 1 as well.
  EXPECT_EQ(El(1, v).X1, 3001);
  ASSERT_EQ(Count(1), 7);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(El(1, 3 + k).Kind, 12);
    // Each curve point carries its number from 1 and the number of points.
    EXPECT_EQ(El(1, 3 + k).Param1, k + 1);
    EXPECT_EQ(El(1, 3 + k).Param2, 4);
  }
  // The lines end a radius from the corner, where the curve starts and ends.
  EXPECT_EQ(El(1, 3).X1, El(1, f).X2);
  EXPECT_EQ(El(1, 3).Y1, El(1, f).Y2);
  // On the diagonal the cut falls at about 3000 - 1200 / sqrt(2) = 2151 on both axes; the
  // tolerance takes up the rounding to whole units.
  EXPECT_NEAR(std::hypot(El(1, f).X2 - 3000.0, El(1, f).Y2 - 3000.0), 1200, 3);
  EXPECT_EQ(Ops(), (std::vector<int>{2, 3, 2, 3, 1, 1, 1, 1}));
  undo::UndoStep();
  EXPECT_EQ(Count(1), 3);
  EXPECT_EQ(El(1, v).Kind, 1);
}

TEST_F(Corners, RefusedCornersChangeNothing) {
  struct Case {
    std::vector<std::array<int, 5>> lines;  // kind, box
  };
  const Case cases[] = {
      {{{{2, 0, 0, 1000, 1000}}, {{2, 0, 500, 1000, 1500}}}},                          // parallel free lines
      {{{{2, 0, 0, 1000, 1000}}, {{2, 0, 1000, 1000, 0}}, {{2, 0, 0, 500, 200}}}},       // three lines
      {{{{1, 0, 0, 0, 1000}}, {{1, 500, 0, 500, 1000}}}},                             // both vertical
      {{{{2, 0, 0, 1000, 0}}, {{1, 0, 500, 1000, 500}}}},                             // both horizontal
  };
  for (const Case& c : cases) {
    SetUp();
    for (const auto& l : c.lines) Sel(l[0], l[1], l[2], l[3], l[4]);
    const auto before = Snapshot(1);
    RoundCorners(1);
    // Compared whole, State included, unlike ExpectSameShapes: a refusal must leave the selection
    // alone too.
    EXPECT_EQ(Snapshot(1), before);
    EXPECT_TRUE(Ops().empty());
    EXPECT_FALSE(sheets::Doc(1).Modified);
    TearDown();
  }
  SetUp();
}

TEST_F(Corners, RadiusZeroOrAFullStoreCutsTheLinesWithoutACurve) {
  app::Commands.CornerRadius = 0;
  const int a = Sel(2, 0, 0, 1000, 1000);
  Sel(2, 0, 2000, 1000, 1000);
  RoundCorners(1);
  EXPECT_EQ(Count(1), 3);
  // The lines already meet at (1000, 1000), so a cut of length 0 leaves the end there, though both
  // lines are still recorded.
  EXPECT_EQ(El(1, a).X2, 1000);
  EXPECT_EQ(El(1, a).Y2, 1000);
  EXPECT_EQ(Ops(), (std::vector<int>{2, 3, 2, 3}));
  SetUp();
  Sel(1, 100, 0, 100, 3000);
  const int h = Sel(1, 100, 3000, 3000, 3000);
  // Only the count is raised to make the store full. The arc finds no place, but the lines are cut
  // all the same.
  freedata::FreeDataStore.ElementCount[1] = kMax;
  RoundCorners(1);
  EXPECT_EQ(El(1, h).X1, 1300);
  EXPECT_EQ(Count(1), kMax);
  EXPECT_EQ(Ops(), (std::vector<int>{2, 3, 2, 3}));
}

TEST_F(Corners, ANewRadiusReplacesTheCurveOfAFreeCorner) {
  Sel(2, 0, 0, 3000, 3000);
  Sel(2, 6000, 0, 3000, 3000);
  RoundCorners(1);
  ASSERT_EQ(Count(1), 7);
  for (int k = 3; k < 7; ++k) El(1, k).State = 1;
  // Two lines and the curve, whose four points count as one selected element.
  freeinput::Free.SelectedCount = 3;
  const int from = H().UndoTop;
  app::Commands.CornerRadius = 600;
  ApplyCornerRadius(1);
  // Unlike the arc, the old curve is not resized: its points at 3 to 6 are marked deleted and four
  // new ones are appended at 7 to 10.
  for (int k = 3; k < 7; ++k) EXPECT_LT(El(1, k).State, 0);
  ASSERT_EQ(Count(1), 11);
  EXPECT_EQ(El(1, 7).Kind, 12);
  EXPECT_NEAR(std::hypot(El(1, 7).X1 - 3000.0, El(1, 7).Y1 - 3000.0), 600, 3);
  EXPECT_TRUE(OneGroup(from));
  undo::UndoStep();
  EXPECT_EQ(Count(1), 7);
  // Undo drops the appended points and revives the old ones, unselected.
  for (int k = 3; k < 7; ++k) EXPECT_EQ(El(1, k).State, 0);
}

}  // namespace

namespace {

// The radius menu rounds and then applies the radius: the second step finds
// nothing to change and records nothing.
TEST_F(Corners, ApplyingTheRadiusAgainChangesAndRecordsNothing) {
  Sel(3, 0, 0, 1000, 1000);
  Sel(1, 100, 5000, 100, 8000);
  Sel(1, 100, 8000, 3000, 8000);
  RoundCorners(1);
  // Element 4 is the arc, after the rectangle and the two lines.
  El(1, 4).State = 1;
  freeinput::Free.SelectedCount = 4;
  const auto after = Snapshot(1);
  const int top = H().UndoTop;
  ApplyCornerRadius(1);
  EXPECT_EQ(H().UndoTop, top);
  EXPECT_EQ(Snapshot(1), after);
  // The same for a rounded free-line corner with its curve.
  SetUp();
  Sel(2, 0, 0, 3000, 3000);
  Sel(2, 6000, 0, 3000, 3000);
  RoundCorners(1);
  for (int k = 3; k < 7; ++k) El(1, k).State = 1;
  const auto rounded = Snapshot(1);
  const int top2 = H().UndoTop;
  ApplyCornerRadius(1);
  EXPECT_EQ(H().UndoTop, top2);
  // The corner is worked out again from ends already rounded to whole units, so equality shows
  // that repeating the command does not make them drift.
  EXPECT_EQ(Snapshot(1), rounded);
}

}  // namespace
