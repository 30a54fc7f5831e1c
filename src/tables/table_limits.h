#pragma once
// What a table may grow to: the sheet file keeps at most 255 columns and
// 1,048,576 cells a table (4,194,304 a sheet), word 4 of the element holds
// rows x 100000 + columns in 32 bits, and merge keys are written in four
// digits. Inserting, pasting and reading a snapshot stay inside these.
#include <cstdint>

namespace tables {

constexpr int kMaxTableColumns = 255;
constexpr int64_t kMaxCellsPerTable = int64_t{1} << 20;  // (rows + 1) x (columns + 1)
constexpr int64_t kMaxCellsPerSheet = int64_t{1} << 22;
constexpr int kMaxMergeKey = 9999;
constexpr int64_t kMaxTableEdge = 1000000000;  // sheet units from the table's corner

// rows x columns fits the limits of one table.
inline bool TableSizeAllowed(int64_t rows, int64_t columns) {
  return rows >= 1 && columns >= 1 && columns <= kMaxTableColumns && rows <= 65535 &&
         (rows + 1) * (columns + 1) <= kMaxCellsPerTable && rows * 100000 + columns <= INT32_MAX;
}

}  // namespace tables
