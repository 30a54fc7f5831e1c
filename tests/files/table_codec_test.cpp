// The table block codec: run-length field lines, the texts and formulas
// lines, and what the decoders do with short, long and malformed lines.
#include <gtest/gtest.h>

#include <functional>

#include "platform/file_format.h"
#include "tables/table_codec.h"
#include "platform/text_file.h"
#include "model/table_model.h"

namespace {

using tables::Table;
using tables::THyoData;

Table Sized(int rows, int cols, const std::function<void(THyoData&, int k)>& fill = {}) {
  Table t;
  t.Resize(rows, cols);
  int k = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c, ++k)
      if (fill) fill(t.Cell(c, r), k);
  return t;
}

TEST(TableCodec, FieldLinesAreRunsInCellOrder) {
  struct Case {
    const char* what;
    int line;
    Table table;
    std::string expected;
  };
  const Case cases[] = {
      {"150 equal cells split into 99 and 51", 1, Sized(10, 15, [](THyoData& c, int) { c.BorderLeft = 1; }),
       "01990151"},
      {"first row 1, second row 0", 2, Sized(2, 3, [](THyoData& c, int k) { c.BorderTop = k < 3 ? 1 : 0; }),
       "01030003"},
      {"angles -30, 0 and 90 with their offset", 25,
       Sized(1, 3, [](THyoData& c, int k) { c.TextAngle = static_cast<int8_t>(k == 0 ? -30 : k == 1 ? 0 : 90); }),
       "060010900118001"},
      {"green paint in upper-case hex", 14, Sized(1, 5, [](THyoData& c, int) { c.PaintColor = 0x00FF00; }),
       "00FF0005"},
      {"a colour with letters", 16, Sized(1, 2, [](THyoData& c, int k) { c.CellShapeColor = k ? 0xABCDEF : 0; }),
       "00000001ABCDEF01"},
      {"merge key in four digits", 13, Sized(1, 1, [](THyoData& c, int) { c.MergeKey = 12; }), "001201"},
      {"font code in three digits", 22, Sized(1, 2, [](THyoData& c, int) { c.FontCode = 615; }), "61502"},
      {"cell order is row by row", 19,
       Sized(2, 2, [](THyoData& c, int k) { c.HAlign = static_cast<uint8_t>(k == 1 || k == 2 ? 2 : 0); }),
       "0001020200"
       "01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::EncodeCellField(c.line, c.table), c.expected) << c.what;
    // Decoding the line into a blank table of the same size gives the table back.
    Table back = Sized(c.table.RowCount, c.table.ColumnCount);
    files::DecodeTableLine(c.line, back, c.expected);
    EXPECT_EQ(back, c.table) << c.what;
  }
  EXPECT_EQ(files::ZeroPad2(12345), "45");
  EXPECT_EQ(files::ZeroPad3(7), "007");
  EXPECT_EQ(files::ZeroPad4(12), "0012");
  // The last characters of the zero-led text, a minus sign included.
  EXPECT_EQ(files::ZeroPad2(-5), "-5");
  EXPECT_EQ(files::ZeroPad3(-5), "0-5");
  EXPECT_EQ(files::ZeroPad4(-12345), "2345");
}

TEST(TableCodec, DecodersTakeOnlyTheirOwnLinesAndStopAtTheTable) {
  Table t = Sized(1, 3);
  // A 2-digit line of seven characters is one run; the rest is ignored.
  files::DecodeCellFieldRuns(0, t, "0102123");
  EXPECT_EQ(t.Cell(0, 0).BorderLeft, 1);
  EXPECT_EQ(t.Cell(1, 0).BorderLeft, 1);
  EXPECT_EQ(t.Cell(2, 0).BorderLeft, 0);
  // A decoder handed an index of another value form does nothing.
  files::DecodeCellFieldRuns(12, t, "0503");
  files::DecodeCellFieldRuns3(0, t, "00503");
  files::DecodeCellColorRuns(0, t, "00000503");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(t.Cell(c, 0).MergeKey, 0);
  EXPECT_EQ(t.Cell(2, 0).BorderLeft, 0);
  // Runs that cover more cells than the table has store nothing beyond it.
  files::DecodeCellFieldRuns(1, t, "0799");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(t.Cell(c, 0).BorderTop, 7);
  EXPECT_EQ(t.Cell(0, 1).BorderTop, 0);  // the spare row stays as it was
  EXPECT_EQ(t.Cell(3, 0).BorderTop, 0);  // and the spare column
  // Count 00 stores nothing; a short line changes nothing.
  files::DecodeCellFieldRuns(2, t, "0900");
  files::DecodeCellFieldRuns(2, t, "09");
  EXPECT_EQ(t.Cell(0, 0).BorderRight, 0);

  struct Bad {
    const char* what;
    int line;
    const char* text;
  };
  const Bad bad[] = {
      {"value not a number", 1, "x101"},
      {"count not a number", 1, "01x1"},
      {"colour not hexadecimal", 14, "00GG0001"},
      {"byte out of range", 24, "30001"},
      {"angle out of range", 25, "25001"},
  };
  for (const Bad& b : bad) {
    Table u = Sized(1, 1);
    EXPECT_THROW(files::DecodeTableLine(b.line, u, b.text), files::FormatError) << b.what;
  }
  // Cells decoded before the failing run keep their new values.
  Table u = Sized(1, 3);
  EXPECT_THROW(files::DecodeTableLine(1, u, "0502xx01"), files::FormatError);
  EXPECT_EQ(u.Cell(1, 0).BorderLeft, 5);
  EXPECT_EQ(u.Cell(2, 0).BorderLeft, 0);
}

TEST(TableCodec, TextsAndFormulasAsCommaText) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;  // cells of a 1 x n table
    std::string expected;
  };
  const Case cases[] = {
      {"two words", {"a b"}, "\"a b\""},
      {"comma and quote", {"x,y", "q\"r", "plain"}, "\"x,y\",\"q\"\"r\",plain"},
      {"two empty cells", {"", ""}, ","},
      {"one empty cell", {""}, "\"\""},
      {"a two-byte character whose trail byte is \"^\", then \"~\"", {"\x81\x5e~"}, "\x81\x5e~"},
      {"a comma read as the trail byte of a lead byte", {"\x81,", "b"}, "\x81,,b"},
  };
  for (const Case& c : cases) {
    Table t = Sized(1, static_cast<int>(c.texts.size()),
                    [&](THyoData& cell, int k) { cell.CellText = cell.CellFormula = c.texts[static_cast<size_t>(k)]; });
    EXPECT_EQ(files::EncodeCellTexts(t), c.expected) << c.what;
    EXPECT_EQ(files::EncodeCellFormulas(t), c.expected) << c.what;
    Table back = Sized(1, static_cast<int>(c.texts.size()));
    files::DecodeCellTexts(back, c.expected);
    files::DecodeCellFormulas(back, c.expected);
    EXPECT_EQ(back, t) << c.what;
  }

  // A two-line text keeps a CR before "^~" in the line; the file's line
  // reader drops it, and decoding gives CR LF back without a stray CR.
  Table t = Sized(1, 1, [](THyoData& c, int) { c.CellText = "A\r\nB"; });
  const std::string line = files::EncodeCellTexts(t);
  EXPECT_EQ(line, "\"A\r^~B\"");
  const std::vector<std::string> read = textfile::SplitLines(line + "\r\n");
  ASSERT_EQ(read.size(), 1u);
  Table back = Sized(1, 1);
  files::DecodeCellTexts(back, read[0]);
  EXPECT_EQ(back.Cell(0, 0).CellText, "A\r\nB");
  // An item ends at a zero byte.
  Table zero = Sized(1, 2, [](THyoData& c, int k) { c.CellText = k ? "z" : std::string("ab\0,c", 5); });
  EXPECT_EQ(files::EncodeCellTexts(zero), "ab,z");
  // Fewer items than cells leave the other cells as they were.
  Table few = Sized(1, 3, [](THyoData& c, int) { c.CellText = "old"; });
  files::DecodeCellTexts(few, "new");
  EXPECT_EQ(few.Cell(0, 0).CellText, "new");
  EXPECT_EQ(few.Cell(2, 0).CellText, "old");
}

