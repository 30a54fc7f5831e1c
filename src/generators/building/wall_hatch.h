#pragma once
// Section hatching of the walls and columns in the last window selection of
// sheet window 1. The hatch is not computed from the wall geometry: the
// sheet is painted with one-pixel lines, and 45-degree diagonals (upper
// right to lower left) are followed across that painting; where a diagonal
// crosses a line in the model wall's colour a crossing point is recorded,
// and consecutive pairs of crossings become hatch lines.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace generators {

struct HatchPoint {
  int x = 0, y = 0;
  bool operator==(const HatchPoint&) const = default;
};

// The crossings of one diagonal (at most 32; a point at x 0 counts as none).
struct HatchTrace {
  std::array<HatchPoint, 32> points{};
  int count = 0;
};

// on(x, y): the pixel at window point (x, y) is an outline (has the scan
// colour); a point outside the painting never is. The diagonal starts at
// (x0, top) and makes right * 15 / 10 + 1 moves.
HatchTrace TraceHatchDiagonal(const std::function<bool(int x, int y)>& on, int x0, int top, int right);

// The scan box and spacing in window pixels, from the selection box in
// sheet units, the origin and the zoom divisor (sheet units per pixel).
struct HatchScan {
  int left = 0, top = 0, right = 0, bottom = 0;
  int step = 1, offset = 1;  // between sets, between the lines of a set; never below 1
};
HatchScan HatchScanBox(int64_t minX, int64_t maxX, int64_t minY, int64_t maxY, int64_t originX, int64_t originY,
                       int zoom);

// One hatch line in window pixels, with the pass (1..3) that drew it.
struct HatchSegment {
  HatchPoint a, b;
  int pass = 1;
};

// Runs the passes over a painting: for each set the diagonals of the passes
// (two lines, or three with lineCount 3), emitting each pair of crossings at
// once so that later diagonals see the lines already drawn.
void RunHatchPasses(const std::function<bool(int x, int y)>& on, const HatchScan& scan, int lineCount,
                    const std::function<void(const HatchSegment&)>& draw);

// The command of the palette's two hatch buttons (line count 2 or 3).
void HatchWallsAndColumns(int lineCount);

}  // namespace generators
