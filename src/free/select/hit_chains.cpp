// Click tests of the vertex chains (polylines, Bézier curves, splines and
// cloud lines) and of the filled triangles and quadrilaterals.
#include <cmath>
#include <vector>

#include "free/select/chain_geometry.h"
#include "free/select/hit_internal.h"
#include "model/selection_state.h"
#include "model/vertex_chain.h"

namespace freeselect {
namespace {

Pt Win(const Click& c, const Pt& p) { return {c.PX(p.x), c.PY(p.y)}; }
Pt VertexWin(const Click& c, int idx) { return {c.PX(El(c.s, idx).X1), c.PY(El(c.s, idx).Y1)}; }

// Callers check n >= 2 first; a negative n would turn into a huge reserve.
std::vector<Pt> ChainWindowPoints(const Click& c, int f, int n) {
  std::vector<Pt> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) pts.push_back(VertexWin(c, f + k));
  return pts;
}

// The polygon joins the vertices with straight edges, so for curves this is an approximation of
// the drawn area.
bool InChainRegion(const Click& c, int f, int n) {
  return PathContains(WindingPolygon(ChainWindowPoints(c, f, n)), c.x, c.y);
}

// The third vertex's mark: 1 closed, 2 pointer (arrow closure) with its tip
// in words 2 and 3.
int ThirdMark(const Click& c, int f, int n) { return n >= 3 ? El(c.s, f + 2).Param3 : 0; }

}  // namespace

// Only the chain's first record (Param1 of 1) answers, for the whole chain; the others return 0.
// Results are 2 for a vertex, 5 for the pointer tip and 1 for the curve, with c.picked naming the
// element to select.
int ClickBezier(Click& c) {
  const Element& e = *c.e;
  if (e.Param2 < 2 || HiddenVertex(e) || e.Param1 != 1) return 0;
  const int f = c.i;
  const int n = ChainLength(c.s, f);
  if (n < 2) return 0;
  Selection.ImageHit = 0;
  int handle = 0;
  // The loop stops at the first vertex hit, whereas ClickPolyline and ClickSpline keep the last.
  for (int k = 1; k <= n && !handle; ++k) {
    const Pt v = VertexWin(c, f + k - 1);
    bool hit = c.NearPt(v.x, v.y, 10);
    // An even inner vertex from the fourth on also answers at the mirror image of its predecessor:
    // with vertex 3 at (10, 0) and vertex 4 at (20, 5), a click at the window position of (30, 10)
    // counts as vertex 4.
    if (!hit && k % 2 == 0 && k >= 4 && k < n) {
      const Element& a = El(c.s, f + k - 1);
      const Element& b = El(c.s, f + k - 2);
      const Pt m = Win(c, {2 * static_cast<int64_t>(a.X1) - b.X1, 2 * static_cast<int64_t>(a.Y1) - b.Y1});
      hit = c.NearPt(m.x, m.y, 10);
    }
    if (hit) handle = k;
  }
  // The region is checked before the handle is used, so inside such a curve the result is 1 even
  // on a vertex.
  if ((e.Param3 == 16 || e.Param3 == 17) && InChainRegion(c, f, n)) {
    Selection.ImageHit = 0;
    c.picked = f;
    return 1;
  }
  if (handle) {
    c.picked = f + handle - 1;
    return 2;
  }
  const int mark = ThirdMark(c, f, n);
  c.picked = f;
  // The pointer has two straight sides, from its tip to the first and last vertices; a hit on
  // either one counts as the body.
  if (mark == 2) {
    const Element& t = El(c.s, f + 2);
    const Pt tip = Win(c, {t.X2, t.Y2});
    if (c.NearPt(tip.x, tip.y, 10)) return 5;
    const Pt v1 = VertexWin(c, f), vn = VertexWin(c, f + n - 1);
    if (HitTestSegment(tip.x, tip.y, v1.x, v1.y, c.x, c.y) > 0 || HitTestSegment(tip.x, tip.y, vn.x, vn.y, c.x, c.y) > 0)
      return 1;
  }
  // This first pass only collects points for a bounding box, so that the curve is sampled just for
  // clicks near it. The margin of 11 keeps clicks up to 10 pixels outside the box, matching the
  // tolerance used on the samples.
  std::vector<Pt> samples;
  BezierSamples(c.s, f, n, mark == 1, [&](const Pt& p) { return Win(c, p); }, samples, true);
  bool reach = false;  // the click lies near the hull of the control points
  if (!samples.empty()) {
    int64_t x0 = samples[0].x, x1 = x0, y0 = samples[0].y, y1 = y0;
    for (const Pt& p : samples) x0 = Min64(x0, p.x), x1 = Max64(x1, p.x), y0 = Min64(y0, p.y), y1 = Max64(y1, p.y);
    reach = c.x > x0 - 11 && c.x < x1 + 11 && c.y > y0 - 11 && c.y < y1 + 11;
  }
  if (reach) {
    BezierSamples(c.s, f, n, mark == 1, [&](const Pt& p) { return Win(c, p); }, samples);
    for (const Pt& p : samples)
      if (c.NearPt(p.x, p.y, 10)) return 1;
  }
  if (e.Kind == 12 && e.Param3 == 11 && ClickAttachedPicture(c, e.X1, e.Y1, e.Param4)) return 1;
  return 0;
}

