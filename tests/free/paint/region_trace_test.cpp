// Closed-region tracing on small rectangles of the drawing, which the
// repaint draws into the sheet window: the run it stores (header, points, ends, holes), its place
// in the drawing order, its undo, and every way it refuses without leaving
// half a run or taking somebody else's undo record.
#include "free/paint/region_trace.h"

#include "../edit/edit_fixture.h"
#include "free/sheet/sheet_repaint.h"
#include "free/input/input_state.h"
#include "free/paint/pattern_settings.h"
#include "model/block_state.h"
#include "model/live_settings.h"

#include <QLine>
#include <QRect>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

using freepaint::TraceClosedRegion;

class RegionTrace : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    freeinput::Input = freeinput::InputState{};
    freeinput::FreeToolCode = 180;
    freepaint::Pattern = freepaint::PatternSettings{};
  }
  void TearDown() override {
    freeinput::FreeToolCode = 0;
    EditModel::TearDown();
  }
  // A seed at window pixel (x, y) of surface 1, in sheet units.
  static void Seed(int index, int x, int y) {
    const sheets::SheetView& v = sheets::View(1);
    freeinput::Input.RegionPointX[static_cast<size_t>(index)] = x * v.ZoomDivisor + v.OriginX;
    freeinput::Input.RegionPointY[static_cast<size_t>(index)] = y * v.ZoomDivisor + v.OriginY;
    freeinput::Input.HolePointCount = index + 1;
  }
  struct Pt {
    int x, y;
    bool operator==(const Pt&) const = default;
  };
  // The points of a run of point elements from `first` up to its end kind.
  static std::vector<Pt> Points(int first, int endKind, int& end) {
    std::vector<Pt> out;
    int i = first;
    for (; El(1, i).Kind != endKind; ++i) {
      const freedata::FreeDataElement& e = El(1, i);
      const int32_t p[4][2] = {{e.X1, e.Y1}, {e.X2, e.Y2}, {e.Param1, e.Param2}, {e.Param3, e.Param4}};
      for (const auto& q : p)
        if (q[0] != 0 || q[1] != 0) out.push_back({q[0] / 10, q[1] / 10});
    }
    end = i;
    return out;
  }
  bool SeedsCleared() const {
    const freeinput::InputState& in = freeinput::Input;
    for (int i = 0; i < 64; ++i)
      if (in.RegionPointX[static_cast<size_t>(i)] != 0 || in.RegionPointY[static_cast<size_t>(i)] != 0) return false;
    return in.HoleHatchingMode == 0 && in.HolePointCount == 0;
  }
  // Whether a pixel of the window bounds a region, on the picture the
  // trace reads (no grid, no paper outline): anything but the paper, and
  // everything beyond the window.
  std::function<bool(int, int)> PictureTraced() {
    app::Live.BlockSeparatorStyle = 0;
    block::BlockMode.OutlineSuppressed = true;
    block::RepaintSheet(1, 150, 200);
    block::BlockMode.OutlineSuppressed = false;
    const QRgb paper = gdi::ToQRgb(static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor)) & 0xFFFFFFu;
    return [picture = Canvas(1).Image().copy(), paper](int x, int y) {
      return x < 0 || y < 0 || x >= picture.width() || y >= picture.height() ||
             (picture.pixel(x, y) & 0xFFFFFFu) != paper;
    };
  }
  // Rectangles of the drawing with the window pixels of their outlines;
  // returns how many there are.
  static int Outlines(const std::vector<QRect>& rects) {
    const int z = sheets::View(1).ZoomDivisor;
    for (const QRect& r : rects) Add(1, 3, r.left() * z, r.top() * z, r.right() * z, r.bottom() * z);
    return static_cast<int>(rects.size());
  }
};

