/*
 * Writes the selected elements of a sheet to a binary figure file and appends the elements of such
 * a file to a sheet. A file holds an 8-byte mark, a version and four extent words (28 bytes
 * together), then records that begin with a kind byte, then a kind of 0. Records carry no length,
 * so Writer::Record and ParseRecord must agree field by field. The sheets live in global stores,
 * which ReadFigureElements changes; when parsing fails it takes the appended elements away with
 * RemoveAppended.
 */
#include "print/figures/figure_file.h"

#include "tables/table_codec.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/render/image_cutout.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_indexes.h"
#include "model/table_model.h"
#include "model/text_table.h"
#include "platform/comma_text.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "model/table_state.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace printfig {
namespace {

constexpr char kMagic[8] = {'K', 'v', 'd', 'D', 'a', 't', 'a', '_'};
constexpr int32_t kVersion = 300;
constexpr int kBulgeMark = 123456789;  // y2 of a bulge-marked element, above the coordinate limit
constexpr int kLastKind = 185;
// Limits (rows + 1) * (columns + 1), so a damaged file cannot ask for a vast table. 1000 by 1000
// gives 1002001 and still passes under 1048576.
constexpr size_t kMaxCellsPerTable = size_t{1} << 20;

// The shifts fix the byte order, lowest byte first, on any machine: 300 becomes 2C 01 00 00.
void Put32(std::string& o, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) o += static_cast<char>((u >> (8 * k)) & 0xFF);
}
void Put16(std::string& o, uint16_t v) {
  o += static_cast<char>(v & 0xFF);
  o += static_cast<char>(v >> 8);
}

// Elements whose Param4 refers to an image: an image slot while in the sheet, the number of a BMP
// file once in a figure.
bool ImageBearing(const freedata::FreeDataElement& e) {
  if (e.Kind == 99) return true;
  if ((e.Kind == 3 || e.Kind == 4) && (e.Param3 == 10 || e.Param3 == 11)) return true;
  if ((e.Kind == 6 || e.Kind == 7 || e.Kind == 8 || e.Kind == 9 || e.Kind == 12) && e.Param1 == 1 &&
      (e.Param3 == 10 || e.Param3 == 11))
    return true;
  return false;
}
// These refer to their image through Color instead of Param4. Only the last two digits of
// LineStyle count, so 125 qualifies like 25.
bool RegionImage(const freedata::FreeDataElement& e) { return e.Kind == 180 && e.LineStyle % 100 == 25; }
// Param1 packs rows * 100000 + columns: 3 rows by 4 columns is 300004.
bool IsTable(const freedata::FreeDataElement& e) { return e.Kind == 3 && e.Param1 > 100000; }
bool ChainKind(int k) { return k == 6 || k == 7 || k == 8 || k == 9 || k == 12 || k == 109 || k == 113 || k == 170; }

// The element may go into a figure (apart from its selection).
bool Writable(const freedata::FreeDataElement& e) {
  if (e.Kind == 0 || e.Deleted()) return false;
  // One negative end is accepted; an element with both ends negative on the same axis is not.
  if ((e.X1 < 0 && e.X2 < 0) || (e.Y1 < 0 && e.Y2 < 0)) return false;
  if (e.Kind == 50 && e.Param1 == 0 && e.Param2 > 127) return false;
  // A text without its slot holds nothing; a far corner at 0 (a text at
  // the sheet's top or left edge) is a corner like any other.
  if (e.Kind == 51 && e.Param1 == 0) return false;
  if (e.X1 > 900000 || e.Y1 > 900000 || e.X2 > 900000) return false;
  if (e.Y2 > 900000 && e.Y2 != kBulgeMark) return false;
  if (e.Kind == 85) return false;
  return true;
}
bool Selected(const freedata::FreeDataElement& e) { return e.State == 1 || e.State == 2; }

