#pragma once
// The print view's picture as the window shows it, for the tests that
// compare it with the other outputs.
#include "print/ui/print_view.h"
#include "support/screen_grab.h"

#include <QImage>
#include <QTimer>

#include <functional>

namespace screentest {

// Runs `show` (a command that shows the print view modally), takes the
// view's picture once it is on the screen, at its largest zoom when
// `largest` (each zoom step closes the view and shows it again), and
// closes it. A null image when the view never showed.
inline QImage PrintViewPicture(const std::function<void()>& show, bool largest = true) {
  QImage picture;
  QTimer poll;
  int steps = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    printui::TPrnViewForm* v = printui::PrintView();
    if (!v->isVisible()) return;
    if (largest && v->SpeedButton3->isEnabled() && ++steps < 20) {
      v->SpeedButton3->click();
      return;
    }
    poll.stop();
    Settle();
    picture = v->Picture().convertToFormat(QImage::Format_RGB32);
    v->SpeedButton1->click();
  });
  poll.start(20);
  show();
  return picture;
}

}  // namespace screentest
