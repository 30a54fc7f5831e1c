#pragma once
// Typing into the grid dialog's tables as a user does: text an input
// method commits, and what Qt complains about meanwhile.
#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace gridtest {

// Qt's warnings while it lives (its complaint about an editor that was
// already gone, among others).
class QtWarnings {
 public:
  QtWarnings() {
    seen().clear();
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtWarningMsg || type == QtCriticalMsg) seen().push_back(text);
    });
  }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  QtWarnings(const QtWarnings&) = delete;
  QtWarnings& operator=(const QtWarnings&) = delete;
  static std::vector<QString>& seen() {
    static std::vector<QString> s;
    return s;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

// Text as an input method commits it, into the widget that has the keyboard.
inline void Commit(const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  QWidget* to = QApplication::focusWidget();
  ASSERT_NE(to, nullptr);
  QApplication::sendEvent(to, &e);
}

// A word as an input method composes it: the romaji so far shown in
// place, sent to the widget that has the keyboard.
inline void Compose(const QString& preedit) {
  QInputMethodEvent e(preedit, {});
  QWidget* to = QApplication::focusWidget();
  ASSERT_NE(to, nullptr);
  QApplication::sendEvent(to, &e);
}

// Cell (column, row) chosen, then keys typed (the first opens the cell's
// editor), text committed by the input method, and Enter.
inline void TypeAndEnter(QTableWidget* grid, int column, int row, const QString& keys, const QString& committed) {
  grid->setCurrentCell(row, column);
  grid->setFocus();
  QApplication::processEvents();
  if (!keys.isEmpty()) {
    QTest::keyClicks(grid, keys.left(1));
    QTest::keyClicks(QApplication::focusWidget(), keys.mid(1));
  }
  if (!committed.isEmpty()) Commit(committed);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
}

}  // namespace gridtest
