// The JWW and JWS reader on files written by a test-side writer of the
// formats: header versions, the class list, every object class, the
// clipping of parts files, the capacity and damaged files.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <numbers>

#include "exchange/import_state.h"
#include "exchange/jww/jww_reader.h"
#include "import_fixture.h"
#include "jww_writer.h"
#include "support/test_env.h"

using namespace importtest;
using jwwtest::Writer;

namespace {

constexpr double kPi = std::numbers::pi;

// A JWW drawing on paper 3 (xo 210, yt 149) holding what `objects` writes.
template <typename F>
std::string Drawing(uint32_t version, F objects, uint32_t paper = 3) {
  Writer w(version);
  w.JwwHeader(paper, {"壁", "設備"});
  // The count stays 1 however many objects follow, so the tests that expect several elements rely
  // on the reader going on past it.
  w.Count(1);
  objects(w);
  w.End();
  return w.b;
}

// As the opening routine does, the result becomes the element count.
int ReadJww(const std::string& bytes, int first = 1, int mode = 2) {
  // The end is one past the last element stored: five objects read from index 1 give 6. Count()
  // compares against this value, so it too is one more than the number of elements.
  const int end = jww::ReadJwwObjectsFromBytes(bytes, first, mode, 1);
  freedata::FreeDataStore.ElementCount[1] = end;
  return end;
}

}  // namespace

// On paper 3 a file point (x, y) lands at sheet point (120 (x + 210), 120 (149 - y)), so (10, 0)
// becomes (26400, 17880). The coordinates expected of the drawings below all come from this.
class JwwReader : public ImportTest {};

// A header field skipped at the wrong length would shift every later read, so the exact
// coordinates of the one line also check the header's length for that version.
TEST_F(JwwReader, HeadersAcceptTheirVersionsAndLayouts) {
  const QString dir = testenv::ScratchDir(QStringLiteral("jww_headers"));
  struct Case {
    uint32_t version;
    bool accepted;
  };
  for (const Case c : {Case{230, true}, Case{231, false}, Case{299, false}, Case{300, true}, Case{351, true},
                       Case{419, true}, Case{420, true}, Case{700, true}}) {
    // Each version starts from an emptied store and document; otherwise the line and names of the
    // version before could satisfy the checks.
    SetUp();
    const std::string bytes = Drawing(c.version, [](Writer& w) {
      w.NewClass("CDataSen");
      w.LineBody(0, 0, 10, 0, 1, 2, 3);
    });
    const QString path = dir + QStringLiteral("/v%1.jww").arg(c.version);
    testenv::WriteBytes(path, bytes);
    EXPECT_EQ(jww::ReadJwwHeader(path), c.accepted) << c.version;
    const int end = jww::ReadJwwObjects(path, 1, 2, 1);
    if (!c.accepted) {
      // A refused header leaves the end at the first index, which means nothing was stored.
      EXPECT_EQ(end, 1) << c.version;
      continue;
    }
    // The line stands where the layout of that version puts it.
    ASSERT_EQ(end, 2) << c.version;
    EXPECT_FALSE(jww::LastJwwRead.readError) << c.version;
    EXPECT_EQ(E(1).X1, 25200) << c.version;
    EXPECT_EQ(E(1).X2, 26400) << c.version;
    // The pen width joins the object prefix from version 351 on. Below that the 3 never reaches
    // the file and the line gets width 1.
    EXPECT_EQ(E(1).WidthIndex, c.version >= 351 ? 3 : 1) << c.version;
    // The file's names count from 0 and the document's from 1: the first layer name goes to 1, and
    // G1, the second group name, to 2.
    EXPECT_EQ(sheets::Doc(1).LayerName[1], "壁") << c.version;
    EXPECT_EQ(sheets::Doc(1).LayerGroupName[2], "G1") << c.version;
  }
  // The wrong magic either way, a file cut inside its header, no file.
  const QString jws = dir + QStringLiteral("/magic.jws");
  testenv::WriteBytes(jws, Drawing(420, [](Writer&) {}));
  EXPECT_FALSE(jww::ReadJwsHeader(jws));
  const QString cut = dir + QStringLiteral("/cut.jww");
  // Byte 900 falls in the zeros between the paper number and the layer names.
  testenv::WriteBytes(cut, Drawing(420, [](Writer&) {}).substr(0, 900));
  EXPECT_FALSE(jww::ReadJwwHeader(cut));
  EXPECT_FALSE(jww::ReadJwwHeader(dir + QStringLiteral("/none.jww")));
}

