// The sheet converter's operators, element by element: the frame (passes,
// skipped elements, the colour and width caches, the page mapping) and the
// edge cases of each family as byte-exact operator lines.
#include "exchange/pdf/pdf_fonts.h"
#include "exchange/pdf/pdf_sheet.h"
#include "block/target_canvases.h"
#include "text/free_text.h"
#include "model/spline.h"
#include "free/render/render_state.h"
#include "model/environment.h"
#include "model/text_table.h"
#include "platform/sjis.h"

#include "pdf_fixture.h"
#include "support/test_env.h"

#include <QImage>

#include <charconv>
#include <functional>
#include <vector>

namespace {

const std::string kPrologue = "0.44 w\n0 J\n0 j\n0 0 0 RG\n0 0 0 rg\n";

class PdfSheet : public pdftest::PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::Doc(1).LayerVisible[7] = 0;
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    app::Environment.FMPCM = 0;
  }
  // The operators of one pass after the prologue (which is checked).
  std::string Pass(int pass) {
    pdf::Pdf.Content.clear();
    pdf::Pdf.PageHeight = 842;
    pdf::PdfConvertSheet(1, pass);
    const std::string& c = pdf::Pdf.Content;
    EXPECT_EQ(c.substr(0, kPrologue.size()), kPrologue);
    return c.size() >= kPrologue.size() ? c.substr(kPrologue.size()) : c;
  }
  static freedata::FreeDataElement& Line(int x1, int y1, int x2, int y2) {
    freedata::FreeDataElement& e = Add(1);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Layer = 1, e.WidthIndex = 4;
    return e;
  }
  // The sheet holds one paragraph text in font 96, size code 704, at (2000,
  // 2000), fixed pitch (line pitch word 2) or in the whole-line layout (102).
  static void OnlyText(const std::string& text, int32_t word7 = 2) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    freedata::FreeDataElement& e = Add(51);
    e.X1 = 2000, e.Y1 = 2000, e.Layer = 1;
    e.Param1 = 10, e.Param2 = 96, e.Param3 = 704, e.Param4 = word7;
    freedata::TextTable.At(10, 1) = text;
  }
  static void Chain(int kind, std::initializer_list<std::pair<int, int>> pts, int stated = 0) {
    int k = 1;
    for (auto [x, y] : pts) {
      freedata::FreeDataElement& e = Add(kind);
      e.X1 = x, e.Y1 = y, e.Param1 = k++, e.Param2 = stated ? stated : static_cast<int>(pts.size()), e.Layer = 1;
      e.WidthIndex = 4;
    }
  }
};

TEST_F(PdfSheet, TheFrameWalksTheStoreOncePerPassWithCachedColourAndWidth) {
  EXPECT_EQ(Pass(1), "");
  EXPECT_EQ(Pass(2), "");
  // The A4 line of 12,001 units from the origin; a second line of the same
  // colour and width writes no "RG" or "w"; a vertical line keeps its x.
  Line(0, 0, 12000, 0);
  Line(100, 0, 100, 1000);
  freedata::FreeDataElement& gone = Line(0, 500, 500, 500);
  gone.State = -1;
  Line(0, 600, 500, 600).Layer = 7;  // hidden layer
  EXPECT_EQ(Pass(2),
            "0.000 0.000 0.000 RG\n0.44 w\n18.00 824.00 m\n301.49 824.00 l\nS\n"
            "20.36 824.00 m\n20.36 800.35 l\nS\n");
  EXPECT_EQ(Pass(1), "") << "lines are not drawn under the fills";
  // Kinds without a branch write at most their colour and width; images are
  // placed by the writer.
  for (int kind : {85, 90, 91, 93, 98, 99}) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    Line(0, 0, 1000, 1000).Kind = static_cast<uint8_t>(kind);
    EXPECT_EQ(Pass(2), "0.000 0.000 0.000 RG\n0.44 w\n") << kind;
  }
}

TEST_F(PdfSheet, HatchedShapesFillInTheFirstPassAndNothingInTheSecond) {
  freedata::FreeDataElement& h = Add(153);
  h.X1 = 0, h.Y1 = 0, h.X2 = 999, h.Y2 = 999, h.Layer = 1, h.Param3 = 11001, h.LineStyle = 0x00FFFF, h.Color = 0xFF;
  freedata::FreeDataElement& none = Add(152);
  none = h;
  none.Kind = 152;
  none.LineStyle = 20000000;  // no background
  EXPECT_EQ(Pass(1), "1.000 1.000 0.000 rg\n18.00 824.00 23.62 -23.62 re\nf\n");
  EXPECT_EQ(Pass(2), "");
}

