// Group C of the parts library (1601 to 2400; pages 1, 2, 3 and 5 hold
// drawings): the numbers each page draws, the parts that repeat another
// drawing, names and characters byte for byte, a sample of each family
// checked call by call, every target, and the pages as the parts box shows
// them, rendered into PNG files of the build folder for viewing.
#include "app/window/windows.h"
#include "parts/parts_box_state.h"
#include "block/ui/parts_box.h"
#include "model/block_grid.h"
#include "model/group_table.h"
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
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;

class GroupCTest : public parttest::PartGroupTest {
 protected:
  GroupCTest() : PartGroupTest(parttest::FreshState::All) {}
  // An upright black character of font 92, one byte or a CP932 pair.
  void Char(int x, int y, int w, int h, int code) {
    DrawPartChar(0, x, y, w, h, code > 0xFF ? code >> 8 : 0, code & 0xFF, 0, 92, 0, t);
  }
  const LineSpec W = kWhiteWidth1;
};

// ---- coverage -------------------------------------------------------------

using parttest::PageCoverage;
using parttest::Range;

const PageCoverage kPages[] = {
    {1601, 80, {}},
    {1681, 71, {{1683, 1688}, {1704, 1704}, {1735, 1736}}},
    {1761, 77, {{1808, 1808}, {1816, 1816}, {1839, 1839}}},
    {1841, 0, {{1841, 1920}}},
    {1921, 70, {{1935, 1935}, {1949, 1952}, {1966, 1967}, {1982, 1984}}},
    {2001, 0, {{2001, 2080}}},
    {2081, 0, {{2081, 2160}}},
    {2161, 0, {{2161, 2240}}},
    {2241, 0, {{2241, 2320}}},
    {2321, 0, {{2321, 2400}}},
};

bool InGaps(const PageCoverage& page, int n) { return parttest::InRanges(page.empty, n); }

TEST_F(GroupCTest, TheLibraryLoadsWithoutErrors) {
  for (const LibraryError& e : Library().Errors()) ADD_FAILURE() << e.Text();
}

TEST_F(GroupCTest, EachPageDrawsTheNumbersOfTheCoverageTable) {
  for (const PageCoverage& page : kPages) {
    int drawn = 0;
    for (int n = page.first; n < page.first + 80; ++n) {
      const bool empty = InGaps(page, n);
      Parts.PartName = "x";
      const gdi::CallLog log = Drawn(n);
      EXPECT_EQ(Parts.UnknownPart, empty) << n;
      if (empty) {
        EXPECT_TRUE(Parts.PartName.empty()) << n;
        EXPECT_TRUE(log.calls.empty()) << n;
      } else {
        EXPECT_FALSE(log.calls.empty()) << n;  // no name-only cell in this group
      }
      drawn += Parts.UnknownPart ? 0 : 1;
    }
    EXPECT_EQ(drawn, page.drawn) << "page from " << page.first;
    EXPECT_EQ(Library().CountIn(page.first, page.first + 79), page.drawn) << "page from " << page.first;
  }
}

// The unnamed parts keep an empty name but are drawings.
TEST_F(GroupCTest, UnnamedPartsAreStillDrawings) {
  for (int n : {1654, 1657, 1658, 1659, 1660, 1661, 1662, 1663, 1771}) {
    Parts.PartName = "x";
    Drawn(n);
    EXPECT_TRUE(Parts.PartName.empty()) << n;
    EXPECT_FALSE(Parts.UnknownPart) << n;
  }
}

// ---- shared drawings --------------------------------------------------------

