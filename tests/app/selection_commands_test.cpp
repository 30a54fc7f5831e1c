// Select All from the main window's menu and keys on the real windows: the
// window selection takes the elements, the sheet window's status bar shows
// the single selection's description on the screen, and the toolbar's pen
// combos show what the selection has in common.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/window/main_window.h"
#include "app/commands/select_filter.h"
#include "app/window/windows.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/line_sheet_window.h"
#include "support/screen_grab.h"

namespace {

class SelectionCommands : public LineSheetWindow {
 protected:
  void SetUp() override {
    LineSheetWindow::SetUp();
    sheets::Doc(1).FileName = "plan.kv2";
  }
  static int Add(int kind, int x1, int y1, int x2, int y2, int32_t colour) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.Color = colour;
    e.WidthIndex = 5;
    return i;
  }
  // The status panel of the sheet window and whether the grabbed window
  // shows ink inside it.
  QLabel* Panel() const { return sheet->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel0")); }
  bool PanelShowsText() const {
    QLabel* l = Panel();
    if (!l || !l->isVisible()) return false;
    const QImage shown = screentest::Shown(l);
    const QRgb background = shown.pixel(shown.width() - 1, shown.height() / 2);
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < std::min(200, shown.width()); ++x) ink += shown.pixel(x, y) != background;
    return ink > 20;
  }
};

TEST_F(SelectionCommands, SelectAllDescribesASingleElementOnTheScreen) {
  const int i = Add(3, 1200, 1200, 3600, 2400, 0x0000FF);
  form->Item(QStringLiteral("SelectAll1"))->trigger();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(freedata::FreeDataStore.At(1, i).State, 1);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  EXPECT_EQ(freeinput::Free.SelectionState, 2);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->text().startsWith(QString::fromUtf8("[矩形]  [線幅=5]  [赤色 R:255,G:0,B:0]  [実線]")))
      << Panel()->text().toStdString();
  EXPECT_TRUE(PanelShowsText());
  EXPECT_EQ(form->ComboBoxEx1->currentIndex(), 2);
  EXPECT_EQ(form->ComboBox5->currentIndex(), 4);
  EXPECT_TRUE(form->Delete1->isEnabled());
}

TEST_F(SelectionCommands, SelectAllOfSeveralShowsMixedColoursAndNoDescription) {
  Add(3, 1200, 1200, 3600, 2400, 0x0000FF);
  Add(2, 0, 0, 6000, 3000, 0xFF0000);
  Add(3, 2000000, 0, 2001200, 1200, 0);  // beyond the window of Select All
  form->Item(QStringLiteral("SelectAll1"))->trigger();
  EXPECT_EQ(freeinput::Free.SelectedCount, 2);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 3).State, 0);
  EXPECT_EQ(form->ComboBoxEx1->currentIndex(), 25);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->text().isEmpty());
  EXPECT_FALSE(PanelShowsText());
}

// Select All on a sheet without elements selects nothing but offers the
// edit commands all the same (Ctrl+T in the sheet window).
TEST_F(SelectionCommands, SelectAllOnAnEmptySheetStillOffersTheEditCommands) {
  const std::vector<QAction*> items{form->Cut1, form->CutCopy1, form->ClipCopy, form->Delete1, form->Fukusha1,
                                    form->ContinueCopy};
  for (QAction* a : items) a->setEnabled(false);
  QTest::keyClick(sheet, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);
  EXPECT_EQ(freeinput::Free.SelectionState, 2);
  for (QAction* a : items) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

// The selection filter's "Check" leaves a selection like any other: the
// editing commands are offered, a click on one of the found elements moves
// them all (no element alone is reshaped), and "削除" deletes them all;
// the window shows each step.
TEST_F(SelectionCommands, TheFilterLeavesASelectionTheCommandsActOn) {
  const int a = Add(3, 1200, 1200, 3600, 2400, 0x0000FF);
  const int b = Add(3, 4800, 3600, 6000, 4800, 0x0000FF);
  const int line = Add(2, 1200, 5000, 3600, 5000, 0x0000FF);
  const freedata::FreeDataElement beforeA = freedata::FreeDataStore.At(1, a), beforeB = freedata::FreeDataStore.At(1, b);
  form->Delete1->setEnabled(false);
  form->FreeEraseToolButton->setEnabled(false);
  QString found;
  QTimer::singleShot(0, [&found] {
    auto* dlg = dynamic_cast<app::TSelectFilterDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->Buttons[1][2]->click();  // Z3: rectangles
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("SpeedButton3")), Qt::LeftButton);
    found = dlg->Label10->text();
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
  });
  form->Item(QStringLiteral("ShortCut_Filter"))->trigger();  // Ctrl+Alt+F
  screentest::Settle();
  EXPECT_EQ(found, QString::fromUtf8("2個です"));
  freedata::Store& st = freedata::FreeDataStore;
  EXPECT_EQ(st.At(1, a).State, 1);
  EXPECT_EQ(st.At(1, b).State, 1);
  EXPECT_EQ(st.At(1, line).State, 0);
  EXPECT_EQ(freeinput::Free.SelectionState, 2);
  EXPECT_TRUE(form->Delete1->isEnabled());
  EXPECT_TRUE(form->FreeEraseToolButton->isEnabled());

  // A click on the first rectangle's top edge, the pointer 60 pixels on,
  // a click there: both rectangles moved, neither reshaped.
  const QPoint grab(240, 120), drop(300, 150);
  const QImage before = screentest::Shown(sheet);
  QTest::mouseClick(sheet, Qt::LeftButton, {}, grab);
  QMouseEvent m(QEvent::MouseMove, QPointF(drop), sheet->mapToGlobal(QPointF(drop)), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(sheet, &m);
  QTest::mouseClick(sheet, Qt::LeftButton, {}, drop);
  screentest::Settle();
  const freedata::FreeDataElement& ma = st.At(1, a);
  const freedata::FreeDataElement& mb = st.At(1, b);
  const int dx = ma.X1 - beforeA.X1, dy = ma.Y1 - beforeA.Y1;
  EXPECT_NE(std::pair(dx, dy), std::pair(0, 0)) << "the selection moved";
  EXPECT_EQ(std::pair(ma.X2 - ma.X1, ma.Y2 - ma.Y1), std::pair(beforeA.X2 - beforeA.X1, beforeA.Y2 - beforeA.Y1));
  EXPECT_EQ(std::pair(mb.X1 - beforeB.X1, mb.Y1 - beforeB.Y1), std::pair(dx, dy)) << "the second one moved with it";
  EXPECT_EQ(std::pair(mb.X2 - mb.X1, mb.Y2 - mb.Y1), std::pair(beforeB.X2 - beforeB.X1, beforeB.Y2 - beforeB.Y1));
  EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  const QImage moved = screentest::Shown(sheet);
  EXPECT_GT(screentest::ChangedPixels(before, moved), 0);

  // "削除" of the F-figure menu takes both.
  ASSERT_TRUE(form->Delete1->isEnabled());
  form->Delete1->trigger();
  screentest::Settle();
  EXPECT_LT(static_cast<int8_t>(st.At(1, a).State), 0);
  EXPECT_LT(static_cast<int8_t>(st.At(1, b).State), 0);
  EXPECT_EQ(st.At(1, line).State, 0);
  EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  const QRect edge(static_cast<int>(ma.X1 / 10), static_cast<int>(ma.Y1 / 10) - 1, 240, 3);
  EXPECT_GT(screentest::ChangedPixels(moved, screentest::Shown(sheet), edge), 100) << "the moved one is gone from the window";
}

}  // namespace
