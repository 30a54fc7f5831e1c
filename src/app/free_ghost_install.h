#pragma once
// Connects the move, drag and group ghosts to the sheet windows, the Block
// Mode region frame and the editing operations.
namespace app {

void InstallFreeGhostHooks();

}  // namespace app
