// The sheets of the corpus: from a seed, a paper of the paper list and an
// element of a drawn-at-random kind and attributes in every cell of a grid
// (a Block Mode part among them), and words in the header and footer.
#include "outputs_corpus/corpus.h"

#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "tables/table_cells.h"
#include "text/free_text.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace corpus {

const char* LineClassName(int c) {
  switch (c) {
    case kSolid: return "solid";
    case kDashed: return "dashed";
    case kDotted: return "dotted";
    case kDashDot: return "dash-dot";
    case kDashDotDot: return "dash-dot-dot";
    case kBroken: return "broken";
    default: return "none";
  }
}

namespace {

using freedata::FreeDataElement;

struct Colour {
  int32_t value;  // COLORREF (0x00BBGGRR)
  const char* name;
};
// White among them; no magenta, which the marks are.
constexpr Colour kColours[] = {{0x000000, "black"}, {0x0000FF, "red"},      {0xFF0000, "blue"},
                               {0x008000, "green"}, {0x808000, "teal"},     {0x0080FF, "orange"},
                               {0x404040, "grey"},  {0xFFFFFF, "white"}};

class Maker {
 public:
  explicit Maker(uint32_t seed) : rng_(seed) {}
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  const Colour& AnyColour() { return kColours[Pick(static_cast<int>(std::size(kColours)))]; }

