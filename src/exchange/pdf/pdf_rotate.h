#pragma once
// Turning a point about a centre (radians, counter-clockwise in a y-up
// system), for every rotated figure of the PDF and DXF exports, and the
// outline of a circle or ellipse with an edge decoration.
namespace pdf {

double PdfRotateX(double x, double y, double cx, double cy, double angle);
double PdfRotateY(double x, double y, double cx, double cy, double angle);

// The path of the decorated outline of element (surface, index) in the box
// (page points); the caller paints it. No periods: the plain outline.
void PdfDecoratedEllipse(int surface, int index, double x1, double y1, double x2, double y2);

}  // namespace pdf
