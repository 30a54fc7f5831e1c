#pragma once
// The main window's pen combos brought in line with the selection: the line
// colour, line type and line width the selected elements have in common
// (mixed entries where they differ), or the current drawing pen.
#include <cstdint>
#include <vector>

namespace freeselect {

// Entries of the colour combo.
constexpr int kColorPen1Entry = 16, kColorAnyEntry = 24, kColorMixedEntry = 25;
constexpr int kLineTypeMixedEntry = 5;
constexpr int kWidthNoneEntry = 60;

// The colour entry of a line colour (0 .. 15 basic, 16 .. 23 PEN1 .. PEN8, 24 any).
int ColorEntry(int32_t colour);

// Over the surface's rows, or over `rows` (ascending) when the caller knows
// that no other row is selected, group-selected or locked.
void ShowSelectionInToolbar(int surface, const std::vector<int>* rows = nullptr);
void ShowCurrentPenInToolbar();

// One element's line colour, line type and line width in the combos; kinds
// 50, 51, 85 and 99 show nothing.
void ShowElementColorInToolbar(int element, int surface);
void ShowElementLineTypeInToolbar(int element, int surface);
void ShowElementLineWidthInToolbar(int element, int surface);
// All three.
void ShowElementInToolbar(int element, int surface);

}  // namespace freeselect
