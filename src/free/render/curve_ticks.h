#pragma once
// Tick strokes along one sample piece of a curve, on a sheet window, the
// printer, the print preview or the metafile (output target codes).
namespace freerender {

// (x0, y0)-(x1, y1) in the device's own coordinates; sample is the number
// of the piece's end sample (0 from the Bezier arms). A..D the tick digits.
void DrawCurveTicks(int device, int sample, int x0, int y0, int x1, int y1, int A, int B, int C, int D);

// The scale in thousandths the metafile writer draws at (set by it).
inline int MetafileScale = 1000;

}  // namespace freerender
