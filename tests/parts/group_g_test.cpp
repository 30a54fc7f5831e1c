// Group G of the parts library (4801 to 5600): the numbers each page draws,
// every number on every output, the pages that repeat group F, the labels'
// names and characters byte for byte, samples of each family checked call
// by call, the joining pieces across block seams, and the pages rendered at
// the parts-box scale into PNG files of the build folder for viewing.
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

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;
constexpr int32_t kWhite = 16777215;

class GroupGTest : public parttest::PartGroupTest {
 protected:
  // An image of `number` drawn in the cells (column, row) of a grid of
  // blocks 120 pixels wide (one part unit a pixel), two blocks of margin.
  QImage Row(const std::vector<std::pair<int, std::pair<int, int>>>& placed, int columns, int rows) {
    gdi::ImageCanvas img(120 * (columns + 4), 120 * (rows + 4), 0xFFFFFF);
    TargetCanvases.PartsBox = &img;
    sheets::CurrentSurface() = 0;
    sheets::View(0).ZoomDivisor = 10;
    Parts.PartTransform = TransformRecord{};
    Parts.PartTransform.Centre = 0;
    for (const auto& [n, cell] : placed) {
      Parts.PartTransform.OriginX = 120 * (cell.first + 2) + 60;
      Parts.PartTransform.OriginY = 120 * (cell.second + 2) + 60;
      DrawPart(n, OutputTarget::PartsBox);
    }
    TargetCanvases.PartsBox = &partsBox;
    return img.Image();
  }
  // Whether part point (x, y) of cell (column, row) of a Row image is ink.
  static bool Ink(const QImage& img, int column, int row, int x, int y) {
    return img.pixel(120 * (column + 2) + 60 + x, 120 * (row + 2) + 60 + y) != 0xFFFFFFFFu;
  }
};

// ---- coverage -------------------------------------------------------------

using parttest::PageCoverage;
using parttest::Range;

const PageCoverage kPages[] = {
    {4801, 38, {{4807, 4808}, {4812, 4816}, {4821, 4824}, {4826, 4832}, {4834, 4840}, {4848, 4848},
                {4851, 4856}, {4864, 4864}, {4866, 4872}, {4879, 4880}}},
    {4881, 49, {{4893, 4896}, {4908, 4912}, {4918, 4920}, {4936, 4936}, {4943, 4960}}},
    {4961, 79, {{4992, 4992}}},
    {5041, 79, {{5120, 5120}}},
    {5121, 58, {{5134, 5135}, {5140, 5141}, {5168, 5168}, {5176, 5176}, {5183, 5184}, {5186, 5192},
                {5194, 5200}}},
    {5201, 33, {{5228, 5232}, {5239, 5280}}},
    {5281, 0, {{5281, 5360}}},
    {5361, 0, {{5361, 5440}}},
    {5441, 72, {{5513, 5520}}},
    {5521, 72, {{5593, 5600}}},
};

TEST_F(GroupGTest, EachPageDrawsTheNumbersOfTheCoverageTable) {
  int total = 0;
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
    total += drawn;
  }
  EXPECT_EQ(total, 480);
  // Which drawings set a name: the plan symbols but the north arrows, all
  // labels, none of the walls and doors.
  for (int n : {4873, 4878, 5129, 5144, 5441, 5512, 5521, 5592}) {
    Parts.PartName = "x";
    DrawPart(n, kSheet);
    EXPECT_TRUE(Parts.PartName.empty()) << n;
  }
  for (int n : {4801, 4865, 4881, 4942, 5121, 5145, 5193, 5201, 5238}) {
    DrawPart(n, kSheet);
    EXPECT_FALSE(Parts.PartName.empty()) << n;
  }
}

TEST_F(GroupGTest, EveryNumberDrawsOnEveryTarget) {
  Parts.FreePlacement = true;
  for (int target : {0, 1, 5, 6, 7, 8, 9, 10, 11}) {
    for (int n = 4801; n <= 5600; ++n) {
      if (!Library().Has(n)) continue;
      DrawOnClearedTarget(n, target);
      EXPECT_FALSE(Parts.UnknownPart) << n;
      if (target == 1) {
        EXPECT_FALSE(canvas.Log().calls.empty()) << n;
      }
      if (target == 8) {
        EXPECT_GT(Elements(), 0) << n;
      }
      if (target == 9 || target == 11) {
        EXPECT_FALSE(writer.calls.empty()) << n << " on " << target;
      }
    }
  }
}

// On white paper a part looks the same placed freely and in a block cell:
// the masks only add white. The pipe labels are the exception by design
// (placed freely they draw no stubs), and so is 5091, whose masked square
// covers its own stem.
TEST_F(GroupGTest, MasksOnlyAddWhite) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  auto picture = [&](int n, bool free) { return OnWhitePaper(n, free); };
  for (int n = 4801; n <= 5600; ++n) {
    if (!Library().Has(n) || n == 5091 || (n >= 5201 && n <= 5238)) continue;
    EXPECT_TRUE(picture(n, true) == picture(n, false)) << n;
  }
  for (int n : {5091, 5201, 5238}) EXPECT_FALSE(picture(n, true) == picture(n, false)) << n;
}

