#pragma once
// Creating and releasing the long-lived windows; their registry is
// sheets/long_lived_windows.h, below the sheet windows that read it.
#include "app/window/window_registry.h"

namespace app {

// Creates the long-lived windows in their order. Creating the main window
// runs the start-up; false when start-up decided to stop the program.
bool CreateLongLivedWindows();
// Releases them in the order of the shut-down.
void ReleaseLongLivedWindows();

}  // namespace app
