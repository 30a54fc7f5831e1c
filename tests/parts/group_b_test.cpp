// Group B of the parts library (801 to 1600): the numbers each page draws,
// the parts that repeat a group A drawing, a sample of every family checked
// call by call against the strokes it must issue, and the pages rendered at
// the parts-box scale into PNG files of the build folder for viewing.
#include "block/ui/parts_box.h"
#include "parts/parts_box_state.h"
#include "part_group_fixture.h"
#include "support/test_env.h"
#include "parts/part_library.h"
#include "parts/part_primitives.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;
constexpr LineSpec kRed = 100000255, kGreen = 100032768, kSilver = 112632256;

class GroupBTest : public parttest::PartGroupTest {};

// ---- coverage -------------------------------------------------------------

using parttest::PageCoverage;
using parttest::Range;

const PageCoverage kPages[] = {
    {801, 80, {}},
    {881, 80, {}},
    {961, 79, {{973, 973}}},
    {1041, 80, {}},
    {1121, 25, {{1127, 1128}, {1135, 1136}, {1143, 1160}, {1163, 1168}, {1172, 1176}, {1179, 1200}}},
    {1201, 68, {{1205, 1205}, {1207, 1207}, {1213, 1213}, {1215, 1215}, {1237, 1237}, {1239, 1239},
                {1245, 1245}, {1247, 1247}, {1271, 1272}, {1279, 1280}}},
    {1281, 44, {{1288, 1288}, {1296, 1296}, {1304, 1304}, {1312, 1312}, {1329, 1360}}},
    {1361, 17, {{1365, 1368}, {1373, 1392}, {1399, 1400}, {1404, 1440}}},
    {1441, 39, {{1446, 1480}, {1509, 1511}, {1517, 1519}}},
    {1521, 78, {{1534, 1535}}},
};

