#include "platform/file_format.h"

#include "platform/c_numbers.h"
#include "platform/sjis.h"

#include <cmath>
#include <vector>

namespace files {

// Leaves value untouched on failure. The sign comes before the prefix, so "-$10" gives -16 while
// "$-10" fails.
bool TryParseInt(std::string_view s, int32_t& value) {
  size_t p = 0;
  while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
  bool neg = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
    neg = s[p] == '-';
    ++p;
  }
  int base = 10;
  if (p < s.size() && s[p] == '$') {
    base = 16;
    ++p;
  } else if (p + 1 < s.size() && s[p] == '0' && (s[p + 1] == 'x' || s[p + 1] == 'X')) {
    base = 16;
    p += 2;
  }
  // Catches blank text, a lone sign and a bare "$" or "0x".
  if (p >= s.size()) return false;
  uint64_t v = 0;
  for (; p < s.size(); ++p) {
    const char c = s[p];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    // Checking after every digit keeps v within 32 bits before the next multiplication, so the
    // 64-bit sum cannot wrap however long the text is.
    if (v > 0xFFFFFFFFull) return false;
  }
  if (base == 16) {
    // A hexadecimal form gives the 32-bit pattern.
    const int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(v));
    // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1. Negating in 64 bits avoids the overflow that
    // negating INT32_MIN would be.
    value = neg ? static_cast<int32_t>(-static_cast<int64_t>(bits)) : bits;
    return true;
  }
  const int64_t sv = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  if (sv < INT32_MIN || sv > INT32_MAX) return false;
  value = static_cast<int32_t>(sv);
  return true;
}

std::string QuotedValue(std::string_view text) {
  std::string cut(text.substr(0, 40));
  return "「" + sjis::ToUnicode(cut).trimmed().toStdString() + "」";
}

int32_t ParseInt(std::string_view text) {
  int32_t v;
  if (!TryParseInt(text, v)) throw FormatError(QuotedValue(text) + "は数値ではありません");
  return v;
}

int32_t ParseIntIn(std::string_view text, int32_t lo, int32_t hi) {
  const int32_t v = ParseInt(text);
  if (v < lo || v > hi) throw FormatError("値 " + std::to_string(v) + " は範囲外です");
  return v;
}

double ParseReal(std::string_view text) {
  std::string s(text);
  size_t p = 0;
  while (p < s.size() && s[p] == ' ') ++p;
  if (p == s.size()) throw FormatError(QuotedValue(s) + "は数値ではありません");
  // Admits only decimal notation, so words such as "inf" or "nan", hexadecimal forms and trailing
  // blanks are refused before the conversion.
  for (size_t i = p; i < s.size(); ++i) {
    const char c = s[i];
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      throw FormatError(QuotedValue(s) + "は数値ではありません");
  }
  double v = 0;
  if (!plat::ParseReal(std::string_view(s).substr(p), v) || !std::isfinite(v))
    throw FormatError(QuotedValue(s) + "は数値ではありません");
  return v;
}

std::string FormatReal(double value) {
  std::string s = plat::CFormat("%.15G", value);
  // Exponent form as the class library writes it: "1E-5", "1.5E20".
  if (size_t e = s.find('E'); e != std::string::npos) {
    std::string mant = s.substr(0, e), ex = s.substr(e + 1);
    std::string sign;
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) {
      if (ex[0] == '-') sign = "-";
      ex.erase(0, 1);
    }
    while (ex.size() > 1 && ex[0] == '0') ex.erase(0, 1);
    return mant + "E" + sign + ex;
  }
  return s;
}

// The fields are views into line, so its characters must outlive them. Two blanks in a row give an
// empty field between them, and an empty line gives one empty field.
void SplitBlankFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ' ') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
}

}  // namespace files
