// Curve paths, the Block Mode primitives and the Block Mode layer, by the
// operators they append; a drawn page is checked through a reader's pixels.
#include "exchange/pdf/pdf_block.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_primitives.h"
#include "model/environment.h"
#include "pdf_fixture.h"
#include "support/test_env.h"

#include <QImage>

#include <regex>

namespace {

using namespace pdf;
using pdftest::PdfTest;

int CountOf(const std::string& s, const std::string& op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

TEST_F(PdfTest, EllipsePathHasFourPiecesFromTheRightEnd) {
  PdfEllipsePath(1, 0, 0, 100, 50);
  EXPECT_EQ(Pdf.Content,
            "100.00 25.00 m\n100.00 11.00 78.00 0.00 50.00 0.00 c\n22.00 0.00 0.00 11.00 0.00 25.00 c\n"
            "0.00 39.00 22.00 50.00 50.00 50.00 c\n78.00 50.00 100.00 39.00 100.00 25.00 c\nS\n");
}

TEST_F(PdfTest, ArcPiecesByStartAndEndPlaces) {
  // Box 0..100 x 0..100: centre (50, 50). A point counts as an axis point
  // within one point of it only: an arc that starts or ends a few degrees
  // from an axis point is drawn from and to its own ends, as the screen
  // draws it.
  const struct {
    double xs, ys, xe, ye;
    int pieces;
    const char* first;  // the first line written
  } cases[] = {
      {100, 50, 50, 100, 1, "100.00 50.00 m\n"},      // quarter A0 -> A1
      {100, 50, 0, 50, 2, "100.00 50.00 m\n"},        // half: quarter and end piece
      {50.5, 99.5, 0, 50, 1, "50.00 100.00 m\n"},     // S within a point of A1: the walk starts at A1
      {95, 60, 30, 90, 2, "95.00 60.00 m\n"},         // S near A0, not on it: from S
      {85, 85, 15, 15, 3, "85.00 85.00 m\n"},         // Q1 to Q3: start piece, quarter, end piece
      {85, 85, 60, 98, 1, "85.00 85.00 m\n"},         // same quadrant, short
      {80, 90, 90, 70, 5, "80.00 90.00 m\n"},         // same quadrant before S: the long way round
      {100, 50, 49.5, 100, 1, "100.00 50.00 m\n"},    // end within a point of A1: ends there
      {100, 50, 48, 99, 2, "100.00 50.00 m\n"},       // end past A1: the piece after it is drawn
      {3, 60, 3, 40, 2, "3.00 60.00 m\n"},            // through A2, from the start to the end
      {40, 3, 60, 3, 2, "40.00 3.00 m\n"},            // and through A3
      {97, 40, 97, 60, 2, "97.00 40.00 m\n"},         // and through A0
      {50, 50, 50, 50, 0, ""},                          // end at the centre: nothing
  };
  for (const auto& c : cases) {
    Pdf.Content.clear();
    PdfEllipseArcPath(1, 0, 100, 100, 0, c.xs, c.ys, c.xe, c.ye);
    EXPECT_EQ(CountOf(Pdf.Content, " c\n"), c.pieces) << c.xs << "," << c.ys << " -> " << c.xe << "," << c.ye;
    EXPECT_EQ(CountOf(Pdf.Content, "S\n"), c.pieces);
    EXPECT_EQ(Pdf.Content.substr(0, std::string(c.first).size()), c.first);
  }
  // Flag 0 writes curve segments only; with the file switch they go to the file.
  Pdf.Content.clear();
  PdfEllipseArcPath(0, 0, 100, 100, 0, 100, 50, 0, 50);
  EXPECT_EQ(Pdf.Content, "100.00 78.00 78.00 100.00 50.00 100.00 c\n22.00 100.00 0.00 78.00 0.00 50.00 c\n");
  std::string file;
  Pdf.File = &file;
  Pdf.ArcToFile = true;
  Pdf.Content.clear();
  PdfEllipseArcPath(0, 0, 100, 100, 0, 100, 50, 0, 50);
  EXPECT_TRUE(Pdf.Content.empty());
  EXPECT_EQ(CountOf(file, " c\n"), 2);
  Pdf.ArcToFile = false;
  Pdf.File = nullptr;
}

TEST_F(PdfTest, PrimitivesSetColoursThroughTheCacheOrInline) {
  PdfPrimitives p;
  Pdf.PageHeight = 842;
  Pdf.CachedStroke = 0;
  Pdf.CachedWidth = 4;
  p.PdfLine(0, 0, 1200, 0, 0, 4);
  EXPECT_EQ(Pdf.Content, "18.00 824.00 m\n46.35 824.00 l\nS\n");
  Pdf.Content.clear();
  p.PdfFilledOutlinedQuad(0, 0, 100, 0, 100, 100, 0, 100, 0xFF, 0xFF00, 5);
  p.PdfFilledOutlinedQuad(0, 0, 100, 0, 100, 100, 0, 100, 0xFF, 0xFF00, 5);
  EXPECT_EQ(CountOf(Pdf.Content, " RG\n"), 2);
  EXPECT_EQ(CountOf(Pdf.Content, " rg\n"), 2);
  EXPECT_EQ(CountOf(Pdf.Content, " w\n"), 1);
  Pdf.Content.clear();
  const int32_t pts[14] = {0, 0, 1200, 0, 1200, 1200, 9, 9, 9, 9, 9, 9, 9, 9};
  p.PdfFilledOutlinedPolygon(pts, 0, 0, 5, 1, 3);
  EXPECT_EQ(CountOf(Pdf.Content, " l\n"), 3);
  EXPECT_EQ(Pdf.Content.substr(Pdf.Content.size() - 3), "b*\n");
  Pdf.Content.clear();
  p.PdfRectOutline(1200, 1200, 0, 0, 0, 5);  // corners swapped by a half turn
  EXPECT_NE(Pdf.Content.find("46.35 824.00 -28.35 -28.35 re\nS\n"), std::string::npos) << Pdf.Content;
  // Dashes of 3.31 points with gaps of 2.36; the last ends a point short.
  Pdf.Content.clear();
  p.PdfDashedHVLine(0, 0, 1200, 0, 1, 0, 5);
  EXPECT_EQ(Pdf.Content.substr(0, 37), "18.00 824.00 m\n21.31 824.00 l\nS\n23.67");
  EXPECT_NE(Pdf.Content.find("45.35 824.00 l\nS\n"), std::string::npos);
  Pdf.Content.clear();
  p.PdfDashedHVLine(0, 0, 1200, 1200, 1, 0, 5);
  EXPECT_EQ(Pdf.Content, "");
}

TEST_F(PdfTest, SymbolCharactersAndSplines) {
  PdfPrimitives p;
  Pdf.PageHeight = 842;
  p.PdfSymbolText(0, 0, 120, 240, 0, 96, 0, 0, 'A');
  EXPECT_EQ(Pdf.Content, "BT\n1.000 0 0 1 18.00 824.00 Tm\n0.000 0.000 0.000 rg\n/F0  6.00 Tf\n0 Tc 0 Tw (A) Tj\nET\n");
  Pdf.Content.clear();
  p.PdfSymbolText(0, 0, -120, 240, 180, 0, 0, 0, ')');
  // A negative scale is written once signed, never as "--".
  EXPECT_NE(Pdf.Content.find("\n1.000 0 0 -1 18.00 824.00 Tm\n"), std::string::npos) << Pdf.Content;
  EXPECT_NE(Pdf.Content.find("(\\)) Tj\n"), std::string::npos);
  Pdf.Content.clear();
  p.PdfSymbolText(0, 0, 240, 240, 90, 0, 0, 130, 160);
  EXPECT_NE(Pdf.Content.find("<82A0> Tj\n"), std::string::npos);
  Pdf.Content.clear();
  const int32_t pts[18] = {0, 0, 12000, 0};
  p.PdfSpline(pts, 0, 4, 2);
  EXPECT_EQ(CountOf(Pdf.Content, " l\n"), 100);
  EXPECT_EQ(Pdf.Content.substr(0, 15), "301.00 824.00 m");
}

TEST_F(PdfTest, BlockTextRunsAndTheEmptyLayer) {
  Pdf.PageHeight = 842;
  PdfWriteBlockGrid(1);
  EXPECT_EQ(Pdf.Content, "BT\nET\n");
  Pdf.Content.clear();
  app::Environment.BMPCM = 0;
  sheets::Doc(1).BlockTextColor = 0xFF0000;
  block::CellText& t = block::BlockGrid().Text(1, 0, 0);
  const char line1[] = "AB @C", line2[] = "3!(  ";
  std::copy(line1, line1 + 5, t.begin());
  std::copy(line2, line2 + 5, t.begin() + 5);
  PdfWriteBlockGrid(1);
  EXPECT_EQ(Pdf.Content.substr(0, 88),
            "BT\n1.2 0 0 1 18.00 815.73 Tm\n0.000 0.000 1.000 rg\n/F0  9.45 Tf\n(A) Tj\n 4.54 0 TD (B) Tj\n");
  // The shifted run starts 120 units right of its cell position and sets no font.
  EXPECT_NE(Pdf.Content.find("1.2 0 0 1 " + F52(PdfX(4 * 240 + 120)) + " 815.73 Tm\n(C) Tj\n"), std::string::npos)
      << Pdf.Content;
  EXPECT_EQ(CountOf(Pdf.Content, " Tf\n"), 1);
  EXPECT_NE(Pdf.Content.find("(3) Tj\n0.8 0 0 1 "), std::string::npos);
  EXPECT_NE(Pdf.Content.find("<83D3> Tj\n1.2 0 0 1 "), std::string::npos);
  EXPECT_NE(Pdf.Content.find("(\\() Tj\nET\n"), std::string::npos);

  // Cells side by side: a character's box counts across the row. "表"
  // (second byte "\\") is one string over two boxes, in the run of cell 2
  // at box 10; half a character in cell 1's last box is not written.
  Pdf.Content.clear();
  const char cell1[] = "    \x93", cell2[] = "\x95\x5C" "A  ";
  std::copy(cell1, cell1 + 5, block::BlockGrid().Text(1, 1, 0).begin());
  std::copy(cell2, cell2 + 5, block::BlockGrid().Text(1, 2, 0).begin());
  PdfWriteBlockGrid(1);
  EXPECT_NE(Pdf.Content.find("1.2 0 0 1 " + F52(PdfX(10 * 240)) + " 815.73 Tm\n<955C> Tj\n 9.07 0 TD (A) Tj\n"),
            std::string::npos)
      << Pdf.Content;
  EXPECT_EQ(Pdf.Content.find('\x93'), std::string::npos);
  EXPECT_EQ(Pdf.Content.find("<93"), std::string::npos);
  block::BlockGrid().ClearSurface(1);
}

// A converter that draws through the Block Mode primitives: a filled box
// and a circle outline, then the page is read back as pixels.
void ShapesConverter(int, int pass) {
  if (pass != 2) return;
  PdfBeginPass();
  PdfPrimitives p;
  p.PdfFilledRect(1200, 1200, 6000, 3600, 0x0000FF);
  p.PdfCircleOutline(8400, 1200, 13200, 6000, 0xFF0000, 20);
}

TEST_F(PdfTest, APageDrawsWhereTheSheetPutsIt) {
  PdfEmitSheetContent = ShapesConverter;
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-shapes"));
  const QString path = dir + QStringLiteral("/s.pdf");
  ASSERT_TRUE(PdfWriteSheetFile(1, path).written);
  pdftest::ExpectQpdfClean(path);
  // 72 points an inch: one pixel a point.
  ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-aa"),
                                                       QStringLiteral("no"), QStringLiteral("-aaVector"),
                                                       QStringLiteral("no"), QStringLiteral("-png"), path,
                                                       dir + QStringLiteral("/page")}),
            0);
  const QImage img(dir + QStringLiteral("/page-1.png"));
  ASSERT_FALSE(img.isNull());
  // The box spans x 18+28.2 .. 18+141.2, y (from the top) 18+28.2 .. 18+84.7.
  EXPECT_EQ(img.pixelColor(100, 80).rgb() & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(img.pixelColor(40, 80).rgb() & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(img.pixelColor(100, 110).rgb() & 0xFFFFFF, 0xFFFFFFu);
  // The circle: centre (18 + 253.7, 18 + 84.7), radius 56.5; blue ring.
  const int cx = 272, cy = 103;
  EXPECT_EQ(img.pixelColor(cx, cy).rgb() & 0xFFFFFF, 0xFFFFFFu);
  bool ring = false;
  for (int dx = 54; dx <= 59; ++dx) ring = ring || (img.pixelColor(cx + dx, cy).rgb() & 0xFFFFFF) == 0x0000FFu;
  EXPECT_TRUE(ring);
}

}  // namespace

