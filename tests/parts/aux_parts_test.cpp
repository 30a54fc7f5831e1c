// The auxiliary parts 9401 to 9800 that have no parts-box page: the numbers
// each family draws, samples checked call by call, every target, and the
// parts that reach past their own block. The auxiliary numbers that repeat
// an electronics drawing of group D, and 9801 on, are tested with group D.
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
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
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

class AuxPartsTest : public parttest::PartGroupTest {
 protected:
  AuxPartsTest() : PartGroupTest(parttest::FreshState::All) {}
  // A code above 0xFF is split into its high and low bytes: 0x8341 would pass 0x83 and 0x41, while
  // 'V' passes 0 and 0x56.
  void Char(int x, int y, int w, int h, int code) {
    DrawPartChar(0, x, y, w, h, code > 0xFF ? code >> 8 : 0, code & 0xFF, 0, 92, 0, t);
  }
  // The junction dot of the wiring pieces.
  void Junction(int x, int y, LineSpec spec) { FillPartCircle(x, y, 8 + DetailSize(4), spec, t); }
  const LineSpec W = kWhiteWidth1;
};

// ---- coverage -------------------------------------------------------------

struct Family {
  // The span is inclusive, and drawn, empty and others together must account for all of it: 9601
  // to 9680 is 80 numbers, 59 drawn, 19 empty and 2 drawn elsewhere. Moving a number between the
  // lists means changing drawn too.
  int first, last;
  int drawn;               // numbers with a drawing, those of `others` left out
  std::vector<int> empty;  // numbers without a drawing
  std::vector<int> others = {};  // drawn with the electronics group
};

// The numbers of the families built here. Numbers drawn by the group D
// tests (9612, 9614, 9778) are not listed as empty and not counted.
const Family kFamilies[] = {
    {9401, 9440, 36, {9423, 9432, 9439, 9440}},
    {9441, 9496, 55, {9448}},
    {9497, 9544, 45, {9528, 9535, 9544}},
    {9545, 9600, 44, {9565, 9566, 9567, 9568, 9573, 9574, 9575, 9576, 9581, 9582, 9583, 9584}},
    {9601, 9680, 59,
     {9620, 9621, 9622, 9623, 9628, 9629, 9630, 9631, 9632, 9634, 9635, 9636, 9637, 9640, 9676, 9677, 9678, 9679,
      9680},
     {9612, 9614}},
    {9681, 9720, 32, {9694, 9695, 9696, 9704, 9709, 9710, 9711, 9712}},
    {9721, 9760, 35, {9742, 9743, 9751, 9758, 9759}},
    {9761, 9800, 36, {9767, 9775, 9783}, {9778}},
};

