#pragma once
// The dimension painter (arrow heads, balloons and dimension values) as the
// rubber bands call it: its fourteen arguments in one record.
#include "free/dims/dimension_painter.h"

namespace freefeedback {

// The fourteen arguments of the dimension painter, in its order.
struct DimensionPaintArgs {
  int device = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int arrowEnds = 0, shapeCode = 0, arrowLength = 0, arrowAngle = 0;
  int format = 0, dimensionKind = 0, value = 0, textPosition = 0, textFlag = 0;
};

inline void PaintDimension(const DimensionPaintArgs& a) {
  freedims::PaintDimension(a.device, a.x1, a.y1, a.x2, a.y2, a.arrowEnds, a.shapeCode, a.arrowLength, a.arrowAngle,
                           a.format, a.dimensionKind, a.value, a.textPosition, a.textFlag);
}
// The painter with the text flag 0.
inline void PaintDimensionPlain(DimensionPaintArgs a) {
  a.textFlag = 0;
  PaintDimension(a);
}

}  // namespace freefeedback
