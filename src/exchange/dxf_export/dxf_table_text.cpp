/*
 * Draws the text of one table cell onto the metafile canvas. DxfMetafileTextsBegin clears the
 * shared Pass state for a table; DxfMetafileCellText then works out the cell's inner area in
 * picture units, sets the font and picks a branch by text control and angle. Level lines are
 * placed by PlaceX and UprightLines, turned ones through RotatedFont, and vertical text a
 * character at a time. They end in Out, which draws and stores the position in Pass for a later
 * text whose alignment code has no rule.
 */
#include "exchange/dxf_export/dxf_table_text.h"

#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_table.h"
#include "free/geometry/geometry_helpers.h"
#include "free/render/curve_ticks.h"
#include "free/render/device_scale.h"
#include "model/element_store.h"
#include "model/table_model.h"
#include "platform/canvas.h"
#include "platform/metafile_canvas.h"
#include "platform/sjis.h"
#include "tables/cell_text_support.h"
#include "tables/markup.h"
#include "tables/table_cells.h"
#include "tables/table_draw.h"
#include "tables/table_palette.h"
#include "model/font_codes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace dxfout {
namespace {

// What one table's texts share: the style last set and the position of the
// text before (for codes the cell-format dialog does not make).
struct PassState {
  // Below 0 means that no style has been set yet, so the first cell applies its own.
  int style = -1;
  int64_t x = 0, y = 0;
};
PassState Pass;

int64_t MapX(int64_t v) { return freerender::MetafileUnits(v, MetafileMapping.Left); }
int64_t MapY(int64_t v) { return freerender::MetafileUnits(v, MetafileMapping.Top); }
int64_t R(double v) { return Rnd(v); }

int CharCount(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += sjis::CharLength(s, i)) ++n;
  return n;
}

