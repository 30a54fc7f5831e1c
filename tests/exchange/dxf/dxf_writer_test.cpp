// The DXF export of a sheet: the frame byte for byte, the writers' entities,
// and the files as ezdxf reads them.
#include "exchange/dxf_export/dxf_block.h"
#include "exchange/dxf_export/dxf_elements.h"
#include "exchange/dxf_export/dxf_sheet.h"
#include "exchange/dxf_export/dxf_style.h"
#include "exchange/dxf_export/dxf_text.h"
#include "free/transform/block_to_free.h"
#include "model/block_state.h"
#include "parts/part_state.h"
#include "model/environment.h"
#include "exchange/dxf/dxf_fixture.h"
#include "platform/c_numbers.h"

#include <QFileInfo>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <random>

namespace {

using dxftest::DxfTest;

// A file that cannot be opened reads as an empty string, the same as an empty file, so a caller
// that needs the content has to check for emptiness itself.
std::string ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// Counts matches that do not overlap, since the search resumes behind each match. The pattern must
// not be empty: the step would be 0 and the loop would never end.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

TEST_F(DxfTest, EmptySheetIsTheWholeFrame) {
  const std::string fixture = ReadFile(QStringLiteral(KORVAL_FIXTURES "/dxf/empty_sheet.dxf"));
  // Without this check a missing fixture would show up as a difference between the whole frame and
  // nothing, which says little about the cause.
  ASSERT_FALSE(fixture.empty());
  EXPECT_EQ(dxfout::DxfBuildSheet(1), fixture);
}

// One selected line must set both the limits and the flip. Its far corner 30000, 40000 gives the
// extent 30200, 40300, a margin of 200 across and 300 down, while the flip uses the bare edge:
// 1200 becomes 40000 - 1200 = 38800 and 40000 becomes 0. Elsewhere in these tests y is flipped
// about 34400.
TEST_F(DxfTest, SelectionWidensTheExtentAndTheFlip) {
  freedata::FreeDataElement& e = Add(1);
  e.X1 = 100;
  e.Y1 = 1200;
  e.X2 = 30000;
  e.Y2 = 40000;
  e.State = 1;
  const std::string f = dxfout::DxfBuildSheet(1);
  EXPECT_NE(f.find("$EXTMAX\r\n 10\r\n30200.000000\r\n 20\r\n40300.000000\r\n"), std::string::npos);
  EXPECT_NE(f.find("$LIMMAX\r\n 10\r\n30200.000000\r\n 20\r\n40300.000000\r\n"), std::string::npos);
  // y flipped about the bottom edge 40,000.
  EXPECT_NE(f.find(" 10\r\n100.0\r\n 20\r\n38800.0\r\n 30\r\n0.0\r\n 11\r\n30000.0\r\n 21\r\n0.0\r\n"),
            std::string::npos);
  // The selection measure of the editor is left alone.
  e.State = 0;
  // The build leaves no output file set in the shared export state.
  EXPECT_EQ(dxfout::Dxf.File, nullptr);
}

TEST_F(DxfTest, NumbersAreTheBytesOfPrintf) {
  EXPECT_EQ(dxfout::DxfIntText(1200), "1200.0");
  EXPECT_EQ(dxfout::DxfIntText(-35), "-35.0");
  // The fixed seed makes each run try the same 20,000 values, so a mismatch can be reproduced. Odd
  // rounds draw from ±10,000,000 and even ones from ±2, where the decimals are most of the text.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> wide(-1e7, 1e7), narrow(-2, 2);
  for (int i = 0; i < 20000; ++i) {
    const double v = i % 2 ? wide(rng) : narrow(rng);
    ASSERT_EQ(dxfout::DxfReal(v), plat::CFormat("%3.7f", v)) << v;
  }
  // Values a hand-made formatter easily gets wrong: -0.0 keeps its sign in printf, 1e-9 vanishes
  // at seven decimals, 2.00000005 lies next to a rounding border, and the last one is larger than
  // the random range reaches.
  for (double v : {0.0, -0.0, 0.5, 1200.0, -0.5, 1e-9, 2.00000005, 123456789.123456789}) {
    EXPECT_EQ(dxfout::DxfReal(v), plat::CFormat("%3.7f", v));
  }
  // Text width factors: every width word over 14, and the halves where
  // rounding to even shows.
  for (int w = -99; w <= 99; ++w) {
    // Dividing by 20 gives the ties: w = 5 is exactly 0.25, which printf rounds to the even digit,
    // 0.2, where rounding half up would give 0.3.
    for (double v : {w / 14.0, w / 20.0}) {
      ASSERT_EQ(dxfout::DxfReal1(v), plat::CFormat("%3.1f", v)) << v;
    }
  }
}

TEST_F(DxfTest, ElementStyleLayerColourAndLinetype) {
  struct Case {
    int layer;
    int32_t colour, style;
    const char* expected;
  } cases[] = {
      {1, 0x0000FF, 0, "  8|0| 62|1|  6|CONTINUOUS"},
      {2, 0x000000, 13, "  8|1| 62|7|  6|DASHDOT"},
      {255, 0x0000FE, -1, "  8|254| 62|7|  6|CONTINUOUS"},
      {1, 20000001, 1, "  8|0| 62|7|  6|DASHED"},
      {1, 0x808040, 2, "  8|0| 62|13|  6|DOT"},
      {1, 0x800080, 4, "  8|0| 62|15|  6|DIVIDE"},
  };
  // The layer name is the layer number less one, so 1 becomes "0" and 255 becomes "254". Colours
  // are matched exactly: 0x0000FF is colour 1, but 0x0000FE, one step beside it, falls to 7. A
  // style of -1 is written as CONTINUOUS.
  for (const Case& c : cases) {
    freedata::FreeDataElement e = freedata::BlankElement();
    e.Layer = static_cast<uint8_t>(c.layer);
    e.Color = c.colour;
    e.LineStyle = c.style;
    EXPECT_EQ(Written([&] { dxfout::DxfStyleOf(e); }), c.expected) << c.expected;
  }
  freedata::FreeDataElement& s = Add(107);
  s.Color = 0x0000FF;
  // Rows count from 1 and ElementCount is one past the last row, so this is the row just added.
  const int i = freedata::FreeDataStore.ElementCount[1] - 1;
  // Three corners go in and four come out: SOLID has four corner points, and a triangle repeats
  // its third one in groups 13 and 23.
  EXPECT_EQ(Written([&] { dxfout::DxfElementSolid(i, 1, "0.0", "0.0", "10.0", "0.0", "0.0", "10.0"); }),
            "0|SOLID|  8|0| 62|1| 10|0.0| 20|0.0| 30|0.0| 11|10.0| 21|0.0| 31|0.0| 12|0.0| 22|10.0| 32|0.0| 13|0.0| "
            "23|10.0| 33|0.0");
}

TEST_F(DxfTest, LineTicksAndWhiteLines) {
  freedata::FreeDataElement& e = Add(2);
  e.X1 = 0;
  e.Y1 = 1200;
  e.X2 = 3000;
  e.Y2 = 1200;
  e.Param4 = 332;
  dxfout::DxfElementWriters w(1);
  // The second argument is the end of the rows, one past the last, so 1, 2 covers row 1 alone.
  const std::string out = Written([&] { w.Write(1, 2); });
  // The line itself and eight ticks: 3000 is cut into nine parts and only the inner borders get a
  // tick. The leading "0|" of the pattern keeps POLYLINE from being counted.
  EXPECT_EQ(Count(out, "0|LINE|"), 9u);
  // Ticks at x = 333, 666, 1000 ... 2666, 200 long, turned -20 degrees.
  for (const char* x : {"|333.0|", "|666.0|", "|1000.0|", "|1333.0|", "|1666.0|", "|2000.0|", "|2333.0|", "|2666.0|"})
    EXPECT_NE(out.find(std::string(" 10") + x + " 20|33200.0|"), std::string::npos) << x;
  // dx = rnd(sin(-20°) * 200) = -68, dy = rnd(cos(-20°) * 200) = 188.
  EXPECT_NE(out.find(" 10|333.0| 20|33200.0| 30|0.0| 11|401.0| 21|33012.0|"), std::string::npos) << out;
  struct Case {
    int kind, colour, param1, ticks;
    size_t lines;
  } cases[] = {{2, 0, 0, 1, 1}, {2, 0, 0, 0, 1}, {2, 0xFFFFFF, 0, 332, 0}, {1, 0, 1, 0, 0}, {1, 0, 0, 0, 1}};
  // The same row is rewritten for each case, so every field a case depends on is set anew. White
  // suppresses the ticks along with the line, and for kind 1 a Param1 of 1 suppresses the line.
  for (const Case& c : cases) {
    e.Kind = static_cast<uint8_t>(c.kind);
    e.Color = c.colour;
    e.Param1 = c.param1;
    e.Param4 = c.ticks;
    EXPECT_EQ(Count(Written([&] { w.Write(1, 2); }), "0|LINE|"), c.lines) << c.kind << " " << c.ticks;
  }
  e.Color = 0;
  e.Param4 = 12;
  e.X2 = 400;  // L rounds to 0
  // Without room for ticks the line itself must still be written.
  EXPECT_EQ(Count(Written([&] { w.Write(1, 2); }), "0|LINE|"), 1u);
}

TEST_F(DxfTest, PolylineChainsAreCheckedAgainstTheirRows) {
  // Param1 is the place of a vertex in its chain, counted from 1; the first row also states the
  // length of the chain in Param2. The returned reference is used after further rows are added, so
  // it depends on the store not moving its rows.
  auto vertex = [](int k, int x, int y) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& v = Add(7);
    v.X1 = x;
    v.Y1 = y;
    v.Param1 = k;
    return v;
  };
  freedata::FreeDataElement& head = vertex(1, 0, 0);
  head.Param2 = 4;
  vertex(2, 1000, 0);
  vertex(3, 1000, 1000).Param3 = 1;  // closed
  vertex(4, 0, 1000);
  head.Param4 = 12;  // one tick a segment of 1,000? count = 1 x 1 -> none
  dxfout::DxfElementWriters w(1);
  const int end = freedata::FreeDataStore.ElementCount[1];
  // All four rows are offered to the writer, as in an export, yet only one POLYLINE may come out:
  // the head writes the whole chain and the rows behind it add nothing.
  std::string out = Written([&] {
    for (int i = 1; i < end; ++i) w.Write(i, end);
  });
  // Four corners and the first one again, which closes the figure.
  EXPECT_EQ(Count(out, "0|VERTEX|"), 5u);
  EXPECT_EQ(Count(out, "0|POLYLINE|66|  1|"), 1u);
  EXPECT_EQ(Count(out, "0|SEQEND"), 1u);
  head.Param4 = 22;  // two a thousand: one tick in the middle of each of the four sides
  out = Written([&] { w.Write(1, end); });
  // The closing side from the last vertex back to the first gets its tick too; an open chain of
  // four would have three sides.
  EXPECT_EQ(Count(out, "0|LINE|"), 4u);
  // A stated count beyond the rows that follow writes the rows there are.
  head.Param2 = 9;
  head.Param4 = 0;
  // The stated count is a claim that the rows have to bear out: with 9 stated and 4 present, the
  // result is again the four corners and the closing one.
  EXPECT_EQ(Count(Written([&] { w.Write(1, end); }), "0|VERTEX|"), 5u);
  // Two vertices: no third row, so open.
  head.Param2 = 2;
  // The closing mark sits in the third row, which a chain of two does not reach, although that row
  // is still in the store behind it.
  EXPECT_EQ(Count(Written([&] { w.Write(1, end); }), "0|VERTEX|"), 2u);
}

