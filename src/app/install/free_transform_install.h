#pragma once
// The selection transforms, the drawing-order swap and Block To Free,
// reached from the sheet windows' menus, panels and palette and from the
// Block Mode windows.
namespace app {

void InstallFreeTransformHooks();

}  // namespace app
