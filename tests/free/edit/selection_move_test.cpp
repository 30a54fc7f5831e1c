// The drop of a selection: the shift of each kind, moves and copies within
// a window with their undo records, groups, walls and limits, and the
// transfer into another window at another drawing scale.
#include "edit_fixture.h"
#include "free/edit/element_kinds.h"
#include "free/edit/element_shift.h"
#include "free/edit/groups.h"
#include "free/edit/move_offset.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_move.h"
#include "free/geometry/snap_state.h"
#include "model/text_table.h"
#include "free/edit/undo_replay.h"

namespace {

using freeedit::ShiftElement;
using freeedit::ShiftRules;

class Shift : public EditModel {};

// Each case fills words 0 to 10 of one record, shifts it in place and compares all eleven, so a
// word that must not move is checked as strictly as one that must. The offsets differ (1000 and
// 500), so an x word shifted by the y offset shows up.
TEST_F(Shift, PlainShiftMovesEveryCoordinateWordOfTheKind) {
  struct Case {
    const char* what;
    int kind;
    std::array<int, 11> before;  // words 0 .. 10
    std::array<int, 11> after;
  };
  const int d = 1000, e = 500;  // the offset (dx, dy)
  // Words 0 to 3 are X1, Y1, X2, Y2, words 4 to 7 Param1 to Param4, word 8 LineStyle and word 10
  // Param5. What a word holds depends on the kind: word 3 is a y for a line but the measured value
  // 4321 for kind 79, and for kind 7 words 2 and 3 are a point only when word 6 is 2.
  const Case cases[] = {
      {"line", 2, {0, 0, 100, 100, 0, 0, 0, 0, 0, 0, 0}, {d, e, 100 + d, 100 + e, 0, 0, 0, 0, 0, 0, 0}},
      {"triangle's third point", 43, {0, 0, 100, 0, 50, 80, 0, 0, 0, 0, 0}, {d, e, 100 + d, e, 50 + d, 80 + e, 0, 0, 0, 0, 0}},
      {"arc end points", 15, {0, 0, 200, 200, 200, 100, 100, 0, 0, 0, 0},
       {d, e, 200 + d, 200 + e, 200 + d, 100 + e, 100 + d, e, 0, 0, 0}},
      {"aligned dimension's text point", 76, {0, 0, 100, 0, 50, 30, 7, 0, 40, 0, 60},
       {d, e, 100 + d, e, 50 + d, 30 + e, 7, 0, 40 + e, 0, 60 + d}},
      {"radius dimension keeps its value", 79, {0, 0, 100, 4321, 10, 20, 30, 0, 0, 0, 0},
       {d, e, 100 + d, 4321, 10 + d, 20 + e, 30 + d, 0, 0, 0, 0}},
      {"hexagon's x follows x2", 46, {0, 0, 100, 100, 100, 50, 0, 0, 0, 0, 0},
       {d, e, 100 + d, 100 + e, 100 + d, 50 + e, 0, 0, 0, 0, 0}},
      {"vertex without closing point keeps words 2 and 3", 7, {10, 20, 3, 4, 1, 3, 0, 0, 0, 0, 0},
       {10 + d, 20 + e, 3, 4, 1, 3, 0, 0, 0, 0, 0}},
      {"closing point moves with its record", 7, {10, 20, 30, 40, 3, 5, 2, 0, 0, 0, 0},
       {10 + d, 20 + e, 30 + d, 40 + e, 3, 5, 2, 0, 0, 0, 0}},
      {"turned ellipse keeps words 4 to 7", 27, {0, 0, 100, 50, 11, 12, 13, 14, 0, 0, 30},
       {d, e, 100 + d, 50 + e, 11, 12, 13, 14, 0, 0, 30}},
  };
  for (const Case& c : cases) {
    // A count of 1 leaves just element 0, so each case is added at index 1 again and no record of
    // the case before takes part.
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int i = Add(1, c.kind, 0, 0, 0, 0, 1);
    for (int w = 0; w <= 10; ++w) El(1, i).Word(w) = c.before[static_cast<size_t>(w)];
    // Source and destination are the same index here, which shifts the record in place; default
    // rules mean no held axis, no stretch and no copy.
    ShiftElement(1, i, i, d, e, ShiftRules{});
    std::array<int, 11> got{};
    for (int w = 0; w <= 10; ++w) got[static_cast<size_t>(w)] = El(1, i).Word(w);
    EXPECT_EQ(got, c.after) << c.what;
  }
}

TEST_F(Shift, HeldToAnAxisAndStretchedAtOneSide) {
  ShiftRules held;
  // Axis 0 keeps the x part of the offset and drops the y part: with (1000, 700) the box goes from
  // x 0..100 to 1000..1100 and its y stays 0..100. The extra points of the arc and the dimension
  // must obey the same rule, or they would come away from their figure.
  held.axisHeld = true;
  held.axis = 0;
  const int r = Add(1, 3, 0, 0, 100, 100, 1);
  const int arc = Add(1, 15, 0, 0, 200, 200, 1);
  El(1, arc).Param1 = 200;
  El(1, arc).Param2 = 100;
  const int dim = Add(1, 76, 0, 0, 100, 0, 1);
  El(1, dim).Param5 = 60;
  El(1, dim).LineStyle = 40;
  for (int i : {r, arc, dim}) ShiftElement(1, i, i, 1000, 700, held);
  EXPECT_EQ((std::array{El(1, r).X1, El(1, r).Y1, El(1, r).X2, El(1, r).Y2}), (std::array{1000, 0, 1100, 100}));
  EXPECT_EQ((std::array{El(1, arc).Param1, El(1, arc).Param2}), (std::array{1200, 100}));
  // The text point of a dimension stays on the axis with the rest.
  EXPECT_EQ((std::array{El(1, dim).Param5, El(1, dim).LineStyle}), (std::array{1060, 40}));

  // Stretching decides for each end. Past the window's right edge at x = 1000 an end moves and an
  // end inside stays, so 500..1500 becomes 500..2700 with an offset of 1200. A line with both ends
  // past the edge moves whole, and so does one lying entirely inside, 200..800 to 1400..2000.
  ShiftRules right;
  right.stretch = true;
  right.axis = 0;
  right.window = {0, 1000, 0, 1000};  // min x, max x, min y, max y
  // The drawing scale is needed because stretching a dimension changes its length, so its value
  // has to be worked out again.
  right.scaleNum = 1;
  right.scaleDen = 100;
  const int crossing = Add(1, 1, 500, 500, 1500, 500, 1);
  const int vertical = Add(1, 1, 1500, 100, 1500, 900, 1);
  const int inside = Add(1, 1, 200, 400, 800, 400, 1);
  const int dim70 = Add(1, 70, 500, 600, 1500, 600, 1);
  for (int i : {crossing, vertical, inside, dim70}) ShiftElement(1, i, i, 1200, 0, right);
  EXPECT_EQ((std::array{El(1, crossing).X1, El(1, crossing).X2}), (std::array{500, 2700}));
  EXPECT_EQ((std::array{El(1, vertical).X1, El(1, vertical).X2}), (std::array{2700, 2700}));
  EXPECT_EQ((std::array{El(1, inside).X1, El(1, inside).X2}), (std::array{1400, 2000}));
  // The dimension's far end goes from 1500 to 2700, which leaves 2700 - 500 = 2200 units; with
  // 1200 units to a value of 1000 this gives 2200 x 1000 / 1200 = 1833.
  EXPECT_EQ(El(1, dim70).Param3, 1833);  // 2200 units at 1/100: 183.3 mm, whole millimetres

  ShiftRules left = right;
  // Axis 1 stretches at the left side of the same window: the end at -500 lies before min x = 0
  // and goes to -800, while the end at 500 stays.
  left.axis = 1;
  const int leftCrossing = Add(1, 1, -500, 500, 500, 500, 1);
  ShiftElement(1, leftCrossing, leftCrossing, -300, 0, left);
  EXPECT_EQ((std::array{El(1, leftCrossing).X1, El(1, leftCrossing).X2}), (std::array{-800, 500}));
}

TEST_F(Shift, AClosedRegionRunMovesWholeOnceAndItsCopyRecordsEachByThemselves) {
  const int head = Add(1, 180, 100, 100, 50, 50, 1);
  El(1, head).Param1 = 150;
  El(1, head).Param2 = 150;
  // The head's Param5 is the number of records in the run with the head included: 180, 181 and 182
  // make 3. Only the head is selected; the other two move because they belong to its run.
  El(1, head).Param5 = 3;
  const int a = Add(1, 181, 10, 20, 30, 40);
  El(1, a).Param1 = 50;
  // A pair whose second word is 0 counts as unused, so Param1 stays 50 although it is not 0.
  // Shifting it would turn an empty pair into a point of the outline.
  El(1, a).Param2 = 0;  // an empty pair
  const int b = Add(1, 182, 70, 80, 0, 0);
  ShiftRules plain;
  const freeedit::ShiftResult r = ShiftElement(1, head, head, 5, 7, plain);
  // The returned end is one past the last record of the run. A caller walking the elements has to
  // go on from there, or the records already moved with the head would be visited again.
  EXPECT_EQ(r.runEnd, b + 1);
  EXPECT_EQ((std::array{El(1, head).X1, El(1, head).Y1, El(1, head).X2, El(1, head).Param2}),
            (std::array{105, 107, 55, 157}));
  EXPECT_EQ((std::array{El(1, a).X1, El(1, a).Y2, El(1, a).Param1, El(1, a).Param2}), (std::array{15, 47, 50, 0}));
  EXPECT_EQ((std::array{El(1, b).X1, El(1, b).X2}), (std::array{75, 0}));

  // A copy held to the x axis moves its records along x only, like the ghost.
  ShiftRules held;
  // With the copy rule one call handles one record: it reads element a and writes the shifted
  // words to t. Record a was moved to (15, 27) and (35, 47) above, so only its x words gain 100 in
  // t.
  held.copy = true;
  held.axisHeld = true;
  held.axis = 0;
  const int t = Add(1, 181, 0, 0, 0, 0);
  El(1, t) = El(1, a);
  ShiftElement(1, a, t, 100, 100, held);
  EXPECT_EQ((std::array{El(1, t).X1, El(1, t).Y1, El(1, t).X2, El(1, t).Y2}), (std::array{115, 27, 135, 47}));
}

class SelectionMove : public EditModel {
 protected:
  // Prepares a drop the way the move command leaves it: source and target windows, the start point
  // in world units and the bounds of the selection. The tests call it after the elements are added
  // and selected, since the bounds are taken from them.
  void Start(int source, int target, int fromX, int fromY) {
    freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
    mv.SourceSurface = source;
    mv.TargetSurface = target;
    mv.FromX = fromX;
    mv.FromY = fromY;
    freeedit::SelectionBounds(source, 0);
  }
  // Undo records start at index 1 and UndoTop is the next free one, so the loop stops before it.
  std::vector<int> Ops(int from = 1) {
    std::vector<int> v;
    for (int i = from; i < H().UndoTop; ++i) v.push_back(Rec(i).Op);
    return v;
  }
  // Starts at 1 because element 0 is the print range and not a drawn element.
  std::vector<int> X1s(int s) {
    std::vector<int> v;
    for (int i = 1; i < Count(s); ++i) v.push_back(El(s, i).X1);
    return v;
  }
};

TEST_F(SelectionMove, NineElementsAreRecordedOneByOneTenBySnapshotsAndUndoPutsThemBack) {
  // The two sizes lie on either side of the switch: up to nine elements get a before and after
  // record each, from ten on one pair of snapshots holds the whole state. Undo and redo must give
  // the same result both ways.
  for (const int n : {9, 10}) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    undo::ResetUndoHistory();
    for (int k = 0; k < n; ++k) Add(1, 2, k * 100, 0, k * 100 + 50, 50, 1);
    const std::vector<int> before = X1s(1);
    Start(1, 1, 0, 0);
    freeedit::MoveCopySelection(1, 120, 30);  // world (1200, 300)
    std::vector<int> moved = before;
    for (int& x : moved) x += 1200;
    EXPECT_EQ(X1s(1), moved) << n;
    if (n == 9) {
      std::vector<int> want;
      for (int k = 0; k < 9; ++k) want.insert(want.end(), {undo::OpElementBefore, undo::OpElementAfter});
      EXPECT_EQ(Ops(), want);
    } else {
      EXPECT_EQ(Ops(), (std::vector<int>{undo::OpSnapBefore, undo::OpSnapAfter}));
    }
    // Records that share a GroupId are undone together. Without it a single UndoStep would put
    // back only part of the eighteen records of the nine-element move.
    EXPECT_EQ(Rec(1).GroupId, Rec(H().UndoTop - 1).GroupId);
    undo::UndoStep();
    EXPECT_EQ(X1s(1), before) << n;
    undo::RedoStep();
    EXPECT_EQ(X1s(1), moved) << n;
  }
}