TEST_F(DxfTest, CharacterRunsHoldExactlyTheirCharacters) {
  // A cell 200 wide and 400 high. Cells are joined to one text when each begins where the one
  // before ended, as 0, 200 and 400 do here.
  auto ch = [](int x, char c) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = Add(50);
    e.X1 = x;
    e.Y1 = 1000;
    e.X2 = x + 200;
    e.Y2 = 1400;
    e.Param2 = c;
    return e;
  };
  ch(0, 'A');
  ch(200, 'B');
  ch(400, 'C');
  std::string f = dxfout::DxfBuildSheet(1);
  // The sizes come from the cell: the text height 320 is 0.8 of 400, and the base line is 80 above
  // the cell's lower edge, 34400 - 1400 + 80 = 33080. The x is that of the first character.
  EXPECT_NE(f.find("0\r\nTEXT\r\n  8\r\n0\r\n 62\r\n7\r\n  6\r\nC6CONTINUOUS\r\n 10\r\n0.0\r\n 20\r\n33080.0\r\n 30\r\n"
                   "0.0\r\n 40\r\n320.0\r\n 41\r\n0.68\r\n 50\r\n0.0\r\n 51\r\n0.0\r\n  7\r\nKANJI\r\n  1\r\nABC\r\n"),
            std::string::npos);
  // A deleted middle row ends the run: A and C are written apart.
  freedata::FreeDataStore.At(1, 2).State = -1;
  f = dxfout::DxfBuildSheet(1);
  EXPECT_EQ(Count(f, "\r\nTEXT\r\n"), 2u);
  EXPECT_NE(f.find("  1\r\nA\r\n"), std::string::npos);
  EXPECT_NE(f.find("  1\r\nC\r\n"), std::string::npos);
  // Reverse store order, a full-width gap: separate texts.
  freedata::FreeDataStore.At(1, 2).State = 0;
  freedata::FreeDataStore.At(1, 2).X1 = 600;
  freedata::FreeDataStore.At(1, 2).X2 = 800;
  // In store order the cells now begin at 0, 600 and 400. None starts at the right edge of its
  // predecessor, so no two are joined, even though B would follow C on the sheet.
  EXPECT_EQ(Count(dxfout::DxfBuildSheet(1), "\r\nTEXT\r\n"), 3u);
  // A lone line break character is written as a blank.
  freedata::FreeDataStore.At(1, 2).X1 = 200;
  freedata::FreeDataStore.At(1, 2).X2 = 400;
  freedata::FreeDataStore.At(1, 2).Param2 = '\r';
  // The blank keeps the run whole: the line break would otherwise end the value line in the file
  // and put the group codes behind it out of step.
  EXPECT_NE(dxfout::DxfBuildSheet(1).find("  1\r\nA C\r\n"), std::string::npos);
  // A cell without height divides nothing.
  freedata::FreeDataStore.At(1, 1).Y2 = 1000;
  // With Y2 equal to Y1 the first cell has height 0, and a width factor taken from the height
  // would have 0 as its divisor.
  EXPECT_NO_THROW(dxfout::DxfBuildSheet(1));
}