bool Contains(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// Gives 342 numbers in ascending order, the sum of the drawn column. They come from the same
// table, so a number newly listed as empty also drops out of the test on every target.
std::vector<int> OwnNumbers() {
  std::vector<int> v;
  for (const Family& f : kFamilies)
    for (int n = f.first; n <= f.last; ++n)
      if (!Contains(f.empty, n) && !Contains(f.others, n)) v.push_back(n);
  return v;
}

TEST_F(AuxPartsTest, EachFamilyDrawsItsNumbers) {
  for (const Family& f : kFamilies) {
    int drawn = 0;
    int others = 0;
    for (int n = f.first; n <= f.last; ++n) {
      if (Contains(f.others, n)) {
        // Counted apart because CountIn knows nothing of the split: for 9601 to 9680 it has to
        // return 59 + 2 = 61.
        others += Library().Has(n) ? 1 : 0;
        continue;
      }
      const bool empty = Contains(f.empty, n);
      Parts.PartName = "x";
      const gdi::CallLog log = Drawn(n);
      EXPECT_EQ(Parts.UnknownPart, empty) << n;
      if (empty) {
        EXPECT_TRUE(Parts.PartName.empty()) << n;
        EXPECT_TRUE(log.calls.empty()) << n;
      } else {
        // This counts the numbers the table does not list, so the total shows that drawn fits the
        // lists. That a number really has a drawing is checked through UnknownPart above and
        // CountIn below.
        drawn += 1;
      }
    }
    EXPECT_EQ(drawn, f.drawn) << "family from " << f.first;
    EXPECT_EQ(Library().CountIn(f.first, f.last), f.drawn + others) << "family from " << f.first;
  }
}

TEST_F(AuxPartsTest, NamesAreExactCp932) {
  struct Name {
    int number;
    const char* bytes;
  };
  // Names are compared as raw bytes. A hex escape takes in all the hex digits that follow it, so a
  // literal is broken before letters such as b, f, A, B and E: "\x83" "b" is two bytes, while
  // "\x83b" would be a single escape too large for a char.
  const Name names[] = {
      {9414, "\x83G\x83N\x83X\x83N\x83\x8B\x81[\x83V\x83uOR\x97p"},
      {9425, "\x83o\x83" "b\x83t\x83@(\x83I\x81[\x83v\x83\x93\x83R\x83\x8C\x83N\x83^)"},
      {9483, "P\x83`\x83\x83\x83\x93\x83l\x83\x8B\x81" "E\x83" "f\x83\x85\x83" "A\x83\x8B\x83Q\x81[\x83gJFET"},
      {9493, "PchDgate\x83" "f\x83" "B\x83v\x83\x8A\x81[\x83V\x83\x87\x83\x93\x83\x82\x81[\x83hMOSFET"},
  };
  for (const Name& n : names) {
    Drawn(n.number);
    EXPECT_EQ(Parts.PartName, std::string(n.bytes)) << n.number;
  }
  // Unnamed members of named families.
  for (int n : {9405, 9417, 9422, 9431, 9438, 9443, 9485, 9494, 9496}) {
    Parts.PartName = "x";
    Drawn(n);
    EXPECT_TRUE(Parts.PartName.empty()) << n;
  }
}

// ---- samples ---------------------------------------------------------------

TEST_F(AuxPartsTest, GatesAndGatePieces) {
  Parts.FreePlacement = true;
  ExpectDrawing(9403, "インバータ", [&] {
    MaskWireH(t);
    // In the Rel calls each pair after the first is a step from the point before: (-40, -40), (40,
    // 0), (-40, 40) and back to (-40, -40), a closed triangle. The lead starts at its tip, and the
    // circle at x -50 with radius 10 touches its back edge.
    DrawPartPolyline4Rel(-40, -40, 80, 40, -80, 40, 0, -80, M, t);
    DrawPartLineRel(40, 0, 20, 0, S, t);
    DrawPartCircle(-50, 0, 10, M, t);
  });
  ExpectDrawing(9408, "アナログスイッチ", [&] {
    MaskWireH(t);
    DrawPartPolyline4(0, -25, -40, -50, -40, 0, 0, -25, M, t);
    DrawPartPolyline4(0, -25, 40, -50, 40, 0, 0, -25, M, t);
    DrawPartPolyline4(0, 25, -40, 0, -40, 50, 0, 25, M, t);
    DrawPartPolyline4(0, 25, 40, 0, 40, 50, 0, 25, M, t);
    DrawPartLineRel(-60, 0, 20, 0, S, t);
    DrawPartLineRel(40, 0, 20, 0, S, t);
    DrawPartLineRel(0, 25, 0, 35, S, t);
  });
  // Silver bodies have no mask, even in free placement.
  ExpectDrawing(9421, "", [&] {
    FillPartPie(-40, -50, 100, 100, 10, 50, 10, -50, kSilver, t);
    // The negative width runs left from x 10 to -60, one unit beyond the outline, whose left side
    // stands at x -59. The fills come first, or they would cover that outline.
    FillPartRect(10, -50, -70, 100, kSilver, t);
    DrawPartArc(-40, -50, 100, 100, 10, 50, 10, -50, M, t);
    DrawPartLineRel(10, -50, -69, 0, M, t);
    DrawPartLineRel(-59, -50, 0, 100, M, t);
    DrawPartLineRel(-59, 50, 69, 0, M, t);
  });
  ExpectDrawing(9426, "AND(オープンコレクタ)", [&] {
    MaskWireH(t);
    DrawPartArc(-50, -50, 100, 100, 10, 50, 10, -50, M, t);
    // The chord ends lie practically on the circle of radius 50, since 20 squared plus 46 squared
    // is 2516. The filled cap to the right of x 20 therefore shares its curved edge with the arc.
    FillPartChord(-50, -50, 100, 100, 20, 46, 20, -46, M, t);
    DrawPartLineRel(10, -50, -69, 0, M, t);
    DrawPartLineRel(-59, -50, 0, 100, M, t);
    DrawPartLineRel(-59, 50, 69, 0, M, t);
  });
  ExpectDrawing(9413, "3NAND", [&] {
    MaskWireH(t);
    DrawOrGateBody(t);
    DrawPartCircle(-51, -30, 9, M, t);
    DrawPartCircle(-51, 30, 9, M, t);
    DrawPartCircle(-50, 0, 10, M, t);
  });
  ExpectDrawing(9437, "", [&] {
    DrawPartLineRel(-20, 0, 40, 0, M, t);
    DrawPartLineRel(0, -60, 0, 60, S, t);
    for (int x : {-12, 0, 12}) DrawPartLineRel(x, 0, -8, 20, S, t);
  });
}

TEST_F(AuxPartsTest, TransistorsDiodesAndWiringPieces) {
  Parts.FreePlacement = true;
  ExpectDrawing(9441, "NPNトランジスタ", [&] {
    FillPartCircle(0, 0, 60, W, t);
    DrawPartCircle(0, 0, 60, M, t);
    FillPartRect(-28, -38, 10, 76, M, t);
    // The arrow's tip (30, 52) is where the slanting lead, (-20, 5) plus (50, 47), turns down to
    // the block edge, so it points outwards. In 9449 the tip is the other end of the same lead,
    // (-20, 5), and the arrow points inwards.
    FillPartTriangle(14, 46, 30, 52, 24, 36, M, t);
    DrawPartPolyline3Rel(-20, 5, 50, 47, 0, 8, S, t);
    DrawPartLineRel(-60, 0, 40, 0, S, t);
    DrawPartPolyline3Rel(-20, -5, 50, -47, 0, -8, S, t);
  });
  // The PNP circle is never masked.
  ExpectDrawing(9449, "PNPトランジスタ", [&] {
    DrawPartCircle(0, 0, 60, M, t);
    FillPartRect(-28, -38, 10, 76, M, t);
    FillPartTriangle(-12, 20, -20, 5, -4, 12, M, t);
    DrawPartPolyline3Rel(-20, 5, 50, 47, 0, 8, S, t);
    DrawPartLineRel(-60, 0, 40, 0, S, t);
    DrawPartPolyline3Rel(-20, -5, 50, -47, 0, -8, S, t);
  });
  ExpectDrawing(9484, "Nチャンネル・デュアルゲートJFET", [&] {
    DrawJfetBody(t);
    FillPartTriangle(-24, 0, -36, -6, -36, 6, M, t);
    FillPartTriangle(-5, -6, -17, 0, -5, 6, M, t);
    DrawPartLineRel(-60, 0, 120, 0, S, t);
    DrawPartPolyline3Rel(-20, 20, 50, 0, 0, 40, S, t);
  });
  ExpectDrawing(9495, "", [&] {
    DrawDualGateMosfetBody(t);
    DrawPartLineRel(5, -40, 0, 20, M, t);
    DrawPartLineRel(5, -10, 0, 20, M, t);
    DrawPartLineRel(5, 20, 0, 20, M, t);
    FillPartTriangle(30, 0, 25, -5, 25, 5, M, t);
  });
  // Plates and junction dots follow DetailSize.
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    // Written out as numbers rather than through DetailSize, so that a change of DetailSize shows
    // up. The left edges stay put: the plates cover -10 to -2 and 6 to 14 at divisor 60, but -10
    // to -6 and 6 to 10 at divisor 10.
    const int w = divisor > 50 ? 8 : 4;
    ExpectDrawing(9453, "", [&] {
      FillPartRect(-10, -20, w, 40, M, t);
      FillPartRect(6, -20, w, 40, M, t);
      DrawPartLineRel(-60, 0, 50, 0, S, t);
      DrawPartLineRel(10, 0, 50, 0, S, t);
      for (int y : {-16, -8, 0, 8}) DrawPartLineRel(-10, y, 20, 8, S, t);
    });
    ExpectDrawing(9460, "", [&] {
      DrawPartLineRel(-30, 0, 60, 0, S, t);
      FillPartQuad(11, -16, 16, -16, 16, 16, 11, 16, M, t);
      FillPartTriangle(-16, -16, 11, 0, -16, 16, M, t);
      DrawPartLineRel(-52, 0, 52, -52, S, t);
      DrawPartLineRel(0, -52, 52, 52, S, t);
      DrawPartLineRel(52, 0, -52, 52, S, t);
      DrawPartLineRel(0, 52, -52, -52, S, t);
      Junction(-52, 0, S);
      Junction(52, 0, S);
      Junction(0, -52, S);
      Junction(0, 52, S);
    });
    ExpectDrawing(9478, "", [&] {
      Junction(0, 0, M);
      DrawPartLineRel(-60, 0, 120, 0, M, t);
      DrawPartLineRel(0, -60, 0, 60, M, t);
    });
  }
  ExpectDrawing(9461, "", [&] {
    MaskWireV(t);
    // Arcs run counterclockwise from the first radial point to the second: (0, -38) to (0, -22) is
    // a left half, (0, 8) to (0, -38) a right half. Put in order, the nine arcs form one unbroken
    // coil: (0, -60), (23, -45), (0, -22), (0, -38), (0, 8), (0, -8), (0, 38), (0, 22), (23, 45),
    // (0, 60). Moving one end point would open a gap.
    DrawPartArc(-15, -38, 30, 16, 0, -38, 0, -22, S, t);
    DrawPartArc(-15, -8, 30, 16, 0, -8, 0, 8, S, t);
    DrawPartArc(-15, 22, 30, 16, 0, 22, 0, 38, S, t);
    DrawPartArc(-23, -38, 46, 46, 0, 8, 0, -38, S, t);
    DrawPartArc(-23, -8, 46, 46, 0, 38, 0, -8, S, t);
    DrawPartArc(-23, -68, 46, 46, 0, -22, 23, -45, S, t);
    DrawPartArc(-23, 22, 46, 46, 23, 45, 0, 22, S, t);
    DrawPartArc(-23, -60, 46, 30, 23, -45, 0, -60, S, t);
    DrawPartArc(-23, 30, 46, 30, 0, 60, 23, 45, S, t);
  });
}

