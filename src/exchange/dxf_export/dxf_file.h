#pragma once
// The output of the DXF export: the one text file being written, its line
// format, the coordinate texts and the y flip that every entity writer
// uses. The text grows in memory; a sheet written to disk hands each full
// piece to `Flush`, so that a large sheet never lies in memory whole.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dxfout {

struct DxfOutput {
  // Set only while a sheet is written (by DxfTextScope). The string is kept
  // longer than the text: the bytes go straight to Pos, and Limit is the
  // end of the room before it must grow or hand a piece on.
  std::string* File = nullptr;
  char* Pos = nullptr;
  char* Limit = nullptr;
  int32_t FlipHeight = 34400;  // DXF y = FlipHeight - sheet y
  // The element on whose behalf the dimension painter writes.
  int OwnerElement = 0;
  int OwnerSurface = 1;
  // Hands on the first `used` bytes of text (the piece written since the
  // last one, about kDxfPieceSize bytes) and may leave another string in
  // text, whose bytes do not matter; throws to stop the export.
  void (*Flush)(std::string& text, size_t used, void* context) = nullptr;
  void* FlushContext = nullptr;
};
inline DxfOutput Dxf;

inline constexpr size_t kDxfPieceSize = size_t{1} << 20;

// Makes f the text being written, after what it holds, until the scope
// ends; then f holds exactly the text (less the pieces handed to flush).
class DxfTextScope {
 public:
  explicit DxfTextScope(std::string& f, void (*flush)(std::string&, size_t, void*) = nullptr,
                        void* context = nullptr);
  ~DxfTextScope();
  DxfTextScope(const DxfTextScope&) = delete;
  DxfTextScope& operator=(const DxfTextScope&) = delete;
};

namespace detail {
[[noreturn]] void NoFileOpen();
// Room for n more bytes at Dxf.Pos: hands a piece on or grows the text.
char* MoreRoom(size_t n);
inline char* Room(size_t n) {
  if (static_cast<size_t>(Dxf.Limit - Dxf.Pos) < n) [[unlikely]]
    return MoreRoom(n);
  return Dxf.Pos;
}
inline char* Put(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}
inline char* CrLf(char* p) {
  p[0] = '\r';
  p[1] = '\n';
  return p + 2;
}
}  // namespace detail

// Appends one line and CR LF. Raises std::logic_error when no file is open.
inline void DxfWriteLine(std::string_view text) {
  char* p = detail::Room(text.size() + 2);
  Dxf.Pos = detail::CrLf(detail::Put(p, text));
}
// Group code line and value line in one call.
inline void DxfGroup(std::string_view code, std::string_view value) {
  char* p = detail::Room(code.size() + value.size() + 4);
  p = detail::CrLf(detail::Put(p, code));
  Dxf.Pos = detail::CrLf(detail::Put(p, value));
}
// Lines already ending in CR LF, as they are.
inline void DxfWriteLines(std::string_view lines) {
  char* p = detail::Room(lines.size());
  Dxf.Pos = detail::Put(p, lines);
}
// Group code line and DxfIntText(v) (the y flip is the caller's).
inline void DxfGroupInt(std::string_view code, int64_t v) {
  char* p = detail::Room(code.size() + 20 + 6);
  p = detail::CrLf(detail::Put(p, code));
  p = std::to_chars(p, p + 20, v).ptr;
  p[0] = '.';
  p[1] = '0';
  Dxf.Pos = detail::CrLf(p + 2);
}
// Group code line and DxfYText(y).
inline void DxfGroupY(std::string_view code, int64_t y) { DxfGroupInt(code, int64_t{Dxf.FlipHeight} - y); }

// The digits of v with ".0" after them (1200 gives "1200.0").
std::string DxfIntText(int64_t v);
void AppendIntText(std::string& out, int64_t v);
// The y text of a sheet y: DxfIntText(FlipHeight - y).
std::string DxfYText(int64_t y);
// A real with seven decimals, the bytes of printf's "%3.7f".
std::string DxfReal(double v);
// A real with one decimal, the bytes of printf's "%3.1f".
std::string DxfReal1(double v);
void AppendReal(std::string& out, double v);

// Rounds to the nearest integer, halves to even.
int64_t Rnd(double v);

// Nothing outside the printable: a lone CR or LF inside a text becomes a
// blank, so that a text line never breaks the file's lines.
std::string DxfTextLine(std::string_view text);
// Group code line and DxfTextLine(text).
inline void DxfGroupTextLine(std::string_view code, std::string_view text) {
  char* p = detail::Room(code.size() + text.size() + 4);
  p = detail::CrLf(detail::Put(p, code));
  for (const char c : text) *p++ = c == '\r' || c == '\n' ? ' ' : c;
  Dxf.Pos = detail::CrLf(p);
}

}  // namespace dxfout
