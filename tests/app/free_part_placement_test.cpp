// A part of the building-installation pages picked in the parts box goes
// onto the sheet as a group of Free Mode elements, its masked bodies first
// painted in the paper colour. The masks belong to that placement only:
// once the part is dropped, or the placement given up, the parts drawn
// afterwards (Block To Free, print, the parts box) paint no mask.
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "block/ui/parts_box.h"
#include "free/block_mode/block_tool_commands.h"
#include "parts/parts_box_state.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/free_edit_state.h"
#include "free/input/free_input.h"
#include "free/geometry/snap_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "support/new_drawing_window.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

class FreePartPlacement : public NewDrawingWindow {
 protected:
  FreePartPlacement() : NewDrawingWindow(plat::MbAnswer::No) {}
  void SetUp() override {
    NewDrawingWindow::SetUp();
    if (HasFatalFailure()) return;
    screentest::Settle();
    box = static_cast<block::TForm2*>(app::Windows.Form2);
    box->show();
    screentest::Settle();
  }

  // The first cell of page 1 of group C: 1601, the board drawn with a
  // masked rectangle.
  void PickBoard() {
    QTest::mouseClick(box->CategoryButton[3], Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 10, 152 + 10));
    screentest::Settle();
    ASSERT_EQ(block::PartsBox.CurrentPart, 1601);
  }
  int Count() const { return freedata::FreeDataStore.ElementCount[1]; }
  // The capacitor 1610 of group C page 1, picked in the parts box, carried
  // into the sheet window and dropped at window point (400, 300).
  void DropCapacitor() {
    QTest::mouseClick(box->CategoryButton[3], Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 22 + 10, 152 + 22 + 10));
    screentest::Settle();
    ASSERT_EQ(block::PartsBox.CurrentPart, 1610);
    QTest::mouseMove(w, QPoint(380, 290));
    QTest::mouseMove(w, QPoint(400, 300));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(400, 300));
    screentest::Settle();
  }
  const freedata::FreeDataElement& El(int i) const { return freedata::FreeDataStore.At(1, i); }
  // The window point of a cell's centre.
  static QPoint CellCentre(int column, int row) {
    const sheets::SheetView& v = sheets::View(1);
    return {(column - v.ScrollColumn) * v.BlockPixels - v.OriginFracX + v.BlockPixels / 2,
            (row - v.ScrollRow) * v.BlockPixels - v.OriginFracY + v.BlockPixels / 2};
  }
  // Block To Free of one cell, by the menu item and two clicks on the cell.
  void BlockToFreeCell(int column, int row) {
    QAction* item = app::Windows.Form1->findChild<QAction*>(QStringLiteral("BlockToFreeF2"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    QTest::mouseClick(w, Qt::LeftButton, {}, CellCentre(column, row));
    QTest::mouseClick(w, Qt::LeftButton, {}, CellCentre(column, row));
    screentest::Settle();
  }

  block::TForm2* box = nullptr;
};

TEST_F(FreePartPlacement, APickedBoardIsDroppedAsOneGroupAndItsMasksEndThere) {
  PickBoard();
  const int before = Count();
  // The part follows the pointer into the sheet window; a click drops it.
  QTest::mouseMove(w, QPoint(380, 290));
  QTest::mouseMove(w, QPoint(400, 300));
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(400, 300));
  screentest::Settle();
  // The dropped board: its mask, a fill in the paper colour, then its
  // outline.
  ASSERT_EQ(Count(), before + 2);
  EXPECT_EQ(El(before).Kind, 103);
  EXPECT_EQ(El(before).Color, static_cast<int32_t>(app::Live.SheetBackgroundColor));
  EXPECT_EQ(El(before + 1).Kind, 3);
  EXPECT_GT(El(before).GroupNo, 0);
  EXPECT_EQ(El(before).GroupNo, El(before + 1).GroupNo);
  // Not a block part: no cell holds the board.
  for (int c = 0; c <= block::LastBlockColumn; ++c)
    for (int r = 0; r <= block::LastBlockRow; ++r) ASSERT_NE(block::BlockGrid().Cell(1, 0, c, r).Part, 1601);
  // The window shows the board's outline where it was dropped.
  {
    const QImage shown = screentest::Shown(w);
    const sheets::SheetView& v = sheets::View(1);
    const freedata::FreeDataElement& box = El(before + 1);
    const int y = (std::min(box.Y1, box.Y2) - v.OriginY) / v.ZoomDivisor;
    const int x = ((box.X1 + box.X2) / 2 - v.OriginX) / v.ZoomDivisor;
    EXPECT_NE(shown.pixel(x, y), shown.pixel(shown.width() - 5, shown.height() - 5)) << "the board is not shown";
  }
  // The board is armed again for the next copy, masks and all; the right
  // button ends that.
  EXPECT_TRUE(parts::Parts.FreePlacement);
  QTest::mouseMove(w, QPoint(500, 400));
  QTest::mouseClick(w, Qt::RightButton, {}, QPoint(500, 400));
  screentest::Settle();
  EXPECT_FALSE(parts::Parts.FreePlacement);

  // Later, a transistor in a block cell with a Free Mode line through it,
  // turned into elements by Block To Free: its circle is an outline, and
  // the line still shows inside it.
  const int column = 4, row = 3;
  block::BlockGrid().Cell(1, 0, column, row).Part = 2481;
  const int lineY = row * 1200 + 600 + 250;  // inside the circle, clear of its strokes
  freedata::FreeDataElement& line = freedata::FreeDataStore.At(1, freedata::FreeDataStore.ElementCount[1]++);
  line = freedata::BlankElement();
  line.Kind = 1;
  line.X1 = column * 1200 - 1200, line.X2 = column * 1200 + 2400, line.Y1 = line.Y2 = lineY;
  line.WidthIndex = 1;
  freeinput::FreeModeFlag = 0;
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  screentest::Settle();
  const int converted = Count();
  BlockToFreeCell(column, row);
  ASSERT_GT(Count(), converted);
  const int32_t paper = static_cast<int32_t>(app::Live.SheetBackgroundColor);
  for (int i = converted; i < Count(); ++i)
    EXPECT_FALSE((El(i).Kind == 110 || El(i).Kind == 103) && El(i).Color == paper)
        << "element " << i << " is a mask of kind " << int(El(i).Kind);
  const QImage shown = screentest::Shown(w);
  const sheets::SheetView& v = sheets::View(1);
  const int y = (lineY - v.OriginY) / v.ZoomDivisor;
  const int x0 = (column * 1200 + 600 - v.OriginX) / v.ZoomDivisor;
  int inked = 0;
  for (int x = x0 - 10; x <= x0 - 4; ++x) inked += shown.pixel(x, y) != shown.pixel(shown.width() - 5, shown.height() - 5);
  EXPECT_EQ(inked, 7) << "the line under the converted transistor is hidden";
}

