// The rows of a sheet on their way from a file: read into the store's spare
// column, they keep every row they were given when the spare is too short,
// from another allocation or lent already, and the spare goes back to the
// store for the next sheet.
#include <gtest/gtest.h>

#include "model/element_rows.h"
#include "model/element_store.h"

namespace {

using freedata::ElementRows;
using freedata::FreeDataElement;
using freedata::FreeDataStore;

FreeDataElement Row(int i) {
  FreeDataElement e;
  e.Kind = 1;
  e.X1 = i;
  e.Y1 = -i;
  e.Layer = 1;
  return e;
}

void ExpectRows(const ElementRows& rows, std::size_t n) {
  ASSERT_EQ(rows.size(), n);
  for (std::size_t k = 0; k < n; ++k) ASSERT_EQ(rows[k], Row(static_cast<int>(k) + 1)) << "element " << k + 1;
}

class ElementRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { freedata::AllocateStore(freedata::kMinFreeData); }
  void TearDown() override { freedata::FreeStore(); }
};

TEST_F(ElementRowsTest, RowsTheSpareCannotTakeAreKeptAndWrittenIn) {
  const std::size_t column = static_cast<std::size_t>(FreeDataStore.MaxFreeData) + 1;
  {
    // More rows than a column holds: they go on in a list of their own.
    ElementRows rows;
    rows.ReadIntoStoreSpare();
    ASSERT_TRUE(rows.InStoreSpare());
    for (std::size_t k = 1; k <= column + 5; ++k) rows.push_back(Row(static_cast<int>(k)));
    EXPECT_FALSE(rows.InStoreSpare());
    ExpectRows(rows, column + 5);
    EXPECT_FALSE(FreeDataStore.AdoptRows(1, rows));
  }
  ElementRows lent;
  lent.ReadIntoStoreSpare();
  ASSERT_TRUE(lent.InStoreSpare()) << "the spare was not given back";
  for (int k = 1; k <= 10; ++k) lent.push_back(Row(k));
  // The spare is lent once; a copy holds rows of its own.
  ElementRows second;
  second.ReadIntoStoreSpare();
  EXPECT_FALSE(second.InStoreSpare());
  ElementRows copy = lent;
  EXPECT_FALSE(copy.InStoreSpare());
  EXPECT_TRUE(copy == lent);
  EXPECT_FALSE(FreeDataStore.AdoptRows(5, lent)) << "the undo copies are no sheet";
  // Rows of an earlier allocation are no spare of this one: written in.
  freedata::AllocateStore(freedata::kMinFreeData);
  EXPECT_FALSE(FreeDataStore.AdoptRows(1, lent));
  ExpectRows(lent, 10);
  FreeDataStore.WriteRows(1, 1, lent.data(), 10);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(FreeDataStore.Get(1, i), Row(i));
  EXPECT_EQ(FreeDataStore.TouchedRows(1).size(), 10u);
  ElementRows next;
  next.ReadIntoStoreSpare();
  EXPECT_TRUE(next.InStoreSpare());
}

}  // namespace