// A part's white mask keeps its white under the block cell's colour
// override, and the override's other fills take the colour the part's
// primitives give them (an extension pen's colour too), as on the screen:
// part 584 is a disc with a white star in it.
TEST_F(PdfTest, AWhiteMaskStaysWhiteUnderACellColourOverride) {
  app::Environment.BMPEN[0] = 0x00FF00;
  // The output surfaces draw at one sheet unit a unit, as from start-up.
  for (int s = 5; s <= sheets::kLastViewSurface; ++s) sheets::View(s).ZoomDivisor = 1;
  const struct {
    uint8_t override;
    QRgb disc;
  } cases[] = {{2, 0xFF0000}, {21, 0x00FF00}};
  for (const auto& c : cases) {
    block::BlockGrid().ClearSurface(1);
    block::BlockGrid().Cell(1, 0, 2, 2).Part = 584;
    block::BlockGrid().Cell(1, 4, 2, 2).OffsetCode = c.override;
    const QString dir = testenv::ScratchDir(QStringLiteral("pdf-white-mask"));
    const QString path = dir + QStringLiteral("/m.pdf");
    ASSERT_TRUE(PdfWriteSheetFile(1, path).written);
    pdftest::ExpectQpdfClean(path);
    // Four pixels a point; the disc's centre is the cell's, (3000, 3000).
    ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"),
                                                         QStringLiteral("-aa"), QStringLiteral("no"),
                                                         QStringLiteral("-aaVector"), QStringLiteral("no"),
                                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), path,
                                                         dir + QStringLiteral("/page")}),
              0);
    const QImage img(dir + QStringLiteral("/page.png"));
    ASSERT_FALSE(img.isNull());
    const double px = 4 * kPdfUnit;  // pixels per sheet unit
    const int cx = static_cast<int>(4 * 18 + 3000 * px), cy = cx;
    auto at = [&](int dy) { return img.pixelColor(cx, cy + static_cast<int>(dy * px)).rgb() & 0xFFFFFF; };
    EXPECT_EQ(at(0), 0xFFFFFFu) << "the star's middle, override " << int(c.override);
    EXPECT_EQ(at(300), c.disc) << "the disc between the star's lower points, override " << int(c.override);
  }
  block::BlockGrid().ClearSurface(1);
  app::Environment.BMPEN[0] = 0;
}

