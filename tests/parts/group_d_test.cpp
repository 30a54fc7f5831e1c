// Group D of the parts library (electronics, 2401 to 3200): the numbers each
// page draws, the cells that carry a name only, a sample of every family
// checked call by call, every target, the symbols that reach beyond their
// block, the parts box's pages (slot numbers and hover names, through the
// real window) and the pages rendered at the parts-box scale into PNG files.
#include "app/window/windows.h"
#include "parts/parts_box_state.h"
#include "block/ui/parts_box.h"
#include "part_group_fixture.h"
#include "support/test_env.h"
#include "parts/part_library.h"
#include "parts/part_primitives.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;
constexpr LineSpec kSilver = 112632256;

class GroupDTest : public parttest::PartGroupTest {};

// A data drawing with a name and no items: a further cell of a multi-block part.
bool NameOnly(int n) {
  const PartLibrary::Drawing* d = Library().Find(n);
  return d && d->itemCount == 0 && !Library().FindCode(n);
}

// ---- coverage -------------------------------------------------------------

using parttest::PageCoverage;
using parttest::Range;

// The name-only cells count as drawn.
const PageCoverage kPages[] = {
    {2401, 78, {{2428, 2429}}},
    {2481, 72, {{2511, 2511}, {2527, 2528}, {2545, 2545}, {2554, 2554}, {2556, 2556}, {2558, 2558}, {2560, 2560}}},
    {2561, 67, {{2574, 2574}, {2588, 2590}, {2597, 2598}, {2615, 2615}, {2617, 2622}}},
    {2641, 79, {{2700, 2700}}},
    {2721, 20, {{2726, 2726}, {2728, 2736}, {2740, 2744}, {2746, 2746}, {2748, 2748}, {2750, 2750},
                {2752, 2776}, {2778, 2778}, {2780, 2788}, {2790, 2790}, {2793, 2798}}},
    {2801, 68, {{2805, 2805}, {2813, 2813}, {2821, 2821}, {2870, 2872}, {2875, 2880}}},
    {2881, 19, {{2887, 2888}, {2893, 2944}, {2950, 2952}, {2957, 2960}}},
    {2961, 74, {{3025, 3025}, {3027, 3031}}},
    {3041, 34, {{3062, 3063}, {3071, 3071}, {3078, 3120}}},
    {3121, 0, {{3121, 3200}}},
};

TEST_F(GroupDTest, EachPageDrawsTheNumbersOfTheCoverageTable) {
  for (const PageCoverage& page : kPages) {
    int drawn = 0;
    for (int n = page.first; n < page.first + 80; ++n) {
      const bool empty = parttest::InRanges(page.empty, n);
      Parts.PartName = "x";
      DrawPart(n, kSheet);
      EXPECT_EQ(Parts.UnknownPart, empty) << n;
      if (empty) {
        EXPECT_TRUE(Parts.PartName.empty()) << n;
      }
      drawn += Parts.UnknownPart ? 0 : 1;
    }
    EXPECT_EQ(drawn, page.drawn) << "page from " << page.first;
    EXPECT_EQ(Library().CountIn(page.first, page.first + 79), page.drawn) << "page from " << page.first;
  }
}

// The further cells of the flip-flops, the monostable and the timer box name
// their part and draw nothing, and the part itself draws over them.
TEST_F(GroupDTest, NameOnlyCellsNameTheirPart) {
  const std::pair<int, int> cells[] = {{2609, 2601}, {2610, 2602}, {2604, 2603}, {2611, 2603}, {2612, 2603},
                                       {2606, 2605}, {2613, 2605}, {2614, 2605}, {2802, 2801}, {2809, 2801},
                                       {2810, 2801}, {2804, 2803}, {2811, 2803}, {2812, 2803}, {2807, 2806},
                                       {2816, 2806}, {2824, 2806}, {2826, 2825}, {2852, 2825}, {2830, 2829},
                                       {2856, 2829}, {2882, 2881}, {2884, 2883}, {2890, 2889}, {2892, 2891}};
  for (const auto& [cell, part] : cells) {
    Drawn(part);
    const std::string name = Parts.PartName;
    EXPECT_TRUE(Drawn(cell).calls.empty()) << cell;
    EXPECT_FALSE(Parts.UnknownPart) << cell;
    EXPECT_EQ(Parts.PartName, name) << cell;
    EXPECT_TRUE(NameOnly(cell)) << cell;
    EXPECT_EQ(block::RemapPickedPart(cell), part) << cell;
  }
}

// ---- every target -----------------------------------------------------------

