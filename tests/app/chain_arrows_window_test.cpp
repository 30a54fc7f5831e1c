// Arrowheads of orthogonal polylines on the sheet window: a chain with
// rounded corners shows its heads as a chain with sharp corners does.
#include "support/line_sheet_window.h"

namespace {

class ChainArrowsWindow : public LineSheetWindow {
 protected:
  // An L of three vertices, window pixels (100, 100) - (300, 100) - (300, 300)
  // at zoom 10, with arrow kind `arrows` (closed outline heads, 30 pixels long, 20
  // degrees) and corner radius `radius`.
  static void LChain(int radius, int arrows) {
    const int pts[3][2] = {{1000, 1000}, {3000, 1000}, {3000, 3000}};
    const int first = freedata::FreeDataStore.ElementCount[1];
    for (int k = 0; k < 3; ++k) {
      const int i = Line(pts[k][0], pts[k][1], 0, 0, 6);
      El(i).Param1 = k + 1;
      El(i).Param2 = 3;
    }
    El(first).Param3 = radius;
    El(first).X2 = arrows;
    El(first).Y2 = 1;
    El(first + 1).X2 = 300;
    El(first + 1).Y2 = 20;
  }
  // Pixels of the window that differ from the empty sheet inside a box.
  int InkIn(const QImage& shown, const QRect& box) const {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) n += Ink(shown, x, y);
    return n;
  }
};

TEST_F(ChainArrowsWindow, RoundedCornersKeepTheArrowheadsAtBothEnds) {
  Repaint();
  empty = screentest::Shown(sheet);
  // Beside the start point and beside the end point, off the chain's own line.
  const QRect startHead(103, 89, 25, 9), endHead(289, 273, 9, 25);
  for (int radius : {0, 200}) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    LChain(radius, 3);
    Repaint();
    const QImage shown = screentest::Shown(sheet);
    EXPECT_GT(InkIn(shown, startHead), 0) << "radius " << radius << ": no head at the start";
    EXPECT_GT(InkIn(shown, endHead), 0) << "radius " << radius << ": no head at the end";
    EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image())) << radius;
    // Without arrows nothing shows there.
    El(1).X2 = 0;
    Repaint();
    const QImage bare = screentest::Shown(sheet);
    EXPECT_EQ(InkIn(bare, startHead), 0) << radius;
    EXPECT_EQ(InkIn(bare, endHead), 0) << radius;
  }
}

}  // namespace
