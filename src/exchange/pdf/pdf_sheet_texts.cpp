// Characters and paragraph texts (kinds 50, 51): one text object each, the
// characters placed one by one, horizontally or in vertical writing, turned
// by the element's angle, with inline markup runs ("^codes^run^").
#include "model/basic_colors.h"
#include "exchange/pdf/pdf_fonts.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_text.h"
#include "free/geometry/geometry_helpers.h"
#include "model/text_table.h"
#include "text/free_text.h"
#include "tables/markup.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace pdf::sheet {
namespace {

void Font(int slot, double size) {
  std::string& o = Pdf.Content;
  o += "/F";
  AppendInt(o, slot);
  o.push_back(' ');
  AppendFixed(o, size, 5, 2);
  o += " Tf\n";
}

void Tm(double a, double b, double c, double d, double x, double y, int prec) {
  std::string& o = Pdf.Content;
  const double v[4] = {a, b, c, d};
  for (double t : v) {
    AppendFixed(o, 0.0 + t, 1, prec);
    o.push_back(' ');
  }
  AppendFixed(o, x, 5, 2);
  o.push_back(' ');
  AppendFixed(o, y, 5, 2);
  o += " Tm\n";
}

void TD(double x, double y) {
  std::string& o = Pdf.Content;
  AppendFixed(o, x, 5, 2);
  o.push_back(' ');
  AppendFixed(o, y, 5, 2);
  o += " TD ";
}

void Show(std::string_view ch) { PdfShowTextChars(ch); }

void Character(const Element& el) {
  const freedata::FreeDataElement& e = el.E();
  const int lead = e.Param1 & 0xFF, trail = e.Param2 & 0xFF;
  const double T = el.Y1 + (el.Y1 - el.Y2) / 8, B = el.Y2 + (T - el.Y2) / 8, size = T - B;
  if (!(std::fabs(size) > 0)) return;
  // The glyph as large as the canvases draw a character of this cell, and
  // as wide as its box.
  const double em = PdfEmOfCell(e.Color, size);
  const double g = std::fabs((lead ? 1.0 : 2.0) * (el.X2 - el.X1) / em);
  // The style's tens digit: italic, as the screen and the printer draw it.
  const double t = (e.Param3 % 100) / 10 != 0 ? kPdfItalicSlant : 0.0;
  Op("BT\n");
  if (e.Param4 == 0) {
    std::string& o = Pdf.Content;
    AppendFixed(o, g, 1, 3);
    if (t != 0) {
      o += " 0 ";
      AppendFixed(o, t, 1, 3);
      o += " 1 ";
    } else {
      o += " 0 0 1 ";
    }
    AppendFixed(o, el.X1, 5, 2);
    o.push_back(' ');
    AppendFixed(o, B, 5, 2);
    o += " Tm\n";
  } else {
    const double a = e.Param4 * 3.141592653589793 / 180, c = std::cos(a), s = std::sin(a), k = 0.765625;
    const double Cx = (el.X1 + el.X2) / 2, Cy = (T + B) / 2;
    const double dx = Cx - ((Cx - el.X1) * c + (Cy - T) * s * k + el.X1);
    const double dy = Cy * k - ((Cx - el.X1) * s + B * k + (Cy - B) * c * k);
    Tm(g * c, g * s, -s + t * c, c + t * s, el.X1 + dx, B + dy, 4);
  }
  FillAlways(FillColour(e.Param5));
  Font(PdfFontSlotOf(e.Color), em);
  Op("0 Tc 0 Tw ");
  // The style's units digit 1: bold, as the screen and the printer draw it.
  if (e.Param3 % 10 == 1) PdfBoldBegin(em);
  std::string ch;
  if (lead) ch.push_back(static_cast<char>(lead));
  ch.push_back(static_cast<char>(trail));
  Show(ch);
  PdfBoldEnd();
  Op("ET\n");
}

// The size shift constants by size code div 100; sizes without a row of
// their own take the nearest row.
struct Shift {
  double k1, k2, k3, k4;
};
Shift ShiftRow(int v) {
  struct Row {
    int from, to;
    Shift k;
  };
  static constexpr Row kRows[] = {
      {3, 3, {1.75, 1.68, 2.2, 1.48}},   {4, 4, {1.58, 1.6, 2.0, 1.42}},    {5, 5, {1.5, 1.6, 1.98, 1.32}},
      {6, 6, {1.48, 1.54, 1.9, 1.33}},   {7, 7, {1.43, 1.5, 1.82, 1.33}},   {8, 8, {1.44, 1.45, 1.76, 1.36}},
      {9, 9, {1.45, 1.46, 1.7, 1.32}},   {10, 10, {1.38, 1.47, 1.7, 1.33}}, {11, 11, {1.36, 1.46, 1.7, 1.31}},
      {12, 12, {1.35, 1.45, 1.7, 1.31}}, {13, 13, {1.34, 1.45, 1.7, 1.3}},  {14, 14, {1.32, 1.46, 1.7, 1.29}},
      {15, 15, {1.3, 1.46, 1.7, 1.29}},  {16, 16, {1.3, 1.45, 1.7, 1.28}},  {17, 17, {1.3, 1.45, 1.7, 1.27}},
      {18, 18, {1.3, 1.45, 1.7, 1.26}},  {19, 19, {1.3, 1.45, 1.7, 1.25}},  {20, 20, {1.3, 1.45, 1.7, 1.24}},
      {21, 21, {1.3, 1.45, 1.7, 1.23}},  {22, 22, {1.3, 1.45, 1.7, 1.22}},  {23, 23, {1.3, 1.45, 1.7, 1.21}},
      {24, 24, {1.3, 1.44, 1.7, 1.2}},   {25, 26, {1.3, 1.43, 1.7, 1.2}},   {27, 30, {1.3, 1.42, 1.7, 1.2}},
      {32, 35, {1.28, 1.42, 1.7, 1.2}},  {36, 39, {1.28, 1.41, 1.7, 1.2}},  {40, 41, {1.27, 1.41, 1.7, 1.2}},
      {42, 43, {1.27, 1.4, 1.7, 1.2}},   {44, 200, {1.26, 1.4, 1.7, 1.2}},
  };
  const Row* best = &kRows[0];
  int bestGap = 1 << 30;
  for (const Row& r : kRows) {
    const int gap = v < r.from ? r.from - v : v > r.to ? v - r.to : 0;
    if (gap < bestGap) bestGap = gap, best = &r;  // ties keep the smaller row
  }
  return best->k;
}

enum class RunShift { None, Raise, Lower, Middle, Size1, Size2 };

struct Paragraph {
  const Element& el;
  const freedata::FreeDataElement& e;
  bool vertical = false;
  int R = 100, w6 = 0, p = 0, m = 0, a = 14, font = 0;
  int32_t colour = 0;
  double F0 = 0, F = 0, Lp = 0, V = 0, Hr = 0, Pc = 0, Pv = 0, X0 = 0, Y0 = 0, c = 1, s = 0;
  // The slant of an italic text (0 upright): in the matrix of every
  // character, taken out again of every move, so the characters stand
  // where the upright ones stand and only lean.
  double t = 0;
  // Bold (the style word's tens digit 1, as the screen and the printer read
  // it): the glyphs written twice, as the printer writes them, at the
  // text's own size.
  bool bold = false;
  // The whole-line (proportional) layout of the sheet window and the
  // printer: a line is as wide as its face sets it, each character its
  // face's advance, half an em or an em; the fixed-pitch layout steps by the
  // cell (the size) instead.
  bool proportional = false;
  // The em per unit of size of the text's face and of the open run's face:
  // a paragraph text's size is the cell height the canvases take it as; a
  // table cell's text (handed over by the table writer) is sized by its em
  // on the sheet window, as the size is written.
  bool sizedByCell = true;
  double emText = 1, emRun = 1;
  Shift k{};
  // Within the text.
  bool begun = false, first = true, markupSeen = false, prevDouble = false, havePrev = false;
  int state = 0;  // 0 plain, 2 in a run (groups are read whole)
  int runFont = 0;
  int32_t runColour = 0;
  RunShift shift = RunShift::None, runSize = RunShift::None;
  int runNumber = 0;  // the number of the run's size code
  bool raiseRun = false, middleRun = false, pairRun = false, columnMark = false;
  double lastAdv = 0;
  // Origin of the current character (unturned texts), the running distance
  // in the line and the sum of the downward moves in the column.
  double ox = 0, oy = 0, lineDown = 0;

