#pragma once
// The text pass of a table on the metafile canvas (target 10): fonts,
// rotation, line breaking, shrinking, distributed spacing and vertical
// writing of one cell text, mapped by MetafileMapping.
namespace gdi {
class Canvas;
}

namespace dxfout {

// Forgets the style and position of the texts before (once per table).
void DxfMetafileTextsBegin();
void DxfMetafileCellText(gdi::Canvas& canvas, int slot, int element, int table, int column, int row, int lastColumn,
                         int lastRow);

}  // namespace dxfout
