#pragma once
// The schedule of a transformer's secondary load circuits: the table the
// grid dialog edits (columns, widths, cells) and the settings the drawn
// load list uses. One set for the program run; never saved.
#include <array>
#include <cstdint>
#include <string>

namespace generators {

constexpr int kScheduleColumns = 27;  // table columns 1..27
constexpr int kScheduleRows = 39;     // grid rows 1..39: the headings and 38 circuits
constexpr int kScheduleFlags = 64;    // per grid row 0..63

struct CircuitScheduleState {
  int CircuitRowCount = 5;     // circuits: grid rows 2 .. CircuitRowCount + 1
  int CircuitColumnCount = 0;  // table columns
  int CircuitBreakerPart = 2;  // 2 MCCB, 47 ELB
  std::array<int, kScheduleColumns + 1> CircuitColumnWidths{};  // grid pixels, [1..27]
  // [column 1..27][grid row 1..39], CP932; row 1 holds the headings.
  std::array<std::array<std::string, kScheduleRows + 1>, kScheduleColumns + 1> CircuitCells;

  int ScheduleVerticalText = 0;  // 1 vertical writing, 0 horizontal
  int ScheduleFrameWidth = 2, ScheduleRuleWidth = 2;
  int ScheduleHeadFont = 96, ScheduleBodyFont = 96;
  int ScheduleHeadSize = 5, ScheduleBodySize = 6;
  int ScheduleBodySpacing = 0;
  int CellMoveDown = 0;
  uint8_t ScheduleRowHeight = 2;   // 0 narrow .. 4 wide
  uint8_t ScheduleDoubleRule = 1;
  std::array<uint8_t, kScheduleFlags> ScheduleRowJoin{};     // 0 joined with the next row, 1 not
  std::array<uint8_t, kScheduleFlags> CircuitBreakerSwap{};  // 1 the other breaker
  std::array<uint8_t, kScheduleFlags> CircuitWhMeter{};      // 1 a WH meter

  int AboutBoxMode = 99;  // the grid dialog's mode; 99 none open
  bool LoadListJustDrawn = false;

  CircuitScheduleState() { ScheduleRowJoin.fill(1); }
};

inline CircuitScheduleState Schedule;

}  // namespace generators
