/*
 * Converts between indices 0 to 15 and colour values through one table, indexed directly one way
 * and searched in order the other way.
 */
#include "model/basic_colors.h"

namespace exchange {
namespace {
// The low byte is red, so index 1, 0xFF0000, is blue.
constexpr uint32_t kBasic[16] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
                                 0x808080, 0xC0C0C0, 0x000080, 0x008080, 0x008000, 0x808040, 0x800000, 0x800080};
}

uint32_t ColorIndexToRGB(int index) { return index >= 0 && index < 16 ? kBasic[index] : 0; }

int RGBToColorIndex(uint32_t color) {
  for (int k = 0; k < 16; ++k)
    if (kBasic[k] == color) return k;
  return 16;
}

}  // namespace exchange
