#include "model/element_column.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "model/large_pages.h"

namespace freedata {

namespace {

std::uintptr_t RoundUp(std::uintptr_t v, std::size_t to) { return (v + to - 1) / to * to; }

bool IsZero(const FreeDataElement& e) {
  static const FreeDataElement zero{};
  return std::memcmp(&e, &zero, sizeof e) == 0;
}

// Less than this past a fill is left as it is: giving back a few pages
// costs more than it saves.
constexpr std::size_t kGiveBackFrom = std::size_t{256} << 10;

}  // namespace

ElementColumn::ElementColumn(std::size_t rows) {
  if (rows == 0) return;
  const std::size_t bytes = rows * sizeof(FreeDataElement);
  // One large page more than the rows take, so that they can start on a
  // large page's boundary.
  const std::size_t total = RoundUp(bytes, kLargePage) + kLargePage;
  void* p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  map_ = p;
  mapBytes_ = total;
  char* const first = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(p), kLargePage));
  base_ = reinterpret_cast<FreeDataElement*>(first);
  rows_ = rows;
  // A pass over a large sheet reads rows spread over tens of megabytes:
  // past the first large page they are offered large pages (only advice).
  // The first keeps small ones, so that a small sheet takes what it writes.
  if (bytes > kLargePage) (void)madvise(first + kLargePage, RoundUp(bytes, kLargePage) - kLargePage, MADV_HUGEPAGE);
}

ElementColumn::ElementColumn(const ElementColumn& other) : ElementColumn(other.rows_) {
  if (other.extent_ > 0) std::memcpy(base_, other.base_, static_cast<std::size_t>(other.extent_) * sizeof(FreeDataElement));
  extent_ = clean_ = other.extent_;
  fill_ = other.fill_;
}

ElementColumn& ElementColumn::operator=(const ElementColumn& other) {
  if (this != &other) {
    ElementColumn copy(other);
    swap(copy);
  }
  return *this;
}

ElementColumn::ElementColumn(ElementColumn&& other) noexcept { swap(other); }

ElementColumn& ElementColumn::operator=(ElementColumn&& other) noexcept {
  if (this != &other) {
    Release();
    swap(other);
  }
  return *this;
}

ElementColumn::~ElementColumn() { Release(); }

void ElementColumn::swap(ElementColumn& other) noexcept {
  std::swap(map_, other.map_);
  std::swap(mapBytes_, other.mapBytes_);
  std::swap(base_, other.base_);
  std::swap(rows_, other.rows_);
  std::swap(extent_, other.extent_);
  std::swap(clean_, other.clean_);
  std::swap(fill_, other.fill_);
}

void ElementColumn::Release() noexcept {
  if (map_) munmap(map_, mapBytes_);
  map_ = nullptr;
  mapBytes_ = 0;
  base_ = nullptr;
  rows_ = 0;
  extent_ = clean_ = 0;
  fill_ = FreeDataElement{};
}

void ElementColumn::Reach(int end) {
  const int from = extent_;
  if (IsZero(fill_)) {
    // Rows never written hold zeros already.
    const int stop = std::min(end, clean_);
    if (stop > from) std::memset(static_cast<void*>(base_ + from), 0, static_cast<std::size_t>(stop - from) * sizeof(FreeDataElement));
  } else {
    std::fill(base_ + from, base_ + end, fill_);
  }
  extent_ = end;
  clean_ = std::max(clean_, end);
}

void ElementColumn::FillFrom(int from, const FreeDataElement& fill) {
  from = std::clamp(from, 0, static_cast<int>(rows_));
  // The rows before `from` keep what they read.
  if (from > extent_) Reach(from);
  fill_ = fill;
  if (from >= extent_) return;
  extent_ = from;
  if (clean_ <= from) return;
  const long page = sysconf(_SC_PAGESIZE);
  const std::size_t step = page > 0 ? static_cast<std::size_t>(page) : 4096;
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(base_);
  const std::uintptr_t give = RoundUp(base + static_cast<std::size_t>(from) * sizeof(FreeDataElement), step);
  const std::uintptr_t end = RoundUp(base + static_cast<std::size_t>(clean_) * sizeof(FreeDataElement), step);
  if (end <= give || end - give < kGiveBackFrom) return;
  if (madvise(reinterpret_cast<void*>(give), end - give, MADV_DONTNEED) != 0) return;
  // The rows wholly in the pages given back hold zeros again.
  clean_ = static_cast<int>((give - base + sizeof(FreeDataElement) - 1) / sizeof(FreeDataElement));
}

}  // namespace freedata