TEST_F(GroupBTest, EachPageDrawsTheNumbersOfTheCoverageTable) {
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

// ---- drawings shared with group A ---------------------------------------------------

struct Shared {
  int groupB, groupA, count;  // groupB + i draws as groupA + i
};

// The parts given as the strokes of a group A part ("as N"), those drawn in
// another order that the drawing does not state (drawn in N's order), and
// the group B twins of group A pages 7 and 8.
const Shared kShared[] = {
    {801, 33, 2},    {804, 36, 7},    {812, 43, 1},    {813, 45, 2},    {815, 57, 2},    {817, 258, 2},
    {819, 289, 1},   {820, 293, 1},   {821, 307, 1},   {822, 305, 2},   {824, 308, 1},   {825, 145, 6},
    {832, 185, 1},   {833, 153, 6},   {839, 175, 1},   {840, 189, 1},   {842, 165, 2},   {847, 383, 2},
    {849, 246, 1},   {851, 173, 2},   {853, 177, 1},   {854, 176, 1},   {855, 321, 1},   {856, 329, 1},
    {857, 65, 2},    {860, 260, 2},   {863, 325, 1},   {864, 333, 1},   {865, 225, 6},   {873, 233, 6},
    {881, 8, 1},     {882, 1, 2},     {884, 5, 2},     {886, 4, 1},     {887, 3, 1},     {888, 7, 1},
    {889, 281, 6},   {897, 290, 3},   {900, 294, 2},   {905, 262, 1},   {907, 252, 1},   {908, 254, 1},
    {909, 253, 1},   {911, 250, 2},   {913, 186, 1},   {914, 197, 2},   {916, 187, 1},   {917, 191, 1},
    {918, 190, 1},   {920, 256, 1},   {921, 269, 2},   {923, 267, 2},   {925, 265, 2},   {927, 215, 2},
    {930, 210, 1},   {932, 212, 3},   {945, 545, 6},   {951, 183, 1},   {953, 553, 6},   {959, 184, 1},
    {961, 561, 3},   {967, 68, 1},    {969, 569, 4},   {974, 70, 1},    {975, 75, 1},    {976, 74, 1},
    {977, 577, 3},   {981, 208, 1},   {982, 204, 1},   {986, 201, 1},   {987, 203, 1},   {988, 205, 3},
    {995, 297, 2},   {998, 170, 1},   {1006, 163, 1},  {1009, 48, 1},   {1010, 219, 2},  {1017, 59, 3},
    {1021, 273, 1},  {1029, 171, 1},  {1030, 159, 1},  {1031, 172, 1},  {1037, 371, 1},  {1121, 523, 6},
    {1129, 531, 6},  {1137, 539, 6},  {1161, 610, 2},  {1169, 618, 3},  {1177, 587, 2},  {1361, 565, 4},
    {1369, 573, 4},  {1393, 593, 6},  {1401, 601, 3},  {1441, 590, 3},  {1444, 599, 2},  {1481, 551, 1},
    {1484, 552, 1},  {1486, 560, 1},  {1487, 559, 1},  {1490, 231, 1},  {1493, 232, 1},  {1498, 239, 1},
    {1501, 240, 1},  {1502, 608, 1},  {1503, 616, 1},  {1504, 582, 1},  {1505, 604, 4},  {1512, 583, 1},
    {1513, 612, 4},  {1520, 584, 1},  {1521, 581, 1},  {1546, 384, 1},
};

TEST_F(GroupBTest, PartsSharingAGroupADrawingIssueTheSameCalls) {
  for (bool free : {false, true}) {
    Parts.FreePlacement = free;
    for (const Shared& s : kShared)
      for (int i = 0; i < s.count; ++i) {
        const gdi::CallLog a = Drawn(s.groupA + i);
        ASSERT_FALSE(Parts.UnknownPart) << s.groupA + i;
        EXPECT_EQ(Drawn(s.groupB + i).Text(), a.Text()) << s.groupB + i << " as " << s.groupA + i;
      }
  }
  // An alias also takes the name; the pie charts draw the polar grids under
  // a name of their own.
  Drawn(33);
  const std::string ds = Parts.PartName;
  Drawn(801);
  EXPECT_EQ(Parts.PartName, ds);
  for (int n : {1038, 1039, 1040}) {
    const gdi::CallLog grid = Drawn(n == 1038 ? 624 : n == 1039 ? 632 : 640);
    EXPECT_EQ(Drawn(n).Text(), grid.Text()) << n;
    EXPECT_EQ(Parts.PartName, sjis::FromUtf8("円グラフ(BF変換→グループ化→拡大)")) << n;
  }
}

// The control-circuit pages of group A come again as pages 4 (n + 400) and
// 6 (n + 480) of group B, names included, empty slots included.
TEST_F(GroupBTest, ControlCircuitPagesRepeatGroupAUnderTheirOwnNumbers) {
  for (const auto& [first, shift] : {std::pair{1041, 400}, std::pair{1201, 480}})
    for (int n = first; n < first + 80; ++n) {
      const gdi::CallLog a = Drawn(n - shift);
      const bool unknown = Parts.UnknownPart;
      const std::string name = Parts.PartName;
      EXPECT_EQ(Drawn(n).Text(), a.Text()) << n;
      EXPECT_EQ(Parts.UnknownPart, unknown) << n;
      EXPECT_EQ(Parts.PartName, name) << n;
    }
}

// Parts that are a group A drawing without its wire mask, or with one more
// mask, or with a masked outline in place of a plain one: the same outside
// free placement, different in it.
TEST_F(GroupBTest, MaskVariantsDifferOnlyInFreePlacement) {
  const Shared variants[] = {{831, 264, 1}, {964, 564, 1}, {980, 580, 1}, {965, 44, 1},   {985, 178, 1}, {993, 179, 1},
                             {994, 202, 1}, {1022, 151, 1}, {1001, 374, 1}, {845, 373, 1}, {846, 248, 1}};
  for (const Shared& v : variants) {
    Parts.FreePlacement = false;
    EXPECT_EQ(Drawn(v.groupB).Text(), Drawn(v.groupA).Text()) << v.groupB;
    Parts.FreePlacement = true;
    EXPECT_NE(Drawn(v.groupB).Text(), Drawn(v.groupA).Text()) << v.groupB;
  }
}

// ---- single-line parts of pages 1 to 3 ------------------------------------------------

TEST_F(GroupBTest, EarthJunctionAndCrossingPieces) {
  ExpectDrawing(880, "グラウンド、グランド、大地、接地", [&] {
    FillPartRect(-60, -3, 120, 6, M, t);
    DrawPartLine(-60, 20, -40, 0, M, t);
    DrawPartLine(-60, 40, -20, 0, M, t);
    DrawPartLine(-60, 60, 0, 0, M, t);
    DrawPartLine(-40, 60, 20, 0, M, t);
    DrawPartLine(-20, 60, 40, 0, M, t);
    DrawPartLine(0, 60, 60, 0, M, t);
    DrawPartLine(20, 60, 60, 20, M, t);
    DrawPartLine(40, 60, 60, 40, M, t);
  });
  // The junction dot grows by DetailSize(4) on a zoomed-out sheet.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    ExpectDrawing(872, "(主線)+(副線)", [&] {
      FillPartCircle(0, 0, divisor > 50 ? 12 : 8, M, t);
      DrawPartLine(0, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 60, M, t);
    });
  }
  // A hop over a sub-line wire across a main-line one.
  ExpectDrawing(943, "非接続 縦(副線) 横(主線)", [&] {
    DrawPartLine(-60, 0, 60, 0, M, t);
    DrawPartArc(-12, -12, 24, 24, 0, 12, 0, -12, S, t);
    DrawPartLine(0, -60, 0, -12, S, t);
    DrawPartLine(0, 12, 0, 60, S, t);
  });
}

