// Groups: grouping nests selected groups, ungrouping takes one level away,
// the number limit, undo of both, and the press on a corner mark.
#include "edit_fixture.h"
#include "free/edit/groups.h"
#include "free/edit/selection_clear.h"
#include "free/edit/undo_replay.h"

namespace {

using freeedit::Edit;

class Groups : public EditModel {
 protected:
  // A selected top-level group g with two members (state 2) and its box.
  void SelectedGroup(int g, int x) {
    Grp(g, 1) = {x, 0, x + 100, 100, x + 100, 0, 1, freeedit::GroupText(g)};
    for (int k = 0; k < 2; ++k) El(1, Add(1, 2, x, 0, x + 100, 100, 2)).GroupNo = g;
  }
};

TEST_F(Groups, GroupingNestsTheSelectedGroupsUnderTheLowestFreeNumber) {
  SelectedGroup(2, 0);
  SelectedGroup(3, 1000);
  freeedit::GroupSelection(1);
  EXPECT_EQ(Grp(1, 1).Chain, "001");
  EXPECT_EQ(Grp(1, 1).State, 1);
  EXPECT_EQ(Grp(2, 1).Chain, "002001");
  EXPECT_EQ(Grp(3, 1).Chain, "003001");
  EXPECT_EQ(Grp(2, 1).State, 0);
  EXPECT_EQ((std::array{Grp(1, 1).MinX, Grp(1, 1).MinY, Grp(1, 1).MaxX, Grp(1, 1).MaxY, Grp(1, 1).CornerX,
                        Grp(1, 1).CornerY}),
            (std::array{0, 0, 1100, 100, 1100, 0}));
  EXPECT_EQ(El(1, 1).GroupNo, 2);  // members of a selected group keep their own group word
  EXPECT_EQ(Edit.LastGroupNumber, 1);
  EXPECT_EQ(Rec(1).Op, undo::OpGroupCreated);
  EXPECT_EQ(freedata::GroupTable.HighestGroupNumber[1], 1);
}

TEST_F(Groups, GroupAndUngroupAGroupWithALooseElement) {
  for (int g = 1; g <= 8; ++g)
    if (g != 7 && g != 5) Grp(g, 1).Chain = freeedit::GroupText(g);
  SelectedGroup(7, 0);
  Grp(5, 1) = {0, 0, 50, 50, 50, 0, 0, "005007"};
  El(1, 1).GroupNo = 5;
  const int loose = Add(1, 2, 500, 500, 600, 600, 1);
  freeedit::GroupSelection(1);
  EXPECT_EQ(Grp(9, 1).Chain, "009");
  EXPECT_EQ(Grp(9, 1).State, 1);
  EXPECT_EQ(Grp(7, 1).Chain, "007009");
  EXPECT_EQ(Grp(7, 1).State, 0);
  EXPECT_EQ(Grp(5, 1).Chain, "005007009");
  EXPECT_EQ(El(1, loose).GroupNo, 9);

  freeedit::UngroupSelection(1);
  EXPECT_EQ(Grp(9, 1).Chain, "");
  EXPECT_EQ(Grp(7, 1).Chain, "007");
  EXPECT_EQ(Grp(7, 1).State, 1);
  EXPECT_EQ(Grp(5, 1).Chain, "005007");
  EXPECT_EQ(Grp(5, 1).State, -9);
  EXPECT_EQ(El(1, loose).State, 1);
  EXPECT_EQ(El(1, loose).GroupNo, -9);
  EXPECT_EQ(Rec(2).Op, undo::OpGroupDissolved);
  EXPECT_NE(Rec(1).GroupId, Rec(2).GroupId);

  // Undo gives the group back with the groups that carry its mark; undo
  // once more takes the grouping away.
  undo::UndoStep();
  EXPECT_EQ(Grp(9, 1).Chain, "009");
  EXPECT_EQ(Grp(5, 1).Chain, "005007009");
  EXPECT_EQ(El(1, loose).GroupNo, 9);
  undo::UndoStep();
  EXPECT_EQ(Grp(9, 1).Chain, "");
  EXPECT_EQ(Grp(7, 1).Chain, "007");
  EXPECT_EQ(Grp(5, 1).Chain, "005007");
  EXPECT_EQ(El(1, loose).GroupNo, 0);  // in no group, as before the grouping
}

TEST_F(Groups, UngroupingTakesHigherNestedGroupsInTheSameCall) {
  SelectedGroup(3, 0);
  Grp(8, 1) = {0, 0, 50, 50, 50, 0, 0, "008003"};
  El(1, 1).GroupNo = 8;
  freeedit::UngroupSelection(1);
  EXPECT_EQ(Grp(3, 1).Chain, "");
  EXPECT_EQ(Grp(8, 1).Chain, "");  // released by 3, then dissolved later in the same scan
  SelectedGroup(6, 0);
  Grp(4, 1) = {0, 0, 50, 50, 50, 0, 0, "004006"};
  El(1, 3).GroupNo = 4;
  freeedit::UngroupSelection(1);
  EXPECT_EQ(Grp(4, 1).Chain, "004");  // a lower number waits for the next call
  EXPECT_EQ(Grp(4, 1).State, 1);
  freeedit::UngroupAllSelected(1);
  EXPECT_EQ(Grp(4, 1).Chain, "");
}

TEST_F(Groups, EachGroupStepUndoesExactlyWhatItChanged) {
  const auto Reset = [] {
    freedata::FreeDataStore.ElementCount[1] = 1;
    for (int g = 1; g < freedata::GroupLimit; ++g) Grp(g, 1) = {};
    undo::ResetUndoHistory();
  };
  // A member deleted earlier stays deleted when its group is dissolved.
  SelectedGroup(1, 0);
  El(1, 1).State = -1;
  freeedit::UngroupSelection(1);
  EXPECT_EQ(El(1, 1).State, -1);
  EXPECT_EQ(El(1, 2).State, 1);
  undo::UndoStep();
  EXPECT_EQ(El(1, 1).State, -1);
  EXPECT_EQ((std::array{El(1, 1).GroupNo, El(1, 2).GroupNo}), (std::array{1, 1}));

  // Undo of an ungroup takes back only the members it released: those an
  // older ungroup of the same number released stay out.
  Reset();
  SelectedGroup(1, 0);  // elements 1, 2
  freeedit::UngroupSelection(1);
  freeedit::ClearSelection(1);
  SelectedGroup(1, 500);  // elements 3, 4: number 1 again
  freeedit::UngroupSelection(1);
  undo::UndoStep();
  EXPECT_EQ((std::array{El(1, 1).GroupNo, El(1, 2).GroupNo, El(1, 3).GroupNo, El(1, 4).GroupNo}),
            (std::array{-1, -1, 1, 1}));

  // Grouping a group again moves the loose members into the new group;
  // its undo gives them back to the first one.
  Reset();
  SelectedGroup(1, 0);
  El(1, 1).State = El(1, 2).State = 1;  // still loosely selected after the grouping
  freeedit::GroupSelection(1);
  ASSERT_EQ(Grp(2, 1).Chain, "002");
  EXPECT_EQ(Grp(1, 1).Chain, "001002");
  EXPECT_EQ(El(1, 1).GroupNo, 2);
  undo::UndoStep();
  EXPECT_EQ(Grp(1, 1).Chain, "001");
  EXPECT_EQ(Grp(2, 1).Chain, "");
  EXPECT_EQ((std::array{El(1, 1).GroupNo, El(1, 2).GroupNo}), (std::array{1, 1}));
  undo::RedoStep();
  EXPECT_EQ(Grp(1, 1).Chain, "001002");
  EXPECT_EQ((std::array{El(1, 1).GroupNo, El(1, 2).GroupNo}), (std::array{2, 2}));
}

TEST_F(Groups, FewerThanTwoSelectedMakeNoGroupAndTheNumbersStopAt999) {
  Add(1, 2, 0, 0, 10, 10, 1);
  freeedit::GroupSelection(1);
  EXPECT_EQ(Grp(1, 1).Chain, "");
  EXPECT_EQ(H().UndoTop, 1);

  Add(1, 2, 20, 20, 30, 30, 1);
  for (int g = 1; g <= 998; ++g) Grp(g, 1).Chain = freeedit::GroupText(g);
  freeedit::GroupSelection(1);
  EXPECT_EQ(Grp(999, 1).Chain, "999");  // the last number that three digits hold
  EXPECT_TRUE(messages.empty());
  Grp(999, 1).State = 0;
  for (int i = 1; i <= 2; ++i) El(1, i).State = 1;
  freeedit::GroupSelection(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("グループ化は999個までです"));
  EXPECT_EQ(Grp(1000, 1).Chain, "");
  EXPECT_EQ(El(1, 1).GroupNo, 999);
}

TEST_F(Groups, CornerHitTest) {
  sheets::View(1).ZoomDivisor = 10;
  Grp(4, 1) = {1000, 1000, 3000, 2000, 3000, 1000, 1, "004"};  // pixels (100, 100) .. (300, 200)
  struct Case {
    const char* what;
    int x, y, result;
  };
  const Case cases[] = {{"first corner", 102, 98, 1}, {"third corner", 300, 100, 2}, {"second corner", 297, 203, 3},
                        {"fourth corner", 100, 200, 4}, {"four pixels off", 104, 100, 0}, {"inside", 200, 150, 0}};
  for (const Case& c : cases) {
    Edit.GroupCornerRefused = 0;
    EXPECT_EQ(freeedit::GroupHitTest(1, c.x, c.y), c.result) << c.what;
    if (c.result > 0) {
      EXPECT_EQ(Edit.CornerDragGroup, 4) << c.what;
    }
  }
  // On a tiny group the last test wins.
  Grp(4, 1) = {1000, 1000, 1010, 1010, 1010, 1000, 1, "004"};
  EXPECT_EQ(freeedit::GroupHitTest(1, 101, 101), 4);
  Grp(4, 1) = {1000, 1000, 3000, 2000, 3000, 1000, 1, "004"};

  // A loose selected element refuses the corner and becomes current.
  const int loose = Add(1, 2, 0, 0, 10, 10, 1);
  EXPECT_EQ(freeedit::GroupHitTest(1, 100, 100), 0);
  EXPECT_EQ(Edit.GroupCornerRefused, 1);
  EXPECT_EQ(freedata::FreeDataStore.CurrentElement[1], loose);
  El(1, loose).State = 0;
  // A load-list record in the group opens its editor.
  Edit.GroupCornerRefused = 0;
  const int record = Add(1, 255, 0, 0, 0, 0, 2);
  El(1, record).GroupNo = 4;
  EXPECT_EQ(freeedit::GroupHitTest(1, 100, 100), -1);
  // Two selected groups refuse every corner.
  Grp(6, 1) = {5000, 5000, 6000, 6000, 6000, 5000, 1, "006"};
  EXPECT_EQ(freeedit::GroupHitTest(1, 100, 100), 0);
  EXPECT_EQ(Edit.GroupCornerRefused, 1);
}

}  // namespace
