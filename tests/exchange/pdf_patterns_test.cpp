// Hatched shapes as tiling patterns: the objects, the tiles, the fill
// paths, and what a reader paints.
#include "exchange/pdf/pdf_patterns.h"
#include "pdf_fixture.h"
#include "support/test_env.h"

#include <QImage>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace pdf;
using pdftest::PdfTest;

class PatternTest : public PdfTest {
 protected:
  freedata::FreeDataElement& Shape(int kind, int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    freedata::FreeDataElement& e = Add(kind);
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.Param3 = code;
    e.Color = 0x0000FF;  // red
    return e;
  }
  // Hatch kind, spacing 20, width 4, outline digit.
  static int32_t Code(int kind, int outline = 0) { return kind + 20 * 100 + 4 * 10000 + outline * 1000000; }
};

TEST_F(PatternTest, ObjectsNamesAndFillStreams) {
  Shape(153, Code(3), 0, 0, 1200, 600);
  Shape(153, Code(3, 1), 0, 1200, 1200, 1800);
  const std::string bytes = PdfBuildSheet(1, "20260101120000");
  // Fonts 8..10, their ToUnicode CMap 11/12; pattern 1 at 13, its length
  // 14, resources 15, fill 16/17; pattern 2 at 18, fill 20.
  EXPECT_NE(bytes.find("/Pattern <<\n/P1 13 0 R\n/P2 18 0 R\n>>"), std::string::npos);
  EXPECT_NE(bytes.find("/Contents [6 0 R \n16 0 R \n20 0 R \n22 0 R \n]"), std::string::npos);
  EXPECT_NE(bytes.find("13 0 obj\n<< /Type /Pattern\n/PatternType 1\n/PaintType 1\n/TilingType 1\n"
                       "/BBox [0 0 5.669 5.669]\n/XStep 5.669\n/YStep 5.669\n/Resources 15 0 R\n"),
            std::string::npos);
  // The line along the tile's lower edge, and its twin along the upper
  // one, which keeps its other half.
  EXPECT_NE(bytes.find("stream\n1.000 0.000 0.000 RG\n0.44 w\n0.000 0.000 m\n5.669 0.000 l\nS\n"
                       "0.000 5.669 m\n5.669 5.669 l\nS\nendstream"),
            std::string::npos);
  EXPECT_NE(bytes.find("/Pattern cs\n/P1 scn\n1.000 0.000 0.000 RG\n18.000 809.827 28.346 14.173 re\nf\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("/P2 scn\n1.000 0.000 0.000 RG\n18.000 781.480 28.346 14.173 re\nB\n"), std::string::npos);
  EXPECT_EQ(bytes.find("/P3"), std::string::npos);
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-patterns"));
  testenv::WriteBytes(dir + "/p.pdf", bytes);
  pdftest::ExpectQpdfClean(dir + "/p.pdf");
}

TEST_F(PatternTest, TilesByKindAndTheEmptyTile) {
  const struct {
    int kind, spacing;
    const char* bbox;
  } cases[] = {{1, 20, "/BBox [0 0 5.669 5.669]"},  {7, 20, "/BBox [0 0 22.677 11.339]"},
               {24, 20, "/BBox [0 0 19.843 19.843]"}, {0, 20, "/BBox [0 0 1.000 1.000]"},
               {23, 20, "/BBox [0 0 1.000 1.000]"},   {25, 20, "/BBox [0 0 1.000 1.000]"},
               {3, 0, "/BBox [0 0 1.000 1.000]"}};
  Shape(153, 0, 0, 0, 100, 100);
  for (const auto& c : cases) {
    std::string o;
    PdfHatchPatternCell(o, 1, 1, c.spacing, c.kind, 4, 0);
    EXPECT_EQ(o.substr(0, o.find('\n')), c.bbox) << c.kind;
    o.clear();
    PdfHatchPatternCell(o, 1, 1, c.spacing, c.kind, 4, 1);
    if (c.kind != 7 && c.kind != 24) {
      EXPECT_EQ(o, "1.000 0.000 0.000 RG\n0.44 w\n") << c.kind;
    }
  }
  // Every drawn kind gives a file a reader accepts.
  for (int kind = 0; kind <= 26; ++kind) Shape(152, Code(kind), 0, 1200 * kind, 1200, 1200 * kind + 1200);
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-kinds"));
  testenv::WriteBytes(dir + "/k.pdf", PdfBuildSheet(1, "20260101120000"));
  pdftest::ExpectQpdfClean(dir + "/k.pdf");
}

TEST_F(PatternTest, OutlinesOfChainsRegionsAndRotatedShapes) {
  // A closed polygon of four vertices: m at vertex 4, back to vertex 4.
  const int first = freedata::FreeDataStore.ElementCount[1];
  for (int v = 0; v < 4; ++v) {
    freedata::FreeDataElement& e = Shape(157, Code(3, 1), 1200 * v, 1200 * (v % 2), 0, 0);
    e.Param1 = v + 1;
    e.Param2 = 4;
  }
  freedata::FreeDataStore.At(1, first + 2).Param3 = 1;
  std::string o;
  PdfPatternFill(o, 1, first, 1);
  EXPECT_EQ(o, "1.000 0.000 0.000 RG\n103.04 795.65 m\n74.69 824.00 l\n46.35 795.65 l\n18.00 824.00 l\n"
               "103.04 795.65 l\nb\n");
  // A region with a hole: two subpaths, empty places left out.
  const int r = freedata::FreeDataStore.ElementCount[1];
  Shape(180, 0, 0, 0, 0, 0);
  freedata::FreeDataElement& c1 = Shape(181, 0, 1200, 0, 1200, 1200);
  c1.LineStyle = Code(3);
  c1.Param1 = 0;
  Shape(182, 0, 0, 0, 0, 0);
  Shape(183, 0, 100, 100, 0, 0);
  Shape(184, 0, 200, 100, 200, 200);
  Shape(185, 0, 0, 0, 0, 0);
  o.clear();
  PdfPatternFill(o, 1, r, 0);
  EXPECT_EQ(std::count(o.begin(), o.end(), 'm'), 2);
  EXPECT_EQ(o.substr(o.size() - 2), "f\n");
  EXPECT_EQ(std::count(o.begin(), o.end(), 'l'), 4);
  // A rotated ellipse: 361 points, the last on the first.
  o.clear();
  Shape(165, Code(3), 0, 0, 2400, 1200).Param5 = 30;
  PdfPatternFill(o, 1, freedata::FreeDataStore.ElementCount[1] - 1, 0);
  EXPECT_EQ(std::count(o.begin(), o.end(), '\n'), 363);
  // Kinds without an outline: only the colour.
  o.clear();
  Shape(161, Code(3), 0, 0, 100, 100);
  PdfPatternFill(o, 1, freedata::FreeDataStore.ElementCount[1] - 1, 0);
  EXPECT_EQ(o, "1.000 0.000 0.000 RG\n");
}

TEST_F(PatternTest, AReaderPaintsTheHatchInsideTheShapeOnly) {
  Shape(153, Code(4), 1200, 1200, 6000, 6000);  // vertical lines
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-hatch"));
  testenv::WriteBytes(dir + "/h.pdf", PdfBuildSheet(1, "20260101120000"));
  ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-aa"),
                                                       QStringLiteral("no"), QStringLiteral("-aaVector"),
                                                       QStringLiteral("no"), QStringLiteral("-png"), dir + "/h.pdf",
                                                       dir + "/h"}),
            0);
  const QImage img(dir + "/h-1.png");
  ASSERT_FALSE(img.isNull());
  // Inside (points 46..159) red lines cross a row; outside stays white.
  auto redInRow = [&](int x0, int x1, int y) {
    int n = 0;
    // The reader smooths pattern tiles: a reddish pixel counts.
    for (int x = x0; x < x1; ++x) {
      const QColor c = img.pixelColor(x, y);
      n += c.red() > 200 && c.red() - c.green() > 40 && c.green() == c.blue();
    }
    return n;
  };
  EXPECT_GT(redInRow(2 * 50, 2 * 155, 2 * 100), 10);
  EXPECT_EQ(redInRow(2 * 165, 2 * 300, 2 * 100), 0);
  EXPECT_EQ(redInRow(2 * 50, 2 * 155, 2 * 170), 0);
}

