// Table cell texts on the printer: where each line or character is written,
// read from the calls the printer canvas receives. The printed page lays
// out cell texts by its own rules, unlike the sheet windows: a number in
// standard alignment stands at the right whatever its display format, a
// wrapped line may fill the box exactly, vertical alignment 9 spreads like
// 3, control 10 breaks its columns at the text's line breaks, and a turned
// text takes its font height from the size at the printer's resolution.
#include "page_cell_text_checks.h"
#include "print_fixture.h"

#include "model/table_model.h"
#include "platform/recording_canvas.h"
#include "tables/target_primitives.h"

#include <string>
#include <vector>

namespace printtest {
namespace {

using pagetext::Cp;
using pagetext::Written;

class PrinterCellText : public PrintTest {
 public:
  void SetUp() override {
    PrintTest::SetUp();
    tables::TableModel = tables::TableArrays{};
    tables::Caches = tables::TargetCaches{};
    sheets::Doc(1).PrintRatio = 100;
  }
  void TearDown() override {
    parts::TargetCanvases.Printer = nullptr;
    PrintTest::TearDown();
  }
  // A one-cell table at the sheet origin holding `text` (one printer pixel
  // per ten units, so its text box is L = T = 5, R = width / 10 - 5,
  // B = height / 10 - 5), printed: what it writes where.
  std::vector<Written> Draw(int width, int height, const std::string& text, int control, int hAlign = 0,
                            int vAlign = 0, int angle = 0, int displayFormat = 0) {
    pagetext::OneCellTable(width, height, text, control, hAlign, vAlign, angle).DisplayFormat =
        static_cast<uint8_t>(displayFormat);
    freedata::FreeDataElement& e = Put(1, 3);
    e.X1 = e.Y1 = 0;
    e.X2 = width;
    e.Y2 = height;
    e.Param1 = 100001;
    e.Param2 = 0;
    tables::Caches = tables::TargetCaches{};
    recorder_ = std::make_unique<gdi::RecordingCanvas>(400, 300);
    parts::TargetCanvases.Printer = recorder_.get();
    printrender::BeginPrinterPage(1);
    Print(1);
    return pagetext::TextOuts(recorder_->Log());
  }
  int Width(const std::string& s) { return recorder_->TextWidth(s); }
  int Height(const std::string& s) { return recorder_->TextHeight(s); }

  std::unique_ptr<gdi::RecordingCanvas> recorder_;
};

// Standard alignment puts a number at the right: a number shown as a date
// or other format too, and the last line of a wrapped number.
TEST_F(PrinterCellText, StandardAlignmentPutsANumberAtTheRight) {
  const std::vector<Written> one = Draw(3000, 1000, "1234", 0, 0, 0, 0, 2);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].x, 295 - Width("1234"));
  const std::vector<Written> lines = Draw(1500, 3000, "123456789012345678901234567890", 2);
  ASSERT_GT(lines.size(), 1u);
  for (size_t k = 0; k < lines.size(); ++k) {
    const bool last = k + 1 == lines.size();
    EXPECT_EQ(lines[k].x, last ? 145 - Width(lines[k].text) : 5) << k;
  }
}

// Vertical alignment 9 spreads like 3: the first line at the top, the last
// one ending on the bottom, and so the characters of a vertical column.
TEST_F(PrinterCellText, VerticalAlignmentNineSpreadsTheLines) {
  const std::string text = "ABCDEFGHABCDEFGH";
  Draw(3000, 1000, text, 0);
  const int half = Width("ABCDEFGH");
  const std::vector<Written> lines = Draw((half + 10) * 10, 2000, text, 2, 4, 9);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].y, 5);
  EXPECT_EQ(lines[1].y, 195 - Height(text));
  const std::vector<Written> chars = Draw(3000, 3000, Cp("機械"), 11, 0, 9);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].y, 5);
  EXPECT_EQ(chars[1].y, 295 - Height(Cp("機")));
}

// A wrapped line may fill the merged width less the margins exactly, not
// two pixels more; a vertical column the cell's height less the margins.
TEST_F(PrinterCellText, LinesAndColumnsFillTheirLimitsExactly) { pagetext::CheckLinesAndColumnsFillTheirLimits(*this); }

TEST_F(PrinterCellText, VerticalControlTenBreaksColumnsAtLineBreaks) {
  pagetext::CheckControlTenBreaksColumnsAtLineBreaks(*this);
}

// A turned text's font is as high as the size at the print ratio and the
// printer's resolution: 4 points at 100 % and 600 dpi are 33 pixels.
TEST_F(PrinterCellText, TurnedLinesTakeTheFontHeightOfThePrinter) {
  printrender::PrintPens.PrinterDpi = 600;
  ASSERT_EQ(Draw(3000, 3000, "AB\r\nCD", 1, 0, 0, 30).size(), 2u);
  EXPECT_EQ(recorder_->GetFont().escapement, 300);
  EXPECT_EQ(recorder_->GetFont().height, 100 * 4 * 600 / 100 / 72);
}

}  // namespace
}  // namespace printtest
