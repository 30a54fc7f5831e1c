// Align, arrange and distribute the selected elements of the reference's kind.
#include "free/arrange/align.h"

#include "free/arrange/arrange_common.h"
#include "free/arrange/arrange_fixture.h"

namespace {

using namespace freearrange;

// Tests fill surface 1 with elements, run one command on it, then compare boxes, copied fields,
// recorded undo operations and messages with values worked out by hand. Elements are addressed by
// the index that Sel or Add returned, and those indexes hold only until a test calls SetUp itself
// to begin another scenario on a fresh model. ExpectOneUndoStep comes last in a scenario because
// it undoes the command, so the moved positions have to be checked before it.
class Lineup : public ArrangeModel {
 protected:
  // The last argument is the element's State: 1 puts it in the selection, while tests use 0 to
  // take one out and 10 for a locked one.
  int Sel(int kind, int x1, int y1, int x2, int y2) { return Add(1, kind, x1, y1, x2, y2, 1); }
  // An undo step takes the command back as a whole.
  void ExpectOneUndoStep(const std::vector<freedata::FreeDataElement>& before) {
    // The comparison is exact, so this works only when a single command has recorded anything
    // since SetUp.
    EXPECT_EQ(Ops(), (std::vector<int>{undo::OpSnapBefore, undo::OpSnapAfter}));
    EXPECT_TRUE(OneGroup());
    EXPECT_TRUE(sheets::Doc(1).Modified);
    undo::UndoStep();
    ExpectSameShapes(1, before);
  }
};

TEST_F(Lineup, AlignMovesMembersOfTheReferenceKindOntoItsEdge) {
  struct Case {
    void (*command)(int);
    bool firstMoves;            // else the second rectangle moves
    std::array<int, 4> moved;   // its box afterwards
  };
  // The outermost edge picks the reference and the other rectangle shifts without changing size.
  // Aligning left, the edge is 1000, so the box 4000..6000 becomes 1000..3000; aligning right, the
  // edge is 6000, so 1000..4000 becomes 3000..6000.
  const Case cases[] = {
      {AlignSelectionLeft, false, {1000, 5000, 3000, 6000}},
      {AlignSelectionRight, true, {3000, 1000, 6000, 3000}},
      {AlignSelectionTop, false, {4000, 1000, 6000, 2000}},
      {AlignSelectionBottom, true, {1000, 4000, 4000, 6000}},
  };
  for (const Case& c : cases) {
    SetUp();
    const int a = Sel(3, 1000, 1000, 4000, 3000);
    const int b = Sel(3, 4000, 5000, 6000, 6000);
    // It is selected like the rectangles, so only its kind keeps it out of the move.
    const int circle = Sel(10, 2000, 4000, 2500, 4500);  // another kind stays
    const auto before = Snapshot(1);
    c.command(1);
    const freedata::FreeDataElement& e = El(1, c.firstMoves ? a : b);
    EXPECT_EQ((std::array<int, 4>{e.X1, e.Y1, e.X2, e.Y2}), c.moved);
    EXPECT_EQ(El(1, c.firstMoves ? b : a), before[static_cast<size_t>(c.firstMoves ? b : a)]);
    EXPECT_EQ(El(1, circle).X1, 2000);
    ExpectOneUndoStep(before);
    TearDown();
  }
  // The loop has already torn down its last model, so this gives the TearDown that GoogleTest runs
  // after the body one to close.
  SetUp();
}

TEST_F(Lineup, AlignTakesTheReferenceKindAndMovesArcPointsAlong) {
  const int a = Sel(15, 100, 1000, 300, 1200);
  // For this kind Param1 and Param3 are x values and Param2 and Param4 y values. The later move
  // from Y1 1000 to 400 is a shift of -600, so Param2 goes from 1100 to 500 and Param4 from 1000
  // to 400, while the x values stay.
  El(1, a).Param1 = 300, El(1, a).Param2 = 1100, El(1, a).Param3 = 200, El(1, a).Param4 = 1000;
  Sel(15, 500, 400, 700, 600);
  const int rect = Sel(3, 800, 100, 900, 200);
  AlignSelectionTop(1);  // the rectangle is topmost: rectangles only, one of them
  EXPECT_TRUE(Ops().empty());
  // With the rectangle deselected, the arc at y 400 becomes the topmost element and both arcs are
  // members.
  El(1, rect).State = 0;
  AlignSelectionTop(1);
  EXPECT_EQ(El(1, a).Y1, 400);
  EXPECT_EQ(El(1, a).Y2, 600);
  EXPECT_EQ(El(1, a).Param2, 500);
  EXPECT_EQ(El(1, a).Param4, 400);
  EXPECT_EQ(El(1, a).Param1, 300);
}

TEST_F(Lineup, GroupedLockedAndLoneElementsAreLeftAlone) {
  const int g = Sel(3, 0, 0, 100, 100);
  // The grouped and the locked rectangle both lie left of the free one, so if either counted, the
  // free one would leave x 500.
  El(1, g).GroupNo = 3;
  const int locked = Add(1, 3, 50, 50, 150, 150, 10);
  const int r = Sel(3, 500, 500, 600, 600);
  AlignSelectionLeft(1);  // one member only
  EXPECT_TRUE(Ops().empty());
  EXPECT_EQ(El(1, r).X1, 500);
  EXPECT_EQ(El(1, locked).X1, 50);
  // No element qualifies as the reference: nothing at all happens.
  SetUp();
  // Both right edges are negative, -100 and -600, and neither is accepted as the reference for a
  // right alignment.
  Sel(3, -500, 0, -100, 100);
  Sel(3, -900, 0, -600, 100);
  AlignSelectionRight(1);
  EXPECT_TRUE(Ops().empty());
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

TEST_F(Lineup, MoreThanAHundredAreRefusedWithTheMessage) {
  // 101 elements are one over the limit, and one command of each family must refuse them before it
  // moves, records or repaints anything.
  for (int k = 0; k < 101; ++k) Sel(3, 100 * k, 0, 100 * k + 50, 50);
  for (void (*c)(int) : {AlignSelectionLeft, ArrangeSameKindRight, DistributeSameKindDown}) {
    messages.clear();
    c(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString::fromUtf8(kTooManyToArrange));
  }
  EXPECT_TRUE(Ops().empty());
  EXPECT_EQ(Painted(1), 0);
  EXPECT_EQ(El(1, 2).X1, 100);
}

TEST_F(Lineup, ArrangeGivesTheReferenceSizeAndThePitchOfTheSecond) {
  const int ref = Sel(3, 1000, 500, 1800, 900);
  El(1, ref).Color = 0xFF, El(1, ref).Layer = 3;
  // The third is added before the second on purpose: places in the row follow position, not index.
  const int third = Sel(3, 9000, 2000, 9100, 2100);
  const int second = Sel(3, 3400, 7000, 3500, 7300);
  const auto before = Snapshot(1);
  ArrangeSameKindRight(1);
  EXPECT_EQ(El(1, second).X1, 3400);
  // The second keeps its x, which sets the pitch to 3400 - 1000 = 2400, so the third lands at 1000
  // + 2 * 2400 = 5800.
  EXPECT_EQ(El(1, third).X1, 5800);
  for (int m : {second, third}) {
    EXPECT_EQ(El(1, m).Y1, 500);
    EXPECT_EQ(El(1, m).X2 - El(1, m).X1, 800);
    EXPECT_EQ(El(1, m).Y2 - El(1, m).Y1, 400);
    EXPECT_EQ(El(1, m).Color, 0xFF);
    EXPECT_EQ(El(1, m).Layer, 3);
    EXPECT_EQ(El(1, m).State, 1);
  }
  ExpectOneUndoStep(before);
}

TEST_F(Lineup, ArrangeDownAndItsRefusals) {
  const int ref = Sel(10, 0, 1000, 500, 1500);
  const int m = Sel(10, 3000, 2000, 3100, 2100);
  ArrangeSameKindDown(1);
  EXPECT_EQ(El(1, m).X1, 0);
  EXPECT_EQ(El(1, m).Y1, 2000);
  EXPECT_EQ(El(1, m).Y2, 2500);
  (void)ref;
  // A second element at the reference's place: the message, no change.
  SetUp();
  Sel(3, 1000, 0, 2000, 100);
  // Only the position along the row counts: both start at x 1000, which leaves no pitch, although
  // their y values differ.
  const int same = Sel(3, 1000, 500, 1200, 700);
  ArrangeSameKindRight(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8(kAllInOnePlace));
  EXPECT_EQ(El(1, same).Y1, 500);
  EXPECT_TRUE(Ops().empty());
  // Chains are not arranged, silently.
  SetUp();
  messages.clear();
  AddChain(1, 7, {{0, 0}, {100, 100}}, 1);
  AddChain(1, 7, {{500, 0}, {600, 100}}, 1);
  ArrangeSameKindRight(1);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Ops().empty());
}

// A table owns its cells: it is never a member, nor a reference whose
// record would be copied over a rectangle.
TEST_F(Lineup, TablesTakeNoPartInArrangeAndDistribute) {
  // The table has the same kind as the rectangles and is leftmost, so kind and position alone
  // would make it the reference. The width of 500 that b receives shows that a was used instead.
  const int table = Sel(3, 0, 0, 3000, 2000);
  El(1, table).Param1 = 2 * 100000 + 2;
  El(1, table).Param2 = 7;
  const int a = Sel(3, 4000, 0, 4500, 500);
  const int b = Sel(3, 6000, 100, 6100, 200);
  ArrangeSameKindRight(1);
  EXPECT_EQ(El(1, table).X1, 0);
  EXPECT_EQ(El(1, table).Param1, 2 * 100000 + 2);
  EXPECT_EQ(El(1, b).Param1, 0);
  EXPECT_EQ(El(1, b).X2 - El(1, b).X1, 500);
  EXPECT_EQ(El(1, a).X1, 4000);
}

TEST_F(Lineup, DistributeSpreadsUpToTheFarMembersEnd) {
  Sel(3, 0, 0, 1000, 500);
  const int m1 = Sel(3, 2500, 900, 3000, 1000);
  const int m2 = Sel(3, 7000, 300, 9000, 400);
  const auto before = Snapshot(1);
  DistributeSameKindRight(1);
  // All three take the reference width of 1000. The last must end at 9000, so it starts at 8000,
  // and two steps of 8000 / 2 = 4000 put the middle one at 4000.
  EXPECT_EQ(El(1, m1).X1, 4000);
  EXPECT_EQ(El(1, m2).X1, 8000);
  for (int m : {m1, m2}) {
    EXPECT_EQ(El(1, m).X2 - El(1, m).X1, 1000);
    EXPECT_EQ(El(1, m).Y1, 0);
  }
  ExpectOneUndoStep(before);
}

TEST_F(Lineup, DistributeTruncatesItsStepAndMovesTextsAlongTheRow) {
  Sel(3, 0, 0, 100, 100);
  Sel(3, 200, 0, 210, 10);
  Sel(3, 400, 0, 410, 10);
  const int far = Sel(3, 900, 0, 1100, 10);
  DistributeSameKindRight(1);
  // The free distance is 1100 - 100 = 1000 over three steps; 1000 / 3 truncates to 333, so the
  // last starts at 999 and ends one unit short of 1100.
  EXPECT_EQ(El(1, far).X1, 999);
  EXPECT_EQ(El(1, far).X2, 1099);
  SetUp();
  Sel(51, 0, 0, 1000, 400);
  const int t = Sel(51, 5000, 3000, 5300, 3200);
  Sel(51, 9000, 0, 9500, 400);
  DistributeSameKindDown(1);  // topmost text at y 0, far one ends at y 3200
  // Texts line up with the reference's x but keep their own size, here 300 by 200, unlike the
  // rectangles above.
  EXPECT_EQ(El(1, t).X1, 0);
  EXPECT_EQ(El(1, t).X2 - El(1, t).X1, 300);
  EXPECT_EQ(El(1, t).Y2 - El(1, t).Y1, 200);
}

TEST_F(Lineup, CharactersKeepTheirCodeAndImagesTheirPicture) {
  const int ref = Sel(50, 0, 0, 240, 400);
  El(1, ref).Param2 = 'A', El(1, ref).LineStyle = 5;
  const int m = Sel(50, 1000, 50, 1100, 300);
  El(1, m).Param2 = 'b';
  ArrangeSameKindRight(1);
  // The character code is the member's own content, while the line style and the size come from
  // the reference.
  EXPECT_EQ(El(1, m).Param2, 'b');
  EXPECT_EQ(El(1, m).LineStyle, 5);
  EXPECT_EQ(El(1, m).X2 - El(1, m).X1, 240);
  // A full-width reference widens the member.
  SetUp();
  const int fr = Sel(50, 0, 0, 240, 400);
  El(1, fr).Param1 = 0x82, El(1, fr).Param2 = 0x60;
  const int hm = Sel(50, 1000, 0, 1100, 300);
  El(1, hm).Param2 = 'b';
  ArrangeSameKindRight(1);
  // The member keeps its letter but takes the two-byte form: 'b' becomes the Shift JIS pair 0x82
  // 0x82, not the reference's 0x82 0x60.
  EXPECT_EQ(El(1, hm).Param1, 0x82);
  EXPECT_EQ(El(1, hm).Param2, 0x82);
  SetUp();
  Sel(99, 0, 0, 1000, 800);
  const int img = Sel(99, 3000, 0, 3100, 100);
  El(1, img).Param4 = 7;
  ArrangeSameKindRight(1);
  // Param4 must survive the copy of the reference's record, since it ties the element to its own
  // picture; only the box takes the reference's width.
  EXPECT_EQ(El(1, img).Param4, 7);
  EXPECT_EQ(El(1, img).X2 - El(1, img).X1, 1000);
}

}  // namespace
