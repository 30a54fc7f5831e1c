/*
 * Writes strings into Pdf.Content one character at a time and gives callers the em and stretch
 * that match the canvases. Bold is shared state. PdfBoldBegin sets Pdf.BoldShift, PdfShowTextChars
 * reads it, and it stays in force until PdfBoldEnd clears it.
 */
#include "exchange/pdf/pdf_text.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "free/geometry/geometry_helpers.h"
#include "model/font_codes.h"
#include "platform/canvas.h"

#include <cmath>
#include <cstdint>

namespace pdf {

namespace {

void ShowChars(std::string& o, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  bool hidden = false;
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    const bool blank = b == 0x20;
    if (blank != hidden) {
      o += blank ? "3 Tr\n" : "0 Tr\n";
      hidden = blank;
    }
    if (freegeom::IsSjisLeadByte(b)) {
      // A lead byte is no blank, so "0 Tr" is already out when a cut character ends the loop.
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

}  // namespace

void PdfShowTextChars(std::string_view text) {
  std::string& o = Pdf.Content;
  ShowChars(o, text);
  if (Pdf.BoldShift <= 0 || text.empty()) return;
  // The second writing: from the string's start moved along the line, and
  // the line's start put back for the next string's move.
  o += "/Span <</ActualText <>>> BDC\n";
  AppendFixed(o, Pdf.BoldShift, 1, 3);
  o += " 0 Td\n";
  ShowChars(o, text);
  // Td counts from the line's start, not from the pen, so the two moves cancel however wide the
  // string is.
  AppendFixed(o, -Pdf.BoldShift, 1, 3);
  o += " 0 Td\nEMC\n";
}

double PdfEmOfCell(int fontCode, double cell) { return cell * gdi::EmPerCellHeight(text::FontNameFromCode(fontCode)); }

double PdfStretchOfWidth(int fontCode, double em, double width) {
  const double natural = em * gdi::AverageWidthPerEm(text::FontNameFromCode(fontCode));
  // Em 10 at an average of 0.5 per em is naturally 5 wide, so width 6 gives 1.2.
  return natural > 0 ? width / natural : 1.0;
}

// The sign is dropped because PdfShowTextChars takes a shift of 0 or less as not bold.
void PdfBoldBegin(double size) { Pdf.BoldShift = std::fabs(size) * gdi::kBoldWideningPerEm; }

void PdfBoldEnd() { Pdf.BoldShift = 0; }

}  // namespace pdf
