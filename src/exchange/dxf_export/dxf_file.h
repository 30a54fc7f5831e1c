#pragma once
// The output of the DXF export: the one text file being written, its line
// format, the coordinate texts and the y flip that every entity writer
// uses. The text grows in memory; a sheet written to disk hands each full
// piece to `Flush`, so that a large sheet never lies in memory whole.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dxfout {

struct DxfOutput {
  std::string* File = nullptr;  // set only while a sheet is written
  int32_t FlipHeight = 34400;   // DXF y = FlipHeight - sheet y
  // The element on whose behalf the dimension painter writes.
  int OwnerElement = 0;
  int OwnerSurface = 1;
  // Called with the text once it holds kDxfPieceSize bytes or more: takes
  // them away (the text is empty after it) or throws.
  void (*Flush)(std::string& text, void* context) = nullptr;
  void* FlushContext = nullptr;
};
inline DxfOutput Dxf;

inline constexpr size_t kDxfPieceSize = size_t{1} << 20;

namespace detail {
[[noreturn]] void NoFileOpen();
void FlushPiece(std::string& f);
inline std::string& Out() {
  if (!Dxf.File) [[unlikely]]
    NoFileOpen();
  return *Dxf.File;
}
inline void Wrote(std::string& f) {
  if (Dxf.Flush && f.size() >= kDxfPieceSize) [[unlikely]]
    FlushPiece(f);
}
void AppendLongPair(std::string& f, std::string_view a, std::string_view b);
// Appends a, CR LF, b, CR LF in one step.
inline void AppendPair(std::string& f, std::string_view a, std::string_view b) {
  char buf[96];
  const size_t n = a.size() + b.size() + 4;
  if (n > sizeof buf) {
    AppendLongPair(f, a, b);
    return;
  }
  char* p = buf;
  std::memcpy(p, a.data(), a.size());
  p += a.size();
  *p++ = '\r';
  *p++ = '\n';
  std::memcpy(p, b.data(), b.size());
  p += b.size();
  *p++ = '\r';
  *p++ = '\n';
  f.append(buf, n);
}
}  // namespace detail

// Appends one line and CR LF. Raises std::logic_error when no file is open.
inline void DxfWriteLine(std::string_view text) {
  std::string& f = detail::Out();
  f.append(text);
  f.append("\r\n", 2);
  detail::Wrote(f);
}
// Group code line and value line in one call.
inline void DxfGroup(std::string_view code, std::string_view value) {
  std::string& f = detail::Out();
  detail::AppendPair(f, code, value);
  detail::Wrote(f);
}
// Lines already ending in CR LF, as they are.
inline void DxfWriteLines(std::string_view lines) {
  std::string& f = detail::Out();
  f.append(lines);
  detail::Wrote(f);
}
// Group code line and DxfIntText(v) (the y flip is the caller's).
void DxfGroupInt(std::string_view code, int64_t v);
// Group code line and DxfYText(y).
inline void DxfGroupY(std::string_view code, int64_t y) { DxfGroupInt(code, int64_t{Dxf.FlipHeight} - y); }

// The digits of v with ".0" after them (1200 gives "1200.0").
std::string DxfIntText(int64_t v);
void AppendIntText(std::string& out, int64_t v);
// The y text of a sheet y: DxfIntText(FlipHeight - y).
std::string DxfYText(int64_t y);
// A real with seven decimals, the bytes of printf's "%3.7f".
std::string DxfReal(double v);
void AppendReal(std::string& out, double v);

// Rounds to the nearest integer, halves to even.
int64_t Rnd(double v);

// Nothing outside the printable: a lone CR or LF inside a text becomes a
// blank, so that a text line never breaks the file's lines.
std::string DxfTextLine(std::string_view text);

}  // namespace dxfout
