#pragma once
// Column widths and row heights of the table being edited: one row's
// height, the common size of the selected columns or rows for the size
// dialog and its setting, and hidden (zero-size) columns and rows shown
// again next to the selection. Widths are shown in units of 257 sheet
// units, heights in units of 45.
namespace tables {

// Row `row` of the table of `element` becomes `height` high; the rows below
// and the element's bottom move with it.
void SetTableRowHeight(int surface, int element, int row, int height);
// mode 3 columns, 4 rows: the common size in the user's units, 99999999
// when the selected ones differ.
double SelectedTableSize(int surface, int mode);
// Every selected column (mode 3) or row (4) becomes `size` sheet units; one
// undo step.
void ResizeSelectedTable(int surface, int mode, int size);
void ShowHiddenColumns(int surface);
void ShowHiddenRows(int surface);
// Moves column edge `edge` (kind 0) or row edge (kind 1) by `delta` sheet
// units; an edge pushed onto the one before hides that column or row.
// With whole columns (rows) selected every selected one takes the new size.
void ResizeByHeaderDrag(int surface, int kind, int edge, int delta);

}  // namespace tables
