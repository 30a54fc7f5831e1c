// The selection measure, the corner marks and erases of a selection, and
// clearing the selection of all windows.
#include "edit_fixture.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"

namespace {

using freeedit::Edit;
using freeedit::SelectionBounds;

class Selection : public EditModel {
 protected:
  std::array<int, 4> Box() const {
    const freeinput::MeasureBox& b = Edit.SelectionBox;
    return {b.MinX, b.MaxX, b.MinY, b.MaxY};
  }
};

TEST_F(Selection, ExtentsByKind) {
  struct Case {
    const char* what;
    int kind, x1, y1, x2, y2;
    std::array<int, 6> words;  // words 4 .. 8 and 10
    std::array<int, 4> box;    // min x, max x, min y, max y
  };
  const Case cases[] = {
      {"rectangle turned by 90", 3, 0, 0, 1000, 500, {0, 0, 0, 0, 0, 90}, {250, 750, -250, 750}},
      {"shadowed rectangle", 3, 0, 0, 1000, 500, {0, 0, 1, 0, 0, 0}, {0, 1300, 0, 800}},
      {"text at angle 0", 51, 100, 200, 900, 700, {1, 0, 0, 0, 0, 0}, {100, 900, 200, 700}},
      {"arc 0 to 90 degrees", 15, 0, 0, 2000, 2000, {2000, 1000, 1000, 0, 0, 0}, {1000, 2000, 0, 1000}},
      {"spline point widened", 8, 5000, 5000, 0, 0, {1, 1, 0, 0, 0, 0}, {3800, 6200, 3800, 6200}},
      {"dimension 70", 70, 1200, 2400, 3600, 2400, {0, 6000, 0, 0, 0, 0}, {0, 4800, 1200, 7200}},
      {"radius dimension keeps its value word", 79, 2400, 2400, 3600, 999999, {0, 3600, 0, 0, 0, 0},
       {1200, 13600, 1200, 4800}},
      {"fill run record adds nothing", 181, 500, 500, 900, 900, {0, 0, 0, 0, 0, 0}, {100000000, 0, 100000000, 0}},
      {"everything at negative coordinates", 2, -900, -800, -100, -200, {0, 0, 0, 0, 0, 0}, {-900, 0, -800, 0}},
  };
  for (const Case& c : cases) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int i = Add(1, c.kind, c.x1, c.y1, c.x2, c.y2, 1);
    freedata::FreeDataElement& e = El(1, i);
    e.Param1 = c.words[0];
    e.Param2 = c.words[1];
    e.Param3 = c.words[2];
    e.Param4 = c.words[3];
    e.LineStyle = c.words[4];
    e.Param5 = c.words[5];
    SelectionBounds(1, freeedit::kElementsOnly);
    EXPECT_EQ(Box(), c.box) << c.what;
    EXPECT_EQ(freeinput::Free.SelectedCount, 1) << c.what;
  }
}

TEST_F(Selection, CountsChainsOnceAndSkipsLockedAndDeleted) {
  AddChain(1, 7, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, 1);
  Add(1, 2, 5000, 5000, 6000, 6000, 10);   // locked
  Add(1, 2, 7000, 7000, 8000, 8000, -1);   // deleted
  Add(1, 2, 9000, 9000, 9100, 9100, 0);    // normal
  freedata::FreeDataStore.CurrentElement[1] = 77;
  SelectionBounds(1, 0);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  EXPECT_EQ(Box(), (std::array{0, 1000, 0, 1000}));
  EXPECT_EQ(freedata::FreeDataStore.CurrentElement[1], 5);  // the highest selected index

  // An empty selection keeps the current element; a selected group still gives its box.
  for (int i = 1; i <= 5; ++i) El(1, i).State = 0;
  freedata::FreeDataStore.CurrentElement[1] = 77;
  Grp(3, 1) = {100, 200, 300, 400, 300, 200, 1, "003"};
  SelectionBounds(1, freeedit::kElementsOnly);
  EXPECT_EQ(Box(), (std::array{100000000, 0, 100000000, 0}));
  EXPECT_EQ(freedata::FreeDataStore.CurrentElement[1], 77);
  SelectionBounds(1, freeedit::kElementsAndGroupBoxes);
  EXPECT_EQ(Box(), (std::array{100, 300, 200, 400}));
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);
  SelectionBounds(7, 0);  // no such slot: nothing changes
  EXPECT_EQ(Box(), (std::array{100, 300, 200, 400}));
}

