// The window's coordinate axes, ticks and numbers on the page.
#include "exchange/pdf/pdf_rulers.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "pdf_fixture.h"
#include "support/test_env.h"

#include <vector>

namespace {

using namespace pdf;
using pdftest::PdfTest;

// The texts of the BT .. ET objects in order.
std::vector<std::string> Texts(const std::string& s) {
  // Each digit is shown by its own string operator, so taking the one character after every "(" up
  // to the ET rebuilds the number: (1) (5) (0) gives "150". A string of several characters would
  // lose all but its first.
  std::vector<std::string> out;
  for (size_t b = s.find("BT\n"); b != std::string::npos; b = s.find("BT\n", b + 1)) {
    const size_t e = s.find("ET\n", b);
    std::string t;
    for (size_t i = s.find('(', b); i < e; i = s.find('(', i + 1)) t += s[i + 1];
    out.push_back(t);
  }
  return out;
}

// Counts plain substring matches, so an operator is passed with its line end: "S\n" finds a stroke
// only where S closes a line.
int Count(const std::string& s, const std::string& op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

class PdfRulers : public PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    // Environment, Live and the printer scale are globals shared with other tests, so they are
    // copied here before any change and put back in TearDown.
    saved = app::Environment;
    savedLive = app::Live;
    savedScale = sheets::Surfaces.PrinterScale;
    sheets::Surfaces.PrinterScale = 10000;  // printer pixels per 10,000 sheet units
    sheets::SurfaceDocument& d = sheets::Doc(1);
    // With blocks of 1200 units the page is 21 blocks wide and 3 high. From the origin at 6000, x
    // ticks fall at 1200 to 24000, which makes 20, numbered 40 down to 0 and up to 150; neither
    // page edge gets one.
    d.PageWidth = 21 * 1200;
    d.PageHeight = 3 * 1200;
    d.CoordOriginX = 6000;  // five blocks right of the left edge
    d.CoordOriginY = 0;
    d.ScaleNumerator = 1;
    d.ScaleDenominator = 1;
  }
  void TearDown() override {
    app::Environment = saved;
    app::Live = savedLive;
    sheets::Surfaces.PrinterScale = savedScale;
    PdfTest::TearDown();
  }
  app::EnvironmentSettings saved;
  app::LiveSettings savedLive;
  int savedScale = 0;
};

TEST_F(PdfRulers, NumbersTicksAndGridByScaleAndArea) {
  const struct {
    int num, den, pageWidth;
    bool grid;
    std::vector<std::string> x;  // the x numbers, then the y numbers
    // Two strokes besides the ticks, then the x ticks, then the y ticks: 2 + 20 + 3 = 25. A
    // numerator of 0 drops the numbers but keeps all 25.
    int strokes;
  } cases[] = {
      {1, 1, 21 * 1200, false,
       {"40", "30", "20", "10", "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120", "130",
        "140", "150", "0", "10", "20"},
       2 + 20 + 3},
      {1, 50, 21 * 1200, false,
       {"2000", "1500", "1000", "500", "0", "500", "1000", "1500", "2000", "2500", "3000", "3500", "4000", "4500", "5000",
        "5500", "6000", "6500", "7000", "7500", "0", "500", "1000"},
       25},
      {1, 1, 21 * 1200, true, {}, 25},
      {1, 1, 2000, false, {"0", "10", "20"}, 2 + 3},  // narrower than two blocks: no x ticks
      {0, 1, 21 * 1200, false, {}, 25},               // numerator 0: no numbers
  };
  for (const auto& c : cases) {
    sheets::Doc(1).ScaleNumerator = c.num;
    // A block counts 10 times the denominator when the numerator is 1: at 1:50 the first number
    // beside the origin is 500.
    sheets::Doc(1).ScaleDenominator = c.den;
    sheets::Doc(1).PageWidth = c.pageWidth;
    app::Environment.KSLD = c.grid;
    Pdf.Content.clear();
    PdfRulerLines(1);
    // The width must be the first operator written, seven characters with its line end.
    EXPECT_EQ(Pdf.Content.substr(0, 7), c.grid ? "0.44 w\n" : "0.11 w\n");
    EXPECT_EQ(Count(Pdf.Content, "S\n"), c.strokes) << c.den << " " << c.pageWidth;
    Pdf.Content.clear();
    PdfRulerNumbers(1);
    // The grid row's empty list is not an expectation; its numbers go unchecked, while the
    // numerator 0 row's empty list is compared.
    if (!c.grid) {
      EXPECT_EQ(Texts(Pdf.Content), c.x) << c.num << "/" << c.den << " " << c.pageWidth;
    }
  }
  // One number: the font of the coordinate numbers (slot 0 when no text uses it) and the digit advance.
  Pdf.Content.clear();
  PdfRulerNumber(1, 6, 100, 200.5, "150");
  // The position passes through unchanged, and each TD moves on from the digit before, so the
  // third digit starts 8.40 right of the first.
  EXPECT_EQ(Pdf.Content, "BT\n1 0 0 1 100.00 200.50 Tm\n/F0  8.50 Tf\n0 Tc 0 Tw (1) Tj\n 4.20 0 TD (5) Tj\n 4.20 0 TD (0) Tj\nET\n");
}

TEST_F(PdfRulers, PrintedOnlyWhenShownAndAskedForAndTheFileReadsClean) {
  const struct {
    bool shown, print;
    bool numbers;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    sheets::Doc(1).CoordOriginShown = c.shown;
    app::Live.PrintCoordinates = c.print;
    const QString path = testenv::ScratchDir(QStringLiteral("pdf-rulers")) + QStringLiteral("/r.pdf");
    ASSERT_TRUE(PdfWriteSheetFile(1, path).written);
    pdftest::ExpectQpdfClean(path);
    std::string text;
    pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")},
                 &text);
    // 150 is the last x number for the fixture's page at 1:1, so finding it shows that the numbers
    // were printed; the other two rows require its absence.
    EXPECT_EQ(text.find("150") != std::string::npos, c.numbers) << text;
  }
}

}  // namespace
