/*
 * Writes one table element into the PDF page content in passes that paint over one another: fills,
 * hatching, cell shapes, texts, and the borders last. The shared table drawing code reaches the
 * page through an emitter installed for the length of the call, while cell texts are measured with
 * a Qt font in printer pixels and converted to page points just before they are written.
 * WriteCellText picks the layout by text control and angle and hands over to the vertical, angled
 * or wrapping writer, or lays out the plain text itself. Texts with formatting codes are only
 * queued there and go out through the sheet converter once the text object is closed. The passes
 * share the content string and the cached colours in Pdf, so their order matters.
 */
#include "exchange/pdf/pdf_table.h"

#include "exchange/pdf/pdf_colors.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_fonts.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_styled.h"
#include "exchange/pdf/pdf_text.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "parts/part_draw.h"
#include "platform/font_substitution.h"
#include "platform/recording_canvas.h"
#include "platform/sjis.h"
#include "tables/cell_layers.h"
#include "tables/cell_text_support.h"
#include "tables/table_borders.h"
#include "tables/table_cells.h"
#include "tables/table_draw.h"
#include "tables/table_palette.h"
#include "tables/target_primitives.h"
#include "model/font_codes.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace pdf {
namespace {

// Stands in when the printer scale is zero or negative; the conversions at the end of the
// namespace divide by the scale.
constexpr double kFallbackScale = plat::PrinterScaleOf(600);

// The PDF side of the table primitives, in sheet units.
class CellEmitter final : public tables::PdfTableEmitter {
 public:
  // Only remembers the point. Nothing reaches the page until LineTo, so a move without a line
  // leaves no open path behind.
  void MoveTo(int x, int y) override {
    cx_ = x;
    cy_ = y;
  }
  // Each line is a complete path of its own: move, line, stroke. A width or colour change may
  // therefore come between two calls, which PDF would not allow inside an open path. The end point
  // becomes the start of the next line, so a chain of calls draws connected pieces without line
  // joins at the corners.
  void LineTo(int x, int y) override {
    AppendPoint(Pdf.Content, pdf::PdfX(cx_), pdf::PdfY(cy_), "m");
    AppendPoint(Pdf.Content, pdf::PdfX(x), pdf::PdfY(y), "l");
    Pdf.Content += "S\n";
    cx_ = x;
    cy_ = y;
  }
  void SetPenWidth(int code) override { PdfSetLineWidth(code); }
  void SetPenColor(uint32_t color) override { PdfSetStrokeColor(PdfResolveColor(color)); }
  void SetFillColor(uint32_t color) override { PdfSetFillColor(PdfResolveColor(color)); }
  void FillRect(int x1, int y1, int x2, int y2, uint32_t color) override {
    // The colour has to come before the first point, because PDF accepts no colour operator
    // between building a path and painting it. The fill operator closes the outline itself, so
    // four points are enough.
    PdfSetFillColor(PdfResolveColor(color));
    std::string& o = Pdf.Content;
    AppendPoint(o, pdf::PdfX(x1), pdf::PdfY(y1), "m");
    AppendPoint(o, pdf::PdfX(x2), pdf::PdfY(y1), "l");
    AppendPoint(o, pdf::PdfX(x2), pdf::PdfY(y2), "l");
    AppendPoint(o, pdf::PdfX(x1), pdf::PdfY(y2), "l");
    o += "f\n";
  }
  // A broken border is the styled-line drawing of its kind's line style
  // word, as on the sheet windows and the printer.
  void BrokenLine(const tables::BrokenBorder& b, int x1, int y1, int x2, int y2) override {
    // Called with rotation 0 and four zero extra values. The border's own style word is passed, so
    // the style of the table element plays no part in the dashes.
    PdfStyledLineOfStyle(b.lineStyle, 0, b.dashKind, pdf::PdfX(x1), pdf::PdfY(y1), pdf::PdfX(x2), pdf::PdfY(y2), 0, 0,
                         0, 0, b.diagonal ? kStyledSegment : kStyledAxisSegment, Pdf.Surface);
  }
  // The pdf:: qualifier is needed: inside the class the plain name finds this member, which would
  // then call itself without end. The same holds for the other forwarders that share a name with a
  // function of the namespace.
  double PdfX(int64_t x) override { return pdf::PdfX(x); }
  double PdfY(int64_t y) override { return pdf::PdfY(y); }
  void PdfAppend(std::string_view text) override { pdf::PdfAppend(text); }
  void PdfFileStreamWrite(std::string_view text) override { PdfFileWrite(text); }
  void PdfDirectWrite(bool on) override { Pdf.ArcToFile = on; }
  void PdfEllipseArcSegment(int flag, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                            double y4) override {
    pdf::PdfEllipseArcSegment(flag, x1, y1, x2, y2, x3, y3, x4, y4);
  }

 private:
  // The current point stays in sheet units and is converted when a line is written, so repeated
  // lines gather no rounding error.
  int cx_ = 0, cy_ = 0;
};

// Installs the emitter for the table being written and removes it on every exit.
struct EmitterScope {
  CellEmitter emitter;
  // The emitter that was installed before is put back rather than null, so scopes may be nested.
  // The installed pointer refers to a member of this object and is valid only while the scope
  // lives.
  tables::PdfTableEmitter* saved;
  EmitterScope() : saved(tables::Emitters.Pdf) { tables::Emitters.Pdf = &emitter; }
  ~EmitterScope() { tables::Emitters.Pdf = saved; }
};

// The measuring font: the face the screen shows for the code, at the
// printed pixel height.
class Measure {
 public:
  // Goes through Set, so the metrics exist before Width or Height reads them.
  Measure(int fontCode, int points, int ratio) { Set(fontCode, points, ratio); }
  void Set(int fontCode, int points, int ratio) {
    QFont f(fonts::SubstituteFamily(text::FontNameFromCode(fontCode)));
    const int64_t dpi = std::max(1, plat::DpiOfPrinterScale(PdfPrinterScale()));
    // Pixels are points times dpi over 72, with the ratio in percent: 12 points at 600 dpi and
    // ratio 100 give 12 * 600 * 100 / 7200 = 100 pixels. The division truncates, and the lower
    // bound of 1 is there because Qt takes no pixel size of zero.
    f.setPixelSize(static_cast<int>(std::max<int64_t>(1, points * dpi * ratio / 7200)));
    metrics_.emplace(f);
  }
  double Width(std::string_view cp932) const { return metrics_->horizontalAdvance(sjis::ToUnicode(cp932)); }
  double Height() const { return metrics_->height(); }