TEST_F(DxfTest, ParagraphTexts) {
  freedata::FreeDataElement& e = Add(51);
  e.X1 = 1000;
  e.Y1 = 2000;
  e.X2 = 5000;
  e.Y2 = 3000;
  e.Param1 = 7;
  e.Param3 = 500;
  e.Color = 0x0000FF;
  // Param1 of the row is the key of its text. CR LF parts the lines, while a lone CR inside a line
  // becomes a blank, so these are "AB", an empty line and "C D".
  freedata::TextTable.At(7, 1) = "AB\r\n\r\nC\rD";
  std::string out = Written([&] { dxfout::DxfParagraphText(1, 1); });
  // The empty line writes no TEXT but keeps its place: the first line lies at 34400 - 2000 - 300 =
  // 32100 and the third 600 lower, at 31500. The text height 250 is half of Param3.
  EXPECT_EQ(out,
            "0|TEXT|  8|0| 62|1|  6|CONTINUOUS| 10|1000.0| 20|32100.0| 30|0.0| 40|250.0| 41|0.5| 50|0| 51|1.0|  7|"
            "KANJI|  1|AB|0|TEXT|  8|0| 62|1|  6|CONTINUOUS| 10|1000.0| 20|31500.0| 30|0.0| 40|250.0| 41|0.5| 50|0| "
            "51|1.0|  7|KANJI|  1|C D");
  // Underlined: "%%u" in front of the first line only; vertical writing:
  // lines right to left at one y, style after the text.
  e.Param5 = 3000001;
  out = Written([&] { dxfout::DxfParagraphText(1, 1); });
  EXPECT_EQ(Count(out, "%%u"), 1u);
  EXPECT_NE(out.find(" 10|875.0| 20|32400.0| 30|0.0| 40|250.0| 41|0.5| 50|0| 51|1.0|  1|%%uAB|  7|TATEGAKI"),
            std::string::npos)
      << out;
  // Here too the empty line takes up its column: the written lines are 750 apart, from 875 to 125.
  EXPECT_NE(out.find(" 10|125.0| 20|32400.0|"), std::string::npos) << out;
  // Rotated 30 degrees: x0 = x1 + rnd(0.5 * 1000), moved up by rnd((1 - cos 30) * 1000) = 134.
  e.Param5 = 14000;
  // For this kind of row LineStyle carries the angle in degrees. The expected y is the 32100 of
  // the first unrotated line plus 134.
  e.LineStyle = 30;
  freedata::TextTable.At(7, 1) = "\x82\xa0";
  out = Written([&] { dxfout::DxfParagraphText(1, 1); });
  EXPECT_NE(out.find(" 10|1500.0| 20|32234.0| 30|0.0| 40|250.0| 41|1.0| 50|30|"), std::string::npos) << out;
}

