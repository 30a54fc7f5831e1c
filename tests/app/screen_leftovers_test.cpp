// Nothing of the feedback stays on the screen: after each action the grab
// of the sheet window equals a fresh full repaint of the same state (the
// repaint draws what is still in progress, a band or a frame, once more).
#include "app/document/close_document.h"
#include "app/document/document_io.h"
#include "app/window/main_form.h"
#include "app/window/main_window.h"
#include "app/window/surface_repaint.h"
#include "app/window/windows.h"
#include "parts/parts_box_state.h"
#include "free/sheet/sheet_repaint.h"
#include "block/ui/parts_box.h"
#include "platform/canvas.h"
#include "free/input/free_input.h"
#include "free/edit/selection_clear.h"
#include "free/input/input_state.h"
#include "free/ghost/drag_ghost.h"
#include "free/ghost/group_ghost.h"
#include "free/ghost/move_ghost.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_edit_state.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/overview.h"
#include "sheets/rotation_palette.h"
#include "sheets/sheet_window.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"
#include "support/table_on_sheet.h"
#include "support/test_env.h"
#include "text/ui/free_text_form.h"

#include <functional>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QScrollBar>
#include <QWheelEvent>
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
  // A tool of the drawing-tool palette, chosen as a user does.
  void PickPaletteTool(const char* button) {
    QWidget* palette = app::Windows.Form4;
    ASSERT_NE(palette, nullptr);
    palette->show();
    auto* tool = palette->findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(tool, nullptr);
    tool->click();
    screentest::Settle();
  }
  void PickTheSelectTool() { PickPaletteTool("IndicateButton"); }
  // The select tool, and a window selection round nothing: nothing selected.
  void PickTheSelectToolSelectingNothing() {
    PickTheSelectTool();
    Click(600, 500);
    Click(600, 500);
  }
  // A rectangle by the rectangle tool from a to b, the pointer wandering
  // between the clicks.
  void DrawRectangle(QPoint a, QPoint b) {
    form->Item(QStringLiteral("N35"))->trigger();
    Click(a.x(), a.y());
    Wander(a, b);
    Click(b.x(), b.y());
  }
  // The left button pressed at `from` and held over `steps` moves of `step`.
  void PressAndDrag(QPoint from, QPoint step, int steps) {
    Move(from.x(), from.y());
    QTest::mousePress(sheet, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) Move(from.x() + step.x() * i, from.y() + step.y() * i, Qt::LeftButton);
  }

  // A half-made window selection: its frame follows the pointer from `from`
  // to `corner`, the click there ends it, and the pointer goes on to `beyond`.
  void FrameFollowsToTheSecondCorner(QPoint from, QPoint corner, QPoint beyond) {
    Wander(from, corner);
    EXPECT_EQ(freeinput::Free.SelectionState, 1);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "one frame, following the pointer";
    Click(corner.x(), corner.y());
    Wander(corner, beyond);
    EXPECT_NE(freeinput::Free.SelectionState, 1);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "no frame after the second corner";
  }

  // The screen equals the window repainted afresh in the state it is in
  // (over `area` where one is given).
  ::testing::AssertionResult ShowsAFreshRepaint(const QRect& area = {}) {
    screentest::Settle();
    if (!screentest::ShowsOwnImage(sheet, sheet->Canvas().Image())) return ::testing::AssertionFailure() << "the screen is not the backing image";
    return screentest::ShowsAFreshRepaint(sheet, [] { block::RedrawSheetAfterScroll(1); }, area, "leftover");
  }

  // Window 2, a second drawing, at `at` on the screen.
  void OpenTheSecondSheet(const QRect& at) {
    files::NewDocument();
    ASSERT_TRUE(sheets::Doc(2).FileOpen);
    other = app::SheetWindow(2);
    other->setGeometry(at);
    other->show();
    screentest::Settle();
  }
  // Window 2 over this one, 50 pixels down and to the right.
  void OpenTheSecondSheetOverThisOne() { OpenTheSecondSheet(QRect(350, 250, 800, 600)); }
  // Window 2 beside this one, at 1:50 (1:100 here): what a drag brings
  // over from here doubles there.
  void OpenTheSecondSheetBeside() {
    ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheet(QRect(1150, 200, 700, 600)));
    sheets::Doc(2).ScaleDenominator = 50;
  }
  // The pointer over window 2, `steps` moves down its diagonal from (60, 60).
  void OverTheOther(int steps) {
    for (int k = 1; k <= steps; ++k) {
      const QPointF p(60 + 20 * k, 60 + 20 * k);
      QMouseEvent move(QEvent::MouseMove, p, other->mapToGlobal(p), Qt::NoButton, {}, {});
      QApplication::sendEvent(other, &move);
      screentest::Settle();
    }
  }
  // What a drag carries taken over window 2, back over this window, over
  // window 2 again and dropped there: nothing stays in window 2 where the
  // pointer left it, a ghost stands under the pointer when it is back, and
  // the drop adds one element there and deletes element `taken` here.
  // `firstTimeOver` looks at the windows the first time the pointer is over
  // window 2 (given what window 2 showed before); `ghost` is the box the
  // ghost filled before the drop.
  void CarryIntoTheOtherAndDrop(int taken, QRect* ghost,
                                const std::function<void(const QImage& before)>& firstTimeOver = {}) {
    const QImage before = screentest::Shown(other);
    const int landed = freedata::FreeDataStore.ElementCount[2];
    OverTheOther(3);
    if (firstTimeOver) firstTimeOver(before);
    Wander({500, 300}, {450, 280}, 2);
    EXPECT_EQ(screentest::Compare(before, screentest::Shown(other)).count, 0) << "the ghost stayed where the pointer left";
    OverTheOther(5);
    *ghost = screentest::ChangedBox(before, screentest::Shown(other));
    EXPECT_FALSE(ghost->isEmpty()) << "no ghost in the window under the pointer";
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(160, 160));
    screentest::Settle();
    ASSERT_EQ(freedata::FreeDataStore.ElementCount[2], landed + 1);
    EXPECT_TRUE(freedata::FreeDataStore.At(1, taken).Deleted());
  }
  // The element last dropped in window 2 stands where its ghost stood,
  // `width` pixels wide there.
  void LandedWhereItsGhostStood(const QRect& ghost, int width) {
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(2, freedata::FreeDataStore.ElementCount[2] - 1);
    const sheets::SheetView& v = sheets::View(2);
    const QRect at(QPoint((e.X1 - v.OriginX) / v.ZoomDivisor, (e.Y1 - v.OriginY) / v.ZoomDivisor),
                   QPoint((e.X2 - v.OriginX) / v.ZoomDivisor, (e.Y2 - v.OriginY) / v.ZoomDivisor));
    EXPECT_NEAR(at.width(), width, 3);
    EXPECT_LE((ghost.topLeft() - at.topLeft()).manhattanLength(), 3)
        << ghost.x() << "," << ghost.y() << " " << at.x() << "," << at.y();
    EXPECT_LE((ghost.bottomRight() - at.bottomRight()).manhattanLength(), 3) << ghost.right() << "," << ghost.bottom();
  }
  // After the drop neither window shows anything the drawings do not hold.
  void NothingLeftInEitherWindow(const char* what) {
    EXPECT_TRUE(ShowsAFreshRepaint()) << "nothing of the " << what << " left here";
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(other, [] { block::RedrawSheetAfterScroll(2); }, {}, "other"))
        << "no ghost left there";
  }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  sheets::TActForm* other = nullptr;  // window 2, once opened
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
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "right click");
    // Pressed in empty paper, dragged, the right button or Escape before the release.
    PressAndDrag(QPoint(100, 100), QPoint(40, 30), 6);
    if (byEscape) QTest::keyClick(sheet, Qt::Key_Escape);
    else QTest::mouseClick(sheet, Qt::RightButton, {}, QPoint(340, 280));
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(340, 280));
    screentest::Settle();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget()) popup->hide();
    FrameFollowsToTheSecondCorner(QPoint(340, 280), QPoint(500, 400), QPoint(600, 450));
  }
}

// A window manager that starts while a window selection is dragged frames
// the sheet window: it is resized to fit the frame or unmapped and shown
// again, loses the pointer and the activation, and the release goes to the
// frame. The window repaints itself then. Given back the activation, the
// sheet goes on with the selection: the screen shows its frame once,
// following the pointer, until the click that ends it takes it away. Where
// the manager activates the main window instead, the selection is given up
// and its frame taken off.
TEST_F(ScreenLeftovers, AWindowSelectionDraggedWhileAWindowManagerTakesTheWindowKeepsOneFrame) {
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  const std::function<void()> resized = [this] { sheet->resize(sheet->width() - 4, sheet->height() - 30); };
  const std::function<void()> mappedAgain = [this] {
    sheet->hide();
    sheet->show();
  };
  const struct {
    const char* how;
    const std::function<void()>& framed;
    bool mainWindowActivated;
  } cases[] = {
      {"resized into the frame", resized, false},
      {"unmapped and shown again", mappedAgain, false},
      {"resized, then the main window activated", resized, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    PressAndDrag(QPoint(100, 100), QPoint(40, 30), 4);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(sheet, &leave);
    QApplication::setActiveWindow(nullptr);
    c.framed();
    screentest::Settle();
    if (c.mainWindowActivated) {
      QApplication::setActiveWindow(form);
      ASSERT_TRUE(QTest::qWaitForWindowActive(form));
      Wander(QPoint(260, 220), QPoint(420, 330));
      EXPECT_EQ(freeinput::Free.SelectionState, 0);
      EXPECT_TRUE(ShowsAFreshRepaint()) << "the frame is taken off with the selection";
      QApplication::setActiveWindow(sheet);
      ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
      continue;
    }
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    FrameFollowsToTheSecondCorner(QPoint(260, 220), QPoint(420, 330), QPoint(500, 400));
  }
}

// Undo of a drawn rectangle and redo of a deleted one leave the edge they
// share with their neighbour whole.
TEST_F(ScreenLeftovers, UndoAndRedoOfAnElementKeepTheNeighboursEdge) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(100, 100);
  Wander(QPoint(100, 100), QPoint(200, 200));
  Click(200, 200);
  Click(200, 100);
  Wander(QPoint(200, 100), QPoint(300, 200));
  Click(300, 200);
  ASSERT_EQ(Count(), 3);
  auto* undoButton = static_cast<QWidget*>(form->UndoToolButton);
  auto* redoButton = static_cast<QWidget*>(form->RedoToolButton);
  QTest::mouseClick(undoButton, Qt::LeftButton);
  EXPECT_TRUE(ShowsAFreshRepaint()) << "undo of the second rectangle";
  QTest::mouseClick(redoButton, Qt::LeftButton);
  EXPECT_TRUE(ShowsAFreshRepaint()) << "redo of the second rectangle";

  // The second one picked and deleted, the deletion undone and redone.
  QWidget* palette = app::Windows.Form4;
  palette->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"))->click();
  Click(300, 150);
  sheet->setFocus();
  QTest::keyClick(sheet, Qt::Key_Delete);
  screentest::Settle();
  ASSERT_LT(freedata::FreeDataStore.At(1, 2).State, 0) << "not deleted";
  EXPECT_TRUE(ShowsAFreshRepaint()) << "deleted";
  QTest::mouseClick(undoButton, Qt::LeftButton);
  EXPECT_TRUE(ShowsAFreshRepaint()) << "deletion undone";
  QTest::mouseClick(redoButton, Qt::LeftButton);
  ASSERT_LT(freedata::FreeDataStore.At(1, 2).State, 0) << "not deleted again";
  EXPECT_TRUE(ShowsAFreshRepaint()) << "deletion redone";
}

