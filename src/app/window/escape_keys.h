#pragma once
// Escape as the program's way out of its tool windows and modes, wherever
// the keyboard is.
//
// A tool window that closes on Escape (plat::CloseOnEscape) closes on it
// while it has the keyboard, and also after a click on one of its buttons
// that handed the keyboard back to a sheet window (the rotation palette's
// steps, the architectural palette's pictures): the window the user clicked
// last is the one Escape closes, until the user clicks elsewhere. Without a
// window manager there is no close box.
//
// While a mode's floating panel is shown (plat::SetModePanel), Escape
// leaves the mode from any window, the disabled palettes included.
#include <QObject>
#include <QPointer>

class QWidget;

namespace app {

class EscapeKeys : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QPointer<QWidget> lastClicked_;  // the tool window clicked last
};

}  // namespace app
