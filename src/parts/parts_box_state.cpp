/*
 * Keeps the parts box tables in memory and in a set of text files named korval with different
 * extensions. One table maps slots to parts, another holds the user's own choice of parts, and
 * three files describe the user parts: a running record count, the names and the records. Readers
 * parse into local copies and replace the shared state only once a table has proved complete, so a
 * rejected table leaves the old one standing. The index must be loaded before the records, because
 * it fixes how many records are expected and how much room they get.
 */
#include "parts/parts_box_state.h"

#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>

#include <charconv>

namespace block {

void ResetSlotMap() {
  for (int i = 0; i <= kLastSlot; ++i) PartsBox.SlotMap[static_cast<size_t>(i)] = i;
}

void ClearMyParts() {
  for (int i = kMyPartsFirst; i <= kMyPartsLast; ++i) PartsBox.MyParts[static_cast<size_t>(i)] = 0;
}

// Slots in the MyParts range are looked up in MyParts alone, whatever SlotMap holds for them. Slot
// 0 and slots outside the box give 0.
int PartOfSlot(int slot) {
  if (slot < 1 || slot > kLastSlot) return 0;
  if (slot >= kMyPartsFirst && slot <= kMyPartsLast) return PartsBox.MyParts[static_cast<size_t>(slot)];
  return PartsBox.SlotMap[static_cast<size_t>(slot)];
}

bool UserPartRecordRange(int part, int& first, int& last) {
  const PartsBoxState& b = PartsBox;
  if (part < kFirstUserPart || part > b.LastUserPart || part > kLastUserPart) return false;
  // The index holds running totals, and records count from 1. With totals 0, 3, 3, 8 part 7201
  // owns records 1..3, part 7202 none (first 4, last 3) and part 7203 records 4..8. An empty range
  // still returns true, so callers must loop from first to last and not assume a record.
  first = UserParts.UserPartIndex[static_cast<size_t>(part - 7201)] + 1;
  last = UserParts.UserPartIndex[static_cast<size_t>(part - 7200)];
  if (last >= static_cast<int>(UserParts.UserPartRecords.size())) last = static_cast<int>(UserParts.UserPartRecords.size()) - 1;
  return true;
}

std::string UserPartName(int part) {
  if (part < kFirstUserPart || part > PartsBox.LastUserPart || part > kLastUserPart) return {};
  return UserParts.UserPartNames[static_cast<size_t>(part - 7200)];
}

// ------------------------------------------------------------------ names

QString PartsFilePath(const QString& folder, const char* extension) {
  const QString name = QStringLiteral("korval.") + QString::fromLatin1(extension);
  const QString exact = folder + '/' + name;
  if (QFileInfo::exists(exact)) return exact;
  // The system compares file names without case: an existing file in
  // another spelling ("korval.MPT") is the same file.
  const QStringList entries = QDir(folder).entryList(QDir::Files);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return folder + '/' + e;
  // With no file in any spelling, the writers still get a path under which to create one.
  return exact;
}

QString MyPartsTablePath(const QString& folder) { return PartsFilePath(folder, "mpt"); }

namespace {

// Accepts a number only if it fills the whole string: from_chars takes no leading blank or plus
// sign, and an overflow or trailing text such as "12x" fails. Negative values pass, so the callers
// check the range.
bool ParseInt(std::string_view s, int& v) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

// Returns false so that a reader can report and leave in one statement. Line numbers count from 1;
// a missing end marker is reported as the line after the last.
bool Fail(QString* error, const QString& path, size_t line) {
  if (error)
    *error = QStringLiteral("%1: %2行目").arg(QDir::toNativeSeparators(path)).arg(static_cast<qulonglong>(line));
  return false;
}

// Lines of an existing file; false when it exists but cannot be read.
// exists = false for a missing file.
bool ReadIfExists(const QString& path, std::vector<std::string>& lines, bool& exists, QString* error) {
  exists = QFileInfo::exists(path);
  if (!exists) return true;
  QString why;
  if (textfile::ReadLines(path, lines, &why)) return true;
  if (error) *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- writers

bool WriteMyPartsTable(const QString& folder, QString* error) {
  textfile::LineWriter w;
  // A value's position in the file is its slot, so zeros must be written too.
  for (int i = kMyPartsFirst; i <= kMyPartsLast; ++i) w.Line(static_cast<long long>(PartsBox.MyParts[static_cast<size_t>(i)]));
  w.Line("MyPartsTableEnd");
  w.Line("EOF");
  return w.Save(MyPartsTablePath(folder), error);
}

bool WritePartsChange(const QString& folder, QString* error) {
  textfile::LineWriter w;
  for (int s = 1; s <= kLastSlot; ++s) {
    const int p = PartsBox.SlotMap[static_cast<size_t>(s)];
    // Only slots that differ from the identity map are stored, such as "12 340" for part 340 in
    // slot 12. Reading therefore gives the saved map only when it starts from a reset one.
    if (p != s) w.Line(std::to_string(s) + ' ' + std::to_string(p));
  }
  w.Line("PartsChangeEnd");
  w.Line("EOF");
  if (!w.Save(PartsFilePath(folder, "pcg"), error)) return false;
  // Cleared only after a successful save, so a failed one leaves the change still marked as
  // unsaved.
  PartsBox.SlotMapChanged = false;
  return true;
}

bool WriteUserPartIndex(const QString& folder, QString* error) {
  const PartsBoxState& b = PartsBox;
  const int n = b.LastUserPart - 7200;
  textfile::LineWriter pmi;
  // Writes n + 1 lines, because entry 0 is the base total of 0 that part 7201 starts from. The
  // name file below keeps the same numbering, so line k belongs to part 7200 + k in both.
  for (int k = 0; k <= n; ++k) pmi.Line(static_cast<long long>(UserParts.UserPartIndex[static_cast<size_t>(k)]));
  pmi.Line("PMIndexEnd");
  pmi.Line("EOF");
  if (!pmi.Save(PartsFilePath(folder, "pmi"), error)) return false;
  textfile::LineWriter pmn;
  for (int k = 0; k <= n; ++k) pmn.Line(UserParts.UserPartNames[static_cast<size_t>(k)]);
  pmn.Line("PMNameEnd");
  pmn.Line("EOF");
  return pmn.Save(PartsFilePath(folder, "pmn"), error);
}

bool WriteUserPartRecords(const QString& folder, int /*appendPart*/, QString* error) {
  // The whole file is written every time: appending the new part's records
  // to a consistent file gives the same bytes, and a file that went out of
  // step with the index is put right.
  const PartsBoxState& b = PartsBox;
  // The last running total is the number of records in use; the array itself is longer, with room
  // for new parts. Record 0 is unused and not written.
  const int total = UserParts.UserPartIndex[static_cast<size_t>(b.LastUserPart - 7200)];
  textfile::LineWriter w;
  for (int r = 1; r <= total && r < static_cast<int>(UserParts.UserPartRecords.size()); ++r) {
    const CustomPartRecord& rec = UserParts.UserPartRecords[static_cast<size_t>(r)];
    std::string line;
    for (int i = 0; i < 10; ++i) {
      if (i) line += ' ';
      line += std::to_string(rec.w[static_cast<size_t>(i)]);
    }
    w.Line(line);
  }
  return w.Save(PartsFilePath(folder, "pmd"), error);
}

// ---------------------------------------------------------------- readers

bool ReadPartsChange(const QString& folder, QString* error) {
  const QString path = PartsFilePath(folder, "pcg");
  std::vector<std::string> lines;
  bool exists = false;
  if (!ReadIfExists(path, lines, exists, error)) return false;
  if (!exists) return true;
  // Starts from the current map, since the file lists only changes. If a slot occurs twice, the
  // later line wins.
  std::array<int, kLastSlot + 1> map = PartsBox.SlotMap;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "PartsChangeEnd") {
      PartsBox.SlotMap = map;
      return true;
    }
    // The added blank ends the second field: "12 340" is cut at positions 2 and 6. A line with a
    // single number leaves the second field empty, which ParseInt refuses.
    const std::string l = line + ' ';
    const size_t b1 = l.find(' ');
    const size_t b2 = l.find(' ', b1 + 1);
    int slot = 0, part = 0;
    if (!ParseInt(std::string_view(l).substr(0, b1), slot) ||
        !ParseInt(std::string_view(l).substr(b1 + 1, b2 - b1 - 1), part) || slot < 1 || slot > kLastSlot ||
        part < 0 || part > kLastPartNumber)
      return Fail(error, path, i + 1);
    map[static_cast<size_t>(slot)] = part;
  }
  return Fail(error, path, lines.size() + 1);
}

bool ReadMyPartsTable(const QString& folder, QString* error) {
  const QString path = MyPartsTablePath(folder);
  std::vector<std::string> lines;
  bool exists = false;
  if (!ReadIfExists(path, lines, exists, error)) return false;
  if (!exists) return true;
  // A table that ends early is accepted, and the remaining slots keep their present values.
  std::array<int32_t, kMyPartsLast + 1> table = PartsBox.MyParts;
  int slot = kMyPartsFirst;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "MyPartsTableEnd") {
      PartsBox.MyParts = table;
      return true;
    }
    int v = 0;
    // The slot test stops a surplus line before it can write past the table.
    if (!ParseInt(line, v) || v < 0 || v > kLastPartNumber || slot > kMyPartsLast) return Fail(error, path, i + 1);
    table[static_cast<size_t>(slot++)] = v;
  }
  return Fail(error, path, lines.size() + 1);
}