TEST_F(DxfTest, BlockWritersAndBlockText) {
  dxfout::DxfBlockWriter w;
  struct Case {
    int r;
    size_t solids;
  } fans[] = {{100, 8}, {101, 12}, {200, 12}, {201, 24}};
  // The number of wedges grows with the radius, and the borders belong to the lower step: 100
  // still has 8 and 200 still has 12.
  for (const Case& c : fans) {
    const std::string out = Written([&] { w.DxfBlockFilledCircle(1000, 1000, c.r, 0, 0); });
    EXPECT_EQ(Count(out, " 0|SOLID|  8|0| 62|7|  6|CONTINUOUS|"), c.solids) << c.r;
  }
  // White draws nothing, whether line, filled rectangle or arc.
  EXPECT_EQ(Written([&] {
              w.DxfBlockLine(0, 0, 10, 10, 0xFFFFFF, 0);
              w.DxfBlockFilledRect(0, 0, 10, 10, 0xFFFFFF);
              w.DxfBlockArc(0, 0, 10, 10, 0, 0, 10, 10, 0xFFFFFF, 0, 1);
            }),
            "");
  // Box 300 x 200: radius 100; start right of the centre 0, end above 90.
  EXPECT_EQ(Written([&] { w.DxfBlockArc(0, 0, 300, 200, 300, 100, 150, 0, 0x0000FF, 0, 0); }),
            "0|ARC|  8|0| 62|1|  6|CONTINUOUS| 10|150.0| 20|34300.0| 30|0.0| 40|100.0| 50|0.0| 51|90.0");
  // A line without length is still written. Style 1 is HIDDEN for block lines, while the element
  // styles above map 1 to DASHED.
  EXPECT_EQ(Written([&] { w.DxfBlockLine(0, 0, 0, 0, 0, 1); }).find("HIDDEN") != std::string::npos, true);

  block::CellText& t0 = block::BlockGrid().Text(1, 0, 0);
  block::CellText& t2 = block::BlockGrid().Text(1, 2, 0);
  t0.fill(' ');
  block::BlockGrid().Text(1, 1, 0).fill(' ');
  t2.fill(' ');
  t0[0] = 'A';
  t0[1] = 'B';
  t2[2] = 'X';
  block::BlockGrid().Cell(1, 0, 2, 0).Part = 0;
  const std::string out = Written([&] { dxfout::DxfWriteBlockGrid(1); });
  EXPECT_NE(out.find("0|TEXT|  8|0| 62|  7|  6|C6CONTINUOUS| 10|0.0| 20|34000.0| 30|0.0| 40|320.0| 41|0.6|  7|BIGFONT|  "
                     "1|AB"),
            std::string::npos)
      << out;
  // The blank cell between them keeps X out of the text "AB"; it starts a text of its own at its
  // own x.
  EXPECT_NE(out.find(" 10|2880.0| 20|34000.0|"), std::string::npos) << out;
}

