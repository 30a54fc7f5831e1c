// Cubic Bezier curve elements by mode.
#include "exchange/pdf/pdf_bezier.h"
#include "free/render/render_state.h"
#include "pdf_fixture.h"

namespace {

using namespace pdf;
using pdftest::PdfTest;

int Count(const std::string& s, const char* op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

class BezierTest : public PdfTest {
 protected:
  // A chain of n vertices 1200 units apart along x; returns vertex 1's index.
  int Chain(int n, int closing = 0) {
    Pdf.PageHeight = 842;
    const int first = freedata::FreeDataStore.ElementCount[1];
    for (int k = 0; k < n; ++k) {
      freedata::FreeDataElement& e = Add(12);
      e.X1 = 1200 * k;
      e.Y1 = (k % 2) * 1200;
      // Each vertex carries its number and the count, as a stored chain does.
      e.Param1 = k + 1;
      e.Param2 = n;
    }
    if (n >= 3) {
      freedata::FreeDataElement& v3 = freedata::FreeDataStore.At(1, first + 2);
      v3.Param3 = closing;
      v3.X2 = 600;
      v3.Y2 = 3000;
    }
    return first;
  }
};

TEST_F(BezierTest, SegmentsAndClosingsByVertexCount) {
  const struct {
    int n, closing, moves, lines;
  } cases[] = {{2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 1, 100}, {5, 0, 1, 100}, {6, 0, 1, 201},
               {4, 1, 1, 201}, {4, 2, 1, 102}};
  for (const auto& c : cases) {
    Pdf.Content.clear();
    PdfPolylineElement(nullptr, 1, Chain(c.n, c.closing), 0);
    EXPECT_EQ(Count(Pdf.Content, " m\n"), c.moves) << c.n << " " << c.closing;
    EXPECT_EQ(Count(Pdf.Content, " l\n"), c.lines) << c.n << " " << c.closing;
  }
  // A smooth closing ends on vertex 1 rounded; the apex closing on vertex 1 itself.
  Pdf.Content.clear();
  PdfPolylineElement(nullptr, 1, Chain(4, 1), 0);
  EXPECT_EQ(Pdf.Content.substr(Pdf.Content.size() - 15), "18.00 824.00 l\n");
}

TEST_F(BezierTest, PiecesTicksMarksAndTheStreamMode) {
  const int i = Chain(4);
  freedata::FreeDataElement& v1 = freedata::FreeDataStore.At(1, i);
  v1.LineStyle = 2;
  PdfPolylineElement(nullptr, 1, i, 1);
  EXPECT_GE(Count(Pdf.Content, "S\n"), 50);
  Pdf.Content.clear();
  v1.Param4 = 73;  // length 3, density 7: three ticks a piece
  PdfPolylineElement(nullptr, 1, i, 3);
  EXPECT_EQ(Count(Pdf.Content, "S\n"), 150);
  Pdf.Content.clear();
  v1.X2 = 0;
  freedata::FreeDataStore.At(1, i + 1).LineStyle = 100000000;
  PdfPolylineElement(nullptr, 1, i, 2);
  EXPECT_EQ(Pdf.Content, "");
  EXPECT_EQ(freerender::Render.FilledArrowFlag, 1);
  v1.X2 = 3;
  v1.Y2 = 0;
  freedata::FreeDataStore.At(1, i + 1).X2 = 200;
  freedata::FreeDataStore.At(1, i + 1).Y2 = 30;
  PdfPolylineElement(nullptr, 1, i, 2);
  EXPECT_EQ(Count(Pdf.Content, "S\n"), 2);
  Pdf.Content.clear();
  std::string stream;
  PdfPolylineElement(&stream, 1, i, 4);
  EXPECT_EQ(Pdf.Content, "");
  EXPECT_EQ(Count(stream, " l\n"), 100);
  // Out of the store's range: nothing.
  v1.Param2 = 2'000'000'000;
  PdfPolylineElement(nullptr, 1, i, 0);
  EXPECT_EQ(Pdf.Content, "");
}

}  // namespace