 private:
  std::mt19937 rng_;
};

int U(double mm) { return static_cast<int>(std::lround(mm * kUnitsPerMm)); }

FreeDataElement& Append() {
  freedata::Store& st = freedata::FreeDataStore;
  FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Layer = 1;
  return e;
}

// Origin of the sheet: the print range's corner.
int Ox() { return freedata::FreeDataStore.At(1, 0).X1; }
int Oy() { return freedata::FreeDataStore.At(1, 0).Y1; }

void Mark(QPointF centre) {
  FreeDataElement& e = Append();
  e.Kind = 103;
  e.X1 = Ox() + U(centre.x() - kMarkSize / 2), e.Y1 = Oy() + U(centre.y() - kMarkSize / 2);
  e.X2 = Ox() + U(centre.x() + kMarkSize / 2), e.Y2 = Oy() + U(centre.y() + kMarkSize / 2);
  e.Param1 = 0xFF00FF, e.Color = 0xFF00FF, e.WidthIndex = 1;
}

std::string Describe(const char* what, const Colour& c, int style, int width) {
  return std::string(what) + " " + c.name + " " + LineClassName(style % 10) + " w" + std::to_string(width);
}

// The outline families: their box in the cell (mm), pen and class.
void Outline(Maker& m, Item& it, FreeDataElement& e, const QRectF& box) {
  const Colour& c = m.AnyColour();
  const int style = m.Pick(5);
  const int width = style ? m.Between(1, 8) : m.Between(1, 30);
  e.Color = c.value, e.LineStyle = style, e.WidthIndex = static_cast<int8_t>(width);
  e.X1 = Ox() + U(box.left()), e.Y1 = Oy() + U(box.top()), e.X2 = Ox() + U(box.right()), e.Y2 = Oy() + U(box.bottom());
  it.shapeMm = box;
  it.visible = c.value != 0xFFFFFF;
  it.lineClass = style;
  it.lineMm = width * 0.05;
  it.describe = Describe(it.family.c_str(), c, style, width);
}

// A box inside the cell, at least half of it across.
QRectF BoxIn(Maker& m, const QRectF& cell) {
  const double w = m.Between(10, 17), h = m.Between(6, 17);
  return {cell.center().x() - w / 2, cell.center().y() - h / 2, w, h};
}

void Line(Maker& m, Item& it, bool arrow) {
  FreeDataElement& e = Append();
  const QRectF cell = it.cellMm;
  const double c = cell.center().x(), r = cell.center().y(), half = 8;
  QPointF a, b;
  switch (m.Pick(3)) {
    case 0: a = {c - half, r}, b = {c + half, r}; break;
    case 1: a = {c, r - half}, b = {c, r + half}; break;
    default: {
      const double t = m.Between(10, 80) * 3.14159265358979 / 180 * (m.Chance(0.5) ? 1 : -1);
      a = {c - half * std::cos(t), r - half * std::sin(t)}, b = {c + half * std::cos(t), r + half * std::sin(t)};
    }
  }
  it.family = arrow ? "arrow" : "line";
  Outline(m, it, e, QRectF(a, b).normalized());
  e.Kind = arrow ? 82 : 2;
  e.X1 = Ox() + U(a.x()), e.Y1 = Oy() + U(a.y()), e.X2 = Ox() + U(b.x()), e.Y2 = Oy() + U(b.y());
  if (arrow) {
    e.Param1 = m.Between(1, 3), e.Param2 = m.Pick(3), e.Param3 = U(m.Between(2, 4)), e.Param4 = m.Between(15, 30);
    it.describe += " arrow " + std::to_string(e.Param1) + "/" + std::to_string(e.Param2);
  }
  it.measureLine = true;
  it.lineFrom = a, it.lineTo = b;
}

void Shape(Maker& m, Item& it) {
  const QRectF box = BoxIn(m, it.cellMm);
  FreeDataElement& e = Append();
  static constexpr struct {
    int kind;
    const char* family;
  } kinds[] = {{3, "rect"}, {4, "roundrect"}, {10, "circle"}, {20, "ellipse"}, {63, "rotated-rect"}, {27, "rotated-ellipse"},
               {43, "triangle"}};
  const auto& k = kinds[m.Pick(static_cast<int>(std::size(kinds)))];
  it.family = k.family;
  QRectF b = box;
  if (k.kind == 10) b.setHeight(b.width() > b.height() ? b.height() : b.width()), b.setWidth(b.height());
  if (k.kind == 63 || k.kind == 27) b = QRectF(b.center().x() - 6, b.center().y() - 3, 12, 6);
  Outline(m, it, e, b);
  e.Kind = static_cast<uint8_t>(k.kind);
  if (k.kind == 4) e.Param1 = e.Param2 = U(m.Between(1, 3));
  if (k.kind == 63 || k.kind == 27) {
    e.Param5 = m.Between(-80, 80);
    it.describe += " turned " + std::to_string(e.Param5);
    // The turned shape's box, as far as it reaches.
    const double t = e.Param5 * 3.14159265358979 / 180, w = b.width() / 2, h = b.height() / 2;
    const double c = std::cos(t), sn = std::sin(t);
    const bool ellipse = k.kind == 27;
    const double rx = ellipse ? std::hypot(w * c, h * sn) : std::abs(w * c) + std::abs(h * sn);
    const double ry = ellipse ? std::hypot(w * sn, h * c) : std::abs(w * sn) + std::abs(h * c);
    it.shapeMm = QRectF(b.center().x() - rx, b.center().y() - ry, 2 * rx, 2 * ry);
  }
  if (k.kind == 43) {
    // Lower-left, apex, lower-right; mirrored: the apex over one end.
    const bool mirrored = m.Chance(0.5);
    e.X1 = Ox() + U(b.left()), e.Y1 = Oy() + U(b.bottom());
    e.X2 = Ox() + U(mirrored ? b.right() : b.left()), e.Y2 = Oy() + U(b.top());
    e.Param1 = Ox() + U(b.right()), e.Param2 = Oy() + U(b.bottom());
    if (mirrored) it.describe += " mirrored";
    // Inside, away from the slope.
    it.fillAt = QPointF(mirrored ? (b.left() + 2 * b.right()) / 3 : (2 * b.left() + b.right()) / 3,
                        (b.top() + 2 * b.bottom()) / 3);
  }
  it.filled = it.visible ? std::optional<bool>(false) : std::nullopt;
}

void Filled(Maker& m, Item& it) {
  QRectF box = BoxIn(m, it.cellMm);
  FreeDataElement& e = Append();
  static constexpr int kinds[] = {103, 110, 120, 153, 155, 152};
  const int kind = kinds[m.Pick(static_cast<int>(std::size(kinds)))];
  if (kind == 110 || kind == 155) box.setWidth(std::min(box.width(), box.height())), box.setHeight(box.width());
  const bool hatched = kind >= 152;
  it.family = hatched ? "hatched" : "filled";
  Outline(m, it, e, box);
  it.describe += " kind " + std::to_string(kind);
  e.Kind = static_cast<uint8_t>(kind);
  e.LineStyle = 0;
  it.lineClass = kSolid;
  const Colour& fill = m.AnyColour();
  if (hatched) {
    // Rotation, outline flag, line width, spacing, pattern.
    const int pattern = m.Between(1, 6), spacing = m.Between(20, 60);
    e.Param3 = 1000000 + 1 * 10000 + spacing * 100 + pattern;
    e.LineStyle = m.Chance(0.5) ? 20000000 : fill.value;
    it.describe += " hatch " + std::to_string(pattern) + " spacing " + std::to_string(spacing) +
                   (e.LineStyle == 20000000 ? " no ground" : std::string(" ground ") + fill.name);
    it.filled = it.visible || e.LineStyle != 20000000 ? std::optional<bool>(true) : std::nullopt;
    it.round = kind != 153;
    // Without a ground that shows (none, or white) the middle holds the
    // pattern's ink alone. The solid pattern fills in the ground colour:
    // the shape is its outline alone. Pattern 6's dots stand too far apart
    // to tell a hatch there; the checkerboard's cells and the lines, a
    // spacing apart (a tenth of a millimetre a unit), may all miss it when
    // the spacing comes near the middle's size (0.7 of the shape's): on
    // the sheet they start at the shape's edge, in the PDF at the page's.
    const bool bare = e.LineStyle == 20000000 || fill.value == 0xFFFFFF;
    if (pattern == 1 && bare && it.filled) it.filled = false;
    const double pitch = spacing / 10.0, reach = 0.65 * std::min(box.width(), box.height());
    if (bare && (pattern == 6 || (pattern >= 2 && pattern <= 5 && pitch >= reach))) it.filled.reset();
    if (!it.visible && e.LineStyle != 20000000) it.visible = fill.value != 0xFFFFFF;
    if (!it.visible) it.filled.reset();
  } else {
    if (kind == 103) e.Param1 = fill.value;
    else e.Param3 = fill.value;
    it.describe += " fill " + std::string(fill.name);
    const bool seen = fill.value != 0xFFFFFF;
    it.visible = it.visible || seen;
    it.filled = it.visible ? std::optional<bool>(seen) : std::nullopt;
  }
}

// The characters of a text, as written and as a reader should find them.
struct Words {
  std::string written, read;
};
Words AnyWords(Maker& m, bool markup) {
  static constexpr const char* plain[] = {"HAWK", "Tx12", "MOTOR", "AbCd", "PLC"};
  static constexpr const char* wide[] = {"日本", "電源", "制御盤"};
  Words w;
  std::string a = plain[m.Pick(static_cast<int>(std::size(plain)))];
  w.written = a, w.read = a;
  if (m.Chance(0.35)) {
    const std::string j = wide[m.Pick(static_cast<int>(std::size(wide)))];
    w.written += sjis::FromUtf8(j), w.read += j;
  }
  if (markup) {
    w.written += "^C2^RR^", w.read += "RR";
  }
  if (m.Chance(0.3)) {
    static constexpr const char* controls[] = {"\t", "\x01", "\x1f"};
    w.written += controls[m.Pick(3)];
  }
  w.written += "Z", w.read += "Z";
  return w;
}

// Text element i of surface 1, written 8 mm below its cell's top, made
// smaller a point at a time (down to 5) until it stays inside the cell
// with the generator's room (turned, it reaches up; a tenth of its length
// spare, as a reader's font may set it that much longer).
void ShrinkIntoCell(int i, const QRectF& cellMm, int angle, int& size) {
  freedata::Store& st = freedata::FreeDataStore;
  const auto fits = [&] {
    const FreeDataElement& t = st.At(1, i);
    const double reach = (t.X2 - t.X1) / kUnitsPerMm * std::sin(angle * 3.14159265358979 / 180);
    const double spare = 1.5 + (t.X2 - t.X1) / kUnitsPerMm / 10;
    return t.X2 <= Ox() + U(cellMm.right() - spare) && t.Y2 <= Oy() + U(cellMm.bottom() - 1.5) &&
           (cellMm.top() + 8 - reach) >= cellMm.top() + 1.5;
  };
  while (!fits() && size > 5) {
    st.At(1, i).Param3 = text::SizeWordOf(--size);
    text::MeasureFreeText(1, i);
  }
}

void Text(Maker& m, Item& it) {
  const Colour& c = m.AnyColour();
  const bool markup = m.Chance(0.2);
  const Words w = AnyWords(m, markup);
  freedata::Texts& tt = freedata::TextTable;
  const int slot = ++tt.UsedCount[1];
  tt.At(slot, 1) = w.written;
  tt.Used(slot, 1) = 1;
  freedata::Store& st = freedata::FreeDataStore;
  const int i = st.ElementCount[1];
  FreeDataElement& e = Append();
  int size = m.Between(8, 14);
  e.Kind = 51;
  e.X1 = Ox() + U(it.cellMm.left() + 2), e.Y1 = Oy() + U(it.cellMm.top() + 8);
  e.Param1 = slot, e.Param2 = 96, e.Param3 = text::SizeWordOf(size), e.Param4 = m.Chance(0.5) ? 2 : 102;
  it.bold = m.Chance(0.4), it.italic = m.Chance(0.4);
  it.angle = m.Chance(0.2) ? m.Between(10, 40) : 0;
  e.Param5 = (it.bold ? 10 : 0) + (it.italic ? 100 : 0);
  e.LineStyle = it.angle;
  e.Color = c.value;
  text::MeasureFreeText(1, i);
  ShrinkIntoCell(i, it.cellMm, it.angle, size);
  // The family tells the turned and the marked texts apart.
  it.family = std::string("text") + (it.angle ? "-turned" : "") + (markup ? "-markup" : "");
  // A marked run has a colour of its own.
  it.visible = c.value != 0xFFFFFF || markup;
  it.runOnly = c.value == 0xFFFFFF;
  it.text = w.read;
  it.anyOrder = it.angle != 0;
  it.describe = std::string("text \"") + w.read + "\" " + c.name + " " + std::to_string(size) + "pt" +
                (it.bold ? " bold" : "") + (it.italic ? " italic" : "") +
                (it.angle ? " turned " + std::to_string(it.angle) : "") + (markup ? " markup" : "") +
                (w.written.find_first_of("\t\x01\x1f") != std::string::npos ? " control" : "");
  const FreeDataElement& done = st.At(1, i);
  it.shapeMm = QRectF(QPointF((done.X1 - Ox()) / kUnitsPerMm, (done.Y1 - Oy()) / kUnitsPerMm),
                      QPointF((done.X2 - Ox()) / kUnitsPerMm, (done.Y2 - Oy()) / kUnitsPerMm))
                   .normalized();
}

void Table(Maker& m, Item& it) {
  const int columns = m.Between(2, 3), rows = m.Between(2, 3);
  const double cw = 18.0 / columns, rh = 16.0 / rows;
  const int index = tables::Tables.NextTableIndex++;
  tables::Table& t = tables::TableModel.Ensure(index);
  t.Resize(rows, columns);
  for (int c = 0; c <= columns; ++c) t.ColumnEdges[static_cast<size_t>(c)] = U(c * cw);
  for (int r = 0; r <= rows; ++r) t.RowEdges[static_cast<size_t>(r)] = U(r * rh);
  const bool merge = m.Chance(0.5);
  std::string read, borders;
  bool painted = false;
  for (int c = 0; c <= columns; ++c)
    for (int r = 0; r <= rows; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell = tables::BlankCell();
      if (c == columns || r == rows) continue;
      for (uint8_t* b : {&cell.BorderLeft, &cell.BorderTop, &cell.BorderRight, &cell.BorderBottom}) {
        *b = static_cast<uint8_t>(m.Between(0, 13));
        borders += std::to_string(*b) + ".";
      }
      if (m.Chance(0.15)) cell.BorderDiagDown = static_cast<uint8_t>(m.Between(1, 13));
      cell.BorderLeftColor = cell.BorderTopColor = static_cast<uint8_t>(m.Pick(8));
      if (m.Chance(0.3)) cell.PaintColor = 0x80C0FF, painted = true;
      if (m.Chance(0.15)) cell.HatchCode = static_cast<uint8_t>(m.Between(1, 6)), cell.HatchColor = 0;
      if (m.Chance(0.1)) cell.CellShape = static_cast<uint8_t>(m.Between(1, 3)), cell.CellShapeColor = 0x008000;
      cell.FontSize = static_cast<uint8_t>(m.Between(6, 9));
      cell.HAlign = static_cast<uint8_t>(m.Pick(3));
      cell.VAlign = 1;
      cell.FontStyle = static_cast<uint8_t>(m.Pick(4));
      if (merge && r == 0 && c < 2) cell.MergeKey = 1;
      if (merge && r == 0 && c == 1) continue;  // the merged area's text is its first cell's
      const std::string s = std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
      cell.CellText = s;
      read += s;
    }
  FreeDataElement& e = Append();
  e.Kind = 3;
  const QRectF box(it.cellMm.left() + 3.5, it.cellMm.top() + 4.5, 18, 16);
  e.X1 = Ox() + U(box.left()), e.Y1 = Oy() + U(box.top()), e.X2 = e.X1 + U(18), e.Y2 = e.Y1 + U(16);
  e.Param1 = rows * 100000 + columns, e.Param2 = index, e.Param4 = 80301, e.WidthIndex = 1;
  it.family = "table";
  it.shapeMm = box;
  it.text = read;
  it.anyOrder = true;
  it.lineMm = 0.3;
  it.describe = "table " + std::to_string(columns) + "x" + std::to_string(rows) + (merge ? " merged" : "") +
                (painted ? " painted" : "") + " borders " + borders;
}


// Block Mode parts of every group of the parts library, each in a block
// cell of level 0 that lies inside the layout cell, with the letters its
// drawing writes, and now and then a rating label in the block text's last
// line of that block.
void Part(Maker& m, Item& it) {
  static constexpr struct {
    int number;
    const char* letters;
    char group;
  } parts[] = {{221, "M", 'A'},   {704, "P", 'A'},    {895, "Hz", 'B'}, {902, "W", 'B'},   {903, "PF", 'B'},
               {1609, "M", 'C'},  {1613, "RC", 'C'},  {1614, "T", 'C'}, {2540, "SSR", 'D'}, {2649, "V", 'D'},
               {3761, "0", 'E'},  {3763, "2", 'E'},   {4028, "M", 'F'}, {4202, "M", 'F'},  {4873, "N", 'G'},
               {5602, "", 'H'},   {5605, "", 'H'},    {5610, "", 'H'}};
  static constexpr const char* labels[] = {"100A", "3P", "50AF", "2.2kW", "MC1", "30mA"};
  const auto& p = parts[m.Pick(static_cast<int>(std::size(parts)))];
  // The first block whose left and top edges lie 3 mm or more inside the
  // cell: a block is 10 mm, the cell 25 mm.
  const int column = static_cast<int>(std::ceil((Ox() + U(it.cellMm.left() + 3)) / 1200.0));
  const int row = static_cast<int>(std::ceil((Oy() + U(it.cellMm.top() + 3)) / 1200.0));
  block::BlockCell& cell = block::BlockGrid().Cell(1, 0, column, row);
  cell.Part = static_cast<uint16_t>(p.number);
  cell.OrientationCode = static_cast<uint8_t>(p.letters[0] ? 0 : m.Pick(4));
  cell.OffsetCode = 0;
  it.family = "part";
  it.shapeMm = QRectF((column * 1200 - Ox()) / kUnitsPerMm, (row * 1200 - Oy()) / kUnitsPerMm, 10, 10);
  it.text = p.letters;
  it.anyOrder = true;
  it.describe = "part " + std::to_string(p.number) + " group " + p.group + " turned " +
                std::to_string(cell.OrientationCode);
  if (m.Chance(0.5)) {
    const std::string label = labels[m.Pick(static_cast<int>(std::size(labels)))];
    block::CellText& t = block::BlockGrid().Text(1, column, row);
    t.fill(' ');
    std::copy(label.begin(), label.end(), t.begin() + 10);
    it.family = "part-labelled";
    it.text += label;
    it.describe += " label \"" + label + "\"";
  }
}

// A header (slots 0 to 2) or footer (3 to 5) slot's word as an item of
// the band between the page's edges (`wide` x `high` mm) and the grid.
// The left slots begin with blanks that keep their words off the
// registration mark in the page's top left corner.
void HeaderFooterSlot(Sheet& s, int slot, const std::string& w, double wide, double high) {
  sheets::HeaderFooterData& hf = sheets::Doc(1).HeaderFooter;
  const double h = hf.Size * 0.005;  // the character height, mm
  const double gridBottom = kGridTop + s.rows * kCell;
  hf.Text[static_cast<size_t>(slot)] = (slot % 3 == 0 ? "    " : "") + w;
  Item it;
  it.cell = static_cast<int>(s.items.size());
  it.family = slot < 3 ? "text-header" : "text-footer";
  // The PDF exports write a paper they have no size of on an A4 page.
  const int paper = sheets::Doc(1).PaperCode;
  if (paper != 1 && paper != 8 && paper != 9 && paper != 12 && paper != 13) it.family += "-pdf-a4";
  it.printedOnly = true;
  it.text = w;
  it.bold = hf.Bold == 1, it.italic = hf.Italic == 1;
  // A third of the page's width; read from 0.6 mm inside the page's edges
  // (the cell's 0.8 mm in less 0.2 mm), off the paper outline of the
  // sheet window and the print view.
  const double left = slot % 3 * wide / 3 - (slot % 3 == 0 ? 0.2 : 0);
  const double right = (slot % 3 + 1) * wide / 3 + (slot % 3 == 2 ? 0.2 : 0);
  it.cellMm = slot < 3 ? QRectF(QPointF(left, -0.2), QPointF(right, kGridTop))
                       : QRectF(QPointF(left, std::max(gridBottom + 0.5, high - h - 1.5)), QPointF(right, high + 0.2));
  // The outline's folded corner: 15 by 11 pixels of the sheet window.
  if (slot == 5) it.screenMark = QRectF(QPointF(wide - 2.5, high - 2), QPointF(wide + 0.5, high + 0.5));
  it.describe = std::string(slot < 3 ? "header " : "footer ") + std::to_string(slot) + " \"" + w + "\" size " +
                std::to_string(hf.Size) + (it.bold ? " bold" : "") + (it.italic ? " italic" : "");
  s.items.push_back(std::move(it));
}

// The header and footer: a word in some of the six slots, in one font of
// the sheet (bold, italic, both or neither).
void HeaderFooter(Maker& m, Sheet& s, double wide, double high) {
  static constexpr const char* words[] = {"SHEET", "Rev3", "KORVAL", "PLAN", "Ab12"};
  sheets::HeaderFooterData& hf = sheets::Doc(1).HeaderFooter;
  hf.Size = m.Between(5, 8) * 100;
  hf.Bold = m.Chance(0.4) ? 1 : 0, hf.Italic = m.Chance(0.4) ? 1 : 0;
  hf.Color = m.Chance(0.7) ? 0 : 0xFF0000;
  // No footer where the grid's lower mark comes near the page's bottom.
  const bool footer = s.markBottomRight.y() + kMarkSize / 2 + 1 < high - hf.Size * 0.005;
  for (int slot = 0; slot < 6; ++slot) {
    if (slot >= 3 && !footer) continue;
    if (!m.Chance(0.5)) continue;
    HeaderFooterSlot(s, slot, words[m.Pick(static_cast<int>(std::size(words)))], wide, high);
  }
}

}  // namespace

