// The element entry of the print view (checks, one element lost alone,
// nothing written to the store), the pen colour rule, boxes, circles,
// hatches, tables and linked files, compared by pixels.
#include "preview_fixture.h"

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
  };
  const std::vector<Case> cases = {
      {"rectangle, lines, background", 153, 1002, kGreen, 100, 100, 1999, 1499, {{12, 12, 198, 148}}, {{205, 10, 300, 150}}},
      {"pattern 1 without a background paints nothing", 153, 1001, 20000000, 100, 100, 1999, 1499, {}, {{11, 11, 199, 149}}},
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
