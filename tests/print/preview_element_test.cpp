// The element entry of the print view (checks, one element lost alone,
// nothing written to the store), the pen colour rule, boxes, circles,
// hatches, tables and linked files, compared by pixels.
#include "preview_fixture.h"

#include "model/spline.h"
#include "free/render/element_normalise.h"
#include "print/print_pen_colour.h"
#include "tables/table_draw.h"

namespace {

using namespace previewtest;

class PreviewEntry : public PreviewTest {};

TEST_F(PreviewEntry, CoordinateLimitsAndKindsWithoutADrawing) {
  struct Case {
    const char* name;
    int kind, x1, y1, x2, y2;
    bool drawn;
  };
  // A rectangle outline: its left edge at x1 / 10 shows when it is drawn.
  const std::vector<Case> cases = {
      {"inside", 3, 100, 100, 900, 900, true},
      {"x1 at the limit", 3, 900000, 100, 900000, 900, true},
      {"x1 past the limit", 3, 900001, 100, 900001, 900, false},
      {"y2 past the limit", 3, 100, 100, 900, 900001, false},
      {"y2 the bulge marker", 3, 100, 100, 900, 123456789, true},
      {"negative corner", 3, -500, -500, 900, 900, true},
      {"kind 11", 11, 100, 100, 900, 900, false},
      {"kind 181", 181, 100, 100, 900, 900, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    UseRecorder();
    Add(k.kind, k.x1, k.y1, k.x2, k.y2);
    DrawAll();
    bool rect = false;
    for (const gdi::RecordedCall& c : recorder_->Log().calls) rect |= c.name == "Rectangle";
    EXPECT_EQ(rect, k.drawn);
  }
}

TEST_F(PreviewEntry, AnElementOutOfRangeIsSkippedAloneAndLaterOnesDraw) {
  // With the print range at x = 1, a corner at the lowest coordinate has a
  // difference beyond 32 bits.
  parts::PrintMapping.PrintRangeOriginX = 1;
  Add(3, INT32_MIN, 100, 900, 900);
  Add(3, 1001, 1000, 2001, 2000);
  DrawAll();
  EXPECT_EQ(printrender::Preview.SkippedElements, 1);
  EXPECT_EQ(Px(100, 150), kBlack);  // (1001 - 1) / 10
  EXPECT_EQ(Px(150, 100), kBlack);
}

TEST_F(PreviewEntry, RoundedCornersAreCutWhileDrawingAndTheStoreKeepsItsWords) {
  freedata::FreeDataElement& big = Add(4, 100, 100, 2000, 1500);
  big.Param1 = 25000;
  big.Param2 = 25000;
  DrawAll();
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Param1, 25000);  // drawing writes nothing
  const QImage first = image_->Image();

  // The same box with corners of 10,000 draws the same pixels.
  UseImage(400, 300);
  freedata::FreeDataStore.At(1, 1).Param1 = freedata::FreeDataStore.At(1, 1).Param2 = 10000;
  DrawAll();
  EXPECT_EQ(first, image_->Image());

  // Loading or committing cuts them in the store.
  freedata::FreeDataStore.At(1, 1).Param1 = 25000;
  freerender::NormaliseElement(1, 1);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Param1, 10000);
}

TEST_F(PreviewEntry, PenColourRuleOfTheFreeModePrintSetting) {
  app::Live.FixedPenColor[5] = 0x123456;
  app::Environment.FPPC.fill(0);
  app::Environment.FPPC[2] = 0x00AA00;   // red prints green
  app::Environment.FPPC[20] = 0x0000AA;  // PEN5
  struct Case {
    int mode;
    int32_t code;
    bool set;
    gdi::ColorRef colour;
  };
  const std::vector<Case> cases = {
      {0, 0x0000FF, true, 0x0000FF}, {0, 30000005, true, 0x123456}, {0, 30000009, true, 30000009},
      {1, 0x0000FF, true, 0},        {1, 30000005, true, 0},        {2, 0x0000FF, true, 0x00AA00},
      {2, 0x0000FE, true, 0x0000FE}, {2, 30000005, true, 0x0000AA}, {3, 0x0000FF, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.code));
    app::Environment.FMPCM = k.mode;
    gdi::ColorRef out = 0xABCDEF;
    EXPECT_EQ(printrender::FreePrintPenColour(k.code, out), k.set);
    if (k.set) {
      EXPECT_EQ(out, k.colour);
    }
    // The preview pen takes the same colour (or keeps its own).
    Add(3, 0, 0, 10, 10, k.code);
    image_->SetPenColor(0x010203);
    printrender::SetPreviewPenColor(1, Last());
    EXPECT_EQ(image_->GetPen().color, k.set ? k.colour : 0x010203u);
  }
}

