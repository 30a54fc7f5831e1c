// The joins after an edit look only at the walls the edit can reach, and
// must still leave every wall where the whole-sheet join (the one a sheet
// read makes) leaves it. Each round builds a crowded sheet of walls, joins
// it whole until the join changes nothing, makes an edit, and compares the
// joins after the edit with the whole-sheet join of the same edited sheet.
#include <functional>
#include <random>
#include <sstream>

#include "edit_fixture.h"
#include "free/edit/wall_joins.h"
#include "free/render/walls.h"

namespace {

using freedata::FreeDataElement;

class WallJoinScope : public EditModel {
 protected:
  static int Wall(int x1, int y1, int x2, int y2, int half) {
    const int i = Add(1, 2, x1, y1, x2, y2);
    El(1, i).Param1 = 1;
    El(1, i).Param2 = half;
    return i;
  }
  static std::vector<FreeDataElement> Rows() {
    std::vector<FreeDataElement> rows;
    for (int i = 1; i < Count(1); ++i) rows.push_back(freedata::FreeDataStore.Get(1, i));
    return rows;
  }
  static void Restore(const std::vector<FreeDataElement>& rows) {
    freedata::FreeDataStore.ElementCount[1] = static_cast<int>(rows.size()) + 1;
    for (size_t i = 0; i < rows.size(); ++i) El(1, static_cast<int>(i) + 1) = rows[i];
  }
  // The whole-sheet join, as a sheet read makes it.
  static bool JoinWhole() {
    freerender::ForgetSheetWallJoins(1);
    return freeedit::JoinWallsAfterEdit(1);
  }
  static std::string Differences(const std::vector<FreeDataElement>& a, const std::vector<FreeDataElement>& b) {
    std::ostringstream o;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (!(a[i] == b[i]))
        o << " row " << i + 1 << ": " << a[i].X1 << ',' << a[i].Y1 << ' ' << a[i].X2 << ',' << a[i].Y2 << " against "
          << b[i].X1 << ',' << b[i].Y1 << ' ' << b[i].X2 << ',' << b[i].Y2 << ';';
    return o.str();
  }
};

// Seeded rounds over sheets of upright, flat, slanting and point walls of
// many widths, on a grid or crowded round a few points to the unit, and
// edits that move, stretch, widen, delete, add, drop and turn walls. The
// rarer paths of the search have cases of their own below.
TEST_F(WallJoinScope, JoinsAfterAnEditEqualTheWholeSheetJoin) {
  std::mt19937 rng(20261228);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int halves[] = {20, 50, 80, 150, 300, -60};
  int rounds = 0, near = 0, joined = 0;
  for (int round = 0; round < 1000; ++round) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int walls = pick(4, 40);
    // Half the rounds crowd ends round a few points, to the unit.
    const bool crowded = round % 2 == 1;
    auto spot = [&] { return crowded ? pick(0, 3) * 400 + pick(-150, 150) : pick(0, 30) * 50; };
    for (int k = 0; k < walls; ++k) {
      const int x = spot(), y = spot(), len = crowded ? pick(-300, 300) : pick(-12, 12) * 50;
      const int half = crowded ? pick(-300, 300) : halves[pick(0, 5)];
      switch (pick(0, 5)) {
        case 0: case 1: Wall(x, y, x, y + len, half); break;                 // vertical
        case 2: case 3: Wall(x, y, x + len, y, half); break;                 // horizontal
        case 4: Wall(x, y, x, y, half); break;                               // a point
        default: Wall(x, y, x + len, y + pick(1, 5) * 50, half); break;      // slanting
      }
      if (pick(0, 6) == 0) Add(1, 3, x, y, x + 500, y + 500);                // not a wall
    }
    bool still = false;
    for (int k = 0; k < 4 && !still; ++k) still = !JoinWhole();
    if (!still) continue;  // a sheet the whole join does not settle says nothing here
    ++rounds;
    // The edit.
    const int edits = pick(1, 3);
    for (int k = 0; k < edits; ++k) {
      const int n = Count(1) - 1;
      const int i = pick(1, n);
      switch (pick(0, 7)) {
        case 0: case 1: {
          const int dx = crowded ? pick(-150, 150) : pick(-6, 6) * 25, dy = crowded ? pick(-150, 150) : pick(-6, 6) * 25;
          El(1, i).X1 += dx, El(1, i).X2 += dx, El(1, i).Y1 += dy, El(1, i).Y2 += dy;
          break;
        }
        case 2: El(1, i).Y2 += crowded ? pick(-100, 100) : pick(-4, 4) * 25; break;
        case 3: El(1, i).Param2 = crowded ? pick(-300, 300) : halves[pick(0, 5)]; break;
        case 4: freedata::FreeDataStore.SetState(1, i, -1); break;
        case 5: {
          const int x = spot(), y = spot(), len = crowded ? pick(-300, 300) : pick(-12, 12) * 50;
          if (pick(0, 1)) Wall(x, y, x, y + len, halves[pick(0, 5)]);
          else Wall(x, y, x + len, y, halves[pick(0, 5)]);
          break;
        }
        case 6: if (n > 1) freedata::FreeDataStore.ElementCount[1] -= 1; break;
        default: El(1, i).X2 = El(1, i).X1; break;  // turned upright
      }
    }
    const std::vector<FreeDataElement> edited = Rows();
    const uint64_t whole = freerender::WholeSheetWallJoins();
    const bool changedNear = freeedit::JoinWallsAfterEdit(1);
    if (freerender::WholeSheetWallJoins() == whole) ++near;
    joined += changedNear;
    const std::vector<FreeDataElement> afterNear = Rows();
    Restore(edited);
    const bool changedWhole = JoinWhole();
    const std::vector<FreeDataElement> afterWhole = Rows();
    ASSERT_EQ(changedNear, changedWhole) << "round " << round;
    ASSERT_TRUE(afterNear == afterWhole) << "round " << round << ':' << Differences(afterNear, afterWhole);
  }
  // The rounds must have tried the edit's own joins, and joins that moved walls.
  EXPECT_GT(rounds, 300);
  EXPECT_GT(near, rounds * 3 / 4);
  EXPECT_GT(joined, rounds / 10);
}

