/*
 * Maps a colour code to a pen colour by a setting read afresh on each call. When the user's own
 * table applies, the code is looked up among the basic colours first, then among the fixed pens,
 * and otherwise passes through unchanged.
 */
#include "print/print_pen_colour.h"

#include "model/environment.h"
#include "model/live_settings.h"

#include <array>

namespace printrender {

namespace {

// The basic colours in the order of the print colour table.
constexpr std::array<int32_t, 16> kBasicColours = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00,
                                                   0x00FFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000080, 0x008080,
                                                   0x008000, 0x808040, 0x800000, 0x800080};
constexpr int32_t kPen1 = 30000001, kPen8 = 30000008;

}  // namespace

bool FreePrintPenColour(int32_t code, gdi::ColorRef& out) {
  const app::EnvironmentSettings& env = app::Environment;
  switch (env.FMPCM) {
    case 0:
      // Code 30000003 reads FixedPenColor[3]; slot 0 is not used here.
      out = code >= kPen1 && code <= kPen8 ? static_cast<gdi::ColorRef>(app::Live.FixedPenColor[code - 30000000])
                                           : static_cast<gdi::ColorRef>(code);
      return true;
    case 1: out = 0; return true;
    case 2:
      for (size_t k = 0; k < kBasicColours.size(); ++k)
        if (code == kBasicColours[k]) {
          // A colour's position in kBasicColours is also its slot in FPPC, so the two orders must
          // stay matched.
          out = static_cast<gdi::ColorRef>(env.FPPC[k]);
          return true;
        }
      // The pens follow the 16 basic colours: 30000001 reads slot 16, 30000008 slot 23.
      out = code >= kPen1 && code <= kPen8 ? static_cast<gdi::ColorRef>(env.FPPC[static_cast<size_t>(code - kPen1 + 16)])
                                           : static_cast<gdi::ColorRef>(code);
      return true;
    default: return false;
  }
}

}  // namespace printrender
