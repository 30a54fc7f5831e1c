// Splines, cloud lines and Bezier curves: sampled POLYLINEs, half-circle
// ARCs, the painter's arrowheads and the tick LINEs along the curve.
#include "exchange/dxf_export/dxf_elements.h"
#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_style.h"
#include "model/spline.h"
#include "model/vertex_chain.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace dxfout {
namespace {

// Angles are computed in radians, so kPi / 18 in the tick code below is ten degrees.
constexpr double kPi = std::numbers::pi;

struct P {
  int64_t x = 0, y = 0;
};

struct Ticks {
  int64_t L, S, A, D;
  // Splits a tick code by decimal digits: 10523 gives L 3, S 2, A 5 and D 1. The thousands digit
  // is not read. L is the length in hundreds of units, S the density, A the slant in steps of ten
  // degrees around 5, and D adds half turns.
  explicit Ticks(int32_t code) : L(code % 10), S((code / 10) % 10), A((code / 100) % 10), D(code / 10000) {}
};

// The rows of one chain, checked against the store.
struct Chain {
  const DxfElementRef& r;
  int n;
  const freedata::FreeDataElement& Row(int k) const { return freedata::FreeDataStore.At(r.surface, r.index + k); }
  // Each row carries one vertex, so vertex v sits in row v - 1; rows count from 0 at the head.
  P V(int v) const { return {Row(v - 1).X1, Row(v - 1).Y1}; }  // vertex 1..n
  // The closing mode lives in the third row, so a chain of one or two rows counts as open.
  int Closing() const { return n >= 3 ? Row(2).Param3 : 0; }
  // Reads the third row unchecked. Call it only when Closing() is 2, which already implies n >= 3.
  P Pointer() const { return {Row(2).X2, Row(2).Y2}; }
};

void Vertex(const freedata::FreeDataElement& head, P p) {
  DxfGroup("0", "VERTEX");
  DxfGroup("  8", DxfLayerName(head));
  DxfGroupInt(" 10", p.x);
  DxfGroupY(" 20", p.y);
  DxfGroup(" 30", "0.0");
}

// Group 66 with value 1 announces that VERTEX entities follow, so the caller must end the sequence
// with SEQEND.
void PolylineHead(const freedata::FreeDataElement& head) {
  DxfGroup("0", "POLYLINE");
  DxfWriteLine("66");
  DxfWriteLine("  1");
  DxfStyleOf(head);
}

// The two sample pairs give the directions at the start and the end of the curve. The settings are
// spread over the first two rows, so the chain needs n >= 2. Mode 1 paints the start, 2 the end, 3
// both; 4 paints the start like 1 and the end with its own end code and length 0.
void Arrowheads(const Chain& c, P s0, P s1, P s99, P s100) {
  const freedata::FreeDataElement& a = c.Row(0);
  const freedata::FreeDataElement& b = c.Row(1);
  const int ends = a.X2, T = a.Y2, len = b.X2, ang = b.Y2;
  // Set for every element before painting, because the fill flag is shared and would otherwise
  // keep the previous element's value.
  DxfBalloonFill(b.LineStyle);
  auto paint = [&](P p, P q, int e, int l) {
    DxfPaint(c.r, static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(q.x), static_cast<int>(q.y), e, T, l,
             ang, 1, 0, 0, 0, 0);
  };
  if (ends == 1 || ends == 3 || ends == 4) paint(s0, s1, 1, len);
  if (ends == 2 || ends == 3) paint(s99, s100, 2, len);
  if (ends == 4) paint(s99, s100, 4, 0);
}

bool WantsArrows(const Chain& c) { return c.Row(0).X2 > 0 && c.Row(0).Y2 > 0; }

// The chain of the head row, or 0 vertices when the row is not a head.
int ChainLength(const DxfElementRef& r) {
  if (r.e.Param1 != 1) return 0;
  return freedata::ChainRunLength(r.surface, r.index, r.end);
}

P Sample(double t) {
  // SplinePoint leaves its result in the shared Spline state, so it is read out before the next
  // call overwrites it.
  freedata::SplinePoint(t);
  return {Rnd(freedata::Spline.ResultX), Rnd(freedata::Spline.ResultY)};
}

// The shared spline arrays are put back after the export used them.
struct SplineScope {
  // A full copy of the state; the destructor puts it back on every way out, an exception included.
  freedata::SplineState saved = freedata::Spline;
  ~SplineScope() { freedata::Spline = saved; }
};

}  // namespace