TEST_F(JwwReader, ClassTagsFindTheirClassesByMapIndex) {
  jww::TJWWList list;
  list.AddClass(1, "A");
  list.AddClass(1, "B");
  list.AddClass(2, std::string(300, 'x'));
  // A later entry for the same index wins, a name is cut at 255 bytes, and an unknown index gives
  // an empty name instead of failing.
  EXPECT_EQ(list.FindClass(1).name, "B");
  EXPECT_EQ(list.FindClass(2).name.size(), 255u);
  EXPECT_EQ(list.FindClass(9).name, "");

  // CDataSen takes map index 1, its object 2, the next object 3; CDataTen
  // introduced then takes 4, and tag 0x8004 names it.
  const int end = ReadJww(Drawing(420, [](Writer& w) {
    w.NewClass("CDataSen");
    w.LineBody(0, 0, 1, 1);
    w.OldClass(1);
    w.LineBody(0, 0, 2, 2);
    w.NewClass("CDataTen");
    w.Prefix(1, 3);
    w.F64(5);
    w.F64(5);
    w.U32(0);
    w.OldClass(4);
    // Pen style 100 adds an integer and two doubles to the point's record. Left unread, these 20
    // bytes would be taken for the next class tag.
    w.Prefix(100, 3);
    w.F64(6);
    w.F64(6);
    w.U32(0);
    w.U32(0);
    w.F64(0);
    w.F64(0);
  }));
  ASSERT_EQ(end, 5);
  EXPECT_EQ(E(2).Kind, 2);
  EXPECT_EQ(E(3).Kind, 5);
  EXPECT_EQ(E(4).Kind, 5);
  EXPECT_EQ(E(4).X1, 25920);
  EXPECT_EQ(E(4).Param3, 6);
  EXPECT_EQ(E(4).Param4, 35);
  EXPECT_EQ(E(4).Color, 0x00FF00);
}

TEST_F(JwwReader, LinesMapColourAndStyle) {
  struct Case {
    double x1, y1, x2, y2;
    uint8_t style;
    uint16_t colour, width;
    int kind, lineStyle;
    int32_t rgb;
    int widthIndex;
  };
  // The kind is settled in sheet units: x 10 and 10.001 give 26400 and 26400.12, the same whole
  // unit, so that line counts as vertical, kind 1. Colour 9 comes through as the number itself
  // where 8 becomes 0x0000FF, and a width of 0 becomes 1.
  const Case cases[] = {
      {0, 0, 10, 50, 1, 1, 0, 2, 0, 0xFFFF00, 1},
      {-210, 149, -210, 0, 5, 9, 61, 1, 3, 9, 60},  // paper corner to (0, 0); width past 60 held there
      {10, 10, 10.001, 50, 9, 8, 2, 1, 0, 0x0000FF, 2},
      {0, 0, 1, 1, 2, 7, 1, 2, 2, 0x808000, 1},
      {0, 0, 1, 1, 4, 4, 1, 2, 1, 0x00C0C0, 1},
  };
  ReadJww(Drawing(420, [&](Writer& w) {
    w.NewClass("CDataSen");
    bool first = true;
    for (const Case& c : cases) {
      if (!first) w.OldClass(1);
      first = false;
      w.LineBody(c.x1, c.y1, c.x2, c.y2, c.style, c.colour, c.width);
    }
  }));
  ASSERT_EQ(Count(), 6);
  EXPECT_EQ(E(1).X1, 25200);
  EXPECT_EQ(E(1).Y1, 17880);
  EXPECT_EQ(E(2).X1, 0);
  EXPECT_EQ(E(2).Y1, 0);
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(E(i + 1).Kind, c.kind) << i;
    EXPECT_EQ(E(i + 1).LineStyle, c.lineStyle) << i;
    EXPECT_EQ(E(i + 1).Color, c.rgb) << i;
    EXPECT_EQ(E(i + 1).WidthIndex, c.widthIndex) << i;
    EXPECT_EQ(E(i + 1).Layer, 1) << i;
    EXPECT_EQ(E(i + 1).State, 0) << i;
  }
}