// A line that crossed the paper frame, moved away, leaves the frame whole.
TEST_F(ScreenLeftovers, AMovedLineLeavesThePaperFrameWhole) {
  const freedata::FreeDataElement& frame = freedata::FreeDataStore.At(1, 0);
  const sheets::SheetView& v = sheets::View(1);
  const int zd = std::max(1, v.ZoomDivisor);
  // The frame's right edge, in a window wide enough to show it.
  const int fx = static_cast<int>((std::max(frame.X1, frame.X2) - v.OriginX) / zd);
  sheet->resize(std::max(sheet->width(), fx + 300), sheet->height());
  screentest::Settle();
  ASSERT_GT(fx, 60);
  const int y = 150;
  form->Item(QStringLiteral("L1"))->trigger();
  Click(fx - 50, y);
  Wander(QPoint(fx - 50, y), QPoint(fx + 50, y + 40));
  Click(fx + 50, y + 40);
  ASSERT_EQ(Count(), 2);
  QWidget* palette = app::Windows.Form4;
  palette->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"))->click();
  // Picked, taken by its body, dropped to the right.
  Click(fx + 25, y + 30);
  Click(fx + 25, y + 30);
  Wander(QPoint(fx + 25, y + 30), QPoint(fx + 125, y + 130));
  Click(fx + 125, y + 130);
  EXPECT_GT(std::min(freedata::FreeDataStore.At(1, 1).X1, freedata::FreeDataStore.At(1, 1).X2),
            std::max(frame.X1, frame.X2) - 60 * zd) << "not moved";
  Wander(QPoint(fx + 125, y + 130), QPoint(fx + 160, y + 160));
  EXPECT_TRUE(ShowsAFreshRepaint());
}

// 複写 on the tool bar, then the selection taken and dropped: the copy
// stands at the drop, the original where it was, and the window shows both.
// Also after a line was moved earlier on the same sheet, and after a line
// was moved on a drawing that was then closed for a new one.
TEST_F(ScreenLeftovers, TheCopyButtonThenAMoveOfTheSelectionShowsTheCopyAtTheDrop) {
  enum class Before { Nothing, AMoveOnTheSheet, AMoveOnAClosedDrawing };
  for (const Before before : {Before::Nothing, Before::AMoveOnTheSheet, Before::AMoveOnAClosedDrawing}) {
    SCOPED_TRACE(static_cast<int>(before));
    QWidget* palette = app::Windows.Form4;
    if (before != Before::Nothing) {
      // A line picked, taken by its body and dropped elsewhere.
      form->Item(QStringLiteral("L1"))->trigger();
      Click(400, 400);
      Wander(QPoint(400, 400), QPoint(500, 440));
      Click(500, 440);
      palette->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"))->click();
      Click(450, 420);
      Click(450, 420);
      Wander(QPoint(450, 420), QPoint(550, 480));
      Click(550, 480);
      Wander(QPoint(550, 480), QPoint(600, 500));
      ASSERT_TRUE(ShowsAFreshRepaint()) << "after the earlier move";
    }
    if (before == Before::AMoveOnAClosedDrawing) {
      app::CloseDocument(1);
      files::NewDocument();
      ASSERT_EQ(app::SheetWindow(1), sheet);
      sheet->setGeometry(300, 200, 800, 600);
      sheet->show();
      sheet->activateWindow();
      screentest::Settle();
    }
    const sheets::SheetView& v = sheets::View(1);
    const int zd = std::max(1, v.ZoomDivisor);
    const int first = Count();
    form->Item(QStringLiteral("L1"))->trigger();
    Click(150, 150);
    Wander(QPoint(150, 150), QPoint(300, 150));
    Click(300, 150);
    ASSERT_EQ(Count(), first + 1);
    const freedata::FreeDataElement original = freedata::FreeDataStore.At(1, first);
    palette->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"))->click();
    Click(220, 150);
    ASSERT_NE(form->CopyOneToolButton, nullptr);
    QTest::mouseClick(form->CopyOneToolButton, Qt::LeftButton);
    screentest::Settle();
    EXPECT_EQ(Count(), first + 1) << "the button alone copies nothing";
    Click(220, 150);
    Wander(QPoint(220, 150), QPoint(220, 300));
    Click(220, 300);
    ASSERT_EQ(Count(), first + 2) << "one copy";
    const freedata::FreeDataElement& kept = freedata::FreeDataStore.At(1, first);
    const freedata::FreeDataElement& copy = freedata::FreeDataStore.At(1, first + 1);
    EXPECT_EQ(kept.Y1, original.Y1) << "the original stays";
    EXPECT_EQ(copy.X1, original.X1);
    EXPECT_NEAR(copy.Y1 - original.Y1, 150 * zd, 2 * zd) << "the copy stands at the drop";
    Wander(QPoint(220, 300), QPoint(400, 400));
    EXPECT_TRUE(ShowsAFreshRepaint());
    // Both lines are on the screen, not only in the store.
    const QImage shown = screentest::Shown(sheet);
    auto inkAt = [&](int64_t sy) {
      const int py = static_cast<int>((sy - v.OriginY) / zd);
      int ink = 0;
      for (int dy = -2; dy <= 2; ++dy)
        for (int x = 170; x <= 280; ++x)
          if ((shown.pixel(x, py + dy) & 0xFFFFFF) != 0xFFFFFF) ++ink;
      return ink;
    };
    EXPECT_GT(inkAt(original.Y1), 90) << "the original";
    EXPECT_GT(inkAt(copy.Y1), 90) << "the copy";
    // The next round starts on an empty sheet.
    app::CloseDocument(1);
    files::NewDocument();
    sheet->setGeometry(300, 200, 800, 600);
    sheet->show();
    sheet->activateWindow();
    screentest::Settle();
  }
}

// A polyline taken by its body moves as a selection: dropped, it leaves
// nothing of itself behind, and the rectangle beside it stays whole.
TEST_F(ScreenLeftovers, APolylineTakenByItsBodyMovesWithoutLeftovers) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(330, 140);
  Wander(QPoint(330, 140), QPoint(420, 220));
  Click(420, 220);
  form->Item(QStringLiteral("N154"))->trigger();
  const QPoint points[] = {{150, 150}, {250, 150}, {300, 220}};
  QPoint at(140, 140);
  for (QPoint p : points) {
    Wander(at, p);
    Click(p.x(), p.y());
    at = p;
  }
  QTest::mouseDClick(sheet, Qt::LeftButton, {}, at);
  screentest::Settle();
  ASSERT_EQ(freeinput::Free.InputStep, 0);
  const int last = Count() - 1;
  ASSERT_GE(last, 3);
  const int32_t x1 = freedata::FreeDataStore.At(1, last).X1, y1 = freedata::FreeDataStore.At(1, last).Y1;
  const int zd = std::max(1, sheets::View(1).ZoomDivisor);
  app::Windows.Form4->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"))->click();
  // The new polyline is still selected: the press takes it by its body.
  Click(200, 150);
  EXPECT_EQ(freeinput::Free.SelectionState, 3) << "taken as a selection";
  Wander(QPoint(200, 150), QPoint(200, 350));
  Click(200, 350);
  EXPECT_NEAR(freedata::FreeDataStore.At(1, last).Y1 - y1, 200 * zd, 2 * zd) << "dropped 200 pixels lower";
  EXPECT_EQ(freedata::FreeDataStore.At(1, last).X1, x1) << "moved straight down";
  Wander(QPoint(200, 350), QPoint(500, 450));
  EXPECT_TRUE(ShowsAFreshRepaint());
}

// Turning the selection from the rotation palette leaves no mark at the
// centre it turned about.
TEST_F(ScreenLeftovers, RotationLeavesNoMarkAtTheCentre) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(200, 200);
  Wander(QPoint(200, 200), QPoint(320, 280));
  Click(320, 280);
  ASSERT_EQ(Count(), 2);
  QWidget* palette = app::Windows.Form4;
  palette->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"))->click();
  // A window selection around it.
  Click(150, 150);
  Wander(QPoint(150, 150), QPoint(380, 330));
  Click(380, 330);
  sheets::ShowRotationPalette();
  sheets::TRotForm* rot = sheets::RotForm();
  ASSERT_NE(rot, nullptr);
  screentest::Settle();
  for (int button : {2, 1, 4}) {
    SCOPED_TRACE(button);
    QTest::mouseClick(rot->Button(button), Qt::LeftButton);
    screentest::Settle();
    Move(500, 450);
    EXPECT_TRUE(ShowsAFreshRepaint());
  }
  rot->close();
}

