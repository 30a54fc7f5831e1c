// Every command that changes what a drawing saves marks the drawing
// changed: closing the window right after it asks whether to save.
#include "app/document/close_document.h"
#include "app/document/document_io.h"
#include "app/settings/layer_window.h"
#include "app/window/main_form.h"
#include "app/window/windows.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "sheets/sheet_tab_commands.h"
#include "sheets/sheet_window.h"
#include "support/new_drawing_window.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs commands on a fresh drawing and records the text of each message box, so a test can tell
// whether closing asked anything. Questions are answered with Cancel, which leaves the window open
// for the checks that follow.
class SaveQuestion : public NewDrawingWindow {
 protected:
  SaveQuestion() : NewDrawingWindow(plat::MbAnswer::Cancel) {}
  void SetUp() override {
    NewDrawingWindow::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // here before the form is used.
    if (HasFatalFailure()) return;
    form = app::MainForm();
    ASSERT_NE(form, nullptr);
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      asked.push_back(r.text);
      // A box with just an Ok button gets Ok; one that offers a choice gets Cancel.
      return r.buttons == plat::MbButtons::Ok ? plat::MbAnswer::Ok : plat::MbAnswer::Cancel;
    });
  }
  // Two rectangles of the drawing, at window pixels 40..100 and 150..220.
  static void TwoRectangles() {
    // Appended straight to the store of sheet 1, without a command: the first spans x 400 to 1000,
    // the second 1500 to 2100.
    freedata::Store& st = freedata::FreeDataStore;
    for (const int x : {400, 1500}) {
      freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
      e = freedata::BlankElement();
      e.Kind = 3;
      e.X1 = x, e.Y1 = 400, e.X2 = x + 600, e.Y2 = 900;
      e.WidthIndex = 1;
    }
  }
  void Item(const char* name) {
    form->Item(QString::fromLatin1(name))->trigger();
    screentest::Settle();
  }
  void Tool(const char* name) {
    form->Button(QString::fromLatin1(name))->click();
    screentest::Settle();
  }
  // セレクト of the drawing-tool palette.
  static void SelectTool() {
    app::Windows.Form4->show();
    app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("IndicateButton"))->click();
    screentest::Settle();
  }
  app::TLayer* Layers() {
    Tool("ToolButton49");
    return app::LayerWindow();
  }

  app::TMainForm* form = nullptr;
  std::vector<QString> asked;
};

TEST_F(SaveQuestion, ClosingRightAfterAChangingCommandAsksToSave) {
  struct Command {
    const char* what;
    // `before` brings the drawing to the state the command needs, such as a group to dissolve;
    // `act` is the one command under test.
    std::function<void()> before, act;
  };
  const Command commands[] = {
      {"グループ設定", [&] { Item("SelectAll1"); }, [&] { Tool("ToolButton1"); }},
      {"グループ解除", [&] { Item("SelectAll1"); Tool("ToolButton1"); }, [&] { Tool("ToolButton2"); }},
      // A group's lock is saved with it.
      {"図形のロック", [&] { Item("SelectAll1"); Tool("ToolButton1"); }, [&] { Tool("ToolButton3"); }},
      {"ロック解除", [&] { Item("SelectAll1"); Tool("ToolButton1"); Tool("ToolButton3"); }, [&] { Tool("ToolButton4"); }},
      {"貼り付け", [&] { SelectTool(); Item("SelectAll1"); Item("CutCopy1"); },
       [&] {
         Item("Paste1");
         // The moves carry no pressed button and are delivered at once; the click then lands where
         // the second one ended, at (420, 310).
         for (const QPoint at : {QPoint(400, 300), QPoint(420, 310)}) {
           QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, {}, {});
           QApplication::sendEvent(w, &move);
         }
         QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(420, 310));
       }},
      {"レイヤーのロック", [] {}, [&] { QTest::mouseClick(Layers()->LockBoxes[3], Qt::LeftButton); }},
      {"レイヤー名", [] {}, [&] { QTest::keyClicks(Layers()->NameEdits[3], QStringLiteral("A")); }},
      {"シートの追加", [] {}, [&] { sheets::TabMenu1Click(1); }},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.what);
    // Cancel left the previous case's drawing open, so it is closed here and each case starts from
    // a new one. The new sheet must be the same window, because the commands and the checks go on
    // using w.
    app::CloseDocument(1);
    files::NewDocument();
    ASSERT_EQ(sheets::SheetForm(1), w);
    w->show();
    screentest::Settle();
    TwoRectangles();
    // The preparation may mark the drawing changed as well. The flag is therefore cleared after it
    // and before `act`, so that a question at closing can come only from the command itself.
    c.before();
    // As saved: nothing to ask.
    sheets::Doc(1).Modified = false;
    c.act();
    screentest::Settle();
    if (app::LayerWindow()) app::LayerWindow()->hide();
    // Boxes shown by the command itself are dropped, so the count below covers the closing alone.
    asked.clear();
    w->close();
    screentest::Settle();
    EXPECT_EQ(asked.size(), 1u) << "closing asked nothing";
    // Skips the text check, which would read an empty vector, and lets the remaining commands
    // still run.
    if (asked.empty()) continue;
    EXPECT_TRUE(asked[0].contains(QString::fromUtf8("ファイルが変更されています"))) << asked[0].toStdString();
    EXPECT_TRUE(w->isVisible()) << "Cancel keeps the drawing";
  }
}

}  // namespace
