/*
 * Turns typed text into numbers and numbers into fixed-width text. Both parsers walk the string
 * with one index, skip leading blanks, take a sign and demand that the index ends at the end of
 * the text. ParseNumber checks the syntax itself, then hands the digits to std::from_chars for the
 * value; ParseInteger builds its value digit by digit.
 */
#include "free/input/number_text.h"

#include "platform/c_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace freeinput {

std::optional<double> ParseNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  double whole = 0, fraction = 0, scale = 1;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    whole = whole * 10 + (text[i++] - '0');
    ++digits;
  }
  bool point = false;
  if (i < text.size() && text[i] == '.') {
    point = true;
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      scale /= 10;
      fraction += (text[i++] - '0') * scale;
      ++digits;
    }
  }
  const size_t mantissaEnd = i;
  // An exponent: "E" or "e", an optional sign and at least one digit.
  std::string exponent;
  // The mantissa must already hold a digit or a point, so "e5" alone fails below, while ".e5"
  // passes as 0.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E') && (digits > 0 || point)) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t expDigits = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j == expDigits) return std::nullopt;
    exponent = "e" + text.substr(i + 1, j - i - 1);
    i = j;
  }
  if (i != text.size() || (digits == 0 && !point) || mantissaEnd == start) return std::nullopt;
  // The digits again through the standard reader, for a correctly rounded value.
  double v = 0;
  const std::string body = text.substr(start, mantissaEnd - start);
  if (body == ".") {
    v = 0;
  } else {
    // An empty side of the point is filled with 0, so ".5e2" is read as "0.5e2" and "5." as "5.0".
    // The sign stays out, since from_chars takes no leading plus.
    const std::string padded =
        (body.front() == '.' ? "0" : "") + body + (body.back() == '.' ? "0" : "") + exponent;
    const auto r = std::from_chars(padded.data(), padded.data() + padded.size(), v);
    // Reported for too small as well as too large: "1e-999" is refused like "1e999".
    if (r.ec == std::errc::result_out_of_range) return std::nullopt;
    if (r.ec != std::errc() || r.ptr != padded.data() + padded.size()) v = whole + fraction;
  }
  if (negative) v = -v;
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
    // Stopping here keeps v far from overflow, however many digits follow. The exact range is
    // tested after the sign, so -2147483648 passes and 2147483648 does not.
    if (v > 1LL << 32) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

std::string Format82(double v) { return plat::CFormat("%8.2f", v); }
std::string Format31(double v) { return plat::CFormat("%3.1f", v); }

}  // namespace freeinput
