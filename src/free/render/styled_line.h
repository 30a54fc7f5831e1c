#pragma once
// Dashed, dotted, dash-dot and dash-dot-dot lines, drawn piece by piece with
// MoveTo and LineTo: the one styled-line routine of the screen and printer
// renderers, the rotated-shape primitives, the polyline chains and the
// table borders. Solid lines are drawn by the callers themselves.
//
// Before a call the caller sets freedata::FreeDataStore.ReceivingSurface
// (the surface whose element is drawn), Render.CurrentDrawElement (the
// element whose line style word gives the dash lengths) and
// Render.StyledLineDevice (screen or printer), sets the pen of that canvas
// and converts the coordinates to its device pixels. The routine draws its
// pieces with flat ends (a wide pen's round ends would fill the gaps) and
// gives the pen back as it came; it never touches the brush or any global.
// The style word is read at every call, so a caller may store a temporary
// word in the element for one call.
#include "free/render/render_state.h"

#include <cstdint>

namespace freerender {

// Shapes of DrawStyledLine.
enum StyledShape : int {
  kAxisLine = 1,     // horizontal or vertical segment (x1, y1)-(x2, y2)
  kFreeLine = 2,     // segment in any direction
  kEllipseOutline = 3,  // the ellipse inscribed in the box (x1, y1)-(x2, y2)
  kEllipseArc = 4,   // the arc of that ellipse from the direction of (p5, p6)
                     // counter-clockwise to the direction of (p7, p8)
};

// Dash kinds 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; any other value
// draws nothing. p9 is not used by any shape.
void DrawStyledLine(int x1, int y1, int x2, int y2, int p5, int p6, int p7, int p8, int p9, int dashKind,
                    int shape);

// The nominal dash, gap and dot lengths of a line style word, in tenths of
// a millimetre at print ratio 100 %.
struct DashLengths {
  int dash = 50, gap = 10, dot = 10;
  friend bool operator==(const DashLengths&, const DashLengths&) = default;
};
DashLengths NominalDashLengths(int32_t styleWord);

// The same lengths in device pixels of the current styled-line output (at
// least 1 each); false when the receiving surface, the element or the
// output cannot be drawn.
bool DeviceDashLengths(DashLengths& out);

// Offsets from the centre of the point where the ray of slope t meets the
// ellipse of half axes a, b (x positive, y the absolute value).
int64_t EllipseRayX(int32_t a, int32_t b, double t);
int64_t EllipseRayY(int32_t a, int32_t b, double t);

}  // namespace freerender
