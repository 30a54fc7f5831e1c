// The handle-drag preview: every kind family drawn twice leaves the sheet as
// it was, the evaluation leaves what the drawing leaves, and the reshape
// that the click applies stores the geometry the preview showed.
#include <functional>

#include "feedback_fixture.h"
#include "free/edit/element_drag.h"
#include "free/edit/reshape.h"
#include "free/feedback/handle_preview.h"
#include "model/live_settings.h"
#include "platform/recording_canvas.h"

namespace {

using freeinput::Free;

// One handle drag to try: which element to build, which handle to hold and where the mouse goes.
// Pick turns it into live state, so a case holds recipes rather than finished elements and can be
// replayed by several tests.
struct PreviewCase {
  const char* name;
  int handle;
  int mx, my;                  // the mouse, window pixels (zoom divisor 10)
  std::function<int()> make;  // adds the element, returns its index
  // Runs after Pick has cleared the state and built the element but before the edit begins, so key
  // flags and switches set here survive the reset and are in force from the press on.
  std::function<void()> setup = {};
};

// Appends an element to sheet 1 and returns the index it got, which is the count before the
// increment. Pick sets the count to 1 first, so the first element of a case lands at index 1,
// where the reshape tests look for it. Parameters left out keep the values of BlankElement.
int NewEl(int kind, int x1, int y1, int x2, int y2, std::initializer_list<int> params = {}) {
  const int i = freedata::FreeDataStore.ElementCount[1];
  freedata::FreeDataStore.ElementCount[1]++;
  freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
  e = freedata::BlankElement();
  e.Kind = static_cast<uint8_t>(kind);
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  // The order in which the values of params are stored, which is not the numeric one: LineStyle
  // and Color come before Param5. That is why the turned kinds pass seven values, as in {0, 500,
  // 0, 0, 0, 0, 30}, where the 30 reaches Param5. An eighth value would run past the array.
  int32_t* words[] = {&e.Param1, &e.Param2, &e.Param3, &e.Param4, &e.LineStyle, &e.Color, &e.Param5};
  size_t k = 0;
  for (int v : params) *words[k++] = v;
  return i;
}

// A chain of kind k through the points; returns the index of vertex `picked` (1-based).
int Chain(int kind, const std::vector<std::pair<int, int>>& pts, int picked, int closing = 0,
          std::initializer_list<int> pickedParams = {}) {
  // The vertices must take consecutive indices, because the rest of the function reaches them by
  // offset from the first one.
  int first = 0;
  for (size_t k = 0; k < pts.size(); ++k) {
    // Each vertex carries its 1-based position in Param1 and the length of the whole chain in
    // Param2, so the second of four points stores 2 and 4.
    const int i = NewEl(kind, pts[k].first, pts[k].second, 0, 0, {static_cast<int>(k) + 1, static_cast<int>(pts.size())});
    if (k == 0) first = i;
  }
  // The closing code is kept in the third vertex, so a chain of one or two points has no place for
  // it and the argument is ignored there.
  if (pts.size() >= 3) freedata::FreeDataStore.At(1, first + 2).Param3 = closing;
  // Closing code 2 also needs a point of its own, kept in the second coordinate pair of the third
  // vertex. Use it with chains of three points or more, since this line does not test the length.
  if (closing == 2) freedata::FreeDataStore.At(1, first + 2).X2 = 1900, freedata::FreeDataStore.At(1, first + 2).Y2 = 100;
  freedata::FreeDataElement& v = freedata::FreeDataStore.At(1, first + picked - 1);
  // At most two extra values for the picked vertex: the first goes to Param3, the second to
  // Param5. They are written after the closing code, so picking vertex 3 with extra values
  // replaces that code.
  int32_t* order[] = {&v.Param3, &v.Param5};
  size_t k = 0;
  for (int p : pickedParams) *order[k++] = p;
  return first + picked - 1;
}

// The table is built once, but its lambdas run anew on every Pick, so a test that reshapes or
// redraws an element does not affect the next user of the same case. Coordinates of elements are
// sheet units and the mouse is in pixels: at divisor 10, mouse (130, 70) means sheet point (1300,
// 700).
const std::vector<PreviewCase>& Cases() {
  static const std::vector<PreviewCase> cases = {
      {"line end 1", 2, 40, 120, [] { return NewEl(2, 300, 300, 1500, 1000); }},
      {"line end 2 with Shift", 3, 160, 40, [] { return NewEl(2, 300, 300, 1500, 1000); },
       [] { Free.ShiftHeld = true; }},
      {"axis line", 3, 160, 60, [] { return NewEl(1, 300, 300, 1500, 300); }},
      {"arrow line", 2, 40, 120, [] { return NewEl(82, 300, 300, 1500, 1000, {3, 1, 480, 20}); }},
      {"point figure size", 2, 140, 70, [] { return NewEl(5, 1000, 700, 0, 0, {0, 0, 4, 200}); }},
      {"triangle", 3, 170, 130, [] { return NewEl(43, 300, 1200, 1500, 1200, {900, 300}); }},
      {"block arrow corner", 4, 180, 130, [] { return NewEl(45, 300, 300, 1500, 1000, {900, 500, 1}); }},
      {"block arrow third point", 10, 120, 60, [] { return NewEl(45, 300, 300, 1500, 1000, {900, 500, 1}); }},
      {"cuboid edge", 6, 100, 130, [] { return NewEl(54, 300, 300, 1500, 1000, {0, 500}); }},
      {"turned cuboid", 3, 170, 20, [] { return NewEl(61, 300, 300, 1500, 1000, {0, 500, 0, 0, 0, 0, 30}); }},
      {"cylinder far end", 6, 180, 40, [] { return NewEl(42, 300, 300, 700, 1100, {1400, 700, 0}); }},
      {"cylinder top edge", 2, 50, 20, [] { return NewEl(42, 300, 300, 700, 1100, {1400, 700, 0}); }},
      {"upright cylinder", 7, 60, 90, [] { return NewEl(42, 300, 300, 1100, 700, {700, 1300, 2}); }},
      {"turned cylinder", 7, 70, 80, [] { return NewEl(60, 300, 300, 700, 1100, {1400, 700, 1, 0, 0, 0, 20}); }},
      {"parallelogram", 5, 60, 20, [] { return NewEl(44, 300, 300, 1100, 1100, {1500, 1100}); }},
      {"rhombus", 6, 150, 30, [] { return NewEl(47, 500, 300, 1500, 1100); }},
      {"hexagon apex", 2, 100, 20, [] { return NewEl(46, 600, 300, 1400, 1100, {0, 500}); }},
      {"trapezoid inset", 6, 90, 20, [] { return NewEl(49, 300, 300, 1500, 1100, {500, 300}); }},
      {"horizontal dimension line", 4, 30, 130, [] { return NewEl(70, 300, 300, 1500, 500, {900, 900}); }},
      {"horizontal dimension value", 6, 80, 120, [] { return NewEl(70, 300, 300, 1500, 500, {900, 900}); }},
      {"vertical dimension", 5, 150, 140, [] { return NewEl(73, 300, 300, 500, 1300, {1200, 800}); }},
      {"aligned dimension line", 4, 120, 50, [] { return NewEl(76, 300, 1000, 1500, 600, {200, 700}); }},
      {"aligned dimension value", 5, 90, 90, [] { return NewEl(76, 300, 1000, 1500, 600, {200, 700}); }},
      {"radius dimension knee", 3, 130, 60, [] { return NewEl(79, 300, 300, 1000, 0, {1600, 900}); }},
      {"polyline, closed", 2, 170, 130,
       [] { return Chain(7, {{200, 200}, {1000, 200}, {1000, 1000}, {200, 1000}}, 2, 1); }},
      {"turned orthogonal polyline", 2, 120, 30,
       [] { return Chain(6, {{200, 200}, {1000, 200}, {1000, 1000}, {200, 1000}}, 2, 0, {1, 15}); }},
      {"closed spline", 2, 40, 30, [] { return Chain(8, {{300, 300}, {1200, 200}, {1500, 1000}, {500, 1200}}, 1, 1); }},
      {"cloud line", 2, 90, 60, [] { return Chain(9, {{300, 300}, {1200, 300}, {1500, 1000}}, 2); }},
      {"Bezier chain", 2, 150, 30,
       [] { return Chain(12, {{200, 200}, {600, 100}, {900, 500}, {1200, 700}, {1500, 1100}, {1800, 900}}, 4); }},
      {"Bezier chain's arrow tip", 5, 180, 40,
       [] { return Chain(12, {{200, 200}, {600, 100}, {900, 500}, {1200, 700}}, 1, 2); }},
      {"rectangle corner", 2, 20, 10, [] { return NewEl(3, 300, 300, 1500, 1000); }},
      {"rectangle edge in proportion", 7, 180, 100, [] { return NewEl(3, 300, 300, 1500, 1000); },
       [] { app::Live.KeepRatio = true; }},
      {"rounded rectangle's rounding", 10, 50, 50, [] { return NewEl(4, 300, 300, 1500, 1000, {200, 200}); }},
      {"character box", 3, 150, 120, [] { return NewEl(50, 300, 300, 700, 900); }},
      {"filled triangle", 3, 170, 30, [] { return NewEl(107, 300, 1200, 1500, 1200, {900, 300}); }},
      {"four-point shape", 5, 20, 130, [] { return NewEl(108, 300, 300, 1500, 300, {1500, 1100, 300, 1100}); }},
      {"turned rectangle", 3, 170, 40, [] { return NewEl(63, 500, 400, 1500, 1100, {0, 0, 0, 0, 0, 0, 30}); }},
      {"turned rounded rectangle's rounding", 10, 80, 60,
       [] { return NewEl(64, 500, 400, 1500, 1100, {200, 200, 0, 0, 0, 0, 30}); }},
      {"turned block arrow", 10, 120, 60, [] { return NewEl(65, 300, 300, 1500, 1000, {900, 500, 1, 0, 0, 0, 45}); }},
      {"turned hexagon", 2, 100, 20, [] { return NewEl(66, 600, 300, 1400, 1100, {1400, 500, 0, 0, 0, 0, 20}); }},
      {"turned parallelogram", 4, 170, 120,
       [] { return NewEl(68, 300, 300, 1100, 1100, {1500, 1100, 0, 0, 0, 0, 10}); }},
      {"turned trapezoid", 6, 90, 20, [] { return NewEl(69, 300, 300, 1500, 1100, {500, 300, 0, 0, 0, 0, 10}); }},
      {"circle", 2, 130, 70, [] { return NewEl(10, 800, 500, 1200, 900); }},
      {"arc start", 2, 130, 100, [] { return NewEl(15, 600, 300, 1400, 1100, {1400, 700, 1000, 300}); }},
      {"chord radius", 4, 140, 70, [] { return NewEl(19, 600, 300, 1400, 1100, {1400, 700, 1000, 300}); }},
      {"sector end", 3, 60, 100, [] { return NewEl(22, 600, 300, 1400, 1100, {1400, 700, 1000, 300}); }},
      {"ellipse side", 3, 170, 70, [] { return NewEl(20, 500, 400, 1500, 1000); }},
      {"turned ellipse", 6, 60, 30, [] { return NewEl(27, 500, 400, 1500, 1000, {0, 0, 0, 0, 0, 0, 30}); }},
      {"turned rhombus", 5, 170, 70, [] { return NewEl(67, 500, 400, 1500, 1000, {0, 0, 0, 0, 0, 0, 30}); }},
      {"elliptic sector start", 2, 150, 40, [] { return NewEl(23, 500, 400, 1500, 1000, {1500, 700, 1000, 400}); }},
      {"elliptic arc size", 4, 30, 30, [] { return NewEl(25, 500, 400, 1500, 1000, {1500, 700, 1000, 400}); }},
      {"filled elliptic chord end", 3, 60, 110, [] { return NewEl(166, 500, 400, 1500, 1000, {1500, 700, 1000, 400}); }},
      {"turned elliptic arc", 2, 150, 40, [] { return NewEl(24, 500, 400, 1500, 1000, {0, 120, 0, 0, 0, 0, 15}); }},
      {"turned elliptic sector size", 4, 30, 120, [] { return NewEl(169, 500, 400, 1500, 1000, {0, 120, 0, 0, 0, 0, 15}); }},
  };
  return cases;
}

class HandlePreview : public FeedbackModel {
 protected:
  // Puts the model into the state just after a handle was pressed and returns the element's index.
  // The order matters: clear the state, build the element, make it current, apply the setup, then
  // begin the edit.
  int Pick(const PreviewCase& c) {
    Free = freeinput::FreeModeState{};
    freeinput::FreeModeFlag = 1;
    freefeedback::Fb = freefeedback::FeedbackState{};
    // This switch lives outside Free and Fb, so the two resets above do not clear it. Without this
    // line a case that turns it on would constrain the cases after it.
    app::Live.KeepRatio = false;
    // Drops the elements of the previous case by count alone; NewEl then overwrites the slots from
    // index 1 upwards.
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int e = c.make();
    freedata::FreeDataStore.CurrentElement[1] = e;
    Free.DragMode = c.handle;
    Free.MoveVector.SourceSurface = Free.MoveVector.TargetSurface = 1;
    if (c.setup) c.setup();
    freeedit::BeginElementEdit(1, 0, 0, c.handle);
    // Set a second time so that the preview starts from the case's handle, whatever
    // BeginElementEdit left in the field.
    Free.DragMode = c.handle;
    return e;
  }
};

TEST_F(HandlePreview, EveryKindDrawnTwiceLeavesTheSheetAsItWasAndRestoresThePen) {
  for (const PreviewCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Pick(c);
    block::SetSheetPenColor(3);
    block::SetSheetPenStyle(2);
    // Taken after Pick, so anything the start of the edit drew belongs to the reference picture
    // and only the preview itself is measured.
    const QImage before = Shot();
    freefeedback::DrawHandleDragPreview(1, c.mx, c.my);
    // Without this check a preview that draws nothing at all would pass the comparison after the
    // second call.
    EXPECT_NE(Shot(), before) << "nothing drawn";
    EXPECT_EQ(block::SheetPens.SheetPenColorIndex, 3);
    EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 2);
    EXPECT_EQ(Canvas(1).GetPen().mode, gdi::PenMode::Copy);
    EXPECT_EQ(Canvas(1).GetBrush().style, gdi::BrushStyle::Clear);
    freefeedback::DrawHandleDragPreview(1, c.mx, c.my);
    EXPECT_EQ(Shot(), before);
  }
}

