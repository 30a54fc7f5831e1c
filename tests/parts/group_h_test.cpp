// Group H of the parts library (5601 to 6400): the equipment symbols of
// page 1, their names byte for byte, samples checked call by call, the
// masked bodies, every target, free placement from the parts box and the
// pages rendered into PNG files.
#include "app/window/windows.h"
#include "parts/parts_box_state.h"
#include "block/ui/parts_box.h"
#include "part_group_fixture.h"
#include "support/test_env.h"
#include "parts/part_library.h"
#include "parts/part_primitives.h"
#include "parts/sub_drawings.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace parts;

constexpr OutputTarget kSheet = OutputTarget::Surface1;

class GroupHTest : public parttest::PartGroupTest {
 protected:
  // The names are given as the bytes the drawing stores.
  void ExpectDrawing(int number, const char* name, const std::function<void()>& expected) {
    // Hides the base method of the same name, which takes UTF-8 and converts it. Here the bytes go
    // to ExpectCalls unchanged, so that 5680 can be given as raw CP932; through the base version
    // those bytes would be converted once more.
    ExpectCalls(number, name, expected);
  }
  // Two arcs of radius 32 meet at (0, y) and make one wave from x -40 to 40. For y = 20 the
  // circles centre on (-20, 45) and (20, -5); the end points lie 20 across and 25 up or down from
  // them, about 32 away and so on the circle.
  void Wave(int32_t y) {
    DrawPartArc(-52, y - 7, 64, 64, 0, y, -40, y, M, t);
    DrawPartArc(-12, y - 57, 64, 64, 0, y, 40, y, M, t);
  }
};

// The numbers of the group without a drawing. On page 1 these are 5664 and the thirteen from 5667
// to 5679, which leaves 80 - 14 = 66. Numbers below 5601 would come out as drawn, so pass only
// numbers of this group.
bool Gap(int n) { return n == 5664 || (n >= 5667 && n <= 5679) || n > 5680; }

TEST_F(GroupHTest, PageOneDrawsSixtySixNumbersAndTheOtherPagesNone) {
  for (int page = 1; page <= 10; ++page) {
    const int first = 5600 + (page - 1) * 80 + 1;
    int drawn = 0;
    for (int n = first; n < first + 80; ++n) {
      // A leftover mark: the name can be empty below only if drawing an unknown number clears it.
      Parts.PartName = "x";
      Drawn(n);
      EXPECT_EQ(Parts.UnknownPart, Gap(n)) << n;
      if (Gap(n)) {
        EXPECT_TRUE(Parts.PartName.empty()) << n;
      }
      drawn += Parts.UnknownPart ? 0 : 1;
    }
    EXPECT_EQ(drawn, page == 1 ? 66 : 0) << "page " << page;
    // CountIn includes both ends of its range. It must agree with the count found by drawing, so
    // that the library's table and DrawPart tell the same story.
    EXPECT_EQ(Library().CountIn(first, first + 79), drawn) << "page " << page;
  }
}

TEST_F(GroupHTest, NamesAreExact) {
  struct Name {
    int number;
    const char* bytes;
  };
  const Name names[] = {
      {5615, " Air impeller(blower,fan,etc)"},  // the leading space stays
      {5603, "AC/DC converter,rectifier"},
      {5605, "Plus;positive polarity"},
      {5629, "Non-simultaneous effect or action away from and towards a reference point"},
      {5639, "Aerial(U.S.A.;Antena)"},
      {5642, "Frame aerial(U.S.A.;Loop antena)"},
      {5651, ""},  // band pass and band stop draw without a name
      {5652, ""},
      {5680, "\x83\x78\x83\x93\x83\x5B\x83\x93\x8A\xC2"},  // ベンゼン環 in CP932
  };
  for (const Name& n : names) {
    Drawn(n.number);
    EXPECT_FALSE(Parts.UnknownPart) << n.number;
    EXPECT_EQ(Parts.PartName, std::string(n.bytes)) << n.number;
  }
  // Beyond the samples, each number that draws must carry some name, with 5651 and 5652 as the two
  // exceptions.
  for (int n = 5601; n <= 5680; ++n) {
    Drawn(n);
    if (Parts.UnknownPart || n == 5651 || n == 5652) continue;
    EXPECT_FALSE(Parts.PartName.empty()) << n;
  }
}

