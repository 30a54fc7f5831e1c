// The rotated-shape primitives: outlines, corner order, devices, dash
// kinds, the overview's division by 600, traced ellipses and arcs,
// cylinders, cuboids and block arrows.
#include "free/geometry/rotated_shapes.h"
#include "drawing_fixture.h"
#include "platform/canvas.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace {

using namespace freegeom;
using D = RotatedShapeDevice;
using Steps = std::vector<std::string>;

class RotatedShapes : public DrawingTargets {
 protected:
  gdi::RecordingCanvas& S(int s) { return *sheet[s]; }
  // Undirected segments of a path, for outlines begun at different corners.
  static std::multiset<std::pair<std::string, std::string>> Segments(const Steps& p) {
    std::multiset<std::pair<std::string, std::string>> out;
    std::string at;
    for (const std::string& step : p) {
      const std::string pt = step.substr(2);
      if (step[0] == 'L') out.insert(std::minmax(at, pt));
      at = pt;
    }
    return out;
  }
  // The points of a path as numbers.
  static std::vector<gdi::Point> Points(const Steps& p) {
    std::vector<gdi::Point> out;
    for (const std::string& step : p) {
      const size_t comma = step.find(',');
      out.push_back({std::stoi(step.substr(2, comma - 2)), std::stoi(step.substr(comma + 1))});
    }
    return out;
  }
};

TEST_F(RotatedShapes, PolygonOutlinesInTheirCornerOrder) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    Steps expected;
  } cases[] = {
      {"rhombus", [] { DrawRotatedRhombus(10, 20, 50, 60, 30, 40, 0, D::Surface1); },
       {"M 30,20", "L 50,40", "L 30,60", "L 10,40", "L 30,20"}},
      {"rhombus turned 90", [] { DrawRotatedRhombus(10, 20, 50, 60, 30, 40, 90, D::Surface1); },
       {"M 10,40", "L 30,20", "L 50,40", "L 30,60", "L 10,40"}},
      // The fourth corner keeps the first corner's y.
      {"parallelogram", [] { DrawRotatedParallelogram(0, 0, 10, 20, 40, 30, 20, 15, 0, D::Surface1); },
       {"M 0,0", "L 10,20", "L 40,30", "L 30,0", "L 0,0"}},
      {"trapezoid", [] { DrawRotatedTrapezoid(0, 0, 100, 50, 20, 50, 25, 0, D::Surface1); },
       {"M 0,50", "L 20,0", "L 80,0", "L 100,50", "L 0,50"}},
      {"hexagon", [] { DrawRotatedHexagon(0, 0, 100, 60, 15, 50, 30, 0, D::Surface1); },
       {"M 50,0", "L 100,15", "L 100,45", "L 50,60", "L 0,45", "L 0,15", "L 50,0"}},
      // Without radii the four corner arcs draw nothing.
      {"plain rectangle", [] { DrawRotatedRoundRect(0, 0, 100, 50, 0, 0, 50, 25, 0, D::Surface1); },
       {"M 100,50", "L 100,0", "L 0,0", "L 0,50", "L 100,50"}},
      {"degenerate rhombus", [] { DrawRotatedRhombus(10, 20, 10, 60, 10, 40, 30, D::Surface1); }, {}},
      {"degenerate parallelogram", [] { DrawRotatedParallelogram(0, 0, 10, 20, 0, 30, 0, 15, 0, D::Surface1); }, {}},
      {"degenerate trapezoid", [] { DrawRotatedTrapezoid(0, 5, 100, 5, 20, 50, 5, 0, D::Surface1); }, {}},
      {"degenerate hexagon", [] { DrawRotatedHexagon(0, 0, 0, 60, 15, 0, 30, 0, D::Surface1); }, {}},
      {"degenerate rounded rectangle", [] { DrawRotatedRoundRect(0, 9, 100, 9, 5, 5, 50, 9, 0, D::Surface1); }, {}},
  };
  for (const Case& c : cases) {
    S(1).Clear();
    c.draw();
    EXPECT_EQ(Trace(S(1)), c.expected) << c.what;
  }
}

