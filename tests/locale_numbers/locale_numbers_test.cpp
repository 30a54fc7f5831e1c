// Number conversions of src/ that follow the process's locale. Qt sets the
// C library's locale from the environment, so under a decimal-comma locale
// strtod stops at the point of "6.6" and printf writes "6,6"; the files,
// the clipboard and the dialogs hold a point. Found, outside the one
// helper that pins the C locale (platform/c_numbers.cpp):
//   calls of strtod, strtof, strtold, atof, std::stod, std::stof,
//   std::stold and the scanf family;
//   calls of the printf family whose format has a floating conversion
//   (%f %e %g %a in either case) or the digit-group flag ('), or whose
//   format is no string literal at all, so that it cannot be read here;
//   std::to_string of a floating value: an argument with a floating
//   literal, a cast to double or float, or one name declared double or
//   float in a block around the call;
//   QLocale::system(), the locale-aware "%L1" of QString::arg, and calls
//   that change the locale (setlocale, uselocale, std::locale::global).
// Qt's QString::asprintf, QString::number, QString::arg and
// QString::toDouble never look at the locale and are not listed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The helper itself: it calls strtod_l and vsnprintf in the C locale.
const std::set<std::string> kHelper = {"platform/c_numbers.cpp"};

struct Token {
  enum Kind { Name, Text, Number, Mark } kind;
  std::string text;  // a string literal's bytes between its quotes
  int line;
};

bool NameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The tokens of a source text, comments left out; adjacent string literals
// are joined as the compiler joins them.
std::vector<Token> Tokens(const std::string& s) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  auto add = [&](Token::Kind k, std::string t, int at) {
    if (k == Token::Text && !out.empty() && out.back().kind == Token::Text) out.back().text += t;
    else out.push_back({k, std::move(t), at});
  };
  // A quoted literal from the opening quote at i; gives its content.
  auto quoted = [&](char q) {
    std::string t;
    ++i;
    while (i < s.size() && s[i] != q) {
      if (s[i] == '\\' && i + 1 < s.size()) t += s[i++];
      if (s[i] == '\n') ++line;
      t += s[i++];
    }
    ++i;
    return t;
  };
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t e = s.find("*/", i + 2);
      const size_t end = e == std::string::npos ? s.size() : e + 2;
      for (; i < end; ++i) line += s[i] == '\n';
    } else if (NameStart(c)) {
      const size_t b = i;
      while (i < s.size() && NameChar(s[i])) ++i;
      const std::string name = s.substr(b, i - b);
      const int at = line;
      if (i < s.size() && s[i] == '"' && !name.empty() && name.back() == 'R' &&
          (name == "R" || name == "u8R" || name == "uR" || name == "UR" || name == "LR")) {
        // A raw literal: R"delim( ... )delim".
        const size_t open = s.find('(', i);
        if (open == std::string::npos) break;
        const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
        const size_t e = s.find(close, open);
        const size_t end = e == std::string::npos ? s.size() : e;
        std::string t = s.substr(open + 1, end - open - 1);
        for (char x : t) line += x == '\n';
        i = end == s.size() ? end : end + close.size();
        add(Token::Text, t, at);
      } else if (i < s.size() && s[i] == '"' && (name == "u8" || name == "u" || name == "U" || name == "L")) {
        add(Token::Text, quoted('"'), at);
      } else {
        add(Token::Name, name, at);
      }
    } else if (c == '"') {
      const int at = line;
      add(Token::Text, quoted('"'), at);
    } else if (c == '\'') {
      quoted('\'');
      add(Token::Mark, "'", line);
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      const size_t b = i;
      while (i < s.size()) {
        const char d = s[i];
        const char prev = i > b ? s[i - 1] : '\0';
        if (NameChar(d) || d == '.' || (d == '\'' && i > b)) ++i;
        else if ((d == '+' || d == '-') && i > b && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P')) ++i;
        else break;
      }
      add(Token::Number, s.substr(b, i - b), line);
    } else if (s.compare(i, 2, "::") == 0 || s.compare(i, 2, "->") == 0) {
      add(Token::Mark, s.substr(i, 2), line);
      i += 2;
    } else {
      add(Token::Mark, std::string(1, c), line);
      ++i;
    }
  }
  return out;
}

