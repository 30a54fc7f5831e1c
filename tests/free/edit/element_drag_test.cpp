// The drag of one element: the press that picks it, the click that moves or
// copies it within its window or into another, tables with their contents,
// and what the drag refuses.
#include "edit_fixture.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/element_drag.h"
#include "free/edit/element_kinds.h"
#include "free/geometry/snap_state.h"
#include "model/text_table.h"
#include "free/edit/undo_replay.h"

namespace {

using freeedit::ApplyElementDrag;
using freeedit::BeginElementEdit;

class ElementDrag : public EditModel {
 protected:
  // Picks element e of window w by its body at pixel (x, y).
  void Pick(int w, int e, int x, int y, int hit = 1) {
    freedata::FreeDataStore.CurrentElement[static_cast<size_t>(w)] = e;
    freeinput::Free.DragMode = hit;
    freeinput::Free.MoveVector.SourceSurface = w;
    BeginElementEdit(w, x, y, hit);
  }
  void Drop(int w, int x, int y) {
    freeinput::Free.MoveVector.TargetSurface = w;
    ApplyElementDrag(w, x, y);
  }
  std::array<int, 4> Box(int s, int i) { return {El(s, i).X1, El(s, i).Y1, El(s, i).X2, El(s, i).Y2}; }
};

TEST_F(ElementDrag, ThePressKeepsAWorkingCopyAndTheGrabOffsets) {
  const int r = Add(1, 3, 1000, 1000, 2000, 1500);
  freeedit::Edit.GrabOffsets[5] = 77;
  Pick(1, r, 150, 120);
  EXPECT_EQ(El(1, Count(1)), El(1, r));  // the working copy, not counted
  EXPECT_EQ(Count(1), 2);
  EXPECT_EQ((std::array{freeedit::Edit.GrabOffsets[0], freeedit::Edit.GrabOffsets[1], freeedit::Edit.GrabOffsets[2],
                        freeedit::Edit.GrabOffsets[3], freeedit::Edit.GrabOffsets[5]}),
            (std::array{500, 200, -500, -300, 77}));
  EXPECT_TRUE(freeinput::Free.ElementDrag);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);

  // A text is drawn normally and then as the picked element.
  const int t = Add(1, 51, 0, 0, 500, 300);
  const QImage before = Canvas(1).Image().copy();
  Pick(1, t, 10, 10);
  EXPECT_EQ(Canvas(1).Image(), Replayed(1, before, {{1, t, 1, 1}, {1, t, 10, 0}}));

  // The rounding handle keeps the rounding in pixels; pressed where it
  // shows, its preview leaves the rounding as it was.
  const int rr = Add(1, 4, 0, 0, 3000, 3000);
  El(1, rr).Param1 = 405;
  El(1, rr).Param2 = 100;
  Pick(1, rr, 20, 5, 10);
  EXPECT_EQ((std::array{freeinput::Free.RoundingSizeX, freeinput::Free.RoundingSizeY}), (std::array{40, 10}));

  // At a full sheet the working rows would reach the spare row: refused.
  freedata::FreeDataStore.ElementCount[1] = kMax - 1;
  freeinput::Free.ElementDrag = false;
  Pick(1, r, 150, 120, 3);
  EXPECT_FALSE(freeinput::Free.ElementDrag);
}

TEST_F(ElementDrag, AMovedRectangleLandsByTheClickOffsetWithOneUndoStep) {
  const int r = Add(1, 3, 1003, 1007, 2003, 1507);
  Pick(1, r, 110, 110);
  Drop(1, 160, 90);  // 500 right, 200 up
  EXPECT_EQ(Box(1, r), (std::array{1503, 807, 2503, 1307}));
  EXPECT_EQ(Count(1), 2);
  ASSERT_EQ(H().UndoTop, 3);
  EXPECT_EQ(Rec(1).Op, undo::OpElementBefore);
  EXPECT_EQ(Rec(2).Op, undo::OpElementAfter);
  EXPECT_EQ(Rec(1).GroupId, Rec(2).GroupId);
  EXPECT_EQ(freeinput::Free.DragMode, 0);
  EXPECT_TRUE(freeinput::Free.GhostErased);
  undo::UndoStep();
  EXPECT_EQ(Box(1, r), (std::array{1003, 1007, 2003, 1507}));
}

