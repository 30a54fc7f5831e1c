#pragma once
// Pasting into a text box (Ctrl+V, Shift+Insert, or the middle button's
// paste of the X selection) when the clipboard holds nothing at all does
// nothing. Qt 6.4's text boxes read the first format of what they paste
// without asking whether there is one, and an empty clipboard (no owner
// yet on a fresh X display, or one the program cleared) ended the program.
#include <QObject>

namespace app {

class EmptyPasteGuard : public QObject {
 public:
  explicit EmptyPasteGuard(QObject* parent = nullptr) : QObject(parent) {}
  bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace app