// Runs both entry points from the same starting state and compares what they leave behind.
TEST_F(HandlePreview, TheEvaluationLeavesWhatTheDrawingLeavesAndDrawsNothing) {
  for (const PreviewCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Pick(c);
    const Results start = Now();
    freefeedback::DrawHandleDragPreview(1, c.mx, c.my);
    const Results drawn = Now();
    // The reference picture still contains the drawn preview. An evaluation that touched the sheet
    // would alter or erase it, and the last comparison would notice.
    const QImage shown = Shot();
    // Puts back the results from before the drawing. Otherwise the evaluation could pass by
    // leaving the values of the drawing call untouched.
    Restore(start);
    freefeedback::EvaluateHandleDragPreview(1, c.mx, c.my);
    EXPECT_TRUE(Now() == drawn);
    EXPECT_EQ(Shot(), shown);
  }
}

TEST_F(HandlePreview, TextsKindsWithoutAPreviewAndOtherSurfacesDrawNothing) {
  const QImage before = Shot();
  for (int kind : {51, 48, 0, 172}) {
    Free = freeinput::FreeModeState{};
    freedata::FreeDataStore.ElementCount[1] = 1;
    freedata::FreeDataStore.CurrentElement[1] = NewEl(kind, 300, 300, 1500, 1000);
    Free.DragMode = 2;
    const auto fig = Free.FigurePoints;
    freefeedback::DrawHandleDragPreview(1, 50, 50);
    EXPECT_EQ(Shot(), before) << kind;
    EXPECT_EQ(Free.FigurePoints[1].x, fig[1].x);
  }
  // A circle with handle 2 does have a preview on surface 1, as the case table shows, so the
  // surface number 5 in the next call is the one thing that keeps the sheet unchanged.
  freedata::FreeDataStore.CurrentElement[1] = NewEl(10, 800, 500, 1200, 900);
  freefeedback::DrawHandleDragPreview(5, 50, 50);
  EXPECT_EQ(Shot(), before);
}

