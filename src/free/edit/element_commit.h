#pragma once
// Storing a newly drawn figure as an element of a sheet window, and the end
// of the main window's image-processing mode.
namespace freeedit {

// Stores one new element of kind k on surface s (1 .. 4) with the current
// drawing settings, selected, with its undo record; draws it as the picked
// element and updates the overview and the toolbar. Returns true when it
// was stored; refused input and a full sheet store nothing and say nothing.
bool CommitFreeElement(int s, int k, int x1, int y1, int x2, int y2, int w4, int w5, int w6, int w7);

// Ends "画像から切取り" / "画像の一部を切抜く": deletes the source image of the
// clip and, with repaint 1, repaints the window.
void CancelImageProcessing(int s, int repaint);

}  // namespace freeedit
