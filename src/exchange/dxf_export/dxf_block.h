#pragma once
// The Block Mode layer of an exported sheet: the part primitives' writers
// (layer "0", colour by value, small line kind numbers), the block text
// words and the coordinate display.
#include "parts/part_writers.h"

#include <cstdint>
#include <string_view>

namespace dxfout {

// Line kind 0 CONTINUOUS, 1 HIDDEN, 2 DOT, 3 DASHDOT, 4 DIVIDE, 5 DASHED.
const char* DxfBlockLinetype(int lineKind);
void DxfEntityStyle(int32_t colour, int lineKind);

class DxfBlockWriter : public parts::DxfPartWriter {
 public:
  void DxfBlockLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int lineType) override;
  void DxfBlockCircle(int32_t cx, int32_t cy, int32_t r, int32_t colour, int lineType) override;
  void DxfBlockFilledCircle(int32_t cx, int32_t cy, int32_t r, int32_t colour, int lineType) override;
  void DxfBlockSolid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t colour,
                     int lineType) override;
  void DxfBlockFilledQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                          int32_t y4, int32_t colour, int lineType) override;
  void DxfBlockFilledRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  // extra 1: a pie, with its two radii.
  void DxfBlockArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                   int32_t colour, int lineType, int extra) override;
  // length 2: a double-byte character, else one byte.
  void DxfBlockText(int32_t x, int32_t y, const char* text, int length) override;
};

// One TEXT of block text or a ruler label (fixed height, style and colour).
void DxfBlockTextEntity(int64_t x, int64_t y, std::string_view text);

// The printable page of the window in sheet units at its print ratio
// (clamped to 10 .. 500 percent; a missing printer resolution or page is
// the virtual 600-dpi A4 printer's).
void DxfPrintableExtent(int surface, int64_t& width, int64_t& height);
// The coordinate display is on and printed.
bool DxfRulersShown(int surface);
void DxfWriteRulers(int surface);

// Every placed part of the surface through the part primitives, then the
// block text words.
void DxfWriteBlockGrid(int surface);

}  // namespace dxfout