 private:
  std::optional<QFontMetricsF> metrics_;
};

// Counts characters, not bytes: one ASCII letter followed by one two-byte character is three bytes
// but counts 2. The spread alignments divide by this count less one, so a byte count would make
// their gaps too small.
int CharCount(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += sjis::CharLength(s, i)) ++n;
  return n;
}

// Gives one part more than there are CR LF pairs, so the result is never empty: an empty text
// gives one empty line, and a pair at the end adds an empty last line that still takes up its
// height. A lone CR or LF stays in its line.
std::vector<std::string> SplitCrLf(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  for (size_t j; (j = s.find("\r\n", i)) != std::string::npos; i = j + 2) out.push_back(s.substr(i, j - i));
  out.push_back(s.substr(i));
  return out;
}

struct Box {
  // Page points grow upwards, so T is greater than B; in the pixel fields below, top is less than
  // bottom.
  double L, T, R, B;                 // points
  int64_t left, top, right, bottom;  // printer pixels
};

// The text area of a cell or merged range, taken from the first cell's leading edges to the
// trailing edges of the last column and row, less the text gap on each side. Column and row edges
// count from the element's corner, and the corner of element 0 is subtracted to get a position on
// the page.
Box BoxOf(int window, const freedata::FreeDataElement& e, const tables::Table& t, const tables::THyoData& cell,
          int column, int row, int lastColumn, int lastRow) {
  const freedata::FreeDataElement& frame = freedata::FreeDataStore.At(window, 0);
  const int64_t ox = frame.X1, oy = frame.Y1, r = PdfRatio();
  const tables::TextGaps g = tables::TableTextGaps(e.Param3);
  const int64_t X = e.X1, Y = e.Y1;
  const auto ce = [&](int i) { return int64_t{t.ColumnEdges[static_cast<size_t>(i)]}; };
  const auto re = [&](int i) { return int64_t{t.RowEdges[static_cast<size_t>(i)]}; };
  const double k = kPdfUnit, H = Pdf.PageHeight;
  Box b;
  // The points keep the fraction of the percent ratio, while the pixel fields divide as integers:
  // 1235 units at ratio 50 become 617.5 here and 617 there.
  b.L = static_cast<double>((X + ce(column) + g.x - ox) * r) / 100 * k + kPdfMargin;
  b.R = static_cast<double>((X + ce(lastColumn + 1) - g.x - ox) * r) / 100 * k + kPdfMargin;
  b.T = H - static_cast<double>((Y + 1 + re(row) + g.y - oy) * r) / 100 * k - kPdfMargin;
  b.B = H - static_cast<double>((Y + 1 + re(lastRow + 1) - g.y - oy) * r) / 100 * k - kPdfMargin;
  const double sx = PdfPrinterScale(), sy = sx;
  // The last two decimal digits are the indent in steps, so 203 means 3 steps. It moves only the
  // pixel box, and only its left edge for horizontal alignment 4 or its top edge for vertical
  // writing aligned to the top; L, T, R and B never contain it.
  const int64_t ind = int64_t{cell.IndentAndSlant % 100} * tables::kIndentStep;
  const int64_t indX = cell.HAlign == 4 && cell.TextControl < 10 ? ind : 0;
  b.left = static_cast<int64_t>(static_cast<double>((X + ce(column) + g.x - ox + indX) * r / 100) * sx / 10000);
  const int64_t indY = cell.VAlign == 2 && cell.TextControl >= 10 ? ind : 0;
  b.top = static_cast<int64_t>(static_cast<double>((Y + re(row) + g.y - oy + indY) * r / 100) * sy / 10000);
  b.right = static_cast<int64_t>(static_cast<double>((X + ce(lastColumn + 1) - g.x - ox) * r / 100) * sx / 10000);
  b.bottom = static_cast<int64_t>(static_cast<double>((Y + re(lastRow + 1) - g.y - oy) * r / 100) * sy / 10000);
  return b;
}

// gap < 0: "0 Tc 0 Tw " (the vertical and angled texts).
void WriteLine(int slot, double size, bool italic, const char* skew, double x, double y, double gap,
               std::string_view line) {
  // Size, matrix and spacing are written for every line. The text matrix is absolute, so a line
  // does not depend on where the one before it ended.
  std::string& o = Pdf.Content;
  o += "/F";
  AppendInt(o, slot);
  o += ' ';
  AppendFixed(o, size, 5, 2);
  o += " Tf\n";
  // For italics the third matrix entry leans the upright glyphs to the right; 0.58 is a lean of
  // about 30 degrees.
  o += italic ? std::string("1 0 ") + skew + " 1 " : std::string("1 0 0 1 ");
  AppendFixed(o, x, 5, 2);
  o += ' ';
  AppendFixed(o, y, 5, 2);
  o += " Tm\n";
  if (gap < 0) {
    o += "0 Tc 0 Tw ";
  } else {
    // The gap is the extra space per character as a fraction of the reference character's width,
    // so 0.5 writes a spacing of 4. Character spacing stays in force until it is set again, which
    // is why a gap of 0 is written too: otherwise a spread line would also space out the next one.
    AppendFixed(o, 8 * gap, 5, 2);
    o += " Tc 0 Tw ";
  }
  PdfShowTextChars(line);
}

