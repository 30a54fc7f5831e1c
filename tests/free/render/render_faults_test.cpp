// Damaged or extreme elements the renderer must survive and draw soundly:
// long chains beside a figure being entered, negative corner sizes, flat
// and empty rotated arcs, coordinates at the ends of 32 bits at zoom
// divisor 1, table numbers out of range, images that cannot be read, and
// the arrowhead fill that one element must not hand on to the next.
#include "model/spline.h"
#include "free/paint/bitmap_resample.h"
#include "free/render/device_scale.h"
#include "free/render/element_render.h"
#include "free/render/handle_marks.h"
#include "free/render/image_cutout.h"
#include "free/render/image_tiles.h"
#include "free/render/render_hooks.h"
#include "free/render/walls.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "parts/part_state.h"
#include "support/test_env.h"

#include "render_fixture.h"

#include <climits>

namespace {

using freerender::DrawFreeElement;
using freerender::DrawFreeElements;

constexpr gdi::ColorRef kWhite = 0xFFFFFF, kBlack = 0;

class RenderFaults : public rendertest::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    block::BlockMode.FullRepaintFlag = 1;
    parts::PrintMapping = parts::PrintMappingState{};
  }
  void TearDown() override {
    parts::PrintMapping = parts::PrintMappingState{};
    freerender::ClearImageCache();
    KindTest::TearDown();
  }
  // An image file in a scratch work folder, named as image slot `slot` of
  // surface 1 (in use or not); its path.
  std::string SaveImage(const char* folder, const char* file, const QImage& img, int slot, bool used = true) {
    const QString root = testenv::ScratchDir(folder);
    app::App.AppDataFolder = root;
    EXPECT_TRUE(img.save(root + "/" + file));
    const std::string path = (root + "/" + file).toStdString();
    sheets::Doc(1).ImageName[slot] = path;
    sheets::Doc(1).ImageUsed[slot] = used ? 1 : 0;
    return path;
  }
  // A closed region (elements 1-3) over the window box l, t, r, b at this
  // zoom, filled with the image pattern of image slot `slot`.
  void ImagePatternRegion(int zoom, int slot, int l, int t, int r, int b) {
    freedata::FreeDataElement& h = Put(1, 180);
    h.X1 = l * zoom, h.Y1 = t * zoom, h.X2 = l * zoom, h.Y2 = t * zoom;
    h.Param1 = r * zoom, h.Param2 = b * zoom, h.Param3 = (l + r) / 2 * zoom, h.Param4 = (t + b) / 2 * zoom;
    h.LineStyle = 1;
    freedata::FreeDataElement& run = Put(2, 181);
    run.X1 = r * zoom, run.Y1 = t * zoom, run.X2 = r * zoom, run.Y2 = b * zoom;
    run.Param1 = l * zoom, run.Param2 = b * zoom;
    run.LineStyle = 25, run.Color = slot;
    Put(3, 182);
  }
  // A chain of n vertices in sheet units from point(k), k = 1..n.
  template <class F>
  void Chain(int i, int kind, int n, F point) {
    for (int k = 1; k <= n; ++k) {
      freedata::FreeDataElement& e = Put(i + k - 1, static_cast<uint8_t>(kind));
      const auto [x, y] = point(k);
      e.X1 = x, e.Y1 = y, e.Param1 = k, e.Param2 = n;
    }
  }
  gdi::ColorRef Px(int x, int y) const { return image->GetPixel(x, y); }
  // A file name of a document image that is in use but cannot be read.
  void MissingImage(int slot) {
    const QString root = testenv::ScratchDir("render_faults_images");
    app::App.AppDataFolder = root;
    sheets::Doc(1).ImageName[slot] = (root + "/gone.bmp").toStdString();
    sheets::Doc(1).ImageUsed[slot] = 1;
  }
};

