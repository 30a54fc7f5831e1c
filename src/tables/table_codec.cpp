#include "tables/table_codec.h"

#include "platform/file_format.h"
#include "platform/comma_text.h"
#include "platform/sjis.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace files {
namespace {

using tables::THyoData;

enum class Form { Two, Three, Four, Color };

// Value form of field index 0..33.
Form FormOf(int f) {
  switch (f) {
    case 12: return Form::Four;
    case 13: case 15: case 17: return Form::Color;
    case 21: case 23: case 24: case 26: case 31: return Form::Three;
    default: return Form::Two;
  }
}

int RunLength(Form form) {
  switch (form) {
    case Form::Two: return 4;
    case Form::Three: return 5;
    case Form::Four: return 6;
    case Form::Color: return 8;
  }
  return 4;
}

// The 34 fields of a cell as the file writes them, in line order (the
// angle with its offset).
void Gather(const THyoData& c, int32_t v[kTableFieldLines]) {
  v[0] = c.BorderLeft, v[1] = c.BorderTop, v[2] = c.BorderRight, v[3] = c.BorderBottom;
  v[4] = c.BorderDiagDown, v[5] = c.BorderDiagUp;
  v[6] = c.BorderLeftColor, v[7] = c.BorderTopColor, v[8] = c.BorderRightColor, v[9] = c.BorderBottomColor;
  v[10] = c.BorderDiagDownColor, v[11] = c.BorderDiagUpColor;
  v[12] = c.MergeKey, v[13] = c.PaintColor, v[14] = c.CellShape, v[15] = c.CellShapeColor;
  v[16] = c.HatchCode, v[17] = c.HatchColor, v[18] = c.HAlign, v[19] = c.VAlign;
  v[20] = c.FontSize, v[21] = c.FontCode, v[22] = c.FontColor, v[23] = c.FontStyle;
  v[24] = c.TextAngle + 90, v[25] = c.TextControl, v[26] = c.IndentAndSlant, v[27] = c.DisplayFormat;
  v[28] = c.CellShapeLineColor, v[29] = c.CellShapeLine, v[30] = c.Decimals, v[31] = c.GradientCode;
  v[32] = c.CellReserved1, v[33] = c.CellReserved2;
}

// The 34 fields of two cells are equal (their texts aside).
bool SameFields(const THyoData& a, const THyoData& b) {
  return a.BorderLeft == b.BorderLeft && a.BorderTop == b.BorderTop && a.BorderRight == b.BorderRight &&
         a.BorderBottom == b.BorderBottom && a.BorderDiagDown == b.BorderDiagDown && a.BorderDiagUp == b.BorderDiagUp &&
         a.BorderLeftColor == b.BorderLeftColor && a.BorderTopColor == b.BorderTopColor &&
         a.BorderRightColor == b.BorderRightColor && a.BorderBottomColor == b.BorderBottomColor &&
         a.BorderDiagDownColor == b.BorderDiagDownColor && a.BorderDiagUpColor == b.BorderDiagUpColor &&
         a.MergeKey == b.MergeKey && a.PaintColor == b.PaintColor && a.CellShape == b.CellShape &&
         a.CellShapeColor == b.CellShapeColor && a.HatchCode == b.HatchCode && a.HatchColor == b.HatchColor &&
         a.HAlign == b.HAlign && a.VAlign == b.VAlign && a.FontSize == b.FontSize && a.FontCode == b.FontCode &&
         a.FontColor == b.FontColor && a.FontStyle == b.FontStyle && a.TextAngle == b.TextAngle &&
         a.TextControl == b.TextControl && a.IndentAndSlant == b.IndentAndSlant && a.DisplayFormat == b.DisplayFormat &&
         a.CellShapeLineColor == b.CellShapeLineColor && a.CellShapeLine == b.CellShapeLine &&
         a.Decimals == b.Decimals && a.GradientCode == b.GradientCode && a.CellReserved1 == b.CellReserved1 &&
         a.CellReserved2 == b.CellReserved2;
}

void CheckRange(long long v, long long lo, long long hi) {
  if (v < lo || v > hi) throw FormatError("表のセルの値 " + std::to_string(v) + " が範囲外です");
}

// Stores a decoded value (the angle line already has its offset removed).
void SetField(THyoData& c, int f, long long v) {
  auto u8 = [&](uint8_t& x) {
    CheckRange(v, 0, 255);
    x = static_cast<uint8_t>(v);
  };
  switch (f) {
    case 0: u8(c.BorderLeft); break;
    case 1: u8(c.BorderTop); break;
    case 2: u8(c.BorderRight); break;
    case 3: u8(c.BorderBottom); break;
    case 4: u8(c.BorderDiagDown); break;
    case 5: u8(c.BorderDiagUp); break;
    case 6: u8(c.BorderLeftColor); break;
    case 7: u8(c.BorderTopColor); break;
    case 8: u8(c.BorderRightColor); break;
    case 9: u8(c.BorderBottomColor); break;
    case 10: u8(c.BorderDiagDownColor); break;
    case 11: u8(c.BorderDiagUpColor); break;
    case 12: CheckRange(v, 0, 65535); c.MergeKey = static_cast<uint16_t>(v); break;
    case 13: c.PaintColor = static_cast<int32_t>(v); break;
    case 14: u8(c.CellShape); break;
    case 15: c.CellShapeColor = static_cast<int32_t>(v); break;
    case 16: u8(c.HatchCode); break;
    case 17: c.HatchColor = static_cast<int32_t>(v); break;
    case 18: u8(c.HAlign); break;
    case 19: u8(c.VAlign); break;
    case 20: u8(c.FontSize); break;
    case 21: CheckRange(v, 0, 65535); c.FontCode = static_cast<uint16_t>(v); break;
    case 22: u8(c.FontColor); break;
    case 23: u8(c.FontStyle); break;
    case 24: CheckRange(v, -128, 127); c.TextAngle = static_cast<int8_t>(v); break;
    case 25: u8(c.TextControl); break;
    case 26: u8(c.IndentAndSlant); break;
    case 27: u8(c.DisplayFormat); break;
    case 28: u8(c.CellShapeLineColor); break;
    case 29: u8(c.CellShapeLine); break;
    case 30: u8(c.Decimals); break;
    case 31: u8(c.GradientCode); break;
    case 32: u8(c.CellReserved1); break;
    case 33: u8(c.CellReserved2); break;
  }
}

// The last `width` characters of width - 1 zeros followed by the decimal
// text of v (ZeroPad2 .. ZeroPad4).
void AppendPadded(std::string& out, long long v, int width) {
  char buf[32] = {'0', '0', '0', '0'};
  const char* end = std::to_chars(buf + width - 1, buf + sizeof buf, v).ptr;
  out.append(end - width, static_cast<size_t>(width));
}

void AppendValue(std::string& out, Form form, int32_t v) {
  switch (form) {
    case Form::Two: return AppendPadded(out, v, 2);
    case Form::Three: return AppendPadded(out, v, 3);
    case Form::Four: return AppendPadded(out, v, 4);
    case Form::Color: {
      // Colours are 24-bit; a wider value would break the fixed run width.
      static const char* hex = "0123456789ABCDEF";
      const uint32_t c = static_cast<uint32_t>(v) & 0xFFFFFFu;
      char s[6];
      for (int i = 5, x = static_cast<int>(c); i >= 0; --i, x >>= 4) s[i] = hex[x & 15];
      out.append(s, 6);
      return;
    }
  }
}

// One field line being written: runs of equal values of at most 99 cells.
class RunLine {
 public:
  RunLine(Form form, std::string& out) : form_(form), out_(out) {}
  void Add(int32_t v) {
    if (count_ > 0 && v == value_) {
      if (++count_ < 100) return;
      Put(99);
      count_ = 1;
      return;
    }
    if (count_ > 0) Put(count_);
    value_ = v;
    count_ = 1;
  }
  // n more cells of the value last added.
  void Repeat(long long n) {
    while (count_ + n >= 100) {
      n -= 100 - count_;
      Put(99);
      count_ = 1;
    }
    count_ += static_cast<int>(n);
  }
  void Finish() {
    if (count_ > 0) Put(count_);
    count_ = 0;
  }

