// Placement of cell texts turned by an angle: a line or block of lines is
// turned about its reference point and its bounding box aligned in the
// text rectangle; the slanted cell places a line along tilted ruled lines.
#include "model/table_model.h"
#include "tables/cell_text_support.h"
#include "tables/markup.h"
#include "tables/table_cells.h"
#include "tables/table_draw.h"
#include "tables/table_palette.h"
#include "model/font_codes.h"

#include <cmath>
#include <numbers>

namespace tables {

namespace {

int Rd(double v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even
// Integer division drops the fraction toward zero, so Half(5) is 2 and Half(-5) is -2: a text
// larger than its rectangle is centred with the same rounding as one that fits.
int Half(int v) { return v / 2; }

// Sets the font and the text colour on the canvas. Both drawing functions run it before they
// measure, because the widths they place by must be those of this font. FontStyle is read digit by
// digit: units 1 is italic, 2 bold and 3 both, a nonzero tens digit underlines and a nonzero
// hundreds digit strikes out, so 112 is bold, underlined and struck out.
void MakeRotatedFont(gdi::Canvas& c, const CellTextPlace& p) {
  const THyoData& cell = p.cell;
  gdi::Font f;
  f.face = text::FontNameFromCode(cell.FontCode);
  f.height = p.H;
  f.width = 0;
  f.escapement = cell.TextAngle * 10;
  f.orientation = 0;
  const int units = cell.FontStyle % 10;
  f.weight = units == 2 || units == 3 ? 700 : 400;
  f.italic = units == 1 || units == 3;
  f.underline = cell.FontStyle % 100 / 10 != 0;
  f.strikeOut = cell.FontStyle / 100 != 0;
  f.charset = 1;
  c.SetFont(f);
  c.SetTextColor(PaletteColor(cell.FontColor));
}

void Write(gdi::Canvas& c, int target, int w, int x, int y, const std::string& line, int direction, bool plain) {
  c.SetBkMode(gdi::BkMode::Transparent);
  if (!plain && line.find('^') != std::string::npos) DrawMarkupTextRun(target, w, x, y, direction, line);
  else c.TextOut(x, y, line);
}

// For a negative angle the sine and tangent are negative while the cosine stays positive up to a
// quarter turn. The placement formulas rely on these signs: subtracting Rd(H * g.s) moves the
// origin left at 30 degrees and right at -30.
struct Trig {
  double s, c, t;
  explicit Trig(int deg) {
    const double a = deg * std::numbers::pi / 180.0;
    s = std::sin(a), c = std::cos(a), t = std::tan(a);
  }
};

// Option 0 placement of one line.
gdi::Point TiltCharacters(gdi::Canvas& c, const CellTextPlace& p, const std::string& text, int W) {
  const THyoData& cell = p.cell;
  const int th = cell.TextAngle, H = p.H;
  const Trig g(th);
  const bool pos = th > 0;
  const int L = p.L, T = p.T, R = p.R, B = p.B;
  const bool number = IsNumberText(cell.CellText);
  int x;
  // Alignment 0 joins this branch only when the cell text is a number. With R = 100, W = 40, H =
  // 10 and 30 degrees, the turned width is 35 and the height adds 5, so x is 60; at -30 degrees
  // the height term is left out and x is 65.
  if ((cell.HAlign == 0 && number) || cell.HAlign == 2) x = pos ? R - Rd(W * g.c) - Rd(H * g.s) : R - Rd(W * g.c);
  else if (cell.HAlign == 1 || cell.HAlign == 3 || cell.HAlign == 9)
    x = L + Half(R - L - Rd(W * g.c)) - Half(Rd(H * g.s));
  else x = pos ? L : L - Rd(H * g.s);
  const bool marked = text.find('^') != std::string::npos;
  // W counts the carets and codes as well. The marked width replaces it only in terms for angles
  // beyond 80 degrees, the same limit at which DrawRotatedOneLine passes a nonzero direction to
  // the markup drawing.
  const int Wm = marked ? MarkedWidth(c, text) : W;
  int y;
  switch (cell.VAlign) {
    // A rising line needs room only for its height below the origin. A falling one also reaches W
    // times the sine further down; g.s is negative there, so adding the term lifts the origin.
    case 0: y = pos ? B - Rd(H * g.c) : B + Rd((th < -80 ? Wm : W) * g.s) - Rd(H * g.c); break;
    case 2: y = pos ? T + Rd(W * g.s) : T; break;
    default:
      y = pos ? B - Half(B - T - Rd((th > 80 ? Wm : W) * g.s)) - Half(Rd(H * g.c))
              : T + Half(B - T + Rd((th < -80 ? Wm : W) * g.s)) - Half(Rd(H * g.c));
      break;
  }
  (void)c;
  return {x, y};
}

// The slanted cell; false where no rule applies (the caller then uses
// option 0's placement).
bool SlantedCell(const CellTextPlace& p, int W, gdi::Point& out) {
  const THyoData& cell = p.cell;
  const int th = cell.TextAngle;
  // Near a quarter turn the terms divided by the cosine grow without bound.
  if (std::abs(th) >= 85) return false;
  const Trig g(th);
  const double H = p.H, iy = p.gapDevice, mx = (p.L + p.R) / 2.0;
  const double L0 = p.L0, B0 = p.B0, R0 = p.R0, T0 = p.T0;
  const bool pos = th > 0;
  const int h = cell.HAlign;
  const bool centred = h == 1 || h == 3 || h == 9;
  if (cell.VAlign == 0) {
    // y is stored before the alignment is known to have a rule, so a false return can leave out
    // half written. The caller then replaces the whole point.
    out.y = pos ? static_cast<int>(B0) - Rd(H * g.c + iy) : static_cast<int>(B0) + Rd(W * g.s - H * g.c - iy);
    if (h == 4) out.x = pos ? Rd(L0 + (H + iy + iy / g.c) / g.s - iy * g.t - H * g.s)
                            : Rd(L0 - iy / g.s - iy * g.c / g.s - W * g.c - H * g.s);
    else if (centred) out.x = pos ? Rd((iy / g.c + H / 2) / g.s + mx - iy * g.t - H * g.s)
                                  : Rd(iy * g.c / g.s + mx + H / (2 * g.s) - W * g.c - H * g.s);
    else if (h == 2) out.x = pos ? Rd(R0 - (iy / std::tan(th * std::numbers::pi / 360.0) + H * g.s))
                                 : Rd(R0 + iy * g.c / g.s + (H + iy) / g.s - W * g.c - H * g.s);
    else return false;
    return true;
  }
  if (cell.VAlign == 1 || cell.VAlign == 3) {
    // The free length at either end of the text along the slant. At 30 degrees a height of 50
    // gives a slanted length of 100, and a text 40 wide leaves gg = 30. For negative angles the
    // height difference is negated too, so the quotient stays positive.
    const double gg = pos ? ((B0 - T0) / g.s - W) / 2 : ((T0 - B0) / g.s - W) / 2;
    if (h == 4) {
      out.x = pos ? Rd(L0 + gg * g.c + iy * g.s) : Rd(L0 - ((gg + W) * g.c + (H + iy) * g.s));
      out.y = pos ? Rd(B0 - (gg * g.s - iy * g.c)) : Rd(B0 + ((gg + W) * g.s - (H + iy) * g.c));
      return true;
    }
    // With vertical centring a falling line has a rule for alignment 4 only; the others go back to
    // the characters-only placement.
    if (!pos) return false;
    if (centred) {
      out.x = Rd(gg * g.c + mx - H * g.s / 2);
      out.y = Rd(B0 - (gg * g.s + H * g.c / 2));
      return true;
    }
    if (h == 2) {
      out.x = Rd(R0 + gg * g.c - (H + iy) * g.s);
      out.y = Rd(B0 - (gg * g.s + (H + iy) * g.c));
      return true;
    }
  }
  return false;
}

}  // namespace

// The threshold itself still counts as 0: with 80, an angle of 80 gives 0, 81 gives 1 and -81
// gives -1.
int AngleClass(int angle, int threshold) {
  if (angle > threshold) return 1;
  if (angle < -threshold) return -1;
  return 0;
}

gdi::Point DrawRotatedOneLine(gdi::Canvas& c, const CellTextPlace& p, const std::string& text) {
  const THyoData& cell = p.cell;
  const int direction = AngleClass(cell.TextAngle, 80);
  MakeRotatedFont(c, p);
  const int W = c.TextWidth(text);
  gdi::Point at;
  // Tilt options other than 1, and slanted cells without a rule, take the
  // characters-only placement.
  if (!(cell.IndentAndSlant / 100 == 1 && SlantedCell(p, W, at))) at = TiltCharacters(c, p, text, W);
  // Alignments 3 and 9 draw the text as it stands, carets and codes included.
  Write(c, p.target, p.window, at.x, at.y, text, direction, cell.HAlign == 3 || cell.HAlign == 9);
  return at;
}

void DrawRotatedBlock(gdi::Canvas& c, const CellTextPlace& p, const std::vector<std::string>& lines) {
  const THyoData& cell = p.cell;
  const int th = cell.TextAngle;
  const bool lineBreaks = cell.TextControl == 1;
  const int direction = lineBreaks ? AngleClass(th, 84) : 0;
  MakeRotatedFont(c, p);
  const Trig g(th);
  const int n = static_cast<int>(lines.size());
  const int H = p.H, E = (n - 1) * H;
  int M = 0;
  // The widest line stands for all of them, so the block is aligned as one box and its lines keep
  // a common start.
  for (const auto& l : lines) M = std::max(M, c.TextWidth(l));
  const bool pos = th > 0;
  const int L = p.L, T = p.T, R = p.R, B = p.B;
  const bool number = IsNumberText(cell.CellText);
  const int h = cell.HAlign;
  for (int k = 0; k < n; ++k) {
    const std::string& line = lines[static_cast<size_t>(k)];
    // Distances from the block's last line to this line's bottom and top. With three lines of
    // height 10 the first has a = 20 and b = 30, the last a = 0 and b = 10; at 30 degrees and left
    // alignment the lines start at L, L + 5 and L + 10.
    const double a = static_cast<double>(n - 1 - k) * H, b = static_cast<double>(n - k) * H;
    int x;
    if ((h == 0 && number) || h == 2)
      x = pos ? R - Rd(a * g.s) - Rd(M * g.c) - Rd(H * g.s) : R - Rd(b * g.s) + Rd(E * g.s) - Rd(M * g.c) + Rd(H * g.s);
    else if (h == 1 || h == 3 || h == 9)
      x = pos ? L - Rd(a * g.s) + Half(R - L - Rd(E * g.s) - Rd(M * g.c)) + Rd(E * g.s) - Half(Rd(H * g.s))
              : L - Rd(b * g.s) + Half(R - L + Rd(E * g.s) - Rd(M * g.c)) + Half(Rd(H * g.s));
    else x = pos ? L - Rd(a * g.s) + Rd(E * g.s) : L - Rd(b * g.s);
    int Mp = M;
    if (lineBreaks && line.find('^') != std::string::npos &&
        ((cell.VAlign == 0 && th < -80) || (cell.VAlign != 0 && cell.VAlign != 2 && std::abs(th) > 80))) {
      // The shrink factor of the marked width is decided by the whole text.
      const MarkupParts parts = SplitMarkupText(line);
      const std::string& all = cell.CellText;
      const bool shrinks = all.find("^U^") != std::string::npos || all.find("^u^") != std::string::npos ||
                           all.find("^L^") != std::string::npos || all.find("^l^") != std::string::npos;
      // Multiplying before dividing keeps the thirds exact: a run 30 wide counts as 20 when it
      // shrinks and as 30 otherwise.
      Mp = c.TextWidth(parts.withoutRun) + c.TextWidth(parts.run) * (shrinks ? 2 : 3) / 3;
    }
    int y;
    switch (cell.VAlign) {
      case 0: y = pos ? B - Rd(b * g.c) : B - Rd(b * g.c) + Rd(Mp * g.s); break;
      case 2: y = pos ? T - Rd(b * g.c) + Rd(E * g.c) + Rd(Mp * g.s) + Rd(H * g.c) : T - Rd(b * g.c) + Rd(E * g.c) + Rd(H * g.c); break;
      default: y = B - Rd(b * g.c) - Half(B - T - Rd(E * g.c) - Rd(Mp * g.s)) + Half(Rd(H * g.c)); break;
    }
    Write(c, p.target, p.window, x, y, line, direction, !lineBreaks);
    // Only the first line's origin is recorded, scaled by the zoom; for other text controls or
    // targets CellTextOrigin keeps its earlier value.
    if (k == 0 && lineBreaks && p.target >= 1 && p.target <= 4) CellTextOrigin = {x * p.zoom, y * p.zoom};
  }
}

}  // namespace tables