TEST_F(SelectionMove, GridSnapCorrectionAndTheViewOriginDecideTheOffset) {
  sheets::View(1).OriginX = 333;  // after a zoom at a point: not a whole block
  sheets::View(1).OriginY = 77;
  // The scroll column must have no influence: the expected offsets below contain the view origin
  // but no term for it.
  sheets::View(1).ScrollColumn = 5;
  freegeom::Snap.GridSnapOn = 1;
  freeinput::Free.GridSnapCorrectionX = 30;
  freeinput::Free.GridSnapCorrectionY = -20;
  const int e = Add(1, 3, 1000, 1000, 2000, 2000, 1);
  Start(1, 1, 1000, 1000);
  freeedit::MoveCopySelection(1, 100, 100);
  // (100 x 10 + 333) - 1000 - 30 and (100 x 10 + 77) - 1000 + 20.
  EXPECT_EQ((std::array{El(1, e).X1, El(1, e).Y1}), (std::array{1000 + 303, 1000 + 97}));
  // The ghost draws the landed point at the pixel the drop computes.
  freeedit::MoveOffset o = freeedit::DropOffset(1, 100, 100, 1000, 1000, 1.0, true);
  // Undoes the drop's arithmetic: x lands at 1303, and (1303 - 333) / 10 is pixel 97. Ghost and
  // drop have to agree here, or the element would jump when the button is released.
  EXPECT_EQ(freeedit::LandedPixelX(1, o, 1000), (El(1, e).X1 - 333) / 10);
}

