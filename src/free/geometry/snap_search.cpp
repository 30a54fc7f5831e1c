/*
 * Searches one surface's elements for a snap point and leaves the answer in the shared Snap state.
 * FindSnapPoint clears the old result, fills a Search with the view, mode and division count, and
 * walks the elements in index order until one reports Done. Cheap rejections come first; the
 * survivors go to a method for their family. Those methods test distances in window pixels but
 * store sheet coordinates, through Offer for end, centre and division points and mostly through
 * OnLine for on-line hits and crossings.
 */
#include "free/geometry/snap_search.h"

#include "model/command_state.h"
#include "model/free_mode_state.h"
#include "free/geometry/intersections.h"
#include "free/geometry/snap_frame.h"
#include "model/generator_state.h"

namespace freegeom {

namespace {

using namespace snapframe;
using freedata::FreeDataElement;

// Next passes on to the following element; Done ends the whole search with the result already in
// Snap.
enum class Outcome { Next, Done };
// The intersection scan that follows an on-line hit in intersection mode.
enum class Scan { Axis, BoxEdge, Slant, Circle, Ellipse };

// These are the values of Snap.SnapMode. The range check in FindSnapPoint relies on kEndPoint
// being the lowest and kDivision the highest.
constexpr int kEndPoint = 2, kIntersection = 3, kCentre = 4, kOnLine = 5, kDivision = 6;

// Lives for one call of FindSnapPoint. Its methods are const because they write their results to
// the global Snap, not to the Search.
struct Search {
  View v;
  int s = 0;
  int mode = 0;
  int N = 0;
  int end = 0;

  const FreeDataElement& El(int i) const { return freedata::FreeDataStore.At(s, i); }

  // A candidate of modes 2, 4 and 6: window point (u, w), sheet point (x, y).
  bool Offer(int64_t u, int64_t w, int64_t x, int64_t y) const {
    // Only the window point decides nearness; the sheet point is stored as given, so a stored
    // corner keeps its exact coordinates at any zoom. SnapElement is not set and stays 0 in these
    // modes.
    if (!v.Near(u, w)) return false;
    Snap.SnapPointX = Clamp32(x);
    Snap.SnapPointY = Clamp32(y);
    Snap.SnapFound = 1;
    return true;
  }
  // The points i / N of the way from (u1, w1) to (u2, w2), with the sheet
  // points i / N of the way from (x1, y1) to (x2, y2): the first near one.
  bool OfferDivisions(int64_t u1, int64_t w1, int64_t u2, int64_t w2, int64_t x1, int64_t y1, int64_t x2,
                      int64_t y2) const {
    // Both ends are included, and multiplying before dividing makes i = N land exactly on the
    // second one: 0 to 100 with N = 3 gives 0, 33, 66, 100. N must be at least 1, which callers
    // ensure through Divides.
    for (int64_t i = 0; i <= N; ++i)
      if (Offer(u1 + (u2 - u1) * i / N, w1 + (w2 - w1) * i / N, x1 + (x2 - x1) * i / N, y1 + (y2 - y1) * i / N))
        return true;
    return false;
  }
  // Guards each division by N: a count of 0 or less offers nothing.
  bool Divides() const { return mode == kDivision && N >= 1; }

  // Hands back the scan's own result, which OnLine compares with 2 for a crossing. Orientation
  // matters only to the axis and box edge scans.
  int RunScan(Scan scan, int orientation, int index) const {
    const int px = static_cast<int>(v.px), py = static_cast<int>(v.py);
    switch (scan) {
      case Scan::Axis: return FindAxisLineCrossing(s, px, py, orientation, index);
      case Scan::BoxEdge: return FindBoxEdgeCrossing(s, px, py, orientation, index);
      case Scan::Slant: return FindSlantLineCrossing(s, px, py, index);
      case Scan::Circle: return FindCircleCrossing(s, px, py, index);
      case Scan::Ellipse: return FindEllipseCrossing(s, px, py, index);
    }
    return 0;
  }

