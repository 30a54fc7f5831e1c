/*
 * Sizes tables and gives access to them by index: At refuses an index without an entry, while
 * Ensure creates the missing entries.
 */
#include "model/table_model.h"

#include <cassert>
#include <stdexcept>

namespace tables {

THyoData BlankCell() {
  THyoData c;
  c.FontSize = 11;
  c.FontCode = 96;
  return c;
}

void Table::Resize(int rows, int columns) {
  assert(rows >= 0 && rows <= 65535 && columns >= 0 && columns <= 65535);
  RowCount = static_cast<uint16_t>(rows);
  ColumnCount = static_cast<uint16_t>(columns);
  // For 3 rows and 2 columns this makes 3 x 4 = 12 cells, zeroed rather than set to BlankCell.
  Cells.assign(static_cast<size_t>(columns + 1) * static_cast<size_t>(rows + 1), THyoData{});
  ColumnEdges.assign(static_cast<size_t>(columns) + 1, 0);
  RowEdges.assign(static_cast<size_t>(rows) + 1, 0);
}

void Table::OutOfRange() { throw std::out_of_range("table cell"); }

Table& TableArrays::At(int t) {
  if (!Valid(t)) throw std::out_of_range("table index");
  return tables[static_cast<size_t>(t)];
}

Table& TableArrays::Ensure(int t) {
  if (t < 0 || t >= kNoTable) throw std::out_of_range("table index");
  // Growing may move the entries, so Table references taken earlier must not be used afterwards.
  if (static_cast<size_t>(t) >= tables.size()) tables.resize(static_cast<size_t>(t) + 1);
  return tables[static_cast<size_t>(t)];
}

}  // namespace tables