TEST_F(GroupDTest, EveryNumberDrawsOnEveryTarget) {
  std::vector<int> numbers;
  for (int n : Library().Numbers())
    if (n >= 2401 && n <= 3200 && !NameOnly(n)) numbers.push_back(n);
  ASSERT_FALSE(numbers.empty());
  Parts.FreePlacement = true;
  for (int target : {0, 1, 5, 6, 7, 8, 9, 10, 11}) {
    for (int n : numbers) {
      DrawOnClearedTarget(n, target);
      EXPECT_FALSE(Parts.UnknownPart) << n;
      if (target == 8) {
        EXPECT_GT(Elements(), 0) << n;
      }
      if (target == 9 || target == 11) {
        EXPECT_FALSE(writer.calls.empty()) << n << " on " << target;
      }
    }
  }
}

// ---- samples, call by call ----------------------------------------------------

TEST_F(GroupDTest, ResistorsCapacitorsAndCoils) {
  // The thermistor's stadium: two lines and two half circles.
  ExpectDrawing(2406, "サーミスタ", [&] {
    MaskWireH(t);
    DrawResistorZigzag(M, t);
    DrawPartLine(-25, -22, 25, -22, M, t);
    DrawPartLine(-25, 22, 25, 22, M, t);
    DrawPartArc(-47, -22, 44, 44, -25, -22, -25, 22, M, t);
    DrawPartArc(3, -22, 44, 44, 25, 22, 25, -22, M, t);
  });
  // The chip capacitor's body is silver whatever the main line is.
  ExpectDrawing(2424, "チップコンデンサ/コイル", [&] {
    MaskWireH(t);
    DrawPartRect(-40, -20, 80, 40, M, t);
    FillPartRect(-30, -20, 60, 40, kSilver, t);
  });
  // The thick plates are 8 wide on an ordinary sheet and 4 zoomed in; the
  // curved plate is seven quadrilaterals.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    const int w = divisor > 50 ? 8 : 4;
    ExpectDrawing(2427, "", [&] {
      MaskWireH(t);
      FillPartRect(-10, -20, w, 40, M, t);
      FillPartQuad(7, -5, 13, -5, 13, 5, 7, 5, M, t);
      FillPartQuad(7, -5, 13, -5, 14, -10, 8, -10, M, t);
      FillPartQuad(14, -10, 8, -10, 10, -15, 16, -15, M, t);
      FillPartQuad(10, -15, 16, -15, 19, -20, 13, -20, M, t);
      FillPartQuad(7, 5, 13, 5, 14, 10, 8, 10, M, t);
      FillPartQuad(14, 10, 8, 10, 10, 15, 16, 15, M, t);
      FillPartQuad(10, 15, 16, 15, 19, 20, 13, 20, M, t);
      DrawPartLine(-60, 0, -10, 0, M, t);
      DrawPartLine(10, 0, 60, 0, M, t);
    });
  }
  sheets::View(1).ZoomDivisor = 10;
  // The hatched coil: four pairs of strokes, 30 apart.
  ExpectDrawing(2447, "コイル", [&] {
    DrawPartLine(-40, -60, -40, 60, M, t);
    DrawPartLine(-10, -60, -10, 60, M, t);
    DrawPartLine(40, -60, 40, 60, M, t);
    DrawPartLine(10, -60, 10, 60, M, t);
    for (int k = 0; k < 4; ++k) {
      DrawPartLine(-40, 30 * k - 30, -10, 30 * k - 60, M, t);
      DrawPartLine(10, 30 * k - 30, 40, 30 * k - 60, M, t);
    }
  });
  // Sub-line wiring pieces.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    ExpectDrawing(2476, "", [&] {
      FillPartCircle(0, 0, divisor > 50 ? 12 : 8, S, t);
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 60, S, t);
    });
  }
  ExpectDrawing(2480, "フレキシブル", [&] {
    DrawPartLine(-60, 0, -48, 0, S, t);
    DrawPartLine(48, 0, 60, 0, S, t);
    DrawPartArc3P(-48, 0, -36, -12, -24, 0, S, t);
    DrawPartArc3P(0, 0, -12, 12, -24, 0, S, t);
    DrawPartArc3P(0, 0, 12, -12, 24, 0, S, t);
    DrawPartArc3P(48, 0, 36, 12, 24, 0, S, t);
  });
}