TEST_F(DxfTest, RulersLabelsAndTheirFaults) {
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.CoordOriginX = 6000;
  d.CoordOriginY = 6000;
  d.CoordOriginShown = true;
  d.ScaleNumerator = 1;
  d.ScaleDenominator = 1;
  d.PrintRatio = 100;
  d.PageWidth = 4720;  // 24,000 sheet units at 1967 pixels per 10,000
  d.PageHeight = 6000;
  sheets::Surfaces.PrinterScale = 1967;
  app::Environment.KSLD = 0;
  app::Environment.KSXP = 0;
  std::string out = Written([&] { dxfout::DxfWriteRulers(1); });
  // k from -5 to 15 along x; labels without sign.
  for (const char* label : {"|50", "|40", "|0", "|10", "|150"}) EXPECT_NE(out.find(std::string("  1") + label + "|"), std::string::npos) << label;
  EXPECT_EQ(out.find("  1|-"), std::string::npos);
  // A numerator of 0 writes no labels; a ratio of 0 and no resolution divide nothing.
  d.ScaleNumerator = 0;
  d.PrintRatio = 0;
  sheets::Surfaces.PrinterScale = 0;
  out = Written([&] { dxfout::DxfWriteRulers(1); });
  EXPECT_EQ(Count(out, "0|TEXT|"), 0u);
  // Only the labels depend on the scale; the ruler lines have to stay.
  EXPECT_GT(Count(out, "0|LINE|"), 2u);
  int64_t w = 0, h = 0;
  dxfout::DxfPrintableExtent(1, w, h);
  d.PrintRatio = 10;
  int64_t w10 = 0, h10 = 0;
  dxfout::DxfPrintableExtent(1, w10, h10);
  // A print ratio of 0 is measured as if it were 10, so the extent stays above zero.
  EXPECT_EQ(w, w10);
  EXPECT_GT(w, 0);
}