TEST_F(FreePartPlacement, TheMasksEndWhenThePlacementIsGivenUp) {
  PickBoard();
  ASSERT_TRUE(parts::Parts.FreePlacement);
  // The part follows the pointer into the sheet window, in Free Mode; an
  // Escape there gives it up.
  QTest::mouseMove(w, QPoint(380, 290));
  QTest::mouseMove(w, QPoint(400, 300));
  screentest::Settle();
  EXPECT_TRUE(freeinput::FreeModeFlag);
  EXPECT_TRUE(freeinput::Free.PasteDrag);
  QTest::keyClick(w, Qt::Key_Escape);
  screentest::Settle();
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  EXPECT_FALSE(parts::Parts.FreePlacement);
  // Picking a part that goes into block cells likewise ends the free one.
  PickBoard();
  QTest::mouseClick(box->CategoryButton[1], Qt::LeftButton);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 22 + 10, 152 + 10));
  screentest::Settle();
  ASSERT_EQ(block::PartsBox.CurrentPart, 2);
  EXPECT_FALSE(parts::Parts.FreePlacement);
}

// A cell of a free-placement page without a drawing (page 4 of group C)
// gives nothing to place: the paste buffer keeps what was copied into it,
// and no mask outlives the click.
TEST_F(FreePartPlacement, AnEmptyCellOfAFreePageKeepsThePasteBuffer) {
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement copied = freedata::BlankElement();
  copied.Kind = 1;
  copied.X2 = 2400;
  copied.WidthIndex = 1;
  st.At(freedata::kPasteSlot, 1) = copied;
  st.ElementCount[freedata::kPasteSlot] = 2;
  freeedit::Edit.PasteCount = 1;
  QTest::mouseClick(box->CategoryButton[3], Qt::LeftButton);
  QTest::mouseClick(box->PageButton[4], Qt::LeftButton);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 10, 152 + 10));
  screentest::Settle();
  ASSERT_EQ(block::PartsBox.CurrentPart, 1841);
  EXPECT_EQ(freeedit::Edit.PasteCount, 1);
  EXPECT_EQ(st.ElementCount[freedata::kPasteSlot], 2);
  EXPECT_EQ(st.At(freedata::kPasteSlot, 1).X2, 2400);
  EXPECT_FALSE(parts::Parts.FreePlacement);
  EXPECT_FALSE(freeedit::Edit.PartsBoxDrop);
  EXPECT_FALSE(freeinput::Free.PasteDrag);
}

