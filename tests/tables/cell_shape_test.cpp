// Cell background shapes: outlines on the canvas and the open-path rule.
#include "table_fixture.h"

#include "tables/cell_layers.h"

namespace {

using namespace tabletest;

class CellShape : public TableTest {
 protected:
  tables::THyoData& Cell(int code, int width = 1000, int height = 400) {
    tables::Table& t = MakeTable(1, 1, width, height, 0, 0);
    tables::THyoData& c = t.Cell(0, 0);
    c.CellShape = static_cast<uint8_t>(code);
    c.CellShapeLineColor = 16;
    return c;
  }
  std::vector<int> PolygonArgs() const {
    for (const auto& c : recorder_->Log().calls)
      if (c.name == "Polygon") return c.args;
    return {};
  }
};

TEST_F(CellShape, PointedEndInALandscapeCell) {
  Cell(1);
  UseRecorder();
  tables::DrawCellShape(1, 1, kElement, kTable, 0, 0, 0, 0);
  // s = 200 div 10, a = 20.
  EXPECT_EQ(PolygonArgs(), (std::vector<int>{20, 0, 100, 0, 100, 40, 20, 40, 0, 20}));
  EXPECT_EQ(recorder_->GetPen().color, 0x0000FFu);
}

TEST_F(CellShape, PaintedPennantReachesPastTheCell) {
  tables::THyoData& c = Cell(4);
  c.CellShapeColor = 0x00FF00;
  tables::DrawCellShape(1, 1, kElement, kTable, 0, 0, 0, 0);
  EXPECT_EQ(Px(50, 20), 0x00FF00u);
  EXPECT_EQ(Px(110, 20), 0x00FF00u);  // the point reaches s beyond R
  EXPECT_EQ(Px(5, 20), kWhite);       // inside the notch
}

TEST_F(CellShape, GradedShapesNeverLeaveAPathOpen) {
  for (int code : {1, 3, 5, 10, 26}) {
    for (int32_t paint : {0, 0x00FF00}) {
      tables::THyoData& c = Cell(code);
      c.GradientCode = 10;  // ramp kind 1 for the shape
      c.CellShapeColor = paint;
      image_->Resize(400, 300);
      tables::DrawCellShape(1, 1, kElement, kTable, 0, 0, 0, 0);
      EXPECT_FALSE(image_->PathOpen()) << code << " " << paint;
    }
  }
  // The rest of the table still draws.
  tables::THyoData& c = Cell(5);
  c.GradientCode = 10;
  c.CellShapeColor = 0;
  c.BorderTop = 1;
  c.BorderTopColor = 13;  // blue, drawn after the shapes
  image_->Resize(400, 300);
  Element().Param1 = 100001;
  tables::DrawTableElement(kElement, 1);
  EXPECT_EQ(Px(50, 0), 0xFF0000u);
}

TEST_F(CellShape, ArchedEndIsFilledThroughAPath) {
  tables::THyoData& c = Cell(5);
  c.CellShapeColor = 0x00FF00;
  tables::DrawCellShape(1, 1, kElement, kTable, 0, 0, 0, 0);
  EXPECT_EQ(Px(60, 20), 0x00FF00u);
  EXPECT_EQ(Px(3, 20), 0x00FF00u);   // inside the half circle
  EXPECT_EQ(Px(1, 2), kWhite);       // outside it
  EXPECT_FALSE(image_->PathOpen());
}

}  // namespace

namespace {

using namespace tabletest;

class RoundShapes : public TableTest {};

std::vector<int> FirstArc(const gdi::CallLog& log) {
  for (const auto& c : log.calls)
    if (c.name == "Arc") return c.args;
  return {};
}

TEST_F(RoundShapes, CapsOnTheSheetWindow) {
  // Rectangle (100, 50)-(340, 110) at zoom 10, s = 20: a = 30, d = 12, r = 32.
  tables::Table& t = MakeTable(1, 1, 2400, 600, 1000, 500);
  t.Cell(0, 0).CellShape = 6;
  UseRecorder();
  tables::DrawCellShape(1, 1, kElement, kTable, 0, 0, 0, 0);
  EXPECT_EQ(FirstArc(recorder_->Log()), (std::vector<int>{275, 47, 341, 113, 320, 110, 320, 50}));

  // Portrait (100, 50)-(160, 290): shape 7's notch below.
  tables::Table& p = MakeTable(1, 1, 600, 2400, 1000, 500);
  p.Cell(0, 0).CellShape = 7;
  UseRecorder();
  tables::DrawCellShape(1, 1, kElement, kTable, 0, 0, 0, 0);
  EXPECT_EQ(FirstArc(recorder_->Log()), (std::vector<int>{97, 269, 163, 335, 160, 290, 100, 290}));
}

TEST_F(RoundShapes, PreviewImageShiftsShapeSeven) {
  gdi::RecordingCanvas preview(80, 26);
  tables::CellFormatPreviewCanvas = &preview;
  tables::Table& t = MakeTable(1, 1);
  t.Cell(0, 0).CellShape = 7;
  tables::DrawCellShape(1, 5, kElement, kTable, 0, 0, 0, 0);
  // Stroke outline only (no paint): boxes not widened on the left and top.
  EXPECT_EQ(FirstArc(preview.Log()), (std::vector<int>{70, 0, 97, 27, 80, 0, 80, 26}));
}

}  // namespace