  // An on-line hit at sheet point (x, y) of element j in modes 3 and 5.
  // Lines take the column template step while a column is being placed.
  Outcome OnLine(int j, int64_t x, int64_t y, Scan scan, int orientation, int scanIndex, bool namesElement,
                 bool lineTemplate) const {
    Snap.SnapPointX = Clamp32(x);
    Snap.SnapPointY = Clamp32(y);
    const generators::GeneratorState& g = generators::Generators;
    // In this state modes 3 and 5 behave alike: a crossing is preferred, and without one the plain
    // point on the line is accepted. The search ends here either way.
    if (lineTemplate && g.FittingTemplatePlacement && g.ColumnPaletteActive) {
      const int found = RunScan(scan, orientation, scanIndex);
      Snap.SnapFound = found;
      if (found != 2) {
        // Written again so that the on-line point stands, whatever the scan left in Snap.
        Snap.SnapPointX = Clamp32(x);
        Snap.SnapPointY = Clamp32(y);
        Snap.SnapFound = 1;
        Snap.SnapElement = j;
      }
      return Outcome::Done;
    }
    if (mode == kOnLine) {
      Snap.SnapFound = 1;
      // Chains pass false here, so a hit on a chain leaves SnapElement at 0.
      if (namesElement) Snap.SnapElement = j;
      return Outcome::Done;
    }
    if (RunScan(scan, orientation, scanIndex) == 2) {
      Snap.SnapFound = 2;
      return Outcome::Done;
    }
    // Without a crossing the hit is withdrawn and the search goes on. The coordinates are not
    // restored, so SnapFound must be read before them.
    Snap.SnapFound = 0;
    return Outcome::Next;
  }

  // ---------------------------------------------------------- straight lines

  Outcome AxisLine(int j, const FreeDataElement& e, const Win& w) const {
    // Level and upright are judged in window pixels, so a line shorter than one pixel can be both.
    // At zoom divisor 10 and origin 0, sheet positions 100 and 105 both become 10.
    const int64_t a = w.a, b = w.b, c = w.c, d = w.d;
    switch (mode) {
      case kEndPoint:
        return Offer(a, b, e.X1, e.Y1) || Offer(c, d, e.X2, e.Y2) ? Outcome::Done : Outcome::Next;
      case kCentre:
        if (b == d && Offer((a + c) / 2, b, (int64_t{e.X1} + e.X2) / 2, e.Y1)) return Outcome::Done;
        if (a == c && Offer(a, (b + d) / 2, e.X1, (int64_t{e.Y1} + e.Y2) / 2)) return Outcome::Done;
        return Outcome::Next;
      case kDivision: {
        if (!Divides()) return Outcome::Next;
        bool hit = b == d && OfferDivisions(a, b, c, b, e.X1, e.Y1, e.X2, e.Y1);
        // A vertical walk's hit replaces a horizontal one (a line of one point has both).
        if (a == c && OfferDivisions(a, b, a, d, e.X1, e.Y1, e.X1, e.Y2)) hit = true;
        return hit ? Outcome::Done : Outcome::Next;
      }
      default: break;
    }
    bool hit = false;
    int orientation = 0;
    int64_t x = 0, y = 0;
    // The coordinate across the line comes from the element and only the one along it from the
    // pointer, so the point stays exactly on the line. With R = 10, a line at pixel 200 from 50 to
    // 150 is hit from (206, 80) but not from (206, 151).
    if (a == c && v.NearX(a) && Within(v.py, b, d)) {
      hit = true, orientation = 1;
      x = e.X1, y = v.SheetY(v.py);
    }
    // Tested second, so the level reading wins when both apply.
    if (b == d && v.NearY(b) && Within(v.px, a, c)) {
      hit = true, orientation = 0;
      x = v.SheetX(v.px), y = e.Y1;
    }
    return hit ? OnLine(j, x, y, Scan::Axis, orientation, j, true, true) : Outcome::Next;
  }

