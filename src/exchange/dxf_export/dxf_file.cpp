#include "exchange/dxf_export/dxf_file.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dxfout {

void DxfWriteLine(std::string_view text) {
  if (!Dxf.File) throw std::logic_error("no DXF file is open");
  std::string& f = *Dxf.File;
  f.append(text);
  f.append("\r\n", 2);
}

void DxfGroup(std::string_view code, std::string_view value) {
  if (!Dxf.File) throw std::logic_error("no DXF file is open");
  std::string& f = *Dxf.File;
  f.append(code);
  f.append("\r\n", 2);
  f.append(value);
  f.append("\r\n", 2);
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
