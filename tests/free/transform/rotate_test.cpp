// Turning and recolouring the selection: the words of each kind before and
// after, group boxes, the undo form and the round trip through undo.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/transform/rotate.h"
#include "free/edit/edit_fixture.h"
#include "free/edit/undo_replay.h"

namespace {

// All twelve words, including the angle in word 10, so that undo and redo are checked for the
// whole geometry and not just for the corners.
std::array<int, 12> Words(const freedata::FreeDataElement& e) {
  std::array<int, 12> w{};
  for (int i = 0; i < 12; ++i) w[static_cast<size_t>(i)] = e.Word(i);
  return w;
}

class Rotate : public EditModel {
 protected:
  // A selected element with words 0 .. 7 and 10.
  int Sel(int kind, std::array<int, 8> w, int w10 = 0, int group = 0) {
    const int i = Add(1, kind, w[0], w[1], w[2], w[3], 1);
    El(1, i).Param1 = w[4];
    El(1, i).Param2 = w[5];
    El(1, i).Param3 = w[6];
    El(1, i).Param4 = w[7];
    El(1, i).Param5 = w10;
    El(1, i).GroupNo = group;
    return i;
  }
  // Writes a group of surface 1 directly. The chain begins with the group's own number and goes on
  // with the group around it; state 1 means selected, 0 not.
  void MakeGroup(int g, int x1, int y1, int x2, int y2, int cx, int cy, const std::string& chain, int state = 1) {
    freedata::TPdata& p = Grp(g, 1);
    p = freedata::TPdata{x1, y1, x2, y2, cx, cy, state, chain};
  }
};

// The kind has its own expected value because a turn can change it: a rectangle of kind 3 becomes
// 63 when it gets an angle and goes back to 3 when the angle returns to 0.
struct TurnCase {
  const char* name;
  int kind;
  std::array<int, 8> before;
  int w10;
  int angle;
  int kindAfter;
  std::array<int, 8> after;
  int w10After;
};

// Positive angles turn counterclockwise on a y axis that points down. The rectangle at +90 has its
// centre at (2000, 1500) and swaps its half sides 1000 and 500, giving 1500 to 2500 by 500 to
// 2500. The nearly level line would end at y = 35 and 31 by the plain turn but is drawn level at
// 35, while the slanted one keeps 35 and 29. Images store the opposite sense, so 90 becomes 270.
// The triangle turns about (100, 100), the mean of its three points.
TEST_F(Rotate, UngroupedElementsTurnAboutTheirOwnCentresKindByKind) {
  const TurnCase cases[] = {
      {"rect +90 in place", 3, {1000, 1000, 3000, 2000, 0, 0, 0, 0}, 0, 90, 3, {1500, 500, 2500, 2500, 0, 0, 0, 0}, 0},
      {"rect +5 turns", 3, {1000, 1000, 3000, 2000, 0, 0, 0, 0}, 0, 5, 63, {1000, 1000, 3000, 2000, 0, 0, 0, 0}, 5},
      {"turned rect back", 63, {1000, 1000, 3000, 2000, 0, 0, 0, 0}, 5, -5, 3, {1000, 1000, 3000, 2000, 0, 0, 0, 0}, 0},
      {"63 at 270 +90", 63, {0, 0, 100, 50, 0, 0, 0, 0}, 270, 90, 3, {0, 0, 100, 50, 0, 0, 0, 0}, 0},
      {"105 at 270 +90 stays", 105, {0, 0, 100, 50, 0, 0, 0, 0}, 270, 90, 105, {0, 0, 100, 50, 0, 0, 0, 0}, 0},
      {"105 at 90 -90", 105, {0, 0, 100, 50, 0, 0, 0, 0}, 90, -90, 103, {0, 0, 100, 50, 0, 0, 0, 0}, 0},
      {"line +90", 2, {0, 0, 1000, 0, 0, 0, 0, 0}, 0, 90, 2, {500, 500, 500, -500, 0, 0, 0, 0}, 0},
      {"line +5", 2, {0, 0, 1000, 0, 0, 0, 0, 0}, 0, 5, 2, {2, 44, 998, -44, 0, 0, 0, 0}, 0},
      {"nearly level line", 2, {0, 0, 2000, 66, 0, 0, 0, 0}, 0, 2, 2, {-1, 35, 2001, 35, 0, 0, 0, 0}, 0},
      {"slanted line", 2, {0, 0, 2000, 64, 0, 0, 0, 0}, 0, 2, 2, {-1, 35, 2001, 29, 0, 0, 0, 0}, 0},
      {"axis line becomes free", 1, {0, 0, 1000, 0, 0, 0, 0, 0}, 0, 90, 2, {500, 500, 500, -500, 0, 0, 0, 0}, 0},
      {"arrow line becomes free", 81, {0, 0, 1000, 0, 0, 0, 0, 0}, 0, 90, 82, {500, 500, 500, -500, 0, 0, 0, 0}, 0},
      {"elliptic sector", 23, {0, 0, 2000, 1000, 2000, 500, 1000, 0}, 0, 90, 24, {0, 0, 2000, 1000, 0, 90, 1000, 500}, 90},
      {"ellipse turns", 20, {0, 0, 2000, 1000, 0, 0, 0, 0}, 0, 30, 27, {0, 0, 2000, 1000, 0, 0, 0, 0}, 30},
      {"turned ellipse back", 27, {0, 0, 2000, 1000, 0, 0, 0, 0}, 330, 30, 20, {0, 0, 2000, 1000, 0, 0, 0, 0}, 0},
      {"image counts clockwise", 99, {0, 0, 4000, 3000, 0, 0, 0, 0}, 0, 90, 99, {0, 0, 4000, 3000, 0, 0, 0, 0}, 270},
      {"paragraph text stays", 51, {0, 0, 4000, 3000, 7, 0, 0, 0}, 0, 90, 51, {0, 0, 4000, 3000, 7, 0, 0, 0}, 0},
      {"ungrouped point stays", 5, {10, 20, 0, 0, 0, 0, 0, 0}, 0, 90, 5, {10, 20, 0, 0, 0, 0, 0, 0}, 0},
      {"triangle about its centroid", 43, {0, 0, 300, 0, 0, 300, 0, 0}, 0, 180, 43, {200, 200, -100, 200, 200, -100, 0, 0}, 0},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh surface for each case, so that only the element of this case is selected and turned.
    SetUp();
    const int i = Sel(c.kind, c.before, c.w10);
    freetransform::TransformSelection(1, c.angle, -1, -1);
    EXPECT_EQ(El(1, i).Kind, c.kindAfter);
    std::array<int, 8> got{};
    for (int k = 0; k < 8; ++k) got[static_cast<size_t>(k)] = El(1, i).Word(k);
    EXPECT_EQ(got, c.after);
    EXPECT_EQ(El(1, i).Param5, c.w10After);
    EXPECT_TRUE(sheets::Doc(1).Modified);
    TearDown();
  }
}

TEST_F(Rotate, GroupsTurnAboutTheirBoxCentreAndCarryTheirMembers) {
  MakeGroup(1, 1000, 1000, 3000, 2000, 3000, 1000, "001");
  MakeGroup(2, 0, 0, 10000, 10000, 10000, 0, "002");
  // A member turns about the centre of its group, not its own: the rectangle's centre (2000, 1500)
  // moves to (1500, 8000). Its size stays 2000 by 1000 and the quarter turn is kept as an angle in
  // kind 63, where an ungrouped rectangle would swap its sides.
  const int r = Sel(3, {1000, 1000, 3000, 2000, 0, 0, 0, 0}, 0, 2);  // group centre (5000, 5000)
  freetransform::TransformSelection(1, 90, -1, -1);
  const freedata::TPdata& g = Grp(1, 1);
  // A quarter turn about (2000, 1500) swaps the half sides 1000 and 500, and the corner point is
  // again the right end of the top edge.
  EXPECT_EQ((std::array{g.MinX, g.MinY, g.MaxX, g.MaxY, g.CornerX, g.CornerY}),
            (std::array{1500, 500, 2500, 2500, 2500, 500}));
  EXPECT_EQ(El(1, r).Kind, 63);
  EXPECT_EQ(El(1, r).Param5, 90);
  EXPECT_EQ((std::array{El(1, r).X1, El(1, r).Y1, El(1, r).X2, El(1, r).Y2}), (std::array{500, 7500, 2500, 8500}));

  SetUp();
  MakeGroup(1, 1000, 1000, 3000, 2000, 3000, 1000, "001");
  freetransform::TransformSelection(1, 5, -1, -1);
  const freedata::TPdata& h = Grp(1, 1);
  // At 5 degrees the box comes from its two turned corners: (1000, 1000) goes to (960, 1089) and
  // (3000, 2000) to (3040, 1911). The corner point (3000, 1000) is turned by itself to (2953,
  // 915).
  EXPECT_EQ((std::array{h.MinX, h.MinY, h.MaxX, h.MaxY, h.CornerX, h.CornerY}),
            (std::array{960, 1089, 3040, 1911, 2953, 915}));
}

TEST_F(Rotate, NestedGroupsTurnAboutTheirSelectedGroupsCentre) {
  MakeGroup(3, 0, 0, 1000, 1000, 1000, 0, "003");             // selected, centre (500, 500)
  MakeGroup(1, 0, 0, 200, 100, 200, 0, "001003", 0);          // nested in 3
  MakeGroup(2, 5000, 5000, 6000, 6000, 6000, 5000, "002", 0);  // not selected
  freetransform::TransformSelection(1, 180, -1, -1);
  const freedata::TPdata& n = Grp(1, 1);
  // A half turn about (500, 500) takes 0 to 200 into 800 to 1000 and 0 to 100 into 900 to 1000.
  // About its own centre the nested box would not have moved at all.
  EXPECT_EQ((std::array{n.MinX, n.MinY, n.MaxX, n.MaxY, n.CornerX, n.CornerY}),
            (std::array{800, 900, 1000, 1000, 1000, 900}));
  EXPECT_EQ(Grp(2, 1).MinX, 5000);
}

TEST_F(Rotate, LockedTablesAndChainsFollowTheirRules) {
  const int locked = Sel(2, {0, 0, 1000, 0, 0, 0, 0, 0});
  // State 10 is selected but locked, so the turn must pass it over, as it does the table below.
  El(1, locked).State = 10;
  const int table = Sel(3, {0, 0, 1000, 1000, 300005, 0, 0, 0});
  const int chain = AddChain(1, 7, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 1);
  freetransform::TransformSelection(1, 90, -1, -1);
  EXPECT_EQ(El(1, locked).X2, 1000);
  EXPECT_EQ(El(1, table).X2, 1000);
  // The square turns once about its centroid (500, 500).
  EXPECT_EQ((std::array{El(1, chain).X1, El(1, chain).Y1}), (std::array{0, 1000}));
  // One quarter turn takes (1000, 0) to (0, 0). A turn for each of the four vertices would add up
  // to a full circle and leave the square as it was.
  EXPECT_EQ((std::array{El(1, chain + 1).X1, El(1, chain + 1).Y1}), (std::array{0, 0}));
  undo::UndoStep();
  EXPECT_EQ((std::array{El(1, chain + 1).X1, El(1, chain + 1).Y1}), (std::array{1000, 0}));
  EXPECT_EQ((std::array{El(1, chain + 3).X1, El(1, chain + 3).Y1}), (std::array{0, 1000}));
}

TEST_F(Rotate, AChainWhoseCountRunsPastTheSheetIsClamped) {
  const int chain = AddChain(1, 7, {{0, 0}, {1000, 0}}, 1);
  // The count in the first vertex is far larger than the sheet; the turn may only touch the two
  // vertices that exist. About their middle at x = 500 they trade 0 and 1000, and the element
  // count stays the same.
  El(1, chain).Param2 = 1000000;  // a damaged count
  freetransform::TransformSelection(1, 180, -1, -1);
  EXPECT_EQ(Count(1), chain + 2);
  EXPECT_EQ((std::array{El(1, chain).X1, El(1, chain + 1).X1}), (std::array{1000, 0}));
}

TEST_F(Rotate, NineElementsArePairedTenAreSnapshotsAndUndoTakesTheTurnBack) {
  // Nine and ten lie on either side of the limit where the undo form changes.
  for (int n : {9, 10}) {
    SCOPED_TRACE(n);
    SetUp();
    std::vector<std::array<int, 12>> before;
    // The words are copied as each line is added, before the turn. The lines get the indices 1 to
    // n, which the loops below rely on.
    for (int k = 0; k < n; ++k) before.push_back(Words(El(1, Sel(2, {k * 100, 0, k * 100 + 50, 0, 0, 0, 0, 0}))));
    const int group = H().UndoGroupId;
    freetransform::TransformSelection(1, 90, -1, -1);
    std::vector<int> ops;
    for (int t = 1; t < H().UndoTop; ++t) ops.push_back(Rec(t).Op);
    if (n == 9) {
      // Nine elements give 18 records, op 2 followed by op 3 for each element.
      ASSERT_EQ(ops.size(), 18u);
      for (size_t t = 0; t < ops.size(); ++t) EXPECT_EQ(ops[t], t % 2 ? 3 : 2);
    } else {
      // From ten on, two snapshot records replace the pairs, however many elements there are, and
      // their subjects are neighbouring numbers.
      EXPECT_EQ(ops, (std::vector<int>{240, 241}));
      EXPECT_EQ(Rec(2).Subject, Rec(1).Subject + 1);
    }
    // One shared group id lets a single UndoStep take back the whole turn in either form; the id
    // then moves on for the next command.
    for (int t = 1; t < H().UndoTop; ++t) EXPECT_EQ(Rec(t).GroupId, group);
    EXPECT_EQ(H().UndoGroupId, group + 1);
    std::vector<std::array<int, 12>> turned;
    for (int k = 0; k < n; ++k) turned.push_back(Words(El(1, k + 1)));
    undo::UndoStep();
    for (int k = 0; k < n; ++k) EXPECT_EQ(Words(El(1, k + 1)), before[static_cast<size_t>(k)]);
    undo::RedoStep();
    // Redo must give exactly the turned words again.
    for (int k = 0; k < n; ++k) EXPECT_EQ(Words(El(1, k + 1)), turned[static_cast<size_t>(k)]);
    TearDown();
  }
}

TEST_F(Rotate, ColourCodesSetTheImageModeAndLeaveEverythingElse) {
  const int img = Sel(99, {0, 0, 4000, 3000, 0, 0, 3, 0}, 45);
  const int rect = Sel(3, {0, 0, 100, 100, 0, 0, 0, 0});
  MakeGroup(1, 0, 0, 100, 100, 100, 0, "001");
  // Values from 1000 up are colour codes and not angles. The hundreds of Param3 become the code
  // minus 999 and the last digit is kept: 1001 turns 3 into 203.
  freetransform::TransformSelection(1, 1001, 0, 0);
  EXPECT_EQ(El(1, img).Param3, 203);
  freetransform::TransformSelection(1, 1002, 0, 0);
  EXPECT_EQ(El(1, img).Param3, 303);
  freetransform::TransformSelection(1, 1000, 0, 0);
  EXPECT_EQ(El(1, img).Param3, 103);
  El(1, img).Param3 = 252;
  freetransform::TransformSelection(1, 1005, 0, 0);
  // The tens digit is dropped: 252 with code 1005 gives 600 + 2.
  EXPECT_EQ(El(1, img).Param3, 602);
  // The image's angle of 45 must survive, which shows that the code was not added as a turn; the
  // rectangle and the group box stay as well.
  EXPECT_EQ(El(1, img).Param5, 45);
  EXPECT_EQ(El(1, rect).Kind, 3);
  EXPECT_EQ(Grp(1, 1).MaxX, 100);
  undo::UndoStep();
  // Only the last command is taken back, so the value returns to 252 and not to an earlier mode.
  EXPECT_EQ(El(1, img).Param3, 252);
}

}  // namespace
