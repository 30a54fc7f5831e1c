// Cell texts: where lines go, what the drawing leaves in the cell.
#include "table_fixture.h"

#include "platform/sjis.h"
#include "tables/cell_text_support.h"
#include "tables/table_cells.h"

namespace {

using namespace tabletest;

// One logged text call. y is the top of the text, so the checks against a bottom edge subtract the
// text height.
struct Written {
  int x, y;
  std::string text;
};
// Keeps the order of drawing, which the tests rely on when they index lines from first to last.
std::vector<Written> TextsOf(const gdi::CallLog& log) {
  std::vector<Written> out;
  for (const gdi::RecordedCall& c : log.calls)
    if (c.name == "TextOut") {
      std::string t = c.text;  // the log quotes the text
      // The size check keeps a lone quote from counting as both the opening and the closing one.
      if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
      out.push_back({c.args[0], c.args[1], t});
    }
  return out;
}

// One cell 2000 x 1000 units at (0, 0), zoom 10: text rectangle 5..195, 5..95.
class CellText : public TableTest {
 protected:
  // Fields changed through the returned reference count in the next Draw(), so a test can alter
  // one and draw again without rebuilding the table.
  tables::THyoData& Cell(const std::string& text) {
    tables::Table& t = MakeTable(1, 1, 2000, 1000, 0, 0);
    tables::THyoData& c = t.Cell(0, 0);
    c.FontSize = 11;
    c.FontCode = 96;
    c.CellText = text;
    UseRecorder();
    tables::ResetTextCaches();
    return c;
  }
  std::vector<Written> Draw() {
    // Without this, a second Draw() in a test would return the first one's texts as well.
    recorder_->Clear();
    tables::DrawTableCellTexts(1, kElement, kTable, 0, 0, 0);
    return TextsOf(recorder_->Log());
  }
};

TEST_F(CellText, StandardLineDoesNotChangeTheStoredText) {
  tables::THyoData& c = Cell("ab\r\ncd");
  const auto w = Draw();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].text, "abcd");
  EXPECT_EQ(c.CellText, "ab\r\ncd");
  EXPECT_EQ(w[0].x, 5);  // standard alignment of a text: left
}

TEST_F(CellText, GapsComeFromTheDrawnTablesWordSix) {
  // Thousands digit beside the text, ten-thousands digit above and below:
  // 1 narrow (20), 2 wide (100), else 50; the dialog's last choice does not
  // reach a table that chose otherwise.
  tables::CellTextGapX = tables::CellTextGapY = 20;
  // Each row is Param3, the expected left x and the expected bottom edge, in pixels. For 12100 the
  // thousands digit 2 gives 100 units, so x = 10, and the ten-thousands digit 1 gives 20 units, so
  // the bottom is 100 - 2 = 98.
  const int cases[][3] = {{0, 5, 95}, {1000, 2, 95}, {2000, 10, 95}, {10000, 5, 98}, {20010, 5, 90}, {12100, 10, 98}};
  for (const auto& k : cases) {
    Cell("abc");
    Element().Param3 = k[0];
    const auto w = Draw();
    ASSERT_EQ(w.size(), 1u) << k[0];
    EXPECT_EQ(w[0].x, k[1]) << k[0];
    EXPECT_EQ(w[0].y, k[2] - recorder_->TextHeight("abc")) << k[0];
    EXPECT_EQ(Element().Param3, k[0]);
  }
  // A negative word falls back to the standard gap; its digit 2 is not read as wide.
  EXPECT_EQ(tables::TableTextGaps(-2000).x, 50);
}

TEST_F(CellText, NumberFormatAndStandardAlignment) {
  struct Case {
    const char* text;
    int decimals;
    const char* shown;
  } cases[] = {{"3", 2, "3.00"}, {"3.14159", 2, "3.14"}, {"abc", 2, "abc.00"}, {"3.99", 0, "3"}};
  for (const Case& k : cases) {
    tables::THyoData& c = Cell(k.text);
    c.DisplayFormat = 1;
    c.Decimals = static_cast<uint8_t>(k.decimals);
    const auto w = Draw();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].text, k.shown);
  }
  tables::THyoData& c = Cell("123.5");
  const int x = Draw()[0].x;
  EXPECT_EQ(x, 195 - recorder_->TextWidth("123.5"));  // a number goes right
  c.DisplayFormat = 2;
  EXPECT_EQ(Draw()[0].x, 5);  // shown as text: left
}

