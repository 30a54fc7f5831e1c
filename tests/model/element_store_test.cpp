// Writes into the element store reach only the rows it allocated: a write
// past them, whatever index or capacity the caller holds, throws before
// anything is written or noted for the spatial index. The rows take memory
// as they are written; every row reads what it would read had the store
// written all of them at once.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/element_store.h"

namespace {

using freedata::FreeDataElement;
using freedata::FreeDataStore;

FreeDataElement Row(int x) {
  FreeDataElement e = freedata::BlankElement();
  e.Kind = 2;
  e.X1 = x;
  return e;
}

class ElementStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { freedata::AllocateStore(freedata::kMinFreeData); }
  void TearDown() override { freedata::FreeStore(); }
};

TEST_F(ElementStoreTest, WritesPastTheAllocatedRowsThrowAndLeaveEverythingAsItWas) {
  freedata::Store& st = FreeDataStore;
  const int last = st.MaxFreeData;
  // The last row is the store's to give, through every writable path.
  st.At(1, last) = Row(1);
  st.SetState(2, last, 1);
  const FreeDataElement two[2] = {Row(3), Row(4)};
  st.WriteRows(3, last - 1, two, 2);
  ASSERT_EQ(st.Get(1, last), Row(1));
  ASSERT_EQ(st.Get(2, last).State, 1);
  ASSERT_EQ(st.Get(3, last), Row(4));
  std::vector<std::vector<int>> noted;
  for (int s = 1; s <= freedata::kIndexedSlots; ++s) noted.push_back(st.TouchedRows(s));

  struct Case {
    int slot, row;
  };
  const Case outside[] = {{1, last + 1}, {4, last + 1}, {6, last + 1}, {1, -1}, {1, INT_MAX}, {1, INT_MIN},
                          {0, 1},        {7, 1},        {-1, 1}};
  for (const Case& c : outside) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", row " << c.row);
    EXPECT_THROW(st.At(c.slot, c.row) = Row(9), std::out_of_range);
    EXPECT_THROW(st.SetState(c.slot, c.row, 1), std::out_of_range);
    EXPECT_THROW(st.WriteRows(c.slot, c.row, two, 1), std::out_of_range);
    EXPECT_THROW(st.WriteRange(c.slot, c.row, 1), std::out_of_range);
  }
  // A block that begins inside and runs past the end: none of it is written.
  EXPECT_THROW(st.WriteRows(1, last, two, 2), std::out_of_range);
  EXPECT_THROW(st.WriteRows(1, last - 1, two, INT_MAX), std::out_of_range);
  EXPECT_THROW(st.WriteRange(1, last, 2), std::out_of_range);
  EXPECT_THROW(st.WriteRange(1, last - 1, INT_MAX), std::out_of_range);
  EXPECT_EQ(st.Get(1, last), Row(1));
  EXPECT_EQ(st.Get(1, last - 1), FreeDataElement{});
  // A capacity raised above what was allocated gives no more rows.
  st.MaxFreeData = last + 1000;
  EXPECT_THROW(st.At(1, last + 1) = Row(9), std::out_of_range);
  EXPECT_THROW(st.SetState(1, last + 500, 1), std::out_of_range);
  st.MaxFreeData = last;
  for (int s = 1; s <= freedata::kIndexedSlots; ++s)
    EXPECT_EQ(st.TouchedRows(s), noted[static_cast<std::size_t>(s - 1)]) << "slot " << s;

  // Released, the store gives no rows at all; allocated again, all of them.
  freedata::FreeStore();
  EXPECT_THROW(st.At(1, 1), std::out_of_range);
  freedata::AllocateStore(freedata::kMinFreeData + 10);
  st.At(1, freedata::kMinFreeData + 10) = Row(5);
  EXPECT_EQ(st.Get(1, freedata::kMinFreeData + 10), Row(5));
  EXPECT_THROW(st.At(1, freedata::kMinFreeData + 11), std::out_of_range);
}

