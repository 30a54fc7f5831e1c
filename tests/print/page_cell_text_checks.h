#pragma once
// Checks of the page's table-text rules that hold alike on the printer and
// on the print view. A device test fixture `T` gives
//   Draw(width, height, text, control, hAlign, vAlign) -> std::vector<Written>
// (a one-cell table of that size in sheet units, ten units a device pixel,
// its text box from 5 to width / 10 - 5), and Width(text), Height(text) in
// the font the cell was written in.
#include "model/table_model.h"
#include "platform/recording_canvas.h"
#include "platform/sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pagetext {

struct Written {
  int x, y;
  std::string text;  // CP932
};

inline std::string Cp(const char* utf8) { return sjis::FromUtf8(utf8); }

// Table 0 as one cell of `width` x `height` sheet units holding `text` in
// 4-point "ＭＳ ゴシック" (font code 96) with the given text control,
// alignments and angle; the cell, for further fields.
inline tables::THyoData& OneCellTable(int width, int height, const std::string& text, int control, int hAlign,
                                      int vAlign, int angle) {
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(1, 1);
  t.ColumnEdges = {0, width};
  t.RowEdges = {0, height};
  tables::THyoData& c = t.Cell(0, 0);
  c = tables::THyoData{};
  c.FontSize = 4;
  c.FontCode = 96;
  c.CellText = text;
  c.TextControl = static_cast<uint8_t>(control);
  c.HAlign = static_cast<uint8_t>(hAlign);
  c.VAlign = static_cast<uint8_t>(vAlign);
  c.TextAngle = static_cast<int8_t>(angle);
  return c;
}

// What the canvas wrote where (the log quotes each text).
inline std::vector<Written> TextOuts(const gdi::CallLog& log) {
  std::vector<Written> out;
  for (const gdi::RecordedCall& call : log.calls)
    if (call.name == "TextOut" && call.args.size() >= 2 && call.text.size() >= 2)
      out.push_back({call.args[0], call.args[1], Cp(call.text.substr(1, call.text.size() - 2).c_str())});
  return out;
}

// A wrapped line may be as wide as the box, not a pixel more, and alignment
// 9 keeps back the two blanks' width taken through the print ratio and the
// device's factor (a tenth of it here); a vertical column may be as high as
// the box.
template <class T>
void CheckLinesAndColumnsFillTheirLimits(T& t) {
  const std::string text = "ABCDEFGH";
  t.Draw(3000, 1000, text, 1, 0, 0);  // measured in the cell's font
  const int w = t.Width(text);
  EXPECT_EQ(t.Draw((w - 1) * 10 + 100, 1000, text, 2, 4, 0).size(), 2u) << "a line one pixel wider than the box";
  EXPECT_EQ(t.Draw((w - 2) * 10 + 100, 1000, text, 2, 4, 0).size(), 2u) << "a line two pixels wider than the box";
  EXPECT_EQ(t.Draw(w * 10 + 100, 1000, text, 2, 4, 0).size(), 1u) << "a line as wide as the box";
  const int margin = t.Width("  ") / 10;
  EXPECT_EQ(t.Draw((w + margin) * 10 + 100, 1000, text, 2, 9, 0).size(), 1u)
      << "a spaced line as wide as the box less the margin";

  t.Draw(3000, 3000, Cp("機"), 11, 0, 0);
  const int h = t.Height(Cp("機"));
  // Two characters' height exactly: columns of two.
  const std::vector<Written> chars = t.Draw(3000, 2 * h * 10 + 100, Cp("機機機"), 12, 4, 2);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].x, chars[1].x);
  EXPECT_NE(chars[1].x, chars[2].x);
  EXPECT_EQ(chars[1].y, 5 + h);
}

// Control 10 writes a column for each line of the text, the first line
// rightmost, as 11 does.
template <class T>
void CheckControlTenBreaksColumnsAtLineBreaks(T& t) {
  const std::vector<Written> chars = t.Draw(3000, 3000, Cp("機\r\n械"), 10, 4, 2);
  ASSERT_EQ(chars.size(), 2u);
  const int w = t.Width(Cp("機"));
  EXPECT_EQ(chars[0].text, Cp("機"));
  EXPECT_EQ(chars[0].x, 5 + w);
  EXPECT_EQ(chars[1].x, 5);
  EXPECT_EQ(chars[0].y, 5);
  EXPECT_EQ(chars[1].y, 5);
}

}  // namespace pagetext
