#pragma once
// The start of the window tests on a new drawing: the program's long-lived
// windows, the main window shown as at start-up, a new drawing, and its
// window 1 placed at (300, 200), 900 by 700, and asked to become active.
// Questions are answered as the test says, other messages OK.
#include <QWindow>

#include <gtest/gtest.h>

#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

class NewDrawingWindow : public ::testing::Test {
 protected:
  explicit NewDrawingWindow(plat::MbAnswer yesNo) : yesNo_(yesNo) {}

  void SetUp() override {
    screentest::PrepareProgram(yesNo_);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->FormShow({"korval2"});
    app::Windows.Form1->show();
    screentest::Settle();
    files::NewDocument();
    w = sheets::SheetForm(1);
    ASSERT_NE(w, nullptr);
    w->setGeometry(300, 200, 900, 700);
    w->activateWindow();
    if (w->windowHandle()) w->windowHandle()->requestActivate();
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  sheets::TActForm* w = nullptr;

 private:
  plat::MbAnswer yesNo_;
};
