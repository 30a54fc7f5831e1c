#pragma once
// What undo and redo need of subsystems that are not built yet (the
// character erase of the Free Mode renderer, the image slots, the
// selection count) and of the windows (the overview). Each sets its entries
// at start-up; an empty entry means that part is not there, and undo then
// only changes the model (or takes the answer given in the comment). When a function named here exists as a direct call, replace
// the entry. (Element drawing goes through block::Hook.DrawFreeElement.)
#include <functional>

#include "model/element_store.h"

namespace undo {

struct ReplayServices {
  // Free Mode renderer: erase a single character with its area (empty:
  // drawn in erase mode like any element).
  std::function<void(int surface, int element)> EraseElementArea;

  // Image slot of a bitmap element used again (true) or freed.
  std::function<void(int surface, int slot, bool used)> SetImageSlotUsed;

  // Free Mode selection: how many elements of a surface are selected.

  // The overview window: one element's figure (colour mode 0 erase, 1 black).
  std::function<void(int kind, int element, int mode, int x1, int y1, int x2, int y2, int w4, int w5, int w6,
                     int w7, int w10)>
      DrawOverviewShape;

  // Block Mode text entry: ends a running entry (its typing becomes one
  // step of the history) before undo or redo walks the history.
  std::function<void()> EndTypingEntry;
};

inline ReplayServices Services;

// The surface the overview shows (the sheet controller's OverviewSurface).
int CurrentOverviewSurface();
void RememberOverviewSurface(int surface);

}  // namespace undo