// The angled text matrix line and the characters.
void WriteTurned(int slot, double size, bool italic, double c, double sn, double x, double y, std::string_view line) {
  std::string& o = Pdf.Content;
  o += "/F";
  AppendInt(o, slot);
  o += ' ';
  AppendFixed(o, size, 5, 2);
  o += " Tf\n";
  // The entries cos, sin, -sin, cos turn the text counter-clockwise for a positive angle; 30
  // degrees gives 0.8660 0.5000 -0.5000 0.8660 when upright.
  AppendFixed(o, c, 1, 4);
  o += ' ';
  AppendFixed(o, sn, 1, 4);
  o += ' ';
  AppendFixed(o, italic ? -0.58 * sn : -sn, 1, 4);
  o += ' ';
  AppendFixed(o, c, 1, 4);
  o += ' ';
  AppendFixed(o, x, 5, 2);
  o += ' ';
  AppendFixed(o, y, 5, 2);
  o += " Tm\n0 Tc 0 Tw ";
  PdfShowTextChars(line);
}

// The lines of a wrapped (control 2) or shrunk (3) text: greedy cutting
// into at most 100 lines, or one line at the size that fits the run's
// width (s is the size written; w the width measured last).
std::vector<std::string> CutLines(const tables::Table& t, const tables::THyoData& cell, int column, int lastColumn,
                                  Measure& m, int code, int64_t marginX, int& s, double& w) {
  // Besides the lines, the caller gets back the final size in s and the last measured width in w,
  // and the measuring font may have been changed to a smaller size. Line heights must therefore be
  // read from m after this call.
  const int64_t r = PdfRatio();
  const double sx = PdfPrinterScale();
  const int64_t span = int64_t{t.ColumnEdges[static_cast<size_t>(lastColumn + 1)]} - t.ColumnEdges[static_cast<size_t>(column)];
  const std::string& text = cell.CellText;
  s = cell.FontSize;
  std::vector<std::string> lines;
  w = 0;
  if (cell.TextControl == 3) {
    const double aw = std::trunc(static_cast<double>(span * r / 100) * sx / 10000);
    w = m.Width(text);
    const int size0 = s;
    // Tries the full size first and then one point less each time until the text fits. With size
    // 10 the tries are 10, 9 and so on down to 1, where it stops even if the text is still too
    // wide.
    for (int k = 0; aw < w && k < size0; ++k) {
      s = std::max(1, size0 - k);
      m.Set(code, s, 100);
      w = m.Width(text);
    }
    lines.push_back(text);
    return lines;
  }
  // Alignment 9 keeps one space free at each end of the line, so the width of two spaces is taken
  // off before cutting.
  const double sp = cell.HAlign == 9 ? m.Width("  ") : 0;
  const double aw = std::trunc(static_cast<double>((span - 2 * marginX) * r / 100) * sx / 10000) - sp;
  size_t q = 0;
  while (q < text.size() && lines.size() < 100) {
    // The first character is taken without a width test, so even a column narrower than one
    // character moves on and the loop ends. With room for 35 and five characters 10 wide, the
    // lines get 3 and 2 characters and w ends as 20, the width of the last line. Text beyond the
    // hundredth line is dropped.
    size_t end = q + sjis::CharLength(text, q);
    w = m.Width(std::string_view(text).substr(q, end - q));
    while (end < text.size()) {
      const size_t next = end + sjis::CharLength(text, end);
      const double wn = m.Width(std::string_view(text).substr(q, next - q));
      if (wn > aw) break;
      end = next;
      w = wn;
    }
    lines.push_back(text.substr(q, end - q));
    q = end;
  }
  return lines;
}

// Wrapped (control 2) or shrunk (3) text at angle 0.
void WrapOrShrink(const tables::Table& t, const tables::THyoData& cell, int column, int lastColumn, const Box& b,
                  Measure& m, int code, int slot, bool italic, double wc, int64_t marginX) {
  const int64_t r = PdfRatio();
  const std::string& text = cell.CellText;
  int s = 0;
  double w = 0;
  const std::vector<std::string> lines = CutLines(t, cell, column, lastColumn, m, code, marginX, s, w);
  // The 4.25 makes the product floating point from the start, so the percent division loses
  // nothing: size 10 at ratio 100 gives 425 sheet units before the conversion to points.
  const double size = s * 4.25 * 10 * r / 100 * kPdfUnit;
  const double lh = m.Height();
  const int k = static_cast<int>(lines.size());
  const double ht = k * lh;
  const bool number = tables::IsNumberText(text);
  for (int i = 0; i < k; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    // The lines before the last were cut to fill the width and start at the left edge; centring,
    // right alignment and the spreading of case 3 apply to the last line only. The returned w is
    // the width of that line, so it must not be used for the others.
    const bool last = i == k - 1;
    const int chars = CharCount(line);
    double x = PdfPrinterX(static_cast<double>(b.left)), gap = 0;
    switch (cell.HAlign) {
      case 0:
        if (last && number) x = PdfPrinterX(b.right - w);
        break;
      case 1:
        if (last) x = PdfPrinterX(b.left + (b.right - b.left - w) * 0.5);
        break;
      case 2:
        if (last) x = PdfPrinterX(b.right - w);
        break;
      case 3:
        // The free width is shared among the spaces between characters, so at least two are needed
        // to avoid a division by zero. A box of 100 points, a line of 70 and 4 characters leave 30
        // / 3 = 10 points each; with a reference character 20 points wide the gap is 0.5.
        if (last && chars >= 2 && wc > 0)
          gap = (b.R - b.L - PdfPrinterLength(m.Width(line))) / (chars - 1) / PdfPrinterLength(wc);
        break;
      case 9:
        x = PdfPrinterX(static_cast<double>(b.left)) + PdfPrinterLength(m.Width(" "));
        if (chars >= 2 && wc > 0)
          gap = (b.R - b.L - PdfPrinterLength(m.Width("  " + line))) / (chars - 1) / PdfPrinterLength(wc);
        break;
      default: break;
    }
    double y;
    switch (cell.VAlign) {
      // The baseline is the lower edge of the line's own strip. Three lines of height 10 in a box
      // ending at 100 stand at 80, 90 and 100.
      case 0: y = PdfPrinterY(b.bottom - ht + (i + 1) * lh); break;
      case 1: y = PdfPrinterY(b.top + (b.bottom - b.top - ht) * 0.5 + (i + 1) * lh); break;
      case 2: y = PdfPrinterY(b.top + (i + 1) * lh); break;
      default: {
        // Spreads the lines from top to bottom: three lines of 20 in a height of 100 get 20
        // between them and stand at 20, 60 and 100. If the text is higher than the box the value
        // is negative, and the lines are pushed together to stay inside.
        const double v = k >= 2 ? (b.bottom - b.top - ht) / (k - 1) : 0;
        y = PdfPrinterY(b.top + i * (lh + v) + lh);
        break;
      }
    }
    WriteLine(slot, size, italic, "0.58", x, y, gap, line);
  }
  tables::ResetTextCaches();
}

