// The move, drag and group ghosts: what they draw, that drawing them twice
// restores the window, and that the drop puts every element exactly where
// the ghost showed it for the same mouse path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "free/edit/edit_common.h"
#include "free/edit/element_drag.h"
#include "free/edit/group_resize.h"
#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "free/edit/paste_drop.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_move.h"
#include "free/ghost/drag_ghost.h"
#include "free/ghost/group_ghost.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_fixture.h"  // tests/free/edit
#include "model/environment.h"
#include "platform/alt_keys.h"
#include "platform/recording_canvas.h"

namespace {

using freedata::FreeDataElement;

class Ghost : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    plat::ClearAltKeys();
    freeghost::ForgetMoveGhostRows();
    freeghost::ForgetGroupGhostRows();
    freegeom::Snap.GridSnapOn = 0;
    app::Environment.KA[17] = 0;
  }
  void TearDown() override {
    plat::ClearAltKeys();
    block::TargetCanvases.Sheet[1] = canvas[1].get();
    EditModel::TearDown();
  }

  // A drawing of many kinds on surface 1, all selected.
  void Drawing() {
    Add(1, 2, 100, 100, 505, 433, 1);
    Add(1, 3, 600, 200, 903, 455, 1);
    const int tri = Add(1, 43, 200, 700, 400, 700, 1);
    El(1, tri).Param1 = 300, El(1, tri).Param2 = 555;
    const int arc = Add(1, 15, 1000, 100, 1300, 400, 1);
    El(1, arc).Param1 = 1300, El(1, arc).Param2 = 250, El(1, arc).Param3 = 1150, El(1, arc).Param4 = 100;
    const int chord = Add(1, 19, 1000, 600, 1300, 900, 1);
    El(1, chord).Param1 = 1300, El(1, chord).Param2 = 750, El(1, chord).Param3 = 1000, El(1, chord).Param4 = 750;
    AddChain(1, 7, {{100, 1000}, {305, 1103}, {500, 1000}}, 1);
    Add(1, 10, 1500, 1000, 1700, 1200, 1);
    const int dim = Add(1, 70, 100, 1300, 600, 1300, 1);
    El(1, dim).Param1 = 350, El(1, dim).Param2 = 1200;
    const int aux = Add(1, 98, 1500, 500, 0, 0, 1);
    El(1, aux).Param3 = 100;
    const int rr = Add(1, 4, 1400, 200, 1800, 400, 1);
    El(1, rr).Param1 = 80, El(1, rr).Param2 = 60;
    Add(1, 50, 1750, 700, 1880, 830, 1);
    const int cyl = Add(1, 42, 700, 1000, 900, 1100, 1);
    El(1, cyl).Param1 = 1100, El(1, cyl).Param2 = 1000;
  }
  void StartMove(int grabX, int grabY) {
    freeedit::SelectionBounds(1, freeedit::kElementsOnly);
    freeinput::Free.SelectionState = 3;
    freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
    mv.SourceSurface = mv.TargetSurface = 1;
    mv.FromX = grabX, mv.FromY = grabY;
  }
  // What the move ghost draws at (x, y), on a recording canvas.
  std::string MoveGhostAt(int x, int y) {
    block::TargetCanvases.Sheet[1] = &rec;
    rec.Clear();
    freeghost::DrawMoveGhost(1, x, y);
    block::TargetCanvases.Sheet[1] = canvas[1].get();
    return rec.Text();
  }
  // The ghost of the elements where they lie: the move ghost at the grab
  // point, without snap, lock or stretch.
  std::string GhostInPlace() {
    freegeom::Snap.GridSnapOn = 0;
    freeinput::Free.ShiftHeld = freeinput::Free.ShiftCtrlHeld = false;
    plat::ClearAltKeys();
    freeinput::Free.PasteDrag = false;
    StartMove(500, 500);
    return MoveGhostAt(50, 50);
  }
  gdi::RecordingCanvas rec{200, 150};
};

// The mouse path ends at the drop; the keys and the snap are held throughout.
struct MoveCase {
  const char* name;
  bool grid;
  bool shift;
  plat::AltSide alt;
};

