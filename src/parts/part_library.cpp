/*
 * Reads part drawings from a text notation into flat pools and draws parts from them. AddFile goes
 * through a text line by line, and LibraryParser turns each item into an Item whose arguments,
 * expressions and texts lie in pools shared by the whole library. A table with one entry per part
 * number leads to a drawing, a C++ function or an alias. Finish has to run after the last addition
 * and before drawing, because only there do aliases and "use" items turn from part numbers into
 * drawing indices, with circles cut. Draw then looks up the entry, and Run walks its items and
 * calls the primitives.
 */
#include "parts/part_library.h"

#include "parts/part_primitives.h"
#include "parts/primitive_support.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace parts {

// The values index the jump table in Run, so a new kind needs the same position in both. The
// static_assert there compares only the counts, and it counts from Use, which therefore has to
// stay last.
enum class PartLibrary::Op : uint8_t {
  Line,
  Dash,
  Poly3,
  Poly4,
  Polygon,
  Tri,
  Quad,
  Rect,
  FillRect,
  RectEx,
  RRect,
  FillRRect,
  RRectEx,
  Circle,
  Dot,
  Ellipse,
  FillEllipse,
  Arc,
  Pie,
  Chord,
  Arc3,
  Char,
  Spline,
  Sub,
  Use,
};

std::string LibraryError::Text() const { return file + ":" + std::to_string(line) + ": " + message; }

