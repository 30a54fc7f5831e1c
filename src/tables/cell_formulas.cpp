/*
 * Evaluates the formulas of table cells in two stages. Expand turns the formula into a plain
 * expression by putting cell contents in place of references, SUM lists and PAI, pass after pass,
 * until no reference is left; the Interpreter then computes it by recursive descent. Either stage
 * can give up, by a false result or a thrown Failure, and EvalCellFormula answers both with the
 * text "ERROR". RecalcCellRefs stores the results in the cells, where other formulas read them as
 * ordinary text.
 */
#include "tables/cell_formulas.h"

#include "model/table_state.h"
#include "platform/c_numbers.h"
#include "platform/sjis.h"
#include "tables/table_cells.h"
#include "tables/table_edit.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace tables {

namespace {

// Stored like any result, it also spreads: a formula that refers to such a cell gets "(ERROR)" put
// in, and FirstToken rejects its three capitals in a row.
const std::string kError = "ERROR";

bool Capital(char c) { return c >= 'A' && c <= 'Z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The shielded names and their codes, in the order they are replaced. The
// codes hold no capital letter, so the reference scan passes over them.
struct Shield {
  const char* name;
  const char* code;
};
constexpr std::array<Shield, 15> kShields{{{"COS", "@02@"},
                                           {"SIN", "@03@"},
                                           {"TAN", "@04@"},
                                           {"LOG", "@05@"},
                                           {"ABS", "@06@"},
                                           {"SQR", "@07@"},
                                           {"FIX", "@08@"},
                                           {"INT", "@09@"},
                                           {"ROUND", "@10@"},
                                           {"RND", "@11@"},
                                           {"EXP", "@12@"},
                                           {"SGN", "@13@"},
                                           {"HEX", "@14@"},
                                           {"OCT", "@15@"},
                                           {"ATN", "@16@"}}};

// Every occurrence of `from` in s replaced by `to` (plain substring match).
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The search goes on behind each replacement, so the inserted text is not searched again. `from`
  // must not be empty, or the scan would not advance.
  size_t p = s.find(from);
  if (p == std::string::npos) return;
  std::string out;
  out.reserve(s.size() + 16);
  size_t last = 0;
  while (p != std::string::npos) {
    out.append(s, last, p - last);
    out.append(to);
    last = p + from.size();
    p = s.find(from, last);
  }
  out.append(s, last, std::string::npos);
  s.swap(out);
}

// One reference token: the first single-byte capital before the last
// character starts it.
struct Token {
  bool found = false;  // a capital before the last character
  bool valid = false;  // letters then digits, at most two letters
  size_t begin = 0, end = 0;
  int column = 0, row = 0;  // from 1
};

// Reads up to two letters and three digits. "AB12" gives column 1 * 26 + 2 = 28 and row 12; "ABC1"
// and a letter without digits are found but not valid. "A0" is valid with row 0, which InTable
// then refuses.
Token FirstToken(std::string_view s) {
  Token t;
  const size_t n = s.size();
  size_t i = 0;
  while (i + 1 < n) {
    // Steps by whole characters, because the second byte of a two-byte character can have the
    // value of a capital letter.
    const size_t len = sjis::CharLength(s, i);
    if (len == 1 && Capital(s[i])) break;
    i += len;
  }
  if (i + 1 >= n) return t;
  t.found = true;
  t.begin = i;
  size_t j = i + 1;
  int letters = 1;
  if (j < n && Capital(s[j])) {
    letters = 2;
    ++j;
  }
  const bool third = letters == 2 && j < n && Capital(s[j]);
  int row = 0, digits = 0;
  // Stops after three digits, so "A1234" ends behind the 3; Expand looks for a further digit
  // itself.
  while (j < n && digits < 3 && Digit(s[j])) {
    row = row * 10 + (s[j] - '0');
    ++digits;
    ++j;
  }
  t.end = j;
  t.valid = !third && digits > 0;
  if (t.valid) {
    t.column = letters == 1 ? s[i] - 64 : (s[i] - 64) * 26 + (s[i + 1] - 64);
    t.row = row;
  }
  return t;
}

// References count from 1, the table's cells from 0.
bool InTable(const Table& t, int column, int row) {
  return column >= 1 && row >= 1 && column <= t.ColumnCount && row <= t.RowCount && t.ValidCell(column - 1, row - 1);
}

// A reference inside a SUM list: nothing when it does not parse, false when
// it parses but lies outside the table.
enum class ListRef { None, Cell, Outside };
ListRef ParseListRef(const Table& t, std::string_view text, int& column, int& row) {
  const Token k = FirstToken(text);
  if (!k.found || !k.valid) return ListRef::None;
  column = k.column;
  row = k.row;
  return InTable(t, column, row) ? ListRef::Cell : ListRef::Outside;
}

// Takes just the cell's text, not its formula, and skips empty cells. A text of "-5" gives "0+-5",
// which works because the interpreter accepts a sign after the plus.
void AddCellText(const Table& t, int column, int row, std::string& sum) {
  const std::string& text = t.Cell(column - 1, row - 1).CellText;
  if (text.empty()) return;
  sum += '+';
  sum += text;
}

// The sum text of one SUM argument list `list` (the text after "(" up to and
// including the first ")"); false on a reference outside the table or when
// the text grows too long.
bool SumText(const Table& t, std::string_view list, std::string& sum) {
  // The leading 0 lets each cell add "+text" and makes a list without any cell sum to 0.
  sum = "0";
  while (!list.empty()) {
    const size_t c = list.find(',');
    const size_t d = list.find(':');
    int column = 0, row = 0;
    // Whichever of "," and ":" comes first decides whether the next item is a single cell or a
    // range. For "A1,B1:B2)" the first turn adds A1 and leaves "B1:B2)", which the range branch
    // takes up to the bracket.
    if (c != std::string_view::npos && (d == std::string_view::npos || c < d)) {
      const ListRef r = ParseListRef(t, list.substr(0, c), column, row);
      if (r == ListRef::Outside) return false;
      if (r == ListRef::Cell) AddCellText(t, column, row, sum);
      list.remove_prefix(c + 1);
    } else if (d != std::string_view::npos) {
      int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
      const ListRef first = ParseListRef(t, list.substr(0, d), c1, r1);
      size_t e = list.find(',');
      if (e == std::string_view::npos) e = list.find(')');
      if (e == std::string_view::npos || e < d) e = list.size();
      const ListRef second = ParseListRef(t, list.substr(d + 1, e - d - 1), c2, r2);
      // Checking the two corners is enough: every cell between them lies inside the table as well.
      // Corners in reverse order, as in B3:B1, make empty loops and add nothing.
      if (first == ListRef::Outside || second == ListRef::Outside) return false;
      if (first == ListRef::Cell && second == ListRef::Cell) {
        for (int r = r1; r <= r2; ++r) {
          for (int col = c1; col <= c2; ++col) AddCellText(t, col, r, sum);
          // Checked row by row, so a large range of long texts stops early and does not first
          // build the whole string.
          if (sum.size() > kMaxFormulaText) return false;
        }
      }
      list.remove_prefix(std::min(e + 1, list.size()));
    } else {
      const size_t close = list.find(')');
      const ListRef r = ParseListRef(t, list.substr(0, close == std::string_view::npos ? list.size() : close), column, row);
      if (r == ListRef::Outside) return false;
      if (r == ListRef::Cell) AddCellText(t, column, row, sum);
      break;
    }
    if (sum.size() > kMaxFormulaText) return false;
  }
  return true;
}

// Every SUM of f replaced by the bracketed sum of its list; false when a SUM
// is not followed by "(" or a list fails.
bool ExpandSums(const Table& t, std::string& f) {
  size_t p = f.find("SUM");
  if (p == std::string::npos) return true;
  std::string out, sum;
  out.reserve(f.size() + 32);
  size_t last = 0;
  while (p != std::string::npos) {
    if (p + 3 >= f.size() || f[p + 3] != '(') return false;
    const size_t open = p + 3;
    // The list ends at the first closing bracket, so it cannot contain brackets of its own.
    const size_t close = f.find(')', open);
    const std::string_view list =
        close == std::string::npos ? std::string_view{} : std::string_view(f).substr(open + 1, close - open);
    if (!SumText(t, list, sum)) return false;
    // The brackets keep the sum together: SUM(A1:A2)*2 with 1 and 2 becomes (0+1+2)*2 = 6.
    out.append(f, last, p - last);
    out += '(';
    out += sum;
    out += ')';
    if (out.size() > kMaxFormulaText) return false;
    last = close == std::string::npos ? open + 1 : close + 1;
    p = f.find("SUM", last);
  }
  out.append(f, last, std::string::npos);
  f.swap(out);
  return true;
}

// Every whole occurrence of `name` (not after a capital, not before a digit)
// replaced by "(" value ")".
void ReplaceReference(std::string& f, std::string_view name, std::string_view value) {
  // For A1 in "AA1+A1+A12" just the middle term is replaced: the first has a capital before it,
  // the last a digit after it. The brackets preserve the order of calculation, so A1 holding 2+3
  // makes A1*2 equal 10.
  std::string out;
  out.reserve(f.size() + value.size() + 2);
  size_t i = 0;
  bool afterCapital = false;
  const size_t n = f.size();
  while (i < n) {
    const size_t len = sjis::CharLength(f, i);
    if (len == 1 && !afterCapital && f.compare(i, name.size(), name) == 0 &&
        (i + name.size() >= n || !Digit(f[i + name.size()]))) {
      out += '(';
      out.append(value);
      out += ')';
      i += name.size();
      afterCapital = false;  // the name ends in a digit
      continue;
    }
    afterCapital = len == 1 && Capital(f[i]);
    out.append(f, i, len);
    i += len;
  }
  f.swap(out);
}

bool CapitalBeforeLast(std::string_view s) { return FirstToken(s).found; }

// --- The expression interpreter --------------------------------------

struct Value {
  enum Kind { Number, Text, Boolean } kind = Number;
  double number = 0;  // also the Boolean: -1 true, 0 false
  std::string text;
};

Value Num(double v) { return Value{Value::Number, v, {}}; }
Value Bool(bool b) { return Value{Value::Boolean, b ? -1.0 : 0.0, {}}; }

// Carries no detail. Throwing it ends the whole evaluation, and EvalCellFormula turns it into
// "ERROR".
struct Failure {};

// A text read as a number the way a variant converts: blanks around, a sign,
// digits with a point, an exponent.
std::optional<double> TextNumber(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (!IsNumberText(s)) return std::nullopt;
  double v = 0;
  if (plat::ScanReal(s, v) == 0 || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Booleans count as -1 and 0, so (2>1)+1 is 0. A text that does not read as a number ends the
// evaluation.
double ToNumber(const Value& v) {
  if (v.kind != Value::Text) return v.number;
  const std::optional<double> d = TextNumber(v.text);
  if (!d) throw Failure{};
  return *d;
}

std::string ToText(const Value& v) {
  if (v.kind == Value::Text) return v.text;
  if (v.kind == Value::Boolean) return v.number != 0 ? "True" : "False";
  return GeneralNumberText(v.number);
}

// Overflow and undefined results end the evaluation here, so no infinity travels on into later
// steps.
double Checked(double v) {
  if (!std::isfinite(v)) throw Failure{};
  return v;
}

// Rounds to the nearest integer, halves to even, as a 32-bit integer.
int64_t RoundToLong(double v) {
  // 2.5 becomes 2 and 3.5 becomes 4. The negated range test also catches NaN, which fails every
  // comparison.
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Failure{};
  return static_cast<int64_t>(r);
}

// The generator of the script language: a 24-bit congruence from a fixed
// seed, started anew by every evaluation.
struct Random {
  // Since each Interpreter owns a fresh generator, the first plain RND of every evaluation is the
  // same, 11837123 / 16777216 or about 0.70555, and a recalculation does not change the cell.
  uint32_t seed = 327680;
  double last = -1;
  double Next(std::optional<double> arg) {
    // A negative argument sets the seed from its bits as a float, so the same argument gives the
    // same number each time.
    if (arg && *arg < 0) {
      const float f = static_cast<float>(*arg);
      uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      seed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    // Zero repeats the previous number; if none was drawn yet, a new one is made.
    if (arg && *arg == 0 && last >= 0) return last;
    // The product is formed in 64 bits, and the mask keeps the low 24. Dividing by 2 to the 24th
    // puts the result in 0 up to, but not including, 1.
    seed = static_cast<uint32_t>((static_cast<uint64_t>(seed) * 1140671485u + 12820163u) & 0xFFFFFF);
    last = seed / 16777216.0;
    return last;
  }
};

// One method per level of precedence, each calling the next tighter one: comparison, &, + and -,
// \, * and /, sign, ^, and the single operand. It keeps a view and not a copy, so the string must
// outlive it.
class Interpreter {
 public:
  explicit Interpreter(std::string_view s) : s_(s) {}

  Value Run() {
    Value v = Comparison();
    Blanks();
    // Text left over, as in "1 2", is an error and not ignored.
    if (i_ != s_.size()) throw Failure{};
    return v;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
  int depth_ = 0;
  Random random_;

  // Limits the recursion so a deeply nested formula ends in "ERROR" and does not exhaust the
  // stack. A bracket level costs two steps, one in Unary and one in Primary, and the destructor
  // gives them back on return.
  struct Nest {
    explicit Nest(int& d) : d_(d) {
      if (++d_ > kMaxFormulaNesting) throw Failure{};
    }
    ~Nest() { --d_; }
    int& d_;
  };

  void Blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool Take(char c) {
    Blanks();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  char Peek() {
    Blanks();
    return i_ < s_.size() ? s_[i_] : '\0';
  }

  // Comparisons chain from the left: 3>2>1 compares True, that is -1, with 1 and gives False.
  Value Comparison() {
    Value a = Concat();
    for (;;) {
      const char c = Peek();
      int op = 0;  // 1 =, 2 <>, 3 <, 4 >, 5 <=, 6 >=
      if (c == '=') {
        op = 1, i_ += 1;
      } else if (c == '<') {
        const char d = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
        if (d == '>') op = 2, i_ += 2;
        else if (d == '=') op = 5, i_ += 2;
        else op = 3, i_ += 1;
      } else if (c == '>') {
        const char d = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
        if (d == '=') op = 6, i_ += 2;
        else op = 4, i_ += 1;
      } else {
        return a;
      }
      const Value b = Concat();
      a = Bool(Compare(a, b, op));
    }
  }

  // Two texts compare byte by byte. A text and a number are not converted: the number is smaller,
  // so "10"=10 is False.
  static bool Compare(const Value& a, const Value& b, int op) {
    int order = 0;
    const bool at = a.kind == Value::Text, bt = b.kind == Value::Text;
    if (at && bt) {
      const int c = a.text.compare(b.text);
      order = c < 0 ? -1 : c > 0 ? 1 : 0;
    } else if (at != bt) {
      order = at ? 1 : -1;  // a number sorts before a text
    } else {
      order = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    }
    switch (op) {
      case 1: return order == 0;
      case 2: return order != 0;
      case 3: return order < 0;
      case 4: return order > 0;
      case 5: return order <= 0;
      default: return order >= 0;
    }
  }

  // Binds more loosely than + and -, so 1+2&3 joins 3 and 3 to the text "33".
  Value Concat() {
    Value a = Additive();
    while (Take('&')) {
      const Value b = Additive();
      Value joined{Value::Text, 0, ToText(a)};
      joined.text += ToText(b);
      if (joined.text.size() > kMaxFormulaText) throw Failure{};
      a = std::move(joined);
    }
    return a;
  }

  Value Additive() {
    Value a = IntegerDivision();
    for (;;) {
      const char c = Peek();
      if (c != '+' && c != '-') return a;
      ++i_;
      const Value b = IntegerDivision();
      // Two texts are joined, while a text and a number are added: "2"+"3" is "23", but "2"+3 is
      // 5.
      if (c == '+' && a.kind == Value::Text && b.kind == Value::Text) {
        a.text += b.text;
        if (a.text.size() > kMaxFormulaText) throw Failure{};
      } else {
        a = Num(Checked(c == '+' ? ToNumber(a) + ToNumber(b) : ToNumber(a) - ToNumber(b)));
      }
    }
  }

  Value IntegerDivision() {
    Value a = Multiplicative();
    while (Take('\\')) {
      const Value b = Multiplicative();
      // Both sides are rounded before dividing and the quotient drops its fraction: 7.5\2 is 8\2 =
      // 4 and -7\2 is -3. The 64-bit type leaves room for -2147483648\-1.
      const int64_t x = RoundToLong(ToNumber(a)), y = RoundToLong(ToNumber(b));
      if (y == 0) throw Failure{};
      a = Num(static_cast<double>(x / y));
    }
    return a;
  }

  Value Multiplicative() {
    Value a = Unary();
    for (;;) {
      const char c = Peek();
      if (c != '*' && c != '/') return a;
      ++i_;
      const Value b = Unary();
      const double x = ToNumber(a), y = ToNumber(b);
      if (c == '/' && y == 0) throw Failure{};
      a = Num(Checked(c == '*' ? x * y : x / y));
    }
  }

  // The sign is applied after the power, so -2^2 is -4.
  Value Unary() {
    Nest nest(depth_);
    const char c = Peek();
    if (c == '-' || c == '+') {
      ++i_;
      const Value v = Unary();
      return Num(c == '-' ? -ToNumber(v) : ToNumber(v));
    }
    return Power();
  }

  // The right operand of ^ may carry signs of its own.
  Value PowerOperand() {
    Nest nest(depth_);
    const char c = Peek();
    if (c == '-' || c == '+') {
      ++i_;
      const Value v = PowerOperand();
      return Num(c == '-' ? -ToNumber(v) : ToNumber(v));
    }
    return Primary();
  }

  Value Power() {
    Value a = Primary();
    // Powers group from the left: 2^3^2 is 8^2 = 64. PowerOperand takes a single signed operand,
    // which lets 2^-1 give 0.5.
    while (Take('^')) {
      const Value b = PowerOperand();
      const double x = ToNumber(a), y = ToNumber(b);
      // A fractional power of a negative number has no real result, and zero to a negative power
      // would divide by zero.
      if (x < 0 && y != std::floor(y)) throw Failure{};
      if (x == 0 && y < 0) throw Failure{};
      a = Num(Checked(std::pow(x, y)));
    }
    return a;
  }

  Value NumberLiteral() {
    const size_t start = i_;
    while (i_ < s_.size() && Digit(s_[i_])) ++i_;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      while (i_ < s_.size() && Digit(s_[i_])) ++i_;
    }
    // The exponent is taken just when a digit follows; otherwise the letter is left unread, and
    // the evaluation fails on it later.
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      size_t j = i_ + 1;
      if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
      if (j < s_.size() && Digit(s_[j])) {
        while (j < s_.size() && Digit(s_[j])) ++j;
        i_ = j;
      }
    }
    const std::string_view z = s_.substr(start, i_ - start);
    if (z == ".") throw Failure{};
    double v = 0;
    plat::ScanReal(z, v);
    return Num(Checked(v));
  }

  Value StringLiteral() {
    ++i_;  // opening quote
    Value v{Value::Text, 0, {}};
    for (;;) {
      if (i_ >= s_.size()) throw Failure{};
      const size_t len = sjis::CharLength(s_, i_);
      if (len == 1 && s_[i_] == '"') {
        // A doubled quote stands for one quote inside the text. A literal that is not closed ends
        // the evaluation above.
        if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
          v.text += '"';
          i_ += 2;
          continue;
        }
        ++i_;
        return v;
      }
      v.text.append(s_.substr(i_, len));
      i_ += len;
    }
  }

  Value Primary() {
    Nest nest(depth_);
    const char c = Peek();
    if (c == '(') {
      ++i_;
      Value v = Comparison();
      if (!Take(')')) throw Failure{};
      return v;
    }
    if (Digit(c) || c == '.') return NumberLiteral();
    if (c == '"') return StringLiteral();
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter) throw Failure{};
    const size_t start = i_;
    while (i_ < s_.size() && ((s_[i_] >= 'A' && s_[i_] <= 'Z') || (s_[i_] >= 'a' && s_[i_] <= 'z') ||
                              Digit(s_[i_]) || s_[i_] == '_'))
      ++i_;
    std::string name(s_.substr(start, i_ - start));
    // Expand folds the case once, before cell contents are put in, so a function name from a
    // cell's text can still arrive here in small letters.
    for (char& ch : name)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    std::array<Value, 2> args;
    int count = 0;
    // A name without brackets is called with no arguments, so RND and RND() are the same. More
    // than two arguments fail before the array is overrun.
    if (Take('(')) {
      if (!Take(')')) {
        do {
          if (count == 2) throw Failure{};
          args[count++] = Comparison();
        } while (Take(','));
        if (!Take(')')) throw Failure{};
      }
    }
    return Call(name, args, count);
  }

  Value Call(const std::string& name, const std::array<Value, 2>& a, int count) {
    if (name == "RND") {
      if (count > 1) throw Failure{};
      return Num(random_.Next(count == 1 ? std::optional<double>(ToNumber(a[0])) : std::nullopt));
    }
    if (name == "ROUND") {
      if (count < 1) throw Failure{};
      const double x = ToNumber(a[0]);
      const int64_t places = count == 2 ? RoundToLong(ToNumber(a[1])) : 0;
      // Halves go to the even digit: ROUND(2.5) is 2, and ROUND(1.25,1) scales to 12.5, rounds to
      // 12 and gives 1.2. Beyond 15 places, or if scaling overflows, the number comes back
      // unchanged.
      if (places < 0) throw Failure{};
      if (places > 15) return Num(x);
      const double scale = std::pow(10.0, static_cast<double>(places));
      const double scaled = x * scale;
      if (!std::isfinite(scaled)) return Num(x);
      return Num(Checked(std::nearbyint(scaled) / scale));
    }
    // Every function from here on takes exactly one argument.
    if (count != 1) throw Failure{};
    const double x = ToNumber(a[0]);
    if (name == "COS") return Num(Checked(std::cos(x)));
    if (name == "SIN") return Num(Checked(std::sin(x)));
    if (name == "TAN") return Num(Checked(std::tan(x)));
    if (name == "ATN") return Num(Checked(std::atan(x)));
    if (name == "EXP") return Num(Checked(std::exp(x)));
    if (name == "LOG") {
      if (x <= 0) throw Failure{};
      return Num(Checked(std::log(x)));
    }
    if (name == "SQR") {
      if (x < 0) throw Failure{};
      return Num(std::sqrt(x));
    }
    if (name == "ABS") return Num(std::fabs(x));
    if (name == "SGN") return Num(x > 0 ? 1 : x < 0 ? -1 : 0);
    // These two differ below zero: FIX(-2.5) is -2, INT(-2.5) is -3.
    if (name == "FIX") return Num(std::trunc(x));
    if (name == "INT") return Num(std::floor(x));
    if (name == "HEX" || name == "OCT") {
      // A negative number shows its 32-bit pattern: HEX(-1) is FFFFFFFF. The result is a text, and
      // the longest, 11 octal digits, fits the buffer.
      const uint32_t u = static_cast<uint32_t>(RoundToLong(x));
      char buf[16];
      std::snprintf(buf, sizeof buf, name == "HEX" ? "%X" : "%o", u);
      return Value{Value::Text, 0, buf};
    }
    throw Failure{};
  }
};

// The formula with references, SUM lists and PAI expanded and the function
// names restored; false when the expansion itself gives "ERROR".
bool Expand(const Table& t, std::string_view formula, std::string& f) {
  f.assign(formula);
  if (f.size() > kMaxFormulaText) return false;
  // Small letters are raised so that a1 is found as A1; two-byte characters are stepped over, as
  // their second byte may look like a letter.
  for (size_t i = 0; i < f.size();) {
    const size_t len = sjis::CharLength(f, i);
    if (len == 1 && f[i] >= 'a' && f[i] <= 'z') f[i] = static_cast<char>(f[i] - 32);
    i += len;
  }
  int passes = 0;
  // With B1 holding the text 3 and A1 just the formula B1*2, "A1+1" becomes "(B1*2)+1", then
  // "((3)*2)+1", which is 7. All steps repeat in each pass, because an inserted content can bring
  // in new names, sums and references.
  for (;;) {
    // PAI, the function names and SUM have to be gone before FirstToken looks, or it would take
    // their capitals for a malformed reference.
    ReplaceAll(f, "PAI", "3.141592653589793");
    for (const Shield& s : kShields) ReplaceAll(f, s.name, s.code);
    if (!ExpandSums(t, f)) return false;
    const Token k = FirstToken(f);
    if (k.found) {
      if (!k.valid) return false;
      // A fourth digit: the reference never matches whole and stays first.
      if (k.end < f.size() && Digit(f[k.end])) return false;
      if (!InTable(t, k.column, k.row)) return false;
      const THyoData& cell = t.Cell(k.column - 1, k.row - 1);
      // The stored text goes before the formula, so a reference uses the last computed result; the
      // formula is expanded if there is no text, and an empty cell counts as 0.
      const std::string& value = !cell.CellText.empty() ? cell.CellText : !cell.CellFormula.empty() ? cell.CellFormula : "0";
      const std::string name = f.substr(k.begin, k.end - k.begin);
      ReplaceReference(f, name, value);
    }
    if (f.size() > kMaxFormulaText) return false;
    // Ends references that lead back to themselves through cells without text, which would
    // otherwise expand forever; the length limit may stop them sooner.
    if (++passes > kMaxReferencePasses) return false;
    if (!CapitalBeforeLast(f)) break;
  }
  if (f.find('@') != std::string::npos)
    for (const Shield& s : kShields) ReplaceAll(f, s.code, s.name);
  return true;
}

}  // namespace

// Fifteen significant digits hide binary rounding: 0.1+0.2 shows as 0.3. Zero, negative zero and
// non-finite values all become "0".
std::string GeneralNumberText(double v) {
  if (v == 0 || !std::isfinite(v)) return "0";
  return plat::CFormat("%.15G", v);
}

std::string EvalCellFormula(const Table& t, std::string_view formula) {
  std::string f;
  if (!Expand(t, formula, f)) return kError;
  try {
    Interpreter in(f);
    return ToText(in.Run());
  } catch (const Failure&) {
    return kError;
  }
}

std::string EvalCellFormula(std::string_view formula) {
  if (!TableModel.Valid(Tables.CurrentTable)) return kError;
  return EvalCellFormula(TableModel.At(Tables.CurrentTable), formula);
}

// A text without any capital before its last character also returns true and leaves `column` and
// `row` untouched, so the caller must set them beforehand. Whether the cell lies in a table is not
// checked.
bool ParseCellRef(std::string_view text, int& column, int& row) {
  const Token k = FirstToken(text);
  if (!k.found) return true;
  if (!k.valid) return false;
  column = k.column;
  row = k.row;
  return true;
}

// Goes through the table once, row by row, so a formula sees the new texts of the cells before it
// and the stored texts of those after it.
void RecalcCellRefs(int column, int row, bool everyFormula) {
  if (!TableModel.Valid(Tables.CurrentTable)) return;
  Table& t = TableModel.At(Tables.CurrentTable);
  const std::string name = CellReferenceName(column, row);
  bool changed = false;
  for (int r = 0; r < t.RowCount; ++r) {
    for (int c = 0; c < t.ColumnCount; ++c) {
      if (!t.ValidCell(c, r)) return;
      THyoData& cell = t.Cell(c, r);
      if (cell.CellFormula.empty()) continue;
      // A plain substring test: looking for A1 also picks up a formula with A12, which merely
      // costs an extra evaluation.
      if (!everyFormula && cell.CellFormula.find(name) == std::string::npos) continue;
      std::string text = EvalCellFormula(t, cell.CellFormula);
      if (text != cell.CellText) {
        cell.CellText = std::move(text);
        changed = true;
      }
    }
  }
  // One repaint after the loop, and none if every result came out as the text already stored.
  if (changed) RepaintTableWindow(EditingSurface);
}

}  // namespace tables
