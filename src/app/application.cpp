#include "app/application.h"

#include "app/main_window.h"
#include "app/window_hooks.h"
#include "app/windows.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"

#include <QLibraryInfo>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QLocale>

#include <exception>
#include <new>

namespace app {

namespace {

// Windows kept above the others (parts box, drawing-tool palette, overview,
// layer window ...) are put back on top whenever another window is shown
// or raised. A window manager does that by their hint; without one the
// sheet window shown last would cover them. A modal window (the print
// view, a question) comes above them instead: it asks for the user's
// answer, and the palettes would hide it where it stands at the left.
class StayOnTopKeeper : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show && e->type() != QEvent::ZOrderChange) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow() || (w->windowFlags() & Qt::WindowStaysOnTopHint)) return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
    if (w->isModal()) {
      if (e->type() == QEvent::Show)
        if (QWindow* h = w->windowHandle()) h->setFlag(Qt::WindowStaysOnTopHint, true);
      return false;
    }
    if (pending_) return false;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && (top->windowFlags() & Qt::WindowStaysOnTopHint) && top->windowType() != Qt::SplashScreen)
          top->raise();
    });
    return false;
  }

 private:
  bool pending_ = false;
};

}  // namespace

KorvalApplication::KorvalApplication(int& argc, char** argv) : QApplication(argc, argv) {
  installEventFilter(new StayOnTopKeeper(this));
  InstallWindowHooks();
  // The program speaks Japanese whatever the desktop's language; so do the
  // dialogs Qt brings (Debian package qt6-translations-l10n).
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  qtJapanese_ = qtTranslator_.load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                installTranslator(&qtTranslator_);
}

void KorvalApplication::HandleException(const char* what) {
  // The library's text is English: it goes to the log, the user reads Japanese.
  if (what && *what) qWarning("%s", what);
  plat::MessageBox(QStringLiteral("処理中にエラーが発生しました。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
}

bool KorvalApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    plat::MessageBox(QStringLiteral("メモリが足りないため処理を続けられません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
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
  // No display name: the platform would append it to every window title,
  // and the narrow palettes' captions ("PARTS BOX") would be cut off.
  if (!CreateLongLivedWindows()) return 0;
  Windows.Form1->show();
  const int rc = application.exec();
  instance.Release();
  return rc;
}

}  // namespace app
