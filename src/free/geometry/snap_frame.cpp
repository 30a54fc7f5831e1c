/*
 * Builds the pointer's view from a sheet's zoom, origin, client size and snap radius, and runs an
 * angled line out to the window edges.
 */
#include "free/geometry/snap_frame.h"

#include "model/surface_state.h"

namespace freegeom::snapframe {

View ViewOf(int s, int px, int py) {
  const sheets::SheetView& sv = sheets::View(s);
  View v;
  v.Set(s, px, py, sv.ZoomDivisor, sv.OriginX, sv.OriginY, sv.ClientWidth, sv.ClientHeight, Snap.SnapRadius);
  return v;
}

Win ClipAuxiliaryLine(const View& v, const Win& w, int32_t degrees) {
  int theta = degrees % 360;
  if (theta < 0) theta += 360;
  Win out;
  const double a = double(w.a), b = double(w.b);
  // Steep angles, 45 and 135 included, use top and bottom, keeping the tangent within 1; -30
  // becomes 330 and meets left and right.
  if (theta < 45 || (theta > 135 && theta < 225) || theta > 315) {
    const double m = -std::tan(theta * M_PI / 180.0);
    out.a = 0;
    out.b = Rnd(b + (0 - a) * m);
    out.c = v.W;
    out.d = Rnd(b + (double(v.W) - a) * m);
  } else {
    const double m = -std::tan((90 - theta) * M_PI / 180.0);
    out.a = Rnd(a + (0 - b) * m);
    out.b = 0;
    out.c = Rnd(a + (double(v.H) - b) * m);
    out.d = v.H;
  }
  return out;
}

}  // namespace freegeom::snapframe
