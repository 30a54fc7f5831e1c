#pragma once
// The stacking of the program's windows in three tiers: the ordinary
// windows (the main window, sheet window 1) at the bottom, the sheet
// windows that stay on top (2 to 4) above them, and every dialog, message
// box and palette above those, the one shown or activated last on top.
//
// A window manager keeps the last two tiers above the first by their
// stay-on-top hint, but it stacks the second and third in one layer and
// raises a sheet window that is clicked or activated over the palettes;
// and a dialog bound to an ordinary window is stacked with that window,
// under a sheet window that stays on top, however it is hinted. Without a
// window manager nothing keeps any order but the program's own raises.
// So the dialogs are bound to the program's window group instead of their
// parent window, and the tiers above are raised again, in their order,
// whenever a window below them is shown, raised, activated or clicked.
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace app {

enum class WindowTier {
  None,      // no window of its own, or one the platform keeps above all (menus, tips, the splash)
  Ordinary,  // main window, sheet window 1
  Sheet,     // sheet windows 2 to 4
  Above,     // dialogs, message boxes, palettes
};

WindowTier TierOf(const QWidget* w);

class WindowStacking : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Moves window w to the top of the order of its tier.
  void Touch(QWidget* w);
  // Raises, once the events in hand are done, the sheet windows (when
  // `sheets`) and then the windows above them.
  void Schedule(bool sheets);
  void Restack();

  std::vector<QPointer<QWidget>> order_;  // the last shown or activated last
  bool pending_ = false, sheets_ = false, restacking_ = false;
};

}  // namespace app
