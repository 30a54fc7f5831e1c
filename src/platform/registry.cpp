/*
 * Keeps the settings in one store in memory, shared by all Registry objects, which themselves hold
 * only a root and the name of the open key. The first access reads the INI file; writes change
 * memory alone until Flush writes the whole store back. A key must be open first: without one,
 * reads give the default and writes do nothing.
 */
#include "platform/registry.h"

#include "platform/sjis.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <map>
#include <optional>

namespace plat {
namespace {

// isInt tells which of the two fields holds the value.
struct Value {
  bool isInt = false;
  int i = 0;
  std::string s;  // CP932
};

// Keys in file order of creation are not needed: sections sort by name.
using Section = std::map<std::string, Value>;

struct Store {
  bool loaded = false;
  std::map<std::string, Section> sections;
};

Store& TheStore() {
  static Store s;
  return s;
}

// Drops the first and last character and undoes the backslash escapes of Quote. A backslash
// directly before the closing quote has nothing to escape and is kept.
std::string Unquote(const std::string& v) {
  std::string out;
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    if (v[i] == '\\' && i + 2 < v.size()) ++i;
    out.push_back(v[i]);
  }
  return out;
}

std::string Quote(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Strings are CP932 in memory and UTF-8 in the file; these two convert at that border.
std::string ToUtf8(const std::string& cp932) { return sjis::ToUnicode(cp932).toStdString(); }
std::string FromUtf8Text(const std::string& utf8) {
  std::string out;
  sjis::FromUnicode(QString::fromStdString(utf8), out);
  return out;
}

void Load() {
  Store& st = TheStore();
  if (st.loaded) return;
  // Set before reading, so a missing file leaves an empty store and is not tried again until
  // Reload.
  st.loaded = true;
  st.sections.clear();
  std::vector<std::string> lines;
  if (!textfile::ReadLines(Registry::FilePath(), lines)) return;
  Section* cur = nullptr;
  for (const std::string& raw : lines) {
    std::string line = raw;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      // A repeated heading continues the earlier section, and a repeated name takes the later
      // value. The pointer stays good because a map does not move its entries on insertion.
      cur = &st.sections[line.substr(1, line.size() - 2)];
      continue;
    }
    const size_t eq = line.find('=');
    if (!cur || eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = Unquote(name);
    const std::string v = line.substr(eq + 1);
    Value val;
    if (v.rfind("dword:", 0) == 0) {
      bool ok = false;
      // The number is decimal. Going through 32 unsigned bits lets 4294967295 and -1 both read as
      // -1.
      const long long n = QString::fromStdString(v.substr(6)).toLongLong(&ok);
      if (!ok) continue;
      val.isInt = true;
      val.i = static_cast<int>(static_cast<uint32_t>(n));
    } else if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
      val.s = FromUtf8Text(Unquote(v));
    } else {
      continue;
    }
    (*cur)[name] = std::move(val);
  }
}

// The result points into the store and must not be kept across Reload.
const Value* Find(const std::string& section, const std::string& name) {
  Load();
  auto& secs = TheStore().sections;
  auto it = secs.find(section);
  if (it == secs.end()) return nullptr;
  auto v = it->second.find(name);
  return v == it->second.end() ? nullptr : &v->second;
}

}  // namespace

QString Registry::FilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/KORVAL/KORVAL2.ini";
}

// Writes not yet flushed are lost. An open key stays usable, since it is held by name.
void Registry::Reload() {
  TheStore().loaded = false;
  TheStore().sections.clear();
}

Registry::Registry(RegRoot root) : root_(root) {}
Registry::~Registry() = default;

// Leading separators go and slashes become backslashes, so "/Software/KORVAL" names the section
// HKEY_CURRENT_USER\Software\KORVAL for the user root.
std::string Registry::Section(const std::string& path) const {
  std::string p = path;
  while (!p.empty() && (p.front() == '\\' || p.front() == '/')) p.erase(0, 1);
  for (char& c : p)
    if (c == '/') c = '\\';
  return (root_ == RegRoot::CurrentUser ? "HKEY_CURRENT_USER\\" : "HKEY_LOCAL_MACHINE\\") + p;
}

bool Registry::KeyExists(const std::string& path) const {
  Load();
  return TheStore().sections.count(Section(path)) != 0;
}

// The old key is closed first, so after a refusal no key is open. A created key is an empty
// section in memory until Flush.
bool Registry::OpenKey(const std::string& path, bool canCreate) {
  key_.clear();
  if (!KeyExists(path)) {
    if (!canCreate) return false;
    TheStore().sections[Section(path)];
  }
  key_ = Section(path);
  return true;
}

void Registry::CloseKey() { key_.clear(); }

bool Registry::ValueExists(const std::string& name) const { return !key_.empty() && Find(key_, name); }

// The default also answers when no key is open or the value is a string.
int Registry::ReadInteger(const std::string& name, int def) const {
  const Value* v = key_.empty() ? nullptr : Find(key_, name);
  return v && v->isInt ? v->i : def;
}

bool Registry::ReadBool(const std::string& name, bool def) const { return ReadInteger(name, def ? 1 : 0) != 0; }

std::string Registry::ReadString(const std::string& name) const {
  const Value* v = key_.empty() ? nullptr : Find(key_, name);
  return v && !v->isInt ? v->s : std::string();
}

// Load must come before the write: a later first load clears the sections and would take the new
// value with it.
void Registry::WriteInteger(const std::string& name, int value) {
  if (key_.empty()) return;
  Load();
  Value v;
  v.isInt = true;
  v.i = value;
  TheStore().sections[key_][name] = v;
}

void Registry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void Registry::WriteString(const std::string& name, const std::string& cp932) {
  if (key_.empty()) return;
  Load();
  Value v;
  v.s = cp932;
  TheStore().sections[key_][name] = v;
}

// Loading first keeps a store that was never read from replacing the file with an empty one. On
// failure *error gets the path, with the reason added when the writing itself failed.
bool Registry::Flush(QString* error) {
  Load();
  std::string out = "; KORVAL2 settings\n";
  for (const auto& [sec, values] : TheStore().sections) {
    out += "\n[" + sec + "]\n";
    for (const auto& [name, v] : values) {
      out += name + "=";
      out += v.isInt ? "dword:" + std::to_string(v.i) : Quote(ToUtf8(v.s));
      out += "\n";
    }
  }
  const QString path = FilePath();
  if (!QDir().mkpath(QFileInfo(path).path())) {
    if (error) *error = path;
    return false;
  }
  QString why;
  if (!textfile::WriteAll(path, out, &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace plat
