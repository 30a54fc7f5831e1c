// The arrow keys of Free Mode: the plain arrow moves the selection by the
// zoom divisor, Shift and Alt reshape the single selection; one run from
// the first key-down to the key-up is one undo step.
#include "free/arrange/arrow_keys.h"

#include <array>
#include <cmath>

#include "free/arrange/arrange_fixture.h"
#include "undo/undo_snapshot.h"

namespace {

using freearrange::CloseArrowKeyRun;
using freearrange::NudgeSelection;
using freearrange::NudgeSelectionFarEnd;
using freearrange::NudgeSelectionNearEnd;

class ArrowKeys : public ArrangeModel {
 protected:
  // One element selected and picked.
  int Pick(int i) {
    El(1, i).State = 1;
    freeedit::Edit.LastPickedElement = i;
    freeinput::Free.SelectedCount = 1;
    return i;
  }
  void Press(void (*key)(int, int), int direction, int times = 1) {
    for (int k = 0; k < times; ++k) key(1, direction);
  }
};

TEST_F(ArrowKeys, TwentyRepeatsMoveByTheZoomStepAndAreOneUndoStep) {
  const int r = Pick(Add(1, 3, 1000, 1000, 3000, 2000));
  Press(NudgeSelection, 1, 20);
  EXPECT_EQ(El(1, r).X1, 1200);
  EXPECT_EQ(El(1, r).X2, 3200);
  EXPECT_EQ(Ops(), (std::vector<int>{undo::OpElementBefore}));
  CloseArrowKeyRun();
  EXPECT_EQ(Ops(), (std::vector<int>{undo::OpElementBefore, undo::OpElementAfter}));
  EXPECT_TRUE(OneGroup());
  EXPECT_EQ(undo::UndoCopy(1).X1, 1000);
  EXPECT_EQ(undo::UndoCopy(2).X1, 1200);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  undo::UndoStep();
  EXPECT_EQ(El(1, r).X1, 1000);
  undo::RedoStep();
  EXPECT_EQ(El(1, r).X1, 1200);
}

TEST_F(ArrowKeys, TheStepFollowsTheZoomAndEachDirectionItsAxis) {
  const int r = Pick(Add(1, 3, 1000, 1000, 3000, 2000));
  sheets::View(1).ZoomDivisor = 7;
  Press(NudgeSelection, 2);
  Press(NudgeSelection, 3, 2);
  Press(NudgeSelection, 4);
  CloseArrowKeyRun();
  EXPECT_EQ(El(1, r).X1, 993);
  EXPECT_EQ(El(1, r).Y1, 1007);
  EXPECT_EQ(El(1, r).Y2, 2007);
  NudgeSelection(5, 1);  // no such surface
  NudgeSelection(1, 9);  // no such direction
  EXPECT_EQ(El(1, r).X1, 993);
  // Without a selection (an in-place text entry open) nothing is recorded.
  El(1, r).State = 0;
  const int top = H().UndoTop;
  NudgeSelection(1, 1);
  CloseArrowKeyRun();
  EXPECT_EQ(H().UndoTop, top);
  EXPECT_EQ(El(1, r).X1, 993);
}

// The kind-dependent words that move with the corners, alone and among others.
TEST_F(ArrowKeys, KindWordsMoveWithTheElementOnEitherPath) {
  struct Case {
    int kind;
    int direction;
    std::array<int, 4> words;  // words 4 to 7 after one step of 10
    int y2, w8, w10;
  };
  const Case cases[] = {
      {15, 1, {510, 600, 710, 800}, 2000, 0, 0},   // arc: start and end point x
      {15, 3, {500, 610, 700, 810}, 2010, 0, 0},   // and y
      {24, 1, {500, 600, 710, 800}, 2000, 0, 0},   // one further point
      {79, 3, {500, 610, 700, 800}, 2000, 0, 0},   // dimension: y2 holds its value
      {27, 1, {500, 600, 700, 800}, 2000, 0, 0},   // rotated ellipse: nothing more
      {46, 1, {510, 600, 700, 800}, 2000, 0, 0},   // hexagon: word 4 follows x2
      {76, 1, {510, 600, 700, 800}, 2000, 0, 910},
      {76, 3, {500, 610, 700, 800}, 2010, 20, 900},
  };
  for (const Case& c : cases) {
    for (bool withOther : {false, true}) {
      SetUp();
      const int e = Add(1, c.kind, 1000, 1000, 3000, 2000, 1);
      El(1, e).Param1 = 500, El(1, e).Param2 = 600, El(1, e).Param3 = 700, El(1, e).Param4 = 800;
      El(1, e).LineStyle = 10, El(1, e).Param5 = 900;
      if (withOther) {
        Add(1, 3, 0, 0, 100, 100, 1);
        freeinput::Free.SelectedCount = 2;
      } else {
        Pick(e);
      }
      NudgeSelection(1, c.direction);
      CloseArrowKeyRun();
      const freedata::FreeDataElement& x = El(1, e);
      EXPECT_EQ((std::array<int, 4>{x.Param1, x.Param2, x.Param3, x.Param4}), c.words)
          << "kind " << c.kind << " direction " << c.direction << " with other " << withOther;
      EXPECT_EQ(x.Y2, c.y2) << "kind " << c.kind;
      EXPECT_EQ(x.LineStyle, c.kind == 76 && c.direction == 3 ? 20 : 10) << "kind " << c.kind;
      EXPECT_EQ(x.Param5, c.w10 ? c.w10 : 900) << "kind " << c.kind;
      TearDown();
    }
  }
  SetUp();
}

TEST_F(ArrowKeys, APolylineAndARectangleMoveTogetherBySnapshots) {
  const int p = AddChain(1, 7, {{0, 0}, {1000, 0}, {1000, 1000}}, 1);
  El(1, p + 2).Param3 = 2;  // the third vertex carries an extra point
  El(1, p + 2).X2 = 400, El(1, p + 2).Y2 = 500;
  const int r = Add(1, 3, 2000, 2000, 2500, 2600, 1);
  freeinput::Free.SelectedCount = 2;
  freeedit::Edit.LastPickedElement = p;
  const auto before = Snapshot(1);
  NudgeSelection(1, 3);
  NudgeSelection(1, 3);
  CloseArrowKeyRun();
  EXPECT_EQ(El(1, r).Y1, 2020);
  EXPECT_EQ(El(1, r).Y2 - El(1, r).Y1, 600);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(El(1, p + k).Y1, before[static_cast<size_t>(p + k)].Y1 + 20);
  EXPECT_EQ(El(1, p + 2).Y2, 520);
  EXPECT_EQ(El(1, p).Y2, 0);
  EXPECT_EQ(Ops(), (std::vector<int>{undo::OpSnapBefore, undo::OpSnapAfter}));
  EXPECT_TRUE(OneGroup());
  undo::UndoStep();
  ExpectSameShapes(1, before);
}

// Locked, deleted and unselected elements stay; a closed-region fill moves
// its run, whose length is held to the elements there are.
TEST_F(ArrowKeys, FillsMoveTheirRunLockedAndDeletedElementsStay) {
  const int fill = Add(1, 180, 100, 100, 200, 0, 1);
  El(1, fill).Param1 = 300, El(1, fill).Param2 = 300;
  El(1, fill).Param5 = 1000;  // longer than the store holds
  const int run = Add(1, 181, 400, 400, 0, 0, 0);
  const int locked = Add(1, 3, 0, 0, 10, 10, 10);
  const int gone = Add(1, 3, 0, 0, 10, 10, -1);
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = fill;
  NudgeSelection(1, 1);
  EXPECT_EQ(El(1, fill).X1, 110);
  EXPECT_EQ(El(1, fill).X2, 200);  // (200, 0) is an empty place
  EXPECT_EQ(El(1, fill).Param1, 310);
  EXPECT_EQ(El(1, run).X1, 410);
  EXPECT_EQ(El(1, locked).X1, 0);
  EXPECT_EQ(El(1, gone).X1, 0);
}

// A fill needs every element in its snapshot: written once when the run
// opens and once at the key-up, however many key-downs there were.
TEST_F(ArrowKeys, AHatchRunWritesOneWholeSnapshotAtEachEnd) {
  Add(1, 180, 100, 100, 200, 200, 1);
  Add(1, 3, 0, 0, 10, 10, 1);
  freeinput::Free.SelectedCount = 2;
  for (int k = 0; k < 5; ++k) NudgeSelection(1, 1);
  EXPECT_EQ(Ops(), (std::vector<int>{undo::OpSnapBefore}));
  CloseArrowKeyRun();
  EXPECT_EQ(Ops(), (std::vector<int>{undo::OpSnapBefore, undo::OpSnapAfter}));
  EXPECT_TRUE(OneGroup());
  for (int t = 1; t <= 2; ++t) {
    const std::string file = testenv::ReadBytes(undo::SnapshotPath(static_cast<int>(Rec(t).Subject)));
    EXPECT_FALSE(file.empty());
  }
  EXPECT_EQ(freearrange::Run.Open, false);
}

TEST_F(ArrowKeys, SelectedGroupsMoveWithTheGroupsNestedInThem) {
  Grp(4, 1) = {0, 0, 100, 100, 100, 0, 1, "004"};
  Grp(6, 1) = {10, 10, 50, 50, 50, 10, 0, "006004"};
  Grp(8, 1) = {10, 10, 50, 50, 50, 10, 0, "008"};
  const int m = Add(1, 3, 0, 0, 100, 100, 2);
  El(1, m).GroupNo = 4;
  Add(1, 3, 500, 500, 600, 600, 1);
  freeinput::Free.SelectedCount = 2;
  NudgeSelection(1, 1);
  CloseArrowKeyRun();
  EXPECT_EQ(Grp(4, 1).MinX, 10);
  EXPECT_EQ(Grp(4, 1).CornerX, 110);
  EXPECT_EQ(Grp(6, 1).MaxX, 60);
  EXPECT_EQ(Grp(8, 1).MaxX, 50);
  EXPECT_EQ(El(1, m).X1, 10);
}

// A single table that carries its contents takes them along and is the
// only selected element afterwards; undo and redo take both.
TEST_F(ArrowKeys, ATableWithItsContentsMovesAsOneAndStaysTheSelection) {
  const int t = Add(1, 3, 0, 0, 3000, 2000);
  El(1, t).Param1 = 2 * 100000 + 3;
  El(1, t).Param3 = 11;
  const int inside = Add(1, 50, 500, 500, 740, 900);
  const int outside = Add(1, 3, 5000, 5000, 5100, 5100);
  Pick(t);
  const auto before = Snapshot(1);
  NudgeSelection(1, 1);
  CloseArrowKeyRun();
  EXPECT_EQ(El(1, t).X1, 10);
  EXPECT_EQ(El(1, inside).X1, 510);
  EXPECT_EQ(El(1, outside).X1, 5000);
  EXPECT_EQ(El(1, t).State, 1);
  EXPECT_EQ(El(1, inside).State, 0);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  EXPECT_EQ(freeedit::Edit.LastPickedElement, t);
  undo::UndoStep();
  ExpectSameShapes(1, before);
  undo::RedoStep();
  EXPECT_EQ(El(1, inside).X1, 510);
  EXPECT_EQ(El(1, t).X1, 10);
}

// Far and near ends: the per-kind rules.
TEST_F(ArrowKeys, ShiftAndAltReshapeTheSingleSelection) {
  struct Case {
    int kind;
    std::array<int, 4> box;
    void (*key)(int, int);
    int direction;
    std::array<int, 4> after;
  };
  const Case cases[] = {
      {3, {3000, 1000, 1000, 2000}, NudgeSelectionFarEnd, 1, {1000, 1000, 3010, 2000}},  // ordered, then wider
      {1, {1000, 0, 1000, 500}, NudgeSelectionFarEnd, 1, {1000, 0, 1000, 500}},        // a vertical line
      {1, {1000, 0, 1000, 500}, NudgeSelectionFarEnd, 3, {1000, 0, 1000, 510}},
      {3, {1000, 1000, 3000, 2000}, NudgeSelectionNearEnd, 1, {1010, 1000, 3000, 2000}},
      {10, {1000, 1000, 2000, 2000}, NudgeSelectionFarEnd, 3, {1010, 1010, 1990, 1990}},
      {10, {1000, 1000, 2000, 2000}, NudgeSelectionNearEnd, 4, {990, 990, 2010, 2010}},
      {44, {1000, 1000, 2000, 2000}, NudgeSelectionNearEnd, 2, {990, 1000, 1990, 2000}},
  };
  for (const Case& c : cases) {
    SetUp();
    const int e = Pick(Add(1, c.kind, c.box[0], c.box[1], c.box[2], c.box[3]));
    c.key(1, c.direction);
    CloseArrowKeyRun();
    const freedata::FreeDataElement& x = El(1, e);
    EXPECT_EQ((std::array<int, 4>{x.X1, x.Y1, x.X2, x.Y2}), c.after) << "kind " << c.kind;
    EXPECT_EQ(Ops(), (std::vector<int>{undo::OpElementBefore, undo::OpElementAfter})) << "kind " << c.kind;
    TearDown();
  }
  SetUp();
}

TEST_F(ArrowKeys, AnArcTurnsItsStartPointADegreeAPressOnTheCircle) {
  const int a = Pick(Add(1, 15, 0, 0, 2000, 2000));
  El(1, a).Param1 = 2000, El(1, a).Param2 = 1000;  // at 0 degrees
  El(1, a).Param3 = 1000, El(1, a).Param4 = 0;     // at 90 degrees
  Press(NudgeSelectionFarEnd, 3, 4);
  const double ang = std::atan2(1000.0 - El(1, a).Param2, El(1, a).Param1 - 1000.0) * 180 / 3.14159265358979;
  EXPECT_NEAR(ang, 4.0, 0.2);
  EXPECT_NEAR(std::hypot(El(1, a).Param1 - 1000.0, El(1, a).Param2 - 1000.0), 1000.0, 1.0);
  EXPECT_EQ(El(1, a).Param3, 1000);
  // Growing the circle keeps the directions of both points.
  NudgeSelectionFarEnd(1, 1);
  EXPECT_EQ(El(1, a).X2, 2010);
  EXPECT_EQ(El(1, a).Param3, 1000);
  EXPECT_EQ(El(1, a).Param4, -20);  // at the new radius and a step beyond
  CloseArrowKeyRun();
  EXPECT_EQ(Ops(), (std::vector<int>{undo::OpElementBefore, undo::OpElementAfter}));
}

TEST_F(ArrowKeys, AnEllipticArcEndPointWalksPastTheLeftEndIntoTheLowerHalf) {
  const int a = Pick(Add(1, 23, 0, 0, 2000, 1000));
  El(1, a).Param3 = 60, El(1, a).Param4 = 500 - 171;  // near the left end, upper half
  for (int k = 0; k < 12; ++k) NudgeSelectionNearEnd(1, 3);
  EXPECT_GT(El(1, a).Param4, 500);  // below the centre now
  EXPECT_GT(El(1, a).Param3, 0);
  const double q = (El(1, a).Param3 - 1000.0) / 1000.0, r = (El(1, a).Param4 - 500.0) / 500.0;
  EXPECT_NEAR(q * q + r * r, 1.0, 0.02);
}

TEST_F(ArrowKeys, ReshapeNeedsOneElementThatIsNoChain) {
  Add(1, 3, 0, 0, 100, 100, 1);
  Add(1, 3, 200, 0, 300, 100, 1);
  freeinput::Free.SelectedCount = 2;
  NudgeSelectionFarEnd(1, 1);
  EXPECT_TRUE(Ops().empty());
  SetUp();
  const int p = AddChain(1, 7, {{0, 0}, {100, 0}}, 1);
  Pick(p);
  NudgeSelectionNearEnd(1, 1);
  EXPECT_TRUE(Ops().empty());
  const int r = Pick(Add(1, 39, 0, 0, 1000, 500));
  El(1, r).Param5 = 90;
  NudgeSelectionFarEnd(1, 1);
  EXPECT_EQ(El(1, r).X2, 1000);  // cos 90 degrees is 0
}

// A run that first moves the element and then reshapes it, or moves
// several after one, is still one undo step that takes everything back.
TEST_F(ArrowKeys, ARunOfMixedKeysIsOneUndoStep) {
  const int r = Pick(Add(1, 3, 1000, 1000, 3000, 2000));
  const int o = Add(1, 3, 5000, 5000, 6000, 6000);
  const auto before = Snapshot(1);
  NudgeSelection(1, 1);
  NudgeSelectionFarEnd(1, 1);
  El(1, o).State = 1;  // a second element joins the selection before the key-up
  freeinput::Free.SelectedCount = 2;
  freeedit::Edit.LastPickedElement = 0;
  NudgeSelection(1, 3);
  CloseArrowKeyRun();
  EXPECT_EQ(El(1, r).X1, 1010);
  EXPECT_EQ(El(1, r).X2, 3020);
  EXPECT_EQ(El(1, o).Y1, 5010);
  EXPECT_TRUE(OneGroup());
  undo::UndoStep();
  ExpectSameShapes(1, before);
  EXPECT_EQ(H().UndoTop, 1);
  undo::RedoStep();
  EXPECT_EQ(El(1, r).X2, 3020);
  EXPECT_EQ(El(1, o).Y1, 5010);
}

}  // namespace

namespace {

// A history emptied while a key is held (a sheet switch) gets no lone
// record after the change at the key-up.
TEST_F(ArrangeModel, AKeyUpAfterTheHistoryWasEmptiedRecordsNothing) {
  const int r = Add(1, 3, 1000, 1000, 3000, 2000, 1);
  freeedit::Edit.LastPickedElement = r;
  freeinput::Free.SelectedCount = 1;
  freearrange::NudgeSelection(1, 1);
  undo::ResetUndoHistory();
  freearrange::CloseArrowKeyRun();
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_FALSE(freearrange::Run.Open);
}

}  // namespace
