// The undo of a command on many selected elements (a snapshot before and
// one after it): the sheet comes back row by row as it was before the
// command, the groups with it, and redo gives back the sheet as the command
// left it.
#include <functional>
#include <string>
#include <vector>

#include "free/arrange/arrange_fixture.h"
#include "free/transform/rotate.h"

namespace {

struct Sheet {
  std::vector<freedata::FreeDataElement> rows;  // 0 .. count - 1
  std::vector<freedata::TPdata> groups;         // 1 .. 30
  int highest = 0;
};

class LargeEditUndo : public ArrangeModel {
 protected:
  // Lines, rectangles, circles, arcs, texts and four-vertex polylines; every
  // third element selected (a polyline with all its vertices), every fifth
  // selected one in a group, and two of those groups nested in a third.
  void FillSheet() {
    static constexpr int kinds[] = {2, 3, 10, 15, 50};
    int picked = 0;
    for (int k = 0; k < 120; ++k) {
      const bool selected = k % 3 == 0;
      const int x = 1000 + k * 370 % 30000, y = 2000 + k * 530 % 20000;
      int first;
      if (k % 6 == 5) {
        first = AddChain(1, 7, {{x, y}, {x + 800, y}, {x + 800, y + 600}, {x, y + 900}}, selected ? 1 : 0);
      } else {
        first = Add(1, kinds[k % 5], x, y, x + 1200, y + 700, selected ? 1 : 0);
        El(1, first).Param1 = x + 600;
        El(1, first).Param2 = y + 100;
        El(1, first).Param3 = x + 1100;
        El(1, first).Param4 = y + 650;
        El(1, first).Color = 255 * (k % 4);
      }
      if (selected && picked++ % 5 == 0) El(1, first).GroupNo = 1 + picked / 5 % 4;
    }
    for (int g = 1; g <= 4; ++g) {
      Grp(g, 1) = {g * 1000, g * 500, g * 1000 + 5000, g * 500 + 3000, g * 1000 + 5000, g * 500, 1, "00" + std::to_string(g)};
    }
    Grp(3, 1).Chain = "003005";
    Grp(4, 1).Chain = "004005";
    Grp(5, 1) = {500, 500, 12000, 9000, 12000, 500, 0, "005"};
    freedata::GroupTable.HighestGroupNumber[1] = 5;
    freeinput::Free.SelectedCount = 40;
  }
  static Sheet Take() {
    Sheet s;
    for (int i = 0; i < Count(1); ++i) s.rows.push_back(El(1, i));
    for (int g = 1; g <= 30; ++g) s.groups.push_back(Grp(g, 1));
    s.highest = freedata::GroupTable.HighestGroupNumber[1];
    return s;
  }
  // Row by row and group by group; the selection aside (undo and redo
  // leave nothing selected).
  static void ExpectSheet(const Sheet& want, const char* when) {
    const Sheet now = Take();
    ASSERT_EQ(now.rows.size(), want.rows.size()) << when;
    int wrong = 0;
    for (size_t i = 0; i < want.rows.size(); ++i) {
      freedata::FreeDataElement a = now.rows[i], b = want.rows[i];
      if (a.State != 10) a.State = 0;
      if (b.State != 10) b.State = 0;
      if (!(a == b) && wrong++ < 3)
        ADD_FAILURE() << when << ": row " << i << " x1 " << a.X1 << " (" << b.X1 << "), y1 " << a.Y1 << " (" << b.Y1
                      << "), param1 " << a.Param1 << " (" << b.Param1 << ")";
    }
    EXPECT_EQ(wrong, 0) << when << ": rows that differ";
    for (size_t g = 0; g < want.groups.size(); ++g) {
      const freedata::TPdata& a = now.groups[g];
      const freedata::TPdata& b = want.groups[g];
      EXPECT_TRUE(a.MinX == b.MinX && a.MinY == b.MinY && a.MaxX == b.MaxX && a.MaxY == b.MaxY &&
                  a.CornerX == b.CornerX && a.CornerY == b.CornerY && a.Chain == b.Chain)
          << when << ": group " << g + 1 << " box " << a.MinX << "," << a.MinY << " (" << b.MinX << "," << b.MinY << ")";
    }
    EXPECT_EQ(now.highest, want.highest) << when;
  }
};

TEST_F(LargeEditUndo, UndoGivesBackTheSheetBeforeTheCommandRedoTheSheetAfterIt) {
  struct Case {
    const char* name;
    std::function<void()> command;
  } cases[] = {
      {"one arrow key",
       [] {
         freearrange::NudgeSelection(1, 1);
         freearrange::CloseArrowKeyRun();
       }},
      {"a run of arrow keys",
       [] {
         for (int k = 0; k < 3; ++k) freearrange::NudgeSelection(1, 3);
         freearrange::NudgeSelection(1, 2);
         freearrange::CloseArrowKeyRun();
       }},
      {"a rotation", [] { freetransform::TransformSelection(1, 30, -1, -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    FillSheet();
    const Sheet before = Take();
    c.command();
    const Sheet after = Take();
    int moved = 0;
    for (size_t i = 1; i < before.rows.size(); ++i) {
      freedata::FreeDataElement a = before.rows[i], b = after.rows[i];
      a.State = b.State = 0;
      moved += !(a == b);
    }
    ASSERT_GE(moved, 30);
    ASSERT_EQ(Ops(), (std::vector<int>{undo::OpSnapBefore, undo::OpSnapAfter}));

    undo::UndoStep();
    ExpectSheet(before, "after undo");
    undo::RedoStep();
    ExpectSheet(after, "after redo");
    undo::UndoStep();
    ExpectSheet(before, "after a second undo");
  }
}

}  // namespace
