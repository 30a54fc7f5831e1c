#include "app/application.h"

#include "app/main_window.h"
#include "app/window_hooks.h"
#include "app/windows.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"

#include <exception>

namespace app {

KorvalApplication::KorvalApplication(int& argc, char** argv) : QApplication(argc, argv) { InstallWindowHooks(); }

void KorvalApplication::HandleException(const char* what) {
  plat::MessageBox(QStringLiteral("処理中にエラーが発生しました。\r\n") + QString::fromLocal8Bit(what), plat::MbButtons::Ok,
                   plat::MbIcon::Warning);
}

bool KorvalApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    HandleException(e.what());
  } catch (...) {
    HandleException("");
  }
  return false;
}

int RunProgram(int argc, char** argv) {
  KorvalApplication application(argc, argv);
  plat::RegisterCursors();
  plat::SingleInstance instance;
  if (!instance.Acquire()) return 0;  // another copy runs: end at once, silently
  QApplication::setApplicationName(QStringLiteral("KORVAL"));
  QApplication::setApplicationDisplayName(QStringLiteral("KORVAL"));
  if (!CreateLongLivedWindows()) return 0;
  Windows.Form1->show();
  const int rc = application.exec();
  instance.Release();
  return rc;
}

}  // namespace app
