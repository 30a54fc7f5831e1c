// Splines, cloud lines, Bezier curves and dimensions into DXF.
#include "exchange/dxf_export/dxf_elements.h"
#include "exchange/dxf_export/dxf_sheet.h"
#include "exchange/dxf/dxf_fixture.h"
#include "free/dims/dimension_settings.h"
#include "model/spline.h"
#include "free/render/render_state.h"

#include <algorithm>
#include <vector>

namespace {

// Counts matches that do not overlap. The search moves on by the length of what, so what must not
// be empty. Searching for "0|LINE|" does not count a POLYLINE, because the 0 has to stand right
// before the name.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

class DxfCurves : public dxftest::DxfTest {
 protected:
  // A chain of `kind` through the points; returns its head row.
  static int Chain(int kind, std::initializer_list<std::pair<int, int>> pts) {
    // The count before adding is the index of the first new row.
    const int head = freedata::FreeDataStore.ElementCount[1];
    int k = 1;
    for (const auto& [x, y] : pts) {
      freedata::FreeDataElement& v = Add(kind);
      v.X1 = x;
      v.Y1 = y;
      // Each row carries its place in the chain, from 1, and the number of points in the whole
      // chain.
      v.Param1 = k++;
      v.Param2 = static_cast<int32_t>(pts.size());
    }
    return head;
  }
  static freedata::FreeDataElement& Row(int i) { return freedata::FreeDataStore.At(1, i); }
  // Writes the rows from head to the end of the store with one writer and returns the joined
  // lines. Rows added later than the wanted element are written too, so a test calls this before
  // it adds the next one.
  static std::string Out(int head) {
    dxfout::DxfElementWriters w(1);
    const int end = freedata::FreeDataStore.ElementCount[1];
    return Written([&] {
      for (int i = head; i < end; ++i) w.Write(i, end);
    });
  }
};

TEST_F(DxfCurves, SplinesSampleTheCurve) {
  const int h = Chain(8, {{0, 0}, {1000, 500}, {2000, 0}, {3000, 800}});
  const freedata::SplineState before = freedata::Spline;
  std::string out = Out(h);
  EXPECT_EQ(out.find("0|POLYLINE|66|  1|  8|0| 62|7|  6|CONTINUOUS|0|VERTEX|"), 0u);
  // 100 steps along the curve give 101 points.
  EXPECT_EQ(Count(out, "0|VERTEX|"), 101u);
  EXPECT_EQ(Count(out, "0|SEQEND"), 1u);
  EXPECT_EQ(freedata::Spline.KnotX, before.KnotX);  // the input's point buffer is left alone
  Row(h + 2).Param3 = 2;  // closed through a pointer point
  // The third row holds the pointer point (500, 900). It adds two vertices to the 101: the pointer
  // itself, at y 34400 - 900 = 33500, and then the start point again, at y 34400.
  Row(h + 2).X2 = 500;
  Row(h + 2).Y2 = 900;
  out = Out(h);
  EXPECT_EQ(Count(out, "0|VERTEX|"), 103u);
  EXPECT_NE(out.find("0|VERTEX|  8|0| 10|500.0| 20|33500.0| 30|0.0|0|VERTEX|  8|0| 10|0.0| 20|34400.0|"),
            std::string::npos);
  // Opens the curve again, so that the tick counts below are those of the plain curve.
  Row(h + 2).Param3 = 0;
  // The codes are 502, 592 and 1. The first two differ only in the tens digit, which takes the
  // count from 10 to 500 LINEs; code 1 gives none.
  struct Case {
    int code;
    size_t ticks;
  } ticks[] = {{5 * 100 + 0 * 10 + 2, 10}, {5 * 100 + 9 * 10 + 2, 500}, {1, 0}};
  for (const Case& c : ticks) {
    Row(h).Param4 = c.code;
    EXPECT_EQ(Count(Out(h), "0|LINE|"), c.ticks) << c.code;
  }
}

TEST_F(DxfCurves, CloudLinesAreHalfCircles) {
  // The arc stands on the span from (0, 1000) to (1000, 1000): its centre is the middle, (500,
  // 34400 - 1000), and its radius is half the length, 500.
  const int h = Chain(9, {{0, 1000}, {1000, 1000}});
  std::string out = Out(h);
  EXPECT_EQ(out, "0|ARC|  8|0| 62|7|  6|CONTINUOUS| 10|500.0| 20|33400.0| 30|0.0| 40|500.0| 50|0.0| 51|180.0");
  // Both ticks run from the arc to its centre. The second starts 171 to the right of and 470 above
  // (500, 33400), which is again a distance of 500.
  Row(h).Param4 = 505;
  out = Out(h);
  EXPECT_NE(out.find(" 10|0.0| 20|33400.0| 30|0.0| 11|500.0| 21|33400.0|"), std::string::npos) << out;
  EXPECT_NE(out.find(" 10|671.0| 20|33870.0| 30|0.0| 11|500.0| 21|33400.0|"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "0|LINE|"), 2u);
  // Four points make three spans and so three arcs. The first span runs from right to left, which
  // turns the angles round to 180 and 0.
  const int back = Chain(9, {{1000, 1000}, {0, 1000}, {0, 3000}, {2000, 3000}});
  out = Out(back);
  EXPECT_EQ(Count(out, "0|ARC|"), 3u);
  EXPECT_NE(out.find(" 50|180.0| 51|0.0"), std::string::npos);
  // Value 1 closes the chain with a fourth arc. Value 2 closes it through a pointer point, with
  // two straight LINEs and no further arc.
  Row(back + 2).Param3 = 1;
  EXPECT_EQ(Count(Out(back), "0|ARC|"), 4u);
  Row(back + 2).Param3 = 2;
  out = Out(back);
  EXPECT_EQ(Count(out, "0|ARC|"), 3u);
  EXPECT_EQ(Count(out, "0|LINE|"), 2u);
  // Rows after the head write nothing of their own.
  dxfout::DxfElementWriters w(1);
  EXPECT_EQ(Written([&] { w.Write(back + 1, back + 4); }), "");
}

TEST_F(DxfCurves, BezierSegments) {
  // The points are evenly spaced on a straight line, so each of the 100 steps moves x by 3000 /
  // 100 = 30, which makes the expected vertices easy to work out.
  const int h = Chain(12, {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}});
  std::string out = Out(h);
  EXPECT_EQ(Count(out, "0|VERTEX|"), 101u);
  EXPECT_NE(out.find("0|VERTEX|  8|0| 10|30.0| 20|34400.0|"), std::string::npos);
  // The 50 ticks stand at the odd steps 1, 3, up to 99, so x runs from 30 to 2970 in steps of 60.
  // Each is 500 long, from y 34400 to 33900.
  Row(h).Param4 = 505;
  out = Out(h);
  EXPECT_EQ(Count(out, "0|LINE|"), 50u);
  EXPECT_NE(out.find(" 10|30.0| 20|34400.0| 30|0.0| 11|30.0| 21|33900.0|"), std::string::npos) << out.substr(0, 300);
  EXPECT_NE(out.find(" 10|2970.0| 20|34400.0| 30|0.0| 11|2970.0| 21|33900.0|"), std::string::npos);
  // For kind 171 the first four points give one segment of 101 vertices and two more points give
  // another, so six write 202. A fifth point alone adds nothing, and three are too few for a
  // segment.
  struct Case {
    int vertices;
    size_t written;
  } cases[] = {{6, 202}, {5, 101}, {3, 0}};
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> pts;
    const int head = freedata::FreeDataStore.ElementCount[1];
    for (int k = 0; k < c.vertices; ++k) {
      freedata::FreeDataElement& v = Add(171);
      v.X1 = 1000 * k;
      v.Y1 = 500 * (k % 2);
      v.Param1 = k + 1;
      v.Param2 = c.vertices;
    }
    EXPECT_EQ(Count(Out(head), "0|VERTEX|"), c.written) << c.vertices;
  }
}