std::vector<std::string> Chars(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    // A lead byte at the very end counts as one byte, so a text that breaks off in the middle of a
    // character is not read past its end.
    const size_t n = freegeom::IsSjisLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// The units digit combines italic (1) and bold (2); the rest is 1 for underline plus 10 for
// strike-out. 113 is bold italic, underlined and struck out, while 20 and 24 are refused.
bool Known(int style) {
  const int u = style % 10, t = style / 10;
  return u <= 3 && (t == 0 || t == 1 || t == 10 || t == 11);
}

void ApplyStyle(gdi::Font& f, int style) {
  const int u = style % 10;
  f.italic = u == 1 || u == 3;
  f.weight = u >= 2 ? 700 : 400;
  f.underline = (style / 10) % 10 == 1;
  f.strikeOut = style / 100 == 1;
}

// A size of the pass at the picture's scale. The pass's sizes (points of
// size x 6 div 5, turned heights of size x 5 div 3) are those of a picture
// at the scale of a 1,280-pixel screen, 38, where a cell's text is as large
// as on that screen beside the picture's other texts; a picture at another
// scale takes them at its own, as those texts are.
constexpr int64_t kSizeScale = 38;
// Multiplies before dividing to lose less to truncation. At scale 38 size 10 gives 60 / 5 = 12
// points and a turned height of 50 / 3 = 16; at scale 76 it gives 24 and 33.
int64_t AtScale(int64_t v) { return v * freerender::MetafileScale / kSizeScale; }
int CellPoints(int size) { return static_cast<int>(std::clamp<int64_t>(AtScale(int64_t{size} * 6) / 5, 0, 32767)); }
int64_t TurnedHeight(int size) { return AtScale(int64_t{size} * 5) / 3; }

// Also sets the font level again, undoing a RotatedFont left by an earlier cell. 12 points give a
// height of -16, and the floor of one point keeps the height from becoming 0.
void SetPoints(gdi::Canvas& c, int points) {
  gdi::Font f = c.GetFont();
  f.height = -(std::max(1, points) * 96 / 72);
  f.escapement = f.orientation = 0;
  c.SetFont(f);
}

// Lives for one DxfMetafileCellText call, as it holds references to the canvas and the cell. The
// members up to s are filled there by position, so their order matters. The four edges already
// include gaps and indent.
struct Cell {
  gdi::Canvas& c;
  int slot;
  const tables::THyoData& d;
  int64_t xL, yT, xR, yB;
  std::string s;
  double sn = 0, cs = 0;
  bool number = false;
};

// Markup is drawn only if the caller allows it and the line holds a '^'; otherwise the signs come
// out as plain characters.
void Out(Cell& k, int64_t x, int64_t y, const std::string& line, int turn, bool markup) {
  if (markup && line.find('^') != std::string::npos)
    tables::DrawMarkupTextRun(10, k.slot, static_cast<int>(x), static_cast<int>(y), turn, line);
  else
    k.c.TextOut(static_cast<int>(x), static_cast<int>(y), line);
  Pass.x = x;
  Pass.y = y;
}

// x and character extra of one unrotated line by the horizontal alignment.
bool PlaceX(Cell& k, const std::string& line, int64_t w, int64_t& x, int& extra) {
  // Codes 3 and 9 spread the spare room over the gaps between characters: an area of 1000, a text
  // of 400 and four characters give 600 / 3 = 200 each. A text wider than the area gives a
  // negative extra, which pulls the characters together. One character has no gap, hence n > 1.
  extra = 0;
  const int n = CharCount(line);
  switch (k.d.HAlign) {
    case 0: x = k.number ? k.xR - w : k.xL; return true;
    case 1: x = (k.xL + k.xR - w) / 2; return true;
    case 2: x = k.xR - w; return true;
    case 3:
      x = k.xL;
      if (n > 1) extra = static_cast<int>((k.xR - k.xL - w) / (n - 1));
      return true;
    case 4: x = k.xL; return true;
    case 9: {
      // One blank stays free at either end, so the text is measured with two more.
      x = k.xL + k.c.TextWidth(" ");
      if (n > 1) extra = static_cast<int>((k.xR - k.xL - k.c.TextWidth("  " + line)) / (n - 1));
      return true;
    }
    default: return false;
  }
}

// mk is in thirds: at 2 the marked run counts for two thirds of its width, at 3 for all of it.
int64_t MarkupWidth(Cell& k, const std::string& line, int mk) {
  const tables::MarkupParts p = tables::SplitMarkupText(line);
  return k.c.TextWidth(p.withoutRun) + k.c.TextWidth(p.run) * mk / 3;
}

int Turn(int a) { return a > 84 ? 1 : a < -84 ? -1 : 0; }

int MarkK(const std::string& s) {
  for (const char* m : {"^U^", "^u^", "^L^", "^l^"})
    if (s.find(m) != std::string::npos) return 2;
  return 3;
}

// Escapement is in tenths of a degree, so 45 becomes 450. The style set here is the one
// DxfMetafileCellText has just stored in Pass, so Pass.style needs no change.
void RotatedFont(Cell& k, int64_t h) {
  gdi::Font f = k.c.GetFont();
  f.height = static_cast<int>(h);
  f.width = 0;
  f.escapement = k.d.TextAngle * 10;
  f.orientation = 0;
  const int style = k.d.FontStyle;
  const int u = style % 10;
  f.weight = u == 2 || u == 3 ? 700 : 400;
  f.italic = u == 1 || u == 3;
  f.underline = (style / 10) % 10 == 1;
  f.strikeOut = (style / 100) % 10 == 1;
  f.face = text::FontNameFromCode(k.d.FontCode);
  k.c.SetFont(f);
}

// Lines of a rotated block (modes D and F).
void RotatedLines(Cell& k, const std::vector<std::string>& lines, int64_t h, bool markupRule, int mk) {
  const int a = k.d.TextAngle;
  const double sn = k.sn, cs = k.cs;
  const int64_t NL = static_cast<int64_t>(lines.size());
  int64_t AW = 0;
  for (const std::string& l : lines) AW = std::max<int64_t>(AW, k.c.TextWidth(l));
  const int64_t AV = (NL - 1) * h;
  const bool hi = a > 0;
  for (int64_t i = 0; i < NL; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    int64_t x = Pass.x, y = Pass.y;
    // up is the distance across the lines from this one to the last, upk the same plus one line.
    // Sine turns it into a sideways shift, cosine into a vertical one. Three left-aligned lines of
    // height 20 start at xL, xL + 10 and xL + 20 for 30 degrees, and at xL + 30, xL + 20 and xL +
    // 10 for -30.
    const double up = double(NL - 1 - i) * h, upk = double(NL - i) * h;
    switch (k.d.HAlign) {
      case 0: case 2:
        if (k.d.HAlign == 2 || k.number) {
          x = hi ? k.xR - R(up * sn) - R(AW * cs) - R(h * sn) : k.xR - R(upk * sn) + R(AV * sn) - R(AW * cs) + R(h * sn);
          break;
        }
        [[fallthrough]];
      case 4: x = hi ? k.xL - R(up * sn) + R(AV * sn) : k.xL - R(upk * sn); break;
      case 1: case 3: case 9:
        x = hi ? k.xL - R(up * sn) + ((k.xR - k.xL) - R(AV * sn) - R(AW * cs)) / 2 + R(AV * sn) - R(h * sn) / 2
               : k.xL - R(upk * sn) + ((k.xR - k.xL) + R(AV * sn) - R(AW * cs)) / 2 + R(h * sn) / 2;
        break;
      default: break;
    }
    const int v = k.d.VAlign;
    if (markupRule && line.find('^') != std::string::npos &&
        ((v == 0 && a < -80) || ((v == 1 || v == 3 || v == 9) && (a < -80 || a > 80))))
      AW = MarkupWidth(k, line, mk);
    switch (v) {
      // With a positive angle the text climbs from its start, so only the line heights count. With
      // a negative one it runs down, and AW * sn, then below 0, lifts the start by the drop of the
      // text.
      case 0: y = hi ? k.yB - R(upk * cs) : k.yB - R(upk * cs) + R(AW * sn); break;
      case 1: case 3: case 9: y = k.yB - R(upk * cs) - ((k.yB - k.yT) - R(AV * cs) - R(AW * sn)) / 2 + R(h * cs) / 2; break;
      case 2:
        y = hi ? k.yT - R(upk * cs) + R(AV * cs) + R(AW * sn) + R(h * cs) : k.yT - R(upk * cs) + R(AV * cs) + R(h * cs);
        break;
      default: break;
    }
    Out(k, x, y, line, Turn(a), markupRule);
  }
}

// Lines of an unrotated block (modes C and E); `lastOnly` aligns only the last line.
void UprightLines(Cell& k, const std::vector<std::string>& lines, int64_t h, bool lastOnly, bool markup) {
  const int64_t NL = static_cast<int64_t>(lines.size());
  const int64_t AV = h * NL;
  for (int64_t i = 0; i < NL; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    const int64_t w = k.c.TextWidth(line);
    int64_t x = Pass.x, y = Pass.y;
    int extra = 0;
    // With lastOnly, used for wrapped text, the lines before the last start at the left and only
    // the last is aligned. Code 9 is the exception and spreads them all.
    const bool aligned = !lastOnly || i == NL - 1;
    if (aligned || k.d.HAlign == 9) {
      if (!PlaceX(k, line, w, x, extra)) x = Pass.x;
    } else {
      x = k.xL;
    }
    switch (k.d.VAlign) {
      case 0: y = k.yB - AV + h * i; break;
      case 1: y = (k.yT + k.yB - AV) / 2 + h * i; break;
      case 2: y = k.yT + h * i; break;
      // Spreads the lines over the height: three lines of 100 in 1000 get 700 / 2 = 350 between
      // them and start at 0, 450 and 900. A single line stays at the top.
      case 3: case 9: y = k.yT + (h + (NL > 1 ? (k.yB - k.yT - AV) / (NL - 1) : 0)) * i; break;
      default: break;
    }
    if (extra != 0) k.c.SetTextCharacterExtra(extra);
    Out(k, x, y, line, 0, markup);
    // The extra must be off again before the next line's width is measured.
    if (extra != 0) k.c.SetTextCharacterExtra(0);
  }
}

}  // namespace

