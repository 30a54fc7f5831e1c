#pragma once
// The group E drawings written in C++ (code_drawings_group_e.cpp).
#include "parts/part_state.h"
#include "parts/sub_drawings.h"

#include <cstdint>

namespace parts {

// The ruled table piece of `rows` rows and `columns` columns over one block:
// the rows + 1 horizontal lines top to bottom, then the columns + 1 vertical
// lines left to right, at pitches 120 div rows and 120 div columns from the
// block's top-left corner. Horizontal lines are 119 long for 7 columns with
// up to 8 rows, else 120; vertical lines 117 long for 9 rows, else 120.
void DrawRuledTablePiece(int32_t rows, int32_t columns, OutputTarget t);

// Its entry for the drawing data: DrawRuledTablePiece(rows,columns).
extern const SubDrawingInfo kRuledTablePieceInfo;

}  // namespace parts
