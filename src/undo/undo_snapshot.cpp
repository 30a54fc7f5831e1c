/*
 * Turns part of a drawing into a line-based text file and reads such a file back into the model
 * for undo and redo. The text has a fixed order: the block rectangle, three grid fields level by
 * level, cell texts, elements, groups and a closing word; the order kind leaves the block part
 * out. PushSnapshot writes the file of the current generation first and adds the history record
 * afterwards, so a failed write leaves no record. Reading checks the whole text before it changes
 * the model. Nothing in the text names its kind, so the caller's mode must fit it, and writer and
 * reader must change together.
 */
#include "undo/undo_snapshot.h"

#include <QGuiApplication>
#include <QCursor>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "model/surface_state.h"
#include "undo/undo_services.h"
#include "model/undo_store.h"

namespace undo {

namespace {

// Qt stacks override cursors, so the one set here needs its own restore; the destructor gives it
// on early returns too. Without a GUI application neither step is taken.
struct WaitCursor {
  WaitCursor() {
    if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (qGuiApp) QGuiApplication::restoreOverrideCursor();
  }
};

bool ValidSurface(int s) { return s >= 1 && s <= 4; }

// Pads to at least three digits: 7 becomes 007, while 1000 keeps four. Grid columns and rows stay
// below 1000, so TextLine can rely on exactly three.
std::string Digits3(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%03d", v);
  return b;
}

// The last four digits of the value, zero-padded.
std::string ValueToken(unsigned v) {
  char b[16];
  std::snprintf(b, sizeof b, "%04u", v % 10000);
  return b;
}

// Four characters like a value token, so the reader can cut a row into equal pieces: a run of 7
// gives "@", two blanks and "7". A row has too few columns for a run of four digits.
std::string RunToken(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "@%3d", n);
  return b;
}

// A run of empty grid rows: "%" and their number.
std::string EmptyRowsToken(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%%%d", n);
  return b;
}

// One grid level row: value tokens, runs of empty cells before a value,
// nothing for trailing empties. Empty string for a row without a value.
template <class Get>
std::string EncodeRow(int firstColumn, int lastColumn, Get get) {
  // For the values 0 0 12 0 5 0 the line is "@  2", "0012", "@  1", "0005" without gaps; the last
  // zero is dropped. The reader makes no write for dropped cells.
  std::string line;
  int zeros = 0;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const unsigned v = get(c);
    if (v == 0) {
      ++zeros;
      continue;
    }
    if (zeros > 0) line += RunToken(zeros);
    zeros = 0;
    line += ValueToken(v);
  }
  return line;
}

bool AllBlank(const char* p, int n) { return std::all_of(p, p + n, [](char c) { return c == ' '; }); }

// The block-text line of a cell, or empty for a blank cell. A cell in
// which a written text line would begin with "|" is written with all three
// lines in full, so that the reader cannot take that "|" for a blank line.
std::string TextLine(int column, int row, const block::CellText& t) {
  if (AllBlank(t.data(), block::kTextBytes)) return {};
  // A cell text is three lines of five bytes. Column 12, row 7 with "AB", a blank line and "C"
  // gives 012007, "AB" and three blanks, "|", then "C" and four blanks.
  bool full = false;
  for (int k = 0; k < 3; ++k)
    if (!AllBlank(t.data() + 5 * k, 5) && t[static_cast<size_t>(5 * k)] == '|') full = true;
  std::string line = Digits3(column) + Digits3(row);
  for (int k = 0; k < 3; ++k) {
    if (!full && AllBlank(t.data() + 5 * k, 5))
      line += '|';
    else
      line.append(t.data() + 5 * k, 5);
  }
  return line;
}

std::string Join(std::initializer_list<long long> values) {
  // Room for 20 values of 24 bytes; a 64-bit number takes at most 20 characters with its sign,
  // plus the blank before it.
  char buf[24 * 20];
  char* p = buf;
  for (long long v : values) {
    if (p != buf) *p++ = ' ';
    p = std::to_chars(p, buf + sizeof buf, v).ptr;
  }
  return std::string(buf, p);
}

// An element's line, written into the writer through a buffer on the
// stack: a snapshot holds one per element, so none takes an allocation.
void ElementLine(textfile::LineWriter& w, int i, const freedata::FreeDataElement& e, bool withState) {
  char buf[24 * 20];
  char* p = buf;
  char* const end = buf + sizeof buf;
  // ReadSnapshotLines takes these by position, from the index as v[0] to the width as v[14]. The
  // state, if written, becomes v[15] and moves the group number to v[16].
  const long long values[] = {i,        e.Kind,   e.X1,     e.Y1,    e.X2,        e.Y2,
                              e.Param1, e.Param2, e.Param3, e.Param4, e.Param5,   e.Color,
                              e.LineStyle, e.Layer, e.WidthIndex};
  for (long long v : values) {
    if (p != buf) *p++ = ' ';
    p = std::to_chars(p, end, v).ptr;
  }
  if (withState) {
    *p++ = ' ';
    p = std::to_chars(p, end, static_cast<int>(e.State)).ptr;
  }
  *p++ = ' ';
  p = std::to_chars(p, end, e.GroupNo).ptr;
  w.Line(std::string_view(buf, static_cast<size_t>(p - buf)));
}

