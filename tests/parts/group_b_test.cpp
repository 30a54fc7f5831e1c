// Group B of the parts library (801 to 1600): the numbers each page draws,
// the parts that repeat a group A drawing, a sample of every family checked
// call by call against the strokes it must issue, and the pages rendered at
// the parts-box scale into PNG files of the build folder for viewing.
#include "block/parts_box.h"
#include "block/parts_box_state.h"
#include "part_test_support.h"
#include "parts/part_library.h"
#include "parts/part_primitives.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;
constexpr LineSpec kRed = 100000255, kGreen = 100032768, kSilver = 112632256;

class GroupBTest : public parttest::PartsTest {
 protected:
  void SetUp() override {
    PartsTest::SetUp();
    Parts.MainLineSpec = 0x0000FF;
    Parts.SubLineSpec = -0x008000;
    M = Parts.MainLineSpec;
    S = Parts.SubLineSpec;
  }
  void Fresh() {
    canvas.Clear();
    canvas.SetPen(gdi::Pen{});
    canvas.SetBrush(gdi::Brush{});
  }
  gdi::CallLog Drawn(int number) {
    Fresh();
    DrawPart(number, kSheet);
    return canvas.Log();
  }
  template <class F>
  gdi::CallLog ByHand(F&& f) {
    Fresh();
    f();
    return canvas.Log();
  }
  // Draws `number`, then checks its name and that it issued exactly the
  // calls of `expected`.
  template <class F>
  void ExpectDrawing(int number, const char* utf8Name, F&& expected) {
    const gdi::CallLog drawn = Drawn(number);
    EXPECT_EQ(Parts.PartName, sjis::FromUtf8(utf8Name)) << number;
    EXPECT_FALSE(Parts.UnknownPart) << number;
    EXPECT_EQ(drawn.Text(), ByHand(expected).Text()) << number;
  }
  LineSpec M = 0, S = 0;
  const OutputTarget t = kSheet;
};

// ---- coverage -------------------------------------------------------------

struct Range {
  int first, last;
};

struct PageCoverage {
  int first;                 // first number of the page
  int drawn;                 // numbers with a drawing
  std::vector<Range> empty;  // the slots without one
};

const PageCoverage kPages[] = {
    {1281, 44, {{1288, 1288}, {1296, 1296}, {1304, 1304}, {1312, 1312}, {1329, 1360}}},
};

TEST_F(GroupBTest, EachPageDrawsTheNumbersOfTheCoverageTable) {
  for (const PageCoverage& page : kPages) {
    int drawn = 0;
    for (int n = page.first; n < page.first + 80; ++n) {
      const bool empty = std::any_of(page.empty.begin(), page.empty.end(),
                                     [n](const Range& r) { return n >= r.first && n <= r.last; });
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
// and a large copy (one block 120 pixels), written to parts_pages/ beside
// the test program. A slot with a drawing must show some ink in its cell.
TEST_F(GroupBTest, PagesRenderedAtThePartsBoxScale) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QDir out(QCoreApplication::applicationDirPath() + "/parts_pages");
  ASSERT_TRUE(QDir().mkpath(out.path()));
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = 2;
  for (int page = 1; page <= 10; ++page) {
    const int first = 800 + (page - 1) * 80 + 1;
    gdi::ImageCanvas box(196, 530);
    TargetCanvases.PartsBox = &box;
    sheets::CurrentSurface() = 0;
    block::PartsBox.PartsPage = page;
    block::DrawPartsPage();
    const block::PartsBoxState& b = block::PartsBox;
    const QImage pageImage = box.Image().copy(0, b.PageOriginY - 5, 196, 245);
    EXPECT_TRUE(pageImage.save(out.filePath(QString("group_b_page%1.png").arg(page))));
    for (int k = 0; k < 80; ++k) {
      const int n = first + k;
      if (!Library().Has(n) || n == 1004 || n == 1005) continue;  // 1004, 1005: a name only
      const int cx = b.PageOriginX + 22 * (k % 8) + 10, cy = b.PageOriginY + 22 * (k / 8) + 10;
      int ink = 0;
      for (int y = cy - 11; y <= cy + 11; ++y)
        for (int x = cx - 11; x <= cx + 11; ++x) {
          const gdi::ColorRef c = box.GetPixel(x, y);
          ink += c != 0xFFFFFF && c != gdi::Rgb(255, 255, 225) && c != gdi::Rgb(128, 128, 128);
        }
      EXPECT_GT(ink, 0) << "part " << n << " shows nothing in its cell";
    }

    // The large copy, through the preview target: blocks of 120 pixels, 12
    // apart.
    gdi::ImageCanvas large(8 * 132, 10 * 132);
    TargetCanvases.PartsBox = &large;
    sheets::CurrentSurface() = 5;
    sheets::View(5).ZoomDivisor = 10;
    Parts.PartTransform = TransformRecord{};
    Parts.PartTransform.Centre = 0;
    for (int k = 0; k < 80; ++k) {
      Parts.PartTransform.OriginX = 132 * (k % 8) + 66;
      Parts.PartTransform.OriginY = 132 * (k / 8) + 66;
      DrawPart(first + k, OutputTarget::PartsBoxPreview);
    }
    EXPECT_TRUE(large.Image().save(out.filePath(QString("group_b_page%1_large.png").arg(page))));
  }
  TargetCanvases.PartsBox = nullptr;
}

}  // namespace
