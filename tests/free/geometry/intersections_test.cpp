// The intersection scans: crossings of straight references with lines,
// boxes and chains, and of circles and ellipses with lines, boxes and
// other curves.
#include "free/geometry/intersections.h"
#include "free/geometry/snap_search.h"
#include "snap_fixture.h"

namespace {

using namespace freegeom;
using P = std::pair<int, int>;

class Crossings : public SnapSurface {
 protected:
  // A horizontal reference at sheet y through the point x.
  static void Reference(int x, int y) {
    Snap.SnapPointX = x;
    Snap.SnapPointY = y;
  }
};

TEST_F(Crossings, AxisReferenceAgainstLinesBoxesAndChains) {
  // Nothing on the surface: no crossing, the point unchanged.
  Reference(1234, 6000);
  EXPECT_EQ(FindAxisLineCrossing(1, 21, 50, 0, 1), 0);
  EXPECT_EQ(Point(), P(1234, 6000));

  const int ref = Add(1, 0, 6000, 12000, 6000);       // window y 50
  const int v = Add(1, 2400, 0, 2400, 12000);         // window x 20
  EXPECT_EQ(FindAxisLineCrossing(1, 21, 50, 0, ref), 2);
  EXPECT_EQ(Point(), P(2400, 6000));  // the line's own x
  Reference(0, 6000);
  EXPECT_EQ(FindAxisLineCrossing(1, 31, 50, 0, ref), 0);
  EXPECT_EQ(Point(), P(0, 6000));
  El(v).State = 10;  // locked elements are crossings too
  EXPECT_EQ(FindAxisLineCrossing(1, 21, 50, 0, ref), 2);
  El(v).State = -1;
  Reference(0, 6000);
  EXPECT_EQ(FindAxisLineCrossing(1, 21, 50, 0, ref), 0);

  // A free line's crossing lies on the pixel grid: window x 25, not the exact 3010.
  const int free = Add(2, 2410, 0, 3610, 12000);
  EXPECT_EQ(FindAxisLineCrossing(1, 25, 50, 0, ref), 2);
  EXPECT_EQ(Point(), P(3000, 6000));
  El(free).State = -1;

  // A box near both its edges gives the left one.
  const int box = Add(3, 2400, 0, 3000, 12000);  // window x 20 and 25
  Reference(0, 6000);
  EXPECT_EQ(FindAxisLineCrossing(1, 22, 50, 0, ref), 2);
  EXPECT_EQ(Point(), P(2400, 6000));
  El(box).State = -1;

  // Of two polylines the later one gives the point; a line crossing there wins whatever its index.
  Chain(7, {{2400, 0}, {2400, 12000}});
  Chain(7, {{2520, 0}, {2520, 12000}});
  Reference(0, 6000);
  EXPECT_EQ(FindAxisLineCrossing(1, 21, 50, 0, ref), 2);
  EXPECT_EQ(Point().first, 2520);
  Add(1, 2640, 0, 2640, 12000);
  EXPECT_EQ(FindAxisLineCrossing(1, 21, 50, 0, ref), 2);
  EXPECT_EQ(Point().first, 2640);

  // Vertical references replace y; the box-edge scan leaves polylines out.
  const int vref = Add(1, 6000, 0, 6000, 12000);  // window x 50
  Add(6, 0, 3000, 0, 0);  // a lone chain vertex is no candidate
  Reference(6000, 0);
  EXPECT_EQ(FindAxisLineCrossing(1, 50, 50, 1, vref), 2);
  EXPECT_EQ(Point(), P(6000, 6000));
  EXPECT_EQ(FindBoxEdgeCrossing(1, 21, 50, 0, ref), 2);
  EXPECT_EQ(Point().first, 2640);
  EXPECT_EQ(FindAxisLineCrossing(7, 21, 50, 0, ref), 0);
}

TEST_F(Crossings, SlantedReferences) {
  const int ref = Add(2, 0, 0, 12000, 6000);  // window (0, 0)-(100, 50)
  // Parallel lines never cross.
  const int parallel = Add(2, 0, 1200, 12000, 7200);
  EXPECT_EQ(FindSlantLineCrossing(1, 50, 30, ref), 0);
  El(parallel).State = -1;
  // A vertical line crosses at the pixel grid.
  Add(1, 6000, 0, 6000, 12000);
  EXPECT_EQ(FindSlantLineCrossing(1, 50, 26, ref), 2);
  EXPECT_EQ(Point(), P(6000, 3000));

  // A slanted line is taken where the crossing lies beyond both segments'
  // ends, as long as it and the line are near the pointer.
  SetUp();
  const int diag = Add(2, 0, 0, 6000, 6000);        // y = x up to window 50
  Add(2, 8400, 6000, 12000, 2400);                   // y = 120 - x from window x 70 on
  EXPECT_EQ(FindSlantLineCrossing(1, 60, 60, diag), 2);
  EXPECT_EQ(Point(), P(7200, 7200));

  // A polyline's reference segment needs a vertex after it.
  SetUp();
  const int poly = Chain(7, {{0, 0}, {6000, 6000}});
  Add(1, 3000, 0, 3000, 12000);  // window x 25
  EXPECT_EQ(FindSlantLineCrossing(1, 25, 25, poly), 2);
  EXPECT_EQ(Point(), P(3000, 3000));
  EXPECT_EQ(FindSlantLineCrossing(1, 25, 25, poly + 1), 0);
}

TEST_F(Crossings, CirclesAgainstLines) {
  SetView(12, 0, 0);
  const int circle = Add(10, 4800, 4800, 7200, 7200);  // centre (6000, 6000), radius 1200
  const int line = Add(1, 3600, 6000, 8400, 6000);
  EXPECT_EQ(FindCircleCrossing(1, 600, 500, circle), 2);
  EXPECT_EQ(Point(), P(7200, 6000));
  EXPECT_EQ(FindCircleCrossing(1, 400, 500, circle), 2);
  EXPECT_EQ(Point(), P(4800, 6000));
  // A crossing farther than the tolerance in y is not taken.
  EXPECT_EQ(FindCircleCrossing(1, 600, 510, circle), 0);
  // Drawn as a free line (kind 2) the horizontal line is no candidate.
  El(line).Kind = 2;
  EXPECT_EQ(FindCircleCrossing(1, 600, 500, circle), 0);
  El(line).State = -1;
  // A free line at a slope: both roots are tried.
  Add(2, 4800, 4800, 7200, 7200);
  EXPECT_EQ(FindCircleCrossing(1, 571, 571, circle), 2);
  EXPECT_EQ(Point(), P(6849, 6849));
  // The on-line hit of the search leads into the scan.
  SetUp();
  SetView(12, 0, 0);
  Add(10, 4800, 4800, 7200, 7200);
  Add(1, 3600, 6000, 8400, 6000);
  Mode(3);
  FindSnapPoint(1, 600, 500);
  EXPECT_EQ(Found(), 2);
  EXPECT_EQ(Point(), P(7200, 6000));
}

TEST_F(Crossings, CirclesAgainstCircles) {
  SetView(12, 0, 0);
  const int first = Add(10, 4800, 4800, 7200, 7200);   // centre (6000, 6000)
  const int second = Add(10, 6800, 4800, 9200, 7200);  // centre (8000, 6000)
  EXPECT_EQ(FindCircleCrossing(1, 583, 445, first), 2);
  EXPECT_EQ(Point(), P(7000, 5337));
  // From the second circle the first starts left of it: the second sweep finds the same point.
  Snap.SnapPointX = Snap.SnapPointY = 0;
  EXPECT_EQ(FindCircleCrossing(1, 583, 445, second), 2);
  EXPECT_EQ(Point(), P(7000, 5337));
  // An ellipse scan sees circles too.
  EXPECT_EQ(FindEllipseCrossing(1, 583, 445, first), 2);
  EXPECT_EQ(Point(), P(7000, 5337));
}

TEST_F(Crossings, LargeCurvesAndDegenerateEllipses) {
  // Radius 60,000 about x = 150,000: nothing overflows.
  SetView(120, 0, 0, 10000, 10000);
  const int big = Add(10, 90000, 0, 210000, 120000);
  Add(1, 0, 60000, 300000, 60000);
  EXPECT_EQ(FindCircleCrossing(1, 1750, 500, big), 2);
  EXPECT_EQ(Point(), P(210000, 60000));
  Add(10, 150000, 0, 270000, 120000);  // centre (210000, 60000)
  EXPECT_EQ(FindCircleCrossing(1, 1500, 67, big), 2);
  EXPECT_EQ(Point(), P(180000, 8038));

  // An ellipse of no height is passed over, as reference and as candidate.
  SetUp();
  SetView(12, 0, 0);
  const int flat = Add(20, 4800, 6000, 7200, 6000);
  const int ellipse = Add(20, 4800, 4800, 7200, 7200);
  Add(20, 6000, 4800, 6000, 7200);  // no width
  Add(1, 3600, 6000, 8400, 6000);
  EXPECT_EQ(FindEllipseCrossing(1, 600, 500, flat), 0);
  EXPECT_EQ(FindEllipseCrossing(1, 600, 500, ellipse), 2);
  EXPECT_EQ(Point(), P(7200, 6000));
}

}  // namespace
