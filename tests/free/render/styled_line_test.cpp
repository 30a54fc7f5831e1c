// Dashed lines, ellipses and arcs: the pieces DrawStyledLine draws for each
// dash kind and shape, and the lengths it takes from the line style word.
#include "platform/printer_info.h"
#include "free/render/styled_line.h"

#include "render_fixture.h"
#include "support/test_env.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>

#include <cmath>

namespace {

using freerender::DashLengths;
using freerender::DrawStyledLine;
using freerender::StyledLineOutput;
using rendertest::RenderTest;
using Lines = std::vector<std::string>;

// The tests put a line style word on element 5, name it as the element being drawn, and compare
// the recorded MoveTo and LineTo calls with lists worked out by hand. Output device and printer
// scale are shared globals that Style leaves alone, so a test that changes them keeps them until
// it sets them again.
class StyledLineTest : public RenderTest {
 protected:
  // Element 5 is made anew and the whole view of surface 1 reset. 1200 units are 10 mm, so divisor
  // 10 gives 12 px per millimetre and divisor 5 gives 24.
  void Style(int32_t word, int zoom = 10) {
    Put(5, 2).LineStyle = word;
    freerender::Render.CurrentDrawElement = 5;
    rendertest::SetView(1, zoom);
  }
  DashLengths Lengths() {
    DashLengths d;
    EXPECT_TRUE(freerender::DeviceDashLengths(d));
    return d;
  }
};

// Lengths are in tenths of a millimetre: dash, gap, then dot. Words 1 to 4 are fixed triples. In
// longer words the last digit is left aside and the pairs above it index dash, gap and dot: 151
// has dash index 15 (20), 24001 gap index 24 (50), 2400001 dot index 24 (50). Index 0 gives 5, and
// a dash index above 39 falls back to 50.
TEST_F(StyledLineTest, NominalLengthsFollowTheDigitGroupsAndTheShortWords) {
  struct Case {
    int32_t word;
    DashLengths want;
  } cases[] = {
      {1, {50, 10, 5}},       {2, {10, 10, 5}},        {3, {50, 10, 10}},      {4, {50, 10, 10}},
      {0, {5, 5, 5}},         {7, {5, 5, 5}},          {500002, {5, 5, 10}},   {151, {20, 5, 5}},
      {161, {22, 5, 5}},      {391, {200, 5, 5}},      {401, {50, 5, 5}},      {991, {50, 5, 5}},
      {24001, {5, 50, 5}},    {25001, {5, 10, 5}},     {2400001, {5, 5, 50}},  {2500001, {5, 5, 10}},
      {-21, {50, 5, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(freerender::NominalDashLengths(c.word), c.want) << c.word;
}

TEST_F(StyledLineTest, DeviceLengthsOnScreenAndPrinter) {
  Style(1, 10);
  // 5 mm, 1 mm and 0.5 mm at 12 px per millimetre.
  EXPECT_EQ(Lengths(), (DashLengths{60, 12, 6}));
  Style(500002, 100);  // 0.5 mm at divisor 100 is 0.6 px: drawn 1 px long
  EXPECT_EQ(Lengths(), (DashLengths{1, 1, 1}));
  // 600 dpi: 1 mm is 23.6 dots, 5 mm 118.1, 2.5 mm 59.1.
  sheets::Surfaces.PrinterScale = plat::PrinterScaleOf(600);
  // The printer branch takes its scale from PrinterScale and drops the fraction, so 23.6 dots
  // become 23.
  freerender::Render.StyledLineDevice = StyledLineOutput::Printer;
  Style(2);
  EXPECT_EQ(Lengths().dash, 23);
  EXPECT_EQ(Lengths().gap, 23);
  Style(1);
  EXPECT_EQ(Lengths().dash, 118);
  // A print ratio of 50 halves the printed dash: 118.1 dots become 59.
  sheets::Doc(1).PrintRatio = 50;
  EXPECT_EQ(Lengths().dash, 59);
}

// Shape 1 is an axis line, shape 2 a free line. With word 1 a dash is 60 px and a gap 12, so
// dashes start at 0, 72 and 144. An axis line stops one pixel before its end, so a third dash that
// would reach 204 is cut at 199, while a free line reaches its end point exactly. In the 45 degree
// case 60 px along the line is 42 px on each axis. The free dash-dot period is 60 + 12 + 12 + 12 =
// 96 px, so a line of 80 px is drawn whole.
TEST_F(StyledLineTest, StraightWalks) {
  struct Case {
    const char* name;
    int32_t word;
    int kind, shape;
    int x1, y1, x2, y2;
    Lines want;
  } cases[] = {
      {"dashes cut one pixel short", 1, 1, 1, 0, 5, 200, 5, {"M 0,5", "L 60,5", "M 72,5", "L 132,5", "M 144,5", "L 199,5"}},
      {"drawn right to left", 1, 1, 1, 200, 5, 0, 5, {"M 0,5", "L 60,5", "M 72,5", "L 132,5", "M 144,5", "L 199,5"}},
      {"vertical", 1, 1, 1, 7, 100, 7, 0, {"M 7,0", "L 7,60", "M 7,72", "L 7,99"}},
      {"exactly one dash", 1, 1, 1, 0, 0, 60, 0, {"M 0,0", "L 59,0"}},
      {"a point draws nothing", 1, 1, 1, 9, 9, 9, 9, {}},
      {"slanted axis line draws nothing", 1, 1, 1, 0, 0, 50, 50, {}},
      {"dash-dot: a dot cut by the end", 3, 3, 1, 0, 0, 80, 0, {"M 0,0", "L 60,0", "M 72,0", "L 79,0"}},
      {"dash-dot: the gap reaches the end", 3, 3, 1, 0, 0, 70, 0, {"M 0,0", "L 60,0"}},
      {"dash-dot-dot", 4, 4, 1, 0, 0, 300, 0,
       {"M 0,0", "L 60,0", "M 72,0", "L 84,0", "M 96,0", "L 108,0", "M 120,0", "L 180,0", "M 192,0", "L 204,0",
        "M 216,0", "L 228,0", "M 240,0", "L 299,0"}},
      {"free line walked from its lower-left end", 1, 1, 2, 100, 0, 0, 100,
       {"M 0,100", "L 42,58", "M 51,49", "L 93,7"}},
      {"free line ends exactly at its end", 1, 1, 2, 0, 0, 100, 0, {"M 0,0", "L 60,0", "M 72,0", "L 100,0"}},
      {"free line ending inside a gap", 1, 1, 2, 0, 0, 66, 0, {"M 0,0", "L 60,0"}},
      {"free dash-dot shorter than a period is one line", 3, 3, 2, 0, 0, 80, 0, {"M 0,0", "L 80,0"}},
      {"free dash-dot whole period", 3, 3, 2, 0, 0, 200, 0, {"M 0,0", "L 60,0", "M 72,0", "L 84,0", "M 96,0", "L 156,0", "M 168,0", "L 180,0", "M 192,0", "L 200,0"}},
      {"dash kind 5", 1, 5, 1, 0, 0, 200, 0, {}},
      {"dash kind 9", 1, 9, 2, 0, 0, 200, 0, {}},
      {"dash kind 0", 1, 0, 2, 0, 0, 200, 0, {}},
  };
  for (const Case& c : cases) {
    Style(c.word);
    // The log gathers calls until it is cleared, so without this each case would also see the
    // strokes of the one before.
    recording->Clear();
    DrawStyledLine(c.x1, c.y1, c.x2, c.y2, 0, 0, 0, 0, 0, c.kind, c.shape);
    EXPECT_EQ(Strokes(), c.want) << c.name;
  }
}

// The log is not cleared between the two calls, so the single check at the end covers both the
// foreign surface and the unknown output value.
TEST_F(StyledLineTest, NothingIsDrawnForAnotherSurfaceOrOutput) {
  Style(1);
  freedata::FreeDataStore.ReceivingSurface = 5;
  DrawStyledLine(0, 0, 200, 0, 0, 0, 0, 0, 0, 1, 1);
  freedata::FreeDataStore.ReceivingSurface = 1;
  freerender::Render.StyledLineDevice = static_cast<StyledLineOutput>(7);
  DrawStyledLine(0, 0, 200, 0, 0, 0, 0, 0, 0, 1, 1);
  EXPECT_TRUE(Strokes().empty());
}

// Shape 3 is a full ellipse. The box has its centre at (100,50), so angle 0 is the point (200,50),
// and the last piece is cut there rather than running past the start.
TEST_F(StyledLineTest, EllipseStartsAtItsRightEndAndClosesThere) {
  Style(1);
  DrawStyledLine(0, 0, 200, 100, 0, 0, 0, 0, 0, 1, 3);
  const Lines s = Strokes();
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s.front(), "M 200,50");
  EXPECT_EQ(s.back(), "L 200,50");
}

// A dash on a curve becomes an angle: the device length is multiplied by PrinterScale / 1000, and
// the step is atan2 of that and the box width. On the printer 23 * 1.967 gives 45 over a width of
// 200. The second stroke is the end of the first dash, so its point shows the step.
TEST_F(StyledLineTest, ArcStepAnglesFollowThePrinterScaleOnBothDevices) {
  // Circle of radius 100 px on the printer, dash 23 px.
  freerender::Render.StyledLineDevice = StyledLineOutput::Printer;
  gdi::RecordingCanvas printer;
  parts::TargetCanvases.Printer = &printer;
  sheets::Surfaces.PrinterScale = 1967;
  Style(2);
  DrawStyledLine(0, 0, 200, 200, 0, 0, 0, 0, 0, 2, 3);
  Lines s = rendertest::Strokes(printer.Log());
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[1], "L 198,78");  // atan2(45, 200) = 0.2213 rad
  // The screen takes the same printer scale: 12 px dashes at divisor 10.
  freerender::Render.StyledLineDevice = StyledLineOutput::Screen;
  sheets::Surfaces.PrinterScale = 1000;
  // The earlier drawing went to the printer canvas, so the screen log is still empty here.
  DrawStyledLine(0, 0, 200, 200, 0, 0, 0, 0, 0, 2, 3);
  s = Strokes();
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[1], "L 200,94");  // atan2(12, 200)
  // s[1] must come from the next drawing, not from the first dash already logged.
  recording->Clear();
  sheets::Surfaces.PrinterScale = 1967;
  DrawStyledLine(0, 0, 200, 200, 0, 0, 0, 0, 0, 2, 3);
  s = Strokes();
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[1], "L 199,89");  // atan2(23, 200)
}