// A group with an empty chain counts as unused and gets no line. The chain stands last because the
// reader takes everything after the seventh blank as chain text, blanks included.
void GroupLines(textfile::LineWriter& w, int surface) {
  if (!freedata::GroupTable.Allocated()) return;
  for (int g = 1; g <= freedata::GroupLimit; ++g) {
    const freedata::TPdata& p = freedata::GroupTable.At(g, surface);
    if (p.Chain.empty()) continue;
    w.Line(Join({g, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY}) + ' ' + p.Chain);
  }
}

bool SameDrawing(int a, int b) { return sheets::ShowsSameDrawing(a, b); }

bool LevelLocked(int level) { return block::BlockMode.BlockLevelLocked.at(static_cast<size_t>(level)) != 0; }

}  // namespace

QString SnapshotFileName(int generation) {
  return QStringLiteral("korval.") + QString::fromStdString(Digits3(generation));
}

QString SnapshotPath(int generation) { return app::App.UndoWorkFolder + QLatin1Char('/') + SnapshotFileName(generation); }

std::string FormatUndoSnapshot(int surface, int kind, int firstElement, int firstColumn, int firstRow, int lastColumn,
                               int lastRow) {
  // An invalid surface gives an empty string, not an empty snapshot with its closing words.
  textfile::LineWriter w;
  if (!ValidSurface(surface)) return {};
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = st.Allocated() ? st.ElementCount[static_cast<size_t>(surface)] : 1;
  firstElement = std::max(firstElement, 1);  // row 0 is the paper frame

  if (kind != kSnapOrder) {
    // The grid holds columns 0..160 and rows 0..112; nothing outside is read.
    const int c1 = std::clamp(firstColumn, 0, block::LastBlockColumn);
    const int c2 = std::clamp(lastColumn, 0, block::LastBlockColumn);
    const int r1 = std::clamp(firstRow, 0, block::LastBlockRow);
    const int r2 = std::clamp(lastRow, 0, block::LastBlockRow);
    // The clamped corners are written, column before row, as the reader refuses values outside the
    // grid. Columns 150 to 200 are told as 150 and 160.
    w.Line(c1);
    w.Line(r1);
    w.Line(c2);
    w.Line(r2);
    block::Grid& grid = block::BlockGrid();
    // Most rows of a sheet are empty: they are told at once, so that a
    // snapshot of the whole grid (every key of a block text entry keeps
    // one) costs little.
    const size_t span = static_cast<size_t>(c2 - c1 + 1);
    static_assert(sizeof(block::BlockCell) == 4, "a cell compared byte by byte has no padding");
    static const std::array<block::BlockCell, block::kColumns> kNoCells{};
    // Compares a stretch of the row in one go, which needs the cells of a row to lie one after
    // another in memory, in column order.
    const auto emptyRow = [&](int level, int r) {
      return std::memcmp(&grid.Cell(surface, level, c1, r), kNoCells.data(), span * sizeof(block::BlockCell)) == 0;
    };
    // No line says which field or level it belongs to; ParseBlockSection finds that out by running
    // the same loops in the same order.
    for (int field = 0; field < 3; ++field) {
      for (int level = 0; level < block::kLevels; ++level) {
        int emptyRows = 0;
        for (int r = r1; r <= r2; ++r) {
          if (emptyRow(level, r)) {
            ++emptyRows;
            continue;
          }
          const std::string line = EncodeRow(c1, c2, [&](int c) -> unsigned {
            const block::BlockCell& cell = grid.Cell(surface, level, c, r);
            return field == 0 ? cell.Part : field == 1 ? cell.OrientationCode : cell.OffsetCode;
          });
          // A row can pass the byte comparison as filled and still have nothing in this field,
          // such as parts without orientation codes. It then joins the run of empty rows.
          if (line.empty()) {
            ++emptyRows;
            continue;
          }
          // Three empty rows, a filled one and two empty ones give "%3", the filled line and "%2".
          if (emptyRows > 0) w.Line(EmptyRowsToken(emptyRows));
          emptyRows = 0;
          w.Line(line);
        }
        // Unlike trailing empty cells, trailing empty rows must be told, because the reader
        // expects the rows of a level to add up to the rectangle's height.
        if (emptyRows > 0) w.Line(EmptyRowsToken(emptyRows));
      }
    }
    static const std::string kBlankRow(static_cast<size_t>(block::kColumns * block::kTextBytes), ' ');
    for (int r = r1; r <= r2; ++r) {
      if (std::memcmp(grid.Text(surface, c1, r).data(), kBlankRow.data(), span * block::kTextBytes) == 0) continue;
      for (int c = c1; c <= c2; ++c) {
        const std::string line = TextLine(c, r, grid.Text(surface, c, r));
        if (!line.empty()) w.Line(line);
      }
    }
    w.Line("MojiEnd");
  }

  const freedata::RowView rows = st.Rows(surface);
  switch (kind) {
    case kSnapIndexes:
      // Writes bare numbers and ignores firstElement. Only state 1 counts here, while the next
      // kind takes all states above 0.
      rows.ForEach(1, count, [&](int i, const freedata::FreeDataElement& e) {
        if (e.State == 1) w.Line(i);
      });
      break;
    case kSnapSelected: {
      // The buffer grows once: a line is at most about 130 bytes.
      size_t lines = 0;
      rows.ForEach(firstElement, count, [&](int, const freedata::FreeDataElement& e) { lines += e.State > 0; });
      // The part beyond the element lines leaves room for the group lines and closing words that
      // follow.
      w.Reserve(w.Bytes().size() + lines * 130 + 64 * 1024);
      rows.ForEach(firstElement, count, [&](int i, const freedata::FreeDataElement& e) {
        if (e.State > 0) ElementLine(w, i, e, false);  // selected on its own or with its group, or locked
      });
      break;
    }
    case kSnapAll:
    case kSnapOrder:
      rows.ForEach(firstElement, count,
                   [&](int i, const freedata::FreeDataElement& e) { ElementLine(w, i, e, kind == kSnapOrder); });
      break;
    default:
      break;
  }
  w.Line("DrawEnd");
  // Groups go only with whole element lines. The closing words are written for all kinds, even
  // around empty sections, since the reader fails on a missing one; that also reveals a file cut
  // short.
  if (kind == kSnapSelected || kind == kSnapAll || kind == kSnapOrder) GroupLines(w, surface);
  w.Line("GroupEnd");
  w.Line("EOF");
  return w.Bytes();
}

