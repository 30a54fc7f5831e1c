#pragma once
// Cubic Bezier curve elements (kinds 12 and 171): the chain of vertex rows
// sampled at 101 points a segment and written as straight pieces. Mode 0
// the path (the caller paints), 1 styled dash pieces, 2 the end marks,
// 3 the shadow ticks, 4 the path into the given stream (pattern fills).
#include <string>

namespace pdf {

void PdfPolylineElement(std::string* stream, int surface, int index, int mode);
void PdfCurveTicks(int length, int density, double xa, double ya, double xb, double yb, int angleCode, int reverse,
                   int surface);

}  // namespace pdf
