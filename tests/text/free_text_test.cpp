// Paragraph text layout and drawing, by the calls they make on a recording
// canvas, and the measured rectangle.
#include "text_fixture.h"

#include "parts/target_pens.h"
#include "model/font_codes.h"
#include "text/text_hooks.h"

namespace texttest {
namespace {

using text::FreeText;

// Size word 220 draws 13 pixels high at zoom divisor 10; origin (1000, 2000) is pixel (100, 200).
constexpr int kSize13 = 220;
constexpr int kU = 100, kV = 200;

// The tests share the base fixture's helpers: AddText stores one element's text, position and
// packed words, and Draw draws it and returns the characters or runs written, with their position,
// font and colour. Positions are in sheet units, ten to a pixel at zoom divisor 10.
class FreeTextTest : public TextTest {};

// The style word is packed: the last digit 1 turns on vertical writing, the thousands hold the
// width ratio and the millions choose a rule line. The step depends on both neighbours, not on one
// width per character: after "a" it is 6 before "b" but 7 before a full-width character.
TEST_F(FreeTextTest, FixedPitchStepsByCharacterClassAndRatio) {
  struct Case {
    const char* text;
    int style;
    int secondX;
  } cases[] = {
      {"ab", 0, kU + 6},        {"漢字", 0, kU + 13}, {"a漢", 0, kU + 7},
      {"漢a", 0, kU + 12},      {"漢字", 28000, kU + 26},
  };
  // In the last case ratio 28 doubles the full-width step: 13 x 28 div 14 = 26.
  for (const Case& c : cases) {
    AddText(S(c.text), 1000, 2000, kSize13, 3, c.style);
    const std::vector<Written> w = Draw();
    ASSERT_EQ(w.size(), 2u) << c.text;
    EXPECT_EQ(w[0].x, kU) << c.text;
    EXPECT_EQ(w[1].x, c.secondX) << c.text;
    EXPECT_EQ(w[1].y, kV) << c.text;
  }
  // With ratio 28 the full-width font is 13 pixels wide; half-width characters never take the ratio.
  AddText(S("漢a"), 1000, 2000, kSize13, 3, 28000);
  const std::vector<Written> w = Draw();
  // The recorded font reads as quoted face, height, width, angle in tenths of a degree, then
  // weight, so these patterns pin several fields at once.
  EXPECT_NE(w[0].font.find("\" 13 13 0 400"), std::string::npos) << w[0].font;
  EXPECT_NE(w[1].font.find("\" 13 0 0 400"), std::string::npos) << w[1].font;
}

// The three cases fit a line step of the text height plus 50 x (lp - 2) units. With height 132, lp
// 3 gives 182 or 18 pixels, lp 0 gives 32 or 3 pixels, so lines overlap, and lp 10 gives 532 or 53
// pixels.
TEST_F(FreeTextTest, LinePitchPlacesLaterLines) {
  for (auto [lp, dy] : {std::pair{3, 18}, {0, 3}, {10, 53}}) {
    AddText(S("a\r\nb\r\nc"), 1000, 2000, kSize13, lp);
    const std::vector<Written> w = Draw();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[1].y - w[0].y, dy) << lp;
    EXPECT_EQ(w[2].y - w[0].y, 2 * dy) << lp;
    EXPECT_EQ(w[1].x, kU) << "each line starts at the origin";
  }
}

TEST_F(FreeTextTest, VerticalColumnsAndTurnedCharacters) {
  // In vertical writing the origin is the top right of the first column, so an upright character
  // starts one height to its left.
  AddText(S("あい\r\nう"), 1000, 2000, kSize13, 3, 1);
  std::vector<Written> w = Draw();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].x, kU - 13);
  EXPECT_EQ(w[0].y, kV);
  EXPECT_EQ(w[1].x, kU - 13);
  EXPECT_EQ(w[1].y, kV + 13);
  // The second column lies 28 pixels left of the first, while horizontal lines at the same lp step
  // by 18; the two writings do not share a line step.
  EXPECT_EQ(w[2].x, kU - 41);
  EXPECT_EQ(w[2].y, kV);

  // A turned character extends left from its start point, so it is placed at the column's right
  // edge. The half-turned one also extends upwards: starting at 39 pixels down, it fills the third
  // cell, 26 to 39.
  AddText(S("「あ。"), 1000, 2000, kSize13, 3, 1);
  w = Draw();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].x, kU);  // set A from the column's right, a quarter turn
  EXPECT_NE(w[0].font.find(" 2700 "), std::string::npos) << w[0].font;
  EXPECT_EQ(w[1].x, kU - 13);
  EXPECT_EQ(w[1].y, kV + 13);
  EXPECT_EQ(w[2].x, kU);  // set B a half turn, one step lower
  EXPECT_EQ(w[2].y, kV + 13 * 3);
  EXPECT_NE(w[2].font.find(" 1800 "), std::string::npos) << w[2].font;
}

