// The generator commands of the running program: the version box, the
// grounding wires drawn and erased from the main menu (what the sheet
// window shows, the draw commands' enabled state, the status line, one
// undo), a title block, and the service pole placed with a click.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "app/document/document_io.h"
#include "model/circuit_schedule.h"
#include "generators/ui/grid_dialog.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "sheets/sheet_window.h"
#include "support/new_drawing_window.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Drives the generator commands by triggering the main menu's actions by object name, then
// compares three views of the result: the live elements of sheet 1, the pixels on its canvas, and
// the state of the menu, buttons and status line. The base fixture supplies the sheet window w and
// answers message boxes with Yes. Events must settle after a command before its effect is read.
class GeneratorWindow : public NewDrawingWindow {
 protected:
  GeneratorWindow() : NewDrawingWindow(plat::MbAnswer::Yes) {}
  void SetUp() override {
    NewDrawingWindow::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before w is used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    screentest::Settle();
  }

  // An unknown name gives null and the callers dereference the result, so each name must belong to
  // an existing action.
  static QAction* Item(const char* name) {
    return app::Windows.Form1->findChild<QAction*>(QString::fromLatin1(name));
  }
  // Slots start at 1 and ElementCount is the next free index, so a count of 6 with nothing deleted
  // gives 5. Deleted elements can still occupy slots and are skipped.
  static int LiveCount() {
    int n = 0;
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i) n += !st.At(1, i).Deleted();
    return n;
  }
  // Pixels of colour c (RGB) where the window shows its own painting,
  // which is its canvas.
  int Shows(QRgb c) {
    screentest::Settle();
    w->update();
    EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
    const QImage img = w->Canvas().Image();
    int n = 0;
    // The mask drops the alpha byte: an opaque blue pixel 0xFF0000FF becomes 0x0000FF and matches
    // the constant.
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
    return n;
  }
  // Joins the text of all labels, so a caller needn't know which one holds the message.
  QString StatusText() const {
    QString all;
    for (QLabel* l : w->StatusBar1->findChildren<QLabel*>()) all += l->text();
    return all;
  }
};

TEST_F(GeneratorWindow, VersionBoxShowsTheVersionAndClosesWithOk) {
  QString title, product;
  QSize size;
  // Starts as true so that the check below fails if the timer's code never gets as far as setting
  // it.
  bool grid = true;
  // The timer must be set before the trigger: the box is modal and holds up the test until it
  // closes, so this code runs from the box's own event loop and closes it with Return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<generators::TAboutBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    product = box->ProductName->text();
    size = box->size();
    grid = box->StringGrid1 != nullptr || box->findChild<QTableWidget*>() != nullptr;
    EXPECT_EQ(generators::Schedule.AboutBoxMode, 0);
    EXPECT_EQ(box->focusWidget(), box->OKButton);
    QTest::keyClick(box, Qt::Key_Return);
  });
  Item("K35")->trigger();
  EXPECT_EQ(title, QString::fromUtf8("ﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(product, QStringLiteral("KORVAL2 Version 3.00"));
  EXPECT_EQ(size, QSize(490, 289));
  EXPECT_FALSE(grid);
  EXPECT_EQ(generators::Schedule.AboutBoxMode, 99);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(GeneratorWindow, GroundingIsDrawnErasedAndUndoneFromTheMenu) {
  // The cell is written straight into the grid, so the used extent is worked out again before the
  // command runs.
  block::BlockGrid().Cell(1, 0, 5, 2).Part = 1;  // a disconnector
  block::FindUsedBlockExtent(1);
  constexpr QRgb kBlue = 0x0000FF;  // the grounding colour 0xFF0000 (BGR) on screen
  // The sheet may already show blue, so later counts are measured against this one, and erasing
  // must return to it exactly.
  const int before = Shows(kBlue);
  Item("N149")->trigger();
  screentest::Settle();
  EXPECT_EQ(LiveCount(), 5);
  EXPECT_GT(Shows(kBlue), before + 20);
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
  EXPECT_TRUE(app::Live.GroundingWiresDrawn);
  EXPECT_FALSE(Item("N149")->isEnabled());
  EXPECT_FALSE(w->Button(QStringLiteral("SpeedButton80"))->isEnabled());

  Item("N150")->trigger();
  screentest::Settle();
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_EQ(Shows(kBlue), before);
  EXPECT_TRUE(StatusText().contains(QString::fromUtf8("自動作図接地線の要素を5個消去しました")));
  EXPECT_TRUE(Item("N149")->isEnabled());
  EXPECT_TRUE(w->Button(QStringLiteral("SpeedButton80"))->isEnabled());

  // A single undo must bring back all five wires, so the erasure has to be one undo step.
  app::Windows.Form1->UndoinMenu->trigger();
  screentest::Settle();
  EXPECT_EQ(LiveCount(), 5);
  EXPECT_GT(Shows(kBlue), before + 20);
}

TEST_F(GeneratorWindow, TitleBlockAppearsOnTheSheet) {
  const int black = Shows(0x000000);
  Item("N1113")->trigger();  // pattern 2-2
  screentest::Settle();
  // The parts add up to 27 live elements on a sheet that had none.
  EXPECT_EQ(LiveCount(), 1 + 11 + 15);
  EXPECT_GT(Shows(0x000000), black + 100);
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
}

TEST_F(GeneratorWindow, ServicePoleFollowsTheMouseAndDropsWithItsTexts) {
  Item("N45")->trigger();
  screentest::Settle();
  // The command alone adds nothing; the 83 elements arrive only with the click.
  EXPECT_EQ(LiveCount(), 0);
  QTest::mouseMove(w, QPoint(600, 100));
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(600, 100));
  screentest::Settle();
  EXPECT_EQ(LiveCount(), 68 + 15);
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
}

}  // namespace
