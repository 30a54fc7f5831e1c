#pragma once
// The one character writer of every device: a single-byte or double-byte
// character in its cell (turned about the cell's centre), plain or as an
// outline character (filled, stroked and hatched glyphs), and the value
// text of a dimension.
#include <cstdint>
#include <string>

namespace freerender {

// Set by the dimension painter while it writes a dimension value (owner:
// dimensions, hatching and paint; the sheet file carries the settings).
struct DimensionTextState {
  bool DimensionTextFlag = false;
  std::string DimensionValueText;  // CP932
  int DimensionTextItalic = 1;
};
inline DimensionTextState DimensionText;

// device: output target (0, 5 parts box; 1..4 sheet windows, sheet units;
// 6 printer; 7 print view; 10 metafile; 8, 9 nothing; above 10 nothing).
// kind 1 single-byte cell, 2 double-byte cell (half width), 70/73/76 a
// dimension value. style: weight, italic, hatch pattern, spacing, width
// and stroke digits. fill: glyph fill of an outline character, 20000000
// none. While DimensionTextFlag is set: kind 70, 73 or 76, the value text
// at its top-left corner (x, y) in device pixels, `fill` and `colour` the
// BasicColor index of the text colour, `lead` 1 for that colour and 0 for
// white, `fontCode` the face.
void DrawTextElement(int device, int kind, int x, int y, int width, int height, int style, int angle, int32_t fill,
                     int fontCode, int32_t colour, int lead, int trail);

}  // namespace freerender