 private:
  void Put(int count) {
    AppendValue(out_, form_, value_);
    AppendPadded(out_, count, 2);
  }
  Form form_;
  std::string& out_;
  int32_t value_ = 0;
  int count_ = 0;
};

// One item of a comma text (the class library's list text): quoted, with
// inner quotes doubled, when it holds a character of code 1 to 32, a quote
// or a comma; it ends at a zero byte. With markBreaks every LF becomes "^~"
// (the texts line).
void AppendItem(std::string& out, std::string_view s, bool first, bool markBreaks) {
  // Most items hold no byte that could need quoting (or end them): as they are.
  bool plain = true;
  for (const char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c == '"' || c == ',') {
      plain = false;
      break;
    }
  }
  if (plain) {
    if (!first) out.push_back(',');
    out.append(s);
    return;
  }
  if (size_t z = s.find('\0'); z != std::string_view::npos) s = s.substr(0, z);
  if (!first) out.push_back(',');
  bool quote = false;
  for (size_t i = 0; i < s.size() && !quote; i += sjis::CharLength(s, i)) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    quote = c <= ' ' || c == '"' || c == ',';
  }
  if (!quote) {
    out.append(s);
    return;
  }
  out.push_back('"');
  for (size_t i = 0; i < s.size();) {
    const size_t n = sjis::CharLength(s, i);
    if (n == 1 && s[i] == '"') out.push_back('"');
    if (n == 1 && s[i] == '\n' && markBreaks) out.append("^~");
    else out.append(s.substr(i, n));
    i += n;
  }
  out.push_back('"');
}

