#pragma once
// What undo and redo need of the windows: the image slots of a sheet
// window, the overview and the running Block Mode text entry. The window
// side sets each entry at start-up; while one is empty, undo only changes
// the model.
#include <functional>

#include "model/element_store.h"

namespace undo {

struct ReplayServices {
  // Image slot of a bitmap element used again (true) or freed.
  std::function<void(int surface, int slot, bool used)> SetImageSlotUsed;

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