TEST_F(HandlePreview, ShiftWithOrWithoutCtrlHoldsADraggedLineOnItsAxis) {
  const PreviewCase c{"line end 2", 3, 160, 40, [] { return NewEl(2, 300, 300, 1500, 1000); }};
  auto drawn = [&](bool shift, bool shiftCtrl) {
    // The keys are down from the press on: the edit's first outline is
    // drawn with them too.
    PreviewCase held = c;
    // The flags are captured by value and set through the setup, since Pick clears Free and would
    // wipe out anything set before it.
    held.setup = [shift, shiftCtrl] {
      Free.ShiftHeld = shift;
      Free.ShiftCtrlHeld = shiftCtrl;
    };
    Pick(held);
    // Repeated after Pick so that the preview itself sees the intended keys, whatever the start of
    // the edit did with them.
    Free.ShiftHeld = shift;
    Free.ShiftCtrlHeld = shiftCtrl;
    const QImage before = Shot();
    freefeedback::DrawHandleDragPreview(1, c.mx, c.my);
    const QImage after = Shot();
    freefeedback::DrawHandleDragPreview(1, c.mx, c.my);
    EXPECT_EQ(Shot(), before);
    return after;
  };
  // The fixed end (300, 300) is pixel (30, 30). Held, the line stays in row 30 and covers pixel
  // (100, 30); free, it falls towards (160, 40) and is near row 35 at that column. The last check
  // of this test compares exactly that pixel.
  const QImage free = drawn(false, false), alone = drawn(true, false), withCtrl = drawn(false, true);
  EXPECT_NE(alone, free);
  EXPECT_EQ(withCtrl, alone);
  // The held outline runs along the fixed end's row.
  EXPECT_NE(alone.pixel(100, 30), free.pixel(100, 30));
}

