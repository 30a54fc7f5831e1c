// The object snap search: which elements take part, which candidate wins,
// and the points each element family offers in every snap mode.
#include "free/geometry/snap_search.h"
#include "snap_fixture.h"

#include <functional>

namespace {

using freegeom::FindSnapPoint;
using P = std::pair<int, int>;

class SnapSearch : public SnapSurface {
 protected:
  // The snap point after a search at (px, py), or (-1, -1) when nothing was found.
  static P At(int px, int py) {
    FindSnapPoint(1, px, py);
    return Found() ? Point() : P{-1, -1};
  }
};
constexpr P kNone{-1, -1};

TEST_F(SnapSearch, TheFirstElementAndCandidateNearThePointerWin) {
  Mode(2);
  const int first = Add(2, 1200, 1200, 12000, 1200);  // window (10, 10)-(100, 10)
  const int second = Add(2, 1440, 1200, 12000, 6000);  // window (12, 10): closer, but later
  EXPECT_EQ(At(12, 10), P(1200, 1200));
  El(first).State = 1;  // selected elements take part
  EXPECT_EQ(At(12, 10), P(1200, 1200));
  El(first).State = -1;
  EXPECT_EQ(At(12, 10), P(1440, 1200));
  El(second).State = 10;  // locked: nothing, and the last snap point stays
  EXPECT_EQ(At(12, 10), kNone);
  EXPECT_EQ(Point(), P(1440, 1200));
  El(first).State = 0;
  El(second).State = 0;

  // An element moved by its body is not a candidate; one dragged by a handle is.
  freeinput::Free.ElementDrag = true;
  freeinput::Free.DragMode = 1;
  freedata::FreeDataStore.CurrentElement[1] = first;
  EXPECT_EQ(At(12, 10), P(1440, 1200));
  freeinput::Free.DragMode = 3;
  EXPECT_EQ(At(12, 10), P(1200, 1200));
  freeinput::Free = freeinput::FreeModeState{};

  // The tolerance is a square: 29 pixels off in both axes snaps, 30 in one does not.
  freegeom::Snap.SnapRadius = 30;
  EXPECT_EQ(At(10 - 29, 10 + 29), P(1200, 1200));
  EXPECT_EQ(At(10 - 30, 10), kNone);
}

TEST_F(SnapSearch, WhatTakesPart) {
  // The paper frame offers its corners only while the print range is set.
  freedata::FreeDataElement& frame = El(0);
  frame.Kind = 3;
  frame.X2 = 24000;
  frame.Y2 = 24000;
  Mode(2);
  EXPECT_EQ(At(1, 1), kNone);
  app::Commands.PrintRangeEdit = 1;
  EXPECT_EQ(At(1, 1), P(0, 0));
  app::Commands.PrintRangeEdit = 0;

  // Kinds without snap points and kinds above 171 never snap.
  El(Add(5, 6000, 6000, 0, 0)).Param4 = 100;
  Add(180, 6000, 6000, 6000, 6000);
  Add(200, 6000, 6000, 6000, 6000);
  EXPECT_EQ(At(50, 50), kNone);

  // A line wholly left of the window is culled although its end lies within
  // the tolerance of a pointer at the left edge; a polyline is never culled.
  SetView(120, 1200, 0);
  Add(2, 0, 1200, 1000, 1200);  // window x -10 and -1
  EXPECT_EQ(At(0, 10), kNone);
  Chain(7, {{1000, 1200}, {1000, 6000}});
  EXPECT_EQ(At(0, 10), P(1000, 1200));

  // Modes without object snap leave only a cleared result.
  freegeom::Snap.SnapFound = 1;
  freegeom::Snap.SnapElement = 9;
  for (int m : {0, 1}) {
    Mode(m);
    FindSnapPoint(1, 0, 10);
    EXPECT_EQ(Found(), 0);
    EXPECT_EQ(freegeom::Snap.SnapElement, 0);
  }
  // A surface outside 1..4 leaves the result alone.
  Mode(2);
  freegeom::Snap.SnapFound = 7;
  FindSnapPoint(0, 0, 10);
  FindSnapPoint(5, 0, 10);
  EXPECT_EQ(Found(), 7);
}

TEST_F(SnapSearch, StraightLines) {
  const int h = Add(1, 0, 6000, 12000, 6000);  // window (0, 50)-(100, 50)
  Mode(4);
  EXPECT_EQ(At(52, 45), P(6000, 6000));
  EXPECT_EQ(At(61, 45), kNone);
  // Division points divide evenly: x1 + (x2 - x1) i div N.
  Mode(6);
  freegeom::Snap.DivideCount = 3;
  EXPECT_EQ(At(33, 50), P(4000, 6000));
  EXPECT_EQ(At(100, 50), P(12000, 6000));
  El(h).X2 = 10000;  // window x 83
  EXPECT_EQ(At(27, 50), P(3333, 6000));
  EXPECT_EQ(At(83, 50), P(10000, 6000));
  for (int n : {0, -3}) {  // no division into nothing or fewer
    freegeom::Snap.DivideCount = n;
    EXPECT_EQ(At(0, 50), kNone) << n;
  }
  El(h).State = -1;

  // On line: an axis-parallel line keeps its own x or y; a free line gives
  // a point on the pixel grid.
  Mode(5);
  const int v = Add(1, 2400, 0, 2400, 12000);  // window x 20
  EXPECT_EQ(At(25, 47), P(2400, 47 * 120));
  EXPECT_EQ(freegeom::Snap.SnapElement, v);
  El(v).State = -1;
  const int flat = Add(2, 0, 6010, 12000, 6010);  // window y 50
  EXPECT_EQ(At(40, 55), P(40 * 120, 6000));
  EXPECT_EQ(freegeom::Snap.SnapElement, flat);
  El(flat).State = -1;

  // 45 degrees counts as flat: beyond its end nothing, while a steep line
  // still takes a pointer within 5 pixels of its x range.
  const int diagonal = Add(2, 0, 0, 12000, 12000);
  EXPECT_EQ(At(50, 53), P(52 * 120, 52 * 120));
  EXPECT_EQ(At(102, 101), kNone);
  El(diagonal).State = -1;
  const int shallow = Add(2, 0, 0, 12000, 6000);  // window (0, 0)-(100, 50)
  EXPECT_EQ(At(103, 51), kNone);
  El(shallow).State = -1;
  Add(2, 0, 0, 6000, 12000);  // window (0, 0)-(50, 100), steep
  EXPECT_EQ(At(53, 101), P(51 * 120, 102 * 120));
}

TEST_F(SnapSearch, TurnedAuxiliaryLinesAreTestedBetweenTheWindowEdges) {
  Mode(2);
  // Through window (50, 40): at 30 degrees it runs from the left edge (0, 69)
  // to the right edge; at 60 degrees from the top edge (73, 0) down.
  const int aux = Add(93, 6000, 4800, 6000, 4800);
  El(aux).Param3 = 30;
  EXPECT_EQ(At(2, 67), P(6000, 4800));
  EXPECT_EQ(At(73, 3), kNone);
  El(aux).Param3 = 60 + 360;  // taken mod 360
  EXPECT_EQ(At(73, 3), P(6000, 4800));
  // Both stored points left of the window: culled, though the line crosses it.
  El(aux).X1 = El(aux).X2 = -2400;
  El(aux).Param3 = 30;
  EXPECT_EQ(At(1, 28), kNone);
}

TEST_F(SnapSearch, Boxes) {
  const int box = Add(3, 1200, 1200, 6000, 3600);  // window (10, 10)-(50, 30)
  Mode(2);
  EXPECT_EQ(At(50, 30), P(6000, 3600));
  EXPECT_EQ(At(10, 30), P(1200, 3600));
  EXPECT_EQ(At(30, 20), kNone);
  Mode(4);
  EXPECT_EQ(At(30, 12), P(3600, 1200));
  EXPECT_EQ(At(30, 20), P(3600, 2400));
  Mode(6);
  freegeom::Snap.DivideCount = 2;
  EXPECT_EQ(At(30, 12), P(3600, 1200));
  EXPECT_EQ(At(50, 21), P(6000, 2400));

  Mode(5);
  // Inside the left edge's tolerance and level with the top edge: the later
  // edge, the top, wins.
  EXPECT_EQ(At(12, 12), P(12 * 120, 1200));
  EXPECT_EQ(freegeom::Snap.SnapElement, box);
  // Level with a corner the left edge does not take the pointer.
  EXPECT_EQ(At(9, 10), kNone);
  EXPECT_EQ(At(9, 11), P(1200, 11 * 120));
  // Corners stored the wrong way round give corners, but no edge point.
  std::swap(El(box).X1, El(box).X2);
  std::swap(El(box).Y1, El(box).Y2);
  EXPECT_EQ(At(12, 20), kNone);
  Mode(2);
  EXPECT_EQ(At(12, 12), P(1200, 1200));
}

TEST_F(SnapSearch, VertexChains) {
  // Window (10, 10), (50, 10), (50, 50).
  const int poly = Chain(7, {{1200, 1200}, {6000, 1200}, {6000, 6000}});
  Mode(2);
  EXPECT_EQ(At(50, 12), P(6000, 1200));
  Mode(4);
  EXPECT_EQ(At(31, 12), P(3600, 1200));
  EXPECT_EQ(At(52, 31), P(6000, 3600));
  Mode(6);
  freegeom::Snap.DivideCount = 4;
  EXPECT_EQ(At(40, 11), P(4800, 1200));
  EXPECT_EQ(At(50, 58), P(6000, 6000));
  EXPECT_EQ(At(50, 62), kNone);  // nothing beyond the last vertex
  // On line a polyline's horizontal segment offers nothing; the same
  // segment of an orthogonal polyline does, and leaves SnapElement 0.
  Mode(5);
  EXPECT_EQ(At(30, 12), kNone);
  for (int k = 0; k < 3; ++k) El(poly + k).Kind = 6;
  EXPECT_EQ(At(30, 12), P(3600, 1200));
  EXPECT_EQ(freegeom::Snap.SnapElement, 0);
  // Near the middle vertex within both segments' tolerance: the first segment.
  EXPECT_EQ(At(48, 12), P(48 * 120, 1200));
  // Vertex counts beyond the stored elements are held to them.
  El(poly).Param2 = 1000000;
  EXPECT_EQ(At(50, 40), P(6000, 40 * 120));
  El(poly).Param2 = 3;
  // A chain whose first vertex is deleted offers nothing.
  El(poly).State = -1;
  EXPECT_EQ(At(50, 40), kNone);
  El(poly).State = 0;
  // Splines offer only their knots, and only as end points.
  for (int k = 0; k < 3; ++k) El(poly + k).Kind = 8;
  EXPECT_EQ(At(50, 40), kNone);
  Mode(4);
  EXPECT_EQ(At(31, 12), kNone);
  Mode(2);
  EXPECT_EQ(At(50, 12), P(6000, 1200));
  // A slanted polyline segment gives the foot of the perpendicular.
  El(poly + 1).X1 = 6000;
  El(poly + 1).Y1 = 6000;
  for (int k = 0; k < 3; ++k) El(poly + k).Kind = 7;
  Mode(5);
  EXPECT_EQ(At(30, 32), P(31 * 120, 31 * 120));
}

TEST_F(SnapSearch, CirclesAndEllipses) {
  const int circle = Add(10, 1200, 1200, 13200, 13200);  // window centre (60, 60), radius 50
  for (int m : {2, 4}) {
    Mode(m);
    EXPECT_EQ(At(60, 60), P(7200, 7200)) << m;  // the centre comes first
    EXPECT_EQ(At(60, 12), P(7200, 1200)) << m;
    EXPECT_EQ(At(108, 62), P(13200, 7200)) << m;
  }
  Mode(6);
  freegeom::Snap.DivideCount = 4;  // bottom, right, top, left, bottom
  EXPECT_EQ(At(108, 62), P(110 * 120, 60 * 120));
  EXPECT_EQ(At(60, 105), P(60 * 120, 110 * 120));

  // Seven parts are even: the last point closes the circle at the bottom,
  // and the fourth point lies at 154 2/7 degrees from it.
  El(circle).X1 = El(circle).Y1 = 0;
  El(circle).X2 = El(circle).Y2 = 120000;  // window centre (500, 500), radius 500
  freegeom::Snap.DivideCount = 7;
  freegeom::Snap.SnapRadius = 5;
  EXPECT_EQ(At(717, 50), P(717 * 120, 50 * 120));
  EXPECT_EQ(At(474, 999), kNone);
  freegeom::Snap.SnapRadius = 10;

  // On line: the sample nearest the pointer, 3 pixels outside a circle of radius 100.
  El(circle).X2 = El(circle).Y2 = 24000;  // window centre (100, 100), radius 100
  Mode(5);
  EXPECT_EQ(At(203, 100), P(200 * 120, 100 * 120));
  EXPECT_EQ(freegeom::Snap.SnapElement, circle);
  // The first sample within a wide tolerance may lie farther than 1000
  // squared pixels: it is still kept, and the walk ends on the nearest one.
  freegeom::Snap.SnapRadius = 30;
  EXPECT_EQ(At(225, 75), P(200 * 120, 91 * 120));
}

TEST_F(SnapSearch, ArcsAndTexts) {
  // A quarter from the right point to the top point of a circle of window radius 100.
  const int arc = Add(15, 0, 0, 24000, 24000);
  El(arc).Param1 = 24000;
  El(arc).Param2 = 12000;
  El(arc).Param3 = 12000;
  El(arc).Param4 = 0;
  Mode(2);
  EXPECT_EQ(At(100, 100), P(12000, 12000));
  EXPECT_EQ(At(198, 101), P(24000, 12000));
  EXPECT_EQ(At(101, 2), P(12000, 0));
  Mode(4);
  EXPECT_EQ(At(171, 29), P(171 * 120, 29 * 120));  // the middle, 45 degrees to the upper right
  Mode(6);
  freegeom::Snap.DivideCount = 3;  // 0, 30, 60 and 90 degrees from the start
  EXPECT_EQ(At(187, 50), P(187 * 120, 50 * 120));
  EXPECT_EQ(At(150, 13), P(150 * 120, 13 * 120));
  Mode(3);
  EXPECT_EQ(At(171, 29), kNone);  // arcs have no crossings

  // A half circle with level ends: on line only at their height.
  El(arc).Param3 = 0;
  El(arc).Param4 = 12000;
  Mode(5);
  EXPECT_EQ(At(100, 3), kNone);
  EXPECT_EQ(At(3, 100), P(0, 12000));
  EXPECT_EQ(freegeom::Snap.SnapElement, arc);

  // An arc of no width has its middle on its centre line, not at the window top.
  El(arc).X1 = El(arc).X2 = 6000;
  El(arc).Y2 = 12000;
  Mode(4);
  EXPECT_EQ(At(50, 2), kNone);
  El(arc).State = -1;

  // A text snaps on line to its first point as soon as the pointer is inside it.
  Add(51, 1200, 1200, 6000, 3600);
  EXPECT_EQ(At(20, 20), kNone);
  Mode(2);
  EXPECT_EQ(At(11, 11), kNone);
  Mode(5);
  EXPECT_EQ(At(20, 20), P(1200, 1200));
  EXPECT_EQ(freegeom::Snap.SnapElement, 0);
}

TEST_F(SnapSearch, IntersectionModeAndTheColumnTemplate) {
  Mode(3);
  Add(1, 0, 6000, 12000, 6000);       // horizontal, window y 50
  const int v = Add(1, 2400, 0, 2400, 12000);  // vertical, window x 20
  FindSnapPoint(1, 21, 50);
  EXPECT_EQ(Found(), 2);
  EXPECT_EQ(Point(), P(2400, 6000));
  FindSnapPoint(1, 31, 50);
  EXPECT_EQ(Found(), 0);
  El(v).State = -1;

  // A box edge under the pointer crosses only lines and boxes; the search
  // goes on, and the orthogonal polyline after it finds the crossing.
  SetUp();
  Mode(3);
  Add(3, 0, 6000, 12000, 9600);  // top edge at window y 50
  Chain(6, {{660, 0}, {660, 12000}});
  FindSnapPoint(1, 5, 50);
  EXPECT_EQ(Found(), 2);
  EXPECT_EQ(Point(), P(660, 6000));

  // While a column template is placed, an on-line hit looks for the
  // crossing; without one it keeps the on-line point and names the line.
  SetUp();
  Mode(5);
  const int h = Add(1, 0, 6000, 12000, 6000);
  generators::Generators.FittingTemplatePlacement = generators::Generators.ColumnPaletteActive = 1;
  FindSnapPoint(1, 40, 52);
  EXPECT_EQ(Found(), 1);
  EXPECT_EQ(Point(), P(40 * 120, 6000));
  EXPECT_EQ(freegeom::Snap.SnapElement, h);
  Add(1, 4920, 0, 4920, 12000);  // window x 41
  FindSnapPoint(1, 40, 52);
  EXPECT_EQ(Found(), 2);
  EXPECT_EQ(Point(), P(4920, 6000));
  Mode(3);
  generators::Generators.ColumnPaletteActive = 0;
  FindSnapPoint(1, 40, 52);
  EXPECT_EQ(Found(), 2);
}

}  // namespace