TEST_F(FreeTextTest, ColourMarksChooseBasicColoursPensOrBlack) {
  // Mark 16 takes the first entry of this pen table; C99 has no colour and falls back to black.
  app::Environment.ExMPEN[0] = 0x123456;
  struct Case {
    const char* tag;
    std::string colour;
  } cases[] = {{"C2", "0x0000FF"}, {"c2", "0x0000FF"}, {"C16", "0x123456"}, {"C99", "0x000000"}};
  for (const Case& c : cases) {
    // The element's own colour differs from every expected mark colour, so the runs before and
    // after the mark show whether the colour is restored.
    AddText(S("a^") + c.tag + S("^b^c"), 1000, 2000, kSize13, 3, 0).Color = 0x00FF00;
    const std::vector<Written> w = Draw();
    ASSERT_EQ(w.size(), 3u) << c.tag;
    EXPECT_EQ(w[0].colour, "0x00FF00") << c.tag;
    EXPECT_EQ(w[1].text, "b");
    EXPECT_EQ(w[1].colour, c.colour) << c.tag;
    EXPECT_EQ(w[2].colour, "0x00FF00") << "the run ends at its caret";
  }
}

TEST_F(FreeTextTest, SizeMarkRunsAtItsHeightAndLaterRunsAtTheTextHeight) {
  AddText(S("a^S5^b^c^B^d^"), 1000, 2000, kSize13, 3, 0);
  const std::vector<Written> w = Draw();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_NE(w[1].font.find("\" 21 0 "), std::string::npos) << w[1].font;  // 5 x 6000 div 10 div 142
  // The bold run is back at height 13, so the size set by S5 does not leak into later marked runs.
  EXPECT_NE(w[3].font.find("\" 13 0 0 700"), std::string::npos) << w[3].font;
}

TEST_F(FreeTextTest, FaceAndBoldMarksInBothWritings) {
  for (int style : {0, 1}) {
    AddText(S("a^F4^b^x^B^d^"), 1000, 2000, kSize13, 3, style);
    const std::vector<Written> w = Draw();
    // In vertical writing a caret that ends a line is written as a character.
    ASSERT_EQ(w.size(), style == 0 ? 4u : 5u) << style;
    // rfind with position 0 matches only at the start, so this tests the face name that opens the
    // font text.
    EXPECT_EQ(w[1].font.rfind("\"MS UI Gothic\"", 0), 0u) << w[1].font;
    EXPECT_EQ(w[2].font.rfind("\"ＭＳ ゴシック\"", 0), 0u) << w[2].font;
    EXPECT_NE(w[3].font.find(" 700"), std::string::npos) << style << " " << w[3].font;
    // The unmarked x between the two runs must have neither the marked face nor the bold weight.
    EXPECT_EQ(w[2].font.find(" 700"), std::string::npos) << style << " " << w[2].font;
  }
}

TEST_F(FreeTextTest, ProportionalLinesWithMarksGoToTheMarkedRunByAngle) {
  std::vector<std::pair<int, std::string>> runs;
  // The hook takes over lines that contain marks and gets them whole, marks included, so those
  // lines never reach the canvas as text.
  text::Hooks.DrawMarkupTextRun = [&](int, int, int, int, int dir, std::string_view line) {
    runs.emplace_back(dir, std::string(line));
  };
  // Only 90 and 270 degrees give a direction; 45, though turned, is passed as 0 like level text.
  for (auto [angle, dir] : {std::pair{90, 1}, {270, -1}, {45, 0}, {0, 0}}) {
    runs.clear();
    // The value 103 selects the proportional layout; the plain 3 used elsewhere is the fixed
    // pitch.
    AddText(S("x^U^2^\r\nplain"), 1000, 2000, kSize13, 103, 0).LineStyle = angle;
    const std::vector<Written> w = Draw();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, dir) << angle;
    EXPECT_EQ(runs[0].second, "x^U^2^");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].text, "plain") << "a line without marks is written whole";
  }
  // The hook captures runs by reference while Hooks is global, so it is unset before runs goes out
  // of scope.
  text::Hooks.DrawMarkupTextRun = nullptr;
}