// Elements that belong together: a closed-region run (kind 180 and its
// n - 1 followers) or a vertex chain (consecutive vertices 1, 2, 3 ...).
int RunLength(int s, int i, int count) {
  const freedata::Store& st = freedata::FreeDataStore;
  const freedata::FreeDataElement& e = st.At(s, i);
  // The clamp keeps the run inside the sheet whatever Param5 holds: 10 with 4 elements left gives
  // 4. The lower limit of 1 makes sure that the caller's loop moves on.
  if (e.Kind == 180) return std::clamp(e.Param5, 1, count - i);
  // A chain is counted from its first vertex only. Elements of one kind numbered 1, 2, 3, 1 give a
  // run of 3, and the last one begins a new chain.
  if (ChainKind(e.Kind) && e.Param1 == 1) {
    int n = 1;
    while (i + n < count && st.At(s, i + n).Kind == e.Kind && st.At(s, i + n).Param1 == n + 1) ++n;
    return n;
  }
  return 1;
}

// Searches upwards from `number` for one without a BMP file in the folder. Starting over above
// 2100000000 keeps the result within a 32-bit int.
int FreeImageNumber(const QString& folder, int64_t number) {
  for (int guard = 0; guard < 100000; ++guard) {
    if (number > 2100000000) number -= 2100000000;
    if (!QFileInfo::exists(folder + QStringLiteral("/%1.BMP").arg(number))) return static_cast<int>(number);
    ++number;
  }
  return static_cast<int>(number);
}

// The state of one figure while it is built. The records gather in memory, but image files are
// made at once, so their paths are noted for removal if the figure fails.
struct Writer {
  int s = 1;
  QString folder;
  std::string out;
  int64_t baseNumber = 0;
  int images = 0;
  int texts = 0;
  bool table = false;
  std::vector<QString> written;  // image files made by this registration

  int ImageFor(int slot) {
    // The count rises with each image, whether or not a file gets saved, so the next search begins
    // one number further on.
    const int n = FreeImageNumber(folder, baseNumber + images++);
    const sheets::SurfaceDocument& d = sheets::Doc(s);
    if (slot >= 0 && slot <= 100) {
      const QImage img = freerender::LoadDocumentImage(d.ImageName[slot]);
      const QString file = folder + QStringLiteral("/%1.BMP").arg(n);
      if (!img.isNull() && img.save(file, "BMP")) written.push_back(file);
    }
    return n;
  }

  // Appends one element to rec in the order ParseRecord reads it. On false a string was too long,
  // and rec is left half built and must be thrown away.
  bool Record(const freedata::FreeDataElement& e, std::string& rec, QString* error) {
    rec += static_cast<char>(e.Kind);
    Put32(rec, e.X1);
    Put32(rec, e.Y1);
    Put32(rec, e.X2);
    Put32(rec, e.Y2);
    if (e.Kind == 51) {
      // A text slot means nothing outside its sheet. A running number takes its place, which the
      // reader passes over, and the text itself follows.
      Put16(rec, static_cast<uint16_t>(3500 + texts++));
      const std::string body = e.Param1 >= 0 && e.Param1 <= freedata::LastTextSlot
                                   ? freedata::TextTable.At(e.Param1, s)
                                   : std::string();
      if (!AppendFigureString(rec, body)) {
        if (error) *error = QString::fromUtf8("文字列が長すぎます（65535バイトまで）");
        return false;
      }
    } else {
      Put32(rec, e.Param1);
    }
    Put32(rec, e.Param2);
    if (IsTable(e)) {
      table = true;
      const int rows = e.Param1 / 100000, cols = e.Param1 % 100000;
      tables::Table t;
      if (tables::TableModel.Valid(e.Param2)) t = tables::TableModel.At(e.Param2);
      // The size packed in Param1 decides. A table that is absent from the model or differs in
      // size is resized to it, so that edges and lines match the counts written.
      if (t.RowCount != rows || t.ColumnCount != cols) t.Resize(rows, cols);
      std::vector<std::string> ce, re;
      // A table of n columns has n + 1 edges; those the table lacks are written as 0.
      for (int c = 0; c <= cols; ++c) ce.push_back(std::to_string(c < static_cast<int>(t.ColumnEdges.size()) ? t.ColumnEdges[c] : 0));
      for (int r = 0; r <= rows; ++r) re.push_back(std::to_string(r < static_cast<int>(t.RowEdges.size()) ? t.RowEdges[r] : 0));
      std::string lines;
      files::EncodeTableLines(t, lines);
      // The order is fixed: row count, column count, column edges, row edges, then the codec's
      // lines.
      std::vector<std::string> parts = {std::to_string(rows), std::to_string(cols), commatext::Join(ce), commatext::Join(re)};
      size_t p = 0;
      // Each line becomes a string of its own. A CR LF at the very end adds no empty string,
      // because p then equals the size.
      while (p < lines.size()) {
        const size_t q = lines.find("\r\n", p);
        parts.push_back(lines.substr(p, q == std::string::npos ? std::string::npos : q - p));
        if (q == std::string::npos) break;
        p = q + 2;
      }
      for (const std::string& part : parts)
        if (!AppendFigureString(rec, part)) {
          if (error) *error = QString::fromUtf8("表のデータが長すぎます（65535バイトまで）");
          return false;
        }
    }
    // A text's Param3 goes out divided by 100, 1200 as 12, and ReadFigureElements multiplies it
    // back.
    Put32(rec, e.Kind == 51 && e.Param3 > 100 ? e.Param3 / 100 : e.Param3);
    Put32(rec, ImageBearing(e) ? ImageFor(e.Param4) : e.Param4);
    Put32(rec, e.Param5);
    Put32(rec, RegionImage(e) ? ImageFor(e.Color) : e.Color);
    Put32(rec, e.LineStyle);
    rec += static_cast<char>(e.Layer);
    rec += static_cast<char>(e.WidthIndex);
    Put32(rec, 0);
    return true;
  }
};

