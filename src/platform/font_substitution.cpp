/*
 * Chooses the installed family that draws a Windows face name. SubstituteFamily looks in its cache
 * first; on a miss Resolve decodes the bytes, asks OwnFamily for the table's or the face's own
 * family, and otherwise picks a Japanese or Latin fallback. FaceAvailable asks OwnFamily alone, so
 * a fallback does not count as available. All checks for installed families go through one set,
 * built on first use and kept for the life of the program.
 */
#include "platform/font_substitution.h"

#include <QFontDatabase>
#include <QSet>

#include <mutex>
#include <unordered_map>

#include "platform/sjis.h"

namespace fonts {
namespace {

struct Entry {
  const char* face;         // Windows face name (UTF-8 here, compared as Unicode)
  // Unused places are nullptr, which FirstInstalled skips.
  const char* families[3];  // installed families to try, in order
};

// Windows faces of the font code table and the dialogs, and the families
// that stand in for them.
constexpr Entry kTable[] = {
    {"ＭＳ ゴシック", {"IPAGothic", nullptr, nullptr}},
    {"ＭＳゴシック", {"IPAGothic", nullptr, nullptr}},
    {"MSゴシック", {"IPAGothic", nullptr, nullptr}},
    {"MS Gothic", {"IPAGothic", nullptr, nullptr}},
    {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPAGothic", nullptr}},
    {"MS PGothic", {"IPAPGothic", "IPAGothic", nullptr}},
    {"ＭＳ 明朝", {"IPAMincho", "IPAGothic", nullptr}},
    {"ＭＳ明朝", {"IPAMincho", "IPAGothic", nullptr}},
    {"MS Mincho", {"IPAMincho", "IPAGothic", nullptr}},
    {"ＭＳ Ｐ明朝", {"IPAPMincho", "IPAMincho", "IPAGothic"}},
    {"MS PMincho", {"IPAPMincho", "IPAMincho", "IPAGothic"}},
    {"MS UI Gothic", {"IPAPGothic", "IPAGothic", nullptr}},
    {"ＭＳ ＵＩ Gothic", {"IPAPGothic", "IPAGothic", nullptr}},
    {"MSUIGothic", {"IPAPGothic", "IPAGothic", nullptr}},
    {"メイリオ", {"IPAPGothic", "IPAGothic", nullptr}},
    {"Meiryo", {"IPAPGothic", "IPAGothic", nullptr}},
    {"Meiryo UI", {"IPAPGothic", "IPAGothic", nullptr}},
    {"游ゴシック", {"IPAPGothic", "IPAGothic", nullptr}},
    {"Yu Gothic", {"IPAPGothic", "IPAGothic", nullptr}},
    {"游明朝", {"IPAPMincho", "IPAMincho", "IPAGothic"}},
    {"Yu Mincho", {"IPAPMincho", "IPAMincho", "IPAGothic"}},
    {"Arial", {"Liberation Sans", "DejaVu Sans", "IPAPGothic"}},
    {"Helvetica", {"Liberation Sans", "DejaVu Sans", "IPAPGothic"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "IPAPGothic"}},
    {"Microsoft Sans Serif", {"Liberation Sans", "DejaVu Sans", "IPAPGothic"}},
    {"Tahoma", {"DejaVu Sans", "Liberation Sans", "IPAPGothic"}},
    {"Verdana", {"DejaVu Sans", "Liberation Sans", "IPAPGothic"}},
    {"Segoe UI", {"DejaVu Sans", "Liberation Sans", "IPAPGothic"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif", "IPAPMincho"}},
    {"Times", {"Liberation Serif", "DejaVu Serif", "IPAPMincho"}},
    {"Century", {"Liberation Serif", "DejaVu Serif", "IPAPMincho"}},
    {"MS Serif", {"Liberation Serif", "DejaVu Serif", "IPAPMincho"}},
    {"Georgia", {"DejaVu Serif", "Liberation Serif", "IPAPMincho"}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono", "IPAGothic"}},
    {"Courier", {"Liberation Mono", "DejaVu Sans Mono", "IPAGothic"}},
    {"Lucida Console", {"DejaVu Sans Mono", "Liberation Mono", "IPAGothic"}},
};

// Names are stored case-folded, so a lookup must fold its name as well. Families added to the font
// database after the first call are not seen.
const QSet<QString>& Installed() {
  static const QSet<QString> set = [] {
    QSet<QString> s;
    for (const QString& f : QFontDatabase::families()) s.insert(f.toCaseFolded());
    return s;
  }();
  return set;
}

// Returns the name as spelled in the list, or an empty string when none is installed.
QString FirstInstalled(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (n && FamilyInstalled(QString::fromUtf8(n))) return QString::fromUtf8(n);
  return {};
}

// The family of rules 1 and 2, or an empty string.
QString OwnFamily(const QString& name) {
  const QString folded = name.toCaseFolded();
  for (const Entry& e : kTable) {
    if (QString::fromUtf8(e.face).toCaseFolded() != folded) continue;
    const QString f = FirstInstalled({e.families[0], e.families[1], e.families[2]});
    if (!f.isEmpty()) return f;
    // The face was found but none of its families is installed; the face itself may still be, so
    // the search goes on to the check below.
    break;
  }
  if (!name.isEmpty() && FamilyInstalled(name)) return name;
  return {};
}

// Never returns an empty string. With no IPA font installed, "MS Gothic" fails in the table and,
// if not installed itself, has only one-byte characters, so it ends in the Latin fallback, for
// example DejaVu Sans.
QString Resolve(std::string_view face) {
  const QString name = sjis::ToUnicode(face).trimmed();
  if (QString own = OwnFamily(name); !own.isEmpty()) return own;
  bool japanese = name.isEmpty();
  // Steps by whole characters, since the second byte of a two-byte character can look like a
  // one-byte character of its own.
  for (size_t i = 0; i < face.size(); i += sjis::CharLength(face, i))
    if (sjis::CharLength(face, i) == 2) japanese = true;
  if (japanese) {
    // Matters only once the name counts as Japanese: "Mincho" in a name of one-byte characters
    // alone does not lead here.
    const bool mincho = name.contains(QString::fromUtf8("明朝")) ||
                        name.contains(QLatin1String("mincho"), Qt::CaseInsensitive);
    const QString f = mincho ? FirstInstalled({"IPAMincho", "IPAGothic"}) : FirstInstalled({"IPAGothic"});
    if (!f.isEmpty()) return f;
    // Named even when not installed, which leaves the final choice to Qt's own font matching.
    return QStringLiteral("IPAGothic");
  }
  const QString f = FirstInstalled({"DejaVu Sans", "Liberation Sans", "IPAGothic"});
  return f.isEmpty() ? QStringLiteral("IPAGothic") : f;
}

}  // namespace

bool FamilyInstalled(const QString& family) { return Installed().contains(family.toCaseFolded()); }

bool FaceAvailable(std::string_view faceCp932) {
  return !OwnFamily(sjis::ToUnicode(faceCp932).trimmed()).isEmpty();
}

QString SubstituteFamily(std::string_view faceCp932) {
  // The lock is held through Resolve as well, so two threads cannot work out the same face twice.
  // Resolve must therefore not call back into this function, as the mutex is not recursive.
  static std::mutex m;
  // Keyed by the raw bytes, so spellings that differ only in case or outer blanks get separate
  // entries with the same family. Entries are never dropped.
  static std::unordered_map<std::string, QString> cache;
  std::lock_guard<std::mutex> lock(m);
  auto it = cache.find(std::string(faceCp932));
  if (it != cache.end()) return it->second;
  QString f = Resolve(faceCp932);
  cache.emplace(std::string(faceCp932), f);
  return f;
}

}  // namespace fonts
