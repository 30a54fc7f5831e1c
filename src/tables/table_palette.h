#pragma once
// The table palette: the 56 colours that a table cell names by a one-byte
// index (border colours, font colour, shape outline colour). The values
// are read once from the data file tables/data/table_palette.txt.
#include <cstdint>

namespace tables {

// The colour value (red in the low byte) of a palette index; index 0 and
// every index outside 1..55 give black.
uint32_t PaletteColor(int index);

}  // namespace tables
