#include "platform/message_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace plat {
namespace {

MessageResponder& Responder() {
  static MessageResponder r;
  return r;
}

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
  if (Responder()) return Responder()(req);
  // Without a screen nobody can answer: take the default and say so.
  if (QGuiApplication::platformName() == QLatin1String("offscreen") || !qApp) {
    std::fprintf(stderr, "[message] %s: %s\n", qPrintable(req.caption), qPrintable(req.text));
    return DefaultAnswer(req.buttons);
  }
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(req.caption);
  box.setText(req.text);
  switch (req.icon) {
    case MbIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MbIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MbIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MbIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MbIcon::None: break;
  }
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (req.buttons) {
    case MbButtons::Ok: ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
    case MbButtons::OkCancel:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
      break;
    case MbButtons::YesNo:
      yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
      break;
    case MbButtons::YesNoCancel:
      yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
      break;
  }
  if (cancel) box.setEscapeButton(cancel);
  else if (no) box.setEscapeButton(no);
  box.exec();
  QAbstractButton* c = box.clickedButton();
  if (c && c == yes) return MbAnswer::Yes;
  if (c && c == no) return MbAnswer::No;
  if (c && c == ok) return MbAnswer::Ok;
  if (cancel) return MbAnswer::Cancel;
  return no ? MbAnswer::No : MbAnswer::Ok;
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
    case MbIcon::None: break;
  }
  return Show({text, caption, buttons, icon});
}

void ShowError(const QString& text) { MessageBox(text, MbButtons::Ok, MbIcon::Error); }

MessageResponder SetMessageResponder(MessageResponder responder) {
  MessageResponder old = std::move(Responder());
  Responder() = std::move(responder);
  return old;
}

void Beep() { QApplication::beep(); }

}  // namespace plat