TEST_F(Selection, MarksTheMembersOfAGroupFamily) {
  Grp(7, 1) = {0, 0, 10, 10, 10, 0, 1, "007"};
  Grp(5, 1) = {0, 0, 10, 10, 10, 0, -7, "005007"};
  Grp(6, 1) = {0, 0, 10, 10, 10, 0, 1, "006008"};
  Grp(9, 1) = {0, 0, 10, 10, 10, 0, 1, "009000"};  // locked
  const int a = Add(1, 2, 0, 0, 5, 5);
  const int b = Add(1, 2, 0, 0, 5, 5);
  const int c = Add(1, 2, 0, 0, 5, 5);
  const int d = Add(1, 2, 0, 0, 5, 5);
  El(1, a).GroupNo = 7;
  El(1, b).GroupNo = 5;
  El(1, c).GroupNo = 6;
  El(1, d).GroupNo = 9;
  SelectionBounds(1, 7);
  EXPECT_EQ(El(1, a).State, 2);
  EXPECT_EQ(El(1, b).State, 2);
  EXPECT_EQ(El(1, c).State, 0);
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);  // marked after the measuring
  SelectionBounds(1, 0);  // 0 matches the lock mark only
  EXPECT_EQ(El(1, d).State, 2);
  EXPECT_EQ(El(1, c).State, 0);
}

TEST_F(Selection, CornerMarksToggleAtTheFourCorners) {
  sheets::View(1).OriginX = 100;
  sheets::View(1).OriginY = 200;
  const QImage before = Canvas(1).Image().copy();
  freeedit::DrawBoxCornerMarks(1, 300, 400, 1100, 900, 1100, 400);
  const std::vector<Mark> want = {{1, 20, 20}, {1, 100, 70}, {1, 100, 20}, {1, 20, 70}};
  EXPECT_EQ(Canvas(1).Image(), Replayed(1, before, {}, want));
  EXPECT_NE(Canvas(1).Image(), before);
  freeedit::DrawBoxCornerMarks(1, 300, 400, 1100, 900, 1100, 400);
  EXPECT_EQ(Canvas(1).Image(), before);
  freeedit::DrawBoxCornerMarks(5, 300, 400, 1100, 900, 1100, 400);
  EXPECT_EQ(Canvas(1).Image(), before);
}

TEST_F(Selection, EraseSelectionBoxWidensByABlockAndAPixel) {
  Edit.SelectionBox = {2400, 3600, 2400, 3000};  // min x, max x, min y, max y
  freeedit::EraseSelectionBox(1);
  // (2400 - 1200) / 10 - 1 = 119 .. (3600 + 1200) / 10 + 1 = 481 is past the window;
  // vertically 119 .. (3000 + 1200) / 10 + 1 = 421, also past it.
  const gdi::ColorRef white = 0xFFFFFF;
  EXPECT_EQ(Canvas(1).GetPixel(118, 130), kPaper);
  EXPECT_EQ(Canvas(1).GetPixel(119, 130), white);
  EXPECT_EQ(Canvas(1).GetPixel(199, 149), white);
  EXPECT_EQ(Canvas(1).GetPixel(130, 118), kPaper);
  // Outside Free Mode nothing is painted.
  freeinput::FreeModeFlag = 0;
  freeedit::FillWindowRect(2, 0, 0, 50, 50);
  EXPECT_EQ(Painted(2), 0);
  freeinput::FreeModeFlag = 1;
  freeedit::FillWindowRect(2, 0, 0, 50, 50);
  EXPECT_EQ(Painted(2), 50 * 50);
}

TEST_F(Selection, ClearingReachesEveryOpenWindow) {
  const int a = Add(1, 2, 0, 0, 5, 5, 1);
  const int b = Add(2, 2, 0, 0, 5, 5, 2);
  const int locked = Add(3, 2, 0, 0, 5, 5, 10);
  const int closed = Add(4, 2, 0, 0, 5, 5, 1);
  sheets::Doc(4).FileOpen = false;
  Grp(2, 2) = {0, 0, 100, 100, 100, 0, 1, "002"};
  Grp(3, 2) = {0, 0, 100, 100, 100, 0, -4, "003"};
  int disabled = 0;
  freeedit::Hooks.DisableSelectionCommands = [&] { ++disabled; };
  freeinput::Free.SelectedCount = 3;

  freeedit::ClearSelection(5);
  EXPECT_EQ(El(1, a).State, 1);
  EXPECT_EQ(disabled, 0);

  freeedit::ClearSelection(1);
  EXPECT_EQ(El(1, a).State, 0);
  EXPECT_EQ(El(2, b).State, 0);
  EXPECT_EQ(El(3, locked).State, 10);
  EXPECT_EQ(El(4, closed).State, 1);
  EXPECT_EQ(Grp(2, 2).State, 0);
  EXPECT_EQ(Grp(3, 2).State, 0);
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);
  EXPECT_EQ(disabled, 1);
  // Both drawn again unselected; the selected group's marks toggled off
  // (on a window that never showed them, on).
  EXPECT_EQ(Canvas(1).Image(), Replayed(1, Blank(), {{1, a, 1, 1}}));
  EXPECT_EQ(Canvas(2).Image(),
            Replayed(2, Blank(), {{2, b, 1, 1}}, {{2, 0, 0}, {2, 10, 10}, {2, 10, 0}, {2, 0, 10}}));
  EXPECT_EQ(Painted(3), 0);
  EXPECT_EQ(Painted(4), 0);
}