// While a part with a masked circle (the motor 1609: a disc in the paper
// colour, the circle, the letter) follows the pointer, the window shows
// the circle of its ghost, not the letter alone.
TEST_F(FreePartPlacement, ACarriedMotorShowsItsCircle) {
  QTest::mouseClick(box->CategoryButton[3], Qt::LeftButton);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 10, 152 + 22 + 10));
  screentest::Settle();
  ASSERT_EQ(block::PartsBox.CurrentPart, 1609);
  QTest::mouseMove(w, QPoint(380, 290));
  QTest::mouseMove(w, QPoint(400, 300));
  screentest::Settle();
  ASSERT_TRUE(freeinput::Free.PasteDrag);
  // The ghost's box is the circle's: its left and top middle are inked.
  const std::array<int32_t, 4> g = freeinput::Free.GhostBox;
  const QImage shown = screentest::Shown(w);
  const QRgb paper = shown.pixel(shown.width() - 5, shown.height() - 5);
  EXPECT_NE(shown.pixel(g[0], (g[1] + g[3]) / 2), paper) << "no circle at the left";
  EXPECT_NE(shown.pixel((g[0] + g[2]) / 2, g[1]), paper) << "no circle at the top";
  QTest::keyClick(w, Qt::Key_Escape);
  screentest::Settle();
}

// A part with characters ("DL" in a circle) dropped by a click and the
// placement given up: the screen shows the sheet as a repaint does. The
// drop selects the part as a group, with its corner marks, and clears the
// selection again; the characters' boxes, painted over on the clear, took
// pieces of the marks, whose erase then drew those pieces.
TEST_F(FreePartPlacement, APartWithCharactersDroppedLeavesNoCornerMarks) {
  QTest::mouseClick(box->CategoryButton[3], Qt::LeftButton);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 6 * 22 + 10, 152 + 3 * 22 + 10));
  screentest::Settle();
  ASSERT_EQ(block::PartsBox.CurrentPart, 1631);
  QTest::mouseMove(w, QPoint(380, 290));
  QTest::mouseMove(w, QPoint(400, 300));
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(400, 300));
  screentest::Settle();
  ASSERT_GT(Count(), 2) << "nothing dropped";
  QTest::keyClick(w, Qt::Key_Escape);
  screentest::Settle();
  ASSERT_FALSE(freeinput::Free.PasteDrag);
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(w, [] { block::RedrawSheetAfterScroll(1); }, {}, "leftover"));
}

