#pragma once
// The start of the window tests that open drawings through the real Open
// command: the program's long-lived windows, one scratch folder per test
// with the four surfaces' work folders in it, questions answered "yes",
// and the open dialog answering with the path given to Open.
#include <QString>

#include <gtest/gtest.h>

#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "model/app_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/special_folders.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

namespace screentest {

class OpenDrawingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Yes);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    scratch = testenv::ScratchDir(QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    for (int s = 1; s <= 4; ++s) {
      app::App.SurfaceWorkFolder[static_cast<size_t>(s)] = scratch + QStringLiteral("/work%1").arg(s);
      plat::MakeFolder(app::App.SurfaceWorkFolder[static_cast<size_t>(s)]);
    }
    files::SetFileDialogResponder([this](const files::FileDialogRequest&) {
      files::FileDialogResult out;
      if (choice.isEmpty()) return out;
      out.accepted = true;
      out.files = {choice};
      choice.clear();
      return out;
    });
    app::Windows.Form1->show();
  }
  void TearDown() override {
    files::SetFileDialogResponder({});
    plat::SetMessageResponder({});
  }
  // Open from the file menu, the dialog choosing `path`.
  void Open(const QString& path) {
    choice = path;
    files::OpenDocument(0);
  }
  QString scratch, choice;
};

}  // namespace screentest
