#include "block/rulers.h"
#include "block_fixture.h"
#include "platform/recording_canvas.h"

#include <string>
#include <vector>

using namespace block;

namespace {

class Rulers : public blocktest::BlockTest {};

// The calls of one name, as "x,y" or "x,y text".
std::vector<std::string> CallsNamed(const gdi::RecordingCanvas& rec, const std::string& name) {
  std::vector<std::string> out;
  for (const gdi::RecordedCall& c : rec.Log().calls)
    if (c.name == name) out.push_back(c.Line().substr(name.size() + 1));
  return out;
}

}  // namespace

// Divisor 10 (120-pixel blocks), a 400 x 300 window at the sheet corner and
// a drawing scale of 1/50: the origin 0 becomes one block in, and the
// labels read the real length in millimetres on both sides of it.
TEST_F(Rulers, AxesTicksAndLabelsByOption) {
  blocktest::SetView(1, 10, 400, 300);
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).ScaleDenominator = 50;
  struct Case {
    int below, fullLines;
    std::vector<std::string> moves;  // after the two axes
    int xLabelY;
  };
  const Case cases[] = {
      {0, 0, {"0,100", "120,100", "240,100", "360,100", "100,0", "100,120", "100,240"}, 60},
      {1, 0, {"0,140", "120,140", "240,140", "360,140", "100,0", "100,120", "100,240"}, 150},
      {0, 1, {"0,0", "120,0", "240,0", "360,0", "0,0", "0,120", "0,240"}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "below " << c.below << " full " << c.fullLines);
    gdi::RecordingCanvas rec(400, 300);
    TargetCanvases.Sheet[1] = &rec;
    sheets::Doc(1).CoordOriginX = sheets::Doc(1).CoordOriginY = 0;
    app::Environment.KSXP = c.below;
    app::Environment.KSLD = c.fullLines;
    DrawRulers(1);
    EXPECT_EQ(sheets::Doc(1).CoordOriginX, 1200);
    std::vector<std::string> moves = CallsNamed(rec, "MoveTo");
    ASSERT_EQ(moves.size(), 9u);
    EXPECT_EQ(moves[0], "0,120");
    EXPECT_EQ(moves[1], "120,0");
    EXPECT_EQ(std::vector<std::string>(moves.begin() + 2, moves.end()), c.moves);
    const std::vector<std::string> labels = CallsNamed(rec, "TextOut");
    const std::string y = std::to_string(c.xLabelY);
    const std::vector<std::string> expected = {"-30," + y + " \"500\"", "110," + y + " \"0\"",
                                               "210," + y + " \"500\"", "320," + y + " \"1000\"",
                                               "30,-20 \"500\"",         "70,100 \"0\"",
                                               "30,220 \"500\""};
    EXPECT_EQ(labels, expected);
  }
}

TEST_F(Rulers, ZeroScaleNumeratorDrawsNothing) {
  gdi::RecordingCanvas rec(400, 300);
  TargetCanvases.Sheet[1] = &rec;
  sheets::Doc(1).ScaleNumerator = 0;
  DrawRulers(1);
  EXPECT_EQ(rec.Log().Count("MoveTo") + rec.Log().Count("TextOut"), 0u);
}
