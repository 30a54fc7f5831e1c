/*
 * Draws one table element in five passes: paint, hatching, cell shapes, texts and, on top, ruled
 * lines. DxfWriteTable checks the element and installs a CellEmitter, which leads the shared table
 * routines to the LINE, POLYLINE, ARC and SOLID writers here. Texts for target 9 go through
 * CellText, which measures, shrinks or wraps them on a canvas and hands them to DxfTextLines;
 * those for target 10 go to DxfMetafileCellText. The passes share the pen, brush and font caches
 * of the tables namespace, so these are reset along the way.
 */
#include "exchange/dxf_export/dxf_table.h"

#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_style.h"
#include "exchange/dxf_export/dxf_table_text.h"
#include "free/geometry/geometry_helpers.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "tables/cell_layers.h"
#include "tables/cell_text_support.h"
#include "tables/markup.h"
#include "tables/table_borders.h"
#include "tables/table_cells.h"
#include "tables/table_draw.h"
#include "tables/table_palette.h"
#include "tables/target_primitives.h"
#include "model/font_codes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace dxfout {
namespace {

const char* TableLinetype(int linetype) {
  switch (linetype) {
    case 1: return "DOT";
    case 2: return "DASHED";
    case 3: return "DASHDOT";
    case 4: return "DIVIDE";
    default: return "CONTINUOUS";
  }
}

void Point(const char* xc, const char* yc, const char* zc, int64_t x, int64_t y) {
  DxfGroupInt(xc, x);
  DxfGroupY(yc, y);
  DxfGroup(zc, "0.0");
}

// LINE, POLYLINE and ARC take their colour from this shared cache, not from SetPenColor below. An
// empty cache is filled with 7 and stays so.
const std::string& PenAci() {
  std::string& aci = tables::Caches.DxfPenAci;
  if (aci.empty()) aci.push_back('7');
  return aci;
}

// Whole degrees from 0 to 359, dy counted upwards. atan2 gives -180 to 180, so negative results
// are wrapped: dx 0, dy -5 gives -90 and then 270.
int AngleOf(int64_t dx, int64_t dy) {
  int a = static_cast<int>(Rnd(std::atan2(double(dy), double(dx)) * 180.0 / std::numbers::pi));
  if (a < 0) a += 360;
  return a;
}

// The DXF side of the table primitives.
class CellEmitter final : public tables::DxfTableEmitter {
 public:
  // A LINE entity needs both ends, so the emitter keeps the current point: MoveTo only stores it,
  // LineTo writes a whole LINE from it and moves it on.
  void MoveTo(int x, int y) override {
    cx_ = x;
    cy_ = y;
  }
  void LineTo(int x, int y) override {
    DxfLineStart(cx_, cy_, 0);
    DxfLineEnd(x, y);
    cx_ = x;
    cy_ = y;
  }
  void SetPenWidth(int) override {}
  void SetPenColor(uint32_t) override {}
  void SetFillColor(uint32_t) override {}
  void FillRect(int x1, int y1, int x2, int y2, uint32_t color) override { DxfFillPolygonSolid(x1, y1, x2, y2, color); }
  // The linetypes DOT, DASHED, DASHDOT and DIVIDE by the kind.
  void BrokenLine(const tables::BrokenBorder& b, int x1, int y1, int x2, int y2) override {
    DxfLineStart(x1, y1, static_cast<int>(b.kind) + 1);
    DxfLineEnd(x2, y2);
  }
  void DxfPolylineRecord(int x, int y, int kind) override { dxfout::DxfPolylineRecord(x, y, kind); }
  void DxfArcEntity(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    dxfout::DxfArcEntity(x1, y1, x2, y2, x3, y3, x4, y4);
  }
  void DxfLineStart(int x, int y, int lineType) override { dxfout::DxfLineStart(x, y, lineType); }
  void DxfLineEnd(int x, int y) override { dxfout::DxfLineEnd(x, y); }

