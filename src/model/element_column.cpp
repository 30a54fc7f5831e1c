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

// madvise's synchronous collapse into large pages, which the C library's
// header may not name yet.
constexpr int kCollapse = 25;

// The rows that cover the first large page.
constexpr int kFirstPageRows = static_cast<int>((kLargePage + sizeof(FreeDataElement) - 1) / sizeof(FreeDataElement));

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
  if (bytes > kLargePage) {
    (void)madvise(first + kLargePage, RoundUp(bytes, kLargePage) - kLargePage, MADV_HUGEPAGE);
    offerAt_ = kFirstPageRows;
  }
}

ElementColumn::ElementColumn(const ElementColumn& other) : ElementColumn(other.rows_) {
  if (other.extent_ > 0) std::memcpy(base_, other.base_, static_cast<std::size_t>(other.extent_) * sizeof(FreeDataElement));
  extent_ = clean_ = other.extent_;
  fill_ = other.fill_;
  if (offerAt_ > 0 && extent_ >= offerAt_) OfferFirstPage();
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
  std::swap(offerAt_, other.offerAt_);
  std::swap(fill_, other.fill_);
}

void ElementColumn::Release() noexcept {
  if (map_) munmap(map_, mapBytes_);
  map_ = nullptr;
  mapBytes_ = 0;
  base_ = nullptr;
  rows_ = 0;
  extent_ = clean_ = 0;
  offerAt_ = 0;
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
  if (offerAt_ > 0 && end >= offerAt_) OfferFirstPage();
}

void ElementColumn::OfferFirstPage() {
  offerAt_ = 0;
  void* const first = base_;
  // A row written far on reaches past rows whose pages were never touched:
  // a large page would take memory they do not. Only when every small page
  // of it is there does it become one.
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return;
  unsigned char there[kLargePage / 4096];
  if (mincore(first, kLargePage, there) != 0) return;
  const std::size_t pages = kLargePage / static_cast<std::size_t>(page);
  for (std::size_t k = 0; k < pages; ++k)
    if (!(there[k] & 1)) return;
  (void)madvise(first, kLargePage, MADV_HUGEPAGE);
  // At once rather than when the kernel's collector comes by (Linux 6.1 on;
  // an older kernel refuses it, and the collector does it in its time).
  (void)madvise(first, kLargePage, kCollapse);
}

void ElementColumn::KeepFirstPageSmall() {
  if (offerAt_ > 0 || rows_ * sizeof(FreeDataElement) <= kLargePage) return;
  (void)madvise(base_, kLargePage, MADV_NOHUGEPAGE);
  offerAt_ = kFirstPageRows;
}

void ElementColumn::FillFrom(int from, const FreeDataElement& fill) {
  from = std::clamp(from, 0, static_cast<int>(rows_));
  // The rows before `from` keep what they read.
  if (from > extent_) Reach(from);
  fill_ = fill;
  if (from >= extent_) return;
  extent_ = from;
  if (from < kFirstPageRows) KeepFirstPageSmall();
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
