#pragma once
// Counters and defaults of the table model that exist before any table.
#include <array>

namespace tables {

// One selection range of the current table: first and last column and row, inclusive.
struct CellRange {
  int FirstColumn = 0, LastColumn = 0, FirstRow = 0, LastRow = 0;
};
constexpr int kMaxCellRanges = 100;

struct TableState {
  int NextTableIndex = 0;
  int CurrentTable = -1;  // none
  int TableMode = 0;      // idle
  int DefaultColumnWidth = 2400;  // sheet units
  int DefaultRowHeight = 600;
  // The selected ranges of the current table (RangeCount of them, at most 100).
  int RangeCount = 0;
  std::array<CellRange, kMaxCellRanges> Ranges{};
};

inline TableState Tables;

}  // namespace tables