TEST_F(FreeTextTest, TurnedAboutTheOrigin) {
  // LineStyle is the angle in degrees, counter-clockwise: an offset (dx, dy) from the origin
  // becomes (dy, -dx).
  AddText(S("ab\r\nc"), 1000, 2000, kSize13, 3, 0).LineStyle = 90;
  const std::vector<Written> w = Draw();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].x, kU);
  EXPECT_EQ(w[0].y, kV);
  EXPECT_EQ(w[1].x, kU);      // 6 to the right becomes 6 up
  EXPECT_EQ(w[1].y, kV - 6);
  EXPECT_EQ(w[2].x, kU + 18);  // 18 down becomes 18 to the right
  EXPECT_EQ(w[2].y, kV);
  EXPECT_NE(w[0].font.find(" 900 "), std::string::npos) << w[0].font;
}

TEST_F(FreeTextTest, UnderlineDrawnOnceToTheTextsRightEndButNotWhileEditing) {
  AddText(S("abc\r\nabcdef"), 1000, 2000, kSize13, 3, 3000000);
  Draw();
  // One line is drawn for the whole text, not one for each of its two lines.
  ASSERT_EQ(rec.Log().Count("LineTo"), 1u);
  // These point into the recorded call list, so they are read before the next Draw replaces it.
  const gdi::RecordedCall* mv = nullptr;
  const gdi::RecordedCall* ln = nullptr;
  for (const gdi::RecordedCall& c : rec.Log().calls) {
    if (c.name == "MoveTo") mv = &c;
    if (c.name == "LineTo") ln = &c;
  }
  const text::TextExtent& ext = FreeText.LastTextExtent;
  EXPECT_EQ(mv->args, (std::vector<int>{kU, ext.bottom / 10}));
  EXPECT_EQ(ln->args, (std::vector<int>{ext.right / 10, ext.bottom / 10}));

  AddText(S("abc"), 1000, 2000, kSize13, 3, 1000000);  // overline 50 div Z above the origin
  Draw();
  for (const gdi::RecordedCall& c : rec.Log().calls)
    if (c.name == "MoveTo") {
      EXPECT_EQ(c.args[1], kV - 5);
    }

  freeinput::Free.ElementEdit = true;
  Draw();
  EXPECT_EQ(rec.Log().Count("LineTo"), 0u);
  // Editing is switched off again so that the missing line in the next check comes from the
  // proportional layout alone.
  freeinput::Free.ElementEdit = false;
  AddText(S("abc"), 1000, 2000, kSize13, 103, 3000000);
  Draw();
  EXPECT_EQ(rec.Log().Count("LineTo"), 0u) << "no line in the proportional layout";
}

TEST_F(FreeTextTest, ColoursByOriginAndModeAndThePenPutBack) {
  block::SheetPens.SheetPenColorIndex = 5;
  AddText(S("a"), 1000, 2000, kSize13).Color = 0x00FF00;
  std::vector<Written> w = Draw();
  EXPECT_EQ(w[0].colour, "0x00FF00");
  EXPECT_EQ(w[0].x, kU);
  EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 5);

  app::Live.MovingColor = 0x00AA00;
  // An explicit origin is taken in pixels and replaces the element's own, and the given colour 255
  // (red) replaces the element's colour; -1, -1 keeps the stored origin.
  w = Draw(10, 20, 1, 255);
  EXPECT_EQ(w[0].colour, "0x0000FF");
  EXPECT_EQ(w[0].x, 10);
  EXPECT_EQ(w[0].y, 20);
  EXPECT_EQ(rec.GetPen().color, 0x00AA00u);

  app::Live.SheetBackgroundColor = 0xEEEEEE;
  // Mode 0 writes in the sheet's background colour, which makes the text vanish from the sheet.
  w = Draw(-1, -1, 0);
  EXPECT_EQ(w[0].colour, "0xEEEEEE");
  rec.SetTextColor(0x112233);
  rec.Clear();
  text::DrawFreeText(1, -1, -1, 5, 0, 1);
  EXPECT_EQ(rec.TextColor(), 0x112233u) << "mode 5 keeps the canvas's font colour";
}