TEST_F(AuxPartsTest, MetersSourcesAmplifiersAndCoils) {
  Parts.FreePlacement = true;
  // An upright black letter in the cell (-12, -25) 18 x 40.
  ExpectDrawing(9506, "", [&] {
    FillPartCircle(0, 0, 40, W, t);
    DrawPartCircle(0, 0, 40, M, t);
    DrawPartLineRel(0, -60, 0, 20, S, t);
    DrawPartLineRel(0, 40, 0, 20, S, t);
    // One cycle of a wave: the first arc goes from (0, 20) over the top to (-12, 20), the second
    // from (0, 20) round the bottom to (12, 20). Swapping the end points would flip a half.
    DrawPartArc(-12, 14, 12, 12, 0, 20, -12, 20, M, t);
    DrawPartArc(0, 14, 12, 12, 0, 20, 12, 20, M, t);
    Char(-12, -25, 18, 40, 'V');
  });
  ExpectDrawing(9519, "", [&] {
    FillPartCircle(0, 0, 30, W, t);
    DrawPartCircle(0, 0, 30, M, t);
    DrawPartLineRel(0, -60, 0, 30, S, t);
    DrawPartLineRel(0, 30, 0, 30, S, t);
    // The two polylines join at (8, -15) to make one pulse: along y 15 to x -8, up to y -15,
    // across to x 8, down again and on to x 20.
    DrawPartPolyline4Rel(-20, 15, 12, 0, 0, -30, 16, 0, M, t);
    DrawPartPolyline3Rel(8, -15, 0, 30, 12, 0, M, t);
  });
  // The light-emitting diode: its arrows, then the diode in a circle.
  ExpectDrawing(9503, "", [&] {
    FillPartTriangle(10, -60, 0, -55, 5, -50, M, t);
    FillPartTriangle(30, -60, 20, -55, 25, -50, M, t);
    DrawPartLineRel(-10, -40, 20, -20, M, t);
    DrawPartLineRel(10, -40, 20, -20, M, t);
    DrawPartCircle(0, 0, 32, M, t);
    DrawPartLineRel(-60, 0, 120, 0, S, t);
    FillPartQuad(11, -16, 16, -16, 16, 16, 11, 16, M, t);
    FillPartTriangle(-16, -16, 11, 0, -16, 16, M, t);
  });
  ExpectDrawing(9527, "", [&] {
    MaskWireH(t);
    DrawPartCircle(-30, 0, 25, M, t);
    // The body is an open triangle, (-30, -25) to (-30, -90) to (150, 0) and its mirror image, and
    // the circle of radius 25 fills the gap in its back edge. The output lead ends at x 180, the
    // far edge of the block to the right.
    DrawPartPolyline3Rel(-30, -25, 0, -65, 180, 90, M, t);
    DrawPartPolyline3Rel(-30, 25, 0, 65, 180, -90, M, t);
    DrawPartLineRel(-60, -30, 30, 0, S, t);
    DrawPartLineRel(-60, 30, 30, 0, S, t);
    DrawPartLineRel(150, 0, 30, 0, S, t);
    DrawPartLineRel(-30, -18, 0, 36, M, t);
    DrawPartPolyline3Rel(-36, 3, 6, 12, 6, -12, M, t);
    DrawPartLineRel(-20, 35, 20, 0, M, t);
    DrawPartLineRel(-10, 25, 0, 20, M, t);
    DrawPartLineRel(-20, -35, 20, 0, M, t);
  });
  ExpectDrawing(9536, "", [&] {
    FillPartCircle(0, 0, 60, kSilver, t);
    DrawPartCircle(0, 0, 60, M, t);
  });
  ExpectDrawing(9580, "", [&] {
    // Two loops 60 apart, chained in the same way as the coil of 9461 but with the ends led out to
    // (30, -60) and (30, 60).
    DrawPartArc(-40, -45, 50, 30, -15, -45, -15, -15, S, t);
    DrawPartArc(-40, 15, 50, 30, -15, 15, -15, 45, S, t);
    DrawPartArc(-60, -45, 90, 90, -15, 45, -15, -45, S, t);
    DrawPartArc(-60, -105, 90, 90, -15, -15, 30, -60, S, t);
    DrawPartArc(-60, 15, 90, 90, 30, 60, -15, 15, S, t);
    DrawPartLineRel(50, -60, 0, 120, S, t);
  });
  ExpectDrawing(9586, "", [&] {
    DrawFilterBox(t);
    DrawPartLineRel(-10, 10, 20, -20, M, t);
    DrawPartLineRel(-10, 40, 20, -20, M, t);
  });
  // The gas dot of the neon lamp grows by DetailSize(3).
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    ExpectDrawing(9597, "", [&] {
      FillPartRect(-20, -13, 40, 6, M, t);
      FillPartRect(-20, 7, 40, 6, M, t);
      DrawPartLineRel(0, -60, 0, 50, S, t);
      DrawPartLineRel(0, 10, 0, 50, S, t);
      DrawPartCircle(0, 0, 35, M, t);
      FillPartCircle(16, 21, divisor > 50 ? 8 : 5, M, t);
    });
  }
}