// A dropped part is a group; a click on one of its lines, plain or with
// Shift, selects the whole group: its members are shown in the selection's
// colour whatever pen drew last, under the group's corner marks, as a
// repaint draws them. The bell of group H dropped with Ctrl leaves a black
// pen; the capacitor of group C has lines under its corner marks.
TEST_F(FreePartPlacement, AClickOnADroppedPartShowsItsMembersSelected) {
  const struct {
    const char* what;
    int category, column, row;
    Qt::KeyboardModifiers dropMods;
    QPoint drop;
    QPoint click;  // on a line of the part; none: the end of its first line
  } parts[] = {{"the bell", 8, 4, 1, Qt::ControlModifier, {400, 300}, {402, 310}},
               {"the capacitor", 3, 1, 1, {}, {600, 300}, {}}};
  for (const auto& p : parts) {
    SCOPED_TRACE(p.what);
    const int first = Count();
    QTest::mouseClick(box->CategoryButton[static_cast<size_t>(p.category)], Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + p.column * 22 + 10, 152 + p.row * 22 + 10));
    screentest::Settle();
    QTest::mouseMove(w, p.drop - QPoint(20, 10));
    QTest::mouseMove(w, p.drop);
    QTest::mouseClick(w, Qt::LeftButton, p.dropMods, p.drop);
    screentest::Settle();
    ASSERT_GT(Count(), first + 1) << "nothing dropped";
    QTest::keyClick(w, Qt::Key_Escape);
    app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("IndicateButton"))->click();
    screentest::Settle();
    ASSERT_GT(El(first).GroupNo, 0) << "the part is no group";
    const sheets::SheetView& v = sheets::View(1);
    const int z = std::max(1, v.ZoomDivisor);
    const QPoint at = p.click.isNull() ? QPoint((El(first).X1 - v.OriginX) / z, (El(first).Y1 - v.OriginY) / z) : p.click;
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers()}) {
      SCOPED_TRACE(mods == Qt::NoModifier ? "plain click" : "Shift click");
      // Nothing selected (after the drop; later by a window selection
      // round nothing), then the click on the part.
      if (mods == Qt::NoModifier) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(700, 40));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(700, 40));
        screentest::Settle();
      }
      ASSERT_EQ(El(first).State, 0);
      QTest::mouseClick(w, Qt::LeftButton, mods, at);
      screentest::Settle();
      ASSERT_EQ(El(first).State, 2) << "not selected as a group member";
      EXPECT_TRUE(screentest::ShowsAFreshRepaint(w, [] { block::RedrawSheetAfterScroll(1); }, {}, "selection"));
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(700, 40));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(700, 40));
    screentest::Settle();
  }
}

// A selected part moved by the mouse is drawn at its new place over the
// picture on the screen, where its group's corner marks stand: they are
// drawn over it again afterwards, as a repaint draws them.
TEST_F(FreePartPlacement, ASelectedPartMovedKeepsItsCornerMarksOverItsLines) {
  ASSERT_NO_FATAL_FAILURE(DropCapacitor());
  QTest::keyClick(w, Qt::Key_Escape);
  app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("IndicateButton"))->click();
  screentest::Settle();
  const sheets::SheetView& v = sheets::View(1);
  const int z = std::max(1, v.ZoomDivisor);
  const QPoint at((El(1).X1 - v.OriginX) / z, (El(1).Y1 - v.OriginY) / z);
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  screentest::Settle();
  ASSERT_EQ(El(1).State, 2) << "not selected as a group member";
  ASSERT_TRUE(screentest::ShowsAFreshRepaint(w, [] { block::RedrawSheetAfterScroll(1); }, {}, "selected"));
  const int32_t x1 = El(1).X1;
  // Taken by a click, carried, put down by the next click.
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  for (int i = 1; i <= 4; ++i) QTest::mouseMove(w, at + QPoint(20 * i, 10 * i));
  QTest::mouseClick(w, Qt::LeftButton, {}, at + QPoint(80, 40));
  screentest::Settle();
  ASSERT_NE(El(1).X1, x1) << "not moved";
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(w, [] { block::RedrawSheetAfterScroll(1); }, {}, "moved"));
}