// A trailing extent point: kind 5 at (x, y), every other word 0 but word 9
// (white), layer 1, width index 1.
void PointRecord(std::string& o, int32_t x, int32_t y) {
  // Must have the same 51-byte layout as a record from Writer::Record that holds neither text nor
  // table, since ParseRecord reads both.
  o += static_cast<char>(5);
  Put32(o, x);
  Put32(o, y);
  Put32(o, 0);         // x2
  Put32(o, 0);         // y2
  Put32(o, 0);         // word 4
  Put32(o, 0);         // word 5
  Put32(o, 0);         // word 6
  Put32(o, 0);         // word 7
  Put32(o, 0);         // word 10
  Put32(o, 16777215);  // word 9
  Put32(o, 0);         // word 8
  o += static_cast<char>(1);
  o += static_cast<char>(1);
  Put32(o, 0);
}

int32_t FloorTo300(int32_t v) { return v / 300 * 300; }
int32_t CeilTo300(int32_t v) {
  // Up to the next multiple of 300: 601 gives 900, while 600 stays 600. The sum is made in 64 bits
  // because v + 299 could overflow an int32_t.
  const int64_t r = (int64_t{v} + 299) / 300 * 300;
  return static_cast<int32_t>(v < 0 ? int64_t{v} / 300 * 300 : r);
}

// Reading.
struct Reader {
  const QByteArray& b;
  qsizetype p = 0;
  bool More() const { return p < b.size(); }
  // The reads check here before they touch the bytes, so a file that ends early throws and is
  // caught by the function that walks it.
  void Need(qsizetype n) const {
    if (p + n > b.size()) throw std::runtime_error("cut");
  }
  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(b[p++]);
  }
  int32_t I32() {
    Need(4);
    uint32_t u = 0;
    // Without the step through uint8_t, a byte of 0x80 or more could be negative and spread its
    // sign over the higher bytes.
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(static_cast<uint8_t>(b[p + k])) << (8 * k);
    p += 4;
    return static_cast<int32_t>(u);
  }
  uint16_t U16() {
    Need(2);
    const uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(b[p]) | (static_cast<uint8_t>(b[p + 1]) << 8));
    p += 2;
    return v;
  }
  std::string Str() {
    // A length byte of 255 announces a 16-bit length, which is why AppendFigureString uses the
    // short form only up to 254.
    size_t n = U8();
    if (n == 255) n = U16();
    Need(static_cast<qsizetype>(n));
    std::string s(b.constData() + p, n);
    p += static_cast<qsizetype>(n);
    return s;
  }
};

// Accepts a string only if the whole of it is a number. stol itself throws on empty text, and
// "12a" fails because only 2 of its 3 characters were used.
int ParseNumber(const std::string& t) {
  size_t used = 0;
  const long v = std::stol(t, &used);
  if (used != t.size()) throw std::runtime_error("number");
  return static_cast<int>(v);
}

