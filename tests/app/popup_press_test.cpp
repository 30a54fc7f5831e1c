// A press that closes one window's menu by landing on a button of another
// window reaches that button once, and the release clicks it: also when the
// release still went to the closed menu's window, as a quick click's does
// under X while the menu holds the pointer.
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
  for (const bool releaseOnMenu : {false, true}) {
    SCOPED_TRACE(releaseOnMenu ? "release on the closed menu" : "release on the button's window");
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

    QTest::mousePress(menuWindow, Qt::LeftButton, {}, menuWindow->mapFromGlobal(at));
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(counter.presses, 1);
    EXPECT_TRUE(button->isDown());
    QWindow* releasedOn = releaseOnMenu ? menuWindow : other.windowHandle();
    QTest::mouseRelease(releasedOn, Qt::LeftButton, {}, releasedOn->mapFromGlobal(at));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isDown());
  }
}

}  // namespace