// A dash of 1 px on a width of 2000 would give a step of 0.0005 rad and thousands of pieces. The
// floor of 0.0174 rad, about one degree, puts the first end at 1000 - 1000 * sin(0.0174) = 983.
TEST_F(StyledLineTest, ShortArcStepsAreRaisedToTheMinimumAngle) {
  Style(2, 100);  // 1 px dashes on a box 2000 px wide
  DrawStyledLine(0, 0, 2000, 2000, 0, 0, 0, 0, 0, 2, 3);
  const Lines s = Strokes();
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[1], "L 2000,983");  // 0.0174 rad
  // A full turn has about 361 steps, half of them dashes, and each dash is one MoveTo and one
  // LineTo.
  EXPECT_LE(s.size(), 2u * 181 + 2);
}

// Points of the strokes as (x, y).
std::vector<std::pair<int, int>> Points(const Lines& s) {
  std::vector<std::pair<int, int>> out;
  for (const std::string& t : s) {
    const size_t comma = t.find(',');
    // Skips the letter and the blank, then splits at the comma: "L 60,5" gives (60, 5).
    out.push_back({std::stoi(t.substr(2, comma - 2)), std::stoi(t.substr(comma + 1))});
  }
  return out;
}

// Shape 4 is an arc. The two points after the box give only directions from the centre, here
// (50,50), and need not lie on the outline.
TEST_F(StyledLineTest, ArcsRunCounterClockwiseBetweenTheDirections) {
  Style(1);
  // Top-left corner of a rounded box: from straight above the centre to straight left of it.
  DrawStyledLine(0, 0, 100, 100, 50, 0, 0, 50, 0, 1, 4);
  Lines s = Strokes();
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.front(), "M 50,0");
  for (auto [x, y] : Points(s)) {
    EXPECT_LE(x, 50);
    EXPECT_LE(y, 50);
  }
  // From 300 degrees to 30 degrees: through the right end of the circle.
  recording->Clear();
  // (75,93) lies 25 right and 43 below the centre, which is 300 degrees; (93,25) is 30 degrees.
  // The end angle is smaller than the start, so the walk has to pass 360.
  DrawStyledLine(0, 0, 100, 100, 75, 93, 93, 25, 0, 1, 4);
  bool below = false, above = false;
  for (auto [x, y] : Points(Strokes())) {
    EXPECT_GT(x, 50);
    below |= y > 50;
    above |= y < 50;
  }
  EXPECT_TRUE(below && above);
  // Start and end in one direction: only the first move.
  recording->Clear();
  // Equal directions mean an arc of no length, not a full circle.
  DrawStyledLine(0, 0, 100, 100, 100, 50, 100, 50, 0, 1, 4);
  EXPECT_EQ(Strokes(), Lines{"M 100,50"});
}

