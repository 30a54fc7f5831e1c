#pragma once
// Text as an input method delivers it to the widget with the keyboard: a
// composition it shows before anything is typed, and the committed string.
#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

namespace imtest {

inline void Compose(QWidget* to, const QString& preedit) {
  QInputMethodEvent e(preedit, {});
  QApplication::sendEvent(to, &e);
}

inline void Commit(QWidget* to, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(to, &e);
}

// Composed as `preedit` (UTF-8), then committed as `text`.
inline void ComposeAndCommit(QWidget* to, const char* preedit, const char* text) {
  Compose(to, QString::fromUtf8(preedit));
  Commit(to, QString::fromUtf8(text));
}

}  // namespace imtest