TEST_F(SelectionMove, CopiesOfGroupedElementsBecomeOneGroup) {
  // The fields are the box (min x, min y, max x, max y), the corner, the state and the chain of
  // three-digit group numbers. Numbers 2 and 3 are taken and 1 is free, so the copies' new group
  // gets number 1.
  Grp(2, 1) = {0, 0, 100, 100, 100, 0, 1, "002"};
  Grp(3, 1) = {500, 0, 600, 100, 600, 0, 1, "003"};
  const int a = Add(1, 2, 0, 0, 100, 100, 2);
  const int b = Add(1, 2, 50, 0, 100, 100, 2);
  const int c = Add(1, 2, 500, 0, 600, 100, 2);
  const int loose = Add(1, 2, 900, 0, 950, 50, 1);
  El(1, a).GroupNo = El(1, b).GroupNo = 2;
  El(1, c).GroupNo = 3;
  app::Commands.CopyMode = 1;
  Start(1, 1, 0, 0);
  freeedit::MoveCopySelection(1, 0, 200);
  // Element 0, four originals and four copies make 9. The copies stand at 5 to 8 in the order of
  // their originals, so 8 is the copy of the loose line.
  ASSERT_EQ(Count(1), 9);
  EXPECT_EQ(Grp(1, 1).Chain, "001");
  EXPECT_EQ(Grp(1, 1).State, 1);
  // The selection passes from the originals to the copies, so the old group is no longer selected.
  EXPECT_EQ(Grp(2, 1).State, 0);
  int inNew = 0;
  for (int i = 5; i <= 8; ++i) {
    EXPECT_EQ(El(1, i).State, 1) << i;
    EXPECT_EQ(El(1, i).Y1, 2000) << i;
    inNew += El(1, i).GroupNo == 1;
  }
  EXPECT_EQ(inNew, 3);
  EXPECT_EQ(El(1, 8).GroupNo, 0);  // the loose element's copy
  EXPECT_EQ(El(1, loose).State, 0);
  EXPECT_EQ(app::Commands.CopyMode, 0);  // one copy only
  // One undo step takes the copies and their group away.
  undo::UndoStep();
  EXPECT_EQ(Count(1), 5);
  EXPECT_EQ(Grp(1, 1).Chain, "");
}

