/*
 * Owns the block grid and the text region buffer, each built on the heap at first use and kept
 * until the program exits.
 */
#include "model/block_grid.h"

#include <memory>

namespace block {

Grid& BlockGrid() {
  static const std::unique_ptr<Grid> grid = std::make_unique<Grid>();
  return *grid;
}

TextRegionBuffer& BlockTextRegionBuffer() {
  static const std::unique_ptr<TextRegionBuffer> buf = std::make_unique<TextRegionBuffer>();
  return *buf;
}

// New storage holds zero bytes, which FindUsedBlockExtent would count as text, so both texts are
// filled with spaces.
void InitBlockGrids() {
  for (int s = 1; s <= kSurfaces; ++s) BlockGrid().ClearSurface(s);
  for (auto& row : BlockTextRegionBuffer())
    for (auto& t : row) t.fill(' ');
}

}  // namespace block