TEST_F(GroupHTest, TellingMembers) {
  // Must be set before the samples: in a block cell masked parts such as 5601 and 5603 issue other
  // calls, and the lists below include the masks.
  Parts.FreePlacement = true;  // as the parts box places them
  ExpectDrawing(5601, "Battery", [&] {
    // The mask stands first because calls are compared in order, and white laid down later would
    // cover the lines.
    MaskWireH(t);
    // The second pair is an extent, not an end point: -60 + 52 = -8 ends this wire at the short
    // plate, and 8 + 52 = 60 takes the other one to the block's edge.
    DrawPartLineRel(-60, 0, 52, 0, M, t);
    DrawPartLineRel(-8, -20, 0, 40, M, t);
    DrawPartLineRel(8, -40, 0, 80, M, t);
    DrawPartLineRel(8, 0, 52, 0, M, t);
  });
  ExpectDrawing(5603, "AC/DC converter,rectifier", [&] {
    DrawMaskedRect(-50, -50, 100, 100, M, t);
    DrawPartLineRel(-50, 50, 100, -100, M, t);
    DrawPartPolyline3Rel(0, -55, 10, 5, -10, 5, M, t);
    // A solid line above three dashes; the dashes are 12 long with gaps of 8 and span the same x
    // -10 to 42.
    DrawPartLineRel(-10, 25, 52, 0, M, t);
    DrawPartLineRel(-10, 35, 12, 0, M, t);
    DrawPartLineRel(10, 35, 12, 0, M, t);
    DrawPartLineRel(30, 35, 12, 0, M, t);
    DrawPartArc3P(-40, -25, -30, -33, -20, -25, M, t);
    DrawPartArc3P(0, -25, -10, -17, -20, -25, M, t);
  });
  ExpectDrawing(5612, "Lamp;lighting;illumination", [&] {
    DrawMaskedCircle(0, 0, 35, M, t);
    DrawPartLineRel(-30, -30, -10, -10, M, t);
    DrawPartLineRel(30, 30, 10, 10, M, t);
    DrawPartLineRel(-30, 30, -10, 10, M, t);
    DrawPartLineRel(30, -30, 10, -10, M, t);
    DrawPartLineRel(-55, 0, 12, 0, M, t);
    DrawPartLineRel(43, 0, 12, 0, M, t);
    DrawPartLineRel(0, 43, 0, 12, M, t);
    // Each pair after the first is an offset from the previous point: (-15, -32), (-15, -50), (15,
    // -50), (15, -32). Both ends are about 35 from the centre, so the cap meets the circle.
    DrawPartPolyline4Rel(-15, -32, 0, -18, 30, 0, 0, 18, M, t);
  });
  ExpectDrawing(5637, "Treble control", [&] {
    DrawPartArc3P(-3, -5, -10, -28, 0, -55, M, t);
    DrawPartArc3P(-3, -5, 8, 20, 4, 50, M, t);
    FillPartCircle(-4, 50, 6, M, t);
    DrawPartArc3P(0, -55, 6, -37, 0, -20, M, t);
    DrawPartArc3P(-10, 20, -10, 5, -3, -4, M, t);
    DrawPartPolyline4Rel(-3, -4, 8, -2, 9, 4, 4, 4, M, t);
    DrawPartArc3P(18, 2, 20, 20, 10, 35, M, t);
    DrawPartArc3P(10, 35, -8, 34, -20, 23, M, t);
    DrawPartArc3P(-20, 23, -17, -2, 0, -20, M, t);
  });
  ExpectDrawing(5641, "Caution,hot surface", [&] {
    DrawPartArc3P(-10, 12, -15, 2, -10, -7, M, t);
    DrawPartArc3P(-10, 10, -5, 20, -10, 30, M, t);
    DrawPartLineRel(-20, 37, 40, 0, M, t);
    DrawPartPolyline3Rel(0, -8, -4, 5, -1, 5, M, t);
    DrawPartPolyline3Rel(-5, 2, 1, 5, 4, 5, M, t);
    DrawPartPolyline3Rel(0, 12, 4, 5, 1, 5, M, t);
    DrawPartPolyline3Rel(5, 22, -1, 4, -4, 4, M, t);
    // The offsets add up to zero (-50 + 100 - 50 across, 85 - 85 down), which closes the triangle
    // at its top point (0, -40).
    DrawPartPolyline4Rel(0, -40, -50, 85, 100, 0, -50, -85, M, t);
    DrawPartArc3P(10, 12, 5, 2, 10, -7, M, t);
    DrawPartArc3P(10, 10, 15, 20, 10, 30, M, t);
  });
  ExpectDrawing(5649, "High-pass filter", [&] {
    DrawMaskedRect(-50, -50, 100, 100, M, t);
    Wave(-20);
    Wave(20);
    // Goes from (-10, 30) to (10, 10) through (0, 20), the middle of the lower wave, so that wave
    // is the one struck out.
    DrawPartLineRel(-10, 30, 20, -20, M, t);
  });
  ExpectDrawing(5680, "\x83\x78\x83\x93\x83\x5B\x83\x93\x8A\xC2", [&] {
    DrawPartPolyline4Rel(0, -60, 52, 30, 0, 60, -52, 30, M, t);
    DrawPartPolyline4Rel(0, -60, -52, 30, 0, 60, 52, 30, M, t);
    DrawPartLineRel(0, -50, 44, 25, M, t);
    DrawPartLineRel(0, 50, 44, -25, M, t);
    DrawPartLineRel(-43, -26, 0, 52, M, t);
  });
}