TEST_F(SelectionMove, ContinuousCopyGoesOnFromEachDrop) {
  const int e = Add(1, 2, 0, 0, 100, 0, 1);
  app::Commands.RepeatCopyMode = 1;
  Start(1, 1, 0, 0);
  // Each drop becomes the start of the next one and its copy the new selection. The second click
  // at 240 pixels therefore moves by 2400 - 1200 = 1200; measured from the first start it would
  // put the copy at 3600 instead of 2400.
  for (int k = 1; k <= 3; ++k) freeedit::MoveCopySelection(1, 120 * k, 0);
  EXPECT_EQ(X1s(1), (std::vector<int>{0, 1200, 2400, 3600}));
  EXPECT_EQ(El(1, e).State, 0);
  EXPECT_EQ(El(1, 4).State, 1);  // the last copy is the selection
}

TEST_F(SelectionMove, ACopyThatDoesNotFitIsRefusedAsAWhole) {
  for (int k = 0; k < 3; ++k) Add(1, 2, k, 0, k, 0, 1);
  freedata::FreeDataStore.ElementCount[1] = kMax - 2;  // room for two more
  // Fills the last three rows with copies of element 1, which is selected, so six elements are
  // selected in all while only two rows are free.
  for (int i = kMax - 5; i < kMax - 2; ++i) El(1, i) = El(1, 1);
  for (int i = 4; i < kMax - 5; ++i) El(1, i).State = 0;
  app::Commands.CopyMode = 1;
  Start(1, 1, 0, 0);
  // Kept to show that a refusal leaves no undo record behind, since an empty step would cost the
  // user one undo.
  const int top = H().UndoTop;
  freeedit::MoveCopySelection(1, 10, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QString::fromUtf8("上限")));
  EXPECT_EQ(Count(1), kMax - 2);
  EXPECT_EQ(H().UndoTop, top);
  EXPECT_EQ(El(1, kMax - 1).Kind, 0);  // nothing written past the count

  // No free text slot: the copy of a text is refused too.
  freedata::FreeDataStore.ElementCount[1] = 1;
  const int t = Add(1, 51, 0, 0, 100, 100, 1);
  El(1, t).Param1 = 1;
  for (int slot = 1; slot <= freedata::LastTextSlot; ++slot) freedata::TextTable.Used(slot, 1) = 1;
  messages.clear();
  app::Commands.CopyMode = 1;  // the refused copy used up the copy command
  Start(1, 1, 0, 0);
  freeedit::MoveCopySelection(1, 10, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Count(1), 2);
}

