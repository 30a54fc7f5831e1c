#pragma once
// The selection measure of a surface and the small painting services of a
// selection: corner marks of a box, the selection area and any pixel
// rectangle painted in the sheet background colour.
#include <cstdint>

#include "model/element_store.h"
#include "platform/canvas.h"
#include "model/free_mode_state.h"

namespace freeedit {

// Group selectors of SelectionBounds.
constexpr int kElementsOnly = 9999;
constexpr int kElementsAndGroupBoxes = 99999;

// Measures the selection of slot s (1 .. 6) into Edit.SelectionBox,
// Free.SelectedCount and the slot's CurrentElement; with a selector other
// than the two above also marks the members of that group family with
// state 2. A slot above 6 changes nothing. Elements before from are not
// looked at (a caller that knows none of them is selected).
void SelectionBounds(int s, int groupSelector, int from = 1);
// The box of the selection of surface s (sheet units) into the four
// values; false when nothing is selected.
bool SelectionBox(int s, int& minX, int& minY, int& maxX, int& maxY);

// Merges the extent of one element into a box.
void AddElementExtent(const freedata::FreeDataElement& e, freeinput::MeasureBox& box);
// Merges the outline of the closed-region fill whose head is element `head`
// of slot s: the points of the records that follow the head, whether or not
// they are selected themselves.
void AddRegionOutlineExtent(int s, int head, freeinput::MeasureBox& box);

// Toggles the four corner marks of the box (x1, y1), (x2, y2), (x3, y3);
// the fourth corner is x1 + x2 - x3, y1 + y2 - y3.
void DrawBoxCornerMarks(int s, int x1, int y1, int x2, int y2, int x3, int y3);

// The canvas of sheet window s (1 .. 4) with pen and brush in the sheet
// background colour, copy mode, solid pen and the given brush style; null
// for other surfaces.
gdi::Canvas* BackgroundCanvas(int s, gdi::BrushStyle brush);

// Paints Edit.SelectionBox, widened by one block and a pixel, in the sheet
// background colour (Free Mode only).
void EraseSelectionBox(int s);

// Paints the pixel rectangle in the sheet background colour (Free Mode only).
void FillWindowRect(int s, int x1, int y1, int x2, int y2);
// The same for the window rectangle of a world box widened by `widen` units.
void FillWindowRectOfBox(int s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int widen);

}  // namespace freeedit