TEST_F(ElementDrag, CopiesLeaveThePickedElementWhereItWas) {
  const int line = Add(1, 2, 0, 0, 1000, 0);
  app::Commands.CopyMode = 1;
  Pick(1, line, 0, 0);
  Drop(1, 0, 50);
  ASSERT_EQ(Count(1), 3);
  EXPECT_EQ(Box(1, line), (std::array{0, 0, 1000, 0}));
  EXPECT_EQ(Box(1, 2), (std::array{0, 500, 1000, 500}));
  EXPECT_EQ(freeinput::Free.DragMode, 0);
  EXPECT_FALSE(freeinput::Free.ElementDrag);
  ASSERT_EQ(H().UndoTop, 2);
  EXPECT_EQ(Rec(1).Op, undo::OpElementAdded);
  EXPECT_EQ(Rec(1).Subject, 2u);

  // The continuous copy stays armed.
  app::Commands.RepeatCopyMode = 1;
  Pick(1, line, 0, 0);
  Drop(1, 0, 100);
  EXPECT_EQ(freeinput::Free.DragMode, 1);
  EXPECT_EQ(Count(1), 4);
  app::Commands.RepeatCopyMode = 0;

  // A radius dimension keeps its value.
  const int dim = Add(1, 79, 0, 0, 1000, 4321);
  Pick(1, dim, 0, 0);
  Drop(1, 20, 30);
  EXPECT_EQ(El(1, dim).Y2, 4321);
  EXPECT_EQ(El(1, dim).X2, 1200);
}

TEST_F(ElementDrag, RefusalsComeBeforeAnyChange) {
  // A target window beyond the work surfaces changes nothing.
  const int r = Add(1, 3, 0, 0, 100, 100);
  Pick(1, r, 0, 0);
  freeinput::Free.MoveVector.TargetSurface = 5;
  block::SheetPens.SheetPenColorIndex = 9;
  freeinput::Free.GhostErased = false;
  ApplyElementDrag(1, 50, 50);
  EXPECT_EQ(Box(1, r), (std::array{0, 0, 100, 100}));
  EXPECT_EQ(freeinput::Free.DragMode, 1);
  EXPECT_FALSE(freeinput::Free.GhostErased);

  // A text copied without a free text slot: the limit message, nothing else.
  const int t = Add(1, 51, 0, 0, 100, 100);
  El(1, t).Param1 = 1;
  for (int slot = 1; slot <= freedata::LastTextSlot; ++slot) freedata::TextTable.Used(slot, 1) = 1;
  app::Commands.CopyMode = 1;
  const int top = H().UndoTop;
  Pick(1, t, 0, 0);
  Drop(1, 50, 50);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Count(1), 3);
  EXPECT_EQ(H().UndoTop, top);

  // A handle drag ended by a click in another window is taken back.
  app::Commands.CopyMode = 0;
  Pick(1, r, 0, 0, 3);
  freeinput::Free.MoveVector.TargetSurface = 2;
  ApplyElementDrag(2, 40, 40);
  EXPECT_EQ(Box(1, r), (std::array{0, 0, 100, 100}));
  EXPECT_EQ(freeinput::Free.DragMode, 0);
  EXPECT_FALSE(freeinput::Free.ElementDrag);
}

TEST_F(ElementDrag, ACopiedWallGoesFirstAndUndoGivesEveryRowBack) {
  Add(1, 3, 0, 0, 100, 100);
  const int wall = Add(1, 2, 0, 0, 1000, 0);
  El(1, wall).Param1 = 1;
  app::Commands.CopyMode = 1;
  Pick(1, wall, 0, 0);
  Drop(1, 0, 100);
  ASSERT_EQ(Count(1), 4);
  EXPECT_TRUE(freeedit::IsWall(El(1, 1)));
  EXPECT_EQ(El(1, 1).Y1, 1000);
  EXPECT_EQ(El(1, 2).Kind, 3);
  undo::UndoStep();
  ASSERT_EQ(Count(1), 3);
  EXPECT_EQ(El(1, 1).Kind, 3);
  EXPECT_EQ(El(1, 2).Y1, 0);
}

