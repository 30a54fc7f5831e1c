// Point figures: the twelve shapes, the overview's divided coordinates,
// the filled codes on the printer and the brush left clear.
#include "model/element_store.h"
#include "free/geometry/point_figures.h"
#include "drawing_fixture.h"

#include <limits>

namespace {

using namespace freegeom;
using D = RotatedShapeDevice;

class PointFigures : public DrawingTargets {
 protected:
  static std::vector<int> Args(const gdi::RecordingCanvas& c, const char* name) {
    for (const gdi::RecordedCall& call : c.Log().calls)
      if (call.name == name) return call.args;
    return {};
  }
  static std::string LastBrush(const gdi::RecordingCanvas& c) {
    std::string b;
    for (const gdi::RecordedCall& call : c.Log().calls)
      if (call.name == "Brush") b = call.text;
    return b;
  }
};

TEST_F(PointFigures, ShapesByCode) {
  gdi::RecordingCanvas& c = *sheet[1];
  struct Case {
    int code;
    const char* call;
    std::vector<int> args;
  } cases[] = {
      {0, "Ellipse", {490, 190, 511, 211}},
      {1, "Rectangle", {490, 190, 511, 211}},
      {2, "Polygon", {490, 210, 500, 190, 510, 210}},
      {3, "Polygon", {490, 200, 500, 190, 510, 200, 500, 210}},
      {7, "Rectangle", {490, 190, 511, 211}},  // filled codes look like 0..4 on a sheet window
  };
  for (const Case& k : cases) {
    c.Clear();
    DrawPointFigure(500, 200, k.code, 10, 1, D::Surface1);
    EXPECT_EQ(Args(c, k.call), k.args) << k.code;
  }
  c.Clear();
  DrawPointFigure(500, 200, 5, 10, 1, D::Surface1);
  DrawPointFigure(500, 200, 11, 10, 1, D::Surface1);
  EXPECT_EQ(Trace(c), (std::vector<std::string>{"M 490,200", "L 510,200", "M 500,190", "L 500,210", "M 490,190",
                                                "L 510,210", "M 490,210", "L 510,190"}));
  // A star of size 100: inner radius 38 and its ten corners.
  c.Clear();
  DrawPointFigure(500, 500, 4, 100, 1, D::Surface1);
  EXPECT_EQ(Args(c, "Polygon"), (std::vector<int>{500, 400, 478, 469, 405, 469, 464, 512, 441, 581, 500, 538, 559, 581,
                                                  536, 512, 595, 469, 522, 469}));
  // Size 0: a one-pixel disc and zero-length crosses; an unknown code nothing.
  c.Clear();
  DrawPointFigure(50, 60, 0, 0, 1, D::Surface1);
  EXPECT_EQ(Args(c, "Ellipse"), (std::vector<int>{50, 60, 51, 61}));
  c.Clear();
  DrawPointFigure(50, 60, 12, 10, 1, D::Surface1);
  DrawPointFigure(50, 60, -1, 10, 1, D::Surface1);
  EXPECT_EQ(Drawn(c), 0u);
}

TEST_F(PointFigures, TheOverviewDividesEachCornerBy600) {
  DrawPointFigure(1199, 1199, 0, 600, 1, D::Overview);
  EXPECT_EQ(Args(overview, "Ellipse"), (std::vector<int>{0, 0, 3, 3}));
  overview.Clear();
  DrawPointFigure(1199, 1199, 4, 600, 1, D::Overview);  // a star is drawn as a diamond there
  EXPECT_EQ(Args(overview, "Polygon"), (std::vector<int>{0, 1, 1, 0, 2, 1, 1, 2}));
}

TEST_F(PointFigures, FilledCodesTakeTheElementColourOnThePrinter) {
  freedata::AllocateStore(100000);
  freedata::FreeDataStore.ReceivingSurface = 2;
  freedata::FreeDataStore.At(2, 7).Color = 0x123456;
  printer.SetBrushStyle(gdi::BrushStyle::Clear);
  DrawPointFigure(100, 100, 8, 20, 7, D::Printer);
  ASSERT_EQ(printer.Log().Count("Polygon"), 1u);
  std::string brushAtFill;
  for (const gdi::RecordedCall& call : printer.Log().calls) {
    if (call.name == "Brush") brushAtFill = call.text;
    if (call.name == "Polygon") break;
  }
  EXPECT_EQ(brushAtFill, "0x123456 Solid");
  EXPECT_EQ(printer.GetBrush().style, gdi::BrushStyle::Clear);
  EXPECT_EQ(printer.GetPen().style, gdi::PenStyle::Solid);
  // A sheet window keeps the caller's brush for the figure and clears it afterwards.
  sheet[1]->SetBrushColor(0x00FF00);
  sheet[1]->SetBrushStyle(gdi::BrushStyle::Solid);
  DrawPointFigure(100, 100, 8, 20, 7, D::Surface1);
  EXPECT_EQ(LastBrush(*sheet[1]), "0x00FF00 Solid");
  EXPECT_EQ(sheet[1]->GetBrush().style, gdi::BrushStyle::Clear);
  // The printer outline devices draw nothing and leave their brush alone.
  printer.Clear();
  printer.SetBrushStyle(gdi::BrushStyle::Solid);
  for (D d : {D::PrinterDashed, D::PrinterDotted, D::PrinterDashDotted, D::PrinterDashDoubleDotted})
    DrawPointFigure(100, 100, 8, 20, 7, d);
  EXPECT_EQ(Drawn(printer), 0u);
  EXPECT_EQ(printer.GetBrush().style, gdi::BrushStyle::Solid);
  freedata::FreeStore();
}

TEST_F(PointFigures, CornersNearTheEdgeOfTheIntegerRangeAreHeld) {
  const int32_t big = std::numeric_limits<int32_t>::max();
  DrawPointFigure(big - 5, -big + 5, 1, 100, 1, D::Surface1);
  EXPECT_EQ(Args(*sheet[1], "Rectangle"), (std::vector<int>{big - 105, -big - 1, big, -big + 106}));
}

}  // namespace
