// The crossing shapes on the store of a small drawing: what each shape
// leaves in the element store, the undo step, and what is refused.
#include "../edit/edit_fixture.h"
#include "free/lineproc/crossing_shapes.h"
#include "model/selection_state.h"
#include "free/edit/undo_replay.h"

namespace {

using namespace lineproc;

class Crossing : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    freeselect::Selection = freeselect::SelectionResult{};
    // A vertical line at x 6000 and a horizontal one at y 5000, both selected
    // by the window, and an unrelated rectangle.
    v = Add(1, 1, 6000, 1000, 6000, 9000, 1);
    El(1, v).Color = 255;
    El(1, v).WidthIndex = 7;
    El(1, v).LineStyle = 12;
    h = Add(1, 81, 1000, 5000, 9000, 5000, 1);
    El(1, h).Color = 0xFF00;
    El(1, h).WidthIndex = 3;
    El(1, h).LineStyle = 2;
    El(1, h).Param1 = 3;  // arrow ends
    El(1, h).Layer = 5;
    other = Add(1, 3, 100, 100, 200, 200);
    Record(v, 0, h, 0);
  }
  static void Record(int v1, int v2, int h1, int h2) {
    freeselect::Selection.FirstVertical = v1;
    freeselect::Selection.SecondVertical = v2;
    freeselect::Selection.FirstHorizontal = h1;
    freeselect::Selection.SecondHorizontal = h2;
  }
  static freedata::FreeDataElement Last() { return El(1, Count(1) - 1); }
  int v = 0, h = 0, other = 0;
};

TEST_F(Crossing, DotsAreCentredOnTheCrossingAndOneUndoStepTakesThemAway) {
  struct Case {
    int shape;
    int width;
    int32_t fill;
  } cases[] = {{kCrossDot, 4, 255}, {kCrossHollowDot, 7, 0xFFFFFF}};
  for (const Case& c : cases) {
    SetUp();
    SetCrossingShape(1, c.shape);
    ASSERT_EQ(Count(1), 5) << c.shape;
    const freedata::FreeDataElement d = Last();
    EXPECT_EQ(d.Kind, 110);
    EXPECT_EQ(std::vector<int>({d.X1, d.Y1, d.X2, d.Y2}), std::vector<int>({5920, 4920, 6080, 5080}));
    EXPECT_EQ(d.Color, 255);
    EXPECT_EQ(d.WidthIndex, c.width);
    EXPECT_EQ(d.Param3, c.fill);
    EXPECT_TRUE(sheets::Doc(1).Modified);
    // The lines are neither cut nor moved.
    EXPECT_EQ(El(1, h).X2, 9000);
    EXPECT_EQ(El(1, v).Y2, 9000);
    const std::vector<int> ops = {Rec(1).Op, Rec(2).Op, Rec(3).Op};
    EXPECT_EQ(ops, std::vector<int>({undo::OpSnapBefore, undo::OpElementAdded, undo::OpSnapAfter}));
    EXPECT_EQ(Rec(1).GroupId, Rec(3).GroupId);
    undo::UndoStep();
    EXPECT_EQ(Count(1), 4) << c.shape;
  }
}

TEST_F(Crossing, ABreakLeavesAGapAndItsFarPieceContinuesTheLine) {
  SetCrossingShape(1, kCrossBreakHorizontal);
  ASSERT_EQ(Count(1), 5);
  EXPECT_EQ(El(1, h).X2, 5880);
  const freedata::FreeDataElement far = Last();
  EXPECT_EQ(std::vector<int>({far.X1, far.Y1, far.X2, far.Y2}), std::vector<int>({6120, 5000, 9000, 5000}));
  // The continuation keeps what the line had: kind, arrow ends, colour,
  // style, width and layer.
  EXPECT_EQ(far.Kind, 81);
  EXPECT_EQ(far.Param1, 3);
  EXPECT_EQ(far.Color, 0xFF00);
  EXPECT_EQ(far.LineStyle, 2);
  EXPECT_EQ(far.WidthIndex, 3);
  EXPECT_EQ(far.Layer, 5);
  freedata::FreeDataElement copy = undo::UndoCopy(2);  // redo brings back the same piece
  copy.State = far.State;
  EXPECT_EQ(copy, far);

  SetUp();
  SetCrossingShape(1, kCrossBreakVertical);
  EXPECT_EQ(El(1, v).Y2, 4880);
  EXPECT_EQ(std::vector<int>({Last().X1, Last().Y1, Last().X2, Last().Y2}), std::vector<int>({6000, 5120, 6000, 9000}));
  EXPECT_EQ(Last().LineStyle, 12);
}

TEST_F(Crossing, AJumpIsAHalfCircleOverTheGapInTheCutLinesLook) {
  SetCrossingShape(1, kCrossJumpHorizontal);
  ASSERT_EQ(Count(1), 6);
  const freedata::FreeDataElement arc = Last();
  EXPECT_EQ(arc.Kind, 15);
  EXPECT_EQ(std::vector<int>({arc.X1, arc.Y1, arc.X2, arc.Y2, arc.Param1, arc.Param2, arc.Param3, arc.Param4}),
            std::vector<int>({5880, 4880, 6120, 5120, 6120, 5000, 5880, 5000}));
  EXPECT_EQ(arc.Color, 0xFF00);
  EXPECT_EQ(arc.WidthIndex, 3);
  EXPECT_EQ(arc.LineStyle, 2);
  // The drawing attributes of the next element are what they were.
  EXPECT_EQ(app::Live.CurrentColor, 0);
  EXPECT_EQ(app::Live.CurrentWidth, 4);

  SetUp();
  SetCrossingShape(1, kCrossJumpVertical);
  EXPECT_EQ(std::vector<int>({Last().Param1, Last().Param2, Last().Param3, Last().Param4}),
            std::vector<int>({6000, 5120, 6000, 4880}));
  EXPECT_EQ(Last().Color, 255);
}