TEST_F(PreviewEntry, PenStyleFromTheWholeStyleWordAndMonochromeBlack) {
  const std::vector<std::pair<int32_t, gdi::PenStyle>> styles = {
      {0, gdi::PenStyle::Solid},   {1, gdi::PenStyle::Dash},       {2, gdi::PenStyle::Dot},
      {3, gdi::PenStyle::DashDot}, {4, gdi::PenStyle::DashDotDot}, {13, gdi::PenStyle::Dot},
      {100, gdi::PenStyle::Dot},
  };
  image_->SetPenStyle(gdi::PenStyle::Dot);
  for (auto [word, style] : styles) {
    printrender::SetPreviewPenStyle(word);
    EXPECT_EQ(image_->GetPen().style, style) << word;
    if (word < 5) image_->SetPenStyle(gdi::PenStyle::Dot);
  }

  // A red rectangle: black for a monochrome printer, red for a colour one.
  for (int mode : {1, 2}) {
    SetUp();
    parts::PrintMapping.PrinterColorMode = mode;
    Add(3, 100, 100, 1000, 1000, 0x0000FF);
    DrawAll();
    EXPECT_EQ(Px(10, 50), mode == 1 ? kBlack : kRed) << mode;
  }
}

// ------------------------------------------------------------ boxes and circles

class PreviewShapes : public PreviewTest {};

