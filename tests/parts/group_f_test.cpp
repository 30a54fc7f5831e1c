// Group F of the parts library (4001 to 4800): the numbers each page draws,
// every number on every output, samples of each family checked call by call
// against the strokes they must issue, the wide symbols and the actuated
// valves drawn whole beyond their block, and the pages rendered at the
// parts-box scale into PNG files of the build folder for viewing.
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
#include <string>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;
constexpr LineSpec kRed = 100000255, kGreen = 100032768;

class GroupFTest : public parttest::PartGroupTest {};

// ---- coverage -------------------------------------------------------------

using parttest::PageCoverage;
using parttest::Range;

const PageCoverage kPages[] = {
    {4001, 78, {{4070, 4070}, {4078, 4078}}},
    {4081, 29, {{4088, 4088}, {4103, 4104}, {4106, 4106}, {4108, 4112}, {4114, 4116}, {4118, 4120},
                {4122, 4128}, {4130, 4136}, {4138, 4144}, {4146, 4160}}},
    {4161, 79, {{4192, 4192}}},
    {4241, 79, {{4320, 4320}}},
    // Fourteen drawings, as the page's table lists them.
    {4321, 14, {{4323, 4323}, {4329, 4329}, {4333, 4335}, {4340, 4400}}},
    {4401, 0, {{4401, 4480}}},
    {4481, 0, {{4481, 4560}}},
    {4561, 0, {{4561, 4640}}},
    {4641, 0, {{4641, 4720}}},
    {4721, 0, {{4721, 4800}}},
};

TEST_F(GroupFTest, EachPageDrawsTheNumbersOfTheCoverageTable) {
  int total = 0;
  for (const PageCoverage& page : kPages) {
    int drawn = 0;
    for (int n = page.first; n < page.first + 80; ++n) {
      const bool empty = parttest::InRanges(page.empty, n);
      Parts.PartName = "x";
      DrawPart(n, kSheet);
      EXPECT_EQ(Parts.UnknownPart, empty) << n;
      // No drawing of the group sets a name but the ones of pages 3 and 4.
      if (empty || (page.first != 4161 && page.first != 4241)) {
        EXPECT_TRUE(Parts.PartName.empty()) << n;
      }
      drawn += Parts.UnknownPart ? 0 : 1;
    }
    EXPECT_EQ(drawn, page.drawn) << "page from " << page.first;
    EXPECT_EQ(Library().CountIn(page.first, page.first + 79), page.drawn) << "page from " << page.first;
    total += drawn;
  }
  EXPECT_EQ(total, 279);
}