namespace {

QRectF CellOf(const Sheet& s, int k) {
  return {kGridLeft + (k % s.columns) * kCell, kGridTop + (k / s.columns) * kCell, kCell, kCell};
}

}  // namespace

Sheet Blank(int paper, int orientation, int columns, int rows) {
  Sheet s;
  s.paper = paper;
  s.orientation = orientation;
  s.columns = columns, s.rows = rows;
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.PaperCode = s.paper, d.Orientation = s.orientation, d.PrintRatio = 100;
  plat::PageSizeFor(d.PaperCode, d.Orientation, d.PageWidth, d.PageHeight);
  // An empty sheet whose print range is the paper's page.
  sheets::ResetSheetState(1);
  d.LayerVisible.fill(1);
  // The print range a block across and four down from the sheet's corner,
  // where the sheet window shows it below the Block Mode tool panels that
  // stand over its top (the block grid starts at the sheet's corner).
  freedata::FreeDataElement& frame = freedata::FreeDataStore.At(1, 0);
  frame.X1 += 1200, frame.X2 += 1200, frame.Y1 += 4800, frame.Y2 += 4800;
  s.markTopLeft = {kGridLeft - 3, kGridTop - 3};
  s.markBottomRight = {kGridLeft + s.columns * kCell + 3, kGridTop + s.rows * kCell + 3};
  Mark(s.markTopLeft);
  Mark(s.markBottomRight);
  return s;
}

