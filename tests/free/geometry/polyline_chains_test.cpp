// Polyline chains with rounded corners, on a sheet window and turned about
// a centre on every device.
#include "model/element_store.h"
#include "free/dims/dimension_painter.h"
#include "free/geometry/polyline_chains.h"
#include "free/render/render_state.h"
#include "drawing_fixture.h"
#include "model/surface_state.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using namespace freegeom;
using Steps = std::vector<std::string>;

class PolylineChains : public DrawingTargets {
 protected:
  void SetUp() override {
    DrawingTargets::SetUp();
    freedata::AllocateStore(100000);
    for (int s = 1; s <= 4; ++s) {
      sheets::View(s) = sheets::SheetView{};
      sheets::View(s).ZoomDivisor = 10;
    }
  }
  void TearDown() override {
    for (int s = 1; s <= 4; ++s) sheets::View(s) = sheets::SheetView{};
    MetafileChain = MetafileChainPlacement{};
    freedata::FreeStore();
    DrawingTargets::TearDown();
  }
  // Appends a chain of `kind` through the points (sheet units) with corner
  // radius r; returns the index of its first vertex.
  static int Chain(uint8_t kind, std::initializer_list<std::pair<int, int>> pts, int r, int lineStyle = 0) {
    freedata::Store& st = freedata::FreeDataStore;
    const int first = st.ElementCount[1];
    int k = 1;
    for (auto [x, y] : pts) {
      freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
      e = freedata::BlankElement();
      e.Kind = kind;
      e.X1 = x;
      e.Y1 = y;
      e.Param1 = k++;
      e.Param2 = static_cast<int>(pts.size());
    }
    st.At(1, first).Param3 = r;
    st.At(1, first).LineStyle = lineStyle;
    return first;
  }
  gdi::RecordingCanvas& S1() { return *sheet[1]; }
};

TEST_F(PolylineChains, AnOpenLTurnsOnAQuarterCircle) {
  const int j = Chain(6, {{0, 0}, {1000, 0}, {1000, 1000}}, 100);
  DrawPolylineChain(1, j);
  const Steps p = Trace(S1());
  ASSERT_EQ(p.size(), 1u + 1u + 19u + 1u);
  EXPECT_EQ(p[0], "M 0,0");
  EXPECT_EQ(p[1], "L 90,0");    // 10 pixels before the corner
  EXPECT_EQ(p[2], "L 90,0");    // the corner's first point, at 90 degrees about (90, 10)
  EXPECT_EQ(p[11], "L 97,3");   // 45 degrees
  EXPECT_EQ(p[20], "L 100,10");
  EXPECT_EQ(p[21], "L 100,100");
  // Only the first vertex draws the chain.
  S1().Clear();
  DrawPolylineChain(1, j + 1);
  EXPECT_EQ(Drawn(S1()), 0u);
}

TEST_F(PolylineChains, AClosedRectangleStartsAfterItsFirstCornerAndEndsRoundingIt) {
  const int j = Chain(6, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}}, 100);
  DrawPolylineChain(1, j);
  const Steps p = Trace(S1());
  EXPECT_EQ(p.front(), "M 10,0");
  EXPECT_EQ(Lines(S1()), 4u + 4 * 19u);
  EXPECT_EQ(p.back(), "L 10,0");
  EXPECT_EQ(p[p.size() - 20], "L 0,10");  // the last straight piece ends r before the first vertex
}

TEST_F(PolylineChains, StraightJointsStaySharpAndDashedChainsDrawInPieces) {
  const int straight = Chain(6, {{0, 0}, {500, 0}, {1000, 0}}, 100);
  DrawPolylineChain(1, straight);
  EXPECT_EQ(Trace(S1()), (Steps{"M 0,0", "L 50,0", "L 100,0"}));
  // Kinds 157 and 170 are solid whatever their line style: one line a
  // segment and 19 corner points. A dashed kind 6 goes in pieces.
  freedata::FreeDataStore.ReceivingSurface = 1;
  for (auto [kind, solid] : {std::pair<uint8_t, bool>{157, true}, {170, true}, {6, false}}) {
    S1().Clear();
    const int j = Chain(kind, {{0, 0}, {3000, 0}, {3000, 3000}}, 100, 21);
    freerender::Render.CurrentDrawElement = j;
    DrawPolylineChain(1, j);
    if (solid) {
      EXPECT_EQ(Lines(S1()), 21u) << int(kind);
    }
    else EXPECT_GT(Lines(S1()), 21u) << int(kind);
  }
  // Dashed, a straight joint keeps the segment's start: the second segment
  // runs on from the chain's start, its dashes continuing through the joint.
  S1().Clear();
  const int dashed = Chain(6, {{0, 0}, {500, 0}, {1000, 0}}, 100, 1);
  freerender::Render.CurrentDrawElement = dashed;
  DrawPolylineChain(1, dashed);
  const Steps p = Trace(S1());
  EXPECT_NE(std::find(p.begin(), p.end(), "L 60,0"), p.end());
  EXPECT_NE(std::find(p.begin(), p.end(), "M 72,0"), p.end());
  freerender::Render = freerender::RenderState{};
}

