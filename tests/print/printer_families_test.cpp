// The printed element families, by the pixels they leave on the page
// (one pixel every 10 sheet units, a 1-pixel pen unless a case says).
#include "free/dims/dimension_painter.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "model/app_state.h"
#include "model/table_model.h"
#include "model/text_table.h"
#include "support/test_env.h"
#include "print/printer_arms.h"
#include "print_fixture.h"
#include "parts/part_hooks.h"

#include <QFile>

#include <string>
#include <vector>

namespace printtest {
namespace {

using printrender::Frame;

struct PixelCase {
  int x, y;
  gdi::ColorRef colour;
};

class FamilyTest : public PrintTest {
 protected:
  // White is checked exactly; a line colour within a pixel either way, as
  // curves and slanted lines round their pixels.
  void ExpectPixels(const std::vector<PixelCase>& cases) const {
    for (const PixelCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
      if (c.colour == kWhite) {
        EXPECT_EQ(At(c.x, c.y), kWhite);
        continue;
      }
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || At(c.x + dx, c.y + dy) == c.colour;
      EXPECT_TRUE(near) << "centre " << At(c.x, c.y);
    }
  }
};

// ---- lines, arrows, shadow ticks ----

TEST_F(FamilyTest, AxisLines) {
  struct Case {
    const char* what;
    int32_t x1, y1, x2, y2, word4, style;
    int blackInRow;  // black pixels of row y = 50 between x 0 and 200
  } cases[] = {
      // The canvas inks both ends: x 0 to the printer x of 1001.
      {"horizontal to the unit beyond its end", 0, 500, 1000, 500, 0, 0, 101},
      {"not printed (word 4 = 1)", 0, 500, 1000, 500, 1, 0, 0},
      {"slanted: skipped", 0, 500, 1000, 800, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, 1);
    e.X1 = c.x1, e.Y1 = c.y1, e.X2 = c.x2, e.Y2 = c.y2, e.Param1 = c.word4, e.LineStyle = c.style;
    Print(1);
    EXPECT_EQ(Count(kBlack, 0, 50, 200, 51), c.blackInRow);
    if (c.blackInRow == 0) {
      EXPECT_EQ(NotWhite(), 0);
    }
  }
}

TEST_F(FamilyTest, DashedLinesHaveGapsButArrowLinesAreSolid) {
  freedata::FreeDataElement& dashed = Put(1, 2);
  dashed.X1 = 0, dashed.Y1 = 500, dashed.X2 = 3000, dashed.Y2 = 500, dashed.LineStyle = 1;
  Print(1);
  const int dashedRow = Count(kBlack, 0, 50, 400, 51);
  EXPECT_GT(dashedRow, 0);
  EXPECT_LT(dashedRow, 290);

  freedata::FreeDataElement& arrow = Put(2, 82);
  arrow.X1 = 0, arrow.Y1 = 1500, arrow.X2 = 3000, arrow.Y2 = 1500, arrow.LineStyle = 1;
  Print(2);
  EXPECT_EQ(Count(kBlack, 20, 150, 280, 151), 260);
}

TEST_F(FamilyTest, ShadowTicksOfAHorizontalLine) {
  struct Case {
    int32_t word7;
    std::vector<PixelCase> pixels;
    int blackBelow, blackAbove;  // rows 101..149 and 51..99
  } cases[] = {
      // Pitch 250 units: ticks at 250, 500, 750, 50 pixels straight down.
      {1555, {{25, 130, kBlack}, {50, 149, kBlack}, {75, 110, kBlack}, {37, 130, kWhite}, {100, 130, kWhite}}, 3 * 49, 0},
      // The other side: up.
      {11555, {{25, 70, kBlack}, {25, 130, kWhite}}, 0, 3 * 49},
      // Density 9: every 50 units, 19 ticks.
      {1595, {{5, 120, kBlack}, {95, 120, kBlack}}, 19 * 49, 0},
      {1, {{25, 130, kWhite}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "word 7 = " << c.word7);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, 1);
    e.X1 = 0, e.Y1 = 1000, e.X2 = 1000, e.Y2 = 1000, e.Param4 = c.word7;
    Print(1);
    ExpectPixels(c.pixels);
    EXPECT_EQ(Count(kBlack, 0, 101, 400, 150), c.blackBelow);
    EXPECT_EQ(Count(kBlack, 0, 51, 400, 100), c.blackAbove);
    // The line keeps its own pen after the ticks.
    EXPECT_EQ(canvas->GetPen().width, 1);
  }
}

// ---- walls ----

TEST_F(FamilyTest, WallsPrintAsOneBandWithOutsideOutlines) {
  // Shown layers: the insides are painted once, at the page's last wall;
  // none shown (a caller printing walls one by one): at every wall. The
  // same picture either way.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "one pass at the last wall" : "a pass at every wall");
    ClearPage();
    printrender::BeginPrinterPage(1);
    sheets::Doc(1).LayerVisible.fill(shown ? 1 : 0);
    // A horizontal and a vertical silver wall crossing at (1500, 1000).
    // Width index 10 (0.35 mm): a wall outline of 0.70 mm, 9 pixels at 300 dpi.
    freedata::FreeDataElement& h = Put(1, 2);
    h.WidthIndex = 10;
    h.X1 = 500, h.Y1 = 1000, h.X2 = 2500, h.Y2 = 1000, h.Param1 = 2, h.Param2 = 100, h.Param3 = kSilver;
    freedata::FreeDataElement& v = Put(2, 2);
    v.WidthIndex = 10;
    v.X1 = 1500, v.Y1 = 0, v.X2 = 1500, v.Y2 = 2000, v.Param1 = 2, v.Param2 = 100, v.Param3 = kSilver;
    // A line printed before the walls, running inside the horizontal band,
    // and one printed between them inside it too.
    freedata::FreeDataElement& l = Put(3, 2);
    l.X1 = 600, l.Y1 = 1000, l.X2 = 1200, l.Y2 = 1000;
    freedata::FreeDataElement& m = Put(4, 2);
    m.X1 = 1700, m.Y1 = 1000, m.X2 = 2200, m.Y2 = 1000;
    Print(3);
    EXPECT_EQ(At(100, 100), kBlack);
    Print(1);
    Print(4);
    Print(2);
    ExpectPixels({
        {100, 95, kSilver},   // inside the band
        {100, 100, kSilver},  // the earlier lines are covered
        {200, 100, kSilver},
        {100, 87, kBlack},    // the outline's outer half
        {100, 113, kBlack},
        {150, 90, kSilver},   // no inner lines where they cross
        {140, 100, kSilver},
        {150, 150, kSilver},
        {137, 150, kBlack},
        {100, 80, kWhite},
    });
    // The wall leaves a clear brush and a solid black pen.
    EXPECT_EQ(canvas->GetBrush().style, gdi::BrushStyle::Clear);
    EXPECT_EQ(canvas->GetPen().color, kBlack);
  }
}

// ---- rectangles ----

TEST_F(FamilyTest, Rectangles) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t word4, word6, word10, style;
    std::vector<PixelCase> pixels;
  } cases[] = {
      {"drop shadow", 3, 0, 1, 0, 0,
       {{215, 180, kSilver}, {180, 215, kSilver}, {150, 150, kWhite}, {100, 150, kBlack}, {215, 120, kWhite}}},
      {"filled, outline not shown", 103, static_cast<int32_t>(kRed), 0, 0, 0,
       {{150, 150, kRed}, {100, 150, kWhite}, {199, 150, kWhite}}},
      {"filled with its outline", 103, static_cast<int32_t>(kRed), 10, 0, 0,
       {{150, 150, kRed}, {100, 150, kBlack}, {199, 150, kBlack}}},
      {"filled and turned 45 degrees", 105, static_cast<int32_t>(kRed), 0, 45, 0,
       {{150, 150, kRed}, {103, 103, kWhite}, {196, 196, kWhite}, {150, 90, kRed}}},
      {"a table is the table renderer's", 3, 300005, 0, 0, 0, {{100, 150, kWhite}}},
      {"dashed outline", 3, 0, 0, 0, 1, {{150, 150, kWhite}}},
      {"rounded, filled", 104, 300, 0, 0, 0,
       {{150, 150, kBlue}, {101, 101, kWhite}, {100, 150, kBlack}, {150, 100, kBlack}}},
      {"rounded, turned", 106, 300, 0, 30, 0, {{150, 150, kBlue}, {101, 101, kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 1999, e.Y2 = 1999;
    e.Param1 = c.word4, e.Param3 = c.word6, e.Param5 = c.word10, e.LineStyle = c.style;
    if (c.kind == 104 || c.kind == 106) e.Param2 = 300, e.Param3 = static_cast<int32_t>(kBlue);
    Print(1);
    ExpectPixels(c.pixels);
    if (c.kind == 3 && c.word4 > 100000) {
      EXPECT_EQ(NotWhite(), 0);
    }
    if (c.style == 1) {
      const int edge = Count(kBlack, 90, 100, 210, 101);
      EXPECT_GT(edge, 10);
      EXPECT_LT(edge, 95);
    }
  }
}

TEST_F(FamilyTest, RectangleTicksStayInside) {
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "side " << side);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, 3);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 2000, e.Param4 = side * 10000 + 1552;
    Print(1);
    Save(side ? "i35_ticks_out" : "i35_ticks_in");
    // Ticks 20 pixels long every 25 pixels along each edge.
    const int inside = Count(kBlack, 102, 102, 199, 199), outside = Count(kBlack, 0, 0, 400, 98) +
                                                                    Count(kBlack, 0, 203, 400, 300);
    if (side == 0) {
      EXPECT_GT(inside, 0);
      EXPECT_EQ(outside, 0);
    } else {
      EXPECT_EQ(inside, 0);
      EXPECT_GT(outside, 0);
    }
  }
}