TEST_F(HandlePreview, TurnedOutlinesAreSolidWhateverStyleWasLeft) {
  const PreviewCase c{"turned ellipse", 6, 60, 30,
                      [] { return NewEl(27, 500, 400, 1500, 1000, {0, 0, 0, 0, 0, 0, 30}); }};
  auto drawn = [&](int style) {
    Pick(c);
    // Must follow Pick, so that this style is the one in force when the preview starts.
    block::SetSheetPenStyle(style);
    const QImage before = Shot();
    freefeedback::DrawHandleDragPreview(1, c.mx, c.my);
    const QImage after = Shot();
    freefeedback::DrawHandleDragPreview(1, c.mx, c.my);
    EXPECT_EQ(block::SheetPens.SheetPenStyleCode, style);
    int n = 0;
    // Counts the pixels the outline changed. A broken line would leave gaps and change fewer, so
    // equal counts for styles 0 and 2 show that the style has no influence on the outline.
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x) n += after.pixel(x, y) != before.pixel(x, y);
    return n;
  };
  const int solid = drawn(0);
  // Keeps the comparison below from passing with two empty drawings.
  EXPECT_GT(solid, 100);
  EXPECT_EQ(drawn(2), solid);
}

TEST_F(HandlePreview, LongChainsKeepEveryPointOfTheirOwn) {
  // A staircase of 120 vertices: the rules past vertex 100 compare the chain's own points.
  std::vector<std::pair<int, int>> stairs;
  // Consecutive vertices differ by 100 on one axis at a time: 108 is (5400, 5300), 109 is (5400,
  // 5400), 110 is (5500, 5400), 111 is (5500, 5500) and 112 is (5600, 5500).
  for (int i = 1; i <= 120; ++i) stairs.push_back({(i / 2) * 100, ((i - 1) / 2) * 100});
  const PreviewCase ortho{"staircase", 2, 560, 530, [&] { return Chain(6, stairs, 110); }};
  Pick(ortho);
  freefeedback::EvaluateHandleDragPreview(1, ortho.mx, ortho.my);
  // References to the live arrays, so the checks on the ring further down read the newer values
  // through the same names.
  const auto& kx = freedata::Spline.KnotX;
  const auto& ky = freedata::Spline.KnotY;
  // Vertex 110 goes to the mouse at (5600, 5300). To keep the segments square, 109 takes over its
  // y, from 5400 to 5300, and 111 its x, from 5500 to 5600.
  EXPECT_EQ((std::array{kx[109], ky[109], kx[110], ky[110], kx[111], ky[111]}),
            (std::array{5400, 5300, 5600, 5300, 5600, 5500}));
  // The next vertices outwards, 108 and 112, keep their places. Vertex 109 now coincides with 108,
  // and 111 with 112.
  EXPECT_EQ((std::array{kx[108], ky[108], kx[112], ky[112]}), (std::array{5400, 5300, 5600, 5500}));
  // A closed spline of 500 points closes through its first point as knot 501.
  std::vector<std::pair<int, int>> ring;
  // The first point is (1000, 200). The drag moves it to (500, 200), so an x of 500 in knot 501
  // proves that the curve closes through the moved point and not through the stored one.
  for (int i = 0; i < 500; ++i) ring.push_back({1000 + (i % 7) * 50, 200 + i * 2});
  const PreviewCase spline{"ring", 2, 50, 20, [&] { return Chain(8, ring, 1, 1); }};
  Pick(spline);
  const QImage before = Shot();
  freefeedback::DrawHandleDragPreview(1, spline.mx, spline.my);
  EXPECT_EQ(freedata::Spline.KnotCount, 501);
  EXPECT_EQ(kx[501], 500);
  EXPECT_EQ(ky[501], 200);
  freefeedback::DrawHandleDragPreview(1, spline.mx, spline.my);
  EXPECT_EQ(Shot(), before);
}

