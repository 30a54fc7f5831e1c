#pragma once
// Excel's codes for borders and colours as the table model takes them:
// the border code of a line style and weight, the table palette entry of a
// colour index, and the workbook palette that colour indexes 1 to 56 name.
#include <array>
#include <cstdint>

namespace xlsx {

// Excel line weights and styles.
inline constexpr int kWeightHairline = 1, kWeightThin = 2, kWeightMedium = -4138, kWeightThick = 4;
inline constexpr int kLineContinuous = 1, kLineDouble = -4119, kLineDot = -4118, kLineDash = -4115,
                     kLineDashDot = 4, kLineDashDotDot = 5, kLineSlantDashDot = 13, kLineNone = -4142;
inline constexpr int kColorAutomatic = -4105;

// Table border code (0 none, 1..3 solid, 4 double, 6..13 broken) of an
// Excel line style and weight.
uint8_t ExcelBorderCode(int lineStyle, int weight);

// 1..56: the table palette index of Excel colour index `colorIndex` is the
// result less one; automatic and unknown indexes give 1 (black).
uint8_t ExcelColorToPalette(int colorIndex);

// The colours (0xRRGGBB) of colour indexes 1..56 of a workbook without a
// palette of its own; entry 0 is index 1.
const std::array<uint32_t, 56>& DefaultWorkbookPalette();

}  // namespace xlsx