TEST_F(GroupCTest, SharedDrawingsIssueTheSameCalls) {
  struct Pair {
    int number, as;
    bool sameName;
  };
  const Pair pairs[] = {
      {1799, 1781, true},   // the alarm bell twice
      {1806, 1788, false},  // one indicator lamp under two names
      {1807, 1728, false},
      {1820, 1737, false},
      {1828, 1760, false},
  };
  for (bool free : {false, true}) {
    Parts.FreePlacement = free;
    for (const Pair& p : pairs) {
      const gdi::CallLog a = Drawn(p.as);
      const std::string name = Parts.PartName;
      ASSERT_FALSE(Parts.UnknownPart) << p.as;
      EXPECT_EQ(Drawn(p.number).Text(), a.Text()) << p.number << " as " << p.as;
      EXPECT_EQ(Parts.PartName == name, p.sameName) << p.number;
      EXPECT_FALSE(Parts.PartName.empty()) << p.number;
    }
  }
  // The last dashed piece of group B stays where it is, drawn once.
  ExpectDrawing(1600, "", [&] { DrawPartDashLine(-30, -30, 0, 90, 1, S, t); });
}

// ---- names and characters -----------------------------------------------------

TEST_F(GroupCTest, NamesAreExactCp932) {
  struct Name {
    int number;
    const char* bytes;
  };
  const Name names[] = {
      // one-byte spaces
      {1601, "\x94z\x93" "d\x94\xD5 \x95\xAA\x93" "d\x94\xD5 \x90\xA7\x8C\xE4\x94\xD5"},
      {1605, "\x96h\x8D\xD0\x93" "d\x8C\xB9\x89\xF1\x98H\x97p\x94z\x93" "d(\x95\xAA\x93" "d \x90\xA7\x8C\xE4)\x94\xD5"},
      // an ideographic space
      {1612, "\x8A\xB7\x8B" "C\x90\xEE\x81@\x90\xEE\x95\x97\x8B@"},
      // full-width brackets
      {1625, "\x94\x92\x94M\x93\x94\x81i\x82\xB1\x82\xCC\x8Ds\x81j"},
      {1955, "\x83R\x83\x93\x83" "f\x83\x93\x83T\x81i\x97L\x8B\xC9\x90\xAB\x81j"},
      // two one-byte spaces
      {1925, "\x94\xBC\x8C\xC5\x92\xE8\x92\xEF\x8DR  \x94\xBC\x8C\xC5\x92\xE8\x83|\x83" "e\x83\x93\x83V\x83\x87\x83\x81\x81[\x83^"},
      // the full-width comma and omega
      {1751, "\x92\xBC\x97\xF1\x83\x86\x83j\x83" "b\x83g\x93\xF1\x92[\x8Eq\x8C`(75\x81" "A300\x83\xB6)"},
  };
  for (const Name& n : names) {
    Drawn(n.number);
    EXPECT_EQ(Parts.PartName, std::string(n.bytes)) << n.number;
  }
}