// The click applies what the preview at that point showed.
class PreviewThenReshape : public HandlePreview {
 protected:
  // Previews and then applies with the same mouse position, as a click at the end of a drag would.
  // Keys and switches from the case's setup are still in force for both calls.
  void Apply(const PreviewCase& c) {
    Pick(c);
    freefeedback::DrawHandleDragPreview(1, c.mx, c.my);
    freeedit::ApplyElementDrag(1, c.mx, c.my);
  }
  // Reads the element as stored on sheet 1, so the tests check what the click wrote and not the
  // working values of the preview.
  static std::array<int, 4> Box(int i) {
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
    return {e.X1, e.Y1, e.X2, e.Y2};
  }
};

TEST_F(PreviewThenReshape, CirclesAndArcsTakeTheRadiusAndDirectionsShown) {
  // Centre (100, 70) pixels; the mouse 30 pixels right: radius 30.
  const PreviewCase circle{"circle", 2, 130, 70, [] { return NewEl(10, 800, 500, 1200, 900); }};
  Apply(circle);
  // In sheet units the centre is (1000, 700) and the new radius 300, which gives 700 to 1300
  // across and 400 to 1000 down.
  EXPECT_EQ(Box(1), (std::array{700, 400, 1300, 1000}));
  // The start of an arc slides to the mouse's direction (-45 degrees) on its circle.
  const PreviewCase arc{"arc", 2, 130, 100, [] { return NewEl(15, 600, 300, 1400, 1100, {1400, 700, 1000, 300}); }};
  Apply(arc);
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
  EXPECT_EQ(Box(1), (std::array{600, 300, 1400, 1100}));
  // The radius is 40 pixels, and its share on each axis at 45 degrees is 28.28, taken as 28 whole
  // pixels: 1000 + 280 and 700 + 280. The end point in Param3 and Param4 stays as it was.
  EXPECT_EQ((std::array{e.Param1, e.Param2, e.Param3, e.Param4}), (std::array{1280, 980, 1000, 300}));
}

