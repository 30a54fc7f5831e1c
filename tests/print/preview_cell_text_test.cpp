// Table cell texts on the print view in the text modes of lines, wrap,
// shrink and vertical writing: where each line or character is written,
// read from the calls the print view's canvas receives. The print view has
// rules of its own here, unlike the sheet windows: a number in standard
// alignment stands at the right, vertical alignment 9 spreads like 3, a
// line or column may fill its limit exactly, and control 10 breaks its
// columns at the text's line breaks.
#include "preview_fixture.h"

#include "platform/sjis.h"

namespace previewtest {
namespace {

struct Written {
  int x, y;
  std::string text;  // CP932
};

std::string Cp(const char* utf8) { return sjis::FromUtf8(utf8); }

class PreviewCellText : public PreviewTest {
 protected:
  // A one-cell table at the sheet origin holding `text`, column and row in
  // sheet units (one view pixel per ten units, so its text box is
  // L = T = 5, R = width / 10 - 5, B = height / 10 - 5), drawn on the
  // print view: what it writes where.
  std::vector<Written> Draw(int width, int height, const std::string& text, int control, int hAlign = 0,
                            int vAlign = 0, int angle = 0) {
    freedata::FreeDataStore.ElementCount[1] = 1;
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
    freedata::FreeDataElement& e = Add(3, 0, 0, width, height);
    e.Param1 = 100001;
    e.Param2 = 0;
    gdi::RecordingCanvas& rec = UseRecorder();
    DrawAll();
    std::vector<Written> out;
    for (const gdi::RecordedCall& call : rec.Log().calls)
      if (call.name == "TextOut" && call.args.size() >= 2 && call.text.size() >= 2)  // the text is logged quoted
        out.push_back({call.args[0], call.args[1], Cp(call.text.substr(1, call.text.size() - 2).c_str())});
    return out;
  }
  // Widths and heights in the font the cell's text was written in.
  int Width(const std::string& s) { return recorder_->TextWidth(s); }
  int Height(const std::string& s) { return recorder_->TextHeight(s); }
};

// Standard alignment: a number text stands against the right edge, every
// line of a line-break text and the last line of a wrapped or shrunk one.
TEST_F(PreviewCellText, StandardAlignmentPutsANumberAtTheRight) {
  struct Case {
    const char* name;
    int control;
    const char* text;
    int width;  // sheet units
  } cases[] = {
      {"lines", 1, "1234", 3000},
      {"wrapped", 2, "123456789012345678901234567890", 1500},
      {"shrunk", 3, "123456789012345678901234567890", 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Written> lines = Draw(c.width, 3000, c.text, c.control);
    ASSERT_FALSE(lines.empty());
    if (c.control == 2) {
      ASSERT_GT(lines.size(), 1u);
    }
    const int R = c.width / 10 - 5;
    for (size_t k = 0; k < lines.size(); ++k) {
      const bool last = k + 1 == lines.size();
      EXPECT_EQ(lines[k].x, last ? R - Width(lines[k].text) : 5) << k;
    }
  }
}

// Vertical alignment 9 spreads like 3: the first line at the top, the last
// one ending on the bottom, and so the characters of a vertical column.
TEST_F(PreviewCellText, VerticalAlignmentNineSpreadsTheLines) {
  const std::vector<Written> lines = Draw(3000, 3000, "A\r\nB", 1, 0, 9);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].y, 5);
  EXPECT_EQ(lines[1].y, 295 - Height("A\r\nB"));
  const std::vector<Written> chars = Draw(3000, 3000, Cp("機械"), 11, 0, 9);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].y, 5);
  EXPECT_EQ(chars[1].y, 295 - Height(Cp("機")));
}

// A wrapped line may be as wide as the merged width less the gaps, not two
// pixels more; a vertical column as high as the cell less the gaps, not
// one character less.
TEST_F(PreviewCellText, LinesAndColumnsFillTheirLimitsExactly) {
  const std::string text = "ABCDEFGH";
  Draw(3000, 1000, text, 1);  // measured in the cell's font
  const int w = Width(text);
  EXPECT_EQ(Draw((w - 1) * 10 + 100, 1000, text, 2, 4).size(), 2u) << "a line one pixel wider than the box";
  EXPECT_EQ(Draw(w * 10 + 100, 1000, text, 2, 4).size(), 1u) << "a line as wide as the box";
  // Alignment 9 keeps back the width of two blanks taken through the print
  // ratio and the view's factor: a tenth of it here.
  const int margin = Width("  ") / 10;
  EXPECT_EQ(Draw((w + margin) * 10 + 100, 1000, text, 2, 9).size(), 1u)
      << "a spaced line as wide as the box less the margin";

  Draw(3000, 3000, Cp("機"), 11);
  const int h = Height(Cp("機"));
  // Two characters' height exactly: columns of two.
  const std::vector<Written> chars = Draw(3000, 2 * h * 10 + 100, Cp("機機機"), 12, 4, 2);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].x, chars[1].x);
  EXPECT_NE(chars[1].x, chars[2].x);
  EXPECT_EQ(chars[1].y, 5 + h);
}

// A turned text of lines takes the view's font height from the cell's size
// in one step: 4 points at ratio 100 and factor 10,000 give 17 pixels.
TEST_F(PreviewCellText, TurnedLinesTakeTheViewsFontHeight) {
  ASSERT_EQ(Draw(3000, 3000, "AB\r\nCD", 1, 0, 0, 30).size(), 2u);
  EXPECT_EQ(recorder_->GetFont().escapement, 300);
  EXPECT_EQ(recorder_->GetFont().height, 17);
}

// Control 10 writes a column for each line of the text, the first line
// rightmost, as 11 does.
TEST_F(PreviewCellText, VerticalControlTenBreaksColumnsAtLineBreaks) {
  const std::vector<Written> chars = Draw(3000, 3000, Cp("機\r\n械"), 10, 4, 2);
  ASSERT_EQ(chars.size(), 2u);
  const int w = Width(Cp("機"));
  EXPECT_EQ(chars[0].text, Cp("機"));
  EXPECT_EQ(chars[0].x, 5 + w);
  EXPECT_EQ(chars[1].x, 5);
  EXPECT_EQ(chars[0].y, 5);
  EXPECT_EQ(chars[1].y, 5);
}

}  // namespace
}  // namespace previewtest