// Shapes hatched alike share one pattern object; every name still leads to
// exactly the tile its own shape's style and colour make, and a shape that
// differs in kind, spacing, width, outline or colour gets its own.
TEST_F(PatternTest, ShapesHatchedAlikeShareOnePatternObject) {
  const struct {
    int32_t code, colour;
  } shapes[] = {{Code(3), 0x0000FF}, {Code(3, 1), 0x0000FF}, {Code(3), 0xFF0000}, {Code(4), 0x0000FF},
                {3 + 30 * 100 + 4 * 10000, 0x0000FF}, {3 + 20 * 100 + 2 * 10000, 0x0000FF}, {Code(3), 0x0000FF},
                {Code(4), 0x0000FF}};
  int y = 0;
  for (const auto& k : shapes) {
    Shape(153, k.code, 0, y, 1200, y + 600).Color = k.colour;
    y += 900;
  }
  const std::string bytes = PdfBuildSheet(1, "20260101120000");
  auto objectText = [&](const std::string& number) {
    const size_t at = bytes.find("\n" + number + " 0 obj\n");
    if (at == std::string::npos) return std::string();
    const size_t begin = at + number.size() + 8;
    return bytes.substr(begin, bytes.find("endobj", begin) - begin);
  };
  std::map<std::string, std::vector<int>> byObject;
  for (size_t n = 0; n < std::size(shapes); ++n) {
    const std::string name = "/P" + std::to_string(n + 1) + " ";
    const size_t at = bytes.find(name, bytes.find("/Pattern <<"));
    ASSERT_NE(at, std::string::npos) << name;
    const std::string object = bytes.substr(at + name.size(), bytes.find(' ', at + name.size()) - at - name.size());
    byObject[object].push_back(static_cast<int>(n));
    // The object holds this shape's own tile.
    const int32_t code = shapes[n].code;
    std::string box, tile;
    PdfHatchPatternCell(box, 1, static_cast<int>(n) + 1, code % 10000 / 100, code % 100, code % 1000000 / 10000, 0);
    PdfHatchPatternCell(tile, 1, static_cast<int>(n) + 1, code % 10000 / 100, code % 100, code % 1000000 / 10000, 1);
    const std::string text = objectText(object);
    EXPECT_NE(text.find(box), std::string::npos) << name;
    EXPECT_NE(text.find("stream\n" + tile + "endstream"), std::string::npos) << name;
  }
  // Shapes 1 and 7 share one, 4 and 8 another; the rest (another outline
  // digit, colour, spacing or width) are their own.
  std::vector<std::vector<int>> groups;
  for (const auto& [object, users] : byObject) groups.push_back(users);
  std::sort(groups.begin(), groups.end());
  EXPECT_EQ(groups, (std::vector<std::vector<int>>{{0, 6}, {1}, {2}, {3, 7}, {4}, {5}}));
  size_t patterns = 0;
  for (size_t at = bytes.find("/Type /Pattern"); at != std::string::npos; at = bytes.find("/Type /Pattern", at + 1))
    ++patterns;
  EXPECT_EQ(patterns, 6u);
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-shared-patterns"));
  testenv::WriteBytes(dir + "/s.pdf", bytes);
  pdftest::ExpectQpdfClean(dir + "/s.pdf");
}