namespace {

bool PutSnapshotFile(const QString& path, const std::string& bytes, QString* error) {
  // A work file of this run: written whole and then put in place, without
  // waiting for the disk (the reader checks every file before it applies it).
  const QString temp = path + QStringLiteral(".tmp");
  QFile f(temp);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    // The text is fetched before close, which resets it.
    if (error) *error = f.errorString();
    f.close();
    QFile::remove(temp);
    return false;
  }
  f.close();
  // QFile::rename does not replace an existing file, so the old one has to go first. The result is
  // not needed: a new generation has no old file, and a file that could not be removed makes the
  // rename fail.
  QFile::remove(path);
  if (!QFile::rename(temp, path)) {
    if (error) *error = QStringLiteral("cannot replace ") + path;
    QFile::remove(temp);
    return false;
  }
  return true;
}

}  // namespace

bool WriteUndoSnapshot(int surface, int kind, int firstElement, int firstColumn, int firstRow, int lastColumn,
                       int lastRow, QString* error) {
  if (!ValidSurface(surface) || kind < 0 || kind > 5 || kind == 4) {
    if (error) *error = QStringLiteral("invalid snapshot request");
    return false;
  }
  WaitCursor wait;
  History& u = UndoStore;
  // Raised before the write, so the number is covered even if writing fails.
  u.HighestSnapshotGeneration = std::max(u.HighestSnapshotGeneration, u.SnapshotGeneration);
  MarkSnapshotOrigin(u.SnapshotGeneration, SnapshotOrigin::Unknown);  // PushSnapshot marks it again
  const std::string bytes = FormatUndoSnapshot(surface, kind, firstElement, firstColumn, firstRow, lastColumn, lastRow);
  return PutSnapshotFile(SnapshotPath(u.SnapshotGeneration), bytes, error);
}

// Replaces the content of an existing generation in place. The history counters, the records and
// the origin mark stay as they are, so the caller must pass a kind that fits the record.
bool RewriteUndoSnapshot(int generation, int surface, int kind, int firstElement, const BlockRect& region) {
  if (!ValidSurface(surface) || kind < 0 || kind > 5 || kind == 4 || generation < 1) return false;
  const std::string bytes = FormatUndoSnapshot(surface, kind, firstElement, region.FirstColumn, region.FirstRow,
                                               region.LastColumn, region.LastRow);
  return PutSnapshotFile(SnapshotPath(generation), bytes, nullptr);
}

