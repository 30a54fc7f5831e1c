// Shadow strokes on the print view: where each stroke starts, which way it
// points and how many there are, for edges, free segments, box sides,
// rounded corners, circles and chains (recorded calls).
#include "preview_fixture.h"

#include <array>

namespace {

using namespace previewtest;

struct Seg {
  int x1, y1, x2, y2;
  friend bool operator==(const Seg&, const Seg&) = default;
};

std::ostream& operator<<(std::ostream& os, const Seg& s) {
  return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

class PreviewShadow : public PreviewTest {
 protected:
  // Every MoveTo followed by exactly one LineTo: a stroke (or a lone line);
  // pen and background entries between them do not count.
  std::vector<Seg> Strokes() const {
    std::vector<gdi::RecordedCall> calls;
    for (const gdi::RecordedCall& c : recorder_->Log().calls)
      if (c.name == "MoveTo" || c.name == "LineTo" || c.name == "Polyline" || c.name == "Rectangle") calls.push_back(c);
    std::vector<Seg> out;
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
      if (calls[i].name != "MoveTo" || calls[i + 1].name != "LineTo") continue;
      if (i + 2 < calls.size() && calls[i + 2].name == "LineTo") continue;
      out.push_back({calls[i].args[0], calls[i].args[1], calls[i + 1].args[0], calls[i + 1].args[1]});
    }
    return out;
  }
};

// Shadow code digits: length + 10 * density + 100 * slope + 10000 * reverse.
constexpr int32_t Code(int length, int density, int slope, int reverse = 0) {
  return length + 10 * density + 100 * slope + 10000 * reverse;
}

TEST_F(PreviewShadow, EdgesAndSegmentsOfLines) {
  struct Case {
    const char* name;
    int kind, x1, y1, x2, y2;
    int32_t code;
    std::vector<Seg> strokes;  // after the line itself
  };
  auto row = [](int x0, int step, int count, int y, int dx, int dy) {
    std::vector<Seg> v;
    for (int k = 1; k <= count; ++k) v.push_back({x0 + k * step, y, x0 + k * step + dx, y + dy});
    return v;
  };
  const std::vector<Case> cases = {
      // every 100 units (density 8) from 100 to 900, none at the ends, 500 units down
      {"horizontal edge", 1, 0, 1000, 1000, 1000, Code(5, 8, 5), row(0, 10, 9, 100, 0, 50)},
      {"reversed edge", 1, 0, 1000, 1000, 1000, Code(5, 8, 5, 1), row(0, 10, 9, 100, 0, -50)},
      {"edge given right to left", 1, 1000, 1000, 0, 1000, Code(5, 8, 5), row(0, 10, 9, 100, 0, 50)},
      {"vertical edge", 1, 1000, 0, 1000, 500, Code(3, 5, 5), {{100, 25, 70, 25}}},
      {"density 0 every 500 units", 1, 0, 1000, 1000, 1000, Code(2, 0, 5), row(0, 50, 1, 100, 0, 20)},
      {"code 1 draws none", 1, 0, 1000, 1000, 1000, 1, {}},
      // a 2400-unit segment, density 3: five strokes at sixths
      {"segment", 2, 0, 1000, 2400, 1000, Code(5, 3, 5), row(0, 40, 5, 100, 0, 50)},
      {"segment density 0", 2, 0, 1000, 2400, 1000, Code(5, 0, 5), {}},
      {"segment shorter than 500", 2, 0, 1000, 400, 1000, Code(5, 9, 5), {}},
      // slope 8 leans the strokes 30 degrees: sin 30 * 500 = 250, cos 30 * 500 = 433
      {"segment slope 8", 2, 0, 1000, 1200, 1000, Code(5, 2, 8), {{60, 100, 35, 143}}},
      {"slanted segment", 2, 0, 0, 600, 800, Code(5, 2, 5), {{30, 40, -10, 70}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    UseRecorder();
    Add(k.kind, k.x1, k.y1, k.x2, k.y2).Param4 = k.code;
    DrawAll();
    std::vector<Seg> got = Strokes();
    ASSERT_FALSE(got.empty());
    got.erase(got.begin());  // the line
    EXPECT_EQ(got, k.strokes);
  }
}

TEST_F(PreviewShadow, BoxSidesCornersAndCirclesPointInwards) {
  struct Case {
    const char* name;
    int kind, x1, y1, x2, y2, p1, p2;
    int32_t code;
    size_t count;
  };
  const std::vector<Case> cases = {
      {"rectangle: nine a side", 3, 1000, 1000, 2000, 2000, 0, 0, Code(5, 8, 5), 36},
      {"filled rectangle", 103, 1000, 1000, 2000, 2000, 0x00FF00, 10, Code(5, 8, 5), 36},
      // sides 2000 long: 2 * 8 - 1 = 15 each; corners of radius 20 pixels
      // step 22 degrees: 0, 22, 44, 66, 88
      {"rounded rectangle", 4, 1000, 1000, 3000, 3000, 400, 400, Code(2, 8, 5), 60 + 20},
      // a circle of radius 50 pixels steps 45 degrees: 9 strokes (0 and 360 both)
      {"circle", 10, 1000, 1000, 2000, 2000, 0, 0, Code(5, 1, 5), 9},
      {"hollow-kind ellipse without strokes", 123, 1000, 1000, 2000, 2000, 0, 0, Code(5, 1, 5), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    UseRecorder();
    freedata::FreeDataElement& e = Add(k.kind, k.x1, k.y1, k.x2, k.y2);
    e.Param1 = k.p1, e.Param2 = k.p2, e.Param4 = k.code;
    if (k.kind == 103) e.Param3 = 10;
    DrawAll();
    const std::vector<Seg> got = Strokes();
    EXPECT_EQ(got.size(), k.count);
    const int cx = (k.x1 + k.x2) / 20, cy = (k.y1 + k.y2) / 20;
    for (const Seg& s : got) {
      // each stroke ends nearer the centre than it starts
      const int64_t before = int64_t{s.x1 - cx} * (s.x1 - cx) + int64_t{s.y1 - cy} * (s.y1 - cy);
      const int64_t after = int64_t{s.x2 - cx} * (s.x2 - cx) + int64_t{s.y2 - cy} * (s.y2 - cy);
      EXPECT_LT(after, before) << s;
    }
    if (k.kind == 10) {
      for (const Seg& s : got) {
        EXPECT_EQ(s.x2, cx) << s;  // 500 units: the radius
        EXPECT_EQ(s.y2, cy) << s;
      }
      EXPECT_EQ(got.front(), (Seg{100, 150, 150, 150}));  // from the leftmost point
    }
  }
}

TEST_F(PreviewShadow, ChainsGetStrokesOnStoredSegmentsAndTheClosingOne) {
  for (int kind : {7, 113}) {
    for (int32_t closeMode : {2, 1}) {
      SCOPED_TRACE(std::to_string(kind) + " close " + std::to_string(closeMode));
      SetUp();
      UseRecorder();
      // (1000,1000) -> (2200,1000) -> (2200,2000); the closing side is about 1562 long
      const std::array<std::array<int, 2>, 3> pts = {{{1000, 1000}, {2200, 1000}, {2200, 2000}}};
      for (int i = 0; i < 3; ++i) {
        freedata::FreeDataElement& v = Add(kind, pts[static_cast<size_t>(i)][0], pts[static_cast<size_t>(i)][1], 0, 0);
        v.Param1 = i + 1;
        v.Param2 = 3;
      }
      freedata::FreeDataStore.At(1, 1).Param4 = Code(5, 2, 5);
      freedata::FreeDataStore.At(1, 3).Param3 = closeMode;
      DrawAll();
      std::vector<Seg> got = Strokes();
      // sides of 1200 and 1000 units: one step each, so one stroke each at
      // the middle; the closing side of two steps gets three
      const std::vector<Seg> want = {{160, 100, 160, 150}, {220, 150, 170, 150}};
      if (closeMode == 1) {
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(got[2].x1, 220 - 120 / 4);
        EXPECT_EQ(got[2].y1, 200 - 100 / 4);
        got.resize(2);
      }
      EXPECT_EQ(got, want);
    }
  }
}

}  // namespace
