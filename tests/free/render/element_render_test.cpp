// The element pass and the drawing of single elements: what reaches the
// pixels of a sheet canvas for each drawing mode, the culling, the handle
// marks, and the rewrites that are done when a sheet is read instead of
// while it is drawn.
#include "free/render/element_normalise.h"
#include "free/render/walls.h"
#include "free/render/element_render.h"
#include "free/render/handle_marks.h"
#include "model/free_edit_state.h"
#include "free/edit/edit_hooks.h"
#include "model/block_state.h"

#include "render_fixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using freerender::DrawFreeElement;
using freerender::DrawFreeElements;

constexpr gdi::ColorRef kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000;

// Numbers 0..n-1 from a seed, the same on every run.
struct Lcg {
  uint32_t seed;
  int operator()(int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  }
};

class ElementRender : public rendertest::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    block::BlockMode.FullRepaintFlag = 1;
  }
  // A kind-1 line in window pixels at zoom 10.
  freedata::FreeDataElement& Line(int i, int x1, int y1, int x2, int y2) { return Shape(i, 1, x1, y1, x2, y2); }
  // A chain of window points (zoom 10) starting at index i.
  void Chain(int i, int kind, std::initializer_list<std::pair<int, int>> pts) {
    int k = 1;
    for (auto [x, y] : pts) {
      freedata::FreeDataElement& e = Put(i + k - 1, static_cast<uint8_t>(kind));
      e.X1 = x * 10;
      e.Y1 = y * 10;
      e.Param1 = k++;
      e.Param2 = static_cast<int>(pts.size());
    }
  }
  gdi::ColorRef Px(int x, int y) const { return image->GetPixel(x, y); }
  QImage Snapshot() const { return image->Image().copy(); }
};

TEST_F(ElementRender, PassDrawsLiveElementsOnVisibleLayersInIndexOrder) {
  Line(1, 10, 20, 100, 20);
  Line(2, 10, 30, 100, 30).State = -1;  // deleted
  Line(3, 10, 40, 100, 40).Layer = 7;   // hidden layer
  sheets::Doc(1).LayerVisible[7] = 0;
  Line(4, 10, 50, 100, 50).State = 3;  // no drawing for this state
  Line(5, 10, 60, 100, 60).Color = 0x00FF00;
  DrawFreeElements(1);
  EXPECT_EQ(Px(50, 20), kBlack);
  EXPECT_EQ(Px(100, 20), kBlack) << "the end point is part of an axis line";
  EXPECT_EQ(Px(101, 20), kWhite);
  EXPECT_EQ(Px(50, 30), kWhite);
  EXPECT_EQ(Px(50, 40), kWhite);
  EXPECT_EQ(Px(50, 50), kWhite);
  EXPECT_EQ(Px(50, 60), 0x00FF00u);
  EXPECT_EQ(image->GetBrush().style, gdi::BrushStyle::Clear);
  EXPECT_FALSE(freerender::Render.PenColorPreset);
}

TEST_F(ElementRender, SelectionShowsRedMembersAndMarksOnTheLoneSelection) {
  Line(1, 10, 20, 100, 20).State = 1;
  Line(2, 10, 60, 100, 60).State = 1;
  freeinput::Free.SelectedCount = 2;
  DrawFreeElements(1);
  EXPECT_EQ(Px(50, 20), kRed);
  EXPECT_EQ(Px(50, 60), kRed);
  EXPECT_EQ(Px(10, 17), kWhite) << "no marks with several selected";

  UseImage();
  freeinput::Free.SelectedCount = 1;
  Line(2, 10, 60, 100, 60).State = 0;
  freeedit::Edit.LastPickedElement = 1;
  DrawFreeElements(1);
  EXPECT_EQ(Px(50, 20), kBlack) << "the lone selection keeps its own colour";
  EXPECT_EQ(Px(7, 17), kBlue) << "an XOR yellow mark shows blue on white";
}

