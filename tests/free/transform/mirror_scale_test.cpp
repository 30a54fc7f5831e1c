// Mirroring, scaling, the fitting flips and the drawing-order swap: element
// words before and after, group boxes, refused commands and undo.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "free/edit/edit_fixture.h"
#include "model/free_edit_state.h"
#include "free/geometry/snap_state.h"
#include "free/transform/draw_order.h"
#include "free/transform/mirror.h"
#include "free/transform/scale.h"
#include "free/edit/undo_replay.h"

namespace {

// Copies words 0 to 11 of an element, so a test can hold the state from before a command and
// compare it with a single EXPECT_EQ; the element itself is changed in place.
std::array<int, 12> Words(const freedata::FreeDataElement& e) {
  std::array<int, 12> w{};
  for (int i = 0; i < 12; ++i) w[static_cast<size_t>(i)] = e.Word(i);
  return w;
}
// Words 0 to 7 are the two corners followed by Param1 to Param4, the same order in which Sel takes
// them. Param5 is not among them and has to be checked on its own.
std::array<int, 8> First8(const freedata::FreeDataElement& e) {
  std::array<int, 8> w{};
  for (int i = 0; i < 8; ++i) w[static_cast<size_t>(i)] = e.Word(i);
  return w;
}

class Transform : public EditModel {
 protected:
  // Adds an element to surface 1 and returns its index. State 1 makes it selected, which the
  // commands under test need; pass 10 for a locked element.
  int Sel(int kind, std::array<int, 8> w, int w10 = 0, int state = 1) {
    const int i = Add(1, kind, w[0], w[1], w[2], w[3], state);
    El(1, i).Param1 = w[4];
    El(1, i).Param2 = w[5];
    El(1, i).Param3 = w[6];
    El(1, i).Param4 = w[7];
    El(1, i).Param5 = w10;
    return i;
  }
};

// Mode 0 mirrors left to right, mode 1 top to bottom. The w10 values go into and come out of
// Param5, which holds the angle of the turned kinds.
struct MirrorCase {
  const char* name;
  int kind, mode;
  std::array<int, 8> before;
  int w10;
  std::array<int, 8> after;
  int w10After;
};

// With this box a left-right mirror takes x to 300 - x, and a top-bottom one takes y to 100 - y.
// The plain line keeps its point order, so 0 and 100 become 300 and 200; the rectangle gets its
// corners put back in order as 200 and 300. The arc's end points (100, 50) and (50, 0) mirror to
// (200, 50) and (250, 0) and then trade places. An angle of 30 becomes 330 top to bottom, and 0
// becomes 180 left to right.
TEST_F(Transform, MirrorFollowsTheRuleOfEachKindAboutTheBoxCentreLine) {
  // A frame line from (0, 0) to (300, 100) sets the box: mirror lines x = 150, y = 50.
  const MirrorCase cases[] = {
      {"line left-right", 2, 0, {0, 0, 100, 50, 0, 0, 0, 0}, 0, {300, 0, 200, 50, 0, 0, 0, 0}, 0},
      {"line top-bottom", 2, 1, {0, 0, 100, 50, 0, 0, 0, 0}, 0, {0, 100, 100, 50, 0, 0, 0, 0}, 0},
      {"rectangle keeps its first corner left", 3, 0, {0, 0, 100, 50, 0, 0, 0, 0}, 0, {200, 0, 300, 50, 0, 0, 0, 0}, 0},
      {"table as a rectangle", 3, 0, {0, 0, 100, 50, 300004, 0, 0, 0}, 0, {200, 0, 300, 50, 300004, 0, 0, 0}, 0},
      {"arc ends exchange", 15, 0, {0, 0, 100, 100, 100, 50, 50, 0}, 0, {200, 0, 300, 100, 250, 0, 200, 50}, 0},
      {"rotated ellipse", 27, 1, {0, 0, 100, 50, 0, 0, 0, 0}, 30, {0, 100, 100, 50, 0, 0, 0, 0}, 330},
      {"image flip state", 99, 0, {0, 0, 100, 50, 0, 0, 20, 0}, 0, {0, 0, 100, 50, 0, 0, 21, 0}, 0},
      {"image flip state top-bottom", 99, 1, {0, 0, 100, 50, 0, 0, 21, 0}, 0, {0, 0, 100, 50, 0, 0, 23, 0}, 0},
      {"cylinder orientation", 42, 0, {0, 0, 100, 50, 10, 10, 2, 0}, 0, {300, 0, 200, 50, 290, 10, 3, 0}, 0},
      {"character stays", 50, 0, {0, 0, 240, 400, 0, 65, 0, 0}, 0, {0, 0, 240, 400, 0, 65, 0, 0}, 0},
      {"turned rectangle", 63, 0, {0, 0, 100, 50, 0, 0, 0, 0}, 0, {200, 0, 300, 50, 0, 0, 0, 0}, 180},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on an empty surface, because selected elements left from the previous case
    // would widen the box and move the mirror lines.
    SetUp();
    Sel(2, {0, 0, 300, 100, 0, 0, 0, 0});
    const int i = Sel(c.kind, c.before, c.w10);
    freetransform::MirrorSelection(1, c.mode);
    EXPECT_EQ(First8(El(1, i)), c.after);
    EXPECT_EQ(El(1, i).Param5, c.w10After);
    EXPECT_TRUE(sheets::Doc(1).Modified);
    TearDown();
  }
}

TEST_F(Transform, MirrorOfAChainUndoesToTheShapeBeforeTheCommand) {
  // Fewer than ten selected: element records, a copy of every vertex as it was.
  const int cloud = AddChain(1, 9, {{0, 0}, {100, 0}, {200, 50}, {300, 0}, {400, 100}}, 1);
  // Taken before the command, since the undo check at the end needs the original words of every
  // vertex.
  std::vector<std::array<int, 12>> before;
  for (int v = 0; v < 5; ++v) before.push_back(Words(El(1, cloud + v)));
  freetransform::MirrorSelection(1, 0);
  // Box 0 .. 400 (a chain vertex widens the box by a block each side): the
  // points mirror about x = 200 and come back in reverse order.
  EXPECT_EQ((std::array{El(1, cloud).X1, El(1, cloud + 4).X1}), (std::array{0, 400}));
  // The x values read 0 to 400 in either order, so only the y values show the reversal: 0, 0, 50,
  // 0, 100 becomes 100, 0, 50, 0, 0.
  EXPECT_EQ(El(1, cloud + 1).Y1, 0);
  EXPECT_EQ(El(1, cloud + 4).Y1, 0);
  EXPECT_EQ(El(1, cloud).Y1, 100);
  // Records start at index 1; an UndoTop of 1 means that nothing was recorded.
  for (int t = 1; t < H().UndoTop; ++t) EXPECT_TRUE(Rec(t).Op == 2 || Rec(t).Op == 3);
  undo::UndoStep();
  for (int v = 0; v < 5; ++v) EXPECT_EQ(Words(El(1, cloud + v)), before[static_cast<size_t>(v)]);
}

TEST_F(Transform, MirrorTakesGroupBoxesWithItAndMirrorsTwiceBack) {
  // Group 2 is nested in group 1 through its chain "002001" and is not selected itself (state 0),
  // yet its box has to follow.
  Grp(1, 1) = freedata::TPdata{0, 0, 300, 100, 300, 0, 1, "001"};
  Grp(2, 1) = freedata::TPdata{0, 0, 100, 50, 100, 0, 0, "002001"};
  const int a = Sel(2, {0, 0, 300, 100, 0, 0, 0, 0});
  const int b = Sel(3, {0, 0, 100, 50, 0, 0, 0, 0});
  El(1, a).GroupNo = 1;
  El(1, b).GroupNo = 2;
  const auto w = Words(El(1, b));
  freetransform::MirrorSelection(1, 0);
  const freedata::TPdata& g = Grp(2, 1);
  // The box 0 to 100 lands on 200 to 300. CornerX ends at 300, not at the mirrored 200, because
  // the corner point stays at the right end of the top edge.
  EXPECT_EQ((std::array{g.MinX, g.MinY, g.MaxX, g.MaxY, g.CornerX, g.CornerY}),
            (std::array{200, 0, 300, 50, 300, 0}));
  std::vector<int> ops;
  for (int t = 1; t < H().UndoTop; ++t) ops.push_back(Rec(t).Op);
  // Both groups are recorded before the elements, each group as the pair 22, 23 and each element
  // as the pair 2, 3.
  EXPECT_EQ(ops, (std::vector<int>{22, 23, 22, 23, 2, 3, 2, 3}));
  freetransform::MirrorSelection(1, 0);
  EXPECT_EQ(Words(El(1, b)), w);
}

// The first corner stays fixed and the distance from it is multiplied by num / den, dropping the
// fraction toward zero: 1000 at one third becomes 333, and from right to left 1000 - 333 gives
// 667. Not every word scales plainly: the arrow line's 253 becomes 503, so 250 doubles and the
// final 3 is kept, and the dimension's 555 stays.
TEST_F(Transform, ScaleMultipliesAboutEachFirstCorner) {
  struct Case {
    const char* name;
    int kind, num, den;
    std::array<int, 8> before, after;
  } cases[] = {
      {"x2 rectangle", 3, 2, 1, {1000, 1000, 3000, 2000, 0, 0, 0, 0}, {1000, 1000, 5000, 3000, 0, 0, 0, 0}},
      {"one third", 3, 1, 3, {0, 0, 1000, 0, 0, 0, 0, 0}, {0, 0, 333, 0, 0, 0, 0, 0}},
      {"right to left", 3, 1, 3, {1000, 0, 0, 0, 0, 0, 0, 0}, {1000, 0, 667, 0, 0, 0, 0, 0}},
      {"75% of 1001", 99, 3, 4, {0, 0, 1001, 0, 0, 0, 0, 0}, {0, 0, 750, 0, 0, 0, 0, 0}},
      {"arc", 15, 2, 1, {10000, 10000, 12000, 12000, 12000, 11000, 11000, 10000},
       {10000, 10000, 14000, 14000, 14000, 12000, 12000, 10000}},
      {"point size", 5, 1, 4, {0, 0, 0, 0, 0, 0, 0, 30}, {0, 0, 0, 0, 0, 0, 0, 7}},
      {"arrow line", 82, 2, 1, {0, 0, 100, 0, 0, 253, 0, 0}, {0, 0, 200, 0, 0, 503, 0, 0}},
      {"dimension", 79, 2, 1, {0, 0, 100, 555, 3000, 10, 0, 0}, {0, 0, 200, 555, 6000, 20, 4800, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // ScaleSelection takes no surface number and works on the current surface, unlike
    // MirrorSelection.
    sheets::CurrentSurface() = 1;
    const int i = Sel(c.kind, c.before);
    EXPECT_TRUE(freetransform::ScaleSelection(c.num, c.den));
    EXPECT_EQ(First8(El(1, i)), c.after);
    EXPECT_TRUE(sheets::Doc(1).Modified);
    TearDown();
  }
}

TEST_F(Transform, ScaleRefusesOverflowSkipsTablesAndLockedAndUngroupsInItsOwnStep) {
  sheets::CurrentSurface() = 1;
  // Doubling gives 4000000000, beyond the 2147483647 an int can hold. The whole command is
  // refused, so the small rectangle must stay as it was too, and nothing is recorded.
  const int big = Sel(3, {0, 0, 2000000000, 10, 0, 0, 0, 0});
  const int small = Sel(3, {0, 0, 10, 10, 0, 0, 0, 0});
  EXPECT_FALSE(freetransform::ScaleSelection(2, 1));
  EXPECT_EQ(El(1, big).X2, 2000000000);
  EXPECT_EQ(El(1, small).X2, 10);
  EXPECT_EQ(H().UndoTop, 1);
  // Deselected, or the next scaling would be refused again.
  El(1, big).State = 0;

  // A kind 3 element with 300005 in Param1 counts as a table: scaling skips it although it is
  // selected.
  const int table = Sel(3, {0, 0, 1000, 1000, 300005, 0, 0, 0});
  const int locked = Sel(2, {0, 0, 100, 0, 0, 0, 0, 0}, 0, 10);
  Grp(1, 1) = freedata::TPdata{0, 0, 10, 10, 10, 0, 1, "001"};
  El(1, small).GroupNo = 1;
  const int group = H().UndoGroupId;
  EXPECT_TRUE(freetransform::ScaleSelection(2, 1));
  EXPECT_EQ(El(1, small).X2, 20);
  EXPECT_EQ(El(1, table).X2, 1000);
  EXPECT_EQ(El(1, locked).X2, 100);
  EXPECT_TRUE(Grp(1, 1).Chain.empty());
  // Dissolving the group and scaling share one group id, so the single UndoStep below brings back
  // both the size and the chain.
  for (int t = 1; t < H().UndoTop; ++t) EXPECT_EQ(Rec(t).GroupId, group);
  EXPECT_EQ(H().UndoGroupId, group + 1);
  undo::UndoStep();
  EXPECT_EQ(El(1, small).X2, 10);
  EXPECT_EQ(Grp(1, 1).Chain, "001");
}

TEST_F(Transform, SwapMovesAllButTheTopmostToTheEnd) {
  for (int i = 1; i <= 10; ++i) Add(1, 2, i, 0, i, 100);
  El(1, 5).State = 1;
  El(1, 9).State = 1;
  // The count is one past the last index, so ten elements give 11 and the next one is stored at
  // index 11.
  ASSERT_EQ(Count(1), 11);
  const auto moved = Words(El(1, 5));
  EXPECT_TRUE(freetransform::SwapDrawOrder(1));
  EXPECT_EQ(Count(1), 12);
  // Element 9 is the topmost of the selection and stays. Element 5 is copied to the end, still
  // selected, and its old slot is only marked deleted, so the other indices do not shift.
  EXPECT_TRUE(El(1, 5).Deleted());
  EXPECT_EQ(El(1, 11).X1, 5);
  EXPECT_EQ(El(1, 11).State, 1);
  EXPECT_EQ(El(1, 9).State, 1);
  // Op 10 records the deletion at index 5 and op 1 the copy appended at index 11.
  EXPECT_EQ((std::array{int(Rec(1).Op), int(Rec(1).Subject), int(Rec(2).Op), int(Rec(2).Subject)}),
            (std::array{10, 5, 1, 11}));
  EXPECT_TRUE(sheets::Doc(1).Modified);
  undo::UndoStep();
  EXPECT_EQ(Count(1), 11);
  EXPECT_EQ(El(1, 5).X1, moved[0]);
  EXPECT_FALSE(El(1, 5).Deleted());
}

TEST_F(Transform, SwapTakesChainsWholeAndRefusesWhatDoesNotFit) {
  const int chain = AddChain(1, 7, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
  const int top = Add(1, 2, 0, 0, 5, 5, 1);
  const int grouped = Add(1, 2, 0, 0, 5, 5, 1);
  // The grouped element lies highest but does not take part, so the one before it counts as the
  // topmost and only the chain moves.
  El(1, grouped).GroupNo = 3;
  EXPECT_TRUE(freetransform::SwapDrawOrder(1));
  // Four vertices make eight records, a deletion and an append for each.
  EXPECT_EQ(H().UndoTop - 1, 8);
  for (int v = 0; v < 4; ++v) {
    EXPECT_TRUE(El(1, chain + v).Deleted());
    EXPECT_EQ(El(1, grouped + 1 + v).Param1, v + 1);
  }
  EXPECT_EQ(El(1, top).State, 1);

  SetUp();
  Add(1, 2, 0, 0, 5, 5, 1);
  Add(1, 2, 0, 0, 5, 5, 1);
  // A full store leaves no place for the copy; the swap must fail with one message before it
  // deletes or records anything.
  freedata::FreeDataStore.ElementCount[1] = freedata::FreeDataStore.MaxFreeData;
  EXPECT_FALSE(freetransform::SwapDrawOrder(1));
  EXPECT_FALSE(El(1, 1).Deleted());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(H().UndoTop, 1);

  SetUp();
  Add(1, 2, 0, 0, 5, 5, 1);
  EXPECT_FALSE(freetransform::SwapDrawOrder(1));  // one figure: nothing to swap
  EXPECT_EQ(H().UndoTop, 1);
}

TEST_F(Transform, FittingFlipsAcrossTheWallAndItsNormal) {
  const int wall = Add(1, 2, 0, 1000, 10000, 1000);
  const int member = Add(1, 2, 4000, 1500, 4500, 1500, 1);
  // The flip reads its axis from the snap element and snap point, its elements from the dropped
  // range and its group from FlipGroupNumber, so all of them must be set first.
  freegeom::Snap.SnapElement = wall;
  freegeom::Snap.SnapPointX = 5000;
  freegeom::Snap.SnapPointY = 1000;
  freeedit::Edit.FirstDroppedElement = freeedit::Edit.LastDroppedElement = member;
  Grp(4, 1) = freedata::TPdata{4000, 1500, 4500, 1600, 4500, 1500, 1, "004"};
  freeedit::Edit.FlipGroupNumber = 4;
  const auto wallWords = Words(El(1, wall));
  freetransform::FlipInsideOut(1, 0);
  // Across the wall at y = 1000, 1500 goes to 500, and the group box 1500 to 1600 goes to 400 to
  // 500.
  EXPECT_EQ((std::array{El(1, member).X1, El(1, member).Y1, El(1, member).X2, El(1, member).Y2}),
            (std::array{4000, 500, 4500, 500}));
  EXPECT_EQ((std::array{Grp(4, 1).MinY, Grp(4, 1).MaxY, Grp(4, 1).CornerY}), (std::array{400, 500, 400}));
  // Mode 1 mirrors across the normal through the snap point at x = 5000, so 4000 goes to 6000 and
  // 4500 to 5500.
  freetransform::FlipInsideOut(1, 1);
  EXPECT_EQ((std::array{El(1, member).X1, El(1, member).Y1, El(1, member).X2, El(1, member).Y2}),
            (std::array{6000, 500, 5500, 500}));
  EXPECT_EQ(Words(El(1, wall)), wallWords);
  // Each flip is an undo step of its own.
  undo::UndoStep();
  undo::UndoStep();
  EXPECT_EQ((std::array{El(1, member).X1, El(1, member).Y1}), (std::array{4000, 1500}));

  // A snap element that is gone or was never there flips nothing.
  El(1, wall).State = -1;
  freetransform::FlipInsideOut(1, 0);
  freegeom::Snap.SnapElement = 99999;
  freetransform::FlipInsideOut(1, 0);
  EXPECT_EQ(El(1, member).Y1, 1500);
}

TEST(Reflect, PointFunctionsOnSlantedAndDegenerateLines) {
  using namespace freetransform;
  EXPECT_EQ(ReflectPointX(0, 0, 100, 100, 100, 0), 0);
  EXPECT_EQ(ReflectPointY(0, 0, 100, 100, 100, 0), 100);
  // With both line points at (5, 5) there is no direction, so the point is mirrored through that
  // point: 2 * 5 - 8 = 2 and 2 * 5 - 9 = 1.
  EXPECT_EQ(ReflectPointX(5, 5, 5, 5, 8, 9), 2);
  EXPECT_EQ(ReflectPointY(5, 5, 5, 5, 8, 9), 1);
  // The last two arguments are the point the normal passes through: x = 30 about 50 gives 70.
  EXPECT_EQ(ReflectPointXAcrossNormal(0, 0, 100, 0, 30, 7, 50, 0), 70);
  EXPECT_EQ(ReflectPointYAcrossNormal(0, 0, 0, 100, 3, 30, 0, 50), 70);
}

}  // namespace
