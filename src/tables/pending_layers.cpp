// Layers whose drawing is not built yet: they draw nothing.
#include "tables/cell_layers.h"
#include "tables/cell_text_support.h"

namespace tables {

void DrawCellShape(int, int target, int, int, int, int, int, int) {
  (void)target;
}
gdi::Point DrawRotatedOneLine(gdi::Canvas&, const CellTextPlace&, const std::string&) { return {}; }
void DrawRotatedBlock(gdi::Canvas&, const CellTextPlace&, const std::vector<std::string>&) {}

}  // namespace tables