// The character grids: one CP932 character in 15 cells of 24 x 40, or four
// characters in the quarters of the block, top row first.
TEST_F(GroupCTest, CharacterGridsDrawTheirBytesCellByCell) {
  const char* grid = "\x83O\x83\x8B\x81[\x83v\x89\xBB\x82\xF0\x89\xF0\x8F\x9C\x82\xB5\x82\xC4\x8C\xC2\x81X\x82\xF0\x8Eg\x82\xA4";
  const int fifteen[] = {0x83D3, 0x83B6, 0x83CA};  // phi, omega, mu
  for (int k = 0; k < 3; ++k) {
    ExpectDrawing(1985 + k, "グループ化を解除して個々を使う", [&] {
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) Char(-60 + 24 * c, -60 + 40 * r, 24, 40, fifteen[k]);
    });
    EXPECT_EQ(Parts.PartName, std::string(grid));
  }
  const int four[13][4] = {
      {0x816B, 0x816C, 0x816D, 0x816E}, {0x816F, 0x8170, 0x8171, 0x8172}, {0x8173, 0x8174, 0x8175, 0x8176},
      {0x8177, 0x8178, 0x8179, 0x817A}, {0x817E, 0x818E, 0x8199, 0x819A}, {0x819B, 0x819C, 0x819E, 0x819F},
      {0x81A0, 0x81A1, 0x81A2, 0x81A3}, {0x81A4, 0x81A5, 0x81A6, 0x81A7}, {0x81E1, 0x81E2, 0x81E3, 0x81E4},
      {0x8740, 0x8741, 0x8742, 0x8743}, {0x8744, 0x8745, 0x8746, 0x8747}, {0x8748, 0x8749, 0x874A, 0x874B},
      {0x874C, 0x874D, 0x874E, 0x874F},
  };
  for (int k = 0; k < 13; ++k)
    ExpectDrawing(1988 + k, "グループ化を解除して個々を使う", [&] {
      Char(-60, -60, 60, 60, four[k][0]);
      Char(0, -60, 60, 60, four[k][1]);
      Char(-60, 0, 60, 60, four[k][2]);
      Char(0, 0, 60, 60, four[k][3]);
    });
  // Placed freely, a grid becomes one character element per cell, with the
  // pair of bytes.
  Explode();
  Parts.FreePlacement = true;
  DrawPart(1996, OutputTarget::Explode);
  ASSERT_EQ(Elements(), 4);
  const int codes[] = {0x81E1, 0x81E2, 0x81E3, 0x81E4};
  for (int i = 0; i < 4; ++i) {
    const freedata::FreeDataElement& e = Element(1 + i);
    EXPECT_EQ(e.Kind, 50);
    EXPECT_EQ(e.Param1, codes[i] >> 8) << i;
    EXPECT_EQ(e.Param2, codes[i] & 0xFF) << i;
  }
}

// ---- samples of each family ----------------------------------------------------

TEST_F(GroupCTest, BoardsAndEquipment) {
  Parts.FreePlacement = true;
  ExpectDrawing(1603, "分電盤", [&] {
    FillPartRect(-60, -25, 120, 50, W, t);
    DrawPartRect(-60, -25, 120, 50, M, t);
    FillPartTriangle(-60, 24, 60, -25, 59, 24, M, t);
  });
  // The capacitor's leads are the sub line.
  ExpectDrawing(1610, "コンデンサ", [&] {
    FillPartRect(-30, -30, 60, 60, W, t);
    DrawPartRect(-30, -30, 60, 60, M, t);
    DrawPartLine(-20, -8, 20, -8, M, t);
    DrawPartLine(-20, 8, 20, 8, M, t);
    DrawPartLine(0, -22, 0, -8, S, t);
    DrawPartLine(0, 8, 0, 22, S, t);
  });
  Parts.FreePlacement = false;
  ExpectDrawing(1613, "ルームエアコン", [&] {
    DrawPartRect(-30, -30, 60, 60, M, t);
    Char(-28, -25, 20, 50, 'R');
    Char(-2, -25, 20, 50, 'C');
  });
  ExpectDrawing(1621, "接地極", [&] {
    DrawPartLine(0, -40, 0, 0, M, t);
    DrawPartLine(-40, 0, 40, 0, M, t);
    DrawPartLine(-25, 15, 25, 15, M, t);
    DrawPartLine(-10, 30, 10, 30, M, t);
  });
}

TEST_F(GroupCTest, LightingWithWhiteCutsAndExitQuarters) {
  ExpectDrawing(1632, "屋外灯", [&] {
    DrawPartCircle(0, 0, 30, M, t);
    DrawPartLine(-21, -21, 21, 21, M, t);
    DrawPartLine(-21, 21, 21, -21, M, t);
    FillPartCircle(0, 0, 15, W, t);
    DrawPartCircle(0, 0, 15, M, t);
  });
  ExpectDrawing(1644, "消防法による誘導灯(蛍光灯)", [&] {
    DrawPartCircle(0, 0, 30, M, t);
    DrawPartPolyline4(-28, -12, -60, -12, -60, 12, -28, 12, M, t);
    DrawPartPolyline4(28, -12, 60, -12, 60, 12, 27, 12, M, t);
    FillPartPie(-30, -30, 60, 60, 21, -21, -21, -21, M, t);
    FillPartPie(-30, -30, 60, 60, -21, 21, 21, 21, M, t);
  });
  ExpectDrawing(1639, "壁付(縦付)蛍光灯", [&] {
    DrawPartCircle(0, 0, 30, M, t);
    DrawPartPolyline4(-12, -28, -12, -60, 12, -60, 12, -28, M, t);
    FillPartChord(-30, -30, 60, 60, -28, 11, 28, 11, M, t);
  });
}

