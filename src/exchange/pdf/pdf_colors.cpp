/*
 * Maps stored element colours to the colours written on the page. PdfOutputColor reads an
 * element's colour and applies the FMPCM setting; its result is either black or has gone through
 * PdfResolveColor.
 */
#include "exchange/pdf/pdf_colors.h"

#include "model/element_store.h"
#include "model/environment.h"
#include "model/live_settings.h"

namespace pdf {
namespace {

constexpr int32_t kPenBase = 30000000;
// The stored values of the 16 basic colours, in palette order (basic
// colour 13 as elements store it: red 64, green 128, blue 128).
constexpr int32_t kPalette[16] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
                                  0x808080, 0xC0C0C0, 0x000080, 0x008080, 0x008000, 0x808040, 0x800000, 0x800080};

}  // namespace

int32_t PdfResolveColor(int64_t c) {
  // Codes 30000001 to 30000008 read entries 1 to 8. They lie above 0xFFFFFF, so no real colour is
  // taken for a pen.
  if (c > kPenBase && c <= kPenBase + 8) return app::Live.FixedPenColor[c - kPenBase] & 0xFFFFFF;
  if (c < 0 || c > 0xFFFFFF) return 0;
  return static_cast<int32_t>(c);
}

int32_t PdfOutputColor(int surface, int index) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !st.ValidSlot(surface) || !st.ValidIndex(index)) return 0;
  const int32_t c = st.At(surface, index).Color;
  switch (app::Environment.FMPCM) {
    case 0: return PdfResolveColor(c);
    case 2:
      // The pens follow the 16 basic colours in FPPC: 30000001 takes entry 16, 30000008 entry 23.
      if (c > kPenBase && c <= kPenBase + 8) return PdfResolveColor(app::Environment.FPPC[16 + c - kPenBase - 1]);
      for (int k = 0; k < 16; ++k)
        if (kPalette[k] == c) return PdfResolveColor(app::Environment.FPPC[static_cast<size_t>(k)]);
      return PdfResolveColor(c);
    default: return 0;
  }
}

}  // namespace pdf