void DxfSplineOf(const DxfElementRef& r) {
  const int n = ChainLength(r);
  const Chain c{r, n};
  if (n < 2) return;
  const bool closed = c.Closing() == 1;
  // The spline arrays hold 500 points, 501 with the closing one.
  if (n > 500) return;
  SplineScope scope;
  Dxf.OwnerElement = r.index;
  Dxf.OwnerSurface = r.surface;
  // The length checks above return before this head is written, so a rejected chain leaves no
  // POLYLINE without its SEQEND.
  PolylineHead(c.Row(0));
  for (int v = 1; v <= n; ++v) {
    freedata::Spline.KnotX[static_cast<size_t>(v)] = static_cast<int32_t>(c.V(v).x);
    freedata::Spline.KnotY[static_cast<size_t>(v)] = static_cast<int32_t>(c.V(v).y);
  }
  if (closed) {
    // A closed spline repeats vertex 1 as knot n + 1, which is why SplineSetup is given n + 1
    // below.
    freedata::Spline.KnotX[static_cast<size_t>(n + 1)] = static_cast<int32_t>(c.V(1).x);
    freedata::Spline.KnotY[static_cast<size_t>(n + 1)] = static_cast<int32_t>(c.V(1).y);
  }
  freedata::SplineSetup(closed ? n + 1 : n);
  P s0, s1, s99, s100;
  for (int k = 0; k <= 100; ++k) {
    const P p = Sample(k / 100.0);
    Vertex(c.Row(0), p);
    if (k == 0) s0 = p;
    if (k == 1) s1 = p;
    if (k == 99) s99 = p;
    if (k == 100) s100 = p;
  }
  // Mode 2 closes with two straight legs, from the curve's end to the pointer and back to its
  // start, inside the same POLYLINE.
  if (c.Closing() == 2) {
    Vertex(c.Row(0), c.Pointer());
    Vertex(c.Row(0), s0);
  }
  DxfGroup("0", "SEQEND");
  // Arrowheads and ticks are entities of their own, so they may start only after SEQEND.
  if (WantsArrows(c)) Arrowheads(c, s0, s1, s99, s100);
  const freedata::FreeDataElement& head = c.Row(0);
  if (head.Param4 > 1) {
    const Ticks t(head.Param4);
    P prev = s0;
    for (int k = 1; k <= 100; ++k) {
      const P C = Sample(k / 100.0);
      // Up to S 4 there is one tick every 10 - S samples: S 3 gives ticks at k = 7, 14 .. 98. From
      // S 5 on every chord gets S - 4 ticks: S 7 gives 3 on each of the 100 chords.
      const int64_t period = 10 - t.S, count = t.S <= 4 ? 1 : t.S - 4;
      if (t.S >= 5 || k % period == 0) {
        // With A 5 and D 0 the tick is perpendicular to the chord: for a chord to the right psi is
        // 0, dx 0 and dy L * 100, so it runs towards larger y. D 1 turns it to the other side.
        const double psi = std::atan2(double(C.y - prev.y), double(C.x - prev.x)) + (t.A - 5) * kPi / 18 + t.D * kPi;
        const int64_t dx = Rnd(std::sin(psi) * t.L * 100), dy = Rnd(std::cos(psi) * t.L * 100);
        for (int64_t j = 1; j <= count; ++j) {
          const int64_t fx = prev.x + (C.x - prev.x) * j / count, fy = prev.y + (C.y - prev.y) * j / count;
          DxfLineOf(head, fx, fy, fx - dx, fy + dy);
        }
      }
      // Moves on even when no tick was due, so a tick always stands on the chord that ends at its
      // own sample.
      prev = C;
    }
  }
}

