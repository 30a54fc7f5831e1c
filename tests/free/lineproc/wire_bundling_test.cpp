// Wire bundling on small selections: where the wires end, the bends by
// direction, re-shaping a bundle, undo, and the refusals.
#include "../edit/edit_fixture.h"
#include "free/lineproc/wire_bundling.h"
#include "free/edit/undo_replay.h"

namespace {

using namespace lineproc;

std::vector<int> Words8(const freedata::FreeDataElement& e) {
  return {e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4};
}
std::vector<int> Words4(const freedata::FreeDataElement& e) { return {e.X1, e.Y1, e.X2, e.Y2}; }

class Bundle : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    Bundling = BundlingSettings{};
  }
  // Three horizontal wires left of a vertical trunk at x 10000.
  void ThreeWiresLeft() {
    trunk = Add(1, 1, 10000, 9000, 10000, 1000, 1);  // stored bottom-up
    for (int k = 0; k < 3; ++k) {
      wires[k] = Add(1, 1, 2000, 2000 + 1000 * k, 8000, 2000 + 1000 * k, 1);
      El(1, wires[k]).Color = 0x123456;
      El(1, wires[k]).Layer = 7;
    }
  }
  int trunk = 0;
  int wires[3] = {};
};

TEST_F(Bundle, QuarterCirclesAndLinesToAVerticalTrunk) {
  struct Case {
    int code;
    int kind;
    std::vector<int> (*expected)(int y);
  } cases[] = {
      {1, 15, [](int y) { return std::vector<int>{9040, y, 10000, y + 960, 10000, y + 480, 9520, y}; }},
      {2, 15, [](int y) { return std::vector<int>{9040, y - 960, 10000, y, 9520, y, 10000, y - 480}; }},
      {3, 2, [](int y) { return std::vector<int>{9520, y, 10000, y + 480}; }},
      {4, 2, [](int y) { return std::vector<int>{9520, y, 10000, y - 480}; }},
  };
  for (const Case& c : cases) {
    SetUp();
    ThreeWiresLeft();
    Bundling.BundlingDirection = c.code;
    Bundling.BundlingRadius = 480;
    BundleWires(1);
    ASSERT_EQ(Count(1), 8) << c.code;
    EXPECT_EQ(Words4(El(1, trunk)), std::vector<int>({10000, 1000, 10000, 9000}));  // ends put in order
    for (int k = 0; k < 3; ++k) {
      const int y = 2000 + 1000 * k;
      EXPECT_EQ(El(1, wires[k]).X2, 9520) << c.code;
      EXPECT_EQ(El(1, wires[k]).Param5, 1);
      const freedata::FreeDataElement& b = El(1, 5 + k);
      EXPECT_EQ(b.Kind, c.kind);
      EXPECT_EQ(c.kind == 15 ? Words8(b) : Words4(b), c.expected(y)) << c.code << " wire " << k;
      EXPECT_EQ(b.State, 1);
      EXPECT_EQ(b.Color, 0x123456);  // a copy of its wire
      EXPECT_EQ(b.Layer, 7);
    }
    EXPECT_TRUE(sheets::Doc(1).Modified);
  }
}

TEST_F(Bundle, VerticalWiresBelowAHorizontalTrunk) {
  const int t = Add(1, 1, 0, 3000, 20000, 3000, 1);
  const int a = Add(1, 1, 5000, 6000, 5000, 9000, 1);
  const int b = Add(1, 1, 7000, 9000, 7000, 4000, 1);  // stored bottom-up
  Bundling.BundlingDirection = 6;
  Bundling.BundlingRadius = 1200;
  BundleWires(1);
  EXPECT_EQ(El(1, a).Y1, 4200);
  EXPECT_EQ(Words4(El(1, b)), std::vector<int>({7000, 4200, 7000, 9000}));
  EXPECT_EQ(Words8(El(1, t + 3)), std::vector<int>({2600, 3000, 5000, 5400, 5000, 4200, 3800, 3000}));
  EXPECT_EQ(Words8(El(1, t + 4)), std::vector<int>({4600, 3000, 7000, 5400, 7000, 4200, 5800, 3000}));
}