// The whole of pages 1 and 2 is placed freely from the parts box, the rest
// of the group and all of group F go into cells.
TEST_F(GroupGTest, OnlyThePlanSymbolsAndLabelsArePlacedFreely) {
  for (int n = 4001; n <= 5600; ++n) EXPECT_EQ(block::AlwaysPlacedFreely(n), n >= 4801 && n <= 4960) << n;
}

// ---- pages that repeat group F ---------------------------------------------------

struct Shared {
  int first, source, count;  // first + i draws as source + i
};

const Shared kShared[] = {
    {4961, 4161, 31}, {4993, 4193, 8}, {5001, 4201, 40}, {5041, 4241, 79},
    // The unnamed fittings of page 5 are the dotted fittings of group F.
    {5129, 4324, 1}, {5130, 4321, 1}, {5131, 4332, 1}, {5132, 4330, 1}, {5133, 4331, 1}, {5136, 4336, 1},
    {5137, 4337, 1}, {5138, 4338, 1}, {5139, 4339, 1}, {5142, 4326, 1}, {5143, 4327, 1}, {5144, 4328, 1},
};

TEST_F(GroupGTest, PartsSharingAGroupFDrawingIssueTheSameCalls) {
  for (bool free : {false, true}) {
    Parts.FreePlacement = free;
    for (const Shared& s : kShared)
      for (int i = 0; i < s.count; ++i) {
        const gdi::CallLog a = Drawn(s.source + i);
        ASSERT_FALSE(Parts.UnknownPart) << s.source + i;
        const std::string name = Parts.PartName;
        EXPECT_EQ(Drawn(s.first + i).Text(), a.Text()) << s.first + i << " as " << s.source + i;
        EXPECT_EQ(Parts.PartName, name) << s.first + i;
      }
  }
  for (const auto& [n, name] : {std::pair{4995, "三方弁"}, {5025, "ストレーナー"}, {5030, "地中埋設標"},
                                {5040, "コック"}, {5096, "安全弁"}, {5100, "電動弁"}, {5119, "リフト継手"}}) {
    Drawn(n);
    EXPECT_EQ(Parts.PartName, sjis::FromUtf8(name)) << n;
  }
}

// ---- labels: names and characters byte for byte -----------------------------------

struct Label {
  int number;
  const char* name;  // UTF-8
  int width;         // cell width
  std::vector<int> left;
};

const std::vector<int> kK = {-60, -40, -20, 0, 20, 40}, kL2 = {-40, -10}, kL3 = {-60, -30, 0}, kJ2 = {-40, 0},
                       kJ2L = {-60, -20}, kJ3 = {-60, -20, 20}, kJ4 = {-60, -30, 0, 30};

const Label kLabels[] = {
    {4881, "アルコーブ", 20, kK},  {4882, "エントランス", 20, kK}, {4883, "カウンター", 20, kK},
    {4884, "キッチン", 20, kK},    {4885, "クロゼット", 20, kK},   {4886, "ダイニング", 20, kK},
    {4887, "テラス", 20, kK},      {4888, "トイレ", 20, kK},       {4889, "バルコニー", 20, kK},
    {4890, "ポーチ", 20, kK},      {4891, "ホール", 20, kK},       {4892, "リビング", 20, kK},
    {4897, "１Ｆ", 30, kL2},       {4898, "２Ｆ", 30, kL2},        {4899, "３Ｆ", 30, kL2},
    {4900, "ＣＤ", 30, kL2},       {4901, "ＤＳ", 30, kL2},        {4902, "ＥＰＳ", 30, kL3},
    {4903, "ＥＶ", 30, kL2},       {4904, "ＬＤ", 30, kL2},        {4905, "ＬＤＫ", 30, kL3},
    {4906, "ＭＢ", 30, kL2},       {4907, "ＰＳ", 30, kL2},        {4913, "入口", 35, kJ2},
    {4914, "裏庭", 35, kJ2},       {4915, "縁側", 35, kJ2},        {4916, "屋上", 35, kJ2},
    {4917, "押入", 35, kJ2},       {4921, "下足入", 35, kJ3},      {4922, "玄関", 35, kJ2},
    {4923, "寝室", 35, kJ2},       {4924, "収納", 35, kJ2},        {4925, "洗面", 35, kJ2L},
    {4926, "洗濯機", 35, kJ3},     {4927, "床の間", 35, kJ3},      {4928, "中庭", 35, kJ2},
    {4929, "吹抜", 35, kJ2},       {4930, "洋室", 35, kJ2},        {4931, "浴室", 35, kJ2},
    {4932, "物入", 35, kJ2},       {4933, "和室", 35, kJ2},        {4934, "廊下", 35, kJ2},
    {4935, "冷蔵庫", 35, kJ3},     {4937, "３畳", 35, kJ2},        {4938, "４畳", 35, kJ2},
    {4939, "４．５畳", 35, kJ4},   {4940, "６畳", 35, kJ2},        {4941, "８畳", 35, kJ2},
    {4942, "１２畳", 35, kJ3},
};

