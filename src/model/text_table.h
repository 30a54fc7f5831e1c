#pragma once
// Texts of the paragraph elements: slots 0 .. 5,000, one column per work
// surface (1-4) and one for the paste buffer (5).
#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace freedata {

constexpr int LastTextSlot = 5000;
constexpr int kTextColumns = 5;

struct Texts {
  // [slot][column 1..5] stored as [slot][column - 1].
  std::vector<std::array<std::string, kTextColumns>> text;
  std::vector<std::array<unsigned char, kTextColumns>> used;
  std::array<int, kTextColumns + 1> UsedCount{};  // highest text slot in use, by column
  int LastUsableSlot = LastTextSlot;

  std::string& At(int slot, int column) {
    assert(slot >= 0 && slot <= LastTextSlot && column >= 1 && column <= kTextColumns);
    return text[static_cast<size_t>(slot)][static_cast<size_t>(column - 1)];
  }
  unsigned char& Used(int slot, int column) {
    assert(slot >= 0 && slot <= LastTextSlot && column >= 1 && column <= kTextColumns);
    return used[static_cast<size_t>(slot)][static_cast<size_t>(column - 1)];
  }
  // The highest slot of `column` from 1 to `last` (at most LastTextSlot)
  // whose text is in use, or 0.
  int HighestUsedSlot(int column, int last) const;
};

inline Texts TextTable;

void InitTextTable();

}  // namespace freedata
