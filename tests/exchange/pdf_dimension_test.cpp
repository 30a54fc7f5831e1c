// Dimension texts, line-end marks and the output colour of elements.
#include "exchange/pdf/pdf_colors.h"
#include "exchange/pdf/pdf_dimension.h"
#include "free/dims/dimension_settings.h"
#include "free/render/render_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "pdf_fixture.h"
#include "platform/sjis.h"

#include <sstream>

namespace {

using namespace pdf;
using pdftest::PdfTest;

int Count(const std::string& s, const char* op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

std::string Shown(const std::string& content) {
  const size_t a = content.find("0 Tc 0 Tw (") + 11;
  return content.substr(a, content.find(") Tj", a) - a);
}

class DimensionTest : public PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    freedims::DimensionTextHeight() = 480;
    freedims::DimensionTextWidth() = 240;
    freedims::DimensionTextColour() = 0;
    freerender::Render.FilledArrowFlag = 0;
    Add(1).Color = 0xFF;
  }
  static constexpr int kElement = 1;
};

TEST_F(DimensionTest, ValueTextsByPointAndRadiusSwitch) {
  const struct {
    int kind, value, format;
    const char* text;
  } cases[] = {{70, 12345, 201, "1.2345"}, {70, 12345, 401, "123.45"}, {70, 12345, 1, "12345"},
               {79, 1200, 1301, "R6.00"},  {79, 2500, 1301, "R12.50"}, {79, 125, 1301, "R6.2"},
               {79, 125, 301, "\x83\xD3" "12.5"}, {73, -5, 1, "-5"}};
  for (const auto& c : cases) {
    Pdf.Content.clear();
    PdfDimension(3, 9, 0, 0, 100, 0, 4, 30, c.format, c.kind, c.value, 10, 0, 1, kElement);
    EXPECT_EQ(Shown(Pdf.Content), c.text) << c.value << " " << c.format;
  }
  Pdf.Content.clear();
  PdfDimension(3, 9, 0, 100, 100, 100, 4, 30, 1, 70, 1, 20, 0, 1, kElement);
  EXPECT_EQ(Pdf.Content,
            "BT\n1.000 0 0.213 1 20.00 101.21 Tm\n0.000 0.000 0.000 rg\n/F0 11.34 Tf\n0 Tc 0 Tw (1) Tj\nET\n");
  Pdf.Content.clear();
  PdfDimension(3, 9, 0, 100, 0, 0, 4, 30, 1, 76, 1, 20, 30, 1, kElement);
  EXPECT_NE(Pdf.Content.find("\n-0.00 -1.00  1.00 -0.00 20.00 30.00 Tm\n"), std::string::npos) << Pdf.Content;
  Pdf.Content.clear();
  PdfDimension(3, 0, 5, 5, 5, 5, 4, 30, 1, 70, 1, 20, 30, 1, kElement);
  EXPECT_EQ(Pdf.Content, "");
}

// The palette's italic (on for a new sheet) leans the values the screen
// and the printer write in italic, in the text's own frame: the
// horizontal, vertical and radius values; the aligned value stands upright.
TEST_F(DimensionTest, ItalicValuesLeanInTheirOwnFrame) {
  const struct {
    int kind, italic;
    const char* matrix;  // the matrix's four numbers
  } cases[] = {{70, 1, "1.000 0 0.213 1"},          {70, 0, "1.000 0 0 1"},
               {79, 1, "1.000 0 0.213 1"},          {73, 1, " 0.00  1.00 -1 0.213"},
               {73, 0, " 0.00  1.00 -1 0"},         {76, 1, " 1.00  0.00 -0.00  1.00"}};
  for (const auto& c : cases) {
    freedims::DimensionItalic() = c.italic;
    Pdf.Content.clear();
    PdfDimension(3, 9, 0, 100, 100, 100, 4, 30, 1, c.kind, 1, 20, 30, 1, kElement);
    const size_t tm = Pdf.Content.find(" Tm\n");
    ASSERT_NE(tm, std::string::npos) << c.kind;
    const std::string line = Pdf.Content.substr(3, tm - 3), want = std::string(c.matrix) + " ";
    EXPECT_EQ(line.substr(0, want.size()), want) << c.kind << " italic " << c.italic << ": " << line;
  }
}

