#pragma once
// The numbers typed into the drawing-tool palette's pages and the numeric
// input form, and the way values are written back into them.
#include <optional>
#include <string>

namespace freeinput {

// A decimal number: leading blanks, an optional sign, digits with an
// optional point (either side may be empty, a point alone is 0), an
// optional exponent ("E" or "e", a sign, at least one digit), nothing
// after it. No trailing blank; the value must be finite.
// Returns nothing for any other text, the empty text included.
std::optional<double> ParseNumber(const std::string& text);
// An integer: blanks, an optional sign, digits, nothing after them, within 32 bits.
std::optional<int> ParseInteger(const std::string& text);
// "%8.2f" and "%3.1f" in the C locale, whatever the program's locale is.
std::string Format82(double v);
std::string Format31(double v);

}  // namespace freeinput
