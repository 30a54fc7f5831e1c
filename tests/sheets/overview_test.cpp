// The overview window: what it draws of a sheet, the XOR view rectangle,
// and how a press or drag in it moves the sheet window's view.
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/free_mode_state.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "model/surface_state.h"
#include "undo/undo_fixture.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace sheets;

// Canvas pixels are compared with this as a plain colour value; cells and element outlines are
// both expected in it, so a count of black pixels is exact only where a single kind of content is
// on the sheet.
constexpr gdi::ColorRef kBlack = 0;

// Fixture for drawing without a window. Its set-up replaces the shared controller, block mode and
// view of sheet 1 and switches all layers on, so no test inherits scroll, drag or layer state from
// the one before. The client size and block size fixed here decide how large the view rectangle
// comes out in the pixel checks.
class Overview : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    Ctl = SheetController{};
    block::BlockMode = block::BlockModeState{};
    Doc(1).LayerVisible.fill(1);
    SheetView& v = View(1);
    v = SheetView{};
    v.ZoomDivisor = 40;
    v.BlockPixels = 30;
    v.ClientWidth = 640;
    v.ClientHeight = 480;
    Surfaces.CurrentSurface = 1;
  }
  std::unique_ptr<gdi::ImageCanvas> Draw() {
    // The canvas starts in a colour that is neither the background nor the rectangle, so a pixel
    // the redraw failed to paint would spoil the totals below.
    auto c = std::make_unique<gdi::ImageCanvas>(340, 240, 0x123456);
    RedrawOverviewOn(*c, 1, 340, 240);
    return c;
  }
  static int Count(const gdi::ImageCanvas& c, gdi::ColorRef colour) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) n += c.GetPixel(x, y) == colour;
    return n;
  }
};

TEST_F(Overview, AnEmptySheetShowsTheBackgroundAndTheViewRectangle) {
  auto owned = Draw();
  gdi::ImageCanvas& c = *owned;
  const gdi::ColorRef rect = kOverviewBackground ^ kOverviewViewColor;
  // 640 x 480 at 30 pixels per block: right 2 * 21 + 2, bottom 2 * 16 - 1.
  EXPECT_EQ(c.GetPixel(0, 0), rect);
  EXPECT_EQ(c.GetPixel(44, 0), rect);
  EXPECT_EQ(c.GetPixel(44, 31), rect);
  EXPECT_EQ(c.GetPixel(0, 31), rect);
  EXPECT_EQ(c.GetPixel(45, 0), kOverviewBackground);
  EXPECT_EQ(c.GetPixel(0, 32), kOverviewBackground);
  // The outline is 45 wide and 32 high: two full rows of 45, then two columns of 30 between them,
  // 150 pixels. Because the drawing is XOR, a corner flipped twice would turn back into background
  // and lower this count.
  EXPECT_EQ(Count(c, rect), 2 * 45 + 2 * 30);
  EXPECT_EQ(Count(c, rect) + Count(c, kOverviewBackground), 340 * 240);
  // Drawn again with the same view state it is gone.
  DrawViewRectOn(c, 480, 640, 1);
  EXPECT_EQ(Count(c, kOverviewBackground), 340 * 240);
}

TEST_F(Overview, CellsOfAnyLevelAreBlackSquares) {
  // A cell covers 2 x 2 overview pixels, so column 100, row 50 lands on x 200..201, y 100..101.
  // Two occupied cells therefore give exactly 8 black pixels, both well away from the view
  // rectangle.
  block::BlockGrid().Cell(1, 4, 100, 50).Part = 3;  // level 4 alone
  block::BlockGrid().Cell(1, 0, 159, 111).Part = 7;
  auto owned = Draw();
  gdi::ImageCanvas& c = *owned;
  for (auto [x, y] : {std::pair{200, 100}, {201, 100}, {200, 101}, {201, 101}, {318, 222}, {319, 223}})
    EXPECT_EQ(c.GetPixel(x, y), kBlack) << x << "," << y;
  EXPECT_EQ(Count(c, kBlack), 8);
  // Erasing a cell paints it in the background again.
  DrawOverviewCellOn(c, 100, 50, 0);
  EXPECT_EQ(c.GetPixel(201, 101), kOverviewBackground);
  // Only the usable 160 x 112 grid is drawn.
  DrawOverviewCellOn(c, 160, 0, 1);
  DrawOverviewCellOn(c, 0, 112, 1);
  // Column 160 would start at x 320 and row 112 at y 224, both still inside the 340 x 240 canvas.
  // The count would show them if they were drawn; only the four pixels of the corner cell remain.
  EXPECT_EQ(Count(c, kBlack), 4);
}