// Vertical writing (control 10 .. 13): upright characters one below the
// other, columns from right to left.
void Vertical(const tables::Table& t, const tables::THyoData& cell, int row, int lastRow, const Box& b, Measure& m,
              int code, int slot, bool italic, int64_t marginY) {
  const int64_t r = PdfRatio();
  const double sy = PdfPrinterScale();
  const int64_t span = int64_t{t.RowEdges[static_cast<size_t>(lastRow + 1)]} - t.RowEdges[static_cast<size_t>(row)];
  const double ah = std::trunc(static_cast<double>((span - 2 * marginY) * r / 100) * sy / 10000);
  const std::string& text = cell.CellText;
  int s = cell.FontSize;
  double ch = m.Height();
  std::vector<std::string> cols;
  if (cell.TextControl == 13) {
    const int c = CharCount(text);
    const int size0 = s;
    // Shrinks until the height of all characters, counted as a single column, fits; size 1 is the
    // last try. The split into columns comes afterwards.
    for (int k = 0; c * ch > ah && k < size0; ++k) {
      s = std::max(1, size0 - k);
      m.Set(code, s, 100);
      ch = m.Height();
    }
    cols = SplitCrLf(text);
  } else if (cell.TextControl == 12) {
    std::string joined;
    size_t q = 0;
    for (int n = 0; q < text.size() && n < 100; ++n) {
      size_t end = q + sjis::CharLength(text, q);
      int chars = 1;
      // Fills a column by character count: room for 100 and a height of 30 allow 3 characters, so
      // seven characters become columns of 3, 3 and 1. The first one is taken untested, so the
      // loop moves on even in a very low cell.
      while (end < text.size() && (chars + 1) * ch <= ah) {
        end += sjis::CharLength(text, end);
        ++chars;
      }
      if (n > 0) joined += "\r\n";
      joined += text.substr(q, end - q);
      q = end;
    }
    while (!joined.empty() && (joined.back() == ' ' || joined.back() == '\r' || joined.back() == '\n')) joined.pop_back();
    // The pieces were joined with CR LF and are split again here, so breaks already in the text
    // start new columns as well. Trailing blanks and breaks are removed first, or they would leave
    // an empty column at the end. Removing single bytes cannot cut a character in half, because no
    // second byte in CP932 is as low as a space.
    cols = SplitCrLf(joined);
  } else {
    cols = SplitCrLf(text);
  }
  const double size = s * 4.25 * 10 * r / 100 * kPdfUnit;
  // A full-width character gives the column width. It and the height are measured here, after any
  // shrinking, so that both belong to the size written.
  const double cw = m.Width("\x8B\x40");
  ch = m.Height();
  int maxc = 0;
  for (const std::string& c : cols) maxc = std::max(maxc, CharCount(c));
  const int k = static_cast<int>(cols.size());
  const bool number = tables::IsNumberText(text);
  for (int i = 0; i < k; ++i) {
    const std::string& col = cols[static_cast<size_t>(i)];
    const int chars = CharCount(col);
    // Spread alignments use the column's own length; the others use the longest one, so that all
    // columns begin at the same height. With columns of 5 and 3 characters of height 10 and a
    // bottom at 100, both start with a baseline at 60.
    const double colH = (cell.VAlign == 3 || cell.VAlign == 9 ? chars : maxc) * ch;
    double x;
    const int h = cell.HAlign;
    // Column 0 is the rightmost. In the left-aligned case it begins k - 1 widths from the edge:
    // three columns of width 20 start at 40, 20 and 0.
    if ((h == 0 && number) || h == 2) x = PdfPrinterX(b.right - (i + 1) * cw);
    else if (h == 0 || h == 4) x = PdfPrinterX(static_cast<double>(b.left)) + PdfPrinterLength((k - 1 - i) * cw);
    else x = PdfPrinterX(b.left + (b.right - b.left - k * cw) * 0.5) + PdfPrinterLength((k - 1 - i) * cw);
    int j = 0;
    for (size_t p = 0; p < col.size(); ++j) {
      const size_t n = sjis::CharLength(col, p);
      double y;
      switch (cell.VAlign) {
        case 0: y = PdfPrinterY(b.bottom - colH + (j + 1) * ch); break;
        // Characters stand 5 percent further apart here, and the whole column is raised by a share
        // of the font size; adding raises, since page points grow upwards.
        case 2: y = PdfPrinterY(1.05 * ch * (j + 1) + b.top) + s / 6.0 * r / 100; break;
        case 3:
        case 9: {
          const double v = chars >= 2 ? (b.bottom - b.top - marginY - colH) / (chars - 1) : 0;
          y = PdfPrinterY((j + 1) * ch + b.top + j * v);
          break;
        }
        default: y = PdfPrinterY(b.top + (b.bottom - b.top - colH) * 0.5 + (j + 1) * ch); break;
      }
      // Each character is placed by its own matrix; the negative gap sets the spacing to zero.
      WriteLine(slot, size, italic, "0.58", x, y, -1, std::string_view(col).substr(p, n));
      p += n;
    }
  }
  tables::ResetTextCaches();
}

