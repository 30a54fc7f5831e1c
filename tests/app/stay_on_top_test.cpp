// Windows kept above the others are raised again when another window is
// shown or raised, so that no sheet window covers the palettes where there
// is no window manager to keep them on top; a modal window comes above
// them instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Counts the raises a window is given.
class RaiseCounter : public QObject {
 public:
  int raises = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    raises += e->type() == QEvent::ZOrderChange;
    return false;
  }
};

TEST(StayOnTop, PalettesAreRaisedWhenAnotherWindowIsShownOrRaised) {
  QWidget palette(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), hidden(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  palette.show();
  QApplication::processEvents();
  RaiseCounter seen, hiddenSeen;
  palette.installEventFilter(&seen);
  hidden.installEventFilter(&hiddenSeen);

  // Another palette shown: nothing to put back.
  QWidget second(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  second.show();
  QApplication::processEvents();
  EXPECT_EQ(seen.raises, 0);

  // A sheet window shown, then raised: the palette comes back on top each
  // time, once however many events came; a hidden one stays as it is.
  QWidget sheet;
  sheet.show();
  QApplication::processEvents();
  EXPECT_EQ(seen.raises, 1);
  sheet.raise();
  QApplication::processEvents();
  EXPECT_EQ(seen.raises, 2);
  EXPECT_EQ(hiddenSeen.raises, 0);

  // A child widget shown inside a window is no window of its own.
  QWidget child(&sheet);
  child.show();
  QApplication::processEvents();
  EXPECT_EQ(seen.raises, 2);

  // A modal window (the print view, a question) comes above the palettes.
  QDialog question(&sheet);
  question.setModal(true);
  question.show();
  QApplication::processEvents();
  EXPECT_EQ(seen.raises, 2);
  ASSERT_NE(question.windowHandle(), nullptr);
  EXPECT_TRUE(question.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  question.hide();
}

}  // namespace
