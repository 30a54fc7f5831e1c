#pragma once
// The per-cell routines of the hatching and cell-shape layers, on any
// output target (a merged area is passed as extra columns and rows).
namespace tables {

void DrawCellHatching(int surface, int target, int element, int table, int column, int row, int extraColumns,
                      int extraRows);
void DrawCellShape(int surface, int target, int element, int table, int column, int row, int extraColumns,
                   int extraRows);

}  // namespace tables
