#pragma once
// The shades of a filled cuboid's top and side faces, the same on every
// output: each of the colour value's three leading pairs of hexadecimal
// digits (at least six digits) lightened halfway to 255, or darkened to
// four fifths (all three 0 become 64).
#include <cstdint>

namespace freerender {

int32_t LightenColor(int32_t colour);
int32_t DarkenColor(int32_t colour);

}  // namespace freerender
