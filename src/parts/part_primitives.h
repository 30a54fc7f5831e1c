#pragma once
// The part primitives: every part drawing is a sequence of these calls in
// part units (120 per block, origin at the block centre, y downwards). Each
// decodes its LineSpec (with the cell overrides), transforms its points for
// the target and draws on the target's canvas, appends Free Mode elements
// (explode) or hands the figure to the DXF or PDF writer. Arguments are in
// the fixed order: coordinates, then LineSpec, then the target.
#include "parts/part_state.h"

#include <cstdint>

namespace parts {

// ---- colour decoding --------------------------------------------------
struct DecodedPen {
  int32_t colour = 0;  // a ColorCode (RGB, or a fixed-pen code)
  int32_t fill = 0;    // fill colour where the decoding has one
  int width = 1;       // LineWidthIndex
};
// Outline decoding: LineSpec table, cell colour override (1..16 basic
// colour, 21..28 Block Mode pens; anything else none), cell width override,
// width above `widthLimit` becomes 1.
DecodedPen DecodeLineSpec(LineSpec spec, int widthLimit = 125);
// Filled decoding: as above, but 20,000,001/2 give width 1 and keep it, the
// colour override spares pure white, and pure white becomes PaperColor.
// `overrideWhite` applies the colour override to white too (splines).
DecodedPen DecodeFillSpec(LineSpec spec, bool overrideWhite = false);
// The colour of BasicColor `index` as the Free Mode conversion gives it
// (13 is 64,128,128); other indexes give black.
int32_t ColorIndexToRGB(int index);
// The sheet background colour that white fills are painted in.
int32_t PaperColor();

// ---- lines -----------------------------------------------------------
void DrawPartLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, LineSpec spec, OutputTarget t);
void DrawPartLineRel(int32_t x, int32_t y, int32_t dx, int32_t dy, LineSpec spec, OutputTarget t);
// Horizontal or vertical dashed line; style 1 dash 140 gap 100, style 2
// dash 50 gap 100 (sheet units), others continuous in pieces of 100.
void DrawPartDashLine(int32_t x, int32_t y, int32_t dx, int32_t dy, int style, LineSpec spec, OutputTarget t);
void DrawPartPolyline3(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, LineSpec spec,
                       OutputTarget t);
void DrawPartPolyline4(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                       int32_t y4, LineSpec spec, OutputTarget t);
void DrawPartPolyline3Rel(int32_t x, int32_t y, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, LineSpec spec,
                          OutputTarget t);
void DrawPartPolyline4Rel(int32_t x, int32_t y, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t dx3,
                          int32_t dy3, LineSpec spec, OutputTarget t);

// ---- polygons --------------------------------------------------------
// Closed polygon through the first n (1..7) of seven points. Mode 0: outline
// with spec as a LineSpec; mode 1: filled with spec as a BasicColor pen
// index. `pts` holds x1, y1 .. x7, y7.
void DrawPartPolygon(const int32_t pts[14], int mode, int32_t spec, int32_t fill, int n, OutputTarget t);
void FillPartTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, LineSpec spec,
                      OutputTarget t);
void FillPartQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                  LineSpec spec, OutputTarget t);

// ---- boxes and circles (corner x, y and extent w, h; may be negative) -
void DrawPartRect(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t);
void FillPartRect(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t);
void FillPartRectEx(int32_t x, int32_t y, int32_t w, int32_t h, int32_t fill, LineSpec spec, int width,
                    OutputTarget t);
void DrawPartRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cw, int32_t ch, LineSpec spec,
                       OutputTarget t);
void FillPartRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cw, int32_t ch, LineSpec spec,
                       OutputTarget t);
// Corner ellipse cw, ch in sheet units.
void FillPartRoundRectEx(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cw, int32_t ch, int32_t fill,
                         int width, LineSpec spec, OutputTarget t);
void DrawPartCircle(int32_t cx, int32_t cy, int32_t r, LineSpec spec, OutputTarget t);
void FillPartCircle(int32_t cx, int32_t cy, int32_t r, LineSpec spec, OutputTarget t);

// ---- ellipses, arcs, sectors, chords ----------------------------------
// Arcs run counter-clockwise on the device from the ray through the start
// point to the ray through the end point; a mirrored part swaps them.
void DrawPartEllipse(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t);
void FillPartEllipse(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t);
void DrawPartArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                 LineSpec spec, OutputTarget t);
void FillPartPie(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                 LineSpec spec, OutputTarget t);
void FillPartChord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                   LineSpec spec, OutputTarget t);
// Arc of the circle through three points, from the third to the first.
void DrawPartArc3P(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, LineSpec spec,
                   OutputTarget t);

// ---- characters and splines -------------------------------------------
// One character (lead 0: the single byte ch; else the CP932 pair lead, ch)
// in the cell (x, y) w x h; colour is an RGB value, not a LineSpec. rotate 0
// keeps it upright; otherwise it turns with the unmirrored orientations.
void DrawPartChar(int rotate, int32_t x, int32_t y, int32_t w, int32_t h, int lead, int ch, int style,
                  int fontCode, int32_t colour, OutputTarget t);
// Smooth curve through up to 12 points packed three decimal fields per
// argument (field f is coordinate f - 260; an x field 999 ends the list).
void DrawPartSpline(int32_t xs1, int32_t ys1, int32_t xs2, int32_t ys2, int32_t xs3, int32_t ys3, int32_t xs4,
                    int32_t ys4, LineSpec spec, OutputTarget t);

// ---- custom-part shapes ----------------------------------------------
void DrawPartQuadOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                         int32_t y4, LineSpec spec, OutputTarget t);
void DrawPartCuboid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t frontTopY, LineSpec spec,
                    OutputTarget t);
void DrawPartRotatedCuboid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t frontTopY, int32_t angle,
                           LineSpec spec, OutputTarget t);
void DrawPartCylinder(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t farX, int32_t farY,
                      int32_t direction, LineSpec spec, OutputTarget t);
void DrawPartRotatedEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t angle, LineSpec spec,
                            OutputTarget t);
void DrawPartRotatedArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t startAngle, int32_t endAngle,
                        int32_t angle, LineSpec spec, OutputTarget t);
// kind 43, 44, 46, 47, 49 or 66..69.
void DrawPartSolid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t style,
                   int32_t fillColour, LineSpec spec, int kind, OutputTarget t);
void DrawPartBlockArrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t style,
                        int32_t fillColour, LineSpec spec, OutputTarget t);
void DrawPartPointFigure(int32_t x, int32_t y, int width, int figure, int32_t size, LineSpec spec, OutputTarget t);
// x1, y1 and x2 carry the outline colour and width (see the custom parts).
void FillPartQuadEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                    int32_t fillColour, OutputTarget t);
void FillPartCircleEx(int32_t cx, int32_t cy, int32_t r, int32_t fillColour, int width, LineSpec spec,
                      OutputTarget t);
void FillPartEllipseEx(int32_t x, int32_t y, int32_t w, int32_t h, int32_t fillColour, int width, LineSpec spec,
                       OutputTarget t);

}  // namespace parts
