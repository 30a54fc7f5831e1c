// The Free Mode editing commands the user reaches from the windows today:
// grouping from the main window's menu, tool bar and keys and from the sheet
// windows' menus, and the in-place text editor of a sheet window. What the
// sheet window shows is taken from a grab of the window.
#include "block/block_hooks.h"
#include "app/commands/multi_copy_dialog.h"
#include "model/app_state.h"
#include "model/command_state.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/edit/edit_hooks.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "model/free_edit_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "support/line_sheet_window.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class FreeEditCommands : public LineSheetWindow {
 protected:
  void SetUp() override {
    LineSheetWindow::SetUp();
    sheets::Doc(1).FileName = "plan.kv2";
  }
  void TwoSelected() {
    freedata::Store& st = freedata::FreeDataStore;
    st.ElementCount[1] = 1;
    for (const auto& [x1, y1, x2, y2] : {std::array{1000, 1000, 2000, 1500}, std::array{2500, 2000, 3000, 2600}}) {
      freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
      e = freedata::BlankElement();
      e.Kind = 3;
      e.X1 = x1;
      e.Y1 = y1;
      e.X2 = x2;
      e.Y2 = y2;
      e.State = 1;
    }
  }
  // Whether the grabbed window shows a mark centred on (x, y): the mark's
  // top-left pixel differs from the sheet five pixels further out (the
  // elements themselves are drawn too, so the centre is no test).
  bool ShowsMark(int x, int y) {
    QCoreApplication::processEvents();
    const QImage shot = sheet->grab().toImage();
    return shot.pixel(x - 3, y - 3) != shot.pixel(x - 8, y - 8);
  }
  bool ShowsGroupMarks() { return ShowsMark(100, 100) && ShowsMark(300, 260) && ShowsMark(300, 100) && ShowsMark(100, 260); }
  bool ShowsNoMarks() { return !ShowsMark(100, 100) && !ShowsMark(300, 260) && !ShowsMark(300, 100) && !ShowsMark(100, 260); }
};

TEST_F(FreeEditCommands, GroupingFromMenuToolBarKeysAndSheetMenu) {
  TwoSelected();
  ASSERT_TRUE(ShowsNoMarks());
  form->Item(QStringLiteral("K6"))->trigger();
  EXPECT_EQ(freedata::GroupTable.At(1, 1).Chain, "001");
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).GroupNo, 1);
  EXPECT_TRUE(ShowsGroupMarks());
  EXPECT_TRUE(form->UndoinMenu->isEnabled());

  form->Button(QStringLiteral("ToolButton2"))->click();
  EXPECT_EQ(freedata::GroupTable.At(1, 1).Chain, "");
  EXPECT_EQ(freedata::FreeDataStore.At(1, 2).GroupNo, -1);
  EXPECT_TRUE(ShowsNoMarks());

  form->Button(QStringLiteral("ToolButton1"))->click();
  EXPECT_TRUE(ShowsGroupMarks());
  form->Item(QStringLiteral("K9"))->trigger();
  EXPECT_TRUE(ShowsNoMarks());

  sheet->setFocus();
  QTest::keyClick(sheet, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(freedata::GroupTable.At(1, 1).Chain, "001");
  EXPECT_TRUE(ShowsGroupMarks());
  QTest::keyClick(sheet, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(freedata::GroupTable.At(1, 1).Chain, "");
  EXPECT_TRUE(ShowsNoMarks());

  // The sheet window's own menu: "グループ化" > "設定".
  QAction* set = nullptr;
  for (QAction* a : sheet->findChildren<QAction*>())
    if (a->objectName() == QLatin1String("N111")) set = a;
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->isEnabled());
  set->trigger();
  EXPECT_EQ(freedata::GroupTable.At(1, 1).Chain, "001");
  EXPECT_TRUE(ShowsGroupMarks());
  EXPECT_TRUE(messages.empty());
}

TEST_F(FreeEditCommands, TextTypedIntoTheSheetWindowBecomesCharacters) {
  freedata::FreeDataStore.ElementCount[1] = 1;
  freeinput::FreeToolCode = 50;
  freeinput::Free.MultiLineText = false;
  // A box dragged from bottom-right to top-left.
  freeinput::Free.FigurePoints[1] = {2200, 1600};
  freeinput::Free.FigurePoints[2] = {1000, 1000};
  sheet->ShowInPlaceTextEditor();
  QCoreApplication::processEvents();
  ASSERT_TRUE(sheet->Edit1->isVisible());
  EXPECT_EQ(sheet->Edit1->pos(), QPoint(100, 170));  // below the box's bottom-left corner
  QTest::keyClicks(sheet->Edit1, "AB");
  QTest::keyClick(sheet->Edit1, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(sheet->Edit1->isVisible());
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], 3);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Param2, 'A');
  EXPECT_EQ(freedata::FreeDataStore.At(1, 2).X1, 2200);
  EXPECT_EQ(freeinput::Free.SelectedCount, 2);
  freeinput::FreeToolCode = 0;
}

