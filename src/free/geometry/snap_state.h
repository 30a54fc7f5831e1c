#pragma once
// The one snap state of the four sheet windows: the snap mode with the two
// flags it sets, the tolerance, the N of the N-division snap, and the
// result the object snap search and the intersection scans leave for the
// Free Mode mouse handlers. Held in memory only: every start begins with
// the defaults.
#include <array>
#include <cstdint>

namespace freegeom {

struct SnapState {
  // 0 none, 1 grid point, 2 end point, 3 intersection, 4 centre point, 5 on
  // line, 6 N-division.
  int SnapMode = 0;
  uint8_t GridSnapOn = 0;    // the mouse point is rounded to the grid (mode 1)
  uint8_t ObjectSnapOn = 0;  // the mouse handlers ask the object snap search (modes 2..6)
  int SnapRadius = 10;       // tolerance in window pixels: 30, 20, 10 or 5
  int DivideCount = 2;       // N of the N-division snap

  // The result: 0 nothing found, 1 a snap point, 2 an intersection.
  int SnapFound = 0;
  int32_t SnapPointX = 0, SnapPointY = 0;  // sheet units
  // The element whose line, box, circle or arc gave the last on-line hit; 0 when none.
  int SnapElement = 0;
  // Window positions a, b, c, d of the element under test (a turned
  // auxiliary line clipped to the window), read by the slant-crossing scan.
  std::array<int64_t, 4> SnapRefSegment{};
};

inline SnapState Snap;

// Sets SnapMode and derives GridSnapOn and ObjectSnapOn from it. False,
// changing nothing, for a mode outside 0..6.
bool ApplySnapMode(int mode);

}  // namespace freegeom