namespace {

// The printable page: the paper less the printers' quarter inch each side.
struct PageMm {
  double wide, high;
};
PageMm PrintablePage(int paper, int orientation) {
  const plat::PaperInfo* p = plat::FindPaper(paper);
  const double w = (orientation == 2 ? p->heightTenthMm : p->widthTenthMm) / 10.0 - 2 * 25.4 / 4;
  const double h = (orientation == 2 ? p->widthTenthMm : p->heightTenthMm) / 10.0 - 2 * 25.4 / 4;
  return {w, h};
}

}  // namespace

void AddHeaderFooter(Sheet& sheet, int slot, const std::string& word, int size) {
  sheets::Doc(1).HeaderFooter.Size = size;
  const PageMm page = PrintablePage(sheet.paper, sheet.orientation);
  HeaderFooterSlot(sheet, slot, word, page.wide, page.high);
}

Sheet Generate(uint32_t seed) {
  Maker m(seed);
  const std::vector<plat::PaperInfo>& papers = plat::KnownPapers();
  const plat::PaperInfo& p = papers[static_cast<size_t>(m.Pick(static_cast<int>(papers.size())))];
  const int orientation = m.Chance(0.3) ? 2 : 1;
  // The grid within the paper less its borders (a quarter inch each side)
  // and the marks, at most 4 x 5 cells.
  const double wide = (orientation == 2 ? p.heightTenthMm : p.widthTenthMm) / 10.0 - 13;
  const double high = (orientation == 2 ? p.widthTenthMm : p.heightTenthMm) / 10.0 - 13;
  Sheet s = Blank(p.number, orientation, std::clamp(static_cast<int>((wide - 2 * kGridLeft) / kCell), 1, 4),
                  std::clamp(static_cast<int>((high - 2 * kGridTop) / kCell), 1, 5));
  s.seed = seed;
  for (int k = 0; k < s.columns * s.rows; ++k) {
    Item it;
    it.cell = k;
    it.cellMm = CellOf(s, k);
    switch (m.Pick(10)) {
      case 0: Line(m, it, false); break;
      case 1: Line(m, it, false); break;
      case 2: Line(m, it, true); break;
      case 3: Shape(m, it); break;
      case 4: Shape(m, it); break;
      case 5: Filled(m, it); break;
      case 6: Text(m, it); break;
      case 7: Text(m, it); break;
      case 8: Part(m, it); break;
      default: Table(m, it); break;
    }
    s.items.push_back(std::move(it));
  }
  const PageMm page = PrintablePage(p.number, orientation);
  HeaderFooter(m, s, page.wide, page.high);
  return s;
}

