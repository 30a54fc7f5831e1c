#pragma once
// State of the drawing and reshaping feedback (owner: free/feedback): the
// scratch cells the rubber band and the handle preview compute in, and the
// results they leave for the commit of a figure and for the readout. The
// input handlers read the results; nothing here is part of the document.
#include <array>
#include <cstdint>

#include "model/free_mode_state.h"

namespace freefeedback {

// Extension lines of dimensions reach this far past the dimension line
// (sheet units, divided by the zoom divisor, never scaled).
constexpr int DimensionOvershoot = 400;

struct FeedbackState {
  // Window points of the last call, [1] .. [5]. After a rubber band,
  // Work[2] is the moving point after every constraint (the Shift click
  // takes it); the corner-by-corner polygon leaves its clicked corner
  // there and the pointer in Work[3].
  std::array<int64_t, 6> WorkX{}, WorkY{};

  // Words 1 .. 8 a rubber band leaves for the commit: the cylinder's cap
  // box, the corner-by-corner polygon's last points, the three-point
  // circle's box and arc ends. Other bands use them as scratch.
  std::array<int32_t, 9> ConstructionResult{};
  // The three points of the three-point circle band span a circle: false
  // when they were collinear at the last call, and then nothing may be
  // committed from ConstructionResult.
  bool ThreePointCircleValid = false;

  // The window-pixel box of the circle, arc or ellipse drawn last (for the
  // hexagon its centre and corner): the movement readout takes radii from it.
  std::array<int64_t, 4> FigureBox{};

  // Start and end direction of the arc being built or reshaped (radians,
  // counter-clockwise on the screen); the readout shows them.
  double ArcStartAngle = 0, ArcEndAngle = 0;

  // The cylinder band: 0 the body runs horizontally, 1 vertically; the side
  // of the cap the far end was drawn on (0 right, 1 left, 2 below, 3 above).
  int32_t CylinderAxis = 0, CylinderEndSide = 0;

  // The Bezier segment last drawn by the band, [1] .. [4], window pixels.
  std::array<int32_t, 5> BezierPointX{}, BezierPointY{};

  bool operator==(const FeedbackState&) const = default;
};

inline FeedbackState Fb;

// The Shift keys the outline now on the screen (rubber band or handle
// preview) was drawn with: its XOR erase must draw the same lines, even
// when Shift went down or up between two moves. Apart from Fb, which holds
// what a band leaves for the commit and an evaluation leaves alike.
struct OutlineKeys {
  bool ShiftHeld = false, ShiftCtrlHeld = false;
};
inline OutlineKeys Outline;

// Shift is down at the last mouse move, alone or with Ctrl: it squares the
// rubber band's box and holds a line (drawn or reshaped) horizontal or
// vertical. The polyline band and the proportional box take exactly Shift
// (ShiftHeld).
inline bool ShiftDown() { return freeinput::Free.ShiftHeld || freeinput::Free.ShiftCtrlHeld; }

// Called by every draw of the band and the handle preview.
inline void NoteOutlineKeys() {
  Outline.ShiftHeld = freeinput::Free.ShiftHeld;
  Outline.ShiftCtrlHeld = freeinput::Free.ShiftCtrlHeld;
}

// Runs the erase of the outline on the screen with the keys it was drawn
// with, then gives the keys of this move back.
template <class Erase>
void EraseWithOutlineKeys(Erase&& erase) {
  freeinput::FreeModeState& f = freeinput::Free;
  const bool shift = f.ShiftHeld, shiftCtrl = f.ShiftCtrlHeld;
  f.ShiftHeld = Outline.ShiftHeld;
  f.ShiftCtrlHeld = Outline.ShiftCtrlHeld;
  erase();
  f.ShiftHeld = shift;
  f.ShiftCtrlHeld = shiftCtrl;
}

}  // namespace freefeedback
