#pragma once
// Dropping a dragged block of cells: moved (0) or copied (1) to the
// destination, or repeated beside itself along its rows (2 series, 3
// copies) or down its columns (4 series, 5 copies). The source is
// Edit.DropSourceRange. Copies take merge keys of their own; a drop that
// would hand out keys past 9999 is refused before anything changes.
namespace tables {

// false when refused (nothing changed).
bool DropCellBlock(int surface, int mode, int firstColumn, int lastColumn, int firstRow, int lastRow);

// A merged area crossing the border of the rectangle.
bool MergedAreaCut(int surface, int firstColumn, int lastColumn, int firstRow, int lastRow);

}  // namespace tables