// Undo and redo of a PAS part placed in Block Mode: its drawing reaches past
// the cells around its own, and nothing of it stays after the undo.
TEST_F(ScreenLeftovers, UndoOfAPasPartLeavesNothingOfIt) {
  auto* pas = sheet->findChild<QAbstractButton*>(QStringLiteral("SpeedButton109"));
  ASSERT_NE(pas, nullptr);
  pas->click();
  QWidget* box = app::Windows.Form2;
  box->show();
  screentest::Settle();
  auto* undoButton = static_cast<QWidget*>(form->UndoToolButton);
  auto* redoButton = static_cast<QWidget*>(form->RedoToolButton);
  int placed = 0;
  for (const int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    block::PartsBox.CurrentPart = 0;
    // The PAS panel's choices, then its OK button picks the part.
    auto* parts = static_cast<block::TForm2*>(box);
    if (variant == 1) parts->CheckBox1->click();
    ASSERT_NE(parts->SpeedButton107, nullptr);
    parts->SpeedButton107->click();
    screentest::Settle();
    if (block::PartsBox.CurrentPart == 0) continue;
    ++placed;
    const int bp = sheets::View(1).BlockPixels;
    const QPoint at(8 * bp + bp / 2, 6 * bp + bp / 2);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, at);
    screentest::Settle();
    EXPECT_TRUE(ShowsAFreshRepaint()) << "placed part " << block::PartsBox.CurrentPart;
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "undone";
    QTest::mouseClick(redoButton, Qt::LeftButton);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "redone";
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "undone again";
  }
  EXPECT_GT(placed, 0);
}

// The part-making window opened from the tool bar and closed by its 終了:
// the sheet window and the overview show their drawing again.
TEST_F(ScreenLeftovers, ThePartMakingWindowClosedLeavesTheSheetAndOverviewShown) {
  form->Item(QStringLiteral("N37"))->trigger();
  Click(200, 200);
  Wander(QPoint(200, 200), QPoint(260, 240));
  Click(260, 240);
  auto* viewer = sheets::Viewer();
  ASSERT_NE(viewer, nullptr);
  viewer->show();
  screentest::Settle();
  auto* start = form->findChild<QToolButton*>(QStringLiteral("ToolButton55"));
  ASSERT_NE(start, nullptr);
  const struct {
    const char* how;
    std::function<void(sheets::TActForm*)> close;
  } exits[] = {
      {"its end button", [](sheets::TActForm* m) { m->Button(QStringLiteral("SpeedButton2"))->click(); }},
      {"its close box", [](sheets::TActForm* m) { m->close(); }},
  };
  for (const auto& k : exits) {
    SCOPED_TRACE(k.how);
    start->click();
    screentest::Settle();
    sheets::TActForm* maker = app::SheetWindow(2);
    ASSERT_TRUE(maker->isVisible());
    k.close(maker);
    screentest::Settle();
    EXPECT_FALSE(maker->isVisible());
    // The overview shows the sheet the user is back at, as a fresh drawing
    // of it shows it.
    EXPECT_TRUE(screentest::ShowsOwnImage(viewer, viewer->Canvas().Image())) << "the overview";
    const QImage overview = screentest::Shown(viewer);
    gdi::ImageCanvas fresh(viewer->Canvas().Width(), viewer->Canvas().Height(), sheets::kOverviewBackground);
    sheets::RedrawOverviewOn(fresh, 1, viewer->ClientWidth(), viewer->ClientHeight());
    if (qEnvironmentVariableIsSet("KORVAL2_SAVE_DIFFS")) {
      overview.save(QStringLiteral("/tmp/ov_shown.png"));
      fresh.Image().save(QStringLiteral("/tmp/ov_fresh.png"));
    }
    EXPECT_EQ(screentest::Compare(overview.convertToFormat(QImage::Format_RGB32), fresh.Image()).count, 0)
        << "the overview drawn afresh";
    // (The sheet's repaint draws the overview's view frame once more: last.)
    EXPECT_TRUE(ShowsAFreshRepaint()) << "the sheet window";
  }
}

