// Table cell texts on the print view in the text modes of lines, wrap,
// shrink and vertical writing: where each line or character is written,
// read from the calls the print view's canvas receives. The print view has
// rules of its own here, unlike the sheet windows: a number in standard
// alignment stands at the right, vertical alignment 9 spreads like 3, a
// line or column may fill its limit exactly, and control 10 breaks its
// columns at the text's line breaks.
#include "page_cell_text_checks.h"
#include "preview_fixture.h"

namespace previewtest {
namespace {

using pagetext::Cp;
using pagetext::Written;

class PreviewCellText : public PreviewTest {
 public:
  // A one-cell table at the sheet origin holding `text`, column and row in
  // sheet units (one view pixel per ten units, so its text box is
  // L = T = 5, R = width / 10 - 5, B = height / 10 - 5), drawn on the
  // print view: what it writes where.
  std::vector<Written> Draw(int width, int height, const std::string& text, int control, int hAlign = 0,
                            int vAlign = 0, int angle = 0) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    pagetext::OneCellTable(width, height, text, control, hAlign, vAlign, angle);
    freedata::FreeDataElement& e = Add(3, 0, 0, width, height);
    e.Param1 = 100001;
    e.Param2 = 0;
    gdi::RecordingCanvas& rec = UseRecorder();
    DrawAll();
    return pagetext::TextOuts(rec.Log());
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

// A wrapped line may fill the merged width less the gaps exactly, not two
// pixels more; a vertical column the cell's height less the gaps.
TEST_F(PreviewCellText, LinesAndColumnsFillTheirLimitsExactly) { pagetext::CheckLinesAndColumnsFillTheirLimits(*this); }

// A turned text of lines takes the view's font height from the cell's size
// in one step: 4 points at ratio 100 and factor 10,000 give 17 pixels.
TEST_F(PreviewCellText, TurnedLinesTakeTheViewsFontHeight) {
  ASSERT_EQ(Draw(3000, 3000, "AB\r\nCD", 1, 0, 0, 30).size(), 2u);
  EXPECT_EQ(recorder_->GetFont().escapement, 300);
  EXPECT_EQ(recorder_->GetFont().height, 17);
}

TEST_F(PreviewCellText, VerticalControlTenBreaksColumnsAtLineBreaks) {
  pagetext::CheckControlTenBreaksColumnsAtLineBreaks(*this);
}

}  // namespace
}  // namespace previewtest
