// The DXF reader on drawings written here pair by pair and on the small
// drawings of tests/fixtures/dxf: the mapping of the header (or of what the
// entities draw), layers, colours and line kinds, strict code/value pairs,
// the geometric entities, texts, block references and dimensions.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "exchange/dxf/dxf_reader.h"
#include "exchange/import_state.h"
#include "free/render/element_render.h"
#include "free/render/render_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "model/surface_state.h"
#include "import_fixture.h"
#include "platform/sjis.h"
#include "support/test_env.h"

using namespace importtest;

namespace {

dxf::DxfReadResult Read(const std::string& file, int first = 1, int stateMode = 2, dxf::DxfReadOptions o = {}) {
  return dxf::DxfReadBuffer(file, 1, first, stateMode, o);
}

std::string Var(const std::string& name, Pairs values) { return Dxf({{9, name}}) + Dxf(values); }

struct Corners {
  int x1, y1, x2, y2;
};

void ExpectLine(int i, Corners c) {
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
  EXPECT_EQ(e.X1, c.x1) << "element " << i;
  EXPECT_EQ(e.Y1, c.y1) << "element " << i;
  EXPECT_EQ(e.X2, c.x2) << "element " << i;
  EXPECT_EQ(e.Y2, c.y2) << "element " << i;
}

}  // namespace

class DxfReader : public ImportTest {};

TEST_F(DxfReader, HeaderDecidesTheMapping) {
  struct Case {
    const char* what;
    std::string file;
    Corners expected;  // the line (0,0)-(10,10)
  };
  const std::string line = Line(0, 0, 10, 10);
  const std::string entities = Dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + line + Dxf({{0, "ENDSEC"}, {0, "EOF"}});
  const std::string ext = Var("$EXTMIN", {{10, "0.0"}, {20, "0.0"}, {30, "0.0"}}) +
                          Var("$EXTMAX", {{10, "100.0"}, {20, "200.0"}, {30, "0.0"}});
  const std::string empty = Var("$EXTMIN", {{10, "1e+20"}, {20, "1e+20"}}) + Var("$EXTMAX", {{10, "-1e+20"}, {20, "-1e+20"}});
  // Without usable extents the line's own box (0,0)-(10,10) is mapped as
  // extents are: MinX = MinY = -1, MaxY = 13.2, Scale = 33200 / 14.2.
  const Corners own = {2338, 30862, 25718, 7482};
  const std::vector<Case> cases = {
      {"no header", entities, own},
      // Extents: MinX = MinY = -1, MaxY = 241.2, Scale = 33200 / 242.2, no offset.
      {"extents", HeaderSection(ext) + entities, {137, 33063, 1508, 31692}},
      // Limits after the extents that hold them decide: MinX = MinY = -11,
      // MaxY = 251, Scale = 33200 / 262; the offset stays 0.
      {"extents then limits holding them",
       HeaderSection(ext + Var("$LIMMIN", {{10, "-10.0"}, {20, "-10.0"}}) +
                     Var("$LIMMAX", {{10, "150.0"}, {20, "250.0"}})) +
           entities,
       {1394, 31806, 2661, 30539}},
      // Limits that leave out what the extents hold would put the line left
      // of the sheet and below the paper (-5746, 38946): the extents decide.
      {"extents then limits leaving them out",
       HeaderSection(ext + Var("$LIMMIN", {{10, "10.0"}, {20, "10.0"}}) + Var("$LIMMAX", {{10, "50.0"}, {20, "60.0"}})) +
           entities,
       {137, 33063, 1508, 31692}},
      // A new drawing's empty extents (+-1e20) divide by no negative height
      // and map nothing beyond 32 bits: the line's own box decides.
      {"empty extents", HeaderSection(empty) + entities, own},
      // Extents of no size (0,0 to 0,0) would map a unit to 15,000 sheet
      // units; limits that leave the line out (its y 10 beyond 5 + 1) do not
      // stand for them.
      {"degenerate extents, limits not holding the drawing",
       HeaderSection(Var("$EXTMIN", {{10, "0"}, {20, "0"}}) + Var("$EXTMAX", {{10, "0"}, {20, "0"}}) +
                     Var("$LIMMIN", {{10, "0"}, {20, "0"}}) + Var("$LIMMAX", {{10, "100"}, {20, "5"}})) +
           entities,
       own},
      // Limits alone that hold the line decide, with the offset of a drawing
      // without extents: Scale 100, MinX = MinY = 0.
      {"limits holding the drawing", EntitiesFile(line), {20000, 33200, 21000, 32200}},
  };
  for (const Case& c : cases) {
    SetUp();
    const dxf::DxfReadResult r = Read(c.file);
    EXPECT_FALSE(r.readError) << c.what;
    ASSERT_EQ(Count(), 2) << c.what;
    ExpectLine(1, c.expected);
    EXPECT_EQ(E(1).Kind, 2) << c.what;
  }
  // A second read starts from the defaults again.
  SetUp();
  Read(EntitiesFile(line));
  EXPECT_EQ(dxf::LastDxfMapping().MinX, 0);
  EXPECT_EQ(dxf::LastDxfMapping().Scale, 100.0);
}

