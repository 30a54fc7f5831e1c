// Nothing of the feedback stays on the screen: after each action the grab
// of the sheet window equals a fresh full repaint of the same state (the
// repaint draws what is still in progress, a band or a frame, once more).
#include "app/document_io.h"
#include "app/main_window.h"
#include "app/windows.h"
#include "block/sheet_repaint.h"
#include "platform/canvas.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class ScreenLeftovers : public ::testing::Test {
 protected:
  // The program as a user starts it, with a new drawing in window 1.
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::No);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->FormShow({"korval2"});
    form->show();
    screentest::Settle();
    files::NewDocument();
    sheet = app::SheetWindow(1);
    sheet->setGeometry(300, 200, 800, 600);
    sheet->show();
    sheet->activateWindow();
    if (sheet->windowHandle()) sheet->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    screentest::Settle();
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  // A click as the X server gives it: a motion to the point, the press and
  // the release.
  void Click(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    Move(x, y);
    QTest::mouseClick(sheet, b, {}, QPoint(x, y));
    screentest::Settle();
  }
  void Move(int x, int y, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton, held, {});
    QApplication::sendEvent(sheet, &move);
    screentest::Settle();
  }
  // A few pointer moves along a path, as a hand gives them.
  void Wander(QPoint from, QPoint to, int steps = 6) {
    for (int i = 1; i <= steps; ++i)
      Move(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps);
  }
  int Count() const { return freedata::FreeDataStore.ElementCount[1]; }

  // The screen equals the window repainted afresh in the state it is in.
  ::testing::AssertionResult ShowsAFreshRepaint() {
    screentest::Settle();
    const QImage shown = screentest::Shown(sheet);
    if (!screentest::ShowsOwnImage(sheet, sheet->Canvas().Image())) return ::testing::AssertionFailure() << "the screen is not the backing image";
    block::RedrawSheetAfterScroll(1);
    sheet->update();
    const QImage fresh = screentest::Shown(sheet);
    const screentest::Diff d = screentest::Compare(shown, fresh);
    if (d.count == 0) return ::testing::AssertionSuccess();
    static int saved = 0;
    if (qEnvironmentVariableIsSet("KORVAL2_SAVE_DIFFS")) {
      shown.save(QStringLiteral("/tmp/leftover_%1_shown.png").arg(saved));
      fresh.save(QStringLiteral("/tmp/leftover_%1_fresh.png").arg(saved++));
    }
    return ::testing::AssertionFailure() << d.Describe();
  }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
};

TEST_F(ScreenLeftovers, CircleAndArcLeaveNoDotAtTheCentre) {
  struct Case {
    const char* item;
    std::vector<QPoint> clicks;
  };
  const Case cases[] = {
      {"N37", {{200, 200}, {260, 240}}},
      {"N37", {{303, 207}, {362, 251}}},
      {"N39", {{200, 200}, {280, 200}, {200, 120}, {280, 200}}},
      {"N39", {{413, 207}, {491, 203}, {413, 121}, {491, 203}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const int before = Count();
    form->Item(QString::fromLatin1(c.item))->trigger();
    QPoint at = c.clicks.front() + QPoint(-30, -20);
    Move(at.x(), at.y());
    for (QPoint p : c.clicks) {
      Wander(at, p);
      Click(p.x(), p.y());
      EXPECT_TRUE(ShowsAFreshRepaint()) << "after the click at " << p.x() << "," << p.y();
      at = p;
    }
    EXPECT_EQ(Count(), before + 1);
    Wander(at, at + QPoint(40, 30));
    EXPECT_TRUE(ShowsAFreshRepaint()) << "after the figure";
  }
}

TEST_F(ScreenLeftovers, SplineAndBezierBandsLeaveNothingBehind) {
  for (const char* item : {"S6", "N162"}) {
    SCOPED_TRACE(item);
    form->Item(QString::fromLatin1(item))->trigger();
    const QPoint points[] = {{100, 300}, {200, 150}, {300, 350}, {400, 200}, {500, 300}};
    QPoint at(80, 320);
    Move(at.x(), at.y());
    for (QPoint p : points) {
      Wander(at, p);
      Click(p.x(), p.y());
      EXPECT_TRUE(ShowsAFreshRepaint()) << "after the click at " << p.x() << "," << p.y();
      at = p;
    }
    Wander(at, QPoint(560, 380));
    EXPECT_TRUE(ShowsAFreshRepaint()) << "while entering";
    QTest::mouseDClick(sheet, Qt::LeftButton, {}, QPoint(560, 380));
    screentest::Settle();
    EXPECT_EQ(freeinput::Free.InputStep, 0);
    Wander(QPoint(560, 380), QPoint(600, 100));
    EXPECT_TRUE(ShowsAFreshRepaint()) << "after the figure";
  }
}

// The right button and Escape leave a half-made window selection as it is:
// the frame goes on following the pointer, and the click that ends the
// selection takes it away.
TEST_F(ScreenLeftovers, AWindowSelectionKeepsItsFrameThroughEscapeAndEndsWithoutIt) {
  QWidget* palette = app::Windows.Form4;
  ASSERT_NE(palette, nullptr);
  palette->show();
  auto* select = palette->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"));
  ASSERT_NE(select, nullptr);
  select->click();
  screentest::Settle();
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "right click");
    // Pressed in empty paper, dragged, the right button or Escape before the release.
    Move(100, 100);
    QTest::mousePress(sheet, Qt::LeftButton, {}, QPoint(100, 100));
    for (int i = 1; i <= 6; ++i) Move(100 + 40 * i, 100 + 30 * i, Qt::LeftButton);
    if (byEscape) QTest::keyClick(sheet, Qt::Key_Escape);
    else QTest::mouseClick(sheet, Qt::RightButton, {}, QPoint(340, 280));
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(340, 280));
    screentest::Settle();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget()) popup->hide();
    Wander(QPoint(340, 280), QPoint(500, 400));
    EXPECT_EQ(freeinput::Free.SelectionState, 1);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "the frame follows the pointer";
    Click(500, 400);
    Wander(QPoint(500, 400), QPoint(600, 450));
    EXPECT_NE(freeinput::Free.SelectionState, 1);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "after the second corner";
  }
}

}  // namespace
