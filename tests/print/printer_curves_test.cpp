// Splines, cloud lines, Bezier curves (plain and hatched), picture fills and
// closed regions on paper: by the pixels they leave, and against the sheet
// window's picture of the same sheet (zoom 10 there, one printer pixel
// every 10 sheet units here).
#include "model/spline.h"
#include "free/render/arm_support.h"
#include "free/render/element_render.h"
#include "free/render/image_cutout.h"
#include "model/app_state.h"
#include "model/environment.h"
#include "support/test_env.h"
#include "print_fixture.h"

#include <QFile>

#include <string>
#include <utility>
#include <vector>

namespace printtest {
namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

class CurveTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = 10;
    v.BlockPixels = 120;
    v.ClientWidth = 400;
    v.ClientHeight = 300;
    sheets::Doc(1).LayerVisible.fill(1);
  }
  // A chain of `kind` at index 1 through `pts` (sheet units); returns vertex 1.
  freedata::FreeDataElement& Chain(uint8_t kind, const Points& pts, int closure = 0) {
    const int n = static_cast<int>(pts.size());
    for (int k = 1; k <= n; ++k) {
      freedata::FreeDataElement& v = Put(k, kind);
      v.X1 = pts[static_cast<size_t>(k - 1)].first, v.Y1 = pts[static_cast<size_t>(k - 1)].second;
      v.Param1 = k;
      v.Param2 = n;
    }
    if (n >= 3) freedata::FreeDataStore.At(1, 3).Param3 = closure;
    return freedata::FreeDataStore.At(1, 1);
  }
  // The sheet window's picture of element 1, same size as the page.
  QImage Screen() {
    gdi::ImageCanvas sheet(page.width(), page.height());
    parts::TargetCanvases.Sheet[1] = &sheet;
    freerender::DrawFreeElement(1, 1, freerender::kNormal, 1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    return sheet.Image().copy();
  }
  static bool Inked(const QImage& im, int x, int y) {
    return x >= 0 && y >= 0 && x < im.width() && y < im.height() && (im.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  // Inked pixels of `a` with no inked pixel of `b` within `reach`.
  static int Strays(const QImage& a, const QImage& b, int reach) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        if (!Inked(a, x, y)) continue;
        bool near = false;
        for (int dy = -reach; dy <= reach && !near; ++dy)
          for (int dx = -reach; dx <= reach && !near; ++dx) near = Inked(b, x + dx, y + dy);
        n += !near;
      }
    return n;
  }
  static int InkCount(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) n += Inked(im, x, y);
    return n;
  }
  // A w x h picture in the work folders as image slot `slot` of surface 1.
  QString Picture(int slot, int w, int h, QRgb colour) {
    QImage pic(w, h, QImage::Format_RGB32);
    pic.fill(colour);
    const QString root = testenv::ScratchDir("print_pictures");
    app::App.AppDataFolder = root;
    freerender::ClearImageCache();
    const QString path = root + "/p" + QString::number(slot) + ".bmp";
    EXPECT_TRUE(pic.save(path, "BMP"));
    sheets::Doc(1).ImageName[slot] = path.toStdString();
    sheets::Doc(1).ImageUsed[slot] = 1;
    return path;
  }
};

constexpr gdi::ColorRef kGreen = 0x00FF00;

// ---- the curves against the sheet window's picture ----