TEST_F(RegionTrace, RectangleBecomesOneRunBehindEverything) {
  Add(1, 2, 1000, 1000, 1500, 1000);  // an older element, drawn first until the run goes behind it
  Outlines({QRect(QPoint(20, 20), QPoint(80, 60))});
  freepaint::Pattern.PatternNumber = 3;
  Seed(0, 50, 40);
  const int top = H().UndoTop;
  TraceClosedRegion(1);
  ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
  const freedata::FreeDataElement& h = El(1, 1);
  ASSERT_EQ(h.Kind, 180);
  EXPECT_EQ(h.X1, 200);  // start: the first line left of the region point
  EXPECT_EQ(h.Y1, 400);
  EXPECT_EQ(std::vector<int>({h.X2, h.Y2, h.Param1, h.Param2}), std::vector<int>({200, 200, 800, 600}));
  EXPECT_EQ(h.Param3, 500);
  EXPECT_EQ(h.Param4, 400);
  EXPECT_EQ(El(1, 2).LineStyle % 100, 3);  // the pattern the commit gave the first point element
  int end = 0;
  const std::vector<Pt> pts = Points(2, 182, end);
  ASSERT_FALSE(pts.empty());
  // Up the left side first, the corner cut diagonally, back at the start.
  EXPECT_EQ(pts.front(), (Pt{20, 39}));
  EXPECT_EQ(pts.back(), (Pt{20, 40}));
  const auto at = std::find(pts.begin(), pts.end(), Pt{20, 21});
  ASSERT_NE(at, pts.end());
  EXPECT_EQ(*(at + 1), (Pt{21, 20}));
  EXPECT_EQ(std::count(pts.begin(), pts.end(), Pt{20, 20}), 0);
  EXPECT_EQ(h.Param5, end);  // header .. end element
  EXPECT_EQ(h.Param5, static_cast<int>(pts.size() - 1) / 4 + 3);
  // The run went to the front of the store; the older elements follow it.
  EXPECT_EQ(Count(1), h.Param5 + 3);
  EXPECT_EQ(El(1, h.Param5 + 1).Kind, 2);
  EXPECT_EQ(El(1, h.Param5 + 2).Kind, 3);
  // One added record, the order snapshot pair, the group closed.
  EXPECT_EQ(Rec(top).Op, undo::OpElementAdded);
  EXPECT_EQ(Rec(top + 1).Op, undo::OpSnapOrderBefore);
  EXPECT_EQ(Rec(top + 2).Op, undo::OpSnapOrderAfter);
  EXPECT_EQ(H().UndoTop, top + 3);
  EXPECT_EQ(h.State, 1);
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 1);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  EXPECT_TRUE(SeedsCleared());
}

// The region is bounded by what differs from the paper's colour, whatever
// that colour: on a pale yellow sheet the same rectangle gives the same run.
TEST_F(RegionTrace, APaperOfAnyColourBoundsTheSameRegion) {
  app::Live.SheetBackgroundColor = static_cast<int32_t>(gdi::Rgb(255, 255, 200));
  Outlines({QRect(QPoint(20, 20), QPoint(80, 60))});
  Seed(0, 50, 40);
  TraceClosedRegion(1);
  ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
  const freedata::FreeDataElement& h = El(1, 1);
  ASSERT_EQ(h.Kind, 180);
  EXPECT_EQ(std::vector<int>({h.X1, h.Y1, h.X2, h.Y2, h.Param1, h.Param2}),
            std::vector<int>({200, 400, 200, 200, 800, 600}));
  int end = 0;
  const std::vector<Pt> pts = Points(2, 182, end);
  ASSERT_FALSE(pts.empty());
  EXPECT_EQ(pts.front(), (Pt{20, 39}));
  EXPECT_EQ(pts.back(), (Pt{20, 40}));
  EXPECT_EQ(pts.size(), size_t{2 * 60 + 2 * 40 - 4});
}