// A copied wall is inserted at index 1 and not appended, which pushes every other row down by one.
// Undo therefore has to restore the order of the rows as well as remove the copy.
TEST_F(SelectionMove, CopiedWallsGoFirstAndUndoGivesEveryRowBack) {
  Add(1, 3, 0, 0, 100, 100, 0);
  Add(1, 3, 200, 0, 300, 100, 0);
  const int wall = Add(1, 2, 0, 500, 1000, 500, 1);
  // A line (kind 2) with Param1 = 1 is a wall.
  El(1, wall).Param1 = 1;
  const std::vector<int> before = X1s(1);
  app::Commands.CopyMode = 1;
  Start(1, 1, 0, 0);
  freeedit::MoveCopySelection(1, 0, 100);
  ASSERT_EQ(Count(1), 5);
  EXPECT_TRUE(freeedit::IsWall(El(1, 1)));
  EXPECT_EQ(El(1, 1).Y1, 1500);
  EXPECT_EQ(El(1, 2).X1, 0);
  EXPECT_EQ(El(1, 4).Y1, 500);  // the original wall, one row down
  undo::UndoStep();
  EXPECT_EQ(Count(1), 4);
  EXPECT_EQ(X1s(1), before);
  EXPECT_EQ(El(1, 3).Y1, 500);
}