// Here every vertex record answers for itself: it tests the segment to the next vertex, and the
// first record also tests all vertices and the region.
int ClickPolyline(Click& c) {
  const Element& e = *c.e;
  if (e.Param2 < 2 || HiddenVertex(e)) return 0;
  Selection.ImageHit = 0;
  // Param1 is the 1-based place in the chain, so element 27 with Param1 3 belongs to a chain
  // starting at 25.
  const int f = c.i - e.Param1 + 1;
  if (f < 1 || f >= CountOf(c.s)) return 0;
  // Only the chain's own run of vertices counts: a vertex outside it, or a
  // segment towards the element after the run, is no part of the chain.
  const int len = ChainLength(c.s, f);
  const int n = len;
  if (n < 2 || c.i - f >= n) return 0;
  const Element& first = El(c.s, f);
  const bool turned = (e.Kind == 6 || e.Kind == 109 || e.Kind == 170) && e.Param3 != 0 && e.Param5 != 0;
  Pt centre;
  double angle = 0;
  if (turned) {
    // The angle comes from the chain's first vertex, so all segments turn by the same amount about
    // one centre.
    centre = Win(c, TurningCentre(c.s, f, len));
    angle = first.Param5 * kDeg;
  }
  auto turn = [&](Pt p) { return turned ? Turn(p.x, p.y, centre.x, centre.y, angle) : p; };
  const Pt P = turn(VertexWin(c, c.i));
  int m = 0;
  if (e.Param1 == 1) {
    // No early exit: where vertices coincide, the later one is picked.
    int last = 0;
    for (int k = 1; k <= len; ++k) {
      const Pt v = VertexWin(c, c.i + k - 1);
      if (c.NearPt(v.x, v.y, 10)) last = k;
    }
    if (last) {
      c.picked = c.i + last - 1;
      return 2;
    }
    if ((e.Param3 == 16 || e.Param3 == 17) && InChainRegion(c, c.i, len)) return 1;
  }
  // A chain of n vertices has n - 1 segments, each owned by its starting vertex. The last vertex
  // owns the closing edge, if the third vertex is marked closed; n > 2 ensures that third record
  // belongs to the chain.
  if (e.Param1 < n) {
    if (c.i + 1 < CountOf(c.s)) {
      const Pt Q = turn(VertexWin(c, c.i + 1));
      if (ClickNearEdge(P.x, P.y, Q.x, Q.y, 10, c.x, c.y) || HorizontalStrip(P.x, P.y, Q.x, Q.y, c.x, c.y)) m = 1;
    }
  } else if (e.Param1 == n && n > 2 && El(c.s, f + 2).Param3 == 1) {
    const Pt a = VertexWin(c, c.i), b = VertexWin(c, f);
    if (ClickNearEdge(a.x, a.y, b.x, b.y, 10, c.x, c.y) || HorizontalStrip(a.x, a.y, b.x, b.y, c.x, c.y)) m = 1;
  }
  if ((e.Kind == 6 || e.Kind == 7) && e.Param3 == 11 && m == 0 && ClickAttachedPicture(c, e.X1, e.Y1, e.Param4))
    m = 1;
  return m;
}

// Kind 108 has a fourth corner in Param3 and Param4; other kinds are triangles. An edge gives 1
// and corner k, counted from 0, gives k + 2, so the fourth corner is 5.
int ClickFilledPolygon(Click& c) {
  const Element& e = *c.e;
  std::vector<Pt> p = {{c.X1, c.Y1}, {c.X2, c.Y2}, {c.PX(e.Param1), c.PY(e.Param2)}};
  if (e.Kind == 108) p.push_back({c.PX(e.Param3), c.PY(e.Param4)});
  int m = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    const Pt& a = p[k];
    // The modulo joins the last corner back to the first.
    const Pt& b = p[(k + 1) % p.size()];
    if (ClickNearEdge(a.x, a.y, b.x, b.y, 10, c.x, c.y)) m = 1;
  }
  if (HorizontalStrip(p[0].x, p[0].y, p[1].x, p[1].y, c.x, c.y)) m = 1;
  for (size_t k = 0; k < p.size(); ++k)
    if (c.NearPt(p[k].x, p[k].y)) m = static_cast<int>(k) + 2;
  return m;
}

