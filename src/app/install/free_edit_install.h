#pragma once
// Connects the Free Mode editing operations to the windows: the main
// window's and sheet windows' hooks they fill, and the window services
// they call. Called once at start-up before the windows are built.
namespace app {

void InstallFreeEditHooks();

}  // namespace app