TEST_F(CurveTest, CurvesOnPaperFollowTheSheetWindowsPicture) {
  struct Case {
    const char* what;
    uint8_t kind;
    Points pts;
    int closure;
    int32_t fill;  // vertex 1's word 6
  } cases[] = {
      {"open spline", 8, {{200, 2500}, {1200, 400}, {2400, 2200}, {3600, 500}}, 0, 0},
      {"closed spline", 8, {{600, 600}, {3000, 800}, {2500, 2500}, {800, 2200}}, 1, 0},
      {"filled spline", 8, {{600, 600}, {3000, 800}, {2500, 2500}, {800, 2200}}, 1, 1},
      {"open cloud line", 9, {{400, 1500}, {1600, 1500}, {2800, 1000}}, 0, 0},
      {"closed cloud line", 9, {{1200, 1000}, {2400, 1000}, {2400, 2000}, {1200, 2000}}, 1, 0},
      {"filled cloud line", 9, {{1200, 1000}, {2400, 1000}, {2400, 2000}, {1200, 2000}}, 1, 1},
      {"Bezier curve", 12, {{200, 2500}, {800, 200}, {2000, 200}, {2400, 1500}, {3200, 2800}, {3800, 1200}}, 0, 0},
      {"closed Bezier curve", 12, {{800, 1000}, {1400, 200}, {2600, 200}, {3000, 1400}}, 1, 0},
      {"filled Bezier curve", 12, {{800, 1000}, {1400, 200}, {2600, 200}, {3000, 1400}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& v1 = Chain(c.kind, c.pts, c.closure);
    v1.Param3 = c.fill;
    freedata::FreeDataStore.At(1, 2).Param3 = static_cast<int32_t>(kGreen);
    Print(1);
    const QImage screen = Screen();
    ASSERT_GT(InkCount(Page()), 100);
    // Every printed pixel lies on the window's figure and back, within a
    // pixel or two of rounding.
    EXPECT_LE(Strays(Page(), screen, 2), 4);
    EXPECT_LE(Strays(screen, Page(), 2), 4);
    if (c.fill == 1) {
      // The fill colour is the stored one, the outline the element's.
      EXPECT_GT(Count(kGreen), 1000);
      EXPECT_GT(Count(kBlack), 100);
    }
  }
}

TEST_F(CurveTest, BezierSegmentsJoinSmoothlyAndIgnoreAnOddLastVertex) {
  // Four vertices: the curve starts at V1, ends at V4 and passes (600, 900)
  // at its middle.
  Chain(12, {{0, 0}, {0, 1200}, {1200, 1200}, {1200, 0}});
  Print(1);
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(120, 0), kBlack);
  bool middle = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) middle = middle || At(60 + dx, 90 + dy) == kBlack;
  EXPECT_TRUE(middle);
  const QImage four = Page().copy();
  // A fifth vertex makes no segment: the same curve.
  ClearPage();
  Chain(12, {{0, 0}, {0, 1200}, {1200, 1200}, {1200, 0}, {3000, 2500}});
  Print(1);
  EXPECT_EQ(Page(), four);
  // Two or three vertices have no segment.
  ClearPage();
  Chain(12, {{0, 0}, {0, 1200}, {1200, 1200}}, 1);
  Print(1);
  EXPECT_EQ(NotWhite(), 0);
}

TEST_F(CurveTest, DashedCurvesHaveGapsButFilledOnesASolidOutline) {
  const Points pts{{800, 1000}, {1400, 200}, {2600, 200}, {3000, 1400}};
  freedata::FreeDataElement& v1 = Chain(12, pts);
  Print(1);
  const int solid = Count(kBlack);
  ClearPage();
  v1.LineStyle = 1;
  Print(1);
  const int dashed = Count(kBlack);
  EXPECT_GT(dashed, 0);
  EXPECT_LT(dashed, solid * 9 / 10);
  // Filled: solid whatever the style; the fill white here.
  ClearPage();
  v1.Param3 = 1;
  freedata::FreeDataStore.At(1, 2).Param3 = static_cast<int32_t>(kWhite);
  Print(1);
  EXPECT_GE(Count(kBlack), solid - 4);
}

TEST_F(CurveTest, SplineXLimitStopsOnlyTheSolidOutline) {
  freedata::FreeDataElement& v1 = Chain(8, {{200, 1500}, {1500, 600}, {2800, 2400}, {3800, 1500}});
  v1.Param5 = 2000;  // x limit: printer x 200
  Print(1);
  EXPECT_GT(Count(kBlack, 0, 0, 200, 300), 50);
  EXPECT_EQ(Count(kBlack, 202, 0, 400, 300), 0);
  ClearPage();
  v1.LineStyle = 1;
  Print(1);
  EXPECT_GT(Count(kBlack, 210, 0, 400, 300), 20);
}