TEST_F(DxfTest, PointFiguresLeaveTheStoreAlone) {
  freedata::FreeDataElement& p = Add(5);
  p.X1 = 5000;
  p.Y1 = 5000;
  p.Param4 = 300;
  p.LineStyle = 0x0000FF;
  // The copy is compared with the row after every figure. Only Param3, which the test sets itself,
  // may differ, so a writer that borrows the row for its own drawing and leaves a change behind is
  // caught.
  const freedata::FreeDataElement before = p;
  dxfout::DxfElementWriters w(1);
  struct Case {
    int figure;
    size_t lines, solids, circles;
  } cases[] = {{0, 0, 0, 1}, {1, 4, 0, 0}, {2, 3, 0, 0}, {3, 4, 0, 0}, {4, 10, 0, 0}, {5, 2, 0, 0},
               {6, 0, 24, 1}, {7, 0, 1, 0},  {8, 0, 1, 0}, {9, 0, 1, 0}, {10, 0, 3, 0}, {11, 2, 0, 0}, {12, 0, 0, 0}};
  for (const Case& c : cases) {
    p.Param3 = c.figure;
    const std::string out = Written([&] { w.Write(1, 2); });
    EXPECT_EQ(Count(out, "0|LINE|"), c.lines) << c.figure;
    EXPECT_EQ(Count(out, "0|SOLID|"), c.solids) << c.figure;
    EXPECT_EQ(Count(out, "0|CIRCLE|"), c.circles) << c.figure;
    freedata::FreeDataElement expected = before;
    expected.Param3 = c.figure;
    EXPECT_TRUE(p == expected) << c.figure;
  }
  p.Param4 = 0;
  EXPECT_EQ(Written([&] { w.Write(1, 2); }), "");
}

TEST_F(DxfTest, WriteFailureKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.dxf"));
  ASSERT_TRUE(dxftest::SaveBytes(path, "old"));
  // A folder where the temporary file should go makes the write fail.
  const QString missing = dir.filePath(QStringLiteral("no/such/folder/a.dxf"));
  const dxfout::DxfWriteResult r = dxfout::DxfWriteSheetFile(1, missing);
  EXPECT_FALSE(r.written);
  EXPECT_TRUE(r.error.contains(QStringLiteral("ファイルを作成できません。"))) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains(missing));
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_TRUE(dxfout::DxfWriteSheetFile(1, path).written);
  // The file and the sheet built in memory must be the same bytes, and the old content must be
  // gone entirely.
  EXPECT_EQ(ReadFile(path), dxfout::DxfBuildSheet(1));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.dxf")});
  // An extension in capitals is replaced by the small one, but a foreign extension counts as part
  // of the name and gets .dxf added behind it.
  EXPECT_EQ(dxfout::DxfNameWithExtension(QStringLiteral("Plan.DXF")), QStringLiteral("Plan.dxf"));
  EXPECT_EQ(dxfout::DxfNameWithExtension(QStringLiteral("Plan")), QStringLiteral("Plan.dxf"));
  EXPECT_EQ(dxfout::DxfNameWithExtension(QStringLiteral("a.txt")), QStringLiteral("a.txt.dxf"));
}

