// Group A of the parts library (1-800 and the compact PAS sets 8001-8072):
// which numbers are drawn, aliases, names, a sample of drawings per family
// checked call by call, every target, and the pages rendered to PNG files.
#include "parts/code_drawings_group_a.h"
#include "parts/part_library.h"

#include "part_group_fixture.h"
#include "support/test_env.h"
#include "parts/part_primitives.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"

#include <QCoreApplication>
#include <QDir>

#include <functional>
#include <set>

namespace {

using namespace parts;

// The usual target of these tests. What is drawn on it is recorded by the fixture's canvas, and
// those recordings are what the drawing samples compare.
constexpr OutputTarget kSheet = OutputTarget::Surface1;

// The numbers of a page without a drawing.
struct PageGaps {
  // Both ends belong to the page, like the ends of the gap ranges below.
  int first, last;
  // Must equal the page size less the numbers in the gaps. Page 1 has 80 numbers and its gaps hold
  // 15, which leaves 65.
  int drawn;
  std::vector<std::pair<int, int>> gaps;  // inclusive ranges
};

// Built on the first call and then shared by reference. The pages run without a break from 1 to
// 800, followed by the compact sets, so a part that is added or removed needs both its range and
// its count changed here.
const std::vector<PageGaps>& Pages() {
  static const std::vector<PageGaps> pages = {
      {1, 80, 65, {{12, 13}, {15, 15}, {19, 19}, {21, 21}, {23, 23}, {31, 32}, {54, 54}, {64, 64}, {76, 80}}},
      {81, 160, 49, {{89, 96}, {105, 112}, {121, 128}, {137, 143}}},
      {161, 240, 78, {{199, 200}}},
      {241, 320, 67, {{271, 271}, {288, 288}, {296, 296}, {299, 304}, {309, 312}}},
      {321, 400, 67, {{354, 355}, {357, 358}, {360, 368}}},
      {401, 480, 72, {{473, 480}}},
      {481, 560, 47,
       {{482, 483}, {485, 486}, {488, 496}, {498, 499}, {501, 502}, {504, 512}, {516, 516}, {520, 522},
        {530, 530}, {537, 538}}},
      {561, 640, 79, {{589, 589}}},
      {641, 720, 80, {}},
      {721, 800, 68,
       {{725, 725}, {727, 727}, {733, 733}, {735, 735}, {757, 757}, {759, 759}, {765, 765}, {767, 767},
        {791, 792}, {799, 800}}},
      {8001, 8072, 72, {}},
  };
  return pages;
}

class GroupATest : public parttest::PartGroupTest {
 protected:
  GroupATest() : PartGroupTest(parttest::FreshState::All) {}
  // Returns the recorded calls of one part. The part's side results, such as Parts.PartName and
  // Parts.UnknownPart, stay readable until the next draw. Tests set the zoom and FreePlacement
  // before calling this, so Fresh() has to leave those two alone.
  gdi::CallLog Draw(int number, OutputTarget t = kSheet) {
    Fresh();
    DrawPart(number, t);
    return canvas.Log();
  }
  std::string DrawText(int number) { return Draw(number).Text(); }
  // Records the calls that f makes with the drawing primitives. The text matches only if the part
  // makes the same calls with the same arguments in the same order, so reordering strokes in a
  // part fails a sample even when the picture looks alike.
  std::string HandText(const std::function<void()>& f) { return ByHand(f).Text(); }
  // Read at the time of the call, so a lambda picks up the line settings in force when it runs and
  // not those at the start of the test.
  LineSpec M() const { return Parts.MainLineSpec; }
  LineSpec S() const { return Parts.SubLineSpec; }
};

TEST_F(GroupATest, TheLibraryLoadsWithoutErrors) {
  for (const LibraryError& e : Library().Errors()) ADD_FAILURE() << e.Text();
}

TEST_F(GroupATest, EachPageDrawsExactlyItsNumbers) {
  const PartLibrary& lib = Library();
  for (const PageGaps& p : Pages()) {
    std::set<int> gaps;
    // Spreads the inclusive ranges into single numbers; {12, 13} adds 12 and 13.
    for (auto [a, b] : p.gaps)
      for (int n = a; n <= b; ++n) gaps.insert(n);
    // Compares the library with the count written in the table, while the loop below compares it
    // with the gaps. A slip in either column of the table therefore shows up.
    EXPECT_EQ(lib.CountIn(p.first, p.last), p.drawn) << p.first << "-" << p.last;
    for (int n = p.first; n <= p.last; ++n) {
      EXPECT_EQ(lib.Has(n), !gaps.count(n)) << n;
      // A leftover name is planted so that a number without a drawing has to clear it. Starting
      // from an empty name would hide a draw that returns early and leaves the old name in place.
      Parts.PartName = "x";
      canvas.Clear();
      DrawPart(n, kSheet);
      EXPECT_EQ(Parts.UnknownPart, gaps.count(n) == 1) << n;
      if (gaps.count(n)) {
        EXPECT_TRUE(Parts.PartName.empty()) << n;
        EXPECT_TRUE(canvas.Log().calls.empty()) << n;
      } else {
        EXPECT_FALSE(parttest::Figures(canvas.Log()).empty()) << n;
      }
    }
  }
  // No part number may follow the last compact set in this range.
  EXPECT_EQ(lib.CountIn(8073, 9400), 0);
}

TEST_F(GroupATest, SharedNumbersDrawTheSame) {
  // A compact number is its normal number plus 7600, as in 8010 and 410. The first pair is
  // different, as both of its numbers lie below 800.
  const std::pair<int, int> pairs[] = {{585, 215}, {8010, 410}, {8011, 411}, {8012, 412}, {8022, 422},
                                       {8023, 423}, {8024, 424}, {8046, 446}, {8047, 447}, {8048, 448},
                                       {8070, 470}, {8071, 471}, {8072, 472}};
  for (auto [a, b] : pairs) {
    const gdi::CallLog la = Draw(a);
    // Copied before the second draw replaces Parts.PartName.
    const std::string name = Parts.PartName;
    EXPECT_EQ(la, Draw(b)) << a << " " << b;
    EXPECT_EQ(name, Parts.PartName) << a;
  }
  // Pages 9 and 10 share their drawings with group B pages 4 and 6, whose
  // numbers are aliases of these (group B's data).
  for (int n = 641; n <= 800; ++n) {
    // Page 9 moves up by 400 and page 10 by 480, because group B has another page between the two
    // twins. So 641 pairs with 1041 and 720 with 1120, but 721 pairs with 1201.
    const int twin = n <= 720 ? n + 400 : n + 480;
    // Gaps such as 725 have nothing to compare, and they are already covered by the page test.
    if (!Library().Has(n) || !Library().Has(twin)) continue;
    const gdi::CallLog la = Draw(n);
    const std::string name = Parts.PartName;
    EXPECT_EQ(la, Draw(twin)) << n << " " << twin;
    EXPECT_EQ(name, Parts.PartName) << n;
  }
  // 519 is the trip-coil link of the protection sets at the block centre.
  EXPECT_EQ(parttest::Figures(Draw(519)), parttest::Figures(ByHand([&] { DrawTripCoilLink(0, 0, kSheet); })));
  // The compact sets with a ZPD, LA or VT differ from their normal sets.
  EXPECT_NE(Draw(8001), Draw(401));
}

// The comparison is byte by byte, so the mix of half-width and full-width characters matters. The
// name of 3 opens its bracket in ASCII and closes it full-width, and tidying that up would fail
// here.
TEST_F(GroupATest, NamesAreExactCp932) {
  const std::pair<int, const char*> names[] = {
      {1, "DS 断路器"},
      {3, "LBS 負荷開閉器(ヒューズ付）"},
      {9, "自動引外し装置付き負荷開閉器"},
      {47, "ELB　漏電遮断器"},
      {151, "TR 変圧器"},
      {183, "ブッシング　その１"},
      {203, "ZNR  バリスタ"},
      {241, "VT　計器用変圧器"},
      {282, "CT（１次側が副線）"},
      {340, "COSφ 力率計"},
      {386, "GR 地絡継電器 51G"},
      {425, "ZCT一次側+ZPC+DGR+LA+VT"},
      {8025, "ZCT一次側+ZPC+DGR+LA+VT"},
      {8072, "ZCT二次側+DGR"},
      {487, "CB(CT+CTT+TC+OCR)"},
      {523, "ランプ(赤、主線)"},
      {577, "コイル  リアクトル"},
      {585, "電源  交流電源"},
      {640, "どこでも配置、拡大は+shiftで等比変形"},
  };
  // A name does not identify a drawing: 425 and 8025 carry the same one but place their pieces
  // differently.
  for (auto [n, utf8] : names) {
    Draw(n);
    EXPECT_EQ(Parts.PartName, sjis::FromUtf8(utf8)) << n;
  }
  EXPECT_EQ(sjis::FromUtf8("　"), "\x81\x40");  // the ideographic space of 47, 183, 241
  // These numbers have a drawing but no name. The name must still be cleared, and an empty name
  // must not be taken as the sign of an unknown part; UnknownPart alone tells that.
  for (int n : {25, 58, 145, 205, 231, 551, 565, 582, 604}) {
    Parts.PartName = "x";
    Draw(n);
    EXPECT_TRUE(Parts.PartName.empty()) << n;
    EXPECT_FALSE(Parts.UnknownPart) << n;
  }
}

// ---- drawings checked call by call ---------------------------------------------

TEST_F(GroupATest, Page1Samples) {
  const OutputTarget t = kSheet;
  Parts.FreePlacement = true;  // the masks show
  EXPECT_EQ(DrawText(47), HandText([&] {
              // The mask comes first because it blanks the wire under the part; drawn later it
              // would wipe out the strokes. Coordinates are part units around the block centre,
              // with the block edges at -60 and 60.
              MaskWireV(t);
              DrawPartLine(0, -60, 0, -52, M(), t);
              DrawPartArc(-26, 18, 12, 12, -20, 18, -20, 30, S(), t);
              DrawPartArc(-26, 30, 12, 12, -20, 30, -20, 42, S(), t);
              DrawPartPolyline4(-20, 18, 30, 18, 30, -30, -10, -30, S(), t);
              DrawPartLine(-20, 30, 20, 30, S(), t);
              DrawPartLine(-20, 42, 20, 42, S(), t);
              DrawPartLine(-8, 10, -8, 50, M(), t);
              DrawPartLine(8, 10, 8, 50, M(), t);
              DrawPartPolyline3(-20, -50, 0, 0, 0, 60, M(), t);
              DrawPartLine(-8, -60, 8, -44, M(), t);
              DrawPartLine(8, -60, -8, -44, M(), t);
            }));
  Parts.FreePlacement = false;
  // The white blank of 69 is drawn in Block Mode too; its dot grows with the detail size.
  sheets::View(1).ZoomDivisor = 60;
  EXPECT_EQ(DrawText(69), HandText([&] {
              DrawPartLine(0, 0, 0, 1, kWhiteWidth1, t);
              FillPartRect(-4, 0, 8, 60, kWhiteWidth1, t);
              DrawDrawoutMarkLower(t);
              DrawPartLine(0, 0, 0, 15, M(), t);
              // The grown radius is written as a plain number and not worked out with DetailSize,
              // so a change in the growth rule fails here.
              FillPartCircle(0, 0, 12, M(), t);
              DrawPartLine(-60, 0, 60, 0, M(), t);
            }));
  // The zoom belongs to the view and would otherwise carry over into the samples that follow.
  sheets::View(1).ZoomDivisor = 10;
  EXPECT_EQ(DrawText(16), HandText([&] {
              // The mask call stays in the list although FreePlacement is off again. Whether it
              // paints anything is decided inside the helper, and the part goes through the same
              // helper.
              MaskWireV(t);
              DrawPartLine(0, -60, 0, -45, M(), t);
              DrawPartLine(0, 40, -40, -40, M(), t);
              DrawPartLine(0, 40, 0, 60, M(), t);
              DrawPartLine(-10, -45, 10, -45, M(), t);
              DrawPartCircle(0, -35, 10, M(), t);
              DrawPartCircle(-115, 10, 25, M(), t);
              DrawPartChar(0, -125, -5, 14, 30, 0, 'M', 0, 92, 0, t);
              DrawPartLine(-85, 10, -65, 10, M(), t);
              DrawPartLine(-55, 10, -35, 10, M(), t);
              DrawPartLine(-25, 10, -5, 10, M(), t);
            }));
  EXPECT_EQ(DrawText(53), HandText([&] {
              MaskWireV(t);
              DrawPartLine(0, -60, 0, -40, M(), t);
              DrawPartLine(0, 40, 0, 60, M(), t);
              // Fills come before the outlines of the same shape. In the other order the body
              // would cover the inner half of its frame, and the white discs would eat into their
              // rings.
              FillPartRect(-30, -50, 60, 100, 112632256, t);
              DrawPartRect(-30, -50, 60, 100, M(), t);
              FillPartCircle(0, -30, 10, kWhiteWidth1, t);
              FillPartCircle(0, 30, 10, kWhiteWidth1, t);
              DrawPartCircle(0, -30, 10, M(), t);
              DrawPartCircle(0, 30, 10, M(), t);
            }));
  // 9 is the PAS switch piece with the adjustment values at 0.
  EXPECT_EQ(DrawText(9), HandText([&] {
              MaskWireV(t);
              DrawPartLine(0, -60, 0, -45, M(), t);
              FillPartQuad(-30, -20, -44, -12, -35, 4, -22, -3, M(), t);
              DrawPartPolyline3(-40, -40, 0, 40, 0, 60, M(), t);
              DrawPartLine(-10, -45, 10, -45, M(), t);
              DrawPartCircle(0, -35, 10, M(), t);
            }));
}

TEST_F(GroupATest, Page2Samples) {
  const OutputTarget t = kSheet;
  sheets::View(1).ZoomDivisor = 60;  // DetailSize(4) = 4
  EXPECT_EQ(DrawText(88), HandText([&] {
              DrawTwoWindingCoils2To3(t);
              FillPartCircle(20, 170, 10, M(), t);
            }));
  sheets::View(1).ZoomDivisor = 10;
  EXPECT_EQ(DrawText(117), HandText([&] {
              DrawStarMark(40, -5, t);
              DrawDeltaMark(40, 85, t);
              DrawDigitThree(25, 40, t);
            }));
  Parts.FreePlacement = true;  // 151 has no mask even then
  EXPECT_EQ(DrawText(151), HandText([&] {
              FillPartCircle(0, 25, 50, 112632256, t);
              DrawPartCircle(0, 25, 50, M(), t);
              DrawPartLine(0, -60, 0, -25, M(), t);
            }));
  EXPECT_EQ(DrawText(133), HandText([&] {
              // This symbol runs from y = -60 to y = 180, which is two blocks of 120, so it needs
              // the mask for two blocks.
              MaskWireVDouble(t);
              DrawPartCircle(0, 95, 50, M(), t);
              DrawPartLine(0, 145, 0, 180, M(), t);
              DrawPartArc3P(0, -25, 43, 40, 48, 83, M(), t);
              DrawPartLine(0, -60, 0, -24, M(), t);
            }));
}

TEST_F(GroupATest, Page3Samples) {
  const OutputTarget t = kSheet;
  for (int divisor : {10, 60}) {  // the bus-duct walls follow the detail size
    sheets::View(1).ZoomDivisor = divisor;
    // Has to be read after the zoom is set, since the result depends on it. Both walls then lie 10
    // + d from the centre line, one on either side.
    const int d = DetailSize(2);
    EXPECT_EQ(DrawText(180), HandText([&] {
                DrawPartPolyline3(0, 60, 0, 0, 60, 0, M(), t);
                DrawPartPolyline3(-10 - d, 60, -10 - d, -10 - d, 60, -10 - d, M(), t);
                DrawPartPolyline3(10 + d, 60, 10 + d, 10 + d, 60, 10 + d, M(), t);
              }))
        << divisor;
  }
  sheets::View(1).ZoomDivisor = 10;
  EXPECT_EQ(DrawText(210), HandText([&] {
              DrawPartLine(-60, 0, 60, 0, S(), t);
              FillPartQuad(11, -16, 16, -16, 16, 16, 11, 16, M(), t);
              FillPartTriangle(-16, -16, 11, 0, -16, 16, M(), t);
            }));
  EXPECT_EQ(DrawText(224), HandText([&] {
              DrawMaskedCircle(0, 0, 36, M(), t);
              DrawPartPolyline4(-20, -30, -20, -42, 20, -42, 20, -30, M(), t);
              DrawPartPolyline4(-20, 30, -20, 42, 20, 42, 20, 30, M(), t);
              DrawPartLine(0, -42, 0, -60, M(), t);
              DrawPartLine(0, 42, 0, 60, M(), t);
              DrawPartChar(0, -22, -24, 18, 44, 0, 'E', 0, 92, 0, t);
              DrawPartChar(0, 0, -24, 18, 44, 0, 'x', 0, 92, 0, t);
            }));
  EXPECT_EQ(DrawText(192), HandText([&] {
              MaskWireV(t);
              DrawPartPolyline4(0, -24, -15, -50, 15, -50, 0, -24, M(), t);
              DrawPartPolyline4(0, 24, -15, 50, 15, 50, 0, 24, M(), t);
              DrawPartLine(0, -60, 0, -24, M(), t);
              // The third and fourth values of a dashed line are its extent, not its end point as
              // in DrawPartLine. From -24 with a height of 48 it ends at 24, where the lower lead
              // begins.
              DrawPartDashLine(0, -24, 0, 48, 1, M(), t);
              DrawPartLine(0, 24, 0, 60, M(), t);
            }));
}

TEST_F(GroupATest, Page4Samples) {
  const OutputTarget t = kSheet;
  EXPECT_EQ(DrawText(250), HandText([&] {
              MaskWireH(t);
              // The arc takes a box as corner and size, then a start and an end point. Swapping
              // the two points draws the other half of the circle: the left pair starts at the
              // bottom and the right pair at the top, so the two coils curve opposite ways.
              DrawPartArc(-32, -24, 24, 24, -20, 0, -20, -24, S(), t);
              DrawPartArc(-32, 0, 24, 24, -20, 24, -20, 0, S(), t);
              DrawPartArc(8, -24, 24, 24, 20, -24, 20, 0, S(), t);
              DrawPartArc(8, 0, 24, 24, 20, 0, 20, 24, S(), t);
              DrawPartLine(-60, 0, -20, 0, M(), t);
              DrawPartLine(20, 0, 60, 0, S(), t);
            }));
  EXPECT_EQ(DrawText(272), HandText([&] {
              DrawMaskedCircle(0, 0, 40, S(), t);
              DrawPartLine(-60, 0, -40, 0, S(), t);
              DrawPartChar(0, -18, -23, 16, 42, 0, 'V', 0, 92, 0, t);
              DrawPartChar(0, 4, -23, 16, 42, 0, 'o', 0, 92, 0, t);
            }));
  EXPECT_EQ(DrawText(284), HandText([&] {
              DrawPartArc(-32, -30, 24, 24, -20, -30, -20, -6, S(), t);
              DrawPartArc(-32, -6, 24, 24, -20, -6, -20, 18, S(), t);
              DrawPartLine(-20, -30, 60, -30, S(), t);
              DrawPartLine(-20, -6, 20, -6, S(), t);
              DrawPartLine(-20, 18, 20, 18, S(), t);
              DrawPartLine(20, 18, 20, 40, S(), t);
              DrawPartArc(-20, 20, 40, 40, -20, 40, 20, 40, S(), t);
              // The circle covers y = 28 to 42, and the main line is split into two pieces that
              // stop at exactly those heights, so no line runs through the ring.
              DrawPartCircle(0, 35, 7, M(), t);
              DrawPartLine(0, -60, 0, 28, M(), t);
              DrawPartLine(0, 42, 0, 60, M(), t);
            }));
  EXPECT_EQ(DrawText(316), HandText([&] {
              // Four slanted strokes, 32 wide and 16 apart, reach from x = -40 to x = 40 and
              // overlap halfway.
              for (int x : {-40, -24, -8, 8}) DrawPartLine(x, 16, x + 32, -16, M(), t);
            }));
}

TEST_F(GroupATest, Page5Samples) {
  const OutputTarget t = kSheet;
  EXPECT_EQ(DrawText(340), HandText([&] {
              DrawMaskedCircle(0, 0, 40, S(), t);
              DrawPartLine(0, -60, 0, -40, S(), t);
              DrawPartLine(-60, 0, -40, 0, S(), t);
              DrawPartLine(40, 0, 60, 0, S(), t);
              DrawPartChar(0, -33, -20, 10, 40, 0, 'C', 0, 92, 0, t);
              DrawPartChar(0, -18, -20, 10, 40, 0, 'O', 0, 92, 0, t);
              DrawPartChar(0, -3, -20, 10, 40, 0, 'S', 0, 92, 0, t);
              // A two-byte CP932 character passes its lead byte and its trail byte, where a plain
              // letter passes its code and 0.
              DrawPartChar(0, 8, -20, 27, 40, 0x83, 0xD3, 0, 92, 0, t);  // φ
            }));
  EXPECT_EQ(DrawText(386), HandText([&] {
              DrawMaskedRect(-60, -30, 120, 60, S(), t);
              DrawGrRelayBox(0, 0, t);
            }));
  EXPECT_EQ(DrawText(397), HandText([&] {
              DrawMaskedRect(-60, -30, 120, 60, S(), t);
              DrawPartPolyline4(-25, -22, 0, -22, -30, 12, -5, 12, S(), t);
              DrawPartPolyline3(35, -19, 5, -4, 35, 11, S(), t);
              DrawPartLine(-45, 13, -45, 27, S(), t);
              DrawPartLine(-45, 20, 40, 20, S(), t);
              DrawPartPolyline3(20, 15, 30, 20, 20, 25, S(), t);
            }));
  // The VCT set reaches three blocks across and two down; its dot follows the detail size.
  const gdi::CallLog set = Draw(353);
  EXPECT_EQ(parttest::CallsNamed(set, "Rectangle").front(), "Rectangle 0,40,210,210");
  EXPECT_EQ(set.Count("Ellipse"), 4u);
}

TEST_F(GroupATest, PasSetsFollowTheirTellingRows) {
  const OutputTarget t = kSheet;
  EXPECT_EQ(DrawText(425), HandText([&] {
              // A set is built from shared pieces placed by offset, with one block being 120
              // units. The box at (240, 0) sits two blocks to the right of the anchor block.
              DrawPasSwitchJis1(0, 120, t);
              DrawPasZctJis1(0, 0, t);
              DrawDgrRelayBox(240, 0, t);
              DrawPasZpd(1, 0, 200, t);
              DrawPartLine(240, 30, 240, 160, S(), t);
              DrawPartRect(-120, -60, 240, 360, M(), t);
              DrawPartLine(0, 180, 0, 300, M(), t);
              DrawPasLa(-60, 200, t);
              DrawPasVtJis1(60, 260, t);
              DrawPartLine(270, 30, 270, 260, S(), t);
              DrawPartLine(240, 260, 270, 260, S(), t);
            }));
  EXPECT_EQ(DrawText(8025), HandText([&] {
              // The pieces read this shared value, so it must be set before the switch is drawn.
              // It goes with the switch sitting at y = 75 here instead of the 120 in the normal
              // set, a difference of 45.
              PasAdjust.PasCompactDelta = 45;
              DrawPasSwitchJis1(0, 75, t);
              // Applies to the one piece drawn next and is put back to 0 straight after it, so
              // that the later pieces are not shifted.
              PasAdjust.PasZctLineShift = 15;
              DrawPasZctJis1(0, -15, t);
              PasAdjust.PasZctLineShift = 0;
              DrawDgrRelayBox(240, -15, t);
              DrawPasVtJis1Compact(60, 120, t);
              DrawPartLine(240, 15, 240, 120, S(), t);
              DrawPasLaCompact(-45, 120, t);
              // The compact frame is 180 by 240 units against 240 by 360 in the normal set, and
              // its bottom edge lies at y = 180.
              DrawPartRect(-90, -60, 180, 240, M(), t);
              DrawPasZpdCompact(1, 0, 160, t);
              DrawPartLine(270, 15, 270, 145, S(), t);
              DrawPartLine(240, 145, 270, 145, S(), t);
              // Left at 45, it would carry over into whatever PAS piece is drawn next.
              PasAdjust.PasCompactDelta = 0;
            }));
  EXPECT_EQ(PasAdjust.PasCompactDelta, 0);
  EXPECT_EQ(PasAdjust.PasZctLineShift, 0);
  // The compact main line runs from the block top to the frame's bottom edge.
  Explode();
  DrawPart(8001, OutputTarget::Explode);
  // The extremes start far outside the drawing, so if no line matches the filter below, both
  // checks fail instead of passing by chance.
  int top = 1 << 30, bottom = -(1 << 30);
  for (int i = 1; i <= Elements(); ++i) {
    const freedata::FreeDataElement& e = Element(i);
    // Exploded elements are in sheet units: part units times ten, with the block centre at 600.
    // The filter keeps straight lines that run down the centre.
    if (e.X1 == 600 && e.X2 == 600 && e.Kind <= 2) {
      top = std::min({top, e.Y1, e.Y2});
      bottom = std::max({bottom, e.Y1, e.Y2});
    }
  }
  EXPECT_EQ(top, 0);
  // The frame bottom at part y = 180 becomes 600 + 1800 = 2400, and the block top at -60 becomes
  // 0.
  EXPECT_EQ(bottom, 2400);
  // 8053 and 8054 draw the style (1) VT whatever their own style.
  sheets::CurrentSurface() = 1;
  const gdi::CallLog vt = ByHand([&] { DrawPasVtJis1Compact(60, 140, t); });
  const std::vector<std::string> set = parttest::Figures(Draw(8054)), piece = parttest::Figures(vt);
  // The figures of the piece must occur inside the set as one unbroken run in the same order,
  // wherever that run starts.
  EXPECT_NE(std::search(set.begin(), set.end(), piece.begin(), piece.end()), set.end());
  // After a compact set part 9 still ends its lower lead on the block edge.
  Draw(8001);
  const gdi::CallLog nine = Draw(9);
  EXPECT_EQ(nine.Text(), HandText([&] {
              MaskWireV(t);
              DrawPasSwitchJis1(0, 0, t);
            }));
}

TEST_F(GroupATest, Page7Samples) {
  const OutputTarget t = kSheet;
  EXPECT_EQ(DrawText(481), HandText([&] {
              DrawCbSetBreaker(t);
              // One block below the breaker; the relay box that follows is two blocks right and
              // one down, and the test terminal lies between them.
              DrawCtCircle(0, 120, t);
              DrawOcrRelayBox(240, 120, t);
              DrawCurrentTestTerminal(120, 120, t);
              DrawPartDashLine(-20, 0, 250, 0, 1, S(), t);
              DrawPartDashLine(240, 0, 0, 85, 1, S(), t);
            }));
  sheets::View(1).ZoomDivisor = 60;
  EXPECT_EQ(DrawText(529), HandText([&] {
              DrawPartPolyline3(0, 0, 0, -60, 120, -60, M(), t);
              FillPartCircle(120, -60, 10, M(), t);
              DrawPartLine(-20, 0, 20, 0, M(), t);
              DrawPartLine(-14, 15, 14, 15, M(), t);
              DrawPartLine(-8, 30, 8, 30, M(), t);
            }));
  sheets::View(1).ZoomDivisor = 10;
  EXPECT_EQ(DrawText(557), HandText([&] {
              FillPartCircle(0, 0, 8, S(), t);
              DrawPartDashLine(-60, 0, 120, 0, 1, S(), t);
              DrawPartDashLine(0, -60, 0, 120, 1, S(), t);
            }));
  // The lettered lamps are the near-form lamp of the control-circuit page
  // with black letters; the lettered body starts its lower-right ray one
  // unit further left.
  EXPECT_EQ(DrawText(531), HandText([&] {
              DrawPartLine(0, -60, 0, -40, S(), t);
              DrawPartLine(0, 40, 0, 60, S(), t);
              DrawMaskedCircle(0, 0, 40, S(), t);
              DrawPartLine(-43, -43, -28, -28, S(), t);
              DrawPartLine(-43, 43, -28, 28, S(), t);
              DrawPartLine(43, -43, 28, -28, S(), t);
              DrawPartLine(42, 43, 27, 28, S(), t);
              DrawPartChar(0, -25, -20, 18, 40, 0, 'R', 0, 92, 0, t);
              DrawPartChar(0, 2, -20, 18, 40, 0, 'L', 0, 92, 0, t);
            }));
  EXPECT_EQ(DrawText(541), HandText([&] {
              DrawMaskedCircle(0, 0, 40, kBlackWidth1, t);
              DrawPartCircle(0, 0, 30, kBlackWidth1, t);
              // The fill is smaller than the ring of radius 30, so it can be drawn last without
              // covering it.
              FillPartCircle(0, 0, 28, 104227327, t);
            }));
}

TEST_F(GroupATest, Page8Samples) {
  const OutputTarget t = kSheet;
  EXPECT_EQ(DrawText(584), HandText([&] {
              FillPartCircle(0, 0, 40, M(), t);
              DrawPartCircle(0, 0, 40, M(), t);
              // The white shapes cut pieces out of the filled disc, so they only work after it.
              FillPartQuad(0, -40, 24, 32, 0, 15, -24, 32, kWhiteWidth1, t);
              FillPartTriangle(-38, -12, 38, -12, 0, 15, kWhiteWidth1, t);
            }));
  EXPECT_EQ(DrawText(620), HandText([&] {
              // The picture is built up in layers, each covering part of the one before. The black
              // plate reaches 34 from the centre and the white field 28, which leaves a rim of 6;
              // the white pies at the end cut into the black arrows.
              FillPartRoundRect(-34, -34, 68, 68, 10, 10, kBlackWidth1, t);
              FillPartRect(-28, -28, 56, 56, kWhiteWidth1, t);
              FillPartCircle(-24, -24, 2, kBlackWidth1, t);
              FillPartCircle(-24, 24, 2, kBlackWidth1, t);
              FillPartCircle(24, -24, 2, kBlackWidth1, t);
              FillPartCircle(24, 24, 2, kBlackWidth1, t);
              FillPartQuad(-14, -23, 14, -23, 14, 23, -14, 23, kBlackWidth1, t);
              FillPartTriangle(-27, 0, -14, -23, -14, 23, kBlackWidth1, t);
              FillPartTriangle(27, 0, 14, -23, 14, 23, kBlackWidth1, t);
              FillPartPie(18, -9, 19, 19, 23, -8, 23, 8, kWhiteWidth1, t);
              FillPartPie(-37, -9, 19, 19, -23, 8, -23, -8, kWhiteWidth1, t);
              FillPartPie(5, 14, 19, 19, 19, 16, 5, 24, kWhiteWidth1, t);
              FillPartPie(-24, 14, 19, 19, -5, 24, -19, 16, kWhiteWidth1, t);
              FillPartPie(5, -33, 19, 19, 5, -24, 19, -16, kWhiteWidth1, t);
              FillPartPie(-24, -33, 19, 19, -19, -16, -5, -24, kWhiteWidth1, t);
              FillPartCircle(0, -19, 2, kWhiteWidth1, t);
            }));
  EXPECT_EQ(DrawText(633), HandText([&] {
              DrawSolarPanelGrid(t);
              DrawPartLine(0, 40, 0, 60, M(), t);
            }));
  // The polar grids: rounded spokes and 25 rings of which five are main.
  Explode();
  DrawPart(632, OutputTarget::Explode);
  // Five rings, two axis lines and 16 spokes. Steps of 10 degrees give 18 lines through the
  // centre, and two of them are the axes. Rings and axes come first, so the 10 degree spoke is
  // element 8.
  ASSERT_EQ(Elements(), 5 + 2 + 16);
  const freedata::FreeDataElement& ten = Element(8);  // the 10 degree spoke, in sheet units
  // Taken from the centre at 600 and divided by ten, the ends are (59, -10) and (-59, 11). They
  // are not mirror images, so working out one end from the other would break this check.
  EXPECT_EQ(std::vector<int>({ten.X1, ten.Y1, ten.X2, ten.Y2}), std::vector<int>({1190, 500, 10, 710}));
  // Starts the store over, so the elements of the next part are numbered from 1 again.
  freedata::FreeDataStore.ElementCount[1] = 1;
  DrawPart(640, OutputTarget::Explode);
  ASSERT_EQ(Elements(), 25 + 2 + 16);
  const freedata::FreeDataElement& thirty = Element(25 + 2 + 3);  // the 30 degree spoke
  // The ends are (43, -25) and (-44, 25) in part units, again one unit apart in x.
  EXPECT_EQ(std::vector<int>({thirty.X1, thirty.Y1, thirty.X2, thirty.Y2}),
            std::vector<int>({600 + 430, 600 - 250, 600 - 440, 600 + 250}));
  sheets::CurrentSurface() = 1;
  const gdi::CallLog grid = Draw(640);
  size_t mainPens = 0;
  // Looking for the prefix at position 0 counts the pens of this colour whatever else the entry
  // contains.
  for (const std::string& p : parttest::CallsNamed(grid, "Pen")) mainPens += p.rfind("Pen 0x0000FF", 0) == 0;
  EXPECT_GE(mainPens, 1u);
}

TEST_F(GroupATest, Page9And10Samples) {
  const OutputTarget t = kSheet;
  EXPECT_EQ(DrawText(659), HandText([&] {
              DrawTerminalCirclesVAllSub(t);
              DrawPartLine(25, -30, 25, 30, S(), t);
              DrawPartLine(25, 0, 40, 0, S(), t);
            }));
  EXPECT_EQ(DrawText(683), HandText([&] {
              DrawMaskedCircle(0, 0, 10, S(), t);
              DrawPartDashLine(0, 10, 0, 50, 1, S(), t);
              DrawPartDashLine(0, -60, 0, 50, 1, S(), t);
            }));
  EXPECT_EQ(DrawText(704), HandText([&] {
              DrawMaskedCircle(0, 0, 40, M(), t);
              DrawPartLine(0, -40, 0, -60, M(), t);
              DrawPartLine(0, 40, 0, 60, M(), t);
              DrawPartChar(0, -12, -24, 18, 44, 0, 'P', 0, 92, 0, t);
            }));
  sheets::View(1).ZoomDivisor = 51;  // the junction dot grows
  EXPECT_EQ(DrawText(715), HandText([&] {
              FillPartCircle(0, 0, 12, S(), t);
              DrawPartLine(-60, 0, 60, 0, S(), t);
              DrawPartLine(0, 0, 0, 60, S(), t);
            }));
  sheets::View(1).ZoomDivisor = 10;
  EXPECT_EQ(DrawText(744), HandText([&] {
              DrawPartLine(0, -60, 0, -40, M(), t);
              DrawPartLine(0, 40, -40, -40, M(), t);
              DrawPartLine(0, 40, 0, 60, M(), t);
              DrawPartLine(-22, -5, -57, -5, M(), t);
              DrawPartLine(-18, 5, -56, 5, M(), t);
              // Both arcs have (-57, 0) as their middle point, so they touch there back to back,
              // one opening to the right and the other to the left.
              DrawPartArc3P(-42, 20, -57, 0, -42, -20, M(), t);
              DrawPartArc3P(-72, -20, -57, 0, -72, 20, M(), t);
            }));
  EXPECT_EQ(DrawText(794), HandText([&] {
              DrawPartRect(-50, -25, 100, 50, S(), t);
              // One bent line split over two calls. The second starts at (-20, 10), where the
              // first ends, so moving that corner means changing both.
              DrawPartPolyline4(0, -60, 0, -10, -20, -10, -20, 10, S(), t);
              DrawPartPolyline3(-20, 10, 0, 10, 0, 60, S(), t);
            }));
  // Only the name left by the draw is of interest here; the full-width space in it counts.
  Draw(738);
  EXPECT_EQ(Parts.PartName, sjis::FromUtf8("自動復帰する　ａ接点"));
  Draw(786);
  EXPECT_EQ(Parts.PartName, sjis::FromUtf8("熱動継電器（サーマル）コイル"));
}

// ---- every target ----------------------------------------------------------------

// Groups A and B together: group B repeats many group A drawings and is
// drawn through the same interpreter on the same targets.
TEST_F(GroupATest, EveryNumberDrawsOnEveryTarget) {
  const std::vector<int> numbers = [] {
    std::vector<int> v;
    for (int n : Library().Numbers())
      if (n <= 1600 || (n >= 8001 && n <= 8072)) v.push_back(n);
    return v;
  }();
  // Named slots of group B page 3 that draw nothing.
  const auto nameOnly = [](int n) { return n == 1004 || n == 1005; };
  Parts.FreePlacement = true;
  for (int target : {0, 1, 5, 6, 7, 8, 9, 10, 11}) {
    for (int n : numbers) {
      DrawOnClearedTarget(n, target);
      // Stands before the skip below, because a slot with only a name must still count as known.
      EXPECT_FALSE(Parts.UnknownPart) << n;
      if (nameOnly(n)) continue;
      if (target == 8) {
        // This target leaves its result as elements in the store, so the element count shows that
        // something was drawn.
        EXPECT_GT(Elements(), 0) << n;
      }
      // These two targets deliver through the writer. On the targets without a check of their own,
      // the test shows that the number is known and that the drawing runs to its end.
      if (target == 9 || target == 11) {
        EXPECT_FALSE(writer.calls.empty()) << n << " on " << target;
      }
    }
  }
}

// A part that needs more than its block draws into its neighbours as given:
// the trip-coil lead of 43 runs two blocks to the right and into the row
// below, on an image that holds all those blocks.
TEST_F(GroupATest, MultiBlockPartsAreNotClippedToTheirBlock) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  gdi::ImageCanvas img(480, 240, 0xFFFFFF);
  // Puts the part's centre at pixel (60, 60), so the anchor block covers pixels 0 to 120 and the
  // image holds four blocks by two.
  DrawInPartUnits(img, 43, 60, 60);
  // Part point (x, y) is pixel (60 + x, 60 + y).
  const std::pair<int, int> lead[] = {{120, 120}, {200, 120}, {300, 121}, {300, 135}, {300, 149}};
  for (const auto& [x, y] : lead) EXPECT_NE(img.GetPixel(x, y), 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(img.GetPixel(300, 160), 0xFFFFFFu);  // the lead ends at y = 90
}

// ---- the pages as pictures --------------------------------------------------------

// Draws the 80 slots of a page as the parts box does (target 0, one block of
// 20 pixels on a pitch of 22) and, for looking at, the same page larger
// through the preview target (5), which keeps its own zoom.
TEST_F(GroupATest, PagesRenderToPngFiles) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QString dir = testenv::PictureDir("group_a_pages");
  auto render = [&](int first, int count, int columns, int pitchBlocks, int divisor, const QString& file) {
    // The divisor picks the target: 60 goes to the parts box, and the larger pictures with 12 or
    // 24 go to the preview.
    const OutputTarget target = divisor == 60 ? OutputTarget::PartsBox : OutputTarget::PartsBoxPreview;
    const int surface = ToInt(target);
    // Block size in pixels: 20 for divisor 60, 50 for 24 and 100 for 12.
    const int block = 1200 / divisor;
    // The tenth of a block is the gap between slots. A 20 pixel block gives 20 + 2 = 22, and a
    // cell of four such blocks gives 82.
    const int pitch = block * pitchBlocks + block / 10;
    // Rounds up so that a last row that is not full still gets its space.
    const int rows = (count + columns - 1) / columns;
    gdi::ImageCanvas img(columns * pitch + block, rows * pitch + block, 0xFFFFFF);
    // Points at a local image, so it has to be set back before this lambda returns, or later
    // drawing would write to a destroyed canvas.
    TargetCanvases.PartsBox = &img;
    sheets::CurrentSurface() = surface;
    sheets::View(surface).ZoomDivisor = divisor;
    // A turn left over from earlier drawing would otherwise rotate the whole page.
    Parts.PartTransform.ResetTurn();
    Parts.PartTransform.Centre = 0;
    int drawn = 0;
    for (int k = 0; k < count; ++k) {
      const int n = first + k;
      // A gap leaves its cell blank; k still moves on, so the other parts keep their places on the
      // page.
      if (!Library().Has(n)) continue;
      // A PAS set reaches 1.5 blocks to the left of its anchor block's centre.
      Parts.PartTransform.OriginX = (k % columns) * pitch + (pitchBlocks > 1 ? 3 * block / 2 : block / 2);
      // With 12 columns and a pitch of 82, k = 13 is in the second row, so its centre lies at 82 +
      // 10 = 92.
      Parts.PartTransform.OriginY = (k / columns) * pitch + block / 2;
      DrawPart(n, target);
      ++drawn;
    }
    TargetCanvases.PartsBox = &partsBox;
    int ink = 0;
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < img.Width(); ++x) ink += img.GetPixel(x, y) != 0xFFFFFF;
    EXPECT_GT(drawn, 0) << file.toStdString();
    // Asks for more coloured pixels than parts drawn, so a page that is blank or nearly so fails
    // even though the draw calls ran.
    EXPECT_GT(ink, drawn) << file.toStdString();
    EXPECT_TRUE(img.Image().save(dir + "/" + file)) << file.toStdString();
  };
  for (int page = 1; page <= 10; ++page) {
    // The PAS sets are larger than one slot and would run into each other on this pitch.
    if (page == 6) continue;
    const int first = (page - 1) * 80 + 1;
    // An empty page must be passed over, because render expects at least one part to be drawn.
    if (Library().CountIn(first, first + 79) == 0) continue;  // not in the library yet
    // Pads the number to two digits, so the files sort in page order, page01 to page10.
    const QString name = QString("page%1").arg(page, 2, 10, QChar('0'));
    render(first, 80, 8, 1, 60, name + ".png");
    render(first, 80, 8, 1, 12, name + "_large.png");
  }
  // Page 6 shows one PAS set at a time; here the sets are laid out four blocks apart.
  render(401, 72, 12, 4, 60, "page06_pas.png");
  render(8001, 72, 12, 4, 60, "page06_pas_compact.png");
  render(401, 72, 6, 4, 24, "page06_pas_large.png");
  render(8001, 72, 6, 4, 24, "page06_pas_compact_large.png");
}

}  // namespace
