#pragma once
// Releasing the long-lived windows at the shut-down; what creates them is
// app/window/windows.h, above every window it creates.
namespace app {

// Releases them in the order of the shut-down.
void ReleaseLongLivedWindows();

}  // namespace app