// As in ClickBezier the first record answers for the chain, but vertices are tested before the
// region, so they can still be grabbed inside a filled spline.
int ClickSpline(Click& c) {
  const Element& e = *c.e;
  if (e.Param2 < 2 || HiddenVertex(e) || e.Param1 != 1) return 0;
  const int f = c.i;
  const int n = ChainLength(c.s, f);
  if (n < 2) return 0;
  Selection.ImageHit = 0;
  int last = 0;
  for (int k = 1; k <= n; ++k) {
    const Pt v = VertexWin(c, f + k - 1);
    if (c.NearPt(v.x, v.y, 10)) last = k;
  }
  if (last) {
    c.picked = f + last - 1;
    return 2;
  }
  if ((e.Param3 == 16 || e.Param3 == 17) && InChainRegion(c, f, n)) return 1;
  if (ThirdMark(c, f, n) == 2) {
    const Element& t = El(c.s, f + 2);
    const Pt a = Win(c, {t.X2, t.Y2});
    if (c.NearPt(a.x, a.y, 10)) return 5;
    const Pt v1 = VertexWin(c, f), vn = VertexWin(c, f + n - 1);
    // The segment test's own code is passed on here, not reduced to 1 as in ClickBezier and
    // ClickCloud.
    if (const int r = HitTestSegment(a.x, a.y, v1.x, v1.y, c.x, c.y)) return r;
    if (const int r = HitTestSegment(a.x, a.y, vn.x, vn.y, c.x, c.y)) return r;
  }
  double bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
  std::vector<std::pair<double, double>> samples;
  // No sample can come near a click away from the samples' box.
  if (SplineSampleBox(c.s, f, n, bx0, bx1, by0, by1)) {
    // The box is in drawing units, so the click is converted back: x 30 at zoom 10 with ox 500
    // becomes 800. The reach of 12 pixels, 120 units here, exceeds the 10 used below, leaving room
    // for rounding.
    const double px = static_cast<double>(c.x * c.zoom + c.ox), py = static_cast<double>(c.y * c.zoom + c.oy);
    const double reach = 12.0 * c.zoom;
    if (px > bx0 - reach && px < bx1 + reach && py > by0 - reach && py < by1 + reach) SplineSamples(c.s, f, n, samples);
  }
  // When the click was outside the box, samples is empty and control falls through to the picture
  // test.
  for (const auto& p : samples) {
    const int64_t X = Rnd((p.first - static_cast<double>(c.ox)) / c.zoom);
    const int64_t Y = Rnd((p.second - static_cast<double>(c.oy)) / c.zoom);
    if (c.NearPt(X, Y, 10)) return 1;
  }
  if (e.Kind == 8 && e.Param3 == 11 && ClickAttachedPicture(c, e.X1, e.Y1, e.Param4)) return 1;
  return 0;
}

// Vertices have a smaller reach here than in the other chains, 5 pixels instead of 10, and the
// first one hit is taken.
int ClickCloud(Click& c) {
  const Element& e = *c.e;
  if (e.Param2 < 2 || HiddenVertex(e) || e.Param1 != 1) return 0;
  const int f = c.i;
  const int n = ChainLength(c.s, f);
  if (n < 2) return 0;
  Selection.ImageHit = 0;
  // The arc is tested as a full circle with the chord as its diameter, so both sides of the chord
  // respond. For (0, 0) and (40, 0) the radius is 20 about (20, 0); a click at (20, -23) is 3 off
  // and hits, as does (20, 23).
  auto onArc = [&](const Pt& a, const Pt& b) {
    const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
    const int64_t r = Rnd(std::sqrt(dx * dx + dy * dy) / 2);
    const double mx = static_cast<double>(c.x) - static_cast<double>(b.x + a.x) / 2;
    const double my = static_cast<double>(c.y) - static_cast<double>(b.y + a.y) / 2;
    const int64_t d = Rnd(std::sqrt(mx * mx + my * my));
    return Abs64(r - d) < 5;
  };
  int m = 0;
  Pt prev;
  for (int k = 1; k <= n; ++k) {
    const Pt v = VertexWin(c, f + k - 1);
    // An arc hit is only noted, because a vertex further along the chain must still be able to
    // win.
    if (k > 1 && onArc(prev, v)) m = 1;
    if (c.NearPt(v.x, v.y, 5)) {
      c.picked = f + k - 1;
      return 2;
    }
    prev = v;
  }
  if ((e.Param3 == 16 || e.Param3 == 17) && InChainRegion(c, f, n)) return 1;
  const int mark = ThirdMark(c, f, n);
  // A closed cloud has one more arc, from the last vertex back to the first.
  if (mark == 1 && onArc(VertexWin(c, f + n - 1), VertexWin(c, f))) m = 1;
  if (mark == 2) {
    const Element& t = El(c.s, f + 2);
    const Pt a = Win(c, {t.X2, t.Y2});
    if (c.NearPt(a.x, a.y, 10)) return 5;
    const Pt v1 = VertexWin(c, f), vn = VertexWin(c, f + n - 1);
    if (HitTestSegment(a.x, a.y, v1.x, v1.y, c.x, c.y) || HitTestSegment(a.x, a.y, vn.x, vn.y, c.x, c.y)) return 1;
  }
  if (e.Kind == 9 && e.Param3 == 11 && m == 0 && ClickAttachedPicture(c, e.X1, e.Y1, e.Param4)) m = 1;
  return m;
}

}  // namespace freeselect
