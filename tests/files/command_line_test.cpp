// The drawing named on the command line opens in sheet window 1 at start-up.
#include <QFileInfo>

#include "model/app_state.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "model/sheet_reset.h"
#include <QAction>
#include <QToolButton>
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "files_support.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "support/test_env.h"
#include "support/screen_grab.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OpensTheDrawingInWindowOne) {
  screentest::PrepareProgram(plat::MbAnswer::Ok);
  const QString dir = testenv::ScratchDir("cmdline");
  const QString path = dir + "/plan.kv2";
  testenv::WriteBytes(path, filestest::Fixture("three_sheets.kv2"));
  ASSERT_TRUE(app::CreateLongLivedWindows());
  // The list has the shape of a program's arguments: the program name first, then the drawing's
  // path. The next test passes the name alone and so names no drawing.
  app::Windows.Form1->FormShow({"korval2", path});
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_TRUE(d.FileOpen);
  EXPECT_EQ(d.SheetCount, 3);
  EXPECT_EQ(d.Title, "plan");
  // The drawing must take one window only, so the second stays closed.
  EXPECT_FALSE(sheets::Doc(2).FileOpen);
  ASSERT_NE(app::SheetWindow(1), nullptr);
  EXPECT_TRUE(app::SheetWindow(1)->isVisible());
  EXPECT_FALSE(app::App.CommandLineFlag);  // one-shot
  plat::SetMessageResponder({});
}

// Reading a sheet sets the grounding-wire commands of the main window and
// of window 1 from the sheet's grounding-wire value (pen field 3).
TEST(CommandLine, GroundingWireCommandsFollowTheSheetRead) {
  screentest::PrepareProgram(plat::MbAnswer::Ok);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::Windows.Form1->FormShow({"korval2"});
  QToolButton* button = app::SheetWindow(1)->Button(QStringLiteral("SpeedButton80"));
  ASSERT_NE(button, nullptr);
  QAction* item = app::Windows.Form1->N149;
  ASSERT_NE(item, nullptr);
  const QString dir = testenv::ScratchDir("grounding");
  const std::string sheet = filestest::Fixture("small_sheet.kvt");
  // The two pen lines differ in the third number only: 1 is the drawn case, which disables both
  // commands, and 2 is the other, which leaves them enabled.
  const std::string pens = "4 2 2 2 2 2";
  ASSERT_NE(sheet.find(pens), std::string::npos);
  // Going true, false, true makes the commands change in both directions, so a state left over
  // from the read before cannot pass for a right one.
  for (const bool drawn : {true, false, true}) {
    std::string text = sheet;
    // Each pass edits a fresh copy of the fixture. In the false case the pen line replaces itself
    // and the sheet stays as it was.
    text.replace(text.find(pens), pens.size(), drawn ? "4 2 1 2 2 2" : pens);
    testenv::WriteBytes(dir + "/s.kvt", text);
    sheets::ResetSheetState(1);
    // The mode is switched on just for the read and off again before the commands are checked.
    files::Files.SheetFileMode = true;
    QString error;
    ASSERT_TRUE(files::ReadSheetFile(dir + "/s.kvt", 1, &error)) << error.toStdString();
    files::Files.SheetFileMode = false;
    EXPECT_EQ(button->isEnabled(), !drawn);
    EXPECT_EQ(item->isEnabled(), !drawn);
  }
  plat::SetMessageResponder({});
}

}  // namespace
