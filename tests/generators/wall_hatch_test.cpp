// The wall hatch's trace over a painting: where a 45-degree diagonal records
// crossings of outline pixels, which corners it passes, and the sets of
// diagonals the passes run over the scan box.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <utility>
#include <vector>

#include "generators/building/wall_hatch.h"

namespace {

using generators::HatchPoint;
using generators::HatchScan;
using generators::HatchSegment;

// A painting of one-pixel black outlines on white.
class Painting {
 public:
  Painting(int w, int h) : img_(w, h, QImage::Format_RGB32) { img_.fill(Qt::white); }
  void HLine(int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) img_.setPixel(x, y, qRgb(0, 0, 0));
  }
  void VLine(int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) img_.setPixel(x, y, qRgb(0, 0, 0));
  }
  void Box(int l, int t, int r, int b) {
    HLine(l, r, t);
    HLine(l, r, b);
    VLine(l, t, b);
    VLine(r, t, b);
  }
  std::function<bool(int, int)> On() const {
    return [this](int x, int y) { return img_.valid(x, y) && img_.pixel(x, y) == qRgb(0, 0, 0); };
  }

 private:
  QImage img_;
};

std::vector<HatchPoint> Points(const generators::HatchTrace& t) {
  return {t.points.begin(), t.points.begin() + t.count};
}

TEST(HatchTrace, CrossingsCornersAndTheLimitOfOneDiagonal) {
  // A wall band: two outline lines 20 pixels apart. The diagonal records the
  // entry and the exit, one pair.
  Painting band(200, 200);
  band.HLine(0, 199, 50);
  band.HLine(0, 199, 70);
  EXPECT_EQ(Points(generators::TraceHatchDiagonal(band.On(), 120, 0, 199)),
            (std::vector<HatchPoint>{{70, 50}, {50, 70}}));
  // Meeting a box exactly at its top-left corner (arms right and down): passed by.
  Painting corner(200, 200);
  corner.Box(50, 50, 150, 150);
  EXPECT_EQ(generators::TraceHatchDiagonal(corner.On(), 100, 0, 199).count, 0);
  // Through the box's inside: entry on the top edge, exit on the left edge.
  EXPECT_EQ(Points(generators::TraceHatchDiagonal(corner.On(), 130, 0, 199)),
            (std::vector<HatchPoint>{{80, 50}, {50, 80}}));
  // Forty crossings: the first 32 are kept and the trace stops there.
  Painting many(300, 300);
  for (int k = 0; k < 40; ++k) many.HLine(0, 299, 10 + 6 * k);
  const generators::HatchTrace t = generators::TraceHatchDiagonal(many.On(), 290, 0, 299);
  ASSERT_EQ(t.count, 32);
  EXPECT_EQ(t.points[31], (HatchPoint{290 - (10 + 6 * 31), 10 + 6 * 31}));
  // A negative right edge traces nothing.
  EXPECT_EQ(generators::TraceHatchDiagonal(band.On(), 120, 0, -2).count, 0);
}

TEST(HatchScan, BoxAndSpacingNeverBelowOnePixel) {
  const HatchScan s = generators::HatchScanBox(1000, 5000, 2000, 4000, 0, 0, 10);
  EXPECT_EQ(s.left, 90);
  EXPECT_EQ(s.top, 190);
  EXPECT_EQ(s.right, 510);
  EXPECT_EQ(s.bottom, 410);
  EXPECT_EQ(s.step, 60);
  EXPECT_EQ(s.offset, 10);
  const HatchScan clipped = generators::HatchScanBox(50, 5000, 50, 4000, 0, 0, 10);
  EXPECT_EQ(clipped.left, 0);
  EXPECT_EQ(clipped.top, 0);
  for (int zoom : {200, 601, 1000, 0, -5}) {
    const HatchScan c = generators::HatchScanBox(0, 100000, 0, 100000, 0, 0, zoom);
    EXPECT_GE(c.step, 1) << zoom;
    EXPECT_GE(c.offset, 1) << zoom;
  }
}

