// The drawing named on the command line opens in sheet window 1 at start-up.
#include <QFileInfo>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/windows.h"
#include "files_support.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "sheets/surface_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OpensTheDrawingInWindowOne) {
  plat::UseVirtualPrinter(true);
  plat::Registry::Reload();
  app::App.SplashMilliseconds = 0;
  plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
  const QString dir = testenv::ScratchDir("cmdline");
  const QString path = dir + "/plan.kv2";
  testenv::WriteBytes(path, filestest::Fixture("three_sheets.kv2"));
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::Windows.Form1->FormShow({"korval2", path});
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_TRUE(d.FileOpen);
  EXPECT_EQ(d.SheetCount, 3);
  EXPECT_EQ(d.Title, "plan");
  EXPECT_FALSE(sheets::Doc(2).FileOpen);
  ASSERT_NE(app::SheetWindow(1), nullptr);
  EXPECT_TRUE(app::SheetWindow(1)->isVisible());
  EXPECT_FALSE(app::App.CommandLineFlag);  // one-shot
  plat::SetMessageResponder({});
}

}  // namespace
