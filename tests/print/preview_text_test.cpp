// Paragraph texts and one-character elements on the print view: where the
// characters go at the preview scale, in which font and colour, and that
// drawing writes nothing into the store.
#include "preview_fixture.h"

#include "model/text_table.h"
#include "platform/sjis.h"

#include <sstream>

namespace {

using namespace previewtest;

struct Written {
  int x, y;
  std::string text;
};

class PreviewText : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    freedata::TextTable.At(1, 1).clear();
  }
  // Text element at (1000, 1000) with size word 1300: 78 preview pixels high.
  freedata::FreeDataElement& AddText(const std::string& text, int32_t word7, int32_t style = 0) {
    freedata::FreeDataElement& e = Add(51, 1000, 1000, 3000, 2000, kRed);
    e.Param1 = 1;
    e.Param2 = 96;
    e.Param3 = 1300;
    e.Param4 = word7;
    e.Param5 = style;
    freedata::TextTable.At(1, 1) = text;
    freedata::TextTable.Used(1, 1) = 1;
    return e;
  }
  std::vector<Written> Writes() {
    std::vector<Written> out;
    for (const gdi::RecordedCall& c : recorder_->Log().calls)
      if (c.name == "TextOut") {
        std::string t = c.text;
        if (t.size() >= 2 && t.front() == '"') t = t.substr(1, t.size() - 2);
        out.push_back({c.args[0], c.args[1], t});
      }
    return out;
  }
};

TEST_F(PreviewText, LayoutsAtThePreviewScale) {
  struct Case {
    const char* name;
    int32_t word7, widthIndex;
    std::string text;
    std::vector<std::string> expected;  // "x,y:text"
  };
  const std::vector<Case> cases = {
      // Half-width cells of H div 2 = 39; the next line Y0 + 78 (pitch 2 adds nothing).
      {"fixed pitch, two lines", 2, 0, "AB\r\nCD", {"100,100:A", "139,100:B", "100,178:C", "139,178:D"}},
      // Pitch 5 adds 150 sheet units (15 pixels) to the line step; character pitch 2 adds 6 pixels.
      {"line and character pitch", 5, 2, "AB\r\nC", {"100,100:A", "145,100:B", "100,193:C"}},
      {"proportional lines", 102, 0, "AB\r\nCD", {"100,100:AB", "100,178:CD"}},
      {"closing line break draws no empty line", 2, 0, "A\r\n", {"100,100:A"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    UseRecorder();
    AddText(k.text, k.word7).WidthIndex = static_cast<int8_t>(k.widthIndex);
    DrawAll();
    std::vector<std::string> got;
    for (const Written& w : Writes()) got.push_back(std::to_string(w.x) + "," + std::to_string(w.y) + ":" + w.text);
    EXPECT_EQ(got, k.expected);
    EXPECT_EQ(recorder_->GetFont().height, 78);
    EXPECT_EQ(recorder_->TextColor(), kRed);
  }
}

// The print view draws a size word as it stands: size 1 (word 70) is the
// smallest text there, as on the sheet.
TEST_F(PreviewText, TheSizeWordGivesTheHeightAsItStands) {
  for (const auto [word, height] : {std::pair{70, 4}, std::pair{99, 5}, std::pair{1300, 78}}) {
    SCOPED_TRACE(word);
    SetUp();
    UseRecorder();
    AddText("AB", 2).Param3 = word;
    DrawAll();
    ASSERT_EQ(Writes().size(), 2u);
    EXPECT_EQ(recorder_->GetFont().height, height);  // word x 600 div 10000 at 100 %
    EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Param3, word);
  }
}

// The width ratio (style word 7000: seven fourteenths) narrows only the
// full-width characters of the fixed-pitch layout; a proportional text
// writes every line in the font of its own width, the first as the later ones.
TEST_F(PreviewText, TheWidthRatioNarrowsFixedPitchFullWidthCharactersOnly) {
  struct Case {
    const char* name;
    int32_t word7;
    std::string text;
    std::vector<int> widths;  // the font's width at each write
  };
  const std::string full = "\x91\x53";  // a full-width character
  const std::vector<Case> cases = {
      {"proportional lines", 102, "AB\r\nCD\r\n" + full, {0, 0, 0}},
      // (78 x 7 div 14) div 2 = 19 for the full-width characters.
      {"fixed pitch", 2, full + "A\r\n" + full, {19, 0, 19}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    UseRecorder();
    AddText(k.text, k.word7, 7000);
    DrawAll();
    std::vector<int> widths;
    int width = -1;
    for (const gdi::RecordedCall& c : recorder_->Log().calls) {
      if (c.name == "Font") {  // "face" height width escapement weight ...
        std::istringstream fields(c.text.substr(c.text.rfind('"') + 1));
        int height = 0;
        fields >> height >> width;
      }
      if (c.name == "TextOut") widths.push_back(width);
    }
    EXPECT_EQ(widths, k.widths);
  }
}

TEST_F(PreviewText, AnUnderlinedTextUsesItsCommittedExtentAndWritesNothing) {
  // Decoration 3: a line at the stored bottom edge to the stored right edge.
  freedata::FreeDataElement& e = AddText("AB", 2, 3000000);
  const freedata::FreeDataElement before = e;
  DrawAll();
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1), before);
  EXPECT_EQ(Px(150, 200), kRed);  // y2 = 2000, from x 100 to x2 = 3000, in the element's pen
  EXPECT_EQ(Px(299, 200), kRed);
  EXPECT_EQ(Px(301, 200), kWhite);
}

TEST_F(PreviewText, OneCharacterInItsCell) {
  UseRecorder();
  freedata::FreeDataElement& e = Add(50, 1000, 1000, 1240, 1400);
  e.Param1 = 0;
  e.Param2 = 'K';
  e.Param5 = kGreen;
  e.Color = 96;
  sheets::View(7).ZoomDivisor = 40;  // whatever a sheet view left there
  DrawAll();
  EXPECT_EQ(sheets::View(7).ZoomDivisor, 40);
  const std::vector<Written> w = Writes();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].x, 100);
  EXPECT_EQ(w[0].y, 100);
  EXPECT_EQ(w[0].text, "K");
  EXPECT_EQ(recorder_->GetFont().height, 40);  // the cell's preview height
  EXPECT_EQ(recorder_->TextColor(), kGreen);
}

}  // namespace
