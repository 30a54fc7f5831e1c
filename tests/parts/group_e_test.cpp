// Group E of the parts library (3201 to 4000): which numbers each page
// draws, the empty cells that are still parts, names byte for byte, a
// sample of every family checked call by call, every target, the pieces
// that join across block seams or reach out of their block, which parts the
// parts box places freely, and the pages rendered into PNG files.
#include "app/window/windows.h"
#include "parts/parts_box_state.h"
#include "block/ui/parts_box.h"
#include "part_group_fixture.h"
#include "support/test_env.h"
#include "parts/code_drawings_group_e.h"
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
#include <set>
#include <string>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;
constexpr LineSpec kBlack = 100000000, kRed = 100000255, kSilver = 112632256, kGrey = 108421504,
                   kYellow = 100065535;
constexpr int32_t kWhite = 16777215;

class GroupETest : public parttest::PartGroupTest {
 protected:
  GroupETest() : PartGroupTest(parttest::FreshState::All) {}
  // Draws `number` and checks that it sets no name (or `utf8Name`) and
  // issues exactly the calls of `expected`.
  void ExpectDrawing(int number, const std::function<void()>& expected, const char* utf8Name = "") {
    PartGroupTest::ExpectDrawing(number, utf8Name, expected);
  }
  void Poly(std::initializer_list<int32_t> xy, int mode) {
    int32_t p[14] = {};
    std::copy(xy.begin(), xy.end(), p);
    DrawPartPolygon(p, mode, 0, 0, static_cast<int>(xy.size() / 2), t);
  }
  void Char(int32_t x, int32_t y, int32_t w, int32_t h, char c, int font) {
    DrawPartChar(0, x, y, w, h, 0, static_cast<unsigned char>(c), 0, font, kWhite, t);
  }
  // An image of blocks at one pixel per part unit; block (0, 0) has its
  // centre at pixel (margin + 60, margin + 60).
  struct Sheet {
    gdi::ImageCanvas img;
    int margin;
    Sheet(int columns, int rows, int m) : img(columns * 120 + 2 * m, rows * 120 + 2 * m, 0xFFFFFF), margin(m) {}
    bool Ink(int x, int y) const { return img.GetPixel(margin + x, margin + y) != 0xFFFFFFu; }
    bool InkNear(int x, int y, int r) const {
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (Ink(x + dx, y + dy)) return true;
      return false;
    }
  };
  void Place(Sheet& s, int number, int column, int row) {
    TargetCanvases.PartsBox = &s.img;
    sheets::CurrentSurface() = 0;
    sheets::View(0).ZoomDivisor = 10;
    Parts.PartTransform.ResetTurn();
    Parts.PartTransform.Centre = 0;
    Parts.PartTransform.OriginX = s.margin + 120 * column + 60;
    Parts.PartTransform.OriginY = s.margin + 120 * row + 60;
    DrawPart(number, OutputTarget::PartsBox);
    TargetCanvases.PartsBox = &partsBox;
  }
};

// ---- coverage ---------------------------------------------------------------

using parttest::Range;
bool In(const std::vector<Range>& rs, int n) { return parttest::InRanges(rs, n); }

struct PageCoverage {
  int first, drawn;
  std::vector<Range> gaps;  // numbers without a drawing
};

const PageCoverage kPages[] = {
    {3201, 76, {{3269, 3272}}},
    {3281, 68, {{3335, 3336}, {3351, 3360}}},
    {3361, 80, {}},
    {3441, 74, {{3450, 3450}, {3453, 3453}, {3474, 3474}, {3477, 3477}, {3498, 3498}, {3501, 3501}}},
    {3521, 56, {{3527, 3528}, {3530, 3530}, {3533, 3533}, {3535, 3536}, {3543, 3544}, {3551, 3552}, {3554, 3554},
                {3557, 3557}, {3559, 3560}, {3567, 3568}, {3589, 3592}, {3594, 3597}}},
    {3601, 76, {{3632, 3632}, {3640, 3640}, {3648, 3648}, {3656, 3656}}},
    {3681, 80, {}},
    {3761, 79, {{3782, 3782}}},
    {3841, 78, {{3855, 3855}, {3864, 3864}}},
    {3921, 0, {{3921, 4000}}},
};
// Known parts without a name or a call: still drawings.
const std::vector<Range> kEmptyCells = {{3422, 3424}, {3426, 3440}};

TEST_F(GroupETest, EachPageDrawsTheNumbersOfTheCoverageTable) {
  int total = 0;
  for (const PageCoverage& page : kPages) {
    int drawn = 0;
    for (int n = page.first; n < page.first + 80; ++n) {
      const bool gap = In(page.gaps, n);
      Parts.PartName = "x";
      const gdi::CallLog log = Drawn(n);
      EXPECT_EQ(Parts.UnknownPart, gap) << n;
      if (gap || In(kEmptyCells, n)) {
        EXPECT_TRUE(Parts.PartName.empty()) << n;
        EXPECT_TRUE(log.calls.empty()) << n;
      }
      drawn += Parts.UnknownPart ? 0 : 1;
    }
    EXPECT_EQ(drawn, page.drawn) << "page from " << page.first;
    EXPECT_EQ(Library().CountIn(page.first, page.first + 79), page.drawn) << "page from " << page.first;
    total += drawn;
  }
  EXPECT_EQ(total, 667);
}

// ---- names --------------------------------------------------------------------

