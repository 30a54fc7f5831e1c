/*
 * Fits a natural cubic through the knots in the shared Spline state and evaluates it. Once KnotX
 * and KnotY are filled, SplineSetup turns chord lengths into parameters and solves the curvatures
 * of each coordinate. SplinePoint reads that same state, so knots changed after a set-up are mixed
 * with the old curvatures until the next one.
 */
#include "model/spline.h"

#include <algorithm>
#include <cmath>

namespace freedata {

namespace {

// Gaussian elimination on a tridiagonal system; z ends up as one sixth of the second derivative,
// zero at both ends. Knots 0, 10, 0 at t = 0, 0.5, 1 have slopes 20 and -20, so z[2] = -40 / 2 =
// -20.
template <class Knots>
void Solve(const Knots& v, std::array<double, kSplineMaxKnots + 1>& z) {
  const int n = Spline.KnotCount;
  const auto& t = Spline.Param;
  std::array<double, kSplineMaxKnots + 1> h{}, d{};
  for (int k = 1; k <= n - 1; ++k) {
    h[k] = t[k + 1] - t[k];
    if (h[k] == 0) return;  // coincident knots: leave z as it was
  }
  if (n < 2) return;
  for (int k = 2; k <= n - 1; ++k) d[k] = 2 * (t[k + 1] - t[k - 1]);
  double prev = (double(v[2]) - v[1]) / h[1];
  for (int k = 2; k <= n - 1; ++k) {
    const double cur = (double(v[k + 1]) - v[k]) / h[k];
    z[k] = cur - prev;
    prev = cur;
  }
  z[1] = 0;
  z[n] = 0;
  if (n >= 3) {
    z[2] = z[2] - h[1] * z[1];
    z[n - 1] = z[n - 1] - h[n - 1] * z[n];
  }
  for (int k = 2; k <= n - 2; ++k) {
    const double w = h[k] / d[k];
    z[k + 1] = z[k + 1] - z[k] * w;
    d[k + 1] = d[k + 1] - h[k] * w;
  }
  for (int k = n - 1; k >= 2; --k) z[k] = (z[k] - h[k] * z[k + 1]) / d[k];
}

template <class Knots>
double Eval(const Knots& v, const std::array<double, kSplineMaxKnots + 1>& z, double t) {
  const int n = Spline.KnotCount;
  const auto& p = Spline.Param;
  if (n < 1) return 0;
  if (n == 1) return v[1];
  // Finds the first knot at or beyond t; the interval ends there. With parameters 0, 0.5, 1, t =
  // 0.5 gives lo = 2 and i = 1. A t outside 0..1 extends the end piece.
  int lo = 1, hi = n;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (p[mid] < t) lo = mid + 1;
    else hi = mid;
  }
  int i = lo > 1 ? lo - 1 : 1;
  if (i > n - 1) i = n - 1;
  const double h = p[i + 1] - p[i];
  if (h == 0) return v[i];  // a zero-length interval gives its knot
  const double s = (t - p[i]) / h;
  // The chord plus a cubic term that vanishes at both knots. In the example above, t = 0.25 gives
  // 5 + 0.25 * 7.5 = 6.875.
  return v[i] * (1 - s) + v[i + 1] * s + h * h * (z[i] * SplineCubicWeight(1 - s) + z[i + 1] * SplineCubicWeight(s));
}

}  // namespace

void SplineSetup(int n) {
  SplineState& sp = Spline;
  n = std::clamp(n, 1, kSplineMaxKnots);
  sp.KnotCount = n;
  // Straight pieces where the solve cannot run (coincident knots), never
  // the curvature of an earlier curve.
  sp.CurvX.fill(0);
  sp.CurvY.fill(0);
  sp.Param[1] = 0;
  for (int k = 2; k <= n; ++k) {
    const double dx = double(sp.KnotX[k]) - sp.KnotX[k - 1];
    const double dy = double(sp.KnotY[k]) - sp.KnotY[k - 1];
    sp.Param[k] = sp.Param[k - 1] + std::sqrt(dx * dx + dy * dy);
  }
  const double length = sp.Param[n];
  // All knots coincide: dividing would give NaN, while zero parameters make Eval return a knot.
  if (length == 0) return;
  for (int k = 2; k <= n; ++k) sp.Param[k] /= length;
  SplineSolveX();
  SplineSolveY();
}

void SplineSolveX() { Solve(Spline.KnotX, Spline.CurvX); }
void SplineSolveY() { Solve(Spline.KnotY, Spline.CurvY); }
double SplineEvalX(double t) { return Eval(Spline.KnotX, Spline.CurvX, t); }
double SplineEvalY(double t) { return Eval(Spline.KnotY, Spline.CurvY, t); }
double SplineCubicWeight(double s) { return s * s * s - s; }

void SplinePoint(double t) {
  Spline.ResultX = SplineEvalX(t);
  Spline.ResultY = SplineEvalY(t);
}

void SplineSaveKnots() {
  const int m = std::clamp(Spline.SaveCount, 0, kSplineKnotCapacity);
  for (int k = 0; k <= m; ++k) {
    Spline.KnotSaveX[k] = Spline.KnotX[k];
    Spline.KnotSaveY[k] = Spline.KnotY[k];
  }
}

// SaveCount is read again here, so it must still hold its value from the save.
void SplineRestoreKnots() {
  const int m = std::clamp(Spline.SaveCount, 0, kSplineKnotCapacity);
  for (int k = 0; k <= m; ++k) {
    Spline.KnotX[k] = Spline.KnotSaveX[k];
    Spline.KnotY[k] = Spline.KnotSaveY[k];
  }
}

}  // namespace freedata
