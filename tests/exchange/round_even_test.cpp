// The readers' inline rounding against std::nearbyint: halves to even on
// both sides of zero, the edge of the fast range, beyond it, and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "exchange/round_even.h"

TEST(RoundEven, RoundsAsNearbyint) {
  const double exact = 2251799813685248.0;  // 2^51
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0,   0.5,    1.5,   2.5,   -0.5,  -1.5, -2.5, 0.49999999999999994, 1.0 / 3, 33200.4999,
                           1e9 + 0.5,   -1e9 - 0.5,   2147483647.5, -2147483648.5,
                           exact - 0.5, exact - 1.5,  -exact + 0.5, exact, exact + 1, -exact - 1,
                           1e300,       -1e300,       inf,          -inf};
  for (double v : values) EXPECT_EQ(exchange::RoundEven(v), std::nearbyint(v)) << v;
  EXPECT_TRUE(std::isnan(exchange::RoundEven(std::numeric_limits<double>::quiet_NaN())));
}