TEST_F(PdfSheet, ColoursAreResolvedAndAPointSetsItsOwnColourAndWidth) {
  // A colour code above 24 bits is black, never hex garbage; a pen code its colour.
  Line(0, 0, 1000, 0).Color = 0x7FFFFFFF;
  freedata::FreeDataElement& p = Add(5);
  p.X1 = 1000, p.Y1 = 1000, p.Layer = 1, p.Param3 = 1, p.Param4 = 100, p.Color = 0x0000FF, p.WidthIndex = 2;
  const std::string out = Pass(2);
  EXPECT_EQ(out.substr(0, 21), "0.000 0.000 0.000 RG\n");
  EXPECT_NE(out.find("1.000 0.000 0.000 RG\n0.22 w\n39.26 798.02 4.72 4.72 re\nS\n"), std::string::npos) << out;
}

TEST_F(PdfSheet, ChainsReadOnlyTheirOwnRowsAndGoOnAfterABulge) {
  // Word 5 says 40 vertices, three rows follow: the chain is skipped, and
  // the line after it is never read as a vertex.
  Chain(7, {{0, 0}, {1000, 0}, {1000, 1000}}, 40);
  Line(5000, 5000, 6000, 5000).Color = 0xFF0000;
  std::string out = Pass(2);
  EXPECT_EQ(out, "0.000 0.000 0.000 RG\n0.44 w\n0.000 0.000 1.000 RG\n136.11 705.89 m\n159.76 705.89 l\nS\n");
  // Told right, the same rows are the chain.
  freedata::FreeDataStore.ElementCount[1] = 1;
  Chain(7, {{0, 0}, {1000, 0}, {1000, 1000}});
  EXPECT_EQ(Pass(2), "0.000 0.000 0.000 RG\n0.44 w\n18.00 824.00 m\n41.62 824.00 l\n41.62 800.38 l\nS\n");
  // A half-circle bulge between vertices 1 and 2, then a straight segment:
  // after the arc the path goes on from the arc's end; the marker is never
  // read as a line-end mode (no end dot).
  freedata::FreeDataStore.ElementCount[1] = 1;
  Chain(7, {{0, 0}, {2000, 0}, {2000, 2000}});
  freedata::FreeDataElement& head = freedata::FreeDataStore.At(1, 1);
  head.X2 = 1000, head.Y2 = 123456789;
  out = Pass(2);
  const size_t resume = out.find("65.24 824.00 m\n65.24 776.76 l\nS\n");
  EXPECT_NE(resume, std::string::npos) << out;
  EXPECT_EQ(out.find(" re"), std::string::npos);
  EXPECT_EQ(out.find("b*"), std::string::npos) << "no end dot";
}

TEST_F(PdfSheet, ASplineOfCoincidentPointsDrawsNothingAndKeepsTheSharedKnots) {
  freedata::Spline.KnotX[1] = 77;
  Chain(8, {{500, 500}, {500, 500}, {500, 500}});
  EXPECT_EQ(Pass(2), "0.000 0.000 0.000 RG\n0.44 w\n0.000 0.000 0.000 RG\n");
  EXPECT_EQ(freedata::Spline.KnotX[1], 77);
  // A real spline: one m, 100 l, S, from its end to its start.
  freedata::FreeDataStore.ElementCount[1] = 1;
  Chain(8, {{0, 0}, {1000, 1000}, {2000, 0}});
  const std::string out = Pass(2);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2 + 1 + 1 + 100 + 1);
  EXPECT_NE(out.find("65.00 824.00 m\n"), std::string::npos) << out.substr(0, 200);
}

