// Writes into the element store reach only the rows it allocated: a write
// past them, whatever index or capacity the caller holds, throws before
// anything is written or noted for the spatial index.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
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
  }
  // A block that begins inside and runs past the end: none of it is written.
  EXPECT_THROW(st.WriteRows(1, last, two, 2), std::out_of_range);
  EXPECT_THROW(st.WriteRows(1, last - 1, two, INT_MAX), std::out_of_range);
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

}  // namespace
