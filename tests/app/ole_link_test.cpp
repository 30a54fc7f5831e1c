// Linked files: the edit menu's link command, the slot limit, the same-file
// rule, the container that shows the file's name, and opening it.
#include "model/app_state.h"
#include "app/window/main_window.h"
#include "app/document/ole_link.h"
#include "app/window/windows.h"
#include "app/document/file_dialogs.h"
#include "model/element_store.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "support/test_env.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the link command through the real main window while message boxes, file dialogs and shell
// calls are answered by hooks that record into the fixture's vectors. A test steers them through
// two members: `file` is the path the dialog hands back, and `answer` is the reply to a message
// box. Results are then read from the global surface documents, the element store, the undo store
// and the container widgets. Surfaces 1 and 2 start out open under one file name, with surface 1
// current.
class OleLink : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseVirtualPrinter(true);
    plat::Registry::Reload();
    app::App.SplashMilliseconds = 0;
    // Reads `answer` at the time of each message, so a test can change the reply between two
    // actions. It is installed before the windows are created, so messages raised while they are
    // built are recorded too.
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return answer;
    });
    plat::SetShellHook([this](const plat::ShellCall& c) {
      opened.push_back(c.what + ':' + c.target);
      return true;
    });
    ASSERT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->show();
    file = dir + QStringLiteral("/plan.doc");
    testenv::WriteBytes(file, "memo");
    files::SetFileDialogResponder([this](const files::FileDialogRequest& r) {
      titles.push_back(r.title);
      files::FileDialogResult res;
      // An empty `file` plays the user cancelling the dialog; otherwise the one path is returned
      // as the choice.
      res.accepted = !file.isEmpty();
      if (res.accepted) res.files = {file};
      return res;
    });
    for (int s : {1, 2}) {
      sheets::Doc(s).FileOpen = true;
      // The same name on both surfaces makes them two views of one drawing, which the same-file
      // rule needs.
      sheets::Doc(s).FileName = "C:\\plan.kv2";
    }
    sheets::Surfaces.CurrentSurface = 1;
  }
  // The hooks capture `this`, and gtest destroys the fixture after each test, so a hook left
  // installed would write into a dead object.
  void TearDown() override {
    plat::SetMessageResponder({});
    plat::SetShellHook({});
    files::SetFileDialogResponder({});
  }
  void Link() { app::Windows.Form1->Item(QStringLiteral("OleInsert"))->trigger(); }
  QWidget* Container(int s, int slot) { return app::SheetWindow(s)->OleContainer[static_cast<size_t>(slot)]; }

  QString dir = testenv::ScratchDir(QStringLiteral("ole"));
  QString file;
  std::vector<QString> messages, opened, titles;
  plat::MbAnswer answer = plat::MbAnswer::Yes;
};

