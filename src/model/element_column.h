#pragma once
// A column of element rows in address space set aside for all of them at
// once. Memory is taken only as rows are written, from the first on, so a
// sheet of a few thousand elements costs what those rows take whatever the
// capacity, and setting a column up writes nothing. The rows from the
// extent on have not been written since the column was made or last
// filled: they read as its fill (the zero element of the allocation, or
// what a fill wrote over them), and their memory is the system's zero
// pages until a write reaches them. The rows past the first large page are
// offered large pages from the start; the first large page keeps small
// ones while the rows written lie within it, and is offered large ones
// once they cover it (a large sheet reads its rows on every pass, and on a
// virtual machine a small page's translation miss costs many reads).
#include <cstddef>
#include <cstdint>

#include "model/element_record.h"

namespace freedata {

class ElementColumn {
 public:
  ElementColumn() = default;
  // Address space for `rows` rows, all reading as the zero element; throws
  // std::bad_alloc when the system has none to give.
  explicit ElementColumn(std::size_t rows);
  ElementColumn(const ElementColumn& other);
  ElementColumn& operator=(const ElementColumn& other);
  ElementColumn(ElementColumn&& other) noexcept;
  ElementColumn& operator=(ElementColumn&& other) noexcept;
  ~ElementColumn();
  void swap(ElementColumn& other) noexcept;

  // Rows the column holds (all of them readable and writable).
  std::size_t size() const { return rows_; }
  bool empty() const { return rows_ == 0; }
  // One past the last row written since the column was made or filled.
  int Extent() const { return extent_; }
  const FreeDataElement& Fill() const { return fill_; }

  // Row i, 0 <= i < size().
  const FreeDataElement& Read(int i) const { return i < extent_ ? base_[i] : fill_; }
  // Row i to write; the rows up to it take the fill first.
  FreeDataElement& Write(int i) {
    if (i >= extent_) Reach(i + 1);
    return base_[i];
  }
  // Rows first .. first + n - 1 (n >= 1) to write as one block.
  FreeDataElement* WriteBlock(int first, int n) {
    if (first + n > extent_) Reach(first + n);
    return base_ + first;
  }
  // Row i becomes e; a row written next to the last one is written once.
  void Put(int i, const FreeDataElement& e) {
    if (i != extent_) {
      Write(i) = e;
      return;
    }
    base_[i] = e;
    if (++extent_ > clean_) clean_ = extent_;
    if (extent_ == offerAt_) [[unlikely]]
      OfferFirstPage();
  }
  // From row `from` on every row reads as `fill`; the memory of the rows
  // wholly past `from` goes back to the system.
  void FillFrom(int from, const FreeDataElement& fill);
  // The rows from the extent on read as `fill` from now on.
  void SetFill(const FreeDataElement& fill) { fill_ = fill; }
  // The rows' memory, for block copies of rows below the extent.
  FreeDataElement* Data() { return base_; }
  const FreeDataElement* Data() const { return base_; }

 private:
  // Rows extent_ .. end - 1 take the fill, and the extent moves to end.
  void Reach(int end);
  void Release() noexcept;
  // The first large page, its rows all written, is offered a large page
  // (only advice: the kernel may keep small ones); with the rows written
  // within it again, small pages again.
  void OfferFirstPage();
  void KeepFirstPageSmall();

  void* map_ = nullptr;
  std::size_t mapBytes_ = 0;
  FreeDataElement* base_ = nullptr;
  std::size_t rows_ = 0;
  int extent_ = 0;
  // Rows from here on have never been written since the system gave them:
  // they hold zeros.
  int clean_ = 0;
  // The extent at which the first large page is offered a large page: the
  // rows that cover it, or 0 once offered or where the column is no larger.
  int offerAt_ = 0;
  FreeDataElement fill_{};
};

}  // namespace freedata