// Empties the rectangle on all surfaces that show the same drawing. Locked levels keep their
// cells, but the cell texts belong to no level and are blanked regardless.
void ClearBlockRegion(int surface, int firstColumn, int firstRow, int lastColumn, int lastRow) {
  if (!ValidSurface(surface)) return;
  // Cut with max and min rather than clamped, so a rectangle outside the grid clears nothing:
  // columns 170 to 180 become 170 to 160 and the loops do not run. Clamping would turn them into
  // column 160.
  const int c1 = std::max(firstColumn, 0), c2 = std::min(lastColumn, block::LastBlockColumn);
  const int r1 = std::max(firstRow, 0), r2 = std::min(lastRow, block::LastBlockRow);
  block::Grid& grid = block::BlockGrid();
  for (int t = 1; t <= 4; ++t) {
    if (!SameDrawing(surface, t)) continue;
    for (int level = 0; level < block::kLevels; ++level) {
      if (LevelLocked(level)) continue;
      for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) grid.Cell(t, level, c, r) = block::BlockCell{};
    }
    // An empty text is blanks, not zero bytes; the writer's blank tests look for blanks.
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) grid.Text(t, c, r).fill(' ');
  }
}

// ---------------------------------------------------------------- reading

namespace {

// A whole line as a signed decimal (the writer's "%d").
std::optional<long long> Number(std::string_view s) {
  // By hand: a snapshot holds sixteen of these per element.
  if (s.empty() || s.size() > 20) return std::nullopt;
  const char* p = s.data();
  const char* const e = p + s.size();
  const bool negative = *p == '-';
  if (negative && ++p == e) return std::nullopt;
  unsigned long long u = 0;
  for (; p < e; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    // A character below "0" wraps to a large unsigned number, so one comparison refuses everything
    // that is not a digit.
    if (d > 9 || __builtin_mul_overflow(u, 10ull, &u) || __builtin_add_overflow(u, d, &u)) return std::nullopt;
  }
  constexpr unsigned long long kMostPositive = static_cast<unsigned long long>(INT64_MAX);
  if (u > kMostPositive + (negative ? 1 : 0)) return std::nullopt;
  // The negative range reaches one further than the positive one. Negating while still unsigned
  // lets the lowest 64-bit value through without signed overflow.
  return negative ? static_cast<long long>(0ull - u) : static_cast<long long>(u);
}

// Refuses a sign or a blank that Number or a looser reader might let pass; used for counts and
// fixed-width fields, where only digits may stand.
std::optional<long long> Digits(std::string_view s) {
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return Number(s);
}

// Exactly n values, each as the writer's "%d" writes it, separated by
// single blanks: read in one walk along the line (a snapshot holds a line
// for each element).
bool SplitValues(std::string_view s, long long* out, size_t n) {
  const char* p = s.data();
  const char* const e = p + s.size();
  for (size_t k = 0; k < n; ++k) {
    const bool negative = p < e && *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    unsigned long long u = 0;
    // Nineteen digits at most: more never fit.
    while (p < e && p - digits < 20 && static_cast<unsigned>(*p - '0') <= 9) u = u * 10 + static_cast<unsigned>(*p++ - '0');
    const std::ptrdiff_t length = p - digits;
    // Twenty digits can wrap u, but the length test comes first and refuses them, so a wrapped
    // value is not taken for a good one.
    if (length == 0 || length > 19 || u > static_cast<unsigned long long>(INT64_MAX) + (negative ? 1 : 0)) return false;
    out[k] = negative ? static_cast<long long>(0ull - u) : static_cast<long long>(u);
    if (k + 1 < n) {
      if (p == e || *p != ' ') return false;
      ++p;
    }
  }
  // Text left over means too many values: a line of 17 read as 16 fails here instead of losing its
  // last number.
  return p == e;
}

// Kept small because a large region yields one for many cells. Bytes are enough for the position,
// as the parser has limited it to the grid; the value needs 16 bits for the part number.
struct CellWrite {
  uint8_t field, level, column, row;
  uint16_t value;
};

struct TextWrite {
  int column, row;
  block::CellText text;
};

struct GroupWrite {
  int group;
  int box[6];
  std::string chain;
};

// What Parse found, before anything is applied. Element and group lines stay as text since their
// meaning depends on the mode, and the bytes behind them must outlive this object.
struct Parsed {
  bool hasRegion = false;
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  std::vector<CellWrite> cells;
  std::vector<TextWrite> texts;
  // Views into the snapshot's bytes.
  std::vector<std::string_view> elementLines;
  std::vector<std::string_view> groupLines;
};

// The lines of a snapshot in turn: Next is false at the end, so every loop
// that reads up to a closing line stops.
class LineCursor {
 public:
  explicit LineCursor(const std::vector<std::string_view>& lines) : lines_(lines) {}
  bool Next(std::string_view& line) {
    if (pos_ >= lines_.size()) return false;
    line = lines_[pos_++];
    return true;
  }
  size_t LineNumber() const { return pos_; }  // 1-based number of the last line read