TEST_F(GroupBTest, MetersBreakersAndAssemblies) {
  // Upright letters in black; φ is the CP932 pair 0x83 0xD3.
  ExpectDrawing(1007, "COSφ 力率計", [&] {
    DrawPartCircle(0, 0, 40, S, t);
    DrawPartLine(-60, 0, -40, 0, S, t);
    DrawPartLine(40, 0, 60, 0, S, t);
    DrawPartChar(0, -33, -20, 10, 40, 0, 'C', 0, 92, 0, t);
    DrawPartChar(0, -18, -20, 10, 40, 0, 'O', 0, 92, 0, t);
    DrawPartChar(0, -3, -20, 10, 40, 0, 'S', 0, 92, 0, t);
    DrawPartChar(0, 8, -20, 27, 40, 0x83, 0xD3, 0, 92, 0, t);
  });
  // The terminal circles come after the red dots, so their outlines show.
  ExpectDrawing(999, "遮断器投入状態", [&] {
    DrawPartRect(-30, -50, 60, 100, M, t);
    FillPartCircle(0, -30, 10, kRed, t);
    FillPartCircle(0, 30, 10, kRed, t);
    DrawPartLine(0, -60, 0, -40, M, t);
    DrawPartCircle(0, -30, 10, M, t);
    DrawPartCircle(0, 30, 10, M, t);
    DrawPartLine(0, 40, 0, 60, M, t);
  });
  ExpectDrawing(1014, "CB 遮断器のバリエーション", [&] {
    FillPartRect(-30, -50, 60, 100, kSilver, t);
    DrawPartRect(-30, -50, 60, 100, M, t);
    FillPartCircle(0, -30, 10, kWhiteWidth1, t);
    FillPartCircle(0, 30, 10, kWhiteWidth1, t);
    DrawPartCircle(0, -30, 10, M, t);
    DrawPartCircle(0, 30, 10, M, t);
    DrawPartLine(0, -60, 0, -40, M, t);
    DrawPartLine(0, 40, 0, 60, M, t);
  });
  // Drawn from the lower block up to the top edge of the block above; only
  // the lower block's wire is masked.
  Parts.FreePlacement = true;
  ExpectDrawing(1012, "引込PAS PGS(ZCT内蔵)(B8参照)", [&] {
    MaskWireV(t);
    DrawPartCircle(0, -90, 10, M, t);
    DrawPartCircle(0, -30, 10, M, t);
    DrawPartLine(0, -180, 0, -100, M, t);
    DrawPartLine(0, -20, 0, 60, M, t);
    DrawPartRect(-40, -110, 80, 170, M, t);
    DrawPartPolyline4(60, 0, 20, 0, -20, 12, 20, 24, S, t);
    DrawPartPolyline3(20, 24, -20, 36, 20, 48, S, t);
    DrawPartLine(-10, -8, -10, 56, M, t);
    DrawPartLine(10, -8, 10, 56, M, t);
  });
  ExpectDrawing(1032, "受電　危険", [&] {
    FillPartQuad(20, -56, 8, -56, -14, -20, 10, -20, kRed, t);
    FillPartQuad(-14, -20, -21, -8, 26, -8, 29, -20, kRed, t);
    FillPartQuad(4, -8, -12, 30, 18, 30, 26, -8, kRed, t);
    FillPartTriangle(-30, 30, 0, 54, 34, 30, kRed, t);
  });
  ExpectDrawing(992, "遮断器と重ねて開放状態", [&] {
    FillPartCircle(0, -30, 10, kGreen, t);
    FillPartCircle(0, 30, 10, kGreen, t);
  });
}

