// The auxiliary part numbers that draw group D drawings or families of
// their own: seven-segment digits (9801-9840), terminal strips and boxes
// (9841-9896), label tags (9897-9944), and 9612, 9614 and 9778. Which
// numbers draw, the ones that repeat a group D part, samples call by call,
// and every target.
#include "part_group_fixture.h"
#include "parts/part_library.h"
#include "parts/part_primitives.h"
#include "parts/sub_drawings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;
constexpr LineSpec kRed = 100000255, kLime = 100065280, kSilver = 112632256, kYellow = 100065535,
                   kAqua = 116776960;

class AuxPartsDTest : public parttest::PartGroupTest {
 protected:
  // None of these drawings sets a name.
  template <class F>
  void ExpectDrawing(int number, F&& expected) {
    PartGroupTest::ExpectDrawing(number, "", expected);
  }
};

using parttest::Range;

// Ranges are inclusive, and drawn must equal the size of the span less the numbers in empty: 9841
// to 9896 is 56 numbers, of which 5 + 5 + 23 are empty, so 23 draw.
struct AuxCoverage {
  int first, last;
  int drawn;
  std::vector<Range> empty;
};

const AuxCoverage kAux[] = {
    {9801, 9840, 36, {{9831, 9832}, {9839, 9840}}},
    {9841, 9896, 23, {{9844, 9848}, {9852, 9856}, {9858, 9880}}},
    {9897, 9944, 32, {{9913, 9916}, {9921, 9924}, {9929, 9932}, {9937, 9940}}},
};

TEST_F(AuxPartsDTest, EachRangeDrawsItsNumbersAndClearsTheName) {
  for (const AuxCoverage& a : kAux) {
    int drawn = 0;
    for (int n = a.first; n <= a.last; ++n) {
      const bool empty = parttest::InRanges(a.empty, n);
      // A junk name goes in before the call, so that a name left empty by the number before cannot
      // pass for one that this DrawPart cleared.
      Parts.PartName = "x";
      DrawPart(n, kSheet);
      EXPECT_EQ(Parts.UnknownPart, empty) << n;
      EXPECT_TRUE(Parts.PartName.empty()) << n;
      drawn += Parts.UnknownPart ? 0 : 1;
    }
    EXPECT_EQ(drawn, a.drawn) << a.first;
    EXPECT_EQ(Library().CountIn(a.first, a.last), a.drawn) << a.first;
  }
}

// The numbers that draw a group D part draw it call for call, in and out of
// free placement.
TEST_F(AuxPartsDTest, RepeatsOfGroupDIssueTheSameCalls) {
  // A row pairs count consecutive numbers on both sides: 9801 to 9830 go with 2993 to 3022, so
  // 9806 is compared with 2998.
  struct Shared {
    int aux, groupD, count;
  };
  const Shared shared[] = {{9801, 2993, 30}, {9833, 3023, 1}, {9836, 3024, 1}, {9881, 2961, 16},
                           {9897, 2977, 16}, {9612, 2684, 1}, {9614, 2686, 1}, {9778, 2705, 1}};
  for (bool free : {false, true}) {
    Parts.FreePlacement = free;
    for (const Shared& s : shared)
      for (int i = 0; i < s.count; ++i) {
        const gdi::CallLog d = Drawn(s.groupD + i);
        // Stops the test, because two numbers that draw nothing would give equal logs and look
        // like a match.
        ASSERT_FALSE(Parts.UnknownPart) << s.groupD + i;
        EXPECT_EQ(Drawn(s.aux + i).Text(), d.Text()) << s.aux + i << " as " << s.groupD + i;
        EXPECT_TRUE(Parts.PartName.empty()) << s.aux + i;
      }
  }
}

TEST_F(AuxPartsDTest, DigitsOnlyHere) {
  ExpectDrawing(9806, [&] {
    for (auto seg : {DrawSegmentA, DrawSegmentC, DrawSegmentD, DrawSegmentF, DrawSegmentG}) seg(kRed, t);
  });
  ExpectDrawing(9834, [&] { DrawSegmentG(kLime, t); });
  ExpectDrawing(9835, [&] { DrawSegmentG(0, t); });
  // Both sides go through DrawSegmentDot at the same divisor, so this checks which call and colour
  // the numbers use at either zoom, not how large the dot comes out.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    ExpectDrawing(9837, [&] { DrawSegmentDot(kLime, t); });
    ExpectDrawing(9838, [&] { DrawSegmentDot(0, t); });
  }
}