// Each label draws its name: one upright double-byte character per
// character, in the cells of its kind.
TEST_F(GroupGTest, RoomLabelsDrawTheirNameCharacterByCharacter) {
  for (const Label& l : kLabels) {
    const std::string bytes = sjis::FromUtf8(l.name);
    ASSERT_EQ(bytes.size() % 2, 0u) << l.number;
    ASSERT_LE(bytes.size() / 2, l.left.size()) << l.number;
    ExpectDrawing(l.number, l.name, [&] {
      for (size_t k = 0; k < bytes.size() / 2; ++k)
        DrawPartChar(0, l.left[k], -20, l.width, 40, static_cast<unsigned char>(bytes[2 * k]),
                     static_cast<unsigned char>(bytes[2 * k + 1]), 0, 92, 0, t);
    });
  }
  // A few in bytes: キッチン, ４．５畳.
  Drawn(4884);
  EXPECT_EQ(Parts.PartName, "\x83\x4C\x83\x62\x83\x60\x83\x93");
  Drawn(4939);
  EXPECT_EQ(Parts.PartName, "\x82\x53\x81\x44\x82\x54\x8F\xF4");
  // Exploded, a label is one character element per character.
  Explode();
  const int before = Elements();
  DrawPart(4882, OutputTarget::Explode);
  EXPECT_EQ(Elements(), before + 6);
}

struct PipeLabel {
  int number;
  const char* name;  // UTF-8
  const char* code;  // the ASCII letters drawn full width
  void (*gap)(OutputTarget);
  std::vector<int> left;
};

const PipeLabel kPipeLabels[] = {
    {5201, "CD：冷却水送り管", "CD", DrawWireGapH80, {-30, 0}},
    {5202, "CDR：冷却水返り管", "CDR", DrawWireGapH100, {-45, -15, 15}},
    {5203, "C：冷水送り管", "C", DrawWireGapH50, {-15}},
    {5204, "CR：冷水返り管", "CR", DrawWireGapH80, {-30, 0}},
    {5205, "CH：冷温水送り管", "CH", DrawWireGapH80, {-30, 0}},
    {5206, "CHR：冷温水返り管", "CHR", DrawWireGapH100, {-45, -15, 15}},
    {5207, "H：温水送り管", "H", DrawWireGapH50, {-15}},
    {5208, "HR：温水返り管", "HR", DrawWireGapH80, {-30, 0}},
    {5209, "S：送り管一般、蒸気送り管", "S", DrawWireGapH50, {-15}},
    {5210, "SR：蒸気返り管", "SR", DrawWireGapH80, {-30, 0}},
    {5211, "R：返り管一般、冷媒管", "R", DrawWireGapH50, {-15}},
    {5212, "RR：冷媒返り管", "RR", DrawWireGapH80, {-30, 0}},
    {5213, "E：膨張管", "E", DrawWireGapH50, {-15}},
    {5214, "D：ドレン管", "D", DrawWireGapH50, {-15}},
    {5215, "A：エアー管", "A", DrawWireGapH100, {-15}},
    {5216, "AIR：エアー管", "AIR", DrawWireGapH100, {-45, -5, 15}},
    {5217, "X：消火栓管", "X", DrawWireGapH50, {-15}},
    {5218, "XS：連結送水管", "XS", DrawWireGapH80, {-30, 0}},
    {5219, "XB：連結散水管", "XB", DrawWireGapH80, {-30, 0}},
    {5220, "SP：スプリンクラー管", "SP", DrawWireGapH80, {-30, 0}},
    {5221, "WS：水噴霧消火栓管", "WS", DrawWireGapH80, {-30, 0}},
    {5222, "F：泡消火管", "F", DrawWireGapH50, {-15}},
    {5223, "PO：粉末消火管", "PO", DrawWireGapH80, {-30, 0}},
    {5224, "CO2：二酸化炭素消火管", "CO2", DrawWireGapH100, {-45, -15, 15}},
    {5225, "O：油送り管", "O", DrawWireGapH50, {-15}},
    {5226, "OR：油返り管", "OR", DrawWireGapH80, {-30, 0}},
    {5227, "OV：油通気管", "OV", DrawWireGapH80, {-30, 0}},
};

// The pipe labels draw the full-width form of their code: lead byte 130,
// second byte the ASCII code + 31, turning with the part.
TEST_F(GroupGTest, PipeLabelsDrawTheirCodeFullWidth) {
  for (bool free : {false, true}) {
    Parts.FreePlacement = free;
    for (const PipeLabel& l : kPipeLabels)
      ExpectDrawing(l.number, l.name, [&] {
        l.gap(t);
        for (size_t k = 0; k < l.left.size(); ++k)
          DrawPartChar(1, l.left[k], -20, 30, 40, 130, l.code[k] + 31, 0, 92, 0, t);
      });
  }
  // Ｃ is 130, 98 and the digit ２ 130, 81, as the names' full-width forms.
  EXPECT_EQ(sjis::FromUtf8("Ｃ２"), "\x82\x62\x82\x51");
  // Placed in a cell the gap leaves stubs to x -40 and 40; placed freely
  // it whites out the gap instead and draws no stubs.
  Parts.FreePlacement = false;
  ExpectDrawing(5201, "CD：冷却水送り管", [&] {
    DrawPartLine(-60, 0, -40, 0, M, t);
    DrawPartLine(40, 0, 60, 0, M, t);
    DrawPartChar(1, -30, -20, 30, 40, 130, 98, 0, 92, 0, t);
    DrawPartChar(1, 0, -20, 30, 40, 130, 99, 0, 92, 0, t);
  });
  Parts.FreePlacement = true;
  ExpectDrawing(5203, "C：冷水送り管", [&] {
    FillPartRect(-25, -4, 50, 8, kWhiteWidth1, t);
    DrawPartChar(1, -15, -20, 30, 40, 130, 98, 0, 92, 0, t);
  });
}

