/*
 * Keeps the temporary roles of windows, some as dynamic properties on the widgets and the mode
 * panels in one process-wide list. OwnByModalDialog and ReturnFromModalDialog are a pair, joined
 * by the property that holds the earlier parent.
 */
#include "platform/ui/window_roles.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace plat {
namespace {

constexpr const char* kOwnParent = "korval2ParentBeforeDialog";

}  // namespace

void OwnByModalDialog(QWidget* w, QWidget* dialog) {
  if (!w) return;
  if (!dialog) dialog = QApplication::activeModalWidget();
  if (!dialog || dialog == w || w->isAncestorOf(dialog)) return;
  if (w->parentWidget() == dialog) return;
  // The first call records the parent; moving on to a second dialog keeps the parent from before
  // both.
  if (!w->property(kOwnParent).isValid())
    w->setProperty(kOwnParent, QVariant::fromValue(QPointer<QObject>(w->parentWidget())));
  // setParent without flags would make w a plain child inside the dialog.
  w->setParent(dialog, w->windowFlags());
}

void ReturnFromModalDialog(QWidget* w) {
  if (!w) return;
  const QVariant before = w->property(kOwnParent);
  if (!before.isValid()) return;
  w->setProperty(kOwnParent, QVariant());
  // A parent destroyed in the meantime reads as null, and w then becomes a window without a
  // parent.
  auto* parent = qobject_cast<QWidget*>(before.value<QPointer<QObject>>().data());
  if (w->parentWidget() != parent) w->setParent(parent, w->windowFlags());
}

}  // namespace plat

namespace plat {
namespace {

struct ModePanel {
  QPointer<QWidget> panel;
  std::function<void()> leave;
};

std::vector<ModePanel>& ModePanels() {
  static std::vector<ModePanel> panels;
  return panels;
}

}  // namespace

void SetModePanel(QWidget* panel, std::function<void()> leave) {
  std::vector<ModePanel>& all = ModePanels();
  // Registering a panel again replaces its entry, and entries of destroyed panels go at the same
  // time.
  std::erase_if(all, [panel](const ModePanel& m) { return !m.panel || m.panel == panel; });
  if (panel && leave) all.push_back({panel, std::move(leave)});
}

bool IsModePanel(const QWidget* w) {
  if (!w) return false;
  for (const ModePanel& m : ModePanels())
    if (m.panel == w) return true;
  return false;
}

bool ModePanelShown() {
  for (const ModePanel& m : ModePanels())
    if (m.panel && m.panel->isVisible()) return true;
  return false;
}

bool LeaveShownMode() {
  // A copy is walked because leave may call SetModePanel, which would erase the entry whose
  // function is running.
  for (const ModePanel& m : std::vector<ModePanel>(ModePanels()))
    if (m.panel && m.panel->isVisible()) {
      m.leave();
      return true;
    }
  return false;
}

namespace {

constexpr const char* kClosesOnEscape = "korval2ClosesOnEscape";

}  // namespace

void CloseOnEscape(QWidget* w, bool on) {
  if (w) w->setProperty(kClosesOnEscape, on);
}

bool ClosesOnEscape(const QWidget* w) { return w && w->property(kClosesOnEscape).toBool(); }

void KeepOwnPlace(QWidget* w, bool on) {
  if (w) w->setProperty("korval2KeepsOwnPlace", on);
}

bool KeepsOwnPlace(const QWidget* w) { return w && w->property("korval2KeepsOwnPlace").toBool(); }

void ShowWithFrameAt(QWidget* w, QPoint topLeft) {
  if (!w) return;
  // The properties are set before move and show, so they are already there for whatever handles
  // the events of those calls.
  w->setProperty(kAskedFrameProperty, topLeft);
  w->setProperty(kAskedTriesProperty, 0);
  w->setProperty(kAskedUntilProperty, QDateTime::currentMSecsSinceEpoch() + kAskedSettleMs);
  // A framed window's move places its frame; one not framed yet is placed
  // by the keeper when it is shown.
  w->move(topLeft);
  w->show();
}

}  // namespace plat