TEST_F(DimensionTest, MarksByKindAndMode) {
  const struct {
    int mode, mark;
    const char* ops;  // painting operators in order
  } cases[] = {{3, 1, "S S"}, {1, 1, "s"}, {2, 0, "S"}, {3, 2, "f f"}, {3, 3, "b* b*"},
               {1, 4, "f s"}, {3, 4, "f f s s"}, {4, 151, "S S"}, {4, 155, ""}, {5, 1, ""}};
  for (const auto& c : cases) {
    Pdf.Content.clear();
    PdfDimension(c.mode, c.mark, 0, 0, 100, 0, 4, 30, 1, 1, 0, 0, 0, 1, kElement);
    std::string ops, line;
    std::istringstream in(Pdf.Content);
    while (std::getline(in, line))
      if (line == "S" || line == "s" || line == "f" || line == "b*") ops += (ops.empty() ? "" : " ") + line;
    EXPECT_EQ(ops, c.ops) << c.mode << " " << c.mark;
  }
  // A dot of a line touches the end from inside; a dimension's sits on it.
  Pdf.Content.clear();
  Pdf.CachedFill = Pdf.CachedStroke = -1;
  PdfDimension(1, 3, 0, 0, 100, 0, 4, 30, 1, 1, 0, 0, 0, 1, kElement);
  EXPECT_EQ(Pdf.Content.substr(0, 42), "1.000 0.000 0.000 rg\n1.000 0.000 0.000 RG\n");
  EXPECT_NE(Pdf.Content.find("4.00 0.00 m\n"), std::string::npos);
  Pdf.Content.clear();
  PdfDimension(1, 3, 0, 0, 100, 0, 4, 30, 1, 70, 0, 0, 0, 1, kElement);
  EXPECT_NE(Pdf.Content.find("2.00 0.00 m\n"), std::string::npos);
  // Mode 4 filled: the element colour once, the circle painted with b*.
  Pdf.Content.clear();
  Pdf.CachedFill = -1;
  freerender::Render.FilledArrowFlag = 1;
  PdfDimension(4, 150, 0, 0, 100, 0, 4, 30, 1, 1, 0, 0, 0, 1, kElement);
  EXPECT_EQ(Count(Pdf.Content, " rg\n"), 1);
  EXPECT_EQ(Pdf.Content.substr(Pdf.Content.size() - 3), "b*\n");
}

TEST_F(PdfTest, OutputColourBySettingAndPens) {
  freedata::FreeDataElement& e = Add(1);
  const int i = freedata::FreeDataStore.ElementCount[1] - 1;
  app::Live.FixedPenColor[3] = 0x123456;
  app::Environment.FPPC.fill(0);
  app::Environment.FPPC[7] = 0x0000AA;
  app::Environment.FPPC[18] = 0x00BB00;
  const struct {
    int mode;
    int32_t colour, out;
  } cases[] = {{0, 30000003, 0x123456}, {0, 0x00FF00, 0x00FF00}, {0, 20000000, 0},  {1, 0xFFFFFF, 0},
               {2, 0xFFFFFF, 0x0000AA}, {2, 30000003, 0x00BB00}, {2, 0x808000, 0x808000}, {3, 0xFF, 0}};
  for (const auto& c : cases) {
    app::Environment.FMPCM = c.mode;
    e.Color = c.colour;
    EXPECT_EQ(PdfOutputColor(1, i), c.out) << c.mode << " " << c.colour;
  }
  app::Environment.FMPCM = 0;
}

}  // namespace
