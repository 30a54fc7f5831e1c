// Fields of the state headers (every header of src/model/ and every
// *_state.h under src/) that nothing in src/ writes, or that nothing in
// src/ reads: a value kept under two names, one written and the other read,
// shows up here as one field never written and one never read. A field is
// used when some file reaches it as a member (".Name" or "->Name"), or when
// its own header uses it by its bare name; an assignment, a compound
// assignment, ++ or --, a mutating container call, a reference bound to it,
// its address taken, or handing it whole to a function or lambda that takes
// a non-const reference count as writes, anything else as a read. Fields
// kept on purpose are listed in allowed_fields.txt with the reason.
//
// A value kept in two fields of these records is not caught that way: each
// copy has its readers and writers, and the two disagree unseen. A field
// name declared by more than one record must therefore be listed in
// shared_names.txt with its records and why they hold different values.
#include <gtest/gtest.h>

#include "source_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using sourcetext::Code;
using sourcetext::Read;

bool IdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct Field {
  std::string header, owner, name;
};

// The data members declared directly in the structs and classes of a header;
// the spans of their declarations go to *spans.
std::vector<Field> FieldsOf(const std::string& rel, const std::string& code,
                            std::vector<std::pair<size_t, size_t>>* spans) {
  std::vector<Field> out;
  size_t stmtStart = 0, here = 0;
  struct Scope {
    bool record;
    std::string name;
  };
  std::vector<Scope> scopes;
  std::string stmt;
  int paren = 0, angle = 0;
  auto flush = [&] {
    std::string s = stmt;
    stmt.clear();
    const size_t from = stmtStart, to = here;
    stmtStart = here + 1;
    if (scopes.empty() || !scopes.back().record) return;
    const size_t before = out.size();
    struct Span {
      std::vector<std::pair<size_t, size_t>>* v;
      const std::vector<Field>& out;
      size_t before, from, to;
      ~Span() {
        if (out.size() > before) v->push_back({from, to});
      }
    } span{spans, out, before, from, to};
    // Drop access labels.
    for (const char* label : {"public:", "private:", "protected:"}) {
      size_t at;
      while ((at = s.find(label)) != std::string::npos) s.erase(at, std::string(label).size());
    }
    std::istringstream first(s);
    std::string word;
    first >> word;
    if (word.empty()) return;
    static const std::set<std::string> skip = {"using", "static", "friend", "typedef", "enum", "struct", "class",
                                               "template", "constexpr", "static_assert", "inline", "virtual",
                                               "explicit", "operator", "return", "namespace", "union"};
    if (skip.count(word) || word[0] == '~' || word[0] == '#') return;
    if (s.find("operator") != std::string::npos) return;
    // The first declarator holds the type.
    const std::vector<std::string> parts = sourcetext::SplitDeclarators(s);
    for (size_t k = 0; k < parts.size(); ++k) {
      std::string p = parts[k];
      // The declarator ends where its initialiser, bit width or array bound begins.
      size_t end = p.size();
      int d = 0;
      for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '<') ++d;
        if (c == '>') --d;
        if (d == 0 && (c == '=' || c == '{' || c == '[' || c == ':') && !(c == ':' && i + 1 < p.size() && p[i + 1] == ':') &&
            !(c == ':' && i > 0 && p[i - 1] == ':')) {
          end = i;
          break;
        }
        if (d == 0 && c == '(') return;  // a function (or a constructor)
      }
      std::string decl = p.substr(0, end);
      while (!decl.empty() && !IdChar(decl.back())) decl.pop_back();
      size_t b = decl.size();
      while (b > 0 && IdChar(decl[b - 1])) --b;
      const std::string name = decl.substr(b);
      if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) continue;
      if (k == 0 && decl.substr(0, b).find_first_not_of(" \t\n&*") == std::string::npos) continue;  // no type
      out.push_back({rel, scopes.back().name, name});
    }
  };
  std::string pendingName;
  bool pendingRecord = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    here = i;
    if (stmt.empty()) stmtStart = i;
    if (c == '#' && (i == 0 || code[i - 1] == '\n')) {
      while (i < code.size() && code[i] != '\n') {
        if (code[i] == '\\' && i + 1 < code.size()) ++i;
        ++i;
      }
      continue;
    }
    if (c == '(') ++paren;
    if (c == ')') --paren;
    if (paren == 0 && c == '{') {
      // What opens here: a record body, or a function body, an initialiser, a namespace, an enum.
      std::string head = stmt;
      std::istringstream in(head);
      std::vector<std::string> words;
      std::string w;
      while (in >> w) words.push_back(w);
      bool record = false;
      std::string name;
      for (size_t k = 0; k < words.size(); ++k)
        if ((words[k] == "struct" || words[k] == "class") && (k == 0 || words[k - 1] != "enum")) {
          record = true;
          name = k + 1 < words.size() ? words[k + 1] : "";
          break;
        }
      const bool opensBody = record || head.find("namespace") != std::string::npos ||
                             head.find("enum") != std::string::npos || head.find(')') != std::string::npos ||
                             head.find_first_not_of(" \t\n") == std::string::npos;
      if (opensBody) {
        scopes.push_back({record, name});
        stmt.clear();
        continue;
      }
      // A brace initialiser of a member: kept in the statement.
      int depth = 1;
      stmt += c;
      for (++i; i < code.size() && depth > 0; ++i) {
        if (code[i] == '{') ++depth;
        if (code[i] == '}') --depth;
        stmt += code[i];
      }
      --i;
      continue;
    }
    if (paren == 0 && c == '}') {
      if (!scopes.empty()) scopes.pop_back();
      stmt.clear();
      continue;
    }
    if (paren == 0 && c == ';') {
      flush();
      continue;
    }
    stmt += c;
  }
  (void)pendingName;
  (void)pendingRecord;
  (void)angle;
  return out;
}

