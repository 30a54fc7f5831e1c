// Every variable a header under src/ defines at namespace scope is program
// state that a test may change; the test programs put each back to its
// start value before every test (tests/support/program_state.cpp). One
// left out of that list would carry one test's changes into the next.
#include <gtest/gtest.h>

#include "source_text.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\n") - b + 1);
}

// The names an "inline" statement at namespace scope defines; none for
// constants, functions and references to another variable.
std::vector<std::string> Defined(const std::string& statement) {
  std::string s = Trim(statement);
  if (s.rfind("inline ", 0) != 0) return {};
  s = Trim(s.substr(7));
  for (const char* constant : {"constexpr ", "const "})
    if (s.rfind(constant, 0) == 0) return {};
  const std::vector<std::string> parts = sourcetext::SplitDeclarators(s);
  std::vector<std::string> names;
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string& p = parts[k];
    size_t end = p.size();
    int d = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i] == '<') ++d;
      if (p[i] == '>') --d;
      if (d == 0 && (p[i] == '=' || p[i] == '{')) {
        end = i;
        break;
      }
      if (d == 0 && p[i] == '(') return {};  // a function
    }
    std::string decl = Trim(p.substr(0, end));
    size_t b = decl.size();
    while (b > 0 && IdChar(decl[b - 1])) --b;
    const std::string name = decl.substr(b);
    if (name.empty()) continue;
    if (decl.substr(0, b).find('&') != std::string::npos) return {};  // another variable's second name
    names.push_back(name);
  }
  return names;
}

// The qualified names of the variables a header defines at namespace scope.
std::vector<std::string> GlobalsOf(const std::string& text) {
  const std::string code = sourcetext::Code(text);
  std::vector<std::string> out;
  std::vector<std::string> namespaces;  // the open namespaces, innermost last
  std::string stmt;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '#' && (i == 0 || code[i - 1] == '\n')) {
      while (i < code.size() && code[i] != '\n') {
        if (code[i] == '\\' && i + 1 < code.size()) ++i;
        ++i;
      }
      continue;
    }
    if (c == '{') {
      static const std::regex ns(R"(^\s*(inline\s+)?namespace\s*([\w:]*)\s*$)");
      std::smatch m;
      if (std::regex_match(stmt, m, ns)) {
        namespaces.push_back(m[2]);
        stmt.clear();
        continue;
      }
      if (Trim(stmt).rfind("extern", 0) == 0) {  // extern "C" { ... }: its contents stand at this scope
        namespaces.push_back("");
        stmt.clear();
        continue;
      }
      // A body or an initialiser: skipped whole.
      int depth = 1;
      for (++i; i < code.size() && depth > 0; ++i) {
        if (code[i] == '{') ++depth;
        if (code[i] == '}') --depth;
      }
      --i;
      const bool function = stmt.find(')') != std::string::npos && stmt.find('=') == std::string::npos;
      if (function) stmt.clear();
      else stmt += "{}";
      continue;
    }
    if (c == '}') {
      if (!namespaces.empty()) namespaces.pop_back();
      stmt.clear();
      continue;
    }
    if (c == ';') {
      std::string prefix;
      for (const std::string& n : namespaces)
        if (!n.empty()) prefix += n + "::";
      for (const std::string& name : Defined(stmt)) out.push_back(prefix + name);
      stmt.clear();
      continue;
    }
    stmt += c;
  }
  return out;
}

TEST(KeptGlobals, TheReaderFindsTheVariablesOfNamespaces) {
  const std::string header = R"(#pragma once
#include <array>
namespace a {
struct State { int x = 0; std::array<int, 3> v{}; void F() { int y = 1; } };
inline State S;                       // one
inline int First = 0, Second = 2;     // two in one statement
inline constexpr int kLimit = 5;
inline const char* const kName = "x";
inline int Twice(int v) { return 2 * v; }
inline State& Alias = S;              // the same variable by another name
inline std::array<int, 4> Table{1, 2, 3, 4};
namespace b::c {
inline std::string Text = "{;}";
}
}  // namespace a
namespace {
inline int Hidden = 1;
}
)";
  EXPECT_EQ(GlobalsOf(header),
            (std::vector<std::string>{"a::S", "a::First", "a::Second", "a::Table", "a::b::c::Text", "Hidden"}));
}

TEST(KeptGlobals, EveryGlobalOfTheProgramIsPutBackBeforeEachTest) {
  // The long-lived windows' pointers go with the windows, which are closed
  // before each test.
  const std::set<std::string> elsewhere = {"sheets::Windows"};
  const std::string list = sourcetext::Read(fs::path(KORVAL_PROGRAM_STATE_FILE));
  ASSERT_FALSE(list.empty());
  std::set<std::string> kept;
  static const std::regex keep(R"(\bKeep\(([\w:]+)\);)");
  for (std::sregex_iterator m(list.begin(), list.end(), keep), end; m != end; ++m) kept.insert((*m)[1]);

  const fs::path src = fs::path(KORVAL_SOURCE_DIR) / "src";
  std::vector<fs::path> headers;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && e.path().extension() == ".h") headers.push_back(e.path());
  std::sort(headers.begin(), headers.end());
  std::set<std::string> seen;
  for (const fs::path& h : headers)
    for (const std::string& name : GlobalsOf(sourcetext::Read(h))) {
      seen.insert(name);
      if (!kept.count(name) && !elsewhere.count(name))
        ADD_FAILURE() << fs::relative(h, src).generic_string() << ": " << name
                      << " is not put back before each test (add Keep(" << name << ") to "
                      << "tests/support/program_state.cpp)";
    }
  EXPECT_TRUE(seen.count("freedata::FreeDataStore")) << "the reader no longer finds the element store";
}

}  // namespace