// Every number draws on the parts box, a sheet window, the preview, the
// printer, the print view, explode, DXF and PDF; in free placement so that
// the masks are drawn too.
TEST_F(GroupFTest, EveryNumberDrawsOnEveryTarget) {
  Parts.FreePlacement = true;
  for (int target : {0, 1, 5, 6, 7, 8, 9, 10, 11}) {
    for (int n = 4001; n <= 4800; ++n) {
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

// The drawings only paint white where they hide what lies beneath: on white
// paper a part looks the same placed freely and in a block cell.
TEST_F(GroupFTest, MasksOnlyAddWhite) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  auto picture = [&](int n, bool free) { return OnWhitePaper(n, free); };
  // 4291 paints its masked square over its own stem.
  for (int n = 4001; n <= 4400; ++n) {
    if (Library().Has(n) && n != 4291) {
      EXPECT_TRUE(picture(n, true) == picture(n, false)) << n;
    }
  }
  EXPECT_FALSE(picture(4291, true) == picture(4291, false));
}

// ---- page 1: pipe runs and hydraulic elements --------------------------------

TEST_F(GroupFTest, PipeRunsHopsAndJunctionDots) {
  ExpectDrawing(4005, "", [&] {
    DrawPartLineRel(-60, 0, 120, 0, M, t);
    DrawPartArc(-12, -12, 24, 24, 0, 12, 0, -12, M, t);
    DrawPartLineRel(0, -60, 0, 48, M, t);
    DrawPartLineRel(0, 12, 0, 48, M, t);
  });
  // The dashed hop keeps its arc solid.
  ExpectDrawing(4013, "", [&] {
    DrawPartDashLine(-60, 0, 120, 0, 1, M, t);
    DrawPartArc(-12, -12, 24, 24, 0, 12, 0, -12, M, t);
    DrawPartDashLine(0, -60, 0, 48, 1, M, t);
    DrawPartDashLine(0, 12, 0, 48, 1, M, t);
  });
  // The junction dot first, 12 on a zoomed-out sheet and 8 zoomed in; the
  // fixed dot of 4059 stays 8.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    const int r = divisor > 50 ? 12 : 8;
    ExpectDrawing(4014, "", [&] {
      FillPartCircle(0, 0, r, M, t);
      DrawPartDashLine(-60, 0, 120, 0, 1, M, t);
      DrawPartDashLine(0, -60, 0, 60, 1, M, t);
    });
    ExpectDrawing(4059, "", [&] {
      DrawMaskedCircle(0, -40, 20, M, t);
      FillPartCircle(0, -40, 8, M, t);
      DrawPartLine(-12, -25, -12, 60, M, t);
      DrawPartLine(12, -25, 12, 60, M, t);
    });
  }
  ExpectDrawing(4080, "", [&] {
    FillPartRect(-60, -3, 120, 6, M, t);
    DrawPartLineRel(-60, 20, 20, -20, M, t);
    DrawPartLineRel(-60, 40, 40, -40, M, t);
    DrawPartLineRel(-60, 60, 60, -60, M, t);
    DrawPartLineRel(-40, 60, 60, -60, M, t);
    DrawPartLineRel(-20, 60, 60, -60, M, t);
    DrawPartLineRel(0, 60, 60, -60, M, t);
    DrawPartLineRel(20, 60, 40, -40, M, t);
    DrawPartLineRel(40, 60, 20, -20, M, t);
  });
}

TEST_F(GroupFTest, ArrowBoxesAndStemCircles) {
  Parts.FreePlacement = true;  // the masks show
  ExpectDrawing(4043, "", [&] {
    DrawMaskedRect(-60, -60, 120, 120, M, t);
    DrawPartLineRel(-30, -60, 0, 120, M, t);
    FillPartTriangle(-30, -60, -37, -42, -23, -42, M, t);
    DrawPartLineRel(30, -60, 0, 120, M, t);
    FillPartTriangle(30, 60, 23, 42, 37, 42, M, t);
  });
  ExpectDrawing(4048, "", [&] {
    DrawMaskedRect(-60, -60, 120, 120, M, t);
    for (int a : {-30, 30}) {
      DrawPartLine(a, -60, a, -30, M, t);
      DrawPartLine(a - 15, -30, a + 15, -30, M, t);
    }
    for (int a : {-30, 30}) {
      DrawPartLine(a, 30, a, 60, M, t);
      DrawPartLine(a - 15, 30, a + 15, 30, M, t);
    }
  });
  ExpectDrawing(4058, "", [&] {
    DrawMaskedCircle(0, -10, 45, M, t);
    DrawPartLineRel(0, 35, 0, 25, M, t);
    DrawPartLineRel(-25, 15, 50, -50, M, t);
    FillPartTriangle(25, -35, 10, -30, 20, -22, M, t);
  });
  // The inner arc before the stem; the two lines of 4074 replace the stem.
  ExpectDrawing(4068, "", [&] {
    DrawMaskedCircle(0, -10, 45, M, t);
    DrawPartArc(-45, -110, 90, 90, -36, -37, 36, -37, M, t);
    DrawPartLineRel(0, 35, 0, 25, M, t);
  });
  ExpectDrawing(4074, "", [&] {
    DrawMaskedCircle(0, -10, 45, M, t);
    DrawPartLine(-12, 35, -12, 60, M, t);
    DrawPartLine(12, 35, 12, 60, M, t);
    DrawPartLineRel(-25, 15, 50, -50, M, t);
    FillPartTriangle(25, -35, 10, -30, 20, -22, M, t);
  });
  // An upright letter in its cell; a curved arrow over a double run.
  ExpectDrawing(4028, "", [&] {
    DrawMaskedCircle(0, 0, 60, M, t);
    DrawPartChar(0, -15, -25, 20, 50, 0, 'M', 0, 92, 0, t);
  });
  ExpectDrawing(4027, "", [&] {
    DrawPartLineRel(-60, -12, 120, 0, M, t);
    DrawPartLineRel(-60, 12, 120, 0, M, t);
    DrawPartArc(-10, -50, 100, 100, 15, -43, 15, 43, M, t);
    FillPartTriangle(15, -43, 10, -30, 2, -40, M, t);
  });
  ExpectDrawing(4038, "", [&] {
    MaskWireH(t);
    DrawPartPolyline4(-60, -30, -60, 30, 0, 0, -60, -30, M, t);
    DrawPartPolyline4(0, 0, 60, -30, 60, 30, 0, 0, M, t);
  });
}

// ---- page 2: sub-line runs and wide symbols ------------------------------------

TEST_F(GroupFTest, SubLineRunsTakeTheSubLineDotsIncluded) {
  sheets::View(1).ZoomDivisor = 60;
  ExpectDrawing(4085, "", [&] {
    DrawPartLineRel(-60, 0, 120, 0, S, t);
    DrawPartArc(-12, -12, 24, 24, 0, 12, 0, -12, S, t);
    DrawPartLineRel(0, -60, 0, 48, S, t);
    DrawPartLineRel(0, 12, 0, 48, S, t);
  });
  ExpectDrawing(4094, "", [&] {
    FillPartCircle(0, 0, 12, S, t);
    DrawPartDashLine(-60, 0, 120, 0, 1, S, t);
    DrawPartDashLine(0, -60, 0, 60, 1, S, t);
  });
  ExpectDrawing(4096, "", [&] { FillPartCircle(0, 0, 12, S, t); });
  // The unframed arrows are in the main line.
  ExpectDrawing(4097, "", [&] {
    DrawPartLine(-30, -60, 30, 60, M, t);
    FillPartTriangle(30, -60, 30, -42, 17, -49, M, t);
    DrawPartLine(-30, 60, 30, -60, M, t);
    FillPartTriangle(30, 60, 30, 42, 17, 49, M, t);
  });
}

TEST_F(GroupFTest, WideSymbolsAreDrawnWholeFromTheirOwnBlock) {
  ExpectDrawing(4145, "", [&] {
    FillPartTriangle(60, 0, 110, 30, 60, 60, M, t);
    FillPartTriangle(660, 0, 610, 30, 660, 60, M, t);
    DrawPartLine(-60, 60, 780, 60, M, t);
    DrawPartPolyline3(-60, 60, -60, 0, 180, 0, M, t);
    DrawPartLine(0, 0, -20, 60, M, t);
    DrawPartPolyline3(780, 60, 780, 0, 540, 0, M, t);
    DrawPartLine(720, 0, 740, 60, M, t);
    DrawPartPolyline4(180, 60, 180, -60, 540, -60, 540, 60, M, t);
    DrawPartLine(300, -60, 300, 60, M, t);
    DrawPartLine(420, -60, 420, 60, M, t);
    DrawPartPolyline4(540, -10, 560, -60, 580, -10, 600, -60, M, t);
    DrawPartLine(600, -60, 620, -10, M, t);
    DrawPartPolyline4(180, -10, 160, -60, 140, -10, 120, -60, M, t);
    DrawPartLine(120, -60, 100, -10, M, t);
  });
  ExpectDrawing(4113, "", [&] {
    DrawPartRect(60, -60, 240, 120, M, t);
    DrawPartLine(180, -60, 180, 60, M, t);
    DrawPartPolyline4(60, -30, -60, -30, -60, 30, 60, 30, M, t);
    DrawPartLine(0, -30, -20, 30, M, t);
    DrawPartPolyline4(300, 30, 320, -30, 340, 30, 360, -30, M, t);
    DrawPartLine(360, -30, 380, 30, M, t);
  });
  // On an image seven blocks wide 4145 reaches the last block: its bottom
  // line and its right box run to x 780. Part point (x, y) is pixel
  // (60 + x, 60 + y).
  SKIP_WITHOUT_IMAGE_CANVAS();
  gdi::ImageCanvas img(900, 140, 0xFFFFFF);
  TargetCanvases.PartsBox = &img;
  sheets::CurrentSurface() = 0;
  sheets::View(0).ZoomDivisor = 10;
  Parts.PartTransform = TransformRecord{};
  Parts.PartTransform.Centre = 0;
  Parts.PartTransform.OriginX = 60;
  Parts.PartTransform.OriginY = 60;
  DrawPart(4145, OutputTarget::PartsBox);
  TargetCanvases.PartsBox = &partsBox;
  for (const auto& [x, y] : {std::pair{840, 120}, {840, 90}, {800, 60}, {790, 90}, {700, 90}})
    EXPECT_NE(img.GetPixel(x, y), 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(img.GetPixel(850, 120), 0xFFFFFFu);
}

// ---- page 3: fittings, valves and balloons -------------------------------------

TEST_F(GroupFTest, ValvesTakeTheirPiecesInTheOrderOfTheirRows) {
  Parts.FreePlacement = true;
  ExpectDrawing(4195, "三方弁", [&] {
    MaskWireH(t);
    MaskWireV(t);
    DrawPartLineRel(-60, 0, 20, 0, M, t);
    DrawPartLineRel(40, 0, 20, 0, M, t);
    DrawPartPolyline4Rel(0, 0, -40, -25, 0, 50, 40, -25, M, t);
    DrawPartPolyline4Rel(0, 0, 40, -25, 0, 50, -40, -25, M, t);
    DrawPartPolyline4Rel(0, 0, -25, 40, 50, 0, -25, -40, M, t);
    DrawPartLineRel(0, 40, 0, 20, M, t);
  });
  ExpectDrawing(4197, "", [&] {
    MaskWireH(t);
    MaskWireV(t);
    DrawPartLineRel(-60, 0, 20, 0, M, t);
    DrawPartLineRel(0, 40, 0, 20, M, t);
    DrawPartPolyline4Rel(0, 0, -40, -25, 0, 50, 40, -25, M, t);
    DrawPartPolyline4Rel(0, 0, -25, 40, 50, 0, -25, -40, M, t);
    DrawPartPolyline4Rel(0, 0, 0, -20, -5, -5, 10, -5, M, t);
    DrawPartPolyline4Rel(5, -30, -10, -5, 10, -5, -5, -5, M, t);
    DrawPartLineRel(0, -45, 0, -15, M, t);
  });
  // The bar first, so that the triangle outlines lie over it.
  ExpectDrawing(4216, "", [&] {
    MaskWireH(t);
    FillPartRect(-4, -30, 8, 60, M, t);
    DrawPartLineRel(-60, 0, 20, 0, M, t);
    DrawPartLineRel(40, 0, 20, 0, M, t);
    DrawPartPolyline4Rel(0, 0, -40, -25, 0, 50, 40, -25, M, t);
    DrawPartPolyline4Rel(0, 0, 40, -25, 0, 50, -40, -25, M, t);
  });
  ExpectDrawing(4193, "", [&] { DrawValveBody(t); });
}

TEST_F(GroupFTest, BalloonLettersTurnWithThePart) {
  ExpectDrawing(4202, "", [&] {
    DrawPartCircle(0, 25, 35, M, t);
    DrawPartChar(1, -14, 6, 16, 38, 0, 'M', 0, 92, 0, t);
  });
  ExpectDrawing(4207, "", [&] {
    DrawPartCircle(0, 25, 35, M, t);
    DrawPartChar(1, -22, 6, 16, 38, 0, 'S', 0, 92, 0, t);
    DrawPartChar(1, -2, 6, 16, 38, 0, 'V', 0, 92, 0, t);
  });
  ExpectDrawing(4215, "", [&] {
    DrawPartCircle(0, 25, 35, M, t);
    DrawPartChar(1, -22, 6, 16, 38, 0, 'H', 0, 92, 0, t);
    DrawPartChar(1, 2, 6, 16, 38, 0, 'Y', 0, 92, 0, t);
  });
}

TEST_F(GroupFTest, WavyLineAndHatchedSquares) {
  Parts.FreePlacement = true;
  ExpectDrawing(4169, "", [&] {
    MaskWireH(t);
    DrawPartArc(-60, -10, 20, 20, -40, 0, -60, 0, M, t);
    DrawPartArc(-20, -10, 20, 20, 0, 0, -20, 0, M, t);
    DrawPartArc(20, -10, 20, 20, 40, 0, 20, 0, M, t);
    DrawPartArc(-40, -10, 20, 20, -40, 0, -20, 0, M, t);
    DrawPartArc(0, -10, 20, 20, 0, 0, 20, 0, M, t);
    DrawPartArc(40, -10, 20, 20, 40, 0, 60, 0, M, t);
  });
  ExpectDrawing(4220, "", [&] {
    MaskWireH(t);
    DrawPartRect(-20, -50, 40, 40, M, t);
    DrawPartLine(-20, -40, -10, -50, M, t);
    DrawPartLine(-20, -25, 5, -50, M, t);
    DrawPartLine(-20, -10, 20, -50, M, t);
    DrawPartLine(-5, -10, 20, -35, M, t);
    DrawPartLine(10, -10, 20, -20, M, t);
    DrawPartRect(-20, 10, 40, 40, M, t);
    DrawPartLine(-20, 20, -10, 10, M, t);
    DrawPartLine(-20, 35, 5, 10, M, t);
    DrawPartLine(-20, 50, 20, 10, M, t);
    DrawPartLine(-5, 50, 20, 25, M, t);
    DrawPartLine(10, 50, 20, 40, M, t);
    DrawPartLine(-60, 0, -50, 0, M, t);
    DrawPartLine(50, 0, 60, 0, M, t);
    DrawPartArc(-10, -30, 60, 60, 20, 30, 20, -30, M, t);
    DrawPartArc(-50, -30, 60, 60, -20, -30, -20, 30, M, t);
  });
  ExpectDrawing(4225, "ストレーナー", [&] {
    MaskWireH(t);
    DrawPartLine(-60, 0, -40, 0, M, t);
    DrawPartLine(40, 0, 60, 0, M, t);
    DrawPartPolyline4(-40, 20, -40, -20, 40, -20, 40, 20, M, t);
    DrawPartPolyline4(-40, 20, -20, 20, 10, 50, 30, 30, M, t);
    DrawPartPolyline3(30, 30, 20, 20, 40, 20, M, t);
  });
}

// The actuated valves reach 30 units into the block above, the gauges 15:
// drawn in a cell with room around it, their circle's top shows there.
TEST_F(GroupFTest, ActuatedValvesAndGaugesReachIntoTheBlockAbove) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  for (int n = 4300; n <= 4311; ++n) {
    gdi::ImageCanvas img(360, 360, 0xFFFFFF);
    TargetCanvases.PartsBox = &img;
    sheets::CurrentSurface() = 0;
    sheets::View(0).ZoomDivisor = 10;
    Parts.PartTransform = TransformRecord{};
    Parts.PartTransform.Centre = 0;
    Parts.PartTransform.OriginX = 180;
    Parts.PartTransform.OriginY = 180;
    DrawPart(n, OutputTarget::PartsBox);
    TargetCanvases.PartsBox = &partsBox;
    const int top = n <= 4304 ? -90 : -75;  // the circle's top, part units
    bool ink = false;
    for (int y = top; y <= top + 3; ++y)
      for (int x = -5; x <= 5; ++x) ink = ink || img.GetPixel(180 + x, 180 + y) != 0xFFFFFFu;
    EXPECT_TRUE(ink) << n;
    EXPECT_EQ(img.GetPixel(180, 180 + top - 3), 0xFFFFFFu) << n;
  }
}

// ---- page 4: valves, gauges and joints -----------------------------------------

TEST_F(GroupFTest, ActuatedValvesAndGaugesWithTheirLetters) {
  Parts.FreePlacement = true;
  ExpectDrawing(4300, "電動弁", [&] {
    DrawActuatedValveBody(t);
    DrawPartChar(1, -14, -78, 16, 38, 0, 'M', 0, 92, 0, t);
  });
  ExpectDrawing(4303, "電動三方弁", [&] {
    DrawActuatedValveBody(t);
    DrawPartChar(1, -14, -78, 16, 38, 0, 'M', 0, 92, 0, t);
    DrawPartPolyline4Rel(0, 0, -25, 40, 50, 0, -25, -40, M, t);
    DrawPartLineRel(0, 40, 0, 20, M, t);
  });
  ExpectDrawing(4304, "", [&] { DrawActuatedValveBody(t); });
  ExpectDrawing(4310, "自動エアー抜き弁", [&] {
    DrawGaugeBody(t);
    DrawPartChar(1, -10, -70, 16, 38, 0, 'A', 0, 92, 0, t);
  });
  ExpectDrawing(4311, "", [&] { DrawGaugeBody(t); });
  // The big letters stay upright.
  ExpectDrawing(4294, "量水器", [&] {
    MaskWireH(t);
    DrawPartLine(35, 0, 60, 0, M, t);
    DrawPartLine(-60, 0, -35, 0, M, t);
    DrawPartRect(-35, -35, 70, 70, M, t);
    DrawPartChar(0, -19, -25, 22, 50, 0, 'M', 0, 92, 0, t);
  });
  // Explicit colours for the triangles, the main line for the stubs.
  ExpectDrawing(4298, "", [&] {
    DrawPartLine(-60, 0, -40, 0, M, t);
    DrawPartLine(40, 0, 60, 0, M, t);
    FillPartTriangle(0, 0, -40, -25, -40, 25, kRed, t);
    FillPartTriangle(0, 0, 40, -25, 40, 25, kRed, t);
  });
  ExpectDrawing(4299, "", [&] {
    DrawPartLine(-60, 0, -40, 0, M, t);
    DrawPartLine(40, 0, 60, 0, M, t);
    FillPartTriangle(0, 0, -40, -25, -40, 25, kGreen, t);
    FillPartTriangle(0, 0, 40, -25, 40, 25, kGreen, t);
  });
}

TEST_F(GroupFTest, HatchedTubeJointsSpiralsAndDots) {
  Parts.FreePlacement = true;
  ExpectDrawing(4289, "", [&] {
    MaskWireH(t);
    DrawPartLineRel(-60, 0, 10, 0, M, t);
    DrawPartLineRel(50, 0, 10, 0, M, t);
    DrawPartLineRel(-50, -28, 0, 56, M, t);
    DrawPartLineRel(50, -28, 0, 56, M, t);
    DrawPartLineRel(-50, -20, 100, 0, M, t);
    DrawPartLineRel(-50, 20, 100, 0, M, t);
    for (int i = 0; i <= 4; ++i) DrawPartLineRel(-50 + 20 * i, -20, 20, 40, M, t);
    for (int i = 0; i <= 3; ++i) DrawPartLineRel(-20 + 20 * i, -20, -20, 40, M, t);
    DrawPartLineRel(-50, 0, 10, -20, M, t);
    DrawPartLineRel(50, 0, -10, 20, M, t);
  });
  ExpectDrawing(4316, "可とう継手", [&] {
    MaskWireH(t);
    DrawPartLineRel(-60, 0, 14, 0, M, t);
    DrawPartLineRel(46, 0, 14, 0, M, t);
    DrawPartRect(-40, -16, 80, 32, M, t);
    for (int i = 0; i <= 3; ++i) DrawPartLineRel(-40 + 20 * i, 16, 20, -32, M, t);
    DrawPartLineRel(-46, -16, 0, 32, M, t);
    DrawPartLineRel(46, -16, 0, 32, M, t);
  });
  ExpectDrawing(4295, "", [&] {
    DrawPartLine(0, 10, 0, 60, M, t);
    DrawPartLine(10, -38, 10, -60, M, t);
    DrawPartLine(50, 10, 50, -60, M, t);
    DrawPartLine(10, -60, 50, -60, M, t);
    DrawPartArc(-50, -40, 100, 100, 10, -38, 50, 10, M, t);
    DrawPartArc(-20, -10, 40, 40, 16, 24, -16, 24, M, t);
  });
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    const int r = divisor > 50 ? 7 : 3;
    ExpectDrawing(4277, "", [&] {
      DrawMaskedCircle(0, 0, 30, M, t);
      for (int y : {-16, 0, 16})
        for (int x : {-16, 0, 16}) FillPartCircle(x, y, r, M, t);
    });
  }
  // The stem comes first: in free placement the square's white covers it.
  ExpectDrawing(4291, "", [&] {
    DrawPartLine(0, 22, 0, 60, M, t);
    DrawMaskedRect(-40, -40, 80, 80, M, t);
    DrawPartCircle(0, 0, 22, M, t);
    DrawPartLine(-15, -15, -25, -25, M, t);
    DrawPartLine(-15, 15, -25, 25, M, t);
    DrawPartLine(15, -15, 25, -25, M, t);
    DrawPartLine(15, 15, 25, 25, M, t);
  });
  // 4313 and 4314 share their name, not their drawing.
  const gdi::CallLog a = Drawn(4313);
  const std::string name = Parts.PartName;
  EXPECT_NE(Drawn(4314).Text(), a.Text());
  EXPECT_EQ(Parts.PartName, name);
  EXPECT_EQ(name, sjis::FromUtf8("ストレーナー"));
}

