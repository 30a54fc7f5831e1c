#include "model/block_state.h"
#include "model/spline.h"
#include "part_test_support.h"
#include "parts/part_hooks.h"
#include "parts/part_primitives.h"
#include "parts/part_transform.h"
#include "platform/canvas.h"

namespace {

using namespace parts;
using parttest::CallsNamed;
using parttest::Figures;

class PrimitivesTest : public parttest::PartsTest {};

constexpr OutputTarget S1 = OutputTarget::Surface1;

TEST_F(PrimitivesTest, LineOnASheetWindow) {
  DrawPartLine(0, 0, 10, 20, Parts.MainLineSpec, S1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Polyline"), (std::vector<std::string>{"Polyline 60,60,70,80"}));
  EXPECT_EQ(canvas.GetPen().color, 0x0000FFu);
  DrawPartPolyline4Rel(0, 0, 10, 0, 0, 10, -10, 0, Parts.SubLineSpec, S1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Polyline").back(), "Polyline 60,60,70,60,70,70,60,70");
  EXPECT_EQ(canvas.GetPen().color, 0x008000u);
}

TEST_F(PrimitivesTest, TargetsWithoutOutputDrawNothing) {
  for (int t : {12, 13, -1}) {
    DrawPartLine(0, 0, 10, 10, 0, TargetFromInt(t));
    FillPartCircle(0, 0, 10, 0, TargetFromInt(t));
    DrawPartChar(0, 0, 0, 10, 10, 0, 'A', 0, 92, 0, TargetFromInt(t));
  }
  EXPECT_TRUE(canvas.Log().calls.empty());
  EXPECT_TRUE(writer.calls.empty());
  EXPECT_EQ(Elements(), 0);
}

TEST_F(PrimitivesTest, DashLinePieces) {
  // One period of style 1 is 240 sheet units: 24 pixels at divisor 10.
  DrawPartDashLine(-60, 0, 100, 0, 1, 0, S1);
  EXPECT_EQ(Figures(canvas.Log()),
            (std::vector<std::string>{"MoveTo 0,60", "LineTo 14,60", "MoveTo 24,60", "LineTo 38,60", "MoveTo 48,60",
                                      "LineTo 62,60", "MoveTo 72,60", "LineTo 86,60", "MoveTo 96,60",
                                      "LineTo 99,60"}));
  canvas.Clear();
  DrawPartDashLine(-60, 0, 120, 0, 1, 0, S1);  // the period starting at the end draws nothing
  const auto f = Figures(canvas.Log());
  ASSERT_EQ(f.size(), 10u);
  EXPECT_EQ(f[8], "MoveTo 96,60");
  EXPECT_EQ(f[9], "LineTo 110,60");
  canvas.Clear();
  DrawPartDashLine(0, 0, 30, 30, 1, 0, S1);  // sloping: nothing on a canvas ...
  EXPECT_TRUE(Figures(canvas.Log()).empty());
  sheets::CurrentSurface() = 9;  // the export surfaces draw in sheet units
  DrawPartDashLine(0, 0, 30, 30, 1, 0, OutputTarget::Dxf);  // ... but exported
  Explode();
  DrawPartDashLine(0, 0, 30, 30, 1, 0, OutputTarget::Explode);
  EXPECT_EQ(writer.calls.back(), "DxfBlockLine 600,600,900,900,255,5");
  ASSERT_EQ(Elements(), 1);
  EXPECT_EQ(Element(1).LineStyle, 103071);
  EXPECT_EQ(Element(1).Kind, 2);
}

TEST_F(PrimitivesTest, CircleBoxesFollowTheZoom) {
  DrawPartCircle(0, 0, 10, 0, S1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Ellipse").back(), "Ellipse 50,50,71,71");
  sheets::View(1).ZoomDivisor = 40;
  DrawPartCircle(0, 0, 10, 0, S1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Ellipse").back(), "Ellipse 13,13,18,18");  // radius 100 div 40
  EXPECT_EQ(canvas.GetBrush().style, gdi::BrushStyle::Clear);
}

TEST_F(PrimitivesTest, TurnedRectangleAndFixedCornerEllipse) {
  Parts.PartTransform.SetOrientation(1);
  DrawPartRect(-10, -30, 20, 60, 0, S1);
  // 60 wide and 20 high after the quarter turn.
  const std::string r = CallsNamed(canvas.Log(), "Rectangle").back();
  EXPECT_EQ(r, "Rectangle 90,50,30,70");
  DrawPartRoundRect(-10, -30, 20, 60, 10, 20, 0, S1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "RoundRect").back(), "RoundRect 90,50,30,70,10,20");
}

TEST_F(PrimitivesTest, PreviewCornersScaleWithTheBox) {
  // The print-result window shows a rounded rectangle as printed: a corner
  // ellipse as large as the box stays as large as the box there.
  sheets::CurrentSurface() = 7;
  PrintMapping.PreviewFactorX = PrintMapping.PreviewFactorY = 10000;
  DrawPartRoundRect(-30, -30, 60, 60, 60, 60, 0, OutputTarget::PrintPreview);
  EXPECT_EQ(CallsNamed(preview.Log(), "RoundRect").back(), "RoundRect 30,30,90,90,60,60");
  Parts.PrinterPartTransform = TransformRecord{};
  DrawPartRoundRect(-30, -30, 60, 60, 60, 60, 0, OutputTarget::Printer);
  EXPECT_EQ(CallsNamed(printer.Log(), "RoundRect").back(), "RoundRect 300,300,900,900,600,600");
}

TEST_F(PrimitivesTest, WhiteFillsPaintThePaper) {
  app::Live.SheetBackgroundColor = 0xC0FFFF;
  Parts.CellColorOverride = 2;
  FillPartTriangle(0, 0, 10, 0, 0, 10, kWhiteWidth1, S1);
  EXPECT_EQ(canvas.GetBrush().style, gdi::BrushStyle::Clear);  // left clear after the fill
  const auto brushes = CallsNamed(canvas.Log(), "Brush");
  ASSERT_FALSE(brushes.empty());
  EXPECT_EQ(brushes.front(), "Brush 0xC0FFFF Solid");
  canvas.Clear();
  FillPartQuad(0, 0, 10, 0, 10, 10, 0, 10, 0, S1);  // main line in a red cell
  EXPECT_EQ(CallsNamed(canvas.Log(), "Brush").front(), "Brush 0x0000FF Solid");
  // The PDF gets white fills too, in the paper's colour and not in the
  // cell's, as the sheet shows them: they cover what lies under them.
  FillPartRect(0, 0, 10, 10, kWhiteWidth1, OutputTarget::Pdf);
  FillPartCircle(0, 0, 10, kWhiteWidth1, OutputTarget::Pdf);
  const std::string paper = std::to_string(0xC0FFFF);
  ASSERT_EQ(writer.calls.size(), 2u);
  EXPECT_EQ(writer.calls[0].rfind("PdfFilledRect ", 0), 0u) << writer.calls[0];
  EXPECT_TRUE(writer.calls[0].ends_with("," + paper)) << writer.calls[0];
  EXPECT_EQ(writer.calls[1].rfind("PdfFilledOutlinedCircle ", 0), 0u) << writer.calls[1];
  EXPECT_NE(writer.calls[1].find("," + paper + "," + paper + ","), std::string::npos) << writer.calls[1];
}

TEST_F(PrimitivesTest, BlackPrintingRules) {
  app::Environment.BMPCM = 1;  // "全て黒色にする"
  const LineSpec red = 100000255;
  DrawPartLine(0, 0, 10, 0, red, S1);
  EXPECT_EQ(canvas.GetPen().color, 0x0000FFu);  // the sheet keeps its colours
  DrawPartLine(0, 0, 10, 0, red, OutputTarget::Printer);
  EXPECT_EQ(printer.GetPen().color, 0u);
  sheets::CurrentSurface() = 11;
  DrawPartLine(0, 0, 10, 0, red, OutputTarget::Pdf);
  EXPECT_EQ(writer.calls.back(), "PdfLine 600,600,700,600,0,1");
  DrawPartLine(0, 0, 10, 0, red, OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.back(), "DxfBlockLine 600,600,700,600,255,0");
  Explode();
  DrawPartLine(0, 0, 10, 0, red, OutputTarget::Explode);
  EXPECT_EQ(Element(1).Color, 255);
  // The grey masks stay grey.
  FillPartRect(0, 0, 10, 10, 112632256, OutputTarget::Printer);
  EXPECT_EQ(printer.GetBrush().color, 0xC0C0C0u);
  FillPartRect(0, 0, 10, 10, red, OutputTarget::Printer);
  EXPECT_EQ(CallsNamed(printer.Log(), "Brush").back(), "Brush 0x000000 Solid");
  EXPECT_EQ(printer.GetPen().color, 0u);  // filled shapes leave the printer pen black
  // A monochrome printer: the preview draws black whatever the option says.
  app::Environment.BMPCM = 0;
  PrintMapping.PrinterColorMode = 1;
  DrawPartLine(0, 0, 10, 0, red, OutputTarget::PrintPreview);
  EXPECT_EQ(preview.GetPen().color, 0u);
  PrintMapping.PrinterColorMode = 2;
  DrawPartLine(0, 0, 10, 0, red, OutputTarget::PrintPreview);
  EXPECT_EQ(preview.GetPen().color, 0x0000FFu);
}

TEST_F(PrimitivesTest, PrinterAndPreviewPoints) {
  Parts.PrinterPartTransform.OriginX = 1200;
  Parts.PrinterPartTransform.OriginY = 0;
  PrintMapping.PrinterFactorX = PrintMapping.PrinterFactorY = 5000;  // half a pixel per sheet unit
  DrawPartLine(0, 0, 60, 0, 0, OutputTarget::Printer);
  EXPECT_EQ(CallsNamed(printer.Log(), "Polyline").back(), "Polyline 900,300,1200,300");
  EXPECT_GE(printer.GetPen().width, 1);
  // The preview uses the screen transform of surface 7 (divisor 1).
  sheets::CurrentSurface() = 7;
  PrintMapping.PreviewFactorX = PrintMapping.PreviewFactorY = 10000;
  DrawPartLine(0, 0, 60, 0, 0, OutputTarget::PrintPreview);
  EXPECT_EQ(CallsNamed(preview.Log(), "Polyline").back(), "Polyline 60,60,120,60");
}

TEST_F(PrimitivesTest, MirroredArcsDrawTheMirrorImage) {
  // The upper half of a circle, drawn in a mirrored cell, stays the upper half.
  SKIP_WITHOUT_IMAGE_CANVAS();
  gdi::ImageCanvas image(140, 140);
  TargetCanvases.Sheet[1] = &image;
  for (int code : {0, 4}) {
    image.Resize(140, 140);
    Parts.PartTransform = TransformRecord{};
    Parts.PartTransform.SetOrientation(code);
    DrawPartArc(-30, -30, 60, 60, 30, 0, -30, 0, 100000000, S1);
    EXPECT_EQ(image.GetPixel(60, 30), 0u) << "code " << code;          // top of the circle
    EXPECT_EQ(image.GetPixel(60, 89), 0xFFFFFFu) << "code " << code;   // bottom left empty
  }
  // Upside down (code 6 mirrors top to bottom) it becomes the lower half.
  image.Resize(140, 140);
  Parts.PartTransform = TransformRecord{};
  Parts.PartTransform.SetOrientation(6);
  DrawPartArc(-30, -30, 60, 60, 30, 0, -30, 0, 100000000, S1);
  EXPECT_EQ(image.GetPixel(60, 30), 0xFFFFFFu);
  EXPECT_EQ(image.GetPixel(60, 89), 0u);
  TargetCanvases.Sheet[1] = &canvas;
}

TEST_F(PrimitivesTest, ThreePointArc) {
  DrawPartArc3P(-20, 0, 0, -20, 20, 0, 0, S1);
  // Circle of radius 20 pixels about the part centre, from (20, 0) to (-20, 0).
  EXPECT_EQ(CallsNamed(canvas.Log(), "Arc").back(), "Arc 40,40,80,80,80,60,40,60");
  // Collinear points raise nothing.
  DrawPartArc3P(-20, 0, 0, 0, 20, 0, 0, S1);
  EXPECT_EQ(canvas.Log().Count("Arc"), 2u);
}

TEST_F(PrimitivesTest, PolygonModes) {
  const int32_t pts[14] = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0, 0, 0, 0, 0};
  DrawPartPolygon(pts, 1, 0, 0, 4, S1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Polygon").back(), "Polygon 60,60,70,60,70,70,60,70");
  EXPECT_EQ(CallsNamed(canvas.Log(), "Brush").back(), "Brush 0x000000 Solid");
  canvas.Clear();
  Parts.CellColorOverride = 2;
  DrawPartPolygon(pts, 1, 0, 0, 4, S1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Brush").back(), "Brush 0x0000FF Solid");
  Parts.CellColorOverride = 0;
  // Six points: six DXF lines and a closed chain of seven vertices.
  const int32_t hex[14] = {0, -10, 10, -5, 10, 5, 0, 10, -10, 5, -10, -5, 0, 0};
  DrawPartPolygon(hex, 0, 0, 0, 6, OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.size(), 6u);
  Explode();
  DrawPartPolygon(hex, 0, 0, 0, 6, OutputTarget::Explode);
  ASSERT_EQ(Elements(), 7);
  EXPECT_EQ(Element(1).Kind, 7);
  EXPECT_EQ(Element(7).X1, Element(1).X1);
  EXPECT_EQ(Element(3).Param2, 7);
}

TEST_F(PrimitivesTest, CharactersStayUprightOrTurnWithThePart) {
  struct Call {
    int target, mode, x, y, w, h, style, angle, font;
    int32_t colour;
    int lead, ch;
  };
  std::vector<Call> calls;
  parts::Hook.DrawTextElement = [&](int t, int m, int x, int y, int w, int h, int st, int a, int, int f, int32_t c,
                                  int l, int ch) { calls.push_back({t, m, x, y, w, h, st, a, f, c, l, ch}); };
  sheets::View(1).ZoomDivisor = 10;
  Parts.PartTransform.SetOrientation(1);
  DrawPartChar(0, -12, -24, 18, 44, 0, 'P', 0, 92, 0, S1);
  ASSERT_EQ(calls.size(), 1u);
  // Upright, only shifted: (60 - 12) * 10 div 10 pixels, back in sheet units.
  EXPECT_EQ(calls[0].x, 480);
  EXPECT_EQ(calls[0].y, 360);
  EXPECT_EQ(calls[0].angle, 0);
  EXPECT_EQ(calls[0].mode, 1);
  DrawPartChar(1, -12, -24, 18, 44, 0, 'P', 0, 92, 0, S1);
  ASSERT_EQ(calls.size(), 2u);
  const int B = -120 + 90, D = -240 + 220;
  EXPECT_EQ(calls[1].angle, 270);
  EXPECT_EQ(calls[1].x, 480 - B - D);
  EXPECT_EQ(calls[1].y, 360 + B - D);
  // A turning character in a mirrored cell is not drawn.
  Parts.PartTransform.SetOrientation(5);
  DrawPartChar(1, 0, 0, 10, 10, 0, 'P', 0, 92, 0, S1);
  EXPECT_EQ(calls.size(), 2u);
  // A two-byte character in red keeps its colour in a red-override cell.
  Parts.PartTransform.SetOrientation(0);
  Parts.CellColorOverride = 1;
  DrawPartChar(0, 0, 0, 10, 10, 130, 113, 0, 96, 255, S1);
  EXPECT_EQ(calls.back().colour, 255);
  EXPECT_EQ(calls.back().mode, 2);
  // While a region is dragged the character shows as its cell in the main line.
  block::BlockMode.BlockToolMode = 12;
  DrawPartChar(0, 0, 0, 10, 10, 0, 'P', 0, 92, 0, S1);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Rectangle").back(), "Rectangle 60,60,70,70");
  BlockTool.RegionDropFlag = true;
  DrawPartChar(0, 0, 0, 10, 10, 0, 'P', 0, 92, 0, S1);
  EXPECT_EQ(calls.size(), 4u);
  parts::Hook.DrawTextElement = nullptr;
}

// A DXF file gets every part character upright at the unturned place of
// its cell, whatever the orientation: also the turning letters of a
// mirrored part, which the canvases leave out (a pipe label such as "CD"
// placed mirrored keeps its letters in the exported drawing).
TEST_F(PrimitivesTest, DxfGetsEveryCharacterUprightAtTheUnturnedPlaceOfItsCell) {
  sheets::CurrentSurface() = 9;
  for (int code = 0; code <= 7; ++code)
    for (int rotate : {0, 1}) {
      writer.calls.clear();
      Parts.PartTransform.SetOrientation(code);
      DrawPartChar(rotate, -30, -20, 30, 40, 130, 98, 0, 92, 0, OutputTarget::Dxf);
      EXPECT_EQ(writer.calls, (std::vector<std::string>{"DxfBlockText 300,800,2,130"}))
          << "orientation " << code << ", rotate " << rotate;
    }
}

TEST_F(PrimitivesTest, CharacterPainterWithoutTheRenderer) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  gdi::ImageCanvas image(200, 200);
  TargetCanvases.Sheet[1] = &image;
  sheets::View(1).ZoomDivisor = 10;  // a cell of 20 x 40 pixels at (50, 40)
  DrawPartChar(0, -10, -20, 20, 40, 0, 'M', 0, 92, 0x0000FF, S1);
  int red = 0, outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool isRed = image.GetPixel(x, y) == 0x0000FFu;
      red += isRed ? 1 : 0;
      if (isRed && (x < 45 || x > 90 || y < 35 || y > 85)) ++outside;
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(outside, 0) << parttest::InkBox(image, 0x0000FF);
  TargetCanvases.Sheet[1] = &canvas;
}

TEST_F(PrimitivesTest, ExplodedElementsAndTheirWords) {
  Explode(1200, 2400);
  DrawPartLine(-60, 0, 60, 0, 0, OutputTarget::Explode);          // horizontal: kind 1
  DrawPartLine(-60, -60, 60, 60, 0, OutputTarget::Explode);       // kind 2
  DrawPartRect(-10, -10, 20, 20, Parts.SubLineSpec, OutputTarget::Explode);
  FillPartRect(10, 10, -20, -20, 100000255, OutputTarget::Explode);  // corners ordered
  DrawPartCircle(0, 0, 10, 0, OutputTarget::Explode);
  FillPartCircle(0, 0, 8, 0, OutputTarget::Explode);
  DrawPartArc(-30, -30, 60, 60, 30, 0, -30, 0, 0, OutputTarget::Explode);
  DrawPartArc(-30, -30, 60, 50, 30, 0, -30, 0, 0, OutputTarget::Explode);
  FillPartPie(-30, -30, 60, 60, 30, 0, -30, 0, 0, OutputTarget::Explode);
  FillPartTriangle(0, 0, 10, 0, 0, 10, 0, OutputTarget::Explode);
  DrawPartRoundRect(-10, -10, 20, 20, 3, 4, 0, OutputTarget::Explode);
  ASSERT_EQ(Elements(), 11);
  EXPECT_EQ(Element(1).Kind, 1);
  EXPECT_EQ(Element(1).X1, 1200);
  EXPECT_EQ(Element(1).Y1, 3000);
  EXPECT_EQ(Element(1).X2, 2400);
  EXPECT_EQ(Element(1).Color, 0x0000FF);
  EXPECT_EQ(Element(1).WidthIndex, 4);
  EXPECT_EQ(Element(2).Kind, 2);
  EXPECT_EQ(Element(3).Kind, 3);
  EXPECT_EQ(Element(3).Color, 0x008000);
  EXPECT_EQ(Element(3).WidthIndex, 2);
  EXPECT_EQ(Element(4).Kind, 103);
  EXPECT_LT(Element(4).X1, Element(4).X2);
  EXPECT_EQ(Element(4).Param1, 255);
  EXPECT_EQ(Element(5).Kind, 10);
  EXPECT_EQ(Element(5).X2 - Element(5).X1, 200);
  EXPECT_EQ(Element(6).Kind, 110);
  EXPECT_EQ(Element(6).WidthIndex, 1);
  EXPECT_EQ(Element(7).Kind, 15);
  EXPECT_EQ(Element(8).Kind, 25);
  EXPECT_EQ(Element(9).Kind, 125);
  EXPECT_EQ(Element(10).Kind, 107);
  EXPECT_EQ(Element(11).Kind, 4);
  EXPECT_EQ(Element(11).Param1, 30);
  EXPECT_EQ(Element(11).Param2, 40);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(Element(i).Layer, 1);
}

TEST_F(PrimitivesTest, SplinePointsAndOutputs) {
  // 215222238 / 260238215 are the points (-45, 0), (-38, -22), (-22, -45).
  DrawPartSpline(215222238, 260238215, 999999999, 999999999, 999999999, 999999999, 999999999, 999999999, 0, S1);
  EXPECT_EQ(canvas.Log().Count("MoveTo"), 1u);
  EXPECT_EQ(canvas.Log().Count("LineTo"), 100u);
  EXPECT_EQ(CallsNamed(canvas.Log(), "MoveTo").front(), "MoveTo 15,60");
  EXPECT_EQ(CallsNamed(canvas.Log(), "LineTo").back(), "LineTo 38,15");
  // Six points: five straight DXF lines through them.
  DrawPartSpline(215222238, 260238215, 260300340, 200210220, 999999999, 999999999, 999999999, 999999999, 0,
                 OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.size(), 5u);
  // The knots of a spline being entered in Free Mode are left as they were.
  freedata::Spline.KnotX[1] = 777;
  DrawPartSpline(215222238, 260238215, 999999999, 999999999, 999999999, 999999999, 999999999, 999999999, 0, S1);
  EXPECT_EQ(freedata::Spline.KnotX[1], 777);
  Explode();
  DrawPartSpline(215222238, 260238215, 999999999, 999999999, 999999999, 999999999, 999999999, 999999999, 0,
                 OutputTarget::Explode);
  ASSERT_EQ(Elements(), 3);
  EXPECT_EQ(Element(1).Kind, 8);
  EXPECT_EQ(Element(2).Param1, 2);
  EXPECT_EQ(Element(2).Param2, 3);
}

}  // namespace
