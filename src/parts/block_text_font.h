#pragma once
// The font the block text is drawn in on a sheet window. The part drawing
// changes the canvas font for the characters of a part and gives the sheet
// this one back; the block cells set it before their text.
#include <cstdint>

namespace block {

// The block text font on the surface's canvas: pen in the paper colour,
// size (1200 div ZoomDivisor) div 4 points, the surface's block text face.
void SetBlockTextFont(int surface, int32_t color);

}  // namespace block
