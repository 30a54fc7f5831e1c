#include "parts/custom_parts.h"

#include "free/render/element_render.h"
#include "free/render/text_element.h"
#include "model/block_state.h"
#include "parts/part_hooks.h"
#include "part_test_support.h"
#include "parts/part_primitives.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace parts;
using parttest::CallsNamed;

// The filled pieces that the DXF and PDF outputs give a figure, each as a
// polygon in sheet units.
class PieceWriter : public parttest::LogWriter {
 public:
  std::vector<std::vector<std::pair<int, int>>> pieces;
  void PdfFilledOutlinedPolygon(const int32_t p[14], int32_t, int32_t, int, int filled, int n) override {
    if (filled != 1) return;
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < n; ++i) v.emplace_back(p[2 * i], p[2 * i + 1]);
    pieces.push_back(v);
  }
  void DxfBlockSolid(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t, int) override {
    pieces.push_back({{a, b}, {c, d}, {e, f}});
  }
  void DxfBlockFilledQuad(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                          int32_t, int) override {
    pieces.push_back({{a, b}, {c, d}, {e, f}, {g, h}});
  }
};

bool Inside(const std::vector<std::pair<int, int>>& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const double xi = poly[i].first, yi = poly[i].second, xj = poly[j].first, yj = poly[j].second;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

double NearestEdge(const std::vector<std::pair<int, int>>& poly, double x, double y) {
  double best = 1e18;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const double ax = poly[j].first, ay = poly[j].second, dx = poly[i].first - ax, dy = poly[i].second - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return best;
}

class CustomPartsTest : public parttest::PartsTest {
 protected:
  // Part 7201: records 1..3; 7202: none; 7203: records 4..6.
  void SetUp() override {
    PartsTest::SetUp();
    UserPartTables& u = UserParts;
    u.UserPartRecords.assign(20, CustomPartRecord{});
    u.UserPartRecords[1].w = {2, -60, 0, 120, 0, 0, 0, 0, 0, 255};           // line, RGB red
    u.UserPartRecords[2].w = {110, 0, 0, 20, 0, 0, 0, 0xFF0000, 2, 255};    // filled circle, red outline
    u.UserPartRecords[3].w = {50, -10, -20, 20, 40, 0, 'A', 0, 92, 0};      // a character
    u.UserPartRecords[4].w = {28, 1, 2, 3, 4, 5, 6, 7, 8, 0};               // no shape
    u.UserPartRecords[5].w = {200, 1, 2, 3, 4, 5, 6, 7, 8, 0};              // no shape
    u.UserPartRecords[6].w = {3, -10, -10, 20, 20, 0, 0, 0, 0, 100000255};  // rectangle, explicit red
    u.UserPartIndex[1] = 3;
    u.UserPartIndex[2] = 3;
    u.UserPartIndex[3] = 6;
    u.UserPartNames[1] = "P1";
    u.UserPartNames[2] = "empty";
    u.UserPartNames[3] = "P3";
  }
};

TEST_F(CustomPartsTest, RecordsAreDrawnInOrderThroughThePrimitives) {
  Explode(1200, 1200);
  DrawPart(7201, OutputTarget::Explode);
  EXPECT_FALSE(Parts.UnknownPart);
  EXPECT_EQ(Parts.PartName, "P1");
  ASSERT_EQ(Elements(), 3);
  EXPECT_EQ(Element(1).Kind, 1);
  EXPECT_EQ(Element(2).Kind, 110);
  EXPECT_EQ(Element(2).Param3, 0xFF0000);  // its own fill
  EXPECT_EQ(Element(2).Color, 255);        // a red outline
  EXPECT_EQ(Element(2).WidthIndex, 2);
  EXPECT_EQ(Element(3).Kind, 50);
  EXPECT_EQ(Element(3).Param2, 'A');
}

TEST_F(CustomPartsTest, AnRgbColourWordDrawsOutlinesInTheMainLineAndOutlinedFillsInTheColour) {
  sheets::Doc(1).MainLineColor = 0x00FF00;
  DrawPart(7201, OutputTarget::Surface1);
  // The line record carries RGB red (255): drawn in the main line, as a
  // library part's line with that value is.
  const auto pens = CallsNamed(canvas.Log(), "Pen");
  ASSERT_FALSE(pens.empty());
  EXPECT_EQ(pens.front().substr(0, 12), "Pen 0x00FF00");
  canvas.Clear();
  DrawPartLine(0, 0, 1, 1, 255, OutputTarget::Surface1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Pen").front().substr(0, 12), "Pen 0x00FF00");
  // The filled circle with outline (kind 110) takes the same value as its
  // outline colour.
  bool redOutline = false;
  for (const std::string& p : pens) redOutline = redOutline || p.substr(0, 12) == "Pen 0x0000FF";
  EXPECT_TRUE(redOutline);
}

TEST_F(CustomPartsTest, EmptyPartsAndShapelessRecords) {
  DrawPart(7202, OutputTarget::Surface1);
  EXPECT_TRUE(canvas.Log().calls.empty());
  EXPECT_EQ(Parts.PartName, "empty");
  EXPECT_FALSE(Parts.UnknownPart);
  DrawPart(7203, OutputTarget::Surface1);  // kinds 28 and 200 are skipped, the rectangle drawn
  EXPECT_EQ(canvas.Log().Count("Rectangle"), 1u);
  EXPECT_EQ(Parts.PartName, "P3");
  DrawPart(8000, OutputTarget::Surface1);  // reads index entries 799 and 800
  EXPECT_TRUE(Parts.PartName.empty());
}

TEST_F(CustomPartsTest, IndexesOutsideTheStoreAreSkipped) {
  UserParts.UserPartIndex[4] = 2000000000;  // a damaged index
  UserParts.UserPartIndex[5] = -5;
  UserParts.UserPartNames[4] = "damaged";
  DrawPart(7204, OutputTarget::Surface1);  // records 7 .. 19 exist (zeros), the rest is skipped
  EXPECT_EQ(Parts.PartName, "damaged");
  DrawPart(7205, OutputTarget::Surface1);
  DrawPart(7206, OutputTarget::Surface1);
  UserParts.UserPartRecords.clear();
  DrawPart(7201, OutputTarget::Surface1);
  EXPECT_EQ(Parts.PartName, "P1");
}

TEST_F(CustomPartsTest, TheRegionGhostDrawsInTheMainLine) {
  block::BlockMode.BlockToolMode = 12;
  BlockTool.RegionGhostFlag = true;
  BlockTool.RegionDropFlag = false;
  DrawPart(7203, OutputTarget::Surface1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Pen").front().substr(0, 12), "Pen 0x0000FF");  // main line red
  sheets::Doc(1).MainLineColor = 0x00FF00;
  canvas.Clear();
  DrawPart(7203, OutputTarget::Surface1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Pen").front().substr(0, 12), "Pen 0x00FF00");
  // Characters are left out of the ghost on the sheets.
  canvas.Clear();
  DrawPart(7201, OutputTarget::Surface1);
  EXPECT_EQ(canvas.Log().Count("TextOut"), 0u);
  // Another tool: the record keeps its spec.
  block::BlockMode.BlockToolMode = 13;
  canvas.Clear();
  DrawPart(7203, OutputTarget::Surface1);
  EXPECT_EQ(CallsNamed(canvas.Log(), "Pen").front().substr(0, 12), "Pen 0x0000FF");
}

TEST_F(CustomPartsTest, OutlinedFillsAndShapes) {
  Explode();
  // The packed quadrilateral: outline 2,550,055, width 3, first point (30, 10).
  FillPartQuadEx(2550030, 550010, 3000040, 0, 0, 0, 0, 0, 0xABCDEF, OutputTarget::Explode);
  ASSERT_EQ(Elements(), 1);
  EXPECT_EQ(Element(1).Color, 2550055);
  EXPECT_EQ(Element(1).WidthIndex, 3);
  EXPECT_EQ(Element(1).X1, 600 + 300);
  EXPECT_EQ(Element(1).Y1, 600 + 100);
  EXPECT_EQ(Element(1).X2, 600 + 400);
  FillPartQuadEx(-2550030, 550010, 3000040, 0, 0, 0, 0, 0, 0, OutputTarget::Explode);
  EXPECT_EQ(Element(2).X1, 600 - 300);
  // A point figure keeps its size in sheet units.
  DrawPartPointFigure(0, 0, 1, 2, 5, 0, OutputTarget::Explode);
  EXPECT_EQ(Element(3).Kind, 5);
  EXPECT_EQ(Element(3).Param4, 50);
  // A triangle solid explodes as kind 43 with its fill flag and colour.
  DrawPartSolid(0, 0, 10, 0, 5, -10, 1, 0x00FF00, 0, 43, OutputTarget::Explode);
  EXPECT_EQ(Element(4).Kind, 43);
  EXPECT_EQ(Element(4).Param3, 1);
  EXPECT_EQ(Element(4).LineStyle, 0x00FF00);
  // A block arrow pointing down becomes a closed chain of 8 vertices.
  DrawPartBlockArrow(-20, -20, 20, 20, -5, 0, 10, 0x00FF00, 0, OutputTarget::Explode);
  EXPECT_EQ(Elements(), 4 + 8);
  EXPECT_EQ(Element(5).Kind, 113);
}

TEST_F(CustomPartsTest, AFilledCharacterLooksTheSameBeforeAndAfterTheExplosion) {
  // A character record with a filling style (hundreds digit set) in red:
  // the part hands it to the text renderer without a fill colour, as the
  // exploded character element carries none.
  SKIP_WITHOUT_IMAGE_CANVAS();
  UserParts.UserPartRecords[7].w = {50, -30, -40, 60, 80, 0, 'W', 100, 96, 0x0000FF};
  UserParts.UserPartIndex[4] = 7;
  parts::Hook.DrawTextElement = [](int d, int k, int x, int y, int w, int h, int st, int a, int fill, int f,
                                   int32_t c, int l, int ch) {
    freerender::DrawTextElement(d, k, x, y, w, h, st, a, fill, f, c, l, ch);
  };
  sheets::View(1).ZoomDivisor = 4;
  sheets::View(1).ClientWidth = sheets::View(1).ClientHeight = 400;
  gdi::ImageCanvas asPart(400, 400), asElements(400, 400);
  TargetCanvases.Sheet[1] = &asPart;
  DrawPart(7204, OutputTarget::Surface1);
  Explode();
  DrawPart(7204, OutputTarget::Explode);
  ASSERT_EQ(Elements(), 1);
  ASSERT_EQ(Element(1).Kind, 50);
  sheets::CurrentSurface() = 1;
  TargetCanvases.Sheet[1] = &asElements;
  freerender::DrawFreeElement(1, 1, 1, 1);
  int differing = 0, inked = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      differing += asPart.GetPixel(x, y) != asElements.GetPixel(x, y) ? 1 : 0;
      inked += asPart.GetPixel(x, y) != 0xFFFFFFu ? 1 : 0;
    }
  EXPECT_GT(inked, 100);
  EXPECT_EQ(differing, 0);
  parts::Hook.DrawTextElement = nullptr;
  TargetCanvases.Sheet[1] = &canvas;
}

TEST_F(CustomPartsTest, FilledStarPiecesCoverTheStarExactly) {
  // The star's outline as the sheet window draws it (figure 10, size 30 at
  // divisor 1: outer radius 300 about (600, 600)).
  sheets::View(1).ZoomDivisor = 1;
  DrawPartPointFigure(0, 0, 1, 10, 30, 0, OutputTarget::Surface1);
  const gdi::RecordedCall* outline = nullptr;
  for (const gdi::RecordedCall& c : canvas.Log().calls)
    if (c.name == "Polygon") outline = &c;
  ASSERT_NE(outline, nullptr);
  std::vector<std::pair<int, int>> star;
  for (size_t i = 0; i + 1 < outline->args.size(); i += 2) star.emplace_back(outline->args[i], outline->args[i + 1]);
  ASSERT_EQ(star.size(), 10u);
  for (const OutputTarget t : {OutputTarget::Pdf, OutputTarget::Dxf}) {
    PieceWriter pieces;
    DxfWriter = &pieces;
    PdfWriter = &pieces;
    sheets::CurrentSurface() = ToInt(t);
    DrawPartPointFigure(0, 0, 1, 10, 30, 0, t);
    ASSERT_FALSE(pieces.pieces.empty());
    // Sample points: each lies in a piece exactly when it lies in the star
    // (the notches between the points stay open); the pieces' edges may
    // differ from the star's by the rounding of its inner points.
    int wrong = 0;
    for (double y = 290.5; y < 910; y += 7)
      for (double x = 290.5; x < 910; x += 7) {
        bool inPiece = false;
        for (const auto& p : pieces.pieces) inPiece = inPiece || Inside(p, x, y);
        if (inPiece != Inside(star, x, y) && NearestEdge(star, x, y) > 1.5) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << (t == OutputTarget::Pdf ? "PDF" : "DXF");
    DxfWriter = &writer;
    PdfWriter = &writer;
  }
}

TEST_F(CustomPartsTest, CuboidAndTurnedShapes) {
  sheets::CurrentSurface() = 9;
  DrawPartCuboid(-50, -40, 50, 40, -20, 0, OutputTarget::Dxf);
  // Three four-point polylines: nine DXF lines.
  ASSERT_EQ(writer.calls.size(), 9u);
  EXPECT_EQ(writer.calls[0], "DxfBlockLine 100,400,900,400,255,0");   // front top edge -50..30
  EXPECT_EQ(writer.calls[5], "DxfBlockLine 300,200,1100,200,255,0");  // top edge (-30,-40)..(50,-40)
  writer.calls.clear();
  DrawPartRotatedCuboid(-50, -40, 50, 40, -20, 0, 0, OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.size(), 9u);
  writer.calls.clear();
  DrawPartRotatedEllipse(-40, -20, 40, 20, 0, 0, OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.size(), 36u);
  EXPECT_EQ(writer.calls[0], "DxfBlockLine 1000,600,990,570,255,0");
  writer.calls.clear();
  DrawPartRotatedArc(-40, -20, 40, 20, 0, 90, 0, 0, OutputTarget::Dxf);
  ASSERT_EQ(writer.calls.size(), 9u);
  EXPECT_EQ(writer.calls.back().substr(0, 25), "DxfBlockLine 640,400,600,");
  writer.calls.clear();
  DrawPartRotatedArc(-40, -20, 40, 20, 350, 10, 0, 0, OutputTarget::Dxf);
  EXPECT_EQ(writer.calls.size(), 2u);
  writer.calls.clear();
  DrawPartSolid(-20, -20, 20, 20, 0, -10, 0, 0, 0, 46, OutputTarget::Dxf);  // a hexagon: no entity
  EXPECT_TRUE(writer.calls.empty());
}

}  // namespace