// Both arcs run from 0 to 90 degrees, so a point with x below 50 lies past the end. In the
// dash-dot the dash takes atan2(60, 100) = 0.54 rad and gap and dot 0.12 each, so the second dot
// runs from about 1.56 to 1.68, past the end at 1.57.
TEST_F(StyledLineTest, DashedArcsStopBeforeTheirEndWhileDotsMayPassIt) {
  Style(1);
  DrawStyledLine(0, 0, 100, 100, 100, 50, 50, 0, 0, 1, 4);  // 0 to 90 degrees
  // Without this check the loop below would pass on an empty log.
  ASSERT_FALSE(Strokes().empty());
  for (auto [x, y] : Points(Strokes())) EXPECT_GE(x, 50);
  recording->Clear();
  Style(3);
  DrawStyledLine(0, 0, 100, 100, 100, 50, 50, 0, 0, 3, 4);
  bool past = false;
  for (auto [x, y] : Points(Strokes())) past |= x < 50;
  EXPECT_TRUE(past);
}

// A box without width gives no step angle to walk by, while one without height still has a width
// and leaves its strokes on the row y = 40.
TEST_F(StyledLineTest, ZeroWidthBoxDrawsNothingAndFlatBoxDrawsALine) {
  Style(1);
  DrawStyledLine(50, 0, 50, 100, 0, 0, 0, 0, 0, 1, 3);
  EXPECT_TRUE(Strokes().empty());
  DrawStyledLine(0, 40, 200, 40, 0, 0, 0, 0, 0, 3, 3);
  for (auto [x, y] : Points(Strokes())) EXPECT_EQ(y, 40);
  recording->Clear();
  DrawStyledLine(0, 40, 200, 40, 200, 40, 0, 40, 0, 1, 4);  // kinds 1, 2: half axis 0
  EXPECT_TRUE(Strokes().empty());
}

