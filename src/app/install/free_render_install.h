#pragma once
// Connects the Free Mode screen renderer to the repaints and to the
// editing code: the element pass and the single-element drawing that
// Block Mode, the sheet windows, undo and the editing operations call, and
// the handle marks the group corner marks are drawn with. Called once at
// start-up before the windows are built.
namespace app {

void InstallFreeRenderHooks();

}  // namespace app