// A sheet larger than one piece goes to the disk piece by piece: the file
// holds the same bytes as the sheet built in memory, and a write that fails
// half-way (the file size limit reached) keeps the old file, leaves no
// partial file and says so.
TEST_F(DxfTest, LargeSheetsAreWrittenInPiecesAndAFailedPieceKeepsTheOldFile) {
  for (int i = 0; i < 20000; ++i) {
    freedata::FreeDataElement& e = Add(1);
    e.X1 = 100 + i % 100, e.Y1 = 100 + i / 100, e.X2 = 5000 + i, e.Y2 = 7000, e.Layer = 1 + i % 3;
    e.Color = i % 2 ? 0x0000FF : 0;
  }
  const std::string built = dxfout::DxfBuildSheet(1);
  // The limit set below lies at one and a half pieces, so the sheet must be longer than that for
  // the write to fail with one piece already on the disk.
  ASSERT_GT(built.size(), 2 * dxfout::kDxfPieceSize);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.dxf"));
  ASSERT_TRUE(dxftest::SaveBytes(path, "old"));
  {
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    // Only the soft limit is lowered. A process may raise that again up to the untouched hard
    // limit without special rights.
    small.rlim_cur = dxfout::kDxfPieceSize + dxfout::kDxfPieceSize / 2;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error, which is
    // the path under test.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so the result is only stored here and judged after
    // the limit and the handler are back.
    const dxfout::DxfWriteResult r = dxfout::DxfWriteSheetFile(1, path);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("I/Oエラーです。"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(path));
    EXPECT_EQ(ReadFile(path), "old");
    // Hidden names are listed too, so that a leftover temporary file with a leading dot would
    // show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.dxf")});
    EXPECT_EQ(dxfout::Dxf.File, nullptr);
  }
  ASSERT_TRUE(dxfout::DxfWriteSheetFile(1, path).written);
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both files in full on a mismatch.
  EXPECT_TRUE(ReadFile(path) == built);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.dxf")});

  // A text line longer than two pieces, amid the lines, goes out whole.
  freedata::FreeDataElement& text = Add(51);
  text.X1 = 1000, text.Y1 = 2000, text.X2 = 5000, text.Y2 = 3000, text.Param1 = 7, text.Param3 = 500;
  std::string line(2 * dxfout::kDxfPieceSize + 12345, 'x');
  line[1] = '\r';  // blanked in place
  freedata::TextTable.At(7, 1) = line;
  // More lines behind the text, so that pieces have to follow the oversized one in the right
  // order.
  for (int i = 0; i < 5000; ++i) Add(1).X2 = 100 + i;
  const std::string longBuilt = dxfout::DxfBuildSheet(1);
  line[1] = ' ';
  // Finds the text only if it is in one stretch and its CR has become a blank.
  ASSERT_NE(longBuilt.find("  1\r\n" + line + "\r\n"), std::string::npos);
  ASSERT_TRUE(dxfout::DxfWriteSheetFile(1, path).written);
  EXPECT_TRUE(ReadFile(path) == longBuilt);
}