  Outcome FreeLine(int j, const FreeDataElement& e, Win w) const {
    // The parameter w is a copy because a turned auxiliary line swaps its two stored points for
    // its ends at the window edges.
    if (e.Kind == 93) w = ClipAuxiliaryLine(v, w, e.Param3);
    // Set in every mode and before any hit test, so it is written for a line that is missed as
    // well.
    Snap.SnapRefSegment = {w.a, w.b, w.c, w.d};
    const int64_t a = w.a, b = w.b, c = w.c, d = w.d;
    switch (mode) {
      case kEndPoint:
        return Offer(a, b, e.X1, e.Y1) || Offer(c, d, e.X2, e.Y2) ? Outcome::Done : Outcome::Next;
      case kCentre:
        return Offer((a + c) / 2, (b + d) / 2, (int64_t{e.X1} + e.X2) / 2, (int64_t{e.Y1} + e.Y2) / 2)
                   ? Outcome::Done
                   : Outcome::Next;
      case kDivision:
        return Divides() && OfferDivisions(a, b, c, d, e.X1, e.Y1, e.X2, e.Y2) ? Outcome::Done : Outcome::Next;
      default: break;
    }
    int64_t fx = 0, fy = 0;
    bool hit = false;
    int orientation = 0;
    if (a != c && b != d) {
      // Finds the foot of the perpendicular from the pointer. For the line (0, 0) to (100, 50) and
      // pointer (40, 30), A = 10000 and B = 2500, so fx = 550000 / 12500 = 44 and fy = 22.
      const double dx = double(a - c), dy = double(b - d), A = dx * dx, B = dy * dy;
      const double px = double(v.px), py = double(v.py);
      // The coordinate with the larger difference is solved first and the other derived from it,
      // so the slope never exceeds 1 and rounding errors are not magnified.
      if (std::fabs(dy) <= std::fabs(dx)) {
        fx = Rnd((px * A + double(a) * B + dx * dy * (py - double(b))) / (A + B));
        fy = Rnd((double(fx) - double(a)) * dy / dx + double(b));
        hit = Within(v.px, a, c);
      } else {
        orientation = 1;
        fy = Rnd((py * B + double(b) * A + dx * dy * (px - double(a))) / (A + B));
        fx = Rnd((double(fy) - double(b)) * dx / dy + double(a));
        // A steep line may span only a pixel or two in x, so 5 pixels of slack are given on each
        // side: ends at 100 and 102 accept pointer positions 95 to 107.
        hit = std::min(a, c) - 5 <= v.px && v.px <= std::max(a, c) + 5;
      }
      // Squares are compared to avoid a root. In the example above 16 + 64 = 80 is below 100, a
      // hit for R = 10; a distance of exactly R misses.
      hit = hit && (v.px - fx) * (v.px - fx) + (v.py - fy) * (v.py - fy) < v.R * v.R;
    } else if (b == d && a != c) {
      hit = std::llabs(v.py - b) < v.R && Within(v.px, a, c);
      fx = v.px, fy = b;
    } else if (a == c && b != d) {
      orientation = 1;
      hit = std::llabs(v.px - a) < v.R && Within(v.py, b, d);
      fx = a, fy = v.py;
    }
    // A line whose two ends share one pixel takes none of the branches and so gives no hit.
    if (!hit) return Outcome::Next;
    // The foot is converted back from whole pixels, so the sheet point is only as fine as one
    // pixel, which is Z sheet units.
    return OnLine(j, v.SheetX(fx), v.SheetY(fy), Scan::Slant, orientation, j, true, true);
  }

  // ---------------------------------------------------------- boxes

