#pragma once
// The screen of a window that shows a backing canvas follows every drawing
// routine, whoever drew: after the routine returns to the event loop, the
// box of what it drew is repainted, and only that box.
#include <functional>

class QWidget;

namespace gdi {
class ImageCanvas;
}

namespace plat::ui {

// `canvasOf` gives the widget's current canvas (it may be replaced); the
// canvas is shown at the widget's (0, 0). Call again after replacing it.
void FollowCanvas(QWidget* widget, std::function<gdi::ImageCanvas*()> canvasOf);

// Copies what was drawn into the canvas since the last copy to the screen
// now (an update of that box); a routine that must be seen before it
// returns, or a test, calls this.
void ShowDrawn(QWidget* widget, gdi::ImageCanvas& canvas);

}  // namespace plat::ui