TEST_F(GroupHTest, SeriesMembers) {
  // x is the tip of the arrowhead. head(-10, true) has s = -20 and runs (-30, -12), (-10, 0),
  // (-30, 12); with right false the arms lie on the other side and it points left.
  const auto head = [&](int x, bool right) {
    const int s = right ? -20 : 20;
    DrawPartPolyline3Rel(x + s, -12, -s, 12, s, 12, M, t);
  };
  ExpectDrawing(5628, "Effect or action in both directions towards a reference point", [&] {
    DrawPartLineRel(-50, 0, 100, 0, M, t);
    head(-10, true);
    head(10, false);
    FillPartCircle(0, 0, 10, M, t);
  });
  ExpectDrawing(5630, "Simultaneous effect or action away from and towards a reference point", [&] {
    DrawPartLineRel(-50, 0, 100, 0, M, t);
    head(0, true);
    head(0, false);
    FillPartCircle(-40, 0, 10, M, t);
  });
  ExpectDrawing(5609, "Stand-by", [&] {
    DrawPartArc(-45, -45, 90, 90, -15, -43, 15, -43, M, t);
    DrawPartLineRel(0, -60, 0, 30, M, t);
  });
  ExpectDrawing(5618, "Noiseless(clean)earth(ground)", [&] {
    DrawPartLineRel(0, -30, 0, 40, M, t);
    DrawPartLineRel(-30, 10, 60, 0, M, t);
    DrawPartLineRel(-20, 22, 40, 0, M, t);
    DrawPartLineRel(-10, 34, 20, 0, M, t);
    DrawPartArc(-50, -10, 100, 100, 50, 40, -50, 40, M, t);
  });
  // The four samples above are unmasked and draw the same either way; 5651 and 5666 below need
  // free placement for their white bodies.
  Parts.FreePlacement = true;
  ExpectDrawing(5651, "", [&] {
    DrawFilterBox(t);
    DrawPartLineRel(-10, -20, 20, -20, M, t);
    DrawPartLineRel(-10, 40, 20, -20, M, t);
  });
  ExpectDrawing(5656, "Elapsed time display,programmable timer", [&] {
    DrawPartArc3P(10, -49, 30, 40, -50, 0, M, t);
    DrawPartLineRel(0, 0, 0, -40, M, t);
    DrawPartLineRel(0, 0, -40, 0, M, t);
    FillPartCircle(0, 0, 3, M, t);
    FillPartCircle(0, -50, 3, M, t);
    DrawPartLineRel(-49, -8, 2, -8, M, t);
    DrawPartLineRel(-45, -22, 5, -8, M, t);
    DrawPartLineRel(-37, -34, 6, -6, M, t);
    DrawPartLineRel(-26, -44, 8, -3, M, t);
    DrawPartLineRel(-14, -48, 8, -2, M, t);
  });
  ExpectDrawing(5666, "Unlocking", [&] {
    DrawMaskedRect(-30, 0, 60, 50, M, t);
    DrawPartLineRel(26, 0, 4, -11, M, t);
    // The left end stops at y -26, well above the body's top edge at 0, while the line before it
    // ties the right end to the body: the shackle hangs open.
    DrawPartArc3P(-24, -26, 10, -40, 30, -10, M, t);
    FillPartTriangle(0, 16, -6, 40, 6, 40, M, t);
    FillPartCircle(0, 16, 8, M, t);
  });
  ExpectDrawing(5658, "Short-circuit-proof transformer", [&] {
    DrawPartCircle(0, -20, 26, M, t);
    DrawPartCircle(0, 20, 26, M, t);
    DrawPartPolyline4Rel(-10, 44, 0, 8, 20, 0, 0, -8, M, t);
  });
}