  Outcome Box(int j, const FreeDataElement& e, const Win& w) const {
    const int64_t a = w.a, b = w.b, c = w.c, d = w.d;
    const int64_t x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2, mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    switch (mode) {
      case kEndPoint:
        return Offer(a, b, x1, y1) || Offer(c, d, x2, y2) || Offer(a, d, x1, y2) || Offer(c, b, x2, y1)
                   ? Outcome::Done
                   : Outcome::Next;
      case kCentre:
        // The four edge midpoints are tried before the middle of the box.
        return Offer((a + c) / 2, b, mx, y1) || Offer((a + c) / 2, d, mx, y2) || Offer(a, (b + d) / 2, x1, my) ||
                       Offer(c, (b + d) / 2, x2, my) || Offer((a + c) / 2, (b + d) / 2, mx, my)
                   ? Outcome::Done
                   : Outcome::Next;
      case kDivision:
        if (!Divides()) return Outcome::Next;
        // Each step tries the matching point on all four edges; steps 0 and N give the corners.
        for (int64_t i = 0; i <= N; ++i) {
          const int64_t u = a + (c - a) * i / N, t = b + (d - b) * i / N;
          const int64_t x = x1 + (x2 - x1) * i / N, y = y1 + (y2 - y1) * i / N;
          if (Offer(u, b, x, y1) || Offer(u, d, x, y2) || Offer(a, t, x1, y) || Offer(c, t, x2, y))
            return Outcome::Done;
        }
        return Outcome::Next;
      default: break;
    }
    // Edge tests in order, each hit replacing the one before.
    bool hit = false;
    int orientation = 0;
    int64_t x = 0, y = 0;
    auto take = [&](int o, int64_t hx, int64_t hy) { hit = true, orientation = o, x = hx, y = hy; };
    // The bounds are strict, so a pointer level with a corner in both directions hits no edge.
    const bool alongY = b < v.py && v.py < d, alongX = a < v.px && v.px < c;
    // For a box from (0, 0) to (100, 100), pointer (4, 3) and R = 10, the left edge is taken first
    // and then replaced by the top edge, with orientation 0.
    if (v.NearX(a) && alongY) take(1, x1, v.SheetY(v.py));
    if (v.NearX(c) && alongY) take(1, x2, v.SheetY(v.py));
    if (v.NearY(b) && alongX) take(0, v.SheetX(v.px), y1);
    if (v.NearY(d) && alongX) take(0, v.SheetX(v.px), y2);
    return hit ? OnLine(j, x, y, Scan::BoxEdge, orientation, j, true, false) : Outcome::Next;
  }

  // ---------------------------------------------------------- vertex chains

  Outcome Chain(int j, const FreeDataElement& head, Family f) const {
    // The vertices are consecutive elements starting at j, and the head's Param2 holds the stored
    // count that limits the run.
    const int n = ChainLength(s, j, head.Param2);
    auto vx = [&](int i) -> const FreeDataElement& { return El(j + i - 1); };  // vertex i, 1-based
    if (mode == kEndPoint) {
      for (int i = 1; i <= n; ++i) {
        const FreeDataElement& p = vx(i);
        // The comparison in sheet units spares far vertices the two window divisions; its margin
        // is wider than R, so no near vertex is lost.
        if (!v.Far(p.X1, p.Y1, p.X1, p.Y1) && Offer(v.WinX(p.X1), v.WinY(p.Y1), p.X1, p.Y1)) return Outcome::Done;
      }
      return Outcome::Next;
    }
    if (f == Family::KnotCurve || (mode == kDivision && !Divides())) return Outcome::Next;
    // Segment i joins vertices i and i + 1, so a chain of a single vertex has no segments.
    for (int i = 1; i <= n - 1; ++i) {
      const FreeDataElement& p = vx(i);
      const FreeDataElement& q = vx(i + 1);
      if (v.Far(p.X1, p.Y1, q.X1, q.Y1)) continue;
      const int64_t a = v.WinX(p.X1), b = v.WinY(p.Y1), c = v.WinX(q.X1), d = v.WinY(q.Y1);
      if (mode == kCentre) {
        if (Offer((a + c) / 2, (b + d) / 2, (int64_t{p.X1} + q.X1) / 2, (int64_t{p.Y1} + q.Y1) / 2))
          return Outcome::Done;
        continue;
      }
      if (mode == kDivision) {
        if (OfferDivisions(a, b, c, d, p.X1, p.Y1, q.X1, q.Y1)) return Outcome::Done;
        continue;
      }
      if (f == Family::OrthoChain) {
        // The outcome is returned even when it is Next: in mode 3 the first segment under the
        // pointer decides for the whole chain.
        if (a == c && v.NearX(a) && Within(v.py, b, d))
          return OnLine(j, p.X1, v.SheetY(v.py), Scan::Axis, 1, j, false, false);
        if (b == d && v.NearY(b) && Within(v.px, a, c))
          return OnLine(j, v.SheetX(v.px), p.Y1, Scan::Axis, 0, j, false, false);
        continue;
      }
      // Passing over segments level or upright in pixels also keeps dx from being zero in the
      // division below.
      if (a == c || b == d) continue;
      const double dx = double(a - c), dy = double(b - d), A = dx * dx, B = dy * dy;
      const int64_t fx = Rnd((double(v.px) * A + double(a) * B + dx * dy * double(v.py - b)) / (A + B));
      const int64_t fy = Rnd((double(fx) - double(a)) * dy / dx + double(b));
      // The scan receives the element of the segment's first vertex, j + i - 1, whereas an
      // orthogonal chain passes its head.
      if ((v.px - fx) * (v.px - fx) + (v.py - fy) * (v.py - fy) < v.R * v.R && Within(v.px, a, c))
        return OnLine(j, v.SheetX(fx), v.SheetY(fy), Scan::Slant, 0, j + i - 1, false, false);
    }
    return Outcome::Next;
  }

