// Styled lines as rows of stroked pieces.
#include "exchange/pdf/pdf_styled.h"
#include "pdf_fixture.h"

#include <cmath>

namespace {

using namespace pdf;
using pdftest::PdfTest;

// Matches are plain text, so "S\n" counts strokes and " l\n" counts line ends. The search resumes
// one character after each hit.
int Count(const std::string& s, const char* op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

// Starts at the line that holds the last move operator and runs to the end, so a piece comes back
// as its "m", "l" and "S" lines. When that piece opens the content there is no newline before it,
// and the whole string is returned.
std::string LastPiece(const std::string& s) {
  const size_t m = s.rfind(" m\n");
  const size_t start = s.rfind('\n', m - 1);
  return s.substr(start == std::string::npos ? 0 : start + 1);
}

class StyledTest : public PdfTest {
 protected:
  // Returns the index of the element just added, which the drawing calls take as their last
  // argument to find the style word.
  int Element(int32_t style) {
    freedata::FreeDataElement& e = Add(2);
    e.LineStyle = style;
    return freedata::FreeDataStore.ElementCount[1] - 1;
  }
};

TEST_F(StyledTest, LengthsFromTheStyleWord) {
  const struct {
    int32_t word;
    int dash, gap, dot;
  } cases[] = {{1, 50, 10, 5},      {2, 10, 10, 5},       {3, 50, 10, 10},   {0, 5, 5, 5},
               {11, 6, 5, 5},       {-1017, 50, 10, 5},     {500002, 5, 5, 10}, {105171, 24, 10, 6},
               {303183, 26, 8, 8},  {303184, 26, 8, 8},   {390, 200, 5, 5},   {25000, 5, 10, 5}};
  for (const auto& c : cases) {
    int d, g, o;
    StyledLengths(c.word, d, g, o);
    EXPECT_EQ(d, c.dash) << c.word;
    EXPECT_EQ(g, c.gap) << c.word;
    EXPECT_EQ(o, c.dot) << c.word;
  }
}

TEST_F(StyledTest, SegmentsEndShortOrExactlyByType) {
  // Style 1 has a dash of 50 and a gap of 10. The dash is 14.17 points and the step 17.01, so the
  // sixth piece starts at 100 + 5 * 17.008 = 185.04. It stops at 189, one point short of the end
  // 190.
  PdfStyledLine(0, 1, 100, 200, 190, 200, 0, 0, 0, 0, kStyledAxisSegment, 1, Element(1));
  EXPECT_EQ(Count(Pdf.Content, "S\n"), 6);
  EXPECT_EQ(Pdf.Content.substr(0, 30), "100.00 200.00 m\n114.17 200.00 ");
  EXPECT_EQ(LastPiece(Pdf.Content), "185.04 200.00 m\n189.00 200.00 l\nS\n");
  Pdf.Content.clear();
  // With dash and gap both 10 the step is 5.669 points. The ninth piece starts at 8 * 5.669 =
  // 45.35 and is cut at the exact end, 47.
  PdfStyledLine(0, 2, 0, 0, 47, 0, 0, 0, 0, 0, kStyledSegment, 1, Element(2));
  EXPECT_EQ(LastPiece(Pdf.Content), "45.35 0.00 m\n47.00 0.00 l\nS\n");
  // Nothing for a slanted axis segment, a solid segment, an unknown kind,
  // or a chain line on the dash-only type.
  const struct {
    int kind, type;
    double x2, y2;
  } none[] = {{1, kStyledAxisSegment, 50, 50}, {0, kStyledSegment, 50, 0}, {5, kStyledSegment, 50, 0},
              {3, kStyledDashOnlySegment, 50, 0}, {1, kStyledSegment, 0, 0}, {1, 7, 50, 0}};
  // The last two cases are a segment of no length and an unknown type, 7.
  for (const auto& c : none) {
    Pdf.Content.clear();
    PdfStyledLine(0, c.kind, 0, 0, c.x2, c.y2, 0, 0, 0, 0, c.type, 1, Element(3));
    EXPECT_EQ(Pdf.Content, "") << c.kind << " " << c.type;
  }
  Pdf.Content.clear();
  PdfStyledLine(0, 3, 0, 0, 100, 0, 0, 0, 0, 0, kStyledSegment, 1, Element(3));
  EXPECT_GT(Count(Pdf.Content, "S\n"), 2);
  // A vertical one runs downwards from the upper end.
  Pdf.Content.clear();
  // The first dash goes from 100 down to 100 - 14.17 = 85.83, although the call gives the lower
  // end first.
  PdfStyledLine(0, 1, 10, 0, 10, 100, 0, 0, 0, 0, kStyledAxisSegment, 1, Element(1));
  EXPECT_EQ(Pdf.Content.substr(0, 30), "10.00 100.00 m\n10.00 85.83 l\nS");
}

TEST_F(StyledTest, ArcsAsChordsAndRotatedArcsAsOnePath) {
  // A solid quarter of a circle: 90 chords, the last one ending at the end point.
  PdfStyledLine(0, 0, 0, 0, 100, 100, 100, 50, 50, 100, kStyledArc, 1, Element(0));
  EXPECT_EQ(Count(Pdf.Content, "S\n"), 90);
  EXPECT_EQ(Pdf.Content.substr(Pdf.Content.size() - 17), "50.00 100.00 l\nS\n");
  Pdf.Content.clear();
  // A chain line on a rotated arc is one solid path; kept open, it has no "S".
  Pdf.RotatedArcKeepOpen = 1;
  // Here the four numbers after the box are the start and end angles and the centre; the plain arc
  // above takes its start and end points there.
  PdfStyledLine(30, 3, 0, 0, 100, 50, 0, 90, 50, 25, kStyledRotatedArc, 1, Element(3));
  EXPECT_EQ(Count(Pdf.Content, " m\n"), 1);
  EXPECT_EQ(Count(Pdf.Content, " l\n"), 90);
  EXPECT_EQ(Count(Pdf.Content, "S\n"), 0);
  EXPECT_NEAR(Pdf.RotatedArcFirstX, 50 + 50 * std::cos(M_PI / 6), 1e-9);
  Pdf.RotatedArcKeepOpen = 0;
  Pdf.Content.clear();
  // Angles beyond a turn are read within one; a full turn stays a full turn.
  PdfStyledLine(0, 0, 0, 0, 100, 50, 0, 360, 50, 25, kStyledRotatedArc, 1, Element(0));
  // Reducing 360 to 0 would leave no chords, so a full turn must be told apart from an empty one.
  EXPECT_EQ(Count(Pdf.Content, " l\n"), 360);
  Pdf.Content.clear();
  PdfStyledLine(0, 0, 0, 0, 100, 50, 720, 810, 50, 25, kStyledRotatedArc, 1, Element(0));
  EXPECT_EQ(Count(Pdf.Content, " l\n"), 90);
  // Dashes on a whole circle and an arc; none for a box without width.
  Pdf.Content.clear();
  // The outline is about 314 points long and starts at the rightmost point of the box.
  PdfStyledLine(0, 1, 0, 0, 100, 100, 0, 0, 0, 0, kStyledEllipse, 1, Element(1));
  EXPECT_GT(Count(Pdf.Content, "S\n"), 10);
  EXPECT_EQ(Pdf.Content.substr(0, 14), "100.00 50.00 m");
  Pdf.Content.clear();
  PdfStyledLine(0, 1, 50, 0, 50, 100, 0, 0, 0, 0, kStyledEllipse, 1, Element(1));
  EXPECT_EQ(Pdf.Content, "");
}

TEST_F(StyledTest, AHugeDashedLineStaysBounded) {
  // At 2.83 points a step this length would need some 350 billion pieces.
  PdfStyledLine(0, 2, 0, 0, 1e12, 0, 0, 0, 0, 0, kStyledSegment, 1, Element(0));
  EXPECT_LE(Count(Pdf.Content, "S\n"), 200001);
  // Skips the move line of the last piece: despite the limit, the line still reaches its far end.
  EXPECT_EQ(LastPiece(Pdf.Content).substr(LastPiece(Pdf.Content).find('\n') + 1, 22), "1000000000000.00 0.00 ");
}

}  // namespace

#include "exchange/pdf/pdf_ticks.h"

namespace {

// Three ticks cut the 100 points into four parts, so the first stands at 25. Each is 7.09 long,
// and the expected ends fit a direction of 40 + 10 * angle degrees below the line: 5 is square to
// it, and 9 leans back at 130 degrees to 25 - 4.56 = 20.44.
TEST_F(StyledTest, TicksStandBetweenTheEndsOnTheChosenSide) {
  const struct {
    int angle, reverse;
    const char* first;
  } cases[] = {{5, 0, "25.00 0.00 m\n25.00 -7.09 l\nS\n"},
               {5, 1, "25.00 0.00 m\n25.00 7.09 l\nS\n"},
               {9, 0, "25.00 0.00 m\n20.44 -5.43 l\nS\n"},
               {0, 0, "25.00 0.00 m\n30.43 -4.56 l\nS\n"}};
  for (const auto& c : cases) {
    Pdf.Content.clear();
    PdfLineTicks(3, 2, 0, 0, 100, 0, c.angle, c.reverse, 1, 2);
    EXPECT_EQ(Count(Pdf.Content, "S\n"), 3);
    EXPECT_EQ(Pdf.Content.substr(0, std::string(c.first).size()), c.first) << c.angle;
  }
  Pdf.Content.clear();
  // On a line going up, the same side is to the right, towards larger x.
  PdfLineTicks(3, 1, 0, 0, 0, 100, 5, 0, 1, 2);
  EXPECT_EQ(Pdf.Content, "0.00 50.00 m\n7.09 50.00 l\nS\n");
  Pdf.Content.clear();
  PdfLineTicks(3, 1, 0, 0, 100, 0, 5, 0, 1, 1);
  PdfLineTicks(3, 0, 0, 0, 100, 0, 5, 0, 1, 9);
  EXPECT_EQ(Pdf.Content, "");
  // The number of parts is held at 200000, which leaves 199999 ticks between the ends.
  PdfLineTicks(3, 9, 0, 0, 100, 0, 5, 0, 1, 2'000'000);
  EXPECT_EQ(Count(Pdf.Content, "S\n"), 199999);
}

}  // namespace