TEST_F(PdfSheet, TextsWriteOneOperatorPerCharacterAndNeverReadPastALine) {
  auto text = [](const std::string& s, int size, int32_t style = 0) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    freedata::FreeDataElement& e = Add(51);
    e.X1 = 0, e.Y1 = 0, e.X2 = 2000, e.Y2 = 500, e.Layer = 1;
    e.Param1 = 10, e.Param2 = 96, e.Param3 = size, e.Param4 = 2, e.Param5 = style;
    freedata::TextTable.At(10, 1) = s;
  };
  const struct {
    const char* name;
    std::string text;
    int size;
    const char* expect;  // the operators after the colour
  } cases[] = {
      // Line 0 one point below the anchor, line 2 844 sheet units lower.
      {"lines", "A\r\n\r\nB", 704,
       "1.0000 0.0000 0.0000 1.0000 18.00 815.22 Tm\n0.000 0.000 0.000 rg\n/F0  9.28 Tf\n0 Tc 0 Tw (A) Tj\n"
       "1.0000 0.0000 0.0000 1.0000 18.00 795.28 Tm\n/F0  9.28 Tf\n0 Tc 0 Tw (B) Tj\nET\n"},
      // A lead byte that ends the line is no character.
      {"cut lead byte", "A\x82", 704,
       "1.0000 0.0000 0.0000 1.0000 18.00 815.22 Tm\n0.000 0.000 0.000 rg\n/F0  9.28 Tf\n0 Tc 0 Tw (A) Tj\nET\n"},
      // An unterminated group is plain text.
      {"open group", "^S5A", 704,
       "1.0000 0.0000 0.0000 1.0000 18.00 815.22 Tm\n0.000 0.000 0.000 rg\n/F0  9.28 Tf\n0 Tc 0 Tw (^) Tj\n"
       " 4.99 0 TD (S) Tj\n 4.99 0 TD (5) Tj\n 4.99 0 TD (A) Tj\nET\n"},
  };
  for (const auto& c : cases) {
    text(c.text, c.size);
    std::string out = Pass(2);
    ASSERT_EQ(out.substr(0, 3), "BT\n") << c.name << "\n" << out;
    EXPECT_EQ(out.substr(3), c.expect) << c.name;
  }
  // Sizes without a shift row take the nearest one (31 -> 30's), never what
  // an earlier text left: the same bytes whatever came before.
  text("x^U^2^", 3100);
  const std::string first = Pass(2);
  text("x^U^2^", 300);
  Pass(2);
  text("x^U^2^", 3100);
  EXPECT_EQ(Pass(2), first);
  EXPECT_NE(first.find("TD"), std::string::npos);
}

