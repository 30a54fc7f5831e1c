#include "app/window/popup_press.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace app {

bool PopupPressThrough::eventFilter(QObject* o, QEvent* e) {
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
  const QPointF local = handle->mapFromGlobal(me->globalPosition());
  auto* press = new QMouseEvent(QEvent::MouseButtonPress, local, local, me->globalPosition(), me->button(),
                                me->buttons(), me->modifiers(), me->pointingDevice());
  press->setTimestamp(me->timestamp());
  QCoreApplication::postEvent(handle, press);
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