namespace {

// "1041-1072" in a header or alias: a range, written so that the lexer
// reads it as 1041 followed by -1072.
std::string RangeDashes(std::string_view s) {
  // Without the inserted blank the lexer would read "1041-1072" as a difference and return -31.
  std::string out(s);
  for (size_t k = 1; k + 1 < out.size(); ++k)
    if (out[k] == '-' && out[k - 1] >= '0' && out[k - 1] <= '9' && out[k + 1] >= '0' && out[k + 1] <= '9') {
      // After the insertion the dash stands at k + 1; the extra step moves k onto it so that the
      // loop goes on behind it.
      out.insert(k, " ");
      ++k;
    }
  return out;
}

// Expression code: a tiny stack machine for arguments such as 8+DetailSize(4).
// An expression without MainLineWidth is stored as kChoice and its two
// values, with the details drawn and without: DetailSize gives its
// argument or 0 for the whole of a drawing, so nothing is left to compute.
enum ExprOp : int32_t { kEnd = 0, kPush = 1, kDetail = 2, kAdd = 3, kSub = 4, kMul = 5, kNeg = 6, kMainWidth = 7, kChoice = 8 };

// The value of expression code up to its kEnd: DetailSize(v) is v when
// `details`, else 0; MainLineWidth is mainWidth().
template <class Width>
int32_t EvalCode(const int32_t* code, bool details, Width mainWidth) {
  // "8+DetailSize(4)" is stored as push 8, push 4, detail, add, and gives 12 with details and 8
  // without. Values pushed beyond 16 entries are dropped, so the stack cannot be overrun.
  int32_t stack[16];
  int sp = 0;
  for (const int32_t* k = code;;) {
    switch (*k) {
      case kEnd: return sp > 0 ? stack[sp - 1] : 0;
      case kPush:
        if (sp < 16) stack[sp++] = k[1];
        k += 2;
        break;
      case kDetail:
        if (sp > 0 && !details) stack[sp - 1] = 0;
        ++k;
        break;
      case kMainWidth:
        if (sp < 16) stack[sp++] = mainWidth();
        ++k;
        break;
      case kNeg:
        if (sp > 0) stack[sp - 1] = -stack[sp - 1];
        ++k;
        break;
      default: {
        // The second operand lies on top, so it is taken off first and a - b keeps its written
        // order. An operator with fewer than two values is skipped.
        if (sp >= 2) {
          const int32_t b = stack[--sp];
          int32_t& a = stack[sp - 1];
          a = *k == kAdd ? a + b : *k == kSub ? a - b : a * b;
        }
        ++k;
      }
    }
  }
}

// One table for the whole process, created on first use. Items store positions in it, and Run
// reads the pointers back by them.
std::vector<const SubDrawingInfo*>& SubTable() {
  static std::vector<const SubDrawingInfo*> t;
  return t;
}

// Entries are only appended, so a position already stored in an item stays valid. The linear
// search runs while parsing, not while drawing.
uint32_t SubIndex(const SubDrawingInfo* s) {
  auto& t = SubTable();
  for (uint32_t i = 0; i < t.size(); ++i)
    if (t[i] == s) return i;
  t.push_back(s);
  return static_cast<uint32_t>(t.size() - 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The separators of the notation (arrows, middle dots, multiplication signs,
// commas) become blanks; the minus sign becomes "-". Strings are kept.
std::string Normalise(std::string_view s) {
  // Every replacement is no longer than what it replaces: written in place.
  std::string out(s);
  // The write position o never passes the read position i. "10,20→30,40" becomes "10 20 30 40".
  size_t o = 0;
  bool inString = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (inString) {
      out[o++] = c;
      // The backslash is kept together with its character, so an escaped quote does not end the
      // string here; ParseString takes the backslash off later.
      if (c == '\\' && i + 1 < s.size()) out[o++] = s[++i];
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      out[o++] = c;
      continue;
    }
    // Only these bytes can start a separator.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u != 0xE2 && u != 0xC2 && u != 0xC3 && c != '-') {
      out[o++] = c == ',' || c == '\t' ? ' ' : c;
      continue;
    }
    auto at = [&](const char* seq) { return s.substr(i, std::strlen(seq)) == seq; };
    if (at("\xE2\x86\x92")) {  // →
      out[o++] = ' ';
      // Two bytes here and one in the loop header pass the three bytes of the sequence.
      i += 2;
    } else if (at("\xE2\x88\x92")) {  // −
      out[o++] = '-';
      i += 2;
    } else if (at("\xC2\xB7") || at("\xC3\x97")) {  // · ×
      out[o++] = ' ';
      i += 1;
    } else if (at("->")) {
      out[o++] = ' ';
      i += 1;
    } else {
      out[o++] = c;
    }
  }
  out.resize(o);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- parser

struct LibraryParser {
  PartLibrary& lib;
  uint32_t file;
  int line;
  // Set by the first error of a line, which keeps later messages about the same line out of the
  // list. AddFile clears it for each line.
  bool failed = false;

  enum class K { Num, Str, Word, Spec, Colon, Equals };
  // One token. A number whose value depends on the drawing state has constant false; its value
  // field is then not used and expr points into the library's expression pool.
  struct Tok {
    K k;
    bool constant = true;
    int32_t value = 0;       // Num (when constant; also a #RRGGBB colour)
    uint32_t expr = 0;       // Num: offset of its expression code
    std::string text;        // Str (CP932), Word
    PartLibrary::LineFrom lineFrom = PartLibrary::LineFrom::Main;
  };

  std::vector<Tok> itemToks;

  void Fail(const std::string& message) {
    if (!failed) lib.Error(file, line, message);
    failed = true;
  }

  // ---- lexing ----
  struct Lexer {
    LibraryParser& p;
    std::string s;
    size_t i = 0;
    // Postfix code of the number being read. Tokenise clears it before each expression.
    std::vector<int32_t> code;

    // Parentheses count as blanks between tokens, so "(10 20)" is simply two numbers. Inside an
    // expression they matter only after DetailSize.
    void SkipSpace() {
      while (i < s.size() && (s[i] == ' ' || s[i] == '(' || s[i] == ')')) ++i;
    }
    // Reads one operand with an optional minus sign and appends its code. The sign becomes a kNeg
    // after the operand, so it also works on a whole DetailSize(...) term.
    bool Primary() {
      while (i < s.size() && s[i] == ' ') ++i;
      bool neg = false;
      if (i < s.size() && s[i] == '-') {
        neg = true;
        ++i;
      }
      if (i < s.size() && IsDigit(s[i])) {
        int64_t v = 0;
        while (i < s.size() && IsDigit(s[i])) {
          v = v * 10 + (s[i] - '0');
          // Tested after each digit, so a long row of digits stops here before the 64-bit value
          // can overflow.
          if (v > 2147483647) {
            p.Fail("number too large");
            return false;
          }
          ++i;
        }
        code.push_back(kPush);
        code.push_back(static_cast<int32_t>(v));
      } else if (s.compare(i, 10, "DetailSize") == 0) {
        i += 10;
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size() || s[i] != '(') {
          p.Fail("DetailSize needs its argument in parentheses");
          return false;
        }
        ++i;
        // The argument is a full expression of its own. It ends at the closing parenthesis,
        // because Expression returns at a character that is not an operator.
        if (!Expression()) return false;
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size() || s[i] != ')') {
          p.Fail("missing ) after the DetailSize argument");
          return false;
        }
        ++i;
        code.push_back(kDetail);
      } else if (s.compare(i, 13, "MainLineWidth") == 0) {
        // The outline width of white bars follows the main line's width.
        i += 13;
        code.push_back(kMainWidth);
      } else {
        p.Fail("a number was expected");
        return false;
      }
      if (neg) code.push_back(kNeg);
      return true;
    }
    // Operators apply from left to right with no precedence: "2+3*4" gives 20. Appending each
    // operator right after its second operand produces the postfix order that EvalCode and Fold
    // expect.
    bool Expression() {
      if (!Primary()) return false;
      for (;;) {
        // Looks ahead with j and moves i only when an operator follows, so the blank before the
        // next number stays for the caller.
        size_t j = i;
        while (j < s.size() && s[j] == ' ') ++j;
        const bool spaced = j > i;
        if (j >= s.size()) return true;
        const char c = s[j];
        int32_t op;
        if (c == '+') op = kAdd;
        else if (c == '*') op = kMul;
        else if (c == '-') {
          // "a -b" is two numbers; "a-b" and "a - b" a difference.
          if (spaced && j + 1 < s.size() && (IsDigit(s[j + 1]) || s[j + 1] == 'D')) return true;
          op = kSub;
        } else {
          return true;
        }
        i = j + 1;
        if (!Primary()) return false;
        code.push_back(op);
      }
    }
  };

  // The value of expression code without DetailSize.
  static std::optional<int32_t> Fold(const std::vector<int32_t>& code) {
    // 64-bit values let a sum or product of two 32-bit numbers be checked before it is narrowed.
    // No result means that the caller keeps the code as it is.
    int64_t stack[16];
    int sp = 0;
    for (size_t k = 0; k < code.size();) {
      switch (code[k]) {
        case kPush:
          if (sp >= 16) return std::nullopt;
          stack[sp++] = code[k + 1];
          k += 2;
          break;
        case kNeg:
          if (sp < 1) return std::nullopt;
          stack[sp - 1] = -stack[sp - 1];
          ++k;
          break;
        case kAdd:
        case kSub:
        case kMul: {
          if (sp < 2) return std::nullopt;
          const int64_t b = stack[--sp];
          int64_t& a = stack[sp - 1];
          a = code[k] == kAdd ? a + b : code[k] == kSub ? a - b : a * b;
          if (a > INT32_MAX || a < INT32_MIN) return std::nullopt;
          ++k;
          break;
        }
        // DetailSize and MainLineWidth are known only when drawing, so their expressions are not
        // folded.
        default: return std::nullopt;
      }
    }
    if (sp != 1) return std::nullopt;
    return static_cast<int32_t>(stack[0]);
  }

  std::optional<int32_t> ParseColour(std::string_view hex) {
    // "#FF8000" passes with its seven characters and gives 255 + 128 * 256 = 33023, as red goes to
    // the low byte.
    if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (size_t k = 1; k < 7; ++k) {
      const char c = hex[k];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else return std::nullopt;
      v = v * 16 + static_cast<uint32_t>(d);
    }
    // #RRGGBB to a colour value with red in the low byte.
    const uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    return static_cast<int32_t>(r | (g << 8) | (b << 16));
  }

  // Reads the text between the brackets of a line style. "main" and "sub" only record where the
  // spec comes from and are looked up when the part is drawn; the other forms give a fixed value
  // in t.value.
  bool ParseSpec(std::string_view body, Tok& t) {
    t.k = K::Spec;
    t.lineFrom = PartLibrary::LineFrom::Const;
    std::string b(body);
    std::vector<std::string> words;
    size_t k = 0;
    while (k < b.size()) {
      while (k < b.size() && b[k] == ' ') ++k;
      size_t e = k;
      while (e < b.size() && b[e] != ' ') ++e;
      if (e > k) words.push_back(b.substr(k, e - k));
      k = e;
    }
    if (words.size() == 1 && words[0] == "main") {
      t.lineFrom = PartLibrary::LineFrom::Main;
      return true;
    }
    if (words.size() == 1 && words[0] == "sub") {
      t.lineFrom = PartLibrary::LineFrom::Sub;
      return true;
    }
    if (words.size() == 1 && words[0] == "k1") {
      t.value = kBlackWidth1;
      return true;
    }
    if (words.size() == 1 && words[0] == "w1") {
      t.value = kWhiteWidth1;
      return true;
    }
    std::optional<int64_t> width, constant;
    std::optional<int32_t> colour;
    for (const std::string& w : words) {
      // An empty text, a lone minus, a character that is no digit or an amount above 2147483647
      // gives no value, which the check after the assignments reports.
      auto number = [](std::string_view v) -> std::optional<int64_t> {
        if (v.empty()) return std::nullopt;
        size_t q = v[0] == '-' ? 1 : 0;
        if (q >= v.size()) return std::nullopt;
        int64_t n = 0;
        for (; q < v.size(); ++q) {
          if (!IsDigit(v[q])) return std::nullopt;
          n = n * 10 + (v[q] - '0');
          if (n > 2147483647) return std::nullopt;
        }
        return v[0] == '-' ? -n : n;
      };
      if (w.rfind("w=", 0) == 0) width = number(std::string_view(w).substr(2));
      else if (w.rfind("c=", 0) == 0) colour = ParseColour(std::string_view(w).substr(2));
      else if (w.rfind("ls=", 0) == 0) constant = number(std::string_view(w).substr(3));
      else {
        Fail("unknown line style [" + b + "]");
        return false;
      }
      // Only words beginning with w=, c= or ls= get this far, so the first letter tells which
      // value must now be present.
      if ((w[0] == 'w' && !width) || (w[0] == 'c' && !colour) || (w[0] == 'l' && !constant)) {
        Fail("bad value in line style [" + b + "]");
        return false;
      }
    }
    // A single "ls=" gives the spec value directly, without the width range check of the other
    // form.
    if (constant && !width && !colour) {
      t.value = static_cast<int32_t>(*constant);
      return true;
    }
    if (width && colour && !constant) {
      if (*width < 1 || *width > 21) {
        Fail("line width must be 1 to 21");
        return false;
      }
      t.value = ExplicitSpec(static_cast<int>(*width), *colour);
      return true;
    }
    // Incomplete or mixed styles end here: a width without a colour, "ls=" together with either,
    // or empty brackets.
    Fail("unknown line style [" + b + "]");
    return false;
  }

  // Expects i on the opening quote and leaves it behind the closing one. The text is gathered as
  // UTF-8 and converted in one go, so out holds CP932 bytes.
  bool ParseString(const std::string& s, size_t& i, std::string& out) {
    ++i;  // opening quote
    std::string utf8;
    while (i < s.size() && s[i] != '"') {
      // A backslash makes the next character literal, which is how a quote gets into a text.
      if (s[i] == '\\' && i + 1 < s.size()) ++i;
      utf8 += s[i++];
    }
    if (i >= s.size()) {
      Fail("unterminated string");
      return false;
    }
    ++i;
    if (!sjis::FromUnicode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), out)) {
      Fail("text has a character without a CP932 form: \"" + utf8 + "\"");
      return false;
    }
    return true;
  }

  // Splits an item (or a header) into tokens.
  bool Tokenise(std::string_view text, std::vector<Tok>& toks) {
    // s and i refer to the lexer's own copy and position, so ParseString, Expression and this loop
    // all advance the same cursor.
    Lexer lx{*this, Normalise(text), 0, {}};
    const std::string& s = lx.s;
    size_t& i = lx.i;
    for (;;) {
      lx.SkipSpace();
      if (i >= s.size()) return true;
      const char c = s[i];
      Tok t;
      if (c == '"') {
        t.k = K::Str;
        if (!ParseString(s, i, t.text)) return false;
      } else if (c == '[') {
        const size_t e = s.find(']', i);
        if (e == std::string::npos) {
          Fail("missing ] of the line style");
          return false;
        }
        if (!ParseSpec(std::string_view(s).substr(i + 1, e - i - 1), t)) return false;
        i = e + 1;
      } else if (c == '#') {
        const size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        const auto v = ParseColour(std::string_view(s).substr(start, i - start));
        if (!v) {
          Fail("bad colour " + s.substr(start, i - start));
          return false;
        }
        t.k = K::Num;  // a colour is a number wherever one is expected
        t.value = *v;
      } else if (c == ':') {
        t.k = K::Colon;
        ++i;
      } else if (c == '=') {
        t.k = K::Equals;
        ++i;
      } else if (c == '/') {
        ++i;
        continue;
      } else if (IsDigit(c) || c == '-' || s.compare(i, 10, "DetailSize") == 0 ||
                 s.compare(i, 13, "MainLineWidth") == 0) {
        lx.code.clear();
        if (!lx.Expression()) return false;
        // "15x60": the letter x between two numbers separates them.
        if (i + 1 < s.size() && (s[i] == 'x' || s[i] == 'X') && (IsDigit(s[i + 1]) || s[i + 1] == '-'))
          lx.s[i] = ' ';
        t.k = K::Num;
        // Fold an expression without DetailSize into its value.
        if (std::find(lx.code.begin(), lx.code.end(), kDetail) == lx.code.end() || lx.code.size() <= 2) {
          // A value comes back only for pure arithmetic that fits 32 bits. In that case the code
          // shrinks to a single push, which the next test recognises as a constant.
          const std::optional<int32_t> v = Fold(lx.code);
          if (v) lx.code = {kPush, *v};
        }
        if (lx.code.size() == 2 && lx.code[0] == kPush) {
          t.value = lx.code[1];
        } else if (lx.code.size() == 3 && lx.code[0] == kPush && lx.code[2] == kNeg) {
          t.value = -lx.code[1];
        } else {
          t.constant = false;
          t.expr = static_cast<uint32_t>(lib.exprs_.size());
          lx.code.push_back(kEnd);
          // Without MainLineWidth only two results are possible, so both are computed now:
          // "8+DetailSize(4)" is stored as kChoice, 12, 8. With it the full code is kept, closed
          // by the kEnd that EvalCode stops at.
          if (std::find(lx.code.begin(), lx.code.end(), kMainWidth) == lx.code.end()) {
            const auto noWidth = [] { return 0; };
            lib.exprs_.insert(lib.exprs_.end(), {kChoice, EvalCode(lx.code.data(), true, noWidth),
                                                 EvalCode(lx.code.data(), false, noWidth)});
          } else {
            lib.exprs_.insert(lib.exprs_.end(), lx.code.begin(), lx.code.end());
          }
        }
      } else if (IsAlpha(c)) {
        const size_t start = i;
        while (i < s.size() && (IsAlpha(s[i]) || IsDigit(s[i]))) ++i;
        t.k = K::Word;
        t.text = s.substr(start, i - start);
        // A lone x between sizes is dropped like a separator, so "15 x 60" gives the same two
        // numbers as "15 60".
        if (t.text == "x" || t.text == "X") continue;  // "w x h"
      } else {
        Fail(std::string("unexpected character '") + c + "'");
        return false;
      }
      toks.push_back(std::move(t));
    }
  }

  // ---- items ----
  struct Cursor {
    const std::vector<Tok>& t;
    // Token 0 is the item's name, so the arguments begin at 1.
    size_t i = 1;
    bool AtEnd() const { return i >= t.size(); }
    bool IsNum() const { return i < t.size() && t[i].k == K::Num; }
    bool IsWord(const char* w) const { return i < t.size() && t[i].k == K::Word && t[i].text == w; }
  };

  PartLibrary::Item item;
  // This vector and the next two run in parallel, one entry per argument. PushArg and PushConst
  // extend all three, and the end of ParseItem reads them by the same position.
  std::vector<int32_t> ints;      // constant values
  std::vector<uint32_t> exprOf;   // expression offsets
  std::vector<bool> isExpr;

  void PushArg(const Tok& t) {
    ints.push_back(t.value);
    exprOf.push_back(t.expr);
    isExpr.push_back(!t.constant);
  }
  void PushConst(int32_t v) {
    ints.push_back(v);
    exprOf.push_back(0);
    isExpr.push_back(false);
  }
  // Takes exactly n numbers and moves the cursor past them. With fewer it fails; extra ones are
  // left and are caught by whatever the item expects next.
  bool Nums(Cursor& c, int n, const char* what) {
    for (int k = 0; k < n; ++k) {
      if (!c.IsNum()) {
        Fail(std::string(what) + ": " + std::to_string(n) + " numbers expected");
        return false;
      }
      PushArg(c.t[c.i++]);
    }
    return true;
  }
  bool Word(Cursor& c, const char* w, const char* what) {
    if (!c.IsWord(w)) {
      Fail(std::string(what) + ": '" + w + "' expected");
      return false;
    }
    ++c.i;
    return true;
  }
  // Only looks ahead; the cursor stays where it is so that Nums can read the same numbers
  // afterwards.
  int CountNums(const Cursor& c) const {
    size_t j = c.i;
    while (j < c.t.size() && c.t[j].k == K::Num) ++j;
    return static_cast<int>(j - c.i);
  }
  // The optional line style at the end of an item.
  bool TrailingSpec(Cursor& c, bool allowed, PartLibrary::LineFrom fallback, int32_t fallbackValue = 0) {
    item.lineFrom = fallback;
    item.lineValue = fallbackValue;
    if (c.i < c.t.size() && c.t[c.i].k == K::Spec) {
      if (!allowed) {
        Fail("this item takes no line style");
        return false;
      }
      item.lineFrom = c.t[c.i].lineFrom;
      item.lineValue = c.t[c.i].value;
      ++c.i;
    }
    // This is also the end check of an item: leftover tokens make it fail instead of being
    // ignored.
    if (!c.AtEnd()) {
      Fail("unexpected text at the end of the item");
      return false;
    }
    return true;
  }

  // Turns one item into an entry of items_ with its arguments in args_. On failure no entry is
  // added to items_, and AddFile then drops the whole part.
  bool ParseItem(std::string_view text, uint32_t drawingIndex) {
    (void)drawingIndex;
    std::vector<Tok>& toks = itemToks;  // kept from item to item: no allocation each
    toks.clear();
    if (!Tokenise(text, toks)) return false;
    // An empty item is accepted, so a trailing ';' or a header that ends with its colon is no
    // error.
    if (toks.empty()) return true;
    if (toks[0].k != K::Word) {
      Fail("an item starts with its name");
      return false;
    }
    item = PartLibrary::Item{};
    ints.clear();
    exprOf.clear();
    isExpr.clear();
    const std::string& w = toks[0].text;
    Cursor c{toks};
    using Op = PartLibrary::Op;
    using SF = PartLibrary::LineFrom;
    bool ok = true;
    // Covers the items that consist of a fixed count of numbers and an optional line style.
    auto simple = [&](Op op, int n) {
      item.op = op;
      ok = Nums(c, n, w.c_str()) && TrailingSpec(c, true, SF::Main);
    };
    if (w == "line") simple(Op::Line, 4);
    else if (w == "tri") simple(Op::Tri, 6);
    else if (w == "quad") simple(Op::Quad, 8);
    else if (w == "rect") simple(Op::Rect, 4);
    else if (w == "fillrect") simple(Op::FillRect, 4);
    else if (w == "ellipse") simple(Op::Ellipse, 4);
    else if (w == "fillellipse") simple(Op::FillEllipse, 4);
    else if (w == "arc3") simple(Op::Arc3, 6);
    else if (w == "poly") {
      const int n = CountNums(c);
      if (n != 6 && n != 8) {
        Fail("poly: 3 or 4 points expected");
        return false;
      }
      simple(n == 6 ? Op::Poly3 : Op::Poly4, n);
    } else if (w == "dash") {
      item.op = Op::Dash;
      ok = Nums(c, 4, "dash") && Word(c, "style", "dash") && Nums(c, 1, "dash") && TrailingSpec(c, true, SF::Main);
    } else if (w == "rrect" || w == "fillrrect") {
      item.op = w == "rrect" ? Op::RRect : Op::FillRRect;
      ok = Nums(c, 4, w.c_str()) && Word(c, "r", w.c_str()) && Nums(c, 2, w.c_str()) &&
           TrailingSpec(c, true, SF::Main);
    } else if (w == "rectex") {
      item.op = Op::RectEx;
      ok = Nums(c, 4, "rectex") && Word(c, "fill", "rectex") && Nums(c, 1, "rectex") &&
           Word(c, "width", "rectex") && Nums(c, 1, "rectex") && TrailingSpec(c, true, SF::Main);
    } else if (w == "rrectex") {
      item.op = Op::RRectEx;
      ok = Nums(c, 4, "rrectex") && Word(c, "r", "rrectex") && Nums(c, 2, "rrectex") &&
           Word(c, "fill", "rrectex") && Nums(c, 1, "rrectex") && Word(c, "width", "rrectex") &&
           Nums(c, 1, "rrectex") && TrailingSpec(c, true, SF::Main);
    } else if (w == "circle" || w == "dot") {
      item.op = w == "circle" ? Op::Circle : Op::Dot;
      ok = Nums(c, 2, w.c_str()) && Word(c, "r", w.c_str()) && Nums(c, 1, w.c_str()) &&
           TrailingSpec(c, true, SF::Main);
    } else if (w == "arc" || w == "pie" || w == "chord") {
      item.op = w == "arc" ? Op::Arc : w == "pie" ? Op::Pie : Op::Chord;
      ok = Nums(c, 4, w.c_str()) && Word(c, "from", w.c_str()) && Nums(c, 2, w.c_str()) &&
           Word(c, "to", w.c_str()) && Nums(c, 2, w.c_str()) && TrailingSpec(c, true, SF::Main);
    } else if (w == "polygon") {
      item.op = Op::Polygon;
      const int n = CountNums(c);
      if (n < 2 || n > 14 || n % 2) {
        Fail("polygon: 1 to 7 points expected");
        return false;
      }
      ok = Nums(c, n, "polygon");
      // Unused points are filled with zeros so that mode, fill and point count land at positions
      // 14, 15 and 16, where Run reads them. A triangle has 6 numbers, 8 zeros and the count 3.
      for (int k = n; k < 14; ++k) PushConst(0);
      int32_t mode = 0, fill = 0;
      if (ok) ok = Word(c, "mode", "polygon") && c.IsNum() && c.t[c.i].constant;
      if (ok) mode = c.t[c.i++].value;
      if (ok && c.IsWord("fill")) {
        ++c.i;
        ok = c.IsNum() && c.t[c.i].constant;
        if (ok) fill = c.t[c.i++].value;
      }
      if (!ok) {
        Fail("polygon: mode (and fill) must be constants");
        return false;
      }
      PushConst(mode);
      PushConst(fill);
      PushConst(n / 2);
      // The polygon's line is a LineSpec in mode 0 and a pen number in mode
      // 1; the drawings pass 0 unless they say otherwise.
      ok = TrailingSpec(c, true, SF::Const, 0);
    } else if (w == "char") {
      item.op = Op::Char;
      int32_t rotate = 0;
      if (c.IsWord("turning")) {
        rotate = 1;
        ++c.i;
      }
      // The flag goes in first because Run passes the ten arguments of a character by position:
      // flag, four numbers, two character bytes, style, font, colour.
      PushConst(rotate);
      ok = Nums(c, 4, "char");
      if (ok && (c.AtEnd() || c.t[c.i].k != K::Str)) {
        Fail("char: the character in quotes expected");
        return false;
      }
      if (ok) {
        const std::string& ch = c.t[c.i++].text;
        // A CP932 character has one or two bytes. The test on the lead byte keeps two single-byte
        // characters from passing as one double-byte character.
        const bool two = ch.size() == 2 && sjis::IsLeadByte(static_cast<unsigned char>(ch[0]));
        if (!(ch.size() == 1 || two)) {
          Fail("char: exactly one character expected");
          return false;
        }
        PushConst(two ? static_cast<unsigned char>(ch[0]) : 0);
        PushConst(static_cast<unsigned char>(two ? ch[1] : ch[0]));
      }
      int32_t style = 0, font = 92, colour = 0;
      // The options may come in any order; one that is given twice keeps its last value.
      while (ok && !c.AtEnd()) {
        if (c.IsWord("style") || c.IsWord("font")) {
          const bool isStyle = c.IsWord("style");
          ++c.i;
          ok = c.IsNum() && c.t[c.i].constant;
          if (ok) (isStyle ? style : font) = c.t[c.i++].value;
        } else if (c.IsWord("colour") || c.IsWord("color")) {
          ++c.i;
          ok = c.IsNum() && c.t[c.i].constant;
          if (ok) colour = c.t[c.i++].value;
        } else {
          Fail("char: style, font or colour expected");
          return false;
        }
      }
      if (!ok) {
        Fail("char: a constant expected");
        return false;
      }
      PushConst(style);
      PushConst(font);
      PushConst(colour);
      item.lineFrom = SF::None;
    } else if (w == "spline") {
      item.op = Op::Spline;
      const int n = CountNums(c);
      if (n < 2 || n > 24 || n % 2) {
        Fail("spline: 1 to 12 points expected");
        return false;
      }
      // The shift by 260 turns the permitted range of -260 to 738 into 0 to 998, which leaves 999
      // free to mark an unused point.
      int field[24];
      for (int k = 0; k < n; ++k) {
        const Tok& t = c.t[c.i++];
        if (!t.constant || t.value < -260 || t.value > 738) {
          Fail("spline: points must be constants from -260 to 738");
          return false;
        }
        field[k] = t.value + 260;
      }
      int32_t words[8];
      // Each word packs three coordinates as groups of three decimal digits, x words and y words
      // in turn. The points 0,0 and 10,20 give 260270999 and 260280999, and the other six words
      // are 999999999. That is also the largest value, and it fits 32 bits.
      for (int wd = 0; wd < 4; ++wd) {
        int32_t x = 0, y = 0;
        for (int f = 0; f < 3; ++f) {
          const int pt = wd * 3 + f;
          const int fx = pt < n / 2 ? field[2 * pt] : 999;
          const int fy = pt < n / 2 ? field[2 * pt + 1] : 999;
          x = x * 1000 + fx;
          y = y * 1000 + fy;
        }
        words[2 * wd] = x;
        words[2 * wd + 1] = y;
      }
      for (int32_t v : words) PushConst(v);
      ok = TrailingSpec(c, true, SF::Main);
    } else if (w == "use") {
      item.op = Op::Use;
      if (!c.IsNum() || !c.t[c.i].constant) {
        Fail("use: a part number expected");
        return false;
      }
      // aux is first a position in useTargets_ and becomes a drawing index in Finish. That is why
      // a part can use another that is defined further down or in a later file.
      item.aux = static_cast<uint32_t>(lib.useTargets_.size());
      lib.useTargets_.push_back(c.t[c.i++].value);
      ok = TrailingSpec(c, false, SF::None);
    } else if (const SubDrawingInfo* sub = FindSubDrawing(w)) {
      item.op = Op::Sub;
      item.aux = SubIndex(sub);
      ok = Nums(c, sub->intArgs, w.c_str());
      if (ok && sub->takesText) {
        if (c.AtEnd() || c.t[c.i].k != K::Str) {
          Fail(w + ": a text argument expected");
          return false;
        }
        // The last argument of such an item is the position of its text, or -1 for none. Run finds
        // it through argc, so nothing may be pushed after it.
        PushConst(static_cast<int32_t>(lib.texts_.size()));
        lib.texts_.push_back(c.t[c.i++].text);
      } else {
        PushConst(-1);
      }
      ok = ok && TrailingSpec(c, sub->takesSpec, sub->takesSpec ? SF::Main : SF::None);
    } else {
      Fail("unknown item '" + w + "'");
      return false;
    }
    if (!ok) return false;
    const bool anyExpr = std::find(isExpr.begin(), isExpr.end(), true) != isExpr.end();
    item.hasExpr = anyExpr;
    item.argc = static_cast<uint8_t>(ints.size());
    // An item with expressions keeps its constants as they are and the
    // offsets of its expressions, after one word that marks which is which
    // (bit k for argument k): the interpreter evaluates only those.
    if (anyExpr) {
      // The mask has 32 bits and the buffer in Run has 32 entries; raising this limit means
      // enlarging both.
      if (ints.size() > 32) {
        Fail(w + ": too many arguments");
        return false;
      }
      uint32_t mask = 0;
      for (size_t k = 0; k < ints.size(); ++k)
        if (isExpr[k]) mask |= uint32_t{1} << k;
      lib.args_.push_back(static_cast<int32_t>(mask));
    }
    item.args = static_cast<uint32_t>(lib.args_.size());
    for (size_t k = 0; k < ints.size(); ++k)
      lib.args_.push_back(anyExpr && isExpr[k] ? static_cast<int32_t>(exprOf[k]) : ints[k]);
    lib.items_.push_back(item);
    return true;
  }

  // Splits at ';' outside strings and brackets.
  static std::vector<std::string_view> SplitItems(std::string_view s) {
    // The pieces are views into s, so the text has to outlive them.
    std::vector<std::string_view> out;
    bool inString = false;
    int bracket = 0;
    size_t start = 0;
    for (size_t k = 0; k < s.size(); ++k) {
      const char c = s[k];
      if (inString) {
        if (c == '\\') ++k;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '[') {
        ++bracket;
      } else if (c == ']') {
        --bracket;
      } else if (c == ';' && bracket == 0) {
        out.push_back(s.substr(start, k - start));
        start = k + 1;
      }
    }
    // The rest after the last ';' counts as an item even when it is empty.
    out.push_back(s.substr(start));
    return out;
  }

  // Part numbers of a header or an alias: "641", "641 / 1041", "1041-1072".
  bool Numbers(const std::vector<Tok>& t, size_t& i, std::vector<int>& out) {
    // Stops at the first token that is no number and leaves i there, so the caller can go on with
    // a name or '='.
    while (i < t.size() && t[i].k == K::Num) {
      if (!t[i].constant) {
        Fail("a part number expected");
        return false;
      }
      int a = t[i].value;
      ++i;
      // "1041-1072" lexes as 1041 followed by -1072.
      if (i < t.size() && t[i].k == K::Num && t[i].constant && t[i].value < 0) {
        const int b = -t[i].value;
        ++i;
        if (b < a || a < 0 || b > kLastPartNumber) {
          Fail("bad part number range");
          return false;
        }
        // Both ends belong to the range: 1041-1043 adds three numbers.
        for (int n = a; n <= b; ++n) out.push_back(n);
        continue;
      }
      if (a < 0 || a > kLastPartNumber) {
        Fail("part number outside 0 to 9944");
        return false;
      }
      out.push_back(a);
    }
    return true;
  }
};