struct Use {
  bool read = false, written = false;
};

size_t SkipSpace(const std::string& c, size_t i);

// Functions and lambdas that take parameters by non-const reference, with
// the positions of those parameters: a field handed whole to one of them
// there may be filled by it.
std::map<std::string, std::set<int>>& Fillers() {
  static std::map<std::string, std::set<int>> names;
  return names;
}

void FindFillers(const std::string& c) {
  static const std::set<std::string> keywords = {"if", "while", "for", "switch", "return", "sizeof", "catch",
                                                 "decltype", "static_assert", "alignof", "noexcept"};
  for (size_t open = c.find('('); open != std::string::npos; open = c.find('(', open + 1)) {
    const size_t close = c.find_first_of("()", open + 1);
    if (close == std::string::npos || c[close] != ')') continue;
    // A declaration or definition: a body, an end, or qualifiers follow.
    const size_t after = SkipSpace(c, close + 1);
    if (after >= c.size() || std::string("{;c-omn").find(c[after]) == std::string::npos) continue;
    const std::string params = c.substr(open + 1, close - open - 1);
    std::set<int> positions;
    std::istringstream in(params);
    std::string one;
    int index = 0;
    for (; std::getline(in, one, ','); ++index) {
      const size_t amp = one.find('&');
      if (amp == std::string::npos || one.find("&&") != std::string::npos) continue;
      if (one.find("const") != std::string::npos && one.find("const") < amp) continue;
      // "Type& name": something before the & and a name after it.
      const size_t t = one.find_first_not_of(" \t\n");
      if (t == std::string::npos || t >= amp) continue;
      size_t n = amp + 1;
      while (n < one.size() && one[n] == ' ') ++n;
      if (n < one.size() && IdChar(one[n])) positions.insert(index);
    }
    if (positions.empty()) continue;
    // The name: before "(" for a function, before "= [...]" for a lambda.
    size_t b = open;
    while (b > 0 && c[b - 1] == ' ') --b;
    if (b > 0 && c[b - 1] == ']') {
      size_t l = c.rfind('[', b - 1);
      if (l == std::string::npos) continue;
      b = l;
      while (b > 0 && c[b - 1] == ' ') --b;
      if (b == 0 || c[b - 1] != '=') continue;
      --b;
      while (b > 0 && c[b - 1] == ' ') --b;
    }
    size_t e = b;
    while (b > 0 && IdChar(c[b - 1])) --b;
    const std::string name = c.substr(b, e - b);
    if (e > b && !keywords.count(name)) Fillers()[name].insert(positions.begin(), positions.end());
  }
}