// An angled text (angle not 0, control 0 .. 3): turned about the start of
// its baseline, placed so that it stays in the box as the alignment asks.
void Angled(const tables::Table& t, const tables::THyoData& cell, int column, int lastColumn, const Box& b, Measure& m,
            int code, int slot, bool italic, int64_t marginX) {
  const double a = cell.TextAngle * M_PI / 180, c = std::cos(a), sn = std::sin(a);
  const bool up = cell.TextAngle > 0;
  const int64_t r = PdfRatio();
  std::string text = cell.TextControl == 0 ? tables::WithoutLineBreaks(cell.CellText) : cell.CellText;
  // A copy is formatted, so the cell keeps its own text. The number test below uses the formatted
  // form for control 0.
  if (cell.TextControl == 0 && cell.DisplayFormat == 1) text = PdfNumberFormat(text, cell.Decimals);
  const bool number = tables::IsNumberText(cell.TextControl == 0 ? text : cell.CellText);
  // 0 left, 1 centre, 2 right; 0 bottom, 1 centre, 2 top.
  const int hg = cell.HAlign == 2 || (cell.HAlign == 0 && number) ? 2 : cell.HAlign == 0 || cell.HAlign == 4 ? 0 : 1;
  const int vg = cell.VAlign == 0 ? 0 : cell.VAlign == 2 ? 2 : 1;
  const auto PX = [](double p) { return PdfPrinterX(p); };
  const auto PY = [](double p) { return PdfPrinterY(p); };
  const auto PL = [](double p) { return PdfPrinterLength(p); };
  const double left = static_cast<double>(b.left), right = static_cast<double>(b.right);
  const double top = static_cast<double>(b.top), bottom = static_cast<double>(b.bottom);
  int sz = cell.FontSize;
  if (cell.TextControl == 0) {
    const double w = PL(m.Width(text)), h = PL(m.Height());
    double x, y;
    // The baseline reaches w * c sideways: 100 points at 30 degrees need 86.6, so the start lies
    // that far left of the edge. For a falling text sn is negative and the glyph tops lean to the
    // right, so h * sn moves the start further left by their overhang. In the left-aligned case
    // the rising text gets the correction, because its tops lean left.
    if (hg == 2) x = PX(right) - w * c + (up ? 0 : h * sn);
    else if (hg == 0) x = PX(left) + (up ? h * sn : 0);
    else x = PX(left) + (b.R - b.L - w * c) * 0.5 + h * sn * 0.5;
    // A rising text starts at the bottom edge. A falling one ends there, so its start is lifted by
    // the height it drops, which is -w * sn with sn negative.
    if (vg == 0) y = up ? PY(bottom) + sz / 6.8 * r / 100 : PY(bottom) - w * sn + sz / 9.0 * r / 100;
    else if (vg == 1) y = up ? PY(bottom) - (b.B - b.T + w * sn) * 0.5 - h * c * 0.5 : PY(top) + (b.B - b.T - w * sn) * 0.5 - h * c * 0.5;
    else y = up ? PY(top) - w * sn - h * c : PY(top) - h * c;
    WriteTurned(slot, sz * 4.25 * 10 * r / 100 * kPdfUnit, italic, c, sn, x, y, text);
    tables::ResetTextCaches();
    return;
  }
  std::vector<std::string> lines;
  double lh = 0;
  if (cell.TextControl == 1) {
    lines = SplitCrLf(text);
    lh = m.Height();
  } else {
    double w = 0;
    lines = CutLines(t, cell, column, lastColumn, m, code, marginX, sz, w);
    // Read after the cutting, which may have left the measuring font at a smaller size.
    lh = m.Height();
  }
  // The widest line stands for the whole block, so the lines are aligned together and not one by
  // one.
  double mw = 0;
  for (const std::string& l : lines) mw = std::max(mw, m.Width(l));
  const int k = static_cast<int>(lines.size());
  const double size = sz * 4.25 * 10 * r / 100 * kPdfUnit;
  for (int i = 0; i < k; ++i) {
    double x, y;
    if (cell.TextControl == 1) {
      // q counts from the bottom: k for the first line, 1 for the last. From one line to the next
      // the start moves by lh * sn to the right and lh * c down, at right angles to the baseline:
      // with a height of 20 at 30 degrees, 10 and about 17.3 pixels. The other terms are the same
      // for every line and place the block.
      const double q = k - i, hk = (k - 1) * lh;
      if (hg == 2) x = up ? PX(right - q * lh * sn) - PL(mw * c - lh * sn) : PX(right - (q - 1) * lh * sn) - PL(-hk * sn + mw * c - lh * sn);
      else if (hg == 0) x = up ? PX(left - (q - 2) * lh * sn + hk * sn) : PX(left - (q - 1) * lh * sn);
      else x = up ? PX(left - q * lh * sn + hk * sn) + PX(right - left - 2 * mw * c - hk * sn) * 0.5
                  : PX(left - (q - 1) * lh * sn + hk * sn - lh) + PX(right - left - hk * sn - mw * c) * 0.5;
      if (vg == 0) y = up ? PY(bottom - (q - 1) * lh * c) : PY(bottom - (q - 1) * lh * c + mw * sn);
      else if (vg == 1) y = PY(bottom - q * lh * c + 1.5 * lh * c - (bottom - top - hk * c - mw * sn) * 0.5);
      else y = up ? PY(top - q * lh * c + hk * c + mw * sn + 2 * lh * c) : PY(top - q * lh * c + hk * c + 2 * lh * c);
    } else {
      // The same placing for wrapped and shrunk lines, with the single terms rounded to whole
      // printer pixels. ki is 0 for the last line and kj is 1.
      const auto R = [](double v) { return std::round(v); };
      const double ki = k - 1 - i, kj = k - i;
      if (hg == 2) x = up ? PX(right - R(ki * lh * sn) - R(mw * c) - R(lh * sn)) : PX(right - R(kj * lh * sn) + R(k * lh * sn) - R(mw * c) + R(lh * sn));
      else if (hg == 0) x = up ? PX(left - R(ki * lh * sn) + R(k * lh * sn)) : PX(left - R(kj * lh * sn));
      else x = up ? PX(left - R(ki * lh * sn) + (right - left - R(k * lh * sn) - R(mw * c)) / 2 + R(k * lh * sn) - R(lh * sn) / 2)
                  : PX(left - R(kj * lh * sn) + (right - left + R(k * lh * sn) - R(mw * c)) / 2 + R(lh * sn) / 2);
      if (vg == 0) y = up ? PY(bottom - R(ki * lh * c)) : PY(bottom - R(ki * lh * c) + R(mw * sn));
      else if (vg == 1) y = PY(bottom - R(kj * lh * c) - (bottom - top - R(k * lh * c) - R(mw * sn)) / 2 + R(lh * c) / 2);
      else y = up ? PY(top - R(kj * lh * c) + R(k * lh * c) + R(mw * sn) + R(lh * c)) : PY(top - R(kj * lh * c) + R(k * lh * c) + R(lh * c));
    }
    WriteTurned(slot, size, italic, c, sn, x, y, lines[static_cast<size_t>(i)]);
  }
  tables::ResetTextCaches();
}

