/*
 * Looks for a crossing between the element under the pointer and another element, and writes it to
 * Snap.SnapPointX and SnapPointY. AxisScan serves horizontal and vertical references,
 * FindSlantLineCrossing slanted ones, and CurveScan circles and ellipses. Each scan walks the
 * surface's elements upward from index 1, drops deleted and far candidates, and passes the rest by
 * family to a small reference struct that solves the crossing. Line references are solved in
 * window pixels, curve references in sheet units. AxisScan also reads the snap point as input, so
 * it must hold the on-line point before the call.
 */
#include "free/geometry/intersections.h"

#include "free/geometry/snap_frame.h"

namespace freegeom {

namespace {

using namespace snapframe;
using freedata::FreeDataElement;

const FreeDataElement& El(int s, int i) { return freedata::FreeDataStore.At(s, i); }

// Must pass before the first El call of a scan, because El indexes the store by surface without a
// check of its own.
bool ValidScan(int s) { return s >= 1 && s <= 4 && freedata::FreeDataStore.Allocated(); }

// The element's two points, for the quick rejection.
bool FarFrom(const View& v, const FreeDataElement& e) { return v.Far(e.X1, e.Y1, e.X2, e.Y2); }

// The common frame of a candidate: deleted elements and those outside the
// window are passed over.
bool Culled(const View& v, const FreeDataElement& e, const Win& w) {
  // The first test applies to every kind; the second is waived for kinds flagged in neverCulled.
  return CulledOutside(v, w) || (!kKinds.neverCulled[e.Kind] && CulledBefore(w));
}

// ------------------------------------------------------------ axis references

// One axis-parallel or free segment against the horizontal (orientation 0)
// or vertical (1) reference at window coordinate `ref`; on a hit the
// replaced coordinate in sheet units.
struct AxisRef {
  // Held by reference, so an AxisRef must not outlive the View local to the scan that built it.
  const View& v;
  int orientation;
  int64_t ref;