// Placed freely, a part's horizontal and vertical lines stay free lines
// (kind 2), so that the placed figure keeps them when it is turned; in a
// block cell turned into elements by Block To Free they are kind 1.
TEST_F(FreePartPlacement, LinesOfAFreelyPlacedPartStayFreeLines) {
  const int before = Count();
  DropCapacitor();
  // Mask, outline, two plates and two leads.
  ASSERT_EQ(Count(), before + 6);
  for (int i = before + 2; i < before + 6; ++i) EXPECT_EQ(El(i).Kind, 2) << i;

  block::BlockGrid().Cell(1, 0, 4, 3).Part = 1610;
  freeinput::FreeModeFlag = 0;
  const int converted = Count();
  BlockToFreeCell(4, 3);
  ASSERT_EQ(Count(), converted + 5);
  for (int i = converted + 1; i < converted + 5; ++i) EXPECT_EQ(El(i).Kind, 1) << i;
}

// Every way the parts box hands a part over for free placement ends with
// the part on the sheet as elements, not in a block cell: a part of the
// always-free ranges picked on its page (the board 1601 of group C, the
// seven-segment digit 3009 of group D, the star 582 of group A page 8, the
// pie-chart grid 1038 of group B page 3), a group D part picked with Shift,
// and the package of a typed pin count, placed at once by the panel's OK.
TEST_F(FreePartPlacement, EveryFreePlacementDropsThePartAsElements) {
  struct Pick {
    const char* what;
    int category, page, cell, part;
    Qt::KeyboardModifiers mods;
  };
  const Pick picks[] = {{"board", 3, 1, 0, 1601, {}},
                        {"digit", 4, 8, 48, 3009, {}},
                        {"star", 1, 8, 21, 582, {}},
                        {"pie-chart grid", 2, 3, 77, 1038, {}},
                        {"resistor with Shift", 4, 1, 0, 2401, Qt::ShiftModifier},
                        {"typed pin count", 4, 6, -1, 2869, {}}};
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.what);
    QTest::mouseClick(box->CategoryButton[p.category], Qt::LeftButton);
    QTest::mouseClick(box->PageButton[p.page], Qt::LeftButton);
    if (p.cell >= 0) {
      QTest::mouseClick(box, Qt::LeftButton, p.mods, QPoint(4 + 22 * (p.cell % 8) + 10, 152 + 22 * (p.cell / 8) + 10));
    } else {
      box->PinRadio[6]->click();
      box->Edit1->setText(QStringLiteral("16"));
      QTest::mouseClick(box->SpeedButton25, Qt::LeftButton);
    }
    screentest::Settle();
    ASSERT_EQ(block::PartsBox.CurrentPart, p.part);
    const int before = Count();
    QTest::mouseMove(w, QPoint(380, 290));
    QTest::mouseMove(w, QPoint(400, 300));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(400, 300));
    screentest::Settle();
    EXPECT_GT(Count(), before);
    for (int c = 0; c <= block::LastBlockColumn; ++c)
      for (int r = 0; r <= block::LastBlockRow; ++r) ASSERT_EQ(block::BlockGrid().Cell(1, 0, c, r).Part, 0);
    // A part picked on its page is armed again for the next copy; the
    // package of a typed pin count has no cell to be picked from again.
    const bool again = p.cell >= 0;
    EXPECT_EQ(parts::Parts.FreePlacement, again);
    EXPECT_EQ(freeinput::Free.PasteDrag, again);
    QTest::keyClick(w, Qt::Key_Escape);
    screentest::Settle();
  }
}

// A part dropped a few pixels beside a line lands on the line: the drop
// looks for a point on a line for that one click, whatever snap the user
// chose, and puts the part's reference point there; the user's snap
// setting is back afterwards.
TEST_F(FreePartPlacement, ADroppedPartLandsOnTheLineBesideTheClick) {
  const sheets::SheetView& v = sheets::View(1);
  freegeom::ApplySnapMode(0);
  freedata::FreeDataElement& line = freedata::FreeDataStore.At(1, freedata::FreeDataStore.ElementCount[1]++);
  line = freedata::BlankElement();
  line.Kind = 1;
  line.X1 = line.X2 = (400 + 3) * v.ZoomDivisor + v.OriginX;  // three pixels right of the click
  line.Y1 = 100 * v.ZoomDivisor + v.OriginY;
  line.Y2 = 600 * v.ZoomDivisor + v.OriginY;
  line.WidthIndex = 1;
  const int before = Count();
  DropCapacitor();
  // Mask, outline, two plates and two leads; the leads run on the line.
  ASSERT_EQ(Count(), before + 6);
  for (int i : {before + 4, before + 5}) {
    EXPECT_EQ(El(i).X1, line.X1) << i;
    EXPECT_EQ(El(i).X2, line.X1) << i;
  }
  EXPECT_EQ((El(before).X1 + El(before).X2) / 2, line.X1);
  EXPECT_EQ(freegeom::Snap.SnapMode, 0);
  EXPECT_EQ(freegeom::Snap.ObjectSnapOn, 0);
}