TEST_F(RenderFaults, LongChainsKeepTheKnotsOfAFigureBeingEntered) {
  // The knot arrays hold the points of a figure being entered: no chain
  // kind leaves them changed, and none writes past them, however long.
  struct Case {
    int kind, n;
  } cases[] = {{7, 600}, {8, 600}, {9, 600}, {12, 601}, {158, 600}, {159, 600}, {171, 601}, {8, 2}, {158, 3}};
  for (const Case& c : cases) {
    freedata::SplineState& sp = freedata::Spline;
    sp = freedata::SplineState{};
    for (int i = 0; i <= freedata::kSplineKnotCapacity; ++i) {
      sp.KnotX[static_cast<size_t>(i)] = 7 * i + 1;
      sp.KnotY[static_cast<size_t>(i)] = -3 * i - 1;
      sp.KnotSaveX[static_cast<size_t>(i)] = 11 * i;
      sp.KnotSaveY[static_cast<size_t>(i)] = 13 * i;
    }
    sp.SaveCount = 42;
    const freedata::SplineState before = sp;
    UseImage();
    Chain(1, c.kind, c.n, [](int k) { return std::pair{1000 + (k % 30) * 100, 1000 + (k / 30) * 120}; });
    DrawFreeElement(1, 1, 1, 1);
    EXPECT_EQ(sp.KnotX, before.KnotX) << c.kind;
    EXPECT_EQ(sp.KnotY, before.KnotY) << c.kind;
    EXPECT_EQ(sp.KnotSaveX, before.KnotSaveX) << c.kind;
    EXPECT_EQ(sp.KnotSaveY, before.KnotSaveY) << c.kind;
    EXPECT_EQ(sp.SaveCount, 42) << c.kind;
    if (c.kind < 100) {
      EXPECT_GT(Count(kBlack), 0) << c.kind << " draws its curve";
    }
  }
}

TEST_F(RenderFaults, AChainDrawsOnlyItsOwnVertices) {
  // Word 5 says 5000, three vertices follow, then a rectangle: no segment
  // runs from the third vertex to the rectangle's corner, whether the chain
  // is drawn alone or in the pass over the sheet (with its culling box).
  for (const int kind : {6, 7, 8, 9, 12, 113}) {
    for (const bool pass : {false, true}) {
      UseImage();
      Chain(1, kind, 3, [](int k) { return std::pair{k == 1 ? 500 : 1500, k == 3 ? 1500 : 500}; });
      for (int i = 1; i <= 3; ++i) freedata::FreeDataStore.At(1, i).Param2 = 5000;
      Shape(4, 3, 300, 250, 380, 290);
      if (pass)
        DrawFreeElements(1);
      else
        DrawFreeElement(1, 1, 1, 1);
      // Halfway from (150, 150) to (300, 250), and well inside the chain's own bend.
      EXPECT_NE(Px(225, 200), kBlack) << kind << (pass ? " pass" : " alone");
      EXPECT_EQ(Count(kBlack, 200, 160, 299, 249), 0) << kind << (pass ? " pass" : " alone");
      if (kind == 6 || kind == 7) {
        EXPECT_GT(Count(kBlack, 50, 45, 150, 55), 0) << kind << " draws its own segment";
      }
    }
  }
}

TEST_F(RenderFaults, NegativeCornerSizesDoNotStallTheCornerTicks) {
  // Corner ellipses of -2 pixels give a corner radius of -1, whose tick
  // step would be negative: the drawing still finishes, with its ticks.
  for (int kind : {4, 104})
    for (int ticks : {5, 95, 195}) {
      UseImage();
      freedata::FreeDataElement& e = Shape(1, kind, 100, 100, 200, 180);
      e.Param1 = -20, e.Param2 = -20, e.Param4 = ticks;
      if (kind == 104) e.Param3 = 0x00FF00;
      DrawFreeElement(1, 1, 1, 1);
      EXPECT_GT(Count(kBlack), 0) << kind << " " << ticks;
    }
}

