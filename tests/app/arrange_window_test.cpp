// The arrange commands on the running windows: rectangles selected in a
// sheet window are moved by the arrow keys, arranged from the main
// window's menu and rounded from its tool button; what the sheet window
// shows is taken from a grab of the top-level window.
#include "app/window/main_window.h"
#include "free/arrange/arrow_keys.h"
#include "app/window/windows.h"
#include "model/app_state.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/line_sheet_window.h"
#include "support/screen_grab.h"
#include "free/edit/undo_replay.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ArrangeWindow : public LineSheetWindow {
 protected:
  void SetUp() override {
    LineSheetWindow::SetUp();
    sheets::Doc(1).FileName = "plan.kv2";
    sheets::Doc(1).LayerVisible.fill(1);
  }
  static int Add(int kind, int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 1;
    return i;
  }
  void SelectAll() {
    form->Item(QStringLiteral("SelectAll1"))->trigger();
    QCoreApplication::processEvents();
  }
  // The screen shows the window's own picture; ink is the red of the
  // selection (the grid's grey marks are not).
  QImage Shown() {
    const QImage shown = screentest::Shown(sheet);
    EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
    return shown;
  }
  static bool Ink(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 0, 0); }
  // The single selection is drawn in its own colour (black here) or red.
  static bool Drawn(const QImage& img, int x, int y) { return Ink(img, x, y) || img.pixel(x, y) == qRgb(0, 0, 0); }
  static int ColumnDrawn(const QImage& img, int x, int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += Drawn(img, x, y);
    return n;
  }
  // Inked pixels of a window column between two rows.
  static int ColumnInk(const QImage& img, int x, int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += Ink(img, x, y);
    return n;
  }
};

TEST_F(ArrangeWindow, ArrowKeysMoveTheSelectionOnTheScreenAndUndoInOneStep) {
  const int a = Add(3, 400, 400, 1000, 900);
  const int b = Add(3, 1400, 400, 2000, 900);
  SelectAll();
  ASSERT_EQ(freeinput::Free.SelectedCount, 2);
  QImage before = Shown();
  EXPECT_GT(ColumnInk(before, 40, 42, 88), 40);  // the left side of the first
  for (int k = 0; k < 3; ++k) QTest::keyPress(sheet, Qt::Key_Right);
  QTest::keyRelease(sheet, Qt::Key_Right);
  QTest::keyClick(sheet, Qt::Key_Down);
  EXPECT_EQ(El(a).X1, 430);
  EXPECT_EQ(El(b).X2, 2030);
  EXPECT_EQ(El(a).Y1, 410);
  const QImage after = Shown();
  EXPECT_EQ(ColumnInk(after, 40, 45, 85), 0);    // nothing left where it was
  EXPECT_GT(ColumnInk(after, 43, 43, 89), 40);   // three pixels right, one down
  EXPECT_GT(ColumnInk(after, 203, 43, 89), 40);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  // Two key runs, two undo steps.
  undo::UndoStep();
  EXPECT_EQ(El(a).Y1, 400);
  EXPECT_EQ(El(a).X1, 430);
  undo::UndoStep();
  EXPECT_EQ(El(a).X1, 400);
  EXPECT_EQ(undo::UndoStore.UndoTop, 1);
}