 private:
  int cx_ = 0, cy_ = 0;
};

// Installs the emitter while the scope lives and gives back the previous one on any return path.
// The shared pointer refers to the member here, so drawing must end before the scope does.
struct EmitterScope {
  CellEmitter emitter;
  tables::DxfTableEmitter* saved;
  EmitterScope() : saved(tables::Emitters.Dxf) { tables::Emitters.Dxf = &emitter; }
  ~EmitterScope() { tables::Emitters.Dxf = saved; }
};

// Keeps blank lines, a trailing one included, because DxfTextLines places lines by index. Empty
// text gives one empty line, so the result has at least one entry.
std::vector<std::string> SplitExactly(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  for (size_t j; (j = s.find("\r\n", i)) != std::string::npos; i = j + 2) out.push_back(s.substr(i, j - i));
  out.push_back(s.substr(i));
  return out;
}

int CharCount(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += sjis::CharLength(s, i)) ++n;
  return n;
}

// Joins wrapped lines for DxfTextLines, which splits at the same CR LF. A break left at the end
// would count as one more line and shift bottom or centred text up, hence the trim. Second bytes
// of Shift-JIS characters start at 0x40, so trimming by bytes cannot split a character.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

// The width a reader gives a line of text of this height: a two-byte
// character the height times the width factor, a one-byte one half the
// height (the factor 0.5 is given to lines that begin with one).
int64_t LineWidth(std::string_view line, int64_t height, bool wide) {
  int64_t w = 0;
  for (size_t i = 0; i < line.size(); i += sjis::CharLength(line, i))
    w += sjis::CharLength(line, i) == 2 && wide ? height : height / 2;
  return w;
}

// The first alignment point (group 10) of a justified text whose
// alignment point (group 11) is (x, y), in sheet units with y down: the
// left end of its base line, as readers that place a text by group 10
// alone (the system's own import among them) need it. ox and oy are the
// distances of the alignment point from it along the base line and up.
void FirstAlignmentPoint(int64_t x, int64_t y, int64_t ox, int64_t oy, int angle) {
  const double a = angle * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  // y grows down, so going back along the base line subtracts from x and adds to y. At angle 90
  // with ox 100 and oy 20 the point is x + 20, y + 100: the line climbs the sheet from there.
  Point(" 10", " 20", " 30", Rnd(double(x) - ox * c + oy * s), Rnd(double(y) + ox * s + oy * c));
}

}  // namespace

void DxfFillPolygonSolid(int x1, int y1, int x2, int y2, uint32_t colour) {
  DxfGroup("0", "SOLID");
  DxfGroup("  8", "0");
  DxfGroup(" 62", DxfFillColorToAci(static_cast<int32_t>(colour)));
  DxfGroup("  6", "CONTINUOUS");
  Point(" 10", " 20", " 30", x1, y1);
  Point(" 11", " 21", " 31", x2, y1);
  // The third point lies below the first, not below the second: SOLID takes its corners crosswise,
  // and going round the rectangle would draw a bow tie.
  Point(" 12", " 22", " 32", x1, y2);
  Point(" 13", " 23", " 33", x2, y2);
}

// The LINE is complete only when DxfLineEnd has written its second point, so no other entity may
// be written in between.
void DxfLineStart(int x, int y, int linetype) {
  DxfGroup("0", "LINE");
  DxfGroup("  8", "0");
  DxfGroup(" 62", PenAci());
  DxfGroup("  6", TableLinetype(linetype));
  Point(" 10", " 20", " 30", x, y);
}

void DxfLineEnd(int x, int y) { Point(" 11", " 21", " 31", x, y); }

// Kind 0 or 3 writes the header and also the first vertex; kind 2 writes the last vertex and the
// SEQEND that ends the sequence. A rectangle is 0, 1, 1, 2, with the closed flag supplying the
// fourth side.
void DxfPolylineRecord(int x, int y, int kind) {
  if (kind == 0 || kind == 3) {
    DxfGroup("0", "POLYLINE");
    DxfGroup("  8", "0");
    DxfGroup("66", "  1");
    DxfGroup(" 62", PenAci());
    DxfGroup(" 10", "0.0");
    DxfGroup(" 20", "0.0");
    DxfGroup(" 30", "0.0");
    DxfGroup("70", kind == 0 ? "1" : "0");
  }
  DxfGroup("0", "VERTEX");
  DxfGroup("  8", "0");
  Point(" 10", " 20", " 30", x, y);
  if (kind == 2) {
    DxfGroup("0", "SEQEND");
  }
}