TEST_F(AuxPartsTest, ShapesWiringPiecesTubesAndWindings) {
  // Drawings shared with numbered pages draw their calls without the name.
  struct Same {
    int number, as;
  };
  for (const Same& p : {Same{9638, 1986}, Same{9639, 1987}, Same{9776, 930}}) {
    for (bool free : {false, true}) {
      Parts.FreePlacement = free;
      const gdi::CallLog a = Drawn(p.as);
      // The numbered part must have a name, or the empty name of the auxiliary number would prove
      // nothing.
      EXPECT_FALSE(Parts.PartName.empty()) << p.as;
      EXPECT_EQ(Drawn(p.number).Text(), a.Text()) << p.number;
      EXPECT_TRUE(Parts.PartName.empty()) << p.number;
    }
  }
  Parts.FreePlacement = true;
  // A negative width, kept as given.
  ExpectDrawing(9626, "", [&] {
    DrawTerminalCirclesVSub(t);
    // The rectangle spans x -25 to -10. Written as x -25 and width 15 it would cover the same
    // area, but the arguments, which are what is compared, would differ.
    DrawPartRect(-10, -30, -15, 60, M, t);
  });
  ExpectDrawing(9609, "", [&] {
    MaskWireH(t);
    DrawPartLineRel(-35, -10, 15, 0, M, t);
    DrawPartLineRel(-35, 10, 15, 0, M, t);
    DrawPartArc(-15, -20, 40, 40, 5, 20, 5, -20, M, t);
    DrawPartPolyline4Rel(5, -20, -25, 0, 0, 40, 25, 0, M, t);
    DrawPartLineRel(25, 0, 35, 0, S, t);
  });
  ExpectDrawing(9666, "", [&] { FillPartRect(-30, -30, 90, 90, kSilver, t); });
  ExpectDrawing(9691, "", [&] {
    // Four quarters of one wave through the centre, meeting at the crest (-20, -30) and the trough
    // (20, 30). The last two are given from right to left, and that order of points belongs to the
    // expected call.
    DrawPartArc3P(-40, 0, -30, -25, -20, -30, M, t);
    DrawPartArc3P(-20, -30, -10, -25, 0, 0, M, t);
    DrawPartArc3P(20, 30, 10, 25, 0, 0, M, t);
    DrawPartArc3P(40, 0, 30, 25, 20, 30, M, t);
    DrawPartLineRel(-60, 0, 120, 0, S, t);
  });
  ExpectDrawing(9701, "", [&] { DrawPartDashLine(0, -60, 0, 120, 1, S, t); });
  ExpectDrawing(9753, "", [&] {
    DrawTubeEnvelope(t);
    DrawTubeGrid(-3, 1, -60, 0, t);
    DrawTubeGrid(12, 1, 30, 15, t);
    FillPartQuad(-18, -22, -35, -10, -27, -10, -10, -22, M, t);
    FillPartQuad(18, -22, 35, -10, 27, -10, 10, -22, M, t);
    DrawPartPolyline4Rel(-25, -16, -20, 0, 0, 40, 15, 15, S, t);
    DrawPartPolyline4Rel(25, -16, 20, 0, 0, 40, -15, 15, S, t);
  });
  ExpectDrawing(9721, "", [&] {
    FillPartCircle(0, 0, 60, W, t);
    DrawPartCircle(0, 0, 60, M, t);
    FillPartRect(-26, -36, 52, 8, M, t);
    DrawPartLineRel(0, -60, 0, 30, S, t);
    FillPartRect(-30, -4, 60, 8, M, t);
    // The legs of the bar differ: the left one stops at y 14, clear of the slanting strip that
    // begins at y 35 on that side, while the right one runs on to the block edge past the strip's
    // right end.
    DrawPartLineRel(-30, 4, 0, 10, S, t);
    DrawPartLineRel(30, 4, 0, 56, S, t);
    FillPartQuad(0, 15, -30, 35, -30, 40, 0, 20, M, t);
    FillPartQuad(0, 15, 30, 35, 30, 40, 0, 20, M, t);
    DrawPartLineRel(-30, 40, 0, 20, S, t);
  });
  ExpectDrawing(9784, "", [&] {
    DrawPartLineRel(-60, 0, 120, 0, S, t);
    FillPartQuad(11, -16, 16, -16, 16, 16, 11, 16, M, t);
    DrawPartLineRel(1, -16, 10, 0, M, t);
    DrawPartLineRel(16, 16, 10, 0, M, t);
    FillPartTriangle(-16, -16, 11, 0, -16, 16, M, t);
  });
  ExpectDrawing(9792, "", [&] {
    // The upper half from x -30 to 0 and the lower half from 0 to 30 form a wave that ends exactly
    // at the two circles, which cover -50 to -30 and 30 to 50.
    DrawPartArc(-30, -15, 30, 30, 0, 0, -30, 0, S, t);
    DrawPartArc(0, -15, 30, 30, 0, 0, 30, 0, S, t);
    DrawPartCircle(-40, 0, 10, M, t);
    DrawPartLineRel(-60, 0, 10, 0, S, t);
    DrawPartCircle(40, 0, 10, M, t);
    DrawPartLineRel(50, 0, 10, 0, S, t);
  });
  for (int divisor : {60, 10}) {
    sheets::View(1).ZoomDivisor = divisor;
    ExpectDrawing(9606, "", [&] {
      FillPartCircle(0, 0, divisor > 50 ? 9 : 6, S, t);
      DrawPartPolyline3Rel(-30, -60, 0, 30, 30, 30, S, t);
      DrawPartPolyline3Rel(30, -60, 0, 30, -30, 30, S, t);
    });
    ExpectDrawing(9798, "", [&] {
      Junction(0, 0, M);
      DrawPartLineRel(-60, 0, 120, 0, M, t);
      DrawPartLineRel(0, -60, 0, 60, M, t);
    });
  }
}

