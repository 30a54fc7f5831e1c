#include "app/window/escape_keys.h"

#include "app/window/window_stacking.h"
#include "platform/ui/window_roles.h"
#include "sheets/sheet_controller.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace app {

bool EscapeKeys::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type type = e->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return false;
  QWidget* window = w->window();
  if (type == QEvent::MouseButtonPress) {
    if (e->spontaneous() && TierOf(window) != WindowTier::None)
      lastClicked_ = plat::ClosesOnEscape(window) ? window : nullptr;
    return false;
  }
  // (Qt hands a key that is not taken to each parent in turn, through this
  // filter every time; the parents lie in the same window, so what is done
  // with it is the same each time.)
  const auto* k = static_cast<const QKeyEvent*>(e);
  if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  // A menu or a modal dialog takes its own Escape.
  if (QApplication::activePopupWidget()) return false;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && (modal == window || modal->isAncestorOf(window)))
    return false;
  if (plat::LeaveShownMode()) return true;
  QWidget* tool = plat::ClosesOnEscape(window) ? window : lastClicked_.data();
  if (!tool || !tool->isVisible()) return false;
  lastClicked_ = nullptr;
  tool->close();
  sheets::FocusActiveSheet();
  return true;
}

}  // namespace app
