/*
 * Finds a text's successor by looking it up in fixed lists and, failing that, by adding one to its
 * last run of digits; separately, it moves the cell references in a formula. Both scans advance by
 * sjis::CharLength, so a trail byte that looks like a letter is not taken for one. The lists are
 * built on first use and are the only state kept.
 */
#include "tables/fill_series.h"

#include "platform/sjis.h"
#include "tables/table_cells.h"

#include <array>
#include <vector>

namespace tables {

namespace {

// When wraps is set, the last member is followed by the first.
struct Series {
  std::vector<std::string> members;
  bool wraps;
};

const std::array<Series, 4>& SeriesTable() {
  static const std::array<Series, 4> kSeries = [] {
    // Each CP932 character becomes one member, so a series can only have members of a single
    // character.
    auto split = [](const char* utf8) {
      std::vector<std::string> out;
      const std::string s = sjis::FromUtf8(utf8);
      for (size_t i = 0; i < s.size(); i += sjis::CharLength(s, i)) out.push_back(s.substr(i, sjis::CharLength(s, i)));
      return out;
    };
    return std::array<Series, 4>{Series{split("月火水木金土日"), true},
                                 Series{split("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳"), false},
                                 Series{split("ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ"), false}, Series{split("一二三四五六七八九十"), false}};
  }();
  return kSeries;
}

bool FullWidthDigit(std::string_view s, size_t i) {
  // Full-width 0 to 9 are the CP932 codes 0x82 0x4F to 0x82 0x58; i must stand on a lead byte.
  return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x82 && static_cast<unsigned char>(s[i + 1]) >= 0x4F &&
         static_cast<unsigned char>(s[i + 1]) <= 0x58;
}

bool Letter(char c) { return c >= 'A' && c <= 'Z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NextSeriesValue(std::string_view text) {
  for (const Series& s : SeriesTable())
    for (size_t k = 0; k < s.members.size(); ++k)
      if (text == s.members[k]) {
        // The last member of a series that does not wrap falls through to the digit step, finds no
        // digit there and comes back unchanged.
        if (k + 1 < s.members.size()) return s.members[k + 1];
        if (s.wraps) return s.members[0];
      }
  // Full-width digits count as digits and come back full-width.
  std::string t;
  // One full-width digit is enough to make every digit of the result full-width, including those
  // that came in as one byte.
  bool wide = false;
  for (size_t i = 0; i < text.size();) {
    if (FullWidthDigit(text, i)) {
      // For example, 0x82 0x53 gives '0' + 4, which is '4'.
      t += static_cast<char>('0' + (static_cast<unsigned char>(text[i + 1]) - 0x4F));
      wide = true;
      i += 2;
      continue;
    }
    const size_t len = sjis::CharLength(text, i);
    t.append(text.substr(i, len));
    i += len;
  }
  // The last one-byte digit, stepping over two-byte characters.
  size_t last = std::string::npos;
  for (size_t i = 0; i < t.size(); i += sjis::CharLength(t, i))
    if (sjis::CharLength(t, i) == 1 && Digit(t[i])) last = i;
  if (last == std::string::npos) return std::string(text);
  size_t first = last;
  while (first > 0 && Digit(t[first - 1])) --first;  // digits are never second bytes
  // Adds one digit by digit, so the run may be of any length and keeps its leading zeros: "A099"
  // becomes "A100". If the carry outlasts the run, a 1 goes in front: "99" turns to "00", then
  // "100".
  size_t i = last + 1;
  bool carry = true;
  while (carry && i > first) {
    --i;
    if (t[i] == '9') t[i] = '0';
    else ++t[i], carry = false;
  }
  if (carry) t.insert(first, 1, '1');
  if (!wide) return t;
  std::string out;
  for (size_t k = 0; k < t.size();) {
    const size_t len = sjis::CharLength(t, k);
    if (len == 1 && Digit(t[k])) {
      out += static_cast<char>(0x82);
      out += static_cast<char>(0x4F + (t[k] - '0'));
    } else {
      out.append(t, k, len);
    }
    k += len;
  }
  return out;
}

std::string ShiftFormulaRefs(int dc, int dr, std::string_view formula) {
  std::string f(formula);
  for (size_t i = 0; i < f.size(); i += sjis::CharLength(f, i))
    if (sjis::CharLength(f, i) == 1 && f[i] >= 'a' && f[i] <= 'z') f[i] = static_cast<char>(f[i] - 32);
  std::string out;
  size_t i = 0;
  while (i < f.size()) {
    const size_t len = sjis::CharLength(f, i);
    if (len == 2 || !Letter(f[i])) {
      out.append(f, i, len);
      i += len;
      continue;
    }
    size_t j = i + 1;
    if (j < f.size() && Letter(f[j])) ++j;
    // In "SUM(" this copies "SU", and the M is then copied because no digit follows it.
    if (j < f.size() && Letter(f[j])) {
      out.append(f, i, j - i);  // three letters: the scan goes on at the third
      i = j;
      continue;
    }
    size_t k = j;
    while (k < f.size() && k - j < 3 && Digit(f[k])) ++k;
    if (k == j) {
      out.append(f, i, j - i);
      i = j;
      continue;
    }
    // Columns count from 0: A is 0, Z is 25, AA is (0 + 1) * 26 + 0 = 26 and ZZ is 701, the upper
    // limit tested below. Rows count from 1.
    int column = f[i] - 'A';
    if (j - i == 2) column = (column + 1) * 26 + (f[i + 1] - 'A');
    // Three digits at most were collected, so stoi always gets a number that fits.
    const int row = std::stoi(f.substr(j, k - j));
    const int nc = column + dc, nr = row + dr;
    if (nc < 0 || nc > 701 || nr < 1) out += "ERROR";
    else out += ColumnLetters(nc) + std::to_string(nr);
    i = k;
  }
  return out;
}

}  // namespace tables