TEST_F(ElementRender, ChainIsDrawnOnceFromItsFirstVertex) {
  Chain(10, 7, {{10, 10}, {100, 10}, {100, 100}});
  DrawFreeElements(1);
  EXPECT_EQ(Px(50, 10), kBlack);
  EXPECT_EQ(Px(100, 50), kBlack);
  // Drawn a second time in XOR the chain would vanish; drawn once more in
  // copy mode it stays: compare against a single drawing.
  const QImage once = Snapshot();
  UseImage();
  for (int i = 10; i <= 12; ++i) DrawFreeElement(1, i, 1, 1);
  EXPECT_EQ(Snapshot(), once) << "vertices 2 and 3 draw nothing";
  UseImage();
  freedata::FreeDataStore.At(1, 10).State = -1;
  DrawFreeElements(1);
  EXPECT_EQ(Count(kBlack), 0) << "a deleted first vertex hides the chain";
}

TEST_F(ElementRender, ChainLengthIsClampedToTheStoredElements) {
  Chain(10, 7, {{10, 10}, {100, 10}});
  freedata::FreeDataStore.At(1, 10).Param2 = 400000;  // damaged vertex count
  DrawFreeElement(1, 10, 1, 1);
  EXPECT_EQ(Px(50, 10), kBlack);
  freedata::FreeDataStore.At(1, 10).Param2 = 1;
  UseImage();
  DrawFreeElement(1, 10, 1, 1);
  EXPECT_EQ(Count(kBlack), 0) << "a chain of one vertex fails the guard";
}

TEST_F(ElementRender, CullingKeepsOnlyWhatReachesTheWindow) {
  Line(1, -60, 20, -10, 20).Kind = 2;  // wholly left
  Line(2, -50, 40, 450, 40).Kind = 2;  // across
  DrawFreeElement(1, 1, 1, 1);
  DrawFreeElement(1, 2, 1, 1);
  EXPECT_EQ(Px(0, 20), kWhite);
  EXPECT_EQ(Px(200, 40), kBlack);
  // A point reaches in by its size: centre 90 px left, size 100 px.
  freedata::FreeDataElement& p = Put(3, 5);
  p.X1 = -900;
  p.Y1 = 1500;
  p.Param3 = 1;  // square
  p.Param4 = 1000;
  DrawFreeElement(1, 3, 1, 1);
  EXPECT_GT(Count(kBlack, 0, 100, 20, 200), 0);
}

TEST_F(ElementRender, EraseModeOverdrawsInTheSheetBackground) {
  app::Live.SheetBackgroundColor = 0x123456;
  Line(1, 10, 20, 100, 20);
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(50, 20), kBlack);
  DrawFreeElement(1, 1, 0, 1);
  EXPECT_EQ(Px(50, 20), 0x123456u);
  EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 0) << "the record leaves as it came";
}

TEST_F(ElementRender, HandleMarksToggleAndSkipGroupedElements) {
  freedata::FreeDataElement& r = Shape(1, 3, 100, 100, 200, 150);
  r.State = 1;
  const QImage blank = Snapshot();
  DrawFreeElement(1, 1, 10, 0);  // marks only
  EXPECT_EQ(Px(97, 97), kBlue);
  EXPECT_EQ(Px(102, 97), kBlue) << "6 pixels wide: x - 3 .. x + 2";
  EXPECT_EQ(Px(103, 97), kWhite);
  EXPECT_EQ(Px(150, 125), kWhite) << "the outline is not drawn with flag 0";
  EXPECT_EQ(Px(147, 122), kBlue) << "the centre mark";
  DrawFreeElement(1, 1, 10, 0);
  EXPECT_EQ(Snapshot(), blank) << "a second XOR drawing removes the marks";
  r.GroupNo = 3;
  DrawFreeElement(1, 1, 10, 0);
  EXPECT_EQ(Snapshot(), blank) << "grouped elements show no marks";
}

