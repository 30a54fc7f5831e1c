// The resize of a selected group by a corner mark.
#include "edit_fixture.h"
#include "free/edit/group_resize.h"
#include "free/edit/undo_replay.h"

namespace {

class GroupResize : public EditModel {
 protected:
  // Group 1 of 1000 x 500 at the origin, anchored at its top-left corner,
  // grabbed at its bottom-right one.
  void SetUp() override {
    EditModel::SetUp();
    Grp(1, 1) = {0, 0, 1000, 500, 1000, 0, 1, "001"};
    freeinput::Free.FigurePoints[5] = {0, 0};
    freeinput::Free.FigurePoints[6] = {1000, 500};
  }
  int Member(int kind, int x1, int y1, int x2, int y2) {
    const int i = Add(1, kind, x1, y1, x2, y2, 2);
    El(1, i).GroupNo = 1;
    return i;
  }
  std::array<int, 4> Box(int i) { return {El(1, i).X1, El(1, i).Y1, El(1, i).X2, El(1, i).Y2}; }
};

TEST_F(GroupResize, DraggingTheCornerDoublesTheGroupAndUndoTakesItBack) {
  const int r = Member(3, 0, 0, 1000, 500);
  const int arc = Member(15, 0, 0, 400, 400);
  El(1, arc).Param1 = 400, El(1, arc).Param2 = 200, El(1, arc).Param3 = 200, El(1, arc).Param4 = 0;
  const int locked = Add(1, 2, 100, 100, 200, 200, 10);
  freeinput::Free.SelectedCount = 2;
  freeedit::ApplyGroupResize(1, 200, 100);
  EXPECT_EQ(Box(r), (std::array{0, 0, 2000, 1000}));
  EXPECT_EQ(El(1, arc).Kind, 25);  // an arc becomes an elliptic arc
  EXPECT_EQ((std::array{El(1, arc).Param1, El(1, arc).Param2}), (std::array{800, 400}));
  EXPECT_EQ(Box(locked), (std::array{100, 100, 200, 200}));
  EXPECT_EQ((std::array{Grp(1, 1).MaxX, Grp(1, 1).MaxY, Grp(1, 1).CornerX}), (std::array{2000, 1000, 2000}));
  // Group records 22 and 23, then per element 2 and 3; one step.
  std::vector<int> ops;
  for (int i = 1; i < H().UndoTop; ++i) ops.push_back(Rec(i).Op);
  EXPECT_EQ(ops, (std::vector<int>{22, 23, 2, 3, 2, 3}));
  EXPECT_EQ(undo::UndoCopy(5).Kind, 15);  // the arc as it was
  undo::UndoStep();
  EXPECT_EQ(Box(r), (std::array{0, 0, 1000, 500}));
  EXPECT_EQ(El(1, arc).Kind, 15);
  EXPECT_EQ(Grp(1, 1).MaxX, 1000);
}

TEST_F(GroupResize, PastTheAnchorMirrorsAndTenMembersUseSnapshots) {
  for (int k = 0; k < 10; ++k) Member(2, k * 100, 0, k * 100 + 50, 500);
  freeinput::Free.SelectedCount = 10;
  freeedit::ApplyGroupResize(1, -100, 50);  // mirrored across the anchor
  EXPECT_EQ((std::array{El(1, 2).X1, El(1, 2).X2}), (std::array{-100, -150}));
  EXPECT_EQ(Grp(1, 1).MaxX, -1000);  // corners keep their order
  std::vector<int> ops;
  for (int i = 1; i < H().UndoTop; ++i) ops.push_back(Rec(i).Op);
  EXPECT_EQ(ops, (std::vector<int>{240, 22, 23, 241}));
}

// The copy before a member's change is the whole element, selection
// included, the copy after is unselected; a refused resize leaves a
// closed-region fill's run unselected; a resize the undo store cannot take
// still ends its undo step.
TEST_F(GroupResize, UndoCopiesTheRefusalAndAFullUndoStoreKeepTheSelectionAndTheStepsRight) {
  const int a = Member(2, 0, 0, 500, 500);
  const int b = Member(2, 500, 0, 1000, 500);
  freeinput::Free.SelectedCount = 2;
  const int top = H().UndoTop;
  freeedit::ApplyGroupResize(1, 200, 100);
  EXPECT_EQ(El(1, b).X2, 2000);
  std::vector<std::array<int, 3>> copies;  // op, element, state of the copy
  for (int r = top; r < H().UndoTop; ++r)
    if (Rec(r).Op == 2 || Rec(r).Op == 3) copies.push_back({Rec(r).Op, static_cast<int>(Rec(r).Subject), undo::UndoCopy(r).State});
  EXPECT_EQ(copies, (std::vector<std::array<int, 3>>{{2, a, 2}, {3, a, 0}, {2, b, 2}, {3, b, 0}}));
  undo::UndoStep();
  EXPECT_EQ(El(1, b).X2, 1000);
  El(1, a).State = El(1, b).State = 2;

  const int fill = Member(180, 0, 0, 100, 100);
  El(1, fill).Param5 = 3;  // the head and two run records
  for (int k = 0; k < 2; ++k) Add(1, 181, 10, 10, 20, 20, 0);
  Member(2, 0, 0, 2000000000, 10);  // beyond a word: refused
  freeedit::ApplyGroupResize(1, 400, 100);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ((std::array{El(1, fill + 1).State, El(1, fill + 2).State}), (std::array<int8_t, 2>{0, 0}));
  El(1, fill + 3).State = 0;
  El(1, fill).State = 0;

  // Room for three records only: the resize is applied unrecorded, and the
  // next command's records do not join an older step.
  H().records.resize(4);
  const int id = H().UndoGroupId;
  freeedit::ApplyGroupResize(1, 400, 100);
  EXPECT_EQ(El(1, b).X2, 4000);
  EXPECT_EQ(H().UndoGroupId, id + 1);
}

TEST_F(GroupResize, NestedBoxesTablesAndTheLimits) {
  Grp(3, 1) = {0, 0, 500, 500, 500, 0, 0, "003001"};
  Grp(4, 1) = {0, 0, 500, 500, 500, 0, 0, "004000"};  // locked: not nested
  tables::TableModel.Ensure(0).Resize(1, 2);
  tables::TableModel.At(0).ColumnEdges = {0, 300, 600};
  tables::TableModel.At(0).RowEdges = {0, 0};
  const int t = Member(3, 0, 0, 600, 0);  // a table without height
  El(1, t).Param1 = 100002;
  freeinput::Free.SelectedCount = 1;
  freeedit::ApplyGroupResize(1, 200, 100);
  EXPECT_EQ(Grp(3, 1).MaxX, 1000);
  EXPECT_EQ(Grp(4, 1).MaxX, 500);
  EXPECT_EQ(tables::TableModel.At(0).ColumnEdges, (std::vector<int32_t>{0, 600, 1200}));
  EXPECT_EQ(tables::TableModel.At(0).RowEdges, (std::vector<int32_t>{0, 0}));

  // A value beyond a word refuses the whole resize.
  const int far = Member(2, 0, 0, 2000000000, 10);
  (void)far;
  const int top = H().UndoTop;
  const std::array<int, 4> before = Box(t);
  freeedit::ApplyGroupResize(1, 400, 100);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Box(t), before);
  EXPECT_EQ(H().UndoTop, top);

  // A box without width or height does nothing.
  freeinput::Free.FigurePoints[6] = {0, 500};
  freeedit::ApplyGroupResize(1, 400, 100);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(H().UndoTop, top);
}

}  // namespace
