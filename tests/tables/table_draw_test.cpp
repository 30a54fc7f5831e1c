// The table element on a sheet window: grid, frame, layers, merged areas,
// borders, and the visible-range culling.
#include "fake_emitters.h"
#include "table_fixture.h"

#include "tables/table_cells.h"

namespace {

using namespace tabletest;

// Table at (100, 100), zoom 10: columns at x 10, 40, 70; rows at y 10, 30, 50.
class TableElement : public TableTest {};

TEST_F(TableElement, GridAndFrame) {
  MakeTable(2, 2);
  tables::DrawTableElement(kElement, 1);
  EXPECT_EQ(Px(40, 20), kSilver);  // inner vertical
  EXPECT_EQ(Px(25, 30), kSilver);  // inner horizontal
  EXPECT_EQ(Px(70, 20), kSilver);  // frame right
  EXPECT_EQ(Px(25, 50), kSilver);  // frame bottom
  EXPECT_EQ(Px(25, 20), kWhite);
  EXPECT_EQ(Px(71, 20), kWhite);
}

TEST_F(TableElement, HiddenGridKeepsFrameAndNoTableDrawsNothing) {
  MakeTable(2, 2);
  Element().Param3 = 10;
  tables::DrawTableElement(kElement, 1);
  EXPECT_EQ(Px(40, 20), kWhite);
  EXPECT_EQ(Px(70, 20), kSilver);

  image_->Resize(400, 300);
  Element().Param3 = 0;
  Element().Param2 = tables::kNoTable;
  tables::DrawTableElement(kElement, 1);
  for (int x = 0; x < 100; ++x) EXPECT_EQ(Px(x, 10), kWhite) << x;
}

TEST_F(TableElement, MergedAreaIsPaintedOnceFromItsAnchor) {
  tables::Table& t = MakeTable(2, 2);
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r) t.Cell(c, r).MergeKey = 3;
  t.Cell(0, 0).PaintColor = 0x00FF00;
  tables::DrawTableElement(kElement, 1);
  EXPECT_EQ(Px(25, 20), 0x00FF00u);
  EXPECT_EQ(Px(55, 40), 0x00FF00u);
  EXPECT_EQ(Px(40, 20), 0x00FF00u);  // no grid inside the area
  EXPECT_EQ(Px(25, 30), 0x00FF00u);
  EXPECT_EQ(Px(70, 20), kSilver);    // the frame around it

  // Paint on a cell other than the anchor paints nothing.
  image_->Resize(400, 300);
  t.Cell(0, 0).PaintColor = 0;
  t.Cell(1, 1).PaintColor = 0x00FF00;
  tables::DrawTableElement(kElement, 1);
  EXPECT_EQ(Px(55, 40), kWhite);
}

TEST_F(TableElement, FlatPaintAfterARampIsNotSkippedByTheBrushCache) {
  // Three cells painted green, the middle one with a ring ramp, which
  // leaves the brush clear: the third cell's flat paint must set it again.
  tables::Table& t = MakeTable(1, 3);
  for (int c = 0; c < 3; ++c) t.Cell(c, 0).PaintColor = 0x00FF00;
  t.Cell(1, 0).GradientCode = 7;
  tables::DrawTableElement(kElement, 1);
  EXPECT_EQ(Px(25, 20), 0x00FF00u);
  EXPECT_EQ(Px(85, 20), 0x00FF00u);
}

TEST_F(TableElement, SelectedFrameIsRedOverPaint) {
  tables::Table& t = MakeTable(2, 2);
  t.Cell(1, 0).PaintColor = 0x00FF00;
  t.Cell(1, 0).BorderRight = 3;
  freerender::Render.TableSelectedFlag = 1;
  tables::DrawTableElement(kElement, 1);
  EXPECT_EQ(Px(70, 20), kRed);
  EXPECT_EQ(Px(10, 40), kRed);
  EXPECT_EQ(Px(55, 20), 0x00FF00u);
}

