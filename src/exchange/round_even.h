#pragma once
// Rounding of the drawing readers' coordinates, which run for every point
// of a drawing.
#include <cmath>

namespace exchange {

// Rounds halves to even, as std::nearbyint in the default rounding mode,
// without a library call for the magnitudes coordinates have (below 2^51
// the sum with 1.5 * 2^52 has units for its last place).
inline double RoundEven(double v) {
  constexpr double kShift = 6755399441055744.0, kExact = 2251799813685248.0;
  if (v > -kExact && v < kExact) return (v + kShift) - kShift;
  return std::nearbyint(v);
}

}  // namespace exchange