// Whether an argument that spans [start, end) is handed whole to a function
// that may fill it at that place.
bool HandedToFiller(const std::string& c, size_t start, size_t end) {
  size_t b = start;
  while (b > 0 && c[b - 1] == ' ') --b;
  size_t e = end;
  while (e < c.size() && c[e] == ' ') ++e;
  if (b == 0 || (c[b - 1] != '(' && c[b - 1] != ',') || e >= c.size() || (c[e] != ')' && c[e] != ',')) return false;
  int depth = 0, commas = 0;
  size_t i = b;
  while (i > 0) {
    --i;
    if (c[i] == ')' || c[i] == ']' || c[i] == '}') ++depth;
    if (c[i] == '(' || c[i] == '[' || c[i] == '{') {
      if (depth == 0) break;
      --depth;
    }
    if (c[i] == ',' && depth == 0) ++commas;
    if (c[i] == ';') return false;
  }
  if (c[i] != '(') return false;
  size_t n = i;
  while (n > 0 && c[n - 1] == ' ') --n;
  size_t m = n;
  while (m > 0 && IdChar(c[m - 1])) --m;
  const auto it = Fillers().find(c.substr(m, n - m));
  return it != Fillers().end() && it->second.count(commas) > 0;
}

// Member uses (".Name", "->Name") in every file, and bare uses by file.
struct Uses {
  std::map<std::string, Use> member;
  std::map<std::string, std::map<std::string, Use>> bare;  // file -> name -> use
};

bool IsMutator(const std::string& m) {
  static const std::set<std::string> k = {"push_back", "emplace_back", "assign", "fill",   "resize", "clear",
                                          "insert",    "erase",        "append", "swap",   "pop_back", "reset",
                                          "emplace",   "push_front",   "pop_front", "replace", "remove", "prepend",
                                          "set",       "try_emplace",  "store"};
  return k.count(m) > 0;
}

size_t SkipSpace(const std::string& c, size_t i) {
  while (i < c.size() && std::isspace(static_cast<unsigned char>(c[i]))) ++i;
  return i;
}

// What follows an identifier ending at i: a write, a read, or both.
Use Classify(const std::string& c, size_t start, size_t i) {
  Use u;
  // Skip index brackets.
  i = SkipSpace(c, i);
  while (i < c.size() && c[i] == '[') {
    int d = 0;
    for (; i < c.size(); ++i) {
      if (c[i] == '[') ++d;
      if (c[i] == ']' && --d == 0) break;
    }
    i = SkipSpace(c, i + 1);
  }
  // A member of it: a mutating call writes it, anything else reads it.
  if (i < c.size() && (c[i] == '.' || (c[i] == '-' && i + 1 < c.size() && c[i + 1] == '>'))) {
    size_t j = SkipSpace(c, i + (c[i] == '.' ? 1 : 2));
    size_t e = j;
    while (e < c.size() && IdChar(c[e])) ++e;
    const std::string m = c.substr(j, e - j);
    u.read = true;
    // A sub-member written writes the aggregate too.
    if (IsMutator(m)) u.written = true;
    else {
      const Use inner = Classify(c, j, e);
      u.written = inner.written;
    }
    return u;
  }
  auto at = [&](const char* s) { return c.compare(i, std::string(s).size(), s) == 0; };
  if (at("==")) u.read = true;
  else if (at("=")) u.written = true;
  else if (at("+=") || at("-=") || at("*=") || at("/=") || at("%=") || at("&=") || at("|=") || at("^=") ||
           at("<<=") || at(">>=") || at("++") || at("--"))
    u.read = u.written = true;
  else
    u.read = true;
  // Before the expression: ++, --, a unary &, or a reference being bound.
  size_t b = start;
  while (b > 0) {
    const char p = c[b - 1];
    if (IdChar(p) || p == '.' || p == ':' || p == ' ') {
      --b;
    } else if (p == '>' && b >= 2 && c[b - 2] == '-') {
      b -= 2;
    } else if (p == ')' && b >= 2 && c[b - 2] == '(') {
      b -= 2;
    } else if (p == ']') {
      int d = 0;
      while (b > 0) {
        --b;
        if (c[b] == ']') ++d;
        if (c[b] == '[' && --d == 0) break;
      }
    } else {
      break;
    }
  }
  const size_t q = b;
  if (q >= 2 && (c.compare(q - 2, 2, "++") == 0 || c.compare(q - 2, 2, "--") == 0)) u.read = u.written = true;
  if (q >= 1 && c[q - 1] == '&' && !(q >= 2 && c[q - 2] == '&')) u.read = u.written = true;
  if (q >= 1 && c[q - 1] == '=' && !(q >= 2 && std::string("=!<>+-*/%&|^").find(c[q - 2]) != std::string::npos)) {
    // "Type& name = expr": a reference bound to it.
    size_t r = q - 1;
    while (r > 0 && c[r - 1] == ' ') --r;
    while (r > 0 && IdChar(c[r - 1])) --r;
    while (r > 0 && c[r - 1] == ' ') --r;
    if (r > 0 && c[r - 1] == '&' && !(r >= 2 && c[r - 2] == '&')) u.read = u.written = true;
  }
  // Handed to a function that fills it (std::swap, std::tie and the like).
  return u;
}

