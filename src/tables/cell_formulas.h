#pragma once
// Cell formulas: a formula (stored without its leading "=") is the text of
// an expression over cell references, SUM lists, the constant PAI and a
// fixed set of functions. References are expanded into the text first (the
// referenced cell's shown text, else its own formula, else 0), then the
// expression is evaluated by our own interpreter; nothing of a file's text is
// ever run as code. Any failure gives the text "ERROR": a syntax error, an
// unknown name, division by zero, a domain error (LOG of 0, SQR of -1 ...),
// an overflow, a reference outside the table, SUM without "(", more than ten
// reference passes, text past kMaxFormulaText or nesting past
// kMaxFormulaNesting. Formulas are CP932 text; a two-byte character is
// stepped over whole.
//
// Expression syntax: numbers (1, 2.5, .5, 1e3 when the e is lower case),
// strings in double quotes ("" for a quote), parentheses, the operators
// ^ (left to right, above negation), unary - and +, * /, \ (integer
// division), + -, & (joining texts), = <> < > <= >= (True or False), and
// the functions COS SIN TAN ATN EXP LOG SQR ABS SGN FIX INT ROUND(x[, n])
// RND[(x)] HEX OCT. Numbers are shown with up to 15 significant digits.
#include "model/table_model.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tables {

inline constexpr size_t kMaxFormulaText = size_t{1} << 20;  // bytes, after expansion
inline constexpr int kMaxFormulaNesting = 256;              // brackets, calls and signs
inline constexpr int kMaxReferencePasses = 10;

// The text a formula shows, its references read from table `t`.
std::string EvalCellFormula(const Table& t, std::string_view formula);
// The same on Tables.CurrentTable ("ERROR" when there is none).
std::string EvalCellFormula(std::string_view formula);

// The first reference of `text` (column and row counted from 1): false when
// its letter run has a third letter or no digit follows it, or when the text
// holds no capital letter before its last character (column and row then
// keep their values).
bool ParseCellRef(std::string_view text, int& column, int& row);

// After cell (column, row) of the current table changed: every formula cell
// whose formula names it (a plain substring test), or every formula cell when
// `everyFormula` (formula entry in progress), shows its formula's result
// anew, rows outer and columns inner, each once; the editing window is
// repainted once when a shown text changed.
void RecalcCellRefs(int column, int row, bool everyFormula);

// A number as a cell shows it: up to 15 significant digits, no trailing
// zeros, an exponent ("1E+15", "1E-05") outside the fixed range.
std::string GeneralNumberText(double v);

}  // namespace tables