TEST_F(Overview, ElementsByStateAndLayer) {
  // Each element is horizontal from x 10 to 20 (6,000 / 600 to 12,000 / 600) on a pixel row of its
  // own. Probing x 15 on a row therefore tells about one element only, and the points lie inside
  // the view rectangle, clear of its XOR outline.
  const int shown = Add(1, 2, 6000, 6000, 12000, 6000);     // y pixel 10
  const int selected = Add(1, 2, 6000, 7200, 12000, 7200);  // 12
  El(1, selected).State = 1;
  const int locked = Add(1, 2, 6000, 8400, 12000, 8400);  // 14
  El(1, locked).State = 10;
  const int deleted = Add(1, 2, 6000, 9600, 12000, 9600);  // 16
  El(1, deleted).State = -128;
  const int hidden = Add(1, 2, 6000, 10800, 12000, 10800);  // 18
  El(1, hidden).Layer = 7;
  // Set-up made every layer visible, so this element is left out because of its layer alone; its
  // state is untouched.
  Doc(1).LayerVisible[7] = 0;
  (void)shown;
  auto owned = Draw();
  gdi::ImageCanvas& c = *owned;
  for (int y : {10, 12, 14}) EXPECT_EQ(c.GetPixel(15, y), kBlack) << y;
  for (int y : {16, 18}) EXPECT_EQ(c.GetPixel(15, y), kOverviewBackground) << y;
}

TEST_F(Overview, VertexChainsClosedAndOpen) {
  // Stores one element per vertex: Param1 numbers them from 1, Param2 holds the total. The closing
  // flag goes into Param3 of the third vertex, so a closed chain needs at least three points and
  // consecutive indexes from Add.
  auto chain = [&](uint8_t kind, std::initializer_list<std::pair<int, int>> pts, bool closed) {
    const int n = static_cast<int>(pts.size());
    int k = 1, first = 0;
    for (auto [x, y] : pts) {
      const int i = Add(1, kind, x, y, 0, 0);
      if (k == 1) first = i;
      El(1, i).Param1 = k++;
      El(1, i).Param2 = n;
    }
    if (closed) El(1, first + 2).Param3 = 1;
    return first;
  };
  const int open = chain(7, {{0, 0}, {6000, 0}, {6000, 6000}}, false);
  gdi::RecordingCanvas r1(340, 240);
  // The call gets the first vertex's index with its coordinates and its Param1 and Param2 (1 and
  // 3). Three vertices joined openly need two lines; the closed chain below needs a third one back
  // to its start.
  DrawOverviewShapeOn(r1, 1, 7, open, 1, 0, 0, 0, 0, 1, 3, 0, 0, 0);
  EXPECT_EQ(r1.Log().Count("LineTo"), 2u);
  const int closed = chain(7, {{0, 12000}, {6000, 12000}, {6000, 18000}}, true);
  gdi::RecordingCanvas r2(340, 240);
  DrawOverviewShapeOn(r2, 1, 7, closed, 1, 0, 12000, 0, 0, 1, 3, 0, 0, 0);
  EXPECT_EQ(r2.Log().Count("LineTo"), 3u);
  // A Bezier chain of 5 vertices draws its first segment only; 6 give two.
  const int b5 = chain(12, {{0, 0}, {600, 0}, {1200, 0}, {1800, 0}, {2400, 0}}, false);
  gdi::RecordingCanvas r3(340, 240);
  DrawOverviewShapeOn(r3, 1, 12, b5, 1, 0, 0, 0, 0, 1, 5, 0, 0, 0);
  ASSERT_EQ(r3.Log().Count("PolyBezier"), 1u);
  const int b6 = chain(12, {{0, 0}, {600, 0}, {1200, 0}, {1800, 0}, {2400, 0}, {3000, 0}}, false);
  gdi::RecordingCanvas r4(340, 240);
  DrawOverviewShapeOn(r4, 1, 12, b6, 1, 0, 0, 0, 0, 1, 6, 0, 0, 0);
  auto bezierPoints = [](const gdi::RecordingCanvas& r) {
    // Arguments are recorded as a flat list of x and y, hence the division by two. A run of Bezier
    // segments shares its joints, so it has 3n + 1 points: 4 for one segment, 7 for two.
    for (const gdi::RecordedCall& call : r.Log().calls)
      if (call.name == "PolyBezier") return call.args.size() / 2;
    return size_t{0};
  };
  EXPECT_EQ(bezierPoints(r3), 4u);
  EXPECT_EQ(bezierPoints(r4), 7u);
}