TEST_F(JwwReader, ArcsCirclesEllipsesAndSolids) {
  ReadJww(Drawing(420, [](Writer& w) {
    w.NewClass("CDataEnko");
    w.ArcBody(0, 0, 10, 0, kPi / 2, 0, 1, 0);       // arc
    w.OldClass(1);
    w.ArcBody(0, 0, 10, 0, -kPi / 2, 0, 1, 0);      // arc the other way
    w.OldClass(1);
    w.ArcBody(0, 0, 10, 0, 2 * kPi, 0, 1, 1);       // circle
    w.OldClass(1);
    w.ArcBody(0, 0, 10, 0, 2 * kPi, -0.5, 0.5, 1);  // turned ellipse
    w.OldClass(1);
    w.ArcBody(0, 0, 10, 0, kPi, -0.5, 0.5, 0);      // elliptic arc
    w.OldClass(1);
    w.ArcBody(0, 0, 500, 0, 2 * kPi, 0, 1, 1);      // 120,000 units wide: none
    w.OldClass(1);
    w.ArcBody(0, 0, 10, 0, 2 * kPi, 0, 1, 2);       // unknown flag: none
    // The class before holds index 1 and its seven arcs 2 to 8; the two that make no element use
    // up an index like the others.
    w.NewClass("CDataSolid");                        // map index 9
    w.Prefix(1, 10);
    for (double d : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 0.0, 0.0}) w.F64(d);
    // Pen colour 10 on a solid is followed by a colour value of its own, a field the other solids
    // here do not have.
    w.U32(0x123456);
    w.OldClass(9);
    w.Prefix(1, 3);
    for (double d : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 0.0, 10.0}) w.F64(d);
    w.OldClass(9);
    // Under pen style 101 the eight doubles are not four corners, and the last one picks the
    // shape: 100 gives kind 110, 5 gives kind 151 and 7 gives nothing.
    w.Prefix(101, 3);
    for (double d : {0.0, 0.0, 10.0, 1.0, 0.0, 0.0, 2 * kPi, 100.0}) w.F64(d);
    w.OldClass(9);
    w.Prefix(101, 3);
    for (double d : {0.0, 0.0, 10.0, 1.0, 0.0, 0.0, kPi, 5.0}) w.F64(d);
    w.OldClass(9);
    w.Prefix(101, 3);
    for (double d : {0.0, 0.0, 10.0, 1.0, 0.0, 0.0, kPi, 7.0}) w.F64(d);  // unknown type: none
    w.OldClass(9);
    w.Prefix(7, 3);  // no solid pen style: none
    for (int k = 0; k < 8; ++k) w.F64(0);
    w.NewClass("CDataSen");  // still found after the objects that made nothing
    w.LineBody(0, 0, 1, 0);
  }));
  // Fourteen objects less the four that make nothing leave ten elements, hence 11.
  ASSERT_EQ(Count(), 11);
  EXPECT_EQ(E(1).Kind, 15);
  EXPECT_EQ(E(1).Param1, 26400);  // starts at 0 degrees
  // A quarter turn from (10, 0) ends at (0, 10), and sheet y grows downwards.
  EXPECT_EQ(E(1).Param4, 17880 - 1200);
  EXPECT_EQ(E(2).Kind, 15);
  // The negative quarter turn ends at (0, -10), which is stored as the first point.
  EXPECT_EQ(E(2).Param2, 17880 + 1200);  // the end point first
  EXPECT_EQ(E(3).Kind, 10);
  EXPECT_EQ(E(4).Kind, 27);
  // -0.5 radians is -28.65 degrees, rounded to -29. The elliptic arc below has the same tilt but
  // holds it as a positive angle, 331.
  EXPECT_EQ(E(4).Param5, -29);
  EXPECT_EQ(E(5).Kind, 29);
  EXPECT_EQ(E(5).Param5, 331);
  EXPECT_EQ(E(5).Param2, 180);
  EXPECT_EQ(E(6).Kind, 107);  // fourth point equals the first
  EXPECT_EQ(E(6).Color, 0x123456);
  EXPECT_EQ(E(6).LineStyle, 0x123456);
  EXPECT_EQ(E(7).Kind, 108);
  EXPECT_EQ(E(7).Y2, 17880 - 1200);  // corners P1, P4, P3, P2: P4 = (0, 10)
  EXPECT_EQ(E(7).X2, 25200);
  EXPECT_EQ(E(8).Kind, 110);
  EXPECT_EQ(E(8).Param3, 0x00FF00);
  EXPECT_EQ(E(9).Kind, 151);
  EXPECT_EQ(E(10).Kind, 1);
}

