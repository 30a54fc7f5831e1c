#pragma once
// The coordination chart command and the chart panel of the sheet windows.

namespace generators {

// Builds (on an empty sheet) or re-edits the chart of CurrentSurface: the
// table dialog, the paper and layers, the drawing, the finish.
void MakeOcrChart();
// The sheet window's chart panel: mode 0 the re-edit button, mode 1 the
// confirmation of a print range with the printer set-up beside it.
void ShowOcrPanel(int surface, int mode);
// The panel's first button outside a print-range setting: re-edit.
void HandleOcrPanelButton(int surface);
// The sheet is empty as far as a new chart is concerned: no live element
// (row 0, the print range, is not looked at), no part, no block text.
bool SheetEmptyForChart(int surface);

// Installs the panel button and the printer button.
// Runs before the print-range confirmation wraps the panel button.
void InstallCoordinationChartHooks();

}  // namespace generators