// The feedback that follows the pointer stays one over a resize of the
// window: after the resize the next moves show it once, at the pointer, and
// its end leaves nothing. A repaint draws a band or a frame again where it
// stands; a ghost it leaves to the next move.
TEST_F(ScreenLeftovers, FeedbackFollowingThePointerStaysOneOverAResize) {
  using Draw = void (*)(int, int, int);
  struct Case {
    const char* what;
    std::function<void()> start;
    Draw ghost;  // a ghost: its XOR drawing at the point where it stands
    std::function<void()> end;
  };
  auto rectangle = [this](QPoint a, QPoint b) { DrawRectangle(a, b); };
  // The select tool, and a window selection round nothing: nothing selected.
  auto selectTool = [this] { PickTheSelectToolSelectingNothing(); };
  const QPoint drop(420, 330);
  const Case cases[] = {
      {"a rectangle dragged by its body",
       [&] {
         selectTool();
         Click(230, 200);  // picked on its top edge
         Click(230, 200);  // taken by its body
         ASSERT_TRUE(freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1);
       },
       freeghost::DrawElementDragGhost, [&] { Click(drop.x(), drop.y()); }},
      {"two rectangles moved as a selection",
       [&] {
         rectangle({330, 140}, {380, 180});
         selectTool();
         Click(150, 120);
         Wander({150, 120}, {400, 300});
         Click(400, 300);
         Click(230, 200);
         ASSERT_EQ(freeinput::Free.SelectionState, 3);
       },
       freeghost::DrawMoveGhost, [&] { Click(drop.x(), drop.y()); }},
      {"the paste buffer",
       [&] {
         selectTool();
         Click(230, 200);
         form->CutCopy1->trigger();
         Move(230, 200);
         form->Paste1->trigger();
         screentest::Settle();
         ASSERT_TRUE(freeinput::Free.PasteDrag);
       },
       freeghost::DrawMoveGhost, [&] { Click(drop.x(), drop.y()); }},
      {"a group resized by its corner",
       [&] {
         rectangle({330, 140}, {380, 180});
         selectTool();
         Click(150, 120);
         Wander({150, 120}, {400, 300});
         Click(400, 300);
         form->Item(QStringLiteral("K6"))->trigger();
         Click(600, 500);
         Click(600, 500);
         Click(230, 200);  // a member: the whole group
         const freedata::TPdata& g = freedata::GroupTable.At(freeedit::Edit.CurrentGroup, 1);
         const sheets::SheetView& v = sheets::View(1);
         const int zd = std::max(1, v.ZoomDivisor);
         Click(static_cast<int>((g.MaxX - v.OriginX) / zd), static_cast<int>((g.MaxY - v.OriginY) / zd));
         ASSERT_TRUE(freeinput::Input.GroupMovePending);
       },
       freeghost::DrawGroupGhost, [&] { Click(drop.x(), drop.y()); }},
      {"the rectangle tool's band",
       [&] {
         form->Item(QStringLiteral("N35"))->trigger();
         Click(150, 350);
         ASSERT_GT(freeinput::Free.InputStep, 0);
       },
       nullptr, [&] { Click(drop.x(), drop.y()); }},
      {"a window selection's frame",
       [&] {
         selectTool();
         Click(120, 360);
         ASSERT_EQ(freeinput::Free.SelectionState, 1);
       },
       nullptr, [&] { Click(drop.x(), drop.y()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::CloseDocument(1);
    files::NewDocument();
    sheet->setGeometry(300, 200, 800, 600);
    sheet->show();
    sheet->activateWindow();
    screentest::Settle();
    rectangle({200, 200}, {300, 260});
    ASSERT_NO_FATAL_FAILURE(c.start());
    Wander(QPoint(230, 200), QPoint(330, 250));
    for (const QSize size : {QSize(740, 560), QSize(800, 600)}) {
      sheet->resize(size);
      screentest::Settle();
      Wander(QPoint(330, 250), QPoint(360, 280), 3);
      // One call where it stands takes the one on the screen off.
      const freeinput::FreeModeState& f = freeinput::Free;
      const QImage shown = screentest::Shown(sheet);
      if (c.ghost) {
        c.ghost(1, f.Feedback[2], f.Feedback[3]);
        sheet->update();
        EXPECT_GT(screentest::ChangedPixels(shown, screentest::Shown(sheet)), 0) << "nothing at the pointer";
      }
      // Then the screen is the sheet painted afresh (with a band or a frame
      // where it stands).
      EXPECT_TRUE(ShowsAFreshRepaint()) << "one, at the pointer, after the resize to " << size.width();
      Wander(QPoint(360, 280), QPoint(330, 250), 3);
    }
    Wander(QPoint(330, 250), drop);
    c.end();
    Wander(drop, QPoint(600, 480));
    // (A group's drop leaves its corner marks to the next repaint.)
    if (c.ghost != freeghost::DrawGroupGhost) EXPECT_TRUE(ShowsAFreshRepaint()) << "after the end";
  }
}

// The same feedback over a move of the view: the keys, the scroll bar, the
// wheel and Home draw the sheet afresh under the pointer. After each, the
// screen shows the band, frame or ghost once, where the pointer has it, and
// nothing where it stood before the view moved.
TEST_F(ScreenLeftovers, FeedbackFollowingThePointerStaysOneOverAViewMove) {
  using Draw = void (*)(int, int, int);
  auto rectangle = [this](QPoint a, QPoint b) { DrawRectangle(a, b); };
  auto selectTool = [this] { PickTheSelectToolSelectingNothing(); };
  const struct {
    const char* what;
    std::function<void()> start;
    Draw ghost;
  } feedback[] = {
      {"a window selection's frame",
       [&] {
         selectTool();
         Click(120, 360);
         ASSERT_EQ(freeinput::Free.SelectionState, 1);
       },
       nullptr},
      {"the line tool's band",
       [&] {
         form->Item(QStringLiteral("L1"))->trigger();
         Click(150, 350);
         ASSERT_GT(freeinput::Free.InputStep, 0);
       },
       nullptr},
      {"a rectangle dragged by its body",
       [&] {
         selectTool();
         Click(230, 200);
         Click(230, 200);
         ASSERT_TRUE(freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1);
       },
       freeghost::DrawElementDragGhost},
      {"two rectangles moved as a selection",
       [&] {
         selectTool();
         Click(150, 120);
         Wander({150, 120}, {400, 300});
         Click(400, 300);
         Click(230, 200);
         ASSERT_EQ(freeinput::Free.SelectionState, 3);
       },
       freeghost::DrawMoveGhost},
  };
  auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = {}) {
    sheet->setFocus();
    QTest::keyClick(sheet, k, m);
  };
  const sheets::SheetView& v = sheets::View(1);
  const struct {
    const char* how;
    std::function<void()> move;
    bool moved;  // the view stands elsewhere afterwards
  } viewMoves[] = {
      {"Ctrl+Down", [&] { key(Qt::Key_Down, Qt::ControlModifier); }, true},
      {"Right", [&] { key(Qt::Key_Right); }, true},
      {"the scroll bar", [&] { sheet->ScrollBar2->triggerAction(QAbstractSlider::SliderPageStepAdd); }, true},
      {"the wheel",
       [&] {
         app::Environment.KA[7] = 1;  // the wheel scrolls
         QWheelEvent e(QPointF(330, 250), sheet->mapToGlobal(QPointF(330, 250)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, {}, Qt::NoScrollPhase, false);
         QApplication::sendEvent(sheet, &e);
         app::Environment.KA[7] = 0;
       },
       true},
      {"the wheel, zooming",
       [&] {
         QWheelEvent e(QPointF(330, 250), sheet->mapToGlobal(QPointF(330, 250)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, {}, Qt::NoScrollPhase, false);
         QApplication::sendEvent(sheet, &e);
       },
       true},
      {"a click in the overview",
       [&] {
         sheets::TViewer* viewer = sheets::Viewer();
         viewer->show();
         QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(viewer->width() / 2, viewer->height() / 2));
         screentest::Settle();
         sheet->activateWindow();
       },
       true},
      {"Home, at the origin", [&] { key(Qt::Key_Home); }, false},
      {"Home, from a scrolled view",
       [&] {
         key(Qt::Key_Down, Qt::ControlModifier);
         EXPECT_NE(v.OriginY, 0);
         Wander(QPoint(330, 250), QPoint(340, 260), 2);
         key(Qt::Key_Home);
         EXPECT_EQ(v.OriginY, 0);
       },
       false},
  };
  for (const auto& f : feedback) {
    for (const auto& m : viewMoves) {
      SCOPED_TRACE(std::string(f.what) + ", " + m.how);
      app::CloseDocument(1);
      files::NewDocument();
      sheet->setGeometry(300, 200, 800, 600);
      sheet->show();
      sheet->activateWindow();
      screentest::Settle();
      rectangle({200, 200}, {300, 260});
      rectangle({330, 140}, {380, 180});
      ASSERT_NO_FATAL_FAILURE(f.start());
      Wander(QPoint(230, 200), QPoint(330, 250));
      const int64_t x0 = v.OriginX, y0 = v.OriginY;
      m.move();
      screentest::Settle();
      EXPECT_EQ(v.OriginX != x0 || v.OriginY != y0, m.moved);
      Wander(QPoint(330, 250), QPoint(360, 280), 3);
      const freeinput::FreeModeState& s = freeinput::Free;
      if (f.ghost) {
        const QImage shown = screentest::Shown(sheet);
        f.ghost(1, s.Feedback[2], s.Feedback[3]);
        sheet->update();
        EXPECT_GT(screentest::ChangedPixels(shown, screentest::Shown(sheet)), 0) << "nothing at the pointer";
      }
      EXPECT_TRUE(ShowsAFreshRepaint()) << "one, at the pointer, after the view moved";
      if (f.ghost) f.ghost(1, s.Feedback[2], s.Feedback[3]);  // back on for the drop
      Click(360, 280);
    }
  }
}

// Select All by its shortcut while the pointer carries something of the
// select tool (Ctrl+T comes to the sheet window, which stays active): a
// rectangle taken by its body, a window selection's frame, a selection
// being moved. Select All ends it, so that the arrow keys nudge all that
// is selected, as after any Select All, instead of scrolling the view, and
// no ghost or frame stays on the screen.
TEST_F(ScreenLeftovers, SelectAllEndsWhatThePointerCarriesAndTheArrowsNudgeEverything) {
  auto rectangle = [this](QPoint a, QPoint b) { DrawRectangle(a, b); };
  const struct {
    const char* what;
    std::function<void()> start;
  } cases[] = {
      {"a rectangle taken by its body",
       [&] {
         Click(230, 200);
         Click(230, 200);
         ASSERT_TRUE(freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1);
       }},
      {"a window selection's frame",
       [&] {
         Click(120, 360);
         ASSERT_EQ(freeinput::Free.SelectionState, 1);
       }},
      {"two rectangles moved as a selection",
       [&] {
         Click(150, 120);
         Wander({150, 120}, {400, 300});
         Click(400, 300);
         Click(230, 200);
         ASSERT_EQ(freeinput::Free.SelectionState, 3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app::CloseDocument(1);
    files::NewDocument();
    sheet->setGeometry(300, 200, 800, 600);
    sheet->show();
    sheet->activateWindow();
    screentest::Settle();
    rectangle({200, 200}, {300, 260});
    rectangle({330, 140}, {380, 180});
    ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
    Click(600, 500);  // a window selection round nothing: nothing selected
    Click(600, 500);
    ASSERT_NO_FATAL_FAILURE(c.start());
    Wander(QPoint(230, 200), QPoint(330, 250));
    sheet->setFocus();
    QTest::keyClick(sheet, Qt::Key_T, Qt::ControlModifier);
    screentest::Settle();
    const freeinput::FreeModeState& f = freeinput::Free;
    EXPECT_EQ(f.SelectedCount, 2);
    EXPECT_EQ(f.SelectionState, 2);
    EXPECT_FALSE(f.ElementDrag) << "the rectangle still follows the pointer";
    EXPECT_FALSE(f.WindowSelectDrag) << "the frame still follows the pointer";
    const sheets::SheetView& v = sheets::View(1);
    const int64_t x0 = v.OriginX, y0 = v.OriginY;
    const int32_t first = freedata::FreeDataStore.At(1, 1).Y1, second = freedata::FreeDataStore.At(1, 2).Y1;
    for (int k = 0; k < 3; ++k) QTest::keyClick(sheet, Qt::Key_Down);
    screentest::Settle();
    EXPECT_EQ(v.OriginX, x0);
    EXPECT_EQ(v.OriginY, y0) << "the arrows scrolled the view";
    EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Y1, first + 3 * v.ZoomDivisor);
    EXPECT_EQ(freedata::FreeDataStore.At(1, 2).Y1, second + 3 * v.ZoomDivisor);
    Wander(QPoint(330, 250), QPoint(360, 280), 3);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "a ghost or frame is left on the screen";
  }
}

// A rectangle dragged by its body, left by every way out a user has: the
// drop, Escape, the right button, another tool, a modal dialog over the
// window, the window resized or closed. After each the screen shows the
// sheet without a ghost, and the next drag moves the rectangle.
TEST_F(ScreenLeftovers, ADragLeftByEveryWayOutLeavesNoGhostAndTheNextDragWorks) {
  enum class Out { Drop, Escape, RightButton, AnotherTool, ModalDialog, Resized, Closed };
  const struct {
    const char* how;
    Out out;
  } ways[] = {{"dropped", Out::Drop},           {"Escape", Out::Escape},
              {"the right button", Out::RightButton}, {"another tool", Out::AnotherTool},
              {"a modal dialog", Out::ModalDialog},   {"the window resized", Out::Resized},
              {"the window closed", Out::Closed}};
  auto newSheetWithARectangle = [this] {
    app::CloseDocument(1);
    files::NewDocument();
    sheet->setGeometry(300, 200, 800, 600);
    sheet->show();
    sheet->activateWindow();
    screentest::Settle();
    form->Item(QStringLiteral("N35"))->trigger();
    Click(200, 200);
    Wander(QPoint(200, 200), QPoint(300, 260));
    Click(300, 260);
    ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  };
  auto take = [this] {
    Click(600, 500);
    Click(600, 500);
    Click(230, 200);
    Click(230, 200);
    ASSERT_TRUE(freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1);
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.how);
    ASSERT_NO_FATAL_FAILURE(newSheetWithARectangle());
    ASSERT_NO_FATAL_FAILURE(take());
    Wander(QPoint(230, 200), QPoint(330, 250));
    switch (w.out) {
      case Out::Drop: Click(330, 250); break;
      case Out::Escape:
        sheet->setFocus();
        QTest::keyClick(sheet, Qt::Key_Escape);
        break;
      case Out::RightButton: QTest::mouseClick(sheet, Qt::RightButton, {}, QPoint(330, 250)); break;
      case Out::AnotherTool: form->Item(QStringLiteral("N35"))->trigger(); break;
      case Out::ModalDialog:
        EXPECT_TRUE(screentest::WhileModal([this] { form->Item(QStringLiteral("N55"))->trigger(); },
                                           [](QWidget* modal) { modal->close(); }));
        Wander(QPoint(330, 250), QPoint(350, 270), 2);
        Click(350, 270);
        break;
      case Out::Resized:
        sheet->resize(760, 570);
        screentest::Settle();
        Click(330, 250);
        break;
      case Out::Closed: sheet->close(); break;
    }
    screentest::Settle();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget()) popup->hide();
    EXPECT_FALSE(freeinput::Free.ElementDrag) << "the drag goes on";
    if (w.out == Out::Closed) {
      EXPECT_FALSE(sheet->isVisible());
      ASSERT_NO_FATAL_FAILURE(newSheetWithARectangle());
    } else {
      Wander(QPoint(330, 250), QPoint(600, 480));
      // Where the ghost's far edges stood, clear of the rectangle and of
      // its corner marks (which a cancel leaves off the screen).
      EXPECT_TRUE(ShowsAFreshRepaint(QRect(305, 265, 100, 50))) << "a ghost after the way out";
      if (w.out == Out::AnotherTool) {
        ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
      }
    }
    // The next drag: the rectangle's top edge, wherever it stands now.
    const freedata::FreeDataElement& r = freedata::FreeDataStore.At(1, 1);
    const sheets::SheetView& v = sheets::View(1);
    const int zd = std::max(1, v.ZoomDivisor);
    const QPoint edge(static_cast<int>((std::min(r.X1, r.X2) + 900 - v.OriginX) / zd), static_cast<int>((std::min(r.Y1, r.Y2) - v.OriginY) / zd));
    const int32_t x1 = r.X1;
    Click(600, 480);  // a window selection round nothing
    Click(600, 480);
    Click(edge.x(), edge.y());
    Click(edge.x(), edge.y());
    EXPECT_TRUE(freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1) << "not taken again";
    Wander(edge, edge + QPoint(40, 0));
    Click(edge.x() + 40, edge.y());
    EXPECT_NEAR(r.X1 - x1, 40 * zd, 2 * zd) << "the next drag did not move it";
  }
}

// A selected rectangle taken by its body, a corner handle or an edge's
// middle handle, carried and given up by Escape: it stays where it was with
// its handle marks whole (the marks are XOR; the rectangle drawn again over
// them would black out their pixels on its edges).
TEST_F(ScreenLeftovers, ADragGivenUpByEscapeLeavesTheHandleMarksWhole) {
  const struct {
    const char* what;
    QPoint at;
    int mode;  // 1: the body; a handle otherwise
  } takes[] = {{"a corner handle", {300, 260}, 0}, {"the body", {230, 200}, 1}, {"an edge's middle handle", {250, 260}, 0}};
  for (const auto& t : takes) {
    SCOPED_TRACE(t.what);
    app::CloseDocument(1);
    files::NewDocument();
    sheet->setGeometry(300, 200, 800, 600);
    sheet->show();
    sheet->activateWindow();
    screentest::Settle();
    DrawRectangle({200, 200}, {300, 260});
    ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
    ASSERT_EQ(freedata::FreeDataStore.At(1, 1).State, 1) << "the rectangle drawn is not the selection";
    ASSERT_TRUE(ShowsAFreshRepaint()) << "before the drag";
    PressAndDrag(t.at, {6, 4}, 5);
    ASSERT_TRUE(freeinput::Free.ElementDrag);
    EXPECT_EQ(freeinput::Free.DragMode == 1, t.mode == 1);
    sheet->setFocus();
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, t.at + QPoint(30, 20));
    screentest::Settle();
    EXPECT_FALSE(freeinput::Free.ElementDrag);
    EXPECT_EQ(freedata::FreeDataStore.At(1, 1).State, 1) << "no longer selected";
    EXPECT_TRUE(ShowsAFreshRepaint()) << "after Escape";
  }
}

// The element picked in a drawing that is closed is no longer there: the
// first figure of the next drawing in the window, stored in the same row,
// shows its own handle marks (taken for the old one, they were drawn twice
// and so not at all).
TEST_F(ScreenLeftovers, TheFirstFigureOfTheNextDrawingShowsItsHandleMarks) {
  DrawRectangle({200, 200}, {300, 260});
  ASSERT_EQ(freeedit::Edit.LastPickedElement, 1);
  app::CloseDocument(1);
  files::NewDocument();
  sheet->setGeometry(300, 200, 800, 600);
  sheet->show();
  sheet->activateWindow();
  screentest::Settle();
  DrawRectangle({220, 220}, {320, 280});
  ASSERT_EQ(freedata::FreeDataStore.At(1, 1).State, 1);
  EXPECT_TRUE(ShowsAFreshRepaint()) << "the new rectangle and its marks";
}

// The end of a middle-button pan draws the paper outline again, also with
// the coordinate rulers off: here it was taken off the screen under the
// pan, and the release brings it back where it stands.
TEST_F(ScreenLeftovers, APanEndsWithThePaperOutlineDrawn) {
  ASSERT_FALSE(sheets::Doc(1).CoordOriginShown);
  ASSERT_TRUE(block::BlockMode.PrintRangeShown);
  const int x0 = sheets::View(1).OriginX;
  Move(400, 300);
  QTest::mousePress(sheet, Qt::MiddleButton, {}, QPoint(400, 300));
  screentest::Settle();
  ASSERT_TRUE(block::BlockMode.PanMode);
  // Two blocks to the left: the paper's top edge stays in view.
  for (int i = 1; i <= 4; ++i) Move(400 - 15 * i, 300, Qt::MiddleButton);
  EXPECT_NE(sheets::View(1).OriginX, x0) << "no pan";
  const QImage withOutline = screentest::Shown(sheet);
  block::DrawPaperOutline(1, 0);
  sheet->update();
  ASSERT_GT(screentest::ChangedPixels(withOutline, screentest::Shown(sheet)), 0) << "no outline on the screen";
  QTest::mouseRelease(sheet, Qt::MiddleButton, {}, QPoint(340, 300));
  screentest::Settle();
  EXPECT_FALSE(block::BlockMode.PanMode);
  // Over the picture the pan moved (the strip at its right edge beyond the
  // grabbed picture waits for the next repaint).
  EXPECT_TRUE(ShowsAFreshRepaint(QRect(0, 0, 700, 500))) << "after the pan";
}

// While a shape is locked the lock button of window 1's floating panel
// blinks with the tool bar's, and after every way of unlocking both rest
// and the shape can be picked again.
TEST_F(ScreenLeftovers, ThePanelsLockButtonBlinksWhileAShapeIsLocked) {
  QToolButton* lock = sheet->Button(QStringLiteral("SpeedButton66"));
  ASSERT_NE(lock, nullptr);
  QTimer* blink = form->Timer1;
  auto look = [lock] { return lock->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  enum class Out { ToolBar, Menu, Keys, PanelMenu, NewDrawing };
  const struct {
    const char* how;
    Out out;
  } ways[] = {{"the tool bar's unlock button", Out::ToolBar},
              {"ロックをすべて解除", Out::Menu},
              {"Ctrl+Shift+K", Out::Keys},
              {"the panel button's menu", Out::PanelMenu},
              {"a new drawing", Out::NewDrawing}};
  auto pickTheRectangle = [this] {
    Click(600, 500);  // a window selection round nothing
    Click(600, 500);
    Click(230, 200);  // its top edge
    return freedata::FreeDataStore.At(1, 1).State;
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.how);
    app::CloseDocument(1);
    files::NewDocument();
    sheet->setGeometry(300, 200, 800, 600);
    sheet->show();
    sheet->activateWindow();
    sheet->Panel3->show();
    screentest::Settle();
    form->Item(QStringLiteral("N35"))->trigger();
    Click(200, 200);
    Wander(QPoint(200, 200), QPoint(300, 260));
    Click(300, 260);
    ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
    ASSERT_EQ(pickTheRectangle(), 1);
    lock->click();
    screentest::Settle();
    ASSERT_EQ(freedata::FreeDataStore.At(1, 1).State, 10);
    // The real timer's steps: the button shows its other picture, then its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->BlinkPhase == 1; }, 3000));
    const QImage other = look();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->BlinkPhase == 0; }, 3000));
    const QImage rest = look();
    EXPECT_GT(screentest::ChangedPixels(rest, other), 20) << "the panel's button does not blink";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->BlinkPhase == 1; }, 3000));
    switch (w.out) {
      case Out::ToolBar: form->Button(QStringLiteral("ToolButton4"))->click(); break;
      case Out::Menu: form->Item(QStringLiteral("N53"))->trigger(); break;
      case Out::Keys:
        sheet->activateWindow();
        sheet->setFocus();
        QTest::keyClick(sheet, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        break;
      case Out::PanelMenu: sheet->Item(QStringLiteral("N45"))->trigger(); break;
      case Out::NewDrawing:
        app::CloseDocument(1);
        files::NewDocument();
        sheet->show();
        break;
    }
    screentest::Settle();
    EXPECT_FALSE(blink->isActive());
    EXPECT_EQ(form->BlinkPhase, 0);
    EXPECT_TRUE(look() == rest) << "the panel's button stays in its other picture";
    if (w.out != Out::NewDrawing) EXPECT_EQ(pickTheRectangle(), 1) << "the shape cannot be picked again";
  }
}

