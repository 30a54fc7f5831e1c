/*
 * Keeps the parts box's slot map and My Parts table at their defaults and moves the table to and
 * from its text file. Reading fills a copy that replaces the live table only at the end marker.
 */
#include "block/parts_box_state.h"

#include "platform/text_file.h"

#include <QFileInfo>

#include <charconv>

namespace block {

void ResetSlotMap() {
  for (int i = 0; i <= kLastSlot; ++i) PartsBox.SlotMap[static_cast<size_t>(i)] = i;
}

void ClearMyParts() {
  for (int i = kMyPartsFirst; i <= kMyPartsLast; ++i) PartsBox.MyParts[static_cast<size_t>(i)] = 0;
}

QString MyPartsTablePath(const QString& partsFolder) { return partsFolder + "/korval.mpt"; }

bool WriteMyPartsTable(const QString& partsFolder, QString* error) {
  textfile::LineWriter w;
  for (int i = kMyPartsFirst; i <= kMyPartsLast; ++i) w.Line(static_cast<long long>(PartsBox.MyParts[static_cast<size_t>(i)]));
  w.Line("MyPartsTableEnd");
  w.Line("EOF");
  return w.Save(MyPartsTablePath(partsFolder), error);
}

bool ReadMyPartsTable(const QString& partsFolder, QString* error) {
  QString path = MyPartsTablePath(partsFolder);
  // The second spelling matters where file names are case-sensitive.
  if (!QFileInfo::exists(path)) path = partsFolder + "/korval.MPT";
  if (!QFileInfo::exists(path)) return true;
  std::vector<std::string> lines;
  if (!textfile::ReadLines(path, lines, error)) return false;
  // Starting from the current table means slots beyond a short list keep their present numbers.
  std::array<int32_t, kMyPartsLast + 1> table = PartsBox.MyParts;
  int slot = kMyPartsFirst;
  for (const std::string& line : lines) {
    // Reading stops here, so the "EOF" line after the marker is never parsed as a number.
    if (line == "MyPartsTableEnd") {
      PartsBox.MyParts = table;
      return true;
    }
    int v = 0;
    const auto r = std::from_chars(line.data(), line.data() + line.size(), v);
    // The whole line must be digits: an empty line or a trailing blank fails, as does an 801st
    // number.
    if (r.ec != std::errc() || r.ptr != line.data() + line.size() || v < 0 || v > 9999 || slot > kMyPartsLast) {
      if (error) *error = path + ": " + QString::number(slot - kMyPartsFirst + 1);
      return false;
    }
    table[static_cast<size_t>(slot++)] = v;
  }
  if (error) *error = path;
  return false;
}

}  // namespace block
