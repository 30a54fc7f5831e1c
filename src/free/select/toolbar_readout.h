#pragma once
// The main window's pen combos brought in line with the selection: the line
// colour, line type and line width the selected elements have in common
// (mixed entries where they differ), or the current drawing pen.
#include <cstdint>
#include <vector>

#include "model/element_store.h"
#include "model/live_settings.h"

namespace freeselect {

// Entries of the colour combo.
constexpr int kColorPen1Entry = 16, kColorAnyEntry = 24, kColorMixedEntry = 25;
constexpr int kLineTypeMixedEntry = 5;
constexpr int kWidthNoneEntry = 60;

// The colour entry of a line colour (0 .. 15 basic, 16 .. 23 PEN1 .. PEN8, 24 any).
int ColorEntry(int32_t colour);

// The line colours PEN1 .. PEN8, whose widths are the program's settings.
constexpr int32_t kPenBase = 30000000;
inline bool FixedPen(int32_t c) { return c > kPenBase && c <= kPenBase + 8; }
// The line width an element is drawn with: its fixed pen's, or its own.
inline int PenWidth(const freedata::FreeDataElement& e) {
  return FixedPen(e.Color) ? app::Live.FixedPenWidth[e.Color - kPenBase] : e.WidthIndex;
}

// The pens of the selected elements, taken row by row: the readout is the
// one value each pen has in common, or mixed, so the rows may come in any
// order and a row taken twice changes nothing. Rows in no state above
// normal, and the kinds without a pen readout, are passed over.
class SelectionPens {
 public:
  // Taken for every row a window selects: kept inline.
  [[gnu::always_inline]] void Take(const freedata::FreeDataElement& e) {
    if (e.State <= 0 || e.Kind == 50 || e.Kind == 51 || e.Kind == 85 || AllMixed()) return;
    if (!(e.Kind > 100 && e.Color == 0xFFFFFF)) colour_.Take(e.Color);
    style_.Take(e.LineStyle);
    width_.Take(PenWidth(e));
  }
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