TEST_F(RenderFaults, RotatedArcMarksSitOnTheDrawnArc) {
  // Start, end and middle marks of a selected rotated arc are points of the
  // arc it draws, also for boxes of no height or width, where the ellipse
  // formula meets 0 / 0.
  struct Case {
    int x1, y1, x2, y2, start, end, turn;
  } cases[] = {
      {100, 100, 200, 160, 0, 90, 0},  {100, 100, 200, 160, 30, 200, 0}, {150, 150, 150, 150, 0, 45, 0},
      {100, 150, 110, 152, 0, 180, 0}, {150, 100, 150, 160, 0, 45, 0},   {100, 150, 101, 151, 10, 300, 0},
      {140, 150, 160, 150, 20, 120, 0},
  };
  for (const Case& c : cases) {
    recording->Clear();
    parts::TargetCanvases.Sheet[1] = recording.get();
    freedata::FreeDataElement& e = Shape(1, 29, c.x1, c.y1, c.x2, c.y2);
    e.Param1 = c.start, e.Param2 = c.end, e.Param5 = c.turn;
    e.State = 1;
    DrawFreeElement(1, 1, 10, 1);
    const std::vector<std::string> arc = Strokes();
    ASSERT_EQ(arc.size(), static_cast<size_t>(c.end - c.start + 1)) << c.x1 << "," << c.y1;
    std::vector<std::string> marks;
    for (const gdi::RecordedCall& call : recording->Log().calls)
      if (call.name == "Rectangle")
        marks.push_back(std::to_string(call.args[0] + 3) + "," + std::to_string(call.args[1] + 3));
    ASSERT_GE(marks.size(), 3u);
    const auto at = [&](size_t k) { return arc[k].substr(2); };
    const std::string where = std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" + std::to_string(c.x2) + "," +
                              std::to_string(c.y2);
    EXPECT_EQ(marks[0], at(0)) << where << " start";
    EXPECT_EQ(marks[1], at(arc.size() - 1)) << where << " end";
    EXPECT_EQ(marks[2], at(static_cast<size_t>((c.start + c.end) / 2 - c.start))) << where << " middle";
  }
}

TEST_F(RenderFaults, CoordinatesAtTheEndsOf32BitsAtZoomDivisorOne) {
  // Zoom divisor 1 makes window pixels about sheet units: sums and
  // differences of two points, and the outer points of decorations, need
  // more than 32 bits on their way to the canvas. The calls are recorded:
  // what a canvas makes of a figure 4e9 pixels wide is not tested here.
  parts::TargetCanvases.Sheet[1] = recording.get();
  rendertest::SetView(1, 1);
  const int lo = INT_MIN + 10, hi = INT_MAX - 10;
  freedata::FreeDataElement& wall = Put(1, 2);
  wall.X1 = lo, wall.Y1 = 150, wall.X2 = hi, wall.Y2 = 150, wall.Param1 = 1, wall.Param2 = 40;
  freedata::FreeDataElement& wall2 = Put(2, 2);
  wall2.X1 = 200, wall2.Y1 = lo, wall2.X2 = 200, wall2.Y2 = hi, wall2.Param1 = 2, wall2.Param2 = 40;
  freedata::FreeDataElement& circle = Put(3, 10);  // toothed outline 50% high
  circle.X1 = lo, circle.Y1 = lo, circle.X2 = hi, circle.Y2 = hi, circle.Param1 = 1 + 10 * 100 + 50 * 100000;
  freedata::FreeDataElement& scallops = Put(4, 10);
  scallops = circle;
  scallops.Param1 = 6 + 10 * 100 + 50 * 100000;
  const std::pair<int, int> far[] = {{lo, lo}, {hi, hi}, {lo, hi}, {hi, lo}};
  auto corner = [&](int k) { return far[(k - 1) % 4]; };
  Chain(5, 9, 4, corner);     // cloud line
  Chain(9, 8, 4, corner);     // spline
  Chain(13, 12, 4, corner);   // Bezier curve
  Chain(21, 7, 4, corner);    // polyline of arc segments
  for (int i = 21; i <= 23; ++i) {
    freedata::FreeDataStore.At(1, i).X2 = 400;
    freedata::FreeDataStore.At(1, i).Y2 = 123456789;
  }
  freedata::FreeDataElement& line = Put(25, 1);
  line.X1 = 10, line.Y1 = 250, line.X2 = 390, line.Y2 = 250;
  DrawFreeElements(1);
  const std::vector<std::string> strokes = Strokes();
  ASSERT_GE(strokes.size(), 2u);
  EXPECT_EQ(strokes[strokes.size() - 2], "M 10,250") << "the pass goes on to the next element";
  EXPECT_EQ(strokes.back(), "L 391,250") << "an axis line covers its end point";
  // The printer and preview mappings hold their products in 64 bits and
  // narrow the result.
  parts::PrintMapping.PrinterFactorX = 2000000000;
  parts::PrintMapping.PreviewFactorY = 2000000000;
  EXPECT_EQ(freerender::WorldToPrinterX(1, hi), INT_MAX);
  EXPECT_EQ(freerender::WorldToPrinterX(1, lo), INT_MIN);
  EXPECT_EQ(freerender::WorldToPreviewY(1, hi), INT_MAX);
  parts::PrintMapping.PrinterFactorX = 10000;
  EXPECT_EQ(freerender::WorldToPrinterY(1, hi), hi);
}