TEST_F(GroupETest, NamesAreExactCp932AndOnlyTheseNumbersHaveOne) {
  struct Name {
    int number;
    const char* bytes;
  };
  const Name names[] = {
      {3256, "\x83\x7D\x83\x45\x83\x58\x81\x40\x97\x4C\x90\xFC"},  // full-width space
      {3248, "\x83\x7D\x83\x45\x83\x58\x20\x96\xB3\x90\xFC"},      // ordinary space
      {3373, "\x8F\xAC\x81\x45\x92\x86\x8A\x77\x8D\x5A"},
      {3375, "\x90\x58\x97\xD1\x8A\xC7\x97\x9D\x8F\x8A\x81\x45\x89\x63\x97\xD1\x8F\x90"},
      {3407, "\x93\x6E\x91\x44\x81\x69\x83\x74\x83\x46\x83\x8A\x81\x5B\x81\x6A"},
      {3408, "\x93\x6E\x91\x44\x81\x69\x82\xBB\x82\xCC\x91\xBC\x82\xCC\x97\xB7\x8B\x71\x91\x44\x81\x6A"},
      {3598, "\x82\x53\x8A\x70\x8C\x60\x83\x7D\x81\x5B\x83\x4E"},
      {3487, "\x97\xBC\x91\xCE\x90\x94\x83\x4F\x83\x89\x83\x74"},
      {3488, "\x94\xBC\x89\x7E\x83\x4F\x83\x89\x83\x74"},
      {3455, "\x58\x8E\xB2\x95\xD0\x91\xCE\x90\x94\x83\x4F\x83\x89\x83\x74"},
      {3479, "\x58\x8E\xB2\x95\xD0\x91\xCE\x90\x94\x83\x4F\x83\x89\x83\x74"},
      {3425, "\x8C\xF0\x92\xCA\x90\x4D\x8D\x86\x8B\x40"},
      {3593, "\x83\x81\x83\x82"},
      {3264, "\x83\x4C\x81\x5B\x83\x7B\x81\x5B\x83\x68"},
      {3247, "\x55\x53\x42\x83\x81\x83\x82\x83\x8A"},
      {3234, "CD DVD"},
  };
  for (const Name& n : names) {
    Drawn(n.number);
    EXPECT_EQ(Parts.PartName, std::string(n.bytes)) << n.number;
  }
  // Three telephones share one name; every other drawing of the group that
  // is not listed here leaves the name empty.
  const std::vector<Range> named = {{3234, 3234}, {3239, 3240}, {3243, 3248}, {3256, 3256}, {3264, 3264},
                                    {3361, 3421}, {3425, 3425}, {3447, 3448}, {3455, 3456}, {3463, 3464},
                                    {3471, 3472}, {3479, 3480}, {3487, 3488}, {3593, 3593}, {3598, 3600}};
  Drawn(3243);
  const std::string phone = Parts.PartName;
  for (int n : {3244, 3245}) {
    Drawn(n);
    EXPECT_EQ(Parts.PartName, phone) << n;
  }
  for (int n = 3201; n <= 3920; ++n) {
    Drawn(n);
    if (Parts.UnknownPart) continue;
    EXPECT_EQ(!Parts.PartName.empty(), In(named, n)) << n;
  }
}

// ---- flowchart and office (page 1) -------------------------------------------------

TEST_F(GroupETest, FlowchartShapes) {
  ExpectDrawing(3205, [&] {
    DrawPartArc(-60, -60, 120, 120, -45, -40, -45, 42, M, t);
    DrawPartArc(43, -60, 120, 120, 60, -40, 60, 40, M, t);
    DrawPartLineRel(-45, -40, 105, 0, M, t);
    DrawPartLineRel(-45, 40, 105, 0, M, t);
  });
  // 3211 is the storage shape and two more lines.
  ExpectDrawing(3211, [&] {
    DrawPartArc(-60, -60, 120, 120, -45, -40, -45, 42, M, t);
    DrawPartArc(43, -60, 120, 120, 60, -40, 60, 40, M, t);
    DrawPartLineRel(-45, -40, 105, 0, M, t);
    DrawPartLineRel(-45, 40, 105, 0, M, t);
    DrawPartLineRel(-50, -32, 103, 0, M, t);
    DrawPartLineRel(-40, -40, 0, 80, M, t);
  });
  ExpectDrawing(3219, [&] {
    DrawPartArc(-114, -129, 168, 168, -60, 33, 17, 23, M, t);
    DrawPartPolyline4Rel(17, 23, 5, -4, 5, -3, 8, -2, M, t);
    DrawPartLineRel(34, 14, 26, 0, M, t);
    DrawPartLineRel(60, -25, 0, 40, M, t);
    DrawPartArc(-114, -169, 168, 168, -60, -7, 17, -17, M, t);
    DrawPartPolyline4Rel(17, -17, 5, -4, 5, -3, 8, -2, M, t);
    DrawPartLineRel(34, -26, 26, 0, M, t);
    DrawPartLineRel(-60, -7, 0, 40, M, t);
  });
  ExpectDrawing(3231, [&] {
    DrawPartPolyline4Rel(-25, 30, 0, -35, 25, -15, 60, 0, M, t);
    DrawPartPolyline3Rel(-25, 30, 85, 0, 0, -50, M, t);
    DrawPartPolyline4Rel(-25, 15, -15, 0, 0, -35, 25, -15, M, t);
    DrawPartPolyline3Rel(-15, -35, 60, 0, 0, 15, M, t);
    DrawPartPolyline4Rel(-40, 0, -15, 0, 0, -35, 25, -15, M, t);
    DrawPartPolyline3Rel(-30, -50, 60, 0, 0, 15, M, t);
  });
  // The flowchart outlines are the same in free placement.
  for (int n = 3201; n <= 3232; ++n) {
    Parts.FreePlacement = false;
    const std::string block = Drawn(n).Text();
    Parts.FreePlacement = true;
    EXPECT_EQ(Drawn(n).Text(), block) << n;
  }
}

