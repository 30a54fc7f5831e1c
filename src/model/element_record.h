#pragma once
// The Free Mode element record, as the store, the files and the undo
// copies hold it.
#include <cassert>
#include <cstdint>

namespace freedata {

// Twelve signed words and four bytes, then one spare word.
struct FreeDataElement {
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Param1 = 0, Param2 = 0, Param3 = 0, Param4 = 0;
  int32_t LineStyle = 0;
  int32_t Color = 0;
  int32_t Param5 = 0;
  int32_t GroupNo = 0;
  int8_t State = 0;       // 0 normal, 1 selected, 2 group member selected, 10 locked, <0 deleted
  int8_t WidthIndex = 0;  // LineWidthIndex 1..60; character pitch of texts
  uint8_t Kind = 0;       // FreeDataKind
  uint8_t Layer = 0;      // 1..255
  int32_t Spare = 0;

  int32_t& Word(int i);  // words 0..11 by number
  int32_t Word(int i) const;
  bool Deleted() const { return State < 0; }
  bool operator==(const FreeDataElement&) const = default;
};
static_assert(sizeof(FreeDataElement) == 14 * 4);

// The blank element: every word 0 and layer 1.
inline FreeDataElement BlankElement() {
  FreeDataElement e;
  e.Layer = 1;
  return e;
}

// Asks for row e's memory ahead of its use. A row is 56 bytes, so most
// rows straddle two cache lines, and the state, kind and layer bytes lie in
// the second of them: both lines are asked for.
inline void PrefetchRow(const FreeDataElement& e) {
  const char* p = reinterpret_cast<const char*>(&e);
  __builtin_prefetch(p);
  __builtin_prefetch(p + sizeof(FreeDataElement) - 1);
}

}  // namespace freedata