TEST_F(ElementDrag, ClosedRegionFillsMoveAndCopyWithTheirRun) {
  const int head = Add(1, 180, 100, 100, 50, 50);
  El(1, head).Param5 = 2;
  const int rec = Add(1, 181, 10, 20, 30, 40);
  Pick(1, head, 10, 10);
  Drop(1, 20, 10);  // 100 to the right
  EXPECT_EQ((std::array{El(1, head).X1, El(1, rec).X1, El(1, rec).X2}), (std::array{200, 110, 130}));
  EXPECT_EQ((std::vector<int>{Rec(1).Op, Rec(2).Op}), (std::vector<int>{undo::OpSnapBefore, undo::OpSnapAfter}));

  app::Commands.CopyMode = 1;
  El(1, head).State = 1;
  Pick(1, head, 10, 10);
  Drop(1, 10, 20);
  ASSERT_EQ(Count(1), 5);
  EXPECT_EQ((std::array{El(1, 3).Kind, El(1, 4).Kind}), (std::array<uint8_t, 2>{180, 181}));
  EXPECT_EQ(El(1, 4).Y1, 120);
  EXPECT_EQ((std::vector<int>{Rec(3).Op, Rec(4).Op}), (std::vector<int>{undo::OpSnapCopyStart, undo::OpSnapAppended}));
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

TEST_F(ElementDrag, ObjectSnapPutsABoxCentreOnThePoint) {
  const int r = Add(1, 3, 1000, 1000, 2000, 1600);
  freegeom::Snap.ObjectSnapOn = 1;
  freegeom::Snap.SnapMode = 2;  // end points
  // A line's end point near where the ghost's centre lands.
  Add(1, 2, 1580, 1320, 3000, 3000);
  Pick(1, r, 100, 100);
  Drop(1, 110, 100);  // the ghost's centre lands at pixel (160, 130)
  EXPECT_EQ(Box(1, r), (std::array{1080, 1020, 2080, 1620}));
  freegeom::Snap = freegeom::SnapState{};
}

TEST_F(ElementDrag, ATableAsksOnceAndItsContentsFollow) {
  tables::TableModel.Ensure(0).Resize(2, 2);
  tables::TableModel.At(0).ColumnEdges = {0, 1000, 2000};
  tables::TableModel.At(0).RowEdges = {0, 500, 1000};
  const int table = Add(1, 3, 0, 0, 2000, 1000);
  El(1, table).Param1 = 200002;
  const int inside = Add(1, 2, 500, 500, 600, 500);
  Pick(1, table, 10, 10);
  Drop(1, 110, 10);  // 1000 to the right
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(El(1, table).Param3, 1);
  EXPECT_EQ(El(1, table).X1, 1000);
  EXPECT_EQ(El(1, inside).X1, 1500);
  // The next move takes the contents along without asking.
  Pick(1, table, 110, 10);
  Drop(1, 110, 110);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ((std::array{El(1, table).Y1, El(1, inside).Y1}), (std::array{1000, 1500}));
}

TEST_F(ElementDrag, IntoAnotherWindowAtItsScale) {
  // Window 2 draws at 1/200: the factor 2 halves the element there, about the press point.
  sheets::Doc(2).ScaleDenominator = 200;
  sheets::Doc(2).WriteLayer = 9;
  const int r = Add(1, 4, 1000, 1000, 2000, 1400);
  El(1, r).Param1 = 100;
  El(1, r).Param2 = 40;
  Pick(1, r, 100, 100);
  Drop(2, 300, 300);
  ASSERT_EQ(Count(2), 2);
  EXPECT_EQ(Box(2, 1), (std::array{3000, 3000, 3500, 3200}));
  EXPECT_EQ((std::array{El(2, 1).Param1, El(2, 1).Param2}), (std::array{50, 20}));
  EXPECT_EQ(El(2, 1).Layer, 9);
  EXPECT_LT(El(1, r).State, 0);  // moved out of window 1
  ASSERT_EQ(H().UndoTop, 3);
  EXPECT_EQ(Rec(1).Op, undo::OpElementDeleted);
  EXPECT_EQ(Rec(2).Op, undo::OpElementAdded);
  undo::UndoStep();
  EXPECT_EQ(Count(2), 1);
  EXPECT_EQ(El(1, r).State, 0);

  // An aligned dimension keeps its text point's offset from its first corner.
  const int dim = Add(1, 76, 1000, 1000, 2000, 1000);
  El(1, dim).Param5 = 1300;
  El(1, dim).LineStyle = 1700;
  Pick(1, dim, 100, 100);
  Drop(2, 300, 300);
  const freedata::FreeDataElement& d = El(2, Count(2) - 1);
  EXPECT_EQ((std::array{d.Param5 - d.X1, d.LineStyle - d.Y1}), (std::array{300, 700}));

  // The same drawing in both windows: nothing moves, nothing is said.
  sheets::Doc(2).FileName = sheets::Doc(1).FileName;
  const int before = Count(2);
  Pick(1, dim, 100, 100);
  Drop(2, 300, 300);
  EXPECT_EQ(Count(2), before);
  EXPECT_TRUE(messages.empty());
}

// An auxiliary line runs across the whole sheet: a drag moves a vertical
// one sideways only and a horizontal one up and down only, within its
// window and into one at another scale; its ends stay where the file keeps
// them (pushed past them, the line was left out of the saved drawing).
TEST_F(ElementDrag, AuxiliaryLinesKeepTheirEndsAcrossTheSheet) {
  sheets::Doc(2).ScaleDenominator = 50;  // the factor 1/2: lengths doubled there
  const struct {
    const char* what;
    int kind;
    std::array<int, 4> drawn;
    QPoint drop;                // in its window, taken at (100, 100)
    std::array<int, 4> moved;   // where that drop leaves it
    QPoint takenAgain;          // a point of it after the move
    int along;                  // its ends' coordinate in the box (0 x, 1 y)
  } cases[] = {
      {"vertical", 91, {1000, 0, 1000, 900000}, {150, 180}, {1500, 0, 1500, 900000}, {150, 100}, 1},
      {"horizontal", 90, {0, 1000, 900000, 1000}, {180, 150}, {0, 1500, 900000, 1500}, {100, 150}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int line = Add(1, c.kind, c.drawn[0], c.drawn[1], c.drawn[2], c.drawn[3]);
    Pick(1, line, 100, 100);
    Drop(1, c.drop.x(), c.drop.y());
    EXPECT_EQ(Box(1, line), c.moved);
    const int landed = Count(2);
    Pick(1, line, c.takenAgain.x(), c.takenAgain.y());
    Drop(2, 300, 300);
    ASSERT_EQ(Count(2), landed + 1);
    const std::array<int, 4> there = Box(2, landed);
    EXPECT_EQ(there[c.along], 0);
    EXPECT_EQ(there[c.along + 2], 900000);
    EXPECT_EQ(there[1 - c.along], there[3 - c.along]) << "not straight across";
  }
}

// A table moved into another window leaves nothing of itself on the
// source window: its cells are painted over with it.
TEST_F(ElementDrag, ATableMovedIntoAnotherWindowLeavesNoPictureBehind) {
  const int32_t paper = app::Live.SheetBackgroundColor;
  app::Live.SheetBackgroundColor = static_cast<int32_t>(kPaper);
  tables::TableModel.Ensure(0).Resize(2, 2);
  tables::TableModel.At(0).ColumnEdges = {0, 500, 1000};
  tables::TableModel.At(0).RowEdges = {0, 300, 600};
  const int table = Add(1, 3, 200, 200, 1200, 800);
  El(1, table).Param1 = 200001;
  block::RedrawSheet(1, 150, 200);
  const QImage drawn = Canvas(1).Image().copy();
  Pick(1, table, 20, 20);
  Drop(2, 60, 60);
  ASSERT_LT(El(1, table).State, 0);
  gdi::ImageCanvas fresh(200, 150, kPaper);
  block::TargetCanvases.Sheet[1] = &fresh;
  block::RedrawSheet(1, 150, 200);
  block::TargetCanvases.Sheet[1] = canvas[1].get();
  ASSERT_NE(drawn.copy(10, 10, 110, 80), fresh.Image().copy(10, 10, 110, 80));  // the table was on the window
  EXPECT_EQ(Canvas(1).Image().copy(10, 10, 110, 80), fresh.Image().copy(10, 10, 110, 80));
  app::Live.SheetBackgroundColor = paper;
}

}  // namespace