TEST_F(Ghost, TheDropLandsEveryKindWhereTheMoveGhostStood) {
  const MoveCase cases[] = {
      {"plain", false, false, plat::AltSide::None},  {"grid snap", true, false, plat::AltSide::None},
      {"shift", false, true, plat::AltSide::None},   {"shift and grid", true, true, plat::AltSide::None},
      {"right alt", false, false, plat::AltSide::Right}, {"left alt", true, false, plat::AltSide::Left},
  };
  const std::vector<std::pair<int, int>> paths[] = {{{40, 40}, {63, 47}, {77, 51}}, {{40, 40}, {44, 71}, {47, 87}}};
  for (const MoveCase& c : cases) {
    for (const auto& path : paths) {
      SCOPED_TRACE(std::string(c.name) + (path.back().first == 77 ? " horizontal" : " vertical"));
      freedata::FreeDataStore.ElementCount[1] = 1;
      freeghost::ForgetMoveGhostRows();
      Drawing();
      // The last window selection holds some of the drawing and crosses the rest.
      freeinput::Free.WindowSelectRect = {50, 950, 50, 1150};
      StartMove(403, 407);
      freegeom::Snap.GridSnapOn = c.grid ? 1 : 0;
      freeinput::Free.ShiftHeld = c.shift;
      if (c.alt != plat::AltSide::None) plat::NoteAltKey(c.alt, true);
      std::string shown;
      for (const auto& [x, y] : path) shown = MoveGhostAt(x, y);
      // The click that drops erases the ghost at its own point first.
      shown = MoveGhostAt(path.back().first, path.back().second);
      freeedit::MoveCopySelection(1, path.back().first, path.back().second);
      for (int i = 1; i < Count(1); ++i) El(1, i).State = 1;
      freeghost::ForgetMoveGhostRows();
      EXPECT_EQ(GhostInPlace(), shown);
      plat::ClearAltKeys();
    }
  }
}