TEST_F(GroupBTest, NamesKeepTheirFullWidthCharacters) {
  struct Name {
    int number;
    const char* bytes;  // CP932
  };
  const Name names[] = {
      {844, "LA \x83\x41\x83\x8C\x83\x58\x83\x5E\x81\x5B\x81\x40\x94\xF0\x97\x8B\x8A\xED"},  // ideographic space
      {1037, "VCT\x81\x40\x8C\x76\x8A\xED\x97\x70\x95\xCF\x88\xB3\x95\xCF\x97\xAC\x8A\xED"},
      {919, "\x96\xEE\x88\xF3  \x89\xC2\x95\xCF\x92\xEF\x8D\x52\x8A\xED\x93\x99\x82\xC9\x8E\x67\x97\x70"},
  };
  for (const Name& n : names) {
    Drawn(n.number);
    EXPECT_EQ(Parts.PartName, std::string(n.bytes)) << n.number;
  }
  // Two numbers that share a name but not a drawing.
  const gdi::CallLog a = Drawn(822);
  const std::string name = Parts.PartName;
  EXPECT_NE(Drawn(823).Text(), a.Text());
  EXPECT_EQ(Parts.PartName, name);
  // A name alone draws nothing and is still a drawing.
  EXPECT_TRUE(Drawn(1004).calls.empty());
  EXPECT_FALSE(Parts.UnknownPart);
}

// ---- operating mechanisms and slashed circles (page 7) -----------------------

TEST_F(GroupBTest, OperatingMechanisms) {
  // The cam of a main-line set draws its two radii in the sub line.
  ExpectDrawing(1286, "カム操作", [&] {
    DrawPartArc(-20, -25, 50, 50, 5, -25, 30, 0, M, t);
    DrawPartPolyline3(5, -25, 5, 0, 30, 0, S, t);
    DrawPartLine(35, 0, 49, 0, M, t);
    DrawPartLine(58, 0, 72, 0, M, t);
    DrawPartLine(82, 0, 99, 0, M, t);
  });
  // The motor of a sub-line set for a break contact: its letter stays black
  // and upright, its link reaches x 135 in the block on the right.
  ExpectDrawing(1309, "電動機操作", [&] {
    DrawPartCircle(30, 0, 25, S, t);
    DrawPartChar(0, 18, -15, 14, 30, 0, 'M', 0, 92, 0, t);
    DrawPartLine(55, 0, 75, 0, S, t);
    DrawPartLine(85, 0, 105, 0, S, t);
    DrawPartLine(115, 0, 135, 0, S, t);
  });
  ExpectDrawing(1299, "引き操作", [&] {
    DrawPartPolyline4(30, -15, 45, -15, 45, 15, 30, 15, S, t);
    DrawPartLine(45, 0, 58, 0, S, t);
    DrawPartLine(67, 0, 80, 0, S, t);
    DrawPartLine(88, 0, 100, 0, S, t);
  });
}

TEST_F(GroupBTest, SlashedCirclesMaskTheirCircleInFreePlacement) {
  Parts.FreePlacement = true;
  ExpectDrawing(1322, "", [&] {
    FillPartCircle(0, 0, 30, kWhiteWidth1, t);
    DrawPartCircle(0, 0, 30, S, t);
    DrawPartLine(-60, 0, -30, 0, S, t);
    DrawPartLine(30, 0, 60, 0, S, t);
    DrawPartLine(0, -60, 0, -30, S, t);
    DrawPartLine(40, -40, -40, 40, S, t);
  });
  Parts.FreePlacement = false;
  ExpectDrawing(1320, "", [&] {
    DrawPartCircle(0, 0, 20, M, t);
    DrawPartLine(0, -60, 0, -20, M, t);
    DrawPartLine(0, 20, 0, 60, M, t);
    DrawPartLine(30, -30, -30, 30, M, t);
  });
}

// ---- circled figures (page 9) ---------------------------------------------------

TEST_F(GroupBTest, CircledFigures) {
  Parts.FreePlacement = true;  // as the parts box places them
  ExpectDrawing(1500, "", [&] {
    FillPartCircle(0, 0, 40, kWhiteWidth1, t);
    DrawPartCircle(0, 0, 40, M, t);
    FillPartQuad(-40, 0, 0, 40, 40, 0, 0, -40, M, t);
  });
  // The star without its circle masks nothing.
  ExpectDrawing(1495, "", [&] {
    DrawPartPolyline4(-35, 20, 35, 20, 0, -40, -35, 20, M, t);
    DrawPartPolyline4(-35, -20, 0, 40, 35, -20, -35, -20, M, t);
  });
  Parts.FreePlacement = false;
  ExpectDrawing(1491, "", [&] {
    DrawPartCircle(0, 0, 40, M, t);
    DrawPartPolyline4(-28, -28, -28, 28, 28, 28, 28, -28, M, t);
    DrawPartLine(28, -28, -28, -28, M, t);
  });
}

