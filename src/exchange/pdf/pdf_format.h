#pragma once
// Numbers of the PDF writer: the bytes printf gives for "%d", "%0.10d" and
// the fixed formats "%W.Pf", made by std::to_chars (no locale, no buffer
// limits). A value that is not finite is written as 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace pdf {

// printf("%<width>.<prec>f", v): blanks in front up to width.
void AppendFixed(std::string& out, double v, int width, int prec);
std::string Fixed(double v, int width, int prec);
// printf("%d").
void AppendInt(std::string& out, int64_t v);
// printf("%0.10d"): at least ten digits.
void AppendInt10(std::string& out, int64_t v);

// Short forms of the formats the writers use.
inline std::string F42(double v) { return Fixed(v, 4, 2); }
inline std::string F12(double v) { return Fixed(v, 1, 2); }
inline std::string F13(double v) { return Fixed(v, 1, 3); }
inline std::string F52(double v) { return Fixed(v, 5, 2); }

// "x y op\n" with both numbers "%4.2f".
void AppendPoint(std::string& out, double x, double y, std::string_view op);

}  // namespace pdf