// ---- circles and ellipses ----

TEST_F(FamilyTest, Circles) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t word5, word6, style;
    std::vector<PixelCase> pixels;
  } cases[] = {
      {"plain", 10, 0, 0, 0, {{200, 200, kWhite}, {100, 200, kBlack}, {200, 100, kBlack}, {110, 110, kWhite}}},
      {"filled", 110, 0, static_cast<int32_t>(kRed), 0, {{200, 200, kRed}, {100, 200, kBlack}, {110, 110, kWhite}}},
      // Arms of 50 % of the half width, pen of 1 pixel.
      {"centre cross", 10, 5000, 0, 0, {{160, 200, kBlack}, {140, 200, kWhite}, {200, 245, kBlack}, {200, 255, kWhite}}},
  };
  UsePage(400, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 2999;
    e.Param2 = c.word5, e.Param3 = c.word6, e.LineStyle = c.style;
    Print(1);
    ExpectPixels(c.pixels);
  }
}

TEST_F(FamilyTest, CentreCrossGivesTheStyleWordBack) {
  UsePage(400, 400);
  freedata::FreeDataElement& e = Put(1, 10);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 2999, e.Param2 = 5001, e.LineStyle = 10;
  Print(1);
  EXPECT_EQ(e.LineStyle, 10);
  const int crossRow = Count(kBlack, 151, 200, 249, 201);
  EXPECT_GT(crossRow, 10);
  EXPECT_LT(crossRow, 95);  // dashed
}

TEST_F(FamilyTest, DashedOutlineIsLighterThanSolid) {
  UsePage(400, 400);
  freedata::FreeDataElement& e = Put(1, 20);
  e.X1 = 500, e.Y1 = 1000, e.X2 = 3500, e.Y2 = 3000;
  Print(1);
  const int solid = Count(kBlack);
  ClearPage();
  e.LineStyle = 1;
  Print(1);
  const int dashed = Count(kBlack);
  EXPECT_GT(dashed, solid / 4);
  EXPECT_LT(dashed, solid);
}

