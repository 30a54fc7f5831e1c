#pragma once
// The construction rubber band: the figure the current drawing tool would
// make if the mouse were clicked now, drawn in XOR on a sheet window so
// that the same call again erases it. Arguments are sheet units, the
// moving point first and the anchor last. Besides drawing it leaves what
// the commit of the figure takes over (free/feedback/feedback_state.h:
// the constrained pointer in Work[2], derived points in FigurePoints 3 and
// 4, ConstructionResult, the arc angles and the cylinder's side).
namespace freefeedback {

void DrawConstructionRubberBand(int surface, int mouseX, int mouseY, int anchorX, int anchorY);

// The same routine without drawing and without touching the pens: the
// click that ends a figure takes its geometry from here after the one
// erase of the band on the screen, so it stores exactly what was shown.
void EvaluateConstructionRubberBand(int surface, int mouseX, int mouseY, int anchorX, int anchorY);

}  // namespace freefeedback
