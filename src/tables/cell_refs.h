#pragma once
// Cell references in formulas: a whole reference is a cell name (column
// letters A..ZZ and a row number from 1 without leading zeros) not preceded
// by a capital letter and not followed by a digit. Formulas are CP932 text;
// a two-byte character is stepped over whole.
#include <functional>
#include <string>
#include <string_view>

namespace tables {

// What becomes of a referenced cell: kept, moved to (column, row), or gone
// ("ERROR").
struct RefTarget {
  enum Kind { Keep, Move, Gone } kind = Keep;
  int column = 0, row = 0;
};

// One pass over the formula: every whole reference rewritten by `map`, in
// one substitution (a written name is never taken up again). A move before
// A1 or past column ZZ writes "ERROR".
std::string RewriteReferences(std::string_view formula, const std::function<RefTarget(int column, int row)>& map);

// Column of a name's letters (A = 0, AA = 26 ... ZZ = 701), -1 when not a column.
int ColumnOfLetters(std::string_view letters);

}  // namespace tables
