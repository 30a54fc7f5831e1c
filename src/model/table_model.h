#pragma once
// The table model: the cell record THyoData and the table arrays. A table
// element of the store (kind 3 with word 4 above 100000) names its table by
// index (word 5). The field order and widths of THyoData are part of the
// sheet file format (the table block codec writes them in this order).
#include <cstdint>
#include <string>
#include <vector>

namespace tables {

struct THyoData {
  uint8_t BorderLeft = 0, BorderTop = 0, BorderRight = 0, BorderBottom = 0;
  uint8_t BorderDiagDown = 0, BorderDiagUp = 0;
  uint8_t BorderLeftColor = 0, BorderTopColor = 0, BorderRightColor = 0, BorderBottomColor = 0;
  uint8_t BorderDiagDownColor = 0, BorderDiagUpColor = 0;
  uint16_t MergeKey = 0;
  int32_t PaintColor = 0;
  uint8_t CellShape = 0;
  int32_t CellShapeColor = 0;
  uint8_t HatchCode = 0;
  int32_t HatchColor = 0;
  uint8_t HAlign = 0, VAlign = 0;
  uint8_t FontSize = 0;
  uint16_t FontCode = 0;
  uint8_t FontColor = 0;
  uint8_t FontStyle = 0;
  int8_t TextAngle = 0;
  uint8_t TextControl = 0;
  uint8_t IndentAndSlant = 0;
  uint8_t DisplayFormat = 0;
  uint8_t CellShapeLineColor = 0;
  uint8_t CellShapeLine = 0;
  uint8_t Decimals = 0;
  uint8_t GradientCode = 0;
  uint8_t CellReserved1 = 0, CellReserved2 = 0;
  std::string CellText;     // line breaks CR LF
  std::string CellFormula;
  bool operator==(const THyoData&) const = default;
};

// Every field 0 except the font size 11 and the font code 96.
THyoData BlankCell();

// One table: (columns + 1) x (rows + 1) cells indexed [column][row] (the
// extra column and row exist but are not part of the table), columns + 1
// column edges and rows + 1 row edges in sheet units from the table's
// top-left corner.
struct Table {
  uint16_t RowCount = 0, ColumnCount = 0;
  std::vector<THyoData> Cells;  // column-major: column c, row r at c * (RowCount + 1) + r
  std::vector<int32_t> ColumnEdges, RowEdges;

  // Sizes the arrays for rows x columns; every cell becomes zero.
  void Resize(int rows, int columns);
  bool ValidCell(int column, int row) const {
    return column >= 0 && row >= 0 && column <= ColumnCount && row <= RowCount &&
           Cells.size() == static_cast<size_t>(ColumnCount + 1) * static_cast<size_t>(RowCount + 1);
  }
  // Throw std::out_of_range outside the arrays. Inline: the table passes
  // call them for every cell.
  THyoData& Cell(int column, int row) {
    if (!ValidCell(column, row)) OutOfRange();
    return Cells[static_cast<size_t>(column) * (RowCount + 1u) + static_cast<size_t>(row)];
  }
  const THyoData& Cell(int column, int row) const {
    if (!ValidCell(column, row)) OutOfRange();
    return Cells[static_cast<size_t>(column) * (RowCount + 1u) + static_cast<size_t>(row)];
  }
  [[noreturn]] static void OutOfRange();
  bool operator==(const Table&) const = default;
};

constexpr int kNoTable = 65535;  // word 5 of a table element without a table

// The table arrays of the program: one entry per table index; indexes are
// handed out by TakeTableIndex (table_indexes.h): those a sheet reset let go
// of first, else NextTableIndex, which grows. Index 65535 is reserved.
struct TableArrays {
  std::vector<Table> tables;
  bool Valid(int t) const { return t >= 0 && static_cast<size_t>(t) < tables.size(); }
  Table& At(int t);  // t must be Valid
  // Grows the arrays to t + 1 entries when needed and returns table t.
  Table& Ensure(int t);
};

inline TableArrays TableModel;

// The three pen widths (LineWidthIndex bytes) the table renderer uses; the
// sheet reader sets them from each table element's word 7.
struct TablePenWidths {
  uint8_t Thin = 0, Medium = 0, Thick = 0;
};
inline TablePenWidths TablePens;

}  // namespace tables