TEST_F(Overview, AnArcOnOnePixelDrawsNothing) {
  gdi::RecordingCanvas r(340, 240);
  // Divided by 600 in whole numbers, the arc's end points (100, 200) and (300, 400) both become
  // (0, 0). With 3,000 in the second call one end moves to x 5, and the arc is drawn.
  DrawOverviewShapeOn(r, 1, 15, 1, 1, 0, 0, 6000, 6000, 100, 200, 300, 400, 0);
  EXPECT_EQ(r.Log().Count("Arc"), 0u);
  DrawOverviewShapeOn(r, 1, 15, 1, 1, 0, 0, 6000, 6000, 100, 200, 3000, 400, 0);
  EXPECT_EQ(r.Log().Count("Arc"), 1u);
  // Index 0, the paper frame, and the kinds the overview leaves out draw nothing.
  gdi::RecordingCanvas none(340, 240);
  DrawOverviewShapeOn(none, 1, 3, 0, 1, 0, 0, 600, 600, 0, 0, 0, 0, 0);
  DrawOverviewShapeOn(none, 1, 70, 1, 1, 0, 0, 600, 600, 0, 0, 0, 0, 0);
  EXPECT_EQ(none.Log().Count("Rectangle") + none.Log().Count("LineTo"), 0u);
}

TEST_F(Overview, TurnedShapesAndPointFiguresAreDrawnInSheetUnitsDividedBy600) {
  // 12,000 x 6,000 turned a quarter about its centre: x 15..25, y 5..25 in the overview.
  El(1, Add(1, 63, 6000, 6000, 18000, 12000)).Param5 = 90;
  const int point = Add(1, 5, 60000, 30000, 0, 0);
  El(1, point).Param3 = 1;  // a square of half-size 1,200
  El(1, point).Param4 = 1200;
  auto owned = Draw();
  gdi::ImageCanvas& c = *owned;
  for (auto [x, y] : {std::pair{15, 15}, {20, 5}, {25, 20}, {18, 25}, {98, 50}, {102, 50}, {100, 48}})
    EXPECT_EQ(c.GetPixel(x, y), kBlack) << x << "," << y;
  // The first two points lie on the left and top edges of the unturned box, so they catch a
  // missing rotation. The other two are the centres of the figures, which must stay empty because
  // only outlines are drawn.
  for (auto [x, y] : {std::pair{10, 15}, {20, 10}, {20, 15}, {100, 50}})
    EXPECT_EQ(c.GetPixel(x, y), kOverviewBackground) << x << "," << y;
}

class OverviewWindow : public Overview {
 protected:
  void SetUp() override {
    Overview::SetUp();
    // Built after the base set-up, which replaces Ctl as a whole and would wipe anything a viewer
    // had already put there.
    viewer = std::make_unique<TViewer>();
  }
  std::unique_ptr<TViewer> viewer;
};