void Scan(const std::string& file, const std::string& c, Uses& uses) {
  for (size_t i = 0; i < c.size();) {
    if (!IdChar(c[i]) || (i > 0 && IdChar(c[i - 1]))) {
      ++i;
      continue;
    }
    size_t e = i;
    while (e < c.size() && IdChar(c[e])) ++e;
    if (std::isdigit(static_cast<unsigned char>(c[i]))) {
      i = e;
      continue;
    }
    const std::string name = c.substr(i, e - i);
    size_t p = i;
    while (p > 0 && c[p - 1] == ' ') --p;
    const bool member = (p >= 1 && c[p - 1] == '.' && !(p >= 2 && c[p - 2] == '.')) ||
                        (p >= 2 && c[p - 1] == '>' && c[p - 2] == '-');
    size_t start = member ? p - (c[p - 1] == '.' ? 1 : 2) : i;
    // The object expression before the member access.
    if (member) {
      // ("F()" is part of it; the "(" of a call around it is not.)
      while (start > 0 && (IdChar(c[start - 1]) || c[start - 1] == '.' || c[start - 1] == ':' || c[start - 1] == ')' ||
                           (c[start - 1] == '(' && c[start] == ')') || c[start - 1] == '>' || c[start - 1] == '-' ||
                           c[start - 1] == ']' || c[start - 1] == '['))
        --start;
    }
    Use u = Classify(c, member ? start : i, e);
    if (!u.written) {
      size_t end = e;
      while (end < c.size() && c[end] == ' ') ++end;
      while (end < c.size() && c[end] == '[') {
        const size_t close = c.find(']', end);
        if (close == std::string::npos) break;
        end = close + 1;
      }
      if (HandedToFiller(c, member ? start : i, end)) u.written = true;
    }
    Use& m = member ? uses.member[name] : uses.bare[file][name];
    m.read = m.read || u.read;
    m.written = m.written || u.written;
    i = e;
  }
}

struct Allowed {
  std::string reason;
  int line = 0;
};

std::map<std::string, Allowed> ReadAllowList(const fs::path& p) {
  std::map<std::string, Allowed> out;
  std::ifstream in(p);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    const size_t sp = line.find(' ');
    const std::string key = line.substr(0, sp);
    std::string reason = sp == std::string::npos ? "" : line.substr(sp + 1);
    reason.erase(0, reason.find_first_not_of(' '));
    out[key] = {reason, n};
  }
  return out;
}

// One source file: its path under src/ and its text.
struct Source {
  std::string rel, text;
};

bool IsStateHeader(const std::string& rel) {
  const size_t slash = rel.rfind('/');
  const std::string name = slash == std::string::npos ? rel : rel.substr(slash + 1);
  const bool header = name.size() > 2 && name.compare(name.size() - 2, 2, ".h") == 0;
  return (rel.rfind("model/", 0) == 0 && header) ||
         (name.size() > 8 && name.compare(name.size() - 8, 8, "_state.h") == 0);
}

struct Finding {
  std::string key;   // header:Record::Field
  std::string what;  // "never written", "never read", "never written or read", or "" when used both ways
};