TEST_F(GroupETest, OfficePictograms) {
  // White letters stay upright (rotate 0) in font 92.
  ExpectDrawing(
      3247,
      [&] {
        FillPartRect(-30, -20, 80, 40, M, t);
        DrawPartPolyline4Rel(-30, -15, -20, 0, 0, 30, 20, 0, M, t);
        FillPartRect(-46, -8, 12, 4, M, t);
        FillPartRect(-46, 5, 12, 4, M, t);
        FillPartRect(38, -10, 5, 20, kWhiteWidth1, t);
        Char(-12, -8, 8, 16, 'U', 92);
        Char(-1, -8, 8, 16, 'S', 92);
        Char(10, -8, 8, 16, 'B', 92);
      },
      "USBメモリ");
  // The keyboard: white fills cut the Enter key out of the grid, the frame
  // reaches 5 units into both neighbours.
  ExpectDrawing(
      3264,
      [&] {
        for (int i = 0; i <= 4; ++i) DrawPartLineRel(-60, -20 + 10 * i, 120, 0, M, t);
        for (int i = 0; i <= 12; ++i) DrawPartLineRel(-60 + 10 * i, -20, 0, 40, M, t);
        FillPartRect(45, -1, 14, 2, kWhiteWidth1, t);
        FillPartRect(49, -10, 2, 20, kWhiteWidth1, t);
        DrawPartLineRel(45, -10, 0, 10, M, t);
        DrawPartRect(-65, -25, 130, 50, M, t);
        DrawPartLineRel(-60, -10, 120, 0, M, t);
        DrawPartLineRel(-60, 10, 120, 0, M, t);
      },
      "キーボード");
  // The wired mouse's cable is the spline of the packed arguments.
  ExpectDrawing(
      3256,
      [&] {
        DrawPartArc3P(-26, -10, 0, -25, 26, -10, M, t);
        DrawPartArc3P(26, 35, 0, 54, -26, 35, M, t);
        DrawPartLineRel(-26, -10, 0, 45, M, t);
        DrawPartLineRel(26, -10, 0, 45, M, t);
        DrawPartRect(-4, -4, 8, 14, M, t);
        DrawPartLineRel(-26, 0, 22, 0, M, t);
        DrawPartLineRel(4, 0, 22, 0, M, t);
        DrawPartLineRel(0, -25, 0, 21, M, t);
        DrawPartSpline(260262274, 235226220, 246260999, 210204999, 999999999, 999999999, 0, 0, M, t);
      },
      "マウス　有線");
  ExpectDrawing(3234, [&] {
    FillPartCircle(0, 0, 50, kSilver, t);
    FillPartPie(-50, -50, 100, 100, -13, 48, 13, 48, 100065280, t);
    FillPartPie(-50, -50, 100, 100, 13, -48, -13, -48, 100065280, t);
    FillPartPie(-50, -50, 100, 100, 13, 48, 20, 45, kYellow, t);
    FillPartPie(-50, -50, 100, 100, -13, -48, -20, -45, kYellow, t);
    DrawPartCircle(0, 0, 50, M, t);
    FillPartCircle(0, 0, 15, kWhiteWidth1, t);
    DrawPartCircle(0, 0, 15, M, t);
    DrawPartCircle(0, 0, 7, M, t);
  }, "CD DVD");
  // The junction dot is 12 on a zoomed-out sheet, 8 zoomed in.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    ExpectDrawing(3254, [&] {
      FillPartCircle(0, 0, divisor > 50 ? 12 : 8, M, t);
      DrawPartLineRel(-60, 0, 120, 0, M, t);
      DrawPartLineRel(0, -60, 0, 60, M, t);
    });
  }
  // A tee of a sub-line run and a main-line branch; the grey pieces are the
  // silver shape under the double-line outline.
  ExpectDrawing(3253, [&] {
    DrawPartLineRel(-60, 0, 120, 0, S, t);
    DrawPartLineRel(0, -60, 0, 60, M, t);
  });
  ExpectDrawing(3277, [&] {
    FillPartRect(-60, -20, 120, 40, kSilver, t);
    FillPartRect(-20, -60, 40, 40, kSilver, t);
    DrawPartLineRel(-60, 20, 120, 0, M, t);
    DrawPartPolyline3Rel(-60, -20, 40, 0, 0, -40, M, t);
    DrawPartPolyline3Rel(20, -60, 0, 40, 40, 0, M, t);
  });
}

// ---- maps (pages 2 and 3) -----------------------------------------------------

TEST_F(GroupETest, MapPieces) {
  ExpectDrawing(3315, [&] {
    DrawPartPolyline3Rel(-60, -20, 40, 0, 0, -40, M, t);
    DrawPartPolyline3Rel(-60, 20, 40, 0, 0, 40, M, t);
    DrawPartPolyline3Rel(60, -20, -40, 0, 0, -40, M, t);
    DrawPartPolyline3Rel(60, 20, -40, 0, 0, 40, M, t);
  });
  ExpectDrawing(3312, [&] {  // w 30 with two narrow branches
    DrawPartLineRel(-30, -60, 0, 120, M, t);
    DrawPartPolyline3Rel(60, -40, -30, 0, 0, -20, M, t);
    DrawPartPolyline3Rel(60, 40, -30, 0, 0, 20, M, t);
    DrawPartPolyline4Rel(60, -20, -30, 0, 0, 40, 30, 0, M, t);
  });
  ExpectDrawing(3337, [&] {  // the flow dashes of the narrow river follow the sub line
    DrawPartLineRel(-60, -10, 120, 0, M, t);
    DrawPartLineRel(-60, 10, 120, 0, M, t);
    DrawPartLineRel(-50, -5, 20, 0, S, t);
    DrawPartLineRel(-10, 0, 20, 0, S, t);
    DrawPartLineRel(30, 5, 20, 0, S, t);
  });
  ExpectDrawing(3341, [&] {
    FillPartRect(-15, -35, 30, 70, kWhiteWidth1, t);
    DrawPartPolyline4Rel(-25, -40, 10, 10, 0, 60, -10, 10, M, t);
    DrawPartPolyline4Rel(25, -40, -10, 10, 0, 60, 10, 10, M, t);
  });
  ExpectDrawing(3331, [&] {
    DrawPartLineRel(-60, 0, 120, 0, M, t);
    for (int i = 0; i <= 5; ++i) DrawPartLineRel(-50 + 20 * i, -8, 0, 16, M, t);
  });
  // The north arrows mask the vertical wire in free placement only.
  for (bool free : {true, false}) {
    Parts.FreePlacement = free;
    ExpectDrawing(3349, [&] {
      MaskWireV(t);
      DrawPartCircle(0, 10, 50, M, t);
      FillPartTriangle(0, -40, -20, 56, 0, 40, M, t);
      DrawPartPolyline3Rel(0, -40, 20, 96, -20, -16, M, t);
      DrawLetterN(t);
    });
  }
}

