// A test program runs all its tests in one process, in any order: what one
// test leaves behind is gone when the next starts (testenv::StartFresh runs
// before every test; here a test calls it itself after making the mess).
#include "app/window/main_window.h"
#include "app/settings/registry_state.h"
#include "app/window/windows.h"
#include "app/document/file_dialogs.h"
#include "generators/ui/arch_palette.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "print/job/print_hooks.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/special_folders.h"
#include "sheets/sheet_window.h"
#include "support/fresh_state.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test here calls StartTheProgram, makes a mess of one sort (open windows, stored settings
// and hooks, or held buttons and keys), calls testenv::StartFresh itself and then checks what is
// left. Values that must come back are read before the program starts and compared afterwards, so
// the tests don't depend on what those values are. The helper returns void because ASSERT_TRUE can
// only be used in such functions. It ends by letting events settle, so the tests begin with the
// main window and sheet 1 on screen.
void StartTheProgram() {
  screentest::PrepareProgram(plat::MbAnswer::Yes);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::Windows.Form1->show();
  app::SheetWindow(1)->show();
  screentest::Settle();
}

TEST(FreshStart, TheWindowsOfATestGoAndTheNextOpensItsOwn) {
  StartTheProgram();
  // A QPointer turns null when its widget is destroyed. That is what lets the checks after
  // StartFresh tell a deleted window from a hidden one, where a plain pointer would dangle.
  QPointer<QWidget> main = app::Windows.Form1, sheet = app::SheetWindow(1);
  (new QDialog(main))->show();
  // A palette the program makes once and keeps.
  generators::ShowArchPalette();
  QPointer<QWidget> palette = generators::TateguForm1();
  ASSERT_TRUE(palette && palette->isVisible());
  // A print of several sheets: the sheet windows hidden, its progress window shown.
  printjob::Hook.HideSheetWindows(true);
  printjob::Hook.ShowProgress(true);
  QPointer<QWidget> progress = main->findChild<QWidget*>(QStringLiteral("PrintProgress"));
  ASSERT_TRUE(progress && progress->isVisible());

  testenv::StartFresh();
  // topLevelWidgets lists hidden windows too, so this also covers the dialog, to which the test
  // keeps no pointer, and the sheet windows hidden for the print.
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  EXPECT_FALSE(main);
  EXPECT_FALSE(sheet);
  EXPECT_FALSE(palette);
  EXPECT_FALSE(progress);
  // Destroying the widgets isn't enough: the program's own pointers must be null as well, or later
  // code would reach a deleted window.
  EXPECT_EQ(app::Windows.Form1, nullptr);
  EXPECT_EQ(app::SheetWindow(1), nullptr);

  // The next test's program opens windows of its own, the palette and the
  // print's progress window too; the sheets hidden by the other print are gone.
  StartTheProgram();
  generators::ShowArchPalette();
  ASSERT_NE(generators::TateguForm1(), nullptr);
  EXPECT_TRUE(generators::TateguForm1()->isVisible());
  // No hiding came before this in the second run, so anything still remembered from the first
  // print would refer to destroyed windows.
  printjob::Hook.HideSheetWindows(false);
  printjob::Hook.ShowProgress(true);
  const QWidget* again = app::Windows.Form1->findChild<QWidget*>(QStringLiteral("PrintProgress"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
  printjob::Hook.ShowProgress(false);
  EXPECT_EQ(screentest::Shown(app::SheetWindow(1)).size(), app::SheetWindow(1)->size());
}

TEST(FreshStart, SettingsFilesAndProgramStateAreThoseOfTheStart) {
  // These are read before StartTheProgram, since starting the program may change them; the store,
  // for one, must be allocated afterwards.
  const int startKps = app::Environment.KPS;
  const QString startFolder = QDir::currentPath();
  const bool startAllocated = freedata::FreeDataStore.Allocated();
  StartTheProgram();
  ASSERT_TRUE(freedata::FreeDataStore.Allocated());
  app::Environment.KPS = startKps + 48;
  sheets::Doc(1).FileName = "left.kv2";
  {
    // The inner scope ends this object's life before StartFresh runs, so the test holds no open
    // registry across it.
    plat::Registry r;
    ASSERT_TRUE(r.OpenKey(app::RegistryKey("STATE"), true));
    r.WriteInteger("KPS", 57);
    ASSERT_TRUE(r.Flush());
  }
  testenv::WriteBytes(plat::DocumentsFolder() + "/left.kv2", "x");
  const QString scratch = testenv::ScratchDir("left");
  testenv::WriteBytes(scratch + "/left.txt", "x");
  // The figure library works in its folder.
  ASSERT_TRUE(QDir::setCurrent(scratch));
  files::SetFileDialogResponder([](const files::FileDialogRequest&) { return files::FileDialogResult{}; });
  plat::SetShellHook([](const plat::ShellCall&) { return true; });
  plat::PrinterDescription printer;
  printer.name = "left";
  plat::UseFakePrinter(printer);

  testenv::StartFresh();
  EXPECT_EQ(app::Environment.KPS, startKps);
  EXPECT_EQ(freedata::FreeDataStore.Allocated(), startAllocated);
  EXPECT_EQ(sheets::Doc(1).FileName, "");
  // The file is looked for before the key is opened again below, so that opening it can't
  // influence the answer.
  EXPECT_FALSE(QFile::exists(plat::Registry::FilePath()));
  {
    plat::Registry r;
    r.OpenKey(app::RegistryKey("STATE"), true);
    // The default of -1 comes back only if no value is stored; 57 would mean that the old setting
    // survived.
    EXPECT_EQ(r.ReadInteger("KPS", -1), -1);
  }
  EXPECT_TRUE(QDir(plat::DocumentsFolder()).exists());
  // A missing folder would also count as empty, hence the separate check that it exists. Hidden
  // files count as leftovers, while the dot entries must be left out or no folder would be empty.
  EXPECT_TRUE(QDir(plat::DocumentsFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  EXPECT_FALSE(QFile::exists(scratch + "/left.txt"));
  EXPECT_EQ(QDir::currentPath(), startFolder);
  // Setting an empty handler reports the one it replaces, so a false result means that none was
  // still installed.
  EXPECT_FALSE(plat::SetMessageResponder({}));
  EXPECT_FALSE(files::SetFileDialogResponder({}));
  EXPECT_FALSE(plat::SetShellHook({}));
  EXPECT_FALSE(plat::FakePrinterActive());
}

TEST(FreshStart, NoButtonOrKeyStaysDownAndThePointerIsParked) {
  StartTheProgram();
  sheets::TActForm* sheet = app::SheetWindow(1);
  QTest::mouseMove(sheet, QPoint(200, 150));
  QTest::mousePress(sheet, Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 150));
  QTest::keyPress(sheet, Qt::Key_Shift, Qt::ShiftModifier);
  QCursor::setPos(300, 200);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QGuiApplication::clipboard()->setText(QStringLiteral("left"));
  // The held button and key are confirmed first; otherwise the checks after StartFresh could pass
  // without anything having been reset.
  ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
  ASSERT_EQ(QGuiApplication::keyboardModifiers(), Qt::ShiftModifier);

  testenv::StartFresh();
  EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
  // Qt Test keeps its own record of pressed buttons, apart from the application's, and puts it
  // into later simulated events. Both must be cleared.
  EXPECT_EQ(QTestPrivate::qtestMouseButtons, Qt::NoButton);
  EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
  EXPECT_EQ(QCursor::pos(), QPoint(0, 0));
  // Override cursors form a stack, so null means that every one set has been restored.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

}  // namespace