namespace {

// Sizes the record array for the current index plus 10000 new records, and one more for the unused
// record 0: a total of 250 gives 10251 entries. It blanks all records, so it has to run before
// they are read.
void AllocateUserPartRecords() {
  PartsBoxState& b = PartsBox;
  UserParts.UserPartRecordsAtStart = UserParts.UserPartIndex[static_cast<size_t>(b.LastUserPart - 7200)];
  UserParts.UserPartCapacity = UserParts.UserPartRecordsAtStart + 10000;
  UserParts.UserPartRecords.assign(static_cast<size_t>(UserParts.UserPartCapacity) + 1, CustomPartRecord{});
}

}  // namespace

bool ReadUserPartIndex(const QString& folder, QString* error) {
  PartsBoxState& b = PartsBox;
  bool ok = true;
  {
    const QString path = PartsFilePath(folder, "pmi");
    std::vector<std::string> lines;
    bool exists = false;
    if (!ReadIfExists(path, lines, exists, error)) {
      ok = false;
    } else if (exists) {
      // Entries 0..800 stand for 7200..8000, where 7200 itself is no part.
      std::array<int, 801> index{};
      size_t k = 0;
      bool ended = false;
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "PMIndexEnd") {
          ended = true;
          break;
        }
        int v = 0;
        // Counts start at 0, never fall, and stay within the record limit.
        if (k > 800 || !ParseInt(lines[i], v) || v < 0 || v > kMaxUserPartRecords || (k == 0 && v != 0) ||
            (k > 0 && v < index[k - 1])) {
          ok = Fail(error, path, i + 1);
          break;
        }
        index[k++] = v;
      }
      // Without its end marker the file counts as cut off, and at least the base entry must be
      // present.
      if (ok && (!ended || k == 0)) ok = Fail(error, path, lines.size() + 1);
      if (ok) {
        UserParts.UserPartIndex = index;
        b.LastUserPart = 7200 + static_cast<int>(k) - 1;
      }
    }
  }
  // Runs even when the index was missing or rejected, so that the record array fits whichever
  // index is now in force.
  AllocateUserPartRecords();
  if (!ok) return false;

  const QString path = PartsFilePath(folder, "pmn");
  std::vector<std::string> lines;
  bool exists = false;
  if (!ReadIfExists(path, lines, exists, error)) return false;
  if (!exists) return true;
  std::array<std::string, 801> names;
  size_t k = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "PMNameEnd") {
      // Entry 0 belongs to no part. Parts beyond the last line of the file get an empty name.
      names[0].clear();
      UserParts.UserPartNames = std::move(names);
      return true;
    }
    if (k > 800) return Fail(error, path, i + 1);
    names[k++] = lines[i];
  }
  return Fail(error, path, lines.size() + 1);
}

