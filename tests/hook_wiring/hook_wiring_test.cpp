// Every hook an engine declares is filled by the program and called by
// someone, read from the sources under src/. A hook is a std::function
// member of a struct of which a header declares an inline variable
// (`inline EditHooks Hooks;`). It is filled by an assignment to that
// variable's member with something other than nothing (`freeedit::Hooks.X
// = ...`, through a reference `auto& h = freeedit::Hooks; h.X = ...`, or its
// initializer in the declaration) and called by any other use of the member.
// A hook nobody fills leaves its command doing nothing without a word; a
// hook nobody calls is a leftover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The text without comments, string and character literals (kept as
// empty quotes), so that neither counts as code.
std::string CodeOf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      out += '\n';
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i += 2;
      while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
        if (text[i] == '\n') out += '\n';
        ++i;
      }
      ++i;
    } else if (c == '"' || c == '\'') {
      out += c;
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

struct Source {
  std::string rel;   // path under src/
  std::string code;  // CodeOf its text
  std::vector<std::pair<size_t, std::string>> spaces;  // where each named namespace opens
  struct Alias {
    size_t at;
    std::string name, target;  // `auto& name = target;`
  };
  std::vector<Alias> aliases;
  std::vector<std::string> usings;  // `using namespace x;`, `using x::Name;` as "x::Name"
};

Source Parse(std::string rel, std::string code) {
  Source s{std::move(rel), std::move(code), {}, {}, {}};
  static const std::regex kOpen(R"(namespace\s+([A-Za-z_]\w*(?:::\w+)*)\s*\{)");
  for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), kOpen); it != std::sregex_iterator(); ++it)
    s.spaces.push_back({static_cast<size_t>(it->position(0)), (*it)[1].str()});
  static const std::regex kAlias(R"(&\s*([A-Za-z_]\w*)\s*=\s*([A-Za-z_:][\w:]*)\s*;)");
  for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), kAlias); it != std::sregex_iterator(); ++it)
    s.aliases.push_back({static_cast<size_t>(it->position(0)), (*it)[1].str(), (*it)[2].str()});
  static const std::regex kUsing(R"(using\s+(?:namespace\s+)?([A-Za-z_][\w:]*)\s*;)");
  for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), kUsing); it != std::sregex_iterator(); ++it)
    s.usings.push_back((*it)[1].str());
  return s;
}

struct Hook {
  std::string header, space, variable, member;
  bool initialised = false;
};

// The namespace open at `pos` in the file, its parts joined by "::" (an
// anonymous one adds nothing), "" outside any.
std::string NamespaceAt(const Source& s, size_t pos) {
  std::vector<std::string> open;  // one entry per open brace; "#" for other blocks
  size_t next = 0;                // the next namespace opening in s.spaces
  const std::string& c = s.code;
  for (size_t i = 0; i < pos && i < c.size(); ++i) {
    if (c[i] == '{') {
      bool named = false;
      while (next < s.spaces.size() && s.spaces[next].first < i) {
        if (c.find('{', s.spaces[next].first) == i) {
          open.push_back(s.spaces[next].second);
          named = true;
        }
        ++next;
      }
      if (!named) {
        // `namespace {` is not in s.spaces: it is a block that names nothing.
        size_t b = i;
        while (b > 0 && std::isspace(static_cast<unsigned char>(c[b - 1]))) --b;
        open.push_back(b >= 9 && c.compare(b - 9, 9, "namespace") == 0 ? "" : "#");
      }
    } else if (c[i] == '}' && !open.empty()) {
      open.pop_back();
    }
  }
  std::string path;
  for (const std::string& o : open) {
    if (o == "#") break;
    if (o.empty()) continue;
    path += (path.empty() ? "" : "::") + o;
  }
  return path;
}

// The body of the brace block opening at code[open].
std::string BlockAt(const std::string& code, size_t open) {
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == '{') ++depth;
    if (code[i] == '}' && --depth == 0) return code.substr(open + 1, i - open - 1);
  }
  return {};
}

