/*
 * Turns an element's colour and width codes into the pen of the printer canvas, and does nothing
 * when there is no canvas. Widths go from code to millimetres to pixels at PrinterDpi. When widths
 * follow the print ratio, ReceivingSurface must already name the surface being printed.
 */
#include "print/printer_pens.h"

#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "print/print_pen_colour.h"

#include <cmath>

namespace printrender {

void SetPrinterPenColor(int32_t code) {
  gdi::Canvas* c = parts::TargetCanvases.Printer;
  gdi::ColorRef rgb = 0;
  if (c && FreePrintPenColour(code, rgb)) c->SetPenColor(rgb);
}

int PrinterPenPixels(int code) {
  static constexpr double kMm[20] = {0,    0.05, 0.08, 0.10, 0.13, 0.15, 0.18, 0.20, 0.25, 0.30,
                                     0.35, 0.40, 0.45, 0.50, 0.55, 0.60, 0.65, 0.70, 0.80, 0.90};
  const double mm = code <= 0 ? 0.0 : code < 20 ? kMm[code] : 1.0 + (code - 20) * 0.1;
  double px = mm * PrintPens.PrinterDpi / 25.4;
  if (app::Live.PrintWidthFollowsRatio) {
    const int s = freedata::FreeDataStore.ReceivingSurface;
    const int ratio = sheets::ValidSurface(s) ? sheets::Doc(s).PrintRatio : 100;
    px = mm * ratio * PrintPens.PrinterDpi / 100 / 25.4;
  }
  // Rounds up: code 8, 0.25 mm, is 5.9 pixels at 600 dpi and becomes 6.
  const double up = std::ceil(px);
  // Written as a negation so that a NaN also ends as 1 pixel.
  if (!(up >= 1)) return 1;
  return up > 100000 ? 100000 : static_cast<int>(up);
}

void SetPrinterPenWidth(int code) {
  if (gdi::Canvas* c = parts::TargetCanvases.Printer) c->SetPenWidth(PrinterPenPixels(code));
}

}  // namespace printrender
