#pragma once
namespace app {
// Asks whether to save a modified document of the surface and closes it
// unless the user cancels or the save fails; the outcome is CloseAllowed.
void QueryCloseDocument(int surface);
// Clears the work surface and hides its window.
void CloseDocument(int surface);
}  // namespace app
