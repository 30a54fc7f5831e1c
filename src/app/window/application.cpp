/*
 * Starts the program, runs its event loop and shuts it down. RunProgram builds the application
 * object first, since cursors, message boxes and windows need it, then takes the single-instance
 * lock before any window is created. During the loop, notify stands between Qt and the event
 * handlers and turns an exception into a message.
 */
#include "app/window/application.h"

#include "app/window/empty_paste.h"
#include "app/window/escape_keys.h"
#include "app/window/input_method_focus.h"
#include "app/window/main_window.h"
#include "app/window/popup_press.h"
#include "app/window/window_stacking.h"
#include "app/window/window_hooks.h"
#include "app/window/windows.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "platform/worker.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <exception>

namespace app {

// Qt calls the filter installed last first, so EscapeKeys sees an event before EmptyPasteGuard,
// PopupPressThrough and WindowStacking. Changing the order changes which one can swallow it.
KorvalApplication::KorvalApplication(int& argc, char** argv) : QApplication(argc, argv) {
  installEventFilter(new WindowStacking(this));
  installEventFilter(new PopupPressThrough(this));
  installEventFilter(new EmptyPasteGuard(this));
  installEventFilter(new EscapeKeys(this));
  KeepInputMethodAtTheKeyboard(*this);
  InstallWindowHooks();
  // The program speaks Japanese whatever the desktop's language; so do the
  // dialogs Qt brings (Debian package qt6-translations-l10n).
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  // True only when the translation was both loaded and installed; the && skips installing after a
  // failed load.
  qtJapanese_ = qtTranslator_.load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                installTranslator(&qtTranslator_);
}

// Qt does not support exceptions passing through its event loop, so they are caught here. The
// event then counts as not handled and the program goes on.
bool KorvalApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    plat::ShowFailure(std::current_exception());
  }
  return false;
}

bool TakeSingleInstance(plat::SingleInstance& instance) {
  if (instance.Acquire()) return true;
  // If the lock simply belongs to a running instance, the second start ends without a message.
  if (instance.CannotMakeLock())
    plat::MessageBox(QStringLiteral("二重起動を確かめるためのファイルを作成できないため、KORVAL2を起動できません。\n\n%1\n\n"
                                    "このフォルダーがあり、書き込みができるかを確認してください。")
                         .arg(QDir::toNativeSeparators(instance.LockPath())),
                     plat::MbButtons::Ok, plat::MbIcon::Error);
  return false;
}

int RunProgram(int argc, char** argv) {
  KorvalApplication application(argc, argv);
  plat::RegisterCursors();
  plat::SingleInstance instance;
  if (!TakeSingleInstance(instance)) return 0;
  QApplication::setApplicationName(QStringLiteral("KORVAL"));
  // No display name: the platform would append it to every window title,
  // and the narrow palettes' captions ("PARTS BOX") would be cut off.
  if (!CreateLongLivedWindows()) return 0;
  Windows.Form1->show();
  const int rc = application.exec();
  // Released once the event loop has ended, while the application object still exists.
  instance.Release();
  return rc;
}

}  // namespace app