TEST_F(TableElement, SolidBordersAndMergedDiagonal) {
  tables::Table& t = MakeTable(2, 2);
  t.Cell(0, 0).BorderLeft = 1;
  t.Cell(0, 0).BorderLeftColor = 16;  // red
  tables::DrawTableElement(kElement, 1);
  EXPECT_EQ(Px(10, 20), kRed);

  UseRecorder();
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r) t.Cell(c, r).MergeKey = 4;
  t.Cell(0, 0).BorderLeft = 0;
  t.Cell(0, 0).BorderDiagDown = 1;
  t.Cell(0, 0).BorderDiagUp = 1;
  tables::DrawTableGrid(1, kElement, kTable, 0, 0);
  EXPECT_EQ(Strokes(recorder_->Log()), (std::vector<std::string>{"M 10,10", "L 70,50", "M 10,50", "L 70,10"}));
}

TEST_F(TableElement, DoubleRuleClosesTheOuterCorner) {
  tables::Table& t = MakeTable(2, 2);
  t.Cell(0, 0).BorderLeft = 4;
  t.Cell(0, 0).BorderTop = 4;
  UseRecorder();
  tables::DrawCellBorderLine(1, 1, 4, 0, kTable, 0, 0, 0, 10, 10, 10, 30, kElement);
  // G = 50 div 10; the west stroke reaches out to the top's outer stroke.
  EXPECT_EQ(Strokes(recorder_->Log()), (std::vector<std::string>{"M 5,5", "L 5,30", "M 15,15", "L 15,30"}));

  // The gap comes from the drawn table's own word 6 ("やや広い": 65).
  recorder_->Clear();
  Element().Param3 = 200;
  tables::DrawCellBorderLine(1, 1, 4, 0, kTable, 0, 0, 0, 10, 10, 10, 30, kElement);
  EXPECT_EQ(Strokes(recorder_->Log()), (std::vector<std::string>{"M 4,4", "L 4,30", "M 16,16", "L 16,30"}));
  EXPECT_EQ(Element().Param3, 200);

  // A code 4 side meets only code 5 arms: both strokes end level.
  recorder_->Clear();
  Element().Param3 = 0;
  t.Cell(0, 0).BorderTop = 5;
  tables::DrawCellBorderLine(1, 1, 4, 0, kTable, 0, 0, 0, 10, 10, 10, 30, kElement);
  EXPECT_EQ(Strokes(recorder_->Log()), (std::vector<std::string>{"M 5,10", "L 5,30", "M 15,10", "L 15,30"}));

  // Double styles on a diagonal draw nothing.
  recorder_->Clear();
  tables::DrawCellBorderLine(1, 1, 4, 0, kTable, 0, 0, 6, 10, 10, 40, 30, kElement);
  EXPECT_TRUE(Strokes(recorder_->Log()).empty());
}

TEST_F(TableElement, PdfDoubleRuleGapIsLinearInThePrintRatio) {
  MakeTable(2, 2);
  FakePdf pdf;
  tables::Emitters.Pdf = &pdf;
  // Gap 50: R * 50 * 42 / 100 sheet units in points, rounded; twice the
  // ratio is twice the gap, never four times.
  const int cases[][2] = {{100, 50}, {200, 99}, {400, 198}};
  for (const auto& k : cases) {
    sheets::Doc(1).PrintRatio = k[0];
    pdf.ops.clear();
    tables::DrawCellBorderLine(11, 1, 4, 0, kTable, 0, 0, 0, 1000, 1000, 1000, 3000, kElement);
    std::vector<std::string> strokes;
    for (const std::string& op : pdf.ops)
      if (op[0] == 'm' || op[0] == 'l') strokes.push_back(op);
    const std::string west = std::to_string(1000 - k[1]), east = std::to_string(1000 + k[1]);
    EXPECT_EQ(strokes, (std::vector<std::string>{"m " + west + " 1000", "l " + west + " 3000", "m " + east + " 1000",
                                                 "l " + east + " 3000"}))
        << "ratio " << k[0];
  }
}