// While a formatted cell text is laid out for its anchor: the window at
// zoom 1 with no scroll (its pixels are then sheet units) and a canvas that
// draws nothing in its place, so the window's picture, view and text
// caches are what they were on every exit.
class AnchorScope {
 public:
  // The view is saved as a copy and the canvas as a pointer in the initialiser list, before the
  // body overwrites both.
  explicit AnchorScope(int window)
      : window_(window), view_(sheets::View(window)), canvas_(parts::TargetCanvases.Sheet[static_cast<size_t>(window)]) {
    sheets::SheetView& v = sheets::View(window);
    v.ZoomDivisor = 1;
    v.OriginX = v.OriginY = 0;
    parts::TargetCanvases.Sheet[static_cast<size_t>(window)] = &measuring_;
    tables::ResetTextCaches();
  }
  ~AnchorScope() {
    sheets::View(window_) = view_;
    parts::TargetCanvases.Sheet[static_cast<size_t>(window_)] = canvas_;
    tables::ResetTextCaches();
  }
  // A copy would restore the window a second time, possibly over newer values.
  AnchorScope(const AnchorScope&) = delete;
  AnchorScope& operator=(const AnchorScope&) = delete;

 private:
  int window_;
  sheets::SheetView view_;
  gdi::Canvas* canvas_;
  gdi::RecordingCanvas measuring_;
};

// A cell text with formatting codes (text control 0 or 1) becomes a
// paragraph text for the sheet converter, placed where the sheet window
// puts the text's first line, in the cell's font, size, angle and colour.
void AddCellTextElement(int window, int element, int tableIndex, int column, int row, const tables::THyoData& cell) {
  {
    // The drawing call runs for its side effect on CellTextOrigin, cleared first so that no
    // earlier cell's position is carried over. The origin outlives the scope and is read after the
    // window has its own view back.
    AnchorScope scope(window);
    tables::CellTextOrigin = {};
    tables::DrawTableCellTexts(window, element, tableIndex, column, row, 1);
  }
  PdfTempText t;
  freedata::FreeDataElement& e = t.Element;
  e = freedata::BlankElement();
  e.X1 = tables::CellTextOrigin.x;
  e.Y1 = tables::CellTextOrigin.y;
  // Added in 64 bits and clamped, since an origin near the limit would overflow the 32-bit field.
  e.X2 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{e.X1} + 1000, INT32_MIN, INT32_MAX));
  e.Y2 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{e.Y1} + 500, INT32_MIN, INT32_MAX));
  e.Param2 = cell.FontCode;
  e.Param3 = cell.FontSize * 10000 / 142;
  e.Param4 = 2;  // line pitch
  e.LineStyle = cell.TextAngle;
  e.Color = static_cast<int32_t>(tables::PaletteColor(cell.FontColor) & 0xFFFFFF);
  // The cell's bold and italic in the paragraph text's style word.
  const int units = cell.FontStyle % 10;
  // Units digit 1 is italic, 2 bold and 3 both, giving 100, 10 and 110; a style of 13 therefore
  // gives 110.
  e.Param5 = (units == 2 || units == 3 ? 10 : 0) + (units == 1 || units == 3 ? 100 : 0);
  e.Kind = 51;
  // One line, as the window shows it: without its line breaks and in the
  // number form of its display format.
  t.Text = cell.CellText;
  if (cell.TextControl == 0) {
    std::erase(t.Text, '\r');
    std::erase(t.Text, '\n');
    if (cell.DisplayFormat == 1) t.Text = PdfNumberFormat(t.Text, std::min<int>(cell.Decimals, 15));
  }
  const freedata::Store& st = freedata::FreeDataStore;
  // Queued texts are numbered behind the window's real elements. With 40 elements the first gets
  // 50 and the second 51; PdfWriteTable sets the base to 49, so number less base counts from 1.
  // The counter must be raised only after this line.
  Pdf.TempTextLast = st.ElementCount[static_cast<size_t>(window)] + 10 + Pdf.TempTextCount;
  ++Pdf.TempTextCount;
  Pdf.TempTexts.push_back(std::move(t));
}