TEST_F(Bundle, NearEndsTiesAndWiresThatCrossTheTrunk) {
  const int t = Add(1, 1, 10000, 0, 10000, 9000, 1);
  const int middle = Add(1, 1, 8000, 1000, 12000, 1000, 1);  // both ends 2,000 away
  const int right = Add(1, 1, 14000, 2000, 30000, 2000, 1);
  const int across = Add(1, 1, 2000, 3000, 11000, 3000, 1);
  Bundling.BundlingDirection = 3;
  Bundling.BundlingRadius = 480;
  BundleWires(1);
  EXPECT_EQ(Words4(El(1, middle)), std::vector<int>({10480, 1000, 12000, 1000}));  // the first end, T + R
  EXPECT_EQ(El(1, right).X1, 10480);
  EXPECT_EQ(El(1, across).X2, 9520);  // what lay beyond the moved end is gone
  EXPECT_EQ(Words4(El(1, t + 4)), std::vector<int>({10480, 1000, 10000, 1480}));
}

TEST_F(Bundle, UndoTakesTheBendsAwayAndPutsTheWiresBack) {
  ThreeWiresLeft();
  const freedata::FreeDataElement w0 = El(1, wires[0]);
  Bundling.BundlingRadius = 480;
  BundleWires(1);
  ASSERT_EQ(Count(1), 8);
  undo::UndoStep();
  EXPECT_EQ(Count(1), 5);
  EXPECT_EQ(El(1, wires[0]).X2, w0.X2);
  EXPECT_EQ(El(1, wires[0]).Param5, 0);
}

TEST_F(Bundle, ReshapingChangesTheBendsInPlace) {
  ThreeWiresLeft();
  Bundling.BundlingRadius = 480;
  BundleWires(1);
  const int undoTop = H().UndoTop;
  sheets::Doc(1).Modified = false;
  Bundling.BundlingDirection = 3;
  BundleWiresToDirection(1);
  EXPECT_EQ(Count(1), 8);  // nothing appended
  EXPECT_TRUE(sheets::Doc(1).Modified);  // the bundle changed: the drawing is to be saved
  for (int k = 0; k < 3; ++k) {
    const int y = 2000 + 1000 * k;
    EXPECT_EQ(El(1, 5 + k).Kind, 2);
    EXPECT_EQ(Words4(El(1, 5 + k)), std::vector<int>({9520, y, 10000, y + 480}));
    // a plain 45 degree line, not a wall
    EXPECT_EQ(El(1, 5 + k).Param1, 0);
  }
  EXPECT_EQ(H().UndoTop, undoTop + 12);  // a change pair per wire and per bend
  // A new radius moves the wires' ends and the bends with them.
  Bundling.BundlingDirection = 1;
  Bundling.BundlingRadius = 1200;
  BundleWiresToDirection(1);
  EXPECT_EQ(El(1, wires[0]).X2, 8800);
  EXPECT_EQ(Words8(El(1, 5)), std::vector<int>({7600, 2000, 10000, 4400, 10000, 3200, 8800, 2000}));
  // A bend the user deselected stays where it was, its wire follows.
  El(1, 6).State = 0;
  const freedata::FreeDataElement kept = El(1, 6);
  Bundling.BundlingDirection = 2;
  BundleWiresToDirection(1);
  EXPECT_EQ(El(1, 6), kept);
  EXPECT_EQ(El(1, 5).Y1, 2000 - 2400);
}

TEST_F(Bundle, RefusalsAndNoOps) {
  // Two selected trunk candidates: the user is told, nothing changes.
  Add(1, 1, 10000, 0, 10000, 9000, 1);
  Add(1, 1, 11000, 0, 11000, 9000, 1);
  const int w = Add(1, 1, 0, 500, 5000, 500, 1);
  Bundling.BundlingDirection = 2;
  BundleWires(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QStringLiteral("垂直に束線する場合、垂直線のselectは１本だけです。\n"
                                        "垂直線が２本以上あるので処理を中止します。"));
  EXPECT_EQ(El(1, w).X2, 5000);
  EXPECT_EQ(Count(1), 4);
  // Horizontal trunks for codes 5 to 8: the wires of a code-1 bundle count.
  Bundling.BundlingDirection = 5;
  BundleWires(1);
  ASSERT_EQ(messages.size(), 1u);  // only one horizontal line is selected: it is the trunk

  SetUp();
  // R = 0: the wires end on the trunk, no bend and no added-element record.
  ThreeWiresLeft();
  Bundling.BundlingRadius = 0;
  BundleWires(1);
  EXPECT_EQ(Count(1), 5);
  EXPECT_EQ(El(1, wires[1]).X2, 10000);
  for (int i = 1; i < H().UndoTop; ++i) EXPECT_NE(Rec(i).Op, undo::OpElementAdded);

  SetUp();
  // Free lines and arrow lines are neither trunk nor wires; no wire flagged:
  // the direction buttons only change the setting.
  Add(1, 1, 10000, 0, 10000, 9000, 1);
  const int free = Add(1, 2, 0, 500, 5000, 500, 1);
  const int arrow = Add(1, 81, 0, 900, 5000, 900, 1);
  const int plain = Add(1, 1, 0, 1500, 5000, 1500, 1);
  BundleWiresToDirection(1);
  EXPECT_EQ(El(1, plain).X2, 5000);
  EXPECT_FALSE(sheets::Doc(1).Modified);
  BundleWires(1);
  EXPECT_EQ(El(1, free).X2, 5000);
  EXPECT_EQ(El(1, arrow).X2, 5000);
  EXPECT_EQ(El(1, plain).X2, 9600);
  for (int s : {0, 5}) BundleWires(s);  // out of range: nothing
}