// A group picked by a click on a member and then locked: its members are
// drawn without the selection's marks, a click on empty paper leaves the
// screen as it is, and after the unlock the group is picked again.
TEST_F(ScreenLeftovers, ALockedGroupIsDrawnUnselected) {
  auto rectangle = [this](QPoint a, QPoint b) { DrawRectangle(a, b); };
  rectangle({200, 200}, {300, 260});
  // Across the first: no corner of the group's box lies on an outline
  // (where the box's marks and the outline meet).
  rectangle({230, 170}, {270, 290});
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  Click(150, 120);
  Wander({150, 120}, {400, 300});
  Click(400, 300);
  form->Item(QStringLiteral("K6"))->trigger();
  screentest::Settle();
  auto pickTheGroup = [this] {
    Click(600, 500);  // a window selection round nothing
    Click(600, 500);
    Click(210, 200);  // a member: the whole group
  };
  pickTheGroup();
  ASSERT_GT(freeedit::Edit.CurrentGroup, 0);
  form->Item(QStringLiteral("N52"))->trigger();
  screentest::Settle();
  ASSERT_EQ(freedata::FreeDataStore.At(1, 1).State, 10);
  EXPECT_TRUE(ShowsAFreshRepaint()) << "the locked members keep the selection's marks";
  Click(600, 500);
  Click(600, 500);
  EXPECT_TRUE(ShowsAFreshRepaint()) << "after a click on empty paper";
  form->Item(QStringLiteral("N53"))->trigger();
  screentest::Settle();
  EXPECT_TRUE(ShowsAFreshRepaint()) << "after the unlock";
  pickTheGroup();
  EXPECT_GT(freeedit::Edit.CurrentGroup, 0) << "the group is not picked again";
  EXPECT_TRUE(ShowsAFreshRepaint()) << "picked again";
}

}  // namespace

// The point tool's band (a cross and the point's outline) follows the
// pointer from the first click into a sheet window not yet active, which
// redraws every window: nothing of it stays at the click.
TEST_F(ScreenLeftovers, ThePointToolsFirstClickLeavesNoCrossBehind) {
  for (int s = 1; s <= 4; ++s) sheets::Ctl.ActiveSheetFlags[s] = 0;
  PickPaletteTool("SpeedButton48");
  const int before = Count();
  Wander({300, 250}, {410, 310});
  EXPECT_TRUE(ShowsAFreshRepaint()) << "one band, following the pointer";
  Click(410, 310);
  EXPECT_EQ(Count(), before + 1);
  Wander({410, 310}, {520, 400});
  EXPECT_TRUE(ShowsAFreshRepaint()) << "the band has left the click";
}

