#pragma once
// The value text of a dimension and the marks at the ends of one segment
// (arrowheads, dots, the end circle), in page points; the caller has drawn
// the lines with the width and stroke colour it leaves set.
namespace pdf {

void PdfDimension(int mode, int markCode, double x1, double y1, double x2, double y2, double markSize, int wingAngle,
                  int formatCode, int kind, int value, int textPosition, int textY, int surface, int element);

}  // namespace pdf