TEST_F(JwwReader, TextsTakeSlotsSizesAndStyles) {
  struct Case {
    double w, h, angle, spacing;
    uint32_t kind;
    int size, style, angleWord, pitch;
  };
  // The size is 200 times the height where there is a width. A width unlike the height adds its
  // ratio in fourteenths times 1000: 2 by 4 is 7/14, so 7000. An angle that rounds to -90 becomes
  // style 1 with angle word 0, and 20000 or 10000 in the kind adds 100 or 10 to the style.
  const Case cases[] = {
      {2.5, 2.5, 0, 1.0, 1, 500, 0, 0, 4},
      {2, 4, 30, 0, 1, 800, 7000, 30, 0},
      {2, 2, -90, 0, 1, 400, 1, 0, 0},
      {2, 2, -89.6, 0, 20005, 400, 101, 0, 0},
      {0, 3, 0, 100, 10001, 0, 10, 0, 127},  // no width: no ratio; pitch held in its byte
  };
  ReadJww(Drawing(420, [&](Writer& w) {
    w.NewClass("CDataMoji");
    bool first = true;
    for (const Case& c : cases) {
      if (!first) w.OldClass(1);
      first = false;
      w.TextBody(0, 0, c.w, c.h, c.angle, "\x95\xB6\x8E\x9A", c.kind, c.spacing);
    }
  }));
  ASSERT_EQ(Count(), 6);
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(E(i + 1).Kind, 51) << i;
    EXPECT_EQ(E(i + 1).Param1, i + 1) << i;
    EXPECT_EQ(E(i + 1).Param3, c.size) << i;
    EXPECT_EQ(E(i + 1).Param5, c.style) << i;
    EXPECT_EQ(E(i + 1).LineStyle, c.angleWord) << i;
    EXPECT_EQ(E(i + 1).WidthIndex, c.pitch) << i;
    EXPECT_EQ(TextOf(i + 1), "\x95\xB6\x8E\x9A") << i;
    EXPECT_EQ(freedata::TextTable.Used(i + 1, 1), 1) << i;
  }
  EXPECT_EQ(E(1).Y1, 17880 - 300);  // the top: start y + height
  EXPECT_EQ(freedata::TextTable.UsedCount[1], 5);
  // Slots are handed out in reading order from 1, so five texts leave 6 as the next.
  EXPECT_EQ(exchange::Import.NextTextSlot, 6);
}