TEST_F(AuxPartsDTest, TerminalStripsAndBoxes) {
  // Circles of radius 10 at y -40, 0 and 40 cover -50 to -30, -10 to 10 and 30 to 50. The four
  // lines fill just the remaining gaps from -60 to 60, so none of them crosses a circle.
  ExpectDrawing(9842, [&] {
    DrawPartCircle(0, 0, 10, M, t);
    DrawPartCircle(0, -40, 10, M, t);
    DrawPartCircle(0, 40, 10, M, t);
    DrawPartLine(0, -60, 0, -50, M, t);
    DrawPartLine(0, -30, 0, -10, M, t);
    DrawPartLine(0, 10, 0, 30, M, t);
    DrawPartLine(0, 50, 0, 60, M, t);
  });
  ExpectDrawing(9851, [&] {
    DrawPartCircle(-10, 40, 10, M, t);
    DrawPartPolyline3(60, 0, 0, 0, 0, 60, M, t);
  });
  ExpectDrawing(9857, [&] {
    DrawPartPolyline3(0, -10, 17, 0, 0, 10, M, t);
    DrawPartLine(0, -60, 0, 60, M, t);
  });
  ExpectDrawing(9896, [&] {
    FillPartRect(-60, -60, 120, 120, kSilver, t);
    DrawPartRect(-60, -60, 120, 120, M, t);
    DrawPartLine(-60, -30, 60, -30, M, t);
    DrawPartLine(-60, 0, 60, 0, M, t);
    DrawPartLine(-60, 30, 60, 30, M, t);
  });
}

TEST_F(AuxPartsDTest, LabelTags) {
  // The silver pair of pointed tags, as the sequence written out for it.
  ExpectDrawing(9902, [&] {
    FillPartRect(-60, -60, 101, 120, kSilver, t);
    FillPartTriangle(40, -60, 40, 0, 60, -30, kSilver, t);
    DrawPartPolyline4(-60, -30, -60, -60, 40, -60, 60, -30, M, t);
    DrawPartPolyline4(-60, -30, -60, 0, 40, 0, 60, -30, M, t);
    // The rectangle, 120 high, already backs both tags, so the second adds only its point. That
    // fill touches the shared edge y 0, and the outlines after it draw the edge again; the order
    // of the calls is part of the comparison.
    FillPartTriangle(40, 0, 40, 60, 60, 30, kSilver, t);
    DrawPartPolyline4(-60, 30, -60, 0, 40, 0, 60, 30, M, t);
    DrawPartPolyline4(-60, 30, -60, 60, 40, 60, 60, 30, M, t);
  });
  // One yellow pointed tag: 60 high, its background one unit past x 40.
  ExpectDrawing(9917, [&] {
    FillPartRect(-60, -30, 101, 60, kYellow, t);
    FillPartTriangle(40, -30, 40, 30, 60, 0, kYellow, t);
    DrawPartPolyline4(-60, 0, -60, -30, 40, -30, 60, 0, M, t);
    DrawPartPolyline4(-60, 0, -60, 30, 40, 30, 60, 0, M, t);
  });
  // Four aqua rounded tags of 30: half discs and arcs from x 30 to 60.
  ExpectDrawing(9944, [&] {
    // The width 106 ends at x 46, one unit past 45, the centre line of the discs (30 plus half of
    // 30). The 91 of 9925 does the same for a disc centred on x 30.
    FillPartRect(-60, -60, 106, 120, kAqua, t);
    for (int i = 0; i < 4; ++i) {
      const int top = -60 + 30 * i;
      FillPartPie(30, top, 30, 30, 45, top + 30, 45, top, kAqua, t);
      DrawPartPolyline4(45, top, -60, top, -60, top + 30, 45, top + 30, M, t);
      DrawPartArc(30, top, 30, 30, 45, top + 30, 45, top, M, t);
    }
  });
  ExpectDrawing(9925, [&] {
    FillPartRect(-60, -30, 91, 60, kYellow, t);
    FillPartPie(0, -30, 60, 60, 30, 30, 30, -30, kYellow, t);
    DrawPartPolyline4(30, -30, -60, -30, -60, 30, 30, 30, M, t);
    DrawPartArc(0, -30, 60, 60, 30, 30, 30, -30, M, t);
  });
}

TEST_F(AuxPartsDTest, EveryNumberDrawsOnEveryTarget) {
  std::vector<int> numbers = {9612, 9614, 9778};
  // There is no upper bound, so a number added to the library above 9944 is drawn here without a
  // change to this test.
  for (int n : Library().Numbers())
    if (n >= 9801) numbers.push_back(n);
  Parts.FreePlacement = true;
  for (int target : {0, 1, 5, 6, 7, 8, 9, 10, 11}) {
    for (int n : numbers) {
      DrawOnClearedTarget(n, target);
      EXPECT_FALSE(Parts.UnknownPart) << n;
      // Target 8 leaves elements, and 9 and 11 leave writer calls, so these can be checked for
      // output. On the other targets the test asks just that the number is known.
      if (target == 8) {
        EXPECT_GT(Elements(), 0) << n;
      }
      if (target == 9 || target == 11) {
        EXPECT_FALSE(writer.calls.empty()) << n << " on " << target;
      }
    }
  }
}

}  // namespace