// Keeps the reads that bring cells into the cache from being left out.
volatile unsigned char CacheTouchSink = 0;

// The cells in file order: row by row, columns 0 .. C-1 within a row. The
// storage is column by column; a table whose storage does not match its
// size is refused as Table::Cell refuses it.
template <class F>
void ForEachCell(const tables::Table& t, F f) {
  const size_t rows = t.RowCount, columns = t.ColumnCount;
  if (rows == 0 || columns == 0) return;
  if (t.Cells.size() != (columns + 1) * (rows + 1)) throw std::out_of_range("table cell");
  const THyoData* cells = t.Cells.data();
  const size_t stride = rows + 1;
  // Row by row across the columns, every cell lies a whole column away from
  // the last (a cache and page miss each). The rows go in bands that fit the
  // cache, each read in storage order first so that the pass in file order
  // finds its cells there.
  const size_t band = std::max<size_t>(1, (256 * 1024) / (columns * sizeof(THyoData)));
  unsigned char touched = 0;
  for (size_t r0 = 0; r0 < rows; r0 += band) {
    const size_t r1 = std::min(rows, r0 + band);
    for (size_t c = 0; c < columns; ++c) {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(cells + c * stride + r0);
      const unsigned char* end = reinterpret_cast<const unsigned char*>(cells + c * stride + r1);
      for (; p < end; p += 64) touched ^= *p;
    }
    for (size_t r = r0; r < r1; ++r)
      for (size_t c = 0; c < columns; ++c) f(cells[c * stride + r]);
  }
  CacheTouchSink = touched;
}

// A list of one empty item is written as a quoted empty text.
bool LoneEmptyItem(const tables::Table& t, bool texts) {
  if (t.RowCount != 1 || t.ColumnCount != 1) return false;
  const THyoData& cell = t.Cell(0, 0);
  return (texts ? cell.CellText : cell.CellFormula).empty();
}

// The texts or formulas line.
std::string JoinStrings(const tables::Table& t, bool texts) {
  std::string out;
  bool first = true;
  ForEachCell(t, [&](const THyoData& cell) {
    AppendItem(out, texts ? cell.CellText : cell.CellFormula, first, texts);
    first = false;
  });
  if (LoneEmptyItem(t, texts)) out = "\"\"";
  return out;
}

void DecodeRuns(Form form, int field, tables::Table& table, std::string_view line) {
  if (field < 0 || field >= kTableFieldLines || FormOf(field) != form) return;
  const size_t run = static_cast<size_t>(RunLength(form));
  const size_t runs = line.size() / run;
  const int cols = table.ColumnCount, rows = table.RowCount;
  int col = 0, row = 0;
  for (size_t k = 0; k < runs; ++k) {
    const std::string_view r = line.substr(k * run, run);
    const std::string_view vtext = r.substr(0, run - 2);
    long long value;
    if (form == Form::Color) {
      for (char ch : vtext)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F')))
          throw FormatError(QuotedValue(vtext) + "は色の値ではありません");
      std::string hex = "$";
      hex.append(vtext);
      value = ParseInt(hex);
    } else {
      value = ParseInt(vtext);
    }
    const int count = ParseInt(r.substr(run - 2));
    if (field == 24) value -= 90;
    for (int n = 0; n < count; ++n) {
      if (row >= rows || cols <= 0) return;  // runs beyond the table are not stored
      SetField(table.Cell(col, row), field, value);
      if (++col >= cols) {
        col = 0;
        ++row;
      }
    }
  }
}

void SplitStrings(tables::Table& t, std::string_view line, bool texts) {
  const std::vector<std::string> items = commatext::Split(line);
  size_t k = 0;
  for (int r = 0; r < t.RowCount; ++r)
    for (int c = 0; c < t.ColumnCount; ++c) {
      if (k >= items.size()) return;
      (texts ? t.Cell(c, r).CellText : t.Cell(c, r).CellFormula) = items[k++];
    }
}

// Replaces every whole-character occurrence of from (ASCII) by to.
std::string ReplaceText(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, from.size(), from) == 0) {
      out.append(to);
      i += from.size();
      continue;
    }
    const size_t n = sjis::CharLength(s, i);
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::string ZeroPad2(long long n) {
  std::string s;
  AppendPadded(s, n, 2);
  return s;
}
std::string ZeroPad3(long long n) {
  std::string s;
  AppendPadded(s, n, 3);
  return s;
}
std::string ZeroPad4(long long n) {
  std::string s;
  AppendPadded(s, n, 4);
  return s;
}