// ---- page 5: fittings with small dots -------------------------------------------

TEST_F(GroupFTest, SmallDotsComeBeforeTheLines) {
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    const int r = divisor > 50 ? 10 : 6;
    ExpectDrawing(4324, "", [&] {
      FillPartCircle(0, -30, r, M, t);
      FillPartCircle(-30, 0, r, M, t);
      FillPartCircle(30, 0, r, M, t);
      DrawPartLineRel(-60, 0, 120, 0, M, t);
      DrawPartLineRel(0, -60, 0, 60, M, t);
    });
    // After the arc in 4326, after the mask in 4339.
    ExpectDrawing(4326, "", [&] {
      DrawPartArc(-10, -35, 70, 70, 40, 37, 40, -37, M, t);
      FillPartCircle(35, 0, r, M, t);
      DrawPartLine(-60, 0, 35, 0, M, t);
      DrawPartLine(35, -35, 35, 35, M, t);
    });
  }
  Parts.FreePlacement = true;
  ExpectDrawing(4339, "", [&] {
    MaskWireH(t);
    FillPartCircle(-34, 0, 6, M, t);
    FillPartCircle(34, 0, 6, M, t);
    DrawPartLine(-8, -25, -8, 25, M, t);
    DrawPartLine(8, -25, 8, 25, M, t);
    DrawPartPolyline3(-8, -15, -34, 0, -8, 15, M, t);
    DrawPartPolyline3(8, -15, 34, 0, 8, 15, M, t);
    DrawPartLine(-60, 0, -34, 0, M, t);
    DrawPartLine(34, 0, 60, 0, M, t);
  });
}

