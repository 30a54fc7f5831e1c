/*
 * Fills the platform layer's MessageWindow hooks with Qt versions. Ask builds a QMessageBox from
 * the request, runs it until the user answers and maps the button pressed to an MbAnswer; buttons
 * the request does not want stay null pointers, which the mapping relies on.
 */
#include "platform/ui/message_box_window.h"

#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace plat {
namespace {

MbAnswer Ask(const MessageRequest& req) {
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
  // Escape and the close box then count as Cancel, or as No in a box without a cancel button.
  if (cancel) box.setEscapeButton(cancel);
  else if (no) box.setEscapeButton(no);
  box.exec();
  QAbstractButton* c = box.clickedButton();
  // The test of c comes first because a null c would equal the pointer of a button that was not
  // added.
  if (c && c == yes) return MbAnswer::Yes;
  if (c && c == no) return MbAnswer::No;
  if (c && c == ok) return MbAnswer::Ok;
  // Reached by the cancel button itself and when no button was recorded; the answer is then one
  // the box offered.
  if (cancel) return MbAnswer::Cancel;
  return no ? MbAnswer::No : MbAnswer::Ok;
}

}  // namespace

void InstallMessageWindow() {
  MessageWindow.Ask = Ask;
  MessageWindow.Beep = [] { QApplication::beep(); };
}

}  // namespace plat
