/*
 * Manages the text buffer behind all DXF output and formats the numbers written to it.
 * DxfTextScope ties the shared Dxf state to one string, MoreRoom enlarges or flushes it when space
 * runs out, and the scope's end cuts it to the text really written.
 */
#include "exchange/dxf_export/dxf_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dxfout {

namespace detail {

void NoFileOpen() { throw std::logic_error("no DXF file is open"); }

// The string's size is the room available and Pos marks the used part. Resizing may move the data,
// so callers must go on from the returned pointer.
char* MoreRoom(size_t n) {
  if (!Dxf.File || !Dxf.Pos) NoFileOpen();
  std::string& f = *Dxf.File;
  size_t used = static_cast<size_t>(Dxf.Pos - f.data());
  size_t size = f.size();
  if (Dxf.Flush) {
    size = std::max(size, kDxfPieceSize);
    if (used > 0 && used + n > size) {
      Dxf.Flush(f, used, Dxf.FlushContext);
      used = 0;
      size = std::max(f.size(), kDxfPieceSize);
    }
  } else if (used + n > size) {
    size = std::max(size * 2, size_t{1} << 16);
  }
  // A single piece larger than the whole buffer still gets its room.
  if (used + n > size) size = used + n;
  f.resize(size);
  Dxf.Pos = f.data() + used;
  Dxf.Limit = f.data() + f.size();
  return Dxf.Pos;
}

}  // namespace detail

DxfTextScope::DxfTextScope(std::string& f, void (*flush)(std::string&, size_t, void*), void* context) {
  Dxf.File = &f;
  Dxf.Pos = f.data() + f.size();
  Dxf.Limit = Dxf.Pos;
  Dxf.Flush = flush;
  Dxf.FlushContext = context;
}

DxfTextScope::~DxfTextScope() {
  std::string& f = *Dxf.File;
  // Drops the unused tail. Text not yet flushed stays in the string for the caller.
  f.resize(static_cast<size_t>(Dxf.Pos - f.data()));
  Dxf.File = nullptr;
  Dxf.Pos = Dxf.Limit = nullptr;
  Dxf.Flush = nullptr;
  Dxf.FlushContext = nullptr;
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
  // The largest double has 309 digits before the point, so fixed notation fits.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 7);
  out.append(buf, r.ptr);
}

std::string DxfReal(double v) {
  std::string s;
  AppendReal(s, v);
  return s;
}

std::string DxfReal1(double v) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}

int64_t Rnd(double v) {
  // Casting an infinity or NaN to an integer is undefined.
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