TEST(HatchPasses, SetsOfTwoOrThreeLinesAndDroppedPoints) {
  // Endless horizontal outlines at y 20 and 40 (anything outside is off).
  auto band = [](int x, int y) { return x >= 0 && (y == 20 || y == 40); };
  HatchScan scan;
  scan.left = 0, scan.top = 0, scan.right = 100, scan.bottom = 60;
  scan.step = 60, scan.offset = 10;
  for (int lines : {2, 3}) {
    std::vector<HatchSegment> got;
    generators::RunHatchPasses(band, scan, lines, [&](const HatchSegment& s) { got.push_back(s); });
    // Diagonals start at 0, 60, 120 (and beyond R + B - T = 160 the pass ends).
    std::vector<HatchSegment> expected;
    for (int pass = 1; pass <= lines; ++pass)
      for (int x0 : {0, 60, 120}) {
        const int start = x0 + (pass - 1) * 10;
        if (start - 20 == 0 || start - 20 < 0) continue;  // a crossing at x 0 or off the painting
        expected.push_back({{start - 20, 20}, {start - 40, 40}, pass});
      }
    ASSERT_EQ(got.size(), expected.size()) << lines;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].a, expected[k].a) << k;
      EXPECT_EQ(got[k].b, expected[k].b) << k;
      EXPECT_EQ(got[k].pass, expected[k].pass) << k;
    }
  }
  // Three crossings: the unpaired last one draws nothing.
  auto three = [](int x, int y) { return x > 0 && (y == 10 || y == 20 || y == 30); };
  scan.left = 40, scan.right = 40, scan.bottom = 0;
  std::vector<HatchSegment> got;
  generators::RunHatchPasses(three, scan, 2, [&](const HatchSegment& s) { got.push_back(s); });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].a, (HatchPoint{30, 10}));
  EXPECT_EQ(got[0].b, (HatchPoint{20, 20}));
}

}  // namespace

#include "free/sheet/sheet_repaint.h"
#include "free/edit/selection_clear.h"
#include "free/geometry/appenders.h"
#include "free/geometry/geometry_helpers.h"
#include "free/render/element_render.h"
#include "generator_fixture.h"
#include "text/free_text.h"

namespace {

// The whole command on floor plans: walls outlined, columns filled at the
// crossings, every wall selected. The command reads the painting through
// outline bits that skip empty stretches; what it appends must be what the
// plain trace over every pixel appends, the lines drawn so far included.
class WallHatchCommand : public GeneratorModel {
 protected:
  // columns x rows rooms of `room` units from (k0, k0); returns the count.
  static int FloorPlan(int columns, int rows, int room, int half, int column, int k0, int32_t colour) {
    freedata::Store& st = freedata::FreeDataStore;
    int n = 1;
    auto add = [&](int kind, int x1, int y1, int x2, int y2) -> freedata::FreeDataElement& {
      freedata::FreeDataElement& e = st.At(1, n++);
      e = freedata::BlankElement();
      e.Kind = static_cast<uint8_t>(kind);
      e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
      e.WidthIndex = 4;
      e.Color = colour;
      e.State = 1;
      return e;
    };
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < columns; ++c) {
        freedata::FreeDataElement& e = add(2, k0 + c * room, k0 + r * room, k0 + (c + 1) * room, k0 + r * room);
        e.Param1 = 1, e.Param2 = half;
      }
    for (int c = 0; c <= columns; ++c)
      for (int r = 0; r < rows; ++r) {
        freedata::FreeDataElement& e = add(2, k0 + c * room, k0 + r * room, k0 + c * room, k0 + (r + 1) * room);
        e.Param1 = 1, e.Param2 = half;
      }
    for (int c = 0; c <= columns; ++c)
      for (int r = 0; r <= rows; ++r) {
        const int x = k0 + c * room - column / 2, y = k0 + r * room - column / 2;
        freedata::FreeDataElement& e = add(103, x, y, x + column, y + column);
        e.Param1 = 0x808080, e.Param3 = 11;
        e.State = 1;
      }
    st.ElementCount[1] = n;
    freeinput::Free.SelectedCount = n - 1;
    return n;
  }
  struct Line {
    int32_t x1, y1, x2, y2, colour;
    bool operator==(const Line&) const = default;
  };
  static std::vector<Line> LinesFrom(int first) {
    std::vector<Line> out;
    for (int i = first; i < Count(); ++i) out.push_back({El(i).X1, El(i).Y1, El(i).X2, El(i).Y2, El(i).Color});
    return out;
  }
  // The command's lines from the model `build` makes, and the plain trace's
  // from the same model again: the same repaint, every pixel read from the
  // canvas, each line drawn before the next diagonal is traced.
  template <typename Build>
  std::pair<std::vector<Line>, std::vector<Line>> CommandAndPlainTrace(const Build& build, int lines,
                                                                       int32_t colour, int zoom) {
    sheets::View(1).ZoomDivisor = zoom;
    const int plan = build();
    freeinput::Free.WindowSelectRect = {0, 640 * zoom, 0, 480 * zoom};
    generators::HatchWallsAndColumns(lines);
    std::vector<Line> got = LinesFrom(plan);
    // The window is still to show all of its repainted image.
    EXPECT_EQ(canvas->DirtyRect(), (gdi::Rect{0, 0, canvas->Width(), canvas->Height()}));

    build();
    const freeinput::MeasureBox& box = freeinput::Free.WindowSelectRect;
    const sheets::SheetView& v = sheets::View(1);
    const generators::HatchScan scan =
        generators::HatchScanBox(box.MinX, box.MaxX, box.MinY, box.MaxY, v.OriginX, v.OriginY, v.ZoomDivisor);
    freeedit::ClearSelection(1);
    app::Live.ZoomedLineWidth = false;
    block::RepaintSheet(1, v.ClientHeight, v.ClientWidth);
    generators::RunHatchPasses(
        [&](int x, int y) { return canvas->GetPixel(x, y) == static_cast<gdi::ColorRef>(colour); }, scan, lines,
        [&](const generators::HatchSegment& s) {
          freegeom::AppendFreeShapeEx(2, freegeom::WindowToWorldX(1, s.a.x), freegeom::WindowToWorldY(1, s.a.y),
                                      freegeom::WindowToWorldX(1, s.b.x), freegeom::WindowToWorldY(1, s.b.y), 0, 0, 0,
                                      0, s.pass == 1 ? colour + 1 : colour, 0, 0, 4, 0, 0);
        });
    return {got, LinesFrom(plan)};
  }
};

