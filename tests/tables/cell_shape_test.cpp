// Cell background shapes: outlines on the canvas and the open-path rule.
#include "table_fixture.h"

#include "model/free_edit_state.h"
#include "free/render/curve_ticks.h"
#include "parts/part_state.h"
#include "tables/cell_layers.h"

#include <cmath>
#include <functional>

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

namespace {

using namespace tabletest;

constexpr gdi::ColorRef kGreen = 0x00FF00;

// Every shape code in a painted cell on a sheet window at 10 sheet units a
// pixel (s = 20): points that the fill must cover and points it must leave.
struct PixelCase {
  int code;
  std::vector<gdi::Point> painted, clear;
};

class ShapePixels : public TableTest {
 protected:
  // The cell (50, 50)-(150, 90) landscape, or (50, 50)-(90, 150) portrait.
  void Draw(int code, bool portrait, int gradient = 0) {
    tables::Table& t = portrait ? MakeTable(1, 1, 400, 1000, 500, 500) : MakeTable(1, 1, 1000, 400, 500, 500);
    tables::THyoData& c = t.Cell(0, 0);
    c.CellShape = static_cast<uint8_t>(code);
    c.CellShapeColor = kGreen;
    c.CellShapeLineColor = 16;
    c.GradientCode = static_cast<uint8_t>(gradient * 10);
    image_->Resize(400, 300);
    tables::DrawCellShape(1, 1, kElement, kTable, 0, 0, 0, 0);
  }
  void Check(const PixelCase& k, const char* what) {
    for (const gdi::Point& p : k.painted) EXPECT_EQ(Px(p.x, p.y), kGreen) << what << " code " << k.code << " at " << p.x << "," << p.y;
    for (const gdi::Point& p : k.clear) EXPECT_EQ(Px(p.x, p.y), kWhite) << what << " code " << k.code << " at " << p.x << "," << p.y;
    EXPECT_FALSE(image_->PathOpen()) << k.code;
  }
};

TEST_F(ShapePixels, LandscapeCellOfEveryCode) {
  // a = 20 and s = 20 give the arc shapes d = 0 and r = 20.
  const std::vector<PixelCase> cases = {
      {1, {{100, 70}, {52, 70}}, {{52, 52}, {52, 88}}},             // point on the left
      {2, {{100, 70}, {148, 70}}, {{148, 52}, {148, 88}}},          // point on the right
      {3, {{100, 70}, {40, 70}}, {{145, 70}}},                      // point beyond L, notch at R
      {4, {{100, 70}, {160, 70}}, {{55, 70}}},
      {5, {{100, 70}, {53, 70}}, {{51, 52}, {51, 88}}},             // arched left end
      {6, {{100, 70}, {148, 70}}, {{148, 52}, {148, 88}}},          // arched right end
      {7, {{100, 70}, {40, 70}}, {{145, 70}}},                      // cap beyond L, notch at R
      {8, {{100, 70}, {160, 70}}, {{60, 70}, {173, 70}}},           // notch at L, cap beyond R
      {9, {{100, 70}, {55, 70}, {145, 70}}, {{52, 52}, {148, 88}}}, // both ends arched inside
      {10, {{100, 70}, {55, 70}}, {{52, 52}, {148, 88}}},           // both ends pointed
      {11, {{100, 70}, {100, 52}}, {{51, 51}, {149, 89}}},          // four corners rounded
      {12, {{100, 70}, {60, 60}}, {{52, 52}, {148, 52}, {52, 88}, {148, 88}}},
      {13, {{100, 70}, {52, 88}, {148, 88}}, {{52, 52}, {148, 52}}},  // top corners rounded
      {14, {{100, 70}, {55, 85}, {145, 85}}, {{55, 55}, {145, 55}}},  // top corners cut
      {15, {{100, 70}, {52, 88}, {148, 88}}, {{52, 52}, {148, 52}}},  // trapezoid
      {16, {{100, 70}, {155, 52}, {52, 88}}, {{52, 52}, {155, 88}}},  // parallelogram
      {17, {{52, 52}, {148, 88}, {100, 70}}, {{45, 70}, {155, 70}}},
      {19, {{100, 70}, {60, 85}, {148, 52}}, {{55, 55}}},           // top-left rounded, r = H
      {20, {{100, 70}, {52, 52}, {140, 85}}, {{145, 55}}},          // top-right
      {21, {{100, 70}, {52, 52}, {148, 88}}, {{55, 85}}},           // bottom-left
      {22, {{100, 70}, {52, 88}, {148, 52}}, {{145, 85}}},          // bottom-right
      {23, {{100, 70}, {145, 55}, {55, 85}}, {{55, 55}, {145, 85}}},  // two corners cut
      {24, {{100, 70}, {55, 55}, {145, 85}}, {{145, 55}, {55, 85}}},
      {25, {{100, 70}, {148, 52}, {52, 88}}, {{52, 52}, {148, 88}}},  // two corners rounded
      {26, {{100, 70}, {52, 52}, {148, 88}}, {{148, 52}, {52, 88}}},
  };
  for (const PixelCase& k : cases) {
    Draw(k.code, false);
    Check(k, "landscape");
  }
  // Code 18 has no shape.
  Draw(18, false);
  EXPECT_EQ(Px(100, 70), kWhite);
}

TEST_F(ShapePixels, PortraitCellsTurnTheShape) {
  const std::vector<PixelCase> cases = {
      {1, {{70, 100}, {70, 52}}, {{52, 52}, {88, 52}}},             // point up
      {8, {{70, 100}, {70, 160}}, {{70, 55}, {70, 173}}},           // notch at the top, cap below
      {9, {{70, 100}, {70, 55}, {70, 145}}, {{52, 52}, {88, 148}}},
      {10, {{70, 100}, {70, 55}}, {{52, 52}, {88, 148}}},           // points up and down
      {13, {{70, 100}, {88, 52}, {88, 148}}, {{52, 52}, {52, 148}}},  // left corners rounded
      {14, {{70, 100}, {85, 55}, {85, 145}}, {{55, 55}, {55, 145}}},  // left corners cut
      {15, {{70, 100}, {88, 52}, {88, 148}}, {{52, 52}, {52, 148}}},  // left side shortened
      {19, {{70, 100}, {88, 52}, {52, 148}}, {{55, 55}}},           // r = W
      {20, {{70, 100}, {52, 52}, {88, 148}}, {{85, 55}}},
      {21, {{70, 100}, {52, 52}, {88, 148}}, {{55, 145}}},
      {22, {{70, 100}, {52, 148}, {88, 52}}, {{85, 145}}},
  };
  for (const PixelCase& k : cases) {
    Draw(k.code, true);
    Check(k, "portrait");
  }
}

TEST_F(ShapePixels, RampFillsOnlyTheShape) {
  // Shape 8 with a ramp: the cap beyond the cell is graded, the notch left.
  Draw(8, false, 3);
  EXPECT_NE(Px(160, 70), kWhite);
  EXPECT_NE(Px(100, 70), kWhite);
  EXPECT_EQ(Px(60, 70), kWhite);
  EXPECT_EQ(Px(100, 95), kWhite);
  EXPECT_FALSE(image_->PathOpen());
  // The outline is drawn over the ramp in the outline colour.
  EXPECT_EQ(Px(100, 50), kRed);
  for (int code = 1; code <= 26; ++code) {
    for (int paint : {0, 1}) {
      tables::Table& t = MakeTable(1, 1, 1000, 400, 500, 500);
      t.Cell(0, 0).CellShape = static_cast<uint8_t>(code);
      t.Cell(0, 0).CellShapeColor = paint ? kGreen : 0;
      t.Cell(0, 0).GradientCode = 40;
      tables::DrawCellShape(1, 1, kElement, kTable, 0, 0, 0, 0);
      EXPECT_FALSE(image_->PathOpen()) << code;
    }
  }
}

// The cell-format preview image (80 x 26, s = 10): the first figure call of
// each shape, as the canvas receives it.
TEST_F(CellShape, PreviewImageFigures) {
  struct Case {
    int code;
    std::string call;
    std::vector<int> args;
  };
  const std::vector<Case> cases = {
      {8, "Arc", {-16, 0, 11, 27, 0, 26, 0, 0}},  // R moved to 70; inner arc first
      {10, "Polygon", {10, 0, 70, 0, 80, 13, 70, 26, 10, 26, 0, 13}},
      {11, "RoundRect", {0, 0, 81, 27, 20, 20}},
      {12, "Polygon", {6, 0, 0, 6, 0, 20, 6, 26, 74, 26, 80, 20, 80, 6, 74, 0}},
      {13, "Arc", {0, 0, 21, 21, 10, 0, 0, 10}},
      {14, "Polygon", {10, 0, 0, 10, 0, 26, 80, 26, 80, 10, 70, 0}},
      {15, "Polygon", {5, 0, 75, 0, 80, 26, 0, 26}},
      {16, "Polygon", {5, 0, 85, 0, 80, 26, 0, 26}},
      {17, "Rectangle", {0, 0, 81, 27}},
      {19, "Arc", {0, 0, 52, 52, 26, 0, 0, 26}},
      {21, "Arc", {0, -26, 53, 27, 0, 0, 26, 26}},  // no paint: the stroke box
      {22, "Arc", {28, -26, 80, 26, 54, 26, 80, 0}},  // unpainted: the stroke arc, its box ending at (R, B)
      {23, "Polygon", {10, 0, 80, 0, 80, 16, 70, 26, 0, 26, 0, 10}},
      {24, "Polygon", {0, 0, 70, 0, 80, 10, 80, 26, 10, 26, 0, 16}},
      {25, "Arc", {0, 0, 21, 21, 10, 0, 0, 10}},
  };
  for (const Case& k : cases) {
    gdi::RecordingCanvas preview(80, 26);
    tables::CellFormatPreviewCanvas = &preview;
    tables::Table& t = MakeTable(1, 1);
    t.Cell(0, 0).CellShape = static_cast<uint8_t>(k.code);
    tables::DrawCellShape(1, 5, kElement, kTable, 0, 0, 0, 0);
    std::vector<int> got;
    for (const auto& c : preview.Log().calls)
      if (c.name == k.call) {
        got = c.args;
        break;
      }
    EXPECT_EQ(got, k.args) << k.code;
  }
  // Shape 25 painted: the fill's arc figures are polygons closed along the
  // chords between the arcs' given ends; the stroke's bottom-right arc has
  // the box ending at (R, B).
  gdi::RecordingCanvas preview(80, 26);
  tables::CellFormatPreviewCanvas = &preview;
  tables::Table& t = MakeTable(1, 1);
  t.Cell(0, 0).CellShape = 25;
  t.Cell(0, 0).CellShapeColor = kGreen;
  tables::DrawCellShape(1, 5, kElement, kTable, 0, 0, 0, 0);
  std::vector<std::vector<int>> arcs, polygons;
  for (const auto& c : preview.Log().calls) {
    if (c.name == "Arc") arcs.push_back(c.args);
    if (c.name == "Polygon") polygons.push_back(c.args);
  }
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0], (std::vector<int>{0, 0, 21, 21, 10, 0, 0, 10}));
  EXPECT_EQ(arcs[1], (std::vector<int>{60, 6, 80, 26, 70, 26, 80, 16}));
  ASSERT_EQ(polygons.size(), 2u);
  const std::vector<int>& br = polygons[1];
  EXPECT_EQ((std::vector<int>{br[0], br[1], br[br.size() - 2], br[br.size() - 1]}), (std::vector<int>{70, 26, 80, 16}));
}

