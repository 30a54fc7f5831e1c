#pragma once
// The shadow ticks of one straight segment (page points), each its own
// stroked segment; the caller sets width and colour.
namespace pdf {

void PdfLineTicks(int length, int density, double x1, double y1, double x2, double y2, int angleCode, int reverse,
                  int surface, int units);

}  // namespace pdf