// Vertical writing at aspect code 10: every double-byte character, the
// first of each later column too, is written at the scale 10 / 14 at its
// own origin, the point the column moves would have reached.
TEST_F(PdfSheet, VerticalWritingCondensesTheFirstCharacterOfEveryColumn) {
  freedata::FreeDataElement& e = Add(51);
  e.X1 = 20000, e.Y1 = 2000, e.Layer = 1;
  e.Param1 = 10, e.Param2 = 96, e.Param3 = 704, e.Param4 = 2, e.Param5 = 10 * 1000 + 1;
  freedata::TextTable.At(10, 1) = sjis::FromUtf8("あい\r\nうえ\r\nお");
  const std::string out = Pass(2);
  auto origins = [&](const std::string& scale) {
    std::vector<std::pair<double, double>> at;
    const std::string head = scale + " 0.0000 0.0000 1.0000 ";
    for (size_t i = out.find(head); i != std::string::npos; i = out.find(head, i + 1)) {
      // The two numbers after the matrix, read whatever the locale.
      const char* p = out.c_str() + i + head.size();
      const char* end = out.c_str() + out.size();
      double x = 0, y = 0;
      while (*p == ' ') ++p;
      p = std::from_chars(p, end, x).ptr;
      while (*p == ' ') ++p;
      std::from_chars(p, end, y);
      at.emplace_back(x, y);
    }
    return at;
  };
  const auto condensed = origins("0.7683");
  ASSERT_EQ(condensed.size(), 5u) << out;
  // Each is followed by the matrix of scale 1 at the same origin.
  EXPECT_EQ(origins("1.0000"), condensed);
  const double k = pdf::kPdfUnit, F = 704 * 6 * 10 * 100 / 100.0 / 100 * k;
  const double W = F / 2 + 0.95 * k * (2 * 3 * 100 * 10) / 100;
  const double V = 1.15 * k * 422 + k * (-100);
  const double x0 = condensed[0].first, y0 = condensed[0].second;
  const std::pair<double, double> expect[5] = {
      {x0, y0}, {x0, y0 - V}, {x0 - 2 * W, y0}, {x0 - 2 * W, y0 - V}, {x0 - 4 * W, y0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(condensed[i].first, expect[i].first, 0.011) << i;
    EXPECT_NEAR(condensed[i].second, expect[i].second, 0.011) << i;
  }
  EXPECT_EQ(out.find(" TD "), std::string::npos) << "condensed characters are never moved to:\n" << out;
}

// The font resource of each character of a text with a markup run: a run
// font the page has no resource for keeps the one in force, except at the
// text's first character, which then takes /F0.
TEST_F(PdfSheet, AMarkupFontWithoutAResourceKeepsTheFontInForce) {
  const struct {
    const char* text;
    bool impactOnSheet;
    std::vector<std::string> fonts;  // the Tf operators of the text, in order
  } cases[] = {
      {"A^F5^B^C", false, {"/F1", "/F1", "/F1"}},
      {"A^F5^B^C", true, {"/F1", "/F2", "/F1"}},
      {"^F5^A^B", false, {"/F0", "/F1"}},
  };
  for (const auto& c : cases) {
    OnlyText(c.text);
    if (c.impactOnSheet) {
      freedata::FreeDataElement& ch = Add(50);
      ch.X1 = 9000, ch.Y1 = 9000, ch.X2 = 9999, ch.Y2 = 9999, ch.Layer = 1, ch.Param2 = 'I', ch.Color = 71;
    }
    pdf::GatherPdfFonts(1);
    const std::string out = Pass(2);
    const std::string text = out.substr(0, out.find("ET\n"));
    std::vector<std::string> fonts;
    for (size_t i = text.find("/F"); i != std::string::npos; i = text.find("/F", i + 1))
      fonts.push_back(text.substr(i, text.find(' ', i) - i));
    EXPECT_EQ(fonts, c.fonts) << c.text << (c.impactOnSheet ? " with Impact" : "") << "\n" << out;
  }
}

// Each character is drawn in the fill colour in force when its string is
// shown: a colour run's characters in the run's colour, the first
// character of the text too when the text opens with the run. The page
// lays a whole-line text out character by character too, its runs alike.
TEST_F(PdfSheet, AColourRunColoursItsCharactersAlsoAtTheStartOfTheText) {
  const std::string red = "1.000 0.000 0.000 rg", black = "0.000 0.000 0.000 rg";
  const struct {
    const char* text;
    std::vector<std::string> colours;  // the fill colour of each shown string
  } cases[] = {
      {"^C2^A^B", {red, black}},
      {"x^C2^A^B", {black, red, black}},
      {"A\r\n^C2^B^C", {black, red, black}},
  };
  for (const auto& c : cases)
    for (const int32_t word7 : {2, 102}) {
      OnlyText(c.text, word7);
      const std::string out = Pass(2);
      std::vector<std::string> colours;
      std::string inForce = black;
      for (size_t i = 0; i < out.size();) {
        const size_t rg = out.find(" rg\n", i), tj = out.find(" Tj\n", i);
        if (tj == std::string::npos) break;
        if (rg != std::string::npos && rg < tj) {
          inForce = out.substr(out.rfind('\n', rg) + 1, rg + 3 - out.rfind('\n', rg) - 1);
          i = rg + 4;
        } else {
          colours.push_back(inForce);
          i = tj + 4;
        }
      }
      EXPECT_EQ(colours, c.colours) << c.text << " word 7 " << word7 << "\n" << out;
    }
}

// An arc's end dot is an outline, as the screen draws it, whatever the
// line written before it left in the converter's filled-dot switch.
TEST_F(PdfSheet, AnArcsEndDotDoesNotTakeTheFillOfTheLineBefore) {
  auto count = [](const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
  };
  // A line ending in a filled dot.
  freedata::FreeDataElement& l = Add(82);
  l.X1 = 1000, l.Y1 = 1000, l.X2 = 5000, l.Y2 = 1000, l.Layer = 1, l.WidthIndex = 4;
  l.Param1 = 4, l.Param2 = 3000, l.Param3 = 100, l.Param4 = 16, l.Param5 = 100000000;
  const size_t lineAlone = count(Pass(2), "b*");
  ASSERT_GT(lineAlone, 0u);
  // An arc after it, ending in a dot of radius 300.
  freedata::FreeDataElement& a = Add(15);
  a.X1 = 2000, a.Y1 = 2000, a.X2 = 4000, a.Y2 = 4000, a.Layer = 1, a.WidthIndex = 4;
  a.Param1 = 4000, a.Param2 = 3000;  // start: right of the centre
  a.Param3 = 3000, a.Param4 = 2000;  // end: above it
  a.Param5 = 4 + 30 * 100 + 20 * 10000 + 16 * 10000000;
  const std::string both = Pass(2);
  EXPECT_EQ(count(both, "b*"), lineAlone) << both;
}

TEST_F(PdfSheet, AlignedDimensionValueGoesThroughThePageMappingWithThePrintOrigin) {
  freedata::FreeDataStore.At(1, 0).X1 = 10000;  // print origin
  freedata::FreeDataStore.At(1, 0).Y1 = 10000;
  freedata::FreeDataElement& d = Add(76);
  d.Layer = 1;
  d.X1 = 10000, d.Y1 = 12000, d.X2 = 12000, d.Y2 = 12000;
  d.Param1 = 10000, d.Param2 = 11000, d.Param3 = 2000, d.Param5 = 11000, d.LineStyle = 10500;
  const std::string out = Pass(2);
  // The value at the page point of (11000, 11000): (41.53, 800.47) rounded.
  EXPECT_NE(out.find(" 42.00 800.00 Tm\n"), std::string::npos) << out;
}

TEST_F(PdfSheet, CircleSettingsNeverChangeTheElementAndAZeroCircleHasNoTicks) {
  freedata::FreeDataElement& c = Add(10);
  c.Layer = 1, c.WidthIndex = 4;
  c.X1 = 0, c.Y1 = 0, c.X2 = 1999, c.Y2 = 1999, c.Param2 = 100 * 100 + 1, c.LineStyle = 51, c.Param4 = 522;
  const freedata::FreeDataElement before = c;
  const std::string out = Pass(2);
  EXPECT_EQ(std::memcmp(&before, &freedata::FreeDataStore.At(1, 1), sizeof before), 0);
  EXPECT_NE(out.find("0.11 w\n"), std::string::npos);
  freedata::FreeDataStore.ElementCount[1] = 1;
  freedata::FreeDataElement& z = Add(10);
  z.Layer = 1, z.X1 = z.X2 = 500, z.Y1 = z.Y2 = 500, z.Param4 = 522;
  z.X2 = 499, z.Y2 = 499;  // the box closes on itself: no size at all
  const std::string zero = Pass(2);
  EXPECT_EQ(zero.find("S\n"), zero.rfind("S\n")) << "only the outline, no ticks:\n" << zero;
}

TEST_F(PdfSheet, TurnedCylinderAndKind53AreDrawn) {
  freedata::FreeDataElement& c = Add(60);
  c.Layer = 1, c.X1 = 0, c.Y1 = 0, c.X2 = 999, c.Y2 = 1999, c.Param1 = 4000, c.Param2 = 1000, c.Param5 = 30;
  const std::string cyl = Pass(2);
  EXPECT_GT(std::count(cyl.begin(), cyl.end(), 'l'), 100) << "sides, far half and near end";
  freedata::FreeDataStore.ElementCount[1] = 1;
  for (int kind : {43, 53}) {
    freedata::FreeDataElement& t = Add(kind);
    t.Layer = 1, t.X1 = 0, t.Y1 = 1000, t.X2 = 999, t.Y2 = 1000, t.Param1 = 500, t.Param2 = 0;
  }
  const std::string tri = Pass(2);
  EXPECT_EQ(std::count(tri.begin(), tri.end(), 'S'), 2) << tri;
}

// One element of each family against the operators its drawing rule
// gives: the lines that must come, in this order, and how many of an
// operator the element writes.
TEST_F(PdfSheet, EachFamilyWritesItsOperatorsInOrder) {
  using Setup = std::function<void()>;
  auto box = [](int kind) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = Add(kind);
    e.Layer = 1, e.WidthIndex = 4, e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 2999;
    return e;
  };
  const struct {
    const char* name;
    Setup setup;
    int pass;
    std::vector<std::string> inOrder;
    const char* op;  // counted operator line ending
    int count;
  } cases[] = {
      {"drop shadow", [&] { box(3).Param3 = 1; }, 2,
       {"0.753 0.753 0.753 RG\n0.753 0.753 0.753 rg\n", " re b*\n", " re b*\nS\n", " re S\n"}, " re b*\n", 2},
      {"rotated rectangle at 0", [&] { box(63); }, 2, {" m\n", " l\n", "s\n"}, " l\n", 3},
      {"filled rectangle", [&] { box(103).Param1 = 0x00FF00; }, 2,
       {"1.000 1.000 1.000 RG\n0.000 1.000 0.000 rg\n", " re b*\n0.000 0.000 0.000 RG\n", " re S\n"}, " re", 2},
      {"filled cuboid", [&] {
         freedata::FreeDataElement& e = box(54);
         e.Param2 = 1500, e.Param3 = 1, e.Param4 = 200 + 100 * 256;
       }, 2, {"0.784 0.392 0.000 rg\n", " re b*\n", "0.890 0.694 0.498 rg\n", "0.627 0.314 0.000 rg\n"}, "b*\n", 3},
      {"filled block arrow", [&] {
         freedata::FreeDataElement& e = box(45);
         e.Param1 = 1500, e.Param2 = 2000, e.Param3 = 11, e.Param4 = 0xFF;
       }, 2, {"1.000 0.000 0.000 rg\n", " m\n", "b*\n"}, " l\n", 6},
      {"block arrow of no direction", [&] { box(45).Param3 = 2; }, 2, {"0.44 w\n"}, " l\n", 0},
      {"filled disc", [&] { box(110).Param3 = 0xFF; }, 2,
       {"1.000 1.000 1.000 RG\n1.000 0.000 0.000 rg\n", "b*\n0.000 0.000 0.000 RG\n", "S\n"}, " c\n", 8},
      {"turned dashed filled ellipse", [&] {
         freedata::FreeDataElement& e = box(27);
         e.Param2 = 1, e.Param3 = 0xFF, e.LineStyle = 1, e.Param5 = 30;
       }, 2, {"f*\n", "b*\n"}, " l\n", 360 + 36},
      {"rounded dashed turned outline", [&] {
         freedata::FreeDataElement& e = box(64);
         e.Param1 = e.Param2 = 400, e.LineStyle = 1, e.Param5 = 10;
       }, 2, {" c\n", "n\n", "0.000 0.000 0.000 RG\n"}, " c\n", 8},
      {"filled chord", [&] {
         freedata::FreeDataElement& e = box(151);
         e.Param1 = 2999, e.Param2 = 2000, e.Param3 = 2000, e.Param4 = 1000, e.LineStyle = 0xFF;
       }, 2, {"1.000 0.000 0.000 rg\n", " m\n", "b*\n"}, " RG\n", 1},
      {"open polyline", [&] { Chain(7, {{0, 0}, {1000, 500}, {2000, 0}}); }, 2, {" m\n", " l\n", "S\n"}, " l\n", 2},
      {"hatched turned ellipse", [&] {
         freedata::FreeDataElement& e = box(165);
         e.Param3 = 11001, e.LineStyle = 0xFFFF, e.Param5 = 45;
       }, 1, {"1.000 1.000 0.000 rg\n", " m\n", "f\n"}, " l\n", 360},
      {"closed region with two holes", [&] {
         freedata::FreeDataElement& h = box(180);
         h.LineStyle = 0xFFFF;
         const int32_t rows[][9] = {{181, 5000, 0, 5000, 5000, 0, 5000, 11001, 0}, {182},
                                    {183, 1000, 1000},          {184, 2000, 1000, 2000, 2000},
                                    {185},                      {183, 3000, 3000},
                                    {184, 4000, 3000, 4000, 4000}, {185}};
         for (const auto& r : rows) {
           freedata::FreeDataElement& e = Add(r[0]);
           e.Layer = 1, e.X1 = r[1], e.Y1 = r[2], e.X2 = r[3], e.Y2 = r[4], e.Param1 = r[5], e.Param2 = r[6];
           e.LineStyle = r[7];
         }
       }, 1, {" m\n", " m\n", " m\n", "f\n"}, " m\n", 3},
  };
  for (const auto& c : cases) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    c.setup();
    const std::string out = Pass(c.pass);
    size_t at = 0;
    for (const std::string& piece : c.inOrder) {
      const size_t f = out.find(piece, at);
      EXPECT_NE(f, std::string::npos) << c.name << ": no " << piece << " after byte " << at << " in\n" << out;
      if (f != std::string::npos) at = f + piece.size();
    }
    int n = 0;
    for (size_t i = out.find(c.op); i != std::string::npos; i = out.find(c.op, i + 1)) ++n;
    EXPECT_EQ(n, c.count) << c.name << " (" << c.op << ")\n" << out.substr(0, 600);
  }
}