TEST_F(RotatedShapes, ATurnedRectangleCoversTheTurnedPixels) {
  gdi::ImageCanvas image(400, 300);
  parts::TargetCanvases.Sheet[1] = &image;
  DrawRotatedRoundRect(100, 100, 300, 200, 0, 0, 200, 150, 90, D::Surface1);
  // A quarter turn makes the 200 x 100 box 100 wide and 200 high about its centre.
  for (auto [x, y] : {std::pair{150, 150}, {250, 100}, {200, 50}, {200, 250}})
    EXPECT_EQ(image.GetPixel(x, y), 0u) << x << "," << y;
  for (auto [x, y] : {std::pair{200, 150}, {100, 150}, {120, 100}, {290, 190}})
    EXPECT_EQ(image.GetPixel(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(RotatedShapes, DevicesDrawTheirOwnWay) {
  // A dash kind on a sheet window leaves the edges to the styled-line
  // routine: no solid line is drawn, only the opening move.
  RotatedEdgeDashKind = 3;
  DrawRotatedRhombus(10, 20, 50, 60, 30, 40, 15, D::Surface2);
  EXPECT_EQ(Lines(S(2)), 0u);
  EXPECT_EQ(Moves(S(2)), 1u);
  RotatedEdgeDashKind = 12;  // not a dash kind: nothing either
  DrawRotatedRhombus(10, 20, 50, 60, 30, 40, 15, D::Surface2);
  EXPECT_EQ(Lines(S(2)), 0u);
  RotatedEdgeDashKind = 0;
  S(2).Clear();
  // The printer outline devices issue no move and no solid line; the printer draws solid.
  for (D d : {D::PrinterDashed, D::PrinterDotted, D::PrinterDashDotted, D::PrinterDashDoubleDotted})
    DrawRotatedParallelogram(0, 0, 10, 20, 40, 30, 20, 15, 25, d);
  EXPECT_EQ(Drawn(printer), 0u);
  DrawRotatedParallelogram(0, 0, 10, 20, 40, 30, 20, 15, 25, D::Printer);
  EXPECT_EQ(Moves(printer), 1u);
  EXPECT_EQ(Lines(printer), 4u);
  // Preview and metafile draw with their canvas pen; unknown devices nothing.
  DrawRotatedHexagon(0, 0, 100, 60, 15, 50, 30, 10, D::PrintPreview);
  DrawRotatedHexagon(0, 0, 100, 60, 15, 50, 30, 10, D::Metafile);
  DrawRotatedHexagon(0, 0, 100, 60, 15, 50, 30, 10, DeviceFromInt(12));
  EXPECT_EQ(Lines(preview), 6u);
  EXPECT_EQ(Lines(metafile), 6u);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(Drawn(S(s)), 0u) << s;
}

TEST_F(RotatedShapes, TheOverviewDividesBy600AfterTurning) {
  // Turned by 30 degrees about (3000, 600) the top corner (3000, 0) lands on
  // (2700, 80), pixel (4, 0); dividing first would give (5, 0).
  DrawRotatedRhombus(0, 0, 6000, 1200, 3000, 600, 30, D::Overview);
  ASSERT_FALSE(Trace(overview).empty());
  EXPECT_EQ(Trace(overview)[0], "M 4,0");
  EXPECT_EQ(Lines(overview), 4u);
}

TEST_F(RotatedShapes, RoundedCornersStartWhereTheirEdgesEnd) {
  DrawRotatedRoundRect(0, 0, 100, 50, 10, 5, 50, 25, 0, D::Surface1);
  const Steps p = Trace(S(1));
  EXPECT_EQ(Lines(S(1)), 4u + 4 * 19u);  // four edges, four 19-point corners
  EXPECT_EQ(p[0], "M 100,45");
  EXPECT_EQ(p[1], "L 100,5");
  EXPECT_EQ(p[2], "L 100,5");  // the top-right corner's first point, at 0 degrees
  EXPECT_EQ(p[20], "L 90,0");  // ... its last, at 90 degrees

  // Dashed on the printer with the end move: every edge ends in a move to its
  // end, where the next corner's first point lies.
  RotatedEdgeDashKind = 1;
  EdgeEndMove = 1;
  DrawRotatedRoundRect(0, 0, 100, 50, 10, 10, 50, 25, 20, D::Printer);
  const Steps q = Trace(printer);
  EXPECT_EQ(Moves(printer), 5u);
  EXPECT_EQ(Lines(printer), 4 * 19u);
  for (size_t k = 1; k + 1 < q.size(); ++k)
    if (q[k][0] == 'M') {
      EXPECT_EQ(q[k + 1].substr(2), q[k].substr(2)) << k;
    }
  // On the dashed printer devices the rounded rectangle's edges draw nothing at all.
  printer.Clear();
  EdgeEndMove = 0;
  RotatedEdgeDashKind = 0;
  DrawRotatedRoundRect(0, 0, 100, 50, 10, 10, 50, 25, 20, D::PrinterDashed);
  EXPECT_EQ(Drawn(printer), 0u);
}

TEST_F(RotatedShapes, EllipsesTraceByTheSheetPenStyle) {
  struct Case {
    int style;
    size_t moves, lines;
  } cases[] = {{0, 1, 360}, {3, 1, 360}, {4, 1, 360}, {1, 37, 36}, {2, 91, 90}, {5, 0, 0}};
  for (const Case& c : cases) {
    S(1).Clear();
    block::SheetPens.SheetPenStyleCode = c.style;
    GroupRotationFlag = 1;
    DrawRotatedEllipse(0, 0, 200, 100, 100, 50, 30, D::Surface1);
    EXPECT_EQ(Moves(S(1)), c.moves) << c.style;
    EXPECT_EQ(Lines(S(1)), c.lines) << c.style;
    EXPECT_EQ(GroupRotationFlag, 0) << c.style;
  }
  // Unturned, the points at 0 and 90 degrees are the right and top of the box.
  S(1).Clear();
  block::SheetPens.SheetPenStyleCode = 0;
  DrawRotatedEllipse(0, 0, 200, 100, 100, 50, 0, D::Surface1);
  const Steps p = Trace(S(1));
  EXPECT_EQ(p[0], "M 200,50");
  EXPECT_EQ(p[90], "L 100,0");
  EXPECT_EQ(p[360], "L 200,50");
}

TEST_F(RotatedShapes, EllipticArcsRunCounterClockwiseAndClose) {
  // 350 to 10 degrees runs through 0.
  DrawRotatedEllipticArc(0, 0, 200, 100, 350, 10, 100, 50, 0, D::Surface1, 0, 0);
  EXPECT_EQ(Moves(S(1)), 1u);
  EXPECT_EQ(Lines(S(1)), 20u);
  EXPECT_EQ(Trace(S(1))[10], "L 200,50");

  // A sector from 90 to 90: the moved-to point and the two closing lines.
  S(1).Clear();
  DrawRotatedEllipticArc(0, 0, 200, 100, 90, 90, 100, 50, 0, D::Surface1, 24, 0);
  EXPECT_EQ(Trace(S(1)), (Steps{"M 100,0", "L 100,50", "L 100,0"}));

  // A sector on the overview divides its points and the centre by 600.
  DrawRotatedEllipticArc(0, 0, 12000, 6000, 0, 90, 6000, 3000, 0, D::Overview, 169, 0);
  const Steps o = Trace(overview);
  EXPECT_EQ(o.front(), "M 20,5");
  EXPECT_EQ(o[o.size() - 3], "L 10,0");
  EXPECT_EQ(o[o.size() - 2], "L 10,5");
  EXPECT_EQ(o.back(), "L 20,5");

  // A dashed chord on the printer: 7-degree dashes, closed by the chord.
  DrawRotatedEllipticArc(0, 0, 200, 100, 0, 90, 100, 50, 0, D::Printer, 28, 1);
  const Steps q = Trace(printer);
  EXPECT_EQ(Moves(printer), 10u);      // 0, 10, ..., 90
  EXPECT_EQ(Lines(printer), 9u + 1u);  // 7, 17, ..., 87 and the chord
  EXPECT_EQ(q.back(), "L 200,50");
  EXPECT_EQ(q[q.size() - 2], "M 100,0");

  // Dotted: only even angles; an odd start is passed over like any odd angle.
  printer.Clear();
  DrawRotatedEllipticArc(0, 0, 200, 100, 1, 9, 100, 50, 0, D::Printer, 0, 2);
  EXPECT_EQ(Moves(printer), 2u);  // 4, 8
  EXPECT_EQ(Lines(printer), 2u);  // 2, 6
}

TEST_F(RotatedShapes, EllipticArcAnglesAndSizesFromElementWordsAreBounded) {
  // Angles far outside a turn are reduced: the trace stays within one turn.
  DrawRotatedEllipticArc(0, 0, 200, 100, -1000003, 2000000000, 100, 50, 0, D::Surface1, 0, 0);
  EXPECT_LE(Lines(S(1)), 360u);
  EXPECT_GE(Lines(S(1)), 1u);
  // Full turns are kept: 0 to 360 is the whole ellipse.
  S(1).Clear();
  DrawRotatedEllipticArc(0, 0, 200, 100, 0, 360, 100, 50, 0, D::Surface1, 0, 0);
  EXPECT_EQ(Lines(S(1)), 360u);
  // Radii above 40,000 draw nothing and, alone among the calls, keep the group flag.
  S(1).Clear();
  GroupRotationFlag = 1;
  DrawRotatedEllipticArc(0, 0, 80004, 100, 0, 90, 40002, 50, 0, D::Surface1, 24, 0);
  EXPECT_EQ(Drawn(S(1)), 0u);
  EXPECT_EQ(GroupRotationFlag, 1);
  DrawRotatedEllipticArc(0, 0, 200, 100, 0, 90, 100, 50, 0, D::Surface1, 0, 7);  // unknown dash mode
  EXPECT_EQ(Drawn(S(1)), 0u);
  EXPECT_EQ(GroupRotationFlag, 0);
}

TEST_F(RotatedShapes, TheUnrotatedArcPolylineOfTheFeedback) {
  // The quarter from the right point to the top of a 200 x 100 ellipse,
  // closed by its chord; kind 168 closes through the centre.
  DrawEllipticArcPolyline(0, 0, 200, 100, 300, 50, 100, -20, D::Surface3, 166);
  Steps p = Trace(S(3));
  EXPECT_EQ(p.front(), "M 200,50");
  EXPECT_EQ(p[90], "L 100,0");
  EXPECT_EQ(p.back(), "L 200,50");
  EXPECT_EQ(p.size(), 92u);
  S(3).Clear();
  DrawEllipticArcPolyline(0, 0, 200, 100, 300, 50, 100, -20, D::Surface3, 168);
  p = Trace(S(3));
  EXPECT_EQ(p[p.size() - 2], "L 100,50");
  DrawEllipticArcPolyline(0, 0, 200, 100, 300, 50, 100, -20, D::Printer, 168);
  DrawEllipticArcPolyline(5, 0, 5, 100, 300, 50, 100, -20, D::Surface1, 168);
  EXPECT_EQ(Drawn(printer) + Drawn(S(1)), 0u);
}

TEST_F(RotatedShapes, CylindersChooseTheFarHalfByOrientation) {
  // Far end left of the box with orientation 0: still the right half.
  DrawRotatedCylinder(100, 0, 200, 40, 0, 0, 150, 20, 0, 0, D::Surface1);
  const std::vector<gdi::Point> pts = Points(Trace(S(1)));
  EXPECT_TRUE(std::all_of(pts.begin(), pts.end(), [](gdi::Point p) { return p.x >= 0; }));
  EXPECT_TRUE(std::any_of(pts.begin(), pts.end(), [](gdi::Point p) { return p.x == 50; }));

  // On the dashed printer device the far end is traced dashed and the near
  // ellipse as 36 dashes on the printer; the side lines are styled lines.
  block::SheetPens.SheetPenStyleCode = 3;
  DrawRotatedCylinder(0, 0, 100, 40, 0, -60, 50, 20, 3, 0, D::PrinterDashed);
  EXPECT_EQ(Lines(printer), 18u + 36u);
  EXPECT_EQ(Moves(printer), 19u + 37u);
  for (const gdi::Point& p : Points(Trace(printer)))
    if (p.y < -20) {
      EXPECT_LE(p.y, -60);  // the far arc is the upper half about y = -60
    }
  EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 0);
  // Devices without curves get only their side lines.
  DrawRotatedCylinder(0, 0, 100, 40, 0, -60, 50, 20, 3, 0, D::PrinterDashDotted);
  EXPECT_EQ(Lines(printer), 18u + 36u);
}

TEST_F(RotatedShapes, CuboidsDrawEveryVisibleEdgeOnce) {
  for (int angle : {0, 30}) {
    S(1).Clear();
    DrawRotatedCuboid(0, 0, 100, 80, 20, 50, 40, angle, D::Surface1);
    const Steps p = Trace(S(1));
    EXPECT_EQ(Lines(S(1)), 9u);
    EXPECT_EQ(Moves(S(1)), 3u);
    const auto segs = Segments(p);
    EXPECT_EQ(std::set(segs.begin(), segs.end()).size(), 9u) << angle;  // none drawn twice
  }
  S(1).Clear();
  DrawRotatedCuboid(0, 80, 100, 80, 20, 50, 40, 0, D::Surface1);
  EXPECT_EQ(Drawn(S(1)), 0u);
  // The unrotated cuboid fills its front face as a rounded rectangle of corner 1.
  DrawCuboid(0, 0, 100, 80, 20, D::Surface1);
  ASSERT_EQ(S(1).Log().Count("RoundRect"), 1u);
  EXPECT_EQ(Trace(S(1)), (Steps{"M 0,20", "L 20,0", "L 100,0", "L 100,60", "L 80,80", "M 80,20", "L 100,0"}));
  DrawCuboid(0, 0, 100, 80, 20, D::Printer);
  EXPECT_EQ(Drawn(printer), 0u);
}

TEST_F(RotatedShapes, BlockArrowsTurnedByNothingMatchTheUnrotatedOnes) {
  for (int shape : {0, 1, 11}) {
    S(1).Clear();
    S(2).Clear();
    DrawRotatedArrow(0, 0, 100, 200, 30, 120, shape, 50, 100, 0, D::Surface1);
    DrawBlockArrow(0, 0, 100, 200, 30, 120, shape, D::Surface2);
    EXPECT_EQ(Lines(S(1)), 7u) << shape;
    EXPECT_EQ(Segments(Trace(S(1))), Segments(Trace(S(2)))) << shape;
  }
  EXPECT_EQ(Trace(S(2)).front(), "M 0,120");  // shape 1 begins at (x1, sy)
  S(1).Clear();
  DrawRotatedArrow(0, 0, 100, 200, 30, 120, 2, 50, 100, 0, D::Surface1);  // unknown shape: the move only
  EXPECT_EQ(Trace(S(1)), (Steps{"M 30,120"}));
  S(1).Clear();
  DrawTriangleOutline(0, 0, 10, 0, 5, 8, D::Surface1);
  DrawTriangleOutline(0, 0, 10, 0, 5, 8, D::Printer);
  EXPECT_EQ(Trace(S(1)), (Steps{"M 0,0", "L 10,0", "L 5,8", "L 0,0"}));
  EXPECT_EQ(Drawn(printer), 0u);
}

}  // namespace
