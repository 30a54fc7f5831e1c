#pragma once
// Hand-overs to the desktop: open a URL or a document with its handler,
// or start a program with an argument list (never through a shell).
#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

bool OpenUrl(const QString& url);
// Opens a document with the desktop's handler. `failed` is called when it
// turns out afterwards that no program opened it (the desktop's opener,
// which runs apart from the program, found none): the opener's start alone
// says nothing of that. Returns false when nothing could be started.
bool OpenWithDesktop(const QString& path, std::function<void()> failed = {});
bool StartProgram(const QString& program, const QStringList& arguments);

// Tests replace the hand-over to see what would be opened.
struct ShellCall {
  QString what;   // "url", "file" or "program"
  QString target;
  QStringList arguments;
};
using ShellHook = std::function<bool(const ShellCall&)>;
ShellHook SetShellHook(ShellHook hook);

}  // namespace plat
