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

// The printer pen colour for an element colour word under the option
// "FREE MODEの印刷色" (app::Environment.FMPCM: 0 as on the screen, 1 all
// black, 2 the print colours FPPC: 0..15 for the basic colours, 16..23
// for PEN1..PEN8).
// Returns false when the option leaves the pen as it is (an unknown mode).
bool PrintPenColour(int32_t code, int32_t& rgb);
// Sets the printer canvas's pen colour by that rule.
void SetPrinterPenColor(int32_t code);
// Printer pen width of a LineWidthIndex: millimetres x dpi / 25.4 (times
// the print ratio of the receiving surface when the width follows it),
// rounded up, at least 1.
int PrinterPenPixels(int code);
void SetPrinterPenWidth(int code);

}  // namespace printrender