TEST_F(GroupCTest, OutletsWiringAndBusDuct) {
  // Pin dots grow by DetailSize(4) on a zoomed-out sheet.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    const int r = divisor > 50 ? 8 : 4;
    ExpectDrawing(1649, "コンセント", [&] {
      DrawPartCircle(0, 0, 30, M, t);
      FillPartChord(-30, -30, 60, 60, -20, -23, -20, 23, M, t);
      FillPartCircle(0, -12, r, M, t);
      FillPartCircle(0, 12, r, M, t);
    });
    ExpectDrawing(1663, "", [&] {
      FillPartCircle(0, 0, r + 4, M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, 0, 0, 60, M, t);
    });
  }
  ExpectDrawing(1662, "", [&] {
    DrawPartLine(-60, 0, 60, 0, M, t);
    DrawPartLine(-25, 15, -5, -15, S, t);
    DrawPartLine(-10, 15, 10, -15, S, t);
    DrawPartLine(5, 15, 25, -15, S, t);
  });
  // The rosette on the duct: a white bar cuts its circle in every mode.
  Parts.FreePlacement = true;
  ExpectDrawing(1680, "引掛ローゼット", [&] {
    FillPartRect(-60, -20, 120, 40, W, t);
    DrawPartRect(-60, -20, 120, 40, M, t);
    FillPartRect(-60, -20, 40, 40, M, t);
    FillPartRect(20, -20, 40, 40, M, t);
    DrawPartCircle(0, 0, 15, M, t);
    FillPartRect(-7, -18, 14, 36, W, t);
  });
  ExpectDrawing(1670, "電力量計", [&] {
    FillPartRect(-30, -30, 60, 60, W, t);
    DrawPartRect(-30, -30, 60, 60, M, t);
    Char(-25, -25, 13, 50, 'W');
    Char(0, -25, 15, 50, 'H');
  });
}

TEST_F(GroupCTest, TelephoneAndSignalSymbols) {
  ExpectDrawing(1700, "局線用端子盤", [&] {
    DrawPartRect(-50, -36, 100, 72, M, t);
    DrawPartRect(-44, -30, 88, 60, M, t);
    DrawPartLine(-35, 0, 35, 0, M, t);
    DrawPartLine(-35, -18, 35, -18, M, t);
    DrawPartLine(-35, 18, 35, 18, M, t);
  });
  // The nurse-call letter stands outside the square.
  ExpectDrawing(1710, "押しボタン(ナースコール用)", [&] {
    DrawPartRect(-30, -30, 60, 60, M, t);
    FillPartCircle(0, 0, 12, M, t);
    Char(34, 0, 15, 30, 'N');
  });
  ExpectDrawing(1707, "電話用アウトレット(床取付)", [&] {
    DrawPartCircle(0, 0, 30, M, t);
    FillPartCircle(0, 0, 15, M, t);
    FillPartTriangle(0, 30, -18, 56, 18, 56, M, t);
  });
}

