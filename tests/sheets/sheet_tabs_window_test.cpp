// The sheet tabs in the running program: a new drawing in sheet window 1
// with its three sheets, switched, renamed and saved through the window.
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "files/container.h"
#include "model/app_state.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "model/block_grid.h"
#include "app/document/document_io.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "model/sheet_reset.h"
#include "sheets/sheet_selection.h"
#include "sheets/sheet_tab_commands.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "support/test_env.h"

namespace {

using sheets::Doc;
using Names = std::vector<std::string>;

int Mark(int s) { return block::BlockGrid().Cell(s, 0, 5, 5).Part; }
void SetMark(int s, int v) { block::BlockGrid().Cell(s, 0, 5, 5).Part = static_cast<uint16_t>(v); }

class SheetWindowTabs : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseVirtualPrinter(true);
    plat::Registry::Reload();
    app::App.SplashMilliseconds = 0;
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r);
      return r.buttons == plat::MbButtons::YesNo ? plat::MbAnswer::Yes : plat::MbAnswer::Ok;
    });
    ASSERT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->FormShow({"korval2"});
    files::NewDocument();
    form = app::SheetWindow(1);
    ASSERT_NE(form, nullptr);
    // The pointer moves of these tests go to the screen: on the small test
    // screen the palettes would stand over the window's tab strip.
    for (QWidget* p : {app::Windows.Form2, app::Windows.Form4})
      if (p) p->hide();
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    for (QWidget* p : {app::Windows.Form2, app::Windows.Form4})
      if (p) p->show();
  }
  QPoint TabCentre(int i) { return form->TabControl1->TabRect(i).center(); }

  sheets::TActForm* form = nullptr;
  std::vector<plat::MessageRequest> messages;
};

TEST_F(SheetWindowTabs, SwitchRenameAndSaveThroughTheWindow) {
  ASSERT_EQ(Doc(1).SheetTabs, (Names{"Sheet1", "Sheet2", "Sheet3"}));
  ASSERT_TRUE(form->isVisible());
  ASSERT_TRUE(form->TabControl1->isVisible());
  sheets::SheetTabBar* bar = sheets::TabBar(1);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(form->TabControl1->width(), 336);
  EXPECT_EQ(form->PanelA, static_cast<QFrame*>(bar->PanelA));

  SetMark(1, 11);
  undo::UndoStore.UndoTop = 4;
  QTest::mouseClick(form->TabControl1, Qt::LeftButton, {}, TabCentre(2));
  EXPECT_EQ(Doc(1).SheetTabIndex, 2);
  EXPECT_EQ(Mark(1), 0);
  EXPECT_EQ(undo::UndoStore.UndoTop, 1);

  // The pop-up on the first tab brings Sheet1 back; rename it in place.
  QTest::mouseClick(form->TabControl1, Qt::RightButton, {}, TabCentre(0));
  EXPECT_EQ(Doc(1).SheetTabIndex, 0);
  EXPECT_EQ(Mark(1), 11);
  ASSERT_TRUE(form->PopupMenuForTab->isVisible());
  form->PopupMenuForTab->findChild<QAction*>("TabMenu4")->trigger();
  form->PopupMenuForTab->hide();
  ASSERT_TRUE(form->EditRename->isVisible());
  EXPECT_EQ(form->EditRename->geometry().bottom() + 1 + 5, form->PanelB->y());
  EXPECT_TRUE(sheets::SheetTabRenameActive(1));
  form->EditRename->setText(QStringLiteral("Plan"));
  QTest::keyClick(form->EditRename, Qt::Key_Return);
  EXPECT_EQ(Doc(1).SheetTabs, (Names{"Plan", "Sheet2", "Sheet3"}));
  EXPECT_FALSE(form->EditRename->isVisible());

  // A press on the sheet hides an open editor.
  sheets::TabMenu4Click(1);
  ASSERT_TRUE(form->EditRename->isVisible());
  form->FormMouseDown(sheets::kButtonLeft, 0, 200, 100);
  EXPECT_FALSE(form->EditRename->isVisible());
  EXPECT_FALSE(sheets::SheetTabRenameActive(1));

  // Saved with all its sheets, and read back.
  const QString path = testenv::ScratchDir("save") + "/plan.kv2";
  ASSERT_TRUE(files::WriteKV2Container(1, path));
  std::vector<std::string> lines;
  ASSERT_TRUE(textfile::ReadLines(path, lines));
  std::vector<std::string> names;
  for (size_t k = 0; k + 1 < lines.size(); ++k)
    if (k == 22 || (k > 22 && lines[k - 1] == "EOF")) names.push_back(lines[k]);
  EXPECT_EQ(names, (Names{"Plan", "Sheet2", "Sheet3"}));
  sheets::ResetSheetState(2);
  ASSERT_TRUE(files::ReadKV2Container(2, path));
  EXPECT_EQ(Doc(2).SheetTabs, (Names{"Plan", "Sheet2", "Sheet3"}));
  EXPECT_EQ(Doc(2).SheetTabIndex, 0);
  EXPECT_EQ(Mark(2), 11);
}

}  // namespace