// Where the search must reach: a wall far down the drawing order that a
// moved horizontal wall now meets; a wall whose top end a join moves over
// to another wall's end and back, and whose bottom end meets a moved wall
// on the way; a wall whose bottom end a join moves down and back up, past
// a moved wall, or no longer back up when that wall is deleted or dropped; a wall joined down to a point that a later wall then meets;
// and an edit of no wall at all, which joins nothing.
TEST_F(WallJoinScope, TheWallsAnEditReachesAreJoined) {
  struct Case {
    const char* what;
    std::function<void()> build;  // a sheet the whole join leaves as it is
    std::function<void()> edit;
    bool changes;
  };
  // The bottom end goes down by the first wall and back up by the third.
  const std::function<void()> downAndBack = [] {
    Wall(999, 2000, 0, 2000, 300);
    Wall(1098, 0, 1098, 2000, 50);
    Wall(999, 2250, -2000, 2250, -250);
  };
  const Case cases[] = {
      {"a horizontal wall moved to a vertical wall's end",
       [] {
         Wall(5000, 1000, 8000, 1000, 50);
         for (int k = 0; k < 30; ++k) Add(1, 3, k * 100, 0, k * 100 + 50, 50);
         Wall(1000, 1050, 1000, 3000, 50);
       },
       [] { El(1, 1).X1 = 1000, El(1, 1).X2 = 4000; }, true},
      {"a vertical wall moved to a horizontal wall's end",
       [] {
         Wall(1000, 1000, 4000, 1000, 50);
         Wall(7000, 5000, 7000, 8000, 50);
       },
       [] { El(1, 2).X1 = El(1, 2).X2 = 4020, El(1, 2).Y1 = 1030; }, true},
      {"a join that carries the bottom end across to a moved wall",
       [] {
         // The top end passes over to the first wall's end (x 960), then
         // back to the third's (x 1040): settled, but while at 960 the
         // bottom end looks at other squares.
         Wall(0, 1000, 960, 1000, 50);
         Wall(9000, 9000, 9500, 9000, 50);
         Wall(1040, 1000, 3000, 1000, 50);
         Wall(1040, 950, 1040, 5000, 50);
       },
       [] {
         // Near the bottom end at x 960, not at x 1040.
         El(1, 2).X1 = 870, El(1, 2).Y1 = 5000, El(1, 2).X2 = 500, El(1, 2).Y2 = 5000;
       },
       true},
      {"a join that carries the bottom end down to a moved wall",
       [] {
         // The bottom end goes down to 2300 by the first wall (x 999, 99
         // beside it) and back up to 2000 by the third: settled, but while
         // at 2300 it looks at other squares.
         Wall(999, 2000, 0, 2000, 300);
         Wall(5000, 9000, 5500, 9000, 50);
         Wall(999, 2250, -2000, 2250, -250);
         Wall(1098, 0, 1098, 2000, 50);
       },
       [] {
         // Near the bottom end at 2300, not at 2000, and to the right of
         // the columns of the other walls' ends.
         El(1, 2).X1 = 1150, El(1, 2).Y1 = 2320, El(1, 2).X2 = 3000, El(1, 2).Y2 = 2320;
       },
       true},
      {"the wall that brings the bottom end back deleted",
       downAndBack,
       [] { freedata::FreeDataStore.SetState(1, 3, -1); }, true},
      {"the wall that brings the bottom end back dropped off the end",
       downAndBack,
       [] { freedata::FreeDataStore.ElementCount[1] -= 1; }, true},
      {"a wall joined down to a point, then met by a later wall",
       [] {
         Wall(2000, 2000, 4000, 2000, 0);
         Wall(9000, 9000, 9000, 9080, 50);
         Wall(2000, 2000, 2000, 3000, 0);
       },
       [] {
         // Both ends near the first wall's end: a point at (2000, 2000),
         // which the third wall then joins.
         El(1, 2).X1 = El(1, 2).X2 = 2000, El(1, 2).Y1 = 1960, El(1, 2).Y2 = 2040;
       },
       true},
      {"an edit of no wall",
       [] {
         Wall(1000, 1000, 4000, 1000, 50);
         Wall(1000, 950, 1000, 3000, 50);
         Add(1, 3, 0, 0, 500, 500);
       },
       [] { El(1, 3).X1 += 1000; }, false},
  };
  for (const Case& c : cases) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    c.build();
    JoinWhole();
    ASSERT_FALSE(JoinWhole()) << c.what << ": the sheet is settled";
    // Nothing written since: the rows the joins read are behind them.
    ASSERT_FALSE(freeedit::JoinWallsAfterEdit(1)) << c.what;
    c.edit();
    const std::vector<FreeDataElement> edited = Rows();
    const uint64_t whole = freerender::WholeSheetWallJoins();
    EXPECT_EQ(freeedit::JoinWallsAfterEdit(1), c.changes) << c.what;
    EXPECT_EQ(freerender::WholeSheetWallJoins(), whole) << c.what << ": joined near the edit";
    const std::vector<FreeDataElement> afterNear = Rows();
    Restore(edited);
    JoinWhole();
    EXPECT_TRUE(afterNear == Rows()) << c.what << ':' << Differences(afterNear, Rows());
  }
}

}  // namespace
