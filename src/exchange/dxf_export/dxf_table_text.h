#pragma once
// The text pass of a table on the metafile canvas (target 10): fonts,
// rotation, line breaking, shrinking, distributed spacing and vertical
// writing of one cell text, mapped by MetafileMapping.
namespace gdi {
class Canvas;
}

namespace dxfout {

void DxfMetafileCellText(gdi::Canvas& canvas, int slot, int element, int table, int column, int row, int lastColumn,
                         int lastRow);

}  // namespace dxfout
