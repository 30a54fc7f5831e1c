#pragma once
// A press that closes a pop-up menu (or a drop-down list) by landing on
// another of the program's windows also does there what it would have done
// with no menu open: a click on the main window's tool bar while a sheet
// window's menu is open (the Escape key opens one as a right click does)
// runs that button's command at once.
//
// The toolkit passes such a press on only on some window systems; under
// X the menu's pointer grab takes it and it was lost, so the user had to
// click twice. The program passes it on itself, the same everywhere, and
// keeps the toolkit from passing it a second time. A release that comes
// before the passed-on press has reached the window (a quick click; under
// X it goes to the closed menu, which held the pointer) follows the press
// there, or the button would stay down and never click. Under X such a
// release can also be lost on its way to the closed menu: the window system
// reports it and the toolkit hands it to no window. The release the window
// system reported is then sent after the press.
#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWindow;

namespace app {

class PopupPressThrough : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit PopupPressThrough(QObject* parent = nullptr);
  ~PopupPressThrough() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  // Sends window `to` a press or release like `from`, once the events
  // waiting now have been handled.
  void SendLater(QWindow* to, QEvent::Type type, const QMouseEvent& from);

  // The window a press is passed on to, while that press waits.
  QPointer<QWindow> waiting_;
  Qt::MouseButton button_ = Qt::NoButton;
  // From a passed-on press until its release has reached a window: the
  // window given the press, what the press was, and whether the window
  // system has reported the button released meanwhile.
  QPointer<QWindow> through_;
  bool releaseReported_ = false;
  bool pressSent_ = false;
  QPointF global_;
  Qt::KeyboardModifiers modifiers_;
  // Sends the release the window system reported and the toolkit lost.
  void ReleaseIfLost();
};

}  // namespace app