  // Only a segment at right angles to the reference can hit. The pointer stands in for the
  // reference in the span test, since it already lies on it. The value returned is the stored
  // sheet coordinate, not one converted back from pixels, so no precision is lost.
  bool Axis(const Win& w, int32_t x1, int32_t y1, int32_t& out) const {
    if (orientation == 0) {
      if (w.a == w.c && v.NearX(w.a) && Within(v.py, w.b, w.d)) return out = x1, true;
    } else if (w.b == w.d && v.NearY(w.b) && Within(v.px, w.a, w.c)) {
      return out = y1, true;
    }
    return false;
  }
  // Interpolates the candidate at the reference coordinate. A line (100,100)-(200,300) with a
  // horizontal reference at 150 gives xs = 100 + (-100 * 50) / -200 = 125. A candidate parallel to
  // the reference is refused first, as it would divide by zero. The result passes through a pixel,
  // so it falls on the pixel grid.
  bool Free(const Win& w, int32_t& out) const {
    if (orientation == 0) {
      if (w.b == w.d) return false;
      const int64_t xs = w.a + Rnd(double(w.a - w.c) * double(ref - w.b) / double(w.b - w.d));
      if (v.NearX(xs) && Within(v.py, w.b, w.d)) return out = v.SheetX(xs), true;
    } else {
      if (w.a == w.c) return false;
      const int64_t ys = w.b + Rnd(double(w.b - w.d) * double(ref - w.a) / double(w.a - w.c));
      if (v.NearY(ys) && Within(v.px, w.a, w.c)) return out = v.SheetY(ys), true;
    }
    return false;
  }
  // The edge of the first stored corner is tried first, so it wins when both edges of a narrow box
  // are near the pointer.
  bool Box(const Win& w, const FreeDataElement& e, int32_t& out) const {
    if (orientation == 0) {
      if (!Within(v.py, w.b, w.d)) return false;
      if (v.NearX(w.a)) return out = e.X1, true;
      if (v.NearX(w.c)) return out = e.X2, true;
    } else {
      if (!Within(v.px, w.a, w.c)) return false;
      if (v.NearY(w.b)) return out = e.Y1, true;
      if (v.NearY(w.d)) return out = e.Y2, true;
    }
    return false;
  }
  // A free line can only cross near the pointer within its span across the reference.
  bool FreeFar(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    return orientation == 0 ? v.FarY(std::min(y1, y2), std::max(y1, y2)) : v.FarX(std::min(x1, x2), std::max(x1, x2));
  }
};

int AxisScan(int s, int px, int py, int orientation, int j, bool boxEdge) {
  if (!ValidScan(s)) return 0;
  const View v = ViewOf(s, px, py);
  // The reference coordinate is read once before the loop. A hit overwrites only the other
  // coordinate, so the reference stays the same while the scan goes on after a chain hit.
  const AxisRef ar{v, orientation, orientation == 0 ? v.WinY(Snap.SnapPointY) : v.WinX(Snap.SnapPointX)};
  int32_t& result = orientation == 0 ? Snap.SnapPointX : Snap.SnapPointY;
  const int end = CountedEnd(s);
  bool hit = false;
  for (int e = 1; e < end; ++e) {
    const FreeDataElement& el = El(s, e);
    if (el.State < 0) continue;
    const Family f = FamilyOf(el.Kind);
    const bool chain = f == Family::OrthoChain || f == Family::Polyline;
    // The reference is skipped as its own candidate, except that a chain stays in the line scan:
    // its other segments may cross the one under the pointer.
    if (e == j && (boxEdge || !chain)) continue;
    if (boxEdge) {
      if (f != Family::AxisLine && f != Family::Box && !(el.Kind == 2 || el.Kind == 82)) continue;
    } else if (f != Family::AxisLine && f != Family::FreeLine && f != Family::Box && !chain) {
      continue;
    }
    // Every vertex is an element of its own, so a chain is walked once, from the vertex numbered
    // 1.
    if (chain && el.Param1 != 1) continue;
    if ((f == Family::AxisLine || f == Family::Box) && !IsAuxiliary(el.Kind) && FarFrom(v, el)) continue;
    // Kind 93 is exempt because ClipAuxiliaryLine settles its ends only further down; its stored
    // points do not bound it.
    if (f == Family::FreeLine && el.Kind != 93 && ar.FreeFar(el.X1, el.Y1, el.X2, el.Y2)) continue;
    Win w = WinOf(v, el);
    if (Culled(v, el, w)) continue;
    int32_t out = 0;
    switch (f) {
      case Family::AxisLine:
        if (ar.Axis(w, el.X1, el.Y1, out)) return result = out, 2;
        break;
      case Family::FreeLine:
        if (el.Kind == 93) w = ClipAuxiliaryLine(v, w, el.Param3);
        if (ar.Free(w, out)) return result = out, 2;
        break;
      case Family::Box:
        if (ar.Box(w, el, out)) return result = out, 2;
        break;
      case Family::OrthoChain:
      case Family::Polyline: {
        // A chain hit is kept, and a later one replaces it.
        const int n = ChainLength(s, e, el.Param2);
        // A chain of n vertices has n - 1 segments: n = 4 tests the pairs (e, e+1), (e+1, e+2) and
        // (e+2, e+3).
        for (int i = 1; i <= n - 1; ++i) {
          const FreeDataElement& p = El(s, e + i - 1);
          const FreeDataElement& q = El(s, e + i);
          if (f == Family::OrthoChain ? v.Far(p.X1, p.Y1, q.X1, q.Y1) : ar.FreeFar(p.X1, p.Y1, q.X1, q.Y1)) continue;
          const Win seg{v.WinX(p.X1), v.WinY(p.Y1), v.WinX(q.X1), v.WinY(q.Y1)};
          const bool segHit =
              f == Family::OrthoChain ? ar.Axis(seg, p.X1, p.Y1, out) : ar.Free(seg, out);
          if (segHit) {
            result = out;
            hit = true;
            // Ends this chain only. The scan goes on to higher indexes, where a line or box hit
            // overwrites the result and returns at once.
            break;
          }
        }
        break;
      }
      default: break;
    }
  }
  return hit ? 2 : 0;
}

// ------------------------------------------------------------ slanted references

struct SlantRef {
  const View& v;
  int64_t x1, y1, x2, y2;  // the reference in window pixels

