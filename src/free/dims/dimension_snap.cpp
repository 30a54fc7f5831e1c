/*
 * Catches a click of the dimension tool on a nearby element by comparing both in window pixels and
 * reporting in world units. One pass over the window's element store picks a test by element kind
 * and mode, and the first element that hits ends it. Results leave through shared state: the point
 * in freegeom::Snap; the flag, extent, circle diameter and angle in DimTool. The caller must read
 * them before the next search, and Free.InputStep must still be that of the click, since it
 * selects the extent to fill.
 */
#include "free/dims/dimension_snap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "free/dims/dimension_tool_state.h"
#include "free/dims/paint_settings.h"
#include "free/geometry/snap_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"

namespace freedims {
namespace {

int64_t N(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

struct Search {
  int window;
  int64_t x, y;  // the click, window pixels
  DimensionSnapMode mode;
  // World units per pixel, the world origin, the catch distance in pixels, and how many pixels
  // past a line's ends a click still counts. The struct is filled by position, so the member order
  // matters.
  int64_t z, ox, oy, R, t;
  ObjectExtent* extent;

  // Division truncates toward zero: with z 100, a point 50 units left of the origin lands on pixel
  // 0, not -1.
  int64_t Wx(int64_t world) const { return (world - ox) / z; }
  int64_t Wy(int64_t world) const { return (world - oy) / z; }
  int64_t Gx(int64_t px) const { return px * z + ox; }
  int64_t Gy(int64_t px) const { return px * z + oy; }

  // A later call overwrites an earlier one; Box and Polyline rely on this for their precedence.
  void Found(int64_t wx, int64_t wy) const {
    freegeom::Snap.SnapPointX = static_cast<int32_t>(std::clamp<int64_t>(wx, INT32_MIN, INT32_MAX));
    freegeom::Snap.SnapPointY = static_cast<int32_t>(std::clamp<int64_t>(wy, INT32_MIN, INT32_MAX));
    DimTool.DimensionSnapFound = 1;
  }
  void PointExtent(int64_t wx, int64_t wy) const { *extent = {wx, wy, wx, wy}; }

  // A vertical line at window x `lx` from world y `ya` to `yb`.
  bool Vertical(int64_t lx, int64_t worldX, int64_t ya, int64_t yb) const {
    const int64_t a = Wy(ya), b = Wy(yb);
    // With z 100 and origin 0, a line from world y 1000 to 5000 spans pixels 10 to 50 and t is 12,
    // so clicks from -2 to 62 pass.
    if (std::llabs(x - lx) >= R || y < std::min(a, b) - t || y > std::max(a, b) + t) return false;
    Found(worldX, Gy(y));
    // Only the pair along the line is written; left and right keep what the extent held before.
    extent->top = std::min(ya, yb);
    extent->bottom = std::max(ya, yb);
    return true;
  }
  bool Horizontal(int64_t ly, int64_t worldY, int64_t xa, int64_t xb) const {
    const int64_t a = Wx(xa), b = Wx(xb);
    if (std::llabs(y - ly) >= R || x < std::min(a, b) - t || x > std::max(a, b) + t) return false;
    Found(Gx(x), worldY);
    extent->left = std::min(xa, xb);
    extent->right = std::max(xa, xb);
    return true;
  }
  // The foot of the perpendicular onto the infinite line through two window
  // points, in floating point so that no product can overflow.
  bool Slanted(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool angle) const {
    // Axis-parallel lines are turned away, which also keeps the division by a below from meeting
    // zero.
    if (x1 == x2 || y1 == y2) return false;
    const double a = static_cast<double>(x1 - x2), b = static_cast<double>(y1 - y2);
    const double X = static_cast<double>(x), Y = static_cast<double>(y);
    // For the line (0,0) to (10,10) and a click at (10,0), a and b are -10 and fx is 1000 / 200 =
    // 5; fy then also gives 5, about 7.1 pixels from the click.
    const int64_t fx = N((a * b * (Y - y1) + x1 * b * b + X * a * a) / (a * a + b * b));
    const int64_t fy = N(b * (static_cast<double>(fx) - x1) / a + y1);
    const double dx = X - fx, dy = Y - fy;
    if (dx * dx + dy * dy >= static_cast<double>(R) * R) return false;
    Found(Gx(fx), Gy(fy));
    PointExtent(Gx(fx), Gy(fy));
    if (angle) DimTool.MeasuredAngle = std::numbers::pi / 2 - std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    return true;
  }

  bool Line(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    // A horizontal distance is bounded by vertical lines, so each mode seeks the lines across its
    // own direction. The test compares pixels, so ends that share a pixel column count as
    // vertical.
    if (mode == DimensionSnapMode::Horizontal && x1 == x2) return Vertical(x1, e.X1, e.Y1, e.Y2);
    if (mode == DimensionSnapMode::Vertical && y1 == y2) return Horizontal(y1, e.Y1, e.X1, e.X2);
    return false;
  }

  bool Box(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    bool hit = false;
    if (Dimension.BoxEdgeChoice == 1) {
      hit = Vertical(x1, e.X1, e.Y1, e.Y2);
      // The call stands left of the ||, so it runs even after the left edge has hit.
      hit = Vertical(x2, e.X2, e.Y1, e.Y2) || hit;  // the right edge wins
    } else {
      hit = Horizontal(y1, e.Y1, e.X1, e.X2);
      hit = Horizontal(y2, e.Y2, e.X1, e.X2) || hit;  // the bottom edge wins
    }
    return hit;
  }

  // The vertices of the chain that starts at element i.
  template <class F>
  void Vertices(int i, F f) const {
    const freedata::Store& st = freedata::FreeDataStore;
    const int count = st.ElementCount[static_cast<size_t>(window)];
    const int n = freedata::ChainRunLength(window, i, count);
    for (int k = 0; k < n; ++k) f(st.At(window, i + k));
  }

  bool OrthogonalChain(int i) const {
    bool hit = false;
    const freedata::FreeDataElement* prev = nullptr;
    Vertices(i, [&](const freedata::FreeDataElement& v) {
      if (hit) return;
      if (prev) {
        const int64_t ax = Wx(prev->X1), ay = Wy(prev->Y1), bx = Wx(v.X1), by = Wy(v.Y1);
        if (ax == bx) hit = Vertical(ax, prev->X1, prev->Y1, v.Y1);
        if (!hit && ay == by) hit = Horizontal(ay, prev->Y1, prev->X1, v.X1);
      }
      prev = &v;
    });
    return hit;
  }

  bool Polyline(int i) const {
    bool hit = false;
    const freedata::FreeDataElement* prev = nullptr;
    Vertices(i, [&](const freedata::FreeDataElement& v) {
      if (!hit && prev) hit = Slanted(Wx(prev->X1), Wy(prev->Y1), Wx(v.X1), Wy(v.Y1), false);
      prev = &v;
    });
    // The second pass runs even after a leg was hit, so a vertex in range replaces the foot point.
    // Horizontal and vertical legs fail in Slanted and can be caught only here, at their ends.
    bool vertex = false;
    Vertices(i, [&](const freedata::FreeDataElement& v) {
      if (vertex) return;
      if (std::llabs(x - Wx(v.X1)) < R && std::llabs(y - Wy(v.Y1)) < R) {
        Found(v.X1, v.Y1);
        PointExtent(v.X1, v.Y1);
        vertex = true;
      }
    });
    return hit || vertex;
  }

  bool Ellipse(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, hx = (x2 - x1) / 2, hy = (y2 - y1) / 2;
    // A squared pixel distance, so a sample 32 pixels away (1024) is never recorded. The walk goes
    // on while the distance does not grow: for 25, 9, 4, 9 the third sample is kept and the fourth
    // triggers the snap to it.
    int64_t best = 1000;
    bool recorded = false;
    int64_t nx = 0, ny = 0;
    for (int i = 0; i <= 360; ++i) {
      const double r = i * std::numbers::pi / 180.0;
      const int64_t px = cx + N(std::cos(r) * static_cast<double>(hx)), py = cy - N(std::sin(r) * static_cast<double>(hy));
      if (std::llabs(x - px) >= R || std::llabs(y - py) >= R) continue;
      const int64_t d = (x - px) * (x - px) + (y - py) * (y - py);
      if (d <= best) {
        best = d;
        nx = px, ny = py;
        recorded = true;
        continue;
      }
      // Only a sample that was recorded is ever snapped to.
      if (!recorded) continue;
      Found(Gx(nx), Gy(ny));
      PointExtent(Gx(nx), Gy(ny));
      // The diameter in sheet units, as the element stores it.
      if (mode == DimensionSnapMode::Circle) DimTool.SnappedCircleDiameter = std::llabs(static_cast<int64_t>(e.X2) - e.X1);
      return true;
    }
    return false;
  }
};

bool IsBox(int k) {
  switch (k) {
    case 3: case 4: case 33: case 36: case 103: case 104: case 105: case 106: case 153: case 154: return true;
    default: return false;
  }
}
bool IsOrthogonalChain(int k) { return k == 6 || k == 109 || k == 170; }
bool IsCircle(int k) {
  switch (k) {
    case 10: case 15: case 19: case 20: case 21: case 22: case 23: case 25: case 26: case 32: case 34: case 35:
    case 110: case 111: case 119: case 120: case 121: case 122: case 123: case 124: case 125: case 151: case 152:
    case 155: case 156: case 160: case 166: case 168:
      return true;
    default: return false;
  }
}
// Kinds still searched when both stored points lie left of or above the window. For the chains of
// kinds 6 and 7, later vertices may still be in view.
bool OffLeftAllowed(int k) {
  switch (k) {
    case 6: case 7: case 8: case 9: case 12: case 51: case 113: case 157: case 158: case 159: case 171: return true;
    default: return false;
  }
}

}  // namespace

void FindDimensionSnapPoint(int window, int x, int y, DimensionSnapMode mode) {
  if (window < 1 || window > 4) return;
  DimTool.SnappedCircleDiameter = 0;
  DimTool.DimensionSnapFound = 0;
  const sheets::SheetView& v = sheets::View(window);
  const int64_t z = std::max(1, v.ZoomDivisor);
  // The first click fills the first extent; clicks at all later steps share the second.
  ObjectExtent& extent = DimTool.Extent[freeinput::Free.InputStep == 0 ? 0 : 1];
  const Search s{window, x, y, mode, z, v.OriginX, v.OriginY, freegeom::Snap.SnapRadius, 1200 / z, &extent};
  const freedata::Store& st = freedata::FreeDataStore;
  if (st.Allocated()) {
    // Index 0 is skipped, and the count is capped so that the loop ends at MaxFreeData at the
    // latest.
    const int count = std::min(st.ElementCount[static_cast<size_t>(window)], st.MaxFreeData + 1);
    for (int i = 1; i < count; ++i) {
      const freedata::FreeDataElement& e = st.At(window, i);
      if (e.Deleted()) continue;
      const int k = e.Kind;
      const int64_t x1 = s.Wx(e.X1), y1 = s.Wy(e.Y1), x2 = s.Wx(e.X2), y2 = s.Wy(e.Y2);
      if (((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0)) && !OffLeftAllowed(k)) continue;
      if ((x1 > v.ClientWidth && x2 > v.ClientWidth) || (y1 > v.ClientHeight && y2 > v.ClientHeight)) continue;
      bool hit = false;
      if (mode == DimensionSnapMode::Circle) {
        if (IsCircle(k)) hit = s.Ellipse(e, x1, y1, x2, y2);
      } else if (k == 1 || k == 81) {
        hit = s.Line(e, x1, y1, x2, y2);
      } else if (k == 2 || k == 82) {
        hit = s.Slanted(x1, y1, x2, y2, mode == DimensionSnapMode::Aligned);
      } else if (IsBox(k)) {
        hit = s.Box(e, x1, y1, x2, y2);
      } else if (IsOrthogonalChain(k)) {
        if (e.Param1 == 1) hit = s.OrthogonalChain(i);
      } else if (k == 7) {
        if (e.Param1 == 1) hit = s.Polyline(i);
      } else if (IsCircle(k)) {
        hit = s.Ellipse(e, x1, y1, x2, y2);
      }
      // Store order decides between elements in range, not the distance to the click.
      if (hit) return;
    }
  }
  // Nothing caught: the click itself.
  s.PointExtent(s.Gx(x), s.Gy(y));
}

}  // namespace freedims
