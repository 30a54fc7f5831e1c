/*
 * Converts between font codes and font names through a table read from a Qt resource on first use.
 * Load fills the code-to-name array, then builds the reverse map in a fixed search order, and T()
 * keeps the one result for all lookups. Names are held in Shift-JIS and matched exactly. If the
 * resource cannot be opened, codes give the fallback name and names give kDefaultFontCode.
 */
#include "text/font_codes.h"

#include "platform/sjis.h"

#include <QFile>
#include <QString>

#include <array>
#include <unordered_map>
#include <unordered_set>

// Q_INIT_RESOURCE must be expanded outside any namespace, so this wrapper stands at file scope.
static void InitTextResources() { Q_INIT_RESOURCE(text_data); }

namespace text {
namespace {

struct Table {
  std::array<std::string, kFontCodeCount> name;  // empty: no row
  std::unordered_map<std::string, int> code;     // name -> the code it converts to
  std::vector<std::string> names;                // distinct names in code order
  std::string fallback;
};

// Codes tried first when a name is converted; the rest follow in ascending order.
constexpr int kFirstCodes[] = {92, 93, 96, 97, 30, 31, 32, 33, 234, 144, 401, 333, 207};

Table Load() {
  InitTextResources();
  Table t;
  t.fallback = sjis::FromUtf8("ＭＳ ゴシック");
  QFile f(QStringLiteral(":/text/font_codes.txt"));
  if (f.open(QIODevice::ReadOnly)) {
    while (!f.atEnd()) {
      const QString line = QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      const int tab = line.indexOf(QLatin1Char('\t'));
      if (tab <= 0) continue;
      bool ok = false;
      const int c = line.left(tab).toInt(&ok);
      if (!ok || c < 0 || c >= kFontCodeCount) continue;
      std::string n;
      sjis::FromUnicode(line.mid(tab + 1), n);
      // A later row for the same code replaces an earlier one.
      t.name[static_cast<size_t>(c)] = n;
    }
  }
  // The search order decides which code a repeated name converts to.
  std::vector<int> order(std::begin(kFirstCodes), std::end(kFirstCodes));
  for (int c = 604; c <= 615; ++c) order.push_back(c);
  for (int c = 490; c <= 508; ++c) order.push_back(c);
  for (int c = 600; c <= 603; ++c) order.push_back(c);
  std::array<bool, kFontCodeCount> taken{};
  // The listed codes index the array unchecked, so kFontCodeCount must stay above the highest of
  // them, 615.
  for (int c : order) taken[static_cast<size_t>(c)] = true;
  for (int c = 0; c < kFontCodeCount; ++c)
    if (!taken[static_cast<size_t>(c)]) order.push_back(c);
  for (int c : order) {
    const std::string& n = t.name[static_cast<size_t>(c)];
    // emplace keeps the first entry: a name shared by codes 5 and 92 converts to 92, because 92 is
    // searched first.
    if (!n.empty()) t.code.emplace(n, c);
  }
  std::unordered_set<std::string> listed;
  for (const std::string& n : t.name)
    if (!n.empty() && listed.insert(n).second) t.names.push_back(n);
  return t;
}

const Table& T() {
  static const Table t = Load();
  return t;
}

}  // namespace

const std::string& FontNameFromCode(int code) {
  const Table& t = T();
  if (code < 0 || code >= kFontCodeCount) return t.fallback;
  const std::string& n = t.name[static_cast<size_t>(code)];
  return n.empty() ? t.fallback : n;
}

bool FontCodeHasName(int code) { return code >= 0 && code < kFontCodeCount && !T().name[static_cast<size_t>(code)].empty(); }

int FontCodeOf(std::string_view name) {
  const Table& t = T();
  const auto it = t.code.find(std::string(name));
  return it == t.code.end() ? kDefaultFontCode : it->second;
}

// Works on the shared CurrentFontName and CurrentFontCode; the overload below overwrites both.
void FontCodeFromName() { CurrentFontCode = FontCodeOf(CurrentFontName); }

int FontCodeFromName(const std::string& name) {
  CurrentFontName = name;
  FontCodeFromName();
  return CurrentFontCode;
}

const std::vector<std::string>& FontTableNames() { return T().names; }

}  // namespace text
