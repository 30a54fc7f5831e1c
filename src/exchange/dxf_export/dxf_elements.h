#pragma once
// The writers of the Free Mode element kinds. Each reads one element
// record (the store's, or a copy that a point figure rewrote: the store is
// never written) and appends its entities; `end` is one past the last
// counted row of the surface, for the walks over vertex chains.
#include "model/element_store.h"

#include <cstdint>
#include <functional>
#include <string>

namespace dxfout {

struct DxfElementRef {
  const freedata::FreeDataElement& e;
  int index;    // store row of e (the head row of a chain)
  int surface;  // 1 .. 4
  int end;
};

// True for the kinds that have a writer.
// The kind an element is written as (an unturned turned-kind filled
// rectangle as the plain one).
uint8_t DxfWrittenKind(const freedata::FreeDataElement& e);
bool DxfKindWritten(uint8_t kind);
// The element skip rules of the sheet pass (deleted, hidden layer, left of
// or above the sheet, an unwritable single-byte character, no writer).
bool DxfElementSkipped(int index, int surface);

// Installs the dimension painter's entity writers for one sheet and puts
// the previous ones back at the end, also on an exception.
class DxfElementWriters {
 public:
  explicit DxfElementWriters(int surface);
  ~DxfElementWriters();
  DxfElementWriters(const DxfElementWriters&) = delete;
  DxfElementWriters& operator=(const DxfElementWriters&) = delete;
  // The writer of the element's kind.
  void Write(int index, int end);

 private:
  int surface_;
  struct Saved;
  Saved* saved_;
};

// Lines, arrows, polylines, point figures and exploded solids.
void DxfLineOf(const DxfElementRef& r);
void DxfArrowLineOf(const DxfElementRef& r);
void DxfPolylineOf(const DxfElementRef& r);
void DxfPointOf(const DxfElementRef& r);
void DxfFilledRectSolidOf(const DxfElementRef& r);
void DxfTriangleSolidOf(const DxfElementRef& r);
void DxfTriangleOutlineOf(const DxfElementRef& r);
void DxfQuadSolidOf(const DxfElementRef& r);
void DxfQuadOutlineOf(const DxfElementRef& r);
// Splines, cloud lines and Bezier curves.
void DxfSplineOf(const DxfElementRef& r);
void DxfCloudLineOf(const DxfElementRef& r);
void DxfBezierOf(const DxfElementRef& r);
// Dimensions (70, 73, 76, 79) and their value text.
void DxfDimensionOf(const DxfElementRef& r);
std::string DxfDimensionValueText(int64_t value, int32_t format, int kind);

// The tick LINEs of one segment for a tick code above 1.
void DxfTicks(const freedata::FreeDataElement& style, int64_t xa, int64_t ya, int64_t xb, int64_t yb, int32_t code);

// Calls the dimension painter on device 11 for the element of r.
void DxfPaint(const DxfElementRef& r, int x1, int y1, int x2, int y2, int ends, int terminator, int length, int angle,
              int textStyle, int kind, int value, int anchorX, int anchorY);
// The balloon the painter draws at an end is filled when the element's
// fill word (word 10 of an arrow line, word 8 of a chain's second row)
// says so; set before the element's arrowheads are painted.
void DxfBalloonFill(int32_t word);

}  // namespace dxfout
