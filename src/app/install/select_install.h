#pragma once
// The window side of the hit test, the window selection, the element
// description and the toolbar readout: the sheet windows' status panels and
// value entry boxes, the main window's editing commands and pen combos.
namespace app {

void InstallSelectHooks();

// The main window's "すべて選択": every element of the current sheet that
// the window (0, 0) .. (1000000, 1000000) catches.
void SelectAllClick();

// The main window's editing commands for a selection: delete, cut, copy,
// the clipboard copy and the copy modes (and their tool buttons with
// withCopyButtons).
void EnableEditCommands(bool withCopyButtons);

}  // namespace app