  // The extent test is made on the pointer; the crossing itself is only required to be near the
  // pointer on both axes.
  bool Take(int64_t xs, int64_t ys) const {
    return v.NearX(xs) && Within(v.py, y1, y2) && v.NearY(ys) && Within(v.px, x1, x2);
  }
  // A horizontal candidate at window y, crossed by a reference that is not horizontal.
  bool Horizontal(int64_t y, int64_t& xs, int64_t& ys) const {
    // For a reference (0,0)-(100,50) and y = 20 this gives 0 + (-100 * 20) / -50 = 40. The caller
    // must rule out y1 == y2, as Axis and Box do. xs and ys are written before the test, so they
    // mean something only when true comes back.
    xs = x1 + Rnd(double(x1 - x2) * double(y - y1) / double(y1 - y2));
    ys = y;
    return Take(xs, ys);
  }
  bool Vertical(int64_t x, int64_t& xs, int64_t& ys) const {
    ys = y1 + Rnd(double(y1 - y2) * double(x - x1) / double(x1 - x2));
    xs = x;
    return Take(xs, ys);
  }
  bool Axis(const Win& w, int64_t& xs, int64_t& ys) const {
    if (w.b == w.d && y1 != y2) return Within(v.px, w.a, w.c) && Horizontal(w.b, xs, ys);
    if (w.a == w.c && x1 != x2) return Within(v.py, w.b, w.d) && Vertical(w.a, xs, ys);
    return false;
  }
  bool Free(const Win& w, int64_t& xs, int64_t& ys) const {
    // Axis-parallel candidates are refused because the slope below divides by dx.
    if (w.a == w.c || w.b == w.d) return false;
    const double dx = double(w.a - w.c), dy = double(w.b - w.d);
    const double a = double(w.a), b = double(w.b), px = double(v.px), py = double(v.py);
    // (fx, fy) is the foot of the perpendicular from the pointer to the candidate line. For the
    // line (0,0)-(100,100) and the pointer (60,40) it is (50,50), at squared distance 200. The
    // candidate is dropped unless that is below R squared.
    const int64_t fx = Rnd((dx * dy * (py - b) + a * dy * dy + px * dx * dx) / (dx * dx + dy * dy));
    const int64_t fy = Rnd(b + dy * (double(fx) - a) / dx);
    if ((v.px - fx) * (v.px - fx) + (v.py - fy) * (v.py - fy) >= v.R * v.R) return false;
    // A vertical reference gets a very steep finite slope, so the formulas below need no branch of
    // their own; over 1000 pixels of height x drifts by only 0.001.
    const double m1 = x1 == x2 ? 1000000.0 : double(y1 - y2) / double(x1 - x2);
    const double m2 = dy / dx;
    if (m1 == m2) return false;  // parallel
    xs = Rnd((double(x1) * m1 - a * m2 - double(y1) + b) / (m1 - m2));
    ys = Rnd((m1 * m2 * (a - double(x1)) + double(y1) * m2 - b * m1) / (m2 - m1));
    // Nearness to the pointer decides here; the ends of the two segments are not tested.
    return v.NearX(xs) && v.NearY(ys);
  }
  bool Box(const Win& w, int64_t& xs, int64_t& ys) const {
    // The two horizontal edges come before the vertical ones, so near a corner a horizontal edge
    // wins if it passes. The inequality checks keep Horizontal and Vertical from dividing by zero.
    if (y1 != y2 && Within(v.px, w.a, w.c) && (Horizontal(w.b, xs, ys) || Horizontal(w.d, xs, ys))) return true;
    if (x1 != x2 && Within(v.py, w.b, w.d) && (Vertical(w.a, xs, ys) || Vertical(w.c, xs, ys))) return true;
    return false;
  }
};

// ------------------------------------------------------------ circles and ellipses

// A circle or ellipse in sheet units: centre, semi-axes and x extent.
struct Curve {
  // For a circle p and q are both the radius. left and right keep the stored extent, which halving
  // may not reproduce: X1 = 0 and X2 = 101 give cx = 50 and p = 50, yet right = 101.
  int64_t cx = 0, cy = 0, p = 0, q = 0, left = 0, right = 0;
  bool ellipse = false;
  // Half-height at horizontal distance dx from the centre, and half-width
  // at vertical distance dy. Beyond the curve the root of the absolute value.
  int64_t V(int64_t dx) const {
    // A circle with p = 50 at dx = 30 gives 40. An ellipse with p = 100 and q = 50 at dx = 60
    // gives t = 30 and also 40. The absolute value keeps the root from yielding NaN beyond the
    // curve.
    const double d = double(dx);
    if (!ellipse) return Rnd(std::sqrt(std::fabs(double(p) * p - d * d)));
    const double t = d * double(q) / double(p);
    return Rnd(std::sqrt(std::fabs(double(q) * q - t * t)));
  }
  int64_t H(int64_t dy) const {
    const double d = double(dy);
    if (!ellipse) return Rnd(std::sqrt(std::fabs(double(p) * p - d * d)));
    const double t = d * double(p) / double(q);
    return Rnd(std::sqrt(std::fabs(double(p) * p - t * t)));
  }
};

// The circle or ellipse stored in element e; false when an ellipse has a
// zero semi-axis (its half-chords would divide by zero).
bool CurveOf(const FreeDataElement& e, bool ellipse, Curve& c) {
  c.ellipse = ellipse;
  if (e.Kind == 98) {
    c.cx = e.X1;
    c.cy = e.Y1;
    c.p = c.q = e.Param3;
    c.left = int64_t{e.X1} - e.Param3;
    c.right = int64_t{e.X1} + e.Param3;
  } else {
    // The sum is widened to 64 bits first, as two large 32-bit coordinates could overflow it.
    c.cx = (int64_t{e.X1} + e.X2) / 2;
    c.cy = (int64_t{e.Y1} + e.Y2) / 2;
    c.p = (int64_t{e.X2} - e.X1) / 2;
    c.q = ellipse ? (int64_t{e.Y2} - e.Y1) / 2 : c.p;
    c.left = e.X1;
    c.right = e.X2;
  }
  return !ellipse || (c.p != 0 && c.q != 0);
}

// The circle scan accepts curves by this list of kinds, while the ellipse scan goes by family and
// takes circles as well.
bool CircleCandidate(uint8_t kind) {
  switch (kind) {
    case 10: case 34: case 98: case 110: case 111: case 155: return true;
    default: return false;
  }
}

struct CurveRef {
  const View& v;
  Curve r;
  int64_t qa, qb, qc, qd;  // the reference's window box
  int64_t mx, my, T;       // the pointer and the tolerance in sheet units
  int64_t X = 0, Y = 0;    // a crossing taken

