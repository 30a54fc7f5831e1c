#pragma once
// What undo and redo need of subsystems that are not built yet: the
// character erase of the Free Mode renderer and the image slots. Each subsystem sets its entries at
// start-up; an empty entry means that subsystem is not part of this build,
// and undo then only changes the model (or takes the answer given in the
// comment). When a function named here exists as a direct call, replace
// the entry. (Element drawing goes through app::Hook.DrawFreeElement.)
#include <functional>

#include "model/element_store.h"

namespace undo {

struct ReplayServices {
  // Free Mode renderer: erase a single character with its area (empty:
  // drawn in erase mode like any element).
  std::function<void(int surface, int element)> EraseElementArea;

  // Image slot of a bitmap element used again (true) or freed.
  std::function<void(int surface, int slot, bool used)> SetImageSlotUsed;
};

inline ReplayServices Services;

// The surface the overview shows (the sheet controller's OverviewSurface).
int CurrentOverviewSurface();
void RememberOverviewSurface(int surface);

}  // namespace undo