// A part's filled white rectangle paints the paper over the fills under it
// in the PDF as on the screen, the printer and the print view, with and
// without a cell colour override: part 3233 (a floppy disk) is a filled
// square with a white label over its upper half. The PDF once left the
// white out, and the label showed the square's colour.
TEST_F(PdfTest, AWhiteFilledRectangleOfAPartCoversWhatLiesUnderIt) {
  for (int s = 5; s <= sheets::kLastViewSurface; ++s) sheets::View(s).ZoomDivisor = 1;
  const struct {
    uint8_t override;
    QRgb body;
  } cases[] = {{0, 0x000000}, {2, 0xFF0000}};
  for (const auto& c : cases) {
    block::BlockGrid().ClearSurface(1);
    block::BlockGrid().Cell(1, 0, 2, 2).Part = 3233;
    block::BlockGrid().Cell(1, 4, 2, 2).OffsetCode = c.override;
    const QString dir = testenv::ScratchDir(QStringLiteral("pdf-white-rect"));
    const QString path = dir + QStringLiteral("/f.pdf");
    ASSERT_TRUE(PdfWriteSheetFile(1, path).written);
    pdftest::ExpectQpdfClean(path);
    ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"),
                                                         QStringLiteral("-aa"), QStringLiteral("no"),
                                                         QStringLiteral("-aaVector"), QStringLiteral("no"),
                                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), path,
                                                         dir + QStringLiteral("/page")}),
              0);
    const QImage img(dir + QStringLiteral("/page.png"));
    ASSERT_FALSE(img.isNull());
    // Four pixels a point; the cell's centre is (3000, 3000), one part unit
    // ten sheet units.
    const double px = 4 * kPdfUnit;
    auto at = [&](int x, int y) {
      return img.pixelColor(static_cast<int>(4 * 18 + (3000 + 10 * x) * px),
                            static_cast<int>(4 * 18 + (3000 + 10 * y) * px))
                 .rgb() &
             0xFFFFFF;
    };
    SCOPED_TRACE(int(c.override));
    EXPECT_EQ(at(0, -45), 0xFFFFFFu) << "the label, between its rules";
    EXPECT_EQ(at(35, -25), 0xFFFFFFu) << "the label, beside its rules";
    EXPECT_EQ(at(45, 0), c.body) << "the square beside the label";
    EXPECT_EQ(at(-45, 30), c.body) << "the square beside the shutter";
  }
  block::BlockGrid().ClearSurface(1);
}
