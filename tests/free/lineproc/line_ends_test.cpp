// Line-end processing on small selections: the rectangle blocks, the corner
// rules, trimming to one crossing line, and the hand-over to the envelope.
#include "../edit/edit_fixture.h"
#include "free/lineproc/line_ends.h"
#include "model/free_mode_state.h"

namespace {

using namespace lineproc;

class LineEnds : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    envelopeCalls = 0;
    lineproc::Hooks.EnvelopeLines = [this](int) { ++envelopeCalls; };
  }
  void TearDown() override {
    lineproc::Hooks = LineProcessingHooks{};
    EditModel::TearDown();
  }
  static void Window(int left, int top, int right, int bottom) {
    freeinput::Free.WindowSelectRect = {left, right, top, bottom};
  }
  static std::vector<int> Ends(int i) { return {El(1, i).X1, El(1, i).Y1, El(1, i).X2, El(1, i).Y2}; }
  int envelopeCalls = 0;
};

TEST_F(LineEnds, HorizontalLinesMeetTheRectangleByWhereTheWindowLies) {
  // The rectangle spans x 4000..8000, y 2000..6000 (stored the other way
  // round), its centre x 6000.
  struct Case {
    const char* what;
    int wl, wr;       // the window's x bounds (its y bounds hold the rectangle)
    int x1, x2, y;    // the horizontal line
    int e1, e2;       // its ends afterwards
  } cases[] = {
      {"A1: the first end in the window", 3000, 5000, 3500, 12000, 4000, 4000, 12000},
      {"A2: a tie keeps both ends", 3000, 5000, 3500, 4500, 4000, 3500, 4500},
      {"A2: the nearer end", 3000, 5000, 3200, 4500, 4000, 3200, 4000},
      {"A3: the second end in the window", 3000, 5000, 1000, 4500, 4000, 1000, 4000},
      {"B1: the second end in the window", 7000, 9000, 1000, 8500, 4000, 1000, 8000},
      {"B3: the first end in the window", 7000, 9000, 7500, 12000, 4000, 8000, 12000},
      {"C1: both ends beyond the edges", 3000, 9000, 3500, 8500, 4000, 4000, 8000},
      {"C5: both ends in the first half", 3000, 9000, 4500, 5500, 4000, 4000, 5500},
      {"C6: a tie moves the first end", 3000, 9000, 3500, 4500, 4000, 4000, 4500},
      {"C7: both ends in the second half", 3000, 9000, 6500, 7500, 4000, 6500, 8000},
      {"C9: both ends before the rectangle", 3000, 9000, 3200, 3800, 4000, 3200, 4000},
      {"C11: across the whole window", 3000, 9000, 1000, 12000, 4000, 4000, 8000},
      {"D: the window inside the rectangle", 5000, 7000, 5500, 6500, 4000, 4000, 8000},
      {"on the rectangle's top edge", 3000, 5000, 3500, 12000, 2000, 3500, 12000},
      {"on its bottom edge", 3000, 9000, 3500, 8500, 6000, 3500, 8500},
  };
  for (const Case& c : cases) {
    SetUp();
    const int r = Add(1, 3, 8000, 6000, 4000, 2000, 1);
    const int h = Add(1, 1, c.x1, c.y, c.x2, c.y, 1);
    Window(c.wl, 1000, c.wr, 7000);
    ProcessLineEnds(1);
    EXPECT_EQ(std::vector<int>({El(1, h).X1, El(1, h).X2}), std::vector<int>({c.e1, c.e2})) << c.what;
    EXPECT_EQ(Ends(r), std::vector<int>({4000, 2000, 8000, 6000})) << c.what;  // put in order only
    EXPECT_EQ(El(1, h).State, 0) << c.what;  // selection cleared
  }
}

TEST_F(LineEnds, VerticalLinesUseTheSameBlocksAlongY) {
  Add(1, 3, 4000, 2000, 8000, 6000, 1);
  const int v = Add(1, 1, 5000, 1500, 5000, 9000, 1);
  Window(3000, 1000, 9000, 3000);  // holds the top edge only
  ProcessLineEnds(1);
  EXPECT_EQ(Ends(v), std::vector<int>({5000, 2000, 5000, 9000}));
}