// Bands of rows that hold ink on a page image: one per line of a text, one
// per character of a column; the mean x of the ink in a band's top and
// bottom rows.
struct InkBand {
  int top, bottom;
  double topX, bottomX;
};
std::vector<InkBand> InkBands(const QImage& img) {
  std::vector<InkBand> bands;
  auto meanX = [&](int y) {
    double sum = 0;
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) sum += x, ++n;
    return n ? sum / n : -1.0;
  };
  for (int y = 0; y < img.height(); ++y) {
    if (meanX(y) < 0) continue;
    int end = y;
    while (end + 1 < img.height() && meanX(end + 1) >= 0) ++end;
    // The rows next to the ends: a glyph's first and last rows are ragged.
    if (end - y >= 8) bands.push_back({y, end, meanX(y + 2), meanX(end - 2)});
    y = end;
  }
  return bands;
}

// An italic character and italic paragraph texts, across and down the
// page, lean on the page as the printer leans them (their tops a fifth of
// their height to the right, the font engine's lean) and stand where the
// upright ones stand: each line's and each character's foot keeps its
// place, so the moves between the characters of a column do not drift
// with the slant.
TEST_F(PdfSheet, ItalicTextsLeanAsThePrinterLeansThemAndKeepTheirPlaces) {
  const struct {
    const char* name;
    int kind;
    const char* text;
    int32_t upright, italic;  // the style word
  } cases[] = {
      {"character", 50, "I", 0, 10},
      {"text", 51, "III\r\nIII", 0, 100},
      {"vertical text", 51, "II", 1, 101},
  };
  pdf::InstallPdfSheetConverter();
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-italic"));
  for (const auto& c : cases) {
    std::vector<InkBand> page[2];
    for (int italic = 0; italic < 2; ++italic) {
      freedata::FreeDataStore.ElementCount[1] = 1;
      freedata::FreeDataElement& e = Add(c.kind);
      e.Layer = 1, e.X1 = 4000, e.Y1 = 2000;
      const int32_t style = italic ? c.italic : c.upright;
      if (c.kind == 50) {
        e.X2 = 5000, e.Y2 = 4000;
        e.Param2 = c.text[0], e.Param3 = style, e.Color = 96;
      } else {
        e.Param1 = 10, e.Param2 = 96, e.Param3 = 40 * 10000 / 142, e.Param4 = 2, e.Param5 = style;
        freedata::TextTable.At(10, 1) = c.text;
      }
      const QString path = dir + QStringLiteral("/%1.pdf").arg(italic);
      ASSERT_TRUE(pdf::PdfWriteSheetFile(1, path).written);
      ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"),
                                                           QStringLiteral("-gray"), QStringLiteral("-png"),
                                                           QStringLiteral("-singlefile"), path, dir + "/page"}),
                0);
      const QImage img(dir + QStringLiteral("/page.png"));
      ASSERT_FALSE(img.isNull());
      page[italic] = InkBands(img);
    }
    ASSERT_FALSE(page[0].empty()) << c.name;
    ASSERT_EQ(page[0].size(), page[1].size()) << c.name;
    for (size_t i = 0; i < page[0].size(); ++i) {
      const InkBand &u = page[0][i], &it = page[1][i];
      const double height = it.bottom - it.top - 4;
      EXPECT_NEAR(u.topX - u.bottomX, 0, 1.5) << c.name << " upright, band " << i;
      EXPECT_NEAR(it.topX - it.bottomX, gdi::kItalicLeanPerHeight * height, 0.3 * gdi::kItalicLeanPerHeight * height)
          << c.name << " italic, band " << i;
      // The foot's rows lie a little above the baseline the slant turns
      // about: they move by that little.
      EXPECT_NEAR(it.bottomX, u.bottomX, 2.5) << c.name << ": the foot of band " << i << " moved";
    }
  }
}

