/*
 * Translates Excel's border and colour numbers through small lookup tables; the functions share no
 * state, and an input they do not know gives a fixed value, 0 for borders and 1 for colours,
 * instead of an error.
 */
#include "exchange/xlsx/excel_codes.h"

namespace xlsx {

uint8_t ExcelBorderCode(int lineStyle, int weight) {
  // Columns: hairline, thin, medium, thick.
  int column = -1;
  switch (weight) {
    case kWeightHairline: column = 0; break;
    case kWeightThin: column = 1; break;
    case kWeightMedium: column = 2; break;
    case kWeightThick: column = 3; break;
    default: return 0;
  }
  // The weight is resolved before the style, so an unknown weight gives 0 even for a double line,
  // and column is 0 to 3 here. Hairline and thin share a code in each row; a medium dash gives
  // kDash[2], 10.
  static constexpr uint8_t kContinuous[4] = {1, 1, 2, 3}, kDot[4] = {6, 6, 7, 8}, kDash[4] = {9, 9, 10, 11};
  switch (lineStyle) {
    case kLineContinuous: return kContinuous[column];
    case kLineDouble: return 4;
    case kLineDot: return kDot[column];
    case kLineDash: return kDash[column];
    case kLineDashDot:
    case kLineSlantDashDot: return 12;
    case kLineDashDotDot: return 13;
    default: return 0;
  }
}

uint8_t ExcelColorToPalette(int colorIndex) {
  // Index 20 gives 44 and index 33 gives kHigh[0], 30; kColorAutomatic is negative, misses every
  // range and ends at 1.
  static constexpr uint8_t kFirst[17] = {40, 1, 40, 17, 28, 14, 27, 25, 29, 9, 12, 6, 11, 23, 13, 32, 16};
  static constexpr uint8_t kHigh[24] = {30, 37, 36, 35, 38, 33, 39, 34, 22, 21, 19, 26,
                                        18, 10, 15, 24, 5,  20, 4,  3,  2,  31, 7,  8};
  if (colorIndex >= 0 && colorIndex <= 16) return kFirst[colorIndex];
  if (colorIndex >= 17 && colorIndex <= 32) return static_cast<uint8_t>(colorIndex + 24);
  if (colorIndex >= 33 && colorIndex <= 56) return kHigh[colorIndex - 33];
  return 1;
}

const std::array<uint32_t, 56>& DefaultWorkbookPalette() {
  // Entry 2, 0xFF0000, is colour index 3.
  static const std::array<uint32_t, 56> kPalette{
      0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
      0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
      0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
      0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
      0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
      0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
  return kPalette;
}

}  // namespace xlsx
