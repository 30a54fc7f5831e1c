/*
 * Hands URLs, files and programs to the desktop, unless a hook is set, which then gets the call
 * and decides the result.
 */
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace plat {
namespace {
ShellHook& Hook() {
  static ShellHook h;
  return h;
}
}  // namespace

// Returns the previous hook so that the caller can put it back; an empty one restores the real
// hand-over.
ShellHook SetShellHook(ShellHook hook) {
  ShellHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

bool OpenUrl(const QString& url) {
  if (Hook()) return Hook()({"url", url, {}});
  return QDesktopServices::openUrl(QUrl(url));
}

bool OpenWithDesktop(const QString& path, std::function<void()> failed) {
  if (Hook()) return Hook()({"file", path, {}});
  // The desktop's opener tells by its exit code whether a program took the
  // file (none for the type gives 3, a handler that failed 4).
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // Without a callback or xdg-open the exit code is not needed or not to be had, so Qt opens the
  // file.
  if (!failed || opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  auto* run = new QProcess(QCoreApplication::instance());
  QObject::connect(run, &QProcess::finished, run, [run, failed](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) failed();
    run->deleteLater();
  });
  // A process that fails to start never emits finished, so this case reports and cleans up here;
  // other errors are left to the handler above.
  QObject::connect(run, &QProcess::errorOccurred, run, [run, failed](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    failed();
    run->deleteLater();
  });
  run->start(opener, {path});
  return true;
}

bool StartProgram(const QString& program, const QStringList& arguments) {
  if (Hook()) return Hook()({"program", program, arguments});
  return QProcess::startDetached(program, arguments);
}

}  // namespace plat