TEST_F(GroupDTest, SemiconductorsAndRegulators) {
  Parts.FreePlacement = true;
  ExpectDrawing(2482, "NPNトランジスタ", [&] {
    DrawMaskedCircle(0, 0, 60, M, t);
    FillPartRect(-28, -38, 10, 76, M, t);
    FillPartTriangle(14, 46, 30, 52, 24, 36, M, t);
    DrawPartPolyline3(-20, 5, 30, 52, 30, 60, M, t);
    DrawPartLine(-60, 0, -20, 0, M, t);
    DrawPartPolyline3(-20, -5, 30, -52, 30, -60, M, t);
  });
  Parts.FreePlacement = false;
  ExpectDrawing(2503, "PchDgateエンハンスメントモードMOSFET", [&] {
    DrawDualGateMosfetBody(t);
    DrawPartLine(5, -40, 5, -20, M, t);
    DrawPartLine(5, -10, 5, 10, M, t);
    DrawPartLine(5, 20, 5, 40, M, t);
    FillPartTriangle(30, 0, 20, -5, 20, 5, M, t);
  });
  // The regulator names itself; the voltage digits are the part's own.
  ExpectDrawing(2543, "7912 ３端子レギュレーター", [&] {
    DrawRegulatorSymbol(t, 79, sjis::FromUtf8("7912"));
    DrawPartChar(0, -2, -18, 16, 32, 0, '1', 0, 92, 0, t);
    DrawPartChar(0, 14, -18, 16, 32, 0, '2', 0, 92, 0, t);
  });
  ExpectDrawing(2551, "7812 ３端子レギュレーター", [&] {
    DrawRegulatorPackage(t, 78, sjis::FromUtf8("7812"));
    DrawPartChar(0, 0, -46, 16, 32, 0, '1', 0, 92, 0, t);
    DrawPartChar(0, 16, -46, 16, 32, 0, '2', 0, 92, 0, t);
  });
  // The grey amplifier: silver body first, its outline over it.
  ExpectDrawing(2557, "OPアンプ", [&] {
    MaskWireH(t);
    FillPartTriangle(-30, -90, -30, 90, 150, 0, kSilver, t);
    DrawPartPolyline4(-30, -90, -30, 90, 150, 0, -30, -90, M, t);
    DrawPartLine(-60, -30, -30, -30, M, t);
    DrawPartLine(-60, 30, -30, 30, M, t);
    DrawPartLine(150, 0, 180, 0, M, t);
    DrawPartLine(-20, 30, 0, 30, M, t);
    DrawPartLine(-10, 20, -10, 40, M, t);
    DrawPartLine(-20, -30, 0, -30, M, t);
  });
}

TEST_F(GroupDTest, GatesFlipFlopsAndWaves) {
  ExpectDrawing(2576, "AND オープンコレクタ", [&] {
    MaskWireH(t);
    DrawPartArc(-40, -50, 100, 100, 10, 50, 10, -50, M, t);
    FillPartChord(-40, -50, 100, 100, 20, 46, 20, -46, M, t);
    DrawPartLine(10, -50, -59, -50, M, t);
    DrawPartLine(-59, -50, -59, 50, M, t);
    DrawPartLine(-59, 50, 10, 50, M, t);
  });
  // The silver back of the filled AND runs left from x 10 (a negative width).
  ExpectDrawing(2586, "", [&] {
    MaskWireH(t);
    FillPartPie(-40, -50, 100, 100, 10, 50, 10, -50, kSilver, t);
    FillPartRect(10, -50, -70, 100, kSilver, t);
    DrawPartArc(-40, -50, 100, 100, 10, 50, 10, -50, M, t);
    DrawPartLine(10, -50, -59, -50, M, t);
    DrawPartLine(-59, -50, -59, 50, M, t);
    DrawPartLine(-59, 50, 10, 50, M, t);
  });
  ExpectDrawing(2596, "インバータ 3state", [&] {
    MaskWireH(t);
    DrawPartPolyline4(-40, -40, 40, 0, -40, 40, -40, -40, M, t);
    DrawPartLine(40, 0, 60, 0, M, t);
    DrawPartCircle(-50, 0, 10, M, t);
    DrawPartLine(0, 20, 0, 60, M, t);
  });
  // The D flip-flop is the JK one without the K input and with D for J.
  ExpectDrawing(2602, "Dフリップフロップ", [&] {
    MaskWireH(t);
    DrawPartRect(-50, -30, 100, 180, M, t);
    DrawPartLine(-60, 0, -50, 0, M, t);
    DrawPartLine(50, 0, 60, 0, M, t);
    DrawPartLine(50, 120, 60, 120, M, t);
    DrawPartLine(0, -60, 0, -50, M, t);
    DrawPartLine(0, 170, 0, 180, M, t);
    DrawPartPolyline3(-50, 50, -32, 60, -50, 70, M, t);
    DrawPartLine(34, 110, 44, 110, M, t);
    DrawPartCircle(0, -40, 10, M, t);
    DrawPartCircle(0, 160, 10, M, t);
    const struct {
      char c;
      int x, y;
    } letters[] = {{'D', -46, -8}, {'C', -30, 52}, {'K', -18, 52}, {'Q', 33, -8}, {'Q', 33, 112},
                   {'C', -16, -30}, {'L', -5, -30}, {'R', 4, -30}, {'P', -10, 134}, {'R', 0, 134}};
    for (const auto& l : letters) DrawPartChar(0, l.x, l.y, 8, 16, 0, static_cast<uint8_t>(l.c), 0, 92, 0, t);
  });
  // The monostable's small letters are 8 x 12.
  const gdi::CallLog mono = Drawn(2603);
  gdi::CallLog x = ByHand([&] { DrawPartChar(0, 100, -33, 8, 12, 0, 'x', 0, 92, 0, t); });
  ASSERT_FALSE(x.calls.empty());
  EXPECT_NE(mono.Text().find(x.calls.back().Line()), std::string::npos);
  ExpectDrawing(2637, "矩形波", [&] {
    for (int i = 0; i < 3; ++i) {
      DrawPartPolyline4(32 * i - 56, 30, 32 * i - 40, 30, 32 * i - 40, -40, 32 * i - 24, -40, M, t);
      DrawPartLine(32 * i - 24, -40, 32 * i - 24, 30, M, t);
    }
    DrawPartLine(40, 30, 58, 30, M, t);
  });
  ExpectDrawing(2638, "正弦波", [&] {
    DrawPartSpline(215222238, 260238215, 253260267, 238260282, 282298305, 305282260, 999999999, 999999999, M, t);
    DrawPartLine(-60, 0, 60, 0, S, t);
  });
}