// ---- pictures at the parts-box scale ---------------------------------------------

// The five pages of group F as the parts box draws them (one block 20
// pixels), and a large copy (one block 120 pixels), written to the
// pictures folder (parts_pages). A slot with a drawing shows ink in its cell.
TEST_F(GroupFTest, PagesRenderedAtThePartsBoxScale) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QDir out(testenv::PictureDir("parts_pages"));
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = 6;
  for (int page = 1; page <= 5; ++page) {
    const int first = 4000 + (page - 1) * 80 + 1;
    gdi::ImageCanvas box(196, 530);
    DrawPartsBoxPage(box, page);
    EXPECT_TRUE(PageImage(box).save(out.filePath(QString("group_f_page%1.png").arg(page))));
    for (int k = 0; k < 80; ++k) {
      const int n = first + k;
      if (!Library().Has(n)) continue;
      const int ink = SlotInk(box, k, 11);
      EXPECT_GT(ink, 0) << "part " << n << " shows nothing in its cell";
    }

    // The wide symbols of the large copy run on over the empty cells to
    // their right.
    EXPECT_TRUE(LargePage(first, 60).save(out.filePath(QString("group_f_page%1_large.png").arg(page))));
  }
  TargetCanvases.PartsBox = nullptr;
}

}  // namespace