 private:
  const std::vector<std::string_view>& lines_;
  size_t pos_ = 0;
};

// Thrown while the text is checked and caught in ReadSnapshotLines before the first change to the
// model, so a refused snapshot leaves the drawing as it was.
class Fail {
 public:
  explicit Fail(QString m) : message(std::move(m)) {}
  QString message;
};

QString At(const LineCursor& r, const char* what) {
  return QStringLiteral("line %1: %2").arg(r.LineNumber()).arg(QLatin1String(what));
}

std::string_view NextLine(LineCursor& r, const char* what) {
  std::string_view line;
  if (!r.Next(line)) throw Fail(QStringLiteral("end of file before %1").arg(QLatin1String(what)));
  return line;
}

long long HeaderValue(LineCursor& r, long long limit) {
  const auto v = Number(NextLine(r, "the block rectangle"));
  if (!v || *v < 0 || *v > limit) throw Fail(At(r, "block rectangle value out of range"));
  return *v;
}

void ParseBlockSection(LineCursor& r, Parsed& p) {
  p.hasRegion = true;
  p.c1 = static_cast<int>(HeaderValue(r, block::LastBlockColumn));
  p.r1 = static_cast<int>(HeaderValue(r, block::LastBlockRow));
  p.c2 = static_cast<int>(HeaderValue(r, block::LastBlockColumn));
  p.r2 = static_cast<int>(HeaderValue(r, block::LastBlockRow));
  const int rows = std::max(0, p.r2 - p.r1 + 1);
  for (int field = 0; field < 3; ++field) {
    // The part field of a cell is 16 bits wide and the other two are a byte, so a larger value
    // would be cut by the later cast.
    const long long maxValue = field == 0 ? 65535 : 255;
    for (int level = 0; level < block::kLevels; ++level) {
      int pending = 0;  // rows still covered by the last "%" line
      for (int k = 0; k < rows; ++k) {
        // The row that reads a "%" line is already the first of its run, hence the 2. With "%3"
        // read at row 0, pending is 3; rows 1 and 2 lower it to 2 and 1, and row 3 reads the next
        // line.
        if (pending >= 2) {
          --pending;
          continue;
        }
        pending = 0;
        const std::string_view line = NextLine(r, "the end of a block grid");
        if (!line.empty() && line[0] == '%') {
          const auto n = Digits(line.substr(1));
          // The run includes the current row, so with 10 rows and k at 7 it may be 3 at most. A
          // longer one would reach into the next level.
          if (!n || *n < 1 || *n > rows - k) throw Fail(At(r, "bad empty-row count"));
          pending = static_cast<int>(*n);
          continue;
        }
        if (line.size() % 4 != 0) throw Fail(At(r, "broken block grid row"));
        int c = p.c1;
        for (size_t t = 0; t < line.size(); t += 4) {
          const std::string_view tok = line.substr(t, 4);
          if (tok[0] == '@') {
            const size_t d = tok.find_first_not_of(' ', 1);
            const auto n = d == std::string_view::npos ? std::nullopt : Digits(tok.substr(d));
            // The run has to end inside the rectangle: with c at 158 and the last column 160,
            // three cells fit.
            if (!n || *n < 1 || c + *n - 1 > p.c2) throw Fail(At(r, "bad run of empty cells"));
            // Cells before a value become real writes of 0 and so overwrite what the grid holds,
            // unlike the cells after the last value.
            for (int i = 0; i < *n; ++i, ++c)
              p.cells.push_back({static_cast<uint8_t>(field), static_cast<uint8_t>(level), static_cast<uint8_t>(c),
                                 static_cast<uint8_t>(p.r1 + k), 0});
            continue;
          }
          const auto v = Digits(tok);
          if (!v || *v > maxValue || c > p.c2) throw Fail(At(r, "block grid value out of range"));
          p.cells.push_back({static_cast<uint8_t>(field), static_cast<uint8_t>(level), static_cast<uint8_t>(c),
                             static_cast<uint8_t>(p.r1 + k), static_cast<uint16_t>(*v)});
          ++c;
        }
      }
    }
  }
  while (true) {
    const std::string_view line = NextLine(r, "MojiEnd");
    if (line == "MojiEnd") break;
    if (line.size() < 7) throw Fail(At(r, "broken block text line"));
    const auto col = Digits(line.substr(0, 3));
    const auto row = Digits(line.substr(3, 3));
    if (!col || !row || *col > block::LastBlockColumn || *row > block::LastBlockRow)
      throw Fail(At(r, "block text cell out of range"));
    std::string text(line.substr(6));
    // Widening a bar to five blanks moves the rest to its proper place, so the starts 0, 5 and 10
    // hold in turn. "AB" with three blanks, a bar and "C" with four blanks is 11 bytes; the bar at
    // 5 makes it 15.
    if (text.size() != static_cast<size_t>(block::kTextBytes)) {
      // "|" stands for a blank text line; a cell written in full is taken as it is.
      for (size_t pos : {0u, 5u, 10u})
        if (pos < text.size() && text[pos] == '|') text.replace(pos, 1, "     ");
    }
    if (text.size() != static_cast<size_t>(block::kTextBytes)) throw Fail(At(r, "block text of wrong length"));
    TextWrite tw{static_cast<int>(*col), static_cast<int>(*row), {}};
    std::copy(text.begin(), text.end(), tw.text.begin());
    p.texts.push_back(tw);
  }
}

// Mode 5 belongs to the order kind, which has no block section; any other mode takes the first
// four lines as the rectangle.
Parsed Parse(const std::vector<std::string_view>& lines, int mode) {
  LineCursor r(lines);
  Parsed p;
  if (mode != 5) ParseBlockSection(r, p);
  while (true) {
    const std::string_view line = NextLine(r, "DrawEnd");
    if (line == "DrawEnd") break;
    p.elementLines.push_back(line);
  }
  while (true) {
    const std::string_view line = NextLine(r, "GroupEnd");
    if (line == "GroupEnd") break;
    p.groupLines.push_back(line);
  }
  // Lines between GroupEnd and EOF are passed over, but EOF itself must come.
  while (NextLine(r, "EOF") != "EOF") {
  }
  return p;
}

// An element line's values: index, kind, the eleven words, layer, width,
// (the state,) group number.
struct ElementWrite {
  int32_t v[17];
};

// Reads the snapshot whose lines are `lines` into the model (the rule of
// ReadUndoSnapshotBytes).
SnapshotReadResult ReadSnapshotLines(int surface, int mode, const std::vector<std::string_view>& lines,
                                     const SnapshotReadOptions& options);

}  // namespace

