#pragma once
// The one spline evaluator of the system: a parametric natural cubic spline
// through knots 1..n (parameter = cumulative chord length scaled to 0..1),
// sampled by callers at t = i / 100. The knot arrays double as the point
// buffer of the Free Mode input, so a caller that fills them while the
// input may hold points saves entries 0..SaveCount first and restores them.
#include <array>
#include <cstdint>

namespace freedata {

// A chain holds up to 500 points; a closed curve repeats its first point
// as knot 501.
inline constexpr int kSplineKnotCapacity = 501;  // knot arrays 0..501
inline constexpr int kSplineMaxKnots = 501;       // knots that take part in a set-up

struct SplineState {
  std::array<int32_t, kSplineKnotCapacity + 1> KnotX{}, KnotY{};
  std::array<int32_t, kSplineKnotCapacity + 1> KnotSaveX{}, KnotSaveY{};
  int SaveCount = 100;
  int KnotCount = 0;
  std::array<double, kSplineMaxKnots + 1> Param{};
  std::array<double, kSplineMaxKnots + 1> CurvX{}, CurvY{};
  double ResultX = 0, ResultY = 0;
};

inline SplineState Spline;

// Fits the spline through knots 1..n (n is clamped to 1..501).
void SplineSetup(int n);
// The point at t into Spline.ResultX / ResultY.
void SplinePoint(double t);
// The steps of the two: the tridiagonal solve of each coordinate, the
// evaluation of each coordinate at t, and the cubic weight s^3 - s.
void SplineSolveX();
void SplineSolveY();
double SplineEvalX(double t);
double SplineEvalY(double t);
double SplineCubicWeight(double s);
// Copy knots 0..SaveCount to the save area and back.
void SplineSaveKnots();
void SplineRestoreKnots();

}  // namespace freedata