TEST_F(SelectionMove, GroupBoxesFollowAMoveWithTheirNestedGroups) {
  Grp(7, 1) = {0, 0, 100, 100, 100, 0, 1, "007"};
  // The chain names the group itself and then the one around it: 005 lies inside 007. Group 5 is
  // not selected, yet its box has to follow because its chain contains the moved group.
  Grp(5, 1) = {0, 0, 50, 50, 50, 0, 0, "005007"};
  El(1, Add(1, 2, 0, 0, 100, 100, 2)).GroupNo = 7;
  El(1, Add(1, 2, 0, 0, 50, 50, 2)).GroupNo = 5;
  Start(1, 1, 0, 0);
  const std::vector<Mark> marks = MarksDrawn(1, [] { freeedit::MoveCopySelection(1, 10, 20); });
  EXPECT_EQ((std::array{Grp(7, 1).MinX, Grp(7, 1).MinY, Grp(7, 1).CornerX}), (std::array{100, 200, 200}));
  EXPECT_EQ((std::array{Grp(5, 1).MaxX, Grp(5, 1).MaxY}), (std::array{150, 250}));
  EXPECT_EQ(marks.size(), 8u);  // the outer group's marks off and on again
  undo::UndoStep();
  EXPECT_EQ((std::array{Grp(7, 1).MinX, Grp(5, 1).MaxX}), (std::array{0, 50}));
}

class Transfer : public SelectionMove {};

// Lengths are scaled about the start point, which lands on the click. With a start at (1000, 0)
// and a drop at (5000, 5000), x = 2000 becomes 5000 + 1000 x 2 = 7000 and y = 2000 becomes 5000 +
// 2000 x 2 = 9000. The corner sizes of the rounded box double too.
TEST_F(Transfer, ArrivesScaledAndTheMoveLeavesTheSourceInTwoUndoSteps) {
  // Window 1 at 1/100, window 2 at 1/50: the factor is 0.5, lengths double.
  for (int k = 0; k < 3; ++k) Add(1, 2, 1000, k * 1000, 2000, k * 1000);
  for (int i = 1; i <= 3; ++i) El(1, i).State = 1;
  const int rounded = Add(1, 4, 1000, 0, 1600, 400, 1);
  El(1, rounded).Param1 = 100;
  El(1, rounded).Param2 = 50;
  sheets::Doc(2).ScaleDenominator = 50;
  Start(1, 2, 1000, 0);
  freeedit::MoveCopySelection(2, 500, 500);  // world (5000, 5000) in window 2
  ASSERT_EQ(Count(2), 5);
  EXPECT_EQ((std::array{El(2, 1).X1, El(2, 1).Y1, El(2, 1).X2}), (std::array{5000, 5000, 7000}));
  EXPECT_EQ((std::array{El(2, 3).Y1, El(2, 3).Y2}), (std::array{9000, 9000}));
  EXPECT_EQ((std::array{El(2, 4).Param1, El(2, 4).Param2}), (std::array{200, 100}));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(El(2, i).State, 0);
    // Moved elements stay in the source as records with a negative state, so undo can bring them
    // back by restoring the state.
    EXPECT_LT(El(1, i).State, 0) << i;
  }
  EXPECT_EQ(H().UndoTop, 3);  // one record for the arrivals, one for the deletion
  EXPECT_NE(Rec(1).GroupId, Rec(2).GroupId);
  // The first undo takes back the deletion alone, so the elements exist in both windows until the
  // second one removes the arrivals.
  undo::UndoStep();
  EXPECT_EQ(El(1, 1).State, 0);
  EXPECT_EQ(Count(2), 5);
  undo::UndoStep();
  EXPECT_EQ(Count(2), 1);
}

