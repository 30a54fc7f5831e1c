#pragma once
// Walls on the page: kind-2 elements with a fill mode (word 4) drawn as a
// band of half-width word 5 around their centre line, and the over-stroking
// of segments that pass through wall bands.
namespace pdf {

// Wall `index` of `surface`: its band outline in its line colour (word 9);
// at the last wall of the surface the insides of all walls are filled over
// the outlines, once a pass (as the screen paints the bands once). A pass
// whose last wall is not drawn gets the fills at its end (PdfFinishWalls).
void PdfWall(int surface, int index);
// Writes the wall fills still owed by the pass, if any.
void PdfFinishWalls(int surface);
// Strokes again, in `colour` and a wider line, every piece of the segment
// (page points) that runs from one long edge of a wall band to the other.
// Walls with word 7 = 1 or a fill mode below 1 are passed over.
void PdfClipLineAtWalls(int surface, int colour, double x1, double y1, double x2, double y2);

bool SegmentCrossesEdge(double sx1, double sy1, double sx2, double sy2, double ex1, double ey1, double ex2,
                        double ey2);
double LineCrossX(double sx1, double sy1, double sx2, double sy2, double ex1, double ey1, double ex2, double ey2);
double LineCrossY(double sx1, double sy1, double sx2, double sy2, double ex1, double ey1, double ex2, double ey2);
void PdfOverstrokeSegment(int colour, double x1, double y1, double x2, double y2);

}  // namespace pdf
