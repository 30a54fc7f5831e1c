#pragma once
// The printer's kind arms and what they share. Internal to print/.
#include "free/render/arm_support.h"
#include "free/render/picture_fill.h"

#include <QImage>

#include <functional>
#include <vector>

namespace printrender {

using freerender::detail::Arm;

// The printer frame of the element: the corners in printer pixels (far
// corner inclusive), the third and fourth points for the kinds that keep
// them. Also left in freerender::Render.ScreenX1.. for the shared helpers.
struct PrinterFrame {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
};
inline PrinterFrame Frame;

// Shadow ticks: along a horizontal or vertical edge at a fixed pitch, and
// along any segment cut into density x n parts.
void AxisShadowTicks(const Arm& a, int xa, int xb, int ya, int yb);
void ShadowTicks(const Arm& a, int n, int xa, int ya, int xb, int yb);
// The ticks on the corner arcs of a rounded box of corner radius r.
void CornerArcTicks(const Arm& a, int r);

// The centre cross of round figures, arms of armPercent of the half
// width; pen selector 0 a width code 1 pen, 1 half the element's width,
// others the pen as it is. Turned crosses are dashed as free segments.
void CentreCross(const Arm& a, int dash, int penSelector, int armPercent, int angle, bool turned);

// The hatch pattern of `code` (a hatch code) over the box widened by
// `margin` pixels, clipped to `clip`; a turned pattern over the box grown
// to reach every corner (left in Render.LastHatchRect). The solid pattern
// paints the background colour, nothing without one. The clip is removed
// afterwards.
void HatchPattern(const Arm& a, const gdi::Region& clip, int32_t code, int32_t background, int x1, int y1, int x2,
                  int y2, int margin = 0);

// The element's picture over the figure (word 6 = 16 inside, 17 outside),
// the box being the printer frame's corners; false when the picture cannot
// be had, which ends the element.
bool PictureFillPrinter(const Arm& a, freerender::PictureShape shape, bool outside);
// Word 6 asks for a picture: 16 inside the figure, 17 outside it.
inline bool PictureWord(int32_t w6) { return w6 == 16 || w6 == 17; }

// Vertex chains: the vertex count, held to the elements stored (long
// chains print whole, a damaged count never reads past the surface); the
// guards (false when nothing of the chain prints); the arrowheads of the
// line drawn from s1, s2 to e1, e2 by vertex 1's code.
int ChainLength(const Arm& a);
// The chain's n vertices in printer pixels; the centre a turned chain
// turns about (the mean of the vertices less the origin, sheet units).
std::vector<gdi::Point> ChainPoints(const Arm& a, int n);
gdi::Point ChainCentre(const Arm& a, int n);
bool ChainPrints(const Arm& a);
void ChainArrowheads(const Arm& a, gdi::Point s1, gdi::Point s2, gdi::Point e1, gdi::Point e2);

// Walls of the page: the list of live walls of the surface, collected on
// the first wall printed after BeginPrinterPage.
void ForgetPageWalls();

void LinePrinterArm(Arm& a);        // kinds 1, 81
void FreeLinePrinterArm(Arm& a);    // kind 2 and walls
void ArrowLinePrinterArm(Arm& a);   // kind 82
void PolylinePrinterArm(Arm& a);    // kinds 6, 7
void FilledPolylinePrinterArm(Arm& a);  // kinds 109, 113
void RectanglePrinterArm(Arm& a);   // kinds 3, 103, 105
void RoundRectPrinterArm(Arm& a);   // kinds 4, 104, 106
void CirclePrinterArm(Arm& a);      // kinds 10, 20, 21, 110, 111, 120 .. 123
void RotatedEllipsePrinterArm(Arm& a);  // kind 27
void ArcPrinterArm(Arm& a);         // kinds 15, 25
void ChordPrinterArm(Arm& a);       // kinds 19, 26, 22, 23
void RotatedArcPrinterArm(Arm& a);  // kinds 24, 28, 29
void FragmentPrinterArm(Arm& a);    // kinds 107, 108, 119, 124, 125
void FilledArcPrinterArm(Arm& a);   // kinds 151, 160, 166, 168
void FilledRotatedArcPrinterArm(Arm& a);  // kinds 167, 169
void CharacterPrinterArm(Arm& a);   // kind 50
void ParagraphPrinterArm(Arm& a);   // kind 51
void ImagePrinterArm(Arm& a);       // kinds 59, 99
void OlePrinterArm(Arm& a);         // kind 85
void HatchedBoxPrinterArm(Arm& a);  // kinds 152 .. 156
void HatchedPolylinePrinterArm(Arm& a);  // kinds 157, 170
void HatchedRotatedPrinterArm(Arm& a);   // kinds 163, 164, 165
void SplinePrinterArm(Arm& a);      // kind 8
void CloudPrinterArm(Arm& a);       // kind 9
void BezierPrinterArm(Arm& a);      // kind 12
void HatchedCurvePrinterArm(Arm& a);  // kinds 158, 159, 171
void RegionPrinterArm(Arm& a);      // kind 180
// A picture of surface s's image table; null when the slot has none.
QImage PrinterPicture(int s, int slot);
// Kind 180 on the printer or the print view, the region's picture read
// through `picture` (a null image when the slot has none).
void RegionPaperArm(Arm& a, const std::function<QImage(int slot)>& picture);
// A hatched closed figure traced by `outline` (lines into the printer
// canvas or its open path): background fill, the pattern clipped to the
// figure over its clip box widened by 200 pixels, the frame when asked.
// `box` replaces the clip region's box when given.
void HatchClosedPath(Arm& a, const std::function<void()>& outline, const gdi::Rect* box = nullptr);

}  // namespace printrender
