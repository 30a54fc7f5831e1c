#pragma once
// How many vertices a chain really has. Word 5 of a vertex states the
// count, but only the run of consecutive elements of the head's kind whose
// vertex numbers go on counting up belongs to the chain: a count that
// says more than that run (a damaged file, a chain cut short) must not
// reach into the elements that follow.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/element_store.h"

namespace freedata {

// The vertex-chain kinds: one element per vertex at consecutive indexes,
// the first holding the count (polylines, splines, cloud lines, Bezier
// chains and their filled and hatched forms). A table, since the element
// passes ask it of every element.
inline constexpr std::array<bool, 256> kVertexChainKinds = [] {
  std::array<bool, 256> t{};
  for (int k : {6, 7, 8, 9, 12, 109, 113, 157, 158, 159, 170, 171}) t[static_cast<std::size_t>(k)] = true;
  return t;
}();
constexpr bool IsVertexChainKind(int k) { return k >= 0 && k < 256 && kVertexChainKinds[static_cast<std::size_t>(k)]; }
// Of those, the curves (splines, cloud lines, Bezier chains and their
// hatched forms): they may close with an arrow and show no readout.
constexpr bool IsCurvedChainKind(int k) { return k == 8 || k == 9 || k == 12 || k == 158 || k == 159 || k == 171; }
// Of those, the hatched forms.
constexpr bool IsHatchedChainKind(int k) { return k == 157 || k == 158 || k == 159 || k == 170 || k == 171; }

// The vertices of the chain starting at `head` of slot s: at most `stated`
// (word 5 of the head unless given), never past `end` (one past the last
// counted element), and only while each next element has the head's kind
// and the next vertex number. 0 for an index outside the store.
inline int ChainRunLength(int s, int head, int end, int64_t stated) {
  const Store& st = FreeDataStore;
  if (!st.Allocated() || !st.ValidSlot(s) || head < 0 || head > st.MaxFreeData) return 0;
  end = std::min(end, st.MaxFreeData + 1);
  const int64_t limit = std::min<int64_t>(stated, int64_t{end} - head);
  if (limit <= 0) return 0;
  const FreeDataElement& h = st.At(s, head);
  int n = 1;
  while (n < limit) {
    const FreeDataElement& v = st.At(s, head + n);
    if (v.Kind != h.Kind || int64_t{v.Param1} != int64_t{h.Param1} + n) break;
    ++n;
  }
  return n;
}
inline int ChainRunLength(int s, int head, int end) {
  if (!FreeDataStore.Allocated() || !FreeDataStore.ValidSlot(s) || head < 0 || head > FreeDataStore.MaxFreeData)
    return 0;
  return ChainRunLength(s, head, end, FreeDataStore.Get(s, head).Param2);
}

}  // namespace freedata
