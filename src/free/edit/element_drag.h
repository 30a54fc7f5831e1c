#pragma once
// The drag of one picked element: the press that picks it and keeps its
// working copy, the click that applies the drag (a body move or copy within
// the window or into another window, a reshape by a handle, a typed
// dimension value), and the painting services that clean the window.
namespace freeedit {

// The press on element CurrentElement[w] with the hit code of the hit test
// (1 the body, 2 and above a handle). x, y: window pixels. A paragraph text
// hit on a handle opens the text editor instead.
void BeginElementEdit(int w, int x, int y, int hitCode);

// The click that ends the drag, at window pixels (x, y) of window w (the
// window of the click). The copy modes decide between a move and a copy.
void ApplyElementDrag(int w, int x, int y);

// Paints an element's box, widened, in the sheet background colour: mode 0
// the outline, 1 filled.
void EraseElementBox(int w, int element, int mode);
// Paints away the outline of the drag ghost's box (GhostPoints A, B) after
// a character or text was dropped.
void EraseDragBox(int w, int mode);
// Keeps a dragged image under the mouse: draws it at the new place and
// repaints only what it no longer covers.
void RepaintImageDragRegion(int w, int element, int x, int y);
// The dragged picture's image taken off window w, where the pointer has
// left it: what lies under it is drawn again, and the image is drawn afresh
// when the pointer comes back.
void LiftImageDragPicture(int w);

}  // namespace freeedit