TEST_F(GroupGTest, LineSignsAndTheirNames) {
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    const int r = divisor > 50 ? 9 : 5;
    ExpectDrawing(5236, "・・：給水管　井水及び雑排水揚水", [&] {
      DrawWireGapH50(t);
      FillPartCircle(-10, 0, r, M, t);
      FillPartCircle(10, 0, r, M, t);
    });
  }
  ExpectDrawing(5238, "-：給湯管　返り", [&] {
    DrawWireGapH36(t);
    DrawPartLineRel(-7, -10, 0, 20, M, t);
    DrawPartLineRel(7, -10, 0, 20, M, t);
  });
  ExpectDrawing(5235, "--：給水管　井水及び雑排水", [&] {
    DrawWireGapH50(t);
    DrawPartLine(-15, 0, -5, 0, M, t);
    DrawPartLine(5, 0, 15, 0, M, t);
  });
  // The "・", "：", "　" and "（）" of the names in bytes.
  const std::pair<int, const char*> names[] = {
      {5234, "\x81\x45\x81\x46\x8B\x8B\x90\x85\x8A\xC7\x81\x40\x8F\xE3\x90\x85\x97\x67\x90\x85"},
      {5233, "-\x81\x46\x8B\x8B\x90\x85\x8A\xC7\x81\x40\x8F\xE3\x90\x85"},
      {5157, "\x94\x72\x90\x85\x8B\xE0\x95\xA8\x81\x69\x96\xDA\x8E\x4D\x81\x6A"},
      {4865, "CD\x81\x45\x90\x81\x94\xB2\x81\x45\x82\x64\x82\x75"},
  };
  for (const auto& [n, bytes] : names) {
    Drawn(n);
    EXPECT_EQ(Parts.PartName, std::string(bytes)) << n;
  }
}

// ---- plan symbols (page 1) -------------------------------------------------------

TEST_F(GroupGTest, PlanSymbolsSplinesAndWhiteFills) {
  // The bowl's spline packed as three-digit fields, x and y apart.
  ExpectDrawing(4809, "便器", [&] {
    DrawPartSpline(234234240, 230250280, 270300306, 310280250, 306999999, 230999999, 0, 0, M, t);
    DrawPartRect(-26, -50, 72, 16, M, t);
    DrawPartLine(-26, -30, 46, -30, M, t);
    DrawPartLine(-50, -10, -34, -10, M, t);
    DrawPartPolyline3(-50, -50, -50, 20, -44, 28, M, t);
    DrawPartPolyline4(-50, -50, -34, -50, -34, 28, -44, 28, M, t);
    DrawPartCircle(-40, 20, 4, M, t);
  });
  // The table's white top painted over the chairs, then the backs; white
  // in every placement.
  for (bool free : {false, true}) {
    Parts.FreePlacement = free;
    ExpectDrawing(4841, "食卓", [&] {
      for (const auto& [x, y] : {std::pair{-40, -40}, {10, -40}, {-40, 10}, {10, 10}})
        DrawPartRoundRect(x, y, 30, 30, 8, 8, M, t);
      FillPartRoundRectEx(-50, -30, 100, 60, 100, 100, kWhite, 4, M, t);
      for (const auto& [x, y] : {std::pair{-40, -50}, {10, -50}, {-40, 46}, {10, 46}}) DrawPartRect(x, y, 30, 4, M, t);
      for (int x : {-36, -32, -18, -14, 36, 32, 18, 14}) DrawPartLine(x, -46, x, -40, M, t);
      for (int x : {-36, -32, -18, -14, 36, 32, 18, 14}) DrawPartLine(x, 40, x, 46, M, t);
    });
  }
  // White bars outlined at the main line's width.
  app::Live.MainLineWidth = 3;
  ExpectDrawing(4819, "ガスレンジ", [&] {
    DrawPartRect(-56, -40, 112, 80, M, t);
    DrawPartLine(-56, -32, 56, -32, M, t);
    DrawPartCircle(-26, 6, 20, M, t);
    DrawPartCircle(26, 6, 20, M, t);
    for (const auto& [x, y] : {std::pair{-50, 4}, {-16, 4}, {2, 4}, {36, 4}}) FillPartRectEx(x, y, 14, 4, kWhite, M, 3, t);
    for (const auto& [x, y] : {std::pair{-28, -18}, {-28, 16}, {24, -18}, {24, 16}})
      FillPartRectEx(x, y, 4, 14, kWhite, M, 3, t);
  });
}

