// The click hit test: the segment and edge tests, the pick of every kind by
// table, and the frame's scan, skips, culling and what a hit leaves behind.
#include <QImage>

#include "free/select/hit_test.h"
#include "model/command_state.h"
#include "model/pan_state.h"
#include "select_fixture.h"

namespace {

using freeselect::ClickNearEdge;
using freeselect::HitTestElements;
using freeselect::HitTestSegment;
using freeselect::Selection;

// World units are 10 to the pixel and clicks are in pixels. A result of 0 is a miss, 1 the body,
// and 2 or more a handle. The element that was hit is not returned but left in CurrentElement,
// which Current reads.
class HitTest : public SelectModel {
 protected:
  // The scan starts at 1, because element 0 is the print range frame.
  int Hit(int x, int y) { return HitTestElements(1, x, y, 1, Count(1) - 1); }
  int Current() const { return freedata::FreeDataStore.CurrentElement[1]; }
};

// The result is 1 for the line, 2 for its first end and 3 for its second. On a slanted line the
// distance is measured along y: at x = 50 the diagonal is at y = 50, so a click at 59 hits and one
// at 60 misses. A nearly vertical line is measured along x instead, from either end's x. On a very
// short line a click can be near both ends, and the second is reported.
TEST(HitSegment, Table) {
  struct Case {
    int x1, y1, x2, y2, px, py, expect;
  };
  const Case cases[] = {
      {0, 0, 100, 100, 50, 59, 1},    // 9 below the line, measured vertically
      {0, 0, 100, 100, 50, 60, 0},    // 10 is out
      {0, 0, 100, 100, 1, 1, 2},      {0, 0, 100, 100, 99, 98, 3},
      {0, 0, 0, 100, 9, 50, 1},       // nearly vertical: within 9 of x1
      {0, 0, 0, 100, 10, 50, 0},      {0, 0, 0, 100, 5, 0, 0},  // not strictly between the ends
      {0, 0, 3, 100, 12, 50, 1},      // within 9 of x2
      {0, 50, 100, 55, 50, 59, 1},    // flat: the strip test
      {50, 50, 52, 50, 51, 50, 3},    // very short: the second end wins
      {0, 0, 100, 0, 0, 0, 2},        // exactly on an end
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitTestSegment(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.expect)
        << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << c.px << "," << c.py;
}

// The fifth argument is the tolerance t, and the distance has to be less than t: with t = 5 a
// click 4 px off hits and one 5 px off misses. The steep edge ends at x = 4, so x = 8 still hits
// and x = 9 does not.
TEST(HitEdge, FlatAndSteepEdges) {
  EXPECT_TRUE(ClickNearEdge(0, 0, 100, 0, 5, 50, 4));
  EXPECT_FALSE(ClickNearEdge(0, 0, 100, 0, 5, 50, 5));
  EXPECT_FALSE(ClickNearEdge(0, 0, 100, 0, 5, 100, 0));  // x range is strict
  EXPECT_TRUE(ClickNearEdge(0, 0, 4, 100, 5, 8, 50));    // steep: within t of either end's x
  EXPECT_FALSE(ClickNearEdge(0, 0, 4, 100, 5, 9, 50));
  EXPECT_FALSE(ClickNearEdge(0, 0, 5, 0, 5, 2, 0));      // a flat edge of 5 pixels or less never hits
}

// One element per case, world units (10 a pixel), the click in pixels.
struct KindCase {
  // Printed with a failed case, since all rows share one expectation.
  const char* what;
  int kind, x1, y1, x2, y2;
  std::array<int, 7> w;  // words 4 .. 10
  int x, y, expect;
};

// Rows often come in pairs on both sides of a limit: a vertical line is hit 4 px beside it and
// missed at 5. Handles go before the body. A rectangle numbers its corners 2 to 5 from (x1,y1) by
// way of (x2,y2) as 3 and (x2,y1) as 4, its edge middles 6 to 9 clockwise from the top, and the
// rounding handle 10, which also goes before a corner at the same place.
TEST_F(HitTest, PickOfEveryKindByTable) {
  // Some clicks worked out: the rounding handle lies half the rounding size inside the corner,
  // (200 + 400 / 2, 200 + 200 / 2), pixel (40,30). The middle of a quarter arc is at 45 degrees,
  // (50 + 35, 50 - 35). An arc from the top to the right end covers three quarters, so its middle
  // is at 225 degrees. The rhombus turned by 30 degrees takes its top (0,-300) from the centre to
  // (-150,-260), pixel (135,104). An interior counts only for a few kinds, or when word 6 is 16
  // and the shape clips a picture.
  const KindCase cases[] = {
      {"vertical line 4 px beside", 1, 1000, 200, 1000, 1200, {}, 104, 70, 1},
      {"vertical line 5 px beside", 1, 1000, 200, 1000, 1200, {}, 105, 70, 0},
      {"vertical line end", 1, 1000, 200, 1000, 1200, {}, 100, 120, 3},
      {"vertical line start", 1, 1000, 200, 1000, 1200, {}, 100, 20, 2},
      {"horizontal line", 90, 200, 500, 1200, 500, {}, 70, 54, 1},
      {"horizontal line end", 91, 200, 500, 1200, 500, {}, 120, 50, 3},
      {"free line", 2, 0, 0, 1000, 1000, {}, 50, 55, 1},
      {"free line end", 82, 0, 0, 1000, 1000, {}, 100, 100, 3},
      {"point body", 5, 1000, 1000, 0, 0, {0, 0, 0, 50}, 105, 100, 1},
      {"point centre pixel, radius 5: handle", 5, 1000, 1000, 0, 0, {0, 0, 0, 50}, 100, 100, 2},
      {"point centre pixel, radius 0", 5, 1000, 1000, 0, 0, {0, 0, 0, 0}, 100, 100, 0},
      {"point centre pixel, radius 8", 5, 1000, 1000, 0, 0, {0, 0, 0, 80}, 100, 100, 0},
      {"rectangle centre", 3, 200, 200, 1200, 1000, {}, 70, 60, 1},
      {"rectangle edge", 3, 200, 200, 1200, 1000, {}, 22, 40, 1},
      {"rectangle interior", 3, 200, 200, 1200, 1000, {}, 40, 40, 0},
      {"rectangle corner 1", 3, 200, 200, 1200, 1000, {}, 21, 21, 2},
      {"rectangle corner (x2, y1)", 3, 200, 200, 1200, 1000, {}, 120, 20, 4},
      {"rectangle corner (x2, y2)", 153, 200, 200, 1200, 1000, {}, 120, 100, 3},
      {"rectangle corner (x1, y2)", 3, 200, 200, 1200, 1000, {}, 20, 100, 5},
      {"rectangle edge middles", 3, 200, 200, 1200, 1000, {}, 70, 20, 6},
      {"rectangle edge middle x2", 3, 200, 200, 1200, 1000, {}, 120, 60, 7},
      {"rectangle edge middle y2", 3, 200, 200, 1200, 1000, {}, 70, 100, 8},
      {"rectangle edge middle x1", 3, 200, 200, 1200, 1000, {}, 20, 60, 9},
      {"filled rectangle interior", 103, 200, 200, 1200, 1000, {}, 40, 40, 0},
      {"rectangle clipping a picture", 3, 200, 200, 1200, 1000, {0, 0, 16}, 40, 40, 1},
      {"rounding handle on the corner", 4, 200, 200, 1200, 1000, {0, 0}, 20, 20, 10},
      {"rounding handle", 104, 200, 200, 1200, 1000, {400, 200}, 40, 30, 10},
      {"character inside", 50, 200, 200, 400, 400, {}, 30, 30, 1},
      {"character corner", 50, 200, 200, 400, 400, {}, 20, 20, 2},
      {"text inside", 51, 200, 200, 1000, 400, {}, 50, 30, 1},
      {"text corner inside the box", 51, 200, 200, 1000, 400, {}, 21, 21, 2},
      {"vertical text inside", 51, 1000, 200, 200, 400, {0, 0, 0, 0, 0, 0, 1}, 50, 30, 1},
      {"same box, horizontal writing", 51, 1000, 200, 200, 400, {}, 50, 30, 0},
      {"text turned 90 degrees, inside", 51, 1000, 1000, 1400, 1200, {0, 0, 0, 0, 90}, 110, 80, 1},
      {"text turned 90 degrees, at (x1, y1)", 51, 1000, 1000, 1400, 1200, {0, 0, 0, 0, 90}, 100, 100, 2},
      {"image body", 99, 200, 200, 1200, 1000, {}, 50, 50, 1},
      {"image corner", 59, 200, 200, 1200, 1000, {}, 20, 20, 2},
      {"circle outline 46 px out", 10, 0, 0, 1000, 1000, {}, 96, 50, 1},
      {"circle 44 px out", 10, 0, 0, 1000, 1000, {}, 94, 50, 0},
      {"circle right point", 10, 0, 0, 1000, 1000, {}, 99, 50, 2},
      {"filled circle inside", 110, 0, 0, 1000, 1000, {}, 75, 50, 0},
      {"circle clipping a picture", 10, 0, 0, 1000, 1000, {0, 0, 16}, 75, 50, 1},
      {"ellipse top", 20, 0, 0, 2000, 1000, {}, 100, 1, 2},
      {"ellipse right", 20, 0, 0, 2000, 1000, {}, 199, 50, 3},
      {"ellipse bottom", 21, 0, 0, 2000, 1000, {}, 100, 99, 4},
      {"ellipse left", 120, 0, 0, 2000, 1000, {}, 1, 50, 5},
      {"ellipse at 60 degrees", 20, 0, 0, 2000, 1000, {}, 150, 7, 6},
      {"flat ellipse: no outline test", 20, 0, 500, 2000, 500, {}, 50, 50, 0},
      {"rotated ellipse top at 90 degrees", 27, 500, 500, 1500, 1000, {0, 0, 0, 0, 0, 0, 90}, 75, 75, 2},
      {"rotated ellipse centre", 41, 500, 500, 1500, 1000, {0, 0, 0, 0, 0, 0, 90}, 100, 75, 1},
      {"quarter arc at 30 degrees", 15, 0, 0, 1000, 1000, {1000, 500, 500, 0}, 93, 25, 1},
      {"quarter arc at 180 degrees", 15, 0, 0, 1000, 1000, {1000, 500, 500, 0}, 1, 50, 0},
      {"quarter arc start", 15, 0, 0, 1000, 1000, {1000, 500, 500, 0}, 99, 50, 2},
      {"quarter arc end", 15, 0, 0, 1000, 1000, {1000, 500, 500, 0}, 50, 1, 3},
      {"quarter arc middle", 15, 0, 0, 1000, 1000, {1000, 500, 500, 0}, 85, 15, 4},
      {"other three quarters: middle at 225", 15, 0, 0, 1000, 1000, {500, 0, 1000, 500}, 15, 85, 4},
      {"arc centre", 15, 0, 0, 400, 400, {400, 200, 200, 0}, 20, 20, 1},
      {"sector centre", 22, 0, 0, 400, 400, {400, 200, 200, 0}, 20, 20, 0},
      {"sector radius", 22, 0, 0, 1000, 1000, {1000, 500, 500, 0}, 70, 52, 1},
      {"chord edge", 19, 0, 0, 1000, 1000, {1000, 500, 500, 0}, 75, 25, 1},
      {"thin arc box", 15, 0, 0, 5, 1000, {5, 500, 0, 0}, 0, 50, 0},
      {"rotated arc walked across 360", 29, 0, 0, 1000, 1000, {350, 10, 0, 0, 0, 0, 0}, 99, 50, 4},
      {"rotated arc start", 24, 0, 0, 1000, 1000, {0, 90, 0, 0, 0, 0, 0}, 99, 50, 2},
      {"triangle third corner", 107, 200, 200, 1200, 200, {700, 1000}, 70, 99, 4},
      {"triangle middle", 107, 200, 200, 1200, 200, {700, 1000}, 70, 50, 0},
      {"quadrilateral fourth corner", 108, 200, 200, 1200, 200, {1200, 1000, 200, 1000}, 21, 99, 5},
      {"polygon triangle third vertex", 43, 200, 200, 1200, 200, {700, 1000}, 70, 99, 4},
      {"hexagon centre", 46, 200, 200, 1200, 1000, {0, 400}, 70, 60, 1},
      {"rhombus top", 47, 200, 200, 1200, 1000, {}, 70, 21, 2},
      {"trapezoid handle 6", 49, 200, 200, 1200, 1000, {400, 200}, 40, 20, 6},
      {"block arrow, head base under the shaft", 45, 200, 200, 1200, 1000, {400, 600, 0}, 70, 62, 1},
      {"block arrow with no form: inside", 45, 200, 200, 1200, 1000, {400, 600, 2}, 70, 62, 0},
      {"rotated rectangle side 4 px off", 63, 200, 200, 1200, 1000, {}, 24, 60, 1},
      {"rotated rectangle side 5 px off", 63, 200, 200, 1200, 1000, {}, 25, 60, 0},
      {"rotated rectangle first side middle", 105, 200, 200, 1200, 1000, {}, 70, 20, 6},
      {"rotated rounded rectangle rounding", 64, 200, 200, 1200, 1000, {200, 200}, 30, 30, 10},
      {"rotated rectangle corner 1 without rounding", 63, 200, 200, 1200, 1000, {200, 200}, 20, 20, 2},
      {"cylinder side line", 42, 200, 200, 600, 1000, {1500, 600, 0}, 70, 16, 1},
      {"cylinder far centre", 42, 200, 200, 600, 1000, {1500, 600, 0}, 150, 60, 6},
      {"cuboid front face corner", 54, 200, 200, 1200, 1000, {0, 500}, 20, 50, 10},
      {"cuboid inner line across the box", 54, 200, 200, 1200, 1000, {0, 500}, 110, 48, 1},
      {"rotated cuboid: same click misses", 61, 200, 200, 1200, 1000, {0, 500}, 110, 48, 0},
      {"rotated triangle vertex", 53, 200, 200, 1200, 200, {700, 1000, 0, 0, 0, 0, 0}, 70, 100, 4},
      {"rotated rhombus handle 2 at 30 degrees", 67, 1000, 1000, 2000, 1600, {0, 0, 0, 0, 0, 0, 30}, 135, 104, 2},
      {"rotated rhombus handle 3 at 30 degrees", 67, 1000, 1000, 2000, 1600, {0, 0, 0, 0, 0, 0, 30}, 193, 105, 3},
      {"rotated rhombus inside", 67, 1000, 1000, 2000, 1600, {0, 0, 0, 0, 0, 0, 30}, 160, 130, 0},
      {"horizontal dimension measured point", 70, 200, 1000, 1200, 1000, {700, 500}, 20, 100, 2},
      {"horizontal dimension between its lines", 70, 200, 1000, 1200, 1000, {700, 500}, 70, 80, 0},
      {"horizontal dimension line", 70, 200, 1000, 1200, 1000, {700, 500}, 90, 52, 1},
      {"radius dimension value handle", 79, 200, 200, 800, 999, {1500, 800, 1200}, 120, 100, 8},
      {"aligned dimension text handle", 76, 200, 1000, 1200, 1000, {200, 500, 0, 0, 600, 0, 700}, 70, 60, 5},
  };
  for (const KindCase& c : cases) {
    // With one element in the store, a hit cannot come from a neighbour.
    Reset();
    AddW(1, c.kind, c.x1, c.y1, c.x2, c.y2, c.w);
    EXPECT_EQ(Hit(c.x, c.y), c.expect) << c.what;
  }
}

// A dimension's value handle returns 7 and asks for the entry box 40 px away from the click: below
// it for the horizontal dimension (70 to 110 in y), to the right for the vertical one (70 to 110
// in x). The first value is the surface.
TEST_F(HitTest, DimensionValueHandleOpensTheEntryBoxBelowTheClick) {
  AddW(1, 70, 200, 1000, 1200, 1000, {700, 500});
  EXPECT_EQ(Hit(70, 70), 7);
  EXPECT_EQ(valueBox, (std::array<int, 3>{1, 70, 110}));
  Reset();
  // Cleared so that the second check cannot pass on the box of the first dimension.
  valueBox = {};
  AddW(1, 73, 1000, 200, 1000, 1200, {500, 700});
  EXPECT_EQ(Hit(70, 70), 7);
  EXPECT_EQ(valueBox, (std::array<int, 3>{1, 110, 70}));
}

// In a chain each vertex is an element of its own. A vertex hit returns 2 whatever its position,
// and a segment hit returns 1; CurrentElement then tells which vertex, or which segment by its
// first vertex. Callers need both values.
TEST_F(HitTest, ChainsPickTheirVertexElements) {
  // A polyline: segments within 9 pixels, the later of two near vertices.
  const int p = AddChain(1, 7, {{100, 500}, {1900, 500}, {1900, 1400}});
  EXPECT_EQ(Hit(100, 41), 1);
  EXPECT_EQ(Current(), p);
  EXPECT_EQ(Hit(100, 40), 0);
  // The second vertex is at pixel (190,50), 5 px away on both axes. The click is also near both
  // segments, but the vertex goes first.
  EXPECT_EQ(Hit(185, 55), 2);
  EXPECT_EQ(Current(), p + 1);
  EXPECT_EQ(Hit(188, 100), 1);  // the second segment makes its first vertex current
  EXPECT_EQ(Current(), p + 1);

  // Closed or open: the closing segment counts only when the third vertex says so.
  Reset();
  const int sq = AddChain(1, 6, {{100, 100}, {1000, 100}, {1000, 1000}, {100, 1000}});
  // The fourth and first vertices are joined by the line x = 10. The chain is open until the third
  // vertex's Param3 is 1, and the closing segment then belongs to the last vertex.
  EXPECT_EQ(Hit(12, 55), 0);
  El(1, sq + 2).Param3 = 1;
  EXPECT_EQ(Hit(12, 55), 1);
  EXPECT_EQ(Current(), sq + 3);

  // A straight spline, a cloud line and a Bézier curve.
  Reset();
  const int sp = AddChain(1, 8, {{0, 500}, {1000, 500}, {2000, 500}});
  // The knots lie in one row, so the curve is straight and the limit is the same 9 px as for a
  // polyline.
  EXPECT_EQ(Hit(150, 59), 1);
  EXPECT_EQ(Hit(150, 60), 0);
  EXPECT_EQ(Hit(104, 46), 2);
  EXPECT_EQ(Current(), sp + 1);
  Reset();
  const int cl = AddChain(1, 9, {{200, 500}, {240, 500}, {280, 500}, {1000, 500}});
  // The click is 2 px from the vertices at 24 and 28. A cloud line takes the earlier one, where a
  // polyline takes the later.
  EXPECT_EQ(Hit(26, 50), 2);  // within 4 of the second and third vertex: the second
  EXPECT_EQ(Current(), cl + 1);
  // The last pair runs from x = 28 to 100, so its circle has its centre at (64,50) and radius 36:
  // the outline crosses x = 64 at y = 14 and y = 86. The middle is a miss, as a cloud line has no
  // body between its vertices.
  EXPECT_EQ(Hit(64, 14), 1);  // on the circle over the last pair
  EXPECT_EQ(Hit(64, 86), 1);  // on its other side
  EXPECT_EQ(Hit(64, 50), 0);
  Reset();
  const int bz = AddChain(1, 12, {{0, 500}, {600, 500}, {1200, 500}, {1800, 500}});
  EXPECT_EQ(Hit(30, 59), 1);
  EXPECT_EQ(Current(), bz);
  EXPECT_EQ(Hit(30, 60), 0);
  // V4 is at pixel (180,50), and the hit makes that vertex current rather than the start of its
  // segment.
  EXPECT_EQ(Hit(178, 52), 2);
  EXPECT_EQ(Current(), bz + 3);
  // The mirrored control point 2 V4 - V3 is a handle only when a segment follows.
  Reset();
  const int four = AddChain(1, 12, {{0, 500}, {300, 500}, {600, 500}, {900, 500}});
  // 2 * 900 - 600 = 1200, so the mirrored point would be at pixel (120,50). The curve ends at x =
  // 90, so nothing else can answer this click.
  EXPECT_EQ(Hit(120, 50), 0);
  Reset();
  const int six = AddChain(1, 12, {{0, 500}, {300, 500}, {600, 500}, {900, 500}, {900, 900}, {900, 1400}});
  EXPECT_EQ(Hit(120, 50), 2);
  // The mirrored handle has no element of its own; the hit is credited to V4, the joint it belongs
  // to.
  EXPECT_EQ(Current(), six + 3);
  (void)four;
}

// The stored vertex count is not enough to bound the walk: it also has to end where the elements
// stop being vertices of this chain.
TEST_F(HitTest, AChainTakesOnlyItsOwnVertices) {
  // Word 5 says 5000 vertices, three follow, then a rectangle: the chain
  // ends at its third vertex, so nothing joins it to the rectangle's corner.
  for (const int kind : {6, 7, 113}) {
    Reset();
    const int p = AddChain(1, kind, {{100, 500}, {500, 500}, {500, 900}});
    // Every vertex gets the wrong count, so the result does not depend on which of them is read.
    for (int k = 0; k < 3; ++k) El(1, p + k).Param2 = 5000;
    Add(1, 3, 1500, 1300, 1800, 1450);
    EXPECT_EQ(Hit(30, 50), 1) << kind << ": its own segment";
    EXPECT_EQ(Current(), p) << kind;
    // The third vertex is at pixel (50,90) and the rectangle's corner at (150,130). A segment
    // joining them would pass exactly through (100,110).
    EXPECT_EQ(Hit(100, 110), 0) << kind << ": halfway to the rectangle's corner";
  }
}

TEST_F(HitTest, RegionsOfChainsAndFills) {
  // A filled polyline with a clipped picture is picked inside; without, only on its outline.
  const int f = AddChain(1, 113, {{100, 100}, {1500, 100}, {1500, 1400}, {100, 1400}});
  // Inside the outline and far from every edge, so only the region test could hit here.
  EXPECT_EQ(Hit(80, 80), 0);
  El(1, f).Param3 = 16;
  EXPECT_EQ(Hit(80, 80), 1);

  // A closed-region fill with a hole.
  Reset();
  // A fill is a run of elements, six here: 180 to 182 for the outer outline and 183 to 185 for the
  // hole. The head carries the length of the run.
  const int head = AddW(1, 180, 0, 0, 1500, 1500, {0, 0, 100, 100, 0, 0, 6});
  AddW(1, 181, 1500, 100, 1500, 1500, {100, 1500, 0, 0});
  Add(1, 182, 0, 0, 0, 0);
  Add(1, 183, 500, 500, 0, 0);
  AddW(1, 184, 1000, 500, 1000, 1000, {500, 1000, 0, 0});
  Add(1, 185, 0, 0, 0, 0);
  // Pixel (30,30) is between the two outlines. The hole covers 50 to 100 on both axes, so (70,70)
  // falls through it. A hit makes the head current, not the element whose outline is nearest.
  EXPECT_EQ(Hit(30, 30), 1);
  EXPECT_EQ(Current(), head);
  EXPECT_EQ(Hit(70, 70), 0);
  // A run that says it is longer than the store walks no further than the count.
  El(1, head).Param5 = 2000000000;
  // The count now leaves only the head and the next element. The walk has to stop there in spite
  // of the stored length, and the outer outline it has read by then is enough for the hit.
  freedata::FreeDataStore.ElementCount[1] = head + 2;
  EXPECT_EQ(Hit(30, 30), 1);
}

// Two equal rectangles lie on top of each other, so every skip of the first shows as a hit on the
// second.
TEST_F(HitTest, LowestIndexWinsAndHiddenLockedDeletedAreSkipped) {
  const int a = Add(1, 3, 200, 200, 1200, 1000);
  const int b = Add(1, 3, 200, 200, 1200, 1000);
  EXPECT_EQ(Hit(20, 40), 1);
  EXPECT_EQ(Current(), a);
  // Both states take the element out of the hit test, although it is still in the store.
  for (const int state : {10, -1}) {
    El(1, a).State = static_cast<int8_t>(state);
    EXPECT_EQ(Hit(20, 40), 1);
    EXPECT_EQ(Current(), b);
  }
  El(1, a).State = 0;
  El(1, a).Layer = 7;
  sheets::Doc(1).LayerVisible[7] = 0;
  EXPECT_EQ(Hit(20, 40), 1);
  EXPECT_EQ(Current(), b);
  // The layer is shown again before it is locked, so the next miss comes from the lock alone.
  sheets::Doc(1).LayerVisible[7] = 1;
  sheets::Doc(1).LayerLocked[7] = 1;
  // A known value, so the check after the miss can tell that nothing was written.
  freedata::FreeDataStore.CurrentElement[1] = 0;
  // Only the first rectangle is in the range, otherwise the second would answer.
  EXPECT_EQ(HitTestElements(1, 20, 40, a, a), 0);
  EXPECT_EQ(Current(), 0);  // a miss leaves the current element
  EXPECT_EQ(HitTestElements(1, 20, 40, b, a), 0);  // last below first
  // A surface number outside the four sheets gives a miss.
  EXPECT_EQ(HitTestElements(5, 20, 60, 1, 2), 0);
}

// Elements are first sorted out by their two stored corners against the window. A chain's first
// element does not hold the extent of the whole chain, so corners left of the window must not
// exclude it.
TEST_F(HitTest, CullingByTheStoredCorners) {
  Add(1, 2, -900, 200, -100, 800);  // left of the window
  EXPECT_EQ(Hit(0, 50), 0);
  Reset();
  // A chain whose stored corners lie left of the window is still tested.
  const int c = AddChain(1, 7, {{-500, 500}, {1000, 500}});
  // Both stored corners are now left of the window, at x = -50 and x = -10, while the segment to
  // the next vertex still runs through pixel (50,50).
  El(1, c).X2 = El(1, c).Y2 = -100;
  EXPECT_EQ(Hit(50, 50), 1);
  Reset();
  const int r = AddChain(1, 7, {{2500, 500}, {2600, 500}});  // both right of the 200-pixel window
  El(1, r).X2 = 2500;
  EXPECT_EQ(Hit(199, 50), 0);
}

// The angle is brought into range for the test only. The stored 400 stays as it is, so a click
// does not change the document.
TEST_F(HitTest, InclinedAuxiliaryLineIsTestedAtItsNormalAngleAndNotRewritten) {
  const int i = AddW(1, 93, 1000, 1000, 0, 0, {0, 0, 400});  // 400 reads 40 degrees
  EXPECT_EQ(Hit(150, 58), 1);                                 // 50 px right, tan 40 * 50 = 42 up
  EXPECT_EQ(El(1, i).Param3, 400);
  El(1, i).Param3 = -270;  // reads 90: vertical
  // A full turn added to -270 gives 90. The line goes up through (100,100), and a click 90 px from
  // that point still hits, so it is not bounded by its point.
  EXPECT_EQ(Hit(100, 10), 1);
}

// In print range edit the scan looks at element 0 and nothing else, whatever range the caller
// passes. Hit still asks for 1 and up, and the frame is found all the same.
TEST_F(HitTest, PrintRangeEditExaminesOnlyTheFrame) {
  const int frame = 0;
  freedata::FreeDataElement& e = El(1, frame);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = e.Y1 = 100;
  e.X2 = 1500;
  e.Y2 = 1400;
  Add(1, 3, 200, 200, 1200, 1000);
  EXPECT_EQ(Hit(20, 40), 1);
  EXPECT_EQ(Current(), 1);
  app::Commands.PrintRangeEdit = 1;
  // The same click hit the rectangle a moment before. It is now ignored, and the frame's left edge
  // is 10 px away.
  EXPECT_EQ(Hit(20, 40), 0);
  EXPECT_EQ(Hit(10, 40), 1);
  EXPECT_EQ(Current(), 0);
  EXPECT_EQ(status[1], "印刷範囲");
}

// A hit also has side effects: it clears the panels, describes the element, enables the commands
// and sets the three combos. With two or more selected, the toolbar stands for the selection, so
// the hit is still returned but description and combos are left out.
TEST_F(HitTest, AHitDescribesAndEnablesWhileFewerThanTwoAreSelected) {
  const int i = Add(1, 1, 1000, 200, 1000, 1200);
  El(1, i).Color = 0x0000FF;
  El(1, i).LineStyle = 2;
  El(1, i).WidthIndex = 7;
  status[2] = "old";
  EXPECT_EQ(Hit(100, 70), 1);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(status[2], "");
  EXPECT_NE(status[1].find("[垂直線]"), std::string::npos);
  EXPECT_EQ(colourCombo, 2);
  EXPECT_EQ(typeCombo, 2);
  EXPECT_EQ(widthCombo, 6);
  status.clear();
  // Known values, so the checks below show that the second hit wrote nothing.
  colourCombo = typeCombo = widthCombo = 0;
  freeinput::Free.SelectedCount = 2;
  EXPECT_EQ(Hit(100, 70), 1);
  EXPECT_EQ(status[1], "");
  EXPECT_EQ(colourCombo, 0);
  EXPECT_EQ(widthCombo, 0);
  // A miss clears the panels and leaves the rest.
  status[1] = "x";
  // Nothing is near this click, so an old description must not stay on the panel.
  EXPECT_EQ(Hit(10, 140), 0);
  EXPECT_EQ(status[1], "");
}

// Writes a real picture file, because the hit test needs the picture's size in pixels, and enters
// its path under image slot 3, in Shift-JIS as the document keeps names.
class PictureHit : public HitTest {
 protected:
  void SetUp() override {
    HitTest::SetUp();
    path = testenv::ScratchDir("pictures") + "/p.png";
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(path));
    sheets::Doc(1).ImageName[3] = sjis::FromUtf8(path.toStdString());
  }
  QString path;
};

// Word 7 is the image slot. 10 pixels of 30 units are 300 units, which is 30 px on screen, so the
// picture covers 100 to 130 on both axes.
TEST_F(PictureHit, AttachedPictureSetsThePictureStateAndAMissClearsIt) {
  // A rectangle with a picture of 10 x 10 pixels (30 units each) at its first corner.
  AddW(1, 3, 1000, 1000, 1900, 1500, {0, 0, 11, 3, 0, 0, 0});
  EXPECT_EQ(Hit(115, 115), 1);
  EXPECT_EQ(Selection.ImageHit, 1);
  EXPECT_EQ(Selection.ImageHitWidth, 30);
  EXPECT_EQ(Selection.ImageHitHeight, 30);
  // This point lies inside the picture too, but 2 px from the left edge. The rectangle's edge goes
  // first and ImageHit falls back to 0.
  EXPECT_EQ(Hit(102, 120), 1);  // the rectangle's own edge
  EXPECT_EQ(Selection.ImageHit, 0);
  // Sets the picture state again, so that the miss after it has something to clear.
  EXPECT_EQ(Hit(115, 115), 1);
  EXPECT_EQ(Hit(5, 5), 0);
  EXPECT_EQ(Selection.ImageHit, 0);
  // A table with a positive word 7 is never taken for a picture.
  El(1, 1).Param1 = 100001;
  EXPECT_EQ(Hit(115, 115), 0);
}

TEST_F(PictureHit, AMissingPictureIsNoHitAndAnImageBodyPreparesItsDrag) {
  // The click is 26 px from the centre of a circle of radius 20, clear of its outline but inside
  // its box, so only a picture could answer it.
  AddW(1, 10, 1000, 0, 1400, 400, {0, 0, 11, 4, 0, 0, 0});  // slot 4 names no file
  EXPECT_EQ(Hit(101, 38), 0);
  Reset();
  AddW(1, 99, 200, 200, 1200, 1000, {0, 0, 0, 3});
  // A deep copy to compare with afterwards; a shared image would not prove that the canvas kept
  // its pixels.
  const QImage shown = Canvas(1).Image().copy();
  EXPECT_EQ(Hit(50, 40), 1);
  EXPECT_TRUE(sheets::Pan.ImageDragActive);
  // The bitmap keeps the file's own 10 pixels, while PanWidth is the size on screen, (1200 - 200)
  // / 10 = 100. The grab offset is the click minus the left edge, 50 - 20 = 30.
  EXPECT_EQ(sheets::Pan.PanBitmap.width(), 10);
  EXPECT_EQ(sheets::Pan.PanGrabDX, 30);
  EXPECT_EQ(sheets::Pan.PanWidth, 100);
  EXPECT_EQ(Canvas(1).Image(), shown);  // the hit test draws nothing
  // The pan state is global, and a drag left active would reach the next test.
  sheets::Pan = sheets::PanState{};
}

}  // namespace
