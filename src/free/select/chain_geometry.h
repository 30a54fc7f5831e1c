#pragma once
// Geometry of vertex chains shared by the click and window tests: the
// vertices of a chain, the turning centre of turned chains, the Bézier
// segments and the spline samples, all in sheet units.
#include <vector>

#include "free/select/select_internal.h"

namespace freeselect {

// The number of vertices of the chain starting at f that lie inside the
// surface's counted elements (at most word 5 of f).
int ChainLength(int s, int f);

// The turning centre of the chain starting at f (sheet units): the middle
// of the outermost group's box when the first vertex belongs to a valid
// group, else the vertex centroid.
Pt TurningCentre(int s, int f, int n);

// The group number in the last three characters of a group chain text;
// 0 when they are not three digits naming a group 1 .. GroupLimit - 1.
int OutermostGroupOf(const std::string& chain);
// The group number in the first three characters; 0 when not valid.
int OwnGroupOf(const std::string& chain);

// The Bézier curve samples of the chain at f (n vertices) in the units the
// point converter gives: 101 per segment, then the closing segment when
// `closed`. Mirrored control points are formed in sheet units before the
// conversion, the first control point of a further segment after it.
template <class Conv>
void BezierSamples(int s, int f, int n, bool closed, Conv conv, std::vector<Pt>& out, bool controlsOnly = false);

// The box of the 101 spline samples of the chain (sheet units), worked out
// once per chain and kept while its vertices stay; false without samples.
bool SplineSampleBox(int s, int f, int n, double& minX, double& maxX, double& minY, double& maxY);

// The 101 spline samples through the n vertices (sheet units, double).
void SplineSamples(int s, int f, int n, std::vector<std::pair<double, double>>& out);

// ---- implementation of the template ----

inline Pt BezierAt(const Pt& p0, const Pt& p1, const Pt& p2, const Pt& p3, double t) {
  const long double u = 1.0L - t, tt = t;
  const long double bx = u * u * u * p0.x + tt * u * u * static_cast<long double>(3 * p1.x) +
                         tt * tt * u * static_cast<long double>(3 * p2.x) + tt * tt * tt * p3.x;
  const long double by = u * u * u * p0.y + tt * u * u * static_cast<long double>(3 * p1.y) +
                         tt * tt * u * static_cast<long double>(3 * p2.y) + tt * tt * tt * p3.y;
  return {Rnd(static_cast<double>(bx)), Rnd(static_cast<double>(by))};
}

template <class Conv>
void BezierSamples(int s, int f, int n, bool closed, Conv conv, std::vector<Pt>& out, bool controlsOnly) {
  out.clear();
  auto V = [&](int k) {
    const Element& v = El(s, f + k - 1);
    return Pt{v.X1, v.Y1};
  };
  if (n < 4) return;
  // The curve lies in the hull of its control points: controlsOnly gives
  // those, for a box that no sample leaves.
  auto sample = [&](const Pt& p0, const Pt& p1, const Pt& p2, const Pt& p3) {
    if (controlsOnly) {
      out.insert(out.end(), {p0, p1, p2, p3});
      return;
    }
    for (int j = 0; j <= 100; ++j) out.push_back(BezierAt(p0, p1, p2, p3, j / 100.0));
  };
  Pt p0 = conv(V(1)), p1 = conv(V(2)), p2 = conv(V(3)), p3 = conv(V(4));
  sample(p0, p1, p2, p3);
  for (int k = 6; k <= n; k += 2) {
    const Pt q0 = p3, q1{2 * p3.x - p2.x, 2 * p3.y - p2.y}, q2 = conv(V(k - 1)), q3 = conv(V(k));
    p0 = q0;
    p1 = q1;
    p2 = q2;
    p3 = q3;
    sample(p0, p1, p2, p3);
  }
  if (closed) {
    const Pt v1 = V(1), v2 = V(2);
    const Pt q1{2 * p3.x - p2.x, 2 * p3.y - p2.y};
    sample(p3, q1, conv(Pt{2 * v1.x - v2.x, 2 * v1.y - v2.y}), conv(v1));
  }
}

}  // namespace freeselect