// Every field of the state headers among the sources, with how the sources use it.
std::vector<Finding> Analyse(const std::vector<Source>& files) {
  Fillers().clear();
  Uses uses;
  std::vector<Field> fields;
  std::vector<std::pair<std::string, std::string>> sources;
  for (const Source& f : files) FindFillers(Code(f.text));
  for (const Source& f : files) {
    const std::string& rel = f.rel;
    const std::string code = Code(f.text);
    Scan(rel, code, uses);
    sources.emplace_back(rel, code);
    if (IsStateHeader(rel)) {
      std::vector<std::pair<size_t, size_t>> spans;
      const std::vector<Field> found = FieldsOf(rel, code, &spans);
      fields.insert(fields.end(), found.begin(), found.end());
      // The header's own uses by bare name, its declarations left out.
      std::string rest = code;
      for (const auto& [a, b] : spans)
        for (size_t k = a; k < b && k < rest.size(); ++k)
          if (rest[k] != '\n') rest[k] = ' ';
      Scan("own:" + rel, rest, uses);
    }
  }
  // Records built from a brace list ("Type{a, b}", "Type name{a, b}",
  // "Type name = {a, b}") have all their fields written.
  std::set<std::string> braced;
  {
    std::set<std::string> owners;
    for (const Field& f : fields) owners.insert(f.owner);
    for (const auto& [file, code] : sources) {
      for (const std::string& t : owners) {
        if (t.empty() || braced.count(t)) continue;
        for (size_t at = code.find(t); at != std::string::npos; at = code.find(t, at + 1)) {
          if ((at > 0 && IdChar(code[at - 1])) || (at + t.size() < code.size() && IdChar(code[at + t.size()]))) continue;
          // Not the record's own definition.
          size_t w = at;
          while (w > 0 && code[w - 1] == ' ') --w;
          size_t ws = w;
          while (ws > 0 && IdChar(code[ws - 1])) --ws;
          const std::string before = code.substr(ws, w - ws);
          if (before == "struct" || before == "class" || before == "union") continue;
          size_t k = SkipSpace(code, at + t.size());
          if (k < code.size() && IdChar(code[k])) {  // a variable's name
            while (k < code.size() && IdChar(code[k])) ++k;
            k = SkipSpace(code, k);
            if (k < code.size() && code[k] == '=') k = SkipSpace(code, k + 1);
          }
          if (k < code.size() && code[k] == '{' && SkipSpace(code, k + 1) < code.size() &&
              code[SkipSpace(code, k + 1)] != '}') {
            braced.insert(t);
            break;
          }
        }
      }
    }
  }
  for (const Field& f : fields)
    if (braced.count(f.owner)) uses.bare["braced:" + f.owner][f.name].written = true;
  std::vector<Finding> out;
  for (const Field& f : fields) {
    const std::string key = f.header + ":" + f.owner + "::" + f.name;
    Use u;
    if (const auto it = uses.member.find(f.name); it != uses.member.end()) u = it->second;
    // The declaration itself is a bare use with its initialiser (a write)
    // or without (a read): the header's bare uses count only beyond it.
    std::string stem = f.header.substr(0, f.header.size() - 2);
    for (const std::string& where : {"own:" + f.header, stem + ".cpp", "braced:" + f.owner}) {
      const auto& bare = uses.bare[where];
      if (const auto it = bare.find(f.name); it != bare.end()) {
        u.read = u.read || it->second.read;
        u.written = u.written || it->second.written;
      }
    }
    const std::string what = !u.written && !u.read ? "never written or read"
                             : !u.written           ? "never written"
                             : !u.read              ? "never read"
                                                    : "";
    out.push_back({key, what});
  }
  return out;
}

std::vector<Source> ReadSources() {
  const fs::path src = fs::path(KORVAL_SOURCE_DIR) / "src";
  std::vector<fs::path> paths;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp")) paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  std::vector<Source> out;
  for (const fs::path& p : paths) out.push_back({fs::relative(p, src).generic_string(), Read(p)});
  return out;
}