TEST_F(FamilyTest, TurnedEllipseAtZeroIsTheEllipse) {
  UsePage(400, 400);
  freedata::FreeDataElement& e = Put(1, 20);
  e.X1 = 500, e.Y1 = 1000, e.X2 = 3500, e.Y2 = 3000;
  Print(1);
  const QImage plain = Page().copy();
  ClearPage();
  e.Kind = 27;
  Print(1);
  // The turned outline lies within a pixel of the plain ellipse's outline,
  // but for the rounding of a few points.
  auto inked = [](const QImage& im, int x, int y) { return im.pixel(x, y) != qRgb(255, 255, 255); };
  int outline = 0, far = 0;
  for (int y = 1; y < 399; ++y)
    for (int x = 1; x < 399; ++x) {
      if (!inked(Page(), x, y)) continue;
      ++outline;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || inked(plain, x + dx, y + dy);
      far += !near;
    }
  EXPECT_GT(outline, 500);
  EXPECT_LT(far, outline / 40);
}

TEST_F(FamilyTest, TurnedEllipseFilledAndDashedGivesThePenStyleBack) {
  UsePage(400, 400);
  block::SheetPens.SheetPenStyleCode = 0;
  freedata::FreeDataElement& e = Put(1, 27);
  e.X1 = 500, e.Y1 = 1000, e.X2 = 3500, e.Y2 = 3000, e.Param2 = 1, e.Param3 = static_cast<int32_t>(kRed);
  e.Param5 = 90, e.LineStyle = 2;
  Print(1);
  EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 0);
  // Turned a quarter: taller than wide.
  EXPECT_EQ(At(200, 200), kRed);
  EXPECT_EQ(At(200, 60), kRed);
  EXPECT_EQ(At(60, 200), kWhite);
}

// ---- polylines ----

class ChainTest : public FamilyTest {
 protected:
  // A chain of `kind` from index 1 through the points given (sheet units).
  void Chain(uint8_t kind, const std::vector<std::pair<int32_t, int32_t>>& pts) {
    const int n = static_cast<int>(pts.size());
    for (int k = 1; k <= n; ++k) {
      freedata::FreeDataElement& v = Put(k, kind);
      v.X1 = pts[static_cast<size_t>(k - 1)].first, v.Y1 = pts[static_cast<size_t>(k - 1)].second;
      v.X2 = k == 1 ? 0 : v.X1, v.Y2 = k == 1 ? 0 : v.Y1;
      v.Param1 = k;
      v.Param2 = n;
    }
  }
};

