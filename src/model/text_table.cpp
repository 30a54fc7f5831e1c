#include "model/text_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace freedata {

namespace {

// The used bytes lie slot by slot, a byte per column: eight slots are five
// words, and one column's bytes sit at the same places in every such block.
constexpr int kBlockSlots = 8;
constexpr int kBlockWords = kBlockSlots * kTextColumns / 8;
static_assert(sizeof(std::array<unsigned char, kTextColumns>) == kTextColumns);

struct ColumnMask {
  uint64_t word[kBlockWords] = {};
  explicit ColumnMask(int column) {
    for (int j = 0; j < kBlockSlots; ++j) {
      const int at = j * kTextColumns + column - 1;
      word[at / 8] |= uint64_t{0xFF} << (8 * (at % 8));
    }
  }
};

}  // namespace

int Texts::HighestUsedSlot(int column, int last) const {
  last = std::min({last, LastTextSlot, static_cast<int>(used.size()) - 1});
  if (column < 1 || column > kTextColumns || last < 1) return 0;
  const unsigned char* bytes = used.front().data();
  auto usedAt = [&](int t) { return bytes[static_cast<size_t>(t) * kTextColumns + static_cast<size_t>(column - 1)] != 0; };
  int t = last;
  // Slot by slot down to the top of a whole block.
  for (; t >= 1 && (t + 1) % kBlockSlots != 0; --t)
    if (usedAt(t)) return t;
  // A block at a time: texts take the lowest free slots, so most of the
  // scan passes over free ones.
  static const ColumnMask kMasks[kTextColumns] = {ColumnMask(1), ColumnMask(2), ColumnMask(3), ColumnMask(4),
                                                  ColumnMask(5)};
  const ColumnMask& m = kMasks[column - 1];
  for (; t >= 2 * kBlockSlots - 1; t -= kBlockSlots) {
    uint64_t w[kBlockWords];
    std::memcpy(w, bytes + static_cast<size_t>(t + 1 - kBlockSlots) * kTextColumns, sizeof w);
    uint64_t any = 0;
    for (int k = 0; k < kBlockWords; ++k) any |= w[k] & m.word[k];
    if (any) break;
  }
  for (; t >= 1; --t)
    if (usedAt(t)) return t;
  return 0;
}

void InitTextTable() {
  TextTable.text.assign(LastTextSlot + 1, {});
  TextTable.used.assign(LastTextSlot + 1, {});
  TextTable.UsedCount.fill(0);
  TextTable.LastUsableSlot = LastTextSlot;
}

}  // namespace freedata
