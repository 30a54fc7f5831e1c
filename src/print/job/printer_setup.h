#pragma once
// Printer measurement, the paper settings of a window and the print ratio
// box's rule.
#include <string>

#include "platform/print_job.h"

namespace printjob {

// Printer pixels per 10,000 sheet units from the printer's resolutions:
// both scales take the smaller resolution (a 1200 x 600 dpi printer gives
// 1968.5 twice), so the page stays square.
double ScaleOfResolution(int dpiX, int dpiY);
// Sets the printer scale (both directions; a scale of 0 means "not
// measured" to the paper outline) and the printer dpi.
void MeasurePrinter(int dpiX, int dpiY);

// The ratio of a text of the ratio box: no integer gives 100, 0 gives 100,
// below 1 gives 1; above 500 is kept.
int RatioOfText(const std::string& text);
// The box's change handler for window s: erases the paper outline, sets the
// ratio, redraws the sheet and the outline. Returns the ratio to show.
int ChangePrintRatio(int s, const std::string& text);
// The up-down: the ratio one step up or down, kept within 10 .. 500.
int StepPrintRatio(int ratio, int step);

// The window's paper settings as a job's, and back from a job after a
// dialog (the printer name cut to what a sheet keeps).
plat::JobSettings JobSettingsOf(int s);
void StoreJobSettings(int s, const plat::JobSettings& settings);
// The printer name a sheet keeps: at most 31 bytes, cut at a character.
std::string KeptPrinterName(const std::string& cp932);

}  // namespace printjob