TEST_F(ChainTest, PlainPolylines) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t closure, bulge;
    std::vector<PixelCase> pixels;
  } cases[] = {
      {"open", 7, 0, 0, {{150, 100, kBlack}, {200, 150, kBlack}, {150, 150, kWhite}, {100, 150, kWhite}}},
      {"closed", 7, 1, 0, {{150, 150, kBlack}, {150, 100, kBlack}}},
      // A quarter-circle bulge on the second segment: counter-clockwise
      // on the page from (200, 100) down to (200, 200) bulges to the left.
      {"arc segment", 7, 0, 414, {{200, 150, kWhite}, {179, 150, kBlack}, {150, 100, kBlack}}},
      {"mirrored arc", 7, 0, -414, {{200, 150, kWhite}, {220, 150, kBlack}}},
      {"flat arc is straight", 7, 0, 50, {{200, 150, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    Chain(c.kind, {{1000, 1000}, {2000, 1000}, {2000, 2000}});
    freedata::FreeDataStore.At(1, 3).Param3 = c.closure;
    if (c.bulge != 0) {
      freedata::FreeDataElement& v2 = freedata::FreeDataStore.At(1, 2);
      v2.X2 = c.bulge;
      v2.Y2 = 123456789;
    }
    Print(1);
    Save((std::string("i35_chain_") + std::to_string(c.bulge)).c_str());
    ExpectPixels(c.pixels);
    // Only the first vertex draws.
    ClearPage();
    Print(2);
    EXPECT_EQ(NotWhite(), 0);
  }
}

TEST_F(ChainTest, ChainsReadOnlyTheirOwnVertices) {
  // Two vertices: open, whatever the next element holds in its closure word.
  Chain(7, {{1000, 1000}, {2000, 2000}});
  freedata::FreeDataElement& other = Put(3, 3);
  other.X1 = other.Y1 = 3500, other.X2 = other.Y2 = 3600, other.Param3 = 1;
  Print(1);
  EXPECT_EQ(At(150, 150), kBlack);
  EXPECT_EQ(Count(kBlack, 0, 0, 300, 300), Count(kBlack, 100, 100, 201, 201));
  // A vertex count past the stored elements draws what is stored.
  ClearPage();
  freedata::FreeDataStore.At(1, 1).Param2 = 90000;
  Print(1);
  EXPECT_EQ(At(150, 150), kBlack);
}

TEST_F(ChainTest, LongChainsPrintWhole) {
  std::vector<std::pair<int32_t, int32_t>> pts;
  for (int k = 0; k < 700; ++k) pts.push_back({100 + (k % 2) * 3000, 100 + k * 4});
  Chain(7, pts);
  Print(1);
  // The last segments, beyond vertex 500, are on the page.
  EXPECT_GT(Count(kBlack, 0, 250, 400, 281), 100);
}

TEST_F(ChainTest, RoundedOrthogonalChainRoundsEveryCorner) {
  Chain(6, {{1000, 1000}, {3000, 1000}, {3000, 2500}, {1000, 2500}, {1000, 1000}});
  freedata::FreeDataStore.At(1, 1).Param3 = 300;  // corner radius, 30 pixels
  Print(1);
  ExpectPixels({{200, 100, kBlack}, {300, 175, kBlack}, {200, 250, kBlack}, {100, 175, kBlack},
                // The corners are cut, the start corner too.
                {100, 100, kWhite}, {300, 100, kWhite}, {300, 250, kWhite}, {100, 250, kWhite}});
  // The arcs pass near 45 degrees of each corner.
  EXPECT_GT(Count(kBlack, 105, 105, 113, 113), 0);
  EXPECT_GT(Count(kBlack, 287, 237, 295, 245), 0);
}

TEST_F(ChainTest, FilledPolylines) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t style, radius, angle;
    std::vector<PixelCase> pixels;
  } cases[] = {
      {"closed triangle", 113, 0, 0, 0, {{180, 130, kRed}, {120, 180, kWhite}, {150, 150, kBlack}, {200, 150, kBlack}}},
      {"no fill", 113, 20000000, 0, 0, {{180, 130, kWhite}, {150, 150, kBlack}}},
      {"rounded square", 109, 0, 300, 0, {{150, 150, kRed}, {100, 100, kWhite}, {150, 100, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    if (c.kind == 113) {
      Chain(c.kind, {{1000, 1000}, {2000, 1000}, {2000, 2000}});
    } else {
      Chain(c.kind, {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}, {1000, 1000}});
    }
    freedata::FreeDataElement& v1 = freedata::FreeDataStore.At(1, 1);
    v1.LineStyle = c.style, v1.Param3 = c.radius, v1.Param5 = c.angle;
    freedata::FreeDataStore.At(1, 2).Param3 = static_cast<int32_t>(kRed);
    freedata::FreeDataStore.At(1, 3).Param3 = 1;
    Print(1);
    ExpectPixels(c.pixels);
  }
}

TEST_F(ChainTest, HatchedPolylines) {
  // A closed triangle, solid pattern over a silver background, framed.
  Chain(157, {{1000, 1000}, {2000, 1000}, {2000, 2000}});
  freedata::FreeDataElement& v1 = freedata::FreeDataStore.At(1, 1);
  v1.Param3 = 1 + 100 * 10 + 10000 + 1000000, v1.LineStyle = static_cast<int32_t>(kSilver);
  freedata::FreeDataStore.At(1, 3).Param3 = 1;
  Print(1);
  ExpectPixels({{180, 130, kSilver}, {120, 180, kWhite}, {150, 100, kBlack}, {200, 150, kBlack}});
  // The pattern box: the clip box widened by 200 pixels.
  const int* box = freerender::Render.LastHatchRect;
  EXPECT_EQ(box[0], 100 - 200);
  EXPECT_EQ(box[2], 200 + 200);
  // The clip is removed afterwards.
  canvas->MoveTo(0, 290);
  canvas->LineTo(399, 290);
  EXPECT_EQ(At(390, 290), kBlack);

  // Turned (kind 170): the corner radius comes from word 7, the hatch code
  // stays in its word.
  ClearPage();
  Chain(170, {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}, {1000, 1000}});
  freedata::FreeDataElement& w1 = freedata::FreeDataStore.At(1, 1);
  w1.Param3 = 1 + 100 * 10 + 10000, w1.LineStyle = static_cast<int32_t>(kSilver), w1.Param5 = 45;
  const freedata::FreeDataElement before = w1;
  Print(1);
  EXPECT_EQ(w1, before);
  // A square turned 45 degrees about its middle: its corner now points up.
  EXPECT_EQ(At(150, 150), kSilver);
  EXPECT_EQ(At(150, 85), kSilver);
  EXPECT_EQ(At(103, 103), kWhite);
}

TEST_F(ChainTest, TurnedOrthogonalChain) {
  Chain(6, {{1000, 1500}, {3000, 1500}});
  freedata::FreeDataElement& v1 = freedata::FreeDataStore.At(1, 1);
  v1.Param3 = 100, v1.Param5 = 90;
  Print(1);
  // A quarter turn about its middle: vertical through x = 200.
  EXPECT_EQ(At(200, 100), kBlack);
  EXPECT_EQ(At(150, 150), kWhite);
}

// ---- arcs, chords, sectors, fragments, characters ----

TEST_F(FamilyTest, ArcsChordsAndSectors) {
  // The circle of box 100..300 (centre 200, 200); from its right point
  // counter-clockwise to its top point unless a case says.
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t startX, startY, endX, endY, style;
    std::vector<PixelCase> pixels;
  } cases[] = {
      {"arc, upper right quarter", 15, 3000, 2000, 2000, 1000, 0,
       {{271, 129, kBlack}, {129, 271, kWhite}, {250, 200, kWhite}}},
      {"arc with both points the same: nothing", 15, 3000, 2000, 3000, 2000, 0, {{300, 200, kWhite}}},
      {"chord", 19, 3000, 2000, 2000, 1000, 0, {{250, 150, kBlack}, {230, 170, kWhite}, {129, 271, kWhite}}},
      {"sector", 22, 3000, 2000, 2000, 1000, 0, {{250, 200, kBlack}, {200, 150, kBlack}, {230, 170, kWhite}}},
      {"arc with a solid cross of 2 % arms", 15, 3000, 2000, 2000, 1000, 2001, {{201, 200, kBlack}, {205, 200, kWhite}}},
  };
  UsePage(400, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 2999;
    e.Param1 = c.startX, e.Param2 = c.startY, e.Param3 = c.endX, e.Param4 = c.endY, e.LineStyle = c.style;
    Print(1);
    ExpectPixels(c.pixels);
    EXPECT_EQ(e.LineStyle, c.style);
    if (c.startX == c.endX && c.startY == c.endY) {
      EXPECT_EQ(NotWhite(), 0);
    }
  }
}

TEST_F(FamilyTest, DashedArcKeepsItsStyleWordAndDashes) {
  UsePage(400, 400);
  freedata::FreeDataElement& e = Put(1, 15);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 2999;
  e.Param1 = 3000, e.Param2 = 2000, e.Param3 = 1000, e.Param4 = 2000, e.LineStyle = 1;  // the upper half
  Print(1);
  const int dashed = Count(kBlack);
  ClearPage();
  e.LineStyle = 0;
  Print(1);
  const int solid = Count(kBlack);
  EXPECT_GT(dashed, solid / 4);
  EXPECT_LT(dashed, solid);
  EXPECT_EQ(Count(kBlack, 0, 202, 400, 400), 0);
}