TEST_F(ElementRender, MarksBeyondTheClientWidthAreNotDrawn) {
  const QImage blank = Snapshot();
  freerender::DrawHandleMarkXor(1, 401, 50);
  EXPECT_EQ(Snapshot(), blank);
  freerender::DrawHandleMark(1, 50, 50, 0);
  EXPECT_EQ(Count(kWhite), 400 * 300);
  freerender::DrawHandleMark(1, 50, 50, 1);
  EXPECT_EQ(Count(kBlue), 49);
}

TEST_F(ElementRender, RectangleCoversItsRightAndBottomEdgesAndCastsAShadow) {
  rendertest::SetView(1, 12);
  freedata::FreeDataElement& r = Put(1, 3);
  r.X1 = 1200;
  r.Y1 = 1200;
  r.X2 = 2400;
  r.Y2 = 1800;
  r.Param3 = 1;  // drop shadow
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(100, 120), kBlack);
  EXPECT_EQ(Px(200, 120), kBlack);
  EXPECT_EQ(Px(150, 150), kBlack);
  const gdi::ColorRef silver = 0xC0C0C0;
  EXPECT_EQ(Px(210, 170), silver);
  EXPECT_EQ(Px(225, 175), silver);
  EXPECT_EQ(Px(226, 175), kWhite);
  EXPECT_EQ(Px(150, 160), silver);
  EXPECT_EQ(Px(124, 160), kWhite);
}

TEST_F(ElementRender, RoundShapesArcsAndTexts) {
  Shape(1, 10, 100, 100, 200, 200);  // circle
  Shape(2, 110, 250, 100, 350, 200).Param3 = 0x00FF00;  // filled circle
  DrawFreeElement(1, 1, 1, 1);
  DrawFreeElement(1, 2, 1, 1);
  EXPECT_EQ(Px(150, 100), kBlack);
  EXPECT_EQ(Px(150, 150), kWhite);
  EXPECT_EQ(Px(300, 150), 0x00FF00u);
  EXPECT_EQ(Px(300, 100), kBlack);

  UseImage();
  freedata::FreeDataElement& a = Shape(3, 15, 100, 100, 200, 200);  // arc from the right to the top
  a.Param1 = 2000;
  a.Param2 = 1500;
  a.Param3 = 1500;
  a.Param4 = 1000;
  DrawFreeElement(1, 3, 1, 1);
  EXPECT_GT(Count(kBlack, 150, 100, 201, 150), 20) << "the top right quarter";
  EXPECT_EQ(Count(kBlack, 100, 150, 150, 201), 0) << "nothing at the bottom left";
}

TEST_F(ElementRender, RewritesHappenWhenReadNotWhenDrawn) {
  freedata::FreeDataElement& e = Shape(1, 21, 10, 10, 50, 30);
  freedata::FreeDataElement& t = Put(2, 51);
  t.Param1 = 0;  // no text slot
  freedata::FreeDataElement& arc = Shape(3, 25, 10, 10, 15, 15);
  arc.LineStyle = 21;
  arc.Param1 = 150;
  arc.Param2 = 100;
  arc.Param3 = 100;
  arc.Param4 = 150;
  // Walls: a vertical one whose top comes near a horizontal one's end.
  freedata::FreeDataElement& h = Put(4, 2);
  h.X1 = 1000, h.Y1 = 1000, h.X2 = 4000, h.Y2 = 1000, h.Param1 = 1, h.Param2 = 50;
  freedata::FreeDataElement& v = Put(5, 2);
  v.X1 = 1000, v.Y1 = 1050, v.X2 = 1000, v.Y2 = 3000, v.Param1 = 1, v.Param2 = 50;
  std::vector<freedata::FreeDataElement> before;
  for (int i = 1; i <= 5; ++i) before.push_back(freedata::FreeDataStore.At(1, i));
  DrawFreeElements(1);
  // The narrow arc alone: drawn solid, it is stored solid from then on,
  // also when it became narrow after it was read.
  before[2].LineStyle = 20;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(freedata::FreeDataStore.At(1, i), before[static_cast<size_t>(i - 1)]) << i;
  arc.LineStyle = 21;

  freerender::NormaliseSurface(1);
  EXPECT_EQ(e.Kind, 20);
  EXPECT_EQ(t.State, -1);
  EXPECT_EQ(arc.LineStyle, 20);
  EXPECT_EQ(v.Y1, 950);
  EXPECT_EQ(v.X1, 1000);
}

