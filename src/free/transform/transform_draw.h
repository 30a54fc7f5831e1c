#pragma once
// The screen side of a transform: erasing an element before it changes and
// drawing it after, on the sheet window and in the overview.
namespace freetransform {

void DrawElement(int s, int i, int mode, int flag);
// The overview: erase (mode 0) or draw (mode 1) the element as it is now.
void OverviewElement(int s, int i, int mode);
// The usual erase of a selected element: with one element selected its
// selection marks go first, then the figure is painted over.
void EraseSelected(int s, int i, bool single);
// The usual redraw: the single-selection look with one element selected,
// else red.
void DrawSelected(int s, int i, bool single);
void RepaintWindow(int s);

}  // namespace freetransform