void DxfCloudLineOf(const DxfElementRef& r) {
  const int n = ChainLength(r);
  if (n < 1) return;
  const Chain c{r, n};
  const freedata::FreeDataElement& head = c.Row(0);
  const int closing = c.Closing();
  // The arcs of the chain: the chords P -> C in order.
  std::vector<std::pair<P, P>> chords;
  for (int j = 1; j < n; ++j) chords.push_back({c.V(j), c.V(j + 1)});
  if (closing == 1) chords.push_back({c.V(n), c.V(1)});
  // Whole degrees in 0 .. 359; a negative angle such as -90 becomes 270.
  auto deg = [](double dy, double dx) {
    int64_t a = Rnd(std::atan2(dy, dx) * 180 / kPi);
    if (a < 0) a += 360;
    return a;
  };
  for (size_t k = 0; k < chords.size(); ++k) {
    const P p = chords[k].first, q = chords[k].second;
    const P m{(p.x + q.x) / 2, (p.y + q.y) / 2};
    const int64_t rad = Rnd(std::hypot(double(q.x - p.x), double(q.y - p.y)) / 2);
    DxfGroup("0", "ARC");
    DxfStyleOf(head);
    DxfGroupInt(" 10", m.x);
    DxfGroupY(" 20", m.y);
    DxfGroup(" 30", "0.0");
    DxfGroupInt(" 40", rad);
    // The arc runs from Q to P because a DXF ARC turns counterclockwise, and the y differences are
    // reversed because sheet y grows downwards. P (0,0) and Q (1000,0) give centre (500,0), radius
    // 500 and angles 0 to 180, a bulge above the chord.
    DxfGroupInt(" 50", deg(double(m.y - q.y), double(q.x - m.x)));
    DxfGroupInt(" 51", deg(double(m.y - p.y), double(p.x - m.x)));
    // Chord n - 2 is the last one in mode 2, so the two legs through the pointer are written once,
    // after it.
    if (closing == 2 && static_cast<int>(k) == n - 2) {
      DxfLineOf(head, c.V(n).x, c.V(n).y, c.Pointer().x, c.Pointer().y);
      DxfLineOf(head, c.Pointer().x, c.Pointer().y, c.V(1).x, c.V(1).y);
    }
  }
  if (head.Param4 > 1) {
    const Ticks t(head.Param4);
    for (const auto& [p, q] : chords) {
      int64_t rad = Rnd(std::hypot(double(q.x - p.x), double(q.y - p.y)) / 2);
      // Coinciding vertices give radius 0, which would divide by zero in the step below.
      if (rad == 0) rad = 1;
      const P m{(p.x + q.x) / 2, (p.y + q.y) / 2};
      // The angle of P seen from the centre; th then falls by up to 180 degrees, following the
      // half circle from P to Q.
      const double alpha = std::atan2(double(q.y - p.y), double(p.x - q.x));
      // Degrees between ticks, wider on small arcs: radius 500 with S 2 gives (10 + 1) * 8 = 88,
      // so ticks at 0, 88 and 176.
      const int64_t step = (5000 / rad + 1) * (10 - t.S);
      if (step <= 0) continue;
      for (int64_t g = 0; g < 181; g += step) {
        const double th = alpha - g * kPi / 180;
        const int64_t qx = m.x + Rnd(std::cos(th) * double(rad)), qy = m.y - Rnd(std::sin(th) * double(rad));
        // With A 5 and D 0 the tick points from the arc to its centre; D 1 points it outwards.
        const double psi = th + (t.A - 5) * kPi / 18 + t.D * kPi;
        DxfLineOf(head, qx, qy, qx - Rnd(std::cos(psi) * t.L * 100), qy + Rnd(std::sin(psi) * t.L * 100));
      }
    }
  }
}