SnapshotReadResult ReadUndoSnapshotBytes(int surface, int mode, const std::string& bytes,
                                         const SnapshotReadOptions& options) {
  // The line views point into this copy, which therefore has to live until the read is done.
  std::string text = bytes;
  std::vector<std::string_view> lines;
  textfile::SplitLineViews(text, lines);
  return ReadSnapshotLines(surface, mode, lines, options);
}

namespace {

// Mode 0 brings the listed elements back, 1 and 4 mark them deleted, 2 shortens the element count,
// and 3 and 5 write whole elements and groups. Blocks are written in modes 0 to 4 unless the
// options skip them.
SnapshotReadResult ReadSnapshotLines(int surface, int mode, const std::vector<std::string_view>& lines,
                                     const SnapshotReadOptions& options) {
  SnapshotReadResult result;
  if (!ValidSurface(surface) || mode < 0 || mode > 5) {
    result.error = QStringLiteral("invalid snapshot request");
    return result;
  }
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) {
    result.error = QStringLiteral("no element store");
    return result;
  }
  const size_t ss = static_cast<size_t>(surface);
  Parsed p;
  std::vector<int> indexes;            // modes 0, 1, 4
  std::vector<ElementWrite> elements;  // modes 3, 5
  std::vector<GroupWrite> groups;      // modes 3, 5
  try {
    p = Parse(lines, mode);
    if (mode == 0 || mode == 1 || mode == 4) {
      for (const std::string_view line : p.elementLines) {
        // The shortest element line has 16 one-digit values and 15 blanks, 31 characters, so the
        // limit of 10 separates it from an index of up to nine digits.
        if (line.size() >= 10) continue;  // a full element line: not an index
        const auto i = Number(line);
        if (!i || *i < 1 || *i > st.MaxFreeData) throw Fail(QStringLiteral("element index out of range"));
        indexes.push_back(static_cast<int>(*i));
      }
    } else if (mode == 3 || mode == 5) {
      const size_t n = mode == 3 ? 16 : 17;
      elements.reserve(p.elementLines.size());
      for (const std::string_view line : p.elementLines) {
        long long v[17];
        if (!SplitValues(line, v, n)) throw Fail(QStringLiteral("broken element line"));
        // These values end in one-byte fields, where a cast would silently change them. With 16
        // values v[15] is the group number, which is held only to the 32-bit range below.
        const bool ok = v[0] >= 1 && v[0] <= st.MaxFreeData && v[1] >= 0 && v[1] <= 255 && v[13] >= 0 &&
                        v[13] <= 255 && v[14] >= -128 && v[14] <= 127 && (n == 16 || (v[15] >= -128 && v[15] <= 127));
        if (!ok) throw Fail(QStringLiteral("element value out of range"));
        ElementWrite& w = elements.emplace_back();
        for (size_t k = 0; k < n; ++k) {
          if (k >= 2 && (v[k] < INT32_MIN || v[k] > INT32_MAX)) throw Fail(QStringLiteral("element value out of range"));
          w.v[k] = static_cast<int32_t>(v[k]);
        }
      }
      // Tested even without group lines, because applying these modes also searches the table for
      // the highest group.
      if (!freedata::GroupTable.Allocated()) throw Fail(QStringLiteral("no group table"));
      for (const std::string_view line : p.groupLines) {
        // Seven values, then the chain text.
        size_t pos = 0;
        GroupWrite g{};
        long long vals[7];
        for (int k = 0; k < 7; ++k) {
          const size_t sp = line.find(' ', pos);
          if (sp == std::string_view::npos) throw Fail(QStringLiteral("broken group line"));
          const auto v = Number(line.substr(pos, sp - pos));
          if (!v || *v < INT32_MIN || *v > INT32_MAX) throw Fail(QStringLiteral("broken group line"));
          vals[k] = *v;
          pos = sp + 1;
        }
        // An empty chain is refused, matching GroupLines, which writes used groups only.
        if (vals[0] < 1 || vals[0] > freedata::GroupLimit || pos >= line.size())
          throw Fail(QStringLiteral("group out of range"));
        g.group = static_cast<int>(vals[0]);
        for (int k = 0; k < 6; ++k) g.box[k] = static_cast<int>(vals[k + 1]);
        g.chain = std::string(line.substr(pos));
        groups.push_back(std::move(g));
      }
    }
  } catch (const Fail& f) {
    result.error = f.message;
    return result;
  }

