/*
 * Turns sheet names, held as Shift-JIS bytes, into file names and paths, and keeps the files named
 * after a sheet in step when it is renamed or copied. The paths and the image copying both go
 * through the same name cleaning, so a sheet's work file and its images share one base name. Work
 * folders and tab names are read from the global application and surface state.
 */
#include "files/sheet_names.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "model/app_state.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "model/surface_state.h"

namespace files {

std::string SafeFileName(std::string_view s) {
  constexpr size_t kMaxBytes = kMaxFileNameBytes;
  std::string out;
  for (size_t i = 0; i < s.size() && out.size() < kMaxBytes;) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (sjis::IsLeadByte(c)) {
      // Only the lead byte is replaced; the byte after it is examined by itself in the next round,
      // so a '/' there still becomes '_'.
      if (i + 1 >= s.size() || static_cast<unsigned char>(s[i + 1]) < 0x40) {
        out += '_';  // a broken two-byte character
        ++i;
        continue;
      }
      // Stops one byte short of the limit rather than split a two-byte character.
      if (out.size() + 2 > kMaxBytes) break;
      out.append(s.substr(i, 2));
      i += 2;
      continue;
    }
    const bool bad = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                     c == '"' || c == '<' || c == '>' || c == '|';
    out += bad ? '_' : static_cast<char>(c);
    ++i;
  }
  // Leading dots would make "." / ".." or a hidden file.
  for (char& c : out) {
    if (c != '.') break;
    c = '_';
  }
  if (out.empty()) out = "_";
  return out;
}

// Shortens the base, not the suffix, by whole characters: with room for 5 bytes, a base of three
// two-byte characters is cut to 4.
std::string WithSuffix(std::string_view base, std::string_view suffix) {
  const size_t room = suffix.size() < kMaxFileNameBytes ? kMaxFileNameBytes - suffix.size() : 0;
  size_t cut = 0;
  while (cut < base.size()) {
    // At least 1, so that the loop advances even where no character length is found.
    const size_t len = std::max<size_t>(1, sjis::CharLength(base, cut));
    if (cut + len > room) break;
    cut += len;
  }
  return std::string(base.substr(0, cut)) + std::string(suffix);
}

QString WorkFolder(int s) {
  if (!sheets::ValidSurface(s)) return {};
  return app::App.SurfaceWorkFolder[static_cast<size_t>(s)];
}

QString SheetFilePath(int s, std::string_view sheetName) {
  return WorkFolder(s) + QLatin1Char('/') + sjis::ToUnicode(SafeFileName(sheetName)) + QStringLiteral(".kvt");
}

// Only files directly in a work folder count, not those in its subfolders.
bool IsSheetWorkFile(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  for (int s = 1; s <= 4; ++s) {
    const QString work = WorkFolder(s);
    if (!work.isEmpty() && QFileInfo(work).absoluteFilePath() == folder) return true;
  }
  return false;
}

bool ReplaceSheetNameLine(const QString& sheetFile, std::string_view newName, QString* error) {
  std::vector<std::string> lines;
  if (!textfile::ReadLines(sheetFile, lines, error)) return false;
  textfile::LineWriter w;
  w.Line(newName);
  for (size_t k = 1; k < lines.size(); ++k) {
    w.Line(lines[k]);
    // Whatever follows the EOF line is dropped.
    if (lines[k] == "EOF") break;
  }
  return IsSheetWorkFile(sheetFile) ? w.SaveWorkFile(sheetFile, error) : w.Save(sheetFile, error);
}

namespace {

void CopyBitmaps(const QString& from, std::string_view oldName, std::string_view newName, const QString& to) {
  const QString oldBase = sjis::ToUnicode(SafeFileName(oldName));
  const QString newBase = sjis::ToUnicode(SafeFileName(newName));
  // The name is escaped because it may hold pattern characters, such as the parentheses in
  // "Plan(2)".
  const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(oldBase) +
                              QStringLiteral("BMP(\\d+)\\.bmp$"));
  const QStringList names = QDir(from).entryList({QStringLiteral("*.bmp")}, QDir::Files);
  for (const QString& n : names) {
    const QRegularExpressionMatch m = re.match(n);
    if (!m.hasMatch()) continue;
    // Keeps the tail with the image number: from sheet A to B, "ABMP3.bmp" becomes "BBMP3.bmp".
    const QString target = to + QLatin1Char('/') + newBase + n.mid(oldBase.size());
    std::string bytes;
    if (!textfile::ReadAll(from + QLatin1Char('/') + n, bytes)) continue;
    textfile::WriteAll(target, bytes);
  }
}

}  // namespace

void CopySheetBitmaps(const QString& folder, std::string_view oldName, std::string_view newName) {
  CopyBitmaps(folder, oldName, newName, folder);
}

void CopySheetBitmapsTo(const QString& sourceFolder, std::string_view oldName, std::string_view newName,
                        const QString& targetFolder) {
  CopyBitmaps(sourceFolder, oldName, newName, targetFolder);
}

// Counts up from 2 until no tab among the first tabCount matches: with "Plan" and "Plan(2)"
// present, "Plan" gives "Plan(3)".
std::string MakeUniqueSheetName(int tabCount, int s, std::string_view base) {
  for (int n = 2;; ++n) {
    const std::string cand = std::string(base) + "(" + std::to_string(n) + ")";
    if (!sheets::ValidSurface(s)) return cand;
    const auto& tabs = sheets::Doc(s).SheetTabs;
    bool used = false;
    for (int k = 0; k < tabCount && k < static_cast<int>(tabs.size()); ++k)
      if (tabs[static_cast<size_t>(k)] == cand) used = true;
    if (!used) return cand;
  }
}

void LoadOleObject(int s, int slot, std::string_view file) {
  if (!sheets::ValidSurface(s) || slot < 1 || slot > 5) return;
  // The link is kept by name; no embedding server exists on this platform.
  sheets::Doc(s).OleFileName[slot] = std::string(file);
}

}  // namespace files