TEST_F(GroupETest, MapSymbolsAndTheTrafficSignal) {
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    const int r = divisor > 50 ? 8 : 4;
    ExpectDrawing(3363, [&] {
      DrawPartCircle(0, 12, 18, M, t);
      DrawPartLineRel(0, -6, 0, -24, M, t);
      FillPartCircle(-14, -18, r, M, t);
      FillPartCircle(14, -18, r, M, t);
    }, "官公署");
  }
  ExpectDrawing(3376, [&] {
    DrawPartCircle(0, 0, 18, M, t);
    DrawPartPolyline3Rel(-18, 0, -12, 0, 0, 30, M, t);
    DrawPartPolyline3Rel(18, 0, 12, 0, 0, -30, M, t);
    DrawPartLineRel(0, -18, 0, -12, M, t);
    DrawPartLineRel(0, 18, 0, 12, M, t);
    DrawPartLineRel(-13, -13, -9, -9, M, t);
    DrawPartLineRel(-13, 13, -9, 9, M, t);
    DrawPartLineRel(13, -13, 9, -9, M, t);
    DrawPartLineRel(13, 13, 9, 9, M, t);
  }, "発電所");
  ExpectDrawing(3408, [&] {
    DrawPartPolyline4Rel(-12, -10, 0, 40, 24, 0, 0, -41, M, t);
    DrawPartArc3P(-12, -10, -8, -20, 0, -30, M, t);
    DrawPartArc3P(0, -30, 8, -20, 12, -10, M, t);
  }, "渡船（その他の旅客船）");
  ExpectDrawing(3425, [&] {
    FillPartRect(-28, -10, 56, 20, 115724527, t);
    DrawPartRect(-29, -11, 58, 22, 0, t);
    FillPartCircle(-18, 0, 8, 102741801, t);
    FillPartCircle(0, 0, 8, kYellow, t);
    FillPartCircle(18, 0, 8, kRed, t);
    DrawPartCircle(-18, 0, 8, 0, t);
    DrawPartCircle(0, 0, 8, 0, t);
    DrawPartCircle(18, 0, 8, 0, t);
  }, "交通信号機");
}

// ---- frames, papers and box marks (pages 4 and 5) ----------------------------------

TEST_F(GroupETest, FramePiecesPapersAndBoxMarks) {
  ExpectDrawing(3459, [&] {  // lines first
    DrawPartPolyline3Rel(-60, 0, 60, 0, 0, -60, M, t);
    FillPartRect(-60, 0, 90, 30, M, t);
    FillPartRect(0, -60, 30, 60, M, t);
  });
  ExpectDrawing(3510, [&] {  // shadow first
    FillPartRect(-60, 0, 90, 30, kSilver, t);
    FillPartRect(0, -60, 30, 60, kSilver, t);
    DrawPartDashLine(-60, 0, 60, 0, 1, M, t);
    DrawPartDashLine(0, 0, 0, -60, 1, M, t);
  });
  ExpectDrawing(3500, [&] {  // the entry arrow stays solid
    DrawPartDashLine(0, -60, 0, 120, 1, M, t);
    DrawPartPolyline4Rel(0, 0, -25, -14, 0, 28, 25, -14, M, t);
    DrawPartDashLine(-60, 0, 35, 0, 1, M, t);
  });
  ExpectDrawing(3451, [&] {  // frame line, shadow, exit line
    DrawPartLineRel(0, -60, 0, 120, M, t);
    FillPartRect(0, -60, 30, 120, M, t);
    DrawPartLineRel(0, 0, 60, 0, M, t);
  });
  ExpectDrawing(3516, [&] {
    FillPartRect(30, 0, 30, 30, kGrey, t);
    DrawPartDashLine(0, -60, 0, 60, 1, M, t);
    DrawPartDashLine(0, 0, 60, 0, 1, M, t);
  });
  ExpectDrawing(3512, [&] {
    FillPartRect(-50, -40, 90, 80, kGrey, t);
    DrawPartRect(-50, -40, 90, 80, M, t);
    DrawPartPolyline4Rel(-50, -40, 10, -10, 90, 0, -10, 10, M, t);
    DrawPartPolyline3Rel(50, -50, 0, 80, -10, 10, M, t);
  });
  const int o[] = {12, 19, 24, 28, 31, 34, 36, 38};
  ExpectDrawing(3487, [&] {
    for (int d = 0; d < 3; ++d)
      for (int k : o) DrawPartLineRel(-60 + 40 * d + k, -60, 0, 120, S, t);
    for (int i = 0; i < 4; ++i) DrawPartLineRel(40 * i - 60, -60, 0, 120, M, t);
    for (int d = 0; d < 3; ++d)
      for (int k : o) DrawPartLineRel(-60, 60 - 40 * d - k, 120, 0, S, t);
    for (int i = 0; i < 4; ++i) DrawPartLineRel(-60, 40 * i - 60, 120, 0, M, t);
  }, "両対数グラフ");
  const int hx[] = {60, 59, 56, 52, 46, 39, 30, 21, 10, 0, -10, -21, -30, -39, -46, -52, -56, -59, -60};
  const int hy[] = {0, -10, -21, -30, -39, -46, -52, -56, -59, -60, -59, -56, -52, -46, -39, -30, -21, -10, 0};
  ExpectDrawing(3488, [&] {
    for (int i = 0; i <= 4; ++i) {
      const int r = 60 - 12 * i;
      DrawPartArc3P(-r, 0, 0, -r, r, 0, S, t);
    }
    for (int j = 0; j <= 18; ++j) DrawPartLineRel(0, 0, hx[j], hy[j], S, t);
  }, "半円グラフ");
  ExpectDrawing(3471, [&] { DrawSemilogPaperX(5, t); }, "X軸片対数グラフ");
  ExpectDrawing(3480, [&] { DrawSemilogPaperY(10, t); }, "Y軸片対数グラフ");
}

// A kit laid out over 3 x 3 blocks closes its frame along the block centres,
// and its shadow runs 30 outside the right and lower sides.
TEST_F(GroupETest, AFrameKitClosesOverThreeByThreeCells) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  struct Kit {
    int first;  // the top-left corner; the rows follow 8 apart
    bool dashed;
  };
  for (const Kit& kit : {Kit{3441, false}, Kit{3489, false}, Kit{3521, true}}) {
    Sheet s(3, 3, 20);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        if (row != 1 || col != 1) Place(s, kit.first + 8 * row + col, col, row);
    // The frame runs from block centre (60, 60) to (300, 300).
    int gaps = 0, along = 0;
    for (int v = 60; v <= 300; ++v)
      for (const auto& [x, y] : {std::pair{v, 60}, std::pair{v, 300}, std::pair{60, v}, std::pair{300, v}}) {
        ++along;
        gaps += s.Ink(x, y) ? 0 : 1;
      }
    if (kit.dashed) {
      EXPECT_GT(gaps, along / 5) << kit.first;  // dashes of 14, gaps of 10
      EXPECT_LT(gaps, along / 2) << kit.first;
    } else {
      EXPECT_EQ(gaps, 0) << kit.first;
    }
    EXPECT_TRUE(s.Ink(315, 200)) << kit.first;   // right shadow
    EXPECT_TRUE(s.Ink(200, 315)) << kit.first;   // lower shadow
    EXPECT_TRUE(s.Ink(325, 325)) << kit.first;   // its outer corner
    EXPECT_FALSE(s.Ink(315, 75)) << kit.first;   // starts 30 below the top-right corner
    EXPECT_FALSE(s.Ink(75, 315)) << kit.first;   // and 30 right of the bottom-left one
    EXPECT_FALSE(s.Ink(340, 340)) << kit.first;  // nothing beyond it
    EXPECT_FALSE(s.Ink(180, 180)) << kit.first;  // the centre stays empty
    EXPECT_TRUE(s.InkNear(35, 175, 1)) << kit.first;  // the entry arrow of the left edge
    EXPECT_TRUE(s.InkNear(5, 180, 1)) << kit.first;   // and the entry line
  }
}

