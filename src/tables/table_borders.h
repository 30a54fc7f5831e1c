#pragma once
// One cell of a table element on a printed or exported output: its paint
// (or the paint of the merged area it anchors) or its six border lines.
// Every table output (printer, print view, DXF, metafile, PDF) calls this
// for both jobs; the primitives of target_primitives.h do the device work.
namespace tables {

// mode 0: the border lines of the cell; mode 1: its paint over the cell
// and `extraColumns` x `extraRows` further cells. target: 6 printer,
// 7 print view, 9 DXF, 10 metafile, 11 PDF; any other mode or target draws
// nothing. window: the store slot of the table element `element` (and the
// print ratio's window on 6 and 7). A cell outside the table draws nothing.
void DrawTableBorders(int mode, int target, int window, int element, int table, int column, int row,
                      int extraColumns, int extraRows);

}  // namespace tables
