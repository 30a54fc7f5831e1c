#pragma once
// Read-only questions about the cells of a table that drawing needs: the
// four merge-key searches, the merged extent of a cell, the number test
// of the standard alignment and the text gaps a table element chooses.
#include "model/table_model.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tables {

constexpr int kNoMergeRow = 100000;  // "none" of the first-row/column searches

// First row 0..rows-1 whose cell (column, r) carries key; kNoMergeRow when none.
int FindFirstRowWithMergeKey(const Table& t, int column, uint16_t key);
// Last such row, searching upward; 0 when none.
int FindLastRowWithMergeKey(const Table& t, int column, uint16_t key);
int FindFirstColumnWithMergeKey(const Table& t, int row, uint16_t key);
int FindLastColumnWithMergeKey(const Table& t, int row, uint16_t key);

// True when a cell of `row` in columns first..last (inclusive) is merged;
// false when last < first.
bool RowSpanHasMergedCell(const Table& t, int row, int first, int last);
// The same down one column.
bool ColumnSpanHasMergedCell(const Table& t, int column, int first, int last);

// The name of a cell in formulas: column letters (A..Z, then AA..ZZ) and
// the row counted from 1.
std::string ColumnLetters(int column);
std::string CellReferenceName(int column, int row);

// The merged area a cell belongs to, as extra columns and rows, and whether
// the cell is the area's anchor (its top-left cell). An unmerged cell is its
// own anchor with no extra columns or rows.
struct MergeExtent {
  int extraColumns = 0, extraRows = 0;
  bool anchor = true;
};
MergeExtent MergedExtentOf(const Table& t, int column, int row);

// True when the whole text reads as a decimal number: leading blanks, an
// optional sign, digits with an optional point, an optional exponent.
bool IsNumberText(std::string_view text);

// The sheet units between a cell's ruled lines and its text that the table
// element's word 6 chooses: its thousands digit beside left- and
// right-aligned texts (x), its ten-thousands digit above and below (y);
// 1 narrow (20), 2 wide (100), anything else normal (50). Each table is
// drawn with its own.
struct TextGaps {
  int x = 50, y = 50;
};
TextGaps TableTextGaps(int32_t word6);

}  // namespace tables
