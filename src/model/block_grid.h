#pragma once
// The Block Mode grid of every work surface: 161 x 113 cells of five levels
// (levels 0-3 parts, level 4 the colour and width overrides) and the block
// text of 15 CP932 bytes per cell (three lines of five).
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace block {

constexpr int LastBlockColumn = 160;
constexpr int LastBlockRow = 112;
constexpr int kColumns = LastBlockColumn + 1;  // 161
constexpr int kRows = LastBlockRow + 1;        // 113
constexpr int PartLevelCount = 4;
constexpr int kLevels = PartLevelCount + 1;    // 5
constexpr int BlockPitch = 1200;               // sheet units per block
constexpr int kTextBytes = 15;
constexpr int kSurfaces = 4;

struct BlockCell {
  uint16_t Part = 0;           // part number, 0 empty
  uint8_t OrientationCode = 0; // 0..7; on level 4 the width override
  uint8_t OffsetCode = 0;      // 0..24; on level 4 the colour override
  bool operator==(const BlockCell&) const = default;
};

using CellText = std::array<char, kTextBytes>;

inline bool ValidCell(int col, int row) { return col >= 0 && col <= LastBlockColumn && row >= 0 && row <= LastBlockRow; }
inline bool ValidSurface(int s) { return s >= 1 && s <= kSurfaces; }

struct Grid {
  // [surface 0..4][level][row][column]; surface 0 is unused.
  std::array<std::array<std::array<std::array<BlockCell, kColumns>, kRows>, kLevels>, kSurfaces + 1> cells;
  std::array<std::array<std::array<CellText, kColumns>, kRows>, kSurfaces + 1> text;

  BlockCell& Cell(int surface, int level, int col, int row) {
    assert(ValidSurface(surface) && level >= 0 && level < kLevels && ValidCell(col, row));
    return cells[surface][level][row][col];
  }
  CellText& Text(int surface, int col, int row) {
    assert(ValidSurface(surface) && ValidCell(col, row));
    return text[surface][row][col];
  }
  // Part levels and overrides of the surface become 0; block text blanks.
  void ClearSurface(int surface) {
    assert(ValidSurface(surface));
    for (auto& level : cells[surface])
      for (auto& row : level) row.fill(BlockCell{});
    for (auto& row : text[surface])
      for (auto& t : row) t.fill(' ');
  }
};

// Static storage, initialised at start-up (blank text everywhere).
Grid& BlockGrid();

// Block-text region buffer of block move and copy: one surface's worth.
using TextRegionBuffer = std::array<std::array<CellText, kColumns>, kRows>;
TextRegionBuffer& BlockTextRegionBuffer();

void InitBlockGrids();

}  // namespace block