// The third argument is the slope of a ray from the centre, not an angle: slope 1 on a circle of
// radius 100 gives 100 / sqrt(2) = 71. The result is a distance, so slope -1 gives a positive 71
// as well, and a nearly vertical ray gives the half axis b.
TEST_F(StyledLineTest, EllipseRayPoints) {
  EXPECT_EQ(freerender::EllipseRayX(100, 50, 0.0), 100);
  EXPECT_EQ(freerender::EllipseRayY(100, 50, 0.0), 0);
  EXPECT_EQ(freerender::EllipseRayX(100, 100, 1.0), 71);
  EXPECT_EQ(freerender::EllipseRayY(100, 100, -1.0), 71);
  EXPECT_EQ(freerender::EllipseRayX(60000, 60000, 0.0), 60000);  // b squared beyond 32 bits
  EXPECT_EQ(freerender::EllipseRayY(100, 50, 1e16), 50);
}

// The ink runs along one row of an image: [first, last] pixel of each.
std::vector<std::pair<int, int>> InkRuns(const QImage& img, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < img.width(); ++x) {
    // Greys from 128 up count as paper, so smoothed edge pixels do not join two pieces.
    if (qGray(img.pixel(x, y)) >= 128) continue;
    // A run grows only while the pixels touch; both ends are inclusive, so its length is last -
    // first + 1.
    if (runs.empty() || runs.back().second != x - 1) runs.emplace_back(x, x);
    else runs.back().second = x;
  }
  return runs;
}