// A repaint of the windows by a command (書き直し by its key and its button,
// a grid kind from the tool bar) while a figure's band or a window
// selection's frame follows the pointer: the screen shows it once where the
// pointer has it, and nothing is left when the figure or the frame ends.
TEST_F(ScreenLeftovers, FeedbackFollowingThePointerStaysOneOverARepaintOfTheWindows) {
  const struct {
    const char* what;
    std::function<void()> repaint;
  } repaints[] = {
      {"Ctrl+Q", [this] { QTest::keyClick(sheet, Qt::Key_Q, Qt::ControlModifier); }},
      {"書き直し", [this] { form->Button(QStringLiteral("CopyfairToolButton"))->click(); }},
      {"a grid kind", [this] {
         form->Button(QStringLiteral("ToolButton41"))->click();
         form->Button(QStringLiteral("ToolButton43"))->click();
       }},
  };
  const struct {
    const char* what;
    std::function<void()> start;
  } feedback[] = {
      {"the ellipse tool's band", [this] {
         PickPaletteTool("EllipseSpeedButton");
         Click(400, 200);
       }},
      {"the rectangle tool's band", [this] {
         form->Item(QStringLiteral("N35"))->trigger();
         Click(150, 350);
       }},
      {"a window selection's frame", [this] {
         PickTheSelectToolSelectingNothing();
         Click(120, 360);
       }},
  };
  for (const auto& r : repaints)
    for (const auto& f : feedback) {
      SCOPED_TRACE(std::string(f.what) + ", " + r.what);
      f.start();
      ASSERT_TRUE(freeinput::Free.InputStep > 0 || freeinput::Free.SelectionState == 1);
      Wander(QPoint(200, 300), QPoint(330, 250), 3);
      r.repaint();
      screentest::Settle();
      EXPECT_TRUE(ShowsAFreshRepaint()) << "once, where the pointer has it";
      Wander(QPoint(330, 250), QPoint(360, 280), 3);
      EXPECT_TRUE(ShowsAFreshRepaint()) << "once, after the pointer moved on";
      Click(360, 280);
      Wander(QPoint(360, 280), QPoint(600, 480));
      PickTheSelectTool();
      EXPECT_TRUE(ShowsAFreshRepaint()) << "nothing left after the end";
    }
}

// The text tools' box given up after its first corner, by another tool or
// the select tool (after Escape too): its band goes with it, where it stood
// and where the pointer had carried it.
TEST_F(ScreenLeftovers, ATextBoxGivenUpAfterItsFirstCornerLeavesNoBand) {
  const struct {
    const char* what;
    std::function<void()> leave;
  } ways[] = {
      {"Escape", [this] { QTest::keyClick(sheet, Qt::Key_Escape); }},
      {"the line tool", [this] { PickPaletteTool("FreeLineSpeedButton"); }},
      {"the select tool", [this] { PickTheSelectTool(); }},
  };
  for (const char* tool : {"FreeMojiSpeedButton", "SpeedButton23"})
    for (const auto& way : ways)
      for (const bool moved : {false, true}) {
        SCOPED_TRACE(std::string(tool) + ", " + way.what + (moved ? ", the pointer moved" : ""));
        PickPaletteTool(tool);
        Click(200, 300);
        ASSERT_GT(freeinput::Free.InputStep, 0);
        if (moved) Wander(QPoint(200, 300), QPoint(260, 340), 3);
        way.leave();
        screentest::Settle();
        PickTheSelectTool();
        EXPECT_EQ(freeinput::Free.InputStep, 0);
        EXPECT_TRUE(ShowsAFreshRepaint()) << "no band left";
      }
}

// The paragraph text tool's click opens an empty editor and shows no
// selection marks for the text it holds; the editor closed with nothing
// typed takes the text away and leaves the sheet as it was, in either
// corner of the window.
TEST_F(ScreenLeftovers, AnEmptyParagraphTextGivenUpLeavesNothing) {
  for (const QPoint at : {QPoint(376, 422), QPoint(60, 60)})
    for (const bool escape : {true, false}) {
      SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()) + (escape ? ", Escape" : ", the select tool"));
      const int before = Count();
      PickPaletteTool("SpeedButton4");
      Move(at.x(), at.y());
      bool shown = false;
      EXPECT_TRUE(screentest::WhileModal([&] { QTest::mouseClick(sheet, Qt::LeftButton, {}, at); },
                                         [&](QWidget* m) {
                                           auto* f = dynamic_cast<textui::TFreeTextForm*>(m);
                                           ASSERT_NE(f, nullptr);
                                           shown = true;
                                           if (escape)
                                             QTest::keyClick(f->Memo1, Qt::Key_Escape);
                                           else
                                             f->reject();
                                         }));
      EXPECT_TRUE(shown) << "the click opens the editor";
      screentest::Settle();
      PickTheSelectTool();
      QTest::keyClick(sheet, Qt::Key_Escape);
      screentest::Settle();
      int live = 0;
      for (int i = before; i < Count(); ++i) live += freedata::FreeDataStore.Get(1, i).Kind == 51 && freedata::FreeDataStore.Get(1, i).State >= 0;
      EXPECT_EQ(live, 0) << "the empty text is gone";
      EXPECT_TRUE(ShowsAFreshRepaint()) << "no marks left";
    }
}

// A window selection begun with the select tool ends when another tool is
// chosen, the auxiliary lines' among them: its frame follows the pointer no
// further, and the new tool's clicks leave none behind.
TEST_F(ScreenLeftovers, AWindowSelectionEndsWithTheToolChosenAfterItsFirstCorner) {
  for (const char* tool : {"FreeLineSpeedButton", "SpeedButton50", "SpeedButton63", "SpeedButton68"}) {
    SCOPED_TRACE(tool);
    PickTheSelectTool();
    Click(144, 500);
    ASSERT_EQ(freeinput::Free.SelectionState, 1);
    PickPaletteTool(tool);
    EXPECT_EQ(freeinput::Input.WindowSelectStage, 0);
    EXPECT_NE(freeinput::Free.SelectionState, 1);
    Wander(QPoint(144, 500), QPoint(400, 268), 3);
    Click(400, 268);
    // What the tool drew goes again (an auxiliary line crosses the paper's
    // outline, which a full repaint draws over it).
    QTest::keyClick(sheet, Qt::Key_Z, Qt::ControlModifier);
    PickTheSelectTool();
    EXPECT_TRUE(ShowsAFreshRepaint()) << "no frame left";
  }
}

// A window selection running in a second drawing's window while the first
// window has the keyboard: a repaint of every window (書き直し) draws its
// frame again in its own window only.
TEST_F(ScreenLeftovers, AWindowSelectionsFrameComesBackOnlyInItsWindowAfterARepaint) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheetOverThisOne());
  PickTheSelectTool();
  QMouseEvent move(QEvent::MouseMove, QPointF(345, 437), other->mapToGlobal(QPointF(345, 437)), Qt::NoButton,
                   Qt::NoButton, {});
  QApplication::sendEvent(other, &move);
  QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(345, 437));
  for (const QPointF at : {QPointF(400, 380), QPointF(460, 320)}) {
    QMouseEvent carry(QEvent::MouseMove, at, other->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(other, &carry);
  }
  screentest::Settle();
  ASSERT_EQ(freeinput::Free.SelectionState, 1);
  ASSERT_TRUE(freeinput::Free.WindowSelectDrag);
  sheet->activateWindow();
  sheets::Surfaces.CurrentSurface = 1;
  form->Button(QStringLiteral("CopyfairToolButton"))->click();
  screentest::Settle();
  // The first window holds nothing in progress: its plain repaint is what it shows.
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(
      sheet, [] { block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth); }, {}, "none"))
      << "no frame in the first window";
  // In its own window the frame shows once: a fresh repaint (which draws it)
  // gives the same picture.
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(other, [] { block::RedrawSheetAfterScroll(2); }, {}, "frame"));
}

// The text tool's box belongs to the window its first corner was set in:
// a click in another drawing's window opens no editor there, and the box's
// band leaves no trace in either window once the tool is given up.
TEST_F(ScreenLeftovers, ATextBoxBegunInOneWindowTakesNoCornerFromAnother) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheetOverThisOne());
  sheet->activateWindow();
  sheets::Surfaces.CurrentSurface = 1;
  PickPaletteTool("FreeMojiSpeedButton");
  Click(300, 150);
  Wander(QPoint(300, 150), QPoint(420, 260), 3);
  ASSERT_GT(freeinput::Free.InputStep, 0);
  QMouseEvent move(QEvent::MouseMove, QPointF(360, 410), other->mapToGlobal(QPointF(360, 410)), Qt::NoButton,
                   Qt::NoButton, {});
  QApplication::sendEvent(other, &move);
  QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(360, 410));
  screentest::Settle();
  EXPECT_FALSE(other->Edit1->isVisible()) << "an editor opened in the other window";
  EXPECT_FALSE(sheet->Edit1->isVisible());
  PickTheSelectTool();
  EXPECT_TRUE(ShowsAFreshRepaint()) << "the first window";
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(
      other, [] { block::RepaintSheet(2, sheets::View(2).ClientHeight, sheets::View(2).ClientWidth); }, {}, "other"))
      << "the other window";
}

// Concentric circles: each click adds a circle round the same centre and
// picks it; the circle before is no longer selected, and the screen shows
// the selection the drawing holds.
TEST_F(ScreenLeftovers, EachConcentricCircleIsPickedAloneAsTheScreenShows) {
  PickPaletteTool("SpeedButton14");
  Click(430, 400);
  const int before = Count();
  for (const QPoint at : {QPoint(455, 550), QPoint(230, 310), QPoint(600, 420)}) {
    Wander(QPoint(430, 400), at, 3);
    Click(at.x(), at.y());
    int selected = 0;
    for (int i = 1; i < Count(); ++i) selected += freedata::FreeDataStore.Get(1, i).State == 1;
    EXPECT_EQ(selected, 1) << "circles selected";
    EXPECT_EQ(freeinput::Free.SelectedCount, 1);
    EXPECT_TRUE(ShowsAFreshRepaint()) << "after the circle to " << at.x() << "," << at.y();
  }
  EXPECT_EQ(Count(), before + 3);
  PickTheSelectTool();
}

// A window of another drawing, repainted while a line is drawn in the
// first (a scroll), shows no band: it is not the figure's window.
TEST_F(ScreenLeftovers, AWindowOfAnotherDrawingRepaintedMidFigureShowsNoBand) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheetOverThisOne());
  sheet->activateWindow();
  screentest::Settle();
  sheets::Surfaces.CurrentSurface = 1;
  form->Item(QStringLiteral("L1"))->trigger();
  Click(200, 200);
  Wander({200, 200}, {300, 260});
  ASSERT_GT(freeinput::Free.InputStep, 0);
  // The same windows the scroll bar's step gives.
  block::RedrawSheetAfterScroll(2);
  other->update();
  const QImage shown = screentest::Shown(other);
  app::RepaintSurface(2);
  other->update();
  const screentest::Diff d = screentest::Compare(shown, screentest::Shown(other), {});
  EXPECT_EQ(d.count, 0) << d.Describe();
}