// A paragraph text reads on the page as long as the sheet window writes it,
// in the fixed-pitch layout and in the whole-line one, upright and italic:
// its size is the height of the glyphs' cell there, whose em is smaller
// than the cell, a whole line steps by its face's advances, and an italic
// text leans as far as the window's.
TEST_F(PdfSheet, ATextIsAsLongOnThePageAsOnTheSheetWindow) {
  constexpr int kZoom = 4;
  const struct {
    const char* name;
    int32_t word7, style;
  } cases[] = {
      {"fixed pitch", 2, 0},
      {"fixed pitch, italic", 2, 100},
      {"whole line", 102, 0},
      {"whole line, italic", 102, 100},
  };
  pdf::InstallPdfSheetConverter();
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-text-length"));
  const int w = 1500, h = 500;
  const auto inkWidth = [](const QImage& img) {
    int l = img.width(), r = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) l = std::min(l, x), r = std::max(r, x);
    return r - l + 1;
  };
  for (const auto& c : cases) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    freedata::FreeDataElement& e = Add(51);
    e.X1 = 1200, e.Y1 = 1200, e.Layer = 1;
    e.Param1 = 10, e.Param2 = 96, e.Param3 = 20 * 10000 / 142, e.Param4 = c.word7, e.Param5 = c.style;
    freedata::TextTable.At(10, 1) = sjis::FromUtf8("MOTOR電源Z");
    gdi::ImageCanvas canvas(w, h, 0xFFFFFF);
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = kZoom;
    v.ClientWidth = w, v.ClientHeight = h;
    parts::TargetCanvases.Sheet[1] = &canvas;
    text::DrawFreeTextElement(1, 1, 0, 1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    const int screen = inkWidth(canvas.Image());

    const QString path = dir + QStringLiteral("/t.pdf");
    ASSERT_TRUE(pdf::PdfWriteSheetFile(1, path).written);
    const double dpi = 72.0 / (pdf::kPdfUnit * kZoom);
    const int margin = static_cast<int>(std::lround(18 * dpi / 72));
    ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QString::number(dpi, 'f', 4), QStringLiteral("-gray"),
                            QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-x"),
                            QString::number(margin), QStringLiteral("-y"), QString::number(margin),
                            QStringLiteral("-W"), QString::number(w), QStringLiteral("-H"), QString::number(h), path,
                            dir + QStringLiteral("/t")}),
              0);
    const int page = inkWidth(QImage(dir + QStringLiteral("/t.png")));
    ASSERT_GT(screen, 500) << c.name;
    // The faces' hinting on the window: a pixel a character and 2 %.
    EXPECT_NEAR(page, screen, 10 + screen * 2 / 100) << c.name;
  }
}

