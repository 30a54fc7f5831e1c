// A linked file's box painted onto the print view or the printer canvas:
// the framed box with the file's name, and the calls that paint nothing.
#include "free/render/ole_paint.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the painting of a linked file's box through real pixels, recorded calls and restored
// canvas state. The fixture marks slot 3 of window 2 as used and names its file; each test then
// points the shared canvas table at its own local canvas before painting.
class OlePaint : public ::testing::Test {
 protected:
  void SetUp() override {
    sheets::Doc(2).OleUsed[3] = 1;
    sheets::Doc(2).OleFileName[3] = "/home/user/docs/plan.xls";
  }
  void TearDown() override {
    sheets::Doc(2).OleUsed[3] = 0;
    sheets::Doc(2).OleFileName[3].clear();
    // The table holds addresses of canvases local to a test body, so it is emptied before a later
    // test could follow a dangling pointer.
    parts::TargetCanvases = parts::TargetCanvasTable{};
  }
};

TEST_F(OlePaint, FramedBoxWithTheNameAndTheCanvasStatePutBack) {
  gdi::ImageCanvas view(200, 100);
  parts::TargetCanvases.PrintView = &view;
  view.SetPenColor(0x00FF00);
  view.SetBrushStyle(gdi::BrushStyle::Clear);
  freerender::PaintOleContainer(2, 3, 20, 10, 120, 60, 1);
  EXPECT_EQ(view.GetPixel(20, 10), 0u);      // frame corners
  // Width and height count pixels: 20 + 120 - 1 = 139 and 10 + 60 - 1 = 69, so column 140 is
  // already outside.
  EXPECT_EQ(view.GetPixel(139, 69), 0u);
  EXPECT_EQ(view.GetPixel(22, 12), 0xF0F0F0u);  // the box's face
  EXPECT_EQ(view.GetPixel(140, 40), 0xFFFFFFu);
  EXPECT_EQ(view.GetPixel(19, 40), 0xFFFFFFu);
  int ink = 0;  // the name in the middle band
  for (int x = 22; x < 138; ++x)
    for (int y = 30; y < 50; ++y) ink += view.GetPixel(x, y) != 0xF0F0F0u;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(view.GetPen().color, 0x00FF00u);
  EXPECT_EQ(view.GetBrush().style, gdi::BrushStyle::Clear);

  // Only the name, not the folders, is written.
  gdi::RecordingCanvas rec(200, 100);
  parts::TargetCanvases.Printer = &rec;
  // Last argument 0 selects the printer canvas, 1 the print view.
  freerender::PaintOleContainer(2, 3, 0, 0, 400, 200, 0);
  std::vector<std::string> texts;
  for (const gdi::RecordedCall& c : rec.Log().calls)
    if (c.name == "DrawText") texts.push_back(c.text);
  // Stops the test here on a wrong count, since texts[0] is read next.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("plan.xls"), std::string::npos);
  EXPECT_EQ(texts[0].find("docs"), std::string::npos);
}

TEST_F(OlePaint, OutsideWindowsSlotsTargetsOrAnUnusedSlotPaintNothing) {
  struct Case {
    const char* name;
    int window, number, target, width;
  };
  // Slot 2 is in range but not marked used by SetUp; the other rows each spoil one argument of an
  // otherwise paintable call.
  const std::vector<Case> cases = {
      {"window 5", 5, 3, 1, 100}, {"window 0", 0, 3, 1, 100}, {"slot 0", 2, 0, 1, 100},
      {"slot 6", 2, 6, 1, 100},   {"target 2", 2, 3, 2, 100}, {"unused slot", 2, 2, 1, 100},
      {"no width", 2, 3, 1, 0},
  };
  gdi::RecordingCanvas view(200, 100);
  parts::TargetCanvases.PrintView = &view;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    view.Clear();
    freerender::PaintOleContainer(k.window, k.number, 10, 10, k.width, 50, k.target);
    EXPECT_TRUE(view.Log().calls.empty());
  }
}

}  // namespace
