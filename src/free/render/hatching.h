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
// The pattern the painter is given for a shape's pattern and ground: the
// solid pattern (1) fills in the ground colour, so a shape without a ground
// (transparent) gets nothing from it, on every output; any other pattern
// is painted as it is.
int PaintedPattern(int pattern, int32_t background);
// The pen of the solid pattern (pattern 1) on a canvas that takes plain
// RGB: the ground colour. Other patterns keep the pen they were given.
void SetSolidPatternPen(gdi::Canvas& c, int pattern, int32_t background);

// The sheet window's pen width from the element's width byte when line
// widths follow the zoom (no upper bound); otherwise nothing.
void SetScaledElementPenWidth(int surface, int index);
// The pen colour of sheet window 1..4 as a plain RGB value.
void SetSurfacePenRGB(int32_t colour, int surface);

}  // namespace freerender