TEST_F(OleLink, LinkStoresSlotBoxAndElementAndFollowsTheSameFile) {
  // A third open surface with a different name is the counter-check: the link must not reach it or
  // mark it modified.
  sheets::Doc(3).FileOpen = true;
  sheets::Doc(3).FileName = "C:\\other.kv2";
  sheets::View(1).ZoomDivisor = 20;
  sheets::View(1).OriginX = 1000;
  sheets::View(1).OriginY = 2000;
  freedata::Store& st = freedata::FreeDataStore;
  const int before = st.ElementCount[1];
  const int undoBefore = undo::UndoStore.UndoTop;
  Link();
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], QString::fromUtf8("ファイルを開く"));
  // The document keeps the name in Shift-JIS, so the expected path is converted before comparing.
  const std::string stored = sjis::FromUtf8(file.toStdString());
  for (int s : {1, 2}) {
    EXPECT_EQ(sheets::Doc(s).OleUsed[1], 1) << s;
    EXPECT_EQ(sheets::Doc(s).OleFileName[1], stored) << s;
    EXPECT_TRUE(sheets::Doc(s).Modified) << s;
  }
  EXPECT_EQ(sheets::Doc(3).OleUsed[1], 0);
  EXPECT_FALSE(sheets::Doc(3).Modified);

  ASSERT_EQ(st.ElementCount[1], before + 1);
  // The count is also the index of the next free entry, so the new element sits at the old count.
  const freedata::FreeDataElement& e = st.At(1, before);
  EXPECT_EQ(e.Kind, 85);
  EXPECT_EQ(e.State, 1);
  EXPECT_EQ(e.Param4, 1);
  EXPECT_EQ(e.Param1, 0);
  // 500 units in from the view's origin: 1000 + 500 = 1500 across and 2000 + 500 = 2500 down. At
  // 20 units a pixel that puts the container at 500 / 20 = 25.
  EXPECT_EQ(e.X1, 1500);
  EXPECT_EQ(e.Y1, 2500);
  EXPECT_EQ(undo::UndoStore.UndoTop, undoBefore + 1);

  // The container: the file's name, at 500 units from the corner, its own
  // size times 40 units shown at the zoom.
  QWidget* c = Container(1, 1);
  EXPECT_FALSE(c->isHidden());
  EXPECT_EQ(c->pos(), QPoint(25, 25));
  EXPECT_EQ(c->width(), (e.X2 - e.X1) / 20);
  EXPECT_EQ(c->height(), (e.Y2 - e.Y1) / 20);
  EXPECT_EQ((e.X2 - e.X1) % 40, 0);
  auto* label = c->findChild<QLabel*>(QStringLiteral("OleName"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("plan.doc"));

  // A sheet read again shows the container at its element's box.
  c->hide();
  // A wrong box as well as a hidden widget, so the call has to restore both visibility and
  // geometry from the element.
  c->setGeometry(0, 0, 1, 1);
  app::ShowOleContainer(1, 1);
  EXPECT_FALSE(c->isHidden());
  EXPECT_EQ(c->geometry(), QRect(25, 25, (e.X2 - e.X1) / 20, (e.Y2 - e.Y1) / 20));

  // A left press on the box reaches the sheet at the point on the sheet.
  QTest::mousePress(c, Qt::LeftButton, {}, QPoint(7, 4));
  QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(7, 4));
  EXPECT_EQ(sheets::Ctl.MouseButton, sheets::kButtonLeft);
  // The press is given in container coordinates, and the sheet must see it shifted by the
  // container's position: 25 + 7 = 32, 25 + 4 = 29.
  EXPECT_EQ(sheets::Ctl.LastMouseX, 25 + 7);
  EXPECT_EQ(sheets::Ctl.LastMouseY, 25 + 4);

  // Opening asks first and hands the file to the desktop.
  answer = plat::MbAnswer::No;
  QTest::mouseDClick(c, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(opened.empty());
  answer = plat::MbAnswer::Yes;
  QTest::mouseDClick(c, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QStringLiteral("file:") + file);
}

TEST_F(OleLink, SixthLinkIsRefusedAndCancelLinksNothing) {
  for (int k = 1; k <= 5; ++k) Link();
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(sheets::Doc(1).OleUsed[k], 1) << k;
  const int count = freedata::FreeDataStore.ElementCount[1];
  // Emptied so that the check below proves the refusal comes before the file dialog is opened.
  titles.clear();
  Link();
  EXPECT_TRUE(titles.empty());
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), QString::fromUtf8("オブジェクトを貼り付けたりリンクできる個数は１つの図面につき5個までです。"));
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);

  // A drawing under another name has its own slots, so the five links on surface 1 cannot be what
  // stops this one; only the cancelled dialog can.
  sheets::Surfaces.CurrentSurface = 3;
  sheets::Doc(3).FileOpen = true;
  sheets::Doc(3).FileName = "C:\\third.kv2";
  const int count3 = freedata::FreeDataStore.ElementCount[3];
  file.clear();
  Link();
  EXPECT_EQ(sheets::Doc(3).OleUsed[1], 0);
  EXPECT_FALSE(sheets::Doc(3).Modified);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[3], count3);
}

TEST_F(OleLink, ProgramFilesAreNeverStarted) {
  struct Case {
    const char* name;
    const char* bytes;
    bool executableBit;
    bool program;
  };
  // Covers names and contents: an upper-case extension still counts, and two files are programs
  // with the executable bit set. The ELF literal is split because E is a hex digit and would
  // otherwise be read as part of the \x7f escape.
  const Case cases[] = {
      {"setup.exe", "MZ", false, true},       {"run.SH", "echo", false, true},
      {"tool", "\x7f" "ELF\x02\x01\x01", true, true},  {"script.txt", "#!/bin/sh\n", true, true},
      {"launch.desktop", "[Desktop Entry]\n", false, true}, {"plan.doc", "memo", false, false},
      {"photo.bmp", "BM", false, false},
  };
  for (const Case& c : cases) {
    const QString path = dir + '/' + QString::fromLatin1(c.name);
    testenv::WriteBytes(path, c.bytes);
    if (c.executableBit) QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    EXPECT_EQ(app::IsProgramFile(path), c.program) << c.name;
  }
  file = dir + QStringLiteral("/setup.exe");
  Link();
  // Drops whatever linking reported, so the count below covers the opening alone. `answer` is
  // still Yes, so a declined question cannot explain the empty `opened`.
  messages.clear();
  app::OpenOleObject(1, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