TEST_F(TableElement, DoubleBottomMeetingOnlyASideGoingDown) {
  tables::Table& t = MakeTable(2, 2);
  t.Cell(0, 0).BorderBottom = 4;
  t.Cell(1, 1).BorderLeft = 4;  // the arm going down from the right corner
  UseRecorder();
  tables::DrawCellBorderLine(1, 1, 4, 0, kTable, 0, 0, 3, 10, 30, 40, 30, kElement);
  // Lower stroke first on a bottom side: it stops at x - G, the upper reaches x + G.
  EXPECT_EQ(Strokes(recorder_->Log()), (std::vector<std::string>{"M 10,35", "L 35,35", "M 10,25", "L 45,25"}));
}

TEST_F(TableElement, BrokenBorderIsDashedWithoutTouchingTheElement) {
  MakeTable(2, 2);
  UseRecorder();
  const int styleWord = Element().LineStyle;
  // Dotted: 5 units, 5 gap at zoom 10 -> 6 pixels on, 6 off.
  tables::DrawCellBorderLine(1, 1, 6, 0, kTable, 0, 0, 1, 10, 10, 40, 10, kElement);
  EXPECT_EQ(Strokes(recorder_->Log()),
            (std::vector<std::string>{"M 10,10", "L 16,10", "M 22,10", "L 28,10", "M 34,10", "L 40,10"}));
  EXPECT_EQ(Element().LineStyle, styleWord);
  recorder_->Clear();
  tables::DrawCellBorderLine(1, 1, 14, 0, kTable, 0, 0, 1, 10, 10, 40, 10, kElement);
  EXPECT_TRUE(Strokes(recorder_->Log()).empty());
}

TEST_F(TableElement, CulledDrawingMatchesTheFullDrawing) {
  // 40 x 30 cells, a merged area whose anchor lies left of and above the
  // window, paint and borders everywhere; the window shows the middle.
  tables::Table& t = MakeTable(30, 40, 300, 200, 0, 0);
  for (int c = 0; c < 40; ++c)
    for (int r = 0; r < 30; ++r) {
      t.Cell(c, r).PaintColor = static_cast<int32_t>(0x102030 + c * 0x10 + r * 0x1000);
      t.Cell(c, r).BorderBottom = 1 + (c + r) % 3;
      t.Cell(c, r).BorderRight = 1;
    }
  for (int c = 8; c <= 14; ++c)
    for (int r = 8; r <= 14; ++r) t.Cell(c, r).MergeKey = 9;
  SetView(10, 100, 80, 3500, 2300);
  tables::DrawTableElement(kElement, 1);
  const QImage culled = image_->Image().copy();
  image_->Resize(400, 300);
  SetView(10, 100000, 100000, 3500, 2300);
  tables::DrawTableElement(kElement, 1);
  EXPECT_TRUE(culled.copy(0, 0, 100, 80) == image_->Image().copy(0, 0, 100, 80));
  EXPECT_EQ(image_->GetPixel(20, 20), static_cast<gdi::ColorRef>(t.Cell(8, 8).PaintColor));
}

TEST_F(TableElement, SingleCellAndItsGridLines) {
  tables::Table& t = MakeTable(1, 1);
  t.Cell(0, 0).PaintColor = 0x00FF00;
  tables::DrawTableCell(kElement, 1, 0, 0);
  EXPECT_EQ(Px(25, 20), 0x00FF00u);
  EXPECT_EQ(Px(10, 20), 0x00FF00u);  // no frame for a single cell
  UseRecorder();
  tables::DrawCellGridLines(kElement, 1, 0, 0);
  EXPECT_TRUE(Strokes(recorder_->Log()).empty());  // one column, one row
}

}  // namespace