  // The file is sound: apply it.
  block::Grid& grid = block::BlockGrid();
  const bool block = p.hasRegion && !options.skipBlockRegion;
  // Clearing comes before the writes: empty rows and trailing empty cells have no write, and would
  // otherwise keep their present content.
  if (block && mode == 4) ClearBlockRegion(surface, p.c1, p.r1, p.c2, p.r2);
  if (block) {
    for (const CellWrite& w : p.cells) {
      block::BlockCell& cell = grid.Cell(surface, w.level, w.column, w.row);
      if (w.field == 0)
        cell.Part = w.value;
      else if (w.field == 1)
        cell.OrientationCode = static_cast<uint8_t>(w.value);
      else
        cell.OffsetCode = static_cast<uint8_t>(w.value);
    }
    for (const TextWrite& t : p.texts) grid.Text(surface, t.column, t.row) = t.text;
  }
  // A deletion of Free Mode elements carries the placeholder cell 0, 0 and
  // its element list: that cell is not cleared.
  const bool placeholder = p.c1 == 0 && p.r1 == 0 && p.c2 == 0 && p.r2 == 0 && !indexes.empty();
  // Comes after the writes, so the rectangle ends empty; only levels that are locked keep the
  // cells just written.
  if (block && mode == 1 && !(options.keepPlaceholderCell && placeholder))
    ClearBlockRegion(surface, p.c1, p.r1, p.c2, p.r2);
  // Dropped only now, since the placeholder test above needs to know whether the snapshot listed
  // elements.
  if (options.skipElementIndexes) indexes.clear();