TEST_F(Selection, ClearingWalksThePickedChainAndErasesCharacters) {
  const int first = AddChain(1, 7, {{0, 0}, {1000, 0}, {1000, 1000}}, 1);
  const int ch = Add(1, 50, 1000, 1000, 1200, 1300, 1);
  const int table = Add(1, 3, 0, 0, 3000, 3000, 1);
  El(1, table).Param1 = 200003;
  Edit.LastPickedElement = first;
  Edit.TableMovedFlag = 1;
  freeedit::ClearSelection(1);
  // Each vertex of the picked chain unmarked and drawn as it is passed
  // (selected and picked at the time), the character's box erased and the
  // character drawn plain.
  const QImage want = Replayed(1, Blank(), [&] {
    for (int v = first; v < first + 3; ++v) {
      El(1, v).State = 1;
      Edit.LastPickedElement = v;
      freerender::DrawFreeElement(1, v, 10, 1);
      freerender::DrawFreeElement(1, v, 1, 1);
      freerender::DrawFreeElement(1, v, 1, 1);
      El(1, v).State = 0;
    }
    Edit.LastPickedElement = 0;
    El(1, ch).State = 1;
    freeedit::EraseCharacterBox(1, ch);
    freerender::DrawFreeElement(1, ch, 1, 1);
    El(1, ch).State = 0;
  });
  EXPECT_EQ(Canvas(1).Image(), want);
  EXPECT_EQ(Edit.LastPickedElement, 0);
  EXPECT_EQ(El(1, table).State, 1);  // its contents are being moved with it
  // The character's box, a pixel wider, was painted in the background colour.
  EXPECT_EQ(Canvas(1).GetPixel(99, 99), 0xFFFFFFu);
  EXPECT_EQ(Canvas(1).GetPixel(120, 130), 0xFFFFFFu);
  EXPECT_EQ(Canvas(1).GetPixel(121, 131), kPaper);
  EXPECT_EQ(Canvas(1).GetPixel(98, 98), kPaper);
}

// Selected walls are drawn unselected one by one, and each wall drawn
// paints the bands of all the walls over what came before it. The clear
// paints them once, at the last wall it draws: the picture must be the one
// of every wall drawn alone, also when the last selected wall lies outside
// the window, is locked or is not selected, and with lines drawn between
// and after the walls.
TEST_F(Selection, ClearingWallsPaintsWhatEachWallDrawnAlonePaints) {
  enum Last { kAllSelected, kLastCulled, kLastUnselected, kLastLocked };
  for (Last last : {kAllSelected, kLastCulled, kLastUnselected, kLastLocked}) {
    SCOPED_TRACE(static_cast<int>(last));
    freedata::FreeDataStore.ElementCount[1] = 1;
    auto wall = [&](int x1, int y1, int x2, int y2, int type) {
      const int i = Add(1, 2, x1, y1, x2, y2, 1);
      El(1, i).Param1 = type;
      El(1, i).Param2 = 60;
      El(1, i).Param3 = 0x00C08040;
      El(1, i).Color = 0x000000FF;
      return i;
    };
    wall(100, 300, 1900, 300, 1);
    const int crossing = Add(1, 2, 200, 100, 1800, 1200, 1);  // a line under the later walls
    El(1, crossing).Color = 0x0000FF00;
    wall(300, 200, 300, 1000, 2);
    Edit.LastPickedElement = wall(1000, 200, 1000, 1000, 1);
    wall(100, 900, 1900, 900, 1);
    const int over = Add(1, 2, 150, 1300, 1900, 250, 1);  // a line over every band
    El(1, over).Color = 0x00FF0000;
    const int tail = wall(1700, 200, 1700, 1000, 2);
    if (last == kLastCulled) El(1, wall(100, 3000, 1900, 3000, 1)).State = 1;
    if (last == kLastUnselected) El(1, tail).State = 0;
    if (last == kLastLocked) El(1, tail).State = 10;
    freeinput::Free.SelectedCount = Count(1) - 1;
    freerender::DrawFreeElements(1);
    const QImage start = Canvas(1).Image().copy();
    std::vector<int8_t> states;
    for (int i = 1; i < Count(1); ++i) states.push_back(El(1, i).State);
    const int picked = Edit.LastPickedElement, selected = freeinput::Free.SelectedCount;
    auto selectAgain = [&] {
      for (int i = 1; i < Count(1); ++i) El(1, i).State = states[static_cast<size_t>(i - 1)];
      Edit.LastPickedElement = picked;
      freeinput::Free.SelectedCount = selected;
    };

    const QImage got = Replayed(1, start, [&] {
      selectAgain();
      freeedit::ClearSelection(1);
    });
    EXPECT_EQ(El(1, tail).State, last == kLastLocked ? 10 : 0);
    const QImage want = Replayed(1, start, [&] {
      selectAgain();
      for (int i = 1; i < Count(1); ++i) {
        if (El(1, i).State < 1 || El(1, i).State == 10) continue;
        if (i == picked) freerender::DrawFreeElement(1, i, 10, 1);
        freerender::DrawFreeElement(1, i, 1, 1);
        El(1, i).State = 0;
      }
    });
    EXPECT_EQ(got, want);
    EXPECT_NE(start, want);
  }
}

