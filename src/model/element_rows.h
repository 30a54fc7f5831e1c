#pragma once
// The elements 1 .. n of a sheet on its way from or to a file, laid out as
// a column of the store (element k at row k, row 0 unused). A large sheet
// is read straight into the store's spare column, which then becomes the
// sheet's column (Store::AdoptRows): its rows are written once, not read
// into a list and copied over again.
#include <cassert>
#include <cstddef>
#include <cstdint>

#include <vector>

#include "model/element_column.h"
#include "model/element_store.h"
#include "model/large_pages.h"

namespace freedata {

class ElementRows {
 public:
  ElementRows() = default;
  // A copy holds rows of its own.
  ElementRows(const ElementRows& other);
  ElementRows& operator=(const ElementRows& other);
  ElementRows(ElementRows&& other) noexcept;
  ElementRows& operator=(ElementRows&& other) noexcept;
  ~ElementRows();

  std::size_t size() const { return n; }
  bool empty() const { return n == 0; }
  // Element k + 1, as a list of the elements read.
  FreeDataElement& operator[](std::size_t k) {
    assert(k < n);
    return Rows()[k + 1];
  }
  const FreeDataElement& operator[](std::size_t k) const {
    assert(k < n);
    return Rows()[k + 1];
  }
  FreeDataElement& back() { return (*this)[n - 1]; }
  const FreeDataElement& back() const { return (*this)[n - 1]; }
  FreeDataElement* data() { return Rows() ? Rows() + 1 : nullptr; }
  const FreeDataElement* data() const { return Rows() ? Rows() + 1 : nullptr; }
  FreeDataElement* begin() { return data(); }
  FreeDataElement* end() { return data() + n; }
  const FreeDataElement* begin() const { return data(); }
  const FreeDataElement* end() const { return data() + n; }
  void push_back(const FreeDataElement& e) {
    if (lent && n + 1 < borrowed.size()) {
      borrowed.Put(static_cast<int>(++n), e);
      return;
    }
    Append(e);
  }
  void clear();
  void reserve(std::size_t count);
  bool operator==(const ElementRows& other) const;

  // Reads the elements to come into the store's spare column, when the
  // store has one to lend (not lent already) and nothing is held yet.
  void ReadIntoStoreSpare();
  bool InStoreSpare() const { return lent; }

 private:
  friend class Store;
  // Own rows: row 0 and the n elements, or nothing before the first.
  std::vector<FreeDataElement, LargePageAllocator<FreeDataElement>> rows;
  // Lent: the store's spare, its whole length, of which rows 1 .. n are read.
  ElementColumn borrowed;
  std::size_t n = 0;
  bool lent = false;
  uint64_t generation = 0;  // lent: the store allocation it came from
  FreeDataElement* Rows() { return lent ? borrowed.Data() : rows.empty() ? nullptr : rows.data(); }
  const FreeDataElement* Rows() const { return lent ? borrowed.Data() : rows.empty() ? nullptr : rows.data(); }
  void GiveBack();
  void Append(const FreeDataElement& e);
};

}  // namespace freedata
