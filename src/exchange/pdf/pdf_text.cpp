#include "exchange/pdf/pdf_text.h"

#include "exchange/pdf/pdf_content.h"
#include "free/geometry/geometry_helpers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pdf {

void PdfShowTextChars(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string& o = Pdf.Content;
  bool hidden = false;
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    const bool blank = b == 0x20;
    if (blank != hidden) {
      o += blank ? "3 Tr\n" : "0 Tr\n";
      hidden = blank;
    }
    if (freegeom::IsSjisLeadByte(b)) {
      if (i + 1 >= text.size()) break;
      const uint8_t t = static_cast<uint8_t>(text[i + 1]);
      o += '<';
      o += kHex[b >> 4];
      o += kHex[b & 15];
      o += kHex[t >> 4];
      o += kHex[t & 15];
      o += "> Tj\n";
      i += 2;
      continue;
    }
    o += '(';
    if (b == '(' || b == ')' || b == '\\') o += '\\';
    o += static_cast<char>(b);
    o += ") Tj\n";
    ++i;
  }
  if (hidden) o += "0 Tr\n";
}

std::string PadTextLinesRight(std::string_view text, int divisor) {
  divisor = std::max(divisor, 1);
  std::vector<std::string_view> lines;
  for (size_t i = 0; i < text.size();) {
    size_t j = text.find_first_of("\r\n", i);
    if (j == std::string_view::npos) j = text.size();
    lines.push_back(text.substr(i, j - i));
    if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  size_t longest = 0;
  for (std::string_view l : lines) longest = std::max(longest, l.size());
  const size_t a = longest / static_cast<size_t>(divisor);
  std::string out;
  for (std::string_view l : lines) {
    const size_t own = l.size() / static_cast<size_t>(divisor);
    if (a > own) out.append(a - own, ' ');
    out.append(l);
    out += "\r\n";
  }
  return out;
}

}  // namespace pdf