// Without usable extents the drawing's box is what its entities draw: a
// polyline's bulges count by the arcs the sheet draws for them, as arcs
// do, so that the mapping is the one extents of that box give, and a bulge
// at the bottom of the drawing lands on the paper where the sheet shows it.
TEST_F(DxfReader, BulgesOfPolylinesAreInTheDrawingsBox) {
  struct Vertex {
    double x, y, bulge;
  };
  auto poly = [](std::vector<Vertex> vs, bool closed = false) {
    std::string out = Dxf({{0, "LWPOLYLINE"}, {8, "0"}, {90, std::to_string(vs.size())}, {70, closed ? "1" : "0"}});
    for (const Vertex& v : vs) {
      out += Dxf({{10, plat::CFormat("%g", v.x)}, {20, plat::CFormat("%g", v.y)}});
      if (v.bulge != 0) out += Dxf({{42, plat::CFormat("%g", v.bulge)}});
    }
    return out;
  };
  struct Case {
    const char* what;
    std::string entities;
    double minX, minY, maxX, maxY;  // the drawn box, file units
  };
  const std::vector<Case> cases = {
      {"a half circle below its chord", poly({{0, 0, 1}, {10, 0, 0}}) + Line(0, 0, 10, 10), 0, -5, 10, 10},
      {"a half circle above its chord", poly({{0, 0, -1}, {10, 0, 0}}) + Line(0, -2, 10, 2), 0, -2, 10, 5},
      {"a half circle left of a segment drawn upwards", poly({{0, 0, -1}, {0, 10, 0}}) + Line(0, 0, 10, 10), -5, 0,
       10, 10},
      // tan(22.5 degrees): a quarter circle about (0, 10) from (-10, 10) down to (0, 0), through no quadrant point.
      {"a quarter circle", poly({{-10, 10, 0.41421356237}, {0, 0, 0}}) + Line(-10, 0, 0, 20), -10, 0, 0, 20},
      {"a bulge drawn as a straight segment", poly({{0, 0, 0.05}, {10, 0, 0}}) + Line(0, 0, 10, 10), 0, 0, 10, 10},
      {"the last vertex's bulge bends nothing", poly({{0, 0, 0}, {10, 0, 1}}) + Line(0, 0, 10, 10), 0, 0, 10, 10},
      {"the closing segment's bulge", poly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 1}}, true), -5, 0, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string body = Dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + c.entities + Dxf({{0, "ENDSEC"}, {0, "EOF"}});
    const std::string box =
        Var("$EXTMIN", {{10, plat::CFormat("%g", c.minX)}, {20, plat::CFormat("%g", c.minY)}}) +
        Var("$EXTMAX", {{10, plat::CFormat("%g", c.maxX)}, {20, plat::CFormat("%g", c.maxY)}});
    ASSERT_FALSE(Read(HeaderSection(box) + body).readError);
    const dxf::DxfMapping want = dxf::LastDxfMapping();
    SetUp();
    ASSERT_FALSE(Read(body).readError);
    const dxf::DxfMapping got = dxf::LastDxfMapping();
    EXPECT_NEAR(got.MinX, want.MinX, 1e-6);
    EXPECT_NEAR(got.MinY, want.MinY, 1e-6);
    EXPECT_NEAR(got.MaxY, want.MaxY, 1e-6);
    EXPECT_NEAR(got.Scale, want.Scale, 1e-6);
  }

  // What the sheet shows: the half circle below its chord reaches down to
  // the point its lowest point is mapped to, on the paper (y 33200 at most).
  SetUp();
  Read(Dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + cases[0].entities + Dxf({{0, "ENDSEC"}, {0, "EOF"}}));
  const dxf::DxfMapping m = dxf::LastDxfMapping();
  const double lowest = 33200 - (-5 - m.MinY) * m.Scale;
  EXPECT_LE(lowest, 33200);
  constexpr int kZoom = 40;
  sheets::Doc(1).LayerVisible.fill(1);
  freerender::Render = freerender::RenderState{};
  sheets::SheetView& v = sheets::View(1);
  v = sheets::SheetView{};
  v.ZoomDivisor = kZoom;
  v.BlockPixels = 1200 / kZoom;
  v.ClientWidth = 1200;
  v.ClientHeight = 1000;
  gdi::ImageCanvas canvas(v.ClientWidth, v.ClientHeight, 0xFFFFFF);
  parts::TargetCanvases.Sheet[1] = &canvas;
  freerender::DrawFreeElements(1);
  parts::TargetCanvases.Sheet[1] = nullptr;
  int bottom = -1;
  for (int y = 0; y < v.ClientHeight; ++y)
    for (int x = 0; x < v.ClientWidth; ++x)
      if (canvas.GetPixel(x, y) != 0xFFFFFFu) bottom = y;
  EXPECT_NEAR(bottom, lowest / kZoom, 2);
}