TEST_F(GroupDTest, NamesAreExactCp932) {
  struct Name {
    int number;
    const char* bytes;
  };
  const Name names[] = {
      // full-width space 0x81 0x40 in the Schmitt-trigger names, half-width in the open collector
      {2565, "\x83\x6F\x83\x62\x83\x74\x83\x40\x81\x40\x83\x56\x83\x85\x83\x7E\x83\x62\x83\x67\x83\x67\x83\x8A\x83\x4B"},
      {2567, "\x83\x6F\x83\x62\x83\x74\x83\x40 \x83\x49\x81\x5B\x83\x76\x83\x93\x83\x52\x83\x8C\x83\x4E\x83\x5E"},
      {2533, "7805 \x82\x52\x92\x5B\x8E\x71\x83\x8C\x83\x4D\x83\x85\x83\x8C\x81\x5B\x83\x5E\x81\x5B"},
      {2449, "\x83\x52\x83\x43\x83\x8B  \x83\x8A\x83\x41\x83\x4E\x83\x67\x83\x8B"},
  };
  for (const Name& n : names) {
    Drawn(n.number);
    EXPECT_EQ(Parts.PartName, std::string(n.bytes)) << n.number;
  }
  // Parts without a name clear the one of the part drawn before.
  Drawn(2401);
  EXPECT_FALSE(Drawn(2625).calls.empty());
  EXPECT_TRUE(Parts.PartName.empty());
}

// Drawings that repeat another: aliases take the name too, "use" draws the
// other's calls under a name of its own.
TEST_F(GroupDTest, SharedDrawingsIssueTheSameCalls) {
  for (bool free : {false, true}) {
    Parts.FreePlacement = free;
    for (const auto& [n, as] : {std::pair{2719, 611}, std::pair{2969, 2963}, std::pair{2973, 2967}}) {
      const gdi::CallLog a = Drawn(as);
      const std::string name = Parts.PartName;
      EXPECT_EQ(Drawn(n).Text(), a.Text()) << n;
      EXPECT_EQ(Parts.PartName, name) << n;
    }
  }
  EXPECT_EQ(Parts.PartName, sjis::FromUtf8(""));
  Drawn(2719);
  EXPECT_EQ(Parts.PartName, sjis::FromUtf8("計器、メーター一般"));
  // 2679 is 2678 with a line through the junction; 2718 is 2717 with the earth hole.
  struct Use {
    int number, base;
    std::function<void()> more;
  };
  const Use uses[] = {
      {2679, 2678, [&] { DrawPartLine(-60, 0, 60, 0, M, t); }},
      {2718, 2717, [&] { DrawPartCircle(0, 25, 8, M, t); }},
      {2799, 2791, [&] { DrawPartLine(0, 30, 0, 60, M, t); }},
      {3070, 3069, [&] { DrawPartPolyline4(-25, -16, -45, -16, -45, 24, -30, 39, M, t); }},
  };
  for (const Use& u : uses) {
    Fresh();
    DrawPart(u.base, t);
    u.more();
    const std::string expected = canvas.Log().Text();
    EXPECT_EQ(Drawn(u.number).Text(), expected) << u.number;
  }
}

