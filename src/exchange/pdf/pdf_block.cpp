/*
 * Writes a surface's placed parts and then its cell text into Pdf.Content. PdfWriteBlockGrid finds
 * the used extent, points part drawing at the PDF primitives for the length of the call, and walks
 * rows, columns and levels. For the text it joins the cells of a row into one line, cuts it at
 * blanks and marks, and hands each run to PdfBlockTextRun, which positions the characters. The
 * font set by the first run holds for the later ones.
 */
#include "exchange/pdf/pdf_block.h"

#include "block/part_bridge.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_fonts.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_primitives.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/sjis.h"

#include <algorithm>

namespace pdf {
namespace {

void Matrix(std::string& o, const char* head, double x, double y) {
  o += head;
  AppendFixed(o, x, 5, 2);
  o.push_back(' ');
  AppendFixed(o, y, 5, 2);
  o += " Tm\n";
}

// A bare parenthesis would open or close a PDF string, so it is escaped. A backslash in grid text
// is a shift mark and cuts the run before it gets here.
void Show(std::string& o, char c) {
  o += "(";
  if (c == '(' || c == ')') o += "\\";
  o.push_back(c);
  o += ") Tj\n";
}

// A two-byte character as one string: the Japanese faces read it through
// their Shift-JIS code map as one character.
void ShowPair(std::string& o, char lead, char trail) {
  static const char hex[] = "0123456789ABCDEF";
  const unsigned char l = static_cast<unsigned char>(lead), t = static_cast<unsigned char>(trail);
  o += '<';
  o += {hex[l >> 4], hex[l & 15], hex[t >> 4], hex[t & 15]};
  o += "> Tj\n";
}

bool Greek(char c) { return c == '!' || c == '?' || c == '"'; }

}  // namespace

void PdfBlockTextRun(int window, int mode, double x, double y, const std::string& text) {
  if (text.empty()) return;
  const int r = sheets::ValidSurface(window) ? std::clamp(sheets::Doc(window).PrintRatio, 10, 500) : 100;
  // The advance of one box before the 1.2 matrix widens it: at ratio 100 it is 240 * 0.8 = 192
  // sheet units, 230.4 after widening.
  const double a = ((r * 240) / 100) * kPdfUnit * 0.8;
  const double size = ((r * 400) / 100) * kPdfUnit;
  std::string& o = Pdf.Content;
  Matrix(o, "1.2 0 0 1 ", x, y);
  if (mode == 0) {
    // 0 takes the sheet's own text colour and 1 black; with any other value no colour is written
    // and the fill in force stays.
    const int cm = app::Environment.BMPCM;
    if (cm == 0) PdfColorOperator(sheets::Doc(window).BlockTextColor, "rg");
    else if (cm == 1) PdfColorOperator(0, "rg");
    o += "/F" + std::to_string(PdfFontSlotOf(sheets::Doc(window).BlockTextFontCode)) + " ";
    AppendFixed(o, size, 5, 2);
    o += " Tf\n";
  }
  // A two-byte character fills two boxes: the character after it is two
  // boxes on.
  const auto two = [&](size_t k) { return sjis::CharLength(text, k) == 2; };
  size_t boxes = 1;
  if (two(0)) {
    ShowPair(o, text[0], text[1]);
    boxes = 2;
  } else {
    Show(o, text[0]);
  }
  bool afterGreek = false;
  for (size_t k = boxes; k < text.size(); k += boxes) {
    const int i = static_cast<int>(k) + 1;
    const char c = text[k];
    const size_t advance = boxes;
    boxes = two(k) ? 2 : 1;
    if (boxes == 2) {
      if (afterGreek) {
        Matrix(o, "1.2 0 0 1 ", x + static_cast<double>(k) * a, y);
      } else {
        // TD counts from the last position set, not from the end of the shown text, and is scaled
        // by the matrix in force. The step is the width of the character before: 2 * a after a
        // two-byte one.
        AppendFixed(o, a * static_cast<double>(advance), 5, 2);
        o += " 0 TD ";
      }
      ShowPair(o, c, text[k + 1]);
      afterGreek = false;
    } else if (Greek(c)) {
      // The replacement character is placed absolutely, in a narrower matrix. i is the box number
      // from 1: box 3 lands at x + 2.25 * a, box 5 at x + 4.65 * a.
      double X = x + (i - 1) * a + (i - 2) * 0.25 * a;
      if (i >= 5) X -= (i - 4) * 0.1 * a;
      Matrix(o, "0.8 0 0 1 ", X, y);
      o += c == '!' ? "<83D3> Tj\n" : c == '?' ? "<83B6> Tj\n" : "<83CA> Tj\n";
      afterGreek = true;
    } else if (afterGreek) {
      double X;
      if (i <= 5) X = x + i * a - (i == 3 ? 0.5 : i == 4 ? 0.25 : 0.1) * a;
      else X = x + i * a + 0.25 * i;
      // The 0.8 matrix is still in force and would narrow this character and the TD steps after
      // it, so the 1.2 matrix is set again with its own position.
      Matrix(o, "1.2 0 0 1 ", X, y);
      Show(o, c);
      afterGreek = false;
    } else {
      AppendFixed(o, a * static_cast<double>(advance), 5, 2);
      o += " 0 TD ";
      Show(o, c);
    }
  }
}

void PdfWriteBlockGrid(int window) {
  if (!block::ValidSurface(window)) return;
  block::Grid& g = block::BlockGrid();
  block::FindUsedBlockExtent(window);
  const block::BlockExtent ext = block::UsedExtent(window);
  const int lastCol = std::clamp(ext.Column, 0, block::LastBlockColumn);
  const int lastRow = std::clamp(ext.Row, 0, block::LastBlockRow);

  // Parts, drawn in sheet units through the PDF primitives.
  const int savedSurface = sheets::Surfaces.CurrentSurface;
  const gdi::Point savedOrigin = block::TransformOrigin();
  sheets::SheetView& view = sheets::View(12);
  sheets::Surfaces.CurrentSurface = 12;
  view.ZoomDivisor = 1;
  PdfPrimitives primitives;
  parts::PdfPartWriter* savedWriter = parts::PdfWriter;
  parts::PdfWriter = &primitives;
  // The destructor puts surface, origin and writer back on every way out, a thrown PdfError
  // included. primitives lives on this stack, so PdfWriter must not go on pointing at it.
  struct Restore {
    int surface;
    gdi::Point origin;
    parts::PdfPartWriter* writer;
    ~Restore() {
      block::SetCellOverrides(0, 0);
      block::ResetCellTransform();
      block::SetTransformOrigin(origin.x, origin.y);
      sheets::Surfaces.CurrentSurface = surface;
      parts::PdfWriter = writer;
    }
  } restore{savedSurface, savedOrigin, savedWriter};
  for (int r = 0; r <= lastRow; ++r, PdfContentFlush())
    for (int j = 0; j <= lastCol; ++j)
      for (int l = 0; l < block::kLevels; ++l) {
        const block::BlockCell& cell = g.Cell(window, l, j, r);
        if (cell.Part == 0) continue;
        // Orientation and origin belong to one cell and must be in place before its part is drawn.
        block::LoadCellTransform(cell.OrientationCode, cell.OffsetCode);
        block::SetTransformOrigin(j * block::BlockPitch, r * block::BlockPitch);
        block::DrawCellPartOn(window, j, r, cell.Part, 11);
      }

  // Block text: one text object, runs between blanks and shift marks.
  std::string& o = Pdf.Content;
  o += "BT\n";
  int xs = 0, ys = 0;
  bool first = true;
  for (int r = 0; r <= lastRow; ++r)
    for (int k = 1; k <= 3; ++k) {
      std::string line;
      // The cells' lines side by side, one blank at the end: a character's
      // index is its box across the row.
      for (int j = 0; j <= lastCol; ++j) {
        const block::CellText& t = g.Text(window, j, r);
        // A cell holds three lines of five bytes; the copy lets the loop below blank a box without
        // changing the grid.
        char five[5];
        std::copy_n(t.data() + 5 * (k - 1), 5, five);
        // A first half in the last box has no second half: not written, as
        // on the screen.
        const std::string_view v(five, 5);
        // Stepping by whole characters keeps a second byte in the last box from being taken for a
        // lead byte.
        for (size_t i = 0; i < 5; i += sjis::CharLength(v, i))
          if (i == 4 && sjis::IsLeadByte(static_cast<unsigned char>(five[4]))) five[4] = ' ';
        line.append(five, 5);
      }
      line.push_back(' ');
      size_t t = 0;
      while (t < line.size()) {
        const char c = line[t];
        // A mark takes up a box of its own and holds until the next run is written: "@" moves that
        // run half a box right, "\" half a box left, "$" half a line down, "&" right and down.
        if (c == '@') { xs = 12; ++t; continue; }
        if (c == '\\') { xs = -12; ++t; continue; }
        if (c == '$') { ys = 20; ++t; continue; }
        if (c == '&') { xs = 12; ys = 20; ++t; continue; }
        if (c == ' ') { ++t; continue; }
        size_t e = t;
        // A two-byte character's second byte may be "@" or "\\": it is no mark.
        while (e < line.size() && line[e] != ' ' && line[e] != '@' && line[e] != '\\' && line[e] != '$' &&
               line[e] != '&')
          e += sjis::CharLength(line, e);
        // Box 7, the third of column 1, starts at 7 * 24 * 10 = 1680 sheet units, or at 1800 with
        // xs 12.
        const double x = PdfX((static_cast<int64_t>(t) * 24 + xs) * 10);
        const double y = PdfY((int64_t{k} * 40 + r * 120 - 5 + ys) * 10);
        PdfBlockTextRun(window, first ? 0 : 1, x, y, line.substr(t, e - t));
        first = false;
        xs = ys = 0;
        t = e;
      }
    }
  o += "ET\n";
}

}  // namespace pdf