// A sheet with one element of each written kind, read back by ezdxf.
TEST_F(DxfTest, EzdxfReadsTheSheet) {
  auto line = [](int kind, int x1, int y1, int x2, int y2) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = Add(kind);
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    return e;
  };
  line(2, 1000, 1000, 5000, 1000).Color = 0x0000FF;
  line(81, 1000, 3000, 5000, 3000).Param1 = 0;
  freedata::FreeDataElement& hidden = line(2, 0, 0, 10, 10);
  hidden.Layer = 9;
  // The visibility table is indexed by the row's own layer number, 9, not by the name "8" that the
  // file would use.
  sheets::Doc(1).LayerVisible[9] = 0;
  line(3, 6000, 1000, 9000, 4000).Color = 0xFF0000;
  line(110, 10000, 1000, 12000, 3000);
  freedata::FreeDataElement& tri = line(107, 1000, 6000, 3000, 6000);
  // The third corner of the triangle is in Param1 and Param2, and its fill colour in LineStyle:
  // 0x00FF00 comes back as colour 3.
  tri.Param1 = 2000;
  tri.Param2 = 8000;
  tri.LineStyle = 0x00FF00;
  freedata::FreeDataElement& ch = line(50, 1000, 9000, 1200, 9400);
  // A two-byte Shift_JIS character has its lead byte in Param1 and its second byte in Param2; the
  // single-byte characters above use Param2 alone.
  ch.Param1 = 0x82;
  ch.Param2 = 0xA0;
  freedata::FreeDataElement& para = line(51, 4000, 9000, 8000, 10000);
  para.Param1 = 3;
  para.Param3 = 500;
  freedata::TextTable.At(3, 1) = "\x93\x64\x8B\x43";  // 電気
  for (int k = 1; k <= 3; ++k) {
    // The y values go 12500, 12000, 12500, which flipped are 21900, 22400, 21900. Each row states
    // its place and the chain length of 3.
    freedata::FreeDataElement& v = line(6, 1000 * k, 12000 + 500 * (k % 2), 0, 0);
    v.Param1 = k;
    v.Param2 = 3;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.dxf"));
  ASSERT_TRUE(dxfout::DxfWriteSheetFile(1, path).written);
  const std::string s = dxftest::EzdxfSummary(path);
  EXPECT_EQ(s.find("ERRORS"), std::string::npos) << s;
  // An empty summary would hold no "ERRORS" either; this line shows that ezdxf did read the file,
  // and with the code page its Japanese texts need.
  EXPECT_NE(s.find("CODEPAGE ANSI_932\n"), std::string::npos) << s;
  for (const char* c : {"COUNT CIRCLE 1\n", "COUNT LINE 6\n", "COUNT POLYLINE 1\n", "COUNT SOLID 73\n",
                        "COUNT TEXT 2\n", "COUNT VERTEX 3\n"})
    EXPECT_NE(s.find(c), std::string::npos) << c << s;
  EXPECT_NE(s.find("LINE 0 1 CONTINUOUS 1000.000,33400.000 5000.000,33400.000\n"), std::string::npos) << s;
  EXPECT_NE(s.find("CIRCLE 0 7 11000.000,32400.000 r=1000.000\n"), std::string::npos) << s;
  EXPECT_NE(s.find("SOLID 0 3 1000.000,28400.000 3000.000,28400.000 2000.000,26400.000 2000.000,26400.000\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("TEXT 0 7 1000.000,25080.000 h=320.000 r=0.000 KANJI あ\n"), std::string::npos) << s;
  EXPECT_NE(s.find("TEXT 0 7 4000.000,25100.000 h=250.000 r=0.000 KANJI 電気\n"), std::string::npos) << s;
  EXPECT_NE(s.find("POLYLINE 0 1000.000,21900.000 2000.000,22400.000 3000.000,21900.000\n"), std::string::npos) << s;
}

// A part placed freely on the sheet keeps its white mask under its body
// (a white filled circle here, the motor's 「M」 on it): the file writes no
// SOLID for the mask, so that readers show the letter in its circle, not a
// disc over it.
TEST_F(DxfTest, AFreelyPlacedPartsMaskWritesNothing) {
  block::BlockMode = block::BlockModeState{};
  block::BlockGrid().Cell(1, 0, 5, 5).Part = 1609;  // 電動機: a masked circle and the letter
  // The region is the single cell of the part, so the conversion takes in nothing else.
  block::BlockMode.RegionLeft = block::BlockMode.RegionRight = 5;
  block::BlockMode.RegionTop = block::BlockMode.RegionBottom = 5;
  block::BlockMode.FreePartConversion = true;
  parts::Parts.FreePlacement = true;
  const freetransform::BlockToFreeResult r = freetransform::BlockToFree(1);
  // The shared flag and the grid are put back before the first ASSERT, which leaves the test at
  // once when it fails. With the grid cleared, the part exists only as the converted rows.
  parts::Parts.FreePlacement = false;
  block::BlockGrid().ClearSurface(1);
  ASSERT_TRUE(r.complete);
  int masks = 0;
  for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) {
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
    masks += e.Kind == 110 && e.Param3 == 0xFFFFFF;
  }
  // Exactly one mask must be in the store; otherwise a file without SOLID would prove nothing
  // about the writer.
  ASSERT_EQ(masks, 1);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("placed.dxf"));
  ASSERT_TRUE(dxfout::DxfWriteSheetFile(1, path).written);
  const std::string s = dxftest::EzdxfSummary(path);
  EXPECT_EQ(s.find("ERRORS"), std::string::npos) << s;
  EXPECT_EQ(s.find("COUNT SOLID"), std::string::npos) << s;
  EXPECT_NE(s.find("COUNT CIRCLE 2\n"), std::string::npos) << s;
  EXPECT_NE(s.find(" M\n"), std::string::npos) << s;
}

}  // namespace