TEST_F(JwwReader, DimensionsAndBlocks) {
  ReadJww(Drawing(420, [](Writer& w) {
    w.NewClass("CDataSunpou");
    w.Prefix(1, 2);
    w.LineBody(0, 0, 10, 0);
    w.TextBody(4, 1, 2, 2, 0, "10");
    // Only the line and text above become elements. The two further lines and four points make
    // none, but must be consumed for the next tag to be found.
    w.U16(0);
    w.LineBody(0, 0, 0, 1);
    w.LineBody(10, 0, 10, 1);
    for (int k = 0; k < 4; ++k) {
      w.Prefix(1, 2);
      w.F64(0);
      w.F64(0);
      w.U32(0);
    }
    w.NewClass("CDataList");
    w.Prefix(1, 2);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.Str("BLK");
    // The list has an object count of its own, and its objects share the file's class map: after
    // classes 1 and 3 and objects 2 and 4, CDataSen takes 5.
    w.U16(3);
    w.NewClass("CDataSen");
    w.LineBody(0, 0, 1, 0);
    w.OldClass(5);
    w.LineBody(0, 0, 2, 0);
    w.OldClass(5);
    w.LineBody(0, 0, 3, 0);
    // The reference adds no element; the block's lines come in once, where the list defines them.
    w.NewClass("CDataBlock");
    w.Prefix(1, 2);
    for (int k = 0; k < 5; ++k) w.F64(0);
    w.U32(0);
    w.OldClass(5);
    w.LineBody(0, 0, 4, 0);
  }));
  ASSERT_EQ(Count(), 7);
  EXPECT_EQ(E(1).Kind, 1);
  EXPECT_EQ(E(2).Kind, 51);
  EXPECT_EQ(TextOf(2), "10");
  for (int i = 3; i <= 6; ++i) {
    EXPECT_EQ(E(i).Kind, 1) << i;
    // The lengths 1 to 4 tell the lines apart and fix their order: element 3 ends at 25320,
    // element 6 at 25680.
    EXPECT_EQ(E(i).X2, 25200 + 120 * (i - 2)) << i;
  }
}

TEST_F(JwwReader, PartsFilesClipAndSetTheFigureExtent) {
  const QString dir = testenv::ScratchDir(QStringLiteral("jws"));
  auto parts = [](double a, double b, double c, double d) {
    Writer w(420);
    w.JwsHeader(a, b, c, d);
    w.Count(1);
    w.NewClass("CDataSen");
    w.LineBody(10, 10, 20, 20);
    w.OldClass(1);
    w.LineBody(10, 10, 200, 20);  // one end outside: none
    w.NewClass("CDataEnko");
    w.ArcBody(-5, 50, 10, 0, 2 * kPi, 0, 1, 1);  // centre outside, square inside
    w.NewClass("CDataMoji");
    w.TextBody(30, 30, 2, 2, 0, "A");
    w.End();
    return w.b;
  };
  const QString small = dir + QStringLiteral("/small.jws");
  // The limits are x -50 to 150 and y 0 to 100. The second line ends at x 200 and is dropped,
  // while the circle's square, x -15 to 5, fits.
  testenv::WriteBytes(small, parts(-50, 0, 150, 100));
  EXPECT_TRUE(jww::ReadJwsHeader(small));
  exchange::Import.NextTextSlot = 3500;
  // SetUp raises this flag for every test, so it has to be lowered again for this read.
  freeedit::Edit.ImportInProgress = 0;
  const int end = jww::ReadJwwObjects(small, 1, 0, 0);
  ASSERT_EQ(end, 4);
  // s = 120 (a side of 200 or less), xo = 50, yt = 100.
  EXPECT_EQ(E(1).X1, 7200);
  EXPECT_EQ(E(1).Y1, 10800);
  EXPECT_EQ(E(2).Kind, 10);
  EXPECT_EQ(E(3).Param1, 3500);
  EXPECT_EQ(freedata::TextTable.Used(3500, 1), 0);
  // The mode argument shows in the state: 0 gives -1 here, 1 gives 1 further down, and 2 gives 0
  // in the drawings.
  EXPECT_EQ(E(1).State, -1);
  const auto& ext = exchange::Import.FigureExtents;
  EXPECT_EQ(ext[0], 0);
  EXPECT_EQ(ext[1], 0);
  // The extent is that of the file's limits, 200 by 100 units times 120, and not the box round the
  // elements kept.
  EXPECT_EQ(ext[2], 24000);
  EXPECT_EQ(ext[3], 12000);
  // Both sides over 200: one sheet unit a file unit.
  SetUp();
  testenv::WriteBytes(small, parts(0, 0, 300, 250));
  jww::ReadJwwObjects(small, 1, 1, 0);
  EXPECT_EQ(E(1).X1, 10);
  EXPECT_EQ(E(1).State, 1);
  EXPECT_EQ(exchange::Import.FigureExtents[2], 300);
}