// The walls' crossing test takes differences of points from both ends of
// the 32-bit range: they are formed in 64 bits.
TEST(RenderFaultsWalls, CrossingTestsAcrossTheWhole32BitRange) {
  const int lo = INT_MIN + 10, hi = INT_MAX - 10;
  const struct {
    int lx1, ly1, lx2, ly2;
    bool meets;
  } cases[] = {
      {lo, lo, hi, hi, true},             // through the box's corner region, slanted
      {lo, lo + 40, hi - 40, hi, false},  // the same slope 40 above: past the box
      {lo, 5, hi, 5, true},               // across, level
      {5, lo, 5, hi, true},               // across, upright
      {10 - hi, hi, hi, 10 - hi, true},   // the other diagonal, through the middle
  };
  for (const auto& c : cases)
    EXPECT_EQ(freerender::SegmentCrossesBox(0, 0, 10, 10, c.lx1, c.ly1, c.lx2, c.ly2) == 1, c.meets)
        << c.lx1 << "," << c.ly1 << " -> " << c.lx2 << "," << c.ly2;
}

TEST_F(RenderFaults, NumbersFromTheFileAreRangeTestedBeforeEveryTableLookup) {
  QImage red(10, 10, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  const std::string redName = SaveImage("render_faults_tables", "red.bmp", red, 5, false);  // named, not in use
  int oleCalls = 0;
  freerender::Hook.PlaceOleContainer = [&](int, int, int, int, int, int, bool) { ++oleCalls; };
  struct Case {
    int kind, slot;
  } cases[] = {{99, -1}, {99, 100}, {99, 5}, {99, 1 << 30}, {59, 10}, {59, -1}, {59, 99}, {85, 0}, {85, 6}, {85, -1}};
  for (const Case& c : cases) {
    UseImage();
    freedata::FreeDataElement& e = Shape(1, c.kind, 100, 100, 200, 200);
    e.Param4 = c.slot;
    e.Param3 = 100;
    DrawFreeElement(1, 1, 1, 1);
    EXPECT_EQ(Px(150, 150), kWhite) << c.kind << " slot " << c.slot;
  }
  EXPECT_EQ(oleCalls, 0);
  // Cut-out images and image patterns of closed regions take their numbers
  // from the element too.
  for (int n : {-1, 100, 101, 5, 1 << 30}) {
    UseImage();
    freedata::FreeDataElement& r = Shape(1, 3, 100, 100, 200, 200);
    r.Param3 = 16, r.Param4 = n, r.LineStyle = 100000000, r.Param5 = 100000000;
    DrawFreeElement(1, 1, 1, 1);
    EXPECT_EQ(Px(150, 150), kWhite) << "cut-out " << n;
    UseImage();
    freedata::FreeDataElement& h = Shape(1, 180, 100, 100, 100, 100);
    h.Param1 = 2000, h.Param2 = 2000, h.Param3 = 1500, h.Param4 = 1500, h.LineStyle = 0x00FF00;
    freedata::FreeDataElement& run = Put(2, 181);
    run.X1 = 2000, run.Y1 = 1000, run.X2 = 2000, run.Y2 = 2000, run.Param1 = 1000, run.Param2 = 2000;
    run.LineStyle = 25, run.Color = n;
    Put(3, 182);
    DrawFreeElement(1, 1, 1, 1);
    EXPECT_EQ(Px(150, 150), kWhite) << "image pattern " << n;
  }
  // A rotated chain turns about the group its chain text names, when the
  // text ends in a group number.
  for (const char* text : {"abc", "1x2", "000", "999", "", "12"}) {
    freedata::GroupTable.At(7, 1) = freedata::TPdata{};
    freedata::GroupTable.At(7, 1).Chain = text;
    for (int kind : {6, 109, 170}) {
      UseImage();
      Chain(1, kind, 3, [](int k) { return std::pair{1000 + 500 * k, 1000 + 300 * (k % 2)}; });
      freedata::FreeDataElement& v1 = freedata::FreeDataStore.At(1, 1);
      v1.Param3 = 100, v1.Param4 = kind == 170 ? 100 : 0, v1.Param5 = 30;
      for (int i = 1; i <= 3; ++i) {
        freedata::FreeDataStore.At(1, i).State = 1;
        freedata::FreeDataStore.At(1, i).GroupNo = 7;
      }
      EXPECT_NO_THROW(DrawFreeElement(1, 1, 1, 1)) << kind << " '" << text << "'";
    }
  }
}

TEST_F(RenderFaults, AFailedImageLeavesNoClipAndNoPathBehind) {
  // Whatever clip the window had and whatever path the element began, a
  // cut-out whose image cannot be had leaves the window unclipped with no
  // path, and the next element is drawn whole.
  MissingImage(3);
  struct Case {
    int kind, w6;
  } cases[] = {{3, 16}, {3, 17}, {4, 16}, {10, 16}, {10, 17}, {7, 16}, {7, 17}, {8, 16}, {9, 17}};
  for (const Case& c : cases)
    for (int slot : {3, 4}) {  // unreadable file; slot not in use
      UseImage();
      if (c.kind == 7 || c.kind == 8 || c.kind == 9) {
        Chain(1, c.kind, 3, [](int k) { return std::pair{1000 + 500 * k, 1000 + 700 * (k % 2)}; });
      } else {
        Shape(1, c.kind, 100, 100, 200, 180);
      }
      freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
      e.Param3 = c.w6, e.Param4 = slot, e.LineStyle = 100000000, e.Param5 = 100000000;
      freedata::FreeDataElement& line = Put(4, 1);
      line.X1 = 100, line.Y1 = 2800, line.X2 = 3900, line.Y2 = 2800;
      image->SelectClipRgn(gdi::Region::FromRect(0, 0, 20, 20));
      DrawFreeElement(1, 1, 1, 1);
      EXPECT_EQ(image->GetClipBox(), (gdi::Rect{0, 0, 400, 300})) << c.kind << "/" << c.w6 << " slot " << slot;
      EXPECT_FALSE(image->PathOpen()) << c.kind << "/" << c.w6;
      EXPECT_TRUE(image->CurrentPath().isEmpty()) << c.kind << "/" << c.w6;
      DrawFreeElement(1, 4, 1, 1);
      EXPECT_EQ(Count(kBlack, 0, 280, 400, 281), 381) << c.kind << "/" << c.w6 << " slot " << slot;
    }
}

TEST_F(RenderFaults, AnImagePatternThatCannotBeLoadedLeavesThePensAsTheyWere) {
  // The region paints nothing and shows no mark; the elements after it in
  // the pass are drawn in their own colours and an unfilled brush.
  MissingImage(3);
  freedata::FreeDataElement& h = Shape(1, 180, 100, 100, 100, 100);
  h.Param1 = 2000, h.Param2 = 2000, h.Param3 = 1500, h.Param4 = 1500, h.LineStyle = 0x00FF00;
  h.State = 1;
  freedata::FreeDataElement& run = Put(2, 181);
  run.X1 = 2000, run.Y1 = 1000, run.X2 = 2000, run.Y2 = 2000, run.Param1 = 1000, run.Param2 = 2000;
  run.LineStyle = 25, run.Color = 3;
  Put(3, 182);
  h.Color = 0x123456;
  // Drawn alone, the region leaves through the frame's common exit.
  freerender::Render.LastDrawnLineColor = 0;
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(freerender::Render.LastDrawnLineColor, 0x123456);
  EXPECT_EQ(image->GetPen().color, kBlack) << "the recorded pen colour is back";
  EXPECT_EQ(image->GetBrush().style, gdi::BrushStyle::Clear);
  Shape(4, 1, 20, 250, 380, 250);
  Shape(5, 3, 250, 50, 350, 150);
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = 0;
  DrawFreeElements(1);
  EXPECT_EQ(Px(150, 150), kWhite) << "no fill";
  EXPECT_EQ(Count(0x0000FF, 140, 140, 160, 160) + Count(0xFF0000, 140, 140, 160, 160), 0) << "no seed mark";
  EXPECT_EQ(Px(200, 250), kBlack) << "the next line in its own colour";
  EXPECT_EQ(Px(250, 100), kBlack) << "the rectangle's outline";
  EXPECT_EQ(Px(300, 100), kWhite) << "and an unfilled inside";
}

TEST_F(RenderFaults, ArcHeadsLookTheSameWhateverWasDrawnBefore) {
  // A polyline with a filled head at its start, then an arc with heads at
  // both ends.
  Chain(1, 7, 2, [](int k) { return std::pair{200 + 300 * k, 200}; });
  freedata::FreeDataElement& v1 = freedata::FreeDataStore.At(1, 1);
  v1.X2 = 1, v1.Y2 = 1;
  freedata::FreeDataStore.At(1, 2).LineStyle = 100000000;
  freedata::FreeDataElement& arc = Shape(3, 15, 200, 100, 300, 200);
  arc.Param1 = 3000, arc.Param2 = 1500, arc.Param3 = 2500, arc.Param4 = 1000;
  arc.Param5 = 3;
  DrawFreeElements(1);
  EXPECT_EQ(Px(50, 20), kBlack) << "the polyline's head is filled";
  const QImage full = image->Image().copy(150, 50, 250, 250);
  // A partial repaint of the arc alone, after a filled head and after none.
  for (uint8_t before : {1, 0}) {
    UseImage();
    freerender::Render.FilledArrowFlag = before;
    DrawFreeElement(1, 3, 1, 1);
    EXPECT_EQ(image->Image().copy(150, 50, 250, 250), full) << int{before};
  }
}

TEST_F(RenderFaults, ImagePatternTilesAreNeverAskedAboveThePixelCap) {
  // At zoom divisor 1 a 400 x 300 image covers 12,000 x 9,000 window
  // pixels; the tile asked of the resampler stays within its cap: only the
  // stretches a 401 x 301 window shows, whatever the brush origin.
  for (int64_t org : {0, 1, 5999, 11999, -7})
    for (int64_t period : {int64_t{12000}, int64_t{9000}}) {
      const freerender::detail::TileRuns r = freerender::detail::RunsOf(period, org, 401);
      EXPECT_FALSE(r.whole);
      EXPECT_EQ(r.length[0] + r.length[1], 401) << period << " from " << org;
      for (int i = 0; i < r.count; ++i) EXPECT_LE(r.start[i] + r.length[i], period);
    }
  EXPECT_TRUE(freerender::detail::RunsOf(100, 37, 401).whole);
  QImage big(400, 300, QImage::Format_RGB32);
  big.fill(qRgb(0, 0, 255));
  SaveImage("render_faults_tiles", "big.bmp", big, 2);
  for (int zoom : {1, 10}) {
    rendertest::SetView(1, zoom);
    UseImage();
    ImagePatternRegion(zoom, 2, 100, 100, 200, 200);
    DrawFreeElement(1, 1, 1, 1);
    // Painted at both zooms: at divisor 1 the 12,000 x 9,000 tile is made
    // for the window only.
    EXPECT_EQ(Px(150, 150), 0xFF0000u) << "painted at zoom divisor " << zoom;
  }
}

// A tile larger than the window is made only for what the window shows;
// the picture is the one the whole tile gives, at the same phase of the
// brush origin.
TEST_F(RenderFaults, AnImagePatternLargerThanTheWindowKeepsItsPhase) {
  QImage img(10, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) img.setPixel(x, y, qRgb(25 * x, 30 * y, 255 - 20 * x));
  SaveImage("render_faults_phase", "phase.bmp", img, 3);
  // At zoom divisor 2 the tile is 150 x 120: larger than a 100 x 80 window,
  // smaller than a 400 x 300 one.
  auto draw = [&](int w, int h) {
    rendertest::SetView(1, 2, w, h);
    UseImage(w, h);
    ImagePatternRegion(2, 3, 7, 5, 95, 75);
    DrawFreeElement(1, 1, 1, 1);
    return image->Image().copy(0, 0, 100, 80);
  };
  const QImage whole = draw(400, 300);
  const QImage part = draw(100, 80);
  EXPECT_EQ(part, whole);
  EXPECT_NE(part.pixel(50, 40), qRgb(255, 255, 255));  // the pattern is there
}

}  // namespace