TEST_F(CellText, LineBreakControlStacksLinesOnTheBottom) {
  tables::THyoData& c = Cell("a\r\nb\r\nc\r\n");
  c.TextControl = 1;
  const auto w = Draw();
  ASSERT_EQ(w.size(), 3u);  // the final break adds no line
  // The height of the whole stored text serves as the pitch of one line; the breaks in it add
  // nothing.
  const int H = recorder_->TextHeight(c.CellText);
  EXPECT_EQ(w[2].y, 95 - H);
  EXPECT_EQ(w[0].y, 95 - 3 * H);
  c.VAlign = 2;
  EXPECT_EQ(Draw()[1].y, 5 + H);
}

TEST_F(CellText, ImportedTextOfManyLinesIsCappedAtOneHundred) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += "x\r\n";
  tables::THyoData& c = Cell(text);
  c.TextControl = 1;
  EXPECT_EQ(Draw().size(), 100u);
  EXPECT_EQ(tables::SplitAtLineBreaks(text).size(), 100u);
}

TEST_F(CellText, WrapLeavesAllButTheLastLineAtTheLeft) {
  tables::THyoData& c = Cell("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
  c.TextControl = 2;
  c.HAlign = 1;
  const auto w = Draw();
  ASSERT_GE(w.size(), 2u);
  std::string joined;
  for (const auto& l : w) joined += l.text;
  // Wrapping may neither drop nor repeat a character, so the lines joined give back the stored
  // text.
  EXPECT_EQ(joined, c.CellText);
  for (size_t i = 0; i + 1 < w.size(); ++i) EXPECT_EQ(w[i].x, 5);
  EXPECT_GT(w.back().x, 5);
}

TEST_F(CellText, WrapRuleNeverSplitsADoubleByteCharacter) {
  const std::string s = sjis::FromUtf8("機械電気");
  // The measure counts bytes, two per character here. With a limit of 3 a second character would
  // need 4, so each line holds one character and leaves a byte unused.
  const auto lines = tables::WrapText(s, 3, false, [](std::string_view v) { return static_cast<int>(v.size()); });
  EXPECT_EQ(lines, (std::vector<std::string>{sjis::FromUtf8("機"), sjis::FromUtf8("械"), sjis::FromUtf8("電"),
                                             sjis::FromUtf8("気")}));
}

TEST_F(CellText, VerticalWritingPutsTheFirstLineOnTheRight) {
  tables::THyoData& c = Cell("ab\r\ncd");
  c.TextControl = 11;
  c.HAlign = 4;
  c.VAlign = 2;
  const auto w = Draw();
  // One call per character, column by column: a, b, c, d. Hence w[2] is the top of the second
  // column.
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0].text, "a");
  EXPECT_GT(w[0].x, w[2].x);   // "ab" right of "cd"
  EXPECT_EQ(w[0].x, w[1].x);   // one column
  EXPECT_GT(w[1].y, w[0].y);   // b below a
  EXPECT_EQ(w[2].x, 5);
}

TEST_F(CellText, ZoomedFarOutDrawsNoText) {
  Cell("abc");
  SetView(400, 400, 300);  // 11 * 32 div 400 = 0 points
  EXPECT_TRUE(Draw().empty());
}

TEST_F(CellText, MergedAreaCentresOverAllItsColumns) {
  tables::Table& t = MakeTable(1, 3, 1000, 1000, 0, 0);
  // The shared key joins the three cells. They span 300 pixels, and the gaps of 5 leave 5..295 for
  // centring the first cell's text.
  for (int k = 0; k < 3; ++k) t.Cell(k, 0).MergeKey = 2;
  t.Cell(0, 0).CellText = "abc";
  t.Cell(0, 0).FontSize = 11;
  t.Cell(0, 0).HAlign = 1;
  UseRecorder();
  tables::ResetTextCaches();
  tables::DrawTableCellTexts(1, kElement, kTable, 0, 0, 0);
  const auto w = TextsOf(recorder_->Log());
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].x, (5 + 295 - recorder_->TextWidth("abc")) / 2);
}

}  // namespace