// The rows the run is written into may hold an element taken back by undo:
// nothing of it (its state, layer, group, colour) stays in the run's records,
// the first one keeping only the pattern the commit gave it.
TEST_F(RegionTrace, TheRunsRecordsKeepNothingOfWhatTheirRowsHeldBefore) {
  Outlines({QRect(QPoint(20, 20), QPoint(80, 60))});
  freepaint::Pattern.PatternNumber = 3;
  for (int i = Count(1); i < Count(1) + 40; ++i) {
    freedata::FreeDataElement& e = El(1, i);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.State = -1;
    e.Layer = 9;
    e.WidthIndex = 7;
    e.GroupNo = 4;
    e.Color = 0x123456;
    e.Param5 = 77;
    e.Spare = 5;
  }
  Seed(0, 50, 40);
  TraceClosedRegion(1);
  ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
  ASSERT_EQ(El(1, 1).Kind, 180);
  const int end = El(1, 1).Param5;
  ASSERT_GT(end, 2);
  for (int i = 2; i <= end; ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    freedata::FreeDataElement e = El(1, i);
    EXPECT_TRUE(e.Kind == 181 || e.Kind == 182) << int(e.Kind);
    if (i == 2) {
      EXPECT_EQ(e.LineStyle % 100, 3);
    }
    e.Kind = 0;
    e.X1 = e.Y1 = e.X2 = e.Y2 = e.Param1 = e.Param2 = e.Param3 = e.Param4 = 0;
    if (i == 2) e.LineStyle = 0;
    EXPECT_EQ(e, freedata::BlankElement());
  }
}

TEST_F(RegionTrace, FrontMostKeepsTheRunAtTheEndWithoutAnOrderRecord) {
  Add(1, 2, 1000, 1000, 1500, 1000);
  Outlines({QRect(QPoint(20, 20), QPoint(80, 60))});
  freeinput::Free.ShiftHeld = true;
  Seed(0, 50, 40);
  const int top = H().UndoTop;
  TraceClosedRegion(1);
  EXPECT_EQ(El(1, 1).Kind, 2);
  EXPECT_EQ(El(1, 2).Kind, 3);
  EXPECT_EQ(El(1, 3).Kind, 180);
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 3);
  EXPECT_EQ(H().UndoTop, top + 1);
}

TEST_F(RegionTrace, HolesFollowTheOutlineInClickOrder) {
  const int rects = Outlines({QRect(QPoint(10, 10), QPoint(150, 120)), QRect(QPoint(60, 50), QPoint(100, 80)),
                              QRect(QPoint(120, 20), QPoint(140, 40))});
  freeinput::Input.HoleHatchingMode = 1;
  Seed(0, 40, 65);
  Seed(1, 80, 65);   // inside the big island
  Seed(2, 130, 30);  // inside the small one
  TraceClosedRegion(1);
  ASSERT_TRUE(messages.empty());
  const freedata::FreeDataElement& h = El(1, 1);
  int end = 0;
  Points(2, 182, end);
  int i = end + 1;
  std::vector<int> holeStarts;
  while (El(1, i).Kind == 183) {
    holeStarts.push_back(El(1, i).X1 / 10);
    int holeEnd = 0;
    const std::vector<Pt> pts = Points(i + 1, 185, holeEnd);
    EXPECT_EQ(pts.back(), (Pt{El(1, i).X1 / 10, El(1, i).Y1 / 10}));
    i = holeEnd + 1;
  }
  EXPECT_EQ(holeStarts, (std::vector<int>{60, 120}));
  EXPECT_EQ(h.Param5, i - 1);  // the run length covers the holes
  EXPECT_EQ(Count(1), i + rects);
  EXPECT_TRUE(SeedsCleared());
}

