#pragma once
// The part of an image pattern's tile that a window shows: a tile larger
// than the window on an axis is asked of the resampler only for the one or
// two stretches of it that the window's pixels take.
#include <cstdint>

namespace freerender::detail {

// The runs of tile coordinates that window pixels 0 .. extent - 1 take when
// the tile (period `period`) is laid from `org`: the whole period when it
// fits in the window, else the one or two stretches the window shows.
struct TileRuns {
  int count = 0;
  int64_t start[2] = {0, 0}, length[2] = {0, 0};
  bool whole = false;
};
TileRuns RunsOf(int64_t period, int64_t org, int64_t extent);

}  // namespace freerender::detail