// The box gives the centre and, by half its height, the radius; the other two points give only
// directions. y is flipped because DXF angles run anticlockwise with y up: in the box 0,0 to
// 100,100 the point 100,50 is at 0 degrees and 50,0 at 90.
void DxfArcEntity(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye) {
  const int64_t cx = (int64_t{x1} + x2) / 2, cy = (int64_t{y1} + y2) / 2;
  const int64_t r = std::llabs(int64_t{y2} - y1) / 2;
  DxfGroup("0", "ARC");
  DxfGroup("  8", "0");
  DxfGroup(" 62", PenAci());
  Point(" 10", " 20", " 30", cx, cy);
  DxfGroupInt(" 40", r);
  DxfGroupInt(" 50", AngleOf(xs - cx, cy - ys));
  DxfGroupInt(" 51", AngleOf(xe - cx, cy - ye));
}

void DxfTextLines(int x, int y, int justify, int align, int size, uint32_t colour, int angle, int vertical,
                  const std::string& text) {
  const std::vector<std::string> lines = SplitExactly(text);
  // n is the index of the last line, so it is 0 for a single line. Size 10 gives characters 360
  // high at a pitch of 500. Blank lines write nothing but keep their place.
  const int64_t n = static_cast<int64_t>(lines.size()) - 1;
  const int64_t L = int64_t{size} * 50;
  const std::string height = DxfIntText(int64_t{size} * 36);
  const std::string aci = DxfColorToAci(static_cast<int32_t>(colour));
  for (int64_t j = 0; j <= n; ++j) {
    const std::string& line = lines[static_cast<size_t>(j)];
    if (line.empty()) continue;
    const char* factor = freegeom::IsSjisLeadByte(static_cast<uint8_t>(line[0])) ? "1.0" : "0.5";
    DxfGroup("0", "TEXT");
    DxfGroup("  8", "0");
    DxfGroup(" 62", aci);
    DxfGroup("  6", "CONTINUOUS");
    const int64_t h = int64_t{size} * 36;
    if (vertical == 0) {
      // Otherwise the block runs down from y. Three lines of size 10 lie at y - 1000, y - 500 and
      // y for align 1, and at y - 500, y and y + 500 for align 2.
      int64_t ly = y + j * L;
      if (align == 1) ly = y - (n - j) * L;
      else if (align == 2) ly = y - (n - j) * L + (n * L) / 2;
      const int64_t w = LineWidth(line, h, factor[0] == '1');
      FirstAlignmentPoint(x, ly, justify == 1 ? w / 2 : justify == 2 ? w : 0,
                          align == 2 ? h / 2 : align == 3 ? h : 0, angle);
      DxfGroup(" 72", std::to_string(justify));
      DxfGroup(" 73", std::to_string(align));
      Point(" 11", " 21", " 31", x, ly);
      DxfGroup(" 40", height);
      DxfGroup(" 41", factor);
      DxfGroup(" 50", std::to_string(angle));
      DxfGroup(" 51", "1.0");
      DxfGroup("  7", "KANJI");
      DxfGroupTextLine("  1", line);
    } else {
      // Columns run from right to left, and cx is a column's centre. Three columns of size 10 lie
      // 250, 750 and 1250 left of x here, 1250, 750 and 250 right of it for align 0, and at +500,
      // 0 and -500 for align 1.
      int64_t cx = x - j * L - L / 2;
      if (align == 0) cx = x + (n - j) * L + L / 2;
      else if (align == 1) cx = x - j * L + (L / 2) * n;
      if (justify == 0) {
        Point(" 10", " 20", " 30", cx, y);
      } else {
        // The column's top: it runs down from there, a character a height.
        const int64_t length = CharCount(line) * h;
        Point(" 10", " 20", " 30", cx, y - (justify == 1 ? length / 2 : length));
        DxfGroup(" 72", std::to_string(justify));
        Point(" 11", " 21", " 31", cx, y);
      }
      DxfGroup(" 40", height);
      DxfGroup(" 41", factor);
      DxfGroup(" 50", std::to_string(angle));
      DxfGroup(" 51", "1.0");
      DxfGroupTextLine("  1", line);
      DxfGroup("  7", "TATEGAKI");
    }
  }
}

