/*
 * Replaces cell references in a formula's text while copying everything else unchanged.
 * RewriteReferences cuts out each run of capitals with the digits behind it, ColumnOfLetters turns
 * the letters into a column, and the caller's map decides what is written instead.
 */
#include "tables/cell_refs.h"

#include "platform/sjis.h"
#include "tables/table_cells.h"

namespace tables {

namespace {

bool Capital(char c) { return c >= 'A' && c <= 'Z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

constexpr int kLastNamedColumn = 701;  // ZZ

}  // namespace

int ColumnOfLetters(std::string_view s) {
  if (s.size() == 1 && Capital(s[0])) return s[0] - 'A';
  if (s.size() == 2 && Capital(s[0]) && Capital(s[1])) return (s[0] - 'A' + 1) * 26 + (s[1] - 'A');
  return -1;
}

std::string RewriteReferences(std::string_view f, const std::function<RefTarget(int, int)>& map) {
  std::string out;
  out.reserve(f.size() + 8);
  size_t i = 0;
  bool afterCapital = false;  // the character before i is a one-byte capital
  while (i < f.size()) {
    // The second byte of a two-byte character can equal a capital letter, so the walk goes by
    // character.
    const size_t len = sjis::CharLength(f, i);
    if (len == 2 || !Capital(f[i]) || afterCapital) {
      afterCapital = len == 1 && Capital(f[i]);
      out.append(f.substr(i, len));
      i += len;
      continue;
    }
    // A run of capitals, then a run of digits.
    size_t j = i;
    while (j < f.size() && Capital(f[j])) ++j;
    size_t k = j;
    while (k < f.size() && Digit(f[k])) ++k;
    const int column = ColumnOfLetters(f.substr(i, j - i));
    // Nine digits at most keep std::stoi within int. "AB12" passes as column 27, row 11, both from
    // 0.
    const bool name = column >= 0 && k > j && f[j] != '0' && k - j <= 9;
    afterCapital = k == j;
    if (!name) {
      // Copied with its digits, so the tail of "ABC12" is never read as C12.
      out.append(f.substr(i, k - i));
      i = k;
      continue;
    }
    const int row = std::stoi(std::string(f.substr(j, k - j))) - 1;
    const RefTarget t = map(column, row);
    if (t.kind == RefTarget::Keep) out.append(f.substr(i, k - i));
    else if (t.kind == RefTarget::Gone || t.column < 0 || t.row < 0 || t.column > kLastNamedColumn) out += "ERROR";
    else out += CellReferenceName(t.column, t.row);
    i = k;
  }
  return out;
}

}  // namespace tables
