/*
 * Turns message calls into one MessageRequest and gets its answer from the first source that can
 * give one. MessageBox and LibraryMessage differ only in how the caption is chosen; both end in
 * Show, which asks the installed responder, else falls back to a default answer or the window
 * hook.
 */
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace plat {
namespace {

MessageResponder& Responder() {
  static MessageResponder r;
  return r;
}

// The agreeing answer, never Cancel or No: unattended, a YesNoCancel question returns Yes and the
// caller goes ahead.
MbAnswer DefaultAnswer(MbButtons b) {
  switch (b) {
    case MbButtons::Ok: return MbAnswer::Ok;
    case MbButtons::OkCancel: return MbAnswer::Ok;
    case MbButtons::YesNo:
    case MbButtons::YesNoCancel: return MbAnswer::Yes;
  }
  return MbAnswer::Ok;
}

MbAnswer Show(const MessageRequest& req) {
  // Comes before the screen test, so a responder also answers offscreen, and nothing is printed
  // then.
  if (Responder()) return Responder()(req);
  // Without a screen, or without the window that asks, nobody can answer:
  // take the default and say so.
  if (QGuiApplication::platformName() == QLatin1String("offscreen") || !QCoreApplication::instance() ||
      !MessageWindow.Ask) {
    std::fprintf(stderr, "[message] %s: %s\n", qPrintable(req.caption), qPrintable(req.text));
    return DefaultAnswer(req.buttons);
  }
  return MessageWindow.Ask(req);
}

}  // namespace

MbAnswer MessageBox(const QString& text, MbButtons buttons, MbIcon icon, const QString& caption) {
  return Show({text, caption, buttons, icon});
}

MbAnswer LibraryMessage(const QString& text, MbIcon icon, MbButtons buttons) {
  QString caption;
  switch (icon) {
    case MbIcon::Question: caption = QStringLiteral("確認"); break;
    case MbIcon::Information: caption = QStringLiteral("情報"); break;
    case MbIcon::Warning: caption = QStringLiteral("警告"); break;
    case MbIcon::Error: caption = QStringLiteral("エラー"); break;
    // Caption stays empty here; MessageBox's default does not apply.
    case MbIcon::None: break;
  }
  return Show({text, caption, buttons, icon});
}

void ShowError(const QString& text) { MessageBox(text, MbButtons::Ok, MbIcon::Error); }

MessageResponder SetMessageResponder(MessageResponder responder) {
  // A moved-from std::function has unspecified content, so the slot must be assigned next, even
  // when the new responder is empty.
  MessageResponder old = std::move(Responder());
  Responder() = std::move(responder);
  return old;
}

void Beep() {
  if (MessageWindow.Beep) MessageWindow.Beep();
}

}  // namespace plat
