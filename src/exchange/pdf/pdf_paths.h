#pragma once
// Path writers in page points: straight segments, and circles, ellipses
// and elliptic arcs as cubic Bezier pieces whose control points lie 0.56 of
// the way from each end to the piece's tangent corner. Stroke flag 1: every
// piece strokes itself ("m" ... "S"); 0: only curve segments, the caller
// paints.
namespace pdf {

void PdfSegment(double x1, double y1, double x2, double y2);
// One piece from P0 to P3 whose end tangents meet at K; its "c" line goes
// into the file while Pdf.ArcToFile is on.
void PdfArcPiece(int stroke, double x0, double y0, double x3, double y3, double kx, double ky);
// The ellipse inscribed in the box; always begins with its own "m".
void PdfEllipsePath(int stroke, double x1, double y1, double x2, double y2);
// The arc of the ellipse in the box (left < right, bottom < top),
// counter-clockwise on the page from S to E, both taken as on the ellipse.
void PdfEllipseArcPath(int stroke, double left, double top, double right, double bottom, double xs, double ys,
                       double xe, double ye);

}  // namespace pdf
