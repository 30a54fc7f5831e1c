#pragma once
// Pen rules of everything printed: the print-colour option of Free Mode
// elements (it changes only the pen: fills, texts and tables keep their
// colours) and the pen width of a line-width code in printer pixels, which
// the part primitives use on the printer too.
#include <cstdint>

namespace printrender {

struct PrintPenSettings {
  // The smaller of the printer's two resolutions; set by the print job.
  int PrinterDpi = 600;
};

inline PrintPenSettings PrintPens;

// The print job's measurement of the printer (the smaller resolution).
inline void SetPrinterDpi(int dpi) { PrintPens.PrinterDpi = dpi > 0 ? dpi : 600; }

// Sets the printer canvas's pen colour by the print colour setting
// (FreePrintPenColour); an unknown setting leaves the pen.
void SetPrinterPenColor(int32_t code);
// Printer pen width of a LineWidthIndex: millimetres x dpi / 25.4 (times
// the print ratio of the receiving surface when the width follows it),
// rounded up, at least 1.
int PrinterPenPixels(int code);
void SetPrinterPenWidth(int code);

}  // namespace printrender
