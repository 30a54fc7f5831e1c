#pragma once
// The main window's pen combos brought in line with the selection: the line
// colour, line type and line width the selected elements have in common
// (mixed entries where they differ), or the current drawing pen.
#include <cstdint>
#include <vector>

#include "model/element_store.h"

namespace freeselect {

// Entries of the colour combo.
constexpr int kColorPen1Entry = 16, kColorAnyEntry = 24, kColorMixedEntry = 25;
constexpr int kLineTypeMixedEntry = 5;
constexpr int kWidthNoneEntry = 60;

// The colour entry of a line colour (0 .. 15 basic, 16 .. 23 PEN1 .. PEN8, 24 any).
int ColorEntry(int32_t colour);

// The pens of the selected elements, taken row by row: the readout is the
// one value each pen has in common, or mixed, so the rows may come in any
// order and a row taken twice changes nothing. Rows in no state above
// normal, and the kinds without a pen readout, are passed over.
class SelectionPens {
 public:
  void Take(const freedata::FreeDataElement& e);
  bool AllMixed() const { return colour_.mixed && style_.mixed && width_.mixed; }
  // The three combos.
  void Show(int surface) const;

 private:
  struct Common {
    bool any = false, mixed = false;
    int32_t value = 0;
    void Take(int32_t v) {
      if (!any) value = v, any = true;
      else if (v != value) mixed = true;
    }
  };
  Common colour_, style_, width_{false, false, 1};
};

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