TEST_F(CurveTest, CloudBumpsBulgeLeftOfTravel) {
  // Vertex 1 to 2 goes right: the half circle of diameter 240 stands above.
  Chain(9, {{400, 2000}, {2800, 2000}});
  Print(1);
  EXPECT_EQ(Count(kBlack, 0, 201, 400, 300), 0);
  bool top = false;
  for (int dx = -1; dx <= 1; ++dx) top = top || At(160 + dx, 80) == kBlack || At(160 + dx, 81) == kBlack;
  EXPECT_TRUE(top);

  // The shared 19-point bump of the hatched cloud: from A over the left of
  // travel to B in 10-degree steps.
  struct Case {
    gdi::Point A, B, middle;
  } cases[] = {
      {{0, 0}, {100, 0}, {50, -50}},
      {{0, 0}, {0, 100}, {50, 50}},
      {{0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<gdi::Point> pts;
    freerender::detail::CloudBumpPoints(c.A, c.B, pts);
    ASSERT_EQ(pts.size(), 19u);
    EXPECT_EQ(pts.front().x, c.A.x);
    EXPECT_EQ(pts.front().y, c.A.y);
    EXPECT_EQ(pts[9].x, c.middle.x);
    EXPECT_EQ(pts[9].y, c.middle.y);
    EXPECT_EQ(pts.back().x, c.B.x);
    EXPECT_EQ(pts.back().y, c.B.y);
  }
}

TEST_F(CurveTest, ShadowTicksAlongCurvesUseTheirOwnWidthAndGiveThePenBack) {
  struct Case {
    uint8_t kind;
    Points pts;
  } cases[] = {
      {8, {{400, 1500}, {1800, 1500}, {3200, 1500}}},
      {9, {{400, 2500}, {2800, 2500}}},
      {12, {{400, 1500}, {1400, 1500}, {2400, 1500}, {3400, 1500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ClearPage();
    freedata::FreeDataElement& v1 = Chain(c.kind, c.pts);
    Print(1);
    const int plain = Count(kBlack);
    ClearPage();
    v1.Param4 = 1555;  // length 5, density 5, slant 5, width 1
    Print(1);
    EXPECT_GT(Count(kBlack), plain + 100);
    EXPECT_EQ(canvas->GetPen().width, 1);
    // Word 7 = 1 leaves the chain out.
    ClearPage();
    v1.Param4 = 1;
    Print(1);
    EXPECT_EQ(NotWhite(), 0);
  }
}

TEST_F(CurveTest, SplinePrintingKeepsTheInputsPoints) {
  freedata::SplineState& sp = freedata::Spline;
  for (int k = 0; k <= freedata::kSplineKnotCapacity; ++k) sp.KnotX[static_cast<size_t>(k)] = k * 7;
  const auto kept = sp.KnotX;
  Chain(8, {{200, 1500}, {1500, 600}, {2800, 2400}}, 1);
  Print(1);
  Chain(158, {{200, 1500}, {1500, 600}, {2800, 2400}}, 1);
  Print(1);
  EXPECT_EQ(sp.KnotX, kept);
}

// ---- hatched curves ----

TEST_F(CurveTest, HatchedCurvesHatchInsideTheCurveOnly) {
  struct Case {
    const char* what;
    uint8_t kind;
    Points pts;
  } cases[] = {
      {"hatched spline", 158, {{600, 600}, {3000, 800}, {2500, 2500}, {800, 2200}}},
      {"hatched cloud line", 159, {{1200, 1000}, {2400, 1000}, {2400, 2000}, {1200, 2000}}},
      {"hatched Bezier curve", 171, {{800, 1000}, {1400, 200}, {2600, 200}, {3000, 1400}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& v1 = Chain(c.kind, c.pts, 1);
    v1.LineStyle = static_cast<int32_t>(kGreen);  // background
    v1.Param3 = 1000000 + 300 + 2;                 // pattern 2, spacing 3, frame
    v1.Color = 0;
    Print(1);
    Save(c.what);
    EXPECT_GT(Count(kGreen), 1000);
    EXPECT_GT(Count(kBlack), 100);
    // Nothing outside the figure's own extent.
    EXPECT_EQ(NotWhite() - Count(kGreen, 40, 0, 340, 280) - Count(kBlack, 40, 0, 340, 280), 0);
    // Word 7 = 1: nothing, even with a background.
    ClearPage();
    v1.Param4 = 1;
    Print(1);
    EXPECT_EQ(NotWhite(), 0);
  }
}

// ---- picture fills ----

TEST_F(CurveTest, PictureFillsInsideAndOutsideTheFigure) {
  // A 40 x 20 picture at scale 1: 1200 x 600 sheet units, 120 x 60 pixels.
  Picture(3, 40, 20, qRgb(255, 0, 0));
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t word6, word8;
    std::vector<std::pair<gdi::Point, gdi::ColorRef>> pixels;
  } cases[] = {
      // The box (1000, 1000)-(2000, 1400): picture from (100, 100) to (220, 160).
      {"rectangle, picture inside", 3, 16, 100000000,
       {{{110, 110}, kRed}, {{190, 130}, kRed}, {{210, 130}, kWhite}, {{110, 150}, kWhite}}},
      {"rectangle, picture outside", 3, 17, 100000000,
       {{{110, 110}, kWhite}, {{210, 130}, kRed}, {{110, 150}, kRed}, {{230, 130}, kWhite}}},
      // An offset of 500 units moves the picture 50 pixels left and up.
      {"offset", 3, 16, 100000000 + 500, {{{110, 105}, kRed}, {{175, 130}, kWhite}}},
      {"circle, picture inside", 10, 16, 100000000, {{{150, 120}, kRed}, {{102, 102}, kWhite}}},
      {"scale 0 draws nothing", 3, 16, 500, {{{110, 110}, kWhite}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 1400;
    e.Param3 = c.word6, e.Param4 = 3, e.LineStyle = c.word8, e.Param5 = c.word8;
    Print(1);
    for (const auto& [p, colour] : c.pixels) EXPECT_EQ(At(p.x, p.y), colour) << p.x << "," << p.y;
    // The clip is gone: later drawing reaches the whole page.
    EXPECT_TRUE(canvas->GetClipBox().Empty() || canvas->GetClipBox().right >= page.width());
  }
}

TEST_F(CurveTest, PicturesInChainsAndAMissingPictureEndsTheElement) {
  const QString path = Picture(4, 100, 100, qRgb(255, 0, 0));
  struct Case {
    const char* what;
    uint8_t kind;
  } cases[] = {{"polyline", 7}, {"cloud line", 9}, {"Bezier curve", 12}};
  const Points square{{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& v1 = Chain(c.kind, square, 1);
    v1.Param3 = 16, v1.Param4 = 4, v1.LineStyle = 100000000, v1.Param5 = 100000000;
    // The picture hangs from vertex 1: (100, 100) to (400, 400).
    Print(1);
    EXPECT_EQ(At(150, 150), kRed);
    EXPECT_EQ(At(300, 280), kWhite);
  }
  // A circle whose picture cannot be read keeps its outline but ends
  // there: no ticks after it (word 7, the picture's slot, reads as ticks).
  QFile::remove(path);
  freerender::ClearImageCache();
  auto circle = [&](int32_t word6, int32_t word7) {
    ClearPage();
    freedata::FreeDataElement& e = Put(1, 10);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 2000;
    e.Param3 = word6, e.Param4 = word7, e.LineStyle = 100000000, e.Param5 = 100000000;
    Print(1);
    return Count(kBlack);
  };
  const int outline = circle(0, 0);
  EXPECT_GT(circle(0, 4), outline);
  EXPECT_EQ(circle(16, 4), outline);
}

// ---- closed regions ----

class RegionTest : public CurveTest {
 protected:
  // A square region (1000, 1000)-(3000, 2600) with a square hole
  // (1600, 1400)-(2400, 2000); pattern code in record 1.
  void Region(int32_t fill, int32_t hatchColour, int32_t code, int32_t slot = 0, int32_t offX = 0,
              int32_t offY = 0) {
    freedata::FreeDataElement& h = Put(1, 180);
    h.X1 = 1000, h.Y1 = 1000, h.X2 = 1000, h.Y2 = 1000, h.Param1 = 3000, h.Param2 = 2600;
    h.LineStyle = fill, h.Color = hatchColour;
    freedata::FreeDataElement& r1 = Put(2, 181);
    r1.X1 = 3000, r1.Y1 = 1000, r1.X2 = 3000, r1.Y2 = 2600, r1.Param1 = 1000, r1.Param2 = 2600;
    r1.LineStyle = code, r1.Color = slot;
    Put(3, 181).Color = offX;
    Put(4, 181).Color = offY;
    Put(5, 182);
    freedata::FreeDataElement& hole = Put(6, 183);
    hole.X1 = 1600, hole.Y1 = 1400;
    freedata::FreeDataElement& r2 = Put(7, 184);
    r2.X1 = 2400, r2.Y1 = 1400, r2.X2 = 2400, r2.Y2 = 2000, r2.Param1 = 1600, r2.Param2 = 2000;
    Put(8, 185);
  }
};

TEST_F(RegionTest, FillsAndHatchesLeaveTheHolesOpen) {
  struct Case {
    const char* what;
    int32_t fill, code;
    std::vector<std::pair<gdi::Point, gdi::ColorRef>> pixels;
    bool hatchInside;
  } cases[] = {
      {"solid fill", static_cast<int32_t>(kGreen), 0,
       {{{120, 120}, kGreen}, {{200, 170}, kWhite}, {{90, 120}, kWhite}, {{290, 250}, kGreen}}, false},
      {"hatch only", 20000000, 302, {{{200, 170}, kWhite}, {{90, 120}, kWhite}}, true},
      {"fill and hatch", static_cast<int32_t>(kGreen), 302, {{{200, 170}, kWhite}}, true},
      {"solid pattern without a fill paints nothing", 20000000, 1,
       {{{120, 120}, kWhite}, {{290, 250}, kWhite}, {{200, 170}, kWhite}, {{90, 120}, kWhite}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    Region(c.fill, 0, c.code);
    Print(1);
    for (const auto& [p, colour] : c.pixels) EXPECT_EQ(At(p.x, p.y), colour) << p.x << "," << p.y;
    if (c.hatchInside) {
      EXPECT_GT(Count(kBlack, 100, 100, 300, 260), 200);
    }
    // Nothing outside the region, nothing in the hole, the outline never inked.
    EXPECT_EQ(Count(kWhite, 162, 142, 238, 198), 76 * 56);
    EXPECT_EQ(Count(kBlack, 0, 0, 99, 300) + Count(kBlack, 301, 0, 400, 300), 0);
    EXPECT_EQ(Count(kGreen, 0, 0, 99, 300), 0);
    EXPECT_TRUE(canvas->GetClipBox().Empty() || canvas->GetClipBox().right >= page.width());
  }
}

TEST_F(RegionTest, TurnedHatchCoversATallRegion) {
  // Pattern 2 at 45 degrees: the hatch reaches every corner of the region.
  ClearPage();
  Region(20000000, 0, 450000000 + 302);
  Print(1);
  EXPECT_GT(Count(kBlack, 100, 100, 160, 140), 30);
  EXPECT_GT(Count(kBlack, 240, 200, 300, 260), 30);
  EXPECT_GT(Count(kBlack, 100, 200, 160, 260), 30);
  EXPECT_GT(Count(kBlack, 240, 100, 300, 140), 30);
}

TEST_F(RegionTest, ImageTilesStartAtTheRegionsCornerMovedByTheOffsets) {
  // A 10 x 10 picture, red with a blue first column: a tile of 30 x 30
  // pixels (one image pixel covers 30 sheet units).
  QImage pic(10, 10, QImage::Format_RGB32);
  pic.fill(qRgb(255, 0, 0));
  for (int y = 0; y < 10; ++y) pic.setPixel(0, y, qRgb(0, 0, 255));
  const QString root = testenv::ScratchDir("print_regions");
  app::App.AppDataFolder = root;
  freerender::ClearImageCache();
  ASSERT_TRUE(pic.save(root + "/tile.bmp", "BMP"));
  sheets::Doc(1).ImageName[5] = (root + "/tile.bmp").toStdString();
  sheets::Doc(1).ImageUsed[5] = 1;
  for (int option : {0, 1}) {
    SCOPED_TRACE(option ? "pattern brush" : "clipped tiles");
    app::Environment.KA[16] = option;
    ClearPage();
    // The tiling origin: the box corner (100, 100) moved by 100 units (10 px).
    Region(static_cast<int32_t>(kGreen), 0, 25, 5, 100, 100);
    Print(1);
    Save(option ? "region_brush" : "region_tiles");
    // Blue columns at x = 110 + 30 k (3 pixels wide), red between (the
    // scaled brush blends its edges a little).
    auto bluish = [&](int x, int y) { const gdi::ColorRef c = At(x, y); return (c >> 16) > 200 && (c & 0xFF) < 60; };
    for (int x : {110, 140, 170, 260}) EXPECT_TRUE(bluish(x + 1, 120)) << x;
    for (int x : {120, 150, 250}) EXPECT_EQ(At(x, 120), kRed) << x;
    // Tiles left of the origin too, and the hole stays open.
    EXPECT_EQ(At(102, 120), kRed);
    EXPECT_EQ(At(200, 170), kWhite);
    EXPECT_EQ(At(90, 120), kWhite);
    EXPECT_EQ(Count(kGreen), 0);
  }
  // A missing picture ends the element.
  sheets::Doc(1).ImageUsed[5] = 0;
  ClearPage();
  Region(static_cast<int32_t>(kGreen), 0, 25, 5);
  Print(1);
  EXPECT_EQ(NotWhite(), 0);
}

}  // namespace
}  // namespace printtest