TEST_F(GroupCTest, ClocksSpeakersAndTelevisionParts) {
  ExpectDrawing(1731, "スピーカ付子時計", [&] {
    DrawPartRect(-60, -30, 120, 60, M, t);
    DrawPartCircle(-30, 0, 30, M, t);
    DrawPartPolyline3(-30, -30, -30, 0, 0, 0, M, t);
    DrawPartCircle(30, 0, 30, M, t);
    DrawPartPolyline4(0, 0, 45, -26, 45, 26, 0, 0, M, t);
  });
  ExpectDrawing(1730, "子時計(アウトレットだけ)", [&] {
    DrawPartCircle(0, 0, 30, M, t);
    FillPartPie(-29, -29, 59, 59, 30, 0, 0, -30, M, t);
  });
  // All of 1751 in the sub line, its masked body included.
  Parts.FreePlacement = true;
  ExpectDrawing(1751, "直列ユニット二端子形(75、300Ω)", [&] {
    FillPartCircle(0, 0, 30, W, t);
    DrawPartCircle(0, 0, 30, S, t);
    DrawPartCircle(0, 10, 10, S, t);
    DrawPartLine(-10, -10, 10, -10, S, t);
  });
  ExpectDrawing(1757, "２分岐器", [&] {
    FillPartCircle(0, 0, 30, W, t);
    DrawPartCircle(0, 0, 30, M, t);
    DrawPartLine(-60, 0, 60, 0, M, t);
    DrawPartLine(0, -60, 0, -30, M, t);
    DrawPartLine(0, 30, 0, 60, S, t);
  });
}

TEST_F(GroupCTest, FireAlarmSymbols) {
  // The double line of the extinguishing panels moves with DetailSize.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    const int d = divisor > 50 ? 9 : 5;
    ExpectDrawing(1805, "消火設備表示盤", [&] {
      DrawPartRect(-60, -30, 120, 60, M, t);
      DrawPartLine(-60, -d, 60, -d, M, t);
      DrawPartLine(-60, d, 60, d, M, t);
      DrawPartLine(0, -30, 0, 30, M, t);
    });
  }
  ExpectDrawing(1770, "感知線(小屋裏、天井裏へ張る場合)", [&] {
    DrawPartCircle(0, 0, 15, M, t);
    FillPartCircle(0, 0, 6, M, t);
    DrawPartDashLine(-60, 0, 45, 0, 1, M, t);
    DrawPartDashLine(15, 0, 45, 0, 1, M, t);
  });
  ExpectDrawing(1762, "補償式スポット形感知器", [&] {
    DrawPartArc(-30, -30, 60, 60, -30, 0, 30, 0, M, t);
    DrawPartRect(-30, -40, 61, 30, M, t);
    DrawPartLine(-30, -25, 30, -25, M, t);
    DrawPartLine(-30, -10, -30, 0, M, t);
    DrawPartLine(30, -10, 30, 0, M, t);
  });
  ExpectDrawing(1776, "煙感知器(埋込みのもの)", [&] {
    DrawPartRect(-30, -45, 60, 75, M, t);
    DrawPartLine(-30, -30, 30, -30, M, t);
    DrawPartArc3P(-45, -40, 0, -56, 45, -40, M, t);
    Char(-15, -25, 20, 50, 'S');
  });
  ExpectDrawing(1793, "終端抵抗器(他の部品と組合せて使用)", [&] { Char(30, 0, 25, 50, 0x83B6); });
}

TEST_F(GroupCTest, DamperRadioAidAndLightningParts) {
  ExpectDrawing(1811, "防火ダンパ熱感知器", [&] {
    DrawPartCircle(0, 0, 30, M, t);
    DrawPartArc(-24, -24, 48, 48, -60, 0, 60, 0, M, t);
    DrawPartLine(-24, 0, 24, 0, M, t);
  });
  ExpectDrawing(1823, "無線通信補助設備混合器", [&] {
    DrawPartRect(-30, -30, 60, 60, M, t);
    DrawPartPolyline3(-15, -30, 0, 30, 15, -30, S, t);
    DrawPartLine(-15, -60, -15, -30, M, t);
    DrawPartLine(15, -60, 15, -30, M, t);
    DrawPartLine(0, 30, 0, 60, M, t);
  });
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    ExpectDrawing(1835, "(主線)", [&] {
      FillPartCircle(0, 0, divisor > 50 ? 14 : 10, M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, 0, 0, 60, M, t);
    });
  }
}

