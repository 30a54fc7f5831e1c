// Entry of every test program: an offscreen QApplication and a private home,
// so that tests never touch the user's settings or folders.
#include <gtest/gtest.h>

#include "app/window/application.h"
#include "support/fresh_state.h"
#include "support/number_probe.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir root(QDir::tempPath() + "/korval2-test-XXXXXX");
  root.setAutoRemove(true);
  const QByteArray r = root.path().toLocal8Bit();
  qputenv("KORVAL2_TEST_ROOT", r);
  qputenv("HOME", r + "/home");
  qputenv("XDG_CONFIG_HOME", r + "/home/.config");
  qputenv("XDG_DATA_HOME", r + "/home/.local/share");
  qputenv("XDG_CACHE_HOME", r + "/home/.cache");
  qputenv("XDG_RUNTIME_DIR", r + "/run");
  testenv::EmptyFolders();
  ::testing::InitGoogleTest(&argc, argv);
  // The program's own application object, so that its exception hook is in force.
  app::KorvalApplication app(argc, argv);
  testenv::StartEveryTestFresh();
  testenv::RecordNumberText();
  return RUN_ALL_TESTS();
}