  // ---------------------------------------------------------- circles, ellipses and arcs

  // The walk round the whole curve: the sample nearest to the pointer,
  // found when the walk meets the first farther one.
  bool WalkCurve(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t tolerance, int64_t& hu, int64_t& hv) const {
    // Samples at whole degrees run counter-clockwise from the right. Those outside the tolerance
    // square are skipped, and squared distances such as 50, 20, 8, 13 return the sample with 8
    // once 13 is met.
    bool kept = false;
    int64_t best = 0, ku = 0, kv = 0;
    for (size_t k = 0; k <= 360; ++k) {
      const int64_t u = cx + Rnd(double(rx) * kDegrees.cos[k]), t = cy - Rnd(double(ry) * kDegrees.sin[k]);
      if (std::llabs(v.px - u) >= tolerance || std::llabs(v.py - t) >= tolerance) continue;
      const int64_t D = (v.px - u) * (v.px - u) + (v.py - t) * (v.py - t);
      // Equal distances must keep the walk going, because on a small curve neighbouring degrees
      // round to the same pixel.
      if (!kept || D <= best) {
        kept = true;
        best = D, ku = u, kv = t;
      } else {
        hu = ku, hv = kv;
        return true;
      }
    }
    return false;
  }

  Outcome Round(int j, const FreeDataElement& e, const Win& w, Family f) const {
    const int64_t a = w.a, b = w.b, c = w.c, d = w.d;
    const int64_t x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2, mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    int64_t cx = (a + c) / 2, cy = (b + d) / 2, rx = (c - a) / 2, ry = (d - b) / 2;
    // This kind stores its centre in the first point and its radius, in sheet units, in Param3.
    // The view keeps Z at 1 or more, so the division is defined.
    if (e.Kind == 98) cx = a, cy = b, rx = ry = e.Param3 / v.Z;
    switch (mode) {
      case kEndPoint:
      case kCentre:
        // Both modes offer the same five points: the centre first, then the midpoints of the box
        // sides, where the curve touches its box.
        return Offer((a + c) / 2, (b + d) / 2, mx, my) || Offer((a + c) / 2, b, mx, y1) ||
                       Offer((a + c) / 2, d, mx, y2) || Offer(a, (b + d) / 2, x1, my) || Offer(c, (b + d) / 2, x2, my)
                   ? Outcome::Done
                   : Outcome::Next;
      case kDivision:
        if (!Divides()) return Outcome::Next;
        // Evenly: point i at 360 i / N degrees from straight below the centre.
        for (int64_t i = 0; i <= N; ++i) {
          // With N = 4 the angles are -90, 0, 90, 180 and 270: below, right, above, left and below
          // again. Subtracting the sine turns upward angles into smaller window y.
          const double th = (360.0 * double(i) / double(N) - 90.0) * M_PI / 180.0;
          const int64_t u = cx + Rnd(double(rx) * std::cos(th)), t = cy - Rnd(double(ry) * std::sin(th));
          if (Offer(u, t, v.SheetX(u), v.SheetY(t))) return Outcome::Done;
        }
        return Outcome::Next;
      default: break;
    }
    int64_t u = 0, t = 0;
    if (!WalkCurve(cx, cy, rx, ry, v.R, u, t)) return Outcome::Next;
    return OnLine(j, v.SheetX(u), v.SheetY(t), f == Family::Circle ? Scan::Circle : Scan::Ellipse, 0, j, true, false);
  }

