#include "support/fresh_state.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/document/file_dialogs.h"
#include "app/window/windows.h"
#include "platform/message_box.h"
#include "platform/print_job.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "support/program_state.h"

namespace testenv {
namespace {

// Deletes every window an earlier test left, the long-lived ones included;
// a window owned by another goes with its owner.
void CloseAllWindows() {
  QList<QPointer<QWidget>> tops;
  for (QWidget* w : QApplication::topLevelWidgets()) tops << w;
  for (const QPointer<QWidget>& w : tops)
    if (w && !w->parentWidget()) delete w.data();
  for (const QPointer<QWidget>& w : tops)
    if (w) delete w.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app::Windows = {};
}

// A button or key that a test pressed and never let go stays down for the
// next test (the application's button and modifier state, and Qt Test's
// own record of the buttons). Let go of them on a window of our own, at
// the screen's corner, where the pointer is parked too.
void LetGoOfMouseAndKeys() {
  QWindow corner;
  corner.setGeometry(0, 0, 8, 8);
  corner.create();
  const Qt::MouseButtons held = QGuiApplication::mouseButtons() | QTestPrivate::qtestMouseButtons;
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
    if (held & b) QTest::mouseRelease(&corner, b, Qt::NoModifier, QPoint(0, 0));
  QTest::mouseMove(&corner, QPoint(0, 0));
  QCursor::setPos(0, 0);
}

// The working folder the program started in; the program changes it
// (the figure library works in its folder).
QString& StartFolder() {
  static QString folder;
  return folder;
}

class FreshStart : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { StartFresh(); }
};

}  // namespace

void EmptyFolders() {
  const QString root = qEnvironmentVariable("KORVAL2_TEST_ROOT");
  if (root.isEmpty()) return;
  for (const char* sub : {"/home", "/run", "/scratch"}) QDir(root + sub).removeRecursively();
  for (const char* sub : {"/home/.config", "/home/.local/share", "/home/.cache", "/home/Documents", "/run"})
    QDir().mkpath(root + sub);
  QFile::setPermissions(root + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void StartFresh() {
  CloseAllWindows();
  RestoreProgramState();
  // The stand-ins a test puts in place of the desktop and the user.
  plat::SetMessageResponder({});
  files::SetFileDialogResponder({});
  plat::SetShellHook({});
  plat::UseFakePrinter({});
  plat::UseVirtualPrinter(false);
  plat::ClearFakePrintedPages();
  QDir::setCurrent(StartFolder());
  EmptyFolders();
  plat::Registry::Reload();
  QGuiApplication::clipboard()->clear();
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  LetGoOfMouseAndKeys();
}

void StartEveryTestFresh() {
  StartFolder() = QDir::currentPath();
  KeepProgramState();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
}

}  // namespace testenv
