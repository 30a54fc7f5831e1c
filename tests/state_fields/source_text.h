/*
 * Turns source files into text that simple character scanners can search without a real parser. A
 * caller reads a file whole, blanks its comments and literals, and then splits single statements
 * into declarators. Blanking comes first because a brace, comma or semicolon inside a literal
 * would mislead the later steps.
 */
#pragma once
// Reading the project's sources as text, for the checks that read them.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sourcetext {

// A file that cannot be opened gives an empty string, not an error, so callers must check for it.
inline std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text with comments, string and character literals blanked (same length).
inline std::string Code(const std::string& t) {
  std::string o = t;
  size_t i = 0;
  while (i < o.size()) {
    if (o.compare(i, 2, "//") == 0) {
      while (i < o.size() && o[i] != '\n') o[i++] = ' ';
    } else if (o.compare(i, 2, "/*") == 0) {
      const size_t e = o.find("*/", i + 2);
      const size_t end = e == std::string::npos ? o.size() : e + 2;
      for (; i < end; ++i)
        if (o[i] != '\n') o[i] = ' ';
    } else if (o[i] == 'R' && i + 1 < o.size() && o[i + 1] == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(o[i - 1])))) {
      const size_t open = o.find('(', i);
      if (open == std::string::npos) break;
      // A raw string has no escapes and ends only at its own delimiter: R"x( needs )x" to close.
      const std::string close = ")" + o.substr(i + 2, open - i - 2) + "\"";
      const size_t e = o.find(close, open);
      const size_t end = e == std::string::npos ? o.size() : e + close.size();
      for (; i < end; ++i)
        if (o[i] != '\n') o[i] = ' ';
    } else if (o[i] == '"' || (o[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(o[i - 1]))))) {
      // A ' after a hex digit does not get here: it is taken for a digit separator, as in 1'000.
      const char q = o[i];
      o[i++] = ' ';
      while (i < o.size() && o[i] != q && o[i] != '\n') {
        // The escaped character goes with its backslash, so \" does not end the literal.
        if (o[i] == '\\' && i + 1 < o.size()) o[i++] = ' ';
        o[i++] = ' ';
      }
      if (i < o.size()) o[i++] = ' ';
    } else {
      ++i;
    }
  }
  return o;
}

// A declaration's declarators: the text split at the commas outside
// brackets, braces, parentheses and template arguments.
inline std::vector<std::string> SplitDeclarators(const std::string& s) {
  std::vector<std::string> parts;
  int depth = 0;
  std::string cur;
  for (char c : s) {
    if (c == '(' || c == '<' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '>' || c == '}' || c == ']') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part has no comma after it; empty input therefore gives one empty part.
  parts.push_back(cur);
  return parts;
}

}  // namespace sourcetext