// The header and footer slots lean as the printer writes them when the
// slots' italic is on, and stand upright when it is off.
TEST_F(PdfSheet, HeaderAndFooterSlotsLeanWhenTheirItalicIsOn) {
  sheets::Doc(1).FileOpen = true;  // the slots' fields read the open drawing
  sheets::HeaderFooterData& hf = sheets::Doc(1).HeaderFooter;
  hf.Text[0] = "AB";
  const auto count = [](const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t i = s.find(what); i != std::string::npos; i = s.find(what, i + 1)) ++n;
    return n;
  };
  for (int italic : {0, 1}) {
    hf.Italic = italic;
    const std::string out = Pass(2);
    EXPECT_EQ(count(out, italic ? " 0 0.213 1 " : " 0 0 1 "), 2) << out;
    EXPECT_EQ(count(out, italic ? " 0 0 1 " : " 0 0.213 1 "), 0) << out;
  }
}

// Bold characters, paragraph texts across and down the page and header
// slots are as heavy on the page as the printer writes them: their stems
// gain what the printer's stems gain (after a blank too), read smoothly and
// read coarsely in whole pixels (where glyph outlines stroked for the bold
// came out heavier); regular ones stay as they were; the text reads once.
TEST_F(PdfSheet, BoldTextsAreAsHeavyAsThePrintersBold) {
  const double printer = pdftest::PrinterBoldGain();
  ASSERT_GT(printer, 0.1) << "the printer writes no bold to compare with";
  sheets::Doc(1).FileOpen = true;  // the slots' fields read the open drawing
  const struct {
    const char* name;
    int kind;  // 0: the header slot
    int32_t regular, bold;  // the style word (the slot's bold flag)
  } cases[] = {
      {"character", 50, 0, 1},
      {"text", 51, 0, 10},
      {"italic text", 51, 100, 110},
      {"vertical text", 51, 1, 11},
      {"header slot", 0, 0, 1},
  };
  pdf::InstallPdfSheetConverter();
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-bold"));
  for (const auto& c : cases) {
    double stem[2] = {0, 0}, coarseStem[2] = {0, 0};
    for (int bold = 0; bold < 2; ++bold) {
      freedata::FreeDataStore.ElementCount[1] = 1;
      sheets::HeaderFooterData& hf = sheets::Doc(1).HeaderFooter;
      hf = sheets::HeaderFooterData{};
      const int32_t style = bold ? c.bold : c.regular;
      if (c.kind == 0) {
        hf.Text[0] = "III";
        hf.Size = 4000;
        hf.Bold = style;
      } else {
        freedata::FreeDataElement& e = Add(c.kind);
        e.Layer = 1, e.X1 = 4000, e.Y1 = 2000;
        // A column high on the page: the middle rows of its ink, which
        // the stems are read across, meet its characters.
        if (c.regular % 10 != 0) e.Y1 = 1000;
        if (c.kind == 50) {
          e.X2 = 5000, e.Y2 = 4000;
          e.Param2 = 'I', e.Param3 = style, e.Color = 96;
        } else {
          e.Param1 = 10, e.Param2 = 96, e.Param3 = 40 * 10000 / 142, e.Param4 = 2, e.Param5 = style;
          freedata::TextTable.At(10, 1) = "I II";  // a blank on the way keeps the bold
        }
      }
      const QString path = dir + QStringLiteral("/%1.pdf").arg(bold);
      ASSERT_TRUE(pdf::PdfWriteSheetFile(1, path).written);
      pdftest::ExpectQpdfClean(path);
      stem[bold] = pdftest::MeanStemPoints(path);
      coarseStem[bold] = pdftest::MeanStemPoints(path, 72, false);
      ASSERT_GT(stem[bold], 0) << c.name;
      ASSERT_GT(coarseStem[bold], 0) << c.name;
      std::string words;
      ASSERT_EQ(pdftest::Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, &words), 0);
      words.erase(std::remove_if(words.begin(), words.end(), [](char ch) { return ch != 'I'; }), words.end());
      EXPECT_EQ(words, c.kind == 50 ? "I" : "III") << c.name;  // a character writes one
    }
    EXPECT_NEAR((stem[1] - stem[0]) / stem[0], printer, 0.15)
        << c.name << ": stems of " << stem[0] << " and " << stem[1] << " points";
    EXPECT_NEAR((coarseStem[1] - coarseStem[0]) / coarseStem[0], printer, 0.2)
        << c.name << " read coarsely: stems of " << coarseStem[0] << " and " << coarseStem[1] << " points";
  }
  sheets::Doc(1).HeaderFooter = sheets::HeaderFooterData{};
}

}  // namespace