TEST_F(GroupETest, BalloonsBracesAndPolygonMarks) {
  ExpectDrawing(3555, [&] {
    FillPartRect(0, -60, 30, 120, M, t);
    DrawPartDashLine(0, -60, 0, 120, 1, S, t);
    DrawPartDashLine(0, 0, 60, 0, 1, S, t);
  });
  ExpectDrawing(3523, [&] {
    DrawPartDashLine(-60, 0, 60, 0, 1, M, t);
    DrawPartDashLine(0, 0, 0, 60, 1, M, t);
    FillPartRect(0, 30, 30, 30, M, t);
  });
  ExpectDrawing(3579, [&] {
    FillPartPie(-95, -10, 69, 69, -50, 58, -30, 40, kSilver, t);
    FillPartPie(-80, 20, 40, 40, -50, 58, -40, 40, kWhiteWidth1, t);
    FillPartRect(-60, -40, 120, 80, kSilver, t);
    DrawPartArc(-95, -10, 69, 69, -50, 58, -30, 40, M, t);
    DrawPartArc(-80, 20, 40, 40, -50, 58, -40, 40, M, t);
    DrawPartPolyline4Rel(-40, 40, -20, 0, 0, -80, 120, 0, M, t);
    DrawPartPolyline3Rel(-30, 40, 90, 0, 0, -80, M, t);
  });
  ExpectDrawing(3581, [&] {
    FillPartRoundRect(-60, -40, 120, 80, 10, 10, kSilver, t);
    DrawPartRoundRect(-60, -40, 120, 80, 10, 10, M, t);
    FillPartTriangle(-30, 25, -50, 55, -10, 25, kSilver, t);
    DrawPartPolyline3Rel(-40, 40, -10, 15, 20, -15, M, t);
  });
  ExpectDrawing(3575, [&] {
    DrawPartRoundRect(-60, -40, 120, 80, 10, 10, M, t);
    FillPartRect(-40, 35, 10, 10, kWhiteWidth1, t);
    DrawPartArc(-95, -10, 69, 69, -50, 58, -30, 40, M, t);
    DrawPartArc(-80, 20, 40, 40, -50, 58, -40, 40, M, t);
  });
  ExpectDrawing(3585, [&] {
    DrawPartArc(-10, -60, 20, 20, 0, -60, -10, -50, M, t);
    DrawPartArc(-10, 40, 20, 20, -10, 50, 0, 60, M, t);
    DrawPartPolyline4Rel(-10, -50, 0, 46, -6, 4, 6, 4, M, t);
    DrawPartLineRel(-10, 4, 0, 46, M, t);
  });
  ExpectDrawing(3598, [&] {
    DrawPartLine(0, -60, 0, 60, M, t);
    DrawPartLine(-60, 0, 60, 0, M, t);
    DrawPartLine(0, -60, 60, 0, M, t);
    DrawPartLine(60, 0, 0, 60, M, t);
    DrawPartLine(0, 60, -60, 0, M, t);
    DrawPartLine(-60, 0, 0, -60, M, t);
  }, "４角形マーク");
  ExpectDrawing(3600, [&] {
    DrawPartPolyline4(0, -60, 42, -42, 60, 0, 42, 42, M, t);
    DrawPartPolyline4(42, 42, 0, 60, -42, 42, -60, 0, M, t);
    DrawPartPolyline3(-60, 0, -42, -42, 0, -60, M, t);
    DrawPartPolyline4(0, -60, 60, 0, 0, 60, -60, 0, M, t);
    DrawPartLine(-60, 0, 0, -60, M, t);
    DrawPartPolyline4(0, -60, 42, 42, -42, 42, 0, -60, M, t);
    DrawPartPolyline4(42, -42, 42, 42, -42, -42, 42, -42, M, t);
    DrawPartPolyline3(42, -42, -42, 42, -42, -42, M, t);
    DrawPartPolyline3(42, -42, 0, 60, -42, -42, M, t);
    DrawPartLine(42, -42, -60, 0, M, t);
    DrawPartLine(-60, 0, 42, 42, M, t);
    DrawPartLine(-60, 0, 60, 0, M, t);
    DrawPartLine(0, -60, 0, 60, M, t);
    DrawPartLine(-42, -42, 60, 0, M, t);
    DrawPartLine(60, 0, -42, 42, M, t);
  }, "８角形マーク");
}

// ---- tables, bands and arrows (pages 6 and 7) --------------------------------------