TEST_F(GroupGTest, StairsAndNorthArrows) {
  ExpectDrawing(4859, "階段", [&] {
    for (int i = 0; i <= 3; ++i) DrawPartLine(-40, 10 * i - 10, 40, 10 * i - 10, M, t);
    for (int i = 0; i <= 1; ++i) DrawPartLine(-40, 10 * i + 30, 0, 10 * i + 30, M, t);
    DrawPartLine(0, 20, 20, 20, M, t);
    DrawPartLine(0, -10, 0, 40, M, t);
    DrawPartLine(0, 30, 40, 20, M, t);
    DrawPartPolyline4(-20, 40, -20, -25, 20, -25, 20, 25, M, t);
    DrawPartPolyline3(20, 25, 16, 19, 23, 16, M, t);
  });
  // The winders drawn over the stair of 4859.
  ExpectDrawing(4860, "階段", [&] {
    DrawPart(4859, t);
    for (const auto& [x, y] : {std::pair{-40, -30}, {40, -30}, {-22, -40}, {22, -40}, {0, -40}})
      DrawPartLine(0, -10, x, y, M, t);
  });
  ExpectDrawing(4861, "階段", [&] {
    for (int i = 0; i <= 8; ++i) DrawPartLine(-20, 10 * i - 40, 20, 10 * i - 40, M, t);
    DrawPartLine(0, -40, 0, 40, M, t);
    DrawPartPolyline3(0, -40, -4, -34, 3, -31, M, t);
  });
  // The letter N stays upright and stands above the block.
  ExpectDrawing(4877, "", [&] {
    DrawPartCircle(0, 10, 50, M, t);
    FillPartTriangle(0, -40, -20, 56, 0, 40, M, t);
    DrawPartPolyline3(0, -40, 20, 56, 0, 40, M, t);
    DrawPartChar(0, -10, -70, 15, 30, 0, 'N', 0, 92, 0, t);
  });
  ExpectDrawing(4876, "", [&] {
    DrawPartCircle(0, 10, 50, M, t);
    DrawPartPolyline4(0, -40, -20, 56, 0, 40, 20, 56, M, t);
    DrawPartLine(0, -40, 20, 56, M, t);
    DrawPartLine(0, -40, 0, 40, M, t);
    DrawPartChar(0, -10, -70, 15, 30, 0, 'N', 0, 92, 0, t);
  });
  ExpectDrawing(4847, "ソファ（コーナー）", [&] {
    DrawPartLine(-20, -15, -20, 15, M, t);
    DrawPartLine(-15, 20, 15, 20, M, t);
    DrawPartLine(20, 0, 20, 15, M, t);
    DrawPartLine(-15, -20, 0, -20, M, t);
    DrawPartLine(-20, -35, -20, -25, M, t);
    DrawPartLine(-15, -40, 0, -40, M, t);
    DrawPartLine(25, 20, 35, 20, M, t);
    DrawPartLine(40, 0, 40, 15, M, t);
    DrawPartArc(-20, 10, 10, 10, -20, 15, -15, 20, M, t);
    DrawPartArc(-20, -20, 10, 10, -15, -20, -20, -15, M, t);
    DrawPartArc(-20, -30, 10, 10, -20, -25, -15, -20, M, t);
    DrawPartArc(-20, -40, 10, 10, -15, -40, -20, -35, M, t);
    DrawPartArc(10, 10, 10, 10, 15, 20, 20, 15, M, t);
    DrawPartArc(20, 10, 10, 10, 20, 15, 25, 20, M, t);
    DrawPartArc(30, 10, 10, 10, 35, 20, 40, 15, M, t);
    DrawPartArc(-20, -20, 40, 40, 20, 0, 0, -20, M, t);
    DrawPartArc(-40, -40, 80, 80, 40, 0, 0, -40, M, t);
  });
}

// ---- fittings, drainage and fire protection (page 5) ----------------------------

