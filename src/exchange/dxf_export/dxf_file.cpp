#include "exchange/dxf_export/dxf_file.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dxfout {

namespace detail {

void NoFileOpen() { throw std::logic_error("no DXF file is open"); }

void FlushPiece(std::string& f) { Dxf.Flush(f, Dxf.FlushContext); }

void AppendLongPair(std::string& f, std::string_view a, std::string_view b) {
  f.append(a);
  f.append("\r\n", 2);
  f.append(b);
  f.append("\r\n", 2);
}

}  // namespace detail

void DxfGroupInt(std::string_view code, int64_t v) {
  std::string& f = detail::Out();
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf - 2, v);
  char* p = r.ptr;
  *p++ = '.';
  *p++ = '0';
  detail::AppendPair(f, code, std::string_view(buf, static_cast<size_t>(p - buf)));
  detail::Wrote(f);
}

void AppendIntText(std::string& out, int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
  out.append(".0", 2);
}

std::string DxfIntText(int64_t v) {
  std::string s;
  AppendIntText(s, v);
  return s;
}

std::string DxfYText(int64_t y) { return DxfIntText(int64_t{Dxf.FlipHeight} - y); }

void AppendReal(std::string& out, double v) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 7);
  out.append(buf, r.ptr);
}

std::string DxfReal(double v) {
  std::string s;
  AppendReal(s, v);
  return s;
}

int64_t Rnd(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int64_t>(std::nearbyint(v));
}

std::string DxfTextLine(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace dxfout