// Every refusal shows the message, leaves no element, and leaves the
// undo history as it was: an existing redo record survives.
TEST_F(RegionTrace, FailuresLeaveNothingBehind) {
  struct Case {
    const char* what;
    std::vector<QRect> outlines;
    Pt seed;
    const char* message;
  };
  const Case cases[] = {
      {"open to the left", {QRect(QPoint(-5, 20), QPoint(80, 60))}, {50, 40}, "     閉領域がありません     "},
      {"nothing to the left", {}, {50, 40}, "     閉領域がありません     "},
      {"an island left of the point", {QRect(QPoint(20, 20), QPoint(40, 60))}, {60, 40}, "     閉領域がありません     "},
      {"lowest row on the point's row", {QRect(QPoint(20, 20), QPoint(80, 40))}, {50, 40}, "     閉領域がありません     "},
  };
  const int grid = app::Live.BlockSeparatorStyle;
  for (const Case& c : cases) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    for (int k = 1; k < 8; ++k) freedata::FreeDataStore.At(1, k) = freedata::FreeDataElement{};
    const int other = Add(1, 2, 10, 10, 20, 10);
    const int rects = Outlines(c.outlines);
    messages.clear();
    // A history with something to redo.
    undo::PushElement(undo::OpElementAdded, 1, other);
    undo::PushElement(undo::OpElementAdded, 1, other);
    undo::UndoStore.UndoTop -= 1;
    const int top = H().UndoTop, redo = H().RedoLimit;
    const undo::UndoRecord next = Rec(top);
    Seed(0, c.seed.x, c.seed.y);
    TraceClosedRegion(1);
    ASSERT_EQ(messages.size(), 1u) << c.what;
    EXPECT_EQ(messages[0].toStdString(), c.message) << c.what;
    EXPECT_EQ(Count(1), 2 + rects) << c.what;
    EXPECT_EQ(El(1, 2 + rects).Kind, 0) << c.what;
    EXPECT_EQ(El(1, 3 + rects).Kind, 0) << c.what;
    EXPECT_EQ(H().UndoTop, top) << c.what;
    EXPECT_EQ(H().RedoLimit, redo) << c.what;
    EXPECT_EQ(Rec(top), next) << c.what;
    EXPECT_TRUE(SeedsCleared()) << c.what;
    EXPECT_EQ(app::Live.BlockSeparatorStyle, grid);
  }
}

TEST_F(RegionTrace, SettingsComeBackAndAClickAtTheOriginDoesNothing) {
  app::Live.BlockSeparatorStyle = 2;
  app::Live.ZoomedLineWidth = true;
  Outlines({QRect(QPoint(20, 20), QPoint(80, 60))});
  Seed(0, 0, 0);
  const QImage before = Canvas(1).Image().copy();
  TraceClosedRegion(1);
  EXPECT_EQ(Canvas(1).Image(), before);  // not even repainted
  EXPECT_EQ(Count(1), 2);
  // The repaint the trace reads has no grid and thin lines: the run is the
  // rectangle's, from the first line left of the point, as without them.
  Seed(0, 50, 40);
  TraceClosedRegion(1);
  ASSERT_TRUE(messages.empty());
  EXPECT_EQ(El(1, 1).Kind, 180);
  EXPECT_EQ((std::array{El(1, 1).X1, El(1, 1).Y1}), (std::array{200, 400}));
  // The settings are back for the repaint that shows the result.
  EXPECT_EQ(app::Live.BlockSeparatorStyle, 2);
  EXPECT_TRUE(app::Live.ZoomedLineWidth);
}

// A store without room for the longest run, and a start the commit
// refuses, are reported and store nothing.
TEST_F(RegionTrace, NoRoomIsRefusedBeforeAnythingIsWritten) {
  Outlines({QRect(QPoint(20, 20), QPoint(80, 60))});
  freedata::FreeDataStore.ElementCount[1] = kMax - 100;
  const int top = H().UndoTop;
  Seed(0, 50, 40);
  TraceClosedRegion(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].toStdString(), "     閉領域がありません     ");
  EXPECT_EQ(Count(1), kMax - 100);
  EXPECT_EQ(El(1, kMax - 100).Kind, 0);
  EXPECT_EQ(H().UndoTop, top);
  EXPECT_TRUE(SeedsCleared());

  freedata::FreeDataStore.ElementCount[1] = 2;  // the rectangle again
  messages.clear();
  sheets::View(1).OriginX = 900000;  // the start lies beyond what an element may hold
  Seed(0, 50, 40);
  TraceClosedRegion(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Count(1), 2);
  EXPECT_EQ(H().UndoTop, top);
}