TEST_F(CellShape, MetafileCanvasUsesTheSelectionCorner) {
  gdi::RecordingCanvas meta(400, 300);
  parts::TargetCanvases.Metafile = &meta;
  const int scale = freerender::MetafileScale;
  const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
  freerender::MetafileScale = 50;
  freeedit::Edit.SelectionBox.MinX = 100;
  freeedit::Edit.SelectionBox.MinY = 100;
  tables::Table& t = MakeTable(1, 1, 2000, 800, 100, 100);  // (0, 0)-(100, 40), s = 10
  t.Cell(0, 0).CellShape = 17;
  t.Cell(0, 0).CellShapeLineColor = 16;
  tables::DrawCellShape(1, 10, kElement, kTable, 0, 0, 0, 0);
  ASSERT_EQ(meta.Log().Count("Rectangle"), 1u);
  for (const auto& c : meta.Log().calls)
    if (c.name == "Rectangle") {
      EXPECT_EQ(c.args, (std::vector<int>{0, 0, 101, 41}));
    }
  EXPECT_EQ(meta.GetPen().color, 0x0000FFu);  // the outline colour reaches the metafile's pen
  t.Cell(0, 0).CellShape = 14;
  tables::DrawCellShape(1, 10, kElement, kTable, 0, 0, 0, 0);
  for (const auto& c : meta.Log().calls)
    if (c.name == "Polygon") {
      EXPECT_EQ(c.args, (std::vector<int>{10, 0, 0, 10, 0, 40, 100, 40, 100, 10, 90, 0}));
    }
  freerender::MetafileScale = scale;
  freeedit::Edit.SelectionBox = box;
}

}  // namespace

