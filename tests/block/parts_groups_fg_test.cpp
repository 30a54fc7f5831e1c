// Groups F and G in the parts box window and on a sheet: the pages show and
// pick the numbers of their slots with their names on hover, and the parts
// that reach beyond their block (the wide symbols, the actuated valves) are
// drawn whole at the sheet's edges and after a neighbouring cell changes.
#include "app/window/windows.h"
#include "free/block_mode/placement.h"
#include "block/ui/parts_box.h"
#include "free/sheet/sheet_repaint.h"
#include "block_fixture.h"
#include "parts/part_state.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

using namespace block;
using blocktest::BlockTest;

namespace {

class PartsGroupsFG : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    form = new TForm2;
    app::Windows.Form2 = form;
    form->show();
  }
  void TearDown() override {
    app::Windows.Form2 = nullptr;
    delete form;
    BlockTest::TearDown();
  }
  // Client point of cell (column, row) of the page grid.
  static QPoint CellPoint(int column, int row) { return {4 + 22 * column + 10, 152 + 22 * row + 10}; }
  // A mouse move straight to the window, whatever a test before left the
  // cursor or a grab at.
  void Hover(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), form->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form, &move);
  }
  TForm2* form = nullptr;
};

struct Slot {
  int group, page, column, row;  // group 6 is F, 7 is G
  int part;
  const char* name;  // UTF-8, empty for none
};

// Each page shows its slots in order: the cell (column, row) of page p of a
// group picks the slot of that number and the status bar shows its name.
TEST_F(PartsGroupsFG, PagesPickTheirSlotsAndShowTheirNames) {
  const Slot kSlots[] = {
      {6, 1, 4, 0, 4005, ""},           {6, 2, 0, 4, 4113, ""},
      {6, 3, 2, 4, 4195, "三方弁"},     {6, 4, 3, 7, 4300, "電動弁"},
      {6, 4, 0, 9, 4313, "ストレーナー"}, {6, 5, 3, 0, 4324, ""},
      {7, 1, 0, 0, 4801, "四畳半（外枠あり）"}, {7, 1, 0, 9, 4873, ""},
      {7, 2, 3, 0, 4884, "キッチン"},   {7, 3, 2, 4, 4995, "三方弁"},
      {7, 4, 3, 7, 5100, "電動弁"},     {7, 5, 0, 8, 5185, "熱交換器"},
      {7, 6, 0, 0, 5201, "CD：冷却水送り管"}, {7, 6, 1, 4, 5234, "・：給水管　上水揚水"},
      {7, 9, 0, 0, 5441, ""},           {7, 10, 0, 4, 5553, ""},
  };
  for (const Slot& s : kSlots) {
    QTest::mouseClick(form->CategoryButton[static_cast<size_t>(s.group)], Qt::LeftButton);
    QTest::mouseClick(form->PageButton[static_cast<size_t>(s.page)], Qt::LeftButton);
    ASSERT_EQ(PartsBox.PartsCategory, s.group);
    ASSERT_EQ(PartsBox.PartsPage, s.page);
    Hover(CellPoint(s.column, s.row) + QPoint(1, 1));
    EXPECT_EQ(form->StatusBar1->text(), QString::fromUtf8(s.name)) << s.part;
    QTest::mouseClick(form, Qt::LeftButton, Qt::NoModifier, CellPoint(s.column, s.row));
    EXPECT_EQ(PartsBox.CurrentPart, s.part);
    // The page shows the part in its cell.
    int ink = 0;
    const QPoint c = CellPoint(s.column, s.row);
    for (int y = c.y() - 9; y <= c.y() + 9; ++y)
      for (int x = c.x() - 9; x <= c.x() + 9; ++x) {
        const gdi::ColorRef p = form->Canvas().GetPixel(x, y);
        ink += p != 0xFFFFFF && p != gdi::Rgb(255, 0, 0) && p != gdi::Rgb(255, 255, 225);
      }
    EXPECT_GT(ink, 0) << s.part;
    // Leave the cell, so that the next hover is a new one.
    Hover(QPoint(5, 5));
  }
}

// Sheet window 1 shows columns 150 to 169 and rows 0 to 6 at 40 pixels a
// block; the grid ends with column 160.
class ReachingParts : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    canvas = std::make_unique<gdi::ImageCanvas>(800, 280, 0xFFFFFF);
    TargetCanvases.Sheet[1] = canvas.get();
    blocktest::SetView(1, 30, 800, 280);
    sheets::View(1).ScrollColumn = 150;
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).MainLineColor = gdi::Rgb(255, 0, 0);
  }
  void Place(int part, int column, int row) {
    PartsBox.CurrentPart = part;
    const sheets::SheetView& v = sheets::View(1);
    PlaceBlockPart(1, (column - v.ScrollColumn) * 40 + 5, (row - v.ScrollRow) * 40 + 5, 0);
    ASSERT_EQ(Cell(column, row).Part, part);
  }
  bool Red(int x, int y) const { return Pixel(x, y) == gdi::Rgb(255, 0, 0); }
};

// 4145 in the third column from the end runs on past the last column of the
// grid to the edge of what the window shows, and stays whole when the cells
// it covers change. Part point (x, y) of cell (c, r) is pixel
// (40 (c - 150) + (60 + x) / 3, 40 r + (60 + y) / 3).
TEST_F(ReachingParts, AWideSymbolAtTheLastColumnsIsDrawnWhole) {
  Place(4145, 158, 2);
  EXPECT_TRUE(Red(560, 100));  // the right box's top, x 660: beyond column 160
  EXPECT_TRUE(Red(365, 110));  // the left triangle, in column 159
  EXPECT_TRUE(Red(410, 120));  // the bottom line, in column 160
  Place(4016, 160, 2);         // a dot into the last column
  EXPECT_TRUE(Red(410, 120));
  EXPECT_TRUE(Red(560, 100));
  Place(4016, 159, 2);
  EXPECT_TRUE(Red(365, 110));
  // A full repaint draws it the same.
  const QImage before = canvas->Image();
  RepaintSheet(1, 280, 800);
  EXPECT_TRUE(canvas->Image() == before);
}

// 4300 in row 0 draws its actuator circle over the top of the sheet (only
// its lower half shows); one row lower the circle reaches into row 0 and is
// redrawn when the cell above it changes.
TEST_F(ReachingParts, AnActuatedValveInTheFirstRowsIsDrawnWhole) {
  Place(4300, 155, 0);
  EXPECT_TRUE(Red(220, 10));  // the circle's bottom, y -30
  EXPECT_TRUE(Red(220, 15));  // the stem
  Place(4300, 157, 1);
  EXPECT_TRUE(Red(300, 30));  // the circle's top, y -90: in row 0
  Place(4016, 157, 0);        // a dot into the cell above
  EXPECT_TRUE(Red(300, 30));
  EXPECT_TRUE(Red(300, 20));  // the dot
  const QImage before = canvas->Image();
  RepaintSheet(1, 280, 800);
  EXPECT_TRUE(canvas->Image() == before);
}

}  // namespace
