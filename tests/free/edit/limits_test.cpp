// What the editing operations do at the edges of the sheet: a full store,
// the working rows, the undo regime of texts, and the painting services of
// a drag (the erase of an element's box, of the ghost box, and the picture
// of a dragged image).
#include "edit_fixture.h"
#include "free/edit/element_drag.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_move.h"
#include "model/text_table.h"

namespace {

class Limits : public EditModel {
 protected:
  void Fill(int s, int count) {
    freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = count;
    for (int i = 1; i < count; ++i) El(s, i).Layer = 1;
  }
};

TEST_F(Limits, OperationsThatWouldPassTheStoreAreRefusedWhole) {
  struct Case {
    const char* what;
    std::function<void(EditModel&)> run;
    int surface;
  };
  auto pick = [](int w, int e, int hit) {
    freedata::FreeDataStore.CurrentElement[static_cast<size_t>(w)] = e;
    freeinput::Free.DragMode = hit;
    freeinput::Free.MoveVector.SourceSurface = w;
    freeedit::BeginElementEdit(w, 0, 0, hit);
  };
  const Case cases[] = {
      {"copy of a picked element", [&](EditModel&) {
         app::Commands.CopyMode = 1;
         pick(1, 1, 1);
         freeinput::Free.MoveVector.TargetSurface = 1;
         freeedit::ApplyElementDrag(1, 10, 10);
       }, 1},
      {"picked element into a full window", [&](EditModel&) {
         pick(2, 1, 1);
         freeinput::Free.MoveVector.TargetSurface = 1;
         freeedit::ApplyElementDrag(1, 10, 10);
       }, 1},
      {"selection into a full window", [&](EditModel&) {
         El(2, 1).State = 1;
         freeinput::Free.MoveVector = {};
         freeinput::Free.MoveVector.SourceSurface = 2;
         freeinput::Free.MoveVector.TargetSurface = 1;
         freeedit::MoveCopySelection(1, 10, 10);
       }, 1},
  };
  for (const Case& c : cases) {
    messages.clear();
    freedata::FreeDataStore.ElementCount[2] = 1;
    Add(2, 2, 0, 0, 100, 0);
    Fill(1, kMax - 2);  // room for two rows: one element and its working row
    El(1, 1) = freedata::BlankElement();
    El(1, 1).Kind = 2;
    El(1, 1).X2 = 100;
    freedata::FreeDataStore.ElementCount[1] = kMax;  // now full
    const int top = H().UndoTop;
    c.run(*this);
    EXPECT_EQ(Count(c.surface), kMax) << c.what;
    EXPECT_EQ(H().UndoTop, top) << c.what;
    EXPECT_EQ(messages.size(), 1u) << c.what;
    app::Commands.CopyMode = 0;
  }
}

TEST_F(Limits, ACopiedClosedRegionNeedsRoomForItsWholeRun) {
  const int head = Add(1, 180, 10, 10, 0, 0, 1);
  El(1, head).Param5 = 3;
  Add(1, 181, 1, 1, 2, 2, 1);
  Add(1, 182, 3, 3, 0, 0, 1);
  freedata::FreeDataStore.ElementCount[1] = kMax - 2;  // two rows left, the run needs three
  El(1, kMax).Kind = 77;  // the spare row
  app::Commands.CopyMode = 1;
  freedata::FreeDataStore.CurrentElement[1] = head;
  freeinput::Free.DragMode = 1;
  freeinput::Free.MoveVector.SourceSurface = freeinput::Free.MoveVector.TargetSurface = 1;
  freeedit::BeginElementEdit(1, 1, 1, 1);
  freeedit::ApplyElementDrag(1, 50, 50);
  EXPECT_EQ(Count(1), kMax - 2);
  EXPECT_EQ(El(1, kMax).Kind, 77);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Limits, TextsInASmallSelectionKeepTheOneByOneRecords) {
  // Nine elements, three of them texts: the selection box is refreshed at
  // every text, and the records stay per element from first to last.
  for (int k = 0; k < 9; ++k) {
    const int i = Add(1, k % 3 == 0 ? 51 : 2, k * 100, 0, k * 100 + 50, 50, 1);
    if (El(1, i).Kind == 51) El(1, i).Param1 = k + 1;
  }
  for (int slot = 1; slot <= 9; ++slot) freedata::TextTable.Used(slot, 1) = 1;
  app::Commands.CopyMode = 1;
  freeinput::Free.MoveVector.SourceSurface = freeinput::Free.MoveVector.TargetSurface = 1;
  freeedit::SelectionBounds(1, 0);
  ASSERT_EQ(freeinput::Free.SelectedCount, 9);
  freeedit::MoveCopySelection(1, 100, 0);
  for (int i = 1; i < H().UndoTop; ++i) EXPECT_EQ(Rec(i).Op, undo::OpElementAdded) << i;
  EXPECT_EQ(H().UndoTop, 10);
  EXPECT_EQ(Count(1), 19);
  // Each copied text has a slot of its own with the same text.
  EXPECT_EQ(El(1, 10).Param1, 10);
  EXPECT_EQ(freedata::TextTable.At(10, 1), freedata::TextTable.At(1, 1));
  EXPECT_EQ(El(1, 18).State, 1);  // the copies are the selection now
}

TEST_F(Limits, EraseRoutinesPaintTheBackground) {
  const gdi::ColorRef bg = 0xFFFFFF;
  const int r = Add(1, 3, 1200, 0, 2400, 600);
  sheets::View(1).ZoomDivisor = 40;
  freeedit::EraseElementBox(1, r, 1);
  // (1200 - 0) / 40 = 30 .. (2400 + 200) / 40 = 65, painted twice, the second from 31.
  EXPECT_EQ(Canvas(1).GetPixel(30, 5), bg);
  EXPECT_EQ(Canvas(1).GetPixel(64, 5), bg);
  EXPECT_EQ(Canvas(1).GetPixel(65, 5), kPaper);
  EXPECT_EQ(Canvas(1).GetPixel(29, 5), kPaper);

  // Mode 0 paints the outline only.
  const int big = Add(2, 3, 400, 400, 1600, 1200);
  sheets::View(2).ZoomDivisor = 10;
  freeedit::EraseElementBox(2, big, 0);
  EXPECT_EQ(Canvas(2).GetPixel(40, 60), bg);
  EXPECT_EQ(Canvas(2).GetPixel(100, 80), kPaper);

  // The ghost box of a text turned by 90 degrees reaches upwards from A.
  const int t = Add(3, 51, 0, 0, 0, 0);
  El(3, t).LineStyle = 90;
  freedata::FreeDataStore.CurrentElement[3] = t;
  freeinput::Free.GhostPoints[0] = {20, 100};
  freeinput::Free.GhostPoints[1] = {80, 120};
  freeedit::EraseDragBox(3, 1);
  EXPECT_EQ(Canvas(3).GetPixel(20, 50), bg);  // the left edge from y 40 to 100
  EXPECT_EQ(Canvas(3).GetPixel(20, 39), kPaper);
  EXPECT_EQ(Canvas(3).GetPixel(30, 60), kPaper);  // the inside stays
}

TEST_F(Limits, ADraggedImageFollowsTheMouseAndRepaintsOnlyWhatItLeaves) {
  const int im = Add(1, 99, 0, 0, 400, 300);
  sheets::PanState& d = sheets::Pan;
  d.ImageDragActive = true;
  d.PanBitmap = QImage(40, 30, QImage::Format_RGB32);
  d.PanBitmap.fill(QColor(255, 0, 0));
  d.PanBitmap.setPixel(0, 0, qRgb(0, 0, 255));
  d.PanLeft = 10, d.PanTop = 10, d.PanWidth = 40, d.PanHeight = 30;
  d.PanGrabDX = 5, d.PanGrabDY = 5;
  QRegion repainted;
  freeedit::Hooks.RepaintRegion = [&](int, const QRegion& r) { repainted += r; };
  freeedit::RepaintImageDragRegion(1, im, 25, 15);  // the image's corner to (20, 10)
  EXPECT_EQ(Canvas(1).GetPixel(20, 10), gdi::Rgb(0, 0, 255));
  EXPECT_EQ(Canvas(1).GetPixel(59, 39), gdi::Rgb(255, 0, 0));
  EXPECT_EQ(repainted, QRegion(10, 10, 10, 30));  // the strip left of the new place
  // Flipped both ways it is turned by 180 degrees; a move of nothing repaints nothing.
  El(1, im).Param3 = 3;
  repainted = QRegion();
  freeedit::RepaintImageDragRegion(1, im, 25, 15);
  EXPECT_EQ(Canvas(1).GetPixel(59, 39), gdi::Rgb(0, 0, 255));
  EXPECT_TRUE(repainted.isEmpty());
  d.ImageDragActive = false;
  freeedit::RepaintImageDragRegion(1, im, 100, 100);
  EXPECT_EQ(d.PanLeft, 20);
}

}  // namespace