TEST_F(GroupETest, TableBandAndArrowPieces) {
  ExpectDrawing(3620, [&] {
    DrawPartLineRel(-60, -60, 60, 0, M, t);
    DrawPartLineRel(-60, 60, 60, 0, M, t);
    DrawPartLineRel(0, -60, 0, 120, M, t);
    DrawPartLineRel(-60, -20, 60, 0, M, t);
    DrawPartLineRel(-60, 20, 60, 0, M, t);
  });
  ExpectDrawing(3613, [&] {
    DrawPartLineRel(-60, -60, 120, 0, S, t);
    DrawPartLineRel(-60, 60, 120, 0, S, t);
    DrawPartLineRel(-60, 0, 120, 0, S, t);
    DrawPartLineRel(-60, -60, 0, 120, S, t);
  });
  ExpectDrawing(3633, [&] {
    FillPartRect(-17, -15, 77, 30, M, t);
    FillPartChord(-50, -20, 40, 40, -17, 15, -17, -15, kWhiteWidth1, t);
    DrawPartCircle(-30, 0, 20, M, t);
  });
  ExpectDrawing(3644, [&] {  // sub-line through node
    FillPartRect(-60, -15, 120, 30, S, t);
    FillPartCircle(0, 0, 20, kWhiteWidth1, t);
    DrawPartCircle(0, 0, 20, S, t);
  });
  ExpectDrawing(3631, [&] {
    DrawPartArc(-15, -15, 110, 110, 40, -15, -15, 40, M, t);
    DrawPartArc(15, 15, 50, 50, 40, 15, 15, 40, M, t);
    DrawPartLineRel(-15, 40, 0, 20, M, t);
    DrawPartLineRel(40, -15, 20, 0, M, t);
    DrawPartLineRel(15, 40, 0, 20, M, t);
    DrawPartLineRel(40, 15, 20, 0, M, t);
  });
  ExpectDrawing(3655, [&] {
    FillPartPie(-14, -14, 108, 108, 40, -15, -15, 40, kSilver, t);
    FillPartPie(15, 15, 52, 52, 50, 14, 14, 50, kWhiteWidth1, t);
    FillPartRect(-15, 40, 30, 20, kSilver, t);
    FillPartRect(40, -15, 20, 30, kSilver, t);
  });
  ExpectDrawing(3670, [&] {
    Poly({-10, -10, -10, 10, 10, 10, 10, 20, 30, 0, 10, -20, 10, -10}, 1);
    FillPartRect(-40, -10, 10, 20, 0, t);
    FillPartRect(-25, -10, 10, 20, 0, t);
  });
  ExpectDrawing(3675, [&] {
    Poly({-20, 0, -30, -10, -60, -10, -50, 0, -60, 10, -30, 10, -20, 0}, 0);
    DrawPartPolyline3Rel(40, -10, 20, 10, -20, 10, M, t);
    DrawPartPolyline3Rel(40, -10, 5, 10, -5, 10, M, t);
    DrawPartLineRel(-50, 0, 95, 0, M, t);
    DrawPartPolyline3Rel(-50, -10, 10, 10, -10, 10, M, t);
    DrawPartPolyline3Rel(-40, -10, 10, 10, -10, 10, M, t);
  });
  ExpectDrawing(3678, [&] {
    DrawPartArc(34, -24, 12, 12, 40, -12, 40, -24, M, t);
    DrawPartArc(4, -12, 12, 12, 10, 0, 10, -12, M, t);
    DrawPartArc(0, 0, 12, 12, 6, 12, 6, 0, M, t);
    DrawPartArc(-4, 12, 12, 12, 2, 24, 2, 12, M, t);
    DrawPartPolyline4Rel(40, -24, -70, 0, 0, 48, 32, 0, M, t);
    DrawPartLineRel(10, -12, 30, 0, M, t);
    DrawPartLineRel(6, 0, 4, 0, M, t);
    DrawPartLineRel(2, 12, 4, 0, M, t);
    DrawPartRect(-45, -24, 10, 48, M, t);
  });
}

TEST_F(GroupETest, RuledTablePiecesFollowTheRowAndColumnRule) {
  ExpectDrawing(3700, [&] {  // 3 rows x 4 columns
    for (int y : {-60, -20, 20, 60}) DrawPartLineRel(-60, y, 120, 0, M, t);
    for (int x : {-60, -30, 0, 30, 60}) DrawPartLineRel(x, -60, 0, 120, M, t);
  });
  ExpectDrawing(3735, [&] {  // 7 x 7: right edge at 59, lines 119 across, 120 down
    for (int k = 0; k <= 7; ++k) DrawPartLineRel(-60, -60 + 17 * k, 119, 0, M, t);
    for (int k = 0; k <= 7; ++k) DrawPartLineRel(-60 + 17 * k, -60, 0, 120, M, t);
  });
  ExpectDrawing(3751, [&] {  // 9 x 7: bottom at 57, lines 120 across, 117 down
    for (int k = 0; k <= 9; ++k) DrawPartLineRel(-60, -60 + 13 * k, 120, 0, M, t);
    for (int k = 0; k <= 7; ++k) DrawPartLineRel(-60 + 17 * k, -60, 0, 117, M, t);
  });
  ExpectDrawing(3681, [&] {
    DrawPartLineRel(-60, -60, 120, 0, M, t);
    DrawPartLineRel(-60, 60, 120, 0, M, t);
    DrawPartLineRel(-60, -60, 0, 120, M, t);
    DrawPartLineRel(60, -60, 0, 120, M, t);
  });
  // Every number of the page is the piece of its page row and column.
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 8; ++c)
      ExpectDrawing(3681 + (r - 1) * 8 + (c - 1), [&] { DrawRuledTablePiece(r, c, t); });
}

// ---- marks, band arrows, check boxes, tiles and signs (pages 8 and 9) --------------

TEST_F(GroupETest, MarksWithWhiteCharacters) {
  ExpectDrawing(3761, [&] {
    FillPartCircle(0, 0, 30, M, t);
    Char(-20, -20, 40, 40, '0', 96);
  });
  ExpectDrawing(3775, [&] {
    FillPartCircle(0, 0, 30, M, t);
    Char(-25, -20, 25, 40, '1', 96);
    Char(-5, -20, 30, 40, '4', 96);
  });
  ExpectDrawing(3781, [&] {
    FillPartCircle(0, 0, 30, M, t);
    Char(-25, -20, 25, 40, '2', 96);
    Char(0, -20, 25, 40, '0', 96);
  });
  ExpectDrawing(3808, [&] {
    FillPartCircle(0, 0, 30, M, t);
    Char(-20, -20, 40, 40, 'Z', 96);
  });
  ExpectDrawing(3827, [&] {
    FillPartTriangle(-40, -30, 0, 40, 40, -30, M, t);
    Char(-20, -20, 40, 40, '2', 96);
  });
  ExpectDrawing(3840, [&] {
    FillPartTriangle(-50, 0, 20, -40, 20, 40, M, t);
    Char(-20, -20, 40, 40, '7', 96);
  });
}