bool FloatingNumber(const std::string& n) {
  if (n.size() > 1 && n[0] == '0' && (n[1] == 'x' || n[1] == 'X')) return n.find_first_of("pP") != std::string::npos;
  return n.find_first_of(".eE") != std::string::npos;
}

// What a printf format holds that depends on the locale, or "".
std::string LocaleInFormat(const std::string& f) {
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    size_t j = i + 1;
    if (j < f.size() && f[j] == '%') {
      i = j;
      continue;
    }
    while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) ++j;  // a position n$
    if (j < f.size() && f[j] == '$') ++j;
    else j = i + 1;
    bool grouped = false;
    while (j < f.size() && std::string("-+ #0'").find(f[j]) != std::string::npos) grouped |= f[j++] == '\'';
    while (j < f.size() && (std::isdigit(static_cast<unsigned char>(f[j])) || f[j] == '*' || f[j] == '.')) ++j;
    while (j < f.size() && std::string("hlLqjzZt").find(f[j]) != std::string::npos) ++j;
    if (grouped) return "digit groups";
    if (j < f.size() && std::string("fFeEgGaA").find(f[j]) != std::string::npos)
      return std::string("a floating conversion %") + f[j];
    i = j;
  }
  return "";
}

// The arguments of the call whose "(" is at tokens[open]: ranges [b, e).
std::vector<std::pair<size_t, size_t>> Arguments(const std::vector<Token>& t, size_t open) {
  std::vector<std::pair<size_t, size_t>> out;
  int depth = 0;
  size_t b = open + 1;
  for (size_t i = open; i < t.size(); ++i) {
    if (t[i].kind != Token::Mark) continue;
    const std::string& m = t[i].text;
    if (m == "(" || m == "[" || m == "{") ++depth;
    if (m == ")" || m == "]" || m == "}") {
      if (--depth == 0) {
        if (i > b) out.push_back({b, i});
        return out;
      }
    }
    if (m == "," && depth == 1) {
      out.push_back({b, i});
      b = i + 1;
    }
  }
  return out;
}

// Where the format is among the arguments of each printf-family call.
int FormatIndex(const std::string& name) {
  static const std::vector<std::pair<std::string, int>> kFamily = {
      {"printf", 0},  {"vprintf", 0},  {"fprintf", 1},   {"vfprintf", 1},  {"dprintf", 1},
      {"vdprintf", 1}, {"sprintf", 1}, {"vsprintf", 1},   {"asprintf", 1}, {"vasprintf", 1},
      {"snprintf", 2}, {"vsnprintf", 2}, {"wprintf", 0},   {"fwprintf", 1}, {"swprintf", 2}};
  for (const auto& [n, k] : kFamily)
    if (n == name) return k;
  return -1;
}

const std::set<std::string> kParsers = {"strtod",  "strtof",  "strtold", "atof",   "stod",    "stof",
                                        "stold",   "sscanf",  "fscanf",  "scanf",  "vsscanf", "vfscanf",
                                        "vscanf",  "wcstod",  "wcstof",  "wcstold", "swscanf", "strtod_l"};