namespace {

using namespace tabletest;

// The fill of the arc shapes covers the whole figure: no pixel well inside
// it is left unpainted, also where an arc's figure meets a straight one.
TEST_F(ShapePixels, FillsHaveNoSeams) {
  auto dist = [](double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); };
  struct Case {
    int code;
    std::function<bool(double, double)> deepInside;  // pixel centre, 2 pixels from every edge
  };
  // The landscape cell (50, 50)-(150, 90): s = 20, a = 20, d = 0, r = 20.
  const std::vector<Case> cases = {
      {5, [&](double x, double y) { return y > 52 && y < 88 && x < 148 && (x >= 70 || dist(x, y, 70, 70) < 18); }},
      {8, [&](double x, double y) {
         return y > 52 && y < 88 &&
                ((x > 52 && x < 148 && dist(x, y, 50, 70) > 22) || (x > 152 && dist(x, y, 150, 70) < 18));
       }},
      {9, [&](double x, double y) {
         return y > 52 && y < 88 && ((x >= 70 && x <= 130) || dist(x, y, 70, 70) < 18 || dist(x, y, 130, 70) < 18);
       }},
      {19, [&](double x, double y) { return x > 52 && x < 148 && y > 52 && y < 88 && (x >= 90 || dist(x, y, 90, 90) < 38); }},
      {22, [&](double x, double y) { return x > 52 && x < 148 && y > 52 && y < 88 && (x <= 110 || dist(x, y, 110, 50) < 38); }},
      {25, [&](double x, double y) {
         return x > 52 && x < 148 && y > 52 && y < 88 && !(x < 70 && y < 70 && dist(x, y, 70, 70) > 18) &&
                !(x > 130 && y > 70 && dist(x, y, 130, 70) > 18);
       }},
  };
  for (const Case& k : cases) {
    Draw(k.code, false);
    int holes = 0;
    for (int y = 40; y < 100; ++y)
      for (int x = 20; x < 180; ++x)
        if (k.deepInside(x + 0.5, y + 0.5) && Px(x, y) != kGreen) ++holes;
    EXPECT_EQ(holes, 0) << "code " << k.code;
  }
}

}  // namespace

