#pragma once
namespace app {
// Connects the Free Mode input with the windows: the sheet windows' hooks
// into the input, and the input's calls into the sheet windows, the main
// window, the drawing-tool palette and the other subsystems.
void InstallFreeInputHooks();
// "文章(&S)": the paragraph-text tool, refused at the per-sheet text limit.
void BeginFreeTextTool();
}  // namespace app