TEST(TableCodec, EveryFieldTravelsThroughTheThirtySixLines) {
  Table t = Sized(3, 4, [](THyoData& c, int k) {
    uint8_t* bytes[] = {&c.BorderLeft,      &c.BorderTop,          &c.BorderRight,       &c.BorderBottom,
                        &c.BorderDiagDown,  &c.BorderDiagUp,       &c.BorderLeftColor,   &c.BorderTopColor,
                        &c.BorderRightColor, &c.BorderBottomColor, &c.BorderDiagDownColor, &c.BorderDiagUpColor,
                        &c.CellShape,       &c.HatchCode,          &c.HAlign,            &c.VAlign,
                        &c.FontSize,        &c.FontColor,          &c.FontStyle,         &c.TextControl,
                        &c.IndentAndSlant,  &c.DisplayFormat,      &c.CellShapeLineColor, &c.CellShapeLine,
                        &c.Decimals,        &c.GradientCode,       &c.CellReserved1,     &c.CellReserved2};
    int n = 0;
    for (uint8_t* b : bytes) *b = static_cast<uint8_t>((k / 2 + n++) % 90);
    c.FontStyle = static_cast<uint8_t>(200 + k);
    c.GradientCode = static_cast<uint8_t>(k % 3 ? 217 : 0);
    c.MergeKey = static_cast<uint16_t>(k < 6 ? 9999 : k);
    c.PaintColor = k % 2 ? 0xFFFFFF : 0x123456;
    c.CellShapeColor = k * 0x10101;
    c.HatchColor = 0x0000FF;
    c.FontCode = static_cast<uint16_t>(96 + k);
    c.TextAngle = static_cast<int8_t>(k % 2 ? -90 : 127);
    c.CellText = k == 5 ? "two\r\nlines" : "t" + std::to_string(k);
    c.CellFormula = k == 7 ? "=A1+B2" : "";
  });
  std::string text;
  files::EncodeTableLines(t, text);
  const std::vector<std::string> lines = textfile::SplitLines(text);
  ASSERT_EQ(lines.size(), static_cast<size_t>(files::kTableCodecLines));
  Table back = Sized(3, 4);
  for (int k = 1; k <= files::kTableCodecLines; ++k) files::DecodeTableLine(k, back, lines[static_cast<size_t>(k - 1)]);
  EXPECT_EQ(back, t);
  std::string again;
  files::EncodeTableLines(back, again);
  EXPECT_EQ(again, text);
}

