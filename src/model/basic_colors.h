#pragma once
// The 16 basic colours (BasicColor index 0..15) and their colour values.
#include <cstdint>

namespace exchange {

// Index 0..15 to its colour value (COLORREF); any other index gives black.
uint32_t ColorIndexToRGB(int index);
// The exact inverse on the 16 values; 16 for every other colour.
int RGBToColorIndex(uint32_t color);

}  // namespace exchange