// One cell's text; false when its text control has no output.
bool WriteCellText(int window, int element, const freedata::FreeDataElement& e, const tables::Table& t,
                   int tableIndex, int column, int row) {
  // The cell with its text as every output writes it.
  tables::THyoData cell = t.Cell(column, row);
  cell.CellText = tables::DrawnCellText(cell.CellText);
  const bool vertical = cell.TextControl >= 10 && cell.TextControl <= 13;
  int lastColumn = column, lastRow = row;
  // A merged range is followed along its first row and its first column only, while the key stays
  // the same. Key 0 means not merged; without this test, neighbouring plain cells would count as
  // one range.
  if (cell.MergeKey != 0) {
    while (lastColumn + 1 < t.ColumnCount && t.Cell(lastColumn + 1, row).MergeKey == cell.MergeKey) ++lastColumn;
    while (lastRow + 1 < t.RowCount && t.Cell(column, lastRow + 1).MergeKey == cell.MergeKey) ++lastRow;
  }
  const Box b = BoxOf(window, e, t, cell, column, row, lastColumn, lastRow);
  const int r = PdfRatio();
  const int s = cell.FontSize;
  const bool italic = cell.FontStyle % 10 == 1 || cell.FontStyle % 10 == 3;
  const int32_t c = static_cast<int32_t>(tables::PaletteColor(cell.FontColor) & 0xFFFFFF);
  // Cells of the same colour in a row write the operator once; the cache must change together with
  // the operator.
  if (c != Pdf.CachedFill) {
    PdfColorOperator(c, "rg");
    Pdf.CachedFill = c;
  }
  if (cell.TextControl <= 1 && cell.CellText.find('^') != std::string::npos) {
    // Without a converter the text cannot be written, and false makes the caller count it as left
    // out. With one it is only queued, because the text object is still open at this point.
    if (!PdfEmitSheetContent) return false;
    AddCellTextElement(window, element, tableIndex, column, row, cell);
    return true;
  }
  // Controls 4 to 9 and those above 13 have no layout.
  if (!vertical && cell.TextControl > 3) return false;
  // The replaced code goes to both the font slot and the measuring font, so widths are taken from
  // the face that is written.
  const int code = cell.FontCode == 92 ? 96 : cell.FontCode == 93 ? 97 : cell.FontCode;
  const int slot = PdfFontSlotOf(code);
  const double size = s * 4.25 * 10 * r / 100 * kPdfUnit;
  // Bold as the printer writes the cell (the style's units digit 2 or 3),
  // at the cell's own size, for every line the cell writes.
  struct Bold {
    explicit Bold(bool on, double size) {
      if (on) PdfBoldBegin(size);
    }
    // The end call runs on every return below, including those of the vertical, angled and wrapped
    // texts, and also when bold was never begun.
    ~Bold() { PdfBoldEnd(); }
  } bold(cell.FontStyle % 10 == 2 || cell.FontStyle % 10 == 3, size);
  Measure m(code, s, r);
  const double wc = m.Width("\x8B\x40");  // 機
  if (vertical) {
    Vertical(t, cell, row, lastRow, b, m, code, slot, italic, tables::TableTextGaps(e.Param3).y);
    return true;
  }
  // Tested after vertical writing and before wrapping: a vertical text ignores the angle, while a
  // wrapped or shrunk one with an angle is laid out by Angled.
  if (cell.TextAngle != 0) {
    Angled(t, cell, column, lastColumn, b, m, code, slot, italic, tables::TableTextGaps(e.Param3).x);
    return true;
  }
  if (cell.TextControl >= 2) {
    WrapOrShrink(t, cell, column, lastColumn, b, m, code, slot, italic, wc, tables::TableTextGaps(e.Param3).x);
    return true;
  }
  std::string whole = cell.TextControl == 0 ? tables::WithoutLineBreaks(cell.CellText) : cell.CellText;
  if (cell.TextControl == 0 && cell.DisplayFormat == 1) whole = PdfNumberFormat(whole, cell.Decimals);
  // Tests the text before number formatting, so the added or cut decimals do not decide the
  // alignment.
  const bool number = tables::IsNumberText(cell.CellText);
  const std::vector<std::string> lines =
      cell.TextControl == 0 ? std::vector<std::string>{whole} : SplitCrLf(whole);
  const int k = static_cast<int>(lines.size());
  for (int i = 0; i < k; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    const double w = m.Width(line), h = m.Height();
    double x = PdfPrinterX(static_cast<double>(b.left)), gap = 0;
    const int chars = CharCount(line);
    switch (cell.HAlign) {
      case 0:
        if (number) x = PdfPrinterX(b.right - w);
        break;
      case 1: x = PdfPrinterX(b.left + (b.right - b.left - w) * 0.5); break;
      case 2: x = PdfPrinterX(b.right - w); break;
      case 3:
        x = b.L;
        if (chars >= 2 && wc > 0) gap = (b.R - b.L - PdfPrinterLength(w)) / (chars - 1) / PdfPrinterLength(wc);
        break;
      case 9: {
        // Two spaces are measured with the line but only one is placed in front, which leaves the
        // other free at the right end.
        const double w2 = m.Width("  " + line);
        x = b.L + PdfPrinterLength(m.Width(" "));
        if (chars >= 2 && wc > 0) gap = (b.R - b.L - PdfPrinterLength(w2)) / (chars - 1) / PdfPrinterLength(wc);
        break;
      }
      default: break;  // 4 left, and values no dialog stores
    }
    double y;
    const double base = s / 6.8 * r / 100;
    if (cell.TextControl == 0) {
      switch (cell.VAlign) {
        case 0: y = PdfPrinterY(static_cast<double>(b.bottom)) + base; break;
        case 2: y = b.T - s * 0.85 * r / 100; break;
        // Centres the font size in the box: a height of 30 points and size 20 at ratio 100 put the
        // baseline 5 points above the bottom.
        default: y = b.B + ((b.T - b.B) - static_cast<double>(r * s) / 100) * 0.5; break;
      }
    } else {
      const double ht = k * h;
      switch (cell.VAlign) {
        case 0: y = PdfPrinterY(b.bottom - (k - 1 - i) * h) + base; break;
        case 1: y = PdfPrinterY(b.top + (b.bottom - b.top - ht) * 0.5 + (i + 1) * h) + base; break;
        case 2: y = PdfPrinterY(b.top + (i + 1) * h) + base; break;
        default: {
          const double v = k >= 2 ? (b.bottom - b.top - ht) / (k - 1) : 0;
          y = PdfPrinterY(b.top + i * (h + v) + h);
          break;
        }
      }
    }
    WriteLine(slot, size, italic, cell.TextControl == 0 ? "0.58" : "0.56", x, y, gap, line);
  }
  return true;
}

