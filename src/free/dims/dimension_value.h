#pragma once
// The value a dimension stores for a measured length: the length rounded
// to the dimension decimals and scaled to an integer, as its text shows it,
// and where the decimal point goes into the digits of that integer.
#include <cstdint>
#include <optional>
#include <string>

namespace freedims {

// The value of m millimetres with `decimals` decimals (0 .. 3), rounded at
// the last decimal with ties away from zero; nullopt for a decimals count
// outside 0 .. 3, a value that is not finite, or one beyond 32 bits.
std::optional<int32_t> DimensionValueOf(double m, int decimals);
// The same with the document's dimension decimals; 0 where it refuses.
int RoundDimensionValue(double m);

// The 1-based position in the digits of the value before which the point
// goes; 0 for no point. Never below 0: a value below one whose digits are
// fewer than its decimals reads as its plain digits.
int DecimalPointPositionOf(double m, int decimals);
int DecimalPointPositionOf(double m);

// The decimals a stored value and point position stand for (0 .. 3), so
// that a dimension is measured again with its own count.
int DecimalsOfStored(int32_t value, int32_t position);

// The millimetres of d sheet units at the drawing scale numerator /
// denominator; nullopt when the numerator is 0 (no measurement).
std::optional<double> MillimetresOf(double d, int numerator, int denominator);

// A stretched dimension measured again from `sheetUnits` with its own
// decimals: the value and the point position are both rewritten; without
// a scale, or when the value would not fit, both stay.
void RemeasureDimension(int32_t& value, int32_t& position, double sheetUnits, int numerator, int denominator);

// The text of a value with its point: "123.45" for 12345 at position 4.
// A position beyond the digits puts no point.
std::string ValueText(int32_t value, int position);

}  // namespace freedims