// An element dragged by its body into a second drawing's window: while the
// pointer is over that window the ghost stands there, at that window's
// drawing scale, where the click then puts the element; after the drop
// neither window keeps the ghost or the element's marks (a rounded box's
// rounding handle among them).
TEST_F(ScreenLeftovers, AnElementDraggedIntoAnotherWindowShowsItsGhostThereAndLeavesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheetBeside());
  const struct {
    const char* what;
    const char* tool;
  } cases[] = {{"rectangle", "FreeRectSpeedButton"}, {"rounded box", "SpeedButton2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sheet->activateWindow();
    screentest::Settle();
    sheets::Surfaces.CurrentSurface = 1;
    ASSERT_NO_FATAL_FAILURE(PickPaletteTool(c.tool));
    Click(200, 200);
    Wander({200, 200}, {300, 260});
    Click(300, 260);
    const int picked = Count() - 1;
    ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
    // Picked by its edge, then taken by it.
    Click(225, 200);
    Click(225, 200);
    ASSERT_TRUE(freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1) << "taken by its edge";
    Wander({225, 200}, {400, 300});
    QRect ghost;
    ASSERT_NO_FATAL_FAILURE(CarryIntoTheOtherAndDrop(picked, &ghost));
    // Twice its size there (the 100 pixels here).
    LandedWhereItsGhostStood(ghost, 200);
    NothingLeftInEitherWindow("element");
    freeedit::ClearSelection(2);
  }
}

// A picture taken by its body into a second drawing's window: while the
// pointer is over that window its ghost stands there at that window's
// drawing scale, and nothing of it stays where the pointer left, in either
// window; the drop puts the picture where its ghost stood.
TEST_F(ScreenLeftovers, APictureDraggedIntoAnotherWindowShowsItsGhostThereAndLeavesNothing) {
  const QString folder = testenv::ScratchDir(QStringLiteral("picture-drag"));
  app::App.AppDataFolder = folder;
  QImage img(20, 10, QImage::Format_RGB32);
  img.fill(qRgb(200, 0, 0));
  ASSERT_TRUE(img.save(folder + QStringLiteral("/red.bmp")));
  sheets::Doc(1).ImageName[5] = (folder + QStringLiteral("/red.bmp")).toStdString();
  sheets::Doc(1).ImageUsed[5] = 1;
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheetBeside());
  sheet->activateWindow();
  screentest::Settle();
  sheets::Surfaces.CurrentSurface = 1;
  const sheets::SheetView& v = sheets::View(1);
  const int z = v.ZoomDivisor;
  freedata::Store& st = freedata::FreeDataStore;
  const int picture = st.ElementCount[1]++;
  freedata::FreeDataElement& e = st.At(1, picture);
  e = freedata::BlankElement();
  e.Kind = 99;
  e.X1 = 200 * z + v.OriginX, e.Y1 = 200 * z + v.OriginY, e.X2 = 280 * z + v.OriginX, e.Y2 = 240 * z + v.OriginY;
  e.Param4 = 5;
  block::RepaintSheet(1, v.ClientHeight, v.ClientWidth);
  screentest::Settle();
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  const QImage plain = screentest::Shown(sheet);
  Click(240, 220);
  Click(240, 220);
  ASSERT_TRUE(freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1) << "taken by its body";
  Wander({240, 220}, {400, 300});
  // The picture's image follows the pointer here, taken by its middle.
  const QRect carried(360, 280, 80, 40);
  EXPECT_GT(screentest::Compare(plain.copy(carried), screentest::Shown(sheet).copy(carried)).count, 1000)
      << "the image follows the pointer";
  QRect ghost;
  ASSERT_NO_FATAL_FAILURE(CarryIntoTheOtherAndDrop(picture, &ghost, [&](const QImage& before) {
    EXPECT_FALSE(screentest::ChangedBox(before, screentest::Shown(other)).isEmpty()) << "no ghost in the window under the pointer";
    EXPECT_EQ(screentest::Compare(plain.copy(carried), screentest::Shown(sheet).copy(carried)).count, 0)
        << "the picture's image stayed where the pointer left this window";
  }));
  // Twice its size there (the 80 pixels here).
  LandedWhereItsGhostStood(ghost, 160);
  NothingLeftInEitherWindow("picture");
}

// The kinds with ghosts of their own (a character, whose text is painted
// and taken off again, and a table, whose cells go with its frame) dragged
// into a second drawing's window: the ghost stands in the window under the
// pointer, none stays where the pointer left, and after the drop neither
// window shows anything the drawing does not hold.
TEST_F(ScreenLeftovers, TextsAndTablesDraggedIntoAnotherWindowShowTheirGhostThereAndLeaveNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheetBeside());
  const struct {
    const char* what;
    std::function<QPoint()> make;  // the element drawn; the point it is taken by
  } cases[] = {
      {"a character",
       [this] {
         PickPaletteTool("FreeMojiSpeedButton");
         Click(200, 200);
         Click(240, 236);
         EXPECT_TRUE(sheet->Edit1->isVisible()) << "the text box opens its editor";
         QTest::keyClicks(sheet->Edit1, QStringLiteral("W"));
         QTest::keyClick(sheet->Edit1, Qt::Key_Return);
         screentest::Settle();
         const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, Count() - 1);
         EXPECT_EQ(e.Kind, 50);
         const sheets::SheetView& v = sheets::View(1);
         return QPoint((e.X1 - v.OriginX) / v.ZoomDivisor + 4, (e.Y1 - v.OriginY) / v.ZoomDivisor + 4);
       }},
      {"a table",
       [this] {
         screentest::PickTableOnSheetOne();
         tables::Tables.TableMode = 0;
         tables::Tables.CurrentTable = 0;
         block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
         screentest::Settle();
         return QPoint(120, 100);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sheet->activateWindow();
    screentest::Settle();
    sheets::Surfaces.CurrentSurface = 1;
    const QPoint grab = c.make();
    const int picked = Count() - 1;
    ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
    Click(grab.x(), grab.y());
    Click(grab.x(), grab.y());
    ASSERT_TRUE(freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1) << "taken by its body";
    Wander(grab, {450, 330});
    QRect ghost;
    ASSERT_NO_FATAL_FAILURE(CarryIntoTheOtherAndDrop(picked, &ghost, [this](const QImage& before) {
      EXPECT_GT(screentest::Compare(before, screentest::Shown(other)).count, 0) << "no ghost in the window under the pointer";
    }));
    NothingLeftInEitherWindow("element");
    freeedit::ClearSelection(2);
  }
}

// A window selection begun in a second drawing's window, whose frame the
// pointer carried over the first window, ends with the second window: by
// its close box, or by Escape in the first window where Escape ends Free
// Mode operations. The first window is then usable at once: its frame,
// the status bar and a selection round its rectangle work, and neither
// window keeps a frame.
TEST_F(ScreenLeftovers, AWindowSelectionBegunInAnotherWindowEndsWithItAndByEscape) {
  form->Item(QStringLiteral("N35"))->trigger();
  Click(200, 200);
  Wander({200, 200}, {300, 260});
  Click(300, 260);
  const int rectangle = Count() - 1;
  ASSERT_EQ(freedata::FreeDataStore.At(1, rectangle).Kind, 3);

  for (const bool byClosing : {true, false}) {
    SCOPED_TRACE(byClosing ? "the other window closed" : "Escape");
    app::Live.EscapeToFreeMode = !byClosing;
    files::NewDocument();
    ASSERT_TRUE(sheets::Doc(2).FileOpen);
    sheets::TActForm* other = app::SheetWindow(2);
    other->setGeometry(600, 300, 800, 600);
    other->show();
    other->activateWindow();
    screentest::Settle();
    ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
    // The first corner in the other window's empty paper, then the pointer
    // over the first window.
    const auto moveInOther = [other](int x, int y) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), other->mapToGlobal(QPointF(x, y)), Qt::NoButton, {}, {});
      QApplication::sendEvent(other, &move);
      screentest::Settle();
    };
    const QImage before = screentest::Shown(other);
    moveInOther(100, 400);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(100, 400));
    for (int k = 1; k <= 4; ++k) moveInOther(100 - 10 * k, 400 - 15 * k);
    ASSERT_EQ(freeinput::Free.SelectionState, 1);
    ASSERT_GT(screentest::ChangedPixels(before, screentest::Shown(other)), 0) << "the frame is shown";
    Wander({500, 300}, {450, 250});

    if (byClosing) {
      other->close();
      screentest::Settle();
      ASSERT_FALSE(sheets::Doc(2).FileOpen);
      sheet->activateWindow();
    } else {
      sheet->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
      screentest::Settle();
      ASSERT_EQ(sheets::Surfaces.CurrentSurface, 1);
      QTest::keyClick(sheet, Qt::Key_Escape);
      screentest::Settle();
      // The frame went from the window it was drawn in.
      EXPECT_TRUE(screentest::ShowsAFreshRepaint(other, [] { block::RedrawSheetAfterScroll(2); }, {}, "other"));
    }
    EXPECT_NE(freeinput::Free.SelectionState, 1);
    // The first window holds nothing in progress: its plain repaint is what it shows.
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(
      sheet, [] { block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth); }, {}, "none"))
      << "no frame in the first window";
    form->Button(QStringLiteral("CopyfairToolButton"))->click();
    screentest::Settle();
    // A window selection round the rectangle in the first window.
    Click(150, 150);
    Wander({150, 150}, {350, 320});
    EXPECT_EQ(freeinput::Free.SelectionState, 1) << "the first corner is taken";
    EXPECT_TRUE(ShowsAFreshRepaint()) << "its frame follows the pointer";
    Click(350, 320);
    EXPECT_EQ(freedata::FreeDataStore.At(1, rectangle).State, 1) << "the rectangle is selected";
    freeedit::ClearSelection(1);
    // Picked by its edge, it is described in the status bar.
    Click(250, 200);
    const QLabel* status = sheet->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().startsWith(QString::fromUtf8("[矩形]"))) << status->text().toStdString();
    freeedit::ClearSelection(1);
    if (!byClosing) {
      app::CloseDocument(2);
      screentest::Settle();
    }
  }
}

