/*
 * Draws the marker of a point element on the canvas of one output device. DrawPointFigure checks
 * the device, prepares brush and pen where a filled code needs them, and leaves the geometry to
 * Figure, which converts each corner through At. Brush state lives on the canvas, so it is set
 * before the figure and cleared after it.
 */
#include "free/geometry/point_figures.h"

#include "model/element_store.h"
#include "free/geometry/geometry_helpers.h"
#include "parts/target_pens.h"
#include "model/surface_state.h"

#include <array>
#include <cmath>
#include <vector>

namespace freegeom {

namespace {

using D = RotatedShapeDevice;
constexpr int kOverviewUnits = 600;

// The angles 18, 36 and 54 degrees in radians, used to place the star's corners.
constexpr double k18 = 0.3141592653589793;
constexpr double k36 = 0.6283185307179586;
constexpr double k54 = 0.9424777960769379;

bool Drawn(D d) { return (ToInt(d) >= 1 && ToInt(d) <= 6) || d == D::Overview || d == D::Metafile; }

// A corner coordinate v + offset, formed in 64 bits, then divided by 600 on
// the overview.
int32_t At(D d, int64_t v) { return Clamp32(d == D::Overview ? v / kOverviewUnits : v); }

// The output target whose brush the filled codes set: 5 preview, 6
// printer, 20 metafile.
parts::OutputTarget FillTarget(D d) {
  switch (d) {
    case D::PrintPreview: return parts::OutputTarget::PrintPreview;
    case D::Printer: return parts::OutputTarget::Printer;
    default: return parts::OutputTarget::Metafile;
  }
}

// The colour word of the point element, from the slot the device reads.
bool ElementColour(D d, int element, int32_t& colour) {
  const freedata::Store& st = freedata::FreeDataStore;
  // The metafile reads the current surface, the other devices the receiving one; an invalid slot
  // or index leaves colour untouched.
  const int slot = d == D::Metafile ? sheets::Surfaces.CurrentSurface : st.ReceivingSurface;
  if (!st.ValidSlot(slot) || !st.ValidIndex(element)) return false;
  colour = st.At(slot, element).Color;
  return true;
}

void Figure(gdi::Canvas& c, D d, int64_t x, int64_t y, int shape, int64_t s) {
  auto P = [&](int64_t px, int64_t py) { return gdi::Point{At(d, px), At(d, py)}; };
  auto polygon = [&](std::vector<gdi::Point> pts) { c.Polygon(pts); };
  if (shape == 4 && d == D::Overview) shape = 3;  // too small for a star
  switch (shape) {
    case 0:
    case 1: {
      // The 1 is added after the division, so it is one device unit on the overview too: x = 6000
      // and s = 600 give l = 9 and r = 12.
      const int32_t l = At(d, x - s), t = At(d, y - s), r = Clamp32(int64_t{At(d, x + s)} + 1),
                    b = Clamp32(int64_t{At(d, y + s)} + 1);
      if (shape == 0) c.Ellipse(l, t, r, b);
      else c.Rectangle(l, t, r, b);
      return;
    }
    case 2: polygon({P(x - s, y + s), P(x, y - s), P(x + s, y + s)}); return;
    case 3: polygon({P(x - s, y), P(x, y - s), P(x + s, y), P(x, y + s)}); return;
    case 4: {
      const double sd = double(s);
      // w is the radius of the inner corners, about 0.382 of s: s = 100 gives 38. The ten corners
      // alternate between s and w, beginning at the top.
      const int64_t w = RoundToInt(sd * std::sin(k18) / std::cos(k36));
      const double wd = double(w);
      auto R = [](double v) { return int64_t{RoundToInt(v)}; };
      polygon({P(x, y - s), P(x - R(wd * std::cos(k54)), y - R(wd * std::sin(k54))),
               P(x - R(sd * std::cos(k18)), y - R(sd * std::sin(k18))),
               P(x - R(wd * std::cos(k18)), y + R(wd * std::sin(k18))),
               P(x - R(sd * std::sin(k36)), y + R(sd * std::cos(k36))), P(x, y + w),
               P(x + R(sd * std::sin(k36)), y + R(sd * std::cos(k36))),
               P(x + R(wd * std::cos(k18)), y + R(wd * std::sin(k18))),
               P(x + R(sd * std::cos(k18)), y - R(sd * std::sin(k18))),
               P(x + R(wd * std::cos(k54)), y - R(wd * std::sin(k54)))});
      return;
    }
    case 5:
      c.MoveTo(At(d, x - s), At(d, y));
      c.LineTo(At(d, x + s), At(d, y));
      c.MoveTo(At(d, x), At(d, y - s));
      c.LineTo(At(d, x), At(d, y + s));
      return;
    case 11:
      c.MoveTo(At(d, x - s), At(d, y - s));
      c.LineTo(At(d, x + s), At(d, y + s));
      c.MoveTo(At(d, x - s), At(d, y + s));
      c.LineTo(At(d, x + s), At(d, y - s));
      return;
    default: return;
  }
}

}  // namespace

void DrawPointFigure(int32_t x, int32_t y, int shapeCode, int32_t s, int element, D device) {
  if (!Drawn(device)) return;
  gdi::Canvas* c = CanvasOfDevice(device);
  if (!c) return;
  if (shapeCode >= 6 && shapeCode <= 10) {
    const bool fill = device == D::PrintPreview || device == D::Printer || device == D::Metafile;
    int32_t colour = 0;
    // If no colour is found, the figure is still drawn with the brush the canvas already has.
    if (fill && ElementColour(device, element, colour)) {
      parts::SetTargetBrushColor(parts::ResolveColorCode(colour), FillTarget(device));
      c->SetBrushStyle(gdi::BrushStyle::Solid);
      c->SetPenStyle(gdi::PenStyle::Solid);
    }
    // Subtracting 6 reuses the outline shapes: code 10 becomes 4, the star, which the overview
    // then draws as a diamond.
    Figure(*c, device, x, y, shapeCode - 6, s);
  } else {
    Figure(*c, device, x, y, shapeCode, s);
  }
  // Reached for unknown codes as well, which draw nothing.
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

}  // namespace freegeom
