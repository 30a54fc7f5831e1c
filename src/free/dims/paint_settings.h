#pragma once
// Settings of the pattern dialog "パターン設定" and of the dimension tool
// (owner: dimensions, hatching and paint) that new elements take.
#include <cstdint>

namespace freedims {

struct PaintSettings {
  int32_t PatternColor = 0;             // "外枠・パターン色", a ColorCode
  int32_t PatternGroundColor = 20000000;  // "下地色"; 20000000 "無地"
  int PatternKind = 1;                  // 1 .. 25
  int PatternSpacing = 20;              // "パターン間隔", 100 = one block
  int PatternLineWidth = 1;             // "パターン線幅"
  int PatternOutline = 1;               // 1 "描く", 0 "描かない"
  int DimensionLineWidth = 1;           // LineWidthIndex of new dimensions
  int DimensionDecimals = 0;            // "小数点以下の桁数", 0 .. 3
  // The world point the dimension rubber band computed last.
  int64_t DimensionPointX = 0, DimensionPointY = 0;
};

inline PaintSettings Paint;

// The pattern code of hatched elements: kind + spacing x 100 + line width
// x 10,000 + outline flag x 1,000,000.
inline int32_t PatternCode(const PaintSettings& p) {
  return p.PatternKind + p.PatternSpacing * 100 + p.PatternLineWidth * 10000 + p.PatternOutline * 1000000;
}

}  // namespace freedims

namespace freedims {

// The drawing-wide dimension style of the palette's page "寸法線", read by
// every painter of dimensions and kept with each sheet.
struct DimensionStyle {
  int EndStyle = 0;        // 0 .. 3
  int ArrowLength = 480;   // sheet units
  int ArrowAngle = 15;     // degrees
  int TextHeight = 480;    // sheet units
  int TextWidth = 240;     // sheet units
  int FontCode = 96;
  int Italic = 1;
  int TextColor = 0;       // BasicColor index
  int RadiusMode = 1;      // 1 radius, 0 diameter
  uint8_t ToolOption = 1;
};

inline DimensionStyle Dimension;

}  // namespace freedims