// A dash-dot line as wide as its gaps (1.0 mm, dash 5 mm, gaps and dot
// 1 mm) keeps its gaps on the screen, on the printer's page and in a
// printed file: the pieces end flat, where the pen's round ends closed the
// gaps and the line printed almost solid. The caller's pen comes back.
TEST_F(StyledLineTest, AWideDashDotKeepsItsGapsOnEveryDevice) {
  sheets::Surfaces.PrinterScale = 1967;  // 600 dpi
  const QString dir = testenv::ScratchDir(QStringLiteral("wide-dash-dot"));
  const struct {
    const char* device;
    StyledLineOutput output;
    int zoom, width, dash, gap;  // pixels
  } cases[] = {{"screen", StyledLineOutput::Screen, 5, 24, 120, 24},
               {"printer page", StyledLineOutput::Printer, 10, 24, 118, 23},
               {"printed file", StyledLineOutput::Printer, 10, 24, 118, 23}};
  for (const auto& c : cases) {
    Style(3, c.zoom);
    freerender::Render.StyledLineDevice = c.output;
    // Three periods of dash, gap, dot and gap, where the dot is as long as a gap, and 10 px more,
    // which start a seventh piece.
    const int y = 40, length = 3 * (c.dash + 2 * c.gap + c.gap) + 10;
    QImage img;
    auto draw = [&](gdi::Canvas& canvas) {
      gdi::Pen pen;
      pen.width = c.width;
      canvas.SetPen(pen);
      canvas.MoveTo(0, 0);
      DrawStyledLine(20, y, 20 + length, y, 0, 0, 0, 0, 0, 3, 1);
      EXPECT_EQ(canvas.GetPen(), pen) << c.device;
    };
    if (std::string(c.device) == "screen") {
      gdi::ImageCanvas canvas(length + 60, 80, 0xFFFFFF);
      parts::TargetCanvases.Sheet[1] = &canvas;
      draw(canvas);
      // A deep copy, because the canvas ends with this block.
      img = canvas.Image().copy();
      // The sheet must not keep pointing at the local canvas.
      parts::TargetCanvases.Sheet[1] = recording.get();
    } else if (std::string(c.device) == "printer page") {
      img = QImage(length + 60, 80, QImage::Format_RGB32);
      img.fill(Qt::white);
      {
        gdi::PrinterCanvas canvas(&img);
        parts::TargetCanvases.Printer = &canvas;
        draw(canvas);
        canvas.End();
      }
      parts::TargetCanvases.Printer = nullptr;
    } else {
      const QString pdf = dir + QStringLiteral("/line.pdf");
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setResolution(600);
      printer.setFullPage(true);
      printer.setOutputFileName(pdf);
      {
        gdi::PrinterCanvas canvas(&printer);
        ASSERT_TRUE(canvas.Active());
        parts::TargetCanvases.Printer = &canvas;
        draw(canvas);
        // The file has to be finished before the converter reads it.
        canvas.End();
      }
      parts::TargetCanvases.Printer = nullptr;
      QProcess r;
      // The converter runs at the printer's 600 dpi, so one dot is one pixel, and with the full
      // page set, row 40 of the image is row 40 of the drawing. If it fails, no image loads and
      // the null check stops the test.
      r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                                           QStringLiteral("-png"), QStringLiteral("-W"), QString::number(length + 60),
                                           QStringLiteral("-H"), QStringLiteral("80"), QStringLiteral("-singlefile"),
                                           pdf, dir + QStringLiteral("/line")});
      r.waitForFinished(60000);
      img = QImage(dir + QStringLiteral("/line.png"));
    }
    ASSERT_FALSE(img.isNull()) << c.device;
    // Along the line's middle: dash, dot, dash, dot ... with a gap of the
    // pattern's length between each two.
    const std::vector<std::pair<int, int>> runs = InkRuns(img, y);
    // The indexing below needs the runs, and continuing lets the other devices still report.
    if (runs.size() < 6) {
      ADD_FAILURE() << c.device << ": the gaps are closed, " << runs.size() << " pieces";
      continue;
    }
    for (size_t i = 0; i + 1 < runs.size(); ++i)
      EXPECT_NEAR(runs[i + 1].first - runs[i].second - 1, c.gap, 2) << c.device << ", gap " << i;
    EXPECT_NEAR(runs[0].second - runs[0].first + 1, c.dash, 2) << c.device;
    EXPECT_NEAR(runs[1].second - runs[1].first + 1, c.gap, 2) << c.device << ", the dot";
  }
}

}  // namespace