// A size word is drawn and measured as it stands, the smallest ones too:
// size 1 (word 70) is the smallest text, never a hundredfold one, and
// neither drawing nor measuring rewrites it.
TEST_F(FreeTextTest, SmallSizeWordsDrawAndMeasureAsTheyStand) {
  // At divisor 1 the height is not reduced further, so the truncation shows: word 99 gives 5940
  // div 100 = 59.
  SetZoom(1);
  struct Case {
    int word, height;  // height: word x 60 div 100 pixels at zoom divisor 1
  };
  for (const Case c : {Case{70, 42}, Case{99, 59}, Case{140, 84}, Case{915, 549}}) {
    SCOPED_TRACE(c.word);
    freedata::FreeDataElement& e = AddText(S("ab"), 1000, 2000, c.word);
    const std::vector<Written> w = Draw();
    ASSERT_FALSE(w.empty());
    EXPECT_NE(w[0].font.find("\" " + std::to_string(c.height) + " "), std::string::npos) << w[0].font;
    text::MeasureFreeText(1, 1);
    EXPECT_EQ(e.Y2 - e.Y1, c.word * 60 / 100);
    EXPECT_EQ(e.Param3, c.word);
  }
}

TEST_F(FreeTextTest, NothingDrawnOrMeasuredOutsideTheSurfacesOrSlots) {
  freedata::FreeDataElement& e = AddText(S("abc"));
  e.X2 = 7;
  e.Y2 = 8;
  // These values and X2, Y2 above are markers: a rejected measurement must leave both the element
  // and the shared extent as they were.
  FreeText.LastTextExtent = {1, 2, 3, 4};
  text::MeasureFreeText(5, 1);
  text::MeasureFreeText(0, 1);
  text::MeasureFreeText(1, 0);
  // Param1 selects the stored text; 0, 5001 and -3 all fall outside the slots.
  for (int slot : {0, 5001, -3}) {
    e.Param1 = slot;
    text::MeasureFreeText(1, 1);
    rec.Clear();
    text::DrawFreeText(1, -1, -1, 1, 0, 1);
    EXPECT_EQ(rec.Log().Count("TextOut"), 0u);
  }
  EXPECT_EQ(e.X2, 7);
  EXPECT_EQ(e.Y2, 8);
  EXPECT_EQ(FreeText.LastTextExtent.right, 3);
  rec.Clear();
  text::DrawFreeText(5, -1, -1, 1, 0, 1);
  EXPECT_EQ(rec.Log().calls.size(), 0u);
}

TEST_F(FreeTextTest, MeasuresHorizontalAndVerticalTexts) {
  // H = 1300 x 60 div 100 = 780; lp 3 adds 50 a line.
  freedata::FreeDataElement& e = AddText(S("ab\r\n漢字"), 1000, 2000, 1300, 3, 0);
  text::MeasureFreeText(1, 1);
  // Line 1: x1, then 780 x 14 div 14 for the second full-width character, + H.
  EXPECT_EQ(e.X2, 1000 + 780 + 780);
  // Each line counts 830, and the 50 after the last line is taken off again: 1660 + 2000 - 50 =
  // 3610.
  EXPECT_EQ(e.Y2, (50 + 780) * 2 + 2000 - 50);
  EXPECT_EQ(FreeText.LastTextExtent.right, e.X2);
  EXPECT_EQ(FreeText.LastTextExtent.left, 1000);

  for (int n : {1, 2, 3}) {
    std::string t;
    for (int i = 0; i < n; ++i) t += (i ? "\r\n" : "") + S("あい");
    AddText(t, 10000, 2000, 1300, 3, 1);
    text::MeasureFreeText(1, 1);
    // Columns grow leftwards, so X2 falls below X1. One more 50 than there are columns is
    // included: for n = 2, 10000 - 1560 - 150 = 8290.
    EXPECT_EQ(freedata::FreeDataStore.At(1, 1).X2, 10000 - 780 * n - 50 * (n + 1)) << n;
    EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Y2, 2000 + 780 + 780);
  }
  AddText("", 10000, 2000, 1300, 3, 1);
  text::MeasureFreeText(1, 1);
  // An empty text has no columns and gets no margin either, so the box keeps zero width.
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).X2, 10000);
}

TEST_F(FreeTextTest, EditMarkAndEraseArea) {
  AddText(S("abc"), 1000, 2000, 1300);
  rec.Clear();
  text::DrawTextEditMark(1, 1);
  EXPECT_EQ(FreeText.MarkedTextElement, 1);
  ASSERT_EQ(rec.Log().Count("Polygon"), 1u);
  for (const gdi::RecordedCall& c : rec.Log().calls)
    if (c.name == "Polygon") {
      EXPECT_EQ(c.args, (std::vector<int>{100, 260, 100, 200, 160, 200}));
    }

  freeedit::Edit.EditedTextElement = 1;
  app::Live.SheetBackgroundColor = 0xDDDDDD;
  // The bottom is deliberately above the top; erasing first raises it to at least one text height,
  // 2000 + 780.
  FreeText.LastTextExtent = {1000, 2000, 3000, 1500};
  rec.Clear();
  text::EraseTextArea(1);
  EXPECT_EQ(FreeText.LastTextExtent.bottom, 2000 + 780);
  for (const gdi::RecordedCall& c : rec.Log().calls)
    if (c.name == "Rectangle") {
      // The extent in pixels, 100, 200, 300, 278, is widened by 10 at the left and top, 21 at the
      // right and 20 at the bottom.
      EXPECT_EQ(c.args, (std::vector<int>{90, 190, 321, 298}));
    }
  EXPECT_EQ(rec.GetBrush().color, 0xDDDDDDu);
  // The pen matches the brush, so the erasing rectangle leaves no outline.
  EXPECT_EQ(rec.GetPen().color, 0xDDDDDDu);
}