TEST_F(GroupDTest, SourcesTerminalsAndMeters) {
  // The rectangle of 2698 keeps its negative width.
  Parts.FreePlacement = true;
  ExpectDrawing(2698, "", [&] {
    DrawTerminalCirclesV(t);
    DrawPartRect(-10, -30, -15, 60, M, t);
  });
  Parts.FreePlacement = false;
  ExpectDrawing(2650, "", [&] {
    DrawMaskedCircle(0, 0, 40, M, t);
    DrawPartLine(0, -60, 0, -40, M, t);
    DrawPartLine(0, 40, 0, 60, M, t);
    DrawPartArc(-12, 14, 12, 12, 0, 20, -12, 20, M, t);
    DrawPartArc(0, 14, 12, 12, 0, 20, 12, 20, M, t);
    DrawPartChar(0, -12, -25, 18, 40, 0, 'V', 0, 92, 0, t);
  });
  ExpectDrawing(2664, "伝送線", [&] {
    DrawPartSpline(200210221, 230232260, 234247260, 270260250, 273286299, 260270260, 310320999, 232230999, M, t);
    DrawPartSpline(200210221, 290288260, 234247260, 250260270, 273286299, 260250260, 310320999, 288290999, M, t);
  });
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    ExpectDrawing(2669, "ネオンランプ", [&] {
      MaskWireH(t);
      FillPartRect(-20, -13, 40, 6, M, t);
      FillPartRect(-20, 7, 40, 6, M, t);
      DrawPartLine(0, -60, 0, -10, M, t);
      DrawPartLine(0, 10, 0, 60, M, t);
      DrawPartCircle(0, 0, 35, M, t);
      FillPartCircle(16, 21, divisor > 50 ? 8 : 5, M, t);
    });
  }
  sheets::View(1).ZoomDivisor = 10;
  ExpectDrawing(2720, "メーター", [&] {
    DrawPartRect(-55, -55, 110, 110, M, t);
    DrawPartRoundRect(-45, -45, 90, 55, 10, 10, M, t);
    DrawPartLine(0, 10, -30, -30, M, t);
    DrawPartCircle(0, 30, 5, M, t);
  });
}

// Every dual in-line package: body, black pin-1 circle, the left tabs, then
// the right tabs, 30 apart from the top of the body + 10.
TEST_F(GroupDTest, DualInLinePackages) {
  struct Dip {
    int number;
    const char* name;
    int n, xL, w, y0, h;
  };
  const Dip dips[] = {{2721, "14pin", 7, -50, 100, -45, 210},  {2722, "16pin", 8, -50, 100, -45, 240},
                      {2723, "18pin", 9, -50, 100, -45, 270},  {2724, "20pin", 10, -50, 100, -45, 300},
                      {2725, "22pin", 11, -10, 140, -45, 330}, {2727, "24pin", 12, -30, 180, -45, 360},
                      {2737, "8pin", 4, -50, 100, -45, 120},   {2738, "6pin", 3, -50, 100, -45, 90},
                      {2739, "4pin", 2, -50, 100, -15, 60},    {2745, "28pin", 14, -30, 180, -45, 420},
                      {2747, "32pin", 16, -30, 180, -45, 480}, {2749, "40pin", 20, -30, 180, -45, 600},
                      {2751, "42pin", 21, -30, 180, -45, 640}, {2777, "20pin", 10, -50, 220, -45, 300},
                      {2779, "18pin", 9, -50, 220, -45, 270},  {2789, "16pin", 8, -50, 220, -45, 240}};
  Parts.FreePlacement = true;  // a package paints no mask
  for (const Dip& d : dips)
    ExpectDrawing(d.number, d.name, [&] {
      DrawPartRect(d.xL, d.y0, d.w, d.h, M, t);
      DrawPartCircle(d.xL + 20, d.y0 + 15, 10, kBlackWidth1, t);
      for (int i = 0; i < d.n; ++i) {
        const int y = d.y0 + 10 + 30 * i;
        DrawPartPolyline4(d.xL, y, d.xL - 10, y, d.xL - 10, y + 10, d.xL, y + 10, M, t);
      }
      for (int i = 0; i < d.n; ++i) {
        const int y = d.y0 + 10 + 30 * i, x = d.xL + d.w;
        DrawPartPolyline4(x, y, x + 10, y, x + 10, y + 10, x, y + 10, M, t);
      }
    });
  // A covered cell is no name-only cell.
  Parts.PartName = "x";
  EXPECT_TRUE(Drawn(2729).calls.empty());
  EXPECT_TRUE(Parts.UnknownPart);
  EXPECT_TRUE(Parts.PartName.empty());
}

TEST_F(GroupDTest, SquarePackages) {
  // The chamfered 28-pin package: outline in three polylines, then the tabs
  // of the left, right, top and bottom sides.
  ExpectDrawing(2801, "28pin,PIC16F882/883/886等", [&] {
    DrawPartCircle(-35, -35, 10, kBlackWidth1, t);
    DrawPartPolyline4(-40, -50, 160, -50, 170, -40, 170, 160, M, t);
    DrawPartPolyline4(170, 160, 160, 170, -40, 170, -50, 160, M, t);
    DrawPartPolyline3(-50, 160, -50, -40, -40, -50, M, t);
    for (int i = 0; i < 7; ++i) DrawPartPolyline4(-50, 30 * i - 35, -60, 30 * i - 35, -60, 30 * i - 25, -50, 30 * i - 25, M, t);
    for (int i = 0; i < 7; ++i) DrawPartPolyline4(170, 30 * i - 35, 180, 30 * i - 35, 180, 30 * i - 25, 170, 30 * i - 25, M, t);
    for (int i = 0; i < 7; ++i) DrawPartPolyline4(30 * i - 35, -50, 30 * i - 35, -60, 30 * i - 25, -60, 30 * i - 25, -50, M, t);
    for (int i = 0; i < 7; ++i) DrawPartPolyline4(30 * i - 35, 170, 30 * i - 35, 180, 30 * i - 25, 180, 30 * i - 25, 170, M, t);
  });
  ExpectDrawing(2806, "44pin,PIC16F884/887等", [&] { DrawQfpBody(44, t); });
  ExpectDrawing(2817, "", [&] {
    for (int y : {-30, 0, 30, 60}) DrawPartLine(-60, y, 60, y, M, t);
  });
}

