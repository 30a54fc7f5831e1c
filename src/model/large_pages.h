#pragma once
// An allocator for the big arrays read at scattered places (the lists of
// rows a sheet is read into when the store's spare cannot take them; the
// store's own columns take large pages as they grow): blocks of 2 MB and more are
// placed on 2 MB boundaries and offered to the kernel for large pages, so
// that a pass touching a few thousand rows spread over tens of megabytes
// does not pay an address-translation miss for nearly every row.
#include <cstddef>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace freedata {

inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

inline void* AllocateLarge(std::size_t bytes) {
  if (bytes < kLargePage) {
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
  }
  const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* p = std::aligned_alloc(kLargePage, rounded);
  if (!p) throw std::bad_alloc();
  // Only advice: where the kernel has no large pages, small ones serve.
  (void)madvise(p, rounded, MADV_HUGEPAGE);
  return p;
}

template <class T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  template <class U>
  bool operator==(const LargePageAllocator<U>&) const noexcept { return true; }
};

}  // namespace freedata
