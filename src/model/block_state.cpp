/*
 * Measures how far a surface's content reaches by scanning its whole grid and its block text, then
 * stores the result in the shared block state.
 */
#include "model/block_state.h"

#include "model/block_grid.h"

#include <algorithm>

namespace block {

// Column, row and level are separate maxima, so parts at (5,2) and (1,9) give column 5, row 9. An
// empty surface gives zeros, just like one whose only part is in cell (0,0) of level 0.
void FindUsedBlockExtent(int s) {
  if (!ValidSurface(s)) return;
  BlockExtent e;
  Grid& g = BlockGrid();
  for (int level = 0; level < kLevels; ++level)
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col)
        if (g.Cell(s, level, col, row).Part != 0) {
          e.Column = std::max(e.Column, col);
          e.Row = std::max(e.Row, row);
          e.Level = std::max(e.Level, level);
        }
  // Text widens the column and row only; it belongs to no level.
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      const CellText& t = g.Text(s, col, row);
      if (std::any_of(t.begin(), t.end(), [](char c) { return c != ' '; })) {
        e.Column = std::max(e.Column, col);
        e.Row = std::max(e.Row, row);
      }
    }
  UsedExtent(s) = e;
}

}  // namespace block
