#pragma once
// The sheet corpus: sheets made from a seed, each element in a cell of its
// own on a layout grid, and what every output of the program shows of each
// element, read back by readers that are not the program's.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corpus {

// Sheet units per millimetre at a print ratio of 100 %.
constexpr double kUnitsPerMm = 120;
// The layout grid, in mm from the print range's corner: cells of kCell mm
// from (kGridLeft, kGridTop); a registration mark (a magenta square) at
// each end of the grid's diagonal locates the grid in every output.
constexpr double kGridLeft = 6, kGridTop = 6, kCell = 25, kMarkSize = 2;

// The line classes, by the units digit of an outline's line style.
// kBroken: not solid, for a line too short between its arrowheads to tell more.
enum LineClass { kSolid = 0, kDashed = 1, kDotted = 2, kDashDot = 3, kDashDotDot = 4, kBroken = 9, kNoClass = -1 };
const char* LineClassName(int c);

// One generated element and what it should show.
struct Item {
  int cell = 0;
  std::string family;     // the element family the rules table names: line, rect, text, table, ...
  std::string describe;   // its words, for a difference's line
  QRectF cellMm;          // its layout cell, mm from the grid's frame
  QRectF shapeMm;         // the shape's box before line widths
  bool visible = true;    // false: white on white, nothing to see
  int lineClass = kNoClass;
  bool measureLine = false;  // the class is read along the segment lineFrom-lineTo
  QPointF lineFrom, lineTo;
  double lineMm = 0.1;       // the pen's width
  std::optional<bool> filled;
  QPointF fillAt;            // where a fill shows, mm (the box's middle unless set)
  bool round = false;        // a circle or ellipse: its middle is read inside it
  std::string text;          // the characters a reader should find (UTF-8), spaces left out
  bool anyOrder = false;     // a reader may give them in any order (tables, turned texts)
  bool bold = false, italic = false;
  bool runOnly = false;      // a white text of which only its marked run shows: too little to weigh
  int angle = 0;
  // Printed only (the header and footer): the sheet window, the picture
  // and the DXF show nothing of it; the other outputs are compared with
  // the printer's page.
  bool printedOnly = false;
  // Where the sheet window draws its own marks in the item's cell (the
  // folded corner of the paper outline at the page's lower right), mm.
  QRectF screenMark;
};

struct Sheet {
  uint32_t seed = 0;
  int paper = 9, orientation = 1;
  int columns = 3, rows = 4;
  QPointF markTopLeft, markBottomRight;  // the marks' centres, mm
  std::vector<Item> items;
};

// Makes sheet `seed` in surface 1 (which must hold an empty sheet): its
// paper, its elements and tables.
Sheet Generate(uint32_t seed);
// A sheet in surface 1 with the marks of a grid of columns x rows and no
// elements yet, and elements put into its cells by hand.
Sheet Blank(int paper, int orientation, int columns, int rows);
void AddTurnedRectangle(Sheet& sheet, int cell, int lineStyle, int angle);
void AddText(Sheet& sheet, int cell, const std::string& cp932, int size, int angle);
// A text "prefix^C2^run^Z" (prefix UTF-8) in the whole-line layout or the
// fixed-pitch one, of style word `style` (10 bold, 100 italic) and colour
// `colour`, made smaller until it has the generator's room in its cell.
void AddMarkedText(Sheet& sheet, int cell, const std::string& prefix, const std::string& run, int size, int angle,
                   bool wholeLine, int style, int32_t colour);
// A word in header or footer slot 0..5, at the settings' character size
// `size` (700 by default).
void AddHeaderFooter(Sheet& sheet, int slot, const std::string& word, int size);

// What one output shows of one element.
struct Seen {
  double pxMm = 0;  // the output's pixel, mm (0 for drawing units)
  bool ink = false;
  QRectF boxMm;
  int lineClass = kNoClass;
  std::string runs;  // the runs read along the line, for the report
  std::optional<bool> filled;
  std::optional<std::string> text;
  std::optional<double> stroke;  // texts: the mean length of the ink's runs across, mm
  std::optional<double> slant;   // texts: the shear that stands the ink upright, x per y up
};

// A picture of the sheet (a window, a page, a rendered file): found by its
// marks; nullopt when they are not there.
struct Raster {
  QImage image;
  double pxPerMmX = 0, pxPerMmY = 0, pxAtX = 0, pxAtY = 0;  // mm -> px
  QPointF ToPx(QPointF mm) const { return {pxAtX + mm.x() * pxPerMmX, pxAtY + mm.y() * pxPerMmY}; }
  QPointF ToMm(QPointF px) const { return {(px.x() - pxAtX) / pxPerMmX, (px.y() - pxAtY) / pxPerMmY}; }
};
std::optional<Raster> Locate(const QImage& image, const Sheet& sheet);
std::vector<Seen> Read(const Raster& r, const Sheet& sheet);

// The words pdftotext -bbox finds on page 1 of a PDF, put into the items'
// cells (the raster made of the same file at `dpi` gives the mapping).
void AddPdfWords(const QString& pdf, const Raster& r, int dpi, const Sheet& sheet, std::vector<Seen>& seen);

// The entities ezdxf reads of a DXF, by cell: extents, line type, fill, text.
std::vector<Seen> ReadDxf(const std::string& entities, const Sheet& sheet, std::string* error);

// A difference between the screen (or what the generator wrote) and one
// output.
struct Difference {
  std::string output, family, property, line;
};
// `printed`: the printer's page, the reference of the printed-only items.
std::vector<Difference> Compare(const Sheet& sheet, const std::string& output, const std::vector<Seen>& screen,
                                const std::vector<Seen>& seen, bool vector,
                                const std::vector<Seen>* printed = nullptr);

// The table of recorded differences (tests/outputs_corpus/output_rules.txt):
// an output, an element family and a property whose difference is told as
// the entry's kind: "rule", what that output does on purpose; "reader",
// what the outside reader cannot show; "fault", a fault known and not yet
// mended. The entry that covers `d`, or null.
struct Rule {
  std::string kind, output, family, property, reason;
};
std::vector<Rule> ReadRules(const std::string& path, std::string* error);
const Rule* Covering(const std::vector<Rule>& rules, const Difference& d);

}  // namespace corpus
