// One cell's paint or borders on the print view (pixels), the metafile
// (paint in metafile units, lines in sheet units) and rejected calls.
#include "fake_emitters.h"
#include "table_fixture.h"

#include "model/free_edit_state.h"
#include "free/render/curve_ticks.h"
#include "parts/part_state.h"
#include "tables/table_borders.h"

namespace {

using namespace tabletest;

// The print view maps a sheet unit to a tenth of a pixel: with ratio 100
// and factor 10,000, X' = X * 1000 div 10000. The table at (100, 100) of
// 300 x 200 cells has its columns at x 10, 40, 70, 100 and rows at y 10,
// 30, 50, 70 of the preview image.
class TableBorders : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    parts::PrintMapping = parts::PrintMappingState{};
    preview_ = std::make_unique<gdi::ImageCanvas>(200, 150);
    parts::TargetCanvases.PrintView = preview_.get();
    preview_->SetPenStyle(gdi::PenStyle::Null);
    preview_->SetBrushStyle(gdi::BrushStyle::Solid);
    tables::ResetBrushCache();
    tables::ResetPenCaches();
  }
  void TearDown() override {
    parts::PrintMapping = parts::PrintMappingState{};
    TableTest::TearDown();
  }
  gdi::ColorRef P(int x, int y) const { return preview_->GetPixel(x, y); }
  void Borders(int c, int r) {
    preview_->SetPenStyle(gdi::PenStyle::Solid);
    preview_->SetPenColor(0);
    tables::DrawTableBorders(0, 7, 1, kElement, kTable, c, r, 0, 0);
  }
  std::unique_ptr<gdi::ImageCanvas> preview_;
};