TEST_F(GroupGTest, FittingsDrainsAndFireSymbols) {
  Parts.FreePlacement = true;
  ExpectDrawing(5126, "ベンド", [&] {
    MaskWireH(t);
    MaskWireV(t);
    DrawPartArc(0, 0, 80, 80, 40, 0, 0, 40, M, t);
    DrawPartLineRel(0, 40, 0, 20, M, t);
    DrawPartLineRel(40, 0, 20, 0, M, t);
    DrawPartLineRel(-15, 30, 30, 0, M, t);
    DrawPartLineRel(30, -15, 0, 30, M, t);
  });
  ExpectDrawing(5124, "90°Ｙ", [&] {
    MaskWireH(t);
    MaskWireV(t);
    DrawPartLine(-60, 0, 60, 0, M, t);
    DrawPartLine(0, -60, 0, -20, M, t);
    DrawPartLine(0, -20, -20, 0, M, t);
    DrawPartLine(-15, -30, 15, -30, M, t);
    DrawPartLine(-30, -15, -30, 15, M, t);
    DrawPartLine(30, -15, 30, 15, M, t);
  });
  ExpectDrawing(5147, "混合栓、他", [&] {
    DrawMaskedCircle(0, 0, 40, M, t);
    FillPartChord(-40, -40, 80, 80, 0, -40, 0, 40, M, t);
    DrawPartLineRel(-28, -28, -14, -14, M, t);
    DrawPartLineRel(-28, 28, -14, 14, M, t);
    DrawPartLineRel(28, -28, 14, -14, M, t);
    DrawPartLineRel(28, 28, 14, 14, M, t);
  });
  ExpectDrawing(5151, "グリーストラップ", [&] {
    DrawMaskedRect(-35, -35, 70, 70, M, t);
    DrawPartChar(0, -28, -25, 20, 50, 0, 71, 0, 92, 0, t);
    DrawPartChar(0, 2, -25, 20, 50, 0, 84, 0, 92, 0, t);
  });
  ExpectDrawing(5157, "排水金物（目皿）", [&] {
    DrawCleanoutBody(t);
    DrawPartLine(-21, 21, 21, -21, M, t);
    DrawPartLine(-28, 8, 8, -28, M, t);
    DrawPartLine(28, -8, -8, 28, M, t);
    DrawPartLine(-21, -21, 21, 21, M, t);
    DrawPartLine(-28, -8, 8, 28, M, t);
    DrawPartLine(28, 8, -8, -28, M, t);
  });
  ExpectDrawing(5170, "送水口、双口", [&] {
    DrawPartArc(-35, -35, 70, 70, 35, 0, -35, 0, M, t);
    DrawPartLineRel(-35, 0, 70, 0, M, t);
    DrawPartLineRel(-25, -25, -12, -12, M, t);
    DrawPartLineRel(-44, -30, 14, -14, M, t);
    DrawPartLineRel(25, -25, 12, -12, M, t);
    DrawPartLineRel(44, -30, -14, -14, M, t);
  });
  // The letter of 5164 in its circle above the box; the box of 5166 reaches
  // 8 units beyond both block edges.
  ExpectDrawing(5164, "屋内２号消火栓", [&] {
    DrawPartRect(-60, -20, 120, 40, M, t);
    DrawPartLine(-60, 20, 60, -20, M, t);
    DrawPartCircle(40, -40, 18, M, t);
    DrawPartChar(0, 28, -58, 18, 34, 0, '2', 0, 92, 0, t);
  });
  ExpectDrawing(5166, "放水口・放水用器具格納箱", [&] {
    DrawPartRect(-68, -28, 136, 56, M, t);
    DrawPartRect(-60, -20, 120, 40, M, t);
    DrawPartLine(-60, 20, 60, -20, M, t);
    DrawPartLine(-60, -20, 60, 20, M, t);
  });
}

TEST_F(GroupGTest, HeatExchangerPiecesJoinDownwards) {
  ExpectDrawing(5185, "熱交換器", [&] {
    DrawPartLineRel(-60, 0, 30, 0, M, t);
    for (int i = 0; i <= 2; ++i) DrawPartPolyline3Rel(-30, 20 * i, 20, 10, -20, 10, M, t);
    DrawPartLineRel(30, 0, 30, 0, M, t);
    for (int i = 0; i <= 2; ++i) DrawPartPolyline3Rel(30, 20 * i, -20, 10, 20, 10, M, t);
    DrawPartPolyline4Rel(-40, 60, 0, -80, 80, 0, 0, 80, M, t);
  });
  ExpectDrawing(5193, "熱交換器", [&] {
    for (int i = 0; i <= 5; ++i) DrawPartPolyline3Rel(-30, 20 * i - 60, 20, 10, -20, 10, M, t);
    for (int i = 0; i <= 5; ++i) DrawPartPolyline3Rel(30, 20 * i - 60, -20, 10, 20, 10, M, t);
    DrawPartLineRel(-40, -60, 0, 120, M, t);
    DrawPartLineRel(40, -60, 0, 120, M, t);
  });
  // 5185 over two 5193: the shell walls run on without a gap from y -20 of
  // the top block to the bottom of the third, and so do the coils' points.
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QImage img = Row({{5185, {0, 0}}, {5193, {0, 1}}, {5193, {0, 2}}}, 1, 3);
  for (int y = -20; y < 300; ++y) {
    EXPECT_TRUE(Ink(img, 0, 0, -40, y)) << y;
    EXPECT_TRUE(Ink(img, 0, 0, 40, y)) << y;
  }
  for (int y = 0; y < 300; y += 20) {
    EXPECT_TRUE(Ink(img, 0, 0, -30, y)) << y;
    EXPECT_TRUE(Ink(img, 0, 0, -10, y + 10)) << y;
  }
  EXPECT_FALSE(Ink(img, 0, 0, 0, 300));  // no bottom
}

// ---- walls and doors (pages 9 and 10) ------------------------------------------------