void AddTurnedRectangle(Sheet& sheet, int cell, int lineStyle, int angle) {
  Item it;
  it.cell = cell;
  it.cellMm = CellOf(sheet, cell);
  it.family = "rotated-rect";
  const QRectF b(it.cellMm.center().x() - 7, it.cellMm.center().y() - 4, 14, 8);
  FreeDataElement& e = Append();
  e.Kind = 63;
  e.X1 = Ox() + U(b.left()), e.Y1 = Oy() + U(b.top()), e.X2 = Ox() + U(b.right()), e.Y2 = Oy() + U(b.bottom());
  e.LineStyle = lineStyle, e.WidthIndex = 4, e.Param5 = angle;
  it.shapeMm = b;
  it.lineClass = lineStyle;
  sheet.items.push_back(it);
}

void AddText(Sheet& sheet, int cell, const std::string& cp932, int size, int angle) {
  Item it;
  it.cell = cell;
  it.cellMm = CellOf(sheet, cell);
  it.family = "text";
  it.angle = angle;
  freedata::Texts& tt = freedata::TextTable;
  const int slot = ++tt.UsedCount[1];
  tt.At(slot, 1) = cp932;
  tt.Used(slot, 1) = 1;
  const int i = freedata::FreeDataStore.ElementCount[1];
  FreeDataElement& e = Append();
  e.Kind = 51;
  e.X1 = Ox() + U(it.cellMm.left() + 2), e.Y1 = Oy() + U(it.cellMm.top() + 12);
  e.Param1 = slot, e.Param2 = 96, e.Param3 = text::SizeWordOf(size), e.Param4 = 2, e.LineStyle = angle;
  text::MeasureFreeText(1, i);
  it.text = cp932;
  sheet.items.push_back(it);
}

