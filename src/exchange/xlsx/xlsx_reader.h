#pragma once
// The reader of Excel workbooks (.xlsx): the zip container through libzip,
// the parts through QXmlStreamReader. A workbook is opened from its bytes
// (the kind is told by content, not by name), its sheet names listed, and
// one sheet read whole into an import model: the cells as table cells with
// their texts and formats, the column and row edges, the merged areas and
// what the table cannot take (charts, pictures, comments, shapes). Nothing
// here touches the document: the model is made off the GUI thread and the
// drop builds the table from it.
#include "model/table_model.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace xlsx {

// The container is refused whole before anything is inflated past these.
struct ZipCaps {
  int64_t members = 10000;
  int64_t memberBytes = int64_t{256} << 20;  // one part inflated
  int64_t totalBytes = int64_t{1} << 30;     // all parts read
  int64_t ratio = 1000;                      // inflated / stored, for parts over 1 MB
};

enum class BookError {
  None,
  OldXls,      // a compound file with a workbook stream
  Xlsb,        // a zip holding the binary workbook
  Encrypted,   // a compound file holding an encrypted package
  NotWorkbook, // neither zip nor compound file, or no workbook part
  Broken,      // a part is missing, damaged or not XML
  TooLarge,    // a zip cap
};

// The message of an error, in the words the user sees (CP932-free QString).
QString BookErrorMessage(BookError e);

struct LeftOut {
  int charts = 0, pictures = 0, comments = 0, shapes = 0;
  bool Any() const { return charts || pictures || comments || shapes; }
};

// One merged area, columns and rows from 0, inclusive.
struct MergeArea {
  int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
};

// The kind of a drawing shape, told by its preset geometry (not by name).
enum class ShapeClass {
  None,  // a geometry the import does not convert
  Rectangle, RoundedRectangle, Arc, Cube, Diamond, Parallelogram, Trapezoid, IsoscelesTriangle, RightTriangle,
  Can, RightArrow, LeftArrow, UpArrow, DownArrow, Oval, Line,
};

// Excel's shape types.
constexpr int kShapeAutoShape = 1, kShapeGroup = 6, kShapeLine = 9, kShapeTextBox = 17;

// One drawing shape as the sheet shows it: its box in points from the
// sheet's top-left corner (the unrotated box), rotation clockwise in
// degrees, colours 0x00BBGGRR.
struct SheetShape {
  int type = kShapeAutoShape;
  ShapeClass shapeClass = ShapeClass::None;
  double left = 0, top = 0, width = 0, height = 0;
  double rotation = 0;
  bool flipH = false, flipV = false;
  bool lineVisible = false, fillVisible = false;
  int32_t lineColor = 0, fillColor = 0;
  double lineWeight = 0.75;  // points
  int dashStyle = 1;         // 1 solid, 2 square dot ... 8 long dash dot
  // Arrowheads: style 1 none, 2 triangle, 3 open, 4 stealth, 5 diamond,
  // 6 oval; length and width 1 short/narrow, 2 medium, 3 long/wide.
  int beginArrow = 1, beginLength = 2, beginWidth = 2;
  int endArrow = 1, endLength = 2, endWidth = 2;
  // The shape's adjustments as its placement rule measures them: fractions
  // of the box (arrows: a the head's base, b the shaft's edge), for an arc
  // its angles in degrees counter-clockwise (a1 where it ends, a2 where it
  // starts), the box then being the arc's own bounding box.
  double adjust1 = 0, adjust2 = 0;
  // Text boxes: the text in CP932 (lines CR LF), its first run's font.
  std::string text;
  double fontSize = 11;
  int32_t fontColor = 0;
  std::string fontName;  // CP932
  bool bold = false, italic = false, vertical = false;
  // Groups: the items (a group inside a group is not read).
  std::vector<SheetShape> items;
};

struct SheetModel {
  // The last column and row holding a value or formula (from 1; 0 none).
  int lastColumn = 0, lastRow = 0;
  // The table: lastRow + extraRows rows, lastColumn + extraColumns columns;
  // cells and edges filled.
  tables::Table table;
  std::vector<MergeArea> merges;
  // The drawing shapes the table takes, in drawing order.
  std::vector<SheetShape> shapes;
  bool nestedGroups = false;  // a group inside a group was left out
  LeftOut leftOut;
};

// The most shapes (group items included) a sheet may bring, and the
// longest text of one text box; past them the sheet is refused (TooLarge).
constexpr int kMaxSheetShapes = 100000;
constexpr int kMaxShapeTextBytes = 1 << 20;

enum class SheetError {
  None,
  NoData,        // no cell holds a value or formula
  TooManyColumns,
  TooManyCells,  // the table limits
  Aborted,
  Broken,
  TooLarge,
};

// Progress of a sheet read (0..100) and its abort request, shared with the
// GUI thread.
struct ReadControl {
  std::atomic<int> percent{0};
  std::atomic<bool> abort{false};
  // What is being read: 0 the cells, 1 the merged areas, 2 the shapes
  // (whose percent starts again at 0).
  std::atomic<int> phase{0};
};

class Book {
 public:
  Book();
  ~Book();
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  BookError Open(QByteArray bytes, const ZipCaps& caps = {});
  const std::vector<QString>& SheetNames() const { return sheetNames_; }

  // Reads sheet `index` (from 0) into `out`.
  SheetError ReadSheet(int index, int extraColumns, int extraRows, SheetModel& out, ReadControl* control = nullptr);

  // Inflates every part and scans its XML without keeping anything: the
  // floor the sheet read is measured against. False on a broken part.
  bool ScanAllParts();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<QString> sheetNames_;
};

// A column width in Excel characters from a <col> width (which holds the
// cell padding of 5 pixels at a digit width of 7 pixels).
double ColumnCharacters(double fileWidth);

// Red, green and blue in 0..1 and the same colour as hue, saturation and
// lightness in 0..1: the colour rules of cell tints and shape colours
// change the lightness between the two.
void RgbToHsl(const double rgb[3], double& h, double& s, double& l);
void HslToRgb(double h, double s, double l, double rgb[3]);

// The cell text of a serial date, "yyyy/mm/dd"; empty when out of range.
std::string SerialDateText(double serial, bool date1904);

}  // namespace xlsx
