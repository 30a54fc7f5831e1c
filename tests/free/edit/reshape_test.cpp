// The click that ends a handle drag: every family takes the shape the
// preview left (or the click point), with its undo pair; the print range,
// tables and typed dimension values.
#include <cmath>

#include "edit_fixture.h"
#include "free/dims/paint_settings.h"
#include "free/edit/element_drag.h"
#include "free/edit/reshape.h"
#include "model/spline.h"
#include "free/edit/undo_replay.h"

namespace {

class Reshape : public EditModel {
 protected:
  // Picks element e by handle h, sets what the preview leaves, clicks at (x, y).
  void Drag(int e, int h, int x, int y, const std::function<void()>& preview = {}) {
    freedata::FreeDataStore.CurrentElement[1] = e;
    freeinput::Free.DragMode = h;
    freeinput::Free.MoveVector.SourceSurface = freeinput::Free.MoveVector.TargetSurface = 1;
    freeedit::BeginElementEdit(1, x, y, h);
    if (preview) preview();
    freeinput::Free.DragMode = h;
    freeedit::ApplyElementDrag(1, x, y);
  }
  std::array<int, 4> Box(int i) { return {El(1, i).X1, El(1, i).Y1, El(1, i).X2, El(1, i).Y2}; }
  freeinput::Point64& P(int k) { return freeinput::Free.FigurePoints[static_cast<size_t>(k)]; }
};

TEST_F(Reshape, DimensionsMoveTheirPointsAndMeasureAgain) {
  // Zoom 10, scale 1/100: the value of 1200 units is 1000.
  const int h = Add(1, 70, 1200, 1200, 2400, 1200);
  El(1, h).Param2 = 2000;
  El(1, h).Param3 = 100;
  Drag(h, 3, 360, 50);  // the second measured point to (3600, 500)
  EXPECT_EQ(Box(h), (std::array{1200, 1200, 3600, 500}));
  EXPECT_EQ(El(1, h).Param3, 2000);
  Drag(h, 2, 120, 300);  // straight down: the value stays
  EXPECT_EQ(El(1, h).Param3, 2000);
  Drag(h, 6, 250, 10);  // the value text
  EXPECT_EQ(El(1, h).Param1, 2500);
  EXPECT_EQ(El(1, h).Param3, 2000);
  Drag(h, 7, 0, 0);  // no such handle: nothing
  EXPECT_EQ(Box(h), (std::array{1200, 3000, 3600, 500}));

  // An aligned dimension's line comes back on its fixed side at its distance.
  const int a = Add(1, 76, 0, 0, 1200, 0);
  El(1, a).Param1 = 0;
  El(1, a).Param2 = 600;  // below the line: the other side
  Drag(a, 3, 240, 0);
  EXPECT_EQ((std::array{El(1, a).Param1, El(1, a).Param2}), (std::array{0, -600}));
  EXPECT_EQ(El(1, a).Param3, 2000);
  Drag(a, 4, 0, 30);  // the distance to the click, not the perpendicular one
  EXPECT_EQ((std::array{El(1, a).Param1, El(1, a).Param2}), (std::array{0, -300}));

  // Without a drawing scale numerator nothing is measured (no division by zero).
  sheets::Doc(1).ScaleNumerator = 0;
  Drag(h, 3, 480, 50);
  EXPECT_EQ(El(1, h).X2, 4800);
  EXPECT_EQ(El(1, h).Param3, 2000);
}

TEST_F(Reshape, LinesStayAxisParallelOrFollowShift) {
  const int v = Add(1, 1, 1000, 1000, 1000, 3000);
  Drag(v, 3, 150, 500);  // more vertical than horizontal from the first end
  EXPECT_EQ(Box(v), (std::array{1000, 1000, 1000, 5000}));
  Drag(v, 3, 300, 300);  // as far horizontally as vertically: the end stays
  EXPECT_EQ(Box(v), (std::array{1000, 1000, 1000, 5000}));

  const int f = Add(1, 2, 0, 0, 1000, 1000);
  Drag(f, 3, 50, 20);
  EXPECT_EQ(Box(f), (std::array{0, 0, 500, 200}));
  freeinput::Free.ShiftAtFreeClick = true;
  Drag(f, 3, 50, 20, [] {
    freeinput::Free.GhostPoints[0] = {0, 0};
    freeinput::Free.GhostPoints[1] = {50, 20};
  });
  EXPECT_EQ(Box(f), (std::array{0, 0, 500, 0}));
}

TEST_F(Reshape, BoxesByCornerEdgeAndRounding) {
  const int r = Add(1, 3, 1000, 1000, 2000, 2000);
  Drag(r, 2, 300, 250);  // the top-left corner past the bottom-right one
  EXPECT_EQ(Box(r), (std::array{2000, 2000, 3000, 2500}));
  // With the equal-ratio setting the preview's kept-ratio point decides.
  app::Live.KeepRatio = true;
  Drag(r, 7, 400, 0, [] {
    freeinput::Free.ConstrainedHandleX = 400;
    freeinput::Free.ConstrainedHandleY = 300;
  });
  EXPECT_EQ(Box(r), (std::array{2000, 2000, 4000, 3000}));
  app::Live.KeepRatio = false;
  Drag(r, 7, 500, 0);
  EXPECT_EQ(Box(r), (std::array{2000, 2000, 5000, 3000}));

  const int rr = Add(1, 4, 0, 0, 1000, 600);
  Drag(rr, 10, 0, 0, [] {
    freeinput::Free.RoundingSizeX = 500;
    freeinput::Free.RoundingSizeY = 20;
  });
  EXPECT_EQ((std::array{El(1, rr).Param1, El(1, rr).Param2}), (std::array{1000, 200}));
  EXPECT_EQ(Box(rr), (std::array{0, 0, 1000, 600}));
  // The pair of records of each reshape is one undo step.
  const int top = H().UndoTop;
  EXPECT_EQ(Rec(top - 2).Op, undo::OpElementBefore);
  EXPECT_EQ(Rec(top - 1).Op, undo::OpElementAfter);
  undo::UndoStep();
  EXPECT_EQ((std::array{El(1, rr).Param1, El(1, rr).Param2}), (std::array{0, 0}));
}

TEST_F(Reshape, TablesScaleTheirEdgesAndThePrintRangeSetsTheRatio) {
  tables::TableModel.Ensure(2).Resize(2, 2);
  tables::TableModel.At(2).ColumnEdges = {0, 300, 1000};
  tables::TableModel.At(2).RowEdges = {0, 250, 500};
  const int t = Add(1, 3, 0, 0, 1000, 500);
  El(1, t).Param1 = 200002;
  El(1, t).Param2 = 2;
  Drag(t, 7, 200, 0);
  EXPECT_EQ(tables::TableModel.At(2).ColumnEdges, (std::vector<int32_t>{0, 600, 2000}));
  EXPECT_EQ(tables::TableModel.At(2).RowEdges, (std::vector<int32_t>{0, 250, 500}));

  // Element 0 is the print range.
  El(1, 0) = freedata::BlankElement();
  El(1, 0).Kind = 3;
  El(1, 0).X2 = 20000;
  El(1, 0).Y2 = 10000;
  app::Commands.PrintRangeEdit = 1;
  sheets::Surfaces.PrinterScale = 2000;
  sheets::Doc(1).PageWidth = 4000;
  int shown = 0;
  freeedit::Hooks.ShowPrintRatio = [&](int ratio) { shown = ratio; };
  freedata::FreeDataStore.CurrentElement[1] = 0;
  freeinput::Free.DragMode = 7;
  Drag(0, 7, 1000, 0, [] {
    freeinput::Free.ConstrainedHandleX = 1000;
    freeinput::Free.ConstrainedHandleY = 500;
  });
  EXPECT_EQ(El(1, 0).X2, 10000);
  EXPECT_EQ(sheets::Doc(1).PrintRatio, 200);  // 4000 x 100 x 10000 div (10000 x 2000)
  EXPECT_EQ(shown, sheets::Doc(1).PrintRatio);
  // Dragged to no width: no ratio, nothing divided by zero.
  Drag(0, 7, 0, 0, [] {
    freeinput::Free.ConstrainedHandleX = 0;
    freeinput::Free.ConstrainedHandleY = 0;
  });
  EXPECT_EQ(El(1, 0).X2, 0);
  EXPECT_EQ(sheets::Doc(1).PrintRatio, 200);
}

TEST_F(Reshape, ChainsAndTheFamiliesThatTakeThePreviewsPoints) {
  const int first = AddChain(1, 8, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
  Drag(first + 2, 2, 150, 120);
  EXPECT_EQ((std::array{El(1, first + 2).X1, El(1, first + 2).Y1}), (std::array{1500, 1200}));
  EXPECT_EQ((std::array{El(1, first + 3).X1, El(1, first + 2).Param2}), (std::array{0, 5}));

  // An orthogonal polyline takes every vertex the preview left.
  const int ortho = AddChain(1, 6, {{0, 0}, {1000, 0}, {1000, 1000}});
  Drag(ortho + 1, 2, 150, 0, [] {
    freedata::Spline.KnotX[1] = 0, freedata::Spline.KnotY[1] = 0;
    freedata::Spline.KnotX[2] = 1500, freedata::Spline.KnotY[2] = 0;
    freedata::Spline.KnotX[3] = 1500, freedata::Spline.KnotY[3] = 1000;
  });
  EXPECT_EQ((std::array{El(1, ortho + 1).X1, El(1, ortho + 2).X1}), (std::array{1500, 1500}));
  EXPECT_EQ(Rec(H().UndoTop - 1).Op, undo::OpSnapAfter);

  struct Case {
    const char* what;
    int kind, handle;
    std::array<int64_t, 8> points;  // P1 .. P4 as the preview left them
    std::array<int, 8> words;       // words 0 .. 7 afterwards
  };
  const Case cases[] = {
      {"circle keeps the preview's square", 10, 3, {100, 100, 500, 500, 0, 0, 0, 0}, {100, 100, 500, 500, 1, 2, 0, 0}},
      {"ellipse is put in order", 20, 2, {900, 800, 100, 200, 0, 0, 0, 0}, {100, 200, 900, 800, 1, 2, 0, 0}},
      {"arc with its end points", 15, 2, {0, 0, 1000, 1000, 1000, 500, 500, 0}, {0, 0, 1000, 1000, 1000, 500, 500, 0}},
      {"triangle's third point", 43, 4, {0, 0, 100, 0, 50, 80, 0, 0}, {0, 0, 100, 0, 50, 80, 0, 0}},
      {"rotated box keeps words 4, 5 but for handle 10", 63, 3, {500, 0, 0, 300, 7, 8, 0, 0}, {0, 0, 500, 300, 1, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    const int e = Add(1, c.kind, 1, 1, 2, 2);
    El(1, e).Param1 = 1;
    El(1, e).Param2 = 2;
    El(1, e).Param5 = 30;
    Drag(e, c.handle, 0, 0, [&] {
      for (int k = 0; k < 4; ++k) P(k + 1) = {c.points[static_cast<size_t>(2 * k)], c.points[static_cast<size_t>(2 * k + 1)]};
    });
    std::array<int, 8> got{};
    for (int w = 0; w < 8; ++w) got[static_cast<size_t>(w)] = El(1, e).Word(w);
    EXPECT_EQ(got, c.words) << c.what;
    EXPECT_EQ(El(1, e).Param5, 30) << c.what;  // the turn is kept
  }
  // A point of size 0 keeps it; a four-point fill's third corner moves alone.
  const int pt = Add(1, 5, 0, 0, 0, 0);
  Drag(pt, 2, 0, 0, [this] { P(4).y = 900; });
  EXPECT_EQ(El(1, pt).Param4, 0);
  const int fill = Add(1, 107, 0, 0, 100, 0);
  El(1, fill).Param1 = 50;
  El(1, fill).Param2 = 80;
  Drag(fill, 4, 20, 30);
  EXPECT_EQ((std::array{El(1, fill).X2, El(1, fill).Param1, El(1, fill).Param2, El(1, fill).Param3}),
            (std::array{100, 200, 300, 0}));
}

TEST_F(Reshape, ATypedValueIsRecordedAndRedrawn) {
  const int d = Add(1, 70, 0, 0, 1200, 0);
  El(1, d).Param3 = 1234;  // as the edit box stored it
  Drag(d, 7, 0, 0);
  EXPECT_EQ(El(1, d).Param3, 1234);
  EXPECT_EQ((std::vector<int>{Rec(1).Op, Rec(2).Op}), (std::vector<int>{undo::OpElementBefore, undo::OpElementAfter}));
  EXPECT_EQ(freeinput::Free.DragMode, 0);
}

}  // namespace
