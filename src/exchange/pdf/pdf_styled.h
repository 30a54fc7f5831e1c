#pragma once
// Dashed, dotted and chain lines as rows of short stroked pieces (the PDF
// dash operator is never used), laid along a segment, an ellipse, an arc
// or a rotated arc, with the lengths of an element's line style word; and
// the solid arcs and rotated arcs as chains of one-degree chords. The
// caller sets width and stroke colour; coordinates are page points.
#include <cstdint>

namespace pdf {

// Shape types.
enum StyledShapeType : int {
  kStyledAxisSegment = 1,
  kStyledSegment = 2,
  kStyledEllipse = 3,
  kStyledArc = 4,
  kStyledRotatedArc = 5,
  kStyledDashOnlySegment = 8,
};

// Dash, gap and dot lengths in tenths of a millimetre of a line style word.
void StyledLengths(int styleWord, int& dash, int& gap, int& dot);

void PdfStyledLine(int rotation, int dashKind, double x1, double y1, double x2, double y2, double e1, double e2,
                   double e3, double e4, int shapeType, int surface, int element);
// The same with the line style word given (the centre lines of a circle
// are dashed by their own word, the element's stays as it is).
void PdfStyledLineOfStyle(int32_t style, int rotation, int dashKind, double x1, double y1, double x2, double y2,
                          double e1, double e2, double e3, double e4, int shapeType, int surface);
// The table borders' way in: no rotation, no extra values.
void PdfStyledSegment(int dashKind, int shapeType, int surface, double x1, double y1, double x2, double y2,
                      int element);
// The cell shapes' arcs (see PdfEllipseArcPath).
void PdfEllipseArcSegment(int stroke, double left, double top, double right, double bottom, double xs, double ys,
                          double xe, double ye);

double EllipsePolarX(double a, double b, double t);
double EllipsePolarY(double a, double b, double t);

}  // namespace pdf