// ---- every target ------------------------------------------------------------

TEST_F(AuxPartsTest, EveryNumberDrawsOnEveryTarget) {
  const std::vector<int> numbers = OwnNumbers();
  for (bool free : {true, false}) {
    Parts.FreePlacement = free;
    for (int target : {0, 1, 5, 6, 7, 8, 9, 10, 11}) {
      for (int n : numbers) {
        DrawOnClearedTarget(n, target);
        EXPECT_FALSE(Parts.UnknownPart) << n;
        // Where the output can be looked up it must not be empty: elements for 8, writer calls for
        // 9 and 11, the parts box log for 0 and 5. For 1, 6, 7 and 10 the check is that the number
        // is known.
        if (target == 8) {
          EXPECT_GT(Elements(), 0) << n;
        }
        if (target == 9 || target == 11) {
          EXPECT_FALSE(writer.calls.empty()) << n << " on " << target;
        }
        if (target == 0 || target == 5) {
          EXPECT_FALSE(partsBox.Log().calls.empty()) << n << " on " << target;
        }
      }
    }
  }
}

// The operational amplifiers reach a block to the right and the supply
// leads of 9431 the blocks above and below; all of it is drawn.
TEST_F(AuxPartsTest, PartsReachingPastTheirBlockAreNotClipped) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  // The picture leaves 240 units to the right of the part's origin and 180 above and below, so its
  // own border cannot cut leads that end at x 180 or y 120 either way.
  gdi::ImageCanvas img(360, 360, 0xFFFFFF);
  // Part point (x, y) is pixel (120 + x, 180 + y).
  DrawInPartUnits(img, 9431, 120, 180);
  EXPECT_NE(img.GetPixel(120 + 175, 180), 0xFFFFFFu);       // the output lead
  EXPECT_NE(img.GetPixel(120 + 30, 180 - 115), 0xFFFFFFu);  // the upper supply lead
  EXPECT_NE(img.GetPixel(120 + 30, 180 + 115), 0xFFFFFFu);  // the lower supply lead
  EXPECT_EQ(img.GetPixel(120 + 30, 180 + 125), 0xFFFFFFu);  // which ends at y = 120
}