  Outcome Arc(int j, const FreeDataElement& el, const Win& w) const {
    // The two stored points span the box of the full ellipse; Param1 and Param2 give the arc's
    // start, Param3 and Param4 its end.
    const int64_t a = w.a, b = w.b, c = w.c, d = w.d;
    const int64_t cx = (a + c) / 2, cy = (b + d) / 2;
    const int64_t e = v.WinX(el.Param1), f = v.WinY(el.Param2), g = v.WinX(el.Param3), h = v.WinY(el.Param4);
    const int64_t rxAbs = std::llabs(c - a) / 2;
    // The vertical scale of the arc's ellipse; a box of no width has none.
    const double flat = a == c ? 0.0 : std::fabs(double(b - d) / double(a - c));
    auto centre = [&] { return Offer(cx, cy, (int64_t{el.X1} + el.X2) / 2, (int64_t{el.Y1} + el.Y2) / 2); };
    switch (mode) {
      case kEndPoint:
        return centre() || Offer(e, f, el.Param1, el.Param2) || Offer(g, h, el.Param3, el.Param4) ? Outcome::Done
                                                                                                  : Outcome::Next;
      case kCentre: {
        if (centre()) return Outcome::Done;
        // Window y grows downward here, and the added half turn makes the mean fall on the arc
        // running counter-clockwise from start to end. Start right of the centre and end above it
        // give pi and pi / 2, so mu is 7 pi / 4, the upper right.
        const double al = std::atan2(double(f - cy), double(e - cx)) + M_PI;
        const double be = std::atan2(double(h - cy), double(g - cx)) + M_PI;
        double mu = al <= be ? (al + be) / 2 : (al + be + 2 * M_PI) / 2;
        if (mu >= 2 * M_PI) mu -= 2 * M_PI;
        const int64_t u = cx + Rnd(double(rxAbs) * std::cos(mu)), t = cy + Rnd(std::sin(mu) * double(rxAbs) * flat);
        return Offer(u, t, v.SheetX(u), v.SheetY(t)) ? Outcome::Done : Outcome::Next;
      }
      case kDivision: {
        if (!Divides()) return Outcome::Next;
        // Here y is flipped, so angles grow counter-clockwise on screen.
        const double al = std::atan2(double(cy - f), double(e - cx));
        const double be = std::atan2(double(cy - h), double(g - cx));
        // Brings the sweep into one positive turn: from 90 degrees to 0 the difference of -90
        // becomes 270. From 0 to 90 with N = 2 the points lie at 0, 45 and 90 degrees.
        double sweep = std::fmod(be - al, 2 * M_PI);
        if (sweep < 0) sweep += 2 * M_PI;
        const double step = sweep / double(N);
        for (int64_t i = 0; i <= N; ++i) {
          double th = al + step * double(i);
          if (th >= 2 * M_PI) th -= 2 * M_PI;
          const int64_t u = cx + Rnd(double(rxAbs) * std::cos(th)), t = cy - Rnd(std::sin(th) * double(rxAbs) * flat);
          if (Offer(u, t, v.SheetX(u), v.SheetY(t))) return Outcome::Done;
        }
        return Outcome::Next;
      }
      case kOnLine: {
        // WalkCurve knows only the full ellipse, so the pointer is first held to the rectangle
        // between the arc's start and end.
        if (!Within(v.px, e, g) || !Within(v.py, f, h)) return Outcome::Next;
        int64_t u = 0, t = 0;
        // Arcs get twice the usual tolerance, which the margin in View::Set allows for.
        if (!WalkCurve(cx, cy, (c - a) / 2, (d - b) / 2, 2 * v.R, u, t)) return Outcome::Next;
        Snap.SnapPointX = v.SheetX(u);
        Snap.SnapPointY = v.SheetY(t);
        Snap.SnapFound = 1;
        Snap.SnapElement = j;
        return Outcome::Done;
      }
      default: return Outcome::Next;
    }
  }