TEST_F(JwwReader, FullStoresAndDamagedFiles) {
  const int max = freedata::FreeDataStore.MaxFreeData;
  auto lines = [](int n) {
    return Drawing(420, [n](Writer& w) {
      w.NewClass("CDataSen");
      for (int k = 0; k < n; ++k) {
        if (k) w.OldClass(1);
        w.LineBody(0, 0, k + 1, 0);
      }
    });
  };
  // From max - 15 five lines fit before the reader stops 10 short of the capacity; the other
  // fifteen are dropped and the flag is raised.
  EXPECT_EQ(ReadJww(lines(20), max - 15), max - 10);
  EXPECT_EQ(exchange::Import.DxfTooManyFlag, 1);

  // Cut inside the fourth line: three stay and the read says so.
  SetUp();
  const std::string whole = lines(4);
  // The 12 bytes are the closing tag (2), the last y (8) and the end of the last x (2).
  EXPECT_EQ(ReadJww(whole.substr(0, whole.size() - 12)), 4);
  EXPECT_TRUE(jww::LastJwwRead.truncated);
  EXPECT_FALSE(jww::LastJwwRead.readError);
  // A string whose length announces a longer form.
  SetUp();
  std::string bad = Drawing(420, [](Writer& w) {
    w.NewClass("CDataMoji");
    w.Prefix(1, 2);
    for (int k = 0; k < 4; ++k) w.F64(0);
    w.U32(0);
    for (int k = 0; k < 4; ++k) w.F64(1);
    // 255 announces a 16-bit length, and 0xFFFF there a still longer form. The bytes after it keep
    // the file from simply running out, which would count as truncated instead.
    w.U8(255);
    w.U16(0xFFFF);
    w.b += std::string(70000, 'x');
  });
  EXPECT_EQ(ReadJww(bad), 1);
  EXPECT_TRUE(jww::LastJwwRead.readError);
  EXPECT_FALSE(jww::LastJwwRead.truncated);
  // Non-finite coordinates make no element.
  SetUp();
  EXPECT_EQ(ReadJww(Drawing(420, [](Writer& w) {
              w.NewClass("CDataSen");
              w.LineBody(std::nan(""), 0, 1, 1);
              w.OldClass(1);
              // 1e300 is finite, but 120 times it is far beyond an integer coordinate. The plain
              // line after it shows that reading goes on.
              w.LineBody(0, 0, 1e300, 1);
              w.OldClass(1);
              w.LineBody(0, 0, 1, 1);
            })),
            2);
}

TEST_F(JwwReader, ReaderObjectReadsBytesForTheFigureFiles) {
  jww::JwwReader r;
  r.OpenBytes("KvdData_abc");
  std::string s;
  jww::JwwReadBytes(r, 8, s);
  EXPECT_EQ(s, "KvdData_");
  // Reading no bytes empties the string, so nothing of the earlier read stays in it.
  jww::JwwReadBytes(r, 0, s);
  EXPECT_EQ(s, "");
  // Only the three bytes "abc" are left, and a short read throws instead of returning part.
  EXPECT_THROW(jww::JwwReadBytes(r, 4, s), jww::JwwReadError);
}
