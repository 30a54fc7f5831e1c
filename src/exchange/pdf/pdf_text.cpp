#include "exchange/pdf/pdf_text.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "free/geometry/geometry_helpers.h"

#include <cstdint>

namespace pdf {

void PdfShowTextChars(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string& o = Pdf.Content;
  bool hidden = false;
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    const bool blank = b == 0x20;
    if (blank != hidden) {
      o += blank ? "3 Tr\n" : Pdf.TextRender == 2 ? "2 Tr\n" : "0 Tr\n";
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
  if (hidden) o += Pdf.TextRender == 2 ? "2 Tr\n" : "0 Tr\n";
}

void PdfBoldBegin(double size, int32_t colour) {
  std::string& o = Pdf.Content;
  o += "2 Tr\n";
  AppendFixed(o, size * kPdfBoldStroke, 1, 3);
  o += " w\n";
  Pdf.CachedWidth = -1;  // the next line sets its own width again
  PdfSetStrokeColor(colour);
  Pdf.TextRender = 2;
}

void PdfBoldEnd() {
  if (Pdf.TextRender == 0) return;
  Pdf.Content += "0 Tr\n";
  Pdf.TextRender = 0;
}

}  // namespace pdf
