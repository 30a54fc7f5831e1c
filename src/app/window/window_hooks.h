#pragma once
// The window side of the hooks the engines and the model declare: where an
// engine must reach a window (give the keyboard back to a sheet window,
// redraw the overview, show a main-window control or a panel), it calls its
// own hook, and this fills them all. The application object installs them
// when it is made, before any window exists; each member does nothing while
// its window is missing.
namespace app {

void InstallWindowHooks();

}  // namespace app
