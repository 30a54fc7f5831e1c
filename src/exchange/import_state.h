#pragma once
// State shared by the drawing readers (DXF, JWW/JWS) and their callers: the
// Open command and the figure library.
#include <array>
#include <cstdint>

namespace exchange {

struct ImportState {
  // The next text slot the readers hand out (1 when a drawing is opened,
  // 3500 in the figure library); the caller sets it before a read.
  uint16_t NextTextSlot = 1;
  // Set by the figure library around its reads: no grouping, no turning of
  // block copies, no Sheet1 store and no repaint after a DXF read.
  bool SkipFinalRepaint = false;
  // Minimum x, minimum y, maximum x, maximum y of what a read stored (sheet
  // units); the figure library presets them, the readers widen them.
  std::array<int32_t, 4> FigureExtents{};
  // A reader found the element store full (or its own block store).
  uint8_t DxfTooManyFlag = 0;
};

inline ImportState Import;

// Widens FigureExtents by one point.
inline void WidenFigureExtents(int32_t x, int32_t y) {
  auto& e = Import.FigureExtents;
  if (x < e[0]) e[0] = x;
  if (y < e[1]) e[1] = y;
  if (x > e[2]) e[2] = x;
  if (y > e[3]) e[3] = y;
}

// The state byte of an element a reader stores: mode 2 normal, 1 selected,
// 0 deleted (a thumbnail that is never saved).
inline int8_t StateOfMode(int stateMode) {
  return stateMode == 2 ? 0 : stateMode == 1 ? 1 : static_cast<int8_t>(-1);
}

}  // namespace exchange
