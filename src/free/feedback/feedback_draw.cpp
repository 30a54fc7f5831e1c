/*
 * Turns 64-bit window coordinates into canvas calls for the feedback figures. A Painter looks up
 * its canvas once, when constructed, and the figure methods skip drawing when it is null. Ellipse
 * and Arc also leave their bounding box in the shared Fb state, whether or not they draw.
 */
#include "free/feedback/feedback_draw.h"

#include <algorithm>
#include <numbers>

#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "free/feedback/feedback_state.h"

namespace freefeedback {

// Saturates instead of wrapping: 3000000000 becomes 2147483647, so a far-off point keeps its side
// of the window.
int32_t I32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

double DirectionAbout(int64_t cx, int64_t cy, int64_t qx, int64_t qy, double keep) {
  // Window y grows downward, hence cy - qy: centre (10,10) and point (20,0) give atan2(10,10), or
  // pi/4.
  if (qx != cx) return std::atan2(static_cast<double>(cy - qy), static_cast<double>(qx - cx));
  if (qy < cy) return std::numbers::pi / 2;
  if (qy > cy) return -std::numbers::pi / 2;
  return keep;
}

Painter::Painter(int surface, bool drawing)
    : surface_(surface), drawing_(drawing), canvas_(drawing ? block::SheetCanvas(surface) : nullptr) {}

void Painter::MoveTo(int64_t x, int64_t y) {
  if (canvas_) canvas_->MoveTo(I32(x), I32(y));
}
void Painter::LineTo(int64_t x, int64_t y) {
  if (canvas_) canvas_->LineTo(I32(x), I32(y));
}
void Painter::Ellipse(int64_t l, int64_t t, int64_t r, int64_t b) {
  // Stored before the canvas test and unclamped, so a pass that only computes still leaves the box
  // behind.
  Fb.FigureBox = {l, t, r, b};
  if (canvas_) canvas_->Ellipse(I32(l), I32(t), I32(r), I32(b));
}
void Painter::Rectangle(int64_t l, int64_t t, int64_t r, int64_t b) {
  if (canvas_) canvas_->Rectangle(I32(l), I32(t), I32(r), I32(b));
}
void Painter::RoundRect(int64_t l, int64_t t, int64_t r, int64_t b, int64_t w, int64_t h) {
  if (canvas_) canvas_->RoundRect(I32(l), I32(t), I32(r), I32(b), I32(w), I32(h));
}
void Painter::Arc(int64_t l, int64_t t, int64_t r, int64_t b, int64_t xs, int64_t ys, int64_t xe, int64_t ye) {
  Fb.FigureBox = {l, t, r, b};
  if (canvas_) canvas_->Arc(I32(l), I32(t), I32(r), I32(b), I32(xs), I32(ys), I32(xe), I32(ye));
}
void Painter::Chord(int64_t l, int64_t t, int64_t r, int64_t b, int64_t xs, int64_t ys, int64_t xe, int64_t ye) {
  if (canvas_) canvas_->Chord(I32(l), I32(t), I32(r), I32(b), I32(xs), I32(ys), I32(xe), I32(ye));
}
void Painter::Pie(int64_t l, int64_t t, int64_t r, int64_t b, int64_t xs, int64_t ys, int64_t xe, int64_t ye) {
  if (canvas_) canvas_->Pie(I32(l), I32(t), I32(r), I32(b), I32(xs), I32(ys), I32(xe), I32(ye));
}
void Painter::Bezier(const std::array<WinPoint, 4>& p) {
  // The early return spares the conversion of the four points when there is nothing to draw on.
  if (!canvas_) return;
  const std::array<gdi::Point, 4> pts{{{I32(p[0].x), I32(p[0].y)},
                                       {I32(p[1].x), I32(p[1].y)},
                                       {I32(p[2].x), I32(p[2].y)},
                                       {I32(p[3].x), I32(p[3].y)}}};
  canvas_->PolyBezier(pts);
}
void Painter::ClearBrush() {
  // Tests drawing_ rather than canvas_, because the brush is set on every sheet canvas, not just
  // this surface's.
  if (drawing_) block::SetCanvasBrushStyle(7);
}
void Painter::PenColor(int index) {
  if (drawing_) block::SetSheetPenColor(index);
}

}  // namespace freefeedback