// A vertical or horizontal wall (a plain line one time in `plainOneIn`,
// deleted one time in `deletedOneIn`) whose ends lie near the corners of a
// grid of `cells` squares of 150 units starting `below` squares under 0,
// so that walls meet several others; now and then of no length or width.
void RandomWall(freedata::FreeDataElement& e, Lcg& rnd, int cells, int below, int plainOneIn, int deletedOneIn) {
  const int x = (rnd(cells) - below) * 150 + rnd(120) - 60, y = (rnd(cells) - below) * 150 + rnd(120) - 60;
  const int len = (1 + rnd(4)) * 150 * (rnd(2) ? 1 : -1);
  e.X1 = x, e.Y1 = y;
  if (rnd(2)) e.X2 = x, e.Y2 = rnd(8) == 0 ? y : y + len;
  else e.X2 = x + len, e.Y2 = y;
  e.Param1 = rnd(plainOneIn) == 0 ? 0 : 1;
  e.Param2 = rnd(5) == 0 ? 0 : 10 + rnd(90);
  if (rnd(deletedOneIn) == 0) e.State = -1;
}

// Rows 1 .. n of surface 1 as the fixture made them are set right by
// `rule`, and then, put back as they were, by a sheet's read: the two must
// agree row for row, and the rule must change more than `atLeast` rows.
void ExpectReadGivesWhatTheRuleGives(int n, uint32_t seed, int atLeast, const std::function<void()>& rule) {
  freedata::Store& st = freedata::FreeDataStore;
  std::vector<freedata::FreeDataElement> start, expected;
  for (int i = 1; i <= n; ++i) start.push_back(st.Get(1, i));
  rule();
  int changed = 0;
  for (int i = 1; i <= n; ++i) {
    expected.push_back(st.Get(1, i));
    changed += !(expected.back() == start[static_cast<size_t>(i - 1)]);
  }
  ASSERT_GT(changed, atLeast) << "the fixture changes rows, seed " << seed;
  for (int i = 1; i <= n; ++i) st.At(1, i) = start[static_cast<size_t>(i - 1)];
  freerender::NormaliseSurface(1);
  for (int i = 1; i <= n; ++i)
    ASSERT_EQ(st.Get(1, i), expected[static_cast<size_t>(i - 1)]) << "seed " << seed << ", element " << i;
}

// Reading a sheet joins its walls through an index of the wall ends; the
// joins must come out as when each vertical wall is joined alone against
// every element, in element order: ends on a coarse grid so that walls meet
// several others and chain (a wall moved by one join meets the next),
// thickness 0 walls that join down to a point, negative coordinates, and
// plain lines between.
TEST_F(ElementRender, ReadingASheetJoinsWallsAsEachWallJoinedAloneDoes) {
  for (const uint32_t first : {1u, 7u, 42u, 1234u}) {
    Lcg rnd{first};
    const int n = 400;
    for (int i = 1; i <= n; ++i) RandomWall(Put(i, 2), rnd, 12, 4, 6, 20);
    ExpectReadGivesWhatTheRuleGives(n, first, 20, [&] {
      for (int i = 1; i <= n; ++i) freerender::JoinWall(1, i);
    });
  }
}