  Outcome Text(const FreeDataElement& e, const Win& w) const {
    // The pointer must be strictly inside the text's box; the snap then goes to its first stored
    // point, however far away that is.
    if (mode != kOnLine || !(w.a < v.px && v.px < w.c && w.b < v.py && v.py < w.d)) return Outcome::Next;
    Snap.SnapPointX = e.X1;
    Snap.SnapPointY = e.Y1;
    Snap.SnapFound = 1;
    return Outcome::Done;
  }
};

// Families that offer nothing in a mode are passed over before any arithmetic.
bool Offers(Family f, int mode) {
  // Must agree with the family methods: Chain has only vertices to offer for knot curves, and Arc
  // has no intersection case.
  switch (f) {
    case Family::KnotCurve: return mode == kEndPoint;
    case Family::Text: return mode == kOnLine;
    case Family::Arc: return mode != kIntersection;
    case Family::None: return false;
    default: return true;
  }
}

// The element's extent in sheet units for the quick rejection: its two
// points, and for arcs also the start and end points.
bool FarFromPointer(const View& v, const FreeDataElement& e, Family f) {
  if (f != Family::Arc) return v.Far(e.X1, e.Y1, e.X2, e.Y2);
  // The start and end points can lie outside the box of the two stored points, and end point mode
  // offers them, so the extent has to include them.
  const int64_t lx = std::min({e.X1, e.X2, e.Param1, e.Param3}), hx = std::max({e.X1, e.X2, e.Param1, e.Param3});
  const int64_t ly = std::min({e.Y1, e.Y2, e.Param2, e.Param4}), hy = std::max({e.Y1, e.Y2, e.Param2, e.Param4});
  return v.FarX(lx, hx) || v.FarY(ly, hy);
}

}  // namespace

void FindSnapPoint(int s, int px, int py) {
  if (s < 1 || s > 4) return;
  // Cleared before the mode and store checks, so an unknown mode or an unallocated store reports
  // nothing found instead of an old result.
  Snap.SnapElement = 0;
  Snap.SnapFound = 0;
  const freedata::Store& st = freedata::FreeDataStore;
  Search S;
  S.mode = Snap.SnapMode;
  if (S.mode < kEndPoint || S.mode > kDivision || !st.Allocated()) return;
  S.s = s;
  S.v = ViewOf(s, px, py);
  S.N = Snap.DivideCount;
  S.end = CountedEnd(s);
  // Element 0 takes part only while the print range is being edited.
  const int first = app::Commands.PrintRangeEdit ? 0 : 1;
  // An element moved by its body does not snap to itself.
  const bool bodyDrag = freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1;
  const int dragged = st.CurrentElement[static_cast<size_t>(s)];
  // The first element to answer Done wins, so of several within reach the lowest index is chosen,
  // not the closest.
  for (int j = first; j < S.end; ++j) {
    if (bodyDrag && j == dragged) continue;
    const FreeDataElement& e = st.At(s, j);
    if (e.State < 0 || e.State == 10) continue;
    const Family f = FamilyOf(e.Kind);
    if (!Offers(f, S.mode)) continue;
    if (IsChainFamily(f)) {
      // A chain is examined once, from its first vertex, and never culled.
      if (e.Param1 != 1) continue;
      if (S.Chain(j, e, f) == Outcome::Done) return;
      continue;
    }
    // Auxiliary kinds skip this test because their stored points do not bound what is drawn. For
    // the others it comes before WinOf, so far elements cost no divisions.
    if (!IsAuxiliary(e.Kind) && FarFromPointer(S.v, e, f)) continue;
    const Win w = WinOf(S.v, e);
    // Chains have already been handled, so the exemption from CulledBefore matters here only for
    // kind 51.
    if (CulledOutside(S.v, w) || (!kKinds.neverCulled[e.Kind] && CulledBefore(w))) continue;
    Outcome o = Outcome::Next;
    switch (f) {
      case Family::AxisLine: o = S.AxisLine(j, e, w); break;
      case Family::FreeLine: o = S.FreeLine(j, e, w); break;
      case Family::Box: o = S.Box(j, e, w); break;
      case Family::Circle:
      case Family::Ellipse: o = S.Round(j, e, w, f); break;
      case Family::Arc: o = S.Arc(j, e, w); break;
      case Family::Text: o = S.Text(e, w); break;
      default: break;
    }
    if (o == Outcome::Done) return;
  }
}

}  // namespace freegeom