TEST_F(Ghost, ThePasteLandsWhereItsGhostStoodWithSnapAndShift) {
  // The paste buffer holds a box and a triangle; its reference point is its anchor.
  auto buf = [&](int kind, int x1, int y1, int x2, int y2) {
    const int i = freedata::FreeDataStore.ElementCount[6]++;
    FreeDataElement& e = freedata::FreeDataStore.At(6, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 4;
    e.State = 1;
    return i;
  };
  freedata::FreeDataStore.ElementCount[6] = 1;
  buf(3, 103, 107, 505, 333);
  const int t = buf(43, 600, 600, 800, 600);
  freedata::FreeDataStore.At(6, t).Param1 = 705, freedata::FreeDataStore.At(6, t).Param2 = 405;
  freeedit::Edit.PasteCount = 2;
  freeedit::Edit.PasteScaleNum = 1, freeedit::Edit.PasteScaleDen = 100;
  freeinput::Free.PasteDrag = true;
  freeinput::Free.SelectedCount = 2;
  freeedit::Edit.SelectionBox = {103, 800, 107, 600};
  freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
  mv.SourceSurface = 6, mv.TargetSurface = 1;
  mv.FromX = 103, mv.FromY = 107;
  freegeom::Snap.GridSnapOn = 1;
  freeinput::Free.ShiftHeld = true;
  MoveGhostAt(80, 31);
  const std::string shown = MoveGhostAt(83, 33);
  freeedit::DropPasteBuffer(1, 83, 33);
  ASSERT_EQ(Count(1), 3);
  for (int i = 1; i < Count(1); ++i) El(1, i).State = 1;
  EXPECT_EQ(GhostInPlace(), shown);
}

TEST_F(Ghost, MoveGhostDrawnTwiceRestoresTheWindow) {
  Drawing();
  AddChain(1, 8, {{100, 500}, {400, 650}, {700, 500}, {900, 600}}, 1);
  AddChain(1, 9, {{1200, 1300}, {1500, 1350}}, 1);
  AddChain(1, 12, {{100, 100}, {200, 50}, {300, 150}, {400, 100}, {500, 50}, {600, 100}}, 1);
  StartMove(400, 400);
  for (const MoveCase& c : {MoveCase{"plain", false, false, plat::AltSide::None},
                            MoveCase{"snap shift alt", true, true, plat::AltSide::Right}}) {
    SCOPED_TRACE(c.name);
    freegeom::Snap.GridSnapOn = c.grid;
    freeinput::Free.ShiftHeld = c.shift;
    if (c.alt != plat::AltSide::None) plat::NoteAltKey(c.alt, true);
    const QImage before = Canvas(1).Image().copy();
    freeghost::DrawMoveGhost(1, 57, 61);
    EXPECT_GT(Painted(1), 500);
    freeghost::DrawMoveGhost(1, 57, 61);
    EXPECT_EQ(Canvas(1).Image(), before);
    // The pen is copy again, with the recorded colour and style.
    EXPECT_EQ(Canvas(1).GetPen().mode, gdi::PenMode::Copy);
    plat::ClearAltKeys();
  }
}

TEST_F(Ghost, MoreThanTwoHundredElementsShowTheDottedBoxAndTheDropFollowsIt) {
  for (int k = 0; k < 201; ++k) Add(1, 2, 100 + k, 150, 300 + k, 350, 1);
  AddChain(1, 7, {{100, 600}, {500, 700}}, 1);
  StartMove(300, 300);
  ASSERT_GT(freeinput::Free.SelectedCount, 200);
  freegeom::Snap.GridSnapOn = 1;
  freeinput::Free.ShiftHeld = true;
  const std::string shown = MoveGhostAt(73, 34);
  EXPECT_EQ(rec.Log().Count("RoundRect"), 1u);
  EXPECT_EQ(rec.Log().Count("LineTo"), 0u);
  EXPECT_NE(shown.find("Dot"), std::string::npos);
  // A horizontal move, snapped: the box's left edge on the grid (15 pixels
  // at divisor 10), its y kept (the top lies on the grid already).
  const auto& box = freeinput::Free.GhostBox;
  EXPECT_EQ(box[0] % 15, 0);
  EXPECT_EQ(box[1], 15);
  freeedit::MoveCopySelection(1, 73, 34);
  // Every element, the chain too, moved along x only, by the box's motion.
  const int64_t dx = static_cast<int64_t>(box[0]) * 10 - 100;
  EXPECT_EQ(El(1, 1).X1, 100 + dx);
  EXPECT_EQ(El(1, 1).Y1, 150);
  EXPECT_EQ(El(1, 202).X1, 100 + dx);
  EXPECT_EQ(El(1, 202).Y1, 600);
}

TEST_F(Ghost, AltStretchKeepsOneEndOfWhatCrossesTheSelectionWindow) {
  const int crossing = Add(1, 2, 500, 500, 1500, 500, 1);
  const int inside = Add(1, 2, 200, 400, 800, 400, 1);
  const int vertical = Add(1, 2, 1500, 100, 1500, 900, 1);
  const int arrowed = Add(1, 82, 500, 700, 1500, 700, 1);
  freeinput::Free.WindowSelectRect = {0, 1000, 0, 1000};
  struct Case {
    plat::AltSide alt;
    std::array<int, 4> crossing;  // x1, x2 after the drop
  } cases[] = {{plat::AltSide::Right, {500, 0, 1700, 0}}, {plat::AltSide::Left, {1500, 0, 700, 0}}};
  for (const Case& c : cases) {
    for (int i : {crossing, inside, vertical, arrowed}) El(1, i).State = 1;
    El(1, crossing).X1 = 500, El(1, crossing).X2 = 1500;
    El(1, inside).X1 = 200, El(1, inside).X2 = 800;
    El(1, vertical).X1 = El(1, vertical).X2 = 1500;
    El(1, arrowed).X1 = 500, El(1, arrowed).X2 = 1500;
    freeghost::ForgetMoveGhostRows();
    StartMove(500, 500);
    plat::NoteAltKey(c.alt, true);
    MoveGhostAt(70, 52);
    freeedit::MoveCopySelection(1, 70, 52);
    EXPECT_EQ(freeinput::Free.MoveAxis, c.alt == plat::AltSide::Left ? 1 : 0);
    EXPECT_EQ(El(1, crossing).X1, c.crossing[0]);
    EXPECT_EQ(El(1, crossing).X2, c.crossing[2]);
    EXPECT_EQ(El(1, crossing).Y1, 500);
    EXPECT_EQ((std::array{El(1, inside).X1, El(1, inside).X2}), (std::array{400, 1000}));
    EXPECT_EQ((std::array{El(1, vertical).X1, El(1, vertical).X2}), (std::array{1700, 1700}));
    plat::ClearAltKeys();
  }
}

TEST_F(Ghost, AMoveGhostIsAnOutlineOfTheRightShapes) {
  const int box = Add(1, 3, 100, 100, 300, 200, 1);
  const int white = Add(1, 2, 0, 0, 100, 100, 1);
  El(1, white).Color = freeedit::kWhite;
  const int locked = Add(1, 2, 0, 0, 500, 500, 10);
  const int text = Add(1, 51, 400, 400, 600, 500, 1);
  El(1, text).LineStyle = 90;
  const int aux = Add(1, 93, 1000, 700, 0, 0, 1);
  El(1, aux).Param3 = -30;
  (void)box, (void)locked;
  StartMove(100, 100);
  const std::string shown = MoveGhostAt(20, 20);
  // The box one pixel past its far corner; the white line and the locked
  // element not at all; the text turned by 90 degrees about its corner.
  EXPECT_NE(shown.find("Rectangle 20,20,41,31"), std::string::npos) << shown;
  EXPECT_EQ(rec.Log().Count("Polygon"), 1u);
  EXPECT_NE(shown.find("Polygon 50,50,50,30,60,30,60,50"), std::string::npos) << shown;
  // The inclined auxiliary line is drawn at 330 degrees; the element keeps its word.
  EXPECT_EQ(El(1, aux).Param3, -30);
  EXPECT_EQ(rec.Log().Count("MoveTo"), 1u);
}

TEST_F(Ghost, AMaskedCircleOfAPlacedPartShowsItsCircle) {
  // A placed part's masked circle: a disc in the paper colour, then the
  // circle over it.
  const int disc = Add(1, 110, 100, 100, 300, 300, 1);
  El(1, disc).Color = El(1, disc).Param3 = freeedit::kWhite;
  Add(1, 10, 100, 100, 300, 300, 1);
  // A white-lined filled circle of another fill still shows its outline.
  const int own = Add(1, 110, 500, 100, 700, 300, 1);
  El(1, own).Color = freeedit::kWhite;
  El(1, own).Param3 = 0x0000FF;
  StartMove(100, 100);
  const std::string shown = MoveGhostAt(20, 20);
  EXPECT_EQ(rec.Log().Count("Ellipse"), 2u) << shown;
  EXPECT_NE(shown.find("Ellipse 20,20,41,41"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Ellipse 60,20,81,41"), std::string::npos) << shown;
  // On the sheet the part's circle shows while the ghost is there, and the
  // erase takes it away again.
  const QImage before = canvas[1]->Image().copy();
  freeghost::DrawMoveGhost(1, 20, 20);
  EXPECT_NE(canvas[1]->Image().pixel(20, 30), before.pixel(20, 30));
  freeghost::DrawMoveGhost(1, 20, 20);
  EXPECT_EQ(canvas[1]->Image(), before);
  // On a paper of another colour the disc takes that colour.
  const int32_t paper = app::Live.SheetBackgroundColor;
  app::Live.SheetBackgroundColor = 0xC0FFFF;
  El(1, disc).Color = El(1, disc).Param3 = 0xC0FFFF;
  freeghost::ForgetMoveGhostRows();
  EXPECT_EQ((MoveGhostAt(20, 20), rec.Log().Count("Ellipse")), 2u);
  app::Live.SheetBackgroundColor = paper;
}

TEST_F(Ghost, NoGhostPointDrawsNothingAndChangesNothing) {
  Drawing();
  StartMove(400, 400);
  freeinput::Free.MoveAxis = 3;
  freeinput::Free.PasteSizeFactor = 2.5;
  EXPECT_EQ(MoveGhostAt(100000000, 10), "");
  EXPECT_EQ(MoveGhostAt(10, 100000000), "");
  EXPECT_EQ(freeinput::Free.MoveAxis, 3);
  EXPECT_EQ(freeinput::Free.PasteSizeFactor, 2.5);
}

// --------------------------------------------------------- element drag

class Drag : public Ghost {
 protected:
  void Pick(int e, int pressX, int pressY) {
    freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
    mv.SourceSurface = mv.TargetSurface = 1;
    freedata::FreeDataStore.CurrentElement[1] = e;
    freeinput::Free.DragMode = 1;
    freeinput::Free.ElementDrag = true;
    freeedit::Edit.DragPressX = pressX, freeedit::Edit.DragPressY = pressY;
  }
  std::string DragGhostAt(int x, int y) {
    block::TargetCanvases.Sheet[1] = &rec;
    rec.Clear();
    freeghost::DrawElementDragGhost(1, x, y);
    block::TargetCanvases.Sheet[1] = canvas[1].get();
    return rec.Text();
  }
};

TEST_F(Drag, TheDropLandsTheElementWhereItsGhostStoodOnTheGrid) {
  struct Case {
    int kind;
    std::array<int, 8> words;
  } cases[] = {
      {2, {103, 207, 505, 433, 0, 0, 0, 0}},          {3, {603, 207, 905, 455, 0, 0, 0, 0}},
      {43, {203, 707, 403, 701, 303, 555, 0, 0}},     {15, {1003, 107, 1303, 407, 1303, 257, 1153, 107}},
      {4, {1403, 207, 1803, 407, 80, 60, 0, 0}},      {70, {103, 1303, 603, 1303, 353, 1203, 0, 0}},
      {98, {1503, 507, 0, 0, 0, 0, 100, 0}},          {108, {103, 103, 303, 103, 303, 303, 103, 303}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int e = Add(1, c.kind, c.words[0], c.words[1], c.words[2], c.words[3], 1);
    El(1, e).Param1 = c.words[4], El(1, e).Param2 = c.words[5], El(1, e).Param3 = c.words[6];
    El(1, e).Param4 = c.words[7];
    Pick(e, c.words[0] + 17, c.words[1] + 23);
    freegeom::Snap.GridSnapOn = 1;
    DragGhostAt(61, 44);
    const std::string shown = DragGhostAt(67, 49);
    freeedit::ApplyElementDrag(1, 67, 49);
    // The element where it now lies: its ghost at the press point, unsnapped.
    freegeom::Snap.GridSnapOn = 0;
    El(1, e).State = 1;
    Pick(e, 500, 500);
    EXPECT_EQ(DragGhostAt(50, 50), shown);
  }
}

TEST_F(Drag, DragGhostDrawnTwiceRestoresAndTheAuxiliaryLineKeepsItsAngle) {
  const int kinds[] = {1, 2, 81, 70, 73, 76, 79, 90, 91, 93, 190, 3, 4, 63, 39, 107, 5, 42, 43, 44, 45, 46, 47,
                       49, 54, 60, 61, 65, 66, 67, 68, 69, 10, 98, 15, 19, 22, 27, 24, 167, 166, 50};
  for (int k : kinds) {
    SCOPED_TRACE(k);
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int e = Add(1, k, 300, 300, 900, 700, 1);
    FreeDataElement& el = El(1, e);
    el.Param1 = k == 5 ? 0 : 1100, el.Param2 = 500, el.Param3 = k == 93 ? -30 : 1, el.Param4 = 800, el.Param5 = 30;
    if (k == 5) el.Param4 = 300;
    if (k == 98) el.Param3 = 200;
    Pick(e, 400, 400);
    freeinput::Free.GhostPhase = 2;
    const QImage before = Canvas(1).Image().copy();
    freeghost::DrawElementDragGhost(1, 70, 55);
    EXPECT_NE(Canvas(1).Image(), before);
    freeghost::DrawElementDragGhost(1, 70, 55);
    EXPECT_EQ(Canvas(1).Image(), before);
    if (k == 93) {
      EXPECT_EQ(El(1, e).Param3, -30);
    }
  }
}

TEST_F(Drag, TheCharacterGhostWritesInTheElementsOwnWeightAndSlant) {
  const int e = Add(1, 50, 200, 200, 400, 400, 1);
  El(1, e).Param1 = 0, El(1, e).Param2 = 'A';
  El(1, e).LineStyle = 1100;  // hundreds digit bold, thousands digit italic
  El(1, e).Param3 = 0;        // the paint pattern, not the style
  Pick(e, 200, 200);
  freeinput::Free.GhostPhase = 1;
  const std::string shown = DragGhostAt(30, 30);
  EXPECT_NE(shown.find("700"), std::string::npos) << shown;
  EXPECT_NE(shown.find("italic"), std::string::npos) << shown;
  EXPECT_NE(shown.find("TextOut 30,30 \"A\""), std::string::npos) << shown;
  EXPECT_EQ(freeinput::Free.GhostRepaintRequest, 1);
}

TEST_F(Drag, TheMouseMoveShowsADraggedCharacterInFullAndRedrawsUnderIt) {
  // Driven through the mouse move, which sets the ghost's phases: the new
  // position shows the character itself, not only its frame, and the
  // redraw it asks for is done.
  const int e = Add(1, 50, 200, 200, 400, 400, 1);
  El(1, e).Param1 = 0, El(1, e).Param2 = 'A';
  Pick(e, 200, 200);
  app::Environment.KA[17] = 0;
  freeinput::Free.GhostErased = true;  // the first move of the drag: nothing to take away
  block::TargetCanvases.Sheet[1] = &rec;
  rec.Clear();
  freeinput::FreeModeMouseMove(1, 30, 30);
  block::TargetCanvases.Sheet[1] = canvas[1].get();
  EXPECT_NE(rec.Text().find("TextOut 30,30 \"A\""), std::string::npos) << rec.Text();
  EXPECT_EQ(freeinput::Free.GhostRepaintRequest, 0);
  EXPECT_EQ(freeinput::Free.GhostPhase, 2);
}

// A character dragged in full and then given up (a right click, Escape or
// another tool): nothing of it stays where the ghost stood.
TEST_F(Drag, AGivenUpCharacterDragLeavesNothingWhereItsGhostStood) {
  struct Case {
    int lead, trail;
  } cases[] = {{0, 'A'}, {0x8A, 0xBF}};
  const int32_t paper = app::Live.SheetBackgroundColor;
  app::Live.SheetBackgroundColor = static_cast<int32_t>(kPaper);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trail);
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int e = Add(1, 50, 200, 200, 400, 400, 0);
    El(1, e).Param1 = c.lead, El(1, e).Param2 = c.trail;
    canvas[1] = std::make_unique<gdi::ImageCanvas>(200, 150, kPaper);
    block::TargetCanvases.Sheet[1] = canvas[1].get();
    block::RedrawSheet(1, 150, 200);
    const QImage before = Canvas(1).Image().copy();
    Pick(e, 200, 200);
    freeinput::Free.GhostErased = true;
    freeinput::Free.RepaintedUnderGhost[1] = false;
    freeinput::FreeModeMouseMove(1, 100, 100);
    freeinput::FreeModeMouseMove(1, 120, 90);
    // The ghost stands at (120, 90), clear of the character's own box.
    const QRect ghost(100, 70, 80, 60);
    ASSERT_NE(Canvas(1).Image().copy(ghost), before.copy(ghost));
    freeinput::CancelFreeModeOperation(1);
    EXPECT_FALSE(freeinput::Free.ElementDrag);
    EXPECT_EQ(Canvas(1).Image().copy(ghost), before.copy(ghost));
  }
  app::Live.SheetBackgroundColor = paper;
}

TEST_F(Drag, AClosedRegionRingFollowsTheUnsnappedMouseAndStopsAtTheRowsEnd) {
  const int head = Add(1, 180, 100, 100, 0, 0, 1);
  const int cont = Add(1, 181, 500, 100, 500, 500, 1);
  El(1, cont).Param1 = 100, El(1, cont).Param2 = 500;  // the last pair empty
  // A damaged run: no closing record before the slot ends.
  Pick(head, 100, 100);
  freegeom::Snap.GridSnapOn = 1;
  const std::string shown = DragGhostAt(33, 37);
  EXPECT_NE(shown.find("MoveTo 33,37"), std::string::npos) << shown;
  EXPECT_NE(shown.find("LineTo 73,37"), std::string::npos) << shown;
  EXPECT_EQ(rec.Log().Count("LineTo"), 3u);
  EXPECT_EQ(freeinput::Free.DragOffsetX, 230);
  EXPECT_EQ(freeinput::Free.DragOffsetY, 270);
  (void)cont;
}

// --------------------------------------------------------- group resize

class GroupGhost : public Ghost {
 protected:
  int MakeGroup() {
    Grp(1, 1).MinX = 100, Grp(1, 1).MinY = 100, Grp(1, 1).MaxX = 1100, Grp(1, 1).MaxY = 700;
    Grp(1, 1).CornerX = 1100, Grp(1, 1).CornerY = 100;
    Grp(1, 1).State = 1;
    Grp(1, 1).Chain = "001";
    freeedit::Edit.CornerDragGroup = 1;
    freeinput::Free.DragMode = 3;  // the bottom-right corner; the anchor top-left
    return 1;
  }
  std::string GroupGhostAt(int x, int y) {
    block::TargetCanvases.Sheet[1] = &rec;
    rec.Clear();
    freeghost::DrawGroupGhost(1, x, y);
    block::TargetCanvases.Sheet[1] = canvas[1].get();
    return rec.Text();
  }
};

TEST_F(GroupGhost, TheResizeScalesTheMembersWhereTheGhostShowedThem) {
  MakeGroup();
  const int line = Add(1, 2, 133, 177, 1017, 655, 2);
  const int circle = Add(1, 10, 400, 300, 600, 500, 2);
  freeinput::Free.SelectedCount = 2;
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    freeinput::Free.ShiftHeld = shift;
    El(1, line) = El(1, line);
    const std::string shown = GroupGhostAt(143, 61);
    // The ghost leaves the document alone: the circle is still a circle.
    EXPECT_EQ(El(1, circle).Kind, 10);
    freeedit::ApplyGroupResize(1, 143, 61);
    // The line's landed ends are the ghost's segment.
    const std::string from = "MoveTo " + std::to_string(El(1, line).X1 / 10) + "," + std::to_string(El(1, line).Y1 / 10);
    const std::string to = "LineTo " + std::to_string(El(1, line).X2 / 10) + "," + std::to_string(El(1, line).Y2 / 10);
    EXPECT_NE(shown.find(from + "\n"), std::string::npos) << shown << from;
    EXPECT_NE(shown.find(to + "\n"), std::string::npos) << shown << to;
    // The resize, not proportional, made the circle an ellipse.
    EXPECT_EQ(El(1, circle).Kind, 20);
    El(1, circle).Kind = 10;
    // Back to the group's own box for the next case.
    MakeGroup();
    El(1, line).X1 = 133, El(1, line).Y1 = 177, El(1, line).X2 = 1017, El(1, line).Y2 = 655;
    El(1, line).State = El(1, circle).State = 2;
  }
}

// The click that ends a corner drag: the members at their old size are
// gone from the window, which shows what a fresh picture of the resized
// group shows.
TEST_F(GroupGhost, TheClickThatResizesLeavesNothingOfTheOldSize) {
  const int32_t paper = app::Live.SheetBackgroundColor;
  app::Live.SheetBackgroundColor = static_cast<int32_t>(kPaper);
  MakeGroup();
  const int box = Add(1, 3, 100, 100, 1100, 700, 2);
  El(1, box).GroupNo = 1;
  freeinput::Free.SelectedCount = 1;
  block::RedrawSheet(1, 150, 200);
  freeinput::Input.GroupMovePending = 1;
  freeinput::Free.GhostErased = true;
  freeinput::FreeModeMouseMove(1, 120, 60);
  freeinput::FreeModeMouseMove(1, 143, 51);
  sheets::Ctl.MouseButton = sheets::kButtonLeft;
  freeinput::FreeModeMouseDown(1, 143, 51);
  ASSERT_EQ(freeinput::Input.GroupMovePending, 0);
  ASSERT_NE(El(1, box).Y2, 700);
  const QImage shown = Canvas(1).Image().copy();
  // The old bottom edge lay at pixel row 70, now below the group.
  gdi::ImageCanvas fresh(200, 150, kPaper);
  block::TargetCanvases.Sheet[1] = &fresh;
  block::RedrawSheet(1, 150, 200);
  block::TargetCanvases.Sheet[1] = canvas[1].get();
  EXPECT_EQ(shown.copy(20, 62, 80, 12), fresh.Image().copy(20, 62, 80, 12));
  app::Live.SheetBackgroundColor = paper;
}

TEST_F(GroupGhost, DrawnTwiceRestoresAndMembersOutsideTheWindowAreSkipped) {
  MakeGroup();
  Add(1, 3, 100, 100, 600, 400, 2);
  Add(1, 10, 500, 300, 1100, 700, 2);
  AddChain(1, 8, {{100, 100}, {600, 700}, {1100, 100}}, 2);
  const int far = Add(1, 2, 100, 650, 110, 700, 2);
  freeinput::Free.SelectedCount = 5;
  const QImage before = Canvas(1).Image().copy();
  freeghost::DrawGroupGhost(1, 150, 90);
  EXPECT_NE(Canvas(1).Image(), before);
  freeghost::DrawGroupGhost(1, 150, 90);
  EXPECT_EQ(Canvas(1).Image(), before);
  // Scaled by 14 / 1 vertically: the short line lands far below the window and is not drawn.
  freeghost::ForgetGroupGhostRows();
  const std::string shown = GroupGhostAt(150, 1500);
  (void)far;
  EXPECT_EQ(rec.Log().Count("Rectangle"), 1u);
  EXPECT_EQ(shown.find("MoveTo 10,13"), std::string::npos) << shown;
  EXPECT_EQ(rec.Log().Count("MoveTo"), 1u);
}

// ------------------------------------------------------------ alt keys

TEST(AltKeys, NativeCodesTellTheTwoKeysApartAndFocusLossClearsThem) {
  struct Case {
    int key;
    uint32_t scan, sym;
    plat::AltSide side;
  } cases[] = {
      {Qt::Key_Alt, 64, 0xffe9, plat::AltSide::Left},  {Qt::Key_Alt, 108, 0xffea, plat::AltSide::Right},
      {Qt::Key_AltGr, 108, 0xfe03, plat::AltSide::Right}, {Qt::Key_Alt, 0, 0, plat::AltSide::Left},
      {Qt::Key_AltGr, 0, 0, plat::AltSide::Right},     {Qt::Key_Alt, 108, 0, plat::AltSide::Right},
      {Qt::Key_Shift, 50, 0xffe1, plat::AltSide::None},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::AltSideOfKey(c.key, c.scan, c.sym), c.side) << c.key << " " << c.scan;
  plat::ClearAltKeys();
  EXPECT_TRUE(plat::NoteAltKey(plat::AltSide::Right, true));
  EXPECT_FALSE(plat::NoteAltKey(plat::AltSide::Right, true));
  EXPECT_TRUE(plat::AltKeys().right);
  EXPECT_FALSE(plat::AltKeys().left);
  EXPECT_TRUE(plat::ClearAltKeys());
  EXPECT_FALSE(plat::ClearAltKeys());
  EXPECT_FALSE(plat::AltKeys().right);
}

}  // namespace
