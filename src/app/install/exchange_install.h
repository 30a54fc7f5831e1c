#pragma once
// Connects the property commands, Cut, Copy and Paste and the paste
// buffer to the windows. Called once at start-up before the windows are built.
namespace app {

void InstallExchangeHooks();
// The image import of the main window, the palette and the sheet windows.
void ImportImageCommand();
// The area commands: 0 a bitmap into a file, 1 a bitmap to the clipboard,
// 2 the area's elements to the clipboard as a metafile; the two clicks of
// a window selection give the area.
void ArmAreaCommand(int command);

}  // namespace app
