/*
 * Answers questions about a table's cells without changing the table or keeping state between
 * calls. The merge searches scan one row or column for a key, and MergedExtentOf combines all four
 * into the size of an area. The naming, number and gap helpers work on their arguments alone.
 */
#include "tables/table_cells.h"

#include <algorithm>
#include <cstdlib>

namespace tables {

int FindFirstRowWithMergeKey(const Table& t, int column, uint16_t key) {
  for (int r = 0; r < t.RowCount; ++r)
    if (t.Cell(column, r).MergeKey == key) return r;
  return kNoMergeRow;
}

int FindLastRowWithMergeKey(const Table& t, int column, uint16_t key) {
  for (int r = t.RowCount - 1; r >= 0; --r)
    if (t.Cell(column, r).MergeKey == key) return r;
  // Row 0 is also a real match, so this result alone does not prove the key is present.
  return 0;
}

int FindFirstColumnWithMergeKey(const Table& t, int row, uint16_t key) {
  for (int c = 0; c < t.ColumnCount; ++c)
    if (t.Cell(c, row).MergeKey == key) return c;
  return kNoMergeRow;
}

int FindLastColumnWithMergeKey(const Table& t, int row, uint16_t key) {
  for (int c = t.ColumnCount - 1; c >= 0; --c)
    if (t.Cell(c, row).MergeKey == key) return c;
  return 0;
}

bool RowSpanHasMergedCell(const Table& t, int row, int first, int last) {
  // The bound takes in index ColumnCount because the storage holds one column and one row beyond
  // the table's size.
  for (int c = std::max(first, 0); c <= last && c <= t.ColumnCount; ++c)
    if (t.Cell(c, row).MergeKey != 0) return true;
  return false;
}

bool ColumnSpanHasMergedCell(const Table& t, int column, int first, int last) {
  for (int r = std::max(first, 0); r <= last && r <= t.RowCount; ++r)
    if (t.Cell(column, r).MergeKey != 0) return true;
  return false;
}

std::string ColumnLetters(int column) {
  if (column < 0) return {};
  if (column < 26) return std::string(1, static_cast<char>('A' + column));
  // Column 26 gives 1 and 0, so "AA"; column 701 gives 26 and 25, so "ZZ".
  return {static_cast<char>('A' - 1 + column / 26), static_cast<char>('A' + (column - 26) % 26)};
}

std::string CellReferenceName(int column, int row) { return ColumnLetters(column) + std::to_string(row + 1); }

MergeExtent MergedExtentOf(const Table& t, int column, int row) {
  MergeExtent m;
  const uint16_t key = t.Cell(column, row).MergeKey;
  if (key == 0) return m;
  // The cell itself carries the key, so all four searches succeed and the "none" results never
  // enter the subtraction.
  const int firstColumn = FindFirstColumnWithMergeKey(t, row, key);
  const int firstRow = FindFirstRowWithMergeKey(t, column, key);
  m.extraColumns = std::abs(FindLastColumnWithMergeKey(t, row, key) - firstColumn);
  m.extraRows = std::abs(FindLastRowWithMergeKey(t, column, key) - firstRow);
  m.anchor = column == firstColumn && row == firstRow;
  return m;
}

bool IsNumberText(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // At least one character after the sign; the mantissa's digits may all
  // be missing ("." and "E5" read as 0).
  const size_t body = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
    // An exponent mark needs a digit after it: "1E5" passes, "1E" and "1E+" do not.
    if (exp == 0) return false;
  }
  // Blanks or a sign alone fail the first test, a trailing blank the second.
  return i > body && i == s.size();
}

TextGaps TableTextGaps(int32_t word6) {
  auto gap = [](int digit) { return digit == 1 ? 20 : digit == 2 ? 100 : 50; };
  // For 21000 the thousands digit 1 gives x = 20 and the ten-thousands digit 2 gives y = 100.
  return {gap(word6 % 10000 / 1000), gap(word6 % 100000 / 10000)};
}

}  // namespace tables
