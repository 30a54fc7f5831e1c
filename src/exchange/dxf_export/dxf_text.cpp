/*
 * Writes stored text elements as DXF TEXT entities, one group code after another. A run of single
 * characters is joined into one entity whose size and width factor come from the first character's
 * box. A paragraph text is fetched once, split at its line breaks and written as one entity for
 * each line that is not empty. Both paths take their elements from DxfElementAt and send the
 * string through DxfGroupTextLine.
 */
#include "exchange/dxf_export/dxf_text.h"

#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_style.h"
#include "free/geometry/geometry_helpers.h"
#include "model/text_table.h"
#include "tables/markup.h"
#include "text/free_text.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace dxfout {
namespace {

// Splits at CR LF. A text without a break gives one line, even an empty text, and a break at the
// end gives an empty last line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t p = text.find("\r\n", start);
    if (p == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, p - start));
    start = p + 2;
  }
}

}  // namespace

void DxfCharacterText(int last, int run, int surface) {
  // A run length outside 1 .. last falls back to the last character alone, so first stays at 1 or
  // above when last does. With last 7 and run 3 the rows are 5 .. 7.
  if (run < 1 || run > last) run = 1;
  const int first = last - run + 1;
  std::string text;
  for (int i = first; i <= last; ++i) {
    const freedata::FreeDataElement& c = DxfElementAt(i, surface);
    // A two-byte character keeps its first byte in Param1; 0 there means a single byte.
    if (c.Param1 != 0) text.push_back(static_cast<char>(c.Param1));
    text.push_back(static_cast<char>(c.Param2));
  }
  const freedata::FreeDataElement& F = DxfElementAt(first, surface);
  const freedata::FreeDataElement& L = DxfElementAt(last, surface);
  const int64_t w = std::llabs(int64_t{F.X2} - F.X1), h = std::llabs(int64_t{F.Y2} - F.Y1);
  // A cell without height has no proportions: the text keeps the plain width.
  const int64_t n = h == 0 ? 100 : Rnd(double(w) * 100 * 1.35 / double(h));
  // Three digits with the point after the first: a box 100 wide and 135 high gives n = 100 and
  // "1.00", while n = 74 gives "0.74".
  std::string digits = "00" + std::to_string(n);
  digits = digits.substr(digits.size() - 3);
  const std::string factor = digits.substr(0, 1) + "." + digits.substr(1);
  DxfGroup("0", "TEXT");
  DxfGroup("  8", DxfLayerName(F));
  DxfGroup(" 62", DxfColorToAci(L.Param5));
  DxfGroup("  6", "C6CONTINUOUS");
  DxfGroupInt(" 10", F.X1);
  // The text starts a fifth of the box height above Y2 and takes four fifths as its own height: 20
  // and 80 for a box of 100.
  DxfGroupInt(" 20", int64_t{Dxf.FlipHeight} - F.Y2 + Rnd(double(h) / 5));
  DxfGroup(" 30", "0.0");
  DxfGroupInt(" 40", Rnd(double(h) * 4 / 5));
  DxfGroup(" 41", factor);
  DxfGroup(" 50", "0.0");
  DxfGroup(" 51", "0.0");
  DxfGroup("  7", "KANJI");
  DxfGroupTextLine("  1", text);
}

void DxfParagraphText(int element, int surface) {
  const freedata::FreeDataElement& e = DxfElementAt(element, surface);
  if (e.Param1 < 0 || e.Param1 > freedata::LastTextSlot || surface < 1 || surface > freedata::kTextColumns ||
      freedata::TextTable.text.empty())
    return;
  const std::string layer = DxfLayerName(e);
  const std::string colour = DxfColorToAci(e.Color);
  const int64_t size = e.Param3;
  const std::string height = DxfIntText(size * 50 / 100);
  const int32_t angle = e.LineStyle;
  const std::string rotation = std::to_string(angle);
  // The thousands part of Param5 is the width in fourteenths: 7000 gives 7 / 14. Zero stands for
  // the full 14.
  int widthValue = (e.Param5 % 100000) / 1000;
  if (widthValue == 0) widthValue = 14;
  const std::string wideFactor = DxfReal1(widthValue / 14.0);
  const double rad = angle * std::numbers::pi / 180.0;
  const int64_t boxH = int64_t{e.Y2} - e.Y1;
  int64_t x0 = e.X1;
  // Together with the y correction below, this turns the box's foot about (X1, Y1): at 90 degrees
  // the start moves right by boxH and up by boxH.
  if (angle != 0) x0 += Rnd(std::sin(rad) * double(boxH));
  std::string text = text::DrawnFreeText(surface, e);
  const int decoration = (e.Param5 % 10000000) / 1000000;
  if (decoration == 1) text = "%%o" + text;
  else if (decoration == 3) text = "%%u" + text;
  const bool vertical = e.Param5 % 10 != 0;
  const std::vector<std::string> lines = LinesOf(text);
  for (size_t k = 0; k < lines.size(); ++k) {
    std::string line = lines[k];
    // The skipped line still counts in k, so the lines after it keep their places.
    if (line.empty()) continue;
    const int64_t r = static_cast<int64_t>(k);
    const char* factor =
        freegeom::IsSjisLeadByte(static_cast<uint8_t>(line[0])) ? wideFactor.c_str() : "0.5";
    DxfGroup("0", "TEXT");
    DxfGroup("  8", layer);
    DxfGroup(" 62", colour);
    DxfGroup("  6", "CONTINUOUS");
    if (!vertical) {
      if (line.find('^') != std::string::npos) line = tables::SplitMarkupText(line).plain;
      // Lines lie 60 % of size apart: with size 300 the first is at Y1 + 180 and the second at Y1
      // + 360.
      int64_t y = e.Y1 + size * (r + 1) * 60 / 100;
      if (angle != 0) y -= Rnd((1 - std::cos(rad)) * double(boxH));
      DxfGroupInt(" 10", x0);
      DxfGroupY(" 20", y);
      DxfGroup(" 30", "0.0");
      DxfGroup(" 40", height);
      DxfGroup(" 41", factor);
      DxfGroup(" 50", rotation);
      DxfGroup(" 51", "1.0");
      DxfGroup("  7", "KANJI");
      DxfGroupTextLine("  1", line);
    } else {
      int64_t x = e.X1 - (size * 50 / 2) / 100;
      // Each further column moves left by three quarters of size: with size 400 the first is at X1
      // - 100 and the second at X1 - 400.
      if (r > 0) x = e.X1 - ((size * r * 50 * 3) / 2) / 100 - (size * 50 / 2) / 100;
      DxfGroupInt(" 10", x);
      DxfGroupY(" 20", e.Y1);
      DxfGroup(" 30", "0.0");
      DxfGroup(" 40", height);
      DxfGroup(" 41", factor);
      DxfGroup(" 50", rotation);
      DxfGroup(" 51", "1.0");
      DxfGroupTextLine("  1", line);
      DxfGroup("  7", "TATEGAKI");
    }
  }
}

}  // namespace dxfout