// The masked bodies differ from the block-cell drawing only by their white:
// on the sheet the two differ exactly for the masked parts, and what the
// DXF writer keeps (it leaves white out) is the same.
TEST_F(GroupHTest, MaskVariantsDifferOnlyByTheirWhite) {
  const std::set<int> masked = {5601, 5602, 5603, 5608, 5610, 5611, 5612, 5615, 5616, 5644, 5645, 5646,
                                5647, 5648, 5649, 5650, 5651, 5652, 5653, 5654, 5665, 5666};
  const auto dxfOf = [&](int n) {
    writer.calls.clear();
    DrawPart(n, OutputTarget::Dxf);
    std::vector<std::string> kept;
    // 16777215 is 0xFFFFFF, white, as the logged call writes it in decimal.
    for (const std::string& c : writer.calls)
      if (c.find(",16777215") == std::string::npos) kept.push_back(c);
    return kept;
  };
  for (int n = 5601; n <= 5680; ++n) {
    if (Gap(n)) continue;
    Parts.FreePlacement = false;
    // Both block-cell results are taken before the flag changes, since they are the baseline for
    // the free ones.
    const std::string block = Drawn(n).Text();
    const std::vector<std::string> dxf = dxfOf(n);
    Parts.FreePlacement = true;
    // Fails both for a listed part that draws no mask and for an unlisted one that does, so the
    // list has to follow the drawings.
    EXPECT_EQ(Drawn(n).Text() != block, masked.count(n) == 1) << n;
    EXPECT_EQ(dxfOf(n), dxf) << n;
  }
}

TEST_F(GroupHTest, EveryNumberDrawsOnEveryTargetAndIsPlacedFreely) {
  Parts.FreePlacement = true;
  for (int target : {0, 1, 5, 6, 7, 8, 9, 10, 11})
    for (int n = 5601; n <= 5680; ++n) {
      if (Gap(n)) continue;
      DrawOnClearedTarget(n, target);
      EXPECT_FALSE(Parts.UnknownPart) << n;
      if (target == 8) {
        EXPECT_GT(Elements(), 0) << n;
      }
      if (target == 9 || target == 11) {
        EXPECT_FALSE(writer.calls.empty()) << n << " on " << target;
      }
    }
  for (int n = 5601; n <= 6400; ++n) EXPECT_TRUE(block::AlwaysPlacedFreely(n)) << n;
}

TEST_F(GroupHTest, PagesRenderedAtThePartsBoxScale) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QDir out(testenv::PictureDir("parts_pages"));
  block::ResetSlotMap();
  block::PartsBox.PartsCategory = 8;
  for (int page = 1; page <= 10; ++page) {
    const int first = 5600 + (page - 1) * 80 + 1;
    gdi::ImageCanvas box(196, 530);
    DrawPartsBoxPage(box, page);
    EXPECT_TRUE(PageImage(box).save(out.filePath(QString("group_h_page%1.png").arg(page))));
    for (int k = 0; k < 80; ++k) {
      if (!Library().Has(first + k)) continue;
      // A reach of 11 gives a square of 23 pixels, one more than the pitch of 22, so a part drawn
      // right up to its cell's edge still counts. SlotInk leaves out the grid's grey.
      const int ink = SlotInk(box, k, 11);
      EXPECT_GT(ink, 0) << "part " << first + k << " shows nothing in its cell";
    }
    if (page > 1) continue;
    EXPECT_TRUE(LargePage(first).save(out.filePath("group_h_page1_large.png")));
  }
  // The last box canvas died with its loop pass, and the target would still point at it.
  TargetCanvases.PartsBox = nullptr;
}

// The parts box window on group H: the name of the slot under the mouse,
// the leading space of 5615 included, and none for 5651.
TEST_F(GroupHTest, ThePartsBoxWindowShowsTheNames) {
  block::ResetSlotMap();
  const PartsBoxWindow window;
  block::TForm2* const form = window.form;
  QTest::mouseClick(form->CategoryButton[8], Qt::LeftButton);
  QTest::mouseClick(form->PageButton[1], Qt::LeftButton);
  struct Hover {
    int column, row;
    const char* name;
  };
  // The number is 5601 + row * 8 + column: {6, 1} is 5615, {2, 6} is 5651 and {7, 9} is 5680. {7,
  // 7} is 5664, which has no drawing and so no name.
  const Hover hovers[] = {{6, 1, " Air impeller(blower,fan,etc)"}, {2, 6, ""}, {0, 0, "Battery"}, {7, 9, "ベンゼン環"}, {7, 7, ""}};
  for (const Hover& h : hovers) {
    // Goes to a named part three columns along first, so that the second move really changes the
    // slot and an empty name cannot be one that was there before.
    QTest::mouseMove(form, {4 + 22 * ((h.column + 3) % 8) + 10, 152 + 22 * h.row + 10});
    QTest::mouseMove(form, {4 + 22 * h.column + 10, 152 + 22 * h.row + 10});
    EXPECT_EQ(block::PartsBox.HoverSlot, 5601 + h.row * 8 + h.column);
    EXPECT_EQ(form->StatusBar1->text(), QString::fromUtf8(h.name)) << h.column << "," << h.row;
  }
}

}  // namespace