// The block is written in one pass over the cells: it must be its 36 lines
// one by one, runs split where each line's values change.
TEST(TableCodec, TheBlockIsItsLinesInOrder) {
  const Table tables[] = {
      // 150 cells of one format but for cell 120: the runs of line 1 go on
      // over the 99-cell limit and across rows around it.
      Sized(10, 15, [](THyoData& c, int k) {
        c.BorderLeft = k == 120 ? 2 : 1;
        c.CellText = k % 7 ? "t" : "a,b";
      }),
      Sized(4, 3, [](THyoData& c, int k) {
        c.MergeKey = static_cast<uint16_t>(k / 5);
        c.PaintColor = k % 3 ? 0x123456 : 0x7FFFFFFF;
        c.TextAngle = static_cast<int8_t>(k % 2 ? -100 : 45);
        c.CellText = k == 4 ? "x\r\ny" : "";
        c.CellFormula = k == 2 ? "=A1" : "";
      }),
      Sized(1, 1),
  };
  for (const Table& t : tables) {
    std::string expected;
    for (int line = 1; line <= files::kTableFieldLines; ++line) expected += files::EncodeCellField(line, t) + "\r\n";
    expected += files::EncodeCellTexts(t) + "\r\n" + files::EncodeCellFormulas(t) + "\r\n";
    std::string block = "kept";
    files::EncodeTableLines(t, block);
    EXPECT_EQ(block, "kept" + expected) << t.RowCount << " x " << t.ColumnCount;
  }
  std::string block;
  files::EncodeTableLines(tables[0], block);
  EXPECT_EQ(block.substr(0, block.find("\r\n")), "0199012102010129");
  // A wide table is read in bands of rows: the cells still come row by row.
  const Table wide = Sized(40, 255, [](THyoData& c, int k) {
    c.CellText = std::to_string(k);
    c.BorderTop = static_cast<uint8_t>(k / 255 % 2);
  });
  std::string texts;
  for (int k = 0; k < 40 * 255; ++k) texts += (k ? "," : "") + std::to_string(k);
  EXPECT_EQ(files::EncodeCellTexts(wide), texts);
  std::string top;
  for (int r = 0; r < 40; ++r) top += r % 2 ? "019901990157" : "009900990057";
  EXPECT_EQ(files::EncodeCellField(2, wide), top);
  block.clear();
  files::EncodeTableLines(wide, block);
  EXPECT_NE(block.find("\r\n" + texts + "\r\n"), std::string::npos);
}

}  // namespace
