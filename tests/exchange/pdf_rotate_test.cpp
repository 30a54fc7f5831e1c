// Rotation functions and the decorated outline.
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_rotate.h"
#include "pdf_fixture.h"

#include <cmath>

namespace {

using namespace pdf;
using pdftest::PdfTest;

// Counts operators by their text; the callers' leading space and newline keep a match to a whole
// operator.
int Lines(const std::string& s, const char* op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

TEST(PdfRotate, QuarterTurn) {
  EXPECT_NEAR(PdfRotateX(10, 0, 0, 0, M_PI / 2), 0, 1e-12);
  EXPECT_NEAR(PdfRotateY(10, 0, 0, 0, M_PI / 2), 10, 1e-12);
  // A centre off the origin: the offset 15 - 5 = 10 turns to -10, giving 5 - 10 = -5.
  EXPECT_NEAR(PdfRotateX(15, 5, 5, 5, M_PI), -5, 1e-12);
}

TEST_F(PdfTest, DecoratedOutlineByKindAndPeriods) {
  const struct {
    // word4 packs kind + 100 * periods + 100000 * bulge, so 1001200 is kind 1, 12 periods, bulge
    // 10; angle is in degrees.
    int32_t word4, angle;
    int lines, curves;
    const char* start;
  } cases[] = {
      {1 + 12 * 100, 0, 24, 0, "100.00 50.00 m\n"},
      {1 + 12 * 100 + 10 * 100000, 0, 24, 0, "100.00 50.00 m\n"},
      {4 + 12 * 100, 0, 48, 0, "100.00 50.00 m\n"},
      {6 + 12 * 100, 0, 0, 12, "100.00 50.00 m\n"},
      {5 + 12 * 100, 0, 0, 12, "100.00 50.00 m\n"},
      {12 * 100, 0, 0, 0, "100.00 50.00 m\n"},  // kind 0: the start point only
      {1 + 12 * 100, 90, 24, 0, "50.00 100.00 m\n"},
      {1, 0, 72, 0, "100.00 50.00 m\n"},        // no periods: the plain outline
  };
  for (const auto& c : cases) {
    freedata::FreeDataElement& e = Add(10);
    e.Param1 = c.word4;
    e.Param5 = c.angle;
    Pdf.Content.clear();
    // Elements pile up over the cases, so the index of the one just added is taken from the count
    // each time.
    PdfDecoratedEllipse(1, freedata::FreeDataStore.ElementCount[1] - 1, 0, 0, 100, 100);
    EXPECT_EQ(Lines(Pdf.Content, " l\n"), c.lines) << c.word4;
    // Curves are a lower bound, while the line count must match exactly.
    EXPECT_EQ(Lines(Pdf.Content, " c\n") >= c.curves, true) << c.word4;
    EXPECT_EQ(Pdf.Content.substr(0, std::string(c.start).size()), c.start) << c.word4;
  }
  // The peaks of bulge 10 lie 5.006 points outside, at 15 degrees.
  freedata::FreeDataElement& e = Add(10);
  e.Param1 = 1 + 12 * 100 + 10 * 100000;
  Pdf.Content.clear();
  PdfDecoratedEllipse(1, freedata::FreeDataStore.ElementCount[1] - 1, 0, 0, 100, 100);
  // Twelve periods span 30 degrees each, so the first peak lies halfway, at 15; 55.006 is the
  // radius 50 plus 5.006.
  const double r = 55.006, a = 15 * M_PI / 180;
  EXPECT_NE(Pdf.Content.find(F42(50 + r * std::cos(a)) + " " + F42(50 + r * std::sin(a)) + " l\n"), std::string::npos)
      << Pdf.Content;
}

}  // namespace
