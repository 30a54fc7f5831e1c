#pragma once
// What the windows show of a sheet the file readers have just read: the
// overview, the layer window, the chart panel, the main window's controls
// and the grounding-wire button (files::Hook.ShowReadSheet).
namespace files {

void ShowReadSheet(int surface);
// Window 1's grounding-wire button follows the sheet's grounding-wire state.
void ShowGroundingWireButton();

}  // namespace files