TEST_F(FamilyTest, FilledFragments) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t fill;
    std::vector<PixelCase> pixels;
  } cases[] = {
      {"triangle", 107, static_cast<int32_t>(kRed), {{150, 120, kRed}, {250, 120, kWhite}}},
      // A negative fill keeps the brush: the clear one every element starts with.
      {"triangle without a fill", 107, -1, {{150, 120, kWhite}, {100, 100, kBlack}}},
      {"four points", 108, static_cast<int32_t>(kRed), {{150, 120, kRed}, {120, 180, kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    canvas->SetBrushColor(kSilver);
    canvas->SetBrushStyle(gdi::BrushStyle::Solid);
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 1999, e.Y2 = 1000, e.Param1 = 1000, e.Param2 = 2000;
    e.Param3 = 1000, e.Param4 = 2000, e.LineStyle = c.fill;
    if (c.kind == 108) e.Param1 = 2000, e.Param2 = 2000;
    Print(1);
    ExpectPixels(c.pixels);
    EXPECT_EQ(canvas->GetBrush().style, gdi::BrushStyle::Clear);
  }
}

TEST_F(FamilyTest, FilledChordsAndSectors) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t endX, endY, fill, style, angle;
    std::vector<PixelCase> pixels;
  } cases[] = {
      // From the right of the centre to straight above: a quarter disc.
      {"sector", 160, 2000, 1000, static_cast<int32_t>(kRed), 0, 0,
       {{240, 160, kRed}, {160, 160, kWhite}, {240, 240, kWhite}, {250, 200, kBlack}, {200, 150, kBlack}}},
      {"sector without fill", 160, 2000, 1000, 20000000, 0, 0, {{240, 160, kWhite}, {250, 200, kBlack}}},
      {"dashed prints solid", 160, 2000, 1000, static_cast<int32_t>(kRed), 1, 0, {{250, 200, kBlack}, {230, 200, kBlack}}},
      {"chord", 151, 2000, 1000, static_cast<int32_t>(kRed), 0, 0, {{270, 130, kRed}, {220, 180, kWhite}}},
      {"end point at the centre: nothing", 160, 2000, 2000, static_cast<int32_t>(kRed), 0, 0, {{240, 160, kWhite}}},
  };
  UsePage(400, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 2999;
    e.Param1 = 3000, e.Param2 = 2000, e.Param3 = c.endX, e.Param4 = c.endY, e.LineStyle = c.fill, e.Param5 = c.angle;
    Print(1);
    ExpectPixels(c.pixels);
    if (c.endX == 2000 && c.endY == 2000) {
      EXPECT_EQ(NotWhite(), 0);
    }
  }
}

TEST_F(FamilyTest, FilledTurnedSectorLeavesTheLineStyleAlone) {
  UsePage(400, 400);
  block::SheetPens.SheetPenStyleCode = 3;
  freedata::FreeDataElement& e = Put(1, 169);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 2999;
  e.Param1 = 0, e.Param2 = 90, e.Param5 = 90, e.LineStyle = static_cast<int32_t>(kRed);
  Print(1);
  EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 3);
  // The quarter from 0 to 90 degrees turned by 90: the upper left one.
  EXPECT_EQ(At(160, 160), kRed);
  EXPECT_EQ(At(240, 160), kWhite);
}

// ---- dimensions ----

TEST_F(FamilyTest, DimensionsOnPaper) {
  auto horizontal = [&](int i, int32_t x1, int32_t x2, int32_t lineY) {
    freedata::FreeDataElement& e = Put(i, 70);
    e.X1 = x1, e.Y1 = 2000, e.X2 = x2, e.Y2 = 2000, e.Param1 = (x1 + x2) / 2, e.Param2 = lineY, e.Param3 = x2 - x1;
  };
  // The dimension line above the points: the extension lines pass it by
  // 40 pixels whatever the scale.
  horizontal(1, 1000, 2000, 1200);
  Print(1);
  EXPECT_EQ(At(100, 150), kBlack);
  EXPECT_EQ(At(100, 81), kBlack);
  EXPECT_EQ(At(100, 78), kWhite);
  EXPECT_EQ(At(200, 150), kBlack);
  EXPECT_EQ(At(150, 120), kBlack);  // the dimension line
  // The next one starts at the same height further right: its first
  // extension line is its own and is drawn.
  horizontal(2, 2500, 3500, 1200);
  Print(2);
  EXPECT_EQ(At(250, 150), kBlack);
  // A new page forgets the last end: a dimension starting where the first
  // one ended draws its first extension line there.
  ClearPage();
  printrender::BeginPrinterPage(1);
  horizontal(3, 2000, 3000, 1200);
  Print(3);
  EXPECT_EQ(At(200, 150), kBlack);
  // Without the new page the shared extension line is left to the first.
  ClearPage();
  horizontal(4, 3000, 3800, 1200);
  Print(4);
  EXPECT_EQ(At(300, 150), kWhite);
  EXPECT_EQ(At(380, 150), kBlack);
  freerender::Hook = freerender::RenderHooks{};
}

// ---- images and linked files ----