// A hole point without a start pixel within reach is left out; the run
// stays whole.
TEST_F(RegionTrace, HoleWithoutAStartIsLeftOut) {
  canvas[1] = std::make_unique<gdi::ImageCanvas>(10200, 40, kPaper);
  block::TargetCanvases.Sheet[1] = canvas[1].get();
  sheets::View(1).ClientWidth = 10200;
  sheets::View(1).ClientHeight = 40;
  const int rects = Outlines({QRect(QPoint(2, 2), QPoint(60, 37))});
  Seed(0, 30, 20);
  Seed(1, 10150, 20);
  TraceClosedRegion(1);
  ASSERT_TRUE(messages.empty());
  int end = 0;
  Points(2, 182, end);
  EXPECT_EQ(El(1, 1).Param5, end);
  EXPECT_EQ(Count(1), end + 1 + rects);
  EXPECT_NE(El(1, end + 1).Kind, 183);
}

// The window after a trace shows what a repaint of the finished model
// shows, though its last repaint lays the paper again only where the
// plain picture and the steps after it drew: with the run behind or in
// front, a hole, a picked element and lines drawn wider than in the plain
// picture.
TEST_F(RegionTrace, TheWindowShowsTheRunAsARepaintDraws) {
  for (bool front : {false, true}) {
    SCOPED_TRACE(front);
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int picked = Add(1, 2, 300, 1200, 1500, 1300, 1);
    El(1, picked).WidthIndex = 40;
    freeedit::Edit.LastPickedElement = picked;
    freeinput::Free.SelectedCount = 1;
    app::Live.ZoomedLineWidth = true;
    Outlines({QRect(QPoint(20, 20), QPoint(80, 60)), QRect(QPoint(40, 30), QPoint(50, 40))});
    freeinput::Input.HoleHatchingMode = 1;
    Seed(0, 30, 50);
    Seed(1, 45, 35);
    freepaint::Pattern.PatternNumber = 3;
    freeinput::Free.ShiftHeld = front;
    block::RepaintSheet(1, 150, 200);
    TraceClosedRegion(1);
    ASSERT_TRUE(messages.empty());
    const QImage shown = Canvas(1).Image().copy();
    block::RepaintSheet(1, 150, 200);
    EXPECT_EQ(shown, Canvas(1).Image());
  }
  freeinput::Free.ShiftHeld = false;
}

