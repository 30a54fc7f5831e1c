#pragma once
// The terminators (arrowheads, dots, end circles), the outside extensions
// and the value text of dimensions and arrow lines, on every output that
// draws them. The caller has drawn the rest of the element with the pen it
// leaves set; the painter strokes with that pen and only touches the brush.
#include <cstdint>
#include <functional>
#include <string>

namespace freedims {

// Devices of the dimension painter: a code set of its own, beside the
// output targets and the rotated-shape devices.
enum class DimensionDevice : int {
  Sheet1 = 1, Sheet2 = 2, Sheet3 = 3, Sheet4 = 4,  // the sheet windows, sheet units
  Printer = 6,   // device pixels
  Preview = 7,   // device pixels
  Metafile = 10, // device pixels
  Dxf = 11,      // entities, sheet units
};
// The device of an integer code; codes 12 and above (and 0, 5, 8, 9) draw nothing.
bool IsDrawingDimensionDevice(int code);

// The fourteen arguments, in their order.
struct DimensionPaint {
  int device = 1;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int ends = 3;            // 1 P1, 2 P2, 3 both, 4 P1 and an end circle beyond P2
  int terminatorStyle = 0;  // terminator kind + 10 x end-circle radius
  int arrowLength = 0;     // sheet units on 1..4 and 11, device pixels on 6, 7, 10
  int arrowAngle = 0;      // degrees
  int textStyle = 0;        // drawing mode + 100 x word 7 of the dimension
  int kind = 0;            // 70, 73, 76, 79 draw the value text
  int value = 0;
  int textAnchor = 0;
  int textAnchorY = 0;
};

void PaintDimension(const DimensionPaint& a);
void PaintDimension(int device, int x1, int y1, int x2, int y2, int ends, int terminatorStyle, int arrowLength,
                    int arrowAngle, int textStyle, int kind, int value, int textAnchor, int textAnchorY);
// The same with TextAnchorY 0.
void PaintDimensionPlain(int device, int x1, int y1, int x2, int y2, int ends, int terminatorStyle, int arrowLength,
                         int arrowAngle, int textStyle, int kind, int value, int textAnchor);

// The value text of a dimension as the painter writes it (CP932): the
// digits with the point, and for kind 79 "R" of the halved value or "φ".
std::string DimensionLabel(int kind, int value, int position, int radiusMode);

// The entity writers of the DXF export that device 11 writes through; the
// writer sets them (and its y base) while it writes a sheet. Coordinates
// arrive as prepared texts ("123.000000"), y already flipped, except the
// filled circle's box, which the writer flips itself. Empty members write
// nothing.
struct DimensionDxfWriters {
  int YBase = 0;
  std::function<void(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2)>
      Line;
  std::function<void(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2,
                     const std::string& x3, const std::string& y3)>
      Solid;
  std::function<void(int left, int top, int right, int bottom, int layer, int32_t colour)> FilledCircle;
  std::function<void(const std::string& cx, const std::string& cy, const std::string& r)> Circle;
};
inline DimensionDxfWriters DxfWriters;

// A DXF coordinate text: the integer and ".000000".
std::string DxfNumber(int64_t v);

}  // namespace freedims
