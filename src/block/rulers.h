#pragma once
#include <string>

namespace block {
// Coordinate rulers of a sheet window: the two axes through the ruler
// origin, a tick or a full line at every block, and the distance from the
// origin in millimetres at the sheet's drawing scale.
void DrawRulers(int surface);
// The number at the tick `blocks` blocks from the origin: the distance in
// millimetres at the drawing scale numerator/denominator (a block is 10 mm
// at 1/1), without sign. Empty when the numerator is 0 (no scale).
std::string RulerNumber(long long blocks, int numerator, int denominator);
}  // namespace block
