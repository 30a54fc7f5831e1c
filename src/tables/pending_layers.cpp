// Layers whose drawing is not built yet: they draw nothing.
#include "tables/cell_layers.h"

namespace tables {

void DrawCellShape(int, int, int, int, int, int, int, int) {}

}  // namespace tables
