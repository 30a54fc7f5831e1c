#pragma once
// Connects the arrange commands (arrow keys, align, arrange, distribute,
// rounded corners) to the sheet windows' keys, menus and panel buttons.
// Called once at start-up before the windows are built.
namespace app {

void InstallArrangeHooks();

}  // namespace app