// One element record as stored, a table block still as its strings.
struct RawTable {
  // Kept as strings until ReadFigureElements builds the table, so that FigureImageNumbers can walk
  // a file without taking a table index.
  int rows = 0, cols = 0;
  std::vector<std::string> columnEdges, rowEdges, lines;
};
struct RawRecord {
  freedata::FreeDataElement e = freedata::BlankElement();
  std::string text;
  std::optional<RawTable> table;
};

// The record after its kind byte; throws when it is cut short or out of
// the sheet reader's limits.
void ParseRecord(Reader& r, uint8_t kind, RawRecord& rec) {
  freedata::FreeDataElement& e = rec.e;
  e.Kind = kind;
  e.X1 = r.I32();
  e.Y1 = r.I32();
  e.X2 = r.I32();
  e.Y2 = r.I32();
  if (kind == 51) {
    // The number written in place of the text slot is dropped; the reader picks a slot of its own.
    r.U16();
    rec.text = r.Str();
  } else {
    e.Param1 = r.I32();
  }
  e.Param2 = r.I32();
  if (kind == 3 && e.Param1 > 100000) {
    RawTable t;
    t.rows = ParseNumber(r.Str());
    t.cols = ParseNumber(r.Str());
    // The counts are tested before anything is sized by them, and the product is formed in size_t,
    // where 65536 * 65536 does not overflow on 64-bit systems.
    if (t.rows < 1 || t.cols < 1 || t.rows > 65535 || t.cols > 65535 ||
        static_cast<size_t>(t.rows + 1) * static_cast<size_t>(t.cols + 1) > kMaxCellsPerTable)
      throw std::runtime_error("table");
    t.columnEdges = commatext::Split(r.Str());
    t.rowEdges = commatext::Split(r.Str());
    for (int line = 1; line <= files::kTableCodecLines; ++line) t.lines.push_back(r.Str());
    rec.table = std::move(t);
  }
  e.Param3 = r.I32();
  e.Param4 = r.I32();
  e.Param5 = r.I32();
  e.Color = r.I32();
  e.LineStyle = r.I32();
  e.Layer = r.U8();
  // Through int8_t the byte 255 reads as -1 and not as 255.
  e.WidthIndex = static_cast<int8_t>(r.U8());
  r.I32();  // group number, not kept
  e.GroupNo = 0;
}

}  // namespace