// 2869 draws the count typed in the parts box and is named after it. The
// panel only confirms 8 to 400 in steps of 4, but a rejected entry stays in
// the count: beyond 400 it draws the 400-pin body, below 0 none, and the
// name still shows the count as typed (with its minus sign).
TEST_F(GroupDTest, TypedPinCountPackage) {
  struct Case {
    int typed, drawn;
    const char* name;
  };
  const Case cases[] = {{8, 8, "8pin"},     {44, 44, "44pin"}, {400, 400, "400pin"}, {144, 144, "144pin"},
                        {0, 0, "0pin"},     {10, 10, "10pin"}, {404, 400, "404pin"}, {100000, 400, "100000pin"},
                        {-8, 0, "-8pin"}};
  for (const Case& c : cases) {
    block::PartsBox.IcPinCount = c.typed;
    ExpectDrawing(2869, c.name, [&] { DrawQfpBody(c.drawn, t); });
  }
  // The fixed twins draw the same.
  block::PartsBox.IcPinCount = 144;
  EXPECT_EQ(Drawn(2869).Text(), Drawn(2868).Text());
  block::PartsBox.IcPinCount = 100;
  EXPECT_EQ(Drawn(2869).Text(), Drawn(2864).Text());
  block::PartsBox.IcPinCount = 0;
}

TEST_F(GroupDTest, CouplersRelaysAndJacks) {
  ExpectDrawing(2945, "リレー", [&] {
    DrawPartRect(-45, -40, 30, 80, M, t);
    DrawPartLine(-45, 40, -15, -40, M, t);
    DrawPartLine(-30, -60, -30, -40, M, t);
    DrawPartLine(-30, 40, -30, 60, M, t);
    DrawPartCircle(30, -30, 10, M, t);
    DrawPartCircle(30, 30, 10, M, t);
    DrawPartLine(30, -60, 30, -40, M, t);
    DrawPartLine(30, 40, 30, 60, M, t);
    DrawPartLine(30, 20, 55, -30, M, t);
    DrawPartLine(-10, 0, 0, 0, M, t);
    DrawPartLine(5, 0, 15, 0, M, t);
    DrawPartLine(20, 0, 30, 0, M, t);
  });
  ExpectDrawing(2949, "リレー", [&] {
    for (int i = 0; i < 3; ++i) DrawPartArc3P(-30, 32 * i - 48, -14, 32 * i - 32, -30, 32 * i - 16, M, t);
    DrawPartLine(-30, -60, -30, -48, M, t);
    DrawPartLine(-30, 48, -30, 60, M, t);
    DrawPartCircle(30, -30, 10, M, t);
    DrawPartCircle(30, 30, 10, M, t);
    DrawPartLine(30, -60, 30, -40, M, t);
    DrawPartLine(30, 40, 30, 60, M, t);
    DrawPartLine(30, 20, 55, -30, M, t);
    DrawPartLine(0, 0, 10, 0, M, t);
    DrawPartLine(15, 0, 25, 0, M, t);
    DrawPartLine(-5, -48, -5, 48, M, t);
  });
  // The CdS coupler's right cell is spelt as the box shows it.
  Drawn(2886);
  EXPECT_EQ(Parts.PartName, "LED/Cds");
  EXPECT_TRUE(NameOnly(2886));
}

