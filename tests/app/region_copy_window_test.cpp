// A closed-region fill picked on its own in the sheet window is as large as
// its outline for everything that measures the selection: the copy, the
// clipboard picture and the ghost of a move.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/ghost/move_ghost.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RegionCopyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    sheet = app::SheetWindow(1);
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).FileName = "region.kv2";
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::View(1).ZoomDivisor = 10;
    sheets::View(1).OriginX = sheets::View(1).OriginY = 0;
    freeinput::FreeModeFlag = 1;
    freeinput::FreeToolCode = 0;
    freeinput::Free = freeinput::FreeModeState{};
    freeedit::Edit.SelectionBox.Clear();
    sheets::Surfaces.CurrentSurface = 1;
    sheet->setGeometry(100, 100, 800, 600);
    ASSERT_TRUE(screentest::ShowActive(sheet));
    freeghost::ForgetMoveGhostRows();
    AddRegion();
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    screentest::Settle();
  }
  void TearDown() override {
    freeinput::Free.SelectionState = 0;
    plat::SetMessageResponder({});
  }
  static freedata::FreeDataElement& Add(int kind) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    return e;
  }
  // A red region (1000, 1000) .. (5000, 4000) with its lower left quarter
  // cut away: window pixels 100 .. 500 across, 100 .. 400 down.
  static void AddRegion() {
    freedata::FreeDataStore.ElementCount[1] = 1;
    freedata::FreeDataElement& h = Add(180);
    h.X1 = 1000, h.Y1 = 1000, h.X2 = 1000, h.Y2 = 1000, h.Param1 = 5000, h.Param2 = 4000;
    h.Param3 = 4000, h.Param4 = 2000;  // the seed
    h.LineStyle = 0x0000FF;
    h.Param5 = 4;
    freedata::FreeDataElement& run = Add(181);
    run.X1 = 5000, run.Y1 = 1000, run.X2 = 5000, run.Y2 = 4000, run.Param1 = 3000, run.Param2 = 4000;
    run.Param3 = 3000, run.Param4 = 3000;
    freedata::FreeDataElement& last = Add(181);
    last.X1 = 1000, last.Y1 = 3000;
    Add(182);
  }
  static void ExpectOutlineBox() {
    const freeinput::MeasureBox& b = freeedit::Edit.SelectionBox;
    EXPECT_EQ(b.MinX, 1000);
    EXPECT_EQ(b.MaxX, 5000);
    EXPECT_EQ(b.MinY, 1000);
    EXPECT_EQ(b.MaxY, 4000);
  }
  void Click(QPoint at) {
    QTest::mouseMove(sheet, at);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, at);
    screentest::Settle();
  }
  sheets::TActForm* sheet = nullptr;
};

// Picked by a click, the region is copied, and put on the clipboard as a
// picture, with its whole outline.
TEST_F(RegionCopyWindow, APickedRegionIsCopiedWithItsWholeOutline) {
  Click({450, 150});
  ASSERT_EQ(freedata::FreeDataStore.At(1, 1).State, 1);
  app::TForm1* form = app::Windows.Form1;
  ASSERT_TRUE(form->CutCopy1->isEnabled());
  form->CutCopy1->trigger();
  EXPECT_EQ(freeedit::Edit.PasteCount, 4);
  ExpectOutlineBox();

  ASSERT_TRUE(form->ClipCopy->isEnabled());
  form->ClipCopy->trigger();
  const QImage picture = plat::Clipboard::Picture();
  ASSERT_FALSE(picture.isNull());
  ASSERT_GT(picture.width(), 40);
  EXPECT_NEAR(picture.height() * 4.0 / picture.width(), 3.0, 0.1);
  // Red where the region is, not in the cut-away quarter.
  auto at = [&](double fx, double fy) {
    return picture.pixel(static_cast<int>(fx * (picture.width() - 1)), static_cast<int>(fy * (picture.height() - 1)));
  };
  EXPECT_EQ(at(0.75, 0.5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(at(0.25, 0.25) & 0xFFFFFF, 0xFF0000u);
  EXPECT_NE(at(0.2, 0.85) & 0xFFFFFF, 0xFF0000u);
}

// Caught by a window selection with a line inside it and moved, it is as
// large as its outline: the selection's box and the ghost of the move.
TEST_F(RegionCopyWindow, TheGhostOfAMovedRegionIsAsLargeAsItsOutline) {
  freedata::FreeDataElement& line = Add(2);
  line.X1 = 2000, line.Y1 = line.Y2 = 2000, line.X2 = 2500;
  line.WidthIndex = 1;
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  screentest::Settle();
  Click({50, 50});
  Click({550, 450});
  ASSERT_EQ(freedata::FreeDataStore.At(1, 1).State, 1);
  ASSERT_EQ(freeinput::Free.SelectedCount, 2);
  ExpectOutlineBox();
  Click({450, 150});
  ASSERT_EQ(freeinput::Free.SelectionState, 3);
  QTest::mouseMove(sheet, {480, 170});
  screentest::Settle();
  const std::array<int32_t, 4> g = freeinput::Free.GhostBox;
  EXPECT_EQ(g[2] - g[0], 400);
  EXPECT_EQ(g[3] - g[1], 300);
  EXPECT_EQ(g[0], 130);
  EXPECT_EQ(g[1], 120);
  QTest::keyClick(sheet, Qt::Key_Escape);
  screentest::Settle();
}

}  // namespace