// Collects the image file numbers a figure refers to, sorted and without duplicates, and leaves
// the sheets untouched. A damaged record ends the walk, but the numbers found before it are still
// returned.
std::vector<int64_t> FigureImageNumbers(const QString& path) {
  std::vector<int64_t> out;
  QFile f(path);
  if (!textfile::OpenForReading(f)) return out;
  const QByteArray b = f.readAll();
  if (b.size() < 28 || std::memcmp(b.constData(), kMagic, 8) != 0) return out;
  Reader r{b, 28};
  try {
    while (r.More()) {
      const uint8_t kind = r.U8();
      if (kind == 0 || kind > kLastKind) break;
      RawRecord rec;
      ParseRecord(r, kind, rec);
      // Read as unsigned, so that a word with its top bit set does not become a negative number.
      if (ImageBearing(rec.e)) out.push_back(static_cast<uint32_t>(rec.e.Param4));
      if (RegionImage(rec.e)) out.push_back(static_cast<uint32_t>(rec.e.Color));
    }
  } catch (const std::exception&) {
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// A day has 86400 seconds, so a factor of 100000 keeps the days apart. Day 6000 at 01:00:00 with j
// = 2 gives 600003602.
int64_t ImageNumberAt(int64_t days, int seconds, int j) {
  int64_t n = days * 100000 + seconds + j;
  if (n > 2100000000) n -= 2100000000;
  return n;
}

// Appends the length and then the bytes. A text of 254 bytes takes one length byte; one of 300
// bytes takes 255 followed by 2C 01. Above 65535 it returns false and leaves out as it was.
bool AppendFigureString(std::string& out, const std::string& text) {
  if (text.size() > 65535) return false;
  if (text.size() < 255) {
    out += static_cast<char>(text.size());
  } else {
    out += static_cast<char>(255);
    Put16(out, static_cast<uint16_t>(text.size()));
  }
  out += text;
  return true;
}

// Builds the whole figure in memory and writes it in one go at the end, so a failure while the
// records are built only leaves image files to remove.
bool WriteFigureFile(int s, const QString& path, QString* error) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated()) return false;
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = st.ElementCount[static_cast<size_t>(s)];
  freeedit::SelectionBounds(s, 0);
  // Read after SelectionBounds has run for this sheet; the header and the closing extent points
  // both use it.
  const auto& box = freeedit::Edit.SelectionBox;
  Writer w;
  w.s = s;
  w.folder = QFileInfo(path).absolutePath();
  const QDateTime now = QDateTime::currentDateTime();
  w.baseNumber = ImageNumberAt(QDate(2008, 12, 14).daysTo(now.date()), now.time().msecsSinceStartOfDay() / 1000, 0);
  w.out.append(kMagic, 8);
  Put32(w.out, kVersion);
  Put32(w.out, box.MinX);
  Put32(w.out, box.MinY);
  Put32(w.out, box.MaxX);
  Put32(w.out, box.MaxY);
  auto fail = [&](const QString& why) {
    for (const QString& f : w.written) QFile::remove(f);
    if (error) *error = why;
    return false;
  };
  for (int i = 1; i < count;) {
    const freedata::FreeDataElement& e = st.At(s, i);
    const int n = RunLength(s, i, count);
    const bool start = e.Kind != 0 && Selected(e);
    if (!start) {
      // An unselected kind 180 is stepped over alone, so a selected follower can still begin a
      // run. An unselected chain is skipped as a whole.
      i += e.Kind == 180 ? 1 : n;
      continue;
    }
    // A run goes in whole or not at all.
    bool ok = true;
    // Selection was asked of the first element only; the followers need just be writable.
    for (int k = 0; k < n && ok; ++k) ok = Writable(st.At(s, i + k));
    if (ok) {
      std::string rec;
      for (int k = 0; k < n; ++k)
        if (!w.Record(st.At(s, i + k), rec, error)) return fail(error ? *error : QString());
      w.out += rec;
    }
    i += n;
  }
  // A figure without a table gets two points that widen its extent to multiples of 300: a box from
  // 750 to 1000 ends up as 600 to 1200.
  if (!w.table) {
    PointRecord(w.out, FloorTo300(box.MinX), FloorTo300(box.MinY));
    PointRecord(w.out, CeilTo300(box.MaxX), CeilTo300(box.MaxY));
  }
  w.out += '\0';
  if (!textfile::WriteAll(path, w.out)) return fail(path);
  return true;
}

