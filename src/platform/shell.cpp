#include "platform/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace plat {
namespace {
ShellHook& Hook() {
  static ShellHook h;
  return h;
}
}  // namespace

ShellHook SetShellHook(ShellHook hook) {
  ShellHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

bool OpenUrl(const QString& url) {
  if (Hook()) return Hook()({"url", url, {}});
  return QDesktopServices::openUrl(QUrl(url));
}

bool OpenWithDesktop(const QString& path) {
  if (Hook()) return Hook()({"file", path, {}});
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool StartProgram(const QString& program, const QStringList& arguments) {
  if (Hook()) return Hook()({"program", program, arguments});
  return QProcess::startDetached(program, arguments);
}

}  // namespace plat