TEST_F(GroupGTest, WallPiecesAsTheirTellingMembers) {
  ExpectDrawing(5449, "", [&] {
    DrawPartPolyline3Rel(-5, 60, 0, -65, 65, 0, M, t);
    DrawPartPolyline3Rel(5, 60, 0, -55, 55, 0, M, t);
  });
  ExpectDrawing(5457, "", [&] {
    DrawPartPolyline3Rel(-60, -5, 55, 0, 0, -55, M, t);
    DrawPartPolyline3Rel(60, -5, -55, 0, 0, -55, M, t);
    DrawPartLineRel(-60, 5, 120, 0, M, t);
  });
  ExpectDrawing(5464, "", [&] {
    FillPartRect(-60, -20, 120, 40, M, t);
    FillPartRect(-20, -60, 40, 42, M, t);
  });
  ExpectDrawing(5465, "", [&] {
    DrawPartPolyline4Rel(-60, -5, 50, 0, 0, -5, 20, 0, M, t);
    DrawPartPolyline3Rel(10, -10, 0, 5, 50, 0, M, t);
    DrawPartPolyline4Rel(-60, 5, 50, 0, 0, 5, 20, 0, M, t);
    DrawPartPolyline3Rel(10, 10, 0, -5, 50, 0, M, t);
  });
  // The first hatch stroke of T 40 runs 10 units past the left edge.
  ExpectDrawing(5476, "", [&] {
    DrawPartLineRel(-60, -20, 120, 0, M, t);
    DrawPartLineRel(-60, 20, 120, 0, M, t);
    DrawPartLineRel(-30, -20, -40, 40, S, t);
    DrawPartLineRel(-15, -20, -40, 40, S, t);
    DrawPartLineRel(30, -20, -40, 40, S, t);
    DrawPartLineRel(45, -20, -40, 40, S, t);
  });
  ExpectDrawing(5477, "", [&] {
    DrawPartPolyline3Rel(-60, -5, 55, 0, 0, -55, M, t);
    DrawPartPolyline3Rel(60, -5, -55, 0, 0, -55, M, t);
    DrawPartLineRel(-60, 5, 120, 0, M, t);
    DrawPartLineRel(-30, -5, -10, 10, S, t);
    DrawPartLineRel(-20, -5, -10, 10, S, t);
    DrawPartLineRel(30, -5, -10, 10, S, t);
    DrawPartLineRel(40, -5, -10, 10, S, t);
  });
  ExpectDrawing(5481, "", [&] { DrawPartPolyline4Rel(-60, -5, 120, 0, 0, 10, -120, 0, M, t); });
  ExpectDrawing(5512, "", [&] { DrawPartPolyline4Rel(-60, -20, 10, 0, 0, 40, -10, 0, M, t); });
  ExpectDrawing(5521, "", [&] { FillPartRect(-60, -5, 100, 10, M, t); });
  ExpectDrawing(5552, "", [&] { FillPartRect(-60, -20, 10, 40, M, t); });
  ExpectDrawing(5584, "", [&] { DrawPartRect(-60, -20, 120, 40, S, t); });
}

TEST_F(GroupGTest, DoorsWavesAndLinePiecesAsTheirTellingMembers) {
  ExpectDrawing(5553, "", [&] {
    DrawPartArc(-60, -90, 60, 60, -60, -60, -30, -30, M, t);
    DrawPartLineRel(-30, -60, 0, 30, M, t);
  });
  ExpectDrawing(5561, "", [&] {
    DrawPartArc(-60, -30, 60, 60, -30, 30, 0, 0, M, t);
    DrawPartLineRel(-30, 0, 0, 30, M, t);
    DrawPartArc(0, -30, 60, 60, 0, 0, 30, 30, M, t);
    DrawPartLineRel(30, 0, 0, 30, M, t);
  });
  ExpectDrawing(5565, "", [&] {
    DrawPartArc(-60, -30, 60, 60, -30, 30, -30, -30, M, t);
    DrawPartLineRel(-30, -30, 0, 60, M, t);
    DrawPartArc(0, -30, 60, 60, 30, -30, 30, 30, M, t);
    DrawPartLineRel(30, -30, 0, 60, M, t);
  });
  ExpectDrawing(5569, "", [&] {
    DrawPartCircle(0, 0, 30, M, t);
    DrawPartLineRel(-21, -21, 42, 42, M, t);
    DrawPartLineRel(-21, 21, 42, -42, M, t);
  });
  ExpectDrawing(5575, "", [&] {
    for (int i = 0; i <= 4; ++i) {
      DrawPartPolyline4Rel(-60 + 10 * i, -5, 5, 0, 0, 10, 5, 0, M, t);
      DrawPartLineRel(-50 + 10 * i, 5, 0, -10, M, t);
    }
    DrawPartPolyline4Rel(-10, -5, 5, 0, 0, 10, 5, 0, M, t);
  });
  ExpectDrawing(5579, "", [&] {
    for (int i = 0; i <= 3; ++i) {
      DrawPartLineRel(-60 + 30 * i, 0, 15, 0, M, t);
      for (int y : {-1, 0, 1}) DrawPartLineRel(-38 + 30 * i, y, 3, 0, M, t);
    }
  });
  ExpectDrawing(5580, "", [&] {
    DrawPartArc(-120, -60, 120, 120, -60, 60, 0, 0, M, t);
    DrawPartLineRel(-60, 0, 0, 60, M, t);
    DrawPartPolyline3Rel(-60, 0, 10, 0, 0, 58, M, t);
    DrawPartArc(0, -60, 120, 120, 0, 0, 60, 60, M, t);
    DrawPartLineRel(60, 0, 0, 60, M, t);
    DrawPartPolyline3Rel(60, 0, -10, 0, 0, 58, M, t);
  });
  ExpectDrawing(5592, "", [&] {
    DrawPartArc(-60, -180, 240, 240, -60, -60, 60, 60, M, t);
    DrawPartLineRel(60, -60, 0, 120, M, t);
    DrawPartLineRel(-60, -60, 120, 0, S, t);
    DrawPartLineRel(-58, -42, 118, 0, S, t);
  });
  ExpectDrawing(5585, "", [&] {
    DrawPartArc(-60, -90, 60, 60, -60, -60, -30, -30, M, t);
    DrawPartLineRel(-30, -60, 0, 30, M, t);
    DrawPartLineRel(-60, -60, 30, 0, S, t);
    DrawPartLineRel(-60, -55, 30, 0, S, t);
  });
}

