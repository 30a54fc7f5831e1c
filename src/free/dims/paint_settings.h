#pragma once
// Settings of the dimension tool (owner: dimensions, hatching and paint)
// that new elements take; the hatch pattern defaults are
// free/paint/pattern_settings.h.
#include <cstdint>

namespace freedims {

struct PaintSettings {
  int DimensionLineWidth = 1;           // LineWidthIndex of new dimensions
  int DimensionDecimals = 0;            // "小数点以下の桁数", 0 .. 3
  // The world point the dimension rubber band computed last.
  int64_t DimensionPointX = 0, DimensionPointY = 0;
};

inline PaintSettings Paint;

}  // namespace freedims

namespace freedims {

// The dimension settings of the palette's page "寸法線" that are taken when
// a dimension is stored; the ones read each time a dimension is drawn are
// kept with the sheet (free/dims/dimension_settings.h).
struct DimensionStyle {
  int RadiusMode = 1;     // 1 radius "Ｒ", 0 diameter "φ"
  int BoxEdgeChoice = 1;  // 1 boxes snap on their left and right edges, 0 top and bottom
};

inline DimensionStyle Dimension;

}  // namespace freedims