TEST_F(PreviewShapes, BoxesAndCirclesByKind) {
  struct Probe {
    int x, y;
    gdi::ColorRef colour;
  };
  struct Case {
    const char* name;
    int kind;
    int32_t w4, w5, w6, w8, w10;
    std::vector<Probe> probes;
  };
  // Box (100, 100)-(1999, 1499): pixels 10..200 x 10..150 (far corner inclusive).
  const std::vector<Case> cases = {
      {"rectangle outline", 3, 0, 0, 0, 0, 0, {{10, 80, kRed}, {100, 10, kRed}, {100, 80, kWhite}}},
      {"drop shadow", 3, 0, 0, 1, 0, 0, {{10, 80, kRed}, {201, 100, kSilver}, {100, 151, kSilver}, {100, 80, kWhite}}},
      {"filled, outline hidden", 103, kGreen, 0, 0, 0, 0, {{100, 80, kGreen}, {10, 80, kWhite}}},
      {"filled with outline", 103, kGreen, 0, 12, 0, 0, {{100, 80, kGreen}, {10, 80, kRed}}},
      {"rounded rectangle", 4, 4000, 4000, 0, 0, 0, {{10, 80, kRed}, {11, 11, kWhite}, {100, 80, kWhite}}},
      {"filled rounded", 104, 2000, 2000, kGreen, 0, 0, {{100, 80, kGreen}, {10, 80, kRed}}},
      {"circle", 10, 0, 0, 0, 0, 0, {{10, 80, kRed}, {105, 10, kRed}, {12, 12, kWhite}, {100, 80, kWhite}}},
      {"filled circle", 110, 0, 0, kGreen, 0, 0, {{100, 80, kGreen}, {10, 80, kRed}, {12, 12, kWhite}}},
      {"centre cross", 10, 0, 2500, 0, 0, 0, {{105, 80, kRed}, {105 + 20, 80, kRed}, {105 + 30, 80, kWhite}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    freedata::FreeDataElement& e = Add(k.kind, 100, 100, 1999, 1499, kRed);
    e.Param1 = k.w4, e.Param2 = k.w5, e.Param3 = k.w6, e.LineStyle = k.w8, e.Param5 = k.w10;
    DrawAll();
    for (const Probe& p : k.probes) EXPECT_EQ(Px(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
  }
}

TEST_F(PreviewShapes, HatchesBackgroundsClipAndTurnedBoxes) {
  struct Case {
    const char* name;
    int kind;
    int32_t hatch, background;
    int x1, y1, x2, y2;  // sheet units
    // Ink expected in these pixel boxes (inclusive) and none outside the shape.
    std::vector<std::array<int, 4>> inked, blank;
    gdi::ColorRef centre = 0;  // colour at the figure's centre, 0 = not checked
  };
  const std::vector<Case> cases = {
      {"rectangle, lines, background", 153, 1002, kGreen, 100, 100, 1999, 1499, {{12, 12, 198, 148}}, {{205, 10, 300, 150}}},
      // The solid pattern fills in the ground colour: without a ground the
      // rectangle is empty.
      {"pattern 1 without a background paints nothing", 153, 1001, 20000000, 100, 100, 1999, 1499, {},
       {{12, 12, 198, 148}, {205, 10, 300, 150}}, kWhite},
      // 20 x 200 pixels turned 45 degrees: the lattice reaches both ends.
      {"tall turned box", 153, 450001002, 20000000, 1000, 100, 1199, 2099, {{101, 11, 118, 25}, {101, 195, 118, 208}}, {}},
      {"ellipse", 155, 1002, 20000000, 100, 100, 1999, 1499, {{90, 70, 120, 90}}, {{11, 11, 15, 15}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    freedata::FreeDataElement& e = Add(k.kind, k.x1, k.y1, k.x2, k.y2, kRed);
    e.Param3 = k.hatch;
    e.LineStyle = k.background;
    DrawAll();
    for (const auto& b : k.inked) EXPECT_GT(Ink(b[0], b[1], b[2], b[3], k.background == kGreen ? kGreen : kWhite), 0);
    for (const auto& b : k.blank) EXPECT_EQ(Ink(b[0], b[1], b[2], b[3]), 0);
    if (k.centre != 0) {
      EXPECT_EQ(Px((k.x1 + k.x2) / 20, (k.y1 + k.y2) / 20), k.centre);
    }
  }
}

TEST_F(PreviewShapes, HatchedTurnedBoxesAreHatchedInsideTheTurnedFigure) {
  struct Case {
    const char* name;
    int kind;
    int32_t hatch, background, corner, angle;
    int x1, y1, x2, y2;  // sheet units
    std::vector<std::array<int, 4>> inked, blank;  // pixel boxes, inclusive
    gdi::ColorRef inside;                          // colour at the box centre
  };
  const std::vector<Case> cases = {
      // 20 x 200 pixels about (110, 110), a quarter turn: 200 x 20
      {"turned a quarter", 163, 1002, 20000000, 0, 90, 1000, 100, 1199, 2099, {{20, 102, 40, 118}}, {{101, 20, 118, 40}}, 0},
      {"pattern 1 without a background paints nothing", 164, 1001, 20000000, 200, 30, 1000, 1000, 2000, 2000, {},
       {{130, 130, 170, 170}, {100, 100, 103, 103}}, kWhite},
      // pattern 0 paints nothing: the outline alone
      {"outline only", 163, 1000000, 20000000, 0, 0, 1000, 1000, 2000, 2000, {{99, 140, 101, 160}}, {{110, 110, 190, 190}},
       kWhite},
      {"background under pattern 1", 163, 1001, int32_t{kGreen}, 0, 0, 1000, 1000, 2000, 2000, {}, {}, kGreen},
      {"rounded corners left empty", 164, 1002, 20000000, 800, 0, 1000, 1000, 2000, 2000, {{140, 140, 160, 160}},
       {{100, 100, 103, 103}}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    freedata::FreeDataElement& e = Add(k.kind, k.x1, k.y1, k.x2, k.y2, kRed);
    e.Param1 = e.Param2 = k.corner;
    e.Param3 = k.hatch, e.LineStyle = k.background, e.Param5 = k.angle;
    DrawAll();
    for (const auto& b : k.inked) EXPECT_GT(Ink(b[0], b[1], b[2], b[3]), 0) << b[0] << "," << b[1];
    for (const auto& b : k.blank) EXPECT_EQ(Ink(b[0], b[1], b[2], b[3]), 0) << b[0] << "," << b[1];
    if (k.inside != 0) {
      EXPECT_EQ(Px((k.x1 + k.x2) / 20, (k.y1 + k.y2) / 20), k.inside);
    }
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
  }
}

TEST_F(PreviewShapes, AHatchLeavesNoClipBehindOnAWideView) {
  // A zoomed page wider than 3000 pixels: what follows a hatch still shows
  // at its far side.
  UseImage(3400, 60);
  Add(153, 100, 100, 1000, 400, kRed).Param3 = 1002;
  Add(3, 32000, 100, 33000, 400, kRed);
  DrawAll();
  EXPECT_EQ(Px(3200, 30), kRed);
}

// ------------------------------------------------------------ lines and dimensions

TEST_F(PreviewShapes, LinesAndDimensions) {
  struct Probe {
    int x, y;
    gdi::ColorRef colour;
  };
  struct Case {
    const char* name;
    int kind, x1, y1, x2, y2;
    int32_t w4, w5;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      // Point 2 is one unit further out along the line only: 0..119 drawn.
      {"horizontal line", 1, 0, 1000, 1200, 1000, 0, 0, {{0, 100, kBlack}, {119, 100, kBlack}, {120, 100, kWhite}}},
      {"vertical line", 1, 1000, 0, 1000, 1200, 0, 0, {{100, 0, kBlack}, {100, 119, kBlack}, {101, 60, kWhite}}},
      {"line marked not drawn", 1, 0, 1000, 1200, 1000, 1, 0, {{50, 100, kWhite}}},
      {"free line", 2, 0, 0, 1999, 1999, 0, 0, {{100, 100, kBlack}, {100, 120, kWhite}}},
      {"wall: not drawn by the line branch", 2, 0, 0, 1999, 1999, 1, 200, {{100, 100, kWhite}}},
      // Measured at x 100 and 300, the dimension line below at y 200: the
      // extension lines run 400 units (40 pixels) past it.
      {"horizontal dimension", 70, 1000, 1000, 3000, 1000, 2000, 2000,
       {{200, 200, kBlack}, {100, 150, kBlack}, {100, 238, kBlack}, {100, 242, kWhite}, {300, 238, kBlack}}},
      {"vertical dimension", 73, 1000, 1000, 1000, 2500, 2000, 2000,
       {{200, 180, kBlack}, {150, 100, kBlack}, {238, 100, kBlack}, {242, 100, kWhite}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    parts::PrintMapping.PrinterColorMode = 1;  // black pen
    freedata::FreeDataElement& e = Add(k.kind, k.x1, k.y1, k.x2, k.y2, kRed);
    e.Param1 = k.w4;
    e.Param2 = k.w5;
    DrawAll();
    for (const Probe& p : k.probes) EXPECT_EQ(Px(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

TEST_F(PreviewShapes, WallsOutlinedThenEveryWallRefilledSoJointsShowNoLines) {
  auto wall = [&](int x1, int y1, int x2, int y2, int32_t fill) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& w = Add(2, x1, y1, x2, y2, kRed);
    w.Param1 = fill, w.Param2 = 200, w.Param3 = int32_t{kGreen};
    return w;
  };
  auto red = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) n += Px(x, y) == kRed;
    return n;
  };
  {
    SCOPED_TRACE("one wall: red outline, green inside, 400 units thick");
    wall(1000, 1000, 3000, 1000, 2);
    DrawAll();
    EXPECT_GT(red(150, 76, 250, 84), 0);
    EXPECT_GT(red(150, 116, 250, 124), 0);
    EXPECT_EQ(Px(200, 100), kGreen);
    EXPECT_EQ(Px(200, 70), kWhite);
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
    EXPECT_EQ(image_->GetPen().style, gdi::PenStyle::Solid);
  }
  for (const bool shown : {false, true}) {
    // Shown layers: the refill runs once, at the last wall shown.
    SCOPED_TRACE(shown ? "two crossing walls, layers shown" : "two crossing walls: no outline inside the joint");
    SetUp();
    sheets::Doc(1).LayerVisible.fill(shown ? 1 : 0);
    wall(1000, 1000, 3000, 1000, 2);
    wall(2000, 0, 2000, 2000, 2);
    DrawAll();
    EXPECT_EQ(red(185, 76, 215, 115), 0);
    EXPECT_GT(red(170, 30, 190, 60), 0);  // the vertical wall's own outline outside the joint
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
  }
  {
    SCOPED_TRACE("a wall refills the others of the pass, not deleted ones");
    SetUp();
    sheets::Doc(1).LayerVisible.fill(0);
    wall(1000, 1000, 3000, 1000, 2);
    freedata::FreeDataElement& other = wall(1000, 2500, 3000, 2500, 2);
    printrender::DrawFreeElementPreview(1, 1);
    EXPECT_EQ(Px(200, 250), kGreen);
    other.State = -1;
    UseImage(400, 300);
    printrender::DrawFreeElementPreview(1, 1);  // a new pass
    EXPECT_EQ(Px(200, 250), kWhite);
    EXPECT_EQ(Px(200, 100), kGreen);
  }
}

TEST_F(PreviewShapes, ArcsChordsSectorsAndPolygonFills) {
  struct Probe {
    int x, y;
    gdi::ColorRef colour;
  };
  struct Case {
    const char* name;
    int kind;
    int32_t x3, y3, x4, y4, w8;
    std::vector<Probe> probes;
  };
  // Ellipse box pixels 10..200 x 10..150, centre (105, 80); from the right
  // end (2000, 800) counter-clockwise to the left end or the top.
  const std::vector<Case> cases = {
      {"upper half arc", 15, 2000, 800, 100, 800, 0, {{105, 10, kRed}, {105, 149, kWhite}, {105, 80, kWhite}}},
      {"arc with one end point draws nothing", 15, 2000, 800, 2000, 800, 0, {{105, 10, kWhite}, {105, 149, kWhite}}},
      // The cross's arms in percent of the radius from the thousands digit
      // up (the hundreds digit is the pen of the sheet windows and the printer).
      {"arc with a solid centre cross of half the radius", 15, 2000, 800, 100, 800, 50000,
       {{105, 80, kRed}, {150, 80, kRed}, {160, 80, kWhite}}},
      {"arc with a cross of a twentieth of the radius", 15, 2000, 800, 100, 800, 5000,
       {{105, 80, kRed}, {108, 80, kRed}, {112, 80, kWhite}, {150, 80, kWhite}}},
      {"chord", 19, 2000, 800, 100, 800, 0, {{105, 80, kRed}, {105, 10, kRed}, {105, 40, kWhite}}},
      {"sector", 22, 2000, 800, 1050, 100, 0, {{105, 40, kRed}, {60, 80, kWhite}, {105, 120, kWhite}}},
      {"filled chord", 151, 2000, 800, 100, 800, int32_t{kGreen}, {{105, 40, kGreen}, {105, 10, kRed}, {105, 120, kWhite}}},
      {"filled sector", 160, 2000, 800, 1050, 100, int32_t{kGreen}, {{150, 50, kGreen}, {60, 50, kWhite}}},
      {"triangle outline only", 107, 100, 1499, 0, 0, -1, {{10, 40, kRed}, {60, 100, kWhite}}},
      {"filled triangle", 107, 100, 1499, 0, 0, int32_t{kGreen}, {{60, 100, kGreen}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    // The triangle's corners: (100, 100), (2000, 1500) and word 4/5.
    freedata::FreeDataElement& e = Add(k.kind, 100, 100, 1999, 1499, kRed);
    e.Param1 = k.x3, e.Param2 = k.y3, e.Param3 = k.x4, e.Param4 = k.y4, e.LineStyle = k.w8;
    DrawAll();
    for (const Probe& p : k.probes) EXPECT_EQ(Px(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
  }
}

TEST_F(PreviewShapes, PolylinesOpenClosedAndBulged) {
  struct Probe {
    int x, y;
    gdi::ColorRef colour;
  };
  struct Case {
    const char* name;
    std::vector<std::array<int32_t, 2>> points;
    int32_t closeMode, bulge;
    std::vector<Probe> probes;
  };
  // Vertices (1000, 1000), (3000, 1000), (3000, 2000): pixels (100, 100), (300, 100), (300, 200).
  const std::vector<Case> cases = {
      {"open", {{1000, 1000}, {3000, 1000}, {3000, 2000}}, 2, 0, {{200, 100, kRed}, {300, 150, kRed}, {200, 150, kWhite}}},
      {"closed", {{1000, 1000}, {3000, 1000}, {3000, 2000}}, 1, 0, {{200, 150, kRed}}},
      {"two vertices never close", {{1000, 1000}, {3000, 1000}}, 1, 0, {{200, 100, kRed}, {200, 101, kWhite}}},
      // Bulge 1: a half circle from (100, 100) to (300, 100) counter-clockwise, below the chord.
      {"bulge 1", {{1000, 1000}, {3000, 1000}, {3000, 2000}}, 2, 1000,
       {{200, 199, kRed}, {200, 100, kWhite}, {200, 0, kWhite}, {300, 150, kRed}}},
      {"bulge -1", {{1000, 1000}, {3000, 1000}, {3000, 2000}}, 2, -1000, {{200, 0, kRed}, {200, 100, kWhite}}},
      {"nearly straight bulge", {{1000, 1000}, {3000, 1000}, {3000, 2000}}, 2, 80, {{200, 100, kRed}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    const int n = static_cast<int>(k.points.size());
    for (int i = 0; i < n; ++i) {
      freedata::FreeDataElement& v = Add(7, k.points[static_cast<size_t>(i)][0], k.points[static_cast<size_t>(i)][1],
                                         0, 0, kRed);
      v.Param1 = i + 1;
      v.Param2 = n;
      if (i == 2) v.Param3 = k.closeMode;
      if (i == 0 && k.bulge != 0) v.X2 = k.bulge, v.Y2 = 123456789;
    }
    // What follows a two-vertex chain is not its third vertex.
    if (n == 2) Add(7, 5000, 5000, 0, 0, kRed).Param3 = 1;
    DrawAll();
    for (const Probe& p : k.probes) EXPECT_EQ(Px(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

class PreviewSpline : public PreviewTest {
 protected:
  // A spline chain through the points, vertex 1 returned.
  freedata::FreeDataElement& Chain(const std::vector<std::array<int32_t, 2>>& pts) {
    const int first = freedata::FreeDataStore.ElementCount[1];
    for (size_t i = 0; i < pts.size(); ++i) {
      freedata::FreeDataElement& v = Add(8, pts[i][0], pts[i][1], 0, 0, kRed);
      v.Param1 = static_cast<int32_t>(i) + 1;
      v.Param2 = static_cast<int32_t>(pts.size());
    }
    return freedata::FreeDataStore.At(1, first);
  }
};

TEST_F(PreviewSpline, TheInputsPointsSurviveARepaint) {
  freedata::SplineState& sp = freedata::Spline;
  for (int k = 0; k <= 5; ++k) sp.KnotX[static_cast<size_t>(k)] = sp.KnotY[static_cast<size_t>(k)] = 7000 + k;
  sp.KnotCount = 5;
  Chain({{1000, 1000}, {2000, 1500}, {3000, 1000}});
  DrawAll();
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(sp.KnotX[static_cast<size_t>(k)], 7000 + k) << k;
  EXPECT_EQ(sp.KnotCount, 5);
  EXPECT_GT(Ink(100, 90, 300, 160), 0);  // the curve itself was drawn
}

TEST_F(PreviewSpline, CutOffEndsTheCurveAndItsArrowStandsOnTheLastSamplesDrawn) {
  // A straight spline from x 100 to 300 cut at sheet x 2000 (pixel 200),
  // with an arrowhead at its end 300 sheet units long.
  freedata::FreeDataElement& first = Chain({{1000, 1000}, {3000, 1000}});
  first.Param5 = 2000;
  first.X2 = 2;
  first.Y2 = 0;
  freedata::FreeDataStore.At(1, 2).X2 = 300;
  freedata::FreeDataStore.At(1, 2).Y2 = 20;
  DrawAll();
  EXPECT_EQ(Px(150, 100), kRed);
  EXPECT_EQ(Ink(205, 80, 320, 120), 0);  // nothing past the cut, no arrow at the far end
  EXPECT_GT(Ink(165, 90, 199, 99), 0);   // the arrowhead's wing at the cut
}

TEST_F(PreviewSpline, FilledClosedCurve) {
  freedata::FreeDataElement& first = Chain({{1000, 1000}, {3000, 1000}, {2000, 2500}});
  first.Param3 = 1;
  freedata::FreeDataStore.At(1, 2).Param3 = int32_t{kGreen};
  freedata::FreeDataStore.At(1, 3).Param3 = 1;  // closed back to the first vertex
  DrawAll();
  EXPECT_EQ(Px(200, 150), kGreen);
  EXPECT_EQ(Px(100, 100), kRed);  // the outline through the first vertex
  EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
}

TEST_F(PreviewShapes, TurnedEllipsesAndTheirParts) {
  struct Case {
    const char* name;
    int kind;
    int32_t w4, w5, w6, w8, angle;
    std::vector<std::array<int, 4>> inked, blank;  // pixel boxes, inclusive
  };
  // Box (100, 100)-(2099, 1099): pixels 10..210 x 10..110, centre (110, 60).
  const std::vector<Case> cases = {
      {"turned a quarter: tall", 27, 0, 0, 0, 0, 90, {{100, 150, 120, 165}, {100, -45, 120, -30}}, {{10, 50, 30, 70}}},
      {"filled", 27, 0, 1, int32_t{kGreen}, 0, 0, {{100, 50, 120, 70}}, {}},
      {"arc from the right end to the top", 29, 0, 90, 0, 0, 0, {{150, 10, 200, 40}}, {{10, 70, 100, 110}}},
      {"filled chord", 167, 0, 180, 0, int32_t{kGreen}, 0, {{100, 30, 120, 50}}, {{100, 80, 120, 100}}},
      {"arc with a centre cross of half the radius", 29, 0, 90, 0, 50000, 0, {{150, 58, 158, 62}}, {{165, 58, 175, 62}}},
      {"arc with a centre cross of a twentieth", 29, 0, 90, 0, 5000, 0, {{108, 58, 112, 62}}, {{125, 58, 160, 62}}},
      {"hatched, turned", 165, 0, 0, 1002, 20000000, 90, {{105, 100, 115, 140}}, {{10, 50, 40, 70}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    UseImage(400, 300);
    parts::PrintMapping.PreviewOffsetY = 60;  // room above for the turned shape
    freedata::FreeDataElement& e = Add(k.kind, 100, 100, 2099, 1099, kRed);
    e.Param1 = k.w4, e.Param2 = k.w5, e.Param3 = k.w6, e.LineStyle = k.w8, e.Param5 = k.angle;
    DrawAll();
    for (const auto& b : k.inked) EXPECT_GT(Ink(b[0], b[1] + 60, b[2], b[3] + 60), 0) << b[0] << "," << b[1];
    for (const auto& b : k.blank) EXPECT_EQ(Ink(b[0], b[1] + 60, b[2], b[3] + 60), 0) << b[0] << "," << b[1];
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
  }
  // The dash kind of the element's style: fewer pixels than solid, and the
  // style word stays the element's.
  int solid = 0;
  for (int32_t style : {0, 21}) {
    SetUp();
    Add(27, 100, 100, 2099, 1099, kRed).LineStyle = style;
    Add(27, 100, 100, 2099, 1099, kRed).Param5 = 30;
    freedata::FreeDataStore.At(1, 2).LineStyle = style;
    DrawAll();
    const int ink = Ink(0, 0, 399, 299);
    if (style == 0) solid = ink;
    else EXPECT_LT(ink, solid * 9 / 10);
    EXPECT_EQ(freedata::FreeDataStore.At(1, 1).LineStyle, style);
  }
}

TEST_F(PreviewShapes, TurnedFigures) {
  struct Case {
    const char* name;
    int kind;
    int32_t w4, w5, w6, w7, w8, angle;
    std::vector<std::array<int, 4>> inked, blank;  // pixel boxes, inclusive, before the 60-pixel offset
    gdi::ColorRef centre;                          // at (110, 60)
  };
  // Box (100, 100)-(2099, 1099): pixels 10..210 x 10..110, centre (110, 60).
  const std::vector<Case> cases = {
      {"rectangle unturned", 63, 0, 0, 0, 0, 0, 0, {{10, 30, 10, 90}, {50, 10, 170, 10}}, {{20, 20, 200, 100}}, kWhite},
      {"rectangle turned a quarter", 63, 0, 0, 0, 0, 0, 90, {{60, -40, 60, 150}}, {{10, 30, 40, 90}}, kWhite},
      {"filled rhombus", 67, 0, 0, 1, 0, int32_t{kGreen}, 0, {{10, 60, 12, 60}}, {{12, 12, 40, 25}}, kGreen},
      {"arrow without a figure", 65, 1000, 600, 12, int32_t{kGreen}, 0, 0, {}, {{0, 0, 399, 239}}, kWhite},
      {"filled arrow", 65, 1000, 600, 10, int32_t{kGreen}, 0, 0, {{60, 0, 160, 100}}, {}, kGreen},
      {"shaded cuboid", 61, 0, 500, 1, int32_t{kGreen}, 0, 0, {{10, 10, 210, 110}}, {}, kGreen},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    parts::PrintMapping.PreviewOffsetY = 60;
    freedata::FreeDataElement& e = Add(k.kind, 100, 100, 2099, 1099, kRed);
    e.Param1 = k.w4, e.Param2 = k.w5, e.Param3 = k.w6, e.Param4 = k.w7, e.LineStyle = k.w8, e.Param5 = k.angle;
    DrawAll();
    for (const auto& b : k.inked) EXPECT_GT(Ink(b[0], b[1] + 60, b[2], b[3] + 60), 0) << b[0] << "," << b[1];
    for (const auto& b : k.blank) EXPECT_EQ(Ink(b[0], b[1] + 60, b[2], b[3] + 60), 0) << b[0] << "," << b[1];
    EXPECT_EQ(Px(110, 120), k.centre);
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
  }
}

TEST_F(PreviewShapes, PointsAndSolids) {
  struct Case {
    const char* name;
    int kind;
    int32_t w4, w5, w6, w7, w8;
    std::vector<std::array<int, 4>> inked, blank;  // pixel boxes, inclusive
    gdi::ColorRef centre;                          // at (110, 60)
  };
  // Box (100, 100)-(2099, 1099): pixels 10..210 x 10..110, centre (110, 60).
  const std::vector<Case> cases = {
      {"point of size 0", 5, 0, 0, 1, 0, 0, {}, {{0, 0, 399, 299}}, kWhite},
      {"square point of half-size 30", 5, 0, 0, 1, 300, 0, {{40, 0, 42, 30}}, {{60, 60, 399, 299}, {0, 0, 30, 30}}, kWhite},
      {"filled triangle", 43, 100, 1099, 1, 0, int32_t{kGreen}, {{30, 90, 40, 100}}, {{150, 12, 200, 40}}, kRed},
      {"rhombus outline", 47, 0, 0, 0, 0, 0, {{105, 10, 115, 12}, {10, 55, 12, 65}}, {{12, 12, 40, 25}}, kWhite},
      {"cylinder, far end's left half", 42, 3500, 0, 1, 0, 0, {{220, 10, 340, 10}, {245, 55, 255, 65}}, {{270, 40, 330, 80}}, kWhite},
      {"block arrow without a figure", 45, 1000, 600, 12, int32_t{kGreen}, 0, {}, {{0, 0, 399, 299}}, kWhite},
      {"filled block arrow", 45, 1500, 600, 10, int32_t{kGreen}, 0, {{100, 100, 120, 110}}, {{160, 20, 200, 50}}, kRed},
      {"filled cuboid", 54, 0, 400, 1, int32_t{kGreen}, 0, {{10, 10, 210, 110}}, {}, kGreen},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    freedata::FreeDataElement& e = Add(k.kind, 100, 100, 2099, 1099, kRed);
    e.Param1 = k.w4, e.Param2 = k.w5, e.Param3 = k.w6, e.Param4 = k.w7, e.LineStyle = k.w8;
    DrawAll();
    for (const auto& b : k.inked) EXPECT_GT(Ink(b[0], b[1], b[2], b[3]), 0) << b[0] << "," << b[1];
    for (const auto& b : k.blank) EXPECT_EQ(Ink(b[0], b[1], b[2], b[3]), 0) << b[0] << "," << b[1];
    EXPECT_EQ(Px(110, 60), k.centre);
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
  }
}

TEST_F(PreviewShapes, FilledPolylineIsFilledAsClosedAndOutlinedAsStored) {
  for (int32_t closeMode : {2, 1}) {
    SCOPED_TRACE(closeMode);
    SetUp();
    const std::array<std::array<int32_t, 2>, 3> pts = {{{1000, 1000}, {3000, 1000}, {3000, 2000}}};
    for (int i = 0; i < 3; ++i) {
      freedata::FreeDataElement& v = Add(113, pts[static_cast<size_t>(i)][0], pts[static_cast<size_t>(i)][1], 0, 0, kRed);
      v.Param1 = i + 1;
      v.Param2 = 3;
    }
    freedata::FreeDataStore.At(1, 2).Param3 = int32_t{kGreen};
    freedata::FreeDataStore.At(1, 3).Param3 = closeMode;
    DrawAll();
    EXPECT_EQ(Px(260, 110), kGreen);  // inside the triangle its chord closes
    EXPECT_EQ(Px(200, 150), closeMode == 1 ? kRed : kWhite);  // the closing edge only when closed
    EXPECT_EQ(Px(300, 150), kRed);
  }
}

TEST_F(PreviewShapes, HatchedPolylinesHatchTheClosedAreaAndTurnAboutTheirCentre) {
  struct Case {
    const char* name;
    int kind;
    std::vector<std::array<int, 2>> pts;  // sheet units
    int32_t hatch, closeMode, word7, angle;
    std::vector<std::array<int, 4>> inked, blank;  // pixel boxes, inclusive
  };
  const std::vector<std::array<int, 2>> triangle = {{1000, 1000}, {3000, 1000}, {3000, 2000}};
  const std::vector<std::array<int, 2>> strip = {{1000, 1000}, {3000, 1000}, {3000, 1400}, {1000, 1400}};
  const std::vector<Case> cases = {
      // an open chain is hatched as if closed by its chord
      {"open, hatched", 157, triangle, 1002, 2, 0, 0, {{240, 105, 290, 130}}, {{120, 150, 180, 190}}},
      // pattern 0 paints nothing: only the outline, closed as stored
      {"outline open", 157, triangle, 1000000, 2, 0, 0, {{299, 120, 301, 180}}, {{195, 146, 205, 154}}},
      {"outline closed", 157, triangle, 1000000, 1, 0, 0, {{195, 146, 205, 154}}, {}},
      // 200 x 40 pixels about (200, 120), turned a quarter: 40 x 200
      {"orthogonal, turned", 170, strip, 1002, 1, 0, 90, {{190, 30, 210, 40}}, {{105, 110, 160, 130}}},
      {"word 7 = 1 draws nothing", 157, triangle, 1002, 1, 1, 0, {}, {{100, 100, 300, 200}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    parts::PrintMapping.PreviewOffsetY = 0;
    const int n = static_cast<int>(k.pts.size());
    for (int i = 0; i < n; ++i) {
      freedata::FreeDataElement& v = Add(k.kind, k.pts[static_cast<size_t>(i)][0], k.pts[static_cast<size_t>(i)][1], 0, 0, kRed);
      v.Param1 = i + 1;
      v.Param2 = n;
    }
    freedata::FreeDataElement& head = freedata::FreeDataStore.At(1, 1);
    head.Param3 = k.hatch, head.Param4 = k.word7, head.Param5 = k.angle, head.LineStyle = 20000000;
    freedata::FreeDataStore.At(1, 3).Param3 = k.closeMode;
    DrawAll();
    for (const auto& b : k.inked) EXPECT_GT(Ink(b[0], b[1], b[2], b[3]), 0) << b[0] << "," << b[1];
    for (const auto& b : k.blank) EXPECT_EQ(Ink(b[0], b[1], b[2], b[3]), 0) << b[0] << "," << b[1];
    EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Param3, k.hatch);  // the hatch code is given back
  }
}

// ------------------------------------------------------------ tables

class PreviewTable : public PreviewTest {};

TEST_F(PreviewTable, PaintTextAndBordersInPreviewPixels) {
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(2, 2);
  for (int c = 0; c <= 2; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 1000;
  for (int r = 0; r <= 2; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 600;
  t.Cell(0, 0).PaintColor = kGreen;
  t.Cell(1, 1).BorderLeft = t.Cell(1, 1).BorderTop = 1;
  t.Cell(1, 0).CellText = "ABC";
  t.Cell(1, 0).FontSize = 11;
  t.Cell(1, 0).FontCode = 96;
  freedata::FreeDataElement& e = Add(3, 200, 300, 2200, 1500);
  e.Param1 = 200002;
  e.Param2 = 0;
  e.Param3 = 1;  // a drop shadow is never drawn for a table
  DrawAll();
  // Columns at x 20, 120, 220 and rows at y 30, 90, 150.
  EXPECT_EQ(Px(60, 60), kGreen);
  EXPECT_EQ(Px(120, 120), kBlack);  // the left border of cell (1, 1)
  EXPECT_EQ(Px(170, 90), kBlack);   // its top border
  EXPECT_GT(Ink(121, 31, 219, 89), 0);   // the text inside cell (1, 0)
  EXPECT_EQ(Ink(222, 31, 260, 160), 0);  // no shadow
}

TEST_F(PreviewTable, CellTextsKeepTheirFontAfterACharacter) {
  // A one-character element leaves the canvas a font of its own cell's
  // width; a table drawn after it (the next element, or the same table on
  // the next repaint) writes its texts as it does alone.
  auto addTable = [&] {
    tables::Table& t = tables::TableModel.Ensure(0);
    t.Resize(1, 1);
    t.ColumnEdges = {0, 2000};
    t.RowEdges = {0, 800};
    t.Cell(0, 0).CellText = "ABC";
    t.Cell(0, 0).FontSize = 11;
    t.Cell(0, 0).FontCode = 96;
    freedata::FreeDataElement& e = Add(3, 200, 300, 2200, 1100);
    e.Param1 = 100001;
    e.Param2 = 0;
  };
  auto addCharacter = [&] {
    freedata::FreeDataElement& c = Add(50, 2500, 1500, 3700, 1900);
    c.Param2 = 'W';
    c.Color = 96;
  };
  auto cellPixels = [&] {
    std::vector<gdi::ColorRef> px;
    for (int y = 31; y < 110; ++y)
      for (int x = 21; x < 220; ++x) px.push_back(Px(x, y));
    return px;
  };
  addTable();
  DrawAll();
  const std::vector<gdi::ColorRef> alone = cellPixels();
  ASSERT_GT(Ink(21, 31, 219, 109), 0);
  struct Case {
    const char* name;
    bool characterFirst;
    int passes;
  };
  for (const Case& k : {Case{"character before the table", true, 1}, Case{"a repaint after the character", false, 2}}) {
    SCOPED_TRACE(k.name);
    SetUp();
    if (k.characterFirst) addCharacter(), addTable();
    else addTable(), addCharacter();
    for (int pass = 0; pass < k.passes; ++pass) {
      image_->Resize(400, 300, kWhite);
      DrawAll();
    }
    const std::vector<gdi::ColorRef> now = cellPixels();
    int differing = 0;
    for (size_t i = 0; i < now.size(); ++i) differing += now[i] != alone[i];
    EXPECT_EQ(differing, 0);
  }
}

// ------------------------------------------------------------ linked files

TEST_F(PreviewTest, LinkedFileBoxWithItsFrameOnlyForAUsedSlot) {
  sheets::Doc(1).OleUsed[2] = 1;
  sheets::Doc(1).OleFileName[2] = "/tmp/plan.xls";
  Add(85, 100, 100, 1100, 600).Param4 = 2;
  Add(85, 2000, 100, 3000, 600).Param4 = 3;   // an empty slot
  Add(85, 2000, 1000, 3000, 1600).Param4 = 9;  // no such slot
  DrawAll();
  EXPECT_EQ(Px(10, 30), kSilver);       // frame on the box's left edge
  EXPECT_EQ(Px(9, 30), kWhite);         // the wide white pen around it
  EXPECT_EQ(Px(30, 12), 0xF0F0F0u);     // the box's face
  EXPECT_EQ(Ink(195, 5, 305, 65), 0);
  EXPECT_EQ(Ink(195, 95, 305, 165), 0);
  EXPECT_EQ(image_->GetPen().color, kBlack);
  EXPECT_EQ(image_->GetPen().width, 1);
}

}  // namespace
