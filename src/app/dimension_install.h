#pragma once
namespace app {

// The dimension painter, rubber band and tool into the hooks of the screen
// renderer, the feedback, the ghosts and Free Mode input.
void InstallDimensionHooks();

}  // namespace app
