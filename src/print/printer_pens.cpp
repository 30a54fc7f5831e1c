#include "print/printer_pens.h"

#include "model/element_store.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"

#include <cmath>

namespace printrender {

namespace {
constexpr int32_t kBasic[16] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
                                0x808080, 0xC0C0C0, 0x000080, 0x008080, 0x008000, 0x808040, 0x800000, 0x800080};
constexpr int32_t kPen0 = 30000000;
bool FixedPen(int32_t code) { return code > kPen0 && code <= kPen0 + 8; }
}  // namespace

bool PrintPenColour(int32_t code, int32_t& rgb) {
  const app::EnvironmentSettings& p = app::Environment;
  switch (p.FMPCM) {
    case 0:
      rgb = FixedPen(code) ? app::Live.FixedPenColor[code - kPen0] : code;
      return true;
    case 1:
      rgb = 0;
      return true;
    case 2:
      if (FixedPen(code)) {
        rgb = p.FPPC[static_cast<size_t>(15 + (code - kPen0))];
        return true;
      }
      for (int i = 0; i < 16; ++i)
        if (code == kBasic[i]) {
          rgb = p.FPPC[static_cast<size_t>(i)];
          return true;
        }
      rgb = code;
      return true;
    default:
      return false;
  }
}

void SetPrinterPenColor(int32_t code) {
  gdi::Canvas* c = parts::TargetCanvases.Printer;
  int32_t rgb = 0;
  if (c && PrintPenColour(code, rgb)) c->SetPenColor(static_cast<gdi::ColorRef>(rgb) & 0xFFFFFFu);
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
  const double up = std::ceil(px);
  if (!(up >= 1)) return 1;
  return up > 100000 ? 100000 : static_cast<int>(up);
}

void SetPrinterPenWidth(int code) {
  if (gdi::Canvas* c = parts::TargetCanvases.Printer) c->SetPenWidth(PrinterPenPixels(code));
}

}  // namespace printrender