TEST_F(LineEnds, OneHorizontalAndOneVerticalMakeACornerThePointAndDotFollow) {
  // The window holds the vertical line's top end and the horizontal line's
  // left end: N5 joins them into a corner.
  const int h = Add(1, 1, 2500, 3000, 9000, 3000, 1);
  const int v = Add(1, 1, 2000, 2500, 2000, 9000, 1);
  const int p = Add(1, 5, 100, 100, 100, 100, 1);
  const int d = Add(1, 110, 0, 0, 160, 160, 1);
  Window(1000, 1000, 4000, 4000);
  ProcessLineEnds(1);
  EXPECT_EQ(Ends(h), std::vector<int>({2000, 3000, 9000, 3000}));
  EXPECT_EQ(Ends(v), std::vector<int>({2000, 3000, 2000, 9000}));
  EXPECT_EQ(std::vector<int>({El(1, p).X1, El(1, p).Y1}), std::vector<int>({2000, 3000}));
  EXPECT_EQ(Ends(d), std::vector<int>({1920, 2920, 2080, 3080}));
  EXPECT_TRUE(sheets::Doc(1).Modified);
  const std::vector<int> ops = {Rec(1).Op, Rec(2).Op};
  EXPECT_EQ(ops, std::vector<int>({undo::OpSnapBefore, undo::OpSnapAfter}));
}

TEST_F(LineEnds, CornerRulesThatStopBeforeThePointMoves) {
  // N2: the horizontal line lies in the window, the vertical one runs
  // through it: the nearer end of the horizontal line goes onto it.
  const int h = Add(1, 1, 2500, 3000, 3500, 3000, 1);
  const int v = Add(1, 1, 3800, 0, 3800, 9000, 1);
  const int p = Add(1, 5, 100, 100, 100, 100, 1);
  Window(2000, 2000, 4000, 4000);
  ProcessLineEnds(1);
  EXPECT_EQ(Ends(h), std::vector<int>({2500, 3000, 3800, 3000}));
  EXPECT_EQ(Ends(v), std::vector<int>({3800, 0, 3800, 9000}));
  EXPECT_EQ(El(1, p).X1, 100);  // a stopping rule ends the corner rules

  SetUp();
  // Lines outside the window: no change, but the point still goes to the corner.
  const int h2 = Add(1, 1, 0, 5000, 1000, 5000, 1);
  const int v2 = Add(1, 1, 7000, 0, 7000, 1000, 1);
  const int p2 = Add(1, 5, 100, 100, 100, 100, 1);
  Window(3000, 3000, 4000, 4000);
  ProcessLineEnds(1);
  EXPECT_EQ(Ends(h2), std::vector<int>({0, 5000, 1000, 5000}));
  EXPECT_EQ(Ends(v2), std::vector<int>({7000, 0, 7000, 1000}));
  EXPECT_EQ(std::vector<int>({El(1, p2).X1, El(1, p2).Y1}), std::vector<int>({7000, 5000}));
}

TEST_F(LineEnds, LinesAreBroughtOntoOneCrossingLineWhateverTheWindow) {
  const int h = Add(1, 1, 0, 5000, 20000, 5000, 1);
  const int a = Add(1, 1, 1000, 1000, 1000, 4000, 1);  // ends short: extended
  const int b = Add(1, 1, 2000, 3000, 2000, 9000, 1);  // crosses: the nearer end goes
  const int c = Add(1, 1, 3000, 4000, 3000, 6000, 1);  // a tie moves y2
  Window(0, 0, 10, 10);
  ProcessLineEnds(1);
  EXPECT_EQ(Ends(a), std::vector<int>({1000, 1000, 1000, 5000}));
  EXPECT_EQ(Ends(b), std::vector<int>({2000, 5000, 2000, 9000}));
  EXPECT_EQ(Ends(c), std::vector<int>({3000, 4000, 3000, 5000}));
  EXPECT_EQ(Ends(h), std::vector<int>({0, 5000, 20000, 5000}));

  SetUp();
  const int v = Add(1, 1, 5000, 0, 5000, 9000, 1);
  const int l1 = Add(1, 81, 0, 1000, 4000, 1000, 1);
  const int l2 = Add(1, 1, 6000, 2000, 9000, 2000, 1);
  ProcessLineEnds(1);
  EXPECT_EQ(Ends(l1), std::vector<int>({0, 1000, 5000, 1000}));
  EXPECT_EQ(Ends(l2), std::vector<int>({5000, 2000, 9000, 2000}));
  EXPECT_EQ(Ends(v), std::vector<int>({5000, 0, 5000, 9000}));
}

