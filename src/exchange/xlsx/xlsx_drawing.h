#pragma once
// The drawing part of a worksheet (xl/drawings/drawingN.xml): its anchored
// shapes read into SheetShapes, placed by the sheet's column widths and row
// heights. Pictures and charts are only counted.
#include "exchange/xlsx/xlsx_reader.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace xlsx {

// What the theme gives shapes that name no colour, width or font of their own.
struct DrawingTheme {
  // dk1 lt1 dk2 lt2 accent1..6 hlink folHlink, 0xRRGGBB.
  std::array<uint32_t, 12> colors{0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31,
                                  0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};
  std::array<double, 3> lineWidths{0.5, 1, 1.5};  // points, by style index 1..3
  QString minorLatin = QStringLiteral("Calibri"), minorEastAsian;
};

// Fills in what a theme part holds; keeps the defaults for what it lacks.
void ParseDrawingTheme(const QByteArray& xml, DrawingTheme& theme);

// Column widths and row heights in points, by index from 0.
struct SheetGrid {
  std::vector<double> columnPoints, rowPoints;  // as far as the sheet sets them
  double defaultColumnPoints = 48, defaultRowPoints = 15;
  // The distance in points from the sheet's left (top) edge to column
  // (row) `index`'s left (top) edge.
  double ColumnLeft(int64_t index) const;
  double RowTop(int64_t index) const;
  std::vector<double> columnStarts, rowStarts;  // prefix sums, made by Prepare
  void Prepare();
};

// Points of a column of file width w (the width in characters of a 7-pixel
// digit with the 5-pixel padding), as Excel measures it on screen.
double ColumnPoints(double fileWidth);

// Reads the drawing into out.shapes, out.nestedGroups and the counts of
// what is not converted: TooLarge past a cap, Aborted when asked to stop
// (looked at before each anchor).
SheetError ReadDrawing(const QByteArray& xml, const SheetGrid& grid, const DrawingTheme& theme, SheetModel& out,
                       ReadControl* control = nullptr);

}  // namespace xlsx
