#include "app/window/popup_press.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstring>
#include <vector>

namespace app {

namespace {

// How long a release the window system reported may take to reach a window
// through the toolkit before it counts as lost.
constexpr int kReleaseGraceMs = 60;

// The X button number of a button.
int XButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::MiddleButton: return 2;
    case Qt::RightButton: return 3;
    default: return 0;
  }
}

}  // namespace

PopupPressThrough::PopupPressThrough(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

PopupPressThrough::~PopupPressThrough() {
  if (QCoreApplication* a = QCoreApplication::instance()) a->removeNativeEventFilter(this);
}

bool PopupPressThrough::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (!through_ || releaseReported_ || type != "xcb_generic_event_t" || !message) return false;
  // An X event starts with its type (the high bit: sent by a client). A
  // core button event has the button's number next; the toolkit takes the
  // pointer through the input extension, whose events are of the generic
  // type with the extension's own type at byte 8 and the button at byte 16.
  const auto* bytes = static_cast<const uint8_t*>(message);
  constexpr uint8_t kButtonRelease = 5, kGenericEvent = 35;
  constexpr uint16_t kInputButtonRelease = 5;
  const uint8_t kind = bytes[0] & 0x7F;
  bool released = false;
  if (kind == kButtonRelease) {
    released = bytes[1] == XButton(button_);
  } else if (kind == kGenericEvent) {
    uint16_t inputType = 0;
    uint32_t detail = 0;
    std::memcpy(&inputType, bytes + 8, sizeof inputType);
    std::memcpy(&detail, bytes + 16, sizeof detail);
    released = inputType == kInputButtonRelease && detail == static_cast<uint32_t>(XButton(button_));
  }
  if (!released) return false;
  releaseReported_ = true;
  QTimer::singleShot(kReleaseGraceMs, this, [this] { ReleaseIfLost(); });
  return false;
}

void PopupPressThrough::ReleaseIfLost() {
  if (!through_ || !releaseReported_ || !pressSent_) return;
  QWindow* to = through_;
  through_.clear();
  waiting_.clear();
  const QPointF local = to->mapFromGlobal(global_);
  QMouseEvent e(QEvent::MouseButtonRelease, local, local, global_, button_, Qt::NoButton, modifiers_);
  QCoreApplication::sendEvent(to, &e);
}

void PopupPressThrough::SendLater(QWindow* to, QEvent::Type type, const QMouseEvent& from) {
  // The event is made when it is sent: one made now would be read with the
  // pointer's state as the events handled in between leave it, and a
  // release there first puts the press beside its button.
  QMetaObject::invokeMethod(
      this,
      [this, to = QPointer<QWindow>(to), type, global = from.globalPosition(), button = from.button(),
       buttons = from.buttons(), modifiers = from.modifiers(), device = from.pointingDevice(),
       timestamp = from.timestamp()] {
        if (type == QEvent::MouseButtonPress) waiting_.clear();
        if (!to) return;
        if (type == QEvent::MouseButtonPress) {
          pressSent_ = true;
          // A release reported before the press was sent and lost since.
          if (releaseReported_) QTimer::singleShot(kReleaseGraceMs, this, [this] { ReleaseIfLost(); });
        } else {
          through_.clear();
        }
        const QPointF local = to->mapFromGlobal(global);
        QMouseEvent e(type, local, local, global, button, buttons, modifiers, device);
        e.setTimestamp(timestamp);
        QCoreApplication::sendEvent(to, &e);
      },
      Qt::QueuedConnection);
}

bool PopupPressThrough::eventFilter(QObject* o, QEvent* e) {
  // The release of a passed-on press has reached a window: none is lost.
  if (e->type() == QEvent::MouseButtonRelease && through_ && o->isWindowType() && e->spontaneous() &&
      static_cast<const QMouseEvent*>(e)->button() == button_ && !waiting_)
    through_.clear();
  if (e->type() == QEvent::MouseButtonRelease && waiting_ && o->isWindowType() && e->spontaneous()) {
    const auto* me = static_cast<const QMouseEvent*>(e);
    if (me->button() == button_) {
      // Here it would find no button pressed and be dropped.
      SendLater(waiting_, QEvent::MouseButtonRelease, *me);
      waiting_.clear();
      return true;
    }
  }
  if (e->type() != QEvent::MouseButtonPress) return false;
  auto* popup = qobject_cast<QWidget*>(o);
  if (!popup || !popup->isWindow() || popup->windowType() != Qt::Popup || popup != QApplication::activePopupWidget())
    return false;
  const auto* me = static_cast<const QMouseEvent*>(e);
  const QPoint global = me->globalPosition().toPoint();
  if (popup->rect().contains(popup->mapFromGlobal(global))) return false;  // a pick in the menu
  QWidget* target = QApplication::widgetAt(global);
  if (!target) return false;
  QWidget* window = target->window();
  // A menu further down the chain takes the press itself.
  if (window->windowType() == Qt::Popup) return false;
  // On the window that opened the menu the press only closes it: a second
  // press on a menu's button, a click beside a sheet window's own menu.
  const QWidget* owner = popup->parentWidget() ? popup->parentWidget()->window() : nullptr;
  if (window == owner) return false;
  if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != window && !modal->isAncestorOf(window))
    return false;
  QWindow* handle = window->windowHandle();
  if (!handle) return false;

  // Every open pop-up closes with this press; none of them passes it on too.
  std::vector<QPointer<QWidget>> closing;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() == Qt::Popup && w->isVisible() && !w->testAttribute(Qt::WA_NoMouseReplay)) {
      w->setAttribute(Qt::WA_NoMouseReplay);
      closing.emplace_back(w);
    }
  // Once the menus have closed, the press reaches the control under the
  // pointer, which then takes the release too, and the window turns active
  // as under a click with no menu open.
  SendLater(handle, QEvent::MouseButtonPress, *me);
  waiting_ = handle;
  button_ = me->button();
  through_ = handle;
  releaseReported_ = pressSent_ = false;
  global_ = me->globalPosition();
  modifiers_ = me->modifiers();
  QMetaObject::invokeMethod(
      this,
      [closing, window = QPointer<QWidget>(window)] {
        for (const QPointer<QWidget>& w : closing)
          if (w) w->setAttribute(Qt::WA_NoMouseReplay, false);
        // A press that opened a menu of its own (the menu bar's) leaves the
        // activation to that menu: activating the window under it shuts it.
        if (window && window->isVisible() && !window->isActiveWindow() && !QApplication::activePopupWidget()) {
          window->activateWindow();
          window->raise();
        }
      },
      Qt::QueuedConnection);
  return false;
}

}  // namespace app
