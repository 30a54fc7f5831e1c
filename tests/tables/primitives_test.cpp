// The output-target primitives, their caches and the ramps.
#include "fake_emitters.h"
#include "table_fixture.h"

#include "tables/cell_layers.h"
#include "tables/gradient.h"

#include <algorithm>

namespace {

using namespace tabletest;

using FakeEmitter = FakePdf;

class Primitives : public TableTest {};

TEST_F(Primitives, PenWidthsPerTarget) {
  gdi::RecordingCanvas printer, preview;
  parts::TargetCanvases.Printer = &printer;
  parts::TargetCanvases.PrintView = &preview;
  FakeEmitter pdf;
  tables::Emitters.Pdf = &pdf;
  tables::SetPrintedBorderWidths(80301);
  EXPECT_EQ(tables::PrintedBorderWidths.thin, 1);
  EXPECT_EQ(tables::PrintedBorderWidths.medium, 3);
  EXPECT_EQ(tables::PrintedBorderWidths.thick, 8);
  tables::TargetSetPenWidth(6, 2);
  EXPECT_EQ(printer.GetPen().width, 3);
  tables::TargetSetPenWidth(11, 3);
  tables::TargetSetPenWidth(11, 1);
  EXPECT_EQ(pdf.ops, (std::vector<std::string>{"w 24", "w 2"}));
  tables::TargetSetPenWidth(7, 3);
  EXPECT_EQ(preview.GetPen().width, 1);
  printer.SetPenWidth(5);
  tables::TargetSetPenWidth(6, 4);
  EXPECT_EQ(printer.GetPen().width, 5);  // not a width code of the printer
}

TEST_F(Primitives, CachesSkipRepeatsAcrossTargets) {
  gdi::RecordingCanvas w2;
  parts::TargetCanvases.Sheet[2] = &w2;
  tables::ResetPenCaches();
  tables::TargetSetPenColor(1, 16);
  tables::TargetSetPenColor(2, 16);
  EXPECT_EQ(image_->GetPen().color, 0x0000FFu);
  EXPECT_EQ(w2.GetPen().color, 0u);  // the second request hit the cache
}

TEST_F(Primitives, DxfColourNumbers) {
  tables::ResetPenCaches();
  tables::TargetSetPenColor(9, 16);
  EXPECT_EQ(tables::Caches.DxfPenAci, "1");
  tables::TargetSetPenColor(9, 1);
  EXPECT_EQ(tables::Caches.DxfPenAci, "7");
  EXPECT_EQ(tables::DxfColorToAci(0xFF0000), "5");
  EXPECT_EQ(tables::DxfColorToAci(0x808040), "13");
  EXPECT_EQ(tables::DxfColorToAci(0x800000), "14");
  // By exact value: a colour word with bits above the 24 colour bits and
  // the linked codes are no basic colours.
  EXPECT_EQ(tables::DxfColorToAci(0x01FF0000), "7");
  EXPECT_EQ(tables::DxfColorToAci(20000001), "7");
  EXPECT_EQ(tables::DxfColorToAci(0xFE), "7");
}

// A fill keeps the number of a listed colour and takes the nearest colour
// of the index palette for any other: 7 (black on white paper) only for
// colours nearest to black and for codes that are no colour.
TEST_F(Primitives, DxfFillColourNumbers) {
  const struct {
    int32_t colour;
    const char* aci;
  } cases[] = {
      {0x000000, "7"},    {0x0000FF, "1"},   {0x800000, "14"},  {0x008080, "11"},  // listed
      {0xFFFFFF, "255"},  {0x808080, "8"},   {0xC0C0C0, "9"},                     // white and greys
      {0x99FFFF, "51"},   {0x007FFF, "30"},  {0xFFCCCC, "254"},                   // pale yellow, orange, pale blue
      {0x0000FE, "1"},    {0x000006, "7"},   {0x00C000, "92"},                    // near red, near black, a green
      {20000001, "7"},    {0x01FF0000, "7"}, {-1, "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(tables::DxfFillColorToAci(c.colour), c.aci) << std::hex << c.colour;
}

TEST_F(Primitives, FillAndLinesPerTarget) {
  FakeEmitter pdf;
  tables::Emitters.Pdf = &pdf;
  tables::ResetBrushCache();
  tables::TargetFillPolygon(11, 0x00FF00, 10, 20, 30, 40);
  EXPECT_EQ(pdf.ops, (std::vector<std::string>{"rg 65280", "f 10 20 30 40"}));
  gdi::RecordingCanvas preview;
  tables::CellFormatPreviewCanvas = &preview;
  tables::TargetMoveTo(12, 1, 1);
  tables::TargetLineTo(5, 9, 9);
  EXPECT_EQ(preview.Log().Count("LineTo"), 0u);
  // Without an installed exporter the DXF target receives nothing.
  tables::TargetMoveTo(9, 1, 1);
  tables::TargetLineTo(9, 5, 5);
  EXPECT_EQ(pdf.ops.size(), 2u);
}

TEST_F(Primitives, RampKinds) {
  using tables::DrawGradientRect;
  DrawGradientRect({0, 0, 10, 4}, 0xFFFFFF, 0, 1, 1);
  const int kind1[] = {255, 191, 128, 64};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(gdi::RedOf(Px(5, y)), kind1[y]) << y;
  image_->Resize(400, 300);
  DrawGradientRect({0, 0, 10, 4}, 0xFFFFFF, 0, 2, 1);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(gdi::RedOf(Px(5, y)), kind1[3 - y]) << y;
  // Kind 5 on 5 rows: positions 1, 0, 0, 1 of 2; the last row is not drawn.
  image_->Resize(400, 300);
  image_->SetPenColor(0x123456);
  DrawGradientRect({0, 0, 10, 5}, 0, 0xFFFFFF, 5, 1);
  const int kind5[] = {128, 0, 0, 128};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(gdi::RedOf(Px(5, y)), kind5[y]) << y;
  EXPECT_EQ(Px(5, 4), kWhite);
  EXPECT_EQ(tables::Caches.PenWidthCache, 255);
}

TEST_F(Primitives, GradientFillOfAPathKeepsTheCallersClip) {
  tables::Table& t = MakeTable(1, 1);
  t.Cell(0, 0).CellShapeColor = 0x000000;
  t.Cell(0, 0).CellShapeLineColor = 16;
  image_->SetClipRect({0, 0, 50, 300});
  image_->BeginPath();
  image_->Rectangle(10, 10, 90, 40);
  tables::FillCellGradient(1, 1, kTable, 0, 0, 10, 10, 90, 40);
  EXPECT_FALSE(image_->PathOpen());
  EXPECT_EQ(image_->GetClipBox(), (gdi::Rect{0, 0, 50, 300}));
  EXPECT_NE(Px(20, 30), kWhite);
  EXPECT_EQ(Px(60, 30), kWhite);  // outside the caller's clip
  EXPECT_EQ(image_->GetPen().color, 0x0000FFu);
}

}  // namespace

namespace {

using namespace tabletest;

class Hatching : public TableTest {
 protected:
  std::vector<std::string> Hatch(int byte, int colWidth, int rowHeight) {
    tables::Table& t = MakeTable(1, 1, colWidth, rowHeight, 0, 0);
    t.Cell(0, 0).HatchCode = static_cast<uint8_t>(byte);
    t.Cell(0, 0).HatchColor = 0x0000FF;
    UseRecorder();
    tables::ResetPenRgbCache();
    tables::Caches.PenWidthCache = tables::kUnsetPen;
    tables::DrawCellHatching(1, 1, kElement, kTable, 0, 0, 0, 0);
    return Strokes(recorder_->Log());
  }
};

TEST_F(Hatching, LinesAreCutToTheCell) {
  // Zoom 10, spacing 150 -> step 15; cell 40 x 20 pixels.
  EXPECT_EQ(Hatch(3, 400, 200), (std::vector<std::string>{"M 0,0", "L 40,0", "M 0,15", "L 40,15"}));
  EXPECT_EQ(Hatch(4, 400, 200),
            (std::vector<std::string>{"M 0,0", "L 0,20", "M 15,0", "L 15,20", "M 30,0", "L 30,20"}));
  // A square cell: the first falling line is the diagonal.
  const auto fall = Hatch(6, 300, 300);
  ASSERT_GE(fall.size(), 2u);
  EXPECT_EQ(fall[0], "M 0,0");
  EXPECT_EQ(fall[1], "L 30,30");
  // Rising lines start with the point (L, T); 30 is a multiple of 15.
  const auto rise = Hatch(7, 300, 300);
  EXPECT_EQ(rise[0], "M 0,0");
  EXPECT_EQ(rise[1], "L 0,0");
  EXPECT_NE(std::find(rise.begin(), rise.end(), "M 30,0"), rise.end());
}

TEST_F(Hatching, KindNineSetsThePenOnlyAndFinePitchesStepByTwo) {
  EXPECT_TRUE(Hatch(9 + 20, 400, 200).empty());
  EXPECT_EQ(recorder_->GetPen().color, 0x0000FFu);
  EXPECT_EQ(recorder_->GetPen().width, 3);
  const auto fine = Hatch(3 + 90, 100, 40);  // pitch code 3: step 2
  EXPECT_EQ(fine.size(), 2u * 3u);           // y = 0, 2, 4 in a 10 x 4 cell
}

TEST_F(Hatching, DotsOnTheGrid) {
  tables::Table& t = MakeTable(1, 1, 300, 150, 0, 0);
  t.Cell(0, 0).HatchCode = 1;
  t.Cell(0, 0).HatchColor = 0x0000FF;
  tables::DrawCellHatching(1, 1, kElement, kTable, 0, 0, 0, 0);
  EXPECT_EQ(Px(0, 0), kRed);
  EXPECT_EQ(Px(15, 15), kRed);
  EXPECT_EQ(Px(30, 0), kRed);  // 30 is a multiple of the step
  EXPECT_EQ(Px(7, 0), kWhite);
}

}  // namespace