  bool Near(int64_t x, int64_t y) const { return std::llabs(mx - x) < T && std::llabs(my - y) < T; }
  bool TakeIf(bool ok, int64_t x, int64_t y) {
    if (!ok || !Near(x, y)) return false;
    X = x;
    Y = y;
    return true;
  }
  // A horizontal edge at sheet y within the reference's height, the pointer within (a, c).
  bool HorizontalAt(int64_t y, int64_t wy, int64_t a, int64_t c) {
    // The edge must lie within the curve's window box before its half-chord is used. With centre
    // (0,0), radius 50 and y = 30, h is 40, so x = 40 is tried and then x = -40.
    if (!Within(wy, qb, qd)) return false;
    const int64_t h = r.H(r.cy - y);
    const bool span = Within(v.px, a, c);
    return TakeIf(span, r.cx + h, y) || TakeIf(span, r.cx - h, y);
  }
  bool VerticalAt(int64_t x, int64_t wx, int64_t b, int64_t d) {
    if (!Within(wx, qa, qc)) return false;
    const int64_t h = r.V(r.cx - x);
    const bool span = Within(v.py, b, d);
    return TakeIf(span, x, r.cy + h) || TakeIf(span, x, r.cy - h);
  }
  bool Axis(const FreeDataElement& e, const Win& w) {
    if (w.b == w.d && HorizontalAt(e.Y1, w.b, w.a, w.c)) return true;
    return w.a == w.c && VerticalAt(e.X1, w.a, w.b, w.d);
  }
  bool Box(const FreeDataElement& e, const Win& w) {
    return HorizontalAt(e.Y1, w.b, w.a, w.c) || HorizontalAt(e.Y2, w.d, w.a, w.c) ||
           VerticalAt(e.X1, w.a, w.b, w.d) || VerticalAt(e.X2, w.c, w.b, w.d);
  }
  // Puts the line into the curve's equation, which leaves A*u*u - 2*B*u + C = 0, where u is x when
  // flat is set and y otherwise. For a circle of radius 50 about (0,0) and the line
  // (0,0)-(100,75), m = 0.75, A = 1.5625, B = 0 and C = -2500, so u = 40 or -40 and t = 30 or -30.
  bool Free(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, const Win& w, bool spanTest) {
    if (X1 == X2 || Y1 == Y2) return false;
    const bool flat = X2 - X1 >= Y2 - Y1;
    const double cx = double(r.cx), cy = double(r.cy), p2 = double(r.p) * r.p, q2 = double(r.q) * r.q;
    double m, k, A, B, C;
    if (flat) {
      m = double(Y2 - Y1) / double(X2 - X1);
      k = double(Y1) - double(X1) * m;
      if (!r.ellipse) {
        A = m * m + 1;
        B = (cy - k) * m + cx;
        C = (k - cy) * (k - cy) + cx * cx - p2;
      } else {
        A = m * m * p2 + q2;
        B = q2 * cx + p2 * m * (cy - k);
        C = q2 * cx * cx + p2 * (k - cy) * (k - cy) - p2 * q2;
      }
    } else {
      m = double(X2 - X1) / double(Y2 - Y1);
      k = double(X1) - double(Y1) * m;
      if (!r.ellipse) {
        A = m * m + 1;
        B = (cx - k) * m + cy;
        C = (k - cx) * (k - cx) + cy * cy - p2;
      } else {
        A = m * m * q2 + p2;
        B = p2 * cy + q2 * m * (cx - k);
        C = p2 * cy * cy + q2 * (k - cx) * (k - cx) - p2 * q2;
      }
    }
    const double D = B * B - A * C;
    // A negative D means the line misses the curve; a tangent gives D = 0 and the same point
    // twice.
    if (D < 0 || A == 0) return false;
    const bool span = !spanTest || (flat ? Within(v.px, w.a, w.c) : Within(v.py, w.b, w.d));
    for (double root : {(B + std::sqrt(D)) / A, (B - std::sqrt(D)) / A}) {
      const int64_t u = Rnd(root), t = Rnd(double(u) * m + k);
      if (flat ? TakeIf(span, u, t) : TakeIf(span, t, u)) return true;
    }
    return false;
  }
  // The sweep in steps of one sheet unit over [from, to], only where the
  // crossing can be near the pointer.
  bool Sweep(const Curve& c, int64_t from, int64_t to) {
    // Near uses a strict comparison, hence the 1: with T = 80 at most 159 columns are visited. If
    // the range comes out empty, the loop does not run.
    from = std::max(from, mx - T + 1);
    to = std::min(to, mx + T - 1);
    auto yr = [&](int64_t x, int sigma) { return r.cy + sigma * r.V(x - r.cx); };
    auto yc = [&](int64_t x, int tau) { return c.cy + tau * c.V(x - c.cx); };
    static constexpr int kSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int64_t x = from; x <= to; ++x) {
      for (const auto& st : kSigns) {
        const int sg = st[0], tg = st[1];
        const int64_t y = yr(x, sg);
        // Both curves are evaluated at the same x, with sg choosing the half of the reference and
        // tg that of the candidate. Rounded heights seldom coincide, so a gap below 3 units counts
        // as meeting.
        if (std::llabs(my - y) >= T || std::llabs(y - yc(x, tg)) >= 3) continue;
        X = x;
        Y = y;
        // The first column that passes can lie just before the crossing, so the next three are
        // tried with stricter limits and the last match wins. Gaps of 2, 1 and 0 at x, x + 1 and x
        // + 2 end at x + 2.
        if (std::llabs(yr(x + 1, sg) - yc(x + 1, tg)) < 2) X = x + 1, Y = yr(x + 1, sg);
        if (yr(x + 2, sg) == yc(x + 2, tg)) X = x + 2, Y = yr(x + 2, sg);
        if (yr(x + 3, sg) == yc(x + 3, tg)) X = x + 3, Y = yr(x + 3, sg);
        return true;
      }
    }
    return false;
  }
  bool CurveCandidate(const Curve& c) {
    const int64_t ca = v.WinX(c.left), cc = v.WinX(c.right);
    // The sweep covers the shared x range, starting at whichever left end lies inside the other
    // curve. A candidate over 0..100 and a reference over 60..200 are swept from 60 to 100.
    if (Within(ca, qa, qc) && Sweep(c, c.left, std::min(c.right, r.right))) return true;
    return Within(v.WinX(r.left), ca, cc) && Sweep(c, r.left, std::min(c.right, r.right));
  }
};

int CurveScan(int s, int px, int py, int j, bool ellipse) {
  if (!ValidScan(s) || j < 0 || j > freedata::FreeDataStore.MaxFreeData) return 0;
  const View v = ViewOf(s, px, py);
  // The pointer and tolerance are brought to sheet units: px = 120 with Z = 10 and OX = 500 gives
  // mx = 1700, and R = 8 gives T = 80.
  CurveRef cr{v, {}, 0, 0, 0, 0, v.px * v.Z + v.OX, v.py * v.Z + v.OY, v.Z * v.R};
  if (!CurveOf(El(s, j), ellipse, cr.r)) return 0;
  cr.qa = v.WinX(cr.r.left);
  cr.qc = v.WinX(cr.r.right);
  cr.qb = v.WinY(cr.r.cy - cr.r.q);
  cr.qd = v.WinY(cr.r.cy + cr.r.q);
  // Curves stored by two corners take their height from the corners, since centre and semi-axis
  // are halved integers and a circle's q comes from its width.
  if (El(s, j).Kind != 98) {
    cr.qb = v.WinY(El(s, j).Y1);
    cr.qd = v.WinY(El(s, j).Y2);
  }
  const int end = CountedEnd(s);
  for (int e = 1; e < end; ++e) {
    if (e == j) continue;
    const FreeDataElement& el = El(s, e);
    if (el.State < 0) continue;
    const Family f = FamilyOf(el.Kind);
    const bool curve = ellipse ? (f == Family::Circle || f == Family::Ellipse) : CircleCandidate(el.Kind);
    if (!curve && f != Family::AxisLine && f != Family::FreeLine && f != Family::Box) continue;
    if (f != Family::FreeLine && !IsAuxiliary(el.Kind) && FarFrom(v, el)) continue;
    Win w = WinOf(v, el);
    if (Culled(v, el, w)) continue;
    bool taken = false;
    if (curve) {
      Curve c;
      taken = CurveOf(el, ellipse, c) && cr.CurveCandidate(c);
    } else if (f == Family::AxisLine) {
      taken = cr.Axis(el, w);
    } else if (f == Family::Box) {
      taken = cr.Box(el, w);
    } else if (el.Kind == 93) {
      w = ClipAuxiliaryLine(v, w, el.Param3);
      // Free solves in sheet units, so the clipped pixel ends are converted back. The span test is
      // off for this line.
      taken = cr.Free(v.SheetX(w.a), v.SheetY(w.b), v.SheetX(w.c), v.SheetY(w.d), w, false);
    } else {
      taken = cr.Free(el.X1, el.Y1, el.X2, el.Y2, w, true);
    }
    if (taken) {
      Snap.SnapPointX = Clamp32(cr.X);
      Snap.SnapPointY = Clamp32(cr.Y);
      return 2;
    }
  }
  return 0;
}

}  // namespace

