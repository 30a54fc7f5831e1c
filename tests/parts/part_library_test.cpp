/*
 * Feeds short texts of part data to a PartLibrary and compares what it draws, counts and reports
 * with calls and messages written out by hand. The usual path is AddFile or AddCode to fill the
 * table, Finish to check references between parts, then a draw whose calls the canvas logs. These
 * tests build libraries of their own, while the DrawPart tests go through the shared one from
 * Library() and must put it back afterwards. Drawing also reads global state such as zoom, surface
 * and free placement, so tests set that before they draw.
 */
#include "parts/part_library.h"

#include "part_test_support.h"
#include "parts/part_primitives.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

namespace {

using namespace parts;

std::string Fixture(const char* name) {
  return testenv::ReadBytes(testenv::Fixture(QString("parts/") + name));
}

// Joins the errors one to a line for a failure message; without errors the text is empty.
std::string ErrorsOf(const PartLibrary& lib) {
  std::string s;
  for (const LibraryError& e : lib.Errors()) s += e.Text() + "\n";
  return s;
}

class LibraryTest : public parttest::PartsTest {
 protected:
  // Draws from the given library instead of the program's own. Fresh comes first so that the log
  // holds this part alone, and Parts.PartName stays set for the caller to read.
  gdi::CallLog Draw(const PartLibrary& lib, int number) {
    Fresh();
    lib.Draw(number, OutputTarget::Surface1);
    return canvas.Log();
  }
};

TEST_F(LibraryTest, DataDrawingsIssueTheSameCallsAsHandWrittenOnes) {
  PartLibrary lib;
  // The text mixes spellings on purpose of coverage: → and ->, the minus sign and the hyphen, ×
  // and x, and points parted by arrows, dots or spaces. All of them must give the same numbers. An
  // item without a bracket takes the main line.
  ASSERT_TRUE(lib.AddFile("sample.parts",
                          "part 900 \"見本\": DrawTerminalCirclesV; line 25,-30 → 25,30 [sub]\n"
                          "part 901\n"
                          "  dash 0,10 -> 0,60 style 1; poly -10,0 → 10,0 → 0,10 [k1]\n"
                          "  poly 1,2 · 3,4 · 5,6 · 7,8 [w=3 c=#FF0000]\n"
                          "  polygon 0,0 · 10,0 · 10,10 mode 1\n"
                          "  tri -10,0 · 0,-10 · 10,0 [w1]; quad 1,1 2,2 3,3 4,4 [ls=20000002]\n"
                          "  rect -10,-30 -15×60; fillrect (−50, −22) 30 × 4\n"
                          "  rrect -58,-58 116x116 r 15,15; fillrrect 0,0 10x10 r 2,3 [sub]\n"
                          "  rectex 0,0 10x10 fill 255 width 3; rrectex 0,0 10x10 r 20,30 fill #00FF00 width 2\n"
                          "  circle 0,0 r 20; dot 0,0 r 8+DetailSize(4); ellipse 0,0 20x10; fillellipse 0,0 20x10\n"
                          "  arc -42,-42 84×84 from 29,29 to -29,29 [k1]; pie 18,-9 19×19 from 23,-8 to 23,8\n"
                          "  chord 0,0 10x10 from 1,1 to 2,2; arc3 -25,13 · 0,6 · 25,13\n"
                          "  char -12,-24 18×44 \"P\" style 0 font 92 colour 0; char turning 0,0 10x20 \"ア\" font 96\n"
                          "  spline -45,0 · -38,-22 · -22,-45\n"
                          "  DrawMaskedCircle(0,0,40) [sub]; DrawLampLetter(\"R\"); DrawSegmentA [ls=100000255]\n"))
      << ErrorsOf(lib);
  ASSERT_TRUE(lib.Finish());
  const LineSpec M = Parts.MainLineSpec, S = Parts.SubLineSpec;
  const OutputTarget t = OutputTarget::Surface1;
  // The data gives end points and the call takes an extent, so 25,-30 → 25,30 turns into 0, 60.
  EXPECT_EQ(Draw(lib, 900), ByHand([&] {
              DrawTerminalCirclesV(t);
              DrawPartLineRel(25, -30, 0, 60, S, t);
            }));
  EXPECT_EQ(Parts.PartName, sjis::FromUtf8("見本"));
  const std::string a = sjis::FromUtf8("ア");
  // Room for seven points as x, y pairs; the call below passes 3 as the count, so the zeros after
  // the third point are filler.
  const int32_t poly[14] = {0, 0, 10, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Draw(lib, 901).Text(), ByHand([&] {
                                      DrawPartDashLine(0, 10, 0, 50, 1, M, t);
                                      DrawPartPolyline3Rel(-10, 0, 20, 0, -10, 10, kBlackWidth1, t);
                                      // [w=3 c=#FF0000] packs as width * 100000000 + colour. Red
                                      // is 255 because the colour keeps red in its low byte, hence
                                      // 300000255.
                                      DrawPartPolyline4(1, 2, 3, 4, 5, 6, 7, 8, 300000255, t);
                                      DrawPartPolygon(poly, 1, 0, 0, 3, t);
                                      FillPartTriangle(-10, 0, 0, -10, 10, 0, kWhiteWidth1, t);
                                      FillPartQuad(1, 1, 2, 2, 3, 3, 4, 4, kSubColourSpec, t);
                                      DrawPartRect(-10, -30, -15, 60, M, t);
                                      FillPartRect(-50, -22, 30, 4, M, t);
                                      DrawPartRoundRect(-58, -58, 116, 116, 15, 15, M, t);
                                      FillPartRoundRect(0, 0, 10, 10, 2, 3, S, t);
                                      // Mind the order of the last arguments: here the line spec
                                      // comes before the width, while the rounded form on the next
                                      // line has the width first.
                                      FillPartRectEx(0, 0, 10, 10, 255, M, 3, t);
                                      FillPartRoundRectEx(0, 0, 10, 10, 20, 30, 0x00FF00, 2, M, t);
                                      DrawPartCircle(0, 0, 20, M, t);
                                      FillPartCircle(0, 0, 8 + DetailSize(4), M, t);
                                      DrawPartEllipse(0, 0, 20, 10, M, t);
                                      FillPartEllipse(0, 0, 20, 10, M, t);
                                      DrawPartArc(-42, -42, 84, 84, 29, 29, -29, 29, kBlackWidth1, t);
                                      FillPartPie(18, -9, 19, 19, 23, -8, 23, 8, M, t);
                                      FillPartChord(0, 0, 10, 10, 1, 1, 2, 2, M, t);
                                      DrawPartArc3P(-25, 13, 0, 6, 25, 13, M, t);
                                      // The two numbers before the style are the character's
                                      // bytes: 0 and 'P' for a single-byte character, lead and
                                      // trail byte for ア. The casts keep bytes above 127 from
                                      // turning negative where char is signed.
                                      DrawPartChar(0, -12, -24, 18, 44, 0, 'P', 0, 92, 0, t);
                                      DrawPartChar(1, 0, 0, 10, 20, static_cast<unsigned char>(a[0]),
                                                   static_cast<unsigned char>(a[1]), 0, 96, 0, t);
                                      // Three points go into two numbers, x values in one and y
                                      // values in the other, each raised by 260 and written in
                                      // three digits: -45, -38, -22 become 215 222 238, and 0,
                                      // -22, -45 become 260 238 215. Groups of 999 mark unused
                                      // points.
                                      DrawPartSpline(215222238, 260238215, 999999999, 999999999, 999999999,
                                                     999999999, 999999999, 999999999, M, t);
                                      DrawMaskedCircle(0, 0, 40, S, t);
                                      DrawLampLetter('R', t);
                                      DrawSegmentA(100000255, t);
                                    }).Text());
  // Part 901 has no name, so the field may be empty or still hold the name of 900.
  EXPECT_TRUE(Parts.PartName.empty() || Parts.PartName == sjis::FromUtf8("見本"));
}

TEST_F(LibraryTest, ExpressionsAreEvaluatedWhenDrawn) {
  PartLibrary lib;
  ASSERT_TRUE(lib.AddFile("dots.parts", "part 707 \"(主線)\": dot 0,0 r 8+DetailSize(4); line -60,0 → 60,0\n"
                                        "part 708: dot 0,0 r DetailSize(4) + 6; dot 1,1 r 2*3-1\n"));
  ASSERT_TRUE(lib.Finish());
  // Above 50 DetailSize(4) is 4, so the radius is 12 units, or 12 * 10 / 60 = 2 pixels. Around the
  // centre at 10 that gives 8 to 13, the far edge being one pixel further out.
  sheets::View(1).ZoomDivisor = 60;  // zoomed out: radius 12, 2 pixels
  EXPECT_EQ(parttest::CallsNamed(Draw(lib, 707), "Ellipse").front(), "Ellipse 8,8,13,13");
  // The same loaded part now gets radius 8 + 0, from 52 to 69 around 60. A radius worked out at
  // load time would fail one of the two checks.
  sheets::View(1).ZoomDivisor = 10;  // zoomed in: radius 8
  EXPECT_EQ(parttest::CallsNamed(Draw(lib, 707), "Ellipse").front(), "Ellipse 52,52,69,69");
  // The radii are 0 + 6 = 6 and 2 * 3 - 1 = 5, so the product binds first; the second dot is
  // centred on 61, hence 56 to 67.
  EXPECT_EQ(parttest::CallsNamed(Draw(lib, 708), "Ellipse"),
            (std::vector<std::string>{"Ellipse 54,54,67,67", "Ellipse 56,56,67,67"}));
}

TEST_F(LibraryTest, AliasesAndUseGiveTheSameCalls) {
  PartLibrary lib;
  ASSERT_TRUE(lib.AddFile("control_page.parts", Fixture("control_page.parts")));
  // Three ways to share a drawing: a second number in the part's heading, an alias, and use, which
  // pulls the items of other parts into a new one. The parts used here come from the file added
  // before.
  ASSERT_TRUE(lib.AddFile("more.parts", "part 582 / 1504: circle 0,0 r 40\n"
                                        "alias 1512 = 582\n"
                                        "part 4003: use 641; use 706\n"));
  ASSERT_TRUE(lib.Finish()) << (lib.Errors().empty() ? "" : lib.Errors()[0].Text());
  EXPECT_EQ(lib.CountIn(641, 720), 80);
  EXPECT_EQ(lib.CountIn(1041, 1120), 80);
  for (int n : {641, 650, 675, 704, 709, 720}) {
    const gdi::CallLog first = Draw(lib, n);
    // Kept now, because the next Draw overwrites Parts.PartName.
    const std::string name = Parts.PartName;
    EXPECT_EQ(Draw(lib, n + 400), first) << n;
    EXPECT_EQ(Parts.PartName, name) << n;
    // Two empty logs would be equal as well, so the drawing must have issued something.
    EXPECT_FALSE(first.calls.empty()) << n;
  }
  EXPECT_EQ(Draw(lib, 1504), Draw(lib, 582));
  EXPECT_EQ(Draw(lib, 1512), Draw(lib, 582));
  // "use" draws another part's items without its name.
  gdi::CallLog both = Draw(lib, 641);
  const gdi::CallLog second = Draw(lib, 706);
  both.calls.insert(both.calls.end(), second.calls.begin(), second.calls.end());
  // Drawing 706 left its name behind; only with the field cleared does the last check show that
  // use brings no name along.
  Parts.PartName.clear();
  const gdi::CallLog used = Draw(lib, 4003);
  EXPECT_EQ(parttest::Figures(used), parttest::Figures(both));
  EXPECT_TRUE(Parts.PartName.empty());
}

// Text to load, the line where the error must be reported (counted from 1, blank lines included)
// and a piece of the message.
struct BadCase {
  const char* text;
  int line;
  const char* message;
};

TEST_F(LibraryTest, MalformedDataIsReportedWithFileAndLine) {
  // The line is that of the faulty item, not of its part's heading, as the third case shows. The
  // width limit of 21 fits the packed form: 21 * 100000000 + 16777215 is still within a signed
  // 32-bit number, and 22 * 100000000 is not.
  const BadCase cases[] = {
      {"part 1: line 1,2 → 3,4\n\npart 2: lin 0,0 → 1,1\n", 3, "unknown item 'lin'"},
      {"part 1: line 1,2 → 3\n", 1, "line: 4 numbers expected"},
      {"part 1\n  circle 0,0 20\n", 2, "circle: 'r' expected"},
      {"part 1: rect 0,0 1x1 [blue]\n", 1, "unknown line style [blue]"},
      {"part 1: line 0,0 1,1 [w=30 c=#FF0000]\n", 1, "line width must be 1 to 21"},
      {"part 1: line 0,0 1,1 [ls=red]\n", 1, "bad value in line style [ls=red]"},
      {"line 0,0 → 1,1\n", 1, "an item outside a part"},
      {"part 1: char 0,0 10x10 \"AB\"\n", 1, "char: exactly one character expected"},
      {"part 1: char 0,0 10x10 \"\xF0\x9F\x98\x80\"\n", 1, "without a CP932 form"},
      {"part 1: DrawMaskedCircle(0,0)\n", 1, "DrawMaskedCircle: 3 numbers expected"},
      {"part 1: DrawTerminalCirclesV [sub]\n", 1, "this item takes no line style"},
      {"part 1: line 0,0 1,1\npart 1: line 0,0 2,2\n", 2, "part 1 is given twice"},
      {"part 9945: line 0,0 1,1\n", 1, "part number outside 0 to 9944"},
      {"part 1: poly 0,0 1,1\n", 1, "poly: 3 or 4 points expected"},
      {"part 1: spline 0,0 · 900,0\n", 1, "spline: points must be constants"},
      {"part 1: dot 0,0 r DetailSize 4\n", 1, "DetailSize needs its argument in parentheses"},
      {"part 1: line 0,0 1,1 extra\n", 1, "unexpected text at the end of the item"},
  };
  for (const BadCase& c : cases) {
    // A new library for each text, so that the first error belongs to this case and no part number
    // is taken yet.
    PartLibrary lib;
    EXPECT_FALSE(lib.AddFile("bad.parts", c.text)) << c.text;
    // Has to stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(lib.Errors().empty()) << c.text;
    const LibraryError& e = lib.Errors().front();
    EXPECT_EQ(e.file, "bad.parts");
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.Text();
    // rfind with position 0 can match only at the start, so this checks the file:line: prefix.
    EXPECT_EQ(e.Text().rfind("bad.parts:" + std::to_string(c.line) + ": ", 0), 0u);
  }
  // A bad part is left out; the rest of the file still loads.
  PartLibrary lib;
  // Part 2 lacks its radius. The results of AddFile and Finish are left unread, as the point is
  // which parts survive.
  lib.AddFile("bad.parts", "part 1: line 0,0 1,1\npart 2: circle 0,0\npart 3: line 0,0 2,2\n");
  lib.Finish();
  EXPECT_TRUE(lib.Has(1));
  EXPECT_FALSE(lib.Has(2));
  EXPECT_TRUE(lib.Has(3));
}

TEST_F(LibraryTest, ReferencesAreCheckedWhenTheLibraryIsFinished) {
  PartLibrary lib;
  // AddFile accepts all of this because a reference may point to a part that is added later; only
  // Finish can tell that it leads nowhere or in a circle.
  ASSERT_TRUE(lib.AddFile("refs.parts", "part 10: use 11\npart 11: use 10\nalias 20 = 21\npart 30: use 31\n"
                                        "alias 40 = 41\nalias 41 = 40\n"));
  EXPECT_FALSE(lib.Finish());
  std::string all;
  for (const LibraryError& e : lib.Errors()) all += e.Text() + "\n";
  EXPECT_NE(all.find(": use: the drawings use each other in a circle"), std::string::npos) << all;
  EXPECT_NE(all.find("refs.parts:3: alias 20 = 21: that part has no drawing"), std::string::npos) << all;
  EXPECT_NE(all.find("refs.parts:4: use 31: that part has no drawing"), std::string::npos) << all;
  EXPECT_NE(all.find("go round in a circle"), std::string::npos) << all;
  canvas.Clear();
  lib.Draw(10, OutputTarget::Surface1);  // a rejected reference draws nothing, and ends
  EXPECT_FALSE(lib.Has(20));
}

TEST_F(LibraryTest, CodeDrawingsShareTheTable) {
  PartLibrary lib;
  ASSERT_TRUE(lib.AddCode(2869, [](OutputTarget t) { DrawQfpBody(8, t); }));
  // An alias in a data file may point to a drawing made in code, since both kinds sit under their
  // numbers in one table.
  ASSERT_TRUE(lib.AddFile("a.parts", "alias 2870 = 2869\n"));
  // The number is taken, so this is refused at once and also makes Finish fail, yet the table can
  // still be drawn from.
  EXPECT_FALSE(lib.AddCode(2869, [](OutputTarget) {}));
  EXPECT_FALSE(lib.Finish());  // the duplicate is reported
  EXPECT_TRUE(lib.Has(2869));
  EXPECT_EQ(Draw(lib, 2870), Draw(lib, 2869));
}

TEST_F(LibraryTest, TheProgramsDataFilesAllParse) {
  // Every file of the data folder is compiled in, and none has an error.
  const QDir dir(QString(KORVAL_FIXTURES) + "/../../src/parts/data");
  // Stops here if the folder is not found, as the file list would then be empty and say nothing
  // about the data.
  ASSERT_TRUE(dir.exists()) << dir.path().toStdString();
  const std::vector<std::string> resources = LibraryResourceFiles();
  const QStringList files = dir.entryList({"*.parts"}, QDir::Files, QDir::Name);
  EXPECT_FALSE(files.isEmpty());
  for (const QString& f : files) {
    EXPECT_NE(std::find(resources.begin(), resources.end(), f.toStdString()), resources.end())
        << f.toStdString() << " is not listed in parts_library.qrc";
    // Each file is parsed alone and Finish is not called, so references into other files raise no
    // error here. Those, and numbers given in two files, are left to the check of the program's
    // whole library at the end.
    PartLibrary lib;
    const std::string text = testenv::ReadBytes(dir.filePath(f));
    lib.AddFile(f.toStdString(), text);
    for (const LibraryError& e : lib.Errors()) ADD_FAILURE() << e.Text();
  }
  for (const LibraryError& e : Library().Errors()) ADD_FAILURE() << e.Text();
}

// ---- DrawPart ---------------------------------------------------------------

class DrawPartTest : public parttest::PartsTest {
 protected:
  // The fixture's page joins the program's library for these tests only.
  void SetUp() override {
    PartsTest::SetUp();
    // The copy must be taken before the fixture's page goes in, or TearDown would restore the page
    // along with the rest.
    programs = Library();
    Library().AddFile("control_page.parts", Fixture("control_page.parts"));
    Library().Finish();
  }
  void TearDown() override {
    // The library outlives the test, so without this later tests in the same run would see the
    // fixture's parts.
    Library() = programs;
    PartsTest::TearDown();
  }
  PartLibrary programs;
};

TEST_F(DrawPartTest, NumbersWithoutADrawing) {
  // -1 and 9945 lie just outside the valid 0 to 9944; the others are valid numbers that nothing
  // draws.
  for (int n : {0, 12, 9945, -1, 8073, 6500}) {
    Parts.PartName = "x";
    DrawPart(n, OutputTarget::Surface1);
    EXPECT_TRUE(Parts.UnknownPart) << n;
    EXPECT_TRUE(Parts.PartName.empty()) << n;
  }
  EXPECT_TRUE(canvas.Log().calls.empty());
  // Drawn after the failures to show that a known part takes the UnknownPart flag back down.
  DrawPart(641, OutputTarget::Surface1);
  EXPECT_FALSE(Parts.UnknownPart);
  EXPECT_EQ(Parts.PartName, sjis::FromUtf8("ａ接点(主線)"));
  EXPECT_FALSE(canvas.Log().calls.empty());
}

TEST_F(DrawPartTest, MainAndSubLinesFollowTheirSpecs) {
  // A negative spec means the sub line. Black is 0, which has no negative and would read as the
  // main line, so it is kept as -1 and reaches the pen as colour 1.
  Parts.SubLineSpec = -1;  // a black sub line stays a sub line
  sheets::Doc(1).SubLineColor = -1;
  DrawPart(657, OutputTarget::Surface1);  // every item in the sub line
  // The first 12 characters are "Pen " and the colour, so the pen's width does not matter here.
  for (const std::string& p : parttest::CallsNamed(canvas.Log(), "Pen")) EXPECT_EQ(p.substr(0, 12), "Pen 0x000001");
  canvas.Clear();
  DrawPart(641, OutputTarget::Surface1);
  for (const std::string& p : parttest::CallsNamed(canvas.Log(), "Pen")) EXPECT_EQ(p.substr(0, 12), "Pen 0x0000FF");
}

TEST_F(DrawPartTest, ExplodingAPartInSheetUnits) {
  // A cell is 1200 sheet units wide, so 2400 / 1200 = 2 and 3600 / 1200 = 3. The wire runs from
  // the cell's left edge to 2400 + 1200 = 3600, at half height: 3600 + 600 = 4200.
  Explode(2400, 3600);  // cell column 2, row 3
  DrawPart(705, OutputTarget::Explode);  // horizontal wire
  ASSERT_EQ(Elements(), 1);
  EXPECT_EQ(Element(1).X1, 2400);
  EXPECT_EQ(Element(1).Y1, 4200);
  EXPECT_EQ(Element(1).X2, 3600);
  // In free placement the masks come first.
  Parts.FreePlacement = true;
  // The store is not emptied in between: element 1 is still the wire, and the new part starts at
  // element 2.
  DrawPart(641, OutputTarget::Explode);
  ASSERT_GT(Elements(), 2);
  EXPECT_EQ(Element(2).Kind, 103);
  EXPECT_EQ(Element(2).X1, 2400 + 560);
  EXPECT_EQ(Element(2).Y1, 3600 + 10);
}

TEST_F(DrawPartTest, DetailSize) {
  sheets::CurrentSurface() = 0;
  sheets::View(0).ZoomDivisor = 10;
  EXPECT_EQ(DetailSize(4), 4);  // the parts box page: only printing matters
  Parts.PrintingInProgress = true;
  EXPECT_EQ(DetailSize(4), 0);
  // Has to be lowered again, or the checks on surface 2 would not be about zoom alone.
  Parts.PrintingInProgress = false;
  sheets::CurrentSurface() = 2;
  sheets::View(2).ZoomDivisor = 30;
  EXPECT_EQ(DetailSize(4), 0);
  // The limit itself still counts as zoomed in: 50 gives 0, and only from 51 is the extra size
  // added.
  sheets::View(2).ZoomDivisor = 50;
  EXPECT_EQ(DetailSize(4), 0);
  sheets::View(2).ZoomDivisor = 51;
  EXPECT_EQ(DetailSize(4), 4);
  sheets::CurrentSurface() = 8;  // explode at divisor 1
  EXPECT_EQ(DetailSize(4), 0);
}

}  // namespace