// More than a hundred hatched shapes: each its own pattern, a valid file.
TEST_F(PatternTest, MoreThanAHundredPatterns) {
  for (int k = 0; k < 101; ++k) Shape(153, Code(3), 0, 100 * k, 100, 100 * k + 100);
  const std::string bytes = PdfBuildSheet(1, "20260101120000");
  EXPECT_NE(bytes.find("/P101 "), std::string::npos);
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-many-patterns"));
  testenv::WriteBytes(dir + "/m.pdf", bytes);
  pdftest::ExpectQpdfClean(dir + "/m.pdf");
}

// Thousands of hatched shapes on one page (five objects each): the object
// table grows with them, the file reads clean and every shape is hatched.
TEST_F(PatternTest, ThousandsOfHatchedShapesOnOnePage) {
  constexpr int kColumns = 60, kCount = 4000, kStep = 300;
  for (int k = 0; k < kCount; ++k) {
    const int x = k % kColumns * kStep, y = k / kColumns * kStep;
    Shape(153, 3 + 5 * 100 + 4 * 10000, x, y, x + 250, y + 250);
  }
  std::string bytes;
  ASSERT_NO_THROW(bytes = PdfBuildSheet(1, "20260101120000"));
  EXPECT_NE(bytes.find("/P4000 "), std::string::npos);
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-thousands"));
  testenv::WriteBytes(dir + "/t.pdf", bytes);
  pdftest::ExpectQpdfClean(dir + "/t.pdf");
  ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {"-r", "144", "-aa", "no", "-aaVector", "no", "-png",
                                                       "-singlefile", dir + "/t.pdf", dir + "/t"}),
            0);
  const QImage page = QImage(dir + "/t.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(page.isNull());
  // Red hatch lines inside each of a few shapes, first and last included,
  // and none in the gaps between them.
  const auto redIn = [&](double x0, double y0, double x1, double y1) {
    int n = 0;
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
      for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
        const QRgb p = page.pixel(x, y);
        // Thin pattern lines come out light: red clearly above the rest.
        n += qRed(p) > 200 && qRed(p) - qGreen(p) > 60 && qRed(p) - qBlue(p) > 60;
      }
    return n;
  };
  const double k = 2.0;  // pixels per point
  for (int i : {0, 1234, 2500, kCount - 1}) {
    const int x = i % kColumns * kStep, y = i / kColumns * kStep;
    const double l = PdfX(x) * k, r = PdfX(x + 250) * k, t = (Pdf.PageHeight - PdfY(y)) * k,
                 b = (Pdf.PageHeight - PdfY(y + 250)) * k;
    EXPECT_GT(redIn(l + 1, t + 1, r - 1, b - 1), 4) << "shape " << i;
    EXPECT_EQ(redIn(r + 2, t + 1, PdfX(x + kStep) * k - 2, b - 1), 0) << "gap after shape " << i;
  }
}

