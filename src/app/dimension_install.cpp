/*
 * Points the hook tables of five modules at the dimension code in freedims, so a dimension is
 * painted by the same function whichever module asks.
 */
#include "app/dimension_install.h"

#include "free/dims/dimension_band.h"
#include "free/dims/dimension_painter.h"
#include "free/dims/dimension_tool.h"
#include "free/feedback/feedback_hooks.h"
#include "free/geometry/geometry_hooks.h"
#include "free/ghost/ghost_hooks.h"
#include "free/input/input_hooks.h"
#include "free/render/render_hooks.h"

namespace app {

void InstallDimensionHooks() {
  // Captures nothing, so the hooks can keep it after this function returns. Every parameter is an
  // int: a swapped pair would still compile.
  auto paint = [](int device, int x1, int y1, int x2, int y2, int ends, int terminator, int length, int angle, int textStyle,
                  int kind, int value, int anchor, int anchorY) {
    freedims::PaintDimension(device, x1, y1, x2, y2, ends, terminator, length, angle, textStyle, kind, value, anchor, anchorY);
  };
  freerender::Hook.PaintDimension = paint;
  freegeom::Hook.PaintDimension = paint;
  freeghost::Hooks.PaintDimension = paint;
  // Unpacks the struct into the same positional order: shapeCode goes in as terminator, textFlag
  // as anchorY.
  freefeedback::Hooks.PaintDimension = [](const freefeedback::DimensionPaintArgs& a) {
    freedims::PaintDimension(a.device, a.x1, a.y1, a.x2, a.y2, a.arrowEnds, a.shapeCode, a.arrowLength, a.arrowAngle,
                             a.format, a.dimensionKind, a.value, a.textPosition, a.textFlag);
  };
  freefeedback::Hooks.DrawDimensionRubberBand = freedims::DrawDimensionRubberBand;
  freeinput::InHooks.DimensionTool = freedims::DimensionTool;
}

}  // namespace app