TEST_F(Transfer, SameDrawingDoesNothingFillsStayAndTextsNeedASlot) {
  Add(1, 2, 0, 0, 10, 10, 1);
  // Two windows with the same file name count as one drawing. The drop then changes nothing, and
  // the element even stays selected.
  sheets::Doc(2).FileName = sheets::Doc(1).FileName;
  Start(1, 2, 0, 0);
  freeedit::MoveCopySelection(2, 10, 10);
  EXPECT_EQ(Count(2), 1);
  EXPECT_EQ(El(1, 1).State, 1);

  sheets::Doc(2).FileName = "other.kv2";
  for (int k = 0; k < 2; ++k) {
    const int h = Add(1, 180, 10, 10, 0, 0, 1);
    // A run of one record, the head alone, so each fill gives one warning.
    El(1, h).Param5 = 1;
  }
  const int ole = Add(1, 85, 0, 0, 10, 10, 1);
  app::Commands.CopyMode = 1;
  Start(1, 2, 0, 0);
  freeedit::MoveCopySelection(2, 10, 10);
  EXPECT_EQ(messages.size(), 2u);  // one warning per fill
  EXPECT_EQ(Count(2), 2);          // only the line
  // Elements that are not carried over are deselected as well, although no copy of them was made.
  EXPECT_EQ(El(1, ole).State, 0);
  EXPECT_EQ(El(1, 2).State, 0);

  // A text needs a free slot in the target: none, so nothing goes over.
  messages.clear();
  const int t = Add(1, 51, 0, 0, 10, 10, 1);
  El(1, t).Param1 = 3;
  // The second index of Used is the window: here the slots of target window 2 are taken, as the
  // text would arrive there.
  for (int slot = 1; slot <= freedata::LastTextSlot; ++slot) freedata::TextTable.Used(slot, 2) = 1;
  Start(1, 2, 0, 0);
  freeedit::MoveCopySelection(2, 10, 10);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Count(2), 2);
}

TEST_F(Transfer, ACopiedTableGetsItsOwnArraysAndATurnedEllipseKeepsItsWords) {
  tables::Tables.NextTableIndex = 4;
  tables::TableModel.Ensure(3).Resize(2, 2);
  tables::TableModel.At(3).Cell(1, 1).CellText = "a";
  const int table = Add(1, 3, 0, 0, 2400, 1200, 1);
  El(1, table).Param1 = 200002;
  El(1, table).Param2 = 3;
  const int ellipse = Add(1, 27, 0, 0, 100, 50, 1);
  El(1, ellipse).Param1 = 11;
  El(1, ellipse).Param4 = 14;
  app::Commands.CopyMode = 1;
  Start(1, 2, 0, 0);
  freeedit::MoveCopySelection(2, 100, 0);
  ASSERT_EQ(Count(2), 3);
  // The copy takes the next table index, 4, in place of the source's 3. Sharing index 3 would make
  // an edit in one window change the table in the other.
  EXPECT_EQ(El(2, 1).Param2, 4);
  EXPECT_EQ(tables::TableModel.At(4).Cell(1, 1).CellText, "a");
  // Changing the copy's cell and reading the source's again proves that the cell contents were
  // duplicated and not just the index.
  tables::TableModel.At(4).Cell(1, 1).CellText = "b";
  EXPECT_EQ(tables::TableModel.At(3).Cell(1, 1).CellText, "a");
  EXPECT_EQ((std::array{El(2, 2).Param1, El(2, 2).Param4}), (std::array{11, 14}));
  // With no table index left, the copy is refused.
  tables::Tables.NextTableIndex = 65534;
  Start(1, 2, 0, 0);
  freeedit::MoveCopySelection(2, 100, 0);
  EXPECT_EQ(Count(2), 3);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