void AddMarkedText(Sheet& sheet, int cell, const std::string& prefix, const std::string& run, int size, int angle,
                   bool wholeLine, int style, int32_t colour) {
  Item it;
  it.cell = cell;
  it.cellMm = CellOf(sheet, cell);
  it.family = std::string("text") + (angle ? "-turned" : "") + "-markup";
  it.angle = angle;
  it.anyOrder = angle != 0;
  it.bold = style % 100 / 10 == 1, it.italic = style % 1000 / 100 != 0;
  it.runOnly = colour == 0xFFFFFF;
  freedata::Texts& tt = freedata::TextTable;
  const int slot = ++tt.UsedCount[1];
  tt.At(slot, 1) = sjis::FromUtf8(prefix) + "^C2^" + run + "^Z";
  tt.Used(slot, 1) = 1;
  freedata::Store& st = freedata::FreeDataStore;
  const int i = st.ElementCount[1];
  FreeDataElement& e = Append();
  e.Kind = 51;
  e.X1 = Ox() + U(it.cellMm.left() + 2), e.Y1 = Oy() + U(it.cellMm.top() + 8);
  e.Param1 = slot, e.Param2 = 96, e.Param3 = text::SizeWordOf(size), e.Param4 = wholeLine ? 102 : 2;
  e.Param5 = style, e.LineStyle = angle, e.Color = colour;
  text::MeasureFreeText(1, i);
  ShrinkIntoCell(i, it.cellMm, angle, size);
  it.text = prefix + run + "Z";
  it.describe = "text \"" + it.text + "\" " + std::to_string(size) + "pt" + (wholeLine ? " whole line" : "") +
                (it.bold ? " bold" : "") + (it.italic ? " italic" : "") + (it.runOnly ? " white" : "") +
                " turned " + std::to_string(angle) + " markup";
  const FreeDataElement& done = st.At(1, i);
  it.shapeMm = QRectF(QPointF((done.X1 - Ox()) / kUnitsPerMm, (done.Y1 - Oy()) / kUnitsPerMm),
                      QPointF((done.X2 - Ox()) / kUnitsPerMm, (done.Y2 - Oy()) / kUnitsPerMm))
                   .normalized();
  sheet.items.push_back(it);
}

}  // namespace corpus
