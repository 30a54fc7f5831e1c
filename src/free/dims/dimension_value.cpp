#include "free/dims/dimension_value.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "free/dims/paint_settings.h"

namespace freedims {

int RoundDimensionValue(double m) {
  const int d = Paint.DimensionDecimals;
  if (d < 0 || d > 3 || !std::isfinite(m)) return 0;
  // The decimal expansion to 18 significant digits, rounded at the last
  // decimal with ties away from zero, read as the integer of its digits.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(m));
  const std::string text(buf);
  const size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // 18 digits
  const int exponent = std::atoi(text.c_str() + e + 1);
  // digits[k] stands for 10^(exponent - k); keep the digits down to 10^-d.
  const int keep = exponent + d + 1;
  if (keep < 0) return 0;
  long long value = 0;
  for (int k = 0; k < keep; ++k) value = value * 10 + (k < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(k)] - '0' : 0);
  if (keep < static_cast<int>(digits.size()) && digits[static_cast<size_t>(keep)] >= '5') ++value;
  if (m < 0) value = -value;
  return value > INT32_MAX || value < INT32_MIN ? 0 : static_cast<int>(value);
}

}  // namespace freedims