TEST_F(WallHatchCommand, AppendsWhatThePlainTraceOverEveryPixelAppends) {
  const struct {
    int columns, rows, room, half, column, zoom, lines;
    int32_t colour;
  } cases[] = {
      {3, 2, 12000, 300, 800, 100, 2, 1},
      {4, 3, 9000, 400, 1000, 80, 3, 0x0000FF},
      {2, 2, 15000, 250, 600, 120, 2, 0x123456},
      {5, 4, 7000, 300, 0, 60, 3, 1},
      // Walls and columns a few pixels across: the corner rules decide.
      {6, 4, 3000, 60, 150, 30, 3, 1},
      {5, 5, 2500, 40, 100, 20, 2, 0x0000FF},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.zoom);
    const auto [got, want] = CommandAndPlainTrace(
        [&] { return FloorPlan(k.columns, k.rows, k.room, k.half, k.column, 2400, k.colour); }, k.lines, k.colour,
        k.zoom);
    EXPECT_GT(want.size(), 10u);
    EXPECT_TRUE(got == want) << got.size() << " lines against " << want.size();
  }
}

// Short strokes in the scan colour: corners, gaps and crossings of every kind
// the rules tell apart, alone, beside the hatch lines drawn so far. Two
// layouts: pairs of strokes a few pixels from the centre of each cell of
// 24 x 24 pixels in any of eight directions, and the pixels of each rule as
// the starts of arms, on a diagonal the first pass follows and one pixel
// either side of it.
TEST_F(WallHatchCommand, AppendsWhatThePlainTraceAppendsOverCornersOfStrokes) {
  constexpr int kZoom = 20;
  struct Stroke {
    int x, y, dx, dy, len;
  };
  std::vector<Stroke> scattered;
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
  };
  constexpr int kDx[] = {1, 1, 0, -1, -1, -1, 0, 1}, kDy[] = {0, 1, 1, 1, 0, -1, -1, -1};
  for (int cy = 12; cy < 480; cy += 24)
    for (int cx = 12; cx < 640; cx += 24)
      for (int k = 0; k < 2; ++k) {
        const int dir = next(8);
        scattered.push_back({cx + next(7) - 3, cy + next(7) - 3, kDx[dir], kDy[dir], next(7) + 3});
      }
  // The rules' pixels (offsets from the point the rule is tested at): a pair
  // of neighbours is the start of an arm running on the same way, a lone
  // pixel the start of one running away from the point.
  const std::vector<std::vector<std::pair<int, int>>> rules = {
      {{0, 1}, {0, 2}, {1, 0}, {2, 0}},    {{0, 2}, {0, 3}, {2, 0}, {3, 0}},   {{-1, 2}, {-1, 3}, {1, 0}, {2, 0}},
      {{-2, 2}, {-2, 3}, {1, 0}},          {{0, 2}, {0, 3}, {1, 0}, {2, 0}},   {{-1, 0}, {-2, 0}, {0, -1}, {0, -2}},
      {{-2, 0}, {-3, 0}, {0, -2}, {0, -3}}, {{-2, 1}, {-3, 1}, {0, -1}, {0, -2}}, {{-2, 2}, {-3, 2}, {0, -1}},
      {{-2, 0}, {-3, 0}, {0, -1}, {0, -2}}, {{0, -1}, {0, -2}, {1, 0}, {2, 0}},  {{0, -2}, {0, -3}, {2, 0}, {3, 0}},
      {{0, -1}, {0, -2}, {2, 0}, {3, 0}},  {{-1, -2}, {-1, -3}, {1, 0}, {2, 0}}, {{0, -1}, {2, 2}, {2, 3}},
      {{-2, -2}, {-2, -3}, {1, 0}},        {{-1, 0}, {-2, 0}, {0, 1}, {0, 2}},  {{-2, 0}, {-3, 0}, {0, 2}, {0, 3}},
      {{-1, 0}, {-2, 0}, {1, 2}, {1, 3}},  {{-2, -1}, {-3, -1}, {0, 1}, {0, 2}}, {{-2, -2}, {-3, -2}, {0, 1}},
      {{-1, 0}, {2, 2}, {2, 3}},           {{0, 0}},
  };
  std::vector<Stroke> patterns;
  int cell = 0;
  for (const auto& rule : rules)
    for (const int aside : {0, -1, 1}) {
      // Cells 60 pixels apart; the point on diagonal x + y = 30 j + aside.
      const int cy = 40 + 60 * (cell / 10), cx0 = 40 + 60 * (cell % 10);
      const int cx = cx0 + ((aside - cx0 - cy) % 30 + 30) % 30;
      ++cell;
      for (size_t k = 0; k < rule.size(); ++k) {
        const auto [dx, dy] = rule[k];
        if (k + 1 < rule.size() && std::abs(rule[k + 1].first - dx) + std::abs(rule[k + 1].second - dy) == 1) {
          patterns.push_back({cx + dx, cy + dy, rule[k + 1].first - dx, rule[k + 1].second - dy, 6});
          ++k;
        } else {
          patterns.push_back({cx + dx, cy + dy, dx == 0 ? 0 : (dx > 0 ? 1 : -1), dy == 0 ? 0 : (dy > 0 ? 1 : -1), 6});
        }
      }
    }
  // A window whose width is not a whole number of bytes of bits, too.
  for (const int width : {640, 637})
    for (const std::vector<Stroke>* strokes : {&scattered, &patterns})
      for (const int lines : {2, 3}) {
        SCOPED_TRACE(testing::Message() << width << " wide, " << lines << " lines");
        canvas = std::make_unique<gdi::ImageCanvas>(width, 480, 0xFFFFFF);
        block::TargetCanvases.Sheet[1] = canvas.get();
        sheets::View(1).ClientWidth = width;
        const auto [got, want] = CommandAndPlainTrace(
            [strokes] {
              freedata::Store& st = freedata::FreeDataStore;
              int n = 1;
              for (const Stroke& k : *strokes) {
                freedata::FreeDataElement& e = st.At(1, n++);
                e = freedata::BlankElement();
                e.Kind = 2;
                e.X1 = k.x * kZoom, e.Y1 = k.y * kZoom;
                e.X2 = (k.x + k.dx * k.len) * kZoom, e.Y2 = (k.y + k.dy * k.len) * kZoom;
                e.WidthIndex = 4;
                e.Color = 1;
                e.State = 1;
              }
              st.ElementCount[1] = n;
              freeinput::Free.SelectedCount = n - 1;
              return n;
            },
            lines, 1, kZoom);
        EXPECT_GT(want.size(), 20u);
        EXPECT_TRUE(got == want) << got.size() << " lines against " << want.size();
      }
}

}  // namespace