// A move over the sheet disables the tabs; coming back over the tab strip
// (even on the disabled control itself) enables them again, so a click
// there still switches the sheet. Clicks on the bar and the status bar never
// reach the sheet as presses.
TEST_F(SheetWindowTabs, TabBarKeepsItsMouseFromTheSheet) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  QTest::mouseMove(form, QPoint(200, 150));
  ASSERT_FALSE(form->TabControl1->isEnabled());
  QTest::mouseMove(form->TabControl1, TabCentre(1));
  EXPECT_TRUE(form->TabControl1->isEnabled());
  QTest::mouseClick(form->TabControl1, Qt::LeftButton, {}, TabCentre(1));
  EXPECT_EQ(Doc(1).SheetTabIndex, 1);

  sheets::Ctl.LastMouseX = sheets::Ctl.LastMouseY = -7;
  QTest::mouseMove(form, QPoint(200, 150));
  ASSERT_FALSE(form->TabControl1->isEnabled());
  QWidget* bar = form->findChild<QWidget*>(QStringLiteral("PanelB"));
  ASSERT_NE(bar, nullptr);
  const QPoint gap(form->Splitter1->geometry().right() + 2, 10);  // between splitter and scroll bar
  for (QWidget* target : {bar, static_cast<QWidget*>(form->StatusBar1)}) {
    const QPoint at = target == bar ? gap : QPoint(100, 8);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
  }
  QTest::mouseClick(form->TabControl1, Qt::LeftButton, {}, TabCentre(2));  // disabled: nothing happens
  EXPECT_EQ(sheets::Ctl.LastMouseX, -7);
  EXPECT_EQ(sheets::Ctl.LastMouseY, -7);
  EXPECT_EQ(Doc(1).SheetTabIndex, 1);
  QTest::mouseMove(bar, gap);
  EXPECT_TRUE(form->TabControl1->isEnabled());
}

// A popup menu opened on the sheet and closed by a click on a tab had the
// pointer until then, so no move came over the strip: only the pointer's
// entering does (as the server reports it), and the next click switches.
TEST_F(SheetWindowTabs, ThePointerEnteringTheStripEnablesTheTabs) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  QTest::mouseMove(form, QPoint(200, 150));
  ASSERT_FALSE(form->TabControl1->isEnabled());
  const QPointF at(TabCentre(1));
  QEnterEvent enter(at, form->TabControl1->mapTo(form, at), form->TabControl1->mapToGlobal(at));
  QApplication::sendEvent(form->TabControl1, &enter);
  QApplication::processEvents();
  EXPECT_TRUE(form->TabControl1->isEnabled());
  QTest::mouseClick(form->TabControl1, Qt::LeftButton, {}, TabCentre(1));
  EXPECT_EQ(Doc(1).SheetTabIndex, 1);
}

// Escape during a tab drag, typed where the user types (the window's
// keyboard focus, the sheet): it ends the drag without a drop and without
// the sheet's own Escape, which opens the Block Mode menu. Afterwards the
// bar is gone and the tabs take presses again.
TEST_F(SheetWindowTabs, EscapeEndsATabDragWithoutReachingTheSheet) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  form->window()->activateWindow();
  form->setFocus();
  QApplication::processEvents();
  sheets::SheetTabControl* tc = form->TabControl1;
  struct Case {
    Qt::KeyboardModifiers atPress;
    Names after;
  } cases[] = {
      {Qt::NoModifier, {"Sheet1", "Sheet2", "Sheet3"}},  // a move is dropped nowhere
      {Qt::ControlModifier, {"Sheet1(2)", "Sheet1", "Sheet2", "Sheet3"}},  // a copy still ends as away from the tabs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after.size());
    QTest::mouseClick(tc, Qt::LeftButton, {}, TabCentre(0));
    QTest::mousePress(tc, Qt::LeftButton, c.atPress, TabCentre(0));
    QTest::mouseMove(tc, TabCentre(0) + QPoint(8, 0));
    QTest::mouseMove(tc, TabCentre(2));
    ASSERT_TRUE(tc->Dragging());
    ASSERT_FALSE(tc->InsertionBar().isEmpty());
    QTest::keyClick(form->window()->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(tc->Dragging());
    EXPECT_TRUE(tc->InsertionBar().isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the sheet's Escape did not run";
    QTest::mouseRelease(tc, Qt::LeftButton, {}, TabCentre(2));
    EXPECT_EQ(Doc(1).SheetTabs, c.after);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
  }
  // The tabs work as before.
  QTest::mouseClick(tc, Qt::RightButton, {}, TabCentre(2));
  EXPECT_EQ(Doc(1).SheetTabIndex, 2);
  EXPECT_TRUE(form->PopupMenuForTab->isVisible());
  form->PopupMenuForTab->hide();
}

// The rename editor of a sheet goes when the window switches to another
// sheet, however the switch comes: the editor named the sheet that was
// current, and Enter would rename a sheet no longer shown.
TEST_F(SheetWindowTabs, SwitchingTheSheetClosesTheRenameEditor) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  const std::function<void()> switches[] = {
      [this] { QTest::mouseClick(form->TabControl1, Qt::LeftButton, {}, TabCentre(2)); },
      [] { sheets::SwitchSheet(1, 1); },
  };
  for (const auto& switchSheet : switches) {
    sheets::TabMenu4Click(1);
    ASSERT_TRUE(form->EditRename->isVisible());
    ASSERT_TRUE(sheets::SheetTabRenameActive(1));
    switchSheet();
    EXPECT_FALSE(form->EditRename->isVisible());
    EXPECT_FALSE(sheets::SheetTabRenameActive(1));
    EXPECT_TRUE(form->TabControl1->isEnabled());
  }
  EXPECT_EQ(Doc(1).SheetTabs, (Names{"Sheet1", "Sheet2", "Sheet3"}));
}
