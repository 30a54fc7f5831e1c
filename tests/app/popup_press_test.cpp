// A press that closes one window's menu by landing on a button of another
// window reaches that button once, and the release clicks it: also when the
// release still went to the closed menu's window, as a quick click's does
// under X while the menu holds the pointer, and when the release came before
// the passed-on press had reached the button (a press and release in one
// instant).
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class PressCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    presses += e->type() == QEvent::MouseButtonPress;
    return false;
  }
  int presses = 0;
};

TEST(PopupPressThrough, ThePressClosingAMenuClicksTheButtonOfAnotherWindowOnce) {
  const struct {
    bool releaseOnMenu, atOnce;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  int timestamp = 1000000;  // past the test tool's own, so no two presses make a double click
  for (const auto [releaseOnMenu, atOnce] : cases) {
    SCOPED_TRACE(releaseOnMenu ? "release on the closed menu" : "release on the button's window");
    SCOPED_TRACE(atOnce ? "released in the instant of the press" : "released after the press reached the button");
    QWidget owner, other;
    owner.setGeometry(50, 50, 300, 200);
    other.setGeometry(500, 50, 300, 200);
    auto* button = new QToolButton(&other);
    button->setGeometry(20, 20, 100, 30);
    int clicks = 0;
    QObject::connect(button, &QToolButton::clicked, [&clicks] { ++clicks; });
    PressCounter counter;
    button->installEventFilter(&counter);
    owner.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QMenu menu(&owner);
    menu.addAction(QStringLiteral("閉じる"));
    menu.popup(owner.mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QWindow* menuWindow = menu.windowHandle();
    const QPoint at = button->mapToGlobal(button->rect().center());

    QWindow* releasedOn = releaseOnMenu ? menuWindow : other.windowHandle();
    if (atOnce) {
      // Both reach the program before it has handled what the press posted.
      timestamp += 10000;
      qt_handleMouseEvent(menuWindow, menuWindow->mapFromGlobal(at), at, Qt::LeftButton, Qt::LeftButton,
                          QEvent::MouseButtonPress, {}, timestamp);
      qt_handleMouseEvent(releasedOn, releasedOn->mapFromGlobal(at), at, Qt::NoButton, Qt::LeftButton,
                          QEvent::MouseButtonRelease, {}, timestamp + 1);
    } else {
      QTest::mousePress(menuWindow, Qt::LeftButton, {}, menuWindow->mapFromGlobal(at));
      QCoreApplication::processEvents();
      EXPECT_FALSE(menu.isVisible());
      EXPECT_EQ(counter.presses, 1);
      EXPECT_TRUE(button->isDown());
      QTest::mouseRelease(releasedOn, Qt::LeftButton, {}, releasedOn->mapFromGlobal(at));
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isDown());
  }
}

}  // namespace