TEST_F(Bundle, AFullStoreShapesTheWireWithoutABend) {
  ThreeWiresLeft();
  freedata::FreeDataStore.ElementCount[1] = freedata::FreeDataStore.MaxFreeData;
  BundleWires(1);
  EXPECT_EQ(El(1, wires[0]).X2, 9600);
  EXPECT_EQ(Count(1), freedata::FreeDataStore.MaxFreeData);
}

// A history too small for the records a run needs refuses the run before
// it changes anything: no wire moves, no bend is appended or reshaped.
TEST_F(Bundle, AHistoryTooSmallForTheRunChangesNothing) {
  ThreeWiresLeft();
  Bundling.BundlingRadius = 480;
  undo::AllocateUndoStore(8);  // three wires with bends need nine records
  std::vector<freedata::FreeDataElement> before;
  for (int i = 1; i < Count(1); ++i) before.push_back(El(1, i));
  BundleWires(1);
  EXPECT_EQ(Count(1), 5);
  for (int i = 1; i < Count(1); ++i) EXPECT_EQ(El(1, i), before[static_cast<size_t>(i - 1)]) << i;
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_FALSE(sheets::Doc(1).Modified);

  // A bundle made with room to spare; reshaping it needs twelve records.
  undo::AllocateUndoStore(kMax);
  BundleWires(1);
  ASSERT_EQ(Count(1), 8);
  undo::AllocateUndoStore(11);
  sheets::Doc(1).Modified = false;
  before.clear();
  for (int i = 1; i < Count(1); ++i) before.push_back(El(1, i));
  Bundling.BundlingDirection = 2;
  BundleWiresToDirection(1);
  for (int i = 1; i < Count(1); ++i) EXPECT_EQ(El(1, i), before[static_cast<size_t>(i - 1)]) << i;
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

// The radius box: the number is bounded before it is scaled, so a large
// one can neither overflow nor give a bend beyond one block.
TEST(BundlingRadiusBox, BoundsTheNumberBeforeScalingIt) {
  constexpr int kUnchanged = 7;
  struct Case {
    const char* typed;
    const char* shown;
    int radius;
  } cases[] = {
      {"40", "40", 480},           {"100", "100", 1200}, {"101", "100", 1200},
      {"2000000000", "100", 1200}, {"", "0", 0},         {"abc", "0", kUnchanged},
      {"-10", "-10", -120},
  };
  for (const Case& c : cases) {
    Bundling.BundlingRadius = kUnchanged;
    EXPECT_EQ(BundlingRadiusBoxChanged(c.typed), c.shown) << c.typed;
    EXPECT_EQ(Bundling.BundlingRadius, c.radius) << c.typed;
  }
  Bundling = BundlingSettings{};
}

// With the overview window open, bundling and reshaping draw the overview
// again from the moved wires.
TEST_F(Bundle, TheOverviewIsDrawnAgainFromTheMovedWires) {
  ThreeWiresLeft();
  Bundling.BundlingRadius = 480;
  sheets::Ctl.OverviewShown = true;
  std::vector<int> seen;  // the first wire's near end each time the overview is drawn
  freeedit::Hooks.RedrawOverview = [this, &seen] { seen.push_back(El(1, wires[0]).X2); };
  BundleWires(1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 9520);
  Bundling.BundlingRadius = 1200;
  BundleWiresToDirection(1);
  EXPECT_EQ(seen.back(), 8800);
}

}  // namespace
