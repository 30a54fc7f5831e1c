#pragma once
// What the kind arms of the screen renderer share: the context of the
// element being drawn, the mark condition, pen helpers and the arm entry
// points the kind switch calls. Internal to free/render.
#include "model/element_store.h"
#include "free/render/arm_device.h"
#include "free/render/render_state.h"
#include "parts/part_state.h"
#include "platform/canvas.h"

#include <cstdint>
#include <vector>

namespace freerender::detail {

// v / zoom truncated toward zero, through doubles: exact while |v| < 2^53
// (the quotient cannot round across an integer then), and much quicker
// than a 64-bit integer division, which the pass pays several times an
// element.
inline int64_t ZoomDiv(int64_t v, int zoom) { return static_cast<int64_t>(static_cast<double>(v) / zoom); }

// The element being drawn on a device: the device description (canvas,
// mapping, pen and dash rules, helper codes) and the element's place.
struct Arm : ArmDevice {
  int s = 1;        // the work surface of the element (its store slot)
  int index = 0;
  int mode = 1;     // DrawMode
  int flag = 1;     // FigureFlag
  freedata::FreeDataElement* e = nullptr;

  parts::OutputTarget Target() const { return target; }
  int DashKind() const { return e->LineStyle % 10; }
  // State 1, not grouped, DrawMode 10; the marks are a sheet window's.
  bool Marks() const { return output == ArmOutput::Screen && e->State == 1 && e->GroupNo <= 0 && mode == 10; }
  // Device coordinates of a sheet point of this surface.
  int64_t WX(int64_t v) const { return X(v); }
  int64_t WY(int64_t v) const { return Y(v); }
  int OriginX() const { return static_cast<int>(originX); }
  int OriginY() const { return static_cast<int>(originY); }
  const freedata::FreeDataElement& Vertex(int k) const;  // vertex k (1-based) of the chain at index
};

inline int N(int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}
// Round to nearest, halves to even, held inside 32 bits.
int R(double v);

// Marks at window points.
void Mark(const Arm& a, int64_t x, int64_t y);

// Pen colour from a ColorCode, and the round-shape / solid pen rule after
// a fill: background in mode 0, else the line colour (in part-making mode
// only an explicit code), then red in mode 2.
void PenCode(const Arm& a, int32_t code);
void PenIndex(const Arm& a, int index);
void BrushCode(const Arm& a, int32_t code);
void OutlinePenAfterFill(const Arm& a);
void RoundShapePen(const Arm& a);
int32_t Background();

// The line-style digit drawn by DrawStyledLine with the element's pitch.
void Styled(const Arm& a, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int dash, int shape, int64_t sx = 0,
            int64_t sy = 0, int64_t ex = 0, int64_t ey = 0);

// Tick routines shared by the line, box, circle and chain arms.
void DrawTick(int surface, int x, int y, int s, int c);
void DrawLineTicks(int surface, int L, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int d0, int d1, int d2, int d4);
void DrawAxisLineTicks(int surface, int index, int64_t x1, int64_t x2, int64_t y1, int64_t y2);
// Round(length of the sheet segment / 1000), without overflow.
int ThousandsLength(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
// Arrowheads through the dimension painter (nothing until it is installed).
void PaintArrow(const Arm& a, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int p5, int p6, int p7, int p8);
// The centre cross of round shapes: fields of a CentreMarkCode, turned by
// `angle` degrees when it is not 0 (or when `turned`).
void DrawCentreMark(const Arm& a, int64_t cx, int64_t cy, int64_t rx, int dash, int widthCode, int length,
                    int angle, bool turned);

// The segment of a chain from P to Q (device pixels) as the circular arc
// of `bulge` (tan of a quarter of the included angle x 1000, positive
// counter-clockwise); flat arcs and bulge 0 are straight. Leaves the
// current position at Q.
void ChainArcSegment(const Arm& a, gdi::Point P, gdi::Point Q, int32_t bulge);

// The half circle of a cloud line over the chord A -> B (device pixels):
// centre the chord's middle (truncated), radius half its length rounded,
// and the circle's box. It bulges on the left of travel on the page.
struct CloudBump {
  int l, t, r, b;
  int64_t mx, my, rad;
};
CloudBump CloudBumpOf(gdi::Point A, gdi::Point B);
// That half circle as 19 points from A's side to B's side in 10-degree
// steps, clockwise on the page, appended to `out`.
void CloudBumpPoints(gdi::Point A, gdi::Point B, std::vector<gdi::Point>& out);

// A closed region (kind 180 and its point records) traced into the
// canvas's current path from Render.ScreenX1/Y1 (the header's first point
// on the device): the outline, then every hole, each as its own figure.
void TraceRegion(const Arm& a);
// The region as the canvas's clip: the even-odd region of the path the
// trace records, which is left consumed.
void ClipToRegion(const Arm& a);

// The arms, by family.
void LineArm(Arm& a);        // kinds 1, 81
void FreeLineArm(Arm& a);    // kind 2 (walls too)
void ArrowLineArm(Arm& a);   // kind 82
void RectangleArm(Arm& a);   // kind 3
void RoundRectArm(Arm& a);   // kind 4
void PointArm(Arm& a);       // kind 5
void CharacterArm(Arm& a);   // kind 50
void ParagraphArm(Arm& a);   // kind 51
void CircleArm(Arm& a);      // kinds 10, 20
void FilledCircleArm(Arm& a);  // kinds 110, 120
void RotatedEllipseArm(Arm& a);  // kind 27
void ArcArm(Arm& a);         // kinds 15, 25
void ChordArm(Arm& a);       // kinds 19, 26, 32
void SectorArm(Arm& a);      // kinds 22, 23
void RotatedArcArm(Arm& a);  // kinds 24, 28, 29
void PolylineArm(Arm& a);    // kinds 6, 7
void SplineArm(Arm& a);      // kind 8
void WallArm(Arm& a);        // kind 2 with a wall type
void AuxLineArm(Arm& a);     // kinds 90, 91, 93, 98
void FilledRectArm(Arm& a);  // kinds 103, 105
void FilledRoundRectArm(Arm& a);  // kinds 104, 106
void FilledPolygonArm(Arm& a);    // kinds 107, 108
void SolidArm(Arm& a);       // kinds 43, 44, 45, 46, 47, 49
void RotatedShapeArm(Arm& a);  // kinds 60, 63 .. 69
void DimensionArm(Arm& a);   // kinds 70, 73, 76, 79
void BitmapArm(Arm& a);      // kinds 59, 99
void OleArm(Arm& a);         // kind 85
void SegmentFillArm(Arm& a); // kinds 119, 124, 125, 151, 160, 166 .. 169
void BezierArm(Arm& a);      // kind 12
void CloudArm(Arm& a);       // kind 9
void CuboidArm(Arm& a);      // kinds 54, 61
void CylinderArm(Arm& a);    // kind 42
void HatchedCurveArm(Arm& a);    // kinds 158, 159, 171
void HatchedRotatedArm(Arm& a);  // kinds 163, 164, 165
void RegionArm(Arm& a);      // kind 180
void HatchedBoxArm(Arm& a);  // kinds 152 .. 156
void FilledChainArm(Arm& a); // kinds 109, 113, 157, 170
// The tick decoration of a rounded box (straight parts and corners).
void RoundRectTicks(const Arm& a, int64_t rx, int64_t ry);

}  // namespace freerender::detail