TEST_F(ArrangeWindow, TheMenuArrangesAndTheToolButtonRoundsWhatTheScreenShows) {
  Add(3, 400, 400, 1000, 900);
  const int b = Add(3, 1500, 600, 1600, 700);
  const int c = Add(3, 3000, 200, 3100, 300);
  SelectAll();
  form->Item(QStringLiteral("N24"))->trigger();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(El(b).X1, 1500);
  EXPECT_EQ(El(c).X1, 2600);
  EXPECT_EQ(El(c).Y2, 900);
  QImage shown = Shown();
  EXPECT_GT(ColumnInk(shown, 260, 42, 88), 40);  // the third now stands at the reference's height
  EXPECT_TRUE(Ink(shown, 150, 40));              // corners are square
  // Round them: the corners are cut, the sides stay.
  form->ComboBox1->setEditText(QStringLiteral("10"));
  form->findChild<QToolButton*>(QStringLiteral("ToolButton25"))->click();
  EXPECT_EQ(El(b).Kind, 4);
  EXPECT_EQ(El(b).Param1, 2 * app::Commands.CornerRadius);
  shown = Shown();
  EXPECT_FALSE(Ink(shown, 150, 40));
  EXPECT_TRUE(Ink(shown, 150, 65));
  EXPECT_TRUE(Ink(shown, 180, 40));
  undo::UndoStep();
  EXPECT_EQ(El(b).Kind, 3);
}

TEST_F(ArrangeWindow, ShiftArrowWidensThePickedElementAndThePopupAligns) {
  const int a = Add(3, 400, 400, 1000, 900);
  SelectAll();
  ASSERT_EQ(freeinput::Free.SelectedCount, 1);
  for (int k = 0; k < 5; ++k) QTest::keyPress(sheet, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyRelease(sheet, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(El(a).X2, 1050);
  EXPECT_EQ(El(a).X1, 400);
  QImage shown = Shown();
  EXPECT_GT(ColumnDrawn(shown, 105, 42, 88), 30);  // the right side five pixels further
  EXPECT_EQ(ColumnDrawn(shown, 100, 45, 85), 0);
  QTest::keyClick(sheet, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(El(a).Y1, 410);
  EXPECT_EQ(undo::UndoStore.UndoTop, 5);  // two runs, a pair each

  // The sheet window's popup aligns on the bottom edge.
  const int b = Add(3, 1400, 200, 1600, 500);
  SelectAll();
  QAction* bottom = sheet->findChild<QAction*>(QStringLiteral("N30"));
  ASSERT_NE(bottom, nullptr);
  bottom->trigger();
  EXPECT_EQ(El(b).Y2, 900);
  EXPECT_EQ(El(b).Y1, 600);
  shown = Shown();
  EXPECT_GT(ColumnInk(shown, 140, 61, 89), 25);
  EXPECT_EQ(ColumnInk(shown, 140, 21, 58), 0);
}

// The colour submenu of the image popup: the five colours, then apart
// from them the item that gives the picture back as stored; each item sets
// the picture's colour mode and keeps its mirror state.
TEST_F(ArrangeWindow, TheImageColourItemsSetTheModeAndStandApartFromTheReset) {
  QAction* sub = sheet->findChild<QAction*>(QStringLiteral("N229"));
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub->menu(), nullptr);
  QStringList shown;
  for (QAction* a : sub->menu()->actions()) shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("グレースケール"), QString::fromUtf8("赤色red"),
                                QString::fromUtf8("青色blue"), QString::fromUtf8("緑色green"),
                                QString::fromUtf8("黄色yellow"), QStringLiteral("-"), QString::fromUtf8("解除")}));

  const int image = Add(99, 400, 400, 1000, 900);
  El(image).Param3 = 3;  // turned both ways, no colour mode yet
  const int box = Add(3, 1400, 200, 1600, 500);
  SelectAll();
  const struct {
    const char* item;
    int word6;
  } steps[] = {{"N221", 203}, {"red2", 303}, {"yellow1", 603}, {"N225", 103}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.item);
    QAction* a = sheet->findChild<QAction*>(QString::fromLatin1(step.item));
    ASSERT_NE(a, nullptr);
    a->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(El(image).Param3, step.word6);
    EXPECT_EQ(El(box).X2, 1600);  // other kinds stay as they are
  }
}

