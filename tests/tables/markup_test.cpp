// Marked runs: reading the codes, splitting a line, drawing the run.
#include "table_fixture.h"

#include "model/free_mode_state.h"
#include "platform/sjis.h"
#include "tables/cell_text_support.h"
#include "tables/markup.h"

namespace {

using namespace tabletest;

TEST(Markup, CodesAndNumbers) {
  struct Case {
    const char* codes;
    int color, size;
    bool raised, lowered;
  } cases[] = {{"C12", 12, 99, false, false}, {"C1S5", 1, 5, false, false}, {"S100", 99, 10, false, false},
               {"c2", 2, 99, false, false},   {"C99S99", 99, 99, false, false}, {"C-1S-5", 99, 99, false, false},
               {"UL", 99, 99, true, true},    {"CS", 99, 99, false, false},    {"xyz", 99, 99, false, false}};
  for (const Case& k : cases) {
    const tables::MarkupCodes m = tables::ReadMarkupCodes(k.codes);
    EXPECT_EQ(m.color, k.color) << k.codes;
    EXPECT_EQ(m.size, k.size) << k.codes;
    EXPECT_EQ(m.raised, k.raised) << k.codes;
    EXPECT_EQ(m.lowered, k.lowered) << k.codes;
  }
  EXPECT_EQ(tables::MarkupColor(2), 0x0000FF);  // basic colour 2, red
  EXPECT_EQ(tables::MarkupColor(99), -1);
  EXPECT_EQ(tables::MarkupColor(-3), -1);
  tables::TextPenColors[0] = 5;
  EXPECT_EQ(tables::MarkupColor(16), 5);
}

TEST(Markup, SplitUsesTheFirstAndTheLastTwoCarets) {
  const tables::MarkupParts p = tables::SplitMarkupText("ab^U^cd^ef^gh");
  EXPECT_EQ(p.withoutRun, "abgh");
  EXPECT_EQ(p.run, "ef");
  EXPECT_EQ(p.plain, "abefgh");
  const tables::MarkupParts none = tables::SplitMarkupText(sjis::FromUtf8("タタ"));
  EXPECT_EQ(none.plain, sjis::FromUtf8("タタ"));
  EXPECT_TRUE(none.run.empty());
}

class MarkupDraw : public TableTest {
 protected:
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& c : recorder_->Log().calls)
      if (c.name == "TextOut") out.push_back(std::to_string(c.args[0]) + "," + std::to_string(c.args[1]) + " " + c.text);
    return out;
  }
};

TEST_F(MarkupDraw, RaisedRunAndColourAndOddCarets) {
  UseRecorder();
  gdi::Font f;
  f.height = -24;
  recorder_->SetFont(f);
  const std::string cable = "CVT8^U^" + sjis::FromUtf8("□") + "^";
  const int wP = recorder_->TextWidth("CVT8");
  tables::DrawMarkupTextRun(1, 1, 10, 20, 0, cable);
  const auto t = Texts();
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[0], "10,20 \"CVT8\"");
  EXPECT_EQ(t[1].substr(0, t[1].find(' ')), std::to_string(10 + wP) + ",20");  // top on the line's top
  EXPECT_EQ(recorder_->GetFont().height, -24);                                 // font put back

  // A colour run is written in red, the rest in the line's colour.
  recorder_->Clear();
  recorder_->SetTextColor(0);
  tables::DrawMarkupTextRun(1, 1, 0, 0, 0, "a^C2^b^c");
  EXPECT_EQ(recorder_->TextColor(), 0u);
  // One caret: written without it; other targets draw nothing at all.
  recorder_->Clear();
  tables::DrawMarkupTextRun(1, 1, 0, 0, 0, "ab^cd");
  const auto one = Texts();
  ASSERT_EQ(one.size(), 2u);
  EXPECT_NE(one[0].find("\"ab\""), std::string::npos);
  EXPECT_NE(one[1].find("\"cd\""), std::string::npos);
  recorder_->Clear();
  tables::DrawMarkupTextRun(9, 1, 0, 0, 0, "ab^cd");
  tables::DrawMarkupTextRun(1, 1, 0, 0, 2, "ab^cd");
  EXPECT_TRUE(Texts().empty());
}

// The font and colour in force at each text written.
struct Written {
  std::string text, font, color;
};
std::vector<Written> WrittenWith(const gdi::RecordingCanvas& r) {
  std::vector<Written> out;
  std::string font, color;
  for (const auto& c : r.Log().calls) {
    if (c.name == "Font") font = c.text;
    if (c.name == "TextColor") color = c.text;
    if (c.name == "TextOut") out.push_back({c.text, font, color});
  }
  return out;
}
int FontHeight(const std::string& font) { return std::stoi(font.substr(font.rfind('"') + 2)); }

// A turned run's size is the cell height of its line's turned font (11
// points at zoom 10: 35 points, 48 high), never the taller em height.
TEST_F(MarkupDraw, ATurnedRunIsSizedAsItsLinesCellHeight) {
  UseRecorder();
  gdi::Font f;
  f.height = 20;
  f.escapement = 300;
  recorder_->SetFont(f);
  tables::DrawMarkupTextRun(1, 1, 10, 100, 1, "a^S11^b^c");
  const auto w = WrittenWith(*recorder_);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1].text, "\"b\"");
  EXPECT_EQ(FontHeight(w[0].font), 20);
  EXPECT_EQ(FontHeight(w[1].font), 11 * 32 / 10 * 100 / 72);
  EXPECT_EQ(FontHeight(w[2].font), 20);
  // Horizontal: the em height of the same size.
  recorder_->Clear();
  f.escapement = 0;
  f.height = -20;
  recorder_->SetFont(f);
  tables::DrawMarkupTextRun(1, 1, 10, 100, 0, "a^S11^b^c");
  EXPECT_EQ(FontHeight(WrittenWith(*recorder_)[1].font), -(11 * 32 / 10 * 96 / 72));
}

// While an element is edited or dragged a run keeps its line's colour on
// the screen, level or turned.
TEST_F(MarkupDraw, ARunKeepsTheLinesColourWhileAnElementIsEdited) {
  UseRecorder();
  for (bool editing : {false, true})
    for (int d : {0, 1}) {
      recorder_->Clear();
      recorder_->SetTextColor(0x123456);
      freeinput::Free.ElementEdit = editing;
      tables::DrawMarkupTextRun(1, 1, 10, 100, d, "a^C2^b^c");
      freeinput::Free.ElementEdit = false;
      const auto w = WrittenWith(*recorder_);
      ASSERT_EQ(w.size(), 3u);
      EXPECT_EQ(w[0].color, w[2].color);
      EXPECT_EQ(w[1].color == w[0].color, editing) << "direction " << d;
    }
}

TEST_F(MarkupDraw, RunColourReachesThePixels) {
  gdi::Font f;
  f.height = -40;
  image_->SetFont(f);
  image_->SetBkMode(gdi::BkMode::Transparent);
  tables::DrawMarkupTextRun(1, 1, 0, 0, 0, "^C2^MMMM^");
  bool red = false, black = false;
  for (int x = 0; x < 120; ++x)
    for (int y = 0; y < 50; ++y) {
      red = red || Px(x, y) == kRed;
      black = black || Px(x, y) == kBlack;
    }
  EXPECT_TRUE(red);
  EXPECT_FALSE(black);
  EXPECT_EQ(image_->TextColor(), 0u);
}

}  // namespace