TEST_F(DxfReader, DrawingsBelowTheXAxisLandOnTheSheet) {
  // The fifth above a drawing that lies below y = -1 is counted from its
  // own bottom: the top lands inside the sheet, not above it (or, for a
  // short drawing, the whole upside down below the paper).
  struct Case {
    const char* what;
    double top;           // the line runs from (0, -300) to (100, top)
    bool header;          // extents in the header, or the drawing's own box
    Corners expected;
  };
  const Case cases[] = {
      // MinX = -1, MinY = -301, MaxY = -301 + 102 x 1.2, Scale = 33200 / 122.4.
      {"extents", -200, true, {271, 32929, 27395, 5805}},
      {"own box", -200, false, {271, 32929, 27395, 5805}},
      // MaxY = -301 + 42 x 1.2 (the factor on the top alone: -310.8, below MinY).
      {"short extents", -260, true, {659, 32541, 66532, 6192}},
      {"short own box", -260, false, {659, 32541, 66532, 6192}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string top = plat::CFormat("%g", c.top);
    const std::string header =
        c.header ? HeaderSection(Var("$EXTMIN", {{10, "0"}, {20, "-300"}}) + Var("$EXTMAX", {{10, "100"}, {20, top}}))
                 : std::string();
    Read(header + Dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + Line(0, -300, 100, c.top) + Dxf({{0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_EQ(Count(), 2);
    ExpectLine(1, c.expected);
  }
}

TEST_F(DxfReader, LayersColoursAndLineKinds) {
  std::string layers = Dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "300"}});
  for (int k = 0; k < 300; ++k)
    layers += Dxf({{0, "LAYER"}, {2, "L" + std::to_string(k)}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}});
  layers += Dxf({{0, "ENDTAB"}, {0, "ENDSEC"}});
  auto lineOn = [](const std::string& layer, const std::string& colour, const std::string& kind) {
    return Dxf({{0, "LINE"}, {8, layer}, {62, colour}, {6, kind}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
  };
  Read(EntitiesFile(lineOn("L5", "12", "DIVIDE") + lineOn("nowhere", "256", "divide") +
                        lineOn("L299", "1", "CENTER2") + lineOn("L237", "5", "HIDDEN"),
                    layers));
  ASSERT_EQ(Count(), 5);
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_EQ(d.LayerName[1], "L0");
  EXPECT_EQ(d.LayerName[238], "L237");
  EXPECT_EQ(d.LayerName[239], "L299");  // from the 240th on, each replaces layer 239
  struct Want {
    int layer;
    int32_t colour;
    int style;
  };
  const Want want[] = {{6, 0x008000, 4}, {1, 0, 0}, {239, 0x0000FF, 3}, {238, 0xFF0000, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(E(i + 1).Layer, want[i].layer) << i;
    EXPECT_EQ(E(i + 1).Color, want[i].colour) << i;
    EXPECT_EQ(E(i + 1).LineStyle, want[i].style) << i;
  }
}

TEST_F(DxfReader, LayerNamesAreShownAsTheWindowsText) {
  // A layer name in "\\U+" codes (writers on a Western code page), in UTF-8
  // (AutoCAD 2007 on) and in CP932: the window shows 壁 and 配線, and the
  // entities on those layers find them.
  const std::string wall = sjis::FromUtf8("壁"), wiring = sjis::FromUtf8("配線");
  struct Case {
    const char* version;
    std::string wallName, wiringName;
  };
  const Case cases[] = {
      {"AC1015", "\\U+58C1", "\\U+914d\\U+7dda"},
      {"AC1032", "壁", "配線"},
      {"AC1015", wall, wiring},
  };
  for (const Case& c : cases) {
    const std::string layers = Dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
                                    {2, "0"}, {0, "LAYER"}, {2, c.wallName}, {0, "LAYER"}, {2, c.wiringName},
                                    {0, "ENDTAB"}, {0, "ENDSEC"}});
    auto lineOn = [](const std::string& layer) {
      return Dxf({{0, "LINE"}, {8, layer}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    };
    Read(EntitiesFile(lineOn(c.wiringName) + lineOn(c.wallName),
                      HeaderSection(Var("$ACADVER", {{1, c.version}})) + layers));
    ASSERT_EQ(Count(), 3) << c.wallName;
    EXPECT_EQ(sheets::Doc(1).LayerName[2], wall) << c.wallName;
    EXPECT_EQ(sheets::Doc(1).LayerName[3], wiring) << c.wallName;
    EXPECT_EQ(E(1).Layer, 3) << c.wallName;
    EXPECT_EQ(E(2).Layer, 2) << c.wallName;
  }
}

TEST_F(DxfReader, ValuesAreNeverTakenForCodes) {
  // A handle "20" and a vertex count 5 are values: the four corners stay.
  Read(EntitiesFile(Dxf({{0, "LWPOLYLINE"}, {5, "20"}, {8, "0"}, {90, "5"}, {70, "1"}, {10, "0"}, {20, "0"},
                         {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}, {10, "0"}, {20, "10"}})));
  ASSERT_EQ(Count(), 6);  // closed: the first vertex again
  const int xs[] = {20000, 21000, 21000, 20000, 20000};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(E(i).Kind, 7);
    EXPECT_EQ(E(i).X1, xs[i - 1]) << i;
    EXPECT_EQ(E(i).Param1, i);
    EXPECT_EQ(E(i).Param2, 5);
  }
  EXPECT_EQ(E(5).Y1, E(1).Y1);
}

TEST_F(DxfReader, AByteOrderMarkBeforeTheFirstCodeIsNoCode) {
  // A UTF-8 file as some writers save it, the mark before "  0".
  const dxf::DxfReadResult r =
      Read("\xEF\xBB\xBF" + EntitiesFile(Line(0, 0, 10, 10) + Dxf({{0, "TEXT"}, {10, "1"}, {20, "1"}, {40, "2"},
                                                                       {1, "\xE6\x97\xA5\xE6\x9C\xAC"}})));
  EXPECT_FALSE(r.readError);
  ASSERT_EQ(Count(), 3);
  ExpectLine(1, {20000, 33200, 21000, 32200});
  EXPECT_EQ(TextOf(2), sjis::FromUtf8("日本"));
}

TEST_F(DxfReader, MalformedFilesEndTheReadAndKeepWhatCameBefore) {
  const std::string good = Line(0, 0, 10, 10);
  const std::string head = HeaderSection(PlainLimits()) + Dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + good;
  struct Case {
    const char* what;
    std::string file;
    bool error, truncated;
  };
  const std::vector<Case> cases = {
      {"value no number", EntitiesFile(good + Dxf({{0, "LINE"}, {10, "1O.5"}, {20, "0"}})), true, false},
      {"value not finite", EntitiesFile(good + Dxf({{0, "CIRCLE"}, {10, "0"}, {40, "nan"}})), true, false},
      {"colour no integer", EntitiesFile(good + Dxf({{0, "LINE"}, {62, "red"}})), true, false},
      {"code no number", EntitiesFile(good + Dxf({{0, "LINE"}}) + "oops\r\n1\r\n"), true, false},
      {"line over 64 KiB", EntitiesFile(good + Dxf({{0, "TEXT"}, {1, std::string(70000, 'a')}})), true, false},
      {"coordinate past 32 bits", EntitiesFile(good + Dxf({{0, "LINE"}, {10, "1e12"}})), true, false},
      // Files that end inside an entity, a section or a format code end the
      // read at the end of the data; the cut entity is not stored.
      {"ends inside entity", head + Dxf({{0, "ARC"}, {10, "1"}}), false, true},
      {"ends inside blocks", head + Dxf({{0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}}) + good,
       false, true},
      {"ends inside tables", head + Dxf({{0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {2, "A"}}),
       false, true},
      {"ends after its last section", head + Dxf({{0, "ENDSEC"}}), false, false},
      {"MTEXT code without end",
       EntitiesFile(good + Dxf({{0, "MTEXT"}, {1, "{\\C1;red \\H2.5 {\\fArial"}, {10, "0"}, {20, "0"}})), false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const dxf::DxfReadResult r = Read(c.file);
    EXPECT_EQ(r.readError, c.error) << c.what;
    EXPECT_EQ(r.truncated, c.truncated) << c.what;
    ASSERT_GE(Count(), 2) << c.what;
    ExpectLine(1, {20000, 33200, 21000, 32200});
  }
}

TEST_F(DxfReader, ArcsEllipsesAndSolids) {
  auto arc = [](const char* a1, const char* a2) {
    return Dxf({{0, "ARC"}, {10, "10"}, {20, "10"}, {40, "10"}, {50, a1}, {51, a2}});
  };
  auto ellipse = [](const char* end) {
    return Dxf({{0, "ELLIPSE"}, {10, "10"}, {20, "10"}, {11, "10"}, {21, "0"}, {40, "0.5"}, {41, "0"}, {42, end}});
  };
  auto solid = [](const char* x4, const char* y4) {
    return Dxf({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "0"}, {22, "10"}, {13, x4}, {23, y4}});
  };
  Read(EntitiesFile(arc("0", "360") + arc("0.4", "359.6") + arc("0", "90") + ellipse("6.283185") +
                    ellipse("3.14159") + solid("0", "10") + solid("10", "10")));
  ASSERT_EQ(Count(), 6);  // the two full-turn arcs are not elements
  EXPECT_EQ(E(1).Kind, 15);
  ExpectLine(1, {20000, 31200, 22000, 33200});
  EXPECT_EQ(E(1).Param1, 22000);
  EXPECT_EQ(E(1).Param2, 32200);
  EXPECT_EQ(E(1).Param3, 21000);
  EXPECT_EQ(E(1).Param4, 31200);
  EXPECT_EQ(E(2).Kind, 20);  // whole, along +x
  ExpectLine(2, {20000, 31700, 22000, 32700});
  EXPECT_EQ(E(2).Param5, 0);
  EXPECT_EQ(E(3).Kind, 29);
  EXPECT_EQ(E(3).Param1, 0);
  EXPECT_EQ(E(3).Param2, 180);
  EXPECT_EQ(E(4).Kind, 107);  // corners 3 and 4 equal
  EXPECT_EQ(E(5).Kind, 108);
  // Words trace corners 1, 2, 4, 3.
  EXPECT_EQ(E(5).Param1, 21000);
  EXPECT_EQ(E(5).Param3, 20000);
}

TEST_F(DxfReader, PolylinesAreRunsOfAHundredRows) {
  std::string poly = Dxf({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {70, "0"}});
  for (int k = 1; k <= 250; ++k)
    poly += Dxf({{0, "VERTEX"}, {8, "0"}, {10, std::to_string(k)}, {20, "0"}, {30, "0"}});
  poly += Dxf({{0, "SEQEND"}, {8, "0"}});
  const std::string lonely = Dxf({{0, "LWPOLYLINE"}, {90, "1"}, {10, "5"}, {20, "5"}});
  // Its arc bulges up into the drawing's box, which it leaves as it is.
  const std::string bulged = Dxf({{0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "-0.5"}, {10, "1"}, {20, "0"}});
  Read(EntitiesFile(poly + lonely + bulged + Line(0, 0, 1, 1)));
  // 100 + (copy + 99) + (copy + 51) rows, then the bulged pair and the line.
  ASSERT_EQ(Count(), 1 + 252 + 2 + 1);
  struct Row {
    int index, vertex, pos, runLength;
  };
  for (const Row r : {Row{1, 1, 1, 100}, Row{100, 100, 100, 100}, Row{101, 100, 1, 100}, Row{200, 199, 100, 100},
                      Row{201, 199, 1, 52}, Row{252, 250, 52, 52}}) {
    EXPECT_EQ(E(r.index).X1, 20000 + 100 * r.vertex) << r.index;
    EXPECT_EQ(E(r.index).Param1, r.pos) << r.index;
    EXPECT_EQ(E(r.index).Param2, r.runLength) << r.index;
  }
  EXPECT_EQ(E(253).X2, -500);
  EXPECT_EQ(E(253).Y2, 123456789);
  EXPECT_EQ(E(254).Y2, 0);
  EXPECT_EQ(E(255).Kind, 2);  // the one-vertex polyline stored nothing
}

TEST_F(DxfReader, TextsTakeSizeAngleWidthAndMarks) {
  auto text = [](const std::string& s, Pairs extra) {
    return Dxf({{0, "TEXT"}, {8, "0"}, {10, "10"}, {20, "20"}, {40, "2.5"}, {1, s}}) + Dxf(extra);
  };
  Read(EntitiesFile(text("plain", {}) + text("turned", {{50, "90"}}) + text("narrow", {{41, "0.4"}}) +
                    text("wide", {{41, "2.5"}}) + text("down", {{7, "TATEGAKI"}}) + text("%%c50", {}) +
                    text("45%%d", {}) + text("%%u%%oAB", {}) + text("100%%%", {})));
  ASSERT_EQ(Count(), 10);
  struct Want {
    int x1, y1, style, angle;
    std::string text;
  };
  const std::vector<Want> want = {
      {21000, 30950, 14000, 0, "plain"},  {20750, 31200, 14000, 90, "turned"}, {21000, 30950, 7000, 0, "narrow"},
      {21000, 30950, 28000, 0, "wide"},   {21125, 31200, 14001, 0, "down"},    {21000, 30950, 14000, 0, "\x83\xD3" "50"},
      {21000, 30950, 14000, 0, "45\x81\x8B"}, {21000, 30950, 4014000, 0, "AB"}, {21000, 30950, 14000, 0, "100%"},
  };
  for (size_t k = 0; k < want.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    EXPECT_EQ(E(i).Kind, 51) << i;
    EXPECT_EQ(E(i).X1, want[k].x1) << i;
    EXPECT_EQ(E(i).Y1, want[k].y1) << i;
    EXPECT_EQ(E(i).Param5, want[k].style) << i;
    EXPECT_EQ(E(i).LineStyle, want[k].angle) << i;
    EXPECT_EQ(E(i).Param2, 96) << i;
    EXPECT_EQ(E(i).Param3, 466) << i;  // h = 250: 2500 div 6 + 50
    EXPECT_EQ(E(i).Param4, 3) << i;
    EXPECT_EQ(E(i).Param1, i) << i;  // slots from 1
    EXPECT_EQ(TextOf(i), want[k].text) << i;
    EXPECT_EQ(freedata::TextTable.Used(i, 1), 1) << i;
  }
  EXPECT_EQ(freedata::TextTable.UsedCount[1], 9);
  EXPECT_EQ(exchange::Import.NextTextSlot, 10);
}

TEST_F(DxfReader, MtextFormatCodesBecomeMarkup) {
  const std::string mincho = sjis::FromUtf8("ＭＳ 明朝"), kanji = sjis::FromUtf8("漢字");
  const std::pair<std::string, std::string> cases[] = {
      {"{\\C1;Red}\\Ptext", "^C2^Red^\r\ntext"},
      {"\\H2.5;Big", "^S5^Big"},
      {"{\\H0.7x;small}", "^S4^small^"},
      {"{\\f" + mincho + "|b0|i0;" + kanji + "}", "^F1^" + kanji + "^"},
      {"\\C5;A\\C3;B", "^C1^A^^C4^B"},
      {"\\C21;x", "^C6^x"},
      {"a\\\\b\\{c\\}d", "a\\b{c}d"},
      // A braced group without its end is taken as a loose code.
      {"{\\C1;open", "^C2^open"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(dxf::DxfStripMtextFormat(in), out) << in;
  // A trail byte 0x5C is no backslash: "ソ" (83 5C) followed by P stays.
  const std::string so = "\x83\x5CP";
  EXPECT_EQ(dxf::DxfStripMtextFormat(so), so);
  // Nor is the trail byte 0x7D of "図" a closing brace.
  const std::string zu = "\x90\x7D";
  EXPECT_EQ(dxf::DxfStripMtextFormat(zu), zu);
}

TEST_F(DxfReader, TextsPastTheLastSlotAreLeftOut) {
  exchange::Import.NextTextSlot = 4999;
  const std::string t = Dxf({{0, "TEXT"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "x"}});
  const dxf::DxfReadResult r = Read(EntitiesFile(t + t + Line(0, 0, 1, 1)));
  EXPECT_TRUE(r.textsDropped);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(E(1).Param1, 4999);
  EXPECT_EQ(E(2).Kind, 2);
}

TEST_F(DxfReader, TextCodesOfTheFileAreConvertedToCp932) {
  const std::string nihonUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC", nihonSjis = "\x93\xFA\x96\x7B";
  auto file = [&](const std::string& header, const std::string& mtext, const std::string& text) {
    return EntitiesFile(Dxf({{0, "TEXT"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, text}, {0, "MTEXT"}, {10, "0"},
                             {20, "0"}, {40, "1"}, {1, mtext}}),
                        HeaderSection(header));
  };
  struct Case {
    const char* what;
    std::string file;
    std::string text, mtext;
  };
  const std::vector<Case> cases = {
      {"Shift-JIS by the detector", file("", nihonSjis, nihonSjis), nihonSjis, nihonSjis},
      {"UTF-8 by the detector", file("", nihonUtf8, nihonUtf8), nihonSjis, nihonSjis},
      // ASCII TEXT strings leave the detector undecided: the version says UTF-8.
      {"UTF-8 by the version", file(Var("$ACADVER", {{1, "AC1021"}}), nihonUtf8, "a"), "a", nihonSjis},
      {"kept below that version", file(Var("$ACADVER", {{1, "AC1015"}}), nihonSjis, "a"), "a", nihonSjis},
      // A Western drawing: "90°" and "é" (no CP932 form) from CP1252.
      {"CP1252", file(Var("$DWGCODEPAGE", {{3, "ANSI_1252"}}), "caf\xE9", "90\xB0"), "90\x81\x8B", "caf?"},
  };
  for (const Case& c : cases) {
    SetUp();
    Read(c.file);
    ASSERT_EQ(Count(), 3) << c.what;
    EXPECT_EQ(TextOf(1), c.text) << c.what;
    EXPECT_EQ(TextOf(2), c.mtext) << c.what;
  }
  dxf::DxfReadOptions utf8;
  utf8.utf8 = true;
  SetUp();
  Read(file("", nihonUtf8, nihonSjis), 1, 2, utf8);
  // The UTF-8 setting converts; bytes that are no UTF-8 become "?" and
  // nothing is lost to an empty text.
  EXPECT_EQ(TextOf(2), nihonSjis);
  EXPECT_FALSE(TextOf(1).empty());
}

TEST_F(DxfReader, BlockReferencesCopyScaleGroupAndTurn) {
  const std::string blocks =
      BlocksSection(Block("B", Line(0, 0, 10, 0) + Line(0, 0, 0, 5)) +
                    Block("T", Dxf({{0, "TEXT"}, {10, "0"}, {20, "0"}, {40, "0.06"}, {1, "t"}})));
  auto insert = [](const char* name, const char* rot) {
    return Dxf({{0, "INSERT"}, {8, "0"}, {2, name}, {10, "100"}, {20, "50"}, {41, "2"}, {42, "1"}, {50, rot}});
  };
  const dxf::DxfReadResult r =
      Read(EntitiesFile(insert("B", "0") + insert("B", "90") + insert("T", "0") + insert("T", "0") +
                            insert("none", "0") + insert("none", "0") + Line(0, 0, 1, 1),
                        blocks));
  ASSERT_EQ(Count(), 1 + 2 + 2 + 1 + 1 + 1);
  ExpectLine(1, {30000, 28200, 32000, 28200});
  ExpectLine(2, {30000, 28200, 30000, 27700});
  EXPECT_NE(E(1).GroupNo, 0);
  EXPECT_EQ(E(1).GroupNo, E(2).GroupNo);
  // A quarter turn counter-clockwise about the insertion point.
  ExpectLine(3, {30000, 28200, 30000, 26200});
  ExpectLine(4, {30000, 28200, 29500, 28200});
  EXPECT_NE(E(3).GroupNo, E(1).GroupNo);
  // Both references of the text block share its slot and its raised size.
  EXPECT_EQ(E(5).Kind, 51);
  EXPECT_EQ(E(5).Param3, 6000);
  EXPECT_EQ(E(6).Param3, 6000);
  EXPECT_EQ(E(5).Param1, E(6).Param1);
  // A name no block carries draws nothing and is named once.
  EXPECT_EQ(E(7).Kind, 2);
  ExpectLine(7, {20000, 33200, 20100, 33100});
  EXPECT_EQ(r.missingBlocks, std::vector<std::string>{"none"});
  for (int i = 1; i < Count(); ++i) EXPECT_EQ(E(i).State, 0) << i;

  // Read selected: only the new copies are grouped and turned, never an
  // element the file gave before them.
  SetUp();
  Read(EntitiesFile(Line(0, 0, 10, 0) + insert("B", "90"), blocks), 1, 1);
  ASSERT_EQ(Count(), 4);
  ExpectLine(1, {20000, 33200, 21000, 33200});
  EXPECT_EQ(E(1).GroupNo, 0);
  EXPECT_EQ(E(1).State, 1);
  ExpectLine(2, {30000, 28200, 30000, 26200});
  EXPECT_NE(E(2).GroupNo, 0);

  // Without any block a reference copies nothing.
  SetUp();
  Read(EntitiesFile(insert("B", "0") + Line(0, 0, 1, 1)));
  EXPECT_EQ(Count(), 2);
}

TEST_F(DxfReader, DimensionsBecomeArrowLinesExtensionsAndText) {
  const std::string header =
      HeaderSection(Var("$DIMEXE", {{40, "1.25"}}) + Var("$DIMEXO", {{40, "0.625"}}));
  const std::string value3 = Dxf({{0, "TEXT"}, {10, "50"}, {20, "20"}, {40, "2.5"}, {1, "100"}});
  const std::string value2 = Dxf({{0, "TEXT"}, {10, "20"}, {20, "25"}, {40, "2.5"}, {1, "50"}});
  const std::string blocks = BlocksSection(
      Block("*D1", Line(0, 20, 100, 20) + Line(0, 0.625, 0, 21.25) + Line(100, 0.625, 100, 21.25) + value3) +
      Block("*D2", Line(20, 0, 20, 50) + Line(0.625, 50, 21.25, 50) + Line(0.625, 0, 21.25, 0) + value2));
  auto dim = [](const char* block, const char* rot, Pairs points) {
    return Dxf({{0, "DIMENSION"}, {8, "0"}, {2, block}, {70, "32"}, {50, rot}}) + Dxf(points);
  };
  Read(EntitiesFile(dim("*D1", "0", {{10, "100"}, {20, "20"}, {11, "50"}, {21, "20"}, {13, "0"}, {23, "0"},
                                      {14, "100"}, {24, "0"}}) +
                        dim("*D2", "90", {{10, "20"}, {20, "50"}, {11, "20"}, {21, "25"}, {13, "0"}, {23, "0"},
                                          {14, "0"}, {24, "50"}}),
                    header + blocks));
  // Scale 100 and the offset 20,000: y 0.625 maps to 33,200 - 62 (62.5
  // rounded to even), 21.25 to 33,200 - 2,125.
  ASSERT_EQ(Count(), 9);
  EXPECT_EQ(E(1).Kind, 81);
  ExpectLine(1, {20000, 31200, 30000, 31200});
  EXPECT_EQ(E(1).Param1, 3);
  EXPECT_EQ(E(1).Param2, 6002);
  EXPECT_EQ(E(2).Kind, 1);
  ExpectLine(2, {20000, 33138, 20000, 31075});
  ExpectLine(3, {30000, 33138, 30000, 31075});
  EXPECT_EQ(E(4).Kind, 51);
  EXPECT_EQ(E(4).X1, 24880);
  EXPECT_EQ(E(4).Y1, 31100);
  EXPECT_EQ(E(4).LineStyle, 0);

  EXPECT_EQ(E(5).Kind, 81);
  ExpectLine(5, {22000, 33200, 22000, 28200});
  ExpectLine(6, {20062, 28200, 22125, 28200});
  ExpectLine(7, {20062, 33200, 22125, 33200});
  EXPECT_EQ(E(8).X1, 21900);
  EXPECT_EQ(E(8).Y1, 30780);
  EXPECT_EQ(E(8).LineStyle, 90);
}

TEST_F(DxfReader, ADrawingWithoutExtentsIsWrittenAsWithTheExtentsOfWhatItDraws) {
  // A frame from (0,0) to (100,50) holds everything else: the box the
  // entities draw is the frame, and a header with those extents maps as it.
  const std::string blocks = BlocksSection(
      Block("B", Line(0, 0, 4, 0) + Dxf({{0, "CIRCLE"}, {8, "0"}, {10, "2"}, {20, "2"}, {40, "1"}}) +
                     Dxf({{0, "ARC"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "1"}, {50, "0"}, {51, "90"}}) +
                     Dxf({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "3"}, {40, "0.5"}, {1, "b"}}) +
                     Dxf({{0, "LWPOLYLINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {10, "3"}, {20, "1"}, {10, "1"}, {20, "3"}}) +
                     Dxf({{0, "SOLID"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}})) +
      Block("*D1", Line(10, 5, 30, 5) + Line(10, 1, 10, 6) + Line(30, 1, 30, 6) +
                       Dxf({{0, "TEXT"}, {10, "20"}, {20, "6"}, {40, "1"}, {1, "20"}})));
  auto insert = [](const char* x, const char* y, const char* sx, const char* rot) {
    return Dxf({{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, x}, {20, y}, {41, sx}, {42, "1"}, {50, rot}});
  };
  const std::string body =
      Line(0, 0, 100, 50) + insert("40", "20", "2", "30") + insert("60", "30", "-1", "0") +
      insert("20", "35", "1", "90") +
      Dxf({{0, "DIMENSION"}, {8, "0"}, {2, "*D1"}, {70, "32"}, {50, "0"}, {10, "30"}, {20, "5"}, {11, "20"},
           {21, "5"}, {13, "10"}, {23, "1"}, {14, "30"}, {24, "1"}}) +
      Dxf({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {0, "VERTEX"}, {8, "0"}, {10, "70"}, {20, "10"}, {0, "VERTEX"},
           {8, "0"}, {10, "80"}, {20, "12.5"}, {42, "0.5"}, {0, "VERTEX"}, {8, "0"}, {10, "90"}, {20, "10"},
           {0, "SEQEND"}}) +
      Dxf({{0, "LWPOLYLINE"}, {8, "0"}, {70, "1"}, {10, "5"}, {20, "40"}, {10, "15"}, {20, "40"}, {10, "10"},
           {20, "45"}}) +
      Dxf({{0, "TEXT"}, {8, "0"}, {10, "50"}, {20, "5"}, {40, "2.5"}, {50, "15"}, {1, "%%c20"}}) +
      Dxf({{0, "MTEXT"}, {8, "0"}, {10, "70"}, {20, "40"}, {40, "2"}, {1, "{\\C1;red} text"}}) +
      Dxf({{0, "ELLIPSE"}, {8, "0"}, {10, "85"}, {20, "35"}, {11, "5"}, {21, "2"}, {40, "0.5"}}) +
      Dxf({{0, "SOLID"}, {8, "0"}, {10, "90"}, {20, "40"}, {11, "95"}, {21, "40"}, {12, "90"}, {22, "45"},
           {13, "95"}, {23, "45"}}) +
      Dxf({{0, "ARC"}, {8, "0"}, {10, "50"}, {20, "40"}, {40, "3"}, {50, "30"}, {51, "250"}}) +
      Dxf({{0, "CIRCLE"}, {8, "0"}, {10, "30"}, {20, "25"}, {40, "4"}});
  const std::string rest = blocks + Dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + body + Dxf({{0, "ENDSEC"}, {0, "EOF"}});
  const std::string extents =
      HeaderSection(Var("$EXTMIN", {{10, "0"}, {20, "0"}}) + Var("$EXTMAX", {{10, "100"}, {20, "50"}}));

  struct Read {
    dxf::DxfMapping mapping;
    std::vector<freedata::FreeDataElement> rows;
    std::vector<std::string> texts;
    std::vector<freedata::TPdata> groups;
    int nextTextSlot, usedTexts;
  };
  for (int stateMode : {2, 1}) {
    SCOPED_TRACE(testing::Message() << "state mode " << stateMode);
    std::vector<Read> reads;
    for (const std::string& file : {rest, extents + rest}) {
      SetUp();
      const dxf::DxfReadResult r = dxf::DxfReadBuffer(file, 1, 1, stateMode);
      EXPECT_FALSE(r.readError);
      Read got;
      got.mapping = dxf::LastDxfMapping();
      for (int i = 1; i < Count(); ++i) {
        got.rows.push_back(E(i));
        got.texts.push_back(E(i).Kind == 51 ? TextOf(i) : std::string());
      }
      for (int g = 1; g <= 10; ++g) got.groups.push_back(freedata::GroupTable.At(g, 1));
      got.nextTextSlot = exchange::Import.NextTextSlot;
      got.usedTexts = freedata::TextTable.UsedCount[1];
      reads.push_back(std::move(got));
    }
    const Read &sized = reads[0], &headed = reads[1];
    EXPECT_EQ(sized.mapping.MinX, headed.mapping.MinX);
    EXPECT_EQ(sized.mapping.MinY, headed.mapping.MinY);
    EXPECT_EQ(sized.mapping.Scale, headed.mapping.Scale);
    EXPECT_EQ(sized.mapping.XOffset, 0);
    // The frame, the copies of three references (lines, circle, arc, text,
    // polyline, solid), the dimension's lines and value, the polylines' rows
    // and the rest, each once.
    ASSERT_GE(sized.rows.size(), 30u);
    ASSERT_EQ(sized.rows.size(), headed.rows.size());
    for (size_t i = 0; i < sized.rows.size(); ++i) {
      EXPECT_EQ(sized.rows[i], headed.rows[i]) << "element " << i + 1 << " (kind " << int{headed.rows[i].Kind} << ")";
      EXPECT_EQ(sized.texts[i], headed.texts[i]) << "element " << i + 1;
    }
    EXPECT_EQ(sized.groups, headed.groups);
    EXPECT_EQ(sized.nextTextSlot, headed.nextTextSlot);
    EXPECT_EQ(sized.usedTexts, headed.usedTexts);
    // The frame fills the sheet's height: (0,0) lands 1 unit in and up.
    EXPECT_EQ(sized.rows[0].Y1, 33200 - static_cast<int>(std::lround(sized.mapping.Scale)));
  }
}

TEST_F(DxfReader, FullStoresStopAndSayso) {
  const int max = freedata::FreeDataStore.MaxFreeData;
  std::string lines;
  for (int k = 0; k < 5; ++k) lines += Line(0, 0, k, 1);
  dxf::DxfReadResult r = Read(EntitiesFile(lines), max - 2);
  EXPECT_TRUE(r.tooMany);
  EXPECT_EQ(exchange::Import.DxfTooManyFlag, 1);
  EXPECT_EQ(Count(), max);
  EXPECT_EQ(E(max - 1).X2, 20000 + 100);

  // The block store has its own limit.
  SetUp();
  dxf::DxfReadOptions small;
  small.entityCapacity = 1;
  r = Read(EntitiesFile(Dxf({{0, "INSERT"}, {2, "B"}}), BlocksSection(Block("B", Line(0, 0, 1, 0) + Line(0, 0, 2, 0)))),
           1, 2, small);
  EXPECT_TRUE(r.blockEntitiesFull);
  EXPECT_FALSE(r.tooMany);
  EXPECT_EQ(Count(), 2);
}

// Drawings of tests/fixtures/dxf, word by word as the mapping of the header
// (or of what the entities draw) gives them.
class DxfReaderFiles : public ImportTest {
 protected:
  static dxf::DxfReadResult ReadFile(const char* name, dxf::DxfReadOptions o = {}) {
    return dxf::DxfReadBuffer(testenv::ReadBytes(testenv::Fixture(QStringLiteral("dxf/") + QLatin1String(name))), 1,
                              1, 2, o);
  }
  static void ExpectWords(int i, std::initializer_list<int32_t> words) {
    int w = 0;
    for (int32_t v : words) {
      EXPECT_EQ(E(i).Word(w), v) << "element " << i << " word " << w;
      ++w;
    }
  }
};

TEST_F(DxfReaderFiles, EmptyExtentsLeaveTheLimitsWithoutAnOffset) {
  // $EXTMAX is met, so the offset is 0; its +-1e20 change nothing else, and
  // the limits 0,0 to 420,330 decide: MinX = MinY = -1, MaxY = 331,
  // Scale = 33200 / 332 = 100.
  ReadFile("empty_extents.dxf");
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(dxf::LastDxfMapping().XOffset, 0);
  ExpectLine(1, {100, 33100, 1100, 32100});
  EXPECT_EQ(E(2).Kind, 10);
  ExpectLine(2, {4600, 28600, 5600, 29600});
}

TEST_F(DxfReaderFiles, ADimensionsValueTakesTheDimensionsLayer) {
  ReadFile("dimension_layers.dxf");
  ASSERT_EQ(Count(), 3);
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  ASSERT_EQ(d.LayerName[2], "DIM");
  ASSERT_EQ(d.LayerName[3], "TXT");
  EXPECT_EQ(E(1).Kind, 81);
  ExpectLine(1, {20000, 31200, 30000, 31200});
  EXPECT_EQ(E(1).Layer, 2);
  // The value "100" at X(50) - 3 x 40, Y(20) - 100, on the layer of the
  // DIMENSION, not on the layer its text had in the block.
  EXPECT_EQ(E(2).Kind, 51);
  EXPECT_EQ(TextOf(2), "100");
  EXPECT_EQ(E(2).X1, 24880);
  EXPECT_EQ(E(2).Y1, 31100);
  EXPECT_EQ(E(2).Layer, 2);
}

TEST_F(DxfReaderFiles, AnEntityCutByTheEndOfTheFileIsNotStored) {
  const dxf::DxfReadResult r = ReadFile("truncated.dxf");
  EXPECT_TRUE(r.truncated);
  EXPECT_FALSE(r.readError);
  // The line and the text before the cut stay; the LINE without its second
  // point is no element.
  ASSERT_EQ(Count(), 3);
  ExpectLine(1, {20000, 33200, 21000, 32200});
  EXPECT_EQ(E(2).Kind, 51);
  EXPECT_EQ(E(2).X1, 20500);
  EXPECT_EQ(E(2).Y1, 30950);
}

TEST_F(DxfReaderFiles, ReferencesTurnMirrorAndNameMissingBlocks) {
  // Scale 100, x + 20000: the insertion point (100, 50) is (30000, 28200).
  const dxf::DxfReadResult r = ReadFile("block_references.dxf");
  ASSERT_EQ(Count(), 6);
  // T turned a quarter: its line from (30000, 28200) up to y 27200, and its
  // text's corner (30000, 27700) turned with it to (29500, 28200).
  EXPECT_EQ(E(1).Kind, 2);
  ExpectLine(1, {30000, 28200, 30000, 27200});
  EXPECT_EQ(E(2).Kind, 51);
  EXPECT_EQ(E(2).X1, 29500);
  EXPECT_EQ(E(2).Y1, 28200);
  EXPECT_EQ(E(2).LineStyle, 90);
  EXPECT_EQ(E(2).Param3, 550);
  EXPECT_EQ(E(1).GroupNo, E(2).GroupNo);
  // A mirrored in x: centre (95, 100), the arc 0..90 runs 90..180.
  EXPECT_EQ(E(3).Kind, 15);
  ExpectWords(3, {29000, 22700, 30000, 23700, 29500, 22700, 29000, 23200});
  // A mirrored in y: centre (205, 100), the arc runs -90..0.
  EXPECT_EQ(E(4).Kind, 15);
  ExpectWords(4, {40000, 22700, 41000, 23700, 40500, 23700, 41000, 23200});
  // L, one entity and no group, turns about its insertion point (50000, 28200).
  EXPECT_EQ(E(5).Kind, 2);
  ExpectLine(5, {50000, 28200, 50000, 27200});
  EXPECT_EQ(E(5).GroupNo, 0);
  // NOPE draws nothing and is named.
  EXPECT_EQ(r.missingBlocks, std::vector<std::string>{"NOPE"});
}

TEST_F(DxfReaderFiles, UnicodeCodesBecomeCp932OrAQuestionMark) {
  ReadFile("unicode_escapes.dxf");
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(TextOf(1), "\x8D\x82\x82\xB3=10");   // 高さ=10
  EXPECT_EQ(TextOf(2), "caf? ?");                // e acute and a lone surrogate have no CP932 form
  EXPECT_EQ(TextOf(3), "\x83\xD3" "5");          // the table's diameter sign, then 5
  EXPECT_EQ(TextOf(4), "^C2^\x8D\x82^");         // inside MTEXT markup too
}

TEST_F(DxfReaderFiles, DegenerateExtentsTakeTheDrawingsOwn) {
  // The entities reach from (0, -15) to (25, 20.25) (the arc's top), beyond
  // the limits: MinX = -1, MinY = -16, MaxY = 21.25 x 1.2 = 25.5,
  // Scale = 33200 / 41.5 = 800, no offset.
  ReadFile("degenerate_extents.dxf");
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(dxf::LastDxfMapping().Scale, 800.0);
  EXPECT_EQ(dxf::LastDxfMapping().XOffset, 0);
  ExpectLine(1, {800, 32400, 20800, 32400});
  EXPECT_EQ(E(2).Kind, 10);
  ExpectLine(2, {12800, 16400, 20800, 24400});
  EXPECT_EQ(E(3).Kind, 15);
  ExpectWords(3, {800, 4200, 16800, 20200, 16800, 12200, 8800, 4200});
  EXPECT_EQ(E(4).Kind, 51);
  EXPECT_EQ(E(4).X1, 800);
  EXPECT_EQ(E(4).Y1, 14400);
  EXPECT_EQ(E(4).Param3, 3383);
  // All of it on the 33,200-high sheet of the mapping.
  for (int i = 1; i < Count(); ++i) {
    EXPECT_GE(std::min(E(i).X1, E(i).X2), 0) << i;
    EXPECT_GE(std::min(E(i).Y1, E(i).Y2), 0) << i;
    EXPECT_LE(std::max(E(i).Y1, E(i).Y2), 33200) << i;
  }
}

TEST_F(DxfReaderFiles, AFullBlockTableSaysSo) {
  dxf::DxfReadOptions two;
  two.blockCapacity = 2;
  const dxf::DxfReadResult r = ReadFile("block_table.dxf", two);
  EXPECT_TRUE(r.blockTableFull);
  EXPECT_FALSE(r.tooMany);
  EXPECT_EQ(exchange::Import.DxfTooManyFlag, 0);
  // B3 was left out: its reference draws nothing and it is no missing block.
  EXPECT_TRUE(r.missingBlocks.empty());
  ASSERT_EQ(Count(), 2);
  ExpectLine(1, {22000, 31200, 23000, 31200});
}
