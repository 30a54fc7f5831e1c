#pragma once
// The grid-line wizard: the structural grid of a building plan (vertical X
// lines, horizontal Y lines, circled symbols, chained and overall
// dimensions) drawn from a table of positions in millimetres. One run is
// bracketed by GridLinesStart and GridLinesEnd; a new run replaces the
// first live bracketed set of the sheet.
#include <array>
#include <cstdint>
#include <string>

#include "generators/chart/ocr_chart.h"
#include "model/generator_state.h"

namespace generators {

inline constexpr int kGridLinesStart = 250;
inline constexpr int kGridLinesEnd = 251;

// The table as the dialog holds it (CP932 cell texts): rows 5..54 of the
// position and symbol columns, and the equal-spacing cells.
struct GridTable {
  std::array<std::string, kGridTableRows> posX, symX, posY, symY;
  std::string spacingX, countX, spacingY, countY;
};

// The table as stored in the settings, and back.
GridTable GridTableFromSettings(const GridLineWizard& w);
void StoreGridTable(const GridTable& t, GridLineWizard& w);

// Millimetres at full size to sheet units with the drawing scale of
// surface s: mm x 1,200 x numerator (must stay within 32 bits), then
// divided by the denominator and by 10 and rounded halves to even. False
// when the product leaves 32 bits or the scale cannot divide.
bool MmToSheetUnitsRounded(int s, int64_t mm, int32_t& out);

// A text that is a whole decimal number (blanks around it allowed).
bool ParseGridInteger(const std::string& text, int32_t& out);

// The elements of one run on surface s, without the delimiters; false
// with a message (CP932 as UTF-8 QString text is the caller's) when a
// position is not an integer or a distance does not fit the sheet.
bool PlanGridLines(int s, const GridLineWizard& settings, const GridTable& t, ChartItems& out, std::string& message);

// The whole run on surface s (1..4 and CurrentSurface 1..4): validated and
// room-checked before anything changes; then the previous set removed, the
// new set appended between its delimiters, the table stored into the
// settings, the layer locked when asked, one undo step, the document
// marked modified. False with `message` (UTF-8) when refused; the sheet
// and the settings are then unchanged.
bool BuildGridLines(int s, const GridTable& t, std::string& message);

// The equal-spacing fill of one axis: the positions 0, spacing, ... and the
// symbols counted on from the first one. Nothing changes unless both cells
// are whole numbers (count cut to 50) and both are above 0; then every
// position and symbol of the first `count` rows is written at once.
// Returns false when a cell is not a number (the default first symbol is
// still written).
bool FillEqualSpacing(const std::string& spacing, const std::string& count, char axis,
                      std::array<std::string, kGridTableRows>& positions,
                      std::array<std::string, kGridTableRows>& symbols);

// The symbol of line i (1-based offset) counted on from the first symbol.
std::string NextGridSymbol(const std::string& first, int i);

}  // namespace generators