// Call it before a table's first cell; otherwise the last style of the table before would count as
// already set.
void DxfMetafileTextsBegin() { Pass = PassState{}; }

void DxfMetafileCellText(gdi::Canvas& c, int slot, int element, int table, int col, int row, int lc, int lr) {
  if (!tables::TableModel.Valid(table)) return;
  tables::Table& t = tables::TableModel.At(table);
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(slot, element);
  const tables::THyoData& d = t.Cell(col, row);
  // Each cell's text is a text of its own: it neither goes on the one
  // drawn before it nor takes the next cell's characters.
  struct Ended {
    // The destructor ends the text on the early return too. For a canvas that is not a
    // MetafileCanvas the cast gives null and nothing is ended.
    gdi::MetafileCanvas* c;
    ~Ended() {
      if (c) c->EndText();
    }
  } ended{dynamic_cast<gdi::MetafileCanvas*>(&c)};
  if (ended.c) ended.c->EndText();
  const auto ce = [&](int i) { return int64_t{t.ColumnEdges[static_cast<size_t>(i)]}; };
  const auto re = [&](int i) { return int64_t{t.RowEdges[static_cast<size_t>(i)]}; };
  const tables::TextGaps g = tables::TableTextGaps(e.Param3);
  const int control = d.TextControl, indent = d.IndentAndSlant % 100;
  int64_t xL = e.X1 + ce(col) + g.x, yT = e.Y1 + re(row) + g.y;
  if (d.HAlign == 4 && control < 10) xL += int64_t{indent} * 400;
  if (d.VAlign == 2 && control >= 10) yT += int64_t{indent} * 400;
  Cell k{c, slot, d, MapX(xL), MapY(yT), MapX(e.X1 + ce(lc + 1) - g.x), MapY(e.Y1 + re(lr + 1) - g.y),
         tables::DrawnCellText(d.CellText)};
  k.number = tables::IsNumberText(d.CellText);
  const int a = d.TextAngle;
  k.sn = std::sin(a * std::numbers::pi / 180);
  k.cs = std::cos(a * std::numbers::pi / 180);

  // The canvas font: face, colour, size, and the style when it changed.
  gdi::Font f = c.GetFont();
  tables::SetCellFace(f, d.FontCode);
  // The style goes into the font only when it differs from the last one. An unknown style leaves
  // the font's style as it is but is still remembered.
  if (Pass.style < 0 || d.FontStyle != Pass.style) {
    if (Known(d.FontStyle)) ApplyStyle(f, d.FontStyle);
    Pass.style = d.FontStyle;
  }
  c.SetFont(f);
  c.SetTextColor(tables::PaletteColor(d.FontColor));
  c.SetBkMode(gdi::BkMode::Transparent);
  SetPoints(c, CellPoints(d.FontSize));
  if (control <= 3 && d.DisplayFormat == 1) {
    const size_t dot = k.s.find('.');
    if (d.Decimals > 0) {
      k.s += dot == std::string::npos ? ".000000000000000" : "000000000000000";
      k.s = k.s.substr(0, k.s.find('.') + 1 + d.Decimals);
    } else if (dot != std::string::npos) {
      k.s = k.s.substr(0, dot);
    }
  }
  const std::string& s = k.s;
  const int64_t w = c.TextWidth(s), h = c.TextHeight(s);
  auto shrink = [&](int64_t avail, auto measure) {
    // measure runs again after each change of font. The first turn repeats the full size and the
    // last is size 1, so the text may still not fit.
    for (int q = 0; measure() > avail && d.FontSize > q; ++q) SetPoints(c, CellPoints(d.FontSize - q));
  };
  auto wrap = [&](const std::string& text) {
    const int64_t blank = d.HAlign == 9 ? c.TextWidth("  ") * freerender::MetafileScale / 1000 : 0;
    // A width has no origin, so it is scaled directly instead of through MapX.
    const int64_t A = (ce(lc + 1) - ce(col) - 2 * g.x) * freerender::MetafileScale / 1000 - blank;
    return tables::WrapText(text, static_cast<int>(std::clamp<int64_t>(A, INT32_MIN, INT32_MAX)), false,
                            [&](std::string_view v) { return c.TextWidth(v); });
  };

  if (control == 0 && a == 0) {
    int64_t x = Pass.x, y = Pass.y;
    int extra = 0;
    if (!PlaceX(k, s, w, x, extra)) x = Pass.x;
    switch (d.VAlign) {
      case 0: y = k.yB - h; break;
      case 1: case 3: case 9: y = (k.yT + k.yB - h) / 2; break;
      case 2: y = k.yT; break;
      default: break;
    }
    if (extra != 0) c.SetTextCharacterExtra(extra);
    Out(k, x, y, s, 0, true);
    if (extra != 0) c.SetTextCharacterExtra(0);
  } else if (control == 0) {
    const int mk = MarkK(s);
    const int64_t fh = TurnedHeight(d.FontSize);
    RotatedFont(k, fh);
    const int64_t rw = c.TextWidth(s);
    int64_t x = Pass.x, y = Pass.y;
    // Only a hundreds digit of 0 in IndentAndSlant gets a position of its own; with any other
    // digit the text goes where the one before it stood.
    if ((d.IndentAndSlant / 100) % 10 == 0) {
      const bool hi = a > 0;
      const int v = d.VAlign;
      int64_t wp = rw;
      if (s.find('^') != std::string::npos && ((v == 0 && a < -80) || ((v == 1 || v == 3 || v == 9) && (a < -80 || a > 80))))
        wp = MarkupWidth(k, s, mk);
      switch (d.HAlign) {
        case 0: case 2:
          if (d.HAlign == 2 || k.number) {
            x = hi ? k.xR - R(rw * k.cs) - R(fh * k.sn) : k.xR - R(rw * k.cs);
            break;
          }
          [[fallthrough]];
        case 4: x = hi ? k.xL : k.xL - R(fh * k.sn); break;
        case 1: case 3: case 9: x = k.xL + ((k.xR - k.xL) - R(rw * k.cs)) / 2 - R(fh * k.sn) / 2; break;
        default: break;
      }
      switch (v) {
        // x and y are the upper left corner of the turned text. With height 20 a text at 30
        // degrees starts at yB - 17; at -30 degrees and 100 wide it starts 50 higher, at yB - 67,
        // because it runs down from there.
        case 0: y = hi ? k.yB - R(fh * k.cs) : k.yB + R(wp * k.sn) - R(fh * k.cs); break;
        case 1: case 3: case 9:
          y = hi ? k.yB - ((k.yB - k.yT) - R(wp * k.sn)) / 2 - R(fh * k.cs) / 2
                 : k.yT + ((k.yB - k.yT) + R(wp * k.sn)) / 2 - R(fh * k.cs) / 2;
          break;
        case 2: y = hi ? k.yT + R(rw * k.sn) : k.yT; break;
        default: break;
      }
    }
    Out(k, x, y, s, Turn(a), true);
  } else if (control == 1 && a == 0) {
    UprightLines(k, tables::SplitAtLineBreaks(s), h, false, true);
  } else if (control == 1) {
    const int mk = MarkK(s);
    const int64_t fh = TurnedHeight(d.FontSize);
    RotatedFont(k, fh);
    RotatedLines(k, tables::SplitAtLineBreaks(s), fh, true, mk);
  } else if (control == 2 || control == 3) {
    std::vector<std::string> lines;
    if (control == 3) {
      shrink((ce(lc + 1) - ce(col)) * freerender::MetafileScale / 1000, [&] { return int64_t{c.TextWidth(s)}; });
      lines = {s};
    } else {
      lines = wrap(s);
    }
    if (lines.empty()) return;
    // Measured after any shrinking, so the turned font below gets the reduced height too.
    const int64_t lh = c.TextHeight(s);
    if (a == 0) {
      UprightLines(k, lines, lh, true, false);
    } else {
      RotatedFont(k, lh);
      RotatedLines(k, lines, lh, false, 3);
    }
  } else if (control >= 10 && control <= 13) {
    const std::string sample = sjis::FromUtf8("機");
    const int64_t AVH = MapY(e.Y1 + re(lr + 1) - g.y) - MapY(e.Y1 + re(row) + g.y);
    const int64_t n = CharCount(s);
    if (control == 13) shrink(AVH, [&] { return int64_t{c.TextHeight(sample)} * n; });
    std::vector<std::string> columns;
    if (control == 10) {
      std::string one = s;
      // Mode 10 drops the line breaks to make a single column; 11 and 13 give each line a column
      // of its own.
      for (size_t p; (p = one.find("\r\n")) != std::string::npos;) one.erase(p, 2);
      columns = {one};
    } else if (control == 12) {
      const int64_t ch = c.TextHeight(sample);
      columns = tables::WrapText(s, static_cast<int>(std::clamp<int64_t>(AVH, INT32_MIN, INT32_MAX)), false,
                                 [&](std::string_view v) { return static_cast<int>(ch * CharCount(v)); });
    } else {
      columns = tables::SplitAtLineBreaks(s);
    }
    const int64_t ch = c.TextHeight(sample), cw = c.TextWidth(sample);
    const int64_t NL = static_cast<int64_t>(columns.size());
    int64_t longest = 0;
    for (const std::string& col2 : columns) longest = std::max<int64_t>(longest, CharCount(col2));
    for (int64_t q = 0; q < NL; ++q) {
      const std::vector<std::string> chars = Chars(columns[static_cast<size_t>(q)]);
      const int64_t cn = static_cast<int64_t>(chars.size());
      // The longest column sets the height for bottom and centre, so all columns start level: with
      // 5 and 3 characters of 20, both start at yB - 100. Spreading needs the column's own length.
      const int64_t AV = (d.VAlign == 3 || d.VAlign == 9) ? ch * cn : ch * longest;
      int64_t x = Pass.x;
      switch (d.HAlign) {
        case 0: case 2:
          if (d.HAlign == 2 || k.number) {
            x = k.xR - (q + 1) * cw;
            break;
          }
          [[fallthrough]];
        // The first column is the rightmost: three of width 20 start at xL + 40, xL + 20 and xL.
        case 4: x = k.xL + (NL - q - 1) * cw; break;
        case 1: case 3: case 9: x = k.xL + (k.xR - k.xL - cw * NL) / 2 + (NL - q - 1) * cw; break;
        default: break;
      }
      for (int64_t j = 0; j < cn; ++j) {
        int64_t y = Pass.y;
        switch (d.VAlign) {
          case 0: y = k.yB - AV + ch * j; break;
          case 1: y = (k.yB - k.yT - AV) / 2 + k.yT + ch * j; break;
          case 2: y = k.yT + ch * j; break;
          // Spare height goes between the characters: three of 20 in 200 get 140 / 2 = 70 and
          // start at 0, 90 and 180.
          case 3: case 9: y = k.yT + ch * j + (cn > 1 ? (k.yB - k.yT - AV) / (cn - 1) : 0) * j; break;
          default: break;
        }
        Out(k, x, y, chars[static_cast<size_t>(j)], 0, false);
      }
    }
  }
  // The font was set on the canvas without updating these caches, so they are overwritten to make
  // the next Measurer call set its own.
  tables::TextAttributeCaches.size = 255;
  tables::TextAttributeCaches.fontCode = 999;
}

}  // namespace dxfout
