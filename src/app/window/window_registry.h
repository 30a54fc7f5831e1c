#pragma once
// The long-lived windows under the main window folder's names; the registry
// itself is sheets/long_lived_windows.h. Creating and releasing them is
// app/window/windows.h, which sits above every window it creates.
#include "sheets/long_lived_windows.h"

namespace app {

using sheets::LongLivedWindows;
using sheets::SheetWindow;
using sheets::Windows;

}  // namespace app