namespace {

// The measuring canvas: the sheet window's, or a small one of our own when
// the window has none (the export of a sheet without a window).
class Measurer {
 public:
  // Zoom is held to at least 1 because sizes are divided by it. The canvas may belong to the sheet
  // window, so its font is saved once the canvas is chosen and put back by the destructor.
  explicit Measurer(int slot) : zoom_(std::max(1, sheets::ValidSurface(slot) ? sheets::View(slot).ZoomDivisor : 1)) {
    canvas_ = sheets::ValidSurface(slot) ? tables::TableCanvas(slot) : nullptr;
    if (!canvas_) {
      own_ = std::make_unique<gdi::ImageCanvas>(4, 4);
      canvas_ = own_.get();
    }
    saved_ = canvas_->GetFont();
  }
  ~Measurer() { canvas_->SetFont(saved_); }
  int Zoom() const { return zoom_; }
  // Skips the work when the shared cache already holds this size, so the cache must be overwritten
  // whenever the canvas font is changed elsewhere. 10 points at zoom 32 give 960 / 72 = 13 pixels,
  // negated as GDI expects for a character height.
  void Size(int points) {
    tables::TextCaches& tc = tables::TextAttributeCaches;
    if (points == tc.size) return;
    gdi::Font f = canvas_->GetFont();
    f.height = -(std::max(1, points * 32 / zoom_) * 96 / 72);
    canvas_->SetFont(f);
    tc.size = points;
  }
  void Face(int code) {
    tables::TextCaches& tc = tables::TextAttributeCaches;
    if (code == tc.fontCode) return;
    gdi::Font f = canvas_->GetFont();
    tables::SetCellFace(f, code);
    canvas_->SetFont(f);
    tc.fontCode = code;
  }
  int Width(std::string_view s) { return canvas_->TextWidth(s); }
  int Height(std::string_view s) { return canvas_->TextHeight(s); }