int FindAxisLineCrossing(int s, int px, int py, int orientation, int j) {
  return AxisScan(s, px, py, orientation, j, false);
}

int FindBoxEdgeCrossing(int s, int px, int py, int orientation, int j) {
  return AxisScan(s, px, py, orientation, j, true);
}

int FindSlantLineCrossing(int s, int px, int py, int j) {
  if (!ValidScan(s)) return 0;
  const View v = ViewOf(s, px, py);
  const int end = CountedEnd(s);
  // Checked before the loop because element j is read to build the reference.
  if (j < 0 || j >= end) return 0;
  const FreeDataElement& refEl = El(s, j);
  Win r;
  if (refEl.Kind == 93) {
    // These four values are used as window pixels without conversion, so the search must have
    // filled them for this same view.
    const auto& seg = Snap.SnapRefSegment;
    r = {seg[0], seg[1], seg[2], seg[3]};
  } else if (IsChainFamily(FamilyOf(refEl.Kind))) {
    if (refEl.Param1 >= refEl.Param2 || j + 1 >= end) return 0;  // no vertex after the last one
    const FreeDataElement& next = El(s, j + 1);
    r = {v.WinX(refEl.X1), v.WinY(refEl.Y1), v.WinX(next.X1), v.WinY(next.Y1)};
  } else {
    r = WinOf(v, refEl);
  }
  const SlantRef ref{v, r.a, r.b, r.c, r.d};
  for (int e = 1; e < end; ++e) {
    if (e == j) continue;
    const FreeDataElement& el = El(s, e);
    if (el.State < 0) continue;
    const Family f = FamilyOf(el.Kind);
    // Only these three families are candidates here; the chains that AxisScan walks are left out.
    if (f != Family::AxisLine && f != Family::FreeLine && f != Family::Box) continue;
    // Free lines are taken wherever their crossing lies: no quick rejection.
    if (f != Family::FreeLine && !IsAuxiliary(el.Kind) && FarFrom(v, el)) continue;
    Win w = WinOf(v, el);
    if (Culled(v, el, w)) continue;
    int64_t xs = 0, ys = 0;
    bool taken = false;
    if (f == Family::AxisLine) {
      taken = ref.Axis(w, xs, ys);
    } else if (f == Family::Box) {
      taken = ref.Box(w, xs, ys);
    } else {
      if (el.Kind == 93) w = ClipAuxiliaryLine(v, w, el.Param3);
      taken = ref.Free(w, xs, ys);
    }
    if (taken) {
      Snap.SnapPointX = v.SheetX(xs);
      Snap.SnapPointY = v.SheetY(ys);
      return 2;
    }
  }
  return 0;
}

int FindCircleCrossing(int s, int px, int py, int j) { return CurveScan(s, px, py, j, false); }

int FindEllipseCrossing(int s, int px, int py, int j) { return CurveScan(s, px, py, j, true); }

}  // namespace freegeom