// ---------------------------------------------------------------- library

PartLibrary::PartLibrary() { table_.resize(kLastPartNumber + 1); }

void PartLibrary::Error(uint32_t file, int line, std::string message) {
  errors_.push_back({file < files_.size() ? files_[file] : std::string(), line, std::move(message)});
}

// Adds one text to the library. An error does not stop the reading, so one pass can report
// problems in several parts. The result tells whether this text alone was free of errors.
bool PartLibrary::AddFile(std::string_view fileName, std::string_view text) {
  const size_t errorsBefore = errors_.size();
  const uint32_t file = static_cast<uint32_t>(files_.size());
  files_.emplace_back(fileName);
  int32_t current = -1;  // drawing that item lines belong to
  bool currentFailed = false;
  std::vector<int> currentNumbers;
  int currentLine = 0;
  size_t itemsAtStart = 0;

  // Ends the part being read: fixes its item count and enters its numbers in the table. It has to
  // run before another part or alias starts and after the last line, or the part would stay
  // without an entry.
  auto close = [&]() {
    if (current < 0) return;
    Drawing& d = drawings_[static_cast<size_t>(current)];
    // Works because the items of a drawing lie in one unbroken run from firstItem on.
    d.itemCount = static_cast<uint32_t>(items_.size()) - d.firstItem;
    if (currentFailed) {
      // A part with an error is left out whole.
      items_.resize(itemsAtStart);
      d.itemCount = 0;
    } else {
      for (int n : currentNumbers) {
        Entry& e = table_[static_cast<size_t>(n)];
        // The first definition of a number stays. The other numbers of the same header are still
        // entered.
        if (e.drawing >= 0 || e.code || e.aliasOf >= 0) {
          Error(file, currentLine, "part " + std::to_string(n) + " is given twice");
          continue;
        }
        e.drawing = current;
        e.file = file;
        e.line = currentLine;
      }
    }
    current = -1;
  };

  int lineNo = 0;
  size_t pos = 0;
  LibraryParser p{*this, file, 0, false, {}, {}, {}, {}, {}};
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Lines that end in CR LF leave the CR behind, and it would fail as an unexpected character.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Comments: a line starting with '#', or "# " after a blank.
    size_t first = raw.find_first_not_of(" \t");
    if (first == std::string_view::npos || raw[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    for (size_t k = first; k + 1 < raw.size(); ++k)
      if ((raw[k] == ' ' || raw[k] == '\t') && raw[k + 1] == '#' && (k + 2 >= raw.size() || raw[k + 2] == ' ')) {
        // A '#' followed directly by digits is a colour, so only one with a blank or the line's
        // end after it cuts the line.
        raw = raw.substr(0, k);
        break;
      }
    // One parser for the file, its state set afresh for each line: its
    // buffers keep their room from line to line.
    p.line = lineNo;
    p.failed = false;
    std::string_view body = raw.substr(first);
    auto startsWith = [&](std::string_view w) {
      // The word must end there, so a longer name that merely begins with "part" is treated as an
      // item.
      return body.substr(0, w.size()) == w && (body.size() == w.size() || body[w.size()] == ' ' ||
                                                body[w.size()] == '\t');
    };
    if (startsWith("part")) {
      // Done before the header is checked: if the header fails, no part is open, and the item
      // lines below it cannot slip into the part before.
      close();
      // The header ends at the first ':' outside a string.
      size_t colon = std::string_view::npos;
      bool inString = false;
      for (size_t k = 4; k < body.size(); ++k) {
        if (body[k] == '"') inString = !inString;
        else if (body[k] == '\\' && inString) ++k;
        else if (body[k] == ':' && !inString) {
          colon = k;
          break;
        }
      }
      std::vector<LibraryParser::Tok> toks;
      // Without a colon the whole rest of the line is the header, and the items follow on the next
      // lines.
      std::string_view head = body.substr(4, colon == std::string_view::npos ? std::string_view::npos : colon - 4);
      if (!p.Tokenise(RangeDashes(head), toks)) continue;
      size_t i = 0;
      std::vector<int> numbers;
      // All numbers of a header share one drawing; only the table gets an entry for each.
      if (!p.Numbers(toks, i, numbers)) continue;
      if (numbers.empty()) {
        p.Fail("part: a part number expected");
        continue;
      }
      Drawing d;
      if (i < toks.size() && toks[i].k == LibraryParser::K::Str) {
        d.name = toks[i].text;
        d.named = true;
        ++i;
      } else if (i < toks.size() && toks[i].k == LibraryParser::K::Word && toks[i].text == "none") {
        ++i;
      }
      if (i != toks.size()) {
        p.Fail("part: numbers and a name in quotes expected");
        continue;
      }
      d.number = numbers.front();
      d.file = file;
      d.line = lineNo;
      d.firstItem = static_cast<uint32_t>(items_.size());
      // close cuts items_ back to this length when the part fails.
      itemsAtStart = items_.size();
      drawings_.push_back(d);
      current = static_cast<int32_t>(drawings_.size() - 1);
      currentNumbers = numbers;
      currentFailed = false;
      currentLine = lineNo;
      if (colon != std::string_view::npos)
        for (std::string_view it : LibraryParser::SplitItems(body.substr(colon + 1)))
          if (!p.ParseItem(it, static_cast<uint32_t>(current))) {
            currentFailed = true;
            break;
          }
    } else if (startsWith("alias")) {
      close();
      std::vector<LibraryParser::Tok> toks;
      if (!p.Tokenise(RangeDashes(body.substr(5)), toks)) continue;
      size_t i = 0;
      // "1041-1044 = 641-644" pairs the numbers in order, while a single number on the right
      // serves the whole left side. Whether the target has a drawing is checked later in Finish,
      // so it may be defined after the alias.
      std::vector<int> from, to;
      if (!p.Numbers(toks, i, from)) continue;
      if (i >= toks.size() || toks[i].k != LibraryParser::K::Equals) {
        p.Fail("alias: '=' expected");
        continue;
      }
      ++i;
      if (!p.Numbers(toks, i, to)) continue;
      if (i != toks.size() || from.empty() || (to.size() != 1 && to.size() != from.size())) {
        p.Fail("alias: numbers = the same count of numbers, or one number");
        continue;
      }
      for (size_t k = 0; k < from.size(); ++k) {
        Entry& e = table_[static_cast<size_t>(from[k])];
        if (e.drawing >= 0 || e.code || e.aliasOf >= 0) {
          p.Fail("part " + std::to_string(from[k]) + " is given twice");
          break;
        }
        e.aliasOf = to.size() == 1 ? to[0] : to[k];
        e.file = file;
        e.line = lineNo;
      }
    } else if (current >= 0) {
      // After an error the remaining lines of the part are skipped, so its items report one error
      // at most.
      if (currentFailed) continue;
      for (std::string_view it : LibraryParser::SplitItems(body))
        if (!p.ParseItem(it, static_cast<uint32_t>(current))) {
          currentFailed = true;
          break;
        }
    } else {
      p.Fail("an item outside a part (a line 'part N \"name\"' must come first)");
    }
    if (end == text.size()) break;
  }
  close();
  finished_ = false;
  return errors_.size() == errorsBefore;
}

// Refuses a number outside the table, a null function and a number that is already taken; only the
// last of these adds an error message.
bool PartLibrary::AddCode(int number, CodeDrawing drawing) {
  if (number < 0 || number > kLastPartNumber || !drawing) return false;
  Entry& e = table_[static_cast<size_t>(number)];
  if (e.drawing >= 0 || e.code || e.aliasOf >= 0) {
    errors_.push_back({"(C++ drawings)", 0, "part " + std::to_string(number) + " is given twice"});
    return false;
  }
  e.code = drawing;
  finished_ = false;
  return true;
}

// Can run again after further additions, as RegisterCodeDrawing does after each function. What an
// earlier run resolved is left as it is.
bool PartLibrary::Finish() {
  const size_t errorsBefore = errors_.size();
  auto fileName = [&](uint32_t f) { return f < files_.size() ? files_[f] : std::string(); };
  // Aliases: follow each chain to a drawing.
  for (int n = 0; n <= kLastPartNumber; ++n) {
    Entry& e = table_[static_cast<size_t>(n)];
    if (e.aliasOf < 0) continue;
    int target = e.aliasOf;
    int steps = 0;
    // Aliases resolved earlier in this loop already have their drawing and no aliasOf, so a chain
    // ends at them. The limit of 16 steps stops aliases that point at each other.
    while (target >= 0 && table_[static_cast<size_t>(target)].aliasOf >= 0 && steps < 16) {
      target = table_[static_cast<size_t>(target)].aliasOf;
      ++steps;
    }
    const Entry& t = table_[static_cast<size_t>(target)];
    if (steps >= 16 || (t.drawing < 0 && !t.code)) {
      errors_.push_back({fileName(e.file), e.line,
                         "alias " + std::to_string(n) + " = " + std::to_string(e.aliasOf) +
                             (steps >= 16 ? ": the aliases go round in a circle" : ": that part has no drawing")});
      e.aliasOf = -1;
      continue;
    }
    // From here on an alias looks like a direct entry, so drawing needs no chain lookup. An alias
    // may also lead to a C++ drawing.
    e.drawing = t.drawing;
    e.code = t.code;
    e.aliasOf = -1;
  }
  // "use" items: resolve to drawings (items added since the last Finish).
  for (size_t d = 0; d < drawings_.size(); ++d) {
    const Drawing& dr = drawings_[d];
    for (uint32_t k = 0; k < dr.itemCount; ++k) {
      const uint32_t index = dr.firstItem + k;
      Item& it = items_[index];
      // Items below resolvedItems_ already hold a drawing index in aux; reading that again as a
      // position in useTargets_ would fetch a wrong part.
      if (it.op != Op::Use || index < resolvedItems_) continue;
      const int target = useTargets_[it.aux];
      const Entry* t = target >= 0 && target <= kLastPartNumber ? &table_[static_cast<size_t>(target)] : nullptr;
      // Only drawings from the data files can be used this way. A part that has just a C++
      // function is reported as an error.
      if (!t || t->drawing < 0) {
        errors_.push_back({fileName(dr.file), dr.line,
                           "use " + std::to_string(target) + ": that part has no drawing in the data files"});
        // This value marks a "use" that leads nowhere; both the search for circles and Run skip
        // it.
        it.aux = UINT32_MAX;
        continue;
      }
      it.aux = static_cast<uint32_t>(t->drawing);
    }
  }
  resolvedItems_ = static_cast<uint32_t>(items_.size());
  // Cycles through "use".
  std::vector<uint8_t> state(drawings_.size(), 0);  // 0 new, 1 on the path, 2 done
  // Depth-first walk over the "use" items. Meeting a drawing that is still on the path returns
  // false, and the caller disables the item that led there. That cuts the circle at one point and
  // leaves the other items drawable.
  std::function<bool(size_t)> visit = [&](size_t d) -> bool {
    if (state[d] == 1) return false;
    if (state[d] == 2) return true;
    state[d] = 1;
    const Drawing& dr = drawings_[d];
    for (uint32_t k = 0; k < dr.itemCount; ++k) {
      Item& it = items_[dr.firstItem + k];
      if (it.op == Op::Use && it.aux != UINT32_MAX && !visit(it.aux)) {
        errors_.push_back({fileName(dr.file), dr.line, "use: the drawings use each other in a circle"});
        it.aux = UINT32_MAX;
      }
    }
    state[d] = 2;
    return true;
  };
  for (size_t d = 0; d < drawings_.size(); ++d) visit(d);
  finished_ = true;
  // False while errors_ holds anything at all, including messages from earlier calls of AddFile
  // and AddCode.
  return errors_.size() == errorsBefore && errors_.empty();
}

// Null also for a part drawn by a C++ function; FindCode finds those.
const PartLibrary::Drawing* PartLibrary::Find(int number) const {
  if (number < 0 || number > kLastPartNumber) return nullptr;
  const Entry& e = table_[static_cast<size_t>(number)];
  return e.drawing >= 0 ? &drawings_[static_cast<size_t>(e.drawing)] : nullptr;
}

CodeDrawing PartLibrary::FindCode(int number) const {
  if (number < 0 || number > kLastPartNumber) return nullptr;
  return table_[static_cast<size_t>(number)].code;
}

// An alias counts only once Finish has copied its target's drawing or function into the entry.
bool PartLibrary::Has(int number) const { return Find(number) || FindCode(number); }

std::vector<int> PartLibrary::Numbers() const {
  std::vector<int> out;
  for (int n = 0; n <= kLastPartNumber; ++n)
    if (Has(n)) out.push_back(n);
  return out;
}

int PartLibrary::CountIn(int from, int to) const {
  int c = 0;
  // Both ends count, and limits outside the table are drawn in to its edges.
  for (int n = std::max(from, 0); n <= std::min(to, kLastPartNumber); ++n) c += Has(n) ? 1 : 0;
  return c;
}

// ---------------------------------------------------------------- interpreter

int32_t PartLibrary::Eval(uint32_t offset, bool details) const {
  const int32_t* code = exprs_.data() + offset;
  // The two stored results need no stack machine; only code with MainLineWidth goes through
  // EvalCode.
  if (code[0] == kChoice) return details ? code[1] : code[2];
  return EvalCode(code, details, detail::MainLineWidth);
}

void PartLibrary::Run(const Drawing& d, OutputTarget t, int depth) const {
  // The loop keeps what it reads in locals: to the compiler every primitive
  // it calls might change the library, and the members would be loaded
  // again after each call. The line specs are the caller's for the whole
  // drawing (nothing in a drawing sets them).
  const Item* const first = items_.data() + d.firstItem;
  const Item* const end = first + d.itemCount;
  const int32_t* const pool = args_.data();
  const SubDrawingInfo* const* const subs = SubTable().data();
  const LineSpec mainLine = Parts.MainLineSpec, subLine = Parts.SubLineSpec;
  // Holds the evaluated arguments of the current item and is overwritten by the next one with
  // expressions. A nested Run has its own.
  int32_t buffer[32];
  // Each item's call ends in a jump of its own to the next item's call (the
  // label addresses of GCC and Clang), not in one switch that all items
  // share: the processor predicts each jump from the item before it, and a
  // drawing costs little more than its calls written out. In Op's order.
  static void* const kHandlers[] = {&&line, &&dash, &&poly3, &&poly4, &&polygon, &&tri, &&quad, &&rect,
                                    &&fillRect, &&rectEx, &&rRect, &&fillRRect, &&rRectEx, &&circle, &&dot,
                                    &&ellipse, &&fillEllipse, &&arc, &&pie, &&chord, &&arc3, &&chr, &&spline,
                                    &&sub, &&use};
  static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == static_cast<size_t>(Op::Use) + 1);
  const Item* item = first;
  const int32_t* a;
  LineSpec s;
// Loads the arguments and the line spec of the next item and jumps to its handler, or returns
// after the last one. Items without expressions read straight from the pool. item is advanced
// before the jump, so a handler that needs its own item finds it at item[-1].
#define NEXT_ITEM                                                                                       \
  do {                                                                                                  \
    if (item == end) return;                                                                            \
    a = pool + item->args;                                                                              \
    if (item->hasExpr) [[unlikely]] {                                                                   \
      const uint32_t expressions = static_cast<uint32_t>(a[-1]);                                        \
      const bool details = DetailSize(1) != 0;                                                          \
      for (int j = 0; j < item->argc; ++j)                                                              \
        buffer[j] = expressions >> j & 1 ? Eval(static_cast<uint32_t>(a[j]), details) : a[j];           \
      a = buffer;                                                                                       \
    }                                                                                                   \
    s = item->lineFrom == LineFrom::Main ? mainLine : item->lineFrom == LineFrom::Sub ? subLine : item->lineValue; \
    goto* kHandlers[static_cast<uint8_t>((item++)->op)];                                                \
  } while (false)
  // The first jump; with no items it returns at once.
  NEXT_ITEM;
line: DrawPartLine(a[0], a[1], a[2], a[3], s, t); NEXT_ITEM;
// The notation gives two end points, the primitive a start and deltas: 10 20 110 20 is passed as
// 10, 20, 100, 0.
dash: DrawPartDashLine(a[0], a[1], a[2] - a[0], a[3] - a[1], a[4], s, t); NEXT_ITEM;
poly3: DrawPartPolyline3(a[0], a[1], a[2], a[3], a[4], a[5], s, t); NEXT_ITEM;
poly4: DrawPartPolyline4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], s, t); NEXT_ITEM;
// The first 14 values are the points; mode, fill and count follow at the positions where ParseItem
// padded them to.
polygon: DrawPartPolygon(a, a[14], s, a[15], a[16], t); NEXT_ITEM;
tri: FillPartTriangle(a[0], a[1], a[2], a[3], a[4], a[5], s, t); NEXT_ITEM;
quad: FillPartQuad(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], s, t); NEXT_ITEM;
rect: DrawPartRect(a[0], a[1], a[2], a[3], s, t); NEXT_ITEM;
fillRect: FillPartRect(a[0], a[1], a[2], a[3], s, t); NEXT_ITEM;
rectEx: FillPartRectEx(a[0], a[1], a[2], a[3], a[4], s, a[5], t); NEXT_ITEM;
rRect: DrawPartRoundRect(a[0], a[1], a[2], a[3], a[4], a[5], s, t); NEXT_ITEM;
fillRRect: FillPartRoundRect(a[0], a[1], a[2], a[3], a[4], a[5], s, t); NEXT_ITEM;
rRectEx: FillPartRoundRectEx(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], s, t); NEXT_ITEM;
circle: DrawPartCircle(a[0], a[1], a[2], s, t); NEXT_ITEM;
dot: FillPartCircle(a[0], a[1], a[2], s, t); NEXT_ITEM;
ellipse: DrawPartEllipse(a[0], a[1], a[2], a[3], s, t); NEXT_ITEM;
fillEllipse: FillPartEllipse(a[0], a[1], a[2], a[3], s, t); NEXT_ITEM;
arc: DrawPartArc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], s, t); NEXT_ITEM;
pie: FillPartPie(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], s, t); NEXT_ITEM;
chord: FillPartChord(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], s, t); NEXT_ITEM;
arc3: DrawPartArc3P(a[0], a[1], a[2], a[3], a[4], a[5], s, t); NEXT_ITEM;
// The colour is the tenth argument here, and the line spec s is not used.
chr: DrawPartChar(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], t); NEXT_ITEM;
spline: DrawPartSpline(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], s, t); NEXT_ITEM;
sub: {
  // item already points at the following entry.
  const Item& it = item[-1];
  const int32_t textIndex = a[it.argc - 1];
  // The view points into texts_ and is empty when the item has no text.
  const std::string_view text =
      textIndex >= 0 ? std::string_view(texts_[static_cast<size_t>(textIndex)]) : std::string_view();
  subs[it.aux]->call(a, text, s, t);
}
  NEXT_ITEM;
use: {
  const Item& it = item[-1];
  // The used drawing is run with the same line specs and does not change PartName, since only Draw
  // sets the name. Uses nested more than 16 deep are not drawn.
  if (it.aux != UINT32_MAX && depth < 16) Run(drawings_[it.aux], t, depth + 1);
}
  NEXT_ITEM;
#undef NEXT_ITEM
}

// False means that the number has no drawing, and DrawPart turns this into UnknownPart.
bool PartLibrary::Draw(int number, OutputTarget target) const {
  if (number < 0 || number > kLastPartNumber) return false;
  const Entry& e = table_[static_cast<size_t>(number)];
  // A C++ function comes first and does the whole part itself.
  if (e.code) {
    e.code(target);
    return true;
  }
  if (e.drawing < 0) return false;
  const Drawing& d = drawings_[static_cast<size_t>(e.drawing)];
  // Set before the items run. A part without a name leaves PartName alone, which DrawPart has
  // emptied beforehand.
  if (d.named) Parts.PartName = d.name;
  Run(d, target, 0);
  return true;
}

}  // namespace parts
