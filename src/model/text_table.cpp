#include "model/text_table.h"

#include <algorithm>

namespace freedata {

namespace {

// The slots looked at together: their used bytes of every column, read as
// one run, are all zero on most of a sheet's slots.
constexpr int kChunkSlots = 256;
static_assert(sizeof(std::array<unsigned char, kTextColumns>) == kTextColumns);

}  // namespace

int Texts::HighestUsedSlot(int column, int last) const {
  last = std::min({last, LastTextSlot, static_cast<int>(used.size()) - 1});
  if (column < 1 || column > kTextColumns || last < 1) return 0;
  // The used bytes lie slot by slot, a byte per column.
  const unsigned char* bytes = used.front().data();
  for (int top = last; top >= 1; top -= kChunkSlots) {
    const int low = std::max(1, top - kChunkSlots + 1);
    const unsigned char* run = bytes + static_cast<size_t>(low) * kTextColumns;
    unsigned char any = 0;
    for (size_t k = 0, n = static_cast<size_t>(top - low + 1) * kTextColumns; k < n; ++k) any |= run[k];
    if (!any) continue;
    for (int t = top; t >= low; --t)
      if (used[static_cast<size_t>(t)][static_cast<size_t>(column - 1)] != 0) return t;
  }
  return 0;
}

void InitTextTable() {
  TextTable.text.assign(LastTextSlot + 1, {});
  TextTable.used.assign(LastTextSlot + 1, {});
  TextTable.UsedCount.fill(0);
  TextTable.LastUsableSlot = LastTextSlot;
}

}  // namespace freedata