bool ReadUserPartData(const QString& folder, QString* error) {
  PartsBoxState& b = PartsBox;
  const QString path = PartsFilePath(folder, "pmd");
  std::vector<std::string> lines;
  bool exists = false;
  if (!ReadIfExists(path, lines, exists, error)) return false;
  if (!exists) return true;
  const int total = UserParts.UserPartIndex[static_cast<size_t>(b.LastUserPart - 7200)];
  std::vector<CustomPartRecord> recs;
  recs.reserve(lines.size());
  // This file has no end marker, so every line must be a record, and a blank line is an error.
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string l = lines[i] + ' ';
    CustomPartRecord r;
    size_t pos = 0;
    for (int f = 0; f < 10; ++f) {
      const size_t blank = l.find(' ', pos);
      if (blank == std::string::npos || !ParseInt(std::string_view(l).substr(pos, blank - pos), r.w[static_cast<size_t>(f)]))
        return Fail(error, path, i + 1);
      pos = blank + 1;
    }
    // After ten fields pos must stand just past the added blank; anything further on the line is
    // an eleventh field.
    if (pos != l.size()) return Fail(error, path, i + 1);
    recs.push_back(r);
  }
  // The index says how many records there are; a file of another length
  // belongs to another index.
  if (static_cast<int>(recs.size()) != total) return Fail(error, path, lines.size());
  if (UserParts.UserPartRecords.size() < recs.size() + 1) UserParts.UserPartRecords.resize(recs.size() + 1);
  // The file's first line becomes record 1, matching the numbering of the index.
  for (size_t i = 0; i < recs.size(); ++i) UserParts.UserPartRecords[i + 1] = recs[i];
  return true;
}

void LoadUserPartsAtStart(const QString& folder) {
  // The defaults must come first: a reader that finds no file or rejects one leaves its table as
  // it was, and the slot changes are laid over the identity map.
  ResetSlotMap();
  ClearMyParts();
  PartsBox.LastUserPart = 7200;
  UserParts.UserPartIndex.fill(0);
  for (std::string& n : UserParts.UserPartNames) n.clear();
  QString error;
  // Each failure is shown by itself and loading goes on with the next table. Clearing the text
  // keeps one message out of the next.
  auto report = [&](bool ok) {
    if (!ok)
      plat::MessageBox(QStringLiteral("部品ファイルを読み込めませんでした。\r\n") + error, plat::MbButtons::Ok,
                       plat::MbIcon::Warning);
    error.clear();
  };
  report(ReadPartsChange(folder, &error));
  report(ReadMyPartsTable(folder, &error));
  const bool indexOk = ReadUserPartIndex(folder, &error);
  report(indexOk);
  // Records only make sense with the index they were written with.
  if (indexOk) report(ReadUserPartData(folder, &error));
}

}  // namespace block