// A block of rows handed out for one pass is checked, noted and reached as
// the rows At() hands out one by one: slot 2 takes each write as a block,
// slot 1 row by row, and the two read and are noted alike.
TEST_F(ElementStoreTest, ABlockHandedOutForAPassIsTheRowsHandedOutOneByOne) {
  freedata::Store& st = FreeDataStore;
  auto compare = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(st.Extent(1), st.Extent(2));
    EXPECT_EQ(st.TouchedRows(1), st.TouchedRows(2));
    for (int i = 0; i < st.Extent(1) + 3; ++i) EXPECT_EQ(st.Get(1, i), st.Get(2, i)) << "row " << i;
  };
  // Row 0, as allocated, and rows past the extent.
  st.At(1, 0).X2 = 7;
  for (int i = 5; i < 12; ++i) st.At(1, i).X1 = i;
  st.WriteRange(2, 0, 1)[0].X2 = 7;
  const freedata::RowRange rows = st.WriteRange(2, 5, 7);
  EXPECT_EQ(std::pair(rows.First(), rows.End()), std::pair(5, 12));
  for (int i = 5; i < 12; ++i) rows[i].X1 = i;
  compare("past the extent");
  // A row outside the block is not handed out, whatever the store holds.
  EXPECT_THROW(rows[4], std::out_of_range);
  EXPECT_THROW(rows[12], std::out_of_range);
  EXPECT_THROW(rows[INT_MIN], std::out_of_range);
  EXPECT_THROW(freedata::RowRange()[0], std::out_of_range);
  // Nothing handed out: nothing noted.
  const std::vector<int> before = st.TouchedRows(2);
  EXPECT_THROW(st.WriteRange(2, 3, 0)[3], std::out_of_range);
  EXPECT_EQ(st.TouchedRows(2), before);

  // Reset as a sheet is, then written across the extent, rows noted again.
  std::vector<int> written[3];
  for (int s : {1, 2}) {
    st.TakeWrittenRows(s, written[s]);
    st.FillRows(s, 2, freedata::BlankElement());
  }
  for (int i = 8; i < 30; ++i) st.At(1, i).Kind = 2;
  for (int i = 1; i < 30; i += 3) st.At(1, i).Kind = 3;
  for (const auto& [first, end] : {std::pair(8, 30), std::pair(1, 30)}) {
    const freedata::RowRange r = st.WriteRange(2, first, end - first);
    for (int i = first; i < end; i += first == 1 ? 3 : 1) r[i].Kind = first == 1 ? 3 : 2;
  }
  compare("after a reset");
  for (int s : {1, 2}) st.TakeWrittenRows(s, written[s]);
  EXPECT_EQ(written[1], written[2]);
  // A fill that reaches rows before its first: they take flags as written rows.
  for (int s : {1, 2}) st.FillRows(s, 9000, freedata::BlankElement());
  st.At(1, 8000).Kind = 4;
  st.WriteRange(2, 8000, 1)[8000].Kind = 4;
  compare("after a fill past the extent");
}

// A pass's view of a column reads every row as Get() does, the rows written
// after the view was taken among them.
TEST_F(ElementStoreTest, APassesViewReadsEveryRowAsTheStoreDoes) {
  freedata::Store& st = FreeDataStore;
  for (int i = 1; i <= 20; ++i) st.At(1, i) = Row(i);
  for (const FreeDataElement& fill : {FreeDataElement{}, freedata::BlankElement()}) {
    if (fill == freedata::BlankElement()) st.FillRows(1, 12, fill);
    const freedata::RowView rows = st.Rows(1);
    const int extent = st.Extent(1);
    st.At(1, extent + 3) = Row(-3);
    for (int i = 0; i < extent + 10; ++i) EXPECT_EQ(rows[i], st.Get(1, i)) << "row " << i;
    EXPECT_EQ(rows[extent + 3], Row(-3));
    EXPECT_EQ(rows[extent + 2], fill);
    // A walk over them meets each once, in order, as the store reads it.
    std::vector<int> met;
    rows.ForEach(2, extent + 10, [&](int i, const FreeDataElement& e) {
      met.push_back(i);
      EXPECT_EQ(e, st.Get(1, i)) << "row " << i;
    });
    std::vector<int> all(static_cast<std::size_t>(extent + 8));
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k) + 2;
    EXPECT_EQ(met, all);
  }
}