// ---- coils, arrows, disconnectors, boxes, corners (page 10) ------------------------

TEST_F(GroupBTest, CoilsArrowsDisconnectorsAndBoxes) {
  ExpectDrawing(1532, "", [&] { DrawPartArc(-180, -60, 240, 240, 60, 60, -60, -60, M, t); });
  ExpectDrawing(1540, "", [&] {
    DrawPartDashLine(0, -60, 0, 120, 1, M, t);
    DrawPartPolyline3(-14, -35, 0, -60, 14, -35, M, t);
  });
  ExpectDrawing(1544, "DS 動力操作の断路器", [&] {
    DrawTerminalCirclesV(t);
    DrawPartLine(40, -30, 0, 20, M, t);
    DrawPartLine(23, -20, 35, -10, M, t);
    DrawPartLine(28, -28, 40, -18, M, t);
  });
  ExpectDrawing(1568, "DS 動力操作の双投形断路器", [&] {
    DrawPartCircle(0, -50, 10, M, t);
    DrawPartCircle(0, 0, 10, M, t);
    DrawPartCircle(0, 50, 10, M, t);
    DrawPartLine(0, -10, 30, -50, M, t);
    DrawPartLine(-60, 0, -10, 0, M, t);
    DrawPartLine(17, -45, 29, -35, M, t);
    DrawPartLine(21, -51, 33, -41, M, t);
  });
  // In free placement a box hides what lies beneath it: white first.
  Parts.FreePlacement = true;
  ExpectDrawing(1556, "", [&] {
    FillPartRect(-50, -30, 100, 90, kWhiteWidth1, t);
    DrawPartRect(-50, -30, 100, 90, S, t);
    DrawPartLine(-40, 30, -40, 50, S, t);
    DrawPartLine(-40, 40, 40, 40, S, t);
    DrawPartPolyline3(0, 30, 20, 40, 0, 50, S, t);
    DrawPartLine(-60, 0, -50, 0, S, t);
    DrawPartLine(0, -60, 0, -30, S, t);
  });
  ExpectDrawing(1561, "", [&] {
    FillPartRect(-60, -60, 120, 120, kWhiteWidth1, t);
    DrawPartRect(-60, -60, 120, 120, M, t);
  });
}

TEST_F(GroupBTest, CornerAndEdgePieces) {
  ExpectDrawing(1571, "", [&] { DrawPartPolyline3(-30, 60, -30, 30, 60, 30, M, t); });
  ExpectDrawing(1584, "", [&] { DrawPartLine(-30, -30, -30, 60, S, t); });
  // A dashed corner is two strokes from the corner point; the one at
  // -30,-30 runs down from it.
  ExpectDrawing(1586, "", [&] {
    DrawPartDashLine(0, 60, 0, -30, 1, M, t);
    DrawPartDashLine(0, 30, 60, 0, 1, M, t);
  });
  ExpectDrawing(1597, "", [&] {
    DrawPartDashLine(-30, -30, 0, 90, 1, S, t);
    DrawPartDashLine(-30, -30, 90, 0, 1, S, t);
  });
  ExpectDrawing(1600, "", [&] { DrawPartDashLine(-30, -30, 0, 90, 1, S, t); });
}

// ---- pictures at the parts-box scale ---------------------------------------------

// Every page of group B as the parts box draws it (one block 20 pixels),
// and a large copy (one block 120 pixels), written to the
// pictures folder (parts_pages). A slot with a drawing must show some ink in its cell.
TEST_F(GroupBTest, PagesRenderedAtThePartsBoxScale) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QDir out(testenv::PictureDir("parts_pages"));
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = 2;
  for (int page = 1; page <= 10; ++page) {
    const int first = 800 + (page - 1) * 80 + 1;
    gdi::ImageCanvas box(196, 530);
    DrawPartsBoxPage(box, page);
    EXPECT_TRUE(PageImage(box).save(out.filePath(QString("group_b_page%1.png").arg(page))));
    for (int k = 0; k < 80; ++k) {
      const int n = first + k;
      if (!Library().Has(n) || n == 1004 || n == 1005) continue;  // 1004, 1005: a name only
      const int ink = SlotInk(box, k, 11);
      EXPECT_GT(ink, 0) << "part " << n << " shows nothing in its cell";
    }

    EXPECT_TRUE(LargePage(first).save(out.filePath(QString("group_b_page%1_large.png").arg(page))));
  }
  TargetCanvases.PartsBox = nullptr;
}

}  // namespace
