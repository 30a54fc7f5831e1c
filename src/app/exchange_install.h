#pragma once
// Connects the property commands, Cut, Copy and Paste and the paste
// buffer to the windows. Called once at start-up before the windows are built.
namespace app {

void InstallExchangeHooks();
// The image import of the main window, the palette and the sheet windows.
void ImportImageCommand();

}  // namespace app