 private:
  int zoom_;
  gdi::Canvas* canvas_ = nullptr;
  std::unique_ptr<gdi::ImageCanvas> own_;
  gdi::Font saved_;
};

// The cell text on the DXF target.
void CellText(Measurer& m, const freedata::FreeDataElement& e, const tables::Table& t, int c, int r, int lc, int lr) {
  const tables::THyoData& cell = const_cast<tables::Table&>(t).Cell(c, r);
  const auto ce = [&](int i) { return int64_t{t.ColumnEdges[static_cast<size_t>(i)]}; };
  const auto re = [&](int i) { return int64_t{t.RowEdges[static_cast<size_t>(i)]}; };
  const tables::TextGaps g = tables::TableTextGaps(e.Param3);
  const int zoom = m.Zoom();
  const int control = cell.TextControl;
  const int indent = cell.IndentAndSlant % 100;
  // The cell's own face first: shrinking measures in it too.
  m.Face(cell.FontCode);
  m.Size(cell.FontSize);
  int size = cell.FontSize;
  // The area ends at the right edge of lc and the bottom edge of lr, so merged cells count as one.
  // An indent of 3 moves the left edge, or for vertical text the top edge, by 1200 units.
  int64_t xLeft = e.X1 + ce(c) + g.x, yTop = e.Y1 + re(r) + g.y;
  if (cell.HAlign == 4 && control < 10) xLeft += int64_t{indent} * 400;
  if (cell.VAlign == 2 && control >= 10) yTop += int64_t{indent} * 400;
  const int64_t xRight = e.X1 + ce(lc + 1) - g.x, yBottom = e.Y1 + re(lr + 1) - g.y;
  std::string s = tables::DrawnCellText(cell.CellText);
  if (s.find('^') != std::string::npos) s = tables::SplitMarkupText(s).plain;
  if (s.empty()) return;
  const bool number = tables::IsNumberText(cell.CellText);
  const uint32_t colour = tables::PaletteColor(cell.FontColor);
  // Overwriting the cached size first makes Size set the font even for k = 0, when the size equals
  // the one cached. size follows, so the TEXT entity gets the shrunk height.
  auto resize = [&](int k) {
    tables::TextAttributeCaches.size = 254;
    m.Size(cell.FontSize - k);
    size = cell.FontSize - k;
  };
  if (control <= 3) {
    if (cell.DisplayFormat == 1) {
      const int d = cell.Decimals;
      const size_t dot = s.find('.');
      if (d > 0) {
        // Pads with zeros, then cuts without rounding: 12.5 at three decimals becomes 12.500, and
        // 12.57 at one becomes 12.5. The point is searched again because it may just have been
        // added.
        s += dot == std::string::npos ? ".000000000000000" : "000000000000000";
        s = s.substr(0, s.find('.') + 1 + static_cast<size_t>(d));
      } else if (dot != std::string::npos) {
        s = s.substr(0, dot);
      }
    }
    if (control == 3) {
      const int64_t cellWidth = (ce(lc + 1) - ce(c)) / zoom;
      int w = m.Width(s);
      // Takes off one point at a time; the first turn repeats the full size. It stops at size 1,
      // so the text may still be wider than the cell.
      for (int k = 0; w > cellWidth && cell.FontSize > k; ++k) {
        resize(k);
        w = m.Width(s);
      }
    } else if (control == 2) {
      const int64_t A = (ce(lc + 1) - ce(c) - 2 * g.x) / zoom + 2;
      s = JoinLines(tables::WrapText(s, static_cast<int>(std::clamp<int64_t>(A, INT32_MIN, INT32_MAX)), false,
                                     [&](std::string_view v) { return m.Width(v); }));
    }
    int64_t x = xLeft, y = yBottom;
    int justify = 0, align = 1;
    // Codes 3 and 9, which spread the characters on the metafile, are centred here, where a line
    // is a single TEXT entity. Code 0 sets numbers right and other text left.
    switch (cell.HAlign) {
      case 0: if (number) x = xRight, justify = 2; break;
      case 1: case 3: case 9: x = (xLeft + xRight) / 2, justify = 1; break;
      case 2: x = xRight, justify = 2; break;
      default: break;  // 4 and codes the dialog does not make: left
    }
    switch (cell.VAlign) {
      case 1: case 3: case 9: y = (yTop + yBottom) / 2, align = 2; break;
      case 2: y = yTop, align = 3; break;
      default: break;  // 0 and codes the dialog does not make: bottom
    }
    DxfTextLines(static_cast<int>(x), static_cast<int>(y), justify, align, size, colour, cell.TextAngle, 0, s);
  } else if (control >= 10 && control <= 13) {
    const std::string sample = sjis::FromUtf8("機");
    const int64_t AV = (re(lr + 1) - re(r) - 2 * g.y) / zoom;
    if (control == 13) {
      // Stacked characters are reckoned at the height of one full-width sample. Mode 13 shrinks
      // until they fit the area's height; mode 12 wraps with height as the measure, so a wrapped
      // line becomes a column.
      int64_t h = m.Height(sample);
      const int64_t n = CharCount(s);
      for (int k = 0; h * n > AV && cell.FontSize > k; ++k) {
        resize(k);
        h = m.Height(sample);
      }
    } else if (control == 12) {
      const int h = m.Height(sample);
      s = JoinLines(tables::WrapText(s, static_cast<int>(std::clamp<int64_t>(AV, INT32_MIN, INT32_MAX)), true,
                                     [&](std::string_view v) { return h * CharCount(v); }));
    }
    int64_t x = xLeft, y = yBottom;
    // For vertical text the roles swap: justify works along the column and comes from VAlign,
    // while a works across the columns and comes from HAlign.
    int a = 0, justify = 2;
    switch (cell.HAlign) {
      case 0: if (number) x = xRight, a = 2; break;
      case 1: case 3: case 9: x = (xLeft + xRight) / 2, a = 1; break;
      case 2: x = xRight, a = 2; break;
      default: break;
    }
    switch (cell.VAlign) {
      case 1: case 3: case 9: y = (yTop + yBottom) / 2, justify = 1; break;
      case 2: y = yTop, justify = 0; break;
      default: break;
    }
    DxfTextLines(static_cast<int>(x), static_cast<int>(y), justify, a, size, colour, 0, 1, s);
  }
  tables::TextAttributeCaches.size = 255;
  tables::TextAttributeCaches.fontCode = 999;
}

}  // namespace