std::string EncodeCellField(int line, const tables::Table& t) {
  const int f = line - 1;
  if (f < 0 || f >= kTableFieldLines) return {};
  std::string out;
  RunLine runs(FormOf(f), out);
  ForEachCell(t, [&](const THyoData& cell) {
    int32_t v[kTableFieldLines];
    Gather(cell, v);
    runs.Add(v[f]);
  });
  runs.Finish();
  return out;
}

std::string EncodeCellTexts(const tables::Table& t) { return JoinStrings(t, true); }

std::string EncodeCellFormulas(const tables::Table& t) { return JoinStrings(t, false); }

void DecodeCellFieldRuns(int field, tables::Table& t, std::string_view line) { DecodeRuns(Form::Two, field, t, line); }
void DecodeCellFieldRuns3(int field, tables::Table& t, std::string_view line) { DecodeRuns(Form::Three, field, t, line); }
void DecodeCellFieldRuns4(int field, tables::Table& t, std::string_view line) { DecodeRuns(Form::Four, field, t, line); }
void DecodeCellColorRuns(int field, tables::Table& t, std::string_view line) { DecodeRuns(Form::Color, field, t, line); }

void DecodeCellTexts(tables::Table& t, std::string_view line) { SplitStrings(t, ReplaceText(line, "^~", "\r\n"), true); }
void DecodeCellFormulas(tables::Table& t, std::string_view line) { SplitStrings(t, line, false); }

void EncodeTableLines(const tables::Table& t, std::string& out) {
  // One pass over the cells writes all 36 lines: a pass a line would read
  // the whole table 36 times, across its storage order.
  std::vector<std::string> lines(kTableCodecLines);
  std::vector<RunLine> runs;
  runs.reserve(kTableFieldLines);
  for (int f = 0; f < kTableFieldLines; ++f) runs.emplace_back(FormOf(f), lines[static_cast<size_t>(f)]);
  std::string& texts = lines[kTableFieldLines];
  std::string& formulas = lines[kTableFieldLines + 1];
  // Neighbouring cells mostly share every format: such a cell only
  // lengthens the runs, counted until a cell differs.
  const THyoData* last = nullptr;
  long long same = 0;
  bool first = true;
  ForEachCell(t, [&](const THyoData& cell) {
    if (last && SameFields(cell, *last)) {
      ++same;
    } else {
      int32_t v[kTableFieldLines];
      Gather(cell, v);
      for (int f = 0; f < kTableFieldLines; ++f) {
        RunLine& r = runs[static_cast<size_t>(f)];
        if (same) r.Repeat(same);
        r.Add(v[f]);
      }
      same = 0;
    }
    last = &cell;
    AppendItem(texts, cell.CellText, first, true);
    AppendItem(formulas, cell.CellFormula, first, false);
    first = false;
  });
  if (same)
    for (RunLine& r : runs) r.Repeat(same);
  for (RunLine& r : runs) r.Finish();
  if (LoneEmptyItem(t, true)) texts = "\"\"";
  if (LoneEmptyItem(t, false)) formulas = "\"\"";
  size_t size = out.size();
  for (const std::string& l : lines) size += l.size() + 2;
  out.reserve(size);
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
}

void DecodeTableLine(int line, tables::Table& t, std::string_view text) {
  if (line >= 1 && line <= kTableFieldLines) {
    const int f = line - 1;
    switch (FormOf(f)) {
      case Form::Two: DecodeCellFieldRuns(f, t, text); break;
      case Form::Three: DecodeCellFieldRuns3(f, t, text); break;
      case Form::Four: DecodeCellFieldRuns4(f, t, text); break;
      case Form::Color: DecodeCellColorRuns(f, t, text); break;
    }
  } else if (line == 35) {
    DecodeCellTexts(t, text);
  } else if (line == 36) {
    DecodeCellFormulas(t, text);
  }
}

std::string EncodeCellField(int line, int tableIndex) {
  if (!tables::TableModel.Valid(tableIndex)) return {};
  return EncodeCellField(line, tables::TableModel.At(tableIndex));
}
std::string EncodeCellTexts(int tableIndex) {
  if (!tables::TableModel.Valid(tableIndex)) return {};
  return EncodeCellTexts(tables::TableModel.At(tableIndex));
}
std::string EncodeCellFormulas(int tableIndex) {
  if (!tables::TableModel.Valid(tableIndex)) return {};
  return EncodeCellFormulas(tables::TableModel.At(tableIndex));
}

}  // namespace files