// The trace reads the plain picture, which lays the paper again only where
// anything was drawn since the window's last whole repaint: whatever was
// drawn since (a line across the region, a box in another colour, a text,
// pixels after a resize) must be gone from what the walk reads, and the run
// must be the one traced right after a whole repaint.
TEST_F(RegionTrace, WhatWasDrawnSinceTheLastRepaintIsNotTraced) {
  using Stray = void (*)(gdi::ImageCanvas&);
  const Stray strays[] = {
      [](gdi::ImageCanvas&) {},
      [](gdi::ImageCanvas& c) {
        c.SetPen(gdi::Pen{0, 1, gdi::PenStyle::Solid, gdi::PenMode::Xor});
        c.MoveTo(10, 45);
        c.LineTo(120, 30);
      },
      [](gdi::ImageCanvas& c) {
        c.SetPen(gdi::Pen{0x00FF00, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
        c.SetBrush(gdi::Brush{0x0000FF, gdi::BrushStyle::Solid, {}});
        c.Rectangle(35, 25, 60, 50);
      },
      [](gdi::ImageCanvas& c) {
        c.SetTextColor(0);
        c.SetBkMode(gdi::BkMode::Transparent);
        c.TextOut(30, 35, "ABCDEFGH");
      },
      [](gdi::ImageCanvas& c) {
        c.Resize(200, 150, 0x00FFFF);
        c.SetPixel(50, 40, 0);
      },
  };
  // The run traced after a whole repaint, then with the stray drawing.
  auto trace = [&](Stray stray) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    Outlines({QRect(QPoint(20, 20), QPoint(80, 60)), QRect(QPoint(40, 30), QPoint(50, 40))});
    freeinput::Input.HoleHatchingMode = 1;
    Seed(0, 30, 50);
    Seed(1, 45, 35);
    freepaint::Pattern.PatternNumber = 3;
    block::RepaintSheet(1, 150, 200);
    stray(Canvas(1));
    TraceClosedRegion(1);
    std::vector<freedata::FreeDataElement> run;
    for (int i = 1; i < Count(1); ++i) run.push_back(El(1, i));
    return run;
  };
  // The first trace of the test meets rows the fixture left; the runs
  // compared all come after one.
  trace(strays[0]);
  for (size_t k = 0; k < std::size(strays); ++k) {
    SCOPED_TRACE(k);
    const std::vector<freedata::FreeDataElement> want = trace(strays[0]);
    ASSERT_GT(want.size(), 10u);
    const std::vector<freedata::FreeDataElement> run = trace(strays[k]);
    ASSERT_TRUE(messages.empty());
    EXPECT_TRUE(run == want) << run.size() << " elements against " << want.size();
    const QImage shown = Canvas(1).Image().copy();
    block::RepaintSheet(1, 150, 200);
    EXPECT_EQ(shown, Canvas(1).Image());
  }
}

// Outlines of any slope, a spike into the region and islands of slanted
// sides: the run holds, pixel for pixel, what the walk's rule gives on the
// picture the trace reads. The rule: start at the first boundary pixel
// left of the seed, take the first direction from the row below (above for
// a hole), then at each step the first neighbour that bounds, asked from
// three codes past the direction it came in on; a hole walks with every
// dy negated.
TEST_F(RegionTrace, AnyOutlineIsWalkedPixelByPixelByTheRule) {
  auto polygon = [](std::vector<QPoint> pts) {
    for (size_t k = 0; k < pts.size(); ++k) {
      const QPoint a = pts[k], b = pts[(k + 1) % pts.size()];
      Add(1, 2, a.x() * 10, a.y() * 10, b.x() * 10, b.y() * 10);
    }
  };
  polygon({{20, 20}, {120, 30}, {185, 90}, {150, 140}, {60, 131}, {12, 80}});
  Add(1, 2, 1000, 400, 1000, 550);  // a spike hanging into the region
  polygon({{60, 60}, {90, 62}, {75, 88}});
  polygon({{130, 80}, {141, 69}, {152, 80}, {141, 91}});
  const std::function<bool(int, int)> bounds = PictureTraced();
  auto walk = [&](Pt seed, int dy) {
    Pt s = seed;
    while (!bounds(s.x, s.y)) --s.x;
    const int sx[8] = {0, -1, -1, -1, 0, 1, 1, 1}, sy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    int d = bounds(s.x, s.y + dy) ? 0 : bounds(s.x + 1, s.y + dy) ? 1 : bounds(s.x - 1, s.y + dy) ? 7 : 0;
    std::vector<Pt> out;
    Pt p = s;
    do {
      for (int i = 0; i < 8; ++i) {
        const int cd = (d + 5 + i) % 8;
        if (bounds(p.x + sx[cd], p.y + dy * sy[cd])) {
          p = {p.x + sx[cd], p.y + dy * sy[cd]}, d = cd;
          break;
        }
      }
      out.push_back(p);
    } while (!(p == s) && out.size() < 10000);
    return out;
  };
  const std::vector<Pt> outline = walk({110, 100}, 1), triangle = walk({75, 68}, -1), diamond = walk({141, 80}, -1);
  ASSERT_GT(outline.size(), size_t{400});
  freeinput::Input.HoleHatchingMode = 1;
  Seed(0, 110, 100);
  Seed(1, 75, 68);
  Seed(2, 141, 80);
  TraceClosedRegion(1);
  ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
  int end = 0;
  EXPECT_EQ(Points(2, 182, end), outline);
  int i = end + 1;
  for (const std::vector<Pt>* hole : {&triangle, &diamond}) {
    ASSERT_EQ(El(1, i).Kind, 183);
    EXPECT_EQ(Points(i + 1, 185, end), *hole);
    i = end + 1;
  }
}


// Where the walk comes back onto its first step before its start, and
// along the window's edges (the pixels beyond them bound): the trace takes
// or refuses the region as the whole rule does, with the same points. The
// rule: the walk above, which refuses a region when it meets its first
// step again before its start, when it has not come back after 10,001
// steps or comes back on the last of them, and when the point's row is
// the outline's lowest or the point lies right of it.
TEST_F(RegionTrace, TheWalkEndsAsTheRuleSaysOnItsFirstStepAndAtTheWindowsEdges) {
  struct Case {
    const char* what;
    std::vector<QLine> lines;  // window pixels
    Pt seed;
    bool taken;  // what the rule says, checked first
  };
  const Case cases[] = {
      {"a slanted stroke with a foot, walked down and up again",
       {QLine(50, 70, 80, 100), QLine(80, 101, 90, 101)}, {75, 70}, false},
      {"a box on the window's first and last rows",
       {QLine(30, 0, 170, 0), QLine(30, 149, 170, 149), QLine(30, 0, 30, 149), QLine(170, 0, 170, 149)},
       {100, 75},
       true},
      {"a box on the window's first column, its walk leaving the window",
       {QLine(0, 20, 150, 20), QLine(0, 130, 150, 130), QLine(0, 20, 0, 130), QLine(150, 20, 150, 130),
        QLine(10, 20, 10, 60)},
       {100, 40}, false},
      {"a box on the window's last column",
       {QLine(50, 20, 199, 20), QLine(50, 130, 199, 130), QLine(50, 20, 50, 130), QLine(199, 20, 199, 130)},
       {100, 75}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freedata::FreeDataStore.ElementCount[1] = 1;
    for (const QLine& l : c.lines) Add(1, 2, l.x1() * 10, l.y1() * 10, l.x2() * 10, l.y2() * 10);
    const std::function<bool(int, int)> bounds = PictureTraced();
    // The rule's points, or nothing where it refuses.
    auto rule = [&]() -> std::optional<std::vector<Pt>> {
      Pt s = c.seed;
      for (int j = 0; !bounds(s.x, s.y); ++j, --s.x)
        if (j == 10000) return std::nullopt;
      if (s.x < 1) return std::nullopt;
      const int sx[8] = {0, -1, -1, -1, 0, 1, 1, 1}, sy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
      int d = bounds(s.x, s.y + 1) ? 0 : bounds(s.x + 1, s.y + 1) ? 1 : bounds(s.x - 1, s.y + 1) ? 7 : 0;
      std::vector<Pt> out;
      Pt p = s;
      int maxX = 0, maxY = 0;
      for (int k = 0; k < 10001; ++k) {
        for (int i = 0; i < 8; ++i) {
          const int cd = (d + 5 + i) % 8;
          if (bounds(p.x + sx[cd], p.y + sy[cd])) {
            p = {p.x + sx[cd], p.y + sy[cd]}, d = cd;
            break;
          }
        }
        out.push_back(p);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        if (k >= 1 && p == out[0]) return std::nullopt;
        if (p == s) {
          if (c.seed.y == maxY || c.seed.x > maxX || k >= 10000) return std::nullopt;
          // A point at the sheet's origin is not kept apart from an empty slot.
          std::erase(out, Pt{0, 0});
          return out;
        }
      }
      return std::nullopt;
    };
    const std::optional<std::vector<Pt>> want = rule();
    ASSERT_EQ(want.has_value(), c.taken);
    messages.clear();
    const int count = Count(1);
    Seed(0, c.seed.x, c.seed.y);
    TraceClosedRegion(1);
    if (!want) {
      EXPECT_EQ(messages.size(), 1u);
      EXPECT_EQ(Count(1), count);
      continue;
    }
    // The run goes behind the drawing: its header is the first element.
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    ASSERT_EQ(El(1, 1).Kind, 180);
    int end = 0;
    EXPECT_EQ(Points(2, 182, end), *want);
  }
}

}  // namespace