TEST_F(FamilyTest, ImagesOpaqueButAsStored) {
  // A 2 x 2 picture: red, its bottom-left pixel blue (the transparent one).
  QImage pic(2, 2, QImage::Format_RGB32);
  pic.fill(qRgb(255, 0, 0));
  pic.setPixel(0, 1, qRgb(0, 0, 255));
  // Pictures are read only inside the program's work folders.
  const QString root = testenv::ScratchDir("print_images");
  app::App.AppDataFolder = root;
  freerender::ClearImageCache();
  const QString path = root + "/pic.bmp";
  ASSERT_TRUE(pic.save(path, "BMP"));
  sheets::Doc(1).ImageName[1] = path.toStdString();
  sheets::Doc(1).ImageUsed[1] = 1;
  struct Case {
    const char* what;
    int32_t word6, angle;
    std::vector<PixelCase> pixels;
  } cases[] = {
      {"as stored: the transparent colour leaves the paper", 100, 0,
       {{125, 125, kRed}, {175, 125, kRed}, {125, 175, kWhite}, {175, 175, kRed}}},
      {"colour treatment 0 reads as stored", 0, 0, {{125, 175, kWhite}}},
      {"mirrored left to right: opaque", 101, 0, {{125, 175, kRed}, {175, 175, kBlue}}},
      {"mirrored both ways", 103, 0, {{175, 125, kBlue}, {125, 175, kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, 99);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 2000, e.Param3 = c.word6, e.Param4 = 1, e.Param5 = c.angle;
    Print(1);
    ExpectPixels(c.pixels);
  }
  // A picture that cannot be read leaves its element out.
  QFile::remove(path);
  sheets::Doc(1).ImageName[2] = (root + "/missing.bmp").toStdString();
  sheets::Doc(1).ImageUsed[2] = 1;
  ClearPage();
  freedata::FreeDataElement& e = Put(1, 99);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 2000, e.Param3 = 101, e.Param4 = 2;
  Print(1);
  EXPECT_EQ(NotWhite(), 0);
  // A slot the document does not hold, too.
  e.Param4 = 5;
  Print(1);
  EXPECT_EQ(NotWhite(), 0);
}

TEST_F(FamilyTest, LinkedFileBoxPrintsOnlyForAUsedSlot) {
  sheets::Doc(1).OleFileName[2] = "C:\\docs\\plan.xls";
  freedata::FreeDataElement& e = Put(1, 85);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 3000, e.Y2 = 2000, e.Param4 = 2;
  Print(1);
  EXPECT_EQ(NotWhite(), 0);
  sheets::Doc(1).OleUsed[2] = 1;
  Print(1);
  EXPECT_GT(NotWhite(), 0);
  // The box stays inside its frame; the pen is left black and 1 wide.
  EXPECT_EQ(Count(kWhite, 0, 0, 400, 95) + Count(kWhite, 0, 205, 400, 300), 400 * 95 + 400 * 95);
  EXPECT_EQ(canvas->GetPen().width, 1);
  EXPECT_EQ(canvas->GetPen().color, kBlack);
}

// ---- solids and points ----

TEST_F(FamilyTest, SolidsAndPoints) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t x1, y1, x2, y2, w4, w5, w6, w7, w8;
    std::vector<PixelCase> pixels;
  } cases[] = {
      // A fill colour whose units digit would read as a dash: the outline is solid.
      {"filled triangle", 43, 1000, 1000, 2000, 2000, 1000, 2000, 1, 0, static_cast<int32_t>(kRed),
       {{120, 180, kRed}, {100, 150, kBlack}, {150, 200, kBlack}, {180, 120, kWhite}}},
      {"rhombus", 47, 1000, 1000, 2000, 2000, 0, 0, 0, 0, 0, {{150, 100, kBlack}, {150, 150, kWhite}, {200, 150, kBlack}}},
      // Down arrow: shaft 30..70 to y 120, head 0..100, tip (50, 200).
      {"filled block arrow", 45, 0, 0, 1000, 2000, 300, 1200, 10, static_cast<int32_t>(kRed), 0,
       {{50, 60, kRed}, {15, 60, kWhite}, {50, 150, kRed}, {10, 150, kWhite}, {30, 60, kBlack}}},
      {"filled cuboid", 54, 1000, 1000, 2000, 2000, 0, 1300, 1, static_cast<int32_t>(kRed), 0,
       {{130, 160, kRed}, {130, 130, kBlack}, {100, 160, kBlack}}},
      {"cylinder lying", 42, 1000, 1000, 1500, 2000, 3000, 0, 0, 0, 0,
       {{125, 100, kBlack}, {200, 100, kBlack}, {200, 200, kBlack}, {325, 150, kBlack}, {275, 150, kWhite}}},
      {"point of half-size 100 units", 5, 2000, 1500, 2000, 1500, 0, 0, 0, 100, 0,
       {{200, 140, kBlack}, {210, 150, kBlack}, {200, 150, kWhite}}},
      {"point of size 0: nothing", 5, 2000, 1500, 2000, 1500, 0, 0, 0, 0, 0, {{200, 140, kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = c.x1, e.Y1 = c.y1, e.X2 = c.x2, e.Y2 = c.y2;
    e.Param1 = c.w4, e.Param2 = c.w5, e.Param3 = c.w6, e.Param4 = c.w7, e.LineStyle = c.w8;
    Print(1);
    Save((std::string("i35_solid_") + std::to_string(c.kind)).c_str());
    ExpectPixels(c.pixels);
    if (c.kind == 5 && c.w7 == 0) {
      EXPECT_EQ(NotWhite(), 0);
    }
  }
}

TEST_F(FamilyTest, RotatedShapes) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t w4, w5, w6, w7, w8, angle;
    std::vector<PixelCase> pixels;
    bool blank;
  } cases[] = {
      // The box 100..300 x 150..250 turned a quarter about (200, 200).
      {"rectangle turned 90", 63, 0, 0, 0, 0, 0, 90, {{150, 120, kBlack}, {250, 280, kBlack}, {120, 200, kWhite}}, false},
      {"rhombus with dash kind 5: no outline", 67, 0, 0, 0, 0, 5, 30, {}, true},
      {"cylinder with dash kind 8: nothing", 60, 2500, 2000, 0, 0, 8, 30, {}, true},
      {"filled hexagon: solid outline though its fill reads dashed", 66, 0, 1800, 1, 0, static_cast<int32_t>(kRed), 0,
       {{200, 200, kRed}, {100, 200, kBlack}}, false},
      {"filled cuboid, unturned", 61, 0, 1800, 1, static_cast<int32_t>(kRed), 0, 0, {{150, 220, kRed}}, false},
  };
  UsePage(400, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1500, e.X2 = 2999, e.Y2 = 2499;
    e.Param1 = c.w4, e.Param2 = c.w5, e.Param3 = c.w6, e.Param4 = c.w7, e.LineStyle = c.w8, e.Param5 = c.angle;
    Print(1);
    Save((std::string("i35_rot_") + std::to_string(c.kind)).c_str());
    ExpectPixels(c.pixels);
    if (c.blank) {
      EXPECT_EQ(NotWhite(), 0);
    }
  }
}

// ---- hatched figures ----

TEST_F(FamilyTest, HatchedBoxes) {
  // Hatch code: pattern + 100 x spacing + 10000 x width + 1000000 x outline + 10000000 x rotation.
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t code, background;
    std::vector<PixelCase> pixels;
    bool blank;
  } cases[] = {
      {"solid pattern over a background", 153, 1 + 100 * 10 + 10000, static_cast<int32_t>(kSilver),
       {{150, 150, kSilver}, {101, 101, kSilver}, {90, 150, kWhite}}, false},
      // The solid pattern fills in the ground colour: without a ground
      // (and no outline) nothing prints.
      {"solid pattern without a background prints nothing", 153, 1 + 100 * 10 + 10000, 20000000, {}, true},
      {"outline only where asked", 155, 1 + 100 * 10 + 10000 + 1000000, static_cast<int32_t>(kSilver),
       {{150, 150, kSilver}, {100, 150, kBlack}, {102, 102, kWhite}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 1999, e.Y2 = 1999, e.Param3 = c.code, e.LineStyle = c.background;
    Print(1);
    ExpectPixels(c.pixels);
    if (c.blank) {
      EXPECT_EQ(NotWhite(), 0);
    }
    // The clip is gone: the whole page takes ink again.
    canvas->SetPenColor(kBlack);
    canvas->SetPenWidth(1);
    canvas->MoveTo(0, 290);
    canvas->LineTo(399, 290);
    EXPECT_EQ(At(390, 290), kBlack);
  }
}

TEST_F(FamilyTest, HatchedRotatedShapes) {
  // A box 200 x 60 pixels at (100, 100) with a silver background and the
  // solid pattern, turned about its centre (200, 130).
  struct Case {
    const char* what;
    uint8_t kind;
    int angle;
    std::vector<PixelCase> pixels;
  } cases[] = {
      {"rectangle at 0 degrees fills its corner", 163, 0, {{102, 102, kSilver}, {200, 130, kSilver}, {200, 95, kWhite}}},
      {"rounded rectangle: corner ellipse 60 px, radius 30", 164, 0,
       {{103, 103, kWhite}, {130, 102, kSilver}, {102, 130, kSilver}}},
      {"ellipse at 90 degrees stands upright", 165, 90,
       {{200, 50, kSilver}, {200, 210, kSilver}, {120, 130, kWhite}, {280, 130, kWhite}}},
      {"rectangle at 90 degrees", 163, 90, {{200, 40, kSilver}, {110, 130, kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    // A dashed line style of the sheet windows, which the ellipse keeps.
    block::SetSheetPenStyle(1);
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 1599;
    e.Param1 = e.Param2 = 600;
    e.Param3 = 1 + 100 * 10 + 10000, e.LineStyle = static_cast<int32_t>(kSilver), e.Param5 = c.angle;
    Print(1);
    Save("print_hatched_rotated");
    ExpectPixels(c.pixels);
    EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 1);
    // The clip is gone: the whole page takes ink again.
    canvas->SetPenColor(kBlack);
    canvas->SetPenWidth(1);
    canvas->MoveTo(0, 290);
    canvas->LineTo(399, 290);
    EXPECT_EQ(At(390, 290), kBlack);
  }
  // The solid pattern without a background leaves the turned ellipse empty.
  ClearPage();
  freedata::FreeDataElement& e = Put(1, 165);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 2999, e.Y2 = 1599;
  e.Param3 = 1 + 100 * 10 + 10000, e.LineStyle = 20000000, e.Param5 = 30;
  Print(1);
  EXPECT_EQ(NotWhite(), 0);
}

TEST_F(FamilyTest, TurnedHatchReachesEveryCornerOfATallBox) {
  // A box 40 x 240 pixels hatched with lines turned 45 degrees.
  UsePage(400, 400);
  freedata::FreeDataElement& e = Put(1, 153);
  e.X1 = 1800, e.Y1 = 800, e.X2 = 2199, e.Y2 = 3199;
  e.Param3 = 2 + 100 * 5 + 10000 + 10000000 * 45, e.LineStyle = 20000000;
  Print(1);
  Save("i35_hatch_tall");
  // The painter's box: grown by half the larger side (120 pixels).
  const int* box = freerender::Render.LastHatchRect;
  EXPECT_EQ(box[0], 180 - 240);
  EXPECT_EQ(box[1], 80 - 120);
  EXPECT_EQ(box[2], 220 + 240);
  EXPECT_EQ(box[3], 320 + 120);
  // Ink in each end quarter of the box.
  EXPECT_GT(Count(kBlack, 181, 81, 219, 140), 20);
  EXPECT_GT(Count(kBlack, 181, 260, 219, 319), 20);
  EXPECT_EQ(Count(kBlack, 0, 0, 179, 400), 0);
}

TEST_F(FamilyTest, ParagraphTextUsesTheSheetLayoutAtPrinterScale) {
  if (freedata::TextTable.text.empty()) freedata::InitTextTable();
  freedata::TextTable.At(7, 1) = "AB";
  freedata::TextTable.At(8, 1) = "AB";
  struct Case {
    const char* what;
    int32_t slot, size, angle;
    int x0, y0, x1, y1;  // the box the ink keeps to
    bool blank;
    int ink;  // at least this many pure red pixels
  } cases[] = {
      // Size word 500: characters 300 units (30 pixels) high at (100, 100).
      {"horizontal", 7, 500, 0, 95, 95, 170, 140, false, 50},
      // Size 1, word 70: 42 units, about 4 pixels high.
      {"size one", 7, 70, 0, 95, 95, 115, 110, false, 0},
      {"text slot past the table", 9000, 500, 0, 0, 0, 400, 300, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    freedata::FreeDataElement& e = Put(1, 51);
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 1400;
    e.Param1 = c.slot, e.Param2 = 96, e.Param3 = c.size, e.LineStyle = c.angle, e.Color = static_cast<int32_t>(kRed);
    e.WidthIndex = 0;
    Print(1);
    Save((std::string("i35_paragraph_") + std::to_string(c.slot)).c_str());
    const int red = Count(kRed);
    if (c.blank) {
      EXPECT_EQ(NotWhite(), 0);
      continue;
    }
    EXPECT_GE(red, c.ink);
    EXPECT_EQ(red, Count(kRed, c.x0, c.y0, c.x1, c.y1));
    // A glyph a few pixels high is all smoothed edge: its ink is what is not white.
    const int ink = NotWhite();
    EXPECT_GT(ink, 0);
    EXPECT_EQ(ink, (c.x1 - c.x0) * (c.y1 - c.y0) - Count(kWhite, c.x0, c.y0, c.x1, c.y1));
  }
}

TEST_F(FamilyTest, SingleCharacterPrintsInItsCell) {
  freedata::FreeDataElement& e = Put(1, 50);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 1599, e.Y2 = 1999, e.Param2 = 'W';
  e.LineStyle = 20000000, e.Color = 96, e.Param5 = static_cast<int32_t>(kRed);  // font code, text colour
  Print(1);
  Save("i35_char");
  EXPECT_GT(Count(kRed, 100, 100, 161, 201), 50);
  EXPECT_EQ(Count(kRed), Count(kRed, 95, 95, 170, 205));
}


// ------------------------------------------------------------ tables

class TableTest : public FamilyTest {
 protected:
  static constexpr gdi::ColorRef kGreen = 0x00FF00;
  // A 2 x 2 table at (200, 300): columns at x 20, 120, 220 and rows at
  // y 30, 90, 150 on the page.
  tables::Table& Table() {
    tables::Table& t = tables::TableModel.Ensure(0);
    t.Resize(2, 2);
    for (int c = 0; c <= 2; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 1000;
    for (int r = 0; r <= 2; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 600;
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 2; ++r) t.Cell(c, r) = tables::THyoData{};
    return t;
  }
  void PutTable() {
    freedata::FreeDataElement& e = Put(1, 3);
    e.X1 = 200, e.Y1 = 300, e.X2 = 2200, e.Y2 = 1500;
    e.Param1 = 200002;
    e.Param2 = 0;
    e.Param3 = 1;  // a drop shadow is never printed for a table
  }
  int InkRows(int x0, int y0, int x1, int y1) const {
    int top = -1, bottom = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y) != kWhite) {
          if (top < 0) top = y;
          bottom = y;
        }
    return top < 0 ? 0 : bottom - top + 1;
  }
};

TEST_F(TableTest, PaintTextAndBordersInPrinterPixels) {
  tables::Table& t = Table();
  t.Cell(0, 0).PaintColor = kGreen;
  t.Cell(1, 1).BorderLeft = t.Cell(1, 1).BorderTop = 1;
  t.Cell(1, 0).CellText = "HH";
  t.Cell(1, 0).FontSize = 11;
  t.Cell(1, 0).FontCode = 96;
  PutTable();
  Print(1);
  Save("print_table");
  EXPECT_EQ(At(60, 60), kGreen);
  EXPECT_EQ(At(120, 120), kBlack);  // the left border of cell (1, 1)
  EXPECT_EQ(At(170, 90), kBlack);   // its top border
  // 11 points at 300 dpi and ratio 100: a font of 45 pixels, its capitals
  // well over half of that.
  const int ink = InkRows(122, 32, 219, 89);
  EXPECT_GT(ink, 22);
  EXPECT_LT(ink, 46);
  EXPECT_EQ(Count(kSilver, 221, 31, 260, 160), 0);  // no shadow
}

// The printed widths of word 7 are line-width codes, printed in their
// millimetres at the printer's resolution: 80301 gives 0.05, 0.10 and
// 0.25 mm to the thin, medium and thick rules, whatever the dpi.
TEST_F(TableTest, RulesPrintTheirWidthsInMillimetres) {
  const auto keep = parts::Hook.SetPrinterPenWidth;
  parts::Hook.SetPrinterPenWidth = printrender::SetPrinterPenWidth;
  struct Case {
    int dpi, thin, medium, thick;  // rule heights in printer pixels
  } cases[] = {{300, 1, 2, 3}, {600, 2, 3, 6}, {1200, 3, 5, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    UsePage(400, 300);
    printrender::PrintPens.PrinterDpi = c.dpi;
    tables::Table& t = Table();
    t.Cell(0, 0).BorderTop = 1;
    t.Cell(1, 0).BorderTop = 2;
    t.Cell(0, 1).BorderBottom = 3;
    PutTable();
    freedata::FreeDataStore.At(1, 1).Param4 = 80301;
    Print(1);
    EXPECT_EQ(InkRows(40, 15, 100, 50), c.thin);
    EXPECT_EQ(InkRows(140, 15, 200, 50), c.medium);
    EXPECT_EQ(InkRows(40, 130, 100, 175), c.thick);
  }
  parts::Hook.SetPrinterPenWidth = keep;
}

TEST_F(TableTest, ARotatedItalicCellIsNotBold) {
  // Style 1 (italic) prints lighter than style 3 (bold italic).
  const auto inkOf = [&](int style) {
    UsePage(400, 300);
    tables::Table& t = Table();
    t.Cell(1, 0).CellText = "HHH";
    t.Cell(1, 0).FontSize = 9;
    t.Cell(1, 0).FontCode = 96;
    t.Cell(1, 0).TextAngle = 20;
    t.Cell(1, 0).FontStyle = static_cast<uint8_t>(style);
    PutTable();
    Print(1);
    return NotWhite();
  };
  const int regular = inkOf(0), italic = inkOf(1), boldItalic = inkOf(3);
  EXPECT_GT(boldItalic, italic + (italic - regular) + 20);
  EXPECT_LT(std::abs(italic - regular), (boldItalic - regular) / 2);
}


// A cell's font is its size in points at the print ratio, measured in
// printer pixels without a detour through whole points of another inch.
TEST_F(TableTest, CellFontsArePointsAtThePrintRatioInPrinterPixels) {
  struct Case {
    int size, dpi, ratio;
    int height;  // the font's character height in printer pixels
  } cases[] = {
      {12, 300, 100, 50},   // 12 points at 300 dpi
      {12, 600, 50, 50},    // 6 points at 600 dpi
      {11, 600, 100, 91},   // 91.67
      {10, 1200, 100, 166}, // 166.67
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " points at " << c.dpi << " dpi, ratio " << c.ratio);
    UsePage(400, 300);
    printrender::PrintPens.PrinterDpi = c.dpi;
    sheets::Doc(1).PrintRatio = c.ratio;
    tables::Table& t = Table();
    t.Cell(1, 0).CellText = "H";
    t.Cell(1, 0).FontSize = static_cast<uint8_t>(c.size);
    t.Cell(1, 0).FontCode = 96;
    PutTable();
    Print(1);
    EXPECT_EQ(canvas->GetFont().height, -c.height);
  }
}

}  // namespace
}  // namespace printtest