// A caller that repaints window 1 whole right after the clear has nothing
// drawn there: every element, picked element and group must come out as the
// full clear leaves them, the other windows drawn as it draws them, and
// window 1 untouched.
TEST_F(Selection, ClearingBeforeARepaintDeselectsAsTheClearDoesAndDrawsOnlyTheOtherWindows) {
  enum Picked { kNone, kChainStart, kChainEnd, kCharacter, kLine };
  const struct {
    Picked picked;
    bool tableMoved;
  } cases[] = {{kNone, false}, {kChainStart, false}, {kChainEnd, true}, {kCharacter, false}, {kLine, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.picked));
    struct Outcome {
      QImage one, two;
      std::vector<int> states;
      int picked = 0, selected = 0, disabled = 0;
    };
    auto run = [&](bool beforeRepaint) {
      Outcome o;
      o.one = Replayed(1, Blank(), [&] {
        o.two = Replayed(2, Blank(), [&] {
          for (int s = 1; s <= 4; ++s) freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
          const int chain = AddChain(1, 7, {{0, 0}, {1000, 0}, {1000, 1000}}, 1);
          const int ch = Add(1, 50, 1000, 1000, 1200, 1300, 1);
          const int line = Add(1, 2, 100, 900, 1800, 200, 1);
          Add(1, 2, 300, 300, 900, 300, 10);  // locked
          const int table = Add(1, 3, 0, 0, 3000, 3000, 1);
          El(1, table).Param1 = 200003;
          Add(1, 2, 500, 100, 500, 1200, 0);
          Add(2, 2, 0, 0, 1500, 1000, 1);
          Add(2, 2, 0, 1000, 1500, 0, 2);
          Grp(2, 1) = {0, 0, 800, 800, 800, 0, 1, "002"};
          Grp(3, 2) = {0, 0, 1000, 1000, 1000, 0, 1, "003"};
          Edit.TableMovedFlag = k.tableMoved ? 1 : 0;
          Edit.LastPickedElement = k.picked == kChainStart ? chain
                                   : k.picked == kChainEnd ? chain + 2
                                   : k.picked == kCharacter ? ch
                                   : k.picked == kLine      ? line
                                                            : 0;
          freeinput::Free.SelectedCount = 7;
          freeedit::Hooks.DisableSelectionCommands = [&] { ++o.disabled; };
          if (beforeRepaint) freeedit::ClearSelectionBeforeRepaint(1, 1);
          else freeedit::ClearSelection(1);
        });
      });
      for (int s = 1; s <= 2; ++s)
        for (int i = 1; i < Count(s); ++i) o.states.push_back(El(s, i).State);
      for (int g = 2; g <= 3; ++g)
        for (int s = 1; s <= 2; ++s) o.states.push_back(Grp(g, s).State);
      o.picked = Edit.LastPickedElement;
      o.selected = freeinput::Free.SelectedCount;
      return o;
    };
    const Outcome full = run(false), fast = run(true);
    EXPECT_EQ(fast.states, full.states);
    EXPECT_EQ(fast.picked, full.picked);
    EXPECT_EQ(fast.selected, full.selected);
    EXPECT_EQ(fast.disabled, full.disabled);
    EXPECT_EQ(fast.two, full.two);
    EXPECT_NE(full.two, Blank());
    EXPECT_EQ(fast.one, Blank());
    EXPECT_NE(full.one, Blank());
  }
}

}  // namespace
