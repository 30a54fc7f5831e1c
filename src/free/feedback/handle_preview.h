#pragma once
// The handle-drag preview: the outline the picked element of a sheet
// window would take if the dragged handle were dropped at the mouse point
// (window pixels), drawn in XOR so that the same call again erases it. It
// also leaves the reshaped geometry for the reshape that the click applies
// (free/edit/reshape_input.h names what it leaves where).
namespace freefeedback {

void DrawHandleDragPreview(int surface, int x, int y);

// The same routine without drawing and without touching the pens: what
// the preview at (x, y) leaves for the reshape.
void EvaluateHandleDragPreview(int surface, int x, int y);

}  // namespace freefeedback
