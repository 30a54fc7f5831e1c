// Closed shapes, decorated edges, arcs and composite outlines into DXF:
// the entity counts and sampled values of each writer's edge cases.
#include "exchange/dxf_export/dxf_elements.h"
#include "exchange/dxf/dxf_fixture.h"
#include "platform/c_numbers.h"

#include <cmath>
#include <regex>

namespace {

using dxftest::DxfTest;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

class DxfShapes : public DxfTest {
 protected:
  freedata::FreeDataElement& Shape(int kind, int x1, int y1, int x2, int y2) {
    freedata::FreeDataElement& e = Add(kind);
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    return e;
  }
  // The entities of the last added element, and the store left as it was.
  std::string Out() {
    const int i = freedata::FreeDataStore.ElementCount[1] - 1;
    const freedata::FreeDataElement before = freedata::FreeDataStore.At(1, i);
    dxfout::DxfElementWriters w(1);
    const std::string out = Written([&] { w.Write(i, i + 1); });
    EXPECT_TRUE(freedata::FreeDataStore.At(1, i) == before);
    return out;
  }
};

TEST_F(DxfShapes, RectanglesAndTheirShadowTicks) {
  freedata::FreeDataElement& e = Shape(3, 1000, 1000, 3000, 1999);
  e.Color = 0xFFFFFF;
  e.Param4 = 10 * 1 + 5 * 100 + 2;  // density 1, tilt 5, length 2
  EXPECT_EQ(Out(), "");
  e.Color = 0;
  std::string out = Out();
  EXPECT_EQ(Count(out, "0|LINE|"), 6u);  // four sides, a tick in the middle of top and bottom
  EXPECT_NE(out.find(" 10|2000.0| 20|33400.0| 30|0.0| 11|2000.0| 21|33200.0|"), std::string::npos) << out;
  struct Case {
    int w4, w5;
    size_t arcs, lines;
  } rounds[] = {{200, 201, 4, 4}, {200, 300, 0, 4 + 72}, {0, 0, 4, 4}};
  for (const Case& c : rounds) {
    freedata::FreeDataElement& r = Shape(4, 0, 0, 2000, 1000);
    r.Param1 = c.w4;
    r.Param2 = c.w5;
    out = Out();
    EXPECT_EQ(Count(out, "0|ARC|"), c.arcs) << c.w4 << "," << c.w5;
    EXPECT_EQ(Count(out, "0|LINE|"), c.lines) << c.w4 << "," << c.w5;
  }
  EXPECT_NE(out.find(" 40|0.0| 50|0.0| 51|90.0"), std::string::npos);
}

TEST_F(DxfShapes, CirclesFansAndCurvedTicks) {
  freedata::FreeDataElement& c = Shape(10, 0, 0, 100, 60);
  c.Color = 0xFFFFFF;
  std::string out = Out();
  EXPECT_EQ(out, "0|CIRCLE|  8|0| 62|7|  6|CONTINUOUS| 10|50.0| 20|34370.0| 30|0.0| 40|30.0");
  c.Kind = 110;
  out = Out();
  EXPECT_EQ(Count(out, " 0|SOLID|"), 8u);
  EXPECT_NE(out.find(" 11|100.0000000| 21|34370.0000000|"), std::string::npos) << out;
  struct Case {
    int width;
    size_t solids;
  } fans[] = {{120, 8}, {121, 12}, {400, 12}, {401, 24}, {1201, 72}};
  for (const Case& f : fans) {
    c.X2 = f.width;
    EXPECT_EQ(Count(Out(), " 0|SOLID|"), f.solids) << f.width;
  }
  // Radius 2,001, density 7: a tick every 3 degrees, the last on the first.
  freedata::FreeDataElement& big = Shape(10, 0, 0, 4002, 4002);
  big.Param4 = 7 * 10 + 5 * 100 + 1;
  EXPECT_EQ(Count(Out(), "0|LINE|"), 121u);
  // Ellipse fans go by rx.
  freedata::FreeDataElement& el = Shape(120, 0, 0, 480, 100);
  EXPECT_EQ(Count(Out(), " 0|SOLID|"), 8u);
  el.X2 = 481;
  out = Out();
  EXPECT_EQ(Count(out, " 0|SOLID|"), 12u);
  EXPECT_EQ(Count(out, "0|LINE|"), 72u);
  // A turned filled ellipse: SOLIDs only.
  freedata::FreeDataElement& t = Shape(27, 0, 0, 2000, 1000);
  t.Param2 = 1;
  t.Param5 = 30;
  out = Out();
  EXPECT_EQ(Count(out, "0|LINE|"), 0u);
  EXPECT_EQ(Count(out, " 0|SOLID|"), 24u);  // rx 1,000
  // A centre cross in its own linetype; the element keeps its style word.
  freedata::FreeDataElement& x = Shape(10, 0, 0, 1000, 1000);
  x.LineStyle = 3;
  x.Param2 = 50 * 100 + 1;
  out = Out();
  EXPECT_EQ(Count(out, "  6|DASHED|"), 2u);
  EXPECT_NE(out.find("0|CIRCLE|  8|0| 62|7|  6|DASHDOT|"), std::string::npos);
  EXPECT_NE(out.find(" 10|250.0| 20|33900.0| 30|0.0| 11|750.0| 21|33900.0|"), std::string::npos) << out;
}

// A white fill is the paper (the masks a freely placed part draws under
// its body): every filled kind writes no SOLID for it, its outline as
// usual, while any other fill colour writes its fan.
TEST_F(DxfShapes, WhiteFillsWriteNoSolids) {
  struct Case {
    const char* name;
    int kind, word4, word5;
    size_t lines, circles;  // the outline, written in either colour
  } cases[] = {
      {"filled circle", 110, 0, 0, 0, 1},
      {"filled ellipse", 120, 0, 0, 72, 0},
      {"filled ellipse (other code)", 122, 0, 0, 72, 0},
      {"filled turned ellipse", 27, 0, 1, 0, 0},
      {"filled circle, bumped edge", 110, 10 * 100000 + 12 * 100 + 3, 0, 0, 0},
  };
  for (const Case& k : cases) {
    for (const int32_t fill : {0xFFFFFF, 0x0000FF}) {
      SCOPED_TRACE(std::string(k.name) + (fill == 0xFFFFFF ? " white" : " red"));
      freedata::FreeDataElement& e = Shape(k.kind, 0, 0, 1000, 600);
      e.Param1 = k.word4;
      e.Param2 = k.word5;
      e.Param3 = fill;
      e.Color = 0;
      const std::string out = Out();
      if (fill == 0xFFFFFF) EXPECT_EQ(Count(out, " 0|SOLID|"), 0u) << out.substr(0, 300);
      else EXPECT_GT(Count(out, " 0|SOLID|  8|0| 62|1|"), 0u) << out.substr(0, 300);
      EXPECT_EQ(Count(out, "0|LINE|"), k.lines);
      EXPECT_EQ(Count(out, "0|CIRCLE|"), k.circles);
    }
  }
}

TEST_F(DxfShapes, DecoratedEdges) {
  freedata::FreeDataElement& c = Shape(10, 0, 0, 2000, 2000);
  c.Param1 = 10 * 100000 + 36 * 100 + 1;
  std::string out = Out();
  EXPECT_EQ(Count(out, "0|VERTEX|"), 73u);
  EXPECT_EQ(Count(out, "0|POLYLINE|66|  1|"), 1u);
  // The first peak at 5 degrees, 1,000 + 100.3601 from the centre.
  const double peak = 1100.3601;
  std::string buf = plat::CFormat(" 10|%.7f| 20|%.7f|", 1000 + peak * std::cos(5 * M_PI / 180),
                                  33400 + peak * std::sin(5 * M_PI / 180));
  EXPECT_NE(out.find(buf), std::string::npos) << buf << out.substr(0, 600);
  c.Param1 = 10 * 100000 + 36 * 100 + 5;
  out = Out();
  EXPECT_EQ(Count(out, "0|ARC|"), 36u);
  buf = plat::CFormat(" 40|%.7f|", 1000 * std::sin(5 * M_PI / 180));
  EXPECT_NE(out.find(buf), std::string::npos) << buf;
  struct Case {
    int kind, word4;
    size_t solids, vertices, arcs, circles;
  } cases[] = {
      {10, 3600, 0, 1, 0, 0},                     // pattern 0: the start vertex alone
      {10, 10 * 100000 + 36 * 100 + 8, 0, 0, 0, 0},  // patterns 7 to 9: nothing
      {10, 10 * 100000 + 0 * 100 + 1, 0, 0, 0, 1},   // no bumps: the plain circle
      {110, 10 * 100000 + 12 * 100 + 3, 36, 2 * 37, 0, 0},
      {110, 10 * 100000 + 12 * 100 + 5, 48, 0, 24, 0},
  };
  for (const Case& k : cases) {
    c.Kind = static_cast<uint8_t>(k.kind);
    c.Param1 = k.word4;
    out = Out();
    EXPECT_EQ(Count(out, " 0|SOLID|"), k.solids) << k.word4;
    EXPECT_EQ(Count(out, "0|VERTEX|"), k.vertices) << k.word4;
    EXPECT_EQ(Count(out, "0|ARC|"), k.arcs) << k.word4;
    EXPECT_EQ(Count(out, "0|CIRCLE|"), k.circles) << k.word4;
  }
  // Turned 90 degrees: the start vertex straight above the centre.
  freedata::FreeDataElement& t = Shape(27, 0, 0, 200, 100);
  t.Param1 = 10 * 100000 + 4 * 100 + 1;
  t.Param5 = 90;
  out = Out();
  EXPECT_NE(out.find("0|VERTEX|  8|0| 10|100.0000000| 20|34450.0000000|"), std::string::npos) << out.substr(0, 400);
}

TEST_F(DxfShapes, ArcsChordsSectorsAndEllipticArcs) {
  freedata::FreeDataElement& a = Shape(15, 0, 0, 200, 100);
  a.Param1 = 200;  // right of the centre (100, 50)
  a.Param2 = 50;
  a.Param3 = 100;  // above it
  a.Param4 = 0;
  a.LineStyle = 3;
  std::string out = Out();
  EXPECT_EQ(out, "0|ARC|  8|0| 62|7|  6|DASHDOT| 10|100.0| 20|34350.0| 30|0.0| 40|50.0| 50|0.0| 51|90.0");
  a.LineStyle = 50 * 1000 + 1 * 10 + 3;
  out = Out();
  EXPECT_EQ(Count(out, "0|LINE|  8|0| 62|7|  6|DASHED|"), 2u);
  struct Case {
    int kind;
    size_t arcs, lines;
  } kinds[] = {{22, 1, 2}, {160, 1, 2}, {19, 1, 1}, {151, 1, 1}, {119, 1, 0}};
  for (const Case& k : kinds) {
    a.Kind = static_cast<uint8_t>(k.kind);
    out = Out();
    EXPECT_EQ(Count(out, "0|ARC|"), k.arcs) << k.kind;
    EXPECT_EQ(Count(out, "0|LINE|"), k.lines) << k.kind;
  }
  // Elliptic arcs: 350 to 10 degrees gives four LINEs, 12 to 33 five.
  freedata::FreeDataElement& e = Shape(25, -1000, -1000, 1000, 1000);
  auto at = [&](double deg, int32_t& x, int32_t& y) {
    x = static_cast<int32_t>(std::lround(10000 * std::cos(deg * M_PI / 180)));
    y = static_cast<int32_t>(std::lround(-10000 * std::sin(deg * M_PI / 180)));
  };
  at(350, e.Param1, e.Param2);
  at(10, e.Param3, e.Param4);
  EXPECT_EQ(Count(Out(), "0|LINE|"), 4u);
  at(12, e.Param1, e.Param2);
  at(33, e.Param3, e.Param4);
  EXPECT_EQ(Count(Out(), "0|LINE|"), 5u);
  e.Kind = 168;
  EXPECT_EQ(Count(Out(), "0|LINE|"), 7u);
  // Turned elliptic arc: a quarter turn puts the first point above the centre.
  freedata::FreeDataElement& r = Shape(29, 0, 0, 200, 100);
  r.Param1 = 0;
  r.Param2 = 90;
  r.Param5 = 90;
  out = Out();
  EXPECT_EQ(out.find("0|LINE|  8|0| 62|7|  6|CONTINUOUS| 10|100.0| 20|34450.0|"), 0u) << out.substr(0, 200);
  // Stored angles far outside one turn walk one turn at most.
  r.Param1 = 2000000000;
  r.Param2 = -2000000000;
  EXPECT_LE(Count(Out(), "0|LINE|"), 74u);
}

TEST_F(DxfShapes, CompositeOutlines) {
  std::string out;
  Shape(47, 0, 0, 100, 60);
  out = Out();
  EXPECT_EQ(out.find("0|LINE|  8|0| 62|7|  6|CONTINUOUS| 10|50.0| 20|34400.0| 30|0.0| 11|100.0| 21|34370.0|"), 0u);
  freedata::FreeDataElement& cyl = Shape(42, 0, 0, 200, 100);
  cyl.Param1 = 600;
  EXPECT_EQ(Count(Out(), "0|LINE|"), 110u);
  out = Out();
  EXPECT_EQ(out.find("0|LINE|  8|0| 62|7|  6|CONTINUOUS| 10|200.0| 20|34350.0| 30|0.0| 11|200.0| 21|34354.0|"), 0u)
      << out.substr(0, 200);
  cyl.Param3 = 4;
  EXPECT_EQ(Count(Out(), "0|LINE|"), 72u);
  freedata::FreeDataElement& rc = Shape(60, 0, 0, 200, 100);
  rc.Param1 = 600;
  EXPECT_EQ(Count(Out(), "0|LINE|"), 110u);
  freedata::FreeDataElement& rr = Shape(64, 0, 0, 2000, 1000);
  rr.Param5 = 33;
  EXPECT_EQ(Count(Out(), "0|LINE|"), 76u);
  freedata::FreeDataElement& cube = Shape(54, 0, 0, 1000, 800);
  cube.Param2 = 200;
  out = Out();
  const char* cuboid[] = {"0,200,800,200", "800,800,800,200", "800,800,0,800", "0,200,0,800", "0,200,200,0",
                          "1000,0,200,0", "1000,0,1000,600", "800,800,1000,600", "1000,0,800,200"};
  size_t at = 0;
  for (const char* l : cuboid) {
    int x1, y1, x2, y2;
    std::sscanf(l, "%d,%d,%d,%d", &x1, &y1, &x2, &y2);
    const std::string want = " 10|" + std::to_string(x1) + ".0| 20|" + std::to_string(34400 - y1) + ".0| 30|0.0| 11|" +
                             std::to_string(x2) + ".0| 21|" + std::to_string(34400 - y2) + ".0|";
    const size_t p = out.find(want, at);
    ASSERT_NE(p, std::string::npos) << l << out;
    at = p + 1;
  }
  freedata::FreeDataElement& rot = Shape(63, 0, 0, 200, 100);
  rot.Param5 = 90;
  out = Out();
  EXPECT_EQ(out.find("0|LINE|  8|0| 62|7|  6|CONTINUOUS| 10|50.0| 20|34250.0| 30|0.0| 11|50.0| 21|34450.0|"), 0u)
      << out.substr(0, 200);
  // A trapezoid as kind 49 and as kind 69 at angle 0: the same sides.
  freedata::FreeDataElement& tz = Shape(49, 0, 0, 1000, 500);
  tz.Param1 = 200;
  const std::string straight = Out();
  tz.Kind = 69;
  const std::string turned = Out();
  EXPECT_EQ(Count(straight, "0|LINE|"), 4u);
  EXPECT_EQ(Count(turned, "0|LINE|"), 4u);
  EXPECT_EQ(straight.substr(0, straight.find("0|LINE|", 1)), turned.substr(0, turned.find("0|LINE|", 1)));
}

// The filled arcs keep their fill colour in word 8: written exactly as
// their outline kind in the continuous linetype, the colour's digits never
// choosing a linetype or drawing a centre cross. The block arrows' tens
// digit (the fill) leaves the direction to the units digit.
TEST_F(DxfShapes, FilledVariantsAreWrittenAsTheirOutlineKinds) {
  struct Pair {
    int filled, outline;
    int32_t filledWord, outlineWord;  // word 8 (arcs) or word 6 (block arrows)
  } pairs[] = {{151, 19, 0x00C000, 0}, {160, 22, 0x00C000, 0}, {166, 26, 0x00C000, 0}, {168, 23, 0x00C000, 0},
               {167, 28, 0x00C000, 0}, {169, 24, 0x00C000, 0}, {167, 28, 0x00FFFF, 0}, {45, 45, 10, 0},
               {45, 45, 11, 1},        {65, 65, 10, 0},        {65, 65, 11, 1}};
  for (const Pair& p : pairs) {
    auto out = [&](int kind, int32_t word) {
      freedata::FreeDataElement& e = Shape(kind, 1000, 1000, 3000, 2000);
      e.Param1 = 3000, e.Param2 = 1500, e.Param3 = 2000, e.Param4 = 1000, e.Param5 = 30;
      if (kind == 45 || kind == 65) {
        e.Param1 = 1500, e.Param2 = 1600, e.Param3 = word;
      } else {
        e.LineStyle = word;
      }
      return Out();
    };
    const std::string filled = out(p.filled, p.filledWord), outline = out(p.outline, p.outlineWord);
    EXPECT_FALSE(outline.empty()) << p.filled;
    EXPECT_EQ(filled, outline) << p.filled << " " << p.filledWord;
  }
}

}  // namespace


namespace {

// A filled rectangle dropped on a rectangle becomes its turned kind (105,
// 106 for the rounded one) even at angle 0; unturned it is the very
// rectangle of 103 (104) and is written as that, not left out of the file.
TEST_F(DxfShapes, UnturnedFilledRectanglesOfTheTurnedKindsAreWritten) {
  for (const auto& [turnedKind, plainKind] : {std::pair{105, 103}, std::pair{106, 104}}) {
    SCOPED_TRACE(turnedKind);
    auto out = [&](int kind, int angle) {
      freedata::FreeDataElement& e = Shape(kind, 1000, 1000, 3000, 2000);
      e.Param1 = 0x00C000;
      e.Param5 = angle;
      return Out();
    };
    const std::string plain = out(plainKind, 0);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(out(turnedKind, 0), plain);
    EXPECT_EQ(out(turnedKind, 360), plain);
  }
}

}  // namespace