TEST_F(DxfCurves, DimensionsTakenApart) {
  // The dimension settings live in the application's drawing settings: put back after the test.
  struct Restore {
    // The whole array is copied, and the destructor puts it back even when an assertion leaves the
    // test early.
    std::vector<int> saved{std::begin(app::Live.ElementDrawSettings), std::end(app::Live.ElementDrawSettings)};
    ~Restore() { std::copy(saved.begin(), saved.end(), std::begin(app::Live.ElementDrawSettings)); }
  } restore;
  // The accessor returns a reference into the settings. The height of 480 appears as 320.0 under
  // group code 40.
  freedims::DimensionTextHeight() = 480;
  freedata::FreeDataElement& d = Add(70);
  d.X1 = 1200;
  d.Y1 = 2400;
  d.X2 = 3600;
  d.Y2 = 2400;
  // The text stands at (2200, 1200), so the dimension line lies at 34400 - 1200 = 33200. The side
  // lines start at 34400 - 2400 = 32000 and pass it by 400, to 33600.
  d.Param1 = 2200;
  d.Param2 = 1200;
  // The ends are 2400 apart, but the text must show this stored value.
  d.Param3 = 2000;
  const int i = freedata::FreeDataStore.ElementCount[1] - 1;
  std::string out = Out(i);
  EXPECT_EQ(out.find("0|LINE|  8|0| 62|7|  6|CONTINUOUS| 10|1200.0| 20|32000.0| 30|0.0| 11|1200.0| 21|33600.0|"), 0u);
  EXPECT_NE(out.find(" 10|3600.0| 20|32000.0| 30|0.0| 11|3600.0| 21|33600.0|"), std::string::npos);
  EXPECT_NE(out.find(" 10|1200.0| 20|33200.0| 30|0.0| 11|3600.0| 21|33200.0|"), std::string::npos);
  const std::string text = "0|TEXT|  8|0| 62|7|  6|CONTINUOUS| 10|2200.0| 20|33200.0| 30|0.0| 40|320.0| 41|0.5000|  1|2000| "
                           "50|0.0| 51|0.0";
  EXPECT_EQ(out.substr(out.size() - text.size()), text);
  // For 12345, format 5 puts the point after four digits, 4 after three and 1 before the first; 0
  // gives no point, and 9 puts it at the end. For kind 79, format 14 halves 300.0 and writes
  // R150.0, while 4 keeps 300.0 behind %%c, the diameter sign in DXF text.
  struct V {
    int64_t value;
    int format, kind;
    const char* text;
  } values[] = {{12345, 5, 70, "1234.5"}, {12345, 4, 70, "123.45"}, {12345, 1, 70, ".12345"},
                {12345, 0, 70, "12345"},  {12345, 9, 70, "12345."}, {3000, 14, 79, "R150.0"},
                {3000, 4, 79, "%%c300.0"}};
  for (const V& v : values) EXPECT_EQ(dxfout::DxfDimensionValueText(v.value, v.format, v.kind), v.text);
  // Aligned: the overshoot offset and the text angle.
  freedata::FreeDataElement& a = Add(76);
  a.X1 = 2000;
  a.Y1 = 2000;
  a.X2 = 3000;
  a.Y2 = 3000;
  a.Param1 = 1500;
  a.Param2 = 2500;
  const int ai = freedata::FreeDataStore.ElementCount[1] - 1;
  // The side line from (2000, 2000) meets the dimension line at (1500, 2500) and goes on by 400,
  // or 283 along each axis. That ends at (1217, 2783), and 34400 - 2783 = 31617. With y flipped,
  // the direction down to the right is 315 degrees.
  out = Out(ai);
  EXPECT_NE(out.find(" 10|2000.0| 20|32400.0| 30|0.0| 11|1217.0| 21|31617.0|"), std::string::npos) << out;
  EXPECT_NE(out.find(" 50|315.0|"), std::string::npos);
  // Swapping the ends must not turn the text round, and the writer must leave the element itself
  // as it was.
  std::swap(a.X1, a.X2);
  std::swap(a.Y1, a.Y2);
  out = Out(ai);
  EXPECT_NE(out.find(" 50|315.0|"), std::string::npos);
  EXPECT_EQ(a.X1, 3000);
  // With y flipped, the way from (1000, 0) to (0, 1000) is (-1000, -1000), which is 225 degrees.
  a.X1 = 1000, a.Y1 = 0, a.X2 = 0, a.Y2 = 1000;
  EXPECT_NE(Out(ai).find(" 50|225.0|"), std::string::npos);
  // Radius: two LINEs of its own.
  freedata::FreeDataElement& rd = Add(79);
  rd.X1 = 1000;
  rd.Y1 = 1000;
  rd.X2 = 2000;
  rd.Y2 = 3000;
  rd.Param1 = 3000;
  rd.Param2 = 2000;
  rd.Param4 = 14;
  freedims::DimensionArrowLength() = 0;
  out = Out(freedata::FreeDataStore.ElementCount[1] - 1);
  EXPECT_NE(out.find("|  1|R150.0|"), std::string::npos) << out;
  EXPECT_GE(Count(out, "0|LINE|"), 2u);
}