TEST_F(PreviewThenReshape, AnOrthogonalPolylineKeepsItsSegmentsSquare) {
  const PreviewCase c{"orthogonal", 2, 120, 30,
                      [] { return Chain(6, {{0, 0}, {1000, 0}, {1000, 1000}}, 2); }};
  Apply(c);
  const freedata::Store& st = freedata::FreeDataStore;
  // The corner moves to (1200, 300). Its segment to vertex 1 is horizontal, so that vertex takes y
  // 300; its segment to vertex 3 is vertical, so that one takes x 1200.
  EXPECT_EQ((std::array{st.At(1, 1).X1, st.At(1, 1).Y1, st.At(1, 2).X1, st.At(1, 2).Y1, st.At(1, 3).X1,
                        st.At(1, 3).Y1}),
            (std::array{0, 300, 1200, 300, 1200, 1000}));
}

TEST_F(PreviewThenReshape, ABoxInProportionTakesTheConstrainedCorner) {
  // The proportional switch, or Shift alone at the last mouse move (what
  // the sheet window's mouse move records).
  const std::function<void()> switches[] = {[] { app::Live.KeepRatio = true; }, [] { Free.ShiftHeld = true; }};
  for (const auto& on : switches) {
    // At divisor 1 a pixel is a sheet unit, so the numbers below can be compared directly.
    sheets::View(1).ZoomDivisor = 1;
    // 200 x 100, the corner 2 dragged to 40 pixels left of the right edge: 40 x 20.
    const PreviewCase c{"box", 2, 180, 50, [] { return NewEl(3, 20, 20, 220, 120); }, on};
    Apply(c);
    EXPECT_EQ(Free.ConstrainedHandleX, 180);
    // The mouse is at y 50, but a width of 40 allows a height of 20 at the proportion 2 to 1, so
    // the corner lies at 120 - 20 = 100.
    EXPECT_EQ(Free.ConstrainedHandleY, 100);
    EXPECT_EQ(Box(1), (std::array{180, 100, 220, 120}));
    app::Live.KeepRatio = false;
    Free.ShiftHeld = false;
  }
}