namespace {

using namespace tabletest;

TEST_F(CellShape, PrinterAndPreviewMappings) {
  // One printer pixel and one preview pixel per ten sheet units: s = 20 on both.
  const parts::PrintMappingState saved = parts::PrintMapping;
  parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 1000;
  parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY = 10000;
  parts::PrintMapping.PreviewOffsetX = 10;
  parts::PrintMapping.PreviewOffsetY = 35;
  gdi::RecordingCanvas printer(400, 300), preview(400, 300);
  parts::TargetCanvases.Printer = &printer;
  parts::TargetCanvases.PrintView = &preview;
  tables::Table& t = MakeTable(1, 1, 2400, 600, 1000, 1000);
  t.Cell(0, 0).CellShape = 10;
  tables::DrawCellShape(1, 6, kElement, kTable, 0, 0, 0, 0);
  tables::DrawCellShape(1, 7, kElement, kTable, 0, 0, 0, 0);
  auto polygon = [](const gdi::RecordingCanvas& c) {
    for (const auto& k : c.Log().calls)
      if (k.name == "Polygon") return k.args;
    return std::vector<int>{};
  };
  EXPECT_EQ(polygon(printer), (std::vector<int>{120, 100, 320, 100, 340, 130, 320, 160, 120, 160, 100, 130}));
  EXPECT_EQ(polygon(preview), (std::vector<int>{130, 135, 330, 135, 350, 165, 330, 195, 130, 195, 110, 165}));
  parts::PrintMapping = saved;
}

TEST_F(CellShape, PrinterPixelsOfAFarCellAreWorkedOutInSixtyFourBits) {
  // 1,000,000 units at 6,000 printer pixels per 10,000: the product
  // 6 * 10^9 does not fit 32 bits, the pixel 600,000 does.
  const parts::PrintMappingState saved = parts::PrintMapping;
  parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 6000;
  parts::PrintMapping.PrintRangeOriginX = parts::PrintMapping.PrintRangeOriginY = 0;
  gdi::RecordingCanvas printer(400, 300);
  parts::TargetCanvases.Printer = &printer;
  tables::Table& t = MakeTable(1, 1, 1000, 500, 1000000, 1000000);
  t.Cell(0, 0).CellShape = 17;
  t.Cell(0, 0).HatchCode = 3;  // horizontal lines, pitch 150
  tables::DrawCellShape(1, 6, kElement, kTable, 0, 0, 0, 0);
  std::vector<int> rect;
  for (const auto& c : printer.Log().calls)
    if (c.name == "Rectangle") rect = c.args;
  EXPECT_EQ(rect, (std::vector<int>{600000, 600000, 600601, 600301}));
  printer.Clear();
  tables::DrawCellHatching(1, 6, kElement, kTable, 0, 0, 0, 0);
  const std::vector<std::string> lines = Strokes(printer.Log());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "M 600000,600000");
  EXPECT_EQ(lines[1], "L 600600,600000");
  parts::PrintMapping = saved;
}

}  // namespace