// A Block Mode region begun in one window and given up from another (a
// press there is not taken while the band is out, and Escape, which gives a
// right button, comes to the window with the keys): the band goes from the
// window it was drawn in, and nothing of it is drawn in the other one.
TEST_F(ScreenLeftovers, ABlockRegionBegunInOneWindowAndGivenUpInAnotherLeavesNoFrameInEither) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheetOverThisOne());
  const auto repaint = [](int s) {
    return [s] { block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth); };
  };
  struct Case {
    const char* tool;
    bool escapeToFreeMode;
  };
  for (const Case c : {Case{"N97", false}, Case{"N98", false}, Case{"N96", false}, Case{"N98", true}}) {
    SCOPED_TRACE(std::string(c.tool) + (c.escapeToFreeMode ? ", Escape to Free Mode" : ""));
    app::Live.EscapeToFreeMode = c.escapeToFreeMode;
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    sheets::Surfaces.CurrentSurface = 1;
    form->Item(QString::fromLatin1(c.tool))->trigger();
    screentest::Settle();
    // The first corner, and the band drawn to the pointer.
    Click(713, 174);
    Wander({713, 174}, {600, 300}, 3);
    ASSERT_EQ(block::BlockMode.RegionState, 2);
    ASSERT_EQ(block::BlockMode.RegionSurface, 1);
    const QImage plain = screentest::Shown(other);
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(sheet, repaint(1), {}, "band")) << "one band, as a repaint draws it";
    // A press in the other window, then Escape there.
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    QMouseEvent move(QEvent::MouseMove, QPointF(253, 369), other->mapToGlobal(QPointF(253, 369)), Qt::NoButton,
                     Qt::NoButton, {});
    QApplication::sendEvent(other, &move);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(253, 369));
    screentest::Settle();
    QTest::keyClick(other, Qt::Key_Escape);
    screentest::Settle();
    EXPECT_EQ(block::BlockMode.RegionState, 0);
    EXPECT_EQ(screentest::ChangedPixels(plain, screentest::Shown(other), other->SheetArea()),
              0)
        << "no frame in the other window";
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(other, repaint(2), {}, "other")) << "no frame in the other window";
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(sheet, repaint(1), {}, "first")) << "no band left in its window";
  }
}

// The paste buffer and a moved selection carried by the pointer into a
// second drawing's window, then given up from the window they began in (by
// Escape there, or by a tool of the palette): the ghost comes off the
// window it stands in, and neither window keeps anything of it.
TEST_F(ScreenLeftovers, AGhostCarriedIntoAnotherWindowComesOffThereWhenGivenUp) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheet(QRect(1150, 200, 700, 600)));
  sheet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  sheets::Surfaces.CurrentSurface = 1;
  // Two rectangles: a selection of more than one element moves as a whole.
  DrawRectangle({200, 200}, {300, 260});
  DrawRectangle({330, 140}, {380, 180});
  const auto repaint = [](int s) { return [s] { block::RedrawSheetAfterScroll(s); }; };
  const auto moveInOther = [this](QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), other->mapToGlobal(QPointF(p)), Qt::NoButton, {}, {});
    QApplication::sendEvent(other, &move);
    screentest::Settle();
  };
  const struct {
    const char* what;
    bool paste;
    bool byEscape;
  } cases[] = {{"the paste buffer, Escape", true, true},
               {"the paste buffer, the select tool", true, false},
               {"a moved selection, Escape", false, true},
               {"a moved selection, the select tool", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    sheets::Surfaces.CurrentSurface = 1;
    ASSERT_NO_FATAL_FAILURE(PickTheSelectToolSelectingNothing());
    // The rectangles selected by a window round them.
    Click(150, 120);
    Wander({150, 120}, {400, 300});
    Click(400, 300);
    if (c.paste) {
      form->CutCopy1->trigger();
      Move(230, 200);
      form->Paste1->trigger();
      screentest::Settle();
      ASSERT_TRUE(freeinput::Free.PasteDrag);
    } else {
      Click(230, 200);
      ASSERT_EQ(freeinput::Free.SelectionState, 3);
    }
    Wander({230, 200}, {330, 250}, 3);
    const QImage plain = screentest::Shown(other);
    for (int k = 1; k <= 3; ++k) moveInOther(QPoint(100 + 30 * k, 100 + 20 * k));
    ASSERT_GT(screentest::ChangedPixels(plain, screentest::Shown(other), other->SheetArea()), 0)
        << "no ghost in the window under the pointer";
    // Given up where it began, the keyboard still there.
    if (c.byEscape) QTest::keyClick(sheet, Qt::Key_Escape);
    else PickTheSelectTool();
    screentest::Settle();
    EXPECT_FALSE(freeinput::Free.PasteDrag);
    EXPECT_NE(freeinput::Free.SelectionState, 3);
    EXPECT_EQ(screentest::ChangedPixels(plain, screentest::Shown(other), other->SheetArea()), 0)
        << "the ghost left in the window it stood in";
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(other, repaint(2), {}, "other")) << "the window it was carried to";
    EXPECT_TRUE(ShowsAFreshRepaint()) << "the window it began in";
    freeedit::ClearSelection(1);
  }
}

// The cross of auxiliary lines stores two lines by one click: the first is
// drawn picked no more when the second comes, and is not selected either,
// so that a repaint draws it in its own colour too, without marks, then
// and after the select tool.
TEST_F(ScreenLeftovers, TheCrossOfAuxiliaryLinesLeavesOnlyItsLastLinePicked) {
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  ASSERT_NO_FATAL_FAILURE(PickPaletteTool("SpeedButton51"));
  const int from = Count();
  Click(247, 469);
  ASSERT_EQ(Count(), from + 2) << "a vertical and a horizontal line";
  const freedata::FreeDataElement& first = freedata::FreeDataStore.At(1, from);
  const freedata::FreeDataElement& second = freedata::FreeDataStore.At(1, from + 1);
  EXPECT_EQ(first.State, 0);
  EXPECT_EQ(second.State, 1);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  // Inside the window's own edge line, which a repaint draws over the lines'
  // ends and a line drawn alone under them.
  const QRect inside(1, 1, 700, 500);
  EXPECT_TRUE(ShowsAFreshRepaint(inside)) << "just stored";
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  EXPECT_TRUE(ShowsAFreshRepaint(inside)) << "after the select tool";
}

// A dimension's band given up by Escape in a window of another drawing: it
// comes off the window it is drawn in.
TEST_F(ScreenLeftovers, ADimensionsBandGivenUpFromAnotherWindowLeavesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheet(QRect(1150, 200, 700, 600)));
  sheet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  sheets::Surfaces.CurrentSurface = 1;
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  ASSERT_NO_FATAL_FAILURE(PickPaletteTool("SpeedButton82"));
  Click(266, 507);
  Wander({266, 507}, {380, 520}, 3);
  ASSERT_GT(freeinput::Free.InputStep, 0);
  other->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(other));
  QTest::keyClick(other, Qt::Key_Escape);
  screentest::Settle();
  EXPECT_EQ(freeinput::Free.InputStep, 0);
  EXPECT_TRUE(ShowsAFreshRepaint()) << "no band left where it was drawn";
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(other, [] { block::RedrawSheetAfterScroll(2); }, {}, "other"))
      << "nothing drawn in the window of the Escape";
}

// The keys that turn, mirror and shift the block part under the pointer
// paint its cells afresh, also in Free Mode with a figure just drawn and
// picked: the figure's handle marks stay whole, under those cells and away
// from them.
TEST_F(ScreenLeftovers, ABlockCellKeyKeepsThePickedFiguresHandleMarks) {
  const struct {
    const char* what;
    QPoint pointer;
    const char* key;
  } cases[] = {{"K on the figure's corner", {300, 260}, "K"},
               {"K away from it", {100, 450}, "K"},
               {"M on the figure's corner", {300, 260}, "M"},
               {"L away from it", {100, 450}, "L"}};
  // Block To Free given up by a right click arms the block part keys.
  form->Item(QStringLiteral("BlockToFreeF2"))->trigger();
  screentest::Settle();
  Click(377, 309, Qt::RightButton);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DrawRectangle({200, 200}, {300, 260});
    ASSERT_EQ(freeinput::Free.SelectedCount, 1);
    ASSERT_TRUE(sheets::Ctl.BlockPartMode);
    Move(c.pointer.x(), c.pointer.y());
    ASSERT_TRUE(ShowsAFreshRepaint()) << "the picked rectangle with its marks";
    QTest::keyClicks(sheet, QString::fromLatin1(c.key));
    screentest::Settle();
    EXPECT_TRUE(ShowsAFreshRepaint()) << "after the key";
  }
}

// The point tool taken in one window and used in another drawing's window:
// its cross comes off the window it followed the pointer in, and after the
// point neither window keeps a cross but where the pointer is.
TEST_F(ScreenLeftovers, ThePointToolUsedInAnotherWindowLeavesNoCrossInTheFirst) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSecondSheet(QRect(1150, 200, 700, 600)));
  sheet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  sheets::Surfaces.CurrentSurface = 1;
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  ASSERT_NO_FATAL_FAILURE(PickPaletteTool("SpeedButton48"));
  const auto repaint = [](int s) { return [s] { block::RedrawSheetAfterScroll(s); }; };
  const int there = freedata::FreeDataStore.ElementCount[2];
  const QPoint at(421, 505);
  for (int k = 3; k >= 1; --k) {
    const QPoint p = at + QPoint(10 * k, 5 * k);
    QMouseEvent move(QEvent::MouseMove, QPointF(p), other->mapToGlobal(QPointF(p)), Qt::NoButton, {}, {});
    QApplication::sendEvent(other, &move);
    screentest::Settle();
  }
  QMouseEvent move(QEvent::MouseMove, QPointF(at), other->mapToGlobal(QPointF(at)), Qt::NoButton, {}, {});
  QApplication::sendEvent(other, &move);
  QTest::mouseClick(other, Qt::LeftButton, {}, at);
  screentest::Settle();
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[2], there + 1) << "a point stored there";
  EXPECT_TRUE(ShowsAFreshRepaint()) << "the first window";
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(other, repaint(2), {}, "other")) << "the window of the click";
  ASSERT_NO_FATAL_FAILURE(PickTheSelectTool());
  EXPECT_TRUE(ShowsAFreshRepaint()) << "the first window, after the select tool";
  EXPECT_TRUE(screentest::ShowsAFreshRepaint(other, repaint(2), {}, "other")) << "the window of the click, after it";
}