TEST_F(GroupDTest, TagsDigitsAndOutlines) {
  ExpectDrawing(2989, "", [&] {
    FillPartRect(-60, -30, 90, 60, kSilver, t);
    FillPartPie(0, -30, 60, 60, 30, 30, 30, -30, kSilver, t);
    DrawPartPolyline4(30, -30, -60, -30, -60, 30, 30, 30, M, t);
    DrawPartArc(0, -30, 60, 60, 30, 30, 30, -30, M, t);
  });
  ExpectDrawing(2980, "", [&] {
    for (int i = 0; i < 4; ++i) {
      const int c = 30 * i - 45;
      DrawPartPolyline4(-60, c, -60, c - 15, 40, c - 15, 60, c, M, t);
      DrawPartPolyline4(-60, c, -60, c + 15, 40, c + 15, 60, c, M, t);
    }
  });
  // Digit 2 in red, the main-line 2 (LineSpec 0), the red decimal point.
  ExpectDrawing(2995, "", [&] {
    for (auto seg : {DrawSegmentA, DrawSegmentB, DrawSegmentD, DrawSegmentE, DrawSegmentG}) seg(100000255, t);
  });
  ExpectDrawing(3011, "", [&] {
    for (auto seg : {DrawSegmentA, DrawSegmentB, DrawSegmentD, DrawSegmentE, DrawSegmentG}) seg(0, t);
  });
  ExpectDrawing(3024, "", [&] { DrawSegmentDot(100000255, t); });
  ExpectDrawing(3033, "パワーTR FET", [&] {
    DrawPartRect(-50, -60, 100, 90, M, t);
    for (int i = 0; i < 3; ++i) {
      const int x = 30 * i - 35;
      DrawPartPolyline4(x, 30, x, 35, x + 3, 40, x + 3, 60, M, t);
      DrawPartPolyline4(x + 10, 30, x + 10, 35, x + 7, 40, x + 7, 60, M, t);
      DrawPartLine(x + 3, 60, x + 7, 60, M, t);
    }
    DrawPartPolyline4(-50, -100, -50, -120, 50, -120, 50, -100, M, t);
    DrawPartLine(-50, -80, -50, -60, M, t);
    DrawPartLine(50, -80, 50, -60, M, t);
    DrawPartCircle(0, -90, 10, M, t);
    DrawPartArc3P(-50, -100, -40, -90, -50, -80, M, t);
    DrawPartArc3P(50, -80, 40, -90, 50, -100, M, t);
  });
}

TEST_F(GroupDTest, VacuumTubes) {
  Parts.FreePlacement = true;
  ExpectDrawing(3041, "傍熱２極管", [&] {
    DrawMaskedCircle(0, 0, 60, M, t);
    FillPartRect(-26, -36, 52, 8, M, t);
    DrawPartLine(0, -60, 0, -30, M, t);
    FillPartRect(-30, -4, 60, 8, M, t);
    DrawPartLine(-30, 4, -30, 14, M, t);
    DrawPartLine(30, 4, 30, 60, M, t);
    FillPartQuad(0, 15, -30, 35, -30, 40, 0, 20, M, t);
    FillPartQuad(0, 15, 30, 35, 30, 40, 0, 20, M, t);
    DrawPartLine(-30, 40, -30, 60, M, t);
  });
  ExpectDrawing(3073, "ビーム管", [&] {
    DrawTubeEnvelope(t);
    DrawTubeGrid(-3, 1, -60, 0, t);
    DrawTubeGrid(12, 1, 30, 15, t);
    FillPartQuad(-18, -22, -35, -10, -27, -10, -10, -22, M, t);
    FillPartQuad(18, -22, 35, -10, 27, -10, 10, -22, M, t);
    DrawPartPolyline4(-25, -16, -45, -16, -45, 24, -30, 39, M, t);
    DrawPartPolyline4(25, -16, 45, -16, 45, 24, 30, 39, M, t);
  });
  // The systems without an envelope paint nothing white.
  ExpectDrawing(3061, "", [&] {
    FillPartRect(-26, -36, 52, 8, M, t);
    DrawPartLine(0, -60, 0, -30, M, t);
    DrawTubeGrid(-3, 0, 0, 0, t);
    FillPartRect(-30, 28, 60, 8, M, t);
    DrawPartLine(-30, 30, -30, 60, M, t);
    DrawPartLine(30, 36, 30, 42, M, t);
  });
  for (int n : {3042, 3049, 3057, 3065, 3073}) {
    Drawn(n);
    EXPECT_EQ(!Parts.PartName.empty(), n != 3042) << n;
  }
}

// The pin-count panel of page D6 feeds 2869: a typed multiple of 4 from 8
// to 400 selects it with that count, anything else is refused and leaves
// the count at 0.
TEST_F(GroupDTest, PinCountPanelFeedsTheTypedPinCountPackage) {
  block::ResetSlotMap();
  const PartsBoxWindow window;
  block::TForm2* const form = window.form;
  QTest::mouseClick(form->CategoryButton[4], Qt::LeftButton);
  QTest::mouseClick(form->PageButton[6], Qt::LeftButton);
  form->PinRadio[6]->click();  // the radio without a caption beside the box
  struct Typed {
    const char* text;
    int count, part;
  };
  for (const Typed& c : {Typed{"44", 44, 2869}, Typed{"401", 0, 0}, Typed{"42", 0, 0}, Typed{"400", 400, 2869},
                         Typed{"4", 0, 0}, Typed{"8", 8, 2869}}) {
    form->Edit1->setText(QString::fromLatin1(c.text));
    QTest::mouseClick(form->SpeedButton25, Qt::LeftButton);
    EXPECT_EQ(block::PartsBox.IcPinCount, c.count) << c.text;
    EXPECT_EQ(block::PartsBox.CurrentPart, c.part) << c.text;
    if (c.part == 2869) {
      Drawn(2869);
      EXPECT_EQ(Parts.PartName, std::to_string(c.count) + "pin");
    } else {
      EXPECT_TRUE(form->Edit1->text().isEmpty()) << c.text;
    }
  }
  block::PartsBox.IcPinCount = 0;
}