TEST_F(PolylineChains, VertexCountsAreHeldToTheStoredElements) {
  const int j = Chain(6, {{0, 0}, {1000, 0}, {1000, 1000}}, 0);
  freedata::FreeDataStore.At(1, j).Param2 = 1000000;  // more vertices than the slot holds
  DrawPolylineChain(1, j);
  const Steps p = Trace(S1());
  EXPECT_EQ(p.back(), "L 100,100");
  S1().Clear();
  freedata::FreeDataStore.At(1, j).Param2 = -5;
  DrawPolylineChain(1, j);
  DrawRotatedPolylineChain(ChainDevice::Surface1, 1, j, 30, 0, 0);
  EXPECT_EQ(Drawn(S1()), 0u);
}

TEST_F(PolylineChains, TheTurnedChainOnEveryDevice) {
  const int j = Chain(6, {{1000, 0}, {2000, 0}, {2000, 1000}}, 100);
  // Angle 0 on a sheet window: the outline of the plain chain.
  DrawPolylineChain(1, j);
  const Steps plain = Trace(S1());
  S1().Clear();
  DrawRotatedPolylineChain(ChainDevice::Surface1, 1, j, 0, 1500, 500);
  EXPECT_EQ(Trace(S1()), plain);
  // After a zoom at a point the view origin is no multiple of a block: the
  // chain follows the origin, like every other element.
  S1().Clear();
  sheets::View(1).OriginX = 700;
  sheets::View(1).ScrollColumn = 0;
  DrawRotatedPolylineChain(ChainDevice::Surface1, 1, j, 0, 1500, 500);
  EXPECT_EQ(Trace(S1()).front(), "M 30,0");
  // A quarter turn about the middle of the first segment.
  sheets::View(1).OriginX = 0;
  S1().Clear();
  DrawRotatedPolylineChain(ChainDevice::Surface1, 1, j, 90, 1500, 0);
  EXPECT_EQ(Trace(S1()).front(), "M 150,50");
  EXPECT_EQ(Trace(S1()).back(), "L 250,-50");
  // The metafile places every point from the selection box's corner at its percentage.
  MetafileChain = {900, -100, 50};
  DrawRotatedPolylineChain(ChainDevice::Metafile, 1, j, 0, 1500, 500);
  EXPECT_EQ(Trace(metafile).front(), "M 50,50");
  EXPECT_EQ(Trace(metafile).back(), "L 550,550");
  // The printer maps from the print range with the print ratio and the printer factor.
  parts::PrintMapping = parts::PrintMappingState{};
  parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 20000;
  DrawRotatedPolylineChain(ChainDevice::Printer, 1, j, 0, 1500, 500);
  EXPECT_EQ(Trace(printer).front(), "M 2000,0");
  EXPECT_EQ(Trace(printer)[1], "L 3800,0");  // the radius follows the printer scale
  parts::PrintMapping = parts::PrintMappingState{};
  // Device codes outside the chain's set draw nothing.
  DrawRotatedPolylineChain(static_cast<ChainDevice>(5), 1, j, 0, 1500, 500);
  EXPECT_EQ(Drawn(preview), 0u);
}

// The arrowheads of a rounded chain are the dimension painter's: the
// device, the end segment's two points in device units, the end selector,
// the shape word, the length and angle of the second vertex, and whether
// the heads are filled. The chain's drawing must hold what the painter
// draws for exactly those heads, and nothing more than the chain without
// heads draws.
struct Head {
  std::array<int, 9> args;  // device, x1, y1, x2, y2, ends, shape, length, angle
  int filled;
};

std::vector<gdi::RecordedCall> DrawingCalls(const gdi::RecordingCanvas& c) {
  std::vector<gdi::RecordedCall> out;
  for (const gdi::RecordedCall& call : c.Log().calls)
    if (call.name != "Pen" && call.name != "Brush" && call.name != "BrushOrg" && call.name != "FillMode" &&
        call.name != "Bk" && call.name != "Font" && call.name != "TextColor" && call.name != "CharExtra")
      out.push_back(call);
  return out;
}