// Each family drawn larger (one block 60 pixels, two blocks apart so that
// the two-block parts fit) into the pictures folder (aux_parts), for
// looking at.
TEST_F(AuxPartsTest, FamiliesRenderToPngFiles) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  const QString dir = testenv::PictureDir("aux_parts");
  for (const Family& f : kFamilies) {
    const int count = f.last - f.first + 1, columns = 8, pitch = 150;
    gdi::ImageCanvas img(columns * pitch, (count + columns - 1) / columns * pitch, 0xFFFFFF);
    // The target table now points at a local picture, so the shared canvas has to be put back
    // before the picture goes out of scope at the end of each pass.
    TargetCanvases.PartsBox = &img;
    sheets::CurrentSurface() = 5;
    sheets::View(5).ZoomDivisor = 20;
    Parts.PartTransform.ResetTurn();
    Parts.PartTransform.Centre = 0;
    for (int k = 0; k < count; ++k) {
      // At half a pixel per unit a block takes 15 to 75 of the 150 pixel cell and a second one to
      // its right ends at 135. Downwards, leads reaching 120 units from the centre take 15 to 135,
      // so neighbours do not overlap.
      Parts.PartTransform.OriginX = (k % columns) * pitch + 45;
      Parts.PartTransform.OriginY = (k / columns) * pitch + 75;
      DrawPart(f.first + k, OutputTarget::PartsBoxPreview);
    }
    TargetCanvases.PartsBox = &partsBox;
    EXPECT_TRUE(img.Image().save(dir + QString("/aux_%1.png").arg(f.first)));
  }
}