TEST_F(TableBorders, LinesOfOneCellOnThePrintView) {
  struct Case {
    const char* name;
    int left, top, diagDown, diagUp;
    std::vector<std::pair<int, int>> black, white;
  };
  const std::vector<Case> cases = {
      {"no lines", 0, 0, 0, 0, {}, {{10, 20}, {25, 10}, {25, 20}, {40, 20}}},
      {"left and top", 1, 1, 0, 0, {{10, 20}, {25, 10}}, {{40, 20}, {25, 30}, {25, 20}}},
      {"both diagonals", 0, 0, 1, 1, {{25, 20}, {13, 12}, {37, 12}}, {{10, 20}, {25, 10}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    tables::Table& t = MakeTable(3, 3);
    tables::THyoData& cell = t.Cell(0, 0);
    cell.BorderLeft = static_cast<uint8_t>(k.left);
    cell.BorderTop = static_cast<uint8_t>(k.top);
    cell.BorderDiagDown = static_cast<uint8_t>(k.diagDown);
    cell.BorderDiagUp = static_cast<uint8_t>(k.diagUp);
    preview_->Resize(200, 150);
    Borders(0, 0);
    for (auto [x, y] : k.black) EXPECT_EQ(P(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : k.white) EXPECT_EQ(P(x, y), kWhite) << x << "," << y;
  }
}

TEST_F(TableBorders, DiagonalOfAMergedAreaCrossesTheWholeArea) {
  // A 2-column x 3-row area (x 10..70, y 10..70): every cell carries the
  // down diagonal and each draws the one line from corner to corner.
  tables::Table& t = MakeTable(3, 3);
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 3; ++r) {
      t.Cell(c, r).MergeKey = 4;
      t.Cell(c, r).BorderDiagDown = 1;
    }
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 3; ++r) Borders(c, r);
  EXPECT_EQ(P(40, 40), kBlack);  // the area's middle
  EXPECT_EQ(P(64, 64), kBlack);
  EXPECT_EQ(P(25, 20), kWhite);  // the first cell's own diagonal is not drawn
  EXPECT_EQ(P(55, 20), kWhite);
}

TEST_F(TableBorders, PaintCoversTheMergedAreaAndGradientsStartFromTheirCode) {
  struct Case {
    const char* name;
    int32_t paint;
    uint8_t gradient;
    int extraColumns, extraRows;
    gdi::ColorRef inside, far;  // at (15, 15) and at (65, 45)
  };
  const std::vector<Case> cases = {
      {"unpainted cell with a ramp code", 0, 7, 1, 1, kWhite, kWhite},
      {"plain paint over 2 x 2 cells", 0x00FF00, 0, 1, 1, 0x00FF00, 0x00FF00},
      {"plain paint of one cell", 0x00FF00, 0, 0, 0, 0x00FF00, kWhite},
      {"extra cells past the table stop at its edge", 0x00FF00, 0, 9, 9, 0x00FF00, 0x00FF00},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    tables::Table& t = MakeTable(3, 3);
    t.Cell(0, 0).PaintColor = k.paint;
    t.Cell(0, 0).GradientCode = k.gradient;
    preview_->Resize(200, 150);
    tables::ResetBrushCache();
    tables::DrawTableBorders(1, 7, 1, kElement, kTable, 0, 0, k.extraColumns, k.extraRows);
    EXPECT_EQ(P(15, 15), k.inside);
    EXPECT_EQ(P(65, 45), k.far);
    EXPECT_EQ(P(101, 71), kWhite);
  }

  // A left-to-right ramp (kind 3) starts white (hundreds digit 0) and
  // black with the hundreds digit 1; both end near the paint colour.
  for (uint8_t code : {uint8_t{3}, uint8_t{103}}) {
    tables::Table& t = MakeTable(3, 3);
    t.Cell(0, 0).PaintColor = 0x0000FF;
    t.Cell(0, 0).GradientCode = code;
    preview_->Resize(200, 150);
    tables::DrawTableBorders(1, 7, 1, kElement, kTable, 0, 0, 2, 0);
    const gdi::ColorRef start = P(11, 20);
    if (code == 3) EXPECT_GT(gdi::GreenOf(start), 200) << std::hex << start;
    else EXPECT_LT(gdi::GreenOf(start), 50) << std::hex << start;
    EXPECT_GT(gdi::RedOf(P(98, 20)), 200) << std::hex << P(98, 20);
    EXPECT_EQ(preview_->GetPen().style, gdi::PenStyle::Null);  // left as the paint pass set it
  }
}

TEST_F(TableBorders, MetafilePaintAndLinesLandOnTheSamePlace) {
  tables::Table& t = MakeTable(3, 3);
  t.Cell(1, 1).PaintColor = 0x00FF00;
  t.Cell(1, 1).BorderLeft = 1;
  gdi::ImageCanvas meta(200, 150);
  parts::TargetCanvases.Metafile = &meta;
  RecordingPrimitives<tables::TableEmitter> lines;
  tables::Emitters.Metafile = &lines;
  freeedit::Edit.SelectionBox = {100, 1000, 100, 1000};
  const int kept = freerender::MetafileScale;
  freerender::MetafileScale = 100;  // a tenth of a unit per sheet unit
  meta.SetPenStyle(gdi::PenStyle::Null);
  tables::DrawTableBorders(1, 10, 1, kElement, kTable, 1, 1, 0, 0);
  tables::DrawTableBorders(0, 10, 1, kElement, kTable, 1, 1, 0, 0);
  freerender::MetafileScale = kept;
  freeedit::Edit.SelectionBox.Clear();
  // Cell (1, 1) spans sheet x 400..700, y 300..500: metafile x 30..60, y 20..40.
  EXPECT_EQ(meta.GetPixel(30, 20), 0x00FF00u);
  EXPECT_EQ(meta.GetPixel(59, 39), 0x00FF00u);
  EXPECT_EQ(meta.GetPixel(61, 41), kWhite);
  EXPECT_EQ(meta.GetPixel(29, 20), kWhite);
  ASSERT_GE(lines.ops.size(), 2u);
  EXPECT_EQ(lines.ops[lines.ops.size() - 2], "m 400 300");
  EXPECT_EQ(lines.ops.back(), "l 400 500");
}

TEST_F(TableBorders, UnknownModeTargetOrCellDrawsNothing) {
  struct Case {
    const char* name;
    int mode, target, window, table, column, row;
  };
  const std::vector<Case> cases = {
      {"mode 2", 2, 7, 1, kTable, 0, 0},     {"target 8", 0, 8, 1, kTable, 0, 0},
      {"target 1", 0, 1, 1, kTable, 0, 0},   {"slot 7", 0, 7, 7, kTable, 0, 0},
      {"no table", 0, 7, 1, 9, 0, 0},        {"column past the table", 0, 7, 1, kTable, 3, 0},
      {"negative row", 0, 7, 1, kTable, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    tables::Table& t = MakeTable(3, 3);
    for (int c = 0; c <= 3; ++c)
      for (int r = 0; r <= 3; ++r) {
        t.Cell(c, r).BorderLeft = t.Cell(c, r).BorderTop = 1;
        t.Cell(c, r).PaintColor = 0x00FF00;
      }
    preview_->Resize(200, 150);
    image_->Resize(400, 300);
    tables::DrawTableBorders(k.mode, k.target, k.window, kElement, k.table, k.column, k.row, 0, 0);
    for (int x = 0; x < 200; x += 3)
      for (int y = 0; y < 150; y += 3) ASSERT_EQ(P(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(Px(10, 20), kWhite);
  }
}

}  // namespace
