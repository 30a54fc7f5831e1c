#pragma once
// Drawing elements lying in a table whose objects move with it (units digit
// 1 of its options word): after a column (direction 0) or row (direction 1)
// changed size, the elements inside the rectangle recorded at the press
// (Free.FigurePoints[1] and [2]: from the changed edge to the table's far
// corner) are moved by Edit.TableResizeDelta, which then becomes 0.
namespace tables {

void MoveObjectsWithTable(int surface, int element, int direction);

// The rectangle MoveObjectsWithTable takes: from column edge `edge`
// (kind 0) or row edge `edge` (kind 1) of the edited table to its far
// corner, in sheet units.
void RecordObjectsWindow(int surface, int kind, int edge);

// True when the options word of the table element says its objects move
// with it.
bool ObjectsMoveWithTable(int surface, int element);

}  // namespace tables
