/*
 * Holds a sheet's elements either in a list of its own or in a column lent by the store. push_back
 * fills the loan while it has room, and Append takes over otherwise. GiveBack ends a loan, on
 * assignment, destruction or outgrowing it.
 */
#include "model/element_rows.h"

#include <algorithm>
#include <utility>

namespace freedata {

ElementRows::ElementRows(const ElementRows& other) { *this = other; }

ElementRows& ElementRows::operator=(const ElementRows& other) {
  if (this == &other) return *this;
  GiveBack();
  rows.clear();
  n = 0;
  // Row 0 comes along: 3 elements make 4 rows.
  if (other.n > 0) rows.assign(other.Rows(), other.Rows() + other.n + 1);
  n = other.n;
  return *this;
}

ElementRows::ElementRows(ElementRows&& other) noexcept { *this = std::move(other); }

ElementRows& ElementRows::operator=(ElementRows&& other) noexcept {
  if (this == &other) return *this;
  GiveBack();
  rows.swap(other.rows);
  borrowed.swap(other.borrowed);
  n = std::exchange(other.n, 0);
  lent = std::exchange(other.lent, false);
  generation = other.generation;
  other.rows.clear();
  return *this;
}

ElementRows::~ElementRows() { GiveBack(); }

void ElementRows::GiveBack() {
  if (!lent) return;
  FreeDataStore.TakeBackSpare(borrowed, generation);
  lent = false;
  n = 0;
  // Frees a column the store declined, such as one lent before a new allocation.
  borrowed = ElementColumn();
}

void ElementRows::ReadIntoStoreSpare() {
  Store& st = FreeDataStore;
  if (lent || n > 0 || !st.Allocated()) return;
  ElementColumn lentColumn = st.LendSpare();
  if (lentColumn.empty()) return;
  borrowed.swap(lentColumn);
  generation = st.Generation();
  lent = true;
}

void ElementRows::Append(const FreeDataElement& e) {
  if (lent) {
    // More than a column holds: the rows go on in a list of their own.
    std::vector<FreeDataElement, LargePageAllocator<FreeDataElement>> own;
    own.reserve(2 * borrowed.size());
    // Must precede GiveBack, which hands these rows away and zeroes n; `kept` carries the count
    // across.
    own.assign(borrowed.Data(), borrowed.Data() + n + 1);
    const std::size_t kept = n;
    GiveBack();
    rows.swap(own);
    n = kept;
  }
  if (rows.empty()) rows.emplace_back();
  rows.push_back(e);
  ++n;
}

void ElementRows::clear() {
  n = 0;
  // A loan outlives clearing: the next element goes to its row 1.
  if (!lent) rows.clear();
}

void ElementRows::reserve(std::size_t count) {
  if (!lent) rows.reserve(count + 1);
}

bool ElementRows::operator==(const ElementRows& other) const {
  // Row 0 is not compared, nor whether the rows are lent.
  return n == other.n && (n == 0 || std::equal(begin(), end(), other.begin()));
}

}  // namespace freedata