// The rows not written read as allocated (the zero element), or as the
// blank element once a reset filled them, whichever rows were written
// before and whatever memory the fill gave back; a reallocation makes them
// read as allocated again.
TEST_F(ElementStoreTest, RowsNotWrittenReadAsAllocatedOrAsTheFillOverThem) {
  freedata::Store& st = FreeDataStore;
  const int last = st.MaxFreeData;
  const FreeDataElement zero{};
  const FreeDataElement blank = freedata::BlankElement();
  auto expectRows = [&](int s, int from, int to, const FreeDataElement& e, const char* when) {
    int wrong = 0;
    for (int i = from; i <= to; ++i)
      if (!(st.Get(s, i) == e) && wrong++ < 3) ADD_FAILURE() << when << ": slot " << s << ", row " << i;
  };
  for (int s = 1; s <= freedata::kSlotCount; ++s) {
    EXPECT_EQ(st.Get(s, 0), blank) << "slot " << s;
    expectRows(s, 1, last, zero, "as allocated");
  }

  // A row written far on: the rows before and after it read as they did.
  st.At(1, 5000) = Row(5000);
  EXPECT_EQ(st.Get(1, 5000), Row(5000));
  expectRows(1, 1, 4999, zero, "before a far row");
  expectRows(1, 5001, last, zero, "after a far row");

  // A sheet over some megabytes, then reset as a sheet is: the rows from
  // the second on read blank, those it held and those it never reached.
  const int rows = 60000;
  for (int i = 1; i <= rows; ++i) st.At(1, i) = Row(i);
  std::vector<int> taken;
  st.TakeTouchedRows(1, taken);
  st.FillRows(1, 2, blank);
  EXPECT_EQ(st.Get(1, 1), Row(1));
  expectRows(1, 2, last, blank, "reset");
  // Each row the sheet held is noted as a write would note it.
  EXPECT_EQ(st.TouchedRows(1).size(), static_cast<std::size_t>(rows - 1));
  // Written again: the rows up to it read blank, not what the old sheet left.
  st.At(1, 40000) = Row(-1);
  const FreeDataElement block[1] = {Row(-2)};
  st.WriteRows(1, 50000, block, 1);
  st.SetState(1, 45000, 1);
  expectRows(1, 2, 39999, blank, "written again after the reset");
  expectRows(1, 40001, 44999, blank, "written again after the reset");
  EXPECT_EQ(st.Get(1, 45000).State, 1);
  EXPECT_EQ(st.Get(1, 45000).Layer, 1);
  EXPECT_EQ(st.Get(1, 50000), Row(-2));
  expectRows(1, 50001, last, blank, "written again after the reset");

  // The paste buffer emptied with the zero element, then written again.
  for (int i = 1; i <= rows; ++i) st.At(freedata::kPasteSlot, i) = Row(i);
  st.FillRows(freedata::kPasteSlot, 1, zero);
  st.At(freedata::kPasteSlot, 30000) = Row(7);
  expectRows(freedata::kPasteSlot, 1, 29999, zero, "paste buffer written again");
  expectRows(freedata::kPasteSlot, 30001, last, zero, "paste buffer written again");

  // A copy of the store reads as the store and is a store of its own.
  {
    freedata::Store copy = st;
    for (int i : {0, 1, 2, 5000, 40000, 45000, 50000, last}) EXPECT_EQ(copy.Get(1, i), st.Get(1, i)) << "row " << i;
    copy.At(1, 3) = Row(3);
    EXPECT_EQ(st.Get(1, 3), blank);
  }

  // Allocated again at another capacity: every row as allocated.
  freedata::AllocateStore(freedata::kMinFreeData + 10);
  ASSERT_EQ(st.ColumnSize(1), static_cast<std::size_t>(freedata::kMinFreeData) + 11);
  for (int s = 1; s <= freedata::kSlotCount; ++s) {
    EXPECT_EQ(st.Get(s, 0), blank) << "slot " << s;
    expectRows(s, 1, st.MaxFreeData, zero, "allocated again");
  }
}

}  // namespace