TEST_F(Crossing, PlainJoinsTheCutPiecesAndRemovesSelectedDotsAndArcs) {
  El(1, h).Kind = 1;  // lines with arrows are not joined
  SetCrossingShape(1, kCrossBreakHorizontal);
  const int far = Count(1) - 1;
  // Elsewhere on the sheet: a selected point and a selected arc go with any
  // shape; an unselected dot stays.
  const int point = Add(1, 5, 300, 300, 300, 300, 1);
  const int arc = Add(1, 15, 400, 400, 600, 600, 1);
  const int dot = Add(1, 110, 700, 700, 800, 800, 0);
  El(1, h).State = 1;
  El(1, far).State = 1;
  Record(v, 0, h, far);
  sheets::Doc(1).Modified = false;
  SetCrossingShape(1, kCrossPlain);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_EQ(El(1, h).X2, 9000);
  EXPECT_TRUE(El(1, far).Deleted());
  EXPECT_TRUE(El(1, point).Deleted());
  EXPECT_TRUE(El(1, arc).Deleted());
  EXPECT_FALSE(El(1, dot).Deleted());
  // Selection cleared, the rectangle untouched.
  EXPECT_EQ(El(1, v).State, 0);
  EXPECT_EQ(El(1, other).X2, 200);
}

TEST_F(Crossing, PiecesThatOverlapOrAreLockedAreNotJoined) {
  const int piece = Add(1, 1, 6000, 8000, 6000, 9500, 1);  // overlaps v
  Record(v, piece, h, 0);
  SetCrossingShape(1, kCrossDot);
  EXPECT_EQ(El(1, v).Y2, 9000);
  EXPECT_FALSE(El(1, piece).Deleted());

  SetUp();
  El(1, v).Y2 = 4000;
  const int locked = Add(1, 1, 6000, 6000, 6000, 9000, 10);
  Record(v, locked, h, 0);
  SetCrossingShape(1, kCrossDot);
  EXPECT_EQ(El(1, v).Y2, 4000);
  EXPECT_EQ(El(1, locked).State, 10);
}

TEST_F(Crossing, WithoutTwoUsableCrossingLinesNothingChanges) {
  const freedata::FreeDataElement printRange = El(1, 0);
  struct Case {
    const char* what;
    int surface, v1, h1, shape;
    std::function<void()> prepare;
  } cases[] = {
      {"no horizontal line recorded", 1, v, 0, kCrossBreakVertical, [] {}},
      {"a recorded line deleted since", 1, v, h, kCrossDot, [this] { El(1, h).State = -1; }},
      {"a recorded index past the count", 1, v, 40, kCrossDot, [] {}},
      {"the other line is not vertical", 1, other, h, kCrossDot, [] {}},
      {"surface out of range", 5, v, h, kCrossDot, [] {}},
      {"surface zero", 0, v, h, kCrossDot, [] {}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.prepare();
    Record(c.v1, 0, c.h1, 0);
    const int undoTop = H().UndoTop;
    SetCrossingShape(c.surface, c.shape);
    EXPECT_EQ(Count(1), 4) << c.what;
    EXPECT_EQ(H().UndoTop, undoTop) << c.what;
    EXPECT_EQ(El(1, v).Y2, 9000) << c.what;
    EXPECT_EQ(El(1, 0), printRange) << c.what;
    EXPECT_FALSE(sheets::Doc(1).Modified) << c.what;
  }
}

TEST_F(Crossing, LinesThatOnlyTouchAreNotCut) {
  // A tee: the vertical line ends on the horizontal one.
  El(1, v).Y2 = 5000;
  SetCrossingShape(1, kCrossBreakHorizontal);
  EXPECT_EQ(El(1, h).X2, 9000);
  EXPECT_EQ(Count(1), 4);
  // A dot is what a tee takes.
  SetCrossingShape(1, kCrossDot);
  EXPECT_EQ(Last().Kind, 110);
}

TEST_F(Crossing, TheOtherWindowOfTheDrawingGetsTheCutLines) {
  sheets::Doc(2).FileName = sheets::Doc(1).FileName;
  freedata::FreeDataStore.ElementCount[2] = Count(1);
  for (int i = 1; i < Count(1); ++i) El(2, i) = El(1, i);
  SetCrossingShape(1, kCrossBreakVertical);
  EXPECT_EQ(El(2, v).Y2, 4880);
  EXPECT_EQ(Count(2), 4);  // new elements stay on the command's own surface
}

// With the overview window open, the overview is drawn again once the line
// is cut, so that it shows the gap too.
TEST_F(Crossing, TheOverviewIsDrawnAgainFromTheCutLine) {
  sheets::Ctl.OverviewShown = true;
  std::vector<int> seen;  // the cut line's end each time the overview is drawn
  freeedit::Hooks.RedrawOverview = [this, &seen] { seen.push_back(El(1, h).X2); };
  SetCrossingShape(1, kCrossBreakHorizontal);
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(El(1, h).X2, 9000);
  EXPECT_EQ(seen.back(), El(1, h).X2);
}

}  // namespace
