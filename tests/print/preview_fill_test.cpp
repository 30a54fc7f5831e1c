// Picture fills, Bezier shadow strokes, hatched splines and closed regions
// on the print view, by the pixels they leave; regions also against the
// printer's page of the same sheet (both at one pixel every 10 sheet units).
#include "model/spline.h"
#include "free/render/image_cutout.h"
#include "model/app_state.h"
#include "print/printer_frame.h"
#include "print/printer_pens.h"
#include "support/test_env.h"
#include "preview_fixture.h"

#include <QImage>

#include <utility>
#include <vector>

namespace previewtest {
namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

class PreviewFillTest : public PreviewTest {
 protected:
  // A chain of `kind` through `pts`, closed by `closure`; returns vertex 1.
  freedata::FreeDataElement& Chain(int kind, const Points& pts, int closure = 0) {
    const int first = Last() + 1, n = static_cast<int>(pts.size());
    for (int k = 1; k <= n; ++k) {
      freedata::FreeDataElement& v = Add(kind, pts[static_cast<size_t>(k - 1)].first, pts[static_cast<size_t>(k - 1)].second, 0, 0);
      v.Param1 = k;
      v.Param2 = n;
    }
    if (n >= 3) freedata::FreeDataStore.At(1, first + 2).Param3 = closure;
    return freedata::FreeDataStore.At(1, first);
  }
  // A w x h picture of one colour as image slot `slot` of sheet 1.
  void Picture(int slot, const QImage& pic) {
    const QString root = testenv::ScratchDir("preview_pictures");
    app::App.AppDataFolder = root;
    freerender::ClearImageCache();
    const QString path = root + "/p" + QString::number(slot) + ".bmp";
    ASSERT_TRUE(pic.save(path, "BMP"));
    sheets::Doc(1).ImageName[slot] = path.toStdString();
    sheets::Doc(1).ImageUsed[slot] = 1;
  }
  static QImage Plain(int w, int h, QRgb c) {
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(c);
    return im;
  }
  void Clear() {
    UseImage(400, 300);
    freedata::FreeDataStore.ElementCount[1] = 1;
  }
};

TEST_F(PreviewFillTest, PicturesInsideAndOutsideEveryFigure) {
  // 100 x 100 pixels at scale 1: 3000 sheet units, 300 preview pixels from
  // the figure's corner (100, 100).
  Picture(2, Plain(100, 100, qRgb(255, 0, 0)));
  const Points square{{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}};
  struct Case {
    const char* what;
    int kind;
    int32_t word6;
    bool chain;
    std::vector<std::pair<gdi::Point, gdi::ColorRef>> pixels;
  } cases[] = {
      {"rectangle inside", 3, 16, false, {{{150, 150}, kRed}, {{250, 250}, kWhite}}},
      {"rectangle outside", 3, 17, false, {{{150, 150}, kWhite}, {{250, 250}, kRed}, {{390, 290}, kRed}}},
      {"rounded rectangle inside", 4, 16, false, {{{150, 150}, kRed}, {{250, 250}, kWhite}}},
      {"filled circle of fill code 16", 110, 16, false, {{{150, 150}, kRed}, {{102, 102}, kWhite}}},
      {"polyline inside", 7, 16, true, {{{150, 150}, kRed}, {{250, 250}, kWhite}}},
      {"spline outside", 8, 17, true, {{{150, 150}, kWhite}, {{350, 280}, kRed}}},
      {"cloud line inside", 9, 16, true, {{{150, 150}, kRed}, {{350, 280}, kWhite}}},
      {"Bezier curve inside", 12, 16, true, {{{150, 150}, kRed}, {{350, 280}, kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    freedata::FreeDataElement& e = c.chain ? Chain(c.kind, square, 1) : Add(c.kind, 1000, 1000, 2000, 2000);
    e.Param3 = c.word6, e.Param4 = 2, e.LineStyle = 100000000, e.Param5 = 100000000;
    DrawAll();
    for (const auto& [p, colour] : c.pixels) EXPECT_EQ(Px(p.x, p.y), colour) << p.x << "," << p.y;
    // The clip is gone and no path is left for the next element.
    EXPECT_FALSE(parts::TargetCanvases.PrintView->PathOpen());
    const gdi::Rect clip = parts::TargetCanvases.PrintView->GetClipBox();
    EXPECT_TRUE(clip.Empty() || clip.right >= 400);
  }
  // A picture-filled polyline is not stroked: only the picture shows.
  Clear();
  freedata::FreeDataElement& e = Chain(7, square, 1);
  e.Param3 = 16, e.Param4 = 2, e.LineStyle = 100000000, e.Param5 = 100000000;
  sheets::Doc(1).ImageUsed[2] = 0;
  DrawAll();
  EXPECT_EQ(Ink(0, 0, 399, 299), 0);
}

TEST_F(PreviewFillTest, BezierShadowStrokesOnEveryChord) {
  const Points pts{{400, 1500}, {1400, 1500}, {2400, 1500}, {3400, 1500}};
  struct Case {
    const char* what;
    int32_t word6, word7;
    bool strokes;
  } cases[] = {
      {"density 7: strokes below the curve", 0, 575, true},
      {"no shadow code", 0, 0, false},
      {"a picture's slot is no shadow code", 16, 575, false},
  };
  Clear();
  Chain(12, pts);
  DrawAll();
  const int plain = Ink(0, 0, 399, 299);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    freedata::FreeDataElement& e = Chain(12, pts);
    e.Param3 = c.word6, e.Param4 = c.word7;
    DrawAll();
    if (c.strokes) {
      // 50 chords, three strokes each, 500 units (50 pixels) long, downwards.
      EXPECT_GT(Ink(40, 152, 340, 200), 150 * 20);
      EXPECT_EQ(Ink(40, 100, 340, 148), 0);
    } else {
      EXPECT_EQ(Ink(40, 152, 340, 200), 0);
    }
  }
  EXPECT_GT(plain, 250);
}

TEST_F(PreviewFillTest, HatchedSplineHatchesItsOwnAreaAndKeepsTheInputsPoints) {
  freedata::SplineState& sp = freedata::Spline;
  for (int k = 0; k <= freedata::kSplineKnotCapacity; ++k) sp.KnotX[static_cast<size_t>(k)] = 3 * k;
  const auto kept = sp.KnotX;
  freedata::FreeDataElement& e = Chain(158, {{600, 600}, {3000, 800}, {2500, 2500}, {800, 2200}}, 1);
  e.LineStyle = static_cast<int32_t>(kGreen);
  e.Param3 = 1000000 + 300 + 2;  // pattern 2, spacing 3, outline
  DrawAll();
  int green = 0, outside = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const gdi::ColorRef c = Px(x, y);
      green += c == kGreen;
      outside += c != kWhite && (x < 30 || x > 330 || y < 30 || y > 290);
    }
  EXPECT_GT(green, 1000);
  EXPECT_EQ(outside, 0);
  EXPECT_NE(Px(170, 160), kWhite);
  EXPECT_EQ(sp.KnotX, kept);
  // Word 7 = 1: nothing.
  Clear();
  Chain(158, {{600, 600}, {3000, 800}, {2500, 2500}}, 1).Param4 = 1;
  DrawAll();
  EXPECT_EQ(Ink(0, 0, 399, 299), 0);
}

TEST_F(PreviewFillTest, ImageElementsOfOneFileShowItAsTheRepaintFindsIt) {
  // Two elements of one image slot; between repaints the file is replaced
  // (another size, so that its stamp differs within the same second).
  // The bottom-left pixel, the transparent colour, is white.
  auto pic = [](int n, QRgb c) {
    QImage im = Plain(n, n, c);
    im.setPixel(0, n - 1, qRgb(255, 255, 255));
    return im;
  };
  Picture(3, pic(4, qRgb(255, 0, 0)));
  for (int x : {1000, 2500}) {
    freedata::FreeDataElement& e = Add(99, x, 1000, x + 1000, 2000);
    e.Param3 = 100, e.Param4 = 3;
  }
  DrawAll();
  EXPECT_EQ(Px(150, 150), kRed);
  EXPECT_EQ(Px(300, 150), kRed);
  ASSERT_TRUE(pic(8, qRgb(0, 255, 0)).save(QString::fromStdString(sheets::Doc(1).ImageName[3]), "BMP"));
  DrawAll();
  EXPECT_EQ(Px(150, 150), kGreen);
  EXPECT_EQ(Px(300, 150), kGreen);
}

TEST_F(PreviewFillTest, FigureThumbnailsFindImagesByTheirSavedNumber) {
  // A figure file numbers its images by days and seconds and names them in
  // capitals; a sheet's slot range does not apply.
  const QString root = testenv::ScratchDir("preview_figure");
  app::App.AppDataFolder = root;
  freerender::ClearImageCache();
  // Red, its bottom-left pixel (the transparent colour) white.
  QImage pic = Plain(4, 4, qRgb(255, 0, 0));
  pic.setPixel(0, 3, qRgb(255, 255, 255));
  ASSERT_TRUE(pic.save(root + "/2012345678.BMP", "BMP"));
  printrender::Preview.FigureThumbnailMode = true;
  printrender::Preview.FigureFolder = (root + "/").toStdString();
  freedata::FreeDataElement& e = Add(99, 1000, 1000, 2000, 2000);
  e.Param3 = 100, e.Param4 = 2012345678;
  DrawAll();
  EXPECT_EQ(Px(150, 150), kRed);
}

// ---- closed regions ----

class PreviewRegionTest : public PreviewFillTest {
 protected:
  // A square region (1000, 1000)-(3000, 2600) with a square hole
  // (1600, 1400)-(2400, 2000).
  void Region(int32_t fill, int32_t code, int32_t slot = 0, int32_t offX = 0, int32_t offY = 0) {
    freedata::FreeDataElement& h = Add(180, 1000, 1000, 1000, 1000);
    h.Param1 = 3000, h.Param2 = 2600, h.LineStyle = fill, h.Color = 0;
    freedata::FreeDataElement& r1 = Add(181, 3000, 1000, 3000, 2600);
    r1.Param1 = 1000, r1.Param2 = 2600, r1.LineStyle = code, r1.Color = slot;
    Add(181, 0, 0, 0, 0).Color = offX;
    Add(181, 0, 0, 0, 0).Color = offY;
    Add(182, 0, 0, 0, 0);
    Add(183, 1600, 1400, 0, 0);
    freedata::FreeDataElement& r2 = Add(184, 2400, 1400, 2400, 2000);
    r2.Param1 = 1600, r2.Param2 = 2000;
    Add(185, 0, 0, 0, 0);
  }
  // The same sheet printed at one printer pixel every 10 sheet units.
  QImage Printed() {
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    gdi::PrinterCanvas printer(&page);
    parts::TargetCanvases.Printer = &printer;
    parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 1000;
    printrender::PrintPens.PrinterDpi = 300;
    sheets::Surfaces.PrinterScale = 1000;
    printrender::BeginPrinterPage(1);
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) printrender::DrawFreeElementPrinter(i, 1);
    parts::TargetCanvases.Printer = nullptr;
    printer.End();
    return page;
  }
  QImage Shown() const { return image_->Image().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(PreviewRegionTest, FillsAndTilesMatchThePrintedPage) {
  QImage tile = Plain(10, 10, qRgb(255, 0, 0));
  for (int y = 0; y < 10; ++y) tile.setPixel(0, y, qRgb(0, 0, 255));
  Picture(5, tile);
  app::Environment.KA[16] = 1;  // the printer's brush, as the print view always does
  struct Case {
    const char* what;
    int32_t fill, code, slot;
  } cases[] = {
      {"solid fill", static_cast<int32_t>(kGreen), 0, 0},
      {"image tiles", static_cast<int32_t>(kGreen), 25, 5},
      {"image tiles without a fill colour draw nothing", 20000000, 25, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    Region(c.fill, c.code, c.slot, 100, 100);
    DrawAll();
    const QImage shown = Shown(), printed = Printed();
    EXPECT_EQ(shown, printed);
    // The hole stays open; nothing outside the region.
    EXPECT_EQ(Px(200, 170), kWhite);
    EXPECT_EQ(Px(90, 120), kWhite);
    if (c.fill != 20000000) EXPECT_NE(Px(120, 120), kWhite);
    else EXPECT_EQ(Ink(0, 0, 399, 299), 0);
  }
}

TEST_F(PreviewRegionTest, HatchInsideTheRegionOnlyAndTurnedHatchesReachEveryCorner) {
  struct Case {
    const char* what;
    int32_t code;
  } cases[] = {{"upright", 302}, {"turned 45 degrees", 450000000 + 302}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    Region(20000000, c.code);
    DrawAll();
    EXPECT_EQ(Ink(162, 142, 238, 198), 0);
    EXPECT_EQ(Ink(0, 0, 98, 299) + Ink(302, 0, 399, 299), 0);
    for (auto [x, y] : {std::pair{100, 100}, {240, 100}, {100, 200}, {240, 200}})
      EXPECT_GT(Ink(x, y, x + 58, y + 58), 30) << x << "," << y;
  }
}

}  // namespace
}  // namespace previewtest
