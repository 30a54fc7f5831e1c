// Window selection: the segment test, what a window catches of each kind,
// and the frame's counting, single selection, groups and deselection.
#include "free/select/window_select.h"

#include <cmath>

#include "free/select/select_internal.h"
#include "model/command_state.h"
#include "select_fixture.h"

namespace {

using freeselect::SegmentInWindow;
using freeselect::Selection;
using freeselect::WindowSelect;
using freeinput::Free;

class Window : public SelectModel {
 protected:
  void Select(int x1, int y1, int x2, int y2, int mode = 1) {
    Free.FigurePoints[1] = {x1, y1};
    Free.FigurePoints[2] = {x2, y2};
    WindowSelect(1, mode);
  }
  static int St(int i) { return El(1, i).State; }
};

TEST(WindowSegment, Table) {
  struct Case {
    int x1, y1, x2, y2, expect;
  };
  // The window (100, 100) .. (200, 200).
  const Case cases[] = {
      {120, 120, 180, 180, 1},   // strictly inside
      {0, 150, 300, 150, 1},     // horizontal across
      {0, 100, 300, 100, 1},     // along the top side
      {0, 99, 300, 99, 0},       // just above
      {150, 0, 150, 300, 1},     // vertical across
      {201, 0, 201, 300, 0},     // just right
      {0, 0, 300, 300, 1},       // diagonal through
      {0, 250, 250, 0, 1},       // the other diagonal
      {0, 190, 90, 300, 0},      // passes the corner outside
      {150, 150, 150, 150, 1},   // a point inside
      {100, 100, 100, 100, 1},   // a point on the corner
      {50, 50, 50, 50, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SegmentInWindow(c.x1, c.y1, c.x2, c.y2, 100, 100, 200, 200), c.expect)
        << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  // A crossing far outside 32 bits lies outside the window.
  EXPECT_EQ(SegmentInWindow(-2000000000, 0, 2000000000, 1, 100, 100, 200, 200), 0);
}

struct WinCase {
  const char* what;
  int kind, x1, y1, x2, y2;
  std::array<int, 7> w;
  std::array<int, 4> window;
  bool caught;
};

TEST_F(Window, WhatAWindowCatchesByTable) {
  const WinCase cases[] = {
      {"rectangle crossed", 3, 1000, 1000, 2000, 2000, {}, {500, 500, 1200, 1200}, true},
      {"rectangle touched", 3, 1000, 1000, 2000, 2000, {}, {500, 500, 1000, 1000}, true},
      {"window inside a rectangle", 3, 1000, 1000, 2000, 2000, {}, {1200, 1200, 1800, 1800}, false},
      {"rectangle contained", 103, 1000, 1000, 2000, 2000, {}, {0, 0, 3000, 3000}, true},
      {"vertical line touched", 1, 1000, 1000, 1000, 2000, {}, {1000, 0, 1500, 1500}, true},
      {"vertical line missed", 1, 1000, 1000, 1000, 2000, {}, {1001, 0, 1500, 1500}, false},
      {"free line crossed", 2, 0, 0, 3000, 3000, {}, {1000, 1500, 1200, 1800}, false},
      {"free line through", 2, 0, 0, 3000, 3000, {}, {1000, 1000, 1200, 1200}, true},
      {"window inside a point's square", 5, 1000, 1000, 0, 0, {0, 0, 0, 500}, {900, 900, 1100, 1100}, false},
      {"point's square crossed", 5, 1000, 1000, 0, 0, {0, 0, 0, 500}, {1400, 1400, 1600, 1600}, true},
      {"fill point strictly inside", 180, 0, 0, 0, 0, {0, 0, 1000, 1000}, {900, 900, 1100, 1100}, true},
      {"fill point on the border", 180, 0, 0, 0, 0, {0, 0, 1000, 1000}, {1000, 900, 1100, 1100}, false},
      {"circle outline crossed", 10, 0, 0, 2000, 2000, {}, {1900, 900, 2100, 1100}, true},
      {"circle enclosing the window", 10, 0, 0, 2000, 2000, {}, {900, 900, 1100, 1100}, false},
      {"quarter arc crossed away from its span", 15, 0, 0, 2000, 2000, {2000, 1000, 1000, 0}, {-100, 900, 100, 1100}, false},
      {"quarter arc crossed in its span", 15, 0, 0, 2000, 2000, {2000, 1000, 1000, 0}, {1900, 900, 2100, 1100}, true},
      {"sector centre inside", 22, 0, 0, 2000, 2000, {2000, 1000, 1000, 0}, {900, 900, 1100, 1100}, true},
      {"horizontal dimension line only", 70, 0, 2000, 3000, 2000, {1500, 1000}, {1000, 900, 1200, 1100}, true},
      {"radius dimension shoulder", 79, 0, 0, 1000, 9999, {3000, 2000, 2500}, {1800, 1900, 2200, 2100}, true},
      {"triangle: window inside", 43, 0, 0, 3000, 0, {1500, 3000}, {1400, 500, 1600, 700}, false},
      {"triangle edge crossed", 43, 0, 0, 3000, 0, {1500, 3000}, {1400, -100, 1600, 100}, true},
      {"hexagon centre inside", 46, 0, 0, 2000, 2000, {0, 500}, {900, 900, 1100, 1100}, true},
      {"rotated rectangle: window inside", 63, 0, 0, 2000, 2000, {0, 0, 0, 0, 0, 0, 45}, {900, 900, 1100, 1100}, false},
      {"rotated rectangle enclosed", 63, 0, 0, 2000, 2000, {0, 0, 0, 0, 0, 0, 45}, {-1000, -1000, 3000, 3000}, true},
      {"cuboid: inner lines only", 54, 0, 0, 2000, 2000, {0, 500}, {200, 400, 1500, 600}, false},
      {"cylinder near end sampled", 42, 0, 0, 1000, 2000, {3000, 1000, 0}, {-100, 900, 100, 1100}, true},
      {"rotated cylinder near end only", 60, 0, 0, 1000, 2000, {3000, 1000, 0, 0, 0, 0, 0}, {-100, 900, 100, 1100}, false},
      {"block arrow of no form", 45, 0, 0, 2000, 2000, {500, 1000, 7}, {-100, -100, 3000, 3000}, false},
      {"rotated rhombus edge", 67, 0, 0, 2000, 2000, {0, 0, 0, 0, 0, 0, 30}, {-100, -100, 3000, 3000}, true},
      {"rotated ellipse far off screen", 27, 200000, 200000, 202000, 201000, {0, 0, 0, 0, 0, 0, 30}, {0, 0, 1000000, 1000000}, true},
      {"text turned 30 degrees", 51, 1000, 1000, 2000, 1300, {0, 0, 0, 0, 30}, {1500, 500, 2500, 900}, true},
      {"dimension of kind 71", 71, 0, 0, 1000, 1000, {}, {-100, -100, 3000, 3000}, false},
      // The quick answers for figures well inside, and what lies beside them.
      {"arc of one point on the window's side", 15, 0, 0, 2000, 2000, {2000, 1000, 2000, 1000}, {0, 0, 2000, 2000}, false},
      {"arc of one point a unit inside", 15, 0, 0, 2000, 2000, {2000, 1000, 2000, 1000}, {-1, -1, 2001, 2001}, true},
      {"quarter arc's box strictly inside", 15, 0, 0, 2000, 2000, {2000, 1000, 1000, 0}, {-2, -2, 2002, 2002}, true},
      {"free line strictly inside", 2, 100, 100, 900, 500, {}, {0, 0, 1000, 1000}, true},
      {"triangle: its last edge alone crossed", 43, 0, 0, 3000, 0, {1500, 3000}, {700, 1450, 800, 1550}, true},
  };
  for (const WinCase& c : cases) {
    Reset();
    const int i = AddW(1, c.kind, c.x1, c.y1, c.x2, c.y2, c.w);
    Select(c.window[0], c.window[1], c.window[2], c.window[3]);
    EXPECT_EQ(St(i) == 1, c.caught) << c.what;
    // Every corner order gives the same answer.
    El(1, i).State = 0;
    Select(c.window[2], c.window[3], c.window[0], c.window[1]);
    EXPECT_EQ(St(i) == 1, c.caught) << c.what << " (corners swapped)";
  }
}

// Curves are tested at their whole-degree points, turned shapes at their
// turned corners: a window holding one such point alone catches them, a
// unit beside a curve's point nothing. The points are placed here from their definition, at angles on
// both sides of the 0/360 seam and past it.
TEST_F(Window, CurvesAreCaughtAtTheirWholeDegreePointsAndTurnedShapesAtTheirCorners) {
  using freeselect::Rnd;
  constexpr double kDeg = freeselect::kDeg;
  struct Pt {
    int x, y;
  };
  auto turn = [&](Pt p, int degrees) {
    const freeselect::Pt q = freeselect::Turn(p.x, p.y, 0, 0, degrees * kDeg);
    return Pt{static_cast<int>(q.x), static_cast<int>(q.y)};
  };
  // The point of a circle of radius 1000 about (0, 0) at whole degree d.
  auto onCircle = [&](int d) {
    return Pt{static_cast<int>(Rnd(std::cos(d * kDeg) * 1000)), static_cast<int>(-Rnd(std::sin(d * kDeg) * 1000))};
  };
  // The point of an untilted arc of kind 24 at degree d (from its tangent).
  auto onEllipseArc = [&](int d) {
    const double tn = std::tan(d * kDeg), xs = std::sqrt(std::fabs(1e12 / (1e6 + 1e6 * tn * tn)));
    const int x = static_cast<int>(Rnd(xs)), y = static_cast<int>(Rnd(tn * xs));
    return d > 90 && d < 270 ? Pt{-x, y} : Pt{x, -y};
  };
  struct Case {
    const char* what;
    int kind;
    std::array<int, 7> w;
    Pt point;
    bool caught;
  };
  const Pt a37 = onCircle(37), a200 = onCircle(200), am37 = onCircle(-37), a350 = onCircle(350);
  const Pt start300 = onCircle(300), end60 = onCircle(60), top = onCircle(90), right = onCircle(0);
  const Pt turned30 = turn({-1000, -1000}, 30), turnedArc = turn(onEllipseArc(37), 20);
  const Case cases[] = {
      {"circle at 37 degrees", 10, {}, a37, true},
      {"circle at 200 degrees", 10, {}, a200, true},
      {"arc 0..90 at 37 degrees", 15, {right.x, right.y, top.x, top.y}, a37, true},
      {"arc 0..90 at 200 degrees", 15, {right.x, right.y, top.x, top.y}, a200, false},
      {"arc over the seam at -37 degrees", 15, {start300.x, start300.y, end60.x, end60.y}, am37, true},
      {"arc over the seam at 200 degrees", 15, {start300.x, start300.y, end60.x, end60.y}, a200, false},
      {"arc 60..300 at 200 degrees", 15, {end60.x, end60.y, start300.x, start300.y}, a200, true},
      {"arc 60..300 at 350 degrees", 15, {end60.x, end60.y, start300.x, start300.y}, a350, false},
      {"sector over the seam at -37 degrees", 22, {start300.x, start300.y, end60.x, end60.y}, am37, true},
      {"turned circle at 37 degrees", 27, {0, 0, 0, 0, 0, 0, 90}, turn(a37, 90), true},
      {"cylinder's outline at 200 degrees", 42, {0, 0, 0}, a200, true},
      {"turned arc 0..90 at 37 degrees", 24, {0, 90, 0, 0, 0, 0, 20}, turnedArc, true},
      {"turned arc 300..60 at 37 degrees", 24, {300, 60, 0, 0, 0, 0, 20}, turnedArc, true},
      {"turned arc 90..300 at 37 degrees", 24, {90, 300, 0, 0, 0, 0, 20}, turnedArc, false},
      {"turned box at its corner", 63, {0, 0, 0, 0, 0, 0, 30}, turned30, true},
  };
  for (const Case& c : cases) {
    for (const int dx : {0, 1}) {
      // A box's edges run on from its corner, a unit beside it too.
      if (dx && c.kind == 63) continue;
      Reset();
      const int i = AddW(1, c.kind, -1000, -1000, 1000, 1000, c.w);
      const int x = c.point.x + dx, y = c.point.y;
      // Strictly inside a window of two units a side lies (x, y) alone.
      Select(x - 1, y - 1, x + 1, y + 1);
      EXPECT_EQ(St(i) == 1, c.caught && dx == 0) << c.what << (dx ? ", a unit beside it" : "");
    }
  }
}

TEST_F(Window, ChainsAreSelectedWholeAndCountOnce) {
  const int p = AddChain(1, 7, {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}});
  Select(2900, 1000, 3100, 1200);  // crosses the second segment only
  for (int v = p; v < p + 4; ++v) EXPECT_EQ(St(v), 1);
  EXPECT_EQ(Free.SelectedCount, 1);
  EXPECT_EQ(freeedit::Edit.LastPickedElement, p);  // the first element in state 1 from row 1
  // Mode 0 deselects only the caught vertex record.
  Select(2900, 1000, 3100, 1200, 0);
  EXPECT_EQ(St(p + 1), 0);
  EXPECT_EQ(St(p), 1);
  EXPECT_EQ(St(p + 2), 1);
}

TEST_F(Window, ChainRangesStayInsideTheCountAndSkipDeletedRecords) {
  const int p = AddChain(1, 7, {{0, 0}, {3000, 0}, {3000, 3000}});
  El(1, p + 2).State = -1;
  El(1, p).Param2 = 400000;  // a chain word that reaches far past the count
  El(1, p + 1).Param2 = 400000;
  const int after = Count(1);
  Select(1000, -100, 1200, 100);
  EXPECT_EQ(St(p), 1);
  EXPECT_EQ(St(p + 1), 1);
  EXPECT_EQ(St(p + 2), -1);
  EXPECT_EQ(El(1, after).State, 0);
  EXPECT_EQ(Count(1), after);
}

TEST_F(Window, ShiftAddsAndPlainStartsAfresh) {
  const int a = Add(1, 3, 0, 0, 1000, 1000);
  const int b = Add(1, 3, 5000, 5000, 6000, 6000);
  Select(-100, -100, 100, 100);
  EXPECT_EQ(Free.SelectedCount, 1);
  EXPECT_NE(status[1].find("[矩形]"), std::string::npos);
  EXPECT_EQ(enabled, 2);
  Free.ShiftAtFreeClick = true;
  Select(4900, 4900, 5100, 5100);
  EXPECT_EQ(Free.SelectedCount, 2);
  EXPECT_EQ(freeedit::Edit.SelectionBox.MinX, 0);
  EXPECT_EQ(freeedit::Edit.SelectionBox.MaxX, 6000);
  EXPECT_EQ(status[1], "");  // two selected: nothing described
  Free.ShiftAtFreeClick = false;
  El(1, a).State = El(1, b).State = 0;
  Select(4900, 4900, 5100, 5100);
  EXPECT_EQ(Free.SelectedCount, 1);
  EXPECT_EQ(freeedit::Edit.SelectionBox.MinX, 5000);
}

TEST_F(Window, AuxiliaryLinesAndCirclesNeverEndAsTheSingleSelection) {
  Add(1, 90, 0, 1000, 3000, 1000);
  Select(1000, 900, 1200, 1100);
  EXPECT_GE(Free.SelectedCount, 2);
  EXPECT_EQ(status[1], "");
  Reset();
  const int c = AddW(1, 98, 1000, 1000, 0, 0, {0, 0, 500});
  Select(1400, 900, 1600, 1100);
  EXPECT_EQ(St(c), 1);
  EXPECT_GE(Free.SelectedCount, 2);
}

TEST_F(Window, LockedHiddenDeletedAndTemporarilyLockedAreNeverCaught) {
  const int a = Add(1, 3, 0, 0, 1000, 1000, 10);
  const int b = Add(1, 3, 0, 0, 1000, 1000, -1);
  const int c = Add(1, 3, 0, 0, 1000, 1000);
  El(1, c).Layer = 9;
  sheets::Doc(1).LayerLocked[9] = 1;
  Select(-100, -100, 100, 100);
  EXPECT_EQ(St(a), 10);
  EXPECT_EQ(St(b), -1);
  EXPECT_EQ(St(c), 0);
  EXPECT_EQ(Free.SelectedCount, 0);
}

TEST_F(Window, LinesOfTheCrossingShapeAreRecordedInIndexOrder) {
  const int h1 = Add(1, 1, 0, 500, 3000, 500);
  Add(1, 1, 1000, 0, 1000, 3000);
  const int h2 = Add(1, 2, 0, 700, 3000, 700);
  Add(1, 1, 0, 900, 3000, 900);
  Select(900, 0, 1100, 3000);
  EXPECT_EQ(Selection.FirstHorizontal, h1);
  EXPECT_EQ(Selection.SecondHorizontal, h2);
  EXPECT_EQ(Selection.FirstVertical, h1 + 1);
  EXPECT_EQ(Selection.CrossingAvailable, 1);
}

TEST_F(Window, LinesStrictlyInsideAreRecordedForTheCrossingShape) {
  const int h = Add(1, 2, 1000, 1000, 2000, 1000);
  const int v = Add(1, 2, 1500, 500, 1500, 1800);
  Select(0, 0, 3000, 3000);
  EXPECT_EQ(Selection.FirstHorizontal, h);
  EXPECT_EQ(Selection.FirstVertical, v);
  EXPECT_EQ(Selection.CrossingAvailable, 1);
}

// What a test notes besides its answer stays noted where the answer comes
// at once: an auxiliary circle well inside still keeps the selection from
// being a single one, and a line already selected is still recorded.
TEST_F(Window, QuickAnswersKeepWhatTheTestsNote) {
  const int c = AddW(1, 98, 1000, 1000, 0, 0, {0, 0, 500});
  Select(0, 0, 3000, 3000);
  EXPECT_EQ(St(c), 1);
  EXPECT_GE(Free.SelectedCount, 2);
  EXPECT_EQ(status[1], "");
  Reset();
  const int h = Add(1, 1, 5000, 5000, 6000, 5000);
  Select(4000, 4000, 7000, 6000);
  ASSERT_EQ(St(h), 1);
  Free.ShiftAtFreeClick = true;
  Select(4000, 4000, 7000, 6000);
  EXPECT_EQ(Selection.FirstHorizontal, h);
  Free.ShiftAtFreeClick = false;
}

class GroupWindow : public Window {
 protected:
  // Group g of surface 1 with a box and its chain.
  static void Group(int g, int x1, int y1, int x2, int y2, const std::string& chain) {
    freedata::TPdata& d = Grp(g, 1);
    d.MinX = x1;
    d.MinY = y1;
    d.MaxX = x2;
    d.MaxY = y2;
    d.CornerX = x2;
    d.CornerY = y1;
    d.Chain = chain;
    freedata::GroupTable.HighestGroupNumber[1] = std::max(freedata::GroupTable.HighestGroupNumber[1], g);
  }
  // The handle mark of a group box corner at the window's origin: its XOR
  // outline shows at the mark's bottom right.
  bool MarkAtOrigin() { return Canvas(1).GetPixel(2, 3) == (kPaper ^ 0x00FFFFu); }
};

TEST_F(GroupWindow, ANestedGroupSelectsItsOutermostGroup) {
  Group(1, 0, 0, 10000, 10000, "001");
  Group(2, 6000, 6000, 9000, 9000, "002001");
  const int a = Add(1, 3, 0, 0, 1000, 1000);
  El(1, a).GroupNo = 1;
  const int b = Add(1, 3, 6000, 6000, 9000, 9000);
  El(1, b).GroupNo = 2;
  const int locked = Add(1, 3, 7000, 7000, 8000, 8000, 10);
  El(1, locked).GroupNo = 2;
  Select(8900, 8900, 9100, 9100);  // touches group 2's box and element b
  EXPECT_EQ(Grp(1, 1).State, 1);
  EXPECT_EQ(Grp(2, 1).State, 0);
  EXPECT_EQ(Free.SelectedCount, 3);  // b, then 2 for the group
  EXPECT_EQ(St(a), 2);
  EXPECT_EQ(St(b), 2);
  EXPECT_EQ(St(locked), 10);  // a temporary lock outlives the group's selection
  EXPECT_TRUE(MarkAtOrigin());
  EXPECT_EQ(Selection.SelectedGroupCount, 1);
  // Mode 0 releases it: marks gone, members back to 0, the lock kept.
  El(1, b).State = 1;
  Select(8900, 8900, 9100, 9100, 0);
  EXPECT_EQ(Grp(1, 1).State, 0);
  EXPECT_FALSE(MarkAtOrigin());
  EXPECT_EQ(St(a), 0);
  EXPECT_EQ(St(locked), 10);
}

TEST_F(GroupWindow, MalformedGroupChainsAreSkipped) {
  Group(1, 0, 0, 1000, 1000, "0x1");
  Group(2, 0, 0, 1000, 1000, "999999");  // the outermost group past the table
  Group(3, 0, 0, 1000, 1000, "12");
  Select(-100, -100, 100, 100);
  EXPECT_EQ(Free.SelectedCount, 0);
  EXPECT_FALSE(MarkAtOrigin());
}

TEST_F(Window, PrintRangeSelectsOnlyTheFrame) {
  El(1, 0) = freedata::BlankElement();
  El(1, 0).Kind = 3;
  El(1, 0).State = 1;
  El(1, 0).X2 = El(1, 0).Y2 = 5000;
  const int a = Add(1, 3, 0, 0, 1000, 1000);
  app::Commands.PrintRangeEdit = 1;
  colourCombo = 5;
  typeCombo = 2;
  widthCombo = 7;
  Select(-100, -100, 100, 100);
  EXPECT_EQ(St(a), 0);
  EXPECT_EQ(Free.SelectedCount, 1);
  EXPECT_EQ(status[1], "印刷範囲");
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 0);
  // The pen combos keep what they showed.
  EXPECT_EQ((std::array{colourCombo, typeCombo, widthCombo}), (std::array{5, 2, 7}));
}

TEST_F(Window, TheSheetPenIsRestored) {
  block::SetSheetPenColor(5);
  block::SetSheetPenStyle(3);
  Add(1, 3, 0, 0, 1000, 1000);
  Add(1, 3, 0, 0, 2000, 2000);
  Select(-100, -100, 100, 100);
  EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 5);
  EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 3);
  EXPECT_EQ(Selection.MultiSelectDrawFlags, (std::array<uint8_t, 2>{0, 0}));
}

TEST_F(Window, AChainSelectsOnlyItsOwnVertices) {
  // Word 5 says 5000, three vertices follow, then a rectangle outside the window.
  const int p = AddChain(1, 7, {{100, 100}, {300, 100}, {300, 300}});
  for (int k = 0; k < 3; ++k) El(1, p + k).Param2 = 5000;
  const int box = Add(1, 3, 1500, 1200, 1800, 1400);
  Select(0, 0, 400, 400);
  EXPECT_EQ((std::array{St(p), St(p + 1), St(p + 2)}), (std::array{1, 1, 1}));
  EXPECT_EQ(St(box), 0);
}

}  // namespace