// True only for the cell that stands for its merged range, so that a range is painted once. The
// extents are set in either case.
bool Anchors(const tables::Table& t, int column, int row, int& extraColumns, int& extraRows) {
  const tables::MergeExtent m = tables::MergedExtentOf(t, column, row);
  extraColumns = m.extraColumns;
  extraRows = m.extraRows;
  return m.anchor;
}

}  // namespace

double PdfPrinterScale() { return sheets::Surfaces.PrinterScale > 0 ? sheets::Surfaces.PrinterScale : kFallbackScale; }
// Undoes the scaling in BoxOf, which multiplies sheet units by the scale over 10000, and adds the
// page margin.
double PdfPrinterX(double p) { return 10000 * kPdfUnit / PdfPrinterScale() * p + kPdfMargin; }
// For widths and distances: no margin, since it would be counted twice when added to a position.
double PdfPrinterLength(double p) { return 10000 * kPdfUnit / PdfPrinterScale() * p; }
// Turns the direction round: pixels count down from the top, points up from the bottom, so a
// larger p gives a smaller result.
double PdfPrinterY(double p) { return Pdf.PageHeight - 10000 * kPdfUnit / PdfPrinterScale() * p - kPdfMargin; }

std::string PdfNumberFormat(const std::string& text, int decimals) {
  const size_t point = text.find('.');
  if (decimals != 0) {
    // Appends zeros and cuts, so digits are dropped and never rounded: 3.149 with 2 decimals
    // becomes 3.14, and 5 becomes 5.00. The limit of 15 matches the number of zeros appended.
    std::string t = text + (point != std::string::npos ? "000000000000000" : ".000000000000000");
    const size_t p = t.find('.') + 1;
    return t.substr(0, std::min(t.size(), p + static_cast<size_t>(std::min(decimals, 15))));
  }
  return point != std::string::npos ? text.substr(0, point) : text;
}

void PdfWriteTable(int window, int element) {
  if (!sheets::ValidSurface(window)) return;
  const freedata::Store& st = freedata::FreeDataStore;
  // Element 0 is refused; BoxOf uses it as the frame whose corner is the origin.
  if (element < 1 || element >= st.ElementCount[window]) return;
  const freedata::FreeDataElement& e = st.At(window, element);
  const int tableIndex = e.Param2;
  if (!tables::TableModel.Valid(tableIndex)) return;
  const tables::Table& t = tables::TableModel.At(tableIndex);
  // One number holds both counts: 300005 means 3 rows and 5 columns. Each is limited to what the
  // table really has.
  const int rows = std::min<int>(e.Param1 / 100000, t.RowCount);
  const int columns = std::min<int>(e.Param1 % 100000, t.ColumnCount);
  // n columns have n + 1 edges, and the cell box reads the edge after its last column, so shorter
  // edge lists end the call before anything is written.
  if (rows <= 0 || columns <= 0 || t.ColumnEdges.size() < static_cast<size_t>(columns + 1) ||
      t.RowEdges.size() < static_cast<size_t>(rows + 1))
    return;
  EmitterScope scope;
  tables::ResetTextCaches();
  tables::SetPrintedBorderWidths(e.Param4);
  tables::ResetBrushCache();
  const auto eachCell = [&](auto&& f) {
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) f(c, r, t.Cell(c, r));
  };
  // Filled by Anchors inside the conditions of the next three passes, so it has to stand last in
  // each condition, directly before the drawing call that uses the values.
  int ec = 0, er = 0;
  eachCell([&](int c, int r, const tables::THyoData& cell) {
    if (cell.PaintColor != 0 && Anchors(t, c, r, ec, er))
      tables::DrawTableBorders(1, 11, window, element, tableIndex, c, r, ec, er);
  });
  tables::ResetPenCaches();
  eachCell([&](int c, int r, const tables::THyoData& cell) {
    if (cell.HatchCode % 10 != 0 && Anchors(t, c, r, ec, er))
      tables::DrawCellHatching(window, 11, element, tableIndex, c, r, ec, er);
  });
  // Forgets the last brush colour, so the shapes cannot take a colour left by the hatching as
  // already set.
  tables::Caches.BrushColorCache = tables::kUnsetColor;
  tables::ResetPenCaches();
  eachCell([&](int c, int r, const tables::THyoData& cell) {
    // The tens digit of the gradient code must be 0: 205 passes, 235 does not.
    if (cell.CellShape != 0 && cell.GradientCode % 100 / 10 == 0 && Anchors(t, c, r, ec, er))
      tables::DrawCellShape(window, 11, element, tableIndex, c, r, ec, er);
  });
  // PDF allows no path drawing inside a text object, so fills, hatching and shapes come before it
  // and borders after its end.
  Pdf.Content += "BT\n";
  Pdf.TempTextCount = 0;
  Pdf.TempTexts.clear();
  eachCell([&](int c, int r, const tables::THyoData& cell) {
    // Empty cells are skipped without being counted; the counter rises only for texts that could
    // not be written.
    if (!cell.CellText.empty() && !WriteCellText(window, element, e, t, tableIndex, c, r)) ++PdfTableTextsLeftOut;
  });
  Pdf.Content += "ET\n";
  tables::ResetTextCaches();
  if (Pdf.TempTextCount >= 1 && PdfEmitSheetContent) {
    // The base is set only for the length of the converter call and returns to 0 afterwards, so
    // later sheet content is not taken for queued cell texts.
    Pdf.TempTextBase = st.ElementCount[static_cast<size_t>(window)] + 9;
    PdfEmitSheetContent(window, 0);
    Pdf.TempTextBase = 0;
    Pdf.TempTexts.clear();
  }
  tables::ResetPenCaches();
  // The converter may have left another stroke colour, so black is written and the cache set to
  // match before the borders rely on it.
  PdfColorOperator(0, "RG");
  Pdf.CachedStroke = 0;
  // Runs for every cell, merged or not, with zero extents, and comes last so that no fill or text
  // covers a border.
  eachCell([&](int c, int r, const tables::THyoData&) {
    tables::DrawTableBorders(0, 11, window, element, tableIndex, c, r, 0, 0);
  });
}

}  // namespace pdf
