#pragma once
// What DrawCellShape has worked out for one cell before it draws its shape:
// the rectangle in target units, the size of the shape's notch or point,
// the orientation and the fill. The drawers of each target family take it.
#include "platform/canvas.h"
#include "tables/target_primitives.h"

#include <cstdint>

namespace tables::shapes {

inline constexpr int kCellShapeSize = 200;  // notch, point and arc depth in sheet units

struct ShapeFrame {
  gdi::Canvas* canvas = nullptr;  // canvas targets only
  int target = 0, table = 0, column = 0, row = 0;
  int code = 0;
  int L = 0, T = 0, R = 0, B = 0;  // pixels, or sheet units on DXF and PDF
  int s = 1;                       // target size; whole points on PDF
  int a = 0;                       // half the short side
  bool portrait = false;
  int g = 0;  // frame ramp kind
  bool painted = false;
};

// d and r of the arc shapes: the circle through both ends of a chord of
// length 2a that rises s above it; d truncated before r is formed.
struct ArcValues {
  int d, r;
};
inline ArcValues ArcsOf(int a, int s) {
  const int64_t d = (static_cast<int64_t>(a) * a - static_cast<int64_t>(s) * s) / (2 * static_cast<int64_t>(s));
  return {static_cast<int>(d), static_cast<int>(d + s)};
}

void DrawShapeOnCanvas(const ShapeFrame& f);
void DrawShapeDxf(const ShapeFrame& f, DxfTableEmitter& dxf);
void DrawShapePdf(const ShapeFrame& f, PdfTableEmitter& pdf);

}  // namespace tables::shapes