TEST_F(FreeTextTest, DrawFreeTextElementHonoursTheHold) {
  AddText(S("abc"));
  FreeText.TextDrawHold = 1;
  rec.Clear();
  text::DrawFreeTextElement(1, 1, 0, 1);
  EXPECT_EQ(rec.Log().Count("TextOut"), 0u);
  FreeText.TextDrawHold = 0;
  text::DrawFreeTextElement(1, 1, 0, 1);
  // The log needs no clearing here, as the held call wrote nothing; the three calls are one per
  // character.
  EXPECT_EQ(rec.Log().Count("TextOut"), 3u);
}

TEST_F(FreeTextTest, DrawnPixelsOnAnImage) {
  gdi::ImageCanvas img(300, 300);
  block::TargetCanvases.Sheet[1] = &img;
  AddText(S("漢字"), 1000, 1000, 1300, 3, 0).Color = 0x0000FF;
  text::DrawFreeTextElement(1, 1, 0, 1);
  int red = 0, outside = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) {
      if (img.GetPixel(x, y) == 0x0000FFu) {
        ++red;
        // Size word 1300 gives 78 pixels, so two full-width characters span 100 to 256, with 2
        // pixels allowed at the right and bottom.
        if (x < 100 || y < 100 || x > 100 + 78 * 2 + 2 || y > 100 + 80) ++outside;
      }
    }
  EXPECT_GT(red, 100);
  EXPECT_EQ(outside, 0);
}


// The box the text is measured into (its selection handles' corners) holds
// every pixel the text inks, for each writing and pitch.
TEST_F(FreeTextTest, TheMeasuredBoxHoldsEveryInkedPixel) {
  struct Case {
    const char* text;
    int word7, style;
  };
  const Case cases[] = {
      {"abc", 3, 0},           {"漢字テキスト", 3, 0},   {"ab漢字\r\nWWWWWW", 3, 0},
      {"iiii\r\nMMMM", 103, 0}, {"漢字\r\nかなカナ", 103, 0}, {"あい\r\nうえお", 3, 1},
      {"ABC漢字", 3, 1},       {"gjpq_y", 3, 0},        {"一\r\n\r\n三行目", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The image must be large enough to catch stray ink: the widest line, six full-width
    // characters from x 500, ends near 968.
    gdi::ImageCanvas img(1000, 800);
    block::TargetCanvases.Sheet[1] = &img;
    freedata::FreeDataElement& e = AddText(S(c.text), 5000, 2000, 1300, c.word7, c.style);
    e.Color = 0x0000FF;
    // Measuring fills in X2 and Y2, which the box below is read from.
    text::MeasureFreeText(1, 1);
    text::DrawFreeTextElement(1, 1, 0, 1);
    // The corners are sorted because vertical writing puts X2 to the left of X1.
    const int left = std::min(e.X1, e.X2) / 10, right = std::max(e.X1, e.X2) / 10;
    const int top = std::min(e.Y1, e.Y2) / 10, bottom = std::max(e.Y1, e.Y2) / 10;
    int ink = 0, outside = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1000; ++x)
        if (img.GetPixel(x, y) == 0x0000FFu) {
          ++ink;
          const int dx = x < left ? left - x : x > right ? x - right : 0;
          const int dy = y < top ? top - y : y > bottom ? y - bottom : 0;
          // Ink one pixel past the box is accepted on each side.
          if (dx > 1 || dy > 1) ++outside;
          worstX = std::max(worstX, dx);
          worstY = std::max(worstY, dy);
        }
    // Without enough ink, a text that was not drawn at all would pass the check below.
    EXPECT_GT(ink, 20);
    EXPECT_EQ(outside, 0) << "box " << left << "," << top << " - " << right << "," << bottom << "; worst " << worstX
                          << "," << worstY;
  }
}

}  // namespace
}  // namespace texttest
