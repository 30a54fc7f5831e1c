#pragma once
// What the feedback calls of subsystems that are not part of this build
// yet: the dimension painter (arrow heads, balloons and dimension values)
// and the rubber band of the dimension tool. Empty members draw nothing;
// the subsystem sets them when it registers itself.
#include <functional>

namespace freefeedback {

// The fourteen arguments of the dimension painter, in its order.
struct DimensionPaintArgs {
  int device = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int arrowEnds = 0, shapeCode = 0, arrowLength = 0, arrowAngle = 0;
  int format = 0, dimensionKind = 0, value = 0, textPosition = 0, textFlag = 0;
};

struct FeedbackHooks {
  std::function<void(const DimensionPaintArgs&)> PaintDimension;
  // (surface, moving x, moving y, anchor x, anchor y) in sheet units.
  std::function<void(int surface, int mouseX, int mouseY, int anchorX, int anchorY)> DrawDimensionRubberBand;
};

inline FeedbackHooks Hooks;

// The painter with the text flag 0.
inline void PaintDimensionPlain(DimensionPaintArgs a) {
  a.textFlag = 0;
  if (Hooks.PaintDimension) Hooks.PaintDimension(a);
}
inline void PaintDimension(const DimensionPaintArgs& a) {
  if (Hooks.PaintDimension) Hooks.PaintDimension(a);
}

}  // namespace freefeedback
