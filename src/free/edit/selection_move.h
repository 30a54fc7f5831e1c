#pragma once
// The drop of a selection move: every selected element of the move's source
// window is moved or copied by the offset between the point the move began
// at and the drop point, within the window or into another window, with its
// groups, tables, texts and images, and one undo step.
namespace freeedit {

// x, y: the drop in window pixels of surface `w` (the move's target),
// already snapped by the caller. The copy modes decide between a move and a
// copy. Refuses as a whole (with a message, nothing changed) when the
// copies or transfers do not fit the target window.
void MoveCopySelection(int w, int x, int y);

// Takes the vertex run of element e off the screen (a curve run by painting
// its area in the background colour).
void RedrawElementRun(int w, int e, int skipPlainRuns);

}  // namespace freeedit