  int& count = st.ElementCount[ss];
  // A text keeps its slot number in Param1 and a bitmap in Param4. The slot's mark has to follow
  // the element, or a restored element would point to a slot marked free.
  auto textSlot = [&](const freedata::FreeDataElement& e, bool used) {
    if (e.Kind == 51 && e.Param1 >= 0 && e.Param1 <= freedata::LastTextSlot && !freedata::TextTable.used.empty())
      freedata::TextTable.Used(e.Param1, surface) = used ? 1 : 0;
    if (e.Kind == 99 && Services.SetImageSlotUsed) Services.SetImageSlotUsed(surface, e.Param4, used);
  };
  switch (mode) {
    case 0:
      for (int i : indexes) {
        freedata::FreeDataElement& e = st.At(surface, i);
        e.State = 0;
        textSlot(e, true);
      }
      break;
    case 1:
    case 4:
      for (int i : indexes) {
        freedata::FreeDataElement& e = st.At(surface, i);
        e.State = static_cast<int8_t>(-1);  // 255: deleted
        textSlot(e, false);
      }
      break;
    case 2:
      // Only the number of lines matters here, not their content. A count of 12 with 3 lines
      // becomes 9; it stops at 1 because row 0 is the paper frame.
      count = std::max(1, count - static_cast<int>(p.elementLines.size()));
      break;
    case 3:
    case 5:
      for (const ElementWrite& w : elements) {
        const int32_t* v = w.v;
        freedata::FreeDataElement& e = st.At(surface, v[0]);
        e.Kind = static_cast<uint8_t>(v[1]);
        e.X1 = v[2];
        e.Y1 = v[3];
        e.X2 = v[4];
        e.Y2 = v[5];
        e.Param1 = v[6];
        e.Param2 = v[7];
        e.Param3 = v[8];
        e.Param4 = v[9];
        e.Param5 = v[10];
        e.Color = v[11];
        e.LineStyle = v[12];
        e.Layer = static_cast<uint8_t>(v[13]);
        e.WidthIndex = static_cast<int8_t>(v[14]);
        // Only mode 5 restores the state; in mode 3 the element keeps the state it has in the
        // store.
        if (mode == 5) {
          e.State = static_cast<int8_t>(v[15]);
          e.GroupNo = v[16];
        } else {
          e.GroupNo = v[15];
        }
        if (e.Kind == 180) result.fillRestored = true;
        // The counterpart of mode 2: 9 elements and 3 lines give 12 again, limited by the size of
        // the store.
        if (options.countAppended && mode == 3 && count < st.MaxFreeData) ++count;
      }
      // Surfaces that show the same drawing must agree on the count, so it is copied to them after
      // the last element.
      for (int t = 1; t <= 4; ++t)
        if (t != surface && SameDrawing(surface, t)) st.ElementCount[static_cast<size_t>(t)] = count;
      for (const GroupWrite& g : groups) {
        freedata::TPdata& d = freedata::GroupTable.At(g.group, surface);
        d.MinX = g.box[0];
        d.MinY = g.box[1];
        d.MaxX = g.box[2];
        d.MaxY = g.box[3];
        d.CornerX = g.box[4];
        d.CornerY = g.box[5];
        d.Chain = g.chain;
      }
      {
        // The highest number of the groups in use after the read (groups the
        // file does not list stay as they are and still count).
        int highest = 0;
        for (int g = 1; g <= freedata::GroupLimit; ++g)
          if (!freedata::GroupTable.At(g, surface).Chain.empty()) highest = g;
        freedata::GroupTable.HighestGroupNumber[ss] = highest;
      }
      break;
    default:
      break;
  }
  result.ok = true;
  return result;
}

}  // namespace

// Adds to ReadUndoSnapshotBytes the file access, the wait cursor and the two refreshes at the end.
SnapshotReadResult ReadUndoSnapshot(int surface, int mode, int generation, const SnapshotReadOptions& options) {
  SnapshotReadResult result;
  if (!ValidSurface(surface)) {
    result.error = QStringLiteral("invalid surface");
    return result;
  }
  WaitCursor wait;
  std::string bytes;
  std::vector<std::string_view> lines;
  QString error;
  if (!textfile::ReadLineViews(SnapshotPath(generation), bytes, lines, &error)) {
    result.error = error;
  } else {
    result = ReadSnapshotLines(surface, mode, lines, options);
  }
  // Both steps run after a failed read as well; only an invalid surface returns before them.
  block::FindUsedBlockExtent(surface);
  RememberOverviewSurface(surface);
  return result;
}

// Space in the history is reserved before the file is written. On failure the generation and the
// top stay unchanged, so the next push uses the same number.
bool PushSnapshot(UndoOp op, int surface, int kind, int firstElement, const BlockRect* region, int32_t groupId) {
  if (surface < 1 || surface > 4 || !ReserveUndo(1)) return false;
  History& u = UndoStore;
  const BlockRect r = region ? *region : BlockRect{};
  if (!WriteUndoSnapshot(surface, kind, firstElement, r.FirstColumn, r.FirstRow, r.LastColumn, r.LastRow)) {
    plat::Beep();
    return false;
  }
  // Has to follow the write, which resets the mark to Unknown.
  MarkSnapshotOrigin(u.SnapshotGeneration, region ? SnapshotOrigin::BlockRegion : SnapshotOrigin::FreeMode);
  const int group = groupId == kCurrentGroup ? u.UndoGroupId : groupId;
  u.Record(u.UndoTop) = UndoRecord{static_cast<uint32_t>(u.SnapshotGeneration), group, static_cast<uint8_t>(op),
                                   static_cast<uint8_t>(surface)};
  u.UndoTop += 1;
  // A new step ends the redo range: with the top at 5 and the limit at 8, both become 6.
  u.RedoLimit = u.UndoTop;
  u.SnapshotGeneration += 1;
  sheets::MarkDrawingChanged(surface);
  return true;
}

// Saves the selected elements from the first one on, in the current group and without a block
// region, so the snapshot is marked as Free Mode.
bool PushUndo(int surface, UndoOp op) { return PushSnapshot(op, surface, kSnapSelected, 1, nullptr); }

}  // namespace undo