TEST_F(GroupETest, BandArrowsCheckBoxesTilesAndSigns) {
  ExpectDrawing(3854, [&] {
    FillPartPie(-100, -20, 120, 120, 20, 40, -40, -20, M, t);
    FillPartPie(-60, 20, 40, 40, -20, 40, -40, 20, kWhiteWidth1, t);
    FillPartQuad(-60, -20, -40, -20, -40, 20, -60, 20, M, t);
    FillPartQuad(-20, 40, 20, 40, 20, 60, -20, 60, M, t);
  });
  // A hatched piece is its outline twin, then the strokes.
  ExpectDrawing(3857, [&] {
    DrawPartPolyline3Rel(-60, 0, 40, -40, 0, 20, M, t);
    DrawPartPolyline3Rel(-60, 0, 40, 40, 0, -20, M, t);
    DrawPartLineRel(-20, -20, 80, 0, M, t);
    DrawPartLineRel(-20, 20, 80, 0, M, t);
    DrawPartLineRel(-20, -20, -30, 30, M, t);
    DrawPartLineRel(0, -20, -40, 40, M, t);
    DrawPartLineRel(20, -20, -50, 50, M, t);
    DrawPartLineRel(40, -20, -40, 40, M, t);
    DrawPartLineRel(60, -20, -40, 40, M, t);
    DrawPartLineRel(60, 0, -20, 20, M, t);
  });
  for (int n = 3857; n <= 3863; ++n) {
    const std::string twin = Drawn(n - 16).Text();
    EXPECT_EQ(Drawn(n).Text().substr(0, twin.size()), twin) << n;
  }
  ExpectDrawing(3853, [&] { Poly({-60, -20, 20, -20, 20, 60, -20, 60, -20, 20, -60, 20}, 1); });
  ExpectDrawing(3879, [&] {
    Poly({-20, -5, 0, 15, 62, -75, 70, -70, 0, 35, -30, 5, -20, -5}, 0);
    DrawPartPolyline4Rel(45, -50, -95, 0, 0, 100, 100, 0, kBlack, t);
    DrawPartLineRel(50, 50, 0, -90, kBlack, t);
  });
  ExpectDrawing(3880, [&] {  // frame first, then the tick
    DrawPartRect(-50, -50, 100, 100, kBlack, t);
    FillPartQuad(-35, 0, -5, 10, 70, -70, 0, 30, kBlack, t);
  });
  ExpectDrawing(3876, [&] {
    FillPartQuad(-60, -20, -40, -20, -40, 20, -60, 20, 0, t);
    FillPartQuad(-20, -20, 20, -20, 20, 20, -20, 20, 0, t);
    FillPartQuad(40, -20, 60, -20, 60, 20, 40, 20, 0, t);
    FillPartQuad(-20, 40, 20, 40, 20, 60, -20, 60, 0, t);
    FillPartQuad(-20, -60, 20, -60, 20, -40, -20, -40, 0, t);
  });
  ExpectDrawing(3897, [&] {
    Poly({0, -40, -36, -20, -36, 20, 0, 40, 36, 20, 36, -20, 0, -40}, 1);
    Char(-20, -20, 40, 40, '0', 96);
  });
  ExpectDrawing(3892, [&] {
    FillPartQuad(0, -40, -40, 0, 0, 40, 40, 0, M, t);
    Char(-20, -20, 40, 40, '3', 96);
  });
  ExpectDrawing(3912, [&] {  // frame before the tick
    DrawPartRect(-50, -50, 100, 100, kBlack, t);
    FillPartQuad(-35, 0, -5, 10, 30, -30, 0, 30, kBlack, t);
  });
  ExpectDrawing(3903, [&] {  // tick before the frame
    Poly({-20, -5, 0, 15, 30, -30, 40, -20, 0, 35, -30, 5, -20, -5}, 0);
    DrawPartCircle(0, 0, 50, kBlack, t);
  });
  ExpectDrawing(3914, [&] {
    FillPartCircle(0, 0, 50, kRed, t);
    FillPartQuad(-15, -30, 30, 15, 15, 30, -30, -15, kWhiteWidth1, t);
    FillPartQuad(15, -30, 30, -15, -15, 30, -30, 15, kWhiteWidth1, t);
  });
  ExpectDrawing(3919, [&] {
    FillPartRect(-50, -50, 100, 100, kBlack, t);
    FillPartQuad(-35, 0, -5, 10, 30, -30, 0, 30, kWhiteWidth1, t);
  });
}

// ---- joins, reach, targets, placement ----------------------------------------------

// Pieces laid side by side continue each other's edges across the seam.
TEST_F(GroupETest, JoiningPiecesMeetAtTheBlockSeams) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  struct Join {
    int first, second;
    bool below;                // second below first (else right of it)
    std::vector<int> across;   // the edge offsets from the centre line that must continue
  };
  const Join joins[] = {
      {3283, 3315, true, {-20, 20}},    // road w 20 into a crossing of w 20
      {3315, 3315, false, {-20, 20}},   // the cross road continues
      {3305, 3317, false, {-40, -20}},  // narrow branches into a crossing's high cross road
      {3265, 3268, false, {-20, 20}},   // double line into a crossing
      {3842, 3843, false, {-20, 20}},   // band arrow pieces
      {3629, 3630, false, {-15, 15}},   // bands 30 wide
      {3602, 3603, false, {-60, 60}},   // table pieces: top and bottom lines
  };
  for (const Join& j : joins) {
    Sheet s(2, 2, 10);
    Place(s, j.first, 0, 0);
    Place(s, j.second, j.below ? 0 : 1, j.below ? 1 : 0);
    // Lines end one pixel short of their end point, so at most the seam
    // pixel itself stays empty.
    for (int e : j.across) {
      int empty = 0;
      for (int d = -6; d <= 6; ++d) {
        const int seam = 120, line = 60 + e;
        empty += s.Ink(j.below ? line : seam + d, j.below ? seam + d : line) ? 0 : 1;
      }
      EXPECT_LE(empty, 1) << j.first << "/" << j.second << " at " << e;
    }
  }
}