void DxfWriteTable(int slot, int element, int target) {
  if (target != 9 && target != 10) return;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || slot < 1 || slot > 4 || !st.ValidIndex(element)) return;
  const freedata::FreeDataElement& e = st.At(slot, element);
  // Param1 packs both counts: 300005 is 3 rows by 5 columns.
  const int rows = e.Param1 / 100000, columns = e.Param1 % 100000, ti = e.Param2;
  // The counts and index come from the file: they must fit the arrays.
  if (!tables::TableModel.Valid(ti)) return;
  tables::Table& t = tables::TableModel.At(ti);
  // There must be one more edge than columns or rows, since the text code reads the edge after the
  // last cell.
  if (rows < 1 || columns < 1 || rows > t.RowCount || columns > t.ColumnCount ||
      t.ColumnEdges.size() < static_cast<size_t>(columns) + 1 || t.RowEdges.size() < static_cast<size_t>(rows) + 1 ||
      !t.ValidCell(columns - 1, rows - 1))
    return;
  tables::SetPrintedBorderWidths(e.Param4);
  EmitterScope scope;
  gdi::Canvas* meta = target == 10 ? tables::TableCanvas(10) : nullptr;

  // The merged-area rule: a merged area is drawn at its top-left cell.
  auto each = [&](auto keep, auto draw) {
    // Only the top-left cell of a merged area reaches draw, so its own attributes decide for the
    // whole area. ec and er count the columns and rows beyond the first: an area of columns 2 to 4
    // and rows 1 to 2 is drawn once, at 2, 1, with ec 2 and er 1.
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) {
        const tables::THyoData& cell = t.Cell(c, r);
        if (!keep(cell)) continue;
        const uint16_t k = cell.MergeKey;
        if (k == 0) {
          draw(c, r, 0, 0);
          continue;
        }
        const int fc = tables::FindFirstColumnWithMergeKey(t, r, k), fr = tables::FindFirstRowWithMergeKey(t, c, k);
        if (fc != c || fr != r) continue;
        draw(c, r, std::abs(tables::FindLastColumnWithMergeKey(t, r, k) - fc),
             std::abs(tables::FindLastRowWithMergeKey(t, c, k) - fr));
      }
  };

  // Back to colour 7 before each pass, so that a pen colour left by one pass does not reach the
  // next one's first entities.
  tables::Caches.DxfPenAci = "7";
  tables::ResetBrushCache();
  if (meta) {
    meta->SetPenStyle(gdi::PenStyle::Null);
    meta->SetBrushStyle(gdi::BrushStyle::Solid);
  }
  each([](const tables::THyoData& d) { return d.PaintColor != 0; },
       [&](int c, int r, int ec, int er) { tables::DrawTableBorders(1, target, slot, element, ti, c, r, ec, er); });

  tables::Caches.DxfPenAci = "7";
  tables::ResetPenRgbCache();
  if (meta) meta->SetPenStyle(gdi::PenStyle::Solid);
  each([](const tables::THyoData& d) { return d.HatchCode % 10 != 0; },
       [&](int c, int r, int ec, int er) { tables::DrawCellHatching(slot, target, element, ti, c, r, ec, er); });

  tables::Caches.DxfPenAci = "7";
  tables::ResetBrushCache();
  tables::Caches.PenColorCache = tables::kUnsetPen;
  each([](const tables::THyoData& d) { return d.CellShape != 0; },
       [&](int c, int r, int ec, int er) { tables::DrawCellShape(slot, target, element, ti, c, r, ec, er); });

  // Overwritten so that the first cell sets its face and size on the canvas, whatever was cached
  // before.
  tables::TextAttributeCaches.fontCode = 999;
  tables::TextAttributeCaches.size = 254;
  DxfMetafileTextsBegin();
  {
    Measurer m(slot);
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) {
        const tables::THyoData& cell = t.Cell(c, r);
        if (cell.CellText.empty()) continue;
        // Grows right and down while the merge key stays equal and above 0: key 7 in columns 2 to
        // 4 gives lc 4 from c 2. Unlike the passes above, this does not test for the top-left
        // cell; any cell holding text is drawn.
        int lc = c, lr = r;
        while (lc + 1 < columns && t.Cell(lc, r).MergeKey > 0 && t.Cell(lc + 1, r).MergeKey == t.Cell(lc, r).MergeKey)
          ++lc;
        while (lr + 1 < rows && t.Cell(c, lr).MergeKey > 0 && t.Cell(c, lr + 1).MergeKey == t.Cell(c, lr).MergeKey)
          ++lr;
        if (target == 9) CellText(m, e, t, c, r, lc, lr);
        else if (meta) DxfMetafileCellText(*meta, slot, element, ti, c, r, lc, lr);
      }
  }

  // The Measurer is gone by now and has given the canvas its font back. The ruled lines are then
  // drawn for every cell, merged or not, with no extra columns or rows.
  tables::Caches.PenWidthCache = 255;
  tables::Caches.PenColorCache = tables::kUnsetPen;
  tables::Caches.DxfPenAci = "7";
  if (meta) {
    meta->SetPenStyle(gdi::PenStyle::Solid);
    meta->SetPenColor(0);
    meta->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) tables::DrawTableBorders(0, target, slot, element, ti, c, r, 0, 0);
}

}  // namespace dxfout
