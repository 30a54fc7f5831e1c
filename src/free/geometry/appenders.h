#pragma once
// Appending elements from code: the generators, the rating annotations of
// placed symbols, the table templates and the Excel import build figures
// one element at a time. The shape and text appenders behave like a drawn
// figure on the current surface (drawn at once, an undo record while the
// undo rules allow, the document marked modified); StoreFreeElementFields
// only writes and counts.
//
// Each returns true when it appended its element. A full slot refuses (the
// next index would be the uncounted last row), as do byte fields out of
// their range; a text also needs a free text slot and some text.
#include <cstdint>
#include <string>

namespace freegeom {

// Kind, the two points in argument order, Param1..Param4 = 0.
bool AppendFreeShape(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int32_t p5,
                     int32_t lineStyle, int width, int layer, int32_t group);
bool AppendFreeShapeEx(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p1, int32_t p2, int32_t p3,
                       int32_t p4, int32_t color, int32_t p5, int32_t lineStyle, int width, int layer, int32_t group);
// A paragraph text (kind 51) at (x, y): font is a font code, or a font code
// + 1,000 for the style flag; a code outside 0..615 becomes 96. size is
// stored times 100, the angle in the line style word, the character pitch
// in the width byte. The text is CP932 bytes.
bool AppendFreeText(int32_t x, int32_t y, int32_t size, int font, int32_t angle, int pitch, const std::string& text);
// The same at (dx, dy) from the top-left corner of the block cell the last
// placement addressed; fontSelect 0 chooses font 96, 1 font 97.
bool AppendFreeTextAtBlock(int32_t dx, int32_t dy, int32_t size, int fontSelect, int32_t angle,
                           const std::string& text);
// Every field of the next element of slot 1..6, counted; no drawing, no
// undo record, no modified flag.
bool StoreFreeElementFields(int slot, int state, int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p1,
                            int32_t p2, int32_t p3, int32_t p4, int32_t color, int32_t p5, int32_t lineStyle,
                            int layer, int width, int32_t group);

}  // namespace freegeom