// Walls of one thickness join across the seams of a row of cells, a T
// junction continues the wall it stands on, and the dash-dot line keeps its
// period of 30 from one block into the next.
TEST_F(GroupGTest, JoiningPiecesRunOnAcrossBlockSeams) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  for (int T : {10, 20, 30, 40}) {
    const int straight = 5441 + T / 10 - 1, junction = 5457 + T / 10 - 1, solid = 5445 + T / 10 - 1;
    const QImage img = Row({{straight, {0, 0}}, {junction, {1, 0}}, {straight, {2, 0}}, {solid, {0, 1}},
                            {solid, {1, 1}}},
                           3, 2);
    for (int x = -60; x < 300; ++x) {
      EXPECT_TRUE(Ink(img, 0, 0, x, -T / 2) || (x >= 120 - T / 2 && x <= 120 + T / 2)) << T << " " << x;
      EXPECT_TRUE(Ink(img, 0, 0, x, T / 2)) << T << " " << x;
      if (x < 180) {
        EXPECT_TRUE(Ink(img, 0, 1, x, 0)) << T << " " << x;  // the solid wall, without a seam
      }
    }
    EXPECT_TRUE(Ink(img, 1, 0, -T / 2, -59)) << T;  // the branch meets the top edge
  }
  const QImage dashDot = Row({{5579, {0, 0}}, {5579, {1, 0}}, {5579, {2, 0}}}, 3, 1);
  for (int x = -60; x < 180; ++x) EXPECT_EQ(Ink(dashDot, 0, 0, x, 0), Ink(dashDot, 0, 0, x + 30, 0)) << x;
}

// ---- parts that reach beyond their block ----------------------------------------------

// Drawn in one cell of an image with room around it, these parts show ink
// outside their own block where they reach: the north arrows' letter above
// the block, the actuated valves' circle and the gauges' dial in the block
// above, 5166's outer box on both sides, the first hatch stroke of 5476 and
// 5480 to the left.
TEST_F(GroupGTest, ReachingPartsDrawBeyondTheirBlock) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  struct Reach {
    int first, last;
    int x0, y0, x1, y1;  // a box of part units outside the block holding ink
  };
  const Reach reaches[] = {
      {4873, 4878, -10, -70, 5, -61}, {5100, 5104, -5, -90, 5, -87}, {5105, 5111, -5, -75, 5, -72},
      {5166, 5166, -68, -5, -67, 5},  {5166, 5166, 67, -5, 68, 5},   {5476, 5476, -70, 14, -61, 20},
      {5480, 5480, -70, 14, -61, 20},
  };
  for (const Reach& r : reaches)
    for (int n = r.first; n <= r.last; ++n) {
      const QImage img = Row({{n, {0, 0}}}, 1, 1);
      bool ink = false;
      for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) ink = ink || Ink(img, 0, 0, x, y);
      EXPECT_TRUE(ink) << n << " at " << r.x0 << "," << r.y0;
    }
}

// ---- pictures at the parts-box scale ---------------------------------------------

// The pages of group G as the parts box draws them (one block 20 pixels),
// and a large copy (one block 120 pixels), written to the
// pictures folder (parts_pages). A slot with a drawing shows ink in its cell.
TEST_F(GroupGTest, PagesRenderedAtThePartsBoxScale) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QDir out(testenv::PictureDir("parts_pages"));
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = 7;
  for (int page : {1, 2, 3, 4, 5, 6, 9, 10}) {
    const int first = 4800 + (page - 1) * 80 + 1;
    gdi::ImageCanvas box(196, 530);
    DrawPartsBoxPage(box, page);
    EXPECT_TRUE(PageImage(box).save(out.filePath(QString("group_g_page%1.png").arg(page))));
    for (int k = 0; k < 80; ++k) {
      const int n = first + k;
      if (!Library().Has(n)) continue;
      const int ink = SlotInk(box, k, 11);
      EXPECT_GT(ink, 0) << "part " << n << " shows nothing in its cell";
    }

    EXPECT_TRUE(LargePage(first, 60).save(out.filePath(QString("group_g_page%1_large.png").arg(page))));
  }
  TargetCanvases.PartsBox = nullptr;
}

}  // namespace
