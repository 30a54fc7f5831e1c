/*
 * Hands each long-lived window to Qt for deletion and empties its registry entry, so code running
 * later in the shut-down finds null there.
 */
#include "app/window/release_windows.h"

#include "app/window/window_registry.h"
#include "sheets/sheet_window.h"

#include <QWidget>

namespace app {

void ReleaseLongLivedWindows() {
  auto release = [](auto*& w) {
    // The window still exists when this returns; deletion waits for the event loop.
    if (w) w->deleteLater();
    w = nullptr;
  };
  release(Windows.Form2);
  release(Windows.Form4);
  for (int s = 1; s <= 4; ++s) release(Windows.ActForm[static_cast<size_t>(s)]);
  release(Windows.FreeTextForm);
  release(Windows.Layer);
  release(Windows.Viewer);
  release(Windows.FontForm0);
  release(Windows.ConPrnForm);
  release(Windows.PasswordDlg);
  release(Windows.DotForm);
  release(Windows.SelectTerm);
  release(Windows.PrnViewForm);
  release(Windows.HyoEditForm);
}

}  // namespace app