TEST_F(GroupCTest, ResistorsAndInductors) {
  Parts.FreePlacement = true;
  ExpectDrawing(1925, "半固定抵抗  半固定ポテンショメータ", [&] {
    DrawResistorBox(M, t);
    DrawPartLine(-40, 40, 35, -35, M, t);
    DrawPartLine(30, -40, 40, -30, M, t);
    DrawPartPolyline3(0, -15, 0, -50, 50, -50, M, t);
    DrawPartPolyline3(-5, -25, 0, -15, 5, -25, M, t);
  });
  // The plain box paints nothing white.
  ExpectDrawing(1929, "可動接点付抵抗(器)　開接点付", [&] {
    DrawPartRect(-40, -15, 80, 30, M, t);
    DrawPartLine(-60, 0, -40, 0, M, t);
    DrawPartPolyline3(0, -15, 0, -50, 50, -50, M, t);
    DrawPartPolyline3(-5, -25, 0, -15, 5, -25, M, t);
    FillPartRect(48, -15, 7, 30, M, t);
  });
  ExpectDrawing(1940, "連続可変インダクタンス", [&] {
    DrawCoilArcs(M, t);
    DrawPartLine(-60, -25, 60, -25, M, t);
    DrawPartLine(-50, 30, 30, -50, M, t);
    DrawPartPolyline3(20, -47, 30, -50, 27, -40, M, t);
    DrawPartLine(45, -45, 60, -60, M, t);
  });
  ExpectDrawing(1947, "遮蔽付を示す場合", [&] {
    DrawTransformerArcs(M, t);
    DrawPartLine(-60, 0, -30, 0, M, t);
    DrawPartLine(-15, 0, 15, 0, M, t);
    DrawPartLine(30, 0, 60, 0, M, t);
  });
}

TEST_F(GroupCTest, CapacitorsBatteriesAndConverters) {
  Parts.FreePlacement = true;
  ExpectDrawing(1960, "非線形コンデンサ(温度依存形)", [&] {
    DrawCapacitorV(M, t);
    DrawPartPolyline3(-55, 40, -40, 40, 40, -40, M, t);
    Char(-55, 40, 30, 30, 0x83C6);  // theta
  });
  ExpectDrawing(1962, "貫通形コンデンサ", [&] {
    DrawPartLine(0, 6, 0, 60, M, t);
    DrawPartLine(-60, -8, 60, -8, M, t);
    DrawPartArc3P(-25, 13, 0, 6, 25, 13, M, t);
  });
  ExpectDrawing(1972, "電池　直流電源", [&] {
    MaskWireH(t);
    DrawPartLine(-60, 0, -8, 0, M, t);
    FillPartRect(-12, -20, 10, 40, M, t);
    DrawPartLine(8, -40, 8, 40, M, t);
    DrawPartLine(8, 0, 60, 0, M, t);
  });
  ExpectDrawing(1980, "順・逆変換装置", [&] {
    FillPartRect(-60, -60, 120, 120, W, t);
    DrawPartRect(-60, -60, 120, 120, M, t);
    DrawPartLine(-60, 60, 60, -60, M, t);
    DrawPartArc3P(-45, -35, -30, -45, -15, -35, M, t);
    DrawPartArc3P(15, -35, 0, -25, -15, -35, M, t);
    DrawPartLine(-15, 35, 45, 35, M, t);
    DrawPartPolyline3(-30, 50, -40, 60, -30, 70, M, t);
    DrawPartPolyline3(30, 50, 40, 60, 30, 70, M, t);
  });
}

// ---- every target ------------------------------------------------------------------