// No page holds the auxiliary numbers: the user's own parts box table and
// the rearrangement file bring them into slots. Read through the real
// readers, the parts box window then draws them in their cells and names
// them under the mouse; an auxiliary number without a drawing stays blank.
TEST_F(AuxPartsTest, UsersPartsFilesBringAuxiliaryNumbersIntoThePartsBox) {
  SKIP_WITHOUT_IMAGE_CANVAS();
  if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
  block::InitBlockGrids();
  block::PartsBox = block::PartsBoxState{};
  block::ResetSlotMap();
  block::ClearMyParts();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // A failed ASSERT leaves just this lambda, not the test; the reader checks below then stop it.
  // The file is closed when f goes out of scope, so the text is on disk before it is read.
  const auto write = [&](const char* name, const char* text) {
    QFile f(folder.path() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  // The own parts fill slots in the order of the lines, and 9423 is there because it has no
  // drawing. In the second file a line gives the slot first and then the part to show in it.
  write("korval.mpt", "9441\r\n9601\r\n9423\r\nMyPartsTableEnd\r\nEOF\r\n");
  write("korval.pcg", "1601 9401\r\nPartsChangeEnd\r\nEOF\r\n");
  QString error;
  ASSERT_TRUE(block::ReadMyPartsTable(folder.path(), &error)) << error.toStdString();
  ASSERT_TRUE(block::ReadPartsChange(folder.path(), &error)) << error.toStdString();

  const PartsBoxWindow window;
  block::TForm2* const form = window.form;
  const auto cell = [](int k) {
    return QPoint(block::PartsBox.PageOriginX + 22 * (k % 8) + 10, block::PartsBox.PageOriginY + 22 * (k / 8) + 10);
  };
  const auto ink = [&](int k) {
    const QPoint c = cell(k);
    int n = 0;
    for (int y = c.y() - 9; y <= c.y() + 9; ++y)
      for (int x = c.x() - 9; x <= c.x() + 9; ++x) {
        // White, pale yellow and mid grey do not count as ink, so a part drawn in nothing else
        // would pass for blank. The 19 pixel square stays inside the 22 pixel pitch and does not
        // pick up a neighbour.
        const gdi::ColorRef px = form->Canvas().GetPixel(x, y);
        n += px != 0xFFFFFF && px != gdi::Rgb(255, 255, 225) && px != gdi::Rgb(128, 128, 128);
      }
    return n;
  };
  struct Slot {
    int category, k;
    const char* name;  // UTF-8; empty for the nameless auxiliary parts
    bool drawn;
  };
  // 9601 and 9423 both leave the status text empty; the ink count is what tells a nameless part
  // from one without a drawing.
  const Slot shown[] = {
      {9, 0, "NPNトランジスタ", true},  // 9441 from the own parts table
      {9, 1, "", true},                // 9601
      {9, 2, "", false},               // 9423 has no drawing
      {3, 0, "バッファ", true},         // slot 1601 shows 9401
  };
  for (const Slot& s : shown) {
    QTest::mouseClick(form->CategoryButton[s.category], Qt::LeftButton);
    QTest::mouseClick(form->PageButton[1], Qt::LeftButton);
    QTest::mouseMove(form, cell(s.k + 8));  // elsewhere first, so that the hover changes
    QTest::mouseMove(form, cell(s.k));
    EXPECT_EQ(form->StatusBar1->text(), QString::fromUtf8(s.name)) << s.category << "/" << s.k;
    EXPECT_EQ(ink(s.k) > 0, s.drawn) << s.category << "/" << s.k;
  }
  // The slot map and the own parts are global, so they are cleared again to keep them out of tests
  // that run later in the same process.
  block::ResetSlotMap();
  block::ClearMyParts();
}

}  // namespace