// The sheet's read walks its rows once and joins the walls after the other
// elements are set right: the result must be that of setting each element
// right in its turn, the walls joined against every element, with walls
// among elements that the reading rewrites (kinds renumbered, polylines
// made splines, texts without a slot retired) and deleted walls.
TEST_F(ElementRender, ReadingAMixedSheetSetsItRightAsEachElementInItsTurnDoes) {
  for (const uint32_t first : {3u, 77u, 901u}) {
    Lcg rnd{first};
    const int n = 600;
    for (int i = 1; i <= n;) {
      const int pick = rnd(10);
      if (pick < 6) {
        RandomWall(Put(i++, 2), rnd, 10, 3, 5, 15);
      } else if (pick == 6 && i + 3 <= n) {
        // A polyline of three vertices drawn as a spline.
        for (int k = 1; k <= 3; ++k) {
          freedata::FreeDataElement& v = Put(i++, 6);
          v.X1 = rnd(1500), v.Y1 = rnd(1500);
          v.Param1 = k, v.Param2 = 3, v.Param3 = 16;
        }
      } else {
        static constexpr uint8_t kKinds[] = {21, 121, 93, 51, 4};
        freedata::FreeDataElement& e = Put(i++, kKinds[rnd(5)]);
        e.X1 = rnd(1500), e.Y1 = rnd(1500), e.X2 = e.X1 + 300, e.Y2 = e.Y1 + 200;
        e.Param1 = rnd(2) * 20000, e.Param2 = rnd(20000), e.Param3 = rnd(1000) - 500;
      }
    }
    ExpectReadGivesWhatTheRuleGives(n, first, 60, [&] {
      for (int i = 1; i <= n; ++i) freerender::NormaliseElement(1, i, n + 1, true);
    });
  }
}