std::vector<Hook> DeclaredHooks(const std::vector<Source>& sources) {
  static const std::regex kStruct(R"(struct\s+([A-Za-z_]\w*)\s*(?:final\s*)?\{)");
  std::vector<Hook> out;
  for (const Source& s : sources) {
    if (s.rel.size() < 2 || s.rel.substr(s.rel.size() - 2) != ".h") continue;
    for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), kStruct); it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[1].str();
      const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
      std::string body = BlockAt(s.code, open);
      // Members of nested blocks (functions, inner structs) are not the struct's own.
      std::string top;
      int depth = 0;
      for (char c : body) {
        if (c == '{') ++depth;
        if (depth == 0) top += c;
        if (c == '}') --depth;
      }
      const std::regex variable("inline\\s+" + name + "\\s+([A-Za-z_]\\w*)\\s*(?:\\{\\s*\\})?\\s*;");
      std::vector<std::string> variables;
      for (auto v = std::sregex_iterator(s.code.begin(), s.code.end(), variable); v != std::sregex_iterator(); ++v)
        variables.push_back((*v)[1].str());
      if (variables.empty()) continue;
      static const std::regex kMember(R"(std::function\s*<[^;]*>\s+([A-Za-z_]\w*)\s*(=[^;]*)?;)");
      for (auto m = std::sregex_iterator(top.begin(), top.end(), kMember); m != std::sregex_iterator(); ++m)
        for (const std::string& v : variables)
          out.push_back({s.rel, NamespaceAt(s, open), v, (*m)[1].str(), (*m)[2].matched});
    }
  }
  return out;
}

