#pragma once
// The preview cell of the cell-format dialog: the working paint, gradient,
// pattern and frame shape of the record drawn by the table renderers' own
// routines on the preview canvas (CellFormatPreviewCanvas, 81 x 27 pixels).
// The renderers read a cell of a scratch table of the dialog's own, which
// exists only during the call: no document table is written.
#include "tables/cell_format.h"

namespace tables {

void DrawCellFormatPreview(const CellFormatState& st);

}  // namespace tables
