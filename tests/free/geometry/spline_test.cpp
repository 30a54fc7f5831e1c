// The spline through many knots: every knot is on the curve, closed curves
// close, far knots keep their exact chord length, and degenerate knot
// lists give knots instead of old curvatures.
#include "model/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace freedata;

void Knots(const std::vector<std::pair<int, int>>& k) {
  for (size_t i = 0; i < k.size(); ++i) {
    Spline.KnotX[i + 1] = k[i].first;
    Spline.KnotY[i + 1] = k[i].second;
  }
  SplineSetup(static_cast<int>(k.size()));
}

TEST(Spline, AClosedCurveOf500PointsPassesThroughEveryKnot) {
  std::vector<std::pair<int, int>> k;
  for (int i = 0; i < 500; ++i) {
    const double a = 2 * M_PI * i / 500;
    k.emplace_back(static_cast<int>(std::lround(60000 + 50000 * std::cos(a))),
                   static_cast<int>(std::lround(60000 + 30000 * std::sin(a))));
  }
  k.push_back(k.front());  // knot 501 repeats the first
  Knots(k);
  ASSERT_EQ(Spline.KnotCount, 501);
  for (int i = 1; i <= 501; i += 50) {
    SplinePoint(Spline.Param[static_cast<size_t>(i)]);
    EXPECT_NEAR(Spline.ResultX, k[static_cast<size_t>(i - 1)].first, 1e-6) << i;
    EXPECT_NEAR(Spline.ResultY, k[static_cast<size_t>(i - 1)].second, 1e-6) << i;
  }
  SplinePoint(0);
  const double x0 = Spline.ResultX, y0 = Spline.ResultY;
  SplinePoint(1);
  EXPECT_NEAR(Spline.ResultX, x0, 1e-6);
  EXPECT_NEAR(Spline.ResultY, y0, 1e-6);
  // The samples between the knots stay on the ellipse through them.
  for (int i = 0; i <= 100; ++i) {
    SplinePoint(i / 100.0);
    const double u = (Spline.ResultX - 60000) / 50000, v = (Spline.ResultY - 60000) / 30000;
    EXPECT_NEAR(u * u + v * v, 1.0, 1e-3) << i;
  }
  // More knots than a set-up can take are held at 501.
  SplineSetup(100000);
  EXPECT_EQ(Spline.KnotCount, 501);
}

TEST(Spline, FarKnotsAndTheCubicStepsByName) {
  Knots({{0, 0}, {150000, 0}, {300000, 80000}});
  EXPECT_DOUBLE_EQ(Spline.Param[2], 150000.0 / (150000.0 + 170000.0));
  EXPECT_EQ(SplineCubicWeight(2.0), 6.0);
  EXPECT_DOUBLE_EQ(SplineEvalX(Spline.Param[2]), 150000);
  EXPECT_DOUBLE_EQ(SplineEvalY(1.0), 80000);
  // Natural ends: no curvature at the first and last knot.
  EXPECT_EQ(Spline.CurvX[1], 0);
  EXPECT_EQ(Spline.CurvY[3], 0);
}

TEST(Spline, RepeatedKnotsGiveTheKnotsAndNoOldCurve) {
  Knots({{0, 0}, {100, 400}, {200, 0}});  // a curved set-up first
  ASSERT_NE(Spline.CurvY[2], 0);
  Knots({{10, 10}, {10, 10}, {90, 10}});
  SplinePoint(0);
  EXPECT_EQ(Spline.ResultX, 10);
  SplinePoint(0.5);
  EXPECT_DOUBLE_EQ(Spline.ResultY, 10);  // a straight piece, not the old curvature
  Knots({{7, 8}, {7, 8}});
  SplinePoint(0.3);
  EXPECT_EQ(Spline.ResultX, 7);
  EXPECT_EQ(Spline.ResultY, 8);
}

}  // namespace