TEST_F(ArrangeWindow, TheRadiusBoxReroundsTheSelectedRoundedRectangles) {
  const int a = Add(4, 400, 400, 1600, 1400);
  El(a).Param1 = El(a).Param2 = 2400;
  SelectAll();
  EXPECT_FALSE(Drawn(Shown(), 40, 70));  // a wide rounding at first
  QLineEdit* box = form->ComboBox1->lineEdit();
  box->selectAll();
  QTest::keyClicks(box, "20");  // 20 of the box is a fifth of a block
  EXPECT_EQ(app::Commands.CornerRadius, 240);
  EXPECT_EQ(El(a).Param1, 480);
  const QImage shown = Shown();
  EXPECT_TRUE(Drawn(shown, 40, 70));   // the left side reaches nearer the corner now
  EXPECT_FALSE(Drawn(shown, 40, 40));  // the corner itself stays round
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

// A held arrow key as X11 delivers it: releases and presses in pairs of one
// timestamp, which Qt does not always mark as repeats. The hold is one run
// and one undo step; a release followed by another key ends its run first.
TEST_F(ArrangeWindow, AHeldArrowIsOneUndoStepWhenItsRepeatsComeUnmarked) {
  const int a = Add(3, 400, 400, 1000, 900);
  SelectAll();
  auto send = [this](QEvent::Type type, int key, quint64 time) {
    QKeyEvent e(type, key, Qt::NoModifier);
    e.setTimestamp(time);
    QApplication::sendEvent(sheet, &e);
  };
  send(QEvent::KeyPress, Qt::Key_Right, 1000);
  for (quint64 t = 1500; t < 1700; t += 40) {
    send(QEvent::KeyRelease, Qt::Key_Right, t);
    send(QEvent::KeyPress, Qt::Key_Right, t);
  }
  send(QEvent::KeyRelease, Qt::Key_Right, 1800);
  EXPECT_EQ(El(a).X1, 460);  // six presses of one pixel
  QTest::qWait(100);         // the last release has taken effect
  EXPECT_FALSE(freearrange::Run.Open);
  EXPECT_EQ(undo::UndoStore.UndoTop, 3);  // the records before and after the hold
  undo::UndoStep();
  EXPECT_EQ(El(a).X1, 400);
  undo::RedoStep();
  EXPECT_EQ(El(a).X1, 460);

  // The press of another key at the release's time is a new run.
  SelectAll();  // undo and redo leave nothing selected
  send(QEvent::KeyPress, Qt::Key_Left, 2000);
  send(QEvent::KeyRelease, Qt::Key_Left, 2100);
  send(QEvent::KeyPress, Qt::Key_Down, 2100);
  send(QEvent::KeyRelease, Qt::Key_Down, 2200);
  QTest::qWait(100);
  EXPECT_EQ(El(a).X1, 450);
  EXPECT_EQ(El(a).Y1, 410);
  undo::UndoStep();
  EXPECT_EQ(El(a).Y1, 400);
  EXPECT_EQ(El(a).X1, 450);
  undo::UndoStep();
  EXPECT_EQ(El(a).X1, 460);
}

TEST_F(ArrangeWindow, ArrangeItemsNoLongerSayTheyAreMissing) {
  Add(3, 400, 400, 1000, 900);
  Add(3, 1500, 600, 1600, 700);
  Add(3, 3000, 200, 3100, 300);
  SelectAll();
  for (const char* name : {"N25", "N27", "N28", "ShortCut_LineUpRight", "ShortCut_KintouUnder"}) {
    QAction* a = form->Item(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  for (const char* name : {"ToolButton6", "ToolButton7", "ToolButton9", "ToolButton10"})
    form->findChild<QToolButton*>(QString::fromLatin1(name))->click();
  for (const QString& m : messages) EXPECT_FALSE(m.contains(QString::fromUtf8("まだ使えません"))) << m.toStdString();
  for (const char* item : {"N16", "N28", "N29", "N30", "N105", "N106", "N107", "N108"}) {
    QAction* a = sheet->findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    EXPECT_TRUE(a->isEnabled()) << item;
  }
}

}  // namespace
