/*
 * Digits are made by std::to_chars in a stack buffer and appended to the caller's string with any
 * padding in front, so text already there is kept.
 */
#include "exchange/pdf/pdf_format.h"

#include <charconv>
#include <cmath>

namespace pdf {

void AppendFixed(std::string& out, double v, int width, int prec) {
  if (!std::isfinite(v)) v = 0;
  // Large enough for the longest double, 309 digits before the point, with its sign and a few
  // decimals.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, prec);
  const size_t n = r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf) : 0;
  if (static_cast<int>(n) < width) out.append(static_cast<size_t>(width) - n, ' ');
  out.append(buf, n);
}

std::string Fixed(double v, int width, int prec) {
  std::string s;
  AppendFixed(s, v, width, prec);
  return s;
}

void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<size_t>(r.ptr - buf));
}

void AppendInt10(std::string& out, int64_t v) {
  char buf[24];
  const bool neg = v < 0;
  // Negated as unsigned because the lowest int64_t has no positive counterpart. The sign is not
  // one of the ten digits: -5 gives -0000000005.
  const uint64_t mag = neg ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  const auto r = std::to_chars(buf, buf + sizeof buf, mag);
  const size_t n = static_cast<size_t>(r.ptr - buf);
  if (neg) out.push_back('-');
  if (n < 10) out.append(10 - n, '0');
  out.append(buf, n);
}

void AppendPoint(std::string& out, double x, double y, std::string_view op) {
  AppendFixed(out, x, 4, 2);
  out.push_back(' ');
  AppendFixed(out, y, 4, 2);
  out.push_back(' ');
  out.append(op);
  out.push_back('\n');
}

}  // namespace pdf
