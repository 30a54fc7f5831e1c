#pragma once
// Window selection: selects (mode 1) or deselects (mode 0) the Free Mode
// elements and groups of a work surface that the window spanned by
// Free.FigurePoints[1] and [2] (sheet units) catches, redraws them at once,
// keeps Free.SelectedCount and freeedit::Edit.SelectionBox, shows the
// selection's pen in the toolbar and describes a single selected element.
#include <cstdint>

#include "model/element_index.h"

namespace freeselect {

// surface 1 .. 4 (others return at once); mode 1 select, 0 deselect.
// It looks only at the rows the spatial index places where the window can
// catch them, and at the selected rows.
void WindowSelect(int surface, int mode);
// The same over every row (what the index must never change).
void WindowSelectEveryElement(int surface, int mode);

// Where the window can catch row i of surface s (sheet units): a window
// that misses the box catches nothing of the row. Rows in any state but
// normal are anywhere, since a deselecting window widens the selection box
// by the selected ones it leaves and the toolbar reads them all; the kinds
// no window catches are nowhere.
freedata::Reach WindowReach(int s, int i, int count);

// 1 when the segment (sheet units) lies inside the window or meets its
// border, else 0.
int SegmentInWindow(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t windowMinX, int64_t windowMinY,
                    int64_t windowMaxX, int64_t windowMaxY);

// How many elements of surface s are selected (state 1), for the commands
// that ask.
int SelectedElementCount(int surface);

}  // namespace freeselect