  Paragraph(const Element& element) : el(element), e(element.E()) {}

  double Offset(int i, int pitch) const {
    return kPdfUnit * static_cast<double>(int64_t{w6} * i * 6 * R * 10 / 10000) +
           kPdfUnit * static_cast<double>(((int64_t{pitch} * 5 - 10) * R * 10 / 100) * i) + 1.0;
  }
  double Adv() const {
    if (vertical) return V;
    if (proportional) return Em() * (prevDouble ? a / 14.0 : 0.5);
    return prevDouble ? (a / 14.0) * F + Pc : F / 2 + Pc;
  }
  // The em of the size in force in the face of the character being written.
  double Em() const { return F * (runFont ? emRun : emText); }
  // The font resource of the character being written: the open run's font
  // when the run names one, else the text's. A code the page has no
  // resource for selects /F0 at the text's first character and keeps the
  // resource in force at every later one.
  int slot = 0;
  int CurrentSlot() {
    const int k = PdfFindFontSlot(runFont ? runFont : font);
    if (k >= 0) slot = k;
    else if (first) slot = 0;
    return slot;
  }
  void LineStart(int i, double& x, double& y) const {
    const double d = Offset(i, vertical ? m : p);
    x = X0 + d * s;
    y = Y0 - d * c;
    if (!vertical && F > 20.0) y -= F * F / 850;
  }
  void SetColour(int32_t col) {
    if (col != Pdf.CachedFill) FillAlways(col);
  }
  // The text matrix of a character of horizontal scale g at (x, y).
  void Place(double g, double x, double y) const { Tm(g * c, g * s, -s + t * c, c + t * s, x, y, 4); }
  // A move of the origin by (x, y) in the text's frame, written at scale 1.
  void Move(double x, double y) const { TD(x - t * y, y); }
  void Group(std::string_view codes);
  void RunEnd();
  void Char(std::string_view ch, bool dbl, int line, bool lineFirst);
  void Write();
};

void Paragraph::Group(std::string_view codes) {
  for (size_t i = 0; i < codes.size(); ++i) {
    const char ch = static_cast<char>(codes[i] & 0xDF);  // upper case
    auto digit = [&](size_t j) { return j < codes.size() && codes[j] >= '0' && codes[j] <= '9'; };
    if (!vertical && (ch == 'U' || ch == 'L' || ch == 'M')) {
      F = F0 / 2;
      shift = ch == 'U' ? RunShift::Raise : ch == 'L' ? RunShift::Lower : RunShift::Middle;
      raiseRun = ch == 'U';
      middleRun = ch == 'M';
    } else if (ch == 'D') {
      if (vertical) {
        Move(0, F);
        columnMark = true;
      } else {
        Move(-F, 1.0);
      }
    } else if (vertical && ch == 'P') {
      Move(F / 2, F);
      pairRun = true;
    } else if (ch == 'F' && digit(i + 1)) {
      static constexpr int kFonts[10] = {96, 97, 92, 93, 234, 71, 109, 96, 96, 96};
      runFont = kFonts[codes[++i] - '0'];
      emRun = sizedByCell ? PdfEmOfCell(runFont, 1.0) : 1.0;
    } else if (ch == 'C' && digit(i + 1)) {
      int n = codes[++i] - '0';
      if (digit(i + 1)) n = n * 10 + (codes[++i] - '0');
      runColour = n >= 16 && n <= 23 ? static_cast<int32_t>(tables::TextPenColors[static_cast<size_t>(n - 16)] & 0xFFFFFF)
                                     : static_cast<int32_t>(exchange::ColorIndexToRGB(n));
    } else if (!vertical && ch == 'S' && digit(i + 1)) {
      int n = codes[++i] - '0';
      bool two = false;
      if (digit(i + 1)) n = n * 10 + (codes[++i] - '0'), two = true;
      // n points, the run size the screen and the paper draw: the size word
      // of n points at the base size's scale.
      F = static_cast<double>(int64_t{n} * 10000 / 142 * 6 * 10 * R) / 100 / 100 * kPdfUnit;
      shift = runSize = two ? RunShift::Size2 : RunShift::Size1;
      runNumber = n;
    }
  }
  markupSeen = true;
  SetColour(runColour);
}

void Paragraph::RunEnd() {
  // The end of a sized run moves on as the screen's layout does, by the
  // run's size after its last character (the next one is placed at the
  // base size).
  if (!vertical && runSize != RunShift::None) {
    const bool two = runSize == RunShift::Size2;
    const double n = runNumber;
    if (prevDouble) Move(two ? n * F / 40 : -n * F / 6, 0);
    else Move(two ? n * F / 80 : -n * F / 12, 0);
  }
  F = F0;
  runColour = colour;
  SetColour(colour);
  runFont = 0;
  if (!vertical && raiseRun) Move(0, Lp - F0 * k.k2);
  if (!vertical && middleRun) Move(0, Lp - F0 * k.k4);
  if (vertical && pairRun) {
    Move(-F / 2, 0);
    columnMark = true;
  }
  raiseRun = middleRun = pairRun = false;
  shift = runSize = RunShift::None;
  state = 0;
}

void Paragraph::Char(std::string_view ch, bool dbl, int line, bool lineFirst) {
  const bool scaled = dbl && a != 14;
  // A condensed character: the canvases' full font of a / 28 of the cell
  // for its average width, its face's natural width stretched to that.
  const double g = scaled ? PdfStretchOfWidth(runFont ? runFont : font, Em(), F * a / 28.0) : 1.0;
  if (!begun) Op("BT\n"), begun = true;
  double adv = 0;
  if (first || (lineFirst && !vertical)) {
    double x, y;
    LineStart(line, x, y);
    ox = x, oy = y;
    Place(g, x + 0.875 * F * s, y + 0.8 * F * s * s * s * s);
    // The first character takes the colour in force for it: a colour run
    // that opens the text has set the run's colour.
    if (first) SetColour(runColour);
    Font(CurrentSlot(), Em());
    Op("0 Tc 0 Tw ");
    if (first && bold) PdfBoldBegin(F0 * emText);
    lineDown = 0;
  } else {
    if (lineFirst) {
      // Vertical: to the top of the next column.
      const double W = F / 2 + Pv, lineDown0 = lineDown;
      std::string& o = Pdf.Content;
      ox -= 2 * W, oy += lineDown;
      lineDown = 0;
      if (scaled) {
        // A condensed character opens its column at its own origin, as
        // every other condensed character of the column is placed.
        if (columnMark) oy -= F, columnMark = false;
        Place(g, ox, oy);
      } else {
        if (t != 0) {
          Move(-2 * W, lineDown0);
        } else {
          AppendFixed(o, -2 * W, 5, 2);
          o.push_back(' ');
          AppendFixed(o, lineDown0, 5, 2);
          o += " TD ";
        }
        if (columnMark) {
          Move(0, -F);
          oy -= F;
          columnMark = false;
        }
      }
    } else {
      adv = Adv();
      if (vertical) {
        oy -= adv;
        lineDown += adv;
      } else {
        ox += adv;
      }
      if (scaled) {
        Place(g, ox, oy);
      } else if (t != 0) {
        vertical ? Move(0, -adv) : Move(adv, 0);
      } else if (vertical) {
        Op("0 ");
        AppendFixed(Pdf.Content, -adv, 5, 2);
        Op(" TD ");
      } else {
        AppendFixed(Pdf.Content, adv, 5, 2);
        Op(" 0 TD ");
      }
    }
    if (markupSeen) Font(CurrentSlot(), Em());
    if (!vertical && shift != RunShift::None && state == 2) {
      switch (shift) {
        case RunShift::Raise: Move(adv, Hr - F * k.k1); break;
        case RunShift::Lower: Move(adv, 0); break;
        case RunShift::Middle: Move(adv, Hr - F * k.k3); break;
        // A sized run starts where the screen's layout puts it: a two-digit
        // size a little left, a one-digit size a little right of the
        // placement.
        case RunShift::Size2: Move(-runNumber * F / 80, 0); break;
        case RunShift::Size1: Move(runNumber * F / 12, 0); break;
        default: break;
      }
      shift = RunShift::None;
    }
  }
  Show(ch);
  if (scaled) Place(1, ox, oy);
  // A long text goes into the file while it is written.
  PdfContentFlush();
  lastAdv = adv;
  prevDouble = dbl;
  first = false;
}

void Paragraph::Write() {
  const std::string* textp = el.text;
  std::string drawn;
  if (!textp) {
    const int slot = e.Param1, s = el.s;
    if (slot < 1 || slot > freedata::LastTextSlot || freedata::TextTable.text.empty()) return;
    drawn = text::DrawnFreeText(s, e);
    textp = &drawn;
  }
  if (textp->empty()) return;
  R = PdfRatio();
  font = e.Param2;
  w6 = e.Param3;
  p = ((e.Param4 % 100) + 100) % 100;
  m = e.WidthIndex;
  colour = FillColour(e.Color);
  runColour = colour;
  vertical = e.Param5 % 10 != 0;
  a = (e.Param5 % 100000) / 1000;
  if (a <= 0) a = 14;
  if (e.LineStyle != 0) a = 14;
  const double ang = e.LineStyle * 3.141592653589793 / 180;
  c = std::cos(ang), s = std::sin(ang);
  // The style word's hundreds digit, as the screen and the printer read it.
  t = (e.Param5 % 1000) / 100 != 0 ? kPdfItalicSlant : 0.0;
  bold = (e.Param5 % 100) / 10 == 1;
  proportional = !vertical && text::ProportionalOf(e.Param4);
  sizedByCell = el.text == nullptr;
  emText = sizedByCell ? PdfEmOfCell(font, 1.0) : 1.0;
  const int64_t base = int64_t{w6} * 6 * R * 10 / 10000;
  F0 = static_cast<double>(int64_t{w6} * 6 * 10 * R) / 100 / 100 * kPdfUnit;
  F = F0;
  Lp = kPdfUnit * base + kPdfUnit * static_cast<double>((int64_t{p} * 5 - 10) * R * 10 / 100);
  V = 1.15 * kPdfUnit * base + kPdfUnit * static_cast<double>((int64_t{m} * 5 - 10) * R * 10 / 100);
  Hr = kPdfUnit * base + kPdfUnit * static_cast<double>(int64_t{R} * 5 * 10 / 100);
  Pc = 0.95 * kPdfUnit * (m * 3.0 * R * 10) / 100;
  Pv = 0.95 * kPdfUnit * (p * 3.0 * R * 10) / 100;
  k = ShiftRow(w6 / 100);
  X0 = el.X1;
  Y0 = el.Y1 - 0.78 * F0;
  // The lines are read in place: a text may be far larger than the page.
  const std::string_view all = *textp;
  int li = 0;
  for (size_t at = 0; at <= all.size(); ++li) {
    const size_t end = std::min(all.find("\r\n", at), all.size());
    const std::string_view line = all.substr(at, end - at);
    at = end + 2;
    if (vertical) X0 -= F;
    bool lineFirst = true;
    for (size_t i = 0; i < line.size();) {
      const uint8_t b = static_cast<uint8_t>(line[i]);
      if (b == '^') {
        if (state == 2) {
          RunEnd();
          ++i;
          continue;
        }
        // A group closes in its own line, or it is plain text.
        const size_t close = line.find('^', i + 1);
        if (close != std::string_view::npos) {
          Group(line.substr(i + 1, close - i - 1));
          state = 2;
          i = close + 1;
          continue;
        }
      }
      if (freegeom::IsSjisLeadByte(b)) {
        // A lead byte that ends the line has no character: nothing drawn.
        if (i + 1 >= line.size()) break;
        std::string_view ch = line.substr(i, 2);
        // Vertical writing sets the long-vowel mark and the dash upright.
        if (vertical && b == 0x81 && (ch[1] == 0x5B || ch[1] == 0x5C)) ch = "\x81\x62";
        Char(ch, true, li, lineFirst);
        i += 2;
      } else {
        Char(line.substr(i, 1), false, li, lineFirst);
        ++i;
      }
      lineFirst = false;
    }
  }
  if (!begun) return;
  PdfBoldEnd();
  Op("ET\n");
  const int deco = (e.Param5 / 1000000) % 10;
  if (!vertical && (deco == 1 || deco == 3)) {
    // The decoration line in the text's colour, as on the screen.
    PdfSetStrokeColor(colour);
    const double y = deco == 1 ? PdfY(int64_t{e.Y1} - 50) : PdfY(e.Y2);
    Pt(X0, y, "m");
    Pt(PdfX(e.X2), y, "l");
    Op("S\n");
  }
}

}  // namespace

void TextBranch(const Element& el) {
  if (el.E().Kind == 50) {
    Character(el);
    return;
  }
  Paragraph p(el);
  p.Write();
}

}  // namespace pdf::sheet