namespace {

// The segments of a Bezier chain and, with closing mode 1, its closing one.
void BezierPass(const Chain& c, int pass) {
  const freedata::FreeDataElement& head = c.Row(0);
  const Ticks t(head.Param4);
  P q0, q1, q2, q3;
  bool any = false;
  P s0, s1, s99, s100;
  auto sample = [&](P a, P b, P d, P e, bool regular, bool first) {
    P pairFirst;
    for (int k = 0; k <= 100; ++k) {
      const double u = k / 100.0, v = 1 - u;
      const P s{Rnd(v * v * v * a.x + 3 * u * v * v * b.x + 3 * u * u * v * d.x + u * u * u * e.x),
                Rnd(v * v * v * a.y + 3 * u * v * v * b.y + 3 * u * u * v * d.y + u * u * u * e.y)};
      if (pass == 0) Vertex(head, s);
      if (pass == 2 && regular) {
        if (first && k == 0) s0 = s;
        if (first && k == 1) s1 = s;
        // Overwritten by each regular segment, so after the walk these hold the end of the last
        // one. The closing segment is not regular and never moves the arrowheads.
        if (k == 99) s99 = s;
        if (k == 100) s100 = s;
      }
      if (pass == 3) {
        // Samples are taken in pairs 0-1, 2-3 .. 98-99, so ticks stand on every other chord;
        // sample 100 starts a pair that is never used.
        if (k % 2 == 0) {
          pairFirst = s;
        } else {
          // One chord of a pair: its ticks.
          const int64_t count = t.S <= 4 ? 1 : t.S - 4;
          const double th = std::atan2(double(pairFirst.y - s.y), double(s.x - pairFirst.x)) - kPi;
          const double psi = th + (t.A - 5) * kPi / 18 + t.D * kPi;
          const int64_t tx = Rnd(std::sin(psi) * t.L * 100), ty = Rnd(std::cos(psi) * t.L * 100);
          for (int64_t j = 1; j <= count; ++j) {
            const int64_t fx = pairFirst.x + (s.x - pairFirst.x) * j / count;
            const int64_t fy = pairFirst.y - (pairFirst.y - s.y) * j / count;
            DxfLineOf(head, fx, fy, fx - tx, fy - ty);
          }
        }
      }
    }
  };
  for (int v = 1; v <= c.n; ++v) {
    // Vertices 1 to 4 make the first segment and each further two vertices one more, so a leftover
    // odd vertex adds nothing.
    if (v == 4) {
      q0 = c.V(1), q1 = c.V(2), q2 = c.V(3), q3 = c.V(4);
      sample(q0, q1, q2, q3, true, true);
      any = true;
    } else if (v % 2 == 0 && v >= 6) {
      // The first control point mirrors the last one across the joint to keep the curve smooth: q2
      // (300,100) and q3 (400,200) give (500,300). It is computed before q2 and q3 are replaced.
      const P n0 = q3, n1{2 * q3.x - q2.x, 2 * q3.y - q2.y};
      q0 = n0, q1 = n1, q2 = c.V(v - 1), q3 = c.V(v);
      sample(q0, q1, q2, q3, true, false);
    }
  }
  const int closing = c.Closing();
  if (closing == 1 && any && (pass == 0 || pass == 3)) {
    const P v1 = c.V(1), v2 = c.V(2);
    // Both control points are mirrored, one at the curve's end and one at vertex 1, so the closing
    // segment joins smoothly on both sides.
    sample(q3, {2 * q3.x - q2.x, 2 * q3.y - q2.y}, {2 * v1.x - v2.x, 2 * v1.y - v2.y}, v1, false, false);
  }
  if (closing == 2 && pass == 0) {
    Vertex(head, c.Pointer());
    Vertex(head, c.V(1));
  }
  if (pass == 2 && any) Arrowheads(c, s0, s1, s99, s100);
}

}  // namespace

void DxfBezierOf(const DxfElementRef& r) {
  const int n = ChainLength(r);
  if (n < 1) return;
  const Chain c{r, n};
  Dxf.OwnerElement = r.index;
  Dxf.OwnerSurface = r.surface;
  PolylineHead(c.Row(0));
  BezierPass(c, 0);
  DxfGroup("0", "SEQEND");
  if (WantsArrows(c)) BezierPass(c, 2);
  if (c.Row(0).Param4 > 1) BezierPass(c, 3);
}

}  // namespace dxfout