// The records ("header:Record") of the state headers that declare each
// field name, for the names that more than one record declares.
std::map<std::string, std::set<std::string>> SharedFieldNames(const std::vector<Source>& files) {
  std::map<std::string, std::set<std::string>> by;
  for (const Source& f : files) {
    if (!IsStateHeader(f.rel)) continue;
    std::vector<std::pair<size_t, size_t>> spans;
    for (const Field& field : FieldsOf(f.rel, Code(f.text), &spans)) by[field.name].insert(f.rel + ":" + field.owner);
  }
  for (auto it = by.begin(); it != by.end();) it = it->second.size() < 2 ? by.erase(it) : std::next(it);
  return by;
}

struct SharedName {
  std::set<std::string> records;
  std::string reason;
  int line = 0;
};

// Lines "Name header:Record,header:Record[,...] reason".
std::map<std::string, SharedName> ReadSharedNames(const fs::path& p) {
  std::map<std::string, SharedName> out;
  std::ifstream in(p);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, records;
    words >> name >> records;
    SharedName& e = out[name];
    e.line = n;
    std::istringstream list(records);
    for (std::string r; std::getline(list, r, ',');)
      if (!r.empty()) e.records.insert(r);
    std::getline(words, e.reason);
    e.reason.erase(0, e.reason.find_first_not_of(' '));
  }
  return out;
}

TEST(StateFields, TheReaderTellsWritesFromReads) {
  // A state header and two sources; each field used in one way.
  const std::vector<Source> files = {
      {"model/demo_state.h", R"(#pragma once
struct Inner { int Deep = 0; };
struct Demo {
  int Both = 0, OnlyRead = 1;
  bool OnlyWritten = false;
  std::array<int, 4> Indexed{};
  std::vector<int> Pushed;
  Inner In;
  int ByRef = 0, Bound = 0, Unused = 0;
  int Twice() const { return Both * 2; }
  bool operator==(const Demo&) const = default;
};
struct Pair { int A = 0, B = 0; };
inline Demo D;
)"},
      {"free/use.cpp", R"(
void Fill(int& out);
void Look(bool on);
void F(Demo& d, Demo* p) {
  d.Both = d.OnlyRead + 1;
  p->OnlyWritten = true;
  Look(d.OnlyWritten == false ? false : true);
  d.Indexed[2] += 1;
  d.Pushed.push_back(3);
  if (d.Pushed.size() > 1 && d.Indexed[0]) d.In.Deep = 4;
  int x = D.In.Deep;
  Fill(d.ByRef);
  int& r = d.Bound;
  r = d.ByRef + d.Bound;
  Pair q{1, 2};
  x += q.A + q.B;
}
)"},
  };
  std::map<std::string, std::string> got;
  for (const Finding& f : Analyse(files)) got[f.key] = f.what;
  const std::map<std::string, std::string> want = {
      {"model/demo_state.h:Inner::Deep", ""},
      {"model/demo_state.h:Demo::Both", ""},
      {"model/demo_state.h:Demo::OnlyRead", "never written"},
      {"model/demo_state.h:Demo::OnlyWritten", ""},
      {"model/demo_state.h:Demo::Indexed", ""},
      {"model/demo_state.h:Demo::Pushed", ""},
      {"model/demo_state.h:Demo::In", ""},
      {"model/demo_state.h:Demo::ByRef", ""},
      {"model/demo_state.h:Demo::Bound", ""},
      {"model/demo_state.h:Demo::Unused", "never written or read"},
      {"model/demo_state.h:Pair::A", ""},
      {"model/demo_state.h:Pair::B", ""},
  };
  EXPECT_EQ(got, want);
  // The same header with the flag only handed on by value: never written.
  std::vector<Source> twin = files;
  twin[1].text = "void Look(bool on);\nvoid G(Demo& d) { Look(d.OnlyWritten); d.Both = d.OnlyRead + d.Both; }\n";
  std::map<std::string, std::string> got2;
  for (const Finding& f : Analyse(twin)) got2[f.key] = f.what;
  EXPECT_EQ(got2["model/demo_state.h:Demo::OnlyWritten"], "never written");
}