// A part picked on its page is placed at every click on the sheet, each
// copy a group of its own, as the window shows; the placement ends where a
// free placement ends: the right button (also before the pointer moved
// after a drop), Escape, another tool. The next click is then the select
// tool's again.
TEST_F(FreePartPlacement, APickedPartIsPlacedAtEveryClickUntilThePlacementEnds) {
  const QPoint drops[2] = {{400, 300}, {600, 300}};
  // Ink of the window inside the box of elements [from, to), as shown.
  auto shownBox = [&](int from, int to) {
    const sheets::SheetView& v = sheets::View(1);
    int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
    for (int i = from; i < to; ++i)
      for (const auto& [x, y] : {std::pair{El(i).X1, El(i).Y1}, std::pair{El(i).X2, El(i).Y2}}) {
        l = std::min<int64_t>(l, x), r = std::max<int64_t>(r, x);
        t = std::min<int64_t>(t, y), b = std::max<int64_t>(b, y);
      }
    const QRect px(static_cast<int>((l - v.OriginX) / v.ZoomDivisor), static_cast<int>((t - v.OriginY) / v.ZoomDivisor),
                   static_cast<int>((r - l) / v.ZoomDivisor) + 1, static_cast<int>((b - t) / v.ZoomDivisor) + 1);
    return screentest::Shown(w).copy(px);
  };
  struct End {
    const char* what;
    std::function<void()> act;
  };
  const End ends[] = {
      {"right button", [&] {
         QTest::mouseMove(w, QPoint(700, 400));
         QTest::mouseClick(w, Qt::RightButton, {}, QPoint(700, 400));
       }},
      {"right button before the pointer moved", [&] { QTest::mouseClick(w, Qt::RightButton, {}, drops[1]); }},
      {"Escape", [&] {
         QTest::mouseMove(w, QPoint(700, 400));
         QTest::keyClick(w, Qt::Key_Escape);
       }},
      {"another tool", [&] {
         QTest::mouseMove(w, QPoint(700, 400));
         auto* line = app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("FreeLineSpeedButton"));
         ASSERT_NE(line, nullptr);
         line->click();
       }},
      {"中止", [&] {
         QTest::mouseMove(w, QPoint(700, 400));
         box->BlockToolReset->click();
       }},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.what);
    freeinput::BackToSelectTool();
    const int before = Count();
    QTest::mouseClick(box->CategoryButton[3], Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 22 + 10, 152 + 22 + 10));
    screentest::Settle();
    ASSERT_EQ(block::PartsBox.CurrentPart, 1610);
    for (const QPoint& at : drops) {
      QTest::mouseMove(w, at - QPoint(20, 10));
      QTest::mouseMove(w, at);
      QTest::mouseClick(w, Qt::LeftButton, {}, at);
      screentest::Settle();
    }
    // Two capacitors of six elements, each its own group, the second the
    // first moved by the 200 pixels between the clicks.
    ASSERT_EQ(Count(), before + 12);
    const int first = before, second = before + 6;
    EXPECT_GT(El(first).GroupNo, 0);
    EXPECT_GT(El(second).GroupNo, El(first).GroupNo);
    const int32_t dx = 200 * sheets::View(1).ZoomDivisor;
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(El(second + k).GroupNo, El(second).GroupNo) << k;
      EXPECT_EQ(El(second + k).X1, El(first + k).X1 + dx) << k;
      EXPECT_EQ(El(second + k).Y1, El(first + k).Y1) << k;
    }
    // Both are on the screen, drawn alike.
    const QImage one = shownBox(first, second), two = shownBox(second, Count());
    const QImage shown = screentest::Shown(w);
    const QRgb paper = shown.pixel(shown.width() - 5, shown.height() - 5);
    EXPECT_GT(std::count_if(reinterpret_cast<const QRgb*>(one.constBits()),
                            reinterpret_cast<const QRgb*>(one.constBits()) + one.width() * one.height(),
                            [&](QRgb c) { return (c | 0xFF000000) != (paper | 0xFF000000); }),
              10);
    EXPECT_EQ(one, two);
    // The third copy is armed, until the placement ends.
    EXPECT_TRUE(parts::Parts.FreePlacement);
    end.act();
    screentest::Settle();
    EXPECT_FALSE(parts::Parts.FreePlacement);
    EXPECT_FALSE(freeinput::Free.PasteDrag);
    freeinput::BackToSelectTool();
    QTest::mouseMove(w, QPoint(400, 500));
    QTest::mouseMove(w, QPoint(410, 510));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(410, 510));
    screentest::Settle();
    EXPECT_EQ(Count(), before + 12) << "a copy was placed after the end";
    // The select tool's click in empty space begins a window selection.
    EXPECT_EQ(freeinput::Free.SelectionState, 1);
    QTest::keyClick(w, Qt::Key_Escape);
    screentest::Settle();
  }
}