// Drawings that reach beyond their block are drawn whole.
TEST_F(GroupETest, ReachingDrawingsAreNotClipped) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  {
    Sheet s(3, 1, 20);
    Place(s, 3264, 1, 0);  // keyboard frame x -65 to 65 around the block at 120..240
    EXPECT_TRUE(s.InkNear(180 - 65, 60, 1)) << "left end of the keyboard frame";
    EXPECT_TRUE(s.InkNear(180 + 65, 60, 1)) << "right end of the keyboard frame";
    EXPECT_FALSE(s.InkNear(180 - 70, 60, 2));
  }
  for (int n : {3871, 3872, 3879, 3880}) {
    Sheet s(2, 2, 20);
    Place(s, n, 0, 1);  // block centre (60, 180)
    // The tick reaches (60, -80) or (70, -70): into the block above and to
    // its right.
    const int tipX = n == 3871 ? 60 + 59 : 60 + 66, tipY = n == 3871 ? 180 - 78 : 180 - 66;
    EXPECT_TRUE(s.InkNear(tipX, tipY, 3)) << n;
  }
}

TEST_F(GroupETest, EveryNumberDrawsOnEveryTarget) {
  std::vector<int> numbers;
  for (int n : Library().Numbers())
    if (n >= 3201 && n <= 4000 && !In(kEmptyCells, n)) numbers.push_back(n);
  EXPECT_EQ(numbers.size(), 667u - 18u);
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
      if (target == 1) {
        EXPECT_FALSE(canvas.Log().calls.empty()) << n;
      }
    }
  }
}

// Only the north arrows mask anything, and what the DXF writer keeps (it
// leaves white out) is the same in free placement as in a block cell.
TEST_F(GroupETest, OnlyTheNorthArrowsChangeInFreePlacement) {
  // The calls the DXF writer writes: it drops white.
  const auto dxfOf = [&](int n) {
    writer.calls.clear();
    DrawPart(n, OutputTarget::Dxf);
    std::vector<std::string> kept;
    for (const std::string& c : writer.calls)
      if (c.find(",16777215") == std::string::npos) kept.push_back(c);
    return kept;
  };
  for (int n = 3201; n <= 3920; ++n) {
    if (!Library().Has(n)) continue;
    Parts.FreePlacement = false;
    const std::string block = Drawn(n).Text();
    const std::vector<std::string> dxf = dxfOf(n);
    Parts.FreePlacement = true;
    const bool masked = n >= 3345 && n <= 3350;
    EXPECT_EQ(Drawn(n).Text() != block, masked) << n;
    EXPECT_EQ(dxfOf(n), dxf) << n;
  }
}

TEST_F(GroupETest, ThePartsBoxPlacesTheNamedRangesFreely) {
  const std::vector<Range> free = {{3201, 3280}, {3345, 3350}, {3361, 3440}, {3447, 3448}, {3455, 3456},
                                   {3463, 3464}, {3471, 3472}, {3479, 3480}, {3487, 3488}, {3511, 3512},
                                   {3519, 3520}, {3657, 3840}, {3881, 3920}};
  for (int n = 3201; n <= 4000; ++n) EXPECT_EQ(block::AlwaysPlacedFreely(n), In(free, n)) << n;
}

// ---- the parts box ----------------------------------------------------------------

// Pages E1 to E10 as the parts box draws them (one block 20 pixels) and
// larger (one block 120 pixels), written to the pictures
// folder (parts_pages); every slot with a call shows ink in its cell.
TEST_F(GroupETest, PagesRenderedAtThePartsBoxScale) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QDir out(testenv::PictureDir("parts_pages"));
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = 5;
  for (int page = 1; page <= 10; ++page) {
    const int first = 3200 + (page - 1) * 80 + 1;
    gdi::ImageCanvas box(196, 530);
    DrawPartsBoxPage(box, page);
    EXPECT_TRUE(PageImage(box).save(out.filePath(QString("group_e_page%1.png").arg(page))));
    for (int k = 0; k < 80; ++k) {
      const int n = first + k;
      if (!Library().Has(n) || In(kEmptyCells, n)) continue;
      const int ink = SlotInk(box, k, 11);
      EXPECT_GT(ink, 0) << "part " << n << " shows nothing in its cell";
    }
    EXPECT_TRUE(LargePage(first).save(out.filePath(QString("group_e_page%1_large.png").arg(page))));
  }
  TargetCanvases.PartsBox = nullptr;
}

// The parts box window on group E: the slot under the mouse shows its part
// in the preview and its name in the status bar.
TEST_F(GroupETest, ThePartsBoxWindowShowsTheSlotsAndTheirNames) {
  block::ResetSlotMap();
  const PartsBoxWindow window;
  block::TForm2* const form = window.form;
  QTest::mouseClick(form->CategoryButton[5], Qt::LeftButton);
  EXPECT_EQ(block::PartsBox.PartsCategory, 5);
  struct Hover {
    int page, column, row;
    int part;
    const char* utf8Name;
  };
  const Hover hovers[] = {
      {1, 1, 4, 3234, "CD DVD"},      {1, 7, 7, 3264, "キーボード"}, {3, 0, 0, 3361, "市役所"},
      {3, 0, 8, 3425, "交通信号機"},  {4, 6, 0, 3447, "X軸片対数グラフ"}, {5, 0, 9, 3593, "メモ"},
      {1, 0, 0, 3201, ""},            {9, 6, 3, 3871, ""},
  };
  for (const Hover& h : hovers) {
    QTest::mouseClick(form->PageButton[h.page], Qt::LeftButton);
    QTest::mouseMove(form, {4 + 22 * ((h.column + 1) % 8) + 10, 152 + 22 * h.row + 10});  // elsewhere first
    QTest::mouseMove(form, {4 + 22 * h.column + 10, 152 + 22 * h.row + 10});
    EXPECT_EQ(block::PartsBox.HoverSlot, 3200 + (h.page - 1) * 80 + h.row * 8 + h.column + 1) << h.part;
    EXPECT_EQ(form->StatusBar1->text(), QString::fromUtf8(h.utf8Name)) << h.part;
    // The page cell of the slot holds ink.
    int ink = 0;
    for (int y = 152 + 22 * h.row; y < 152 + 22 * h.row + 20; ++y)
      for (int x = 4 + 22 * h.column; x < 4 + 22 * h.column + 20; ++x) {
        const gdi::ColorRef c = form->Canvas().GetPixel(x, y);
        ink += c != 0xFFFFFF && c != gdi::Rgb(255, 255, 225) && c != gdi::Rgb(128, 128, 128);
      }
    EXPECT_GT(ink, 0) << h.part;
  }
}

}  // namespace
