/*
 * Turns a measured length into the integer and point position a dimension stores, and back into
 * text. DimensionValueOf does the rounding, and the other functions build on its integer or on the
 * digit count of a stored one. RemeasureDimension chains them: decimals from the old pair,
 * millimetres from sheet units, then a new value and position.
 */
#include "free/dims/dimension_value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "free/dims/paint_settings.h"
#include "platform/c_numbers.h"

namespace freedims {

// Working on printed digits keeps the tie rule decimal: 12.375 with 2 decimals prints as
// 1.2375...e+01, so keep is 4, the digits give 1237, and the next digit 5 lifts it to 1238.
std::optional<int32_t> DimensionValueOf(double m, int decimals) {
  if (decimals < 0 || decimals > 3 || !std::isfinite(m)) return std::nullopt;
  // The decimal expansion to 18 significant digits, rounded at the last
  // decimal with ties away from zero, read as the integer of its digits.
  const std::string text = plat::CFormat("%.17e", std::fabs(m));
  const size_t e = text.find('e');
  const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // 18 digits
  const int exponent = std::atoi(text.c_str() + e + 1);
  // digits[k] stands for 10^(exponent - k); keep the digits down to 10^-decimals.
  const int keep = exponent + decimals + 1;
  // With keep at 0 the loop reads nothing, yet the first digit still rounds: 0.06 with 1 decimal
  // gives 1. Below that, the value is under a tenth of the last decimal.
  if (keep < 0) return 0;
  if (keep > 12) return std::nullopt;  // far beyond 32 bits
  long long value = 0;
  for (int k = 0; k < keep; ++k)
    value = value * 10 + (k < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(k)] - '0' : 0);
  if (keep < static_cast<int>(digits.size()) && digits[static_cast<size_t>(keep)] >= '5') ++value;
  // The sign returns only after rounding, which makes ties go away from zero.
  if (m < 0) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return static_cast<int32_t>(value);
}

int RoundDimensionValue(double m) { return DimensionValueOf(m, Paint.DimensionDecimals).value_or(0); }

int DecimalPointPositionOf(double m, int decimals) {
  if (decimals < 1 || decimals > 3) return 0;
  const std::optional<int32_t> v = DimensionValueOf(m, decimals);
  if (!v) return 0;
  const long long a = std::llabs(static_cast<long long>(*v));
  const int length = static_cast<int>(std::to_string(a).size());
  return std::max(0, length - (decimals - 1));
}

int DecimalPointPositionOf(double m) { return DecimalPointPositionOf(m, Paint.DimensionDecimals); }

int DecimalsOfStored(int32_t value, int32_t position) {
  if (position <= 0) return 0;
  const int length = static_cast<int>(std::to_string(std::llabs(static_cast<long long>(value))).size());
  // Inverts DecimalPointPositionOf: 12345 at position 4 has 5 - 4 + 1 = 2 decimals.
  const int d = length - position + 1;
  return d < 0 ? 0 : d > 3 ? 3 : d;
}

std::optional<double> MillimetresOf(double d, int numerator, int denominator) {
  if (numerator == 0) return std::nullopt;
  // The integer product first, then the divisions in floating point.
  const double product = d * 10.0 * static_cast<double>(denominator);
  // At scale 1/100, 1200 units give 1200 * 10 * 100 / 1 / 1200 = 1000 mm.
  return product / static_cast<double>(numerator) / 1200.0;
}

void RemeasureDimension(int32_t& value, int32_t& position, double sheetUnits, int numerator, int denominator) {
  // Read before value and position are overwritten, since the count exists only in the old pair.
  const int decimals = DecimalsOfStored(value, position);
  const std::optional<double> m = MillimetresOf(sheetUnits, numerator, denominator);
  if (!m) return;
  const std::optional<int32_t> v = DimensionValueOf(*m, decimals);
  if (!v) return;
  value = *v;
  position = DecimalPointPositionOf(*m, decimals);
}

std::string ValueText(int32_t value, int position) {
  std::string s = std::to_string(value);
  // Position 1 puts the point in front: 12 becomes ".12".
  if (position > 0 && position <= static_cast<int>(s.size())) s.insert(static_cast<size_t>(position - 1), ".");
  return s;
}

}  // namespace freedims