// A balloon is filled or hollow as its element says, whatever the screen
// last drew: an arrow line by its word 10, a chain by its second row's word 8.
TEST_F(DxfCurves, BalloonsAreFilledAsTheirElementSays) {
  struct Case {
    const char* what;
    int kind;
    bool filled;
  } cases[] = {{"arrow line", 82, true}, {"arrow line", 82, false}, {"polyline", 7, true},
               {"polyline", 7, false},   {"spline", 8, true},       {"spline", 8, false},
               {"Bezier", 12, true},     {"Bezier", 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.filled ? " filled" : " hollow"));
    int head = 0;
    constexpr int32_t kFill = 100000000;
    if (c.kind == 82) {
      freedata::FreeDataElement& e = Add(82);
      e.X1 = 1000, e.Y1 = 2000, e.X2 = 4000, e.Y2 = 2000;
      e.Param1 = 4;    // arrowhead at the start, balloon at the end
      e.Param2 = 3000;  // balloon radius 300
      e.Param3 = 100;
      e.Param4 = 16;
      e.Param5 = c.filled ? kFill : 0;
      head = freedata::FreeDataStore.ElementCount[1] - 1;
    } else {
      head = Chain(c.kind, {{1000, 2000}, {2000, 2500}, {3000, 2000}, {4000, 2500}});
      // In a chain the head's X2 and Y2 take the parts of Param1 and Param2 of the arrow line, and
      // the second row's X2, Y2 and LineStyle those of Param3 to Param5.
      Row(head).X2 = 4;
      Row(head).Y2 = 3000;
      Row(head + 1).X2 = 100;
      Row(head + 1).Y2 = 16;
      Row(head + 1).LineStyle = c.filled ? kFill : 0;
    }
    // The screen drew an element of the other sort last.
    freerender::Render.FilledArrowFlag = c.filled ? 0 : 1;
    const std::string out = Out(head);
    // A filled balloon is a fan of SOLIDs, a hollow one a CIRCLE.
    EXPECT_EQ(Count(out, "0|CIRCLE|") > 0, !c.filled) << out.substr(0, 400);
    EXPECT_EQ(Count(out, "0|SOLID|") > 0, c.filled);
    // Drops the rows of this case and keeps row 0 from the fixture, so the next case starts from
    // the same store.
    freedata::FreeDataStore.ElementCount[1] = 1;
  }
}