// Whether `receiver`, written in file `s` at `pos`, names hook variable h.
bool NamesVariable(const Source& s, size_t pos, const std::string& receiver, const Hook& h) {
  const std::string qualified = h.space.empty() ? h.variable : h.space + "::" + h.variable;
  auto named = [&](const std::string& r) {
    if (r == qualified || r == "::" + qualified) return true;
    if (r == h.variable) {
      // Found from the namespace it is written in or any namespace inside it.
      const std::string here = NamespaceAt(s, pos);
      return here == h.space || here.rfind(h.space + "::", 0) == 0 ||
             std::find(s.usings.begin(), s.usings.end(), h.space) != s.usings.end() ||
             std::find(s.usings.begin(), s.usings.end(), qualified) != s.usings.end();
    }
    // A partly qualified name from inside an enclosing namespace.
    const std::string tail = "::" + r;
    return r.find("::") != std::string::npos && qualified.size() > tail.size() &&
           qualified.compare(qualified.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (named(receiver)) return true;
  // A reference bound to the variable before: `auto& h = ns::Hooks;`.
  for (const Source::Alias& a : s.aliases)
    if (a.at < pos && a.name == receiver && named(a.target)) return true;
  return false;
}

bool IsName(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every hook that is never filled or never called, one line each.
std::vector<std::string> Breaches(const std::vector<Source>& sources) {
  std::vector<std::string> out;
  static const std::regex kNothing(R"(\s*(nullptr|\{\s*\}|[A-Za-z_:][\w:]*\{\s*\})\s*)");
  for (const Hook& h : DeclaredHooks(sources)) {
    bool filled = h.initialised, called = false;
    for (const Source& s : sources) {
      const std::string& c = s.code;
      for (size_t at = c.find(h.member); at != std::string::npos; at = c.find(h.member, at + 1)) {
        const size_t end = at + h.member.size();
        if ((at > 0 && IsName(c[at - 1])) || (end < c.size() && IsName(c[end]))) continue;
        // The receiver before the dot.
        size_t b = at;
        while (b > 0 && std::isspace(static_cast<unsigned char>(c[b - 1]))) --b;
        if (b == 0 || c[b - 1] != '.') continue;
        --b;
        while (b > 0 && std::isspace(static_cast<unsigned char>(c[b - 1]))) --b;
        size_t r = b;
        while (r > 0 && (IsName(c[r - 1]) || c[r - 1] == ':')) --r;
        if (r == b || !NamesVariable(s, at, c.substr(r, b - r), h)) continue;
        // An assignment after it, or any other use.
        size_t e = end;
        while (e < c.size() && std::isspace(static_cast<unsigned char>(c[e]))) ++e;
        if (e + 1 < c.size() && c[e] == '=' && c[e + 1] != '=') {
          const size_t semi = c.find(';', e);
          if (!std::regex_match(c.substr(e + 1, semi == std::string::npos ? std::string::npos : semi - e - 1), kNothing))
            filled = true;
        } else {
          called = true;
        }
      }
    }
    const std::string name = (h.space.empty() ? "" : h.space + "::") + h.variable + "." + h.member + " (" + h.header + ")";
    if (!filled) out.push_back(name + ": has no installer");
    if (!called) out.push_back(name + ": is never called");
  }
  return out;
}

std::vector<Source> Read(const fs::path& src) {
  std::vector<Source> out;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp")) {
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      out.push_back(Parse(fs::relative(e.path(), src).generic_string(), CodeOf(text.str())));
    }
  std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.rel < b.rel; });
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

TEST(HookWiring, EveryDeclaredHookIsInstalledAndCalled) {
  const std::vector<Source> sources = Read(KORVAL_SOURCE_DIR "/src");
  ASSERT_FALSE(DeclaredHooks(sources).empty());
  const std::vector<std::string> breaches = Breaches(sources);
  EXPECT_TRUE(breaches.empty()) << breaches.size() << " hook(s) not wired:" << Joined(breaches);
}

// Each rule on a small tree of its own.
TEST(HookWiring, EachBreachIsFound) {
  const std::string header =
      "#pragma once\n#include <functional>\nnamespace eng {\n"
      "struct EngHooks {\n  std::function<void(int)> Redraw;\n  std::function<int()> Count = [] { return 0; };\n"
      "  void Helper() { std::function<void()> local; }\n};\ninline EngHooks Hooks;\n}  // namespace eng\n";
  const std::string caller = "#include \"eng/hooks.h\"\nnamespace eng {\nvoid F() {\n  if (Hooks.Redraw) Hooks.Redraw(Hooks.Count());\n}\n}\n";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // path under src, text
    std::vector<std::string> expected;                       // parts of the breaches reported, in order
  };
  const std::vector<Case> cases = {
      {"filled and called", {{"eng/hooks.h", header}, {"eng/f.cpp", caller}, {"app/i.cpp", "void I() { eng::Hooks.Redraw = [](int) {}; }\n"}}, {}},
      {"called through a using-declaration",
       {{"eng/hooks.h", header}, {"app/i.cpp", "void I() { eng::Hooks.Redraw = Draw; }\n"},
        {"blk/f.cpp", "using eng::Hooks;\nnamespace blk {\nint F() { Hooks.Redraw(1); return Hooks.Count(); }\n}\n"}},
       {}},
      {"filled through a reference",
       {{"eng/hooks.h", header}, {"eng/f.cpp", caller},
        {"app/i.cpp", "void I() {\n  eng::EngHooks& h = eng::Hooks;\n  h.Redraw = Draw;\n}\n"}},
       {}},
      {"never filled", {{"eng/hooks.h", header}, {"eng/f.cpp", caller}}, {"eng::Hooks.Redraw (eng/hooks.h): has no installer"}},
      {"only emptied",
       {{"eng/hooks.h", header}, {"eng/f.cpp", caller}, {"app/i.cpp", "void I() { eng::Hooks.Redraw = nullptr; eng::Hooks.Redraw = {}; }\n"}},
       {"Redraw (eng/hooks.h): has no installer"}},
      {"filled only in a comment or a string",
       {{"eng/hooks.h", header}, {"eng/f.cpp", caller},
        {"app/i.cpp", "// eng::Hooks.Redraw = Draw;\nconst char* s = \"eng::Hooks.Redraw = Draw;\";\n"}},
       {"Redraw (eng/hooks.h): has no installer"}},
      {"another engine's member of the same name",
       {{"eng/hooks.h", header}, {"eng/f.cpp", caller}, {"app/i.cpp", "void I() { other::Hooks.Redraw = Draw; }\n"}},
       {"Redraw (eng/hooks.h): has no installer"}},
      {"never called",
       {{"eng/hooks.h", header}, {"app/i.cpp", "void I() { eng::Hooks.Redraw = Draw; }\n"},
        {"eng/f.cpp", "namespace eng {\nint F() { return Hooks.Count(); }\n}\n"}},
       {"eng::Hooks.Redraw (eng/hooks.h): is never called"}},
  };
  const fs::path scratch = fs::temp_directory_path() / ("korval2-hook-wiring-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    const fs::path root = scratch / "src";
    fs::remove_all(root);
    for (const auto& [path, text] : c.files) {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
    const std::vector<std::string> found = Breaches(Read(root));
    ASSERT_EQ(found.size(), c.expected.size()) << c.what << ":" << Joined(found);
    for (size_t k = 0; k < found.size(); ++k)
      EXPECT_NE(found[k].find(c.expected[k]), std::string::npos) << c.what << ": " << found[k];
  }
  fs::remove_all(scratch);
}

}  // namespace
