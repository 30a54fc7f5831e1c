// Room for a window where it covers none of the others: the nearest clear
// place to the one asked for, inside the bounds.
#include "platform/ui/clear_place.h"

#include <gtest/gtest.h>

namespace {

QRect R(int l, int t, int w, int h) { return QRect(l, t, w, h); }

TEST(ClearPlace, NearestPlaceThatCoversNothing) {
  // The bounds start at y = 100, so a bar across y 0 to 99 lies wholly outside them, and moving
  // the window inside is enough to clear it.
  const QRect bounds = R(0, 100, 1000, 600);
  struct Case {
    const char* what;
    QRect wanted;
    std::vector<QRect> taken;
    QRect out;
  };
  // Touching edges do not count as covering: beside a palette ending at x = 200 the window may
  // start at 200. There the second palette fills y 100 to 249, so it drops to 250, a shorter move
  // than 400 down to y = 500. In the last row all four sides are 150 away, and up wins.
  const Case cases[] = {
      {"clear already", R(300, 200, 100, 80), {R(0, 100, 200, 400)}, R(300, 200, 100, 80)},
      {"over a palette: just right of it", R(0, 100, 100, 80), {R(0, 100, 200, 400)}, R(200, 100, 100, 80)},
      {"right of one and below the next", R(0, 100, 100, 80), {R(0, 100, 200, 400), R(200, 100, 300, 150)}, R(200, 250, 100, 80)},
      {"below the bar when asked over it", R(50, 20, 100, 80), {R(0, 0, 1000, 100)}, R(50, 100, 100, 80)},
      {"off the right edge: inside", R(950, 300, 100, 80), {}, R(900, 300, 100, 80)},
      {"no room anywhere: where it was asked", R(10, 120, 100, 80), {R(0, 100, 1000, 600)}, R(10, 120, 100, 80)},
      {"larger than the bounds: only moved in", R(-20, 90, 1200, 700), {R(0, 100, 200, 400)}, R(0, 100, 1200, 700)},
      {"as near up as down: the higher", R(500, 300, 100, 100), {R(450, 250, 200, 200)}, R(500, 150, 100, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect out = plat::ClearPlace(c.wanted, bounds, c.taken);
    EXPECT_EQ(out, c.out) << out.x() << "," << out.y();
    EXPECT_EQ(out.size(), c.wanted.size());
  }
}

}  // namespace