// A part picked for block cells is placed at every click on the sheet;
// 中止, Escape, the right button and the choice of another tool put it
// down: the parts box frames it no more, and a later click on the sheet,
// also after Block Mode is entered again, places nothing.
TEST_F(FreePartPlacement, APickedBlockPartIsPutDownByEveryWayOut) {
  struct End {
    const char* what;
    std::function<void()> act;
  };
  const End ends[] = {
      {"中止", [&] { box->BlockToolReset->click(); }},
      {"Escape", [&] { QTest::keyClick(w, Qt::Key_Escape); }},
      {"right button", [&] { QTest::mouseClick(w, Qt::RightButton, {}, CellCentre(9, 9)); }},
      {"another tool", [&] {
         app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("FreeLineSpeedButton"))->click();
         block::EnterBlockMode();
       }},
  };
  const QPoint frameCorner(4, 152);  // the red frame of the first cell of a page
  for (const End& end : ends) {
    SCOPED_TRACE(end.what);
    QTest::mouseClick(box->CategoryButton[1], Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 10, 152 + 10));
    screentest::Settle();
    const int part = block::PartsBox.CurrentPart;
    ASSERT_GT(part, 0);
    ASSERT_FALSE(freeinput::FreeModeFlag);
    EXPECT_EQ(screentest::ShownPixel(box, frameCorner.x(), frameCorner.y()) & 0xFFFFFFu, 0xFF0000u);
    // Placed, and placed again at the next click.
    for (const int column : {3, 5}) {
      QTest::mouseMove(w, CellCentre(column, 4));
      QTest::mouseClick(w, Qt::LeftButton, {}, CellCentre(column, 4));
      screentest::Settle();
      ASSERT_EQ(block::BlockGrid().Cell(1, 0, column, 4).Part, part) << column;
    }
    QTest::mouseMove(w, CellCentre(9, 9));
    end.act();
    screentest::Settle();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget()) popup->hide();
    EXPECT_NE(screentest::ShownPixel(box, frameCorner.x(), frameCorner.y()) & 0xFFFFFFu, 0xFF0000u)
        << "the parts box still frames the part";
    ASSERT_FALSE(freeinput::FreeModeFlag);
    QTest::mouseMove(w, CellCentre(7, 6));
    QTest::mouseClick(w, Qt::LeftButton, {}, CellCentre(7, 6));
    screentest::Settle();
    EXPECT_EQ(block::BlockGrid().Cell(1, 0, 7, 6).Part, 0) << "a stray click placed the part";
    EXPECT_EQ(block::BlockGrid().Cell(1, 0, 5, 4).Part, part);
    for (const int column : {3, 5}) block::BlockGrid().Cell(1, 0, column, 4) = block::BlockCell{};
    block::BlockGrid().Cell(1, 0, 7, 6) = block::BlockCell{};
  }
}

}  // namespace
