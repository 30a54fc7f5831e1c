// Bezier curves and cloud lines on the print view: samples and segments by
// recorded calls, bulge sides, fills and arrow ends by pixels.
#include "preview_fixture.h"

#include <array>

namespace {

using namespace previewtest;

// A curve is stored as consecutive elements of sheet 1, one per vertex. Options sit in the spare
// words of the first three vertices, so the tests set them after the chain is built. Pixel probes
// are sheet units divided by ten: x 1000 is pixel 100.
class PreviewCurve : public PreviewTest {
 protected:
  // A chain of `kind` through `pts` (sheet units); returns the first vertex.
  freedata::FreeDataElement& Chain(int kind, const std::vector<std::array<int, 2>>& pts, int32_t colour = kRed) {
    const int n = static_cast<int>(pts.size());
    // Read before the first Add, the count is the index the first new element will get. Right
    // after SetUp() that is 1.
    const int first = freedata::FreeDataStore.ElementCount[1];
    for (int i = 0; i < n; ++i) {
      freedata::FreeDataElement& v = Add(kind, pts[static_cast<size_t>(i)][0], pts[static_cast<size_t>(i)][1], 0, 0, colour);
      // Each vertex carries its position, counted from 1, and the length of the whole chain.
      v.Param1 = i + 1;
      v.Param2 = n;
    }
    return freedata::FreeDataStore.At(1, first);
  }
  // Takes an element number, which equals the vertex number only while the chain is the first
  // thing added after SetUp().
  freedata::FreeDataElement& Vertex(int k) { return freedata::FreeDataStore.At(1, k); }
};

TEST_F(PreviewCurve, BezierSegmentsClosingAndArrowEnds) {
  struct Case {
    const char* name;
    int vertices;
    int32_t closing, fill, arrows;
    size_t moves, lines;
  };
  // A segment is 100 lines. Six vertices, or a smooth closing of four, make two segments joined by
  // one more line: 100 + 1 + 100 = 201. Closing through the apex adds two straight lines, 102. A
  // fill runs the path twice, which doubles both counts.
  const std::vector<Case> cases = {
      {"four vertices: one segment", 4, 0, 0, 0, 1, 100},
      {"five: the last vertex unused", 5, 0, 0, 0, 1, 100},
      {"six: two segments", 6, 0, 0, 0, 1, 201},
      {"closed smoothly", 4, 1, 0, 0, 1, 201},
      {"closed through the apex", 4, 2, 0, 0, 1, 102},
      {"three: nothing", 3, 0, 0, 0, 0, 0},
      {"filled: the path, then the outline", 4, 0, 1, 0, 2, 200},
      {"filled with arrows asked: none drawn", 4, 0, 1, 3, 2, 200},
  };
  const std::vector<std::array<int, 2>> pts = {{500, 2000}, {1000, 500}, {2000, 500}, {2500, 2000}, {3000, 2500}, {3500, 2000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Empties the store for each case, so that Vertex(2) and Vertex(3) below belong to this chain.
    SetUp();
    UseRecorder();
    freedata::FreeDataElement& head =
        Chain(12, std::vector<std::array<int, 2>>(pts.begin(), pts.begin() + k.vertices));
    head.Param3 = k.fill;
    head.X2 = k.arrows;
    if (k.vertices >= 3) Vertex(3).Param3 = k.closing;
    // The apex, which matters only for closing mode 2. It is written for every case, so a case
    // needs at least three vertices.
    Vertex(3).X2 = 1500, Vertex(3).Y2 = 2800;
    Vertex(2).X2 = 300;  // arrow size
    DrawAll();
    EXPECT_EQ(recorder_->Log().Count("MoveTo"), k.moves);
    EXPECT_EQ(recorder_->Log().Count("LineTo"), k.lines);
  }
  // Arrow ends on an open curve: ink at both ends beyond the bare curve.
  SetUp();
  Chain(12, {{500, 2000}, {1000, 500}, {2000, 500}, {2500, 2000}});
  DrawAll();
  const int bare = Ink(0, 0, 399, 299);
  // Start again with an empty store, or the second count would include the first curve.
  SetUp();
  freedata::FreeDataElement& head = Chain(12, {{500, 2000}, {1000, 500}, {2000, 500}, {2500, 2000}});
  head.X2 = 3;
  Vertex(2).X2 = 400;
  Vertex(2).Y2 = 30;
  DrawAll();
  EXPECT_GT(Ink(0, 0, 399, 299), bare);
}

TEST_F(PreviewCurve, CloudLineBulgesOnTheLeftFillsAndStrokes) {
  {
    SCOPED_TRACE("two vertices: one bulge above a left-to-right chord, never closed");
    // The chord runs from pixel (100, 150) to (300, 150), so the half circle has radius 100 and
    // its crest at (200, 50).
    Chain(9, {{1000, 1500}, {3000, 1500}});
    // It sits where a third vertex would be, with the closing flag set; a two-vertex chain must
    // not read it.
    Add(3, 3900, 2900, 3950, 2950).Param3 = 1;  // an unrelated element after the chain
    DrawAll();
    EXPECT_GT(Ink(195, 48, 205, 52), 0);
    EXPECT_EQ(Ink(150, 200, 250, 260), 0);
  }
  {
    SCOPED_TRACE("right to left: the bulge below");
    SetUp();
    Chain(9, {{3000, 1500}, {1000, 1500}});
    DrawAll();
    EXPECT_EQ(Ink(150, 40, 250, 100), 0);
    EXPECT_GT(Ink(195, 248, 205, 252), 0);
  }
  {
    SCOPED_TRACE("closed and filled: three bulges round a filled inside");
    SetUp();
    freedata::FreeDataElement& head = Chain(9, {{1000, 1000}, {3000, 1000}, {2000, 2500}});
    head.Param3 = 1;
    Vertex(2).Param3 = int32_t{kGreen};
    Vertex(3).Param3 = 1;
    DrawAll();
    EXPECT_EQ(Px(200, 150), kGreen);
    // The top chord lies at y 100 and its bulge reaches y 0, so this point is outside the triangle
    // but within the bulge.
    EXPECT_EQ(Px(200, 50), kGreen);  // inside the upper bulge
  }
  {
    SCOPED_TRACE("shadow strokes every 60 degrees on a bulge of radius 100");
    SetUp();
    UseRecorder();
    Chain(9, {{1000, 1500}, {3000, 1500}}).Param4 = 5;
    DrawAll();
    // A half circle in steps of 60 degrees has strokes at 0, 60, 120 and 180, hence the four.
    EXPECT_EQ(recorder_->Log().Count("MoveTo"), 1u + 4u);
  }
  {
    SCOPED_TRACE("shadow code 1: nothing");
    SetUp();
    UseRecorder();
    Chain(9, {{1000, 1500}, {3000, 1500}}).Param4 = 1;
    DrawAll();
    EXPECT_EQ(recorder_->Log().Count("Arc"), 0u);
  }
}

TEST_F(PreviewCurve, HatchedCurvesHatchTheAreaUpToTheClosingChord) {
  struct Case {
    const char* name;
    int kind;
    std::vector<std::array<int, 2>> pts;
    // These go to Param3, Param4 and LineStyle of the first vertex; background 20000000 means
    // none.
    int32_t hatch, word7, background;
    std::vector<std::array<int, 4>> inked, blank;  // pixel boxes, inclusive
  };
  const std::vector<std::array<int, 2>> cloud = {{1000, 1500}, {2000, 1500}, {3000, 1500}};
  // The curve peaks at y (200 + 3 * 50 + 3 * 50 + 200) / 8 = 87.5 and the chord lies at y 200, so
  // the hatch is probed between them and the blank box above the peak.
  const std::vector<std::array<int, 2>> arch = {{500, 2000}, {1000, 500}, {2000, 500}, {2500, 2000}};
  const std::vector<Case> cases = {
      {"open cloud: both bulges hatched, nothing below", 159, cloud, 1002, 0, 20000000,
       {{140, 110, 160, 140}, {240, 110, 260, 140}}, {{100, 160, 300, 220}}},
      // pattern 0 paints nothing: the outline alone
      {"cloud outline shows the bulges, not the chord", 159, cloud, 1000000, 0, 20000000, {{148, 98, 152, 102}},
       {{120, 149, 180, 151}}},
      {"Bezier arch", 171, arch, 1002, 0, 20000000, {{140, 150, 160, 180}}, {{140, 20, 160, 60}, {20, 100, 40, 190}}},
      {"Bezier with a background", 171, arch, 1001, 0, int32_t{kGreen}, {{140, 150, 160, 180}}, {{140, 20, 160, 60}}},
      {"word 7 = 1: nothing", 171, arch, 1002, 1, 20000000, {}, {{0, 0, 399, 299}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    freedata::FreeDataElement& head = Chain(k.kind, k.pts);
    head.Param3 = k.hatch, head.Param4 = k.word7, head.LineStyle = k.background;
    DrawAll();
    for (const auto& b : k.inked) EXPECT_GT(Ink(b[0], b[1], b[2], b[3]), 0) << b[0] << "," << b[1];
    for (const auto& b : k.blank) EXPECT_EQ(Ink(b[0], b[1], b[2], b[3]), 0) << b[0] << "," << b[1];
    // A brush left set would fill the outline shapes drawn afterwards.
    EXPECT_EQ(image_->GetBrush().style, gdi::BrushStyle::Clear);
  }
}

}  // namespace