// A tile's box cuts what it draws: a line along one of its edges keeps
// only its half inside, and the next tile has nothing on its side. Drawn
// large (1440 dpi, lines of 0.44 pt: 8.8 pixels), every line of the
// horizontal, vertical and grid patterns and of the squares' sides is as
// wide as the pattern's width.
TEST_F(PatternTest, LinesAlongATilesEdgeKeepTheirWholeWidth) {
  const int patterns[] = {3, 4, 5, 20};
  for (size_t n = 0; n < std::size(patterns); ++n)
    Shape(153, Code(patterns[n]), 1200, 1200 + 3000 * static_cast<int>(n), 4800, 3600 + 3000 * static_cast<int>(n))
        .Color = 0;
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-tile-edges"));
  testenv::WriteBytes(dir + "/e.pdf", PdfBuildSheet(1, "20260101120000"));
  constexpr double k = 1440.0 / 72;  // pixels per point
  for (size_t n = 0; n < std::size(patterns); ++n) {
    SCOPED_TRACE(patterns[n]);
    // 400 pixels square in the middle of the shape.
    const int y = static_cast<int>(3000 * static_cast<int>(n) + 2400);
    const int cx = static_cast<int>(PdfX(3000) * k) - 200, cy = static_cast<int>((Pdf.PageHeight - PdfY(y)) * k) - 200;
    const QString base = dir + "/e" + QString::number(n);
    ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"),
                           {"-r", "1440", "-aa", "no", "-aaVector", "no", "-x", QString::number(cx), "-y",
                            QString::number(cy), "-W", "400", "-H", "400", "-png", "-singlefile", dir + "/e.pdf", base}),
              0);
    const QImage img = QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.width(), 400);
    // The runs of ink down every tenth column and across every tenth row
    // (crossing lines of the grid left out: runs longer than 20).
    std::vector<int> runs;
    auto walk = [&](bool down, int at) {
      int run = 0;
      for (int i = 0; i < 400; ++i) {
        const bool ink = qGray(down ? img.pixel(at, i) : img.pixel(i, at)) < 128;
        if (ink) ++run;
        if ((!ink || i == 399) && run > 0) {
          if (run <= 20 && i != 399 && i + 1 - run > 0) runs.push_back(run);
          run = 0;
        }
      }
    };
    for (int at = 5; at < 400; at += 10) walk(true, at), walk(false, at);
    ASSERT_FALSE(runs.empty());
    EXPECT_GE(*std::min_element(runs.begin(), runs.end()), 7) << "a line cut to its half";
  }
}

