#pragma once
namespace app {
// Connects the Free Mode input with the windows: the sheet windows' hooks
// into the input, and the input's calls into the sheet windows, the main
// window, the drawing-tool palette and the other subsystems.
void InstallFreeInputHooks();
// "文章(&S)": the paragraph-text tool, refused at the per-sheet text limit.
void BeginFreeTextTool();
// "画像から切取り" (mode 1) and "画像の一部を切抜く" (mode 2): the next
// outline drawn over an image clips it; the main window's tool bars and
// the parts box rest until the mode ends.
void EnterImageClipMode(int mode);
// The font dialog from the drawing-tool palette and the main window's
// shortcut: at first below the main window's bar at the right edge, later
// where the user left it.
void ShowFontPalette();
}  // namespace app
