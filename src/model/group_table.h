#pragma once
// Groups of Free Mode elements: per work surface, groups 1 .. 4,999 of
// TPdata records. Entry 0 is the empty record every group starts from.
#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace freedata {

constexpr int GroupLimit = 5000;

struct TPdata {
  int MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // group box
  int CornerX = 0, CornerY = 0;
  int State = 0;
  std::string Chain;  // group number and nested group numbers, three digits each
  bool operator==(const TPdata&) const = default;
};

struct Groups {
  // [group 0..GroupLimit][surface 1..4] stored as [group][surface - 1].
  std::vector<std::array<TPdata, 4>> entries;
  // Per surface 1..4 ([0] unused): the highest group number in use.
  std::array<int, 5> HighestGroupNumber{};
  bool Allocated() const { return !entries.empty(); }
  TPdata& At(int group, int surface) {
    assert(group >= 0 && group <= GroupLimit && surface >= 1 && surface <= 4 && Allocated());
    return entries[static_cast<size_t>(group)][static_cast<size_t>(surface - 1)];
  }
};

inline Groups GroupTable;

void AllocateGroupTable();
void FreeGroupTable();

}  // namespace freedata