TEST_F(GroupCTest, EveryNumberDrawsOnEveryTarget) {
  std::vector<int> numbers;
  for (int n : Library().Numbers())
    if (n >= 1601 && n <= 2400) numbers.push_back(n);
  ASSERT_EQ(numbers.size(), 298u);
  for (bool free : {true, false}) {
    Parts.FreePlacement = free;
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
        if (target == 0 || target == 5) {
          EXPECT_FALSE(partsBox.Log().calls.empty()) << n << " on " << target;
        }
        if (target == 6) {
          EXPECT_FALSE(printer.Log().calls.empty()) << n;
        }
        if (target == 7) {
          EXPECT_FALSE(preview.Log().calls.empty()) << n;
        }
      }
    }
  }
}

// Drawings that reach past their block draw there: the arrowheads of 1980
// end 10 units below the block, the nonlinear letters too.
TEST_F(GroupCTest, PartsReachingPastTheirBlockAreNotClipped) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  gdi::ImageCanvas img(240, 240, 0xFFFFFF);
  DrawInPartUnits(img, 1980, 120, 120);
  // Part point (x, y) is pixel (120 + x, 120 + y); (-35, 65) and (35, 65)
  // lie on the arrowheads below the block's bottom edge.
  EXPECT_NE(img.GetPixel(85, 185), 0xFFFFFFu);
  EXPECT_NE(img.GetPixel(155, 185), 0xFFFFFFu);
  EXPECT_EQ(img.GetPixel(120, 185), 0xFFFFFFu);
}

// ---- the parts box ------------------------------------------------------------------

// Every page of group C as the parts box draws it (one block 20 pixels),
// and a large copy (one block 120 pixels), written to the
// pictures folder (parts_pages). A slot with a drawing shows ink in its cell, an empty
// one none.
TEST_F(GroupCTest, PagesRenderedAtThePartsBoxScale) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QDir out(testenv::PictureDir("parts_pages"));
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = 3;
  for (int page = 1; page <= 10; ++page) {
    const int first = 1600 + (page - 1) * 80 + 1;
    gdi::ImageCanvas box(196, 530);
    DrawPartsBoxPage(box, page);
    EXPECT_TRUE(PageImage(box).save(out.filePath(QString("group_c_page%1.png").arg(page))));
    for (int k = 0; k < 80; ++k) {
      const int n = first + k;
      const int ink = SlotInk(box, k, 9);
      if (Library().Has(n)) {
        EXPECT_GT(ink, 0) << "part " << n << " shows nothing in its cell";
      }
    }
    EXPECT_TRUE(LargePage(first).save(out.filePath(QString("group_c_page%1_large.png").arg(page))));
  }
  TargetCanvases.PartsBox = nullptr;
}

// The real parts box window: the C button and each page button show the
// slots (category - 1) * 800 + (page - 1) * 80 + 1 on, and the mouse over a
// cell names its part in the status line.
TEST_F(GroupCTest, PartsBoxPagesShowTheirSlotsWithHoverNames) {
  if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
  block::InitBlockGrids();
  block::PartsBox = block::PartsBoxState{};
  block::ResetSlotMap();
  const PartsBoxWindow window;
  block::TForm2* const form = window.form;
  QTest::mouseMove(form, QPoint(2, 2));  // off the page, so that the first cell is a change
  QTest::mouseClick(form->CategoryButton[3], Qt::LeftButton);
  for (int page = 1; page <= 10; ++page) {
    QTest::mouseClick(form->PageButton[page], Qt::LeftButton);
    ASSERT_EQ(block::PartsBox.PartsCategory, 3);
    ASSERT_EQ(block::PartsBox.PartsPage, page);
    const int first = (3 - 1) * 800 + (page - 1) * 80 + 1;
    for (int k = 0; k < 80; ++k) {
      const QPoint cell = SlotCentre(k);
      QTest::mouseMove(form, cell);
      EXPECT_EQ(block::PartsBox.HoverSlot, first + k) << page << "/" << k;
      EXPECT_EQ(block::PartOfSlot(first + k), first + k);
      DrawPart(first + k, kSheet);
      EXPECT_EQ(form->StatusBar1->text(), sjis::ToUnicode(Parts.PartName)) << first + k;
    }
  }
}

}  // namespace
