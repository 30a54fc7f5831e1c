// The selection transforms and Block To Free on the running program: the
// user's menu item or button, the events processed, and what the sheet
// window shows afterwards against what it should show.
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/new_drawing_window.h"
#include "support/screen_grab.h"
#include "free/edit/undo_replay.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using screentest::ShowsOwnImage;

class TransformWindow : public NewDrawingWindow {
 protected:
  TransformWindow() : NewDrawingWindow(plat::MbAnswer::No) {}
  void SetUp() override {
    NewDrawingWindow::SetUp();
    if (HasFatalFailure()) return;
    screentest::Settle();
    sheets::CurrentSurface() = 1;
    freeinput::FreeModeFlag = 1;
  }

  int Add(int kind, int x1, int y1, int x2, int y2, int state = 1) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 1;
    e.State = static_cast<int8_t>(state);
    return i;
  }
  void Repaint() {
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    screentest::Settle();
  }
  // Window pixels of world points.
  static int Px(int x) { return (x - sheets::View(1).OriginX) / sheets::View(1).ZoomDivisor; }
  static int Py(int y) { return (y - sheets::View(1).OriginY) / sheets::View(1).ZoomDivisor; }
  // Pixels of a window row that are not the paper's colour.
  static int Inked(const QImage& img, int y, int x1, int x2) {
    const QRgb paper = img.pixel(img.width() - 5, img.height() - 5);
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += img.pixel(x, y) != paper;
    return n;
  }
  // The screen shows the canvas, and the figures on it are the ones a full
  // repaint of the model paints: the command left nothing behind and missed
  // nothing. (An erase paints the paper colour, so grid dots under an old
  // place come back only with the next repaint; they are not figures.)
  void ExpectShownAsRepainted(const char* what) {
    SCOPED_TRACE(what);
    screentest::Settle();
    EXPECT_TRUE(ShowsOwnImage(w, w->Canvas().Image()));
    const QImage drawn = w->Canvas().Image().copy();
    Repaint();
    const QImage full = w->Canvas().Image();
    const QRgb paper = full.pixel(full.width() - 5, full.height() - 5);
    auto figure = [&](QRgb c) { return (c & 0xFFFFFF) == (paper & 0xFFFFFF) || (c & 0xFFFFFF) == 0xC0C0C0 ? 0u : c; };
    int differ = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < full.height(); ++y)
      for (int x = 0; x < full.width(); ++x)
        if (figure(drawn.pixel(x, y)) != figure(full.pixel(x, y)) && differ++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differ, 0) << "first at " << first.x() << "," << first.y();
  }
  static void Select(int i) { freedata::FreeDataStore.At(1, i).State = 1; }
};

TEST_F(TransformWindow, MirrorAndRotateFromThePopupShowOnTheSheet) {
  const int h = Add(2, 3000, 2500, 6000, 2500);  // a horizontal line
  const int v = Add(2, 3000, 3000, 3000, 5000);  // a vertical line below its left end
  // A line where v goes: erasing it at its old place must not wipe v out.
  Add(2, 6000, 2500, 6000, 4500);
  freeinput::Free.SelectedCount = 3;
  Repaint();
  w->Item(QStringLiteral("N32"))->trigger();  // 左右反転
  EXPECT_EQ(freedata::FreeDataStore.At(1, v).X1, 6000);
  EXPECT_EQ(freedata::FreeDataStore.At(1, h).X1, 6000);
  ExpectShownAsRepainted("mirror");
  const QImage shown = screentest::Shown(w);
  EXPECT_EQ(Inked(shown, Py(4800), Px(3000) - 1, Px(3000) + 1), 0);  // v's old place is clear
  EXPECT_GT(Inked(shown, Py(4000), Px(6000) - 1, Px(6000) + 1), 0);  // v is at the new one

  w->Item(QStringLiteral("N903"))->trigger();  // 90°回転: each line about its own centre
  EXPECT_EQ((std::array{freedata::FreeDataStore.At(1, h).X1, freedata::FreeDataStore.At(1, h).Y1}),
            (std::array{4500, 1000}));
  ExpectShownAsRepainted("rotate");
  EXPECT_TRUE(sheets::Doc(1).Modified);
  undo::UndoStep();
  undo::UndoStep();
  EXPECT_EQ(freedata::FreeDataStore.At(1, v).X1, 3000);
}

TEST_F(TransformWindow, ScaleFromTheMainMenuAndSwapFromTheToolBar) {
  const int r = Add(3, 2000, 2000, 4000, 3000);
  Repaint();
  QAction* twice = app::Windows.Form1->findChild<QAction*>(QStringLiteral("N125"));
  ASSERT_NE(twice, nullptr);
  twice->trigger();  // ×２
  EXPECT_EQ(freedata::FreeDataStore.At(1, r).X2, 6000);
  ExpectShownAsRepainted("scale");
  EXPECT_GT(Inked(screentest::Shown(w), Py(4000), Px(6000) - 1, Px(6000) + 1), 0);

  const int top = Add(3, 3000, 2500, 5000, 3500);
  QToolButton* swap = app::Windows.Form1->findChild<QToolButton*>(QStringLiteral("ToolButton29"));
  ASSERT_NE(swap, nullptr);
  swap->click();  // 描画順序変更: the rectangle below goes on top
  EXPECT_TRUE(freedata::FreeDataStore.At(1, r).Deleted());
  EXPECT_EQ(freedata::FreeDataStore.At(1, top + 1).X2, 6000);
  EXPECT_TRUE(ShowsOwnImage(w, w->Canvas().Image()));
}

TEST_F(TransformWindow, BlockToFreeTurnsAPartIntoElementsAndEmptiesItsCell) {
  block::BlockGrid().Cell(1, 0, 2, 3).Part = 705;  // a horizontal wire
  freeinput::FreeModeFlag = 0;
  Repaint();
  QAction* item = app::Windows.Form1->findChild<QAction*>(QStringLiteral("BlockToFreeF2"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_EQ(block::BlockMode.BlockToolMode, block::tool::RegionToFree);
  const sheets::SheetView& view = sheets::View(1);
  const QPoint cell((2 - view.ScrollColumn) * view.BlockPixels - view.OriginFracX + view.BlockPixels / 2,
                    (3 - view.ScrollRow) * view.BlockPixels - view.OriginFracY + view.BlockPixels / 2);
  const int before = freedata::FreeDataStore.ElementCount[1];
  QTest::mouseClick(w, Qt::LeftButton, {}, cell);
  QTest::mouseClick(w, Qt::LeftButton, {}, cell);
  screentest::Settle();
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 2, 3).Part, 0);
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], before + 1);
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, before);
  EXPECT_EQ((std::array{e.X1, e.Y1, e.X2}), (std::array{2400, 4200, 3600}));
  EXPECT_TRUE(ShowsOwnImage(w, w->Canvas().Image()));
  const QImage shown = screentest::Shown(w);
  EXPECT_GT(Inked(shown, Py(4200), Px(2400) + 2, Px(3600) - 2), (Px(3600) - Px(2400)) / 2);
  // Conversion and clearing are one step: one undo brings the part back
  // and takes the element away.
  undo::UndoStep();
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 2, 3).Part, 705);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], before);
}

}  // namespace