TEST_F(PreviewThenReshape, HexagonsAndArrowsTakeTheirDerivedPoints) {
  // The apex 50 pixels above the centre (100, 70): a regular hexagon.
  const PreviewCase hex{"hexagon", 2, 100, 20, [] { return NewEl(46, 600, 300, 1400, 1100, {0, 500}); }};
  Apply(hex);
  const freedata::FreeDataElement& h = freedata::FreeDataStore.At(1, 1);
  // The radius is 50 pixels, so the height runs from 200 to 1200. The half width is 50 times cos
  // 30 degrees, 43.3, taken as 43 pixels: 1000 - 430 and 1000 + 430.
  EXPECT_EQ(Box(1), (std::array{570, 200, 1430, 1200}));
  // The upper side corners of a regular hexagon lie half a radius above the centre: 70 - 25 = 45
  // pixels.
  EXPECT_EQ(h.Param2, 450);
  // The block arrow's third point keeps its place inside the box.
  const PreviewCase arrow{"arrow", 4, 270, 170, [] { return NewEl(45, 300, 300, 1500, 1000, {900, 500, 1}); }};
  // Pick resets the count, so the arrow takes over index 1 from the hexagon. From here on the
  // reference h shows the arrow's data.
  Apply(arrow);
  const freedata::FreeDataElement& a = freedata::FreeDataStore.At(1, 1);
  EXPECT_EQ(Box(1), (std::array{300, 300, 2700, 1700}));
  // The point sat 600 of 1200 across and 200 of 700 down. In the new box of 2400 x 1400 that is
  // 1200 and 400 from the corner (300, 300), hence 1500 and 700.
  EXPECT_EQ(a.Param1, 1500);
  EXPECT_EQ(a.Param2, 700);
}

}  // namespace