// Looks only at the mark, the header and the first record up to its Param1 or text, so true does
// not mean that the later records can be read.
bool IsFigureFile(const QString& path) {
  QFile f(path);
  if (!textfile::OpenForReading(f)) return false;
  const QByteArray b = f.read(64 * 1024);
  if (b.size() < 8 || std::memcmp(b.constData(), kMagic, 8) != 0) return false;
  Reader r{b, 8};
  try {
    r.I32();
    for (int k = 0; k < 4; ++k) r.I32();
    const uint8_t kind = r.U8();
    if (kind == 0) return true;  // an empty figure
    if (kind > kLastKind) return false;
    for (int k = 0; k < 4; ++k) r.I32();
    if (kind == 51) {
      r.U16();
      r.Str();
    } else {
      r.I32();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Undoes an append: frees the text slots of the elements from first to last - 1, blanks those
// elements and sets the count back to first. last must be the sheet's current count, because
// whatever lies beyond first drops out of it.
void RemoveAppended(int s, int first, int last) {
  freedata::Store& st = freedata::FreeDataStore;
  for (int i = first; i < last; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (e.Kind == 51 && e.Param1 > 0 && e.Param1 <= freedata::LastTextSlot) {
      freedata::TextTable.Used(e.Param1, s) = 0;
      freedata::TextTable.At(e.Param1, s).clear();
    }
    e = freedata::FreeDataElement{};
    e.State = -1;
  }
  st.ElementCount[static_cast<size_t>(s)] = first;
}

// Appends the figure's elements to sheet s in the selected state and reports them as the range
// from first up to, but not including, last. On a damaged file, a full sheet or a lack of table or
// text slots, the exception leads to RemoveAppended, and the count is as before.
bool ReadFigureElements(int s, const QString& path, FigureRead& out, QString* error) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated()) return false;
  QFile f(path);
  if (!textfile::OpenForReading(f)) {
    if (error) *error = path;
    return false;
  }
  const QByteArray b = f.readAll();
  if (b.size() < 28 || std::memcmp(b.constData(), kMagic, 8) != 0) {
    if (error) *error = QString::fromUtf8("図形ファイルではありません");
    return false;
  }
  freedata::Store& st = freedata::FreeDataStore;
  const int first = st.ElementCount[static_cast<size_t>(s)];
  out = FigureRead{};
  out.first = out.last = first;
  Reader r{b, 8};
  // Kept from one text to the next: the slots below it were found in use or taken by this read, so
  // no search has to start again at 1.
  int textSearch = 1;
  try {
    r.I32();
    // Values in braces are evaluated from left to right, so the four reads follow the file's
    // order.
    out.extent = {r.I32(), r.I32(), r.I32(), r.I32()};
    while (r.More()) {
      const uint8_t kind = r.U8();
      if (kind == 0) break;
      if (kind > kLastKind) throw std::runtime_error("kind");
      if (st.ElementCount[static_cast<size_t>(s)] >= st.MaxFreeData) throw std::runtime_error("full");
      RawRecord rec;
      ParseRecord(r, kind, rec);
      freedata::FreeDataElement& e = rec.e;
      const std::string& text = rec.text;
      const bool isText = kind == 51;
      if (rec.table) {
        const RawTable& raw = *rec.table;
        tables::Table t;
        t.Resize(raw.rows, raw.cols);
        // Surplus edges are ignored, and edges the file lacks keep the value Resize gave them.
        for (size_t k = 0; k < raw.columnEdges.size() && k <= static_cast<size_t>(raw.cols); ++k)
          t.ColumnEdges[k] = ParseNumber(raw.columnEdges[k]);
        for (size_t k = 0; k < raw.rowEdges.size() && k <= static_cast<size_t>(raw.rows); ++k)
          t.RowEdges[k] = ParseNumber(raw.rowEdges[k]);
        for (int line = 1; line <= files::kTableCodecLines; ++line)
          files::DecodeTableLine(line, t, raw.lines[static_cast<size_t>(line - 1)]);
        // The table number stored in the file belongs to another sheet's state, so a new index is
        // taken and Param2 set to it. Param1 is rebuilt from the block's own counts, so it agrees
        // with the table.
        const int index = tables::TakeTableIndex();
        if (index < 0) throw std::runtime_error("tables");
        tables::TableModel.Ensure(index) = t;
        e.Param2 = index;
        e.Param1 = raw.rows * 100000 + raw.cols;
        out.hasTable = true;
      }
      if (e.Layer == 0) e.Layer = 1;
      if (isText) {
        // The reverse of the division in Record: 12 becomes 1200. A value of 100 or more is left
        // as it is.
        if (e.Param3 < 100) e.Param3 *= 100;
        // A slot no element of the sheet uses.
        freedata::Texts& tt = freedata::TextTable;
        while (textSearch <= tt.LastUsableSlot && tt.Used(textSearch, s)) ++textSearch;
        if (textSearch > tt.LastUsableSlot) throw std::runtime_error("texts");
        tt.At(textSearch, s) = text;
        tt.Used(textSearch, s) = 1;
        // Raised to the highest slot taken; despite its name it is not a tally of slots, since
        // there may be gaps.
        tt.UsedCount[static_cast<size_t>(s)] = std::max(tt.UsedCount[static_cast<size_t>(s)], textSearch);
        e.Param1 = textSearch;
      }
      e.State = 1;
      // The count grows only once the element is in place, so the clean-up in the catch block
      // meets complete elements.
      st.At(s, st.ElementCount[static_cast<size_t>(s)]) = e;
      ++st.ElementCount[static_cast<size_t>(s)];
      out.last = st.ElementCount[static_cast<size_t>(s)];
    }
  } catch (const std::exception&) {
    RemoveAppended(s, first, st.ElementCount[static_cast<size_t>(s)]);
    out.last = first;
    if (error) *error = QString::fromUtf8("図形ファイルが壊れています: ") + path;
    return false;
  }
  return true;
}

}  // namespace printfig
