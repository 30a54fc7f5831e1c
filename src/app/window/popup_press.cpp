#include "app/window/popup_press.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace app {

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
        const QPointF local = to->mapFromGlobal(global);
        QMouseEvent e(type, local, local, global, button, buttons, modifiers, device);
        e.setTimestamp(timestamp);
        QCoreApplication::sendEvent(to, &e);
      },
      Qt::QueuedConnection);
}

bool PopupPressThrough::eventFilter(QObject* o, QEvent* e) {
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
