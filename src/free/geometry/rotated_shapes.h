#pragma once
// The rotated-shape primitives every output draws through: the outline is
// built from the unrotated geometry, each corner is turned about a centre
// by the element's angle (whole degrees, counter-clockwise on the screen)
// and the corners are joined point by point. The caller has chosen pen and
// brush and converted the element to device coordinates; the primitives
// only place lines (the cuboid's front face is the one filled figure).
#include "platform/canvas.h"

#include <cstdint>

namespace freegeom {

// Where a rotated shape is drawn and how its straight edges are drawn. A
// code set of its own: the same small numbers mean other things as output
// targets, surfaces or polyline-chain devices.
enum class RotatedShapeDevice : int {
  Surface1 = 1,  // sheet windows 1..4, window pixels; edges dashed by RotatedEdgeDashKind
  Surface2 = 2,
  Surface3 = 3,
  Surface4 = 4,
  PrintPreview = 5,
  Printer = 6,
  PrinterDashed = 7,  // printer outlines drawn with the styled-line routine
  PrinterDotted = 8,
  Overview = 9,  // the overview window: sheet units, each coordinate div 600 when used
  PrinterDashDotted = 10,
  PrinterDashDoubleDotted = 11,
  Metafile = 20,
};
constexpr RotatedShapeDevice DeviceFromInt(int d) { return static_cast<RotatedShapeDevice>(d); }
constexpr int ToInt(RotatedShapeDevice d) { return static_cast<int>(d); }
// Sheet window of work surface 1..4 as a device.
constexpr RotatedShapeDevice SurfaceDevice(int surface) { return static_cast<RotatedShapeDevice>(surface); }

// The canvas a device draws on, or null (devices 7, 8, 10, 11 have none of
// their own; unknown codes none at all).
gdi::Canvas* CanvasOfDevice(RotatedShapeDevice device);

// Dash kind of the rotated edges on sheet windows 1..4 (0 solid, 1 dash, 2
// dot, 3 dash-dot, 4 dash-dot-dot): the renderers set it to the units digit
// of the element's line style around a rotated primitive and reset it to 0.
inline int RotatedEdgeDashKind = 0;
// While 1, the rounded rectangle moves the current position to the end of
// each straight edge, so that the next corner starts there even when the
// edge was dashed. The renderers set it around their rotated rectangles.
inline int EdgeEndMove = 0;
// Set by the group rotation of the arrange commands; every ellipse and
// elliptic arc call clears it.
inline uint8_t GroupRotationFlag = 0;
// The overview window's canvas while it draws (device 9).
inline gdi::Canvas* OverviewCanvas = nullptr;

// --- straight edges and polygon outlines (angles of the outlines in degrees) ---

// The edge (x1, y1)-(x2, y2) after turning both ends about (cx, cy) by
// `angle` radians.
void DrawRotatedEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy,
                     RotatedShapeDevice device, double angle);
// Corners A, B, C and D = (cx3 - bx + ax, ay).
void DrawRotatedParallelogram(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx3, int32_t cy3, int32_t cx,
                              int32_t cy, int angle, RotatedShapeDevice device);
// Long side on y2 from x1 to x2, short side on y1 from topLeftX to x1 + x2 - topLeftX.
void DrawRotatedTrapezoid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t topLeftX, int32_t cx, int32_t cy,
                          int angle, RotatedShapeDevice device);
// Pointed at the middle of the top and bottom edges; side corners at sideY
// and its mirror about the middle height.
void DrawRotatedHexagon(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sideY, int32_t cx, int32_t cy,
                        int angle, RotatedShapeDevice device);
// Through the midpoints of the box's sides.
void DrawRotatedRhombus(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, int angle,
                        RotatedShapeDevice device);
// The box (x1 < x2, y1 < y2) with quarter-elliptic corners of radii rx, ry.
void DrawRotatedRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry, int32_t cx,
                          int32_t cy, int angle, RotatedShapeDevice device);
// The rounded rectangle's straight edge (see DrawRotatedEdge).
void DrawRotatedRoundRectEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy,
                              RotatedShapeDevice device, double angle);
// Elliptic arc of centre (ax, ay), radii rx, ry from startDeg to endDeg in
// 5-degree steps, turned about (cx, cy).
void DrawRotatedQuarterArc(int32_t ax, int32_t ay, int32_t rx, int32_t ry, int32_t cx, int32_t cy, int startDeg,
                           int endDeg, int angle, RotatedShapeDevice device);

// --- curves, solids, arrows and triangles ---

// The point of the ellipse inscribed in the box at `degree` (counter-
// clockwise from the box's right), turned about (cx, cy) by `angle`
// degrees: the points the turned ellipse is traced through.
gdi::Point RotatedEllipsePoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, int angle,
                               int degree);
// The ellipse inscribed in the box, traced in 1-degree steps (dashed or
// dotted by the sheet pen style), turned about (cx, cy).
void DrawRotatedEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, int angle,
                        RotatedShapeDevice device);
// The arc of the ellipse inscribed in the box from startDeg to endDeg,
// turned about (cx, cy); closeKind 24 or 169 closes it through the centre,
// 28 or 167 with the chord; dashMode 0..4.
void DrawRotatedEllipticArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int startDeg, int endDeg, int32_t cx,
                            int32_t cy, int angle, RotatedShapeDevice device, int closeKind, int dashMode);
// Unrotated arc on sheet window 1..4 between the directions of (ax, ay) and
// (bx, by) seen from the box centre, closed with the chord, or through the
// centre when kind is 168.
void DrawEllipticArcPolyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ax, int32_t ay, int32_t bx,
                             int32_t by, RotatedShapeDevice device, int kind);
// Cylinder: near end in the box, far end at farX (orientations 0, 1) or
// farY (2, 3).
void DrawRotatedCylinder(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t farX, int32_t farY, int32_t cx,
                         int32_t cy, int orientation, int angle, RotatedShapeDevice device);
// Cuboid in oblique projection: box x1..x2 by backTopY..y2, front face
// frontTopY..y2. The unrotated one fills its front face (devices 1..4, 20).
void DrawCuboid(int32_t x1, int32_t backTopY, int32_t x2, int32_t y2, int32_t frontTopY, RotatedShapeDevice device);
void DrawRotatedCuboid(int32_t x1, int32_t backTopY, int32_t x2, int32_t y2, int32_t frontTopY, int32_t cx,
                       int32_t cy, int angle, RotatedShapeDevice device);
// Block arrow in the box; (sx, sy) places the shaft edge and the head base;
// shape code mod 10: 0 pointing along y, 1 along x.
void DrawRotatedArrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy, int shapeCode,
                      int32_t cx, int32_t cy, int angle, RotatedShapeDevice device);
void DrawBlockArrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy, int shapeCode,
                    RotatedShapeDevice device);
// Closed triangle on sheet window 1..4.
void DrawTriangleOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                         RotatedShapeDevice device);

}  // namespace freegeom
