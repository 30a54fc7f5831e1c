/*
 * Checks the lines of a drawing container in one pass and records where each sheet's block starts
 * and ends. Both ParseContainer overloads run the same template, so owned strings and views give
 * the same layout and messages. The output is cleared at the start and filled as the parse goes,
 * so after a false return it may hold a partial layout and must not be used.
 */
#include "files/container_format.h"

#include <algorithm>
#include <set>

#include "platform/file_format.h"
#include "files/sheet_names.h"

namespace files {

namespace {

template <class Line>
bool Parse(const std::vector<Line>& lines, ContainerLayout& out, QString* detail) {
  auto fail = [&](const QString& d) {
    if (detail) *detail = d;
    return false;
  };
  out = ContainerLayout{};
  if (lines.size() < 22) return fail(QStringLiteral("ファイルが先頭の部分の途中で終わっています"));
  if (lines[3] != "sp") {
    const std::string_view l = lines[3];
    size_t start = 0;
    for (size_t k = 0; k < 43; ++k) {
      if (start > l.size()) return fail(QStringLiteral("4 行目: 設定値の並びが足りません"));
      const size_t p = l.find(',', start);
      const std::string_view item = l.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
      int32_t v;
      if (!TryParseInt(item, v)) return fail(QStringLiteral("4 行目: 設定値が数値ではありません"));
      out.settings[k] = v;
      // Without a further comma, start goes one past the end, which the test at the top of the
      // loop reports as missing values. Items after the 43rd are not looked at.
      start = p == std::string_view::npos ? l.size() + 1 : p + 1;
    }
    out.hasSettings = true;
  }
  int32_t count, active;
  if (!TryParseInt(lines[19], count) || count < 1 || count > 9999)
    return fail(QStringLiteral("20 行目: シートの数が正しくありません"));
  if (!TryParseInt(lines[20], active)) return fail(QStringLiteral("21 行目: 表示するシートの番号が数値ではありません"));
  out.count = count;
  out.active = active >= 0 && active < count ? active : 0;

  std::set<std::string> usedFiles;
  size_t p = 22;
  for (int k = 0; k < count; ++k) {
    if (p >= lines.size()) return fail(QStringLiteral("シート %1 の前でファイルが終わっています").arg(k + 1));
    ContainerBlock b{std::string(lines[p]), p, 0};
    size_t j = p + 1;
    while (j < lines.size() && lines[j] != "EOF") ++j;
    // A block without its end line (a file cut short) ends at the end of
    // the file, so the sheets before it are kept.
    b.end = std::min(j + 1, lines.size());
    // If more sheets are due after a cut block, the next round fails at its first test, so a cut
    // is accepted in the last sheet alone.
    if (j >= lines.size()) out.cutSheet = k + 1;
    // Two sheets never share a work file: a name whose file is taken gets a number.
    std::string name = b.name;
    // The number is put on the original name each time: of three blocks named A, the second gets
    // (2) and the third (3).
    for (int m = 2; usedFiles.count(SafeFileName(name)); ++m) name = WithSuffix(b.name, "(" + std::to_string(m) + ")");
    usedFiles.insert(SafeFileName(name));
    b.name = name;
    out.blocks.push_back(b);
    p = b.end;
  }
  return true;
}

}  // namespace

bool ParseContainer(const std::vector<std::string>& lines, ContainerLayout& out, QString* detail) {
  return Parse(lines, out, detail);
}

bool ParseContainer(const std::vector<std::string_view>& lines, ContainerLayout& out, QString* detail) {
  return Parse(lines, out, detail);
}

}  // namespace files