TEST_F(LineEnds, SlantedLinesGoToTheEnvelopeInItsCombinations) {
  struct Case {
    int slanted, horizontal, vertical;
    bool envelope;
  } cases[] = {{2, 0, 0, true}, {2, 3, 3, true}, {1, 1, 0, true}, {1, 1, 4, true},
               {1, 0, 1, true}, {1, 2, 2, false}, {1, 0, 0, false}, {3, 1, 1, false}};
  for (const Case& c : cases) {
    SetUp();
    for (int k = 0; k < c.slanted; ++k) Add(1, k % 2 ? 82 : 2, 0, 0, 1000 + k, 2000, 1);
    for (int k = 0; k < c.horizontal; ++k) Add(1, 1, 0, 100 * k, 500, 100 * k, 1);
    for (int k = 0; k < c.vertical; ++k) Add(1, 1, 50 * k + 3000, 0, 50 * k + 3000, 500, 1);
    const int undoTop = H().UndoTop;
    ProcessLineEnds(1);
    EXPECT_EQ(envelopeCalls, c.envelope ? 1 : 0) << c.slanted << c.horizontal << c.vertical;
    // The envelope writes its own undo step; this command writes none then.
    EXPECT_EQ(H().UndoTop == undoTop, c.envelope) << c.slanted << c.horizontal << c.vertical;
  }
}

TEST_F(LineEnds, LimitsOfWhatIsCollected) {
  // The 51st horizontal line and a second rectangle are left alone.
  Add(1, 3, 0, 0, 100000, 100000, 1);
  const int second = Add(1, 3, 300, 300, 100, 100, 1);
  int last = 0;
  for (int k = 0; k < 51; ++k) last = Add(1, 1, 1000, 1000 + 10 * k, 2000, 1000 + 10 * k, 1);
  Window(500, -10, 90000, 200000);  // inside the rectangle: every line spans it
  ProcessLineEnds(1);
  EXPECT_EQ(El(1, last - 1).X2, 100000);
  EXPECT_EQ(El(1, last).X2, 2000);
  EXPECT_EQ(Ends(second), std::vector<int>({300, 300, 100, 100}));

  SetUp();
  const int h = Add(1, 1, 0, 5000, 20000, 5000, 1);
  Add(1, 1, 1000, 1000, 1000, 4000, 1);
  for (int s : {0, 5}) ProcessLineEnds(s);
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_EQ(El(1, h).State, 1);
}

// With the overview window open, the overview is drawn again from the
// joined lines.
TEST_F(LineEnds, TheOverviewIsDrawnAgainFromTheJoinedLines) {
  const int h = Add(1, 1, 2500, 3000, 9000, 3000, 1);
  const int v = Add(1, 1, 2000, 2500, 2000, 9000, 1);
  Window(1000, 1000, 4000, 4000);
  sheets::Ctl.OverviewShown = true;
  std::vector<std::vector<int>> seen;
  freeedit::Hooks.RedrawOverview = [&seen, h, v] {
    std::vector<int> ends = Ends(h);
    for (int w : Ends(v)) ends.push_back(w);
    seen.push_back(ends);
  };
  ProcessLineEnds(1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), std::vector<int>({2000, 3000, 9000, 3000, 2000, 3000, 2000, 9000}));
}

}  // namespace
