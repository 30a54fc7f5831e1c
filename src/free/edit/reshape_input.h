#pragma once
// What the handle-drag preview leaves for the reshape that the click then
// applies: the reshaped figure as the preview last drew it. The preview
// writes these values on every mouse move; the reshape reads them once, at
// the click. All of them live in the shared Free Mode state
// (freeinput::Free) or the spline knot arrays; this header names them.
//
//  - FigurePoints P1 .. P4 (world units, 64 bit): P1 and P2 the box or the
//    two corner points of the reshaped element, P3 and P4 the kind's
//    further points:
//      arcs, sectors, chords and elliptic parts: the points of the two
//        ends in P3 and P4;
//      hexagons and cuboids: the y of P3;
//      three-point shapes, parallelograms and the rounding of turned
//        boxes (handle 10): P3;
//      point figures: the y of P4 is the new size (the horizontal pixel
//        distance from the point to the mouse times the zoom divisor).
//    The components a handle does not move are the element's own, set by
//    BeginElementEdit.
//  - GhostPoints A .. D (window pixels): the drawn points; for free lines
//    A and B are the two ends as drawn (a Shift reshape compares them).
//  - ConstrainedHandleX/Y (window pixels): for boxes while the print range
//    is set, Shift is held or the equal-ratio setting is on, the handle
//    position that keeps the box's width-to-height ratio.
//  - RoundingSizeX/Y (window pixels): the rounding handle of a rounded box,
//    twice the distances from the box's left and top edges to the handle.
//  - The spline knot arrays X[1 .. n], Y[1 .. n] (freedata::Spline.KnotX,
//    KnotY): the new vertices of a dragged orthogonal polyline, one entry
//    per vertex in chain order.
#include <cstdint>

#include "model/free_mode_state.h"
#include "model/spline.h"

namespace freeedit {

// The orthogonal polyline's vertex i (1-based) as the preview left it.
inline int32_t PreviewVertexX(int i) { return freedata::Spline.KnotX[static_cast<size_t>(i)]; }
inline int32_t PreviewVertexY(int i) { return freedata::Spline.KnotY[static_cast<size_t>(i)]; }

}  // namespace freeedit
