#include "app/window/window_stacking.h"

#include "platform/ui/window_roles.h"
#include "sheets/sheet_window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace app {

WindowTier TierOf(const QWidget* w) {
  if (!w || !w->isWindow()) return WindowTier::None;
  const Qt::WindowType type = w->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop ||
      type == Qt::ForeignWindow)
    return WindowTier::None;
  const bool onTop = w->windowFlags() & Qt::WindowStaysOnTopHint;
  if (dynamic_cast<const sheets::TActForm*>(w)) return onTop ? WindowTier::Sheet : WindowTier::Ordinary;
  if (onTop || w->isModal() || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet || type == Qt::Drawer)
    return WindowTier::Above;
  return WindowTier::Ordinary;
}

namespace {

// A dialog, message box or palette comes above the sheet windows that stay
// on top: hinted so, and bound to the program's window group rather than to
// a parent that lies below them (the window manager stacks a bound window
// just above its parent).
void LiftAbove(QWidget* w) {
  QWindow* h = w->windowHandle();
  if (!h) return;
  if (!(h->flags() & Qt::WindowStaysOnTopHint)) h->setFlag(Qt::WindowStaysOnTopHint, true);
  const QWidget* parent = w->parentWidget();
  if (parent && TierOf(parent->window()) != WindowTier::Above && h->transientParent()) h->setTransientParent(nullptr);
}

}  // namespace

void WindowStacking::Touch(QWidget* w) {
  order_.erase(std::remove_if(order_.begin(), order_.end(), [w](const QPointer<QWidget>& p) { return !p || p == w; }),
               order_.end());
  order_.emplace_back(w);
}

void WindowStacking::Schedule(bool sheets) {
  sheets_ = sheets_ || sheets;
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] { Restack(); });
}

void WindowStacking::Restack() {
  pending_ = false;
  const bool sheets = sheets_;
  sheets_ = false;
  restacking_ = true;
  // A window that a modal dialog blocks lies below it: the dialog, and the
  // windows it opens itself, are raised last.
  const auto withModal = [](const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
      if (p->isWindow() && p->isModal() && p->isVisible()) return true;
    return false;
  };
  const auto raiseTier = [&](WindowTier tier, bool modal) {
    const auto mine = [&](const QWidget* w) {
      return w && w->isVisible() && TierOf(w) == tier && withModal(w) == modal && !plat::IsModePanel(w);
    };
    // Windows of the tier not shown since this filter came first, then the
    // others in the order they were shown or activated.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (mine(w) && std::find(order_.begin(), order_.end(), QPointer<QWidget>(w)) == order_.end()) w->raise();
    for (const QPointer<QWidget>& w : std::vector<QPointer<QWidget>>(order_))
      if (mine(w)) w->raise();
  };
  if (sheets) raiseTier(WindowTier::Sheet, false);
  raiseTier(WindowTier::Above, false);
  // A mode's only way out lies over every window but the modal dialogs.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && plat::IsModePanel(w)) w->raise();
  raiseTier(WindowTier::Above, true);
  restacking_ = false;
}

bool WindowStacking::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type type = e->type();
  if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::ZOrderChange && type != QEvent::WindowActivate &&
      type != QEvent::MouseButtonPress)
    return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return false;
  if (type == QEvent::MouseButtonPress) {
    // The window manager raises a clicked window, active or not, also one
    // that a mode has disabled, over the mode's panel.
    if (TierOf(w->window()) == WindowTier::Sheet || plat::ModePanelShown()) Schedule(false);
    return false;
  }
  const WindowTier tier = TierOf(w);
  if (tier == WindowTier::None) return false;
  if (type == QEvent::ZOrderChange && restacking_) return false;
  if (type == QEvent::Hide) {
    // A click on a window that a modal dialog blocks reaches the window
    // manager only, which raises that window over the palettes: they come
    // back when the dialog closes.
    if (tier == WindowTier::Above && w->isModal()) Schedule(false);
    return false;
  }
  switch (tier) {
    case WindowTier::Ordinary:
      if (type != QEvent::WindowActivate) Schedule(true);
      break;
    case WindowTier::Sheet:
      Touch(w);
      Schedule(false);
      break;
    case WindowTier::Above:
      // The window manager raises a dialog's parents with it when it maps,
      // activates or raises the dialog, over the palettes.
      if (type == QEvent::Show) LiftAbove(w);
      Touch(w);
      Schedule(false);
      break;
    case WindowTier::None:
      break;
  }
  return false;
}

}  // namespace app