// The locale-dependent conversions of one file, "path:line: what".
std::vector<std::string> FindingsIn(const std::string& path, const std::string& source) {
  std::vector<std::string> out;
  const std::vector<Token> t = Tokens(source);
  auto report = [&](const Token& at, const std::string& what) {
    out.push_back(path + ":" + std::to_string(at.line) + ": " + what);
  };
  // Names declared double or float, by block: a function's or a lambda's
  // parameters belong to the block that follows them.
  std::vector<std::set<std::string>> blocks(1);
  std::set<std::string> parameters;
  int parens = 0;
  auto floating = [&](const std::string& name) {
    for (const auto& b : blocks)
      if (b.count(name)) return true;
    return false;
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const Token& k = t[i];
    if (k.kind == Token::Mark) {
      if (k.text == "(") ++parens;
      if (k.text == ")") --parens;
      if (k.text == "{") {
        blocks.push_back(parameters);
        parameters.clear();
      }
      if (k.text == "}" && blocks.size() > 1) blocks.pop_back();
      if (k.text == ";" && parens == 0) parameters.clear();
    }
    if (k.kind == Token::Name && (k.text == "double" || k.text == "float") && i + 1 < t.size() &&
        t[i + 1].kind == Token::Name && !(i + 2 < t.size() && t[i + 2].text == "("))
      (parens > 0 ? parameters : blocks.back()).insert(t[i + 1].text);
    if (k.kind == Token::Text && k.text.find("%L") != std::string::npos) {
      const size_t p = k.text.find("%L");
      if (p + 2 < k.text.size() && std::isdigit(static_cast<unsigned char>(k.text[p + 2])))
        report(k, "\"%L\" takes the locale's digits");
    }
    if (k.kind != Token::Name) continue;
    const bool member = i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->");
    const std::string qualifier = i > 1 && t[i - 1].text == "::" ? t[i - 2].text : "";
    const bool qualified = i > 0 && t[i - 1].text == "::";
    const bool call = i + 1 < t.size() && t[i + 1].text == "(";
    if (k.text == "system" && qualifier == "QLocale") report(k, "QLocale::system() is the desktop's locale");
    if (k.text == "global" && qualifier == "locale") report(k, "std::locale::global changes the locale");
    if (!call || member || (qualified && qualifier != "std")) continue;
    if (k.text == "setlocale" || k.text == "uselocale") report(k, k.text + " changes the locale");
    if (kParsers.count(k.text)) report(k, k.text + " reads the locale's decimal point");
    const int f = FormatIndex(k.text);
    if (f >= 0) {
      const auto args = Arguments(t, i + 1);
      if (static_cast<int>(args.size()) <= f) continue;
      std::string literals;
      bool any = false;
      for (size_t a = args[static_cast<size_t>(f)].first; a < args[static_cast<size_t>(f)].second; ++a)
        if (t[a].kind == Token::Text) {
          literals += t[a].text + '\n';
          any = true;
        }
      if (!any) report(k, k.text + " with a format that is no string literal");
      else if (const std::string why = LocaleInFormat(literals); !why.empty()) report(k, k.text + " with " + why);
    }
    if ((k.text == "to_string" || k.text == "to_wstring") && qualifier == "std") {
      const auto args = Arguments(t, i + 1);
      if (args.size() != 1) continue;
      bool flt = false;
      size_t a0 = args[0].first;
      // A cast to an integer type around the whole argument ends the search.
      if (t[a0].text == "static_cast" && a0 + 1 < args[0].second && t[a0 + 1].text == "<") {
        size_t close = a0 + 2;
        bool toFloating = false;
        for (; close < args[0].second && t[close].text != ">"; ++close)
          toFloating |= t[close].text == "double" || t[close].text == "float";
        if (!toFloating) a0 = args[0].second;
      }
      for (size_t a = a0; a < args[0].second; ++a)
        flt |= (t[a].kind == Token::Number && FloatingNumber(t[a].text)) ||
               (t[a].kind == Token::Name && (t[a].text == "double" || t[a].text == "float"));
      if (args[0].second == args[0].first + 1 && t[args[0].first].kind == Token::Name &&
          floating(t[args[0].first].text))
        flt = true;
      if (flt) report(k, "std::to_string of a floating value writes the locale's decimal point");
    }
  }
  return out;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Findings(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string rel = fs::relative(e.path(), root).generic_string();
    if (kHelper.count(rel)) continue;
    for (std::string& f : FindingsIn(rel, Read(e.path()))) out.push_back(std::move(f));
  }
  return out;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

TEST(LocaleNumbers, SourceTreeConvertsNumbersInTheCNotation) {
  const std::vector<std::string> found = Findings(KORVAL_SOURCE_DIR "/src");
  EXPECT_TRUE(found.empty()) << found.size()
                             << " conversion(s) follow the locale; use plat::ScanReal, plat::ParseReal or "
                                "plat::CFormat (platform/c_numbers.h):"
                             << Joined(found);
}

// Each kind on a line of its own: found and named, and the forms that do
// not depend on the locale left alone.
TEST(LocaleNumbers, EachKindIsFound) {
  struct Case {
    const char* source;
    const char* expected;  // a part of the one finding; empty: none
  };
  const Case cases[] = {
      {"double v = std::strtod(s.c_str(), &end);", "strtod reads the locale's decimal point"},
      {"double v = strtof(p, nullptr);", "strtof reads"},
      {"x = atof(s);", "atof reads"},
      {"x = std::stod(text);", "stod reads"},
      {"sscanf(line, \"%d %lf\", &a, &b);", "sscanf reads"},
      {"std::snprintf(buf, sizeof buf, \"%8.2f\", v);", "snprintf with a floating conversion %f"},
      {"snprintf(buf, n, \"w=%d \" \"h=%.15G\", w, h);", "snprintf with a floating conversion %G"},
      {"std::sprintf(buf, \"%1$e\", v);", "sprintf with a floating conversion %e"},
      {"std::printf(\"%'d\\n\", n);", "printf with digit groups"},
      {"std::fprintf(f, \"%a\", v);", "fprintf with a floating conversion %a"},
      {"std::snprintf(buf, sizeof buf, conversion.c_str(), v);", "snprintf with a format that is no string literal"},
      {"std::vsnprintf(buf, sizeof buf, format, args);", "vsnprintf with a format that is no string literal"},
      {"const std::string t = std::to_string(1.5);", "std::to_string of a floating value"},
      {"out += std::to_string(static_cast<double>(n) / 2);", "std::to_string of a floating value"},
      {"double mm = 2;\nout += std::to_string(mm);", "std::to_string of a floating value"},
      {"void F(float w) { Put(std::to_string(w)); }", "std::to_string of a floating value"},
      {"QString s = QLocale::system().toString(v);", "QLocale::system()"},
      {"label->setText(QStringLiteral(\"%L1 mm\").arg(v));", "\"%L\" takes the locale's digits"},
      {"setlocale(LC_NUMERIC, \"\");", "setlocale changes the locale"},
      {"std::locale::global(std::locale(\"\"));", "std::locale::global changes the locale"},
      // Forms that never follow the locale, and look-alikes.
      {"std::snprintf(buf, sizeof buf, \"%03d %s %X %%f\", n, s, u);", ""},
      {"std::snprintf(buf, sizeof buf, name == \"HEX\" ? \"%X\" : \"%o\", u);", ""},
      {"const QString s = QString::asprintf(\"%3.2f\", size);", ""},
      {"const std::string t = plat::CFormat(\"%8.2f\", v);", ""},
      {"const auto r = std::from_chars(b, e, v); std::to_chars(p, q, 1.5);", ""},
      {"out += std::to_string(n + 1) + std::to_string(0x1E);", ""},
      {"out += std::to_string(static_cast<long long>(std::clamp(n, -1e9, 1e9)));", ""},
      {"double Real(double v) { return v; }\nvoid F(int v) { Put(std::to_string(v)); }", ""},
      {"void F() { double v = 1; Use(v); }\nvoid G() { int v = 2; Put(std::to_string(v)); }", ""},
      {"const double d = x.toDouble(&ok); files::ParseReal(t); parser.strtod(x);", ""},
      {"// std::strtod(s, nullptr) in a comment\n/* printf(\"%f\", v) */", ""},
      {"const char* help = \"strtod(text) and %f in a string\";", ""},
      {"const char* raw = R\"x(std::snprintf(b, 8, \"%f\", v))x\";", ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = FindingsIn("a.cpp", c.source);
    if (!*c.expected) {
      EXPECT_TRUE(found.empty()) << c.source << ":" << Joined(found);
    } else {
      ASSERT_EQ(found.size(), 1u) << c.source << ":" << Joined(found);
      EXPECT_NE(found[0].find(c.expected), std::string::npos) << c.source << ": " << found[0];
    }
  }
  // The line of a finding is its line in the file.
  const std::vector<std::string> found = FindingsIn("b/c.cpp", "// one\n\nx = std::atof(\n  s);\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].substr(0, 10), "b/c.cpp:3:");
}

// The tree is read from the disk: a file of the tree with a finding is named.
TEST(LocaleNumbers, TheTreeIsReadFileByFile) {
  const fs::path root = fs::temp_directory_path() / ("korval2-locale-numbers-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "platform");
  fs::create_directories(root / "files");
  std::ofstream(root / "platform/c_numbers.cpp") << "double v = strtod_l(z, &e, c);\n";
  std::ofstream(root / "files/reader.cpp") << "#include <cstdlib>\n\ndouble v = std::strtod(s, nullptr);\n";
  std::ofstream(root / "files/notes.txt") << "std::strtod(s, nullptr)\n";
  const std::vector<std::string> found = Findings(root);
  fs::remove_all(root);
  ASSERT_EQ(found.size(), 1u) << Joined(found);
  EXPECT_EQ(found[0], "files/reader.cpp:3: strtod reads the locale's decimal point");
}

}  // namespace