TEST(StateFields, EveryFieldIsWrittenAndReadOrListedWithItsReason) {
  const std::vector<Finding> findings = Analyse(ReadSources());
  const fs::path listFile = fs::path(KORVAL_STATE_FIELDS_DIR) / "allowed_fields.txt";
  const std::map<std::string, Allowed> allowed = ReadAllowList(listFile);
  std::vector<std::string> report, stale, unexplained;
  std::set<std::string> seen;
  for (const Finding& f : findings) {
    const std::string& key = f.key;
    const std::string& what = f.what;
    seen.insert(key);
    const auto a = allowed.find(key);
    if (a != allowed.end()) {
      if (a->second.reason.empty()) unexplained.push_back(key);
      if (what.empty()) stale.push_back(key + " (now written and read: take it off the list)");
      continue;
    }
    if (!what.empty()) report.push_back(key + ": " + what);
  }
  for (const auto& [key, a] : allowed)
    if (!seen.count(key)) stale.push_back(key + " (line " + std::to_string(a.line) + ": no such field)");
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += "  " + x + "\n";
    return s;
  };
  EXPECT_TRUE(report.empty()) << "state fields that src/ never writes or never reads (wire each to its use, remove it, "
                                 "or list it with the reason in "
                              << listFile.string() << "):\n"
                              << join(report);
  EXPECT_TRUE(stale.empty()) << "entries of the allow-list that no longer apply:\n" << join(stale);
  EXPECT_TRUE(unexplained.empty()) << "allow-list entries without a reason:\n" << join(unexplained);
  EXPECT_GT(findings.size(), 100u) << "the header reader found too few fields: it no longer understands the headers";
}

TEST(StateFields, TheReaderFindsANameThatTwoRecordsDeclare) {
  const std::vector<Source> files = {
      {"model/tool_state.h", R"(#pragma once
struct Tool {
  int ArrowKind = 0, Code = 1;
  struct Band { int Code = 0; };
  int Twice() const { return Code * 2; }
};
)"},
      {"free/input/input_state.h", "struct Input {\n  int ArrowKind = 0;\n  bool Only = false;\n};\n"},
      // Not a state header: its records do not count.
      {"free/input/clicks.cpp", "struct Local { int ArrowKind; bool Only; };\n"},
  };
  const std::map<std::string, std::set<std::string>> want = {
      {"ArrowKind", {"model/tool_state.h:Tool", "free/input/input_state.h:Input"}},
      {"Code", {"model/tool_state.h:Tool", "model/tool_state.h:Band"}}};
  EXPECT_EQ(SharedFieldNames(files), want);
}

TEST(StateFields, EachValueIsKeptInOneField) {
  const std::map<std::string, std::set<std::string>> shared = SharedFieldNames(ReadSources());
  const fs::path listFile = fs::path(KORVAL_STATE_FIELDS_DIR) / "shared_names.txt";
  const std::map<std::string, SharedName> listed = ReadSharedNames(listFile);
  auto names = [](const std::set<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
  };
  std::string unlisted, changed, stale, unexplained;
  for (const auto& [name, records] : shared) {
    const auto l = listed.find(name);
    if (l == listed.end()) unlisted += "  " + name + " " + names(records) + "\n";
    else if (l->second.records != records)
      changed += "  " + name + ": listed " + names(l->second.records) + ", declared by " + names(records) + "\n";
  }
  for (const auto& [name, e] : listed) {
    if (!shared.count(name)) stale += "  " + name + " (line " + std::to_string(e.line) + ")\n";
    if (e.reason.empty()) unexplained += "  " + name + "\n";
  }
  EXPECT_TRUE(unlisted.empty()) << "field names that more than one state record declares: keep one field for a value "
                                   "and have every reader and writer use it, or, for different values, list the name "
                                   "with its records and why in "
                                << listFile.string() << ":\n"
                                << unlisted;
  EXPECT_TRUE(changed.empty()) << "names now declared by other records than " << listFile.string() << " lists:\n"
                               << changed;
  EXPECT_TRUE(stale.empty()) << "names of " << listFile.string() << " that one record alone declares now:\n" << stale;
  EXPECT_TRUE(unexplained.empty()) << "names of " << listFile.string() << " without a reason:\n" << unexplained;
  EXPECT_TRUE(shared.count("X1")) << "the reader no longer finds the element's words beside an area pick's corners";
}

}  // namespace
