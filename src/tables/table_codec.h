#pragma once
// The table block codec: the 36 lines that carry the cells of a table in
// the sheet file, the table undo files and the figure files. Lines 1-34 are
// run-length lines of the 34 non-string fields of THyoData in declaration
// order (value in a fixed width, then the repeat count in two digits);
// line 35 the displayed texts, line 36 the formulas, as comma text. Cells
// are visited row by row, columns 0 .. C-1 within a row.
#include <string>
#include <string_view>

#include "model/table_model.h"

namespace files {

constexpr int kTableFieldLines = 34;
constexpr int kTableCodecLines = 36;

// The last 2, 3 or 4 characters of n after prefixing "0", "00" or "000".
std::string ZeroPad2(long long n);
std::string ZeroPad3(long long n);
std::string ZeroPad4(long long n);

// Field line 1..34 of a table.
std::string EncodeCellField(int line, const tables::Table& table);
std::string EncodeCellTexts(const tables::Table& table);
std::string EncodeCellFormulas(const tables::Table& table);

// Decoders: field index = line number - 1. Each accepts only the indexes of
// its own value form and ignores any other. The table must already have its
// size. A run whose value or count is not a number, or a value outside the
// field's range, throws FormatError; cells decoded before it keep their
// new values. Runs beyond the last cell are ignored.
void DecodeCellFieldRuns(int field, tables::Table& table, std::string_view line);   // 2-digit lines
void DecodeCellFieldRuns3(int field, tables::Table& table, std::string_view line);  // 3-digit lines
void DecodeCellFieldRuns4(int field, tables::Table& table, std::string_view line);  // the merge key
void DecodeCellColorRuns(int field, tables::Table& table, std::string_view line);   // the colours
void DecodeCellTexts(tables::Table& table, std::string_view line);
void DecodeCellFormulas(tables::Table& table, std::string_view line);

// The 36 lines of a table, and the decoding of one of them (line 1..36) by
// the decoder of its form.
void EncodeTableLines(const tables::Table& table, std::string& out);  // each line ended by CR LF
void DecodeTableLine(int line, tables::Table& table, std::string_view text);

// The same on the table arrays, by table index (the table undo files and the
// figure files work on the arrays directly). An invalid index does nothing.
std::string EncodeCellField(int line, int tableIndex);
std::string EncodeCellTexts(int tableIndex);
std::string EncodeCellFormulas(int tableIndex);

}  // namespace files
