#pragma once
// The output of the DXF export: the one text file being written (held in
// memory and put on disk whole once complete), its line format, the
// coordinate texts and the y flip that every entity writer uses.
#include <cstdint>
#include <string>
#include <string_view>

namespace dxfout {

struct DxfOutput {
  std::string* File = nullptr;  // set only while a sheet is written
  int32_t FlipHeight = 34400;   // DXF y = FlipHeight - sheet y
  // The element on whose behalf the dimension painter writes.
  int OwnerElement = 0;
  int OwnerSurface = 1;
};
inline DxfOutput Dxf;

// Appends one line and CR LF. Raises std::logic_error when no file is open.
void DxfWriteLine(std::string_view text);
// Group code line and value line in one call.
void DxfGroup(std::string_view code, std::string_view value);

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