// ---- multi-block parts ----------------------------------------------------------

// Drawn one part unit a pixel with the part's block centre at (cx, cy): the
// points listed must show ink however far outside the block they lie.
TEST_F(GroupDTest, MultiBlockPartsAreDrawnWhole) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  struct Case {
    int number;
    std::vector<std::pair<int, int>> ink;  // part points
  };
  const Case cases[] = {
      {2553, {{150, 0}, {180, 0}, {-30, -89}, {-30, 89}, {30, -120}}},  // amplifier: three blocks tall
      {2449, {{0, -53}, {0, 53}}},                                       // coil piece reaching both edges
      {2601, {{-50, 150}, {0, 180}, {60, 120}}},                         // flip-flop over two blocks
      {2605, {{160, 160}, {180, 120}, {0, 180}}},                        // timer box, two by two
      {2751, {{-30, 594}, {150, 594}, {-40, 570}, {160, 570}}},          // 42-pin package, 640 high
      {3033, {{0, -120}, {-50, -110}, {0, -80}}},                        // tab in the block above
      {2881, {{180, 0}, {120, -60}, {120, 60}}},                         // coupler, two blocks wide
  };
  for (const Case& c : cases) {
    gdi::ImageCanvas img(1000, 1000, 0xFFFFFF);
    DrawInPartUnits(img, c.number, 300, 300);
    for (const auto& [x, y] : c.ink) {
      bool inked = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) inked |= img.GetPixel(300 + x + dx, 300 + y + dy) != 0xFFFFFFu;
      EXPECT_TRUE(inked) << c.number << " at " << x << "," << y;
    }
  }
  TargetCanvases.PartsBox = &partsBox;
}

// ---- the parts box ------------------------------------------------------------------

// Through the real window: group D's pages show the slots' own numbers, the
// hover name is the name the slot's part draws, and the page buttons carry
// the group's hints.
TEST_F(GroupDTest, PartsBoxPagesShowTheirSlotsWithHoverNames) {
  block::ResetSlotMap();
  const PartsBoxWindow window;
  block::TForm2* const form = window.form;
  QTest::mouseClick(form->CategoryButton[4], Qt::LeftButton);
  EXPECT_EQ(block::PartsBox.PartsCategory, 4);
  EXPECT_EQ(form->CategoryButton[4]->toolTip(), QString::fromUtf8("エレクトロニクス"));
  const char* hints[10] = {"R・C・L\r\nC-5も参照せよ", "アナログ", "デジタル", "", "IC 4P～42P、マイコン",
                           "マイコン", "", "", "真空管", ""};
  for (int page = 1; page <= 10; ++page) {
    QTest::mouseClick(form->PageButton[static_cast<size_t>(page)], Qt::LeftButton);
    EXPECT_EQ(block::PartsBox.PartsPage, page);
    EXPECT_EQ(form->PageButton[static_cast<size_t>(page)]->toolTip(), QString::fromUtf8(hints[page - 1])) << page;
    const int first = 3 * 800 + (page - 1) * 80 + 1;
    for (int k : {0, 9, 42, 79}) {
      const int slot = first + k;
      EXPECT_EQ(block::PartOfSlot(slot), slot);
      const QPoint p = SlotCentre(k);
      EXPECT_EQ(block::SlotAt(p.x(), p.y()), slot);
      if (form->childAt(p)) continue;  // page 6's pin-count panel lies over its lower rows
      QTest::mouseMove(form, p);
      QCoreApplication::processEvents();
      Drawn(slot);
      EXPECT_EQ(form->StatusBar1->text(), sjis::ToUnicode(Parts.PartName)) << slot;
    }
  }
}

// Every page of group D as the parts box draws it (one block 20 pixels) and
// a large copy (one block 120 pixels), written to the
// pictures folder (parts_pages). A slot with a drawing shows some ink in its cell.
TEST_F(GroupDTest, PagesRenderedAtThePartsBoxScale) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QDir out(testenv::PictureDir("parts_pages"));
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = 4;
  for (int page = 1; page <= 10; ++page) {
    const int first = 2400 + (page - 1) * 80 + 1;
    gdi::ImageCanvas box(196, 530);
    DrawPartsBoxPage(box, page);
    EXPECT_TRUE(PageImage(box).save(out.filePath(QString("group_d_page%1.png").arg(page))));
    for (int k = 0; k < 80; ++k) {
      const int n = first + k;
      if (!Library().Has(n) || NameOnly(n)) continue;
      const int ink = SlotInk(box, k, 11);
      EXPECT_GT(ink, 0) << "part " << n << " shows nothing in its cell";
    }
    EXPECT_TRUE(LargePage(first).save(out.filePath(QString("group_d_page%1_large.png").arg(page))));
  }
  TargetCanvases.PartsBox = nullptr;
}

}  // namespace