TEST_F(OverviewWindow, NothingIsDrawnWhileHidden) {
  viewer->resize(200, 140);
  viewer->show();
  EXPECT_TRUE(Ctl.OverviewShown);
  EXPECT_TRUE(OverviewDrawable());
  viewer->close();
  EXPECT_FALSE(viewer->isVisible());
  // The flag outlives the closing, so it can't tell whether the window is on screen. The two draw
  // calls below must leave the canvas untouched in spite of it.
  EXPECT_TRUE(Ctl.OverviewShown);  // stays set
  const QImage before = viewer->Canvas().Image();
  DrawOverviewCell(3, 3, 1);
  DrawOverviewViewRect(480, 640, 1);
  EXPECT_EQ(viewer->Canvas().Image(), before);
  // Shown again, it draws the whole sheet afresh.
  block::BlockGrid().Cell(1, 0, 3, 3).Part = 5;
  // The cell was put into the grid without a draw call, so the black pixel at (6, 6), twice column
  // and row 3, can come only from the redraw on showing.
  viewer->show();
  EXPECT_EQ(viewer->Canvas().GetPixel(6, 6), kBlack);
}

TEST_F(OverviewWindow, TheShownWindowShowsATurnedShape) {
  El(1, Add(1, 67, 6000, 6000, 18000, 12000)).Param5 = 90;  // a rhombus turned a quarter
  viewer->resize(200, 140);
  viewer->show();
  // The window must be exposed and its pending events handled before the grab, which checks what
  // the widget paints rather than its canvas object.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
  QCoreApplication::processEvents();
  const QImage shown = viewer->grab().toImage();
  // Its corners at (20, 5), (25, 15), (20, 25) and (15, 15); the unturned
  // right corner (30, 15) stays empty.
  auto at = [&](int x, int y) { return gdi::FromQRgb(shown.pixel(x, y)); };
  EXPECT_EQ(at(20, 5), kBlack);
  EXPECT_EQ(at(15, 15), kBlack);
  EXPECT_EQ(at(20, 25), kBlack);
  EXPECT_EQ(at(30, 15), kOverviewBackground);
}

TEST_F(OverviewWindow, APressMovesTheViewAndStaysOnTheSheet) {
  viewer->resize(400, 280);
  viewer->show();
  // Two pixels make a cell, so (21, 11) gives column 10 and row 5. The odd pixel is dropped: the
  // view starts on a whole cell, with no fraction left in the origin.
  QTest::mousePress(viewer.get(), Qt::LeftButton, {}, QPoint(21, 11));
  EXPECT_EQ(View(1).ScrollColumn, 10);
  EXPECT_EQ(View(1).ScrollRow, 5);
  EXPECT_EQ(View(1).OriginX, 10 * 40 * 30);
  EXPECT_EQ(View(1).OriginFracX, 0);
  EXPECT_TRUE(viewer->Dragging());
  QTest::mouseRelease(viewer.get(), Qt::LeftButton, {}, QPoint(21, 11));
  EXPECT_FALSE(viewer->Dragging());
  EXPECT_FALSE(block::BlockMode.PanMode);
  // Halving would give column 195 and row 135; the press is held to 160 and 112.
  QTest::mousePress(viewer.get(), Qt::LeftButton, {}, QPoint(390, 270));
  EXPECT_EQ(View(1).ScrollColumn, 160);
  EXPECT_EQ(View(1).ScrollRow, 112);
  QTest::mouseRelease(viewer.get(), Qt::LeftButton, {}, QPoint(390, 270));
  // The right button does nothing; the arrows scroll the sheet by one step.
  QTest::mousePress(viewer.get(), Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(View(1).ScrollColumn, 160);
  const int x0 = View(1).OriginX;
  QTest::keyClick(viewer.get(), Qt::Key_Right);
  // The arrow goes on by 2,000 units although the view already stands at the last column a press
  // can reach, so that limit doesn't apply to the keys.
  EXPECT_EQ(View(1).OriginX, x0 + 50 * 40);
}

}  // namespace