// One element of each shape and curve writer in one sheet file: ezdxf reads
// it whole, entity for entity as written.
TEST_F(DxfCurves, EzdxfReadsEveryShapeAndCurve) {
  int place = 0;
  auto shape = [&](int kind, int w, int h) -> freedata::FreeDataElement& {
    // Places the shapes on a grid of six columns, 3500 apart, with rows 3000 apart, so that boxes
    // of 2000 by 1000 do not overlap.
    const int x = 1000 + (place % 6) * 3500, y = 1000 + (place / 6) * 3000;
    ++place;
    freedata::FreeDataElement& e = Add(kind);
    e.X1 = x, e.Y1 = y, e.X2 = x + w, e.Y2 = y + h;
    return e;
  };
  // Kind 10 is third, so its box starts at x 1000 + 2 * 3500 = 8000 and y 1000. Its centre is
  // (9000, 1500), and 34400 - 1500 gives the 32900 checked at the end.
  for (int kind : {3, 4, 10, 120, 27, 15, 25, 29, 47, 42, 60, 64, 54, 63}) shape(kind, 2000, 1000);
  shape(103, 2000, 1000).Param1 = 0x0000FF;  // a filled box
  freedata::FreeDataElement& d = shape(70, 2400, 0);
  d.Param1 = d.X1 + 1200, d.Param2 = d.Y1 - 600, d.Param3 = 2400;
  // The chains start at y 20000, well below the last row of the grid.
  Chain(8, {{1000, 20000}, {2000, 20500}, {3000, 20000}, {4000, 20800}});
  Chain(9, {{6000, 20000}, {7000, 20000}, {7000, 21000}});
  Chain(12, {{10000, 20000}, {11000, 20000}, {12000, 20500}, {13000, 20000}});
  // The helper also fails for a listed name that was not written at all, so the elements above
  // must together produce each of these seven.
  const std::string s = dxftest::ExpectEzdxfCountsAsWritten(
      [](const QString& path) { return dxfout::DxfWriteSheetFile(1, path).written; },
      {"LINE", "CIRCLE", "ARC", "POLYLINE", "VERTEX", "SOLID", "TEXT"});
  // Sampled: the circle (kind 10) about its box centre, radius half the shorter side, y flipped.
  EXPECT_NE(s.find("CIRCLE 0 7 9000.000,32900.000 r=500.000\n"), std::string::npos) << s;
}

}  // namespace