// What the painter draws for one head, on a canvas of its own.
std::vector<gdi::RecordedCall> PainterDraws(const Head& h) {
  gdi::RecordingCanvas own(4000, 3000);
  gdi::Canvas*& target = h.args[0] == 6 ? parts::TargetCanvases.Printer : parts::TargetCanvases.Sheet[1];
  gdi::Canvas* kept = target;
  const int filled = freerender::Render.FilledArrowFlag;
  target = &own;
  freerender::Render.FilledArrowFlag = h.filled;
  const auto& a = h.args;
  freedims::PaintDimension(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], 1, 0, 0, 0, 0);
  target = kept;
  freerender::Render.FilledArrowFlag = filled;
  return DrawingCalls(own);
}

// The chain's drawing is the drawing without heads with the heads' drawings
// in it, one after another, in order.
::testing::AssertionResult DrawsHeads(const std::vector<gdi::RecordedCall>& drawn,
                                      const std::vector<gdi::RecordedCall>& without, const std::vector<Head>& heads) {
  size_t extra = 0, at = 0;
  for (const Head& h : heads) {
    const std::vector<gdi::RecordedCall> piece = PainterDraws(h);
    if (piece.empty()) return ::testing::AssertionFailure() << "the painter draws nothing for a head";
    extra += piece.size();
    const auto found = std::search(drawn.begin() + static_cast<std::ptrdiff_t>(at), drawn.end(), piece.begin(), piece.end());
    if (found == drawn.end()) return ::testing::AssertionFailure() << "a head of ends " << h.args[5] << " is not drawn";
    at = static_cast<size_t>(found - drawn.begin()) + piece.size();
  }
  if (drawn.size() != without.size() + extra)
    return ::testing::AssertionFailure() << drawn.size() << " calls, " << without.size() + extra << " expected";
  return ::testing::AssertionSuccess();
}

TEST_F(PolylineChains, ArrowheadsAreTheDimensionPaintersAtTheChainsEnds) {
  const int j = Chain(6, {{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}}, 100);
  freedata::FreeDataElement& first = freedata::FreeDataStore.At(1, j);
  freedata::FreeDataElement& second = freedata::FreeDataStore.At(1, j + 1);
  first.Y2 = 52;     // shape word
  second.X2 = 300;   // head length, sheet units
  second.Y2 = 20;    // head angle
  second.LineStyle = 100000000;  // filled heads
  auto drawnOn = [&](gdi::RecordingCanvas& c, const std::function<void()>& draw) {
    c.Clear();
    draw();
    return DrawingCalls(c);
  };
  auto plain = [&] { DrawPolylineChain(1, j); };
  auto turned = [&] { DrawRotatedPolylineChain(ChainDevice::Surface1, 1, j, 0, 1000, 500); };
  first.X2 = 0;
  const std::vector<gdi::RecordedCall> withoutPlain = drawnOn(*sheet[1], plain), withoutTurned = drawnOn(*sheet[1], turned);
  const Head start{{1, 0, 0, 100, 0, 1, 52, 300, 20}, 1}, end{{1, 100, 100, 200, 100, 2, 52, 300, 20}, 1},
      tail{{1, 100, 100, 200, 100, 4, 52, 0, 20}, 1};
  const std::pair<int, std::vector<Head>> table[] = {
      {0, {}}, {1, {start}}, {2, {end}}, {3, {start, end}}, {4, {start, tail}}, {5, {}}};
  for (const auto& [kind, want] : table) {
    first.X2 = kind;
    EXPECT_TRUE(DrawsHeads(drawnOn(*sheet[1], plain), withoutPlain, want)) << "arrow kind " << kind;
    EXPECT_TRUE(DrawsHeads(drawnOn(*sheet[1], turned), withoutTurned, want)) << "turned chain, arrow kind " << kind;
  }
  // Open heads when the second vertex says so; none on the metafile.
  first.X2 = 1;
  second.LineStyle = 0;
  EXPECT_TRUE(DrawsHeads(drawnOn(*sheet[1], plain), withoutPlain, {{start.args, 0}}));
  auto onMetafile = [&] { DrawRotatedPolylineChain(ChainDevice::Metafile, 1, j, 0, 1000, 500); };
  const std::vector<gdi::RecordedCall> metafileWith = drawnOn(metafile, onMetafile);
  first.X2 = 0;
  EXPECT_EQ(metafileWith, drawnOn(metafile, onMetafile)) << "no heads on the metafile";
  // The printer gets its own device and the head length in printer units.
  parts::PrintMapping = parts::PrintMappingState{};
  parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 20000;
  auto onPrinter = [&] { DrawRotatedPolylineChain(ChainDevice::Printer, 1, j, 0, 1000, 500); };
  const std::vector<gdi::RecordedCall> printerWithout = drawnOn(printer, onPrinter);
  first.X2 = 1;
  const std::vector<gdi::RecordedCall> printerWith = drawnOn(printer, onPrinter);
  ASSERT_GT(printerWith.size(), printerWithout.size()) << "the printer draws the head";
  parts::PrintMapping = parts::PrintMappingState{};
}

}  // namespace
