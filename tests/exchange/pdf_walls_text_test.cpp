// The string writer of the text writers, and walls with the over-stroking
// of segments at walls.
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_text.h"
#include "exchange/pdf/pdf_walls.h"
#include "pdf_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace pdf;
using pdftest::PdfTest;

int Count(const std::string& s, const std::string& op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

TEST_F(PdfTest, ShowTextCharsWritesOneOperatorPerCharacter) {
  const struct {
    std::string text, out;
  } cases[] = {
      {"", ""},
      {"\x8B\x40", "<8B40> Tj\n"},
      {"A(1", "(A) Tj\n(\\() Tj\n(1) Tj\n"},
      {"\x83\x5C\x95\x5C", "<835C> Tj\n<955C> Tj\n"},  // trail byte 0x5C stays in the hex string
      {"\xB1\\)", "(\xB1) Tj\n(\\\\) Tj\n(\\)) Tj\n"},
      {"a\x8B\x40" "b", "(a) Tj\n<8B40> Tj\n(b) Tj\n"},
      {"a  b", "(a) Tj\n3 Tr\n( ) Tj\n( ) Tj\n0 Tr\n(b) Tj\n"},
      {" ", "3 Tr\n( ) Tj\n0 Tr\n"},
      {"A\x8B", "(A) Tj\n"},  // a cut double-byte character writes nothing
      {"\xE0", ""},
  };
  for (const auto& c : cases) {
    Pdf.Content.clear();
    PdfShowTextChars(c.text);
    EXPECT_EQ(Pdf.Content, c.out) << c.text;
  }
}

TEST_F(PdfTest, WallOutlineSidesAndOneFillPerWall) {
  const double k = kPdfUnit;
  const struct {
    int x1, x2;
    double cornerA, cornerB;  // y of the shifted outline corners A1 and B1
  } cases[] = {
      {0, 12000, 121, -121},
      {12000, 0, -119, 119},
  };
  for (const auto& c : cases) {
    SetUp();
    freedata::FreeDataElement& w = Add(2);
    w.X1 = c.x1;
    w.X2 = c.x2;
    w.Param1 = 1;
    w.Param2 = 120;
    w.WidthIndex = 2;
    Pdf.Content.clear();
    PdfWall(1, 1);
    const std::string& o = Pdf.Content;
    EXPECT_NE(o.find(F42(PdfX(0) + (c.x1 + 1) * k) + " " + F42(PdfY(0) - c.cornerA * k) + " m\n"), std::string::npos)
        << o;
    EXPECT_NE(o.find(F42(PdfX(0) + (c.x1 - 1) * k) + " " + F42(PdfY(0) - c.cornerB * k) + " l\n"), std::string::npos)
        << o;
    EXPECT_NE(o.find("0.000 0.000 0.000 RG\n0.88 w\n"), std::string::npos) << o;
    EXPECT_NE(o.find("S\n1.000 1.000 1.000 RG\n0.10 w\n1.000 1.000 1.000 rg\n"), std::string::npos) << o;
    EXPECT_EQ(Count(o, "f\n"), 1);
    EXPECT_EQ(Pdf.CachedStroke, 200000000);
    EXPECT_EQ(Pdf.CachedFill, 200000000);
  }
}

TEST_F(PdfTest, WallFillsComeOnceAtTheLastWallOrAtTheEndOfThePass) {
  const int32_t modes[] = {2, 3, 1};
  for (int32_t m : modes) {
    freedata::FreeDataElement& w = Add(2);
    w.X2 = 10000;
    w.Y1 = w.Y2 = 1000 * m;
    w.Param1 = m;
    w.Param2 = 100;
    w.Param3 = 0x0000FF;  // red
  }
  Add(2).X2 = 500;  // an ordinary line
  Pdf.Content.clear();
  for (int i = 1; i <= 3; ++i) PdfWall(1, i);
  const std::string& o = Pdf.Content;
  EXPECT_EQ(Count(o, "S\n"), 3);
  EXPECT_EQ(Count(o, "f\n"), 3);  // n fills, not n x n
  // Mode 2 its colour, mode 3 whatever fill is in force, mode 1 white.
  const size_t fills = o.rfind("0.10 w\n");
  EXPECT_EQ(Count(o.substr(fills), " rg\n"), 2) << o;
  EXPECT_NE(o.find("0.10 w\n1.000 0.000 0.000 rg\n"), std::string::npos) << o;
  // The pass draws only the first wall: the fills come when it ends.
  Pdf.Content.clear();
  Pdf.LastWall = -1;
  PdfWall(1, 1);
  EXPECT_EQ(Count(Pdf.Content, "f\n"), 0);
  PdfFinishWalls(1);
  EXPECT_EQ(Count(Pdf.Content, "f\n"), 3);
  PdfFinishWalls(1);
  EXPECT_EQ(Count(Pdf.Content, "f\n"), 3);
}

TEST_F(PdfTest, SegmentsAreOverstrokedOnlyWhereTheyCrossAWholeBand) {
  const double k = kPdfUnit;
  const struct {
    double y1, y2;  // of the vertical segment, points about the wall's centre line
    int32_t mode, passed;
    int pieces;
  } cases[] = {
      {-10, 10, 1, 0, 1},
      {10, -10, 3, 0, 1},
      {-10, 0, 1, 0, 0},   // ends inside the band
      {-10, 10, 1, 1, 0},  // word 7 = 1
      {-10, 10, -1, 0, 0}, // negative fill mode
      {-1, 1, 1, 0, 0},    // inside, crossing no edge
  };
  for (const auto& c : cases) {
    SetUp();
    freedata::FreeDataElement& w = Add(2);
    w.X2 = 12000;
    w.Param1 = c.mode;
    w.Param2 = 120;
    w.Param4 = c.passed;
    Pdf.Content.clear();
    Pdf.CachedWidth = -1;
    const double x = PdfX(6000), y0 = PdfY(0);
    PdfClipLineAtWalls(1, 0x00FF00, x, y0 + c.y1, x, y0 + c.y2);
    EXPECT_EQ(Count(Pdf.Content, "S\n"), c.pieces) << c.y1 << " " << c.mode;
    if (c.pieces == 0) continue;
    EXPECT_EQ(Pdf.Content.substr(0, 7), "0.33 w\n");
    EXPECT_NE(Pdf.Content.find("0.000 1.000 0.000 RG\n" + F42(x) + " " + F42(y0 - 120 * k) + " m\n" + F42(x) + " " +
                               F42(y0 + 120 * k) + " l\nS\n"),
              std::string::npos)
        << Pdf.Content;
    Pdf.Content.clear();
    PdfClipLineAtWalls(1, 0x00FF00, x, y0 + c.y1, x, y0 + c.y2);
    EXPECT_EQ(Pdf.Content.substr(0, 7), "0.55 w\n");
  }
}

TEST(PdfWallGeometry, CrossingPoints) {
  EXPECT_EQ(LineCrossX(0, 0, 100, 50, 40, 0, 40, 100), 40);
  EXPECT_EQ(LineCrossX(3, 0, 13, 10, 0, 5, 10, 15), 3);  // parallel: the segment's first x
  EXPECT_EQ(LineCrossY(0, 7, 10, 7, 0, 0, 10, 10), 7);
  EXPECT_NEAR(LineCrossX(0, 0, 10, 10, 0, 10, 10, 0), 5, 1e-12);
  EXPECT_NEAR(LineCrossY(0, 0, 10, 10, 0, 10, 10, 0), 5, 1e-12);
  EXPECT_TRUE(SegmentCrossesEdge(5, -5, 5, 5, 0, 0, 10, 0));
  EXPECT_FALSE(SegmentCrossesEdge(5, 1, 5, 5, 0, 0, 10, 0));
  EXPECT_TRUE(SegmentCrossesEdge(-5, 5, 5, 5, 0, 0, 0, 10));
}

}  // namespace
