#pragma once
// What the rubber band and the handle preview share: the view conversions
// of a surface, the rounding of the drawing code, the angle of a point
// about a centre, and the painter that draws on a sheet window's canvas or,
// for the evaluation that only computes what the feedback leaves behind,
// draws nothing at all.
#include <array>
#include <cmath>
#include <cstdint>

#include "free/geometry/rotated_shapes.h"
#include "model/surface_state.h"
#include "platform/canvas.h"

namespace freefeedback {

inline int Zoom(int s) { return sheets::View(s).ZoomDivisor > 0 ? sheets::View(s).ZoomDivisor : 1; }
// Window pixels of a world value and back (division truncating toward zero, 64 bits).
inline int64_t WinX(int s, int64_t v) { return (v - sheets::View(s).OriginX) / Zoom(s); }
inline int64_t WinY(int s, int64_t v) { return (v - sheets::View(s).OriginY) / Zoom(s); }
inline int64_t WorldX(int s, int64_t w) { return w * Zoom(s) + sheets::View(s).OriginX; }
inline int64_t WorldY(int s, int64_t w) { return w * Zoom(s) + sheets::View(s).OriginY; }

// Halves to even.
inline int64_t Round(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
// The rounded length of (dx, dy), the squares summed in 64 bits.
inline int64_t RoundedLength(int64_t dx, int64_t dy) {
  return Round(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// A value handed to a drawing call or a 32-bit word.
int32_t I32(int64_t v);

// The direction of q about c in window pixels, counter-clockwise on the
// screen: pi/2 straight above, -pi/2 straight below; `keep` when q is c.
double DirectionAbout(int64_t cx, int64_t cy, int64_t qx, int64_t qy, double keep);

struct WinPoint {
  int64_t x = 0, y = 0;
  bool operator==(const WinPoint&) const = default;
};

// Draws on the sheet window canvas of one surface with whatever pen the
// frame set; with drawing off (or no canvas) every call does nothing.
class Painter {
 public:
  Painter(int surface, bool drawing);
  bool Drawing() const { return drawing_; }  // shape routines are called only then
  int Surface() const { return surface_; }
  freegeom::RotatedShapeDevice Device() const { return freegeom::SurfaceDevice(surface_); }
  gdi::Canvas* Canvas() const { return canvas_; }

  void MoveTo(int64_t x, int64_t y);
  void LineTo(int64_t x, int64_t y);
  void MoveTo(const WinPoint& p) { MoveTo(p.x, p.y); }
  void LineTo(const WinPoint& p) { LineTo(p.x, p.y); }
  void Ellipse(int64_t l, int64_t t, int64_t r, int64_t b);
  void Rectangle(int64_t l, int64_t t, int64_t r, int64_t b);
  void RoundRect(int64_t l, int64_t t, int64_t r, int64_t b, int64_t w, int64_t h);
  void Arc(int64_t l, int64_t t, int64_t r, int64_t b, int64_t xs, int64_t ys, int64_t xe, int64_t ye);
  void Chord(int64_t l, int64_t t, int64_t r, int64_t b, int64_t xs, int64_t ys, int64_t xe, int64_t ye);
  void Pie(int64_t l, int64_t t, int64_t r, int64_t b, int64_t xs, int64_t ys, int64_t xe, int64_t ye);
  void Bezier(const std::array<WinPoint, 4>& p);
  // The clear brush on every sheet canvas.
  void ClearBrush();
  // A basic-colour pen on every sheet canvas.
  void PenColor(int index);

 private:
  int surface_;
  bool drawing_;
  gdi::Canvas* canvas_;
};

}  // namespace freefeedback
