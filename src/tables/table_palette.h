#pragma once
// The two named colour palettes of the tables, read once from the data
// files tables/data/table_palette.txt and paint_palette.txt. This is the
// one copy: the table drawing, the cell dialogs and the table editor's
// colour palettes all look colours and names up here.
#include <cstdint>
#include <string>

namespace tables {

// The table palette (56 entries): the colour a cell names by a one-byte
// index (border colours, font colour, shape outline colour). Index 0 and
// every index outside 1..55 give black.
uint32_t PaletteColor(int index);
// The Japanese name (UTF-8) of index 0..55; empty for any other index.
std::string PaletteColorName(int index);

// The paint palette (140 entries, indexes 1..140): cells store the colour
// itself. Black is 0x010101 so that it stays apart from no paint (0);
// index 0 and every index above 140 give 0.
uint32_t WebPaletteColor(int index);
// The English name of index 1..140; empty for any other index.
std::string WebPaletteColorName(int index);

}  // namespace tables
