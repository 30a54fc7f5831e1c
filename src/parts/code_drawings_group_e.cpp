// Group E drawings written in C++: the ruled table pieces of page 7, one
// rule for every row and column count (the data calls it per number).
#include "parts/code_drawings_group_e.h"

#include "parts/part_primitives.h"

namespace parts {

void DrawRuledTablePiece(int32_t rows, int32_t columns, OutputTarget t) {
  if (rows < 1 || columns < 1) return;
  const int32_t rowPitch = 120 / rows, columnPitch = 120 / columns;
  const int32_t across = columns == 7 && rows <= 8 ? 119 : 120;
  const int32_t down = rows == 9 ? 117 : 120;
  for (int32_t k = 0; k <= rows; ++k) DrawPartLineRel(-60, -60 + k * rowPitch, across, 0, Parts.MainLineSpec, t);
  for (int32_t k = 0; k <= columns; ++k) DrawPartLineRel(-60 + k * columnPitch, -60, 0, down, Parts.MainLineSpec, t);
}

const SubDrawingInfo kRuledTablePieceInfo = {
    "DrawRuledTablePiece", 2, false, false,
    [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) { DrawRuledTablePiece(a[0], a[1], t); }};

}  // namespace parts