// The text tool's two clicks near the sheet's lower edge: the editor opens
// where the sheet is seen (not under the row of tabs and scroll bar), above
// the dashed cell when there is no room below it, and nothing covers it.
TEST_F(FreeEditCommands, TheInPlaceEditorStaysOnTheSheetNearItsEdges) {
  sheet->show();
  QCoreApplication::processEvents();
  const QRect area = sheet->SheetArea();
  ASSERT_LT(area.bottom(), sheet->rect().bottom() - 20) << "the tabs and the status bar lie below the sheet";
  struct Case {
    const char* name;
    QPoint first, second;  // the two clicks
  };
  const Case cases[] = {
      // Room for the box below the cell in the window, not on the sheet.
      {"just above the tabs", {200, area.bottom() - 40}, {240, area.bottom() - 12}},
      {"at the lower right corner", {area.right() - 45, area.bottom() - 45}, {area.right() - 5, area.bottom() - 5}},
  };
  for (bool multi : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(multi ? "memo, " : "one line, ") + c.name);
      freeinput::FreeToolCode = 50;
      freeinput::Free.MultiLineText = multi;
      QTest::mouseClick(sheet, Qt::LeftButton, {}, c.first);
      QTest::mouseClick(sheet, Qt::LeftButton, {}, c.second);
      QCoreApplication::processEvents();
      QWidget* editor = multi ? static_cast<QWidget*>(sheet->Memo1) : sheet->Edit1;
      ASSERT_TRUE(editor->isVisible());
      std::vector<QWidget*> shown{editor};
      if (multi) shown.push_back(sheet->SpeedButton3);
      for (QWidget* w : shown) {
        const QRect g = w->geometry();
        EXPECT_TRUE(area.contains(g)) << w->objectName().toStdString() << " at " << g.x() << "," << g.y() << " "
                                      << g.width() << "x" << g.height() << ", the sheet ends at " << area.bottom();
        QWidget* top = sheet->childAt(g.center());
        EXPECT_TRUE(top == w || (top && w->isAncestorOf(top))) << w->objectName().toStdString() << " is covered";
      }
      // Above the cell, not over it.
      EXPECT_LT(editor->geometry().bottom(), c.first.y());
      // What is typed goes into the editor the user sees.
      if (!multi) {
        QTest::keyClicks(sheet->Edit1, QStringLiteral("AB"));
        EXPECT_EQ(sheet->Edit1->text(), QStringLiteral("AB"));
      }
      freeinput::HideInPlaceEditors(1);
      freeinput::Free.TextEntryOpen = 0;
      freeinput::Input = freeinput::InputState{};
    }
  freeinput::Free.MultiLineText = false;
  freeinput::FreeToolCode = 0;
}

TEST_F(FreeEditCommands, AValueTypedForADimensionIsStoredAndRecorded) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 1;
  freedata::FreeDataElement& d = st.At(1, st.ElementCount[1]++);
  d = freedata::BlankElement();
  d.Kind = 70;
  d.X2 = 1200;
  st.CurrentElement[1] = 1;
  freeinput::Free.ElementDrag = true;
  freeinput::Free.DragMode = 7;
  freeinput::Free.MoveVector.SourceSurface = freeinput::Free.MoveVector.TargetSurface = 1;
  const int top = undo::UndoStore.UndoTop;
  sheet->Edit1->show();
  sheet->Edit1->setFocus();
  QTest::keyClicks(sheet->Edit1, "12.5");
  QTest::keyClick(sheet->Edit1, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(st.At(1, 1).Param3, 125);
  EXPECT_EQ(st.At(1, 1).Param4, 3);  // where the point stood
  EXPECT_EQ(undo::UndoStore.UndoTop, top + 2);
  EXPECT_EQ(freeinput::Free.DragMode, 0);
  EXPECT_FALSE(sheet->Edit1->isVisible());
}

TEST_F(FreeEditCommands, MultipleCopiesFromTheToolBarAppearOnTheSheet) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 1;
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 1500, e.Y2 = 1500;
  e.State = 1;
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<app::TMultiCopyDlg*>(w)) {
        dlg->Edit1->setText(QStringLiteral("2"));
        dlg->OKBtn->click();
      }
  });
  form->Button(QStringLiteral("CopyMultiToolButton"))->click();
  QCoreApplication::processEvents();
  ASSERT_EQ(st.ElementCount[1], 4);
  EXPECT_EQ((std::array{st.At(1, 2).X1, st.At(1, 3).X1}), (std::array{1500, 2000}));
  EXPECT_EQ(st.At(1, 3).Y1, 1000);
  const QImage shot = sheet->grab().toImage();
  for (int x : {100, 150, 200, 250}) EXPECT_EQ(qGray(shot.pixel(x, 125)), 0) << x;
  EXPECT_NE(qGray(shot.pixel(125, 125)), 0);
}

// 複写 sets copy-once mode and makes no copy by itself (the next move of the
// selection makes it).
TEST_F(FreeEditCommands, CopyButtonSetsCopyModeAndCopiesNothingByItself) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 1;
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 1500;
  e.State = 1;
  freeinput::Free.SelectedCount = 1;
  // Selected by hand: its commands are enabled as a click in the window enables them.
  ASSERT_TRUE(freeedit::Hooks.EnableEditCommands);
  freeedit::Hooks.EnableEditCommands();
  form->Button(QStringLiteral("CopyOneToolButton"))->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(st.ElementCount[1], 2) << "the button alone copies nothing";
  EXPECT_EQ(app::Commands.CopyMode, 1);
}

}  // namespace
