// The coordinate rulers over the printed page: ticks, grid lines, the
// numbers at the drawing scale, and the values that leave nothing to draw.
#include "preview_fixture.h"

#include "platform/sjis.h"

namespace {

using namespace previewtest;

// A page of 6,000 x 3,600 sheet units (printer factor 10,000, ratio 100):
// five blocks across, three down; preview pixel = sheet unit / 10.
class PreviewRulers : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    sheets::SurfaceDocument& d = sheets::Doc(1);
    d.PageWidth = 6000;
    d.PageHeight = 3600;
    d.CoordOriginX = 1200;
    d.CoordOriginY = 1200;
    app::Live.CoordLineColor = kRed;
    app::Live.CoordNumberColor = kGreen;
  }
  struct Drawn {
    std::vector<std::string> texts;  // "x,y:text"
    std::vector<std::string> lines;  // "x1,y1-x2,y2"
  };
  Drawn Draw() {
    gdi::RecordingCanvas& rec = UseRecorder();
    printrender::DrawRulersPreview(1);
    Drawn out;
    int mx = 0, my = 0;
    for (const gdi::RecordedCall& c : rec.Log().calls) {
      if (c.name == "MoveTo") mx = c.args[0], my = c.args[1];
      if (c.name == "LineTo")
        out.lines.push_back(std::to_string(mx) + "," + std::to_string(my) + "-" + std::to_string(c.args[0]) + "," +
                            std::to_string(c.args[1]));
      if (c.name == "TextOut") {
        std::string t = c.text;
        if (t.size() >= 2 && t.front() == '"') t = t.substr(1, t.size() - 2);
        out.texts.push_back(std::to_string(c.args[0]) + "," + std::to_string(c.args[1]) + ":" + t);
      }
    }
    return out;
  }
};

TEST_F(PreviewRulers, TicksAndNumbersAtTheScale) {
  struct Case {
    const char* name;
    int numerator, denominator;
    std::vector<std::string> xTexts;  // numbers along the X axis
  };
  const std::vector<Case> cases = {
      {"1/100", 1, 100, {"0", "1000", "2000", "3000"}},
      {"1/1", 1, 1, {"0", "10", "20", "30"}},
      {"2/1", 2, 1, {"0", "5", "10", "15"}},
      {"no scale: ticks without numbers", 0, 100, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    sheets::Doc(1).ScaleNumerator = k.numerator;
    sheets::Doc(1).ScaleDenominator = k.denominator;
    const Drawn d = Draw();
    // Axes across the page inset by half a block, through the origin (120, 120).
    ASSERT_GE(d.lines.size(), 2u);
    EXPECT_EQ(d.lines[0], "60,120-540,120");
    EXPECT_EQ(d.lines[1], "120,60-120,300");
    // X ticks at blocks 0 .. 3 from the origin, 200 units above the axis.
    ASSERT_GE(d.lines.size(), 6u);
    EXPECT_EQ(d.lines[2], "120,100-120,120");
    EXPECT_EQ(d.lines[5], "480,100-480,120");
    std::vector<std::string> xs;
    for (const std::string& t : d.texts)
      if (t.find(",60:") != std::string::npos) xs.push_back(t.substr(t.find(':') + 1));
    EXPECT_EQ(xs, k.xTexts);
  }
}

TEST_F(PreviewRulers, TheOriginIsTakenOnceFromThePrintRange) {
  // The page starts at (1200, 1200): the ruler origin is its top-left.
  parts::PrintMapping.PrintRangeOriginX = 1200;
  parts::PrintMapping.PrintRangeOriginY = 1200;
  const Drawn d = Draw();
  ASSERT_GE(d.lines.size(), 2u);
  EXPECT_EQ(d.lines[0], "60,0-540,0");
  EXPECT_EQ(d.lines[1], "0,60-0,300");
  // The first Y tick is the origin's own, numbered 0, 200 units above it.
  bool zero = false;
  for (const std::string& t : d.texts) zero |= t == "-45,-20:0";
  EXPECT_TRUE(zero);
}

TEST_F(PreviewRulers, GridLinesLabelsBelowAndNothingWithoutAPage) {
  app::Environment.KSLD = 1;
  app::Environment.KSXP = 1;
  Drawn d = Draw();
  ASSERT_GE(d.lines.size(), 3u);
  EXPECT_EQ(d.lines[2], "120,60-120,300");  // a grid line across the page
  bool below = false;
  for (const std::string& t : d.texts) below |= t.find(",150:") != std::string::npos;
  EXPECT_TRUE(below);  // numbers 300 units below the axis

  for (auto zero : {+[](sheets::SurfaceDocument& s) { s.PrintRatio = 0; },
                    +[](sheets::SurfaceDocument&) { parts::PrintMapping.PrinterFactorX = 0; }}) {
    SetUp();
    zero(sheets::Doc(1));
    d = Draw();
    EXPECT_TRUE(d.lines.empty());
    EXPECT_TRUE(d.texts.empty());
  }
}

}  // namespace
