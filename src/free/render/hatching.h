#pragma once
// The packed hatch settings of hatched elements and the pen helpers the
// filled and hatched kinds share with the other renderers.
#include <cstdint>

namespace gdi {
class Canvas;
}

namespace freerender {

// rotation x 10,000,000 + outline x 1,000,000 + width x 10,000 + spacing x 100 + pattern
struct HatchFields {
  int pattern = 0, spacing = 0, width = 0, outline = 0, rotation = 0;
};
HatchFields DecodeHatchCode(int32_t code);
// The pen of the solid pattern (pattern 1) on a canvas that takes plain
// RGB: the background word as stored, also the no-background value, which
// then paints as the colour its low three bytes make. Other patterns keep
// the pen they were given.
void SetSolidPatternPen(gdi::Canvas& c, int pattern, int32_t background);

// The sheet window's pen width from the element's width byte when line
// widths follow the zoom (no upper bound); otherwise nothing.
void SetScaledElementPenWidth(int surface, int index);
// The pen colour of sheet window 1..4 as a plain RGB value.
void SetSurfacePenRGB(int32_t colour, int surface);

}  // namespace freerender