// The lines and dots of the narrowest width at every spacing the pattern
// dialog lists up to 60, in grey: a reader showing the page at 150 dpi
// shows them, a whole pixel wide. (Lines 0.11 pt wide, a quarter of such a
// pixel, came out as a shade lighter than ink, and the dots not at all.)
TEST_F(PatternTest, LinesAndDotsOfTheNarrowestWidthShowInAReadersPicture) {
  struct Box {
    int pattern, spacing, x, y;
  };
  constexpr int kSize = 1800, kStep = 2000;
  std::vector<Box> boxes;
  int n = 0;
  for (int pattern : {3, 4, 6})
    for (int spacing = 20; spacing <= 60; ++spacing, ++n) {
      const Box b{pattern, spacing, 600 + n % 11 * kStep, 300 + n / 11 * kStep};
      boxes.push_back(b);
      Shape(153, pattern + spacing * 100 + 1 * 10000, b.x, b.y, b.x + kSize, b.y + kSize).Color = 0x404040;
    }
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-thin-tiles"));
  testenv::WriteBytes(dir + "/t.pdf", PdfBuildSheet(1, "20260101120000"));
  ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {"-r", "150", "-aa", "no", "-aaVector", "no", "-png",
                                                       "-singlefile", dir + "/t.pdf", dir + "/t"}),
            0);
  const QImage page = QImage(dir + "/t.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(page.isNull());
  constexpr double k = 150.0 / 72;  // pixels per point
  for (const Box& b : boxes) {
    // The middle seven tenths of the shape, where a lattice point lies at
    // every spacing.
    const int m = kSize * 15 / 100;
    const int l = static_cast<int>(PdfX(b.x + m) * k), r = static_cast<int>(PdfX(b.x + kSize - m) * k);
    const int t = static_cast<int>((Pdf.PageHeight - PdfY(b.y + m)) * k),
              bt = static_cast<int>((Pdf.PageHeight - PdfY(b.y + kSize - m)) * k);
    int ink = 0;
    for (int y = t; y < bt; ++y)
      for (int x = l; x < r; ++x) ink += qGray(page.pixel(x, y)) < 160;
    EXPECT_GE(ink, 1) << "pattern " << b.pattern << " spacing " << b.spacing;
  }
}

}  // namespace
