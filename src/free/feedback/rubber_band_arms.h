#pragma once
// The tool families of the construction rubber band (one file each);
// the frame (rubber_band.cpp) has converted the anchor to Work[1] and the
// moving point to Work[2] and set the XOR pen.
#include "free/feedback/feedback_draw.h"

namespace freefeedback {

struct BandCall {
  Painter& p;
  int surface;
  int tool;
  int64_t mouseX, mouseY, anchorX, anchorY;  // sheet units, after the Shift squaring
};

// Lines, rectangles, circles, point figures, box-derived shapes, the
// cylinder and the one-character box.
bool BandSimpleShapes(const BandCall& c);
// Polylines, splines, cloud lines, corner-by-corner polygons, Bezier curves.
bool BandPointLists(const BandCall& c);
// Circular and elliptic arcs, three-point circles, ellipses.
bool BandArcs(const BandCall& c);

}  // namespace freefeedback
