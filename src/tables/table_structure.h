#pragma once
// Inserting blank cells, columns or rows in front of range 0 of the table
// being edited, and deleting the cells of range 0 and closing the gap. The
// direction comes from Tables.TableMouseState (4 columns, 11 rows), the
// band of moving cells from the mode: 0 the header command (rows or columns
// 0 to the range's last), 1 and 2 the range's own rows or columns (shift
// right or down), 3 and 4 whole columns or rows. Formulas keep naming the
// same cells; a reference to a deleted cell becomes "ERROR".
#include <cstdint>

namespace tables {

void InsertTableCells(int surface, int mode);
void DeleteTableCells(int surface, int mode);

// The cells ((rows + 1) x (columns + 1)) of the tables of a sheet but `table`.
int64_t SheetCellsWithout(int surface, int table);

}  // namespace tables
