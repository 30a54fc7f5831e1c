#pragma once
namespace app {
// The table editing: the sheet windows' table entries, the in-place editor
// on their memo, the popups, cursors and the size dialog.
void InstallTableHooks();
}  // namespace app
