#pragma once
// The kind families of the handle-drag preview (frame: handle_preview.cpp).
// The frame has set the XOR feedback pen and the clear brush and put the
// window point of FigurePoints 1 into Work[1]; the mouse comes as arguments.
#include <cstdint>

#include "free/feedback/feedback_draw.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"

namespace freefeedback {

struct PreviewCall {
  Painter& p;
  int surface;
  int element;                         // the picked element, in slot `surface`
  const freedata::FreeDataElement& e;  // as stored; the drag does not change it
  int handle;                          // DragMode
  int64_t mx, my;                      // the mouse, window pixels

  int64_t WX(int64_t v) const { return WinX(surface, v); }
  int64_t WY(int64_t v) const { return WinY(surface, v); }
  // A window point back into FigurePoints k.
  void Put(int k, int64_t x, int64_t y) const;
  void PutX(int k, int64_t x) const;
  void PutY(int k, int64_t y) const;
};

inline freeinput::Point64& Fig(int k) { return freeinput::Free.FigurePoints[static_cast<size_t>(k)]; }

// Lines, points, triangles, block arrows, cuboids, cylinders, the unrotated
// polygons, dimensions, boxes, characters and the filled three- and
// four-point shapes.
bool PreviewShapes(const PreviewCall& c);
// Polylines, orthogonal polylines, splines, cloud lines and Bezier chains.
bool PreviewChains(const PreviewCall& c);
// Rotated shapes, circles, arcs, ellipses and elliptic parts.
bool PreviewCurves(const PreviewCall& c);

}  // namespace freefeedback
