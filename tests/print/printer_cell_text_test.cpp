// Table cell texts on the printer: where each line or character is written,
// read from the calls the printer canvas receives. The printed page lays
// out cell texts by its own rules, unlike the sheet windows: a number in
// standard alignment stands at the right whatever its display format, a
// wrapped line may fill the box exactly, vertical alignment 9 spreads like
// 3, control 10 breaks its columns at the text's line breaks, and a turned
// text takes its font height from the size at the printer's resolution.
#include "print_fixture.h"

#include "model/table_model.h"
#include "platform/recording_canvas.h"
#include "platform/sjis.h"
#include "tables/target_primitives.h"

#include <string>
#include <vector>

namespace printtest {
namespace {

struct Written {
  int x, y;
  std::string text;  // CP932
};

std::string Cp(const char* utf8) { return sjis::FromUtf8(utf8); }

class PrinterCellText : public PrintTest {
 protected:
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
  // A one-cell table at the sheet origin holding `text`, column and row in
  // sheet units (one printer pixel per ten units, so its text box is
  // L = T = 5, R = width / 10 - 5, B = height / 10 - 5), printed: what it
  // writes where.
  std::vector<Written> Draw(int width, int height, const std::string& text, int control, int hAlign = 0,
                            int vAlign = 0, int angle = 0, int displayFormat = 0) {
    tables::Table& t = tables::TableModel.Ensure(0);
    t.Resize(1, 1);
    t.ColumnEdges = {0, width};
    t.RowEdges = {0, height};
    tables::THyoData& c = t.Cell(0, 0);
    c = tables::THyoData{};
    c.FontSize = 8;
    c.FontCode = 96;
    c.CellText = text;
    c.TextControl = static_cast<uint8_t>(control);
    c.HAlign = static_cast<uint8_t>(hAlign);
    c.VAlign = static_cast<uint8_t>(vAlign);
    c.TextAngle = static_cast<int8_t>(angle);
    c.DisplayFormat = static_cast<uint8_t>(displayFormat);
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
    std::vector<Written> out;
    for (const gdi::RecordedCall& call : recorder_->Log().calls)
      if (call.name == "TextOut" && call.args.size() >= 2 && call.text.size() >= 2)  // the text is logged quoted
        out.push_back({call.args[0], call.args[1], Cp(call.text.substr(1, call.text.size() - 2).c_str())});
    return out;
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

// A wrapped line may be as wide as the merged width less the margins, not
// two pixels more; a vertical column as high as the cell less the margins.
TEST_F(PrinterCellText, LinesAndColumnsFillTheirLimitsExactly) {
  const std::string text = "ABCDEFGH";
  Draw(3000, 1000, text, 0);
  const int w = Width(text);
  EXPECT_EQ(Draw((w + 1) * 10 + 100, 1000, text, 2, 4).size(), 1u) << "a line narrower than the box";
  EXPECT_EQ(Draw(w * 10 + 100, 1000, text, 2, 4).size(), 1u) << "a line as wide as the box";
  EXPECT_EQ(Draw((w - 1) * 10 + 100, 1000, text, 2, 4).size(), 2u) << "a line one pixel wider than the box";
  EXPECT_EQ(Draw((w - 2) * 10 + 100, 1000, text, 2, 4).size(), 2u) << "a line two pixels wider than the box";
  // Alignment 9 keeps back the width of two blanks taken through the print
  // ratio and the printer's factor: a tenth of it here.
  const int margin = Width("  ") / 10;
  EXPECT_EQ(Draw((w + margin) * 10 + 100, 1000, text, 2, 9).size(), 1u)
      << "a spaced line as wide as the box less the margin";

  Draw(3000, 3000, Cp("機"), 11);
  const int h = Height(Cp("機"));
  const std::vector<Written> chars = Draw(3000, 2 * h * 10 + 100, Cp("機機機"), 12, 4, 2);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].x, chars[1].x);
  EXPECT_NE(chars[1].x, chars[2].x);
  EXPECT_EQ(chars[1].y, 5 + h);
}

// Control 10 writes a column for each line of the text, the first line
// rightmost, as 11 does.
TEST_F(PrinterCellText, VerticalControlTenBreaksColumnsAtLineBreaks) {
  const std::vector<Written> chars = Draw(3000, 3000, Cp("機\r\n械"), 10, 4, 2);
  ASSERT_EQ(chars.size(), 2u);
  const int w = Width(Cp("機"));
  EXPECT_EQ(chars[0].text, Cp("機"));
  EXPECT_EQ(chars[0].x, 5 + w);
  EXPECT_EQ(chars[1].x, 5);
  EXPECT_EQ(chars[0].y, 5);
  EXPECT_EQ(chars[1].y, 5);
}

// A turned text's font is as high as the size at the print ratio and the
// printer's resolution: 8 points at 100 % and 600 dpi are 66 pixels.
TEST_F(PrinterCellText, TurnedLinesTakeTheFontHeightOfThePrinter) {
  printrender::PrintPens.PrinterDpi = 600;
  ASSERT_EQ(Draw(3000, 3000, "AB\r\nCD", 1, 0, 0, 30).size(), 2u);
  EXPECT_EQ(recorder_->GetFont().escapement, 300);
  EXPECT_EQ(recorder_->GetFont().height, 100 * 8 * 600 / 100 / 72);
}

}  // namespace
}  // namespace printtest
