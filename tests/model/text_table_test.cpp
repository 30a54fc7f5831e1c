// The highest text slot in use of one surface's column, whatever the other
// columns hold and wherever the slots lie against the blocks the scan takes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/text_table.h"

namespace {

using freedata::LastTextSlot;
using freedata::TextTable;

int HighestByHand(int column, int last) {
  for (int t = last; t >= 1; --t)
    if (TextTable.Used(t, column) != 0) return t;
  return 0;
}

TEST(TextTable, HighestUsedSlotIsTheHighestInUseUpToTheLastAsked) {
  std::mt19937 rng(7);
  // Slots at and beside the ends of the eight-slot blocks, the first and
  // the last, and slot 0, which holds no text of its own.
  const std::vector<int> edges = {0, 1, 2, 6, 7, 8, 9, 15, 16, 17, 4991, 4992, 4993, 4999, LastTextSlot};
  const std::vector<int> lasts = {0, 1, 7, 8, 15, 16, 17, 100, 4992, 4999, LastTextSlot, LastTextSlot + 10};
  for (int layout = 0; layout < 60; ++layout) {
    freedata::InitTextTable();
    // The other columns empty, or full, so that no byte of theirs is taken
    // for ours and none of ours is missed.
    const int column = 1 + layout % freedata::kTextColumns;
    if (layout / freedata::kTextColumns % 2)
      for (int c = 1; c <= freedata::kTextColumns; ++c)
        if (c != column)
          for (int t = 0; t <= LastTextSlot; ++t) TextTable.Used(t, c) = 1;
    if (layout >= 2 * freedata::kTextColumns) {
      const int n = static_cast<int>(rng() % 4);
      for (int k = 0; k < n; ++k) {
        const int t = rng() % 2 ? edges[rng() % edges.size()] : static_cast<int>(rng() % (LastTextSlot + 1));
        TextTable.Used(t, column) = static_cast<unsigned char>(1 + rng() % 255);
      }
    }
    for (int last : lasts) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << ", column " << column << ", last " << last);
      EXPECT_EQ(TextTable.HighestUsedSlot(column, last), HighestByHand(column, std::min(last, LastTextSlot)));
    }
  }
  EXPECT_EQ(TextTable.HighestUsedSlot(0, LastTextSlot), 0);
  EXPECT_EQ(TextTable.HighestUsedSlot(freedata::kTextColumns + 1, LastTextSlot), 0);
}

}  // namespace
