#pragma once
// Creating the long-lived windows (their release at the shut-down is
// release_windows.h); their registry is sheets/long_lived_windows.h, below
// the sheet windows that read it.
#include "app/window/release_windows.h"
#include "app/window/window_registry.h"

namespace app {

// Creates the long-lived windows in their order. Creating the main window
// runs the start-up; false when start-up decided to stop the program.
bool CreateLongLivedWindows();

}  // namespace app
