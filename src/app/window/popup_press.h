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
// keeps the toolkit from passing it a second time. (A press and release
// sent in the same instant, as only a test tool sends them, can still lose
// the release to the closed menu under X.)
#include <QObject>

namespace app {

class PopupPressThrough : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace app
