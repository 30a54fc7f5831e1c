#pragma once
// The two text steps of the fill handle: the next value of a series
// (weekday, circled number, Roman or kanji numeral, or the last number of
// the text plus one) and the shift of the cell references of a formula.
// Texts are CP932.
#include <string>
#include <string_view>

namespace tables {

std::string NextSeriesValue(std::string_view text);
// The formula upper-cased with every reference (one or two letters, one to
// three digits) moved by the offsets; a reference moved before A1 or past
// column ZZ becomes "ERROR".
std::string ShiftFormulaRefs(int columnOffset, int rowOffset, std::string_view formula);

}  // namespace tables
