#include "files/table_codec.h"

#include "files/file_format.h"
#include "platform/comma_text.h"
#include "platform/sjis.h"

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

// Field f of a cell as the file writes it (the angle with its offset).
long long FieldValue(const THyoData& c, int f) {
  switch (f) {
    case 0: return c.BorderLeft;
    case 1: return c.BorderTop;
    case 2: return c.BorderRight;
    case 3: return c.BorderBottom;
    case 4: return c.BorderDiagDown;
    case 5: return c.BorderDiagUp;
    case 6: return c.BorderLeftColor;
    case 7: return c.BorderTopColor;
    case 8: return c.BorderRightColor;
    case 9: return c.BorderBottomColor;
    case 10: return c.BorderDiagDownColor;
    case 11: return c.BorderDiagUpColor;
    case 12: return c.MergeKey;
    case 13: return c.PaintColor;
    case 14: return c.CellShape;
    case 15: return c.CellShapeColor;
    case 16: return c.HatchCode;
    case 17: return c.HatchColor;
    case 18: return c.HAlign;
    case 19: return c.VAlign;
    case 20: return c.FontSize;
    case 21: return c.FontCode;
    case 22: return c.FontColor;
    case 23: return c.FontStyle;
    case 24: return c.TextAngle + 90;
    case 25: return c.TextControl;
    case 26: return c.IndentAndSlant;
    case 27: return c.DisplayFormat;
    case 28: return c.CellShapeLineColor;
    case 29: return c.CellShapeLine;
    case 30: return c.Decimals;
    case 31: return c.GradientCode;
    case 32: return c.CellReserved1;
    case 33: return c.CellReserved2;
  }
  return 0;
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

std::string FormatValue(Form form, long long v) {
  switch (form) {
    case Form::Two: return ZeroPad2(v);
    case Form::Three: return ZeroPad3(v);
    case Form::Four: return ZeroPad4(v);
    case Form::Color: {
      // Colours are 24-bit; a wider value would break the fixed run width.
      static const char* hex = "0123456789ABCDEF";
      const uint32_t c = static_cast<uint32_t>(v) & 0xFFFFFFu;
      std::string s(6, '0');
      for (int i = 5, x = static_cast<int>(c); i >= 0; --i, x >>= 4) s[static_cast<size_t>(i)] = hex[x & 15];
      return s;
    }
  }
  return {};
}

// Visits the cells in file order: row by row, columns 0 .. C-1.
template <class F>
void ForEachCell(const tables::Table& t, F f) {
  for (int r = 0; r < t.RowCount; ++r)
    for (int c = 0; c < t.ColumnCount; ++c) f(c, r);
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
      value = ParseInt("$" + std::string(vtext));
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

std::string JoinStrings(const tables::Table& t, bool texts) {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(t.RowCount) * t.ColumnCount);
  ForEachCell(t, [&](int c, int r) { items.push_back(texts ? t.Cell(c, r).CellText : t.Cell(c, r).CellFormula); });
  return commatext::Join(items);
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
  const std::string s = "0" + std::to_string(n);
  return s.substr(s.size() - 2);
}
std::string ZeroPad3(long long n) {
  const std::string s = "00" + std::to_string(n);
  return s.substr(s.size() - 3);
}
std::string ZeroPad4(long long n) {
  const std::string s = "000" + std::to_string(n);
  return s.substr(s.size() - 4);
}

std::string EncodeCellField(int line, const tables::Table& t) {
  const int f = line - 1;
  if (f < 0 || f >= kTableFieldLines || t.RowCount == 0 || t.ColumnCount == 0) return {};
  const Form form = FormOf(f);
  std::string out;
  long long cur = FieldValue(t.Cell(0, 0), f);
  int count = 0;
  ForEachCell(t, [&](int c, int r) {
    const long long v = FieldValue(t.Cell(c, r), f);
    if (v == cur) {
      if (++count == 100) {
        out += FormatValue(form, cur) + "99";
        count = 1;
      }
    } else {
      out += FormatValue(form, cur) + ZeroPad2(count);
      cur = v;
      count = 1;
    }
  });
  out += FormatValue(form, cur) + ZeroPad2(count);
  return out;
}

std::string EncodeCellTexts(const tables::Table& t) {
  return ReplaceText(JoinStrings(t, true), "\n", "^~");
}

std::string EncodeCellFormulas(const tables::Table& t) { return JoinStrings(t, false); }

void DecodeCellFieldRuns(int field, tables::Table& t, std::string_view line) { DecodeRuns(Form::Two, field, t, line); }
void DecodeCellFieldRuns3(int field, tables::Table& t, std::string_view line) { DecodeRuns(Form::Three, field, t, line); }
void DecodeCellFieldRuns4(int field, tables::Table& t, std::string_view line) { DecodeRuns(Form::Four, field, t, line); }
void DecodeCellColorRuns(int field, tables::Table& t, std::string_view line) { DecodeRuns(Form::Color, field, t, line); }

void DecodeCellTexts(tables::Table& t, std::string_view line) { SplitStrings(t, ReplaceText(line, "^~", "\r\n"), true); }
void DecodeCellFormulas(tables::Table& t, std::string_view line) { SplitStrings(t, line, false); }

void EncodeTableLines(const tables::Table& t, std::string& out) {
  for (int line = 1; line <= kTableFieldLines; ++line) {
    out += EncodeCellField(line, t);
    out += "\r\n";
  }
  out += EncodeCellTexts(t);
  out += "\r\n";
  out += EncodeCellFormulas(t);
  out += "\r\n";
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
