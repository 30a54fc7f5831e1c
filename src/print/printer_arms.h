#pragma once
// The printer's kind arms and what they share. Internal to print/.
#include "free/render/arm_support.h"

#include <functional>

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

// The hatch pattern of the element's hatch code (word 6) over the box
// widened by `margin` pixels,
// clipped to `clip`; a turned pattern over the box grown to reach every
// corner (left in Render.LastHatchRect). The clip is removed afterwards.
void HatchPattern(const Arm& a, const gdi::Region& clip, int32_t background, int x1, int y1, int x2, int y2,
                  int margin = 0);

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
// A hatched closed figure traced by `outline` (lines into the printer
// canvas or its open path): background fill, the pattern clipped to the
// figure over its clip box widened by 200 pixels, the frame when asked.
void HatchClosedPath(Arm& a, const std::function<void()>& outline);

}  // namespace printrender