// A column's edge paints the piece between the side lines of every wall it
// crosses. The picture must be the one of working out both sides of every
// wall (the reference below, drawn on a canvas of its own): walls at all
// angles, thin and thick, negative half widths, walls left out by their
// words, edges that cross a diagonal wall's sides outside its axis's box,
// a zoom and an origin that do not divide the coordinates, walls on both
// sides of the origin (where the conversion truncates the other way).
TEST_F(ElementRender, ColumnEdgesPaintWhatTheSidesOfEveryWallGive) {
  rendertest::SetView(1, 7, 400, 300, 1400, 1050);
  Lcg rnd{99};
  const int walls = 120;
  for (int i = 1; i <= walls; ++i) {
    freedata::FreeDataElement& e = Put(i, 2);
    e.X1 = rnd(5600) - 100, e.Y1 = rnd(4200) - 100;
    const int len = 50 + rnd(700), kind = rnd(4);
    const double a = rnd(360) * 3.14159265358979 / 180;
    e.X2 = kind == 0 ? e.X1 : e.X1 + static_cast<int>(len * std::cos(a));
    e.Y2 = kind == 1 ? e.Y1 : e.Y1 + static_cast<int>(len * std::sin(a));
    e.Param1 = rnd(8) == 0 ? 0 : 1 + rnd(3);
    e.Param2 = (rnd(6) == 0 ? -1 : 1) * (rnd(10) == 0 ? 0 : 5 + rnd(120));
    e.Param4 = rnd(12) == 0 ? 1 : 0;
  }
  // The reference: both sides of each wall, then the segment's crossings.
  auto reference = [&](int qx1, int qy1, int qx2, int qy2, int32_t colour) {
    const sheets::SheetView& v = sheets::View(1);
    auto wx = [&](int64_t x) { return static_cast<int>((x - v.OriginX) / v.ZoomDivisor); };
    auto wy = [&](int64_t y) { return static_cast<int>((y - v.OriginY) / v.ZoomDivisor); };
    auto ix = [](double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
      if (x3 == x4) return static_cast<int>(std::nearbyint(x3));
      if (x1 == x2) return static_cast<int>(std::nearbyint(x1));
      const double m1 = (y2 - y1) / (x2 - x1), m2 = (y4 - y3) / (x4 - x3);
      return m1 == m2 ? 0 : static_cast<int>(std::nearbyint((m1 * x1 - m2 * x3 - y1 + y3) / (m1 - m2)));
    };
    auto iy = [](double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
      if (y3 == y4) return static_cast<int>(std::nearbyint(y3));
      if (y1 == y2) return static_cast<int>(std::nearbyint(y1));
      const double k1 = (x2 - x1) / (y2 - y1), k2 = (x4 - x3) / (y4 - y3);
      return k1 == k2 ? 0 : static_cast<int>(std::nearbyint((k1 * y1 - k2 * y3 + x3 - x1) / (k1 - k2)));
    };
    for (int i = 1; i <= walls; ++i) {
      const freedata::FreeDataElement& k = freedata::FreeDataStore.At(1, i);
      if (k.Param4 == 1 || k.Param1 <= 0) continue;
      const double phi = std::atan2(double(k.Y2 - k.Y1), double(k.X1 - k.X2));
      const auto s = static_cast<int64_t>(std::nearbyint(std::sin(phi) * k.Param2));
      const auto c = static_cast<int64_t>(std::nearbyint(std::cos(phi) * k.Param2));
      int xs[2], ys[2], met = 0;
      for (const int side : {-1, 1}) {
        const int x1 = wx(k.X1 + side * s), y1 = wy(k.Y1 + side * c), x2 = wx(k.X2 + side * s), y2 = wy(k.Y2 + side * c);
        if (freerender::SegmentCrossesBox(qx1, qy1, qx2, qy2, x1, y1, x2, y2) != 1) break;
        const int xi = ix(qx1, qy1, qx2, qy2, x1, y1, x2, y2), yi = iy(qx1, qy1, qx2, qy2, x1, y1, x2, y2);
        if (xi < std::min(x1, x2) || xi > std::max(x1, x2) || yi < std::min(y1, y2) || yi > std::max(y1, y2)) break;
        xs[met] = xi, ys[met] = yi, ++met;
      }
      if (met == 2) freerender::DrawThickWindowLine(1, xs[0], ys[0], xs[1], ys[1], colour);
    }
  };
  gdi::ImageCanvas expected(400, 300, 0xFFFFFF);
  int drawn = 0;
  for (int edge = 0; edge < 600; ++edge) {
    // Every other edge about a wall's end, where a diagonal wall's sides
    // reach out of its axis's box.
    int x1 = rnd(420) - 10, y1 = rnd(320) - 10;
    if (edge % 2) {
      const freedata::FreeDataElement& w = freedata::FreeDataStore.At(1, 1 + rnd(walls));
      const int r = std::abs(w.Param2) / 7 + 2;
      x1 = (w.X1 - 1400) / 7 + rnd(2 * r + 1) - r, y1 = (w.Y1 - 1050) / 7 + rnd(2 * r + 1) - r;
    }
    const int x2 = rnd(3) == 0 ? x1 : x1 + rnd(60) - 30, y2 = rnd(3) == 1 ? y1 : y1 + rnd(60) - 30;
    const int32_t colour = 0x10 * (1 + edge % 15);
    freerender::DrawWalls(1, 1, x1, y1, x2, y2, colour);
    parts::TargetCanvases.Sheet[1] = &expected;
    reference(x1, y1, x2, y2, colour);
    parts::TargetCanvases.Sheet[1] = image.get();
  }
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      ASSERT_EQ(image->GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
      drawn += expected.GetPixel(x, y) != kWhite;
    }
  EXPECT_GT(drawn, 300) << "the edges cross walls";
}

TEST_F(ElementRender, WallShowsOutlineAndPaintedBand) {
  freedata::FreeDataElement& w = Put(1, 2);
  w.X1 = 500, w.Y1 = 1000, w.X2 = 3500, w.Y2 = 1000, w.Param1 = 2, w.Param2 = 200, w.Param3 = 0xFF0000;
  DrawFreeElements(1);
  EXPECT_EQ(Px(200, 100), kBlue) << "the band inside";
  EXPECT_EQ(Px(200, 80), kBlack) << "side line";
  EXPECT_EQ(Px(200, 120), kBlack) << "side line";
  EXPECT_EQ(Px(200, 70), kWhite);
}

}  // namespace
