#pragma once
// What undo and redo need of the subsystems around them: sheet drawing
// (Block Mode engine), the Free Mode renderer, the overview window, the
// sheet pens, level locks, the used block extent and the image slots.
// Each subsystem sets its entries at start-up; an empty entry means that
// subsystem is not part of this build, and undo then only changes the model
// (or, for the state queries, takes the answer given in the comment).
// When a function named here exists as a direct call, replace the entry.
#include <array>
#include <functional>

#include "free/element_store.h"

namespace undo {

struct ReplayServices {
  // Block Mode engine: whole-sheet repaint and redraw with the client size
  // of the surface's sheet window; one block cell (mode 1); the 3 x 3 cells
  // around a cell on every window that shows the same drawing.
  std::function<void(int surface, int clientHeight, int clientWidth)> RepaintSheet;
  std::function<void(int surface, int clientHeight, int clientWidth)> RedrawSheet;
  std::function<void(int column, int row, int surface, int mode)> DrawBlockCell;
  std::function<void(int column, int row, int surface)> RepaintBlockNeighbourhood;
  // Lock flag of Block Mode level 0..4 (empty: unlocked).
  std::function<bool(int level)> BlockLevelLocked;
  // True while the print range is being set (empty: false); undo and redo
  // then do nothing.
  std::function<bool()> PrintRangeShown;

  // Free Mode renderer: DrawFreeElement(surface, element, mode, flag);
  // EraseElementArea(surface, element) for single characters.
  std::function<void(int surface, int element, int mode, int flag)> DrawFreeElement;
  std::function<void(int surface, int element)> EraseElementArea;

  // Overview window: shown flag (empty: false); the surface it shows and
  // its setter; redraw it; paint one element in it (colour mode 0 erase,
  // 1 draw).
  std::function<bool()> OverviewShown;
  std::function<int()> OverviewSurface;
  std::function<void(int surface)> SetOverviewSurface;
  std::function<void()> RedrawOverview;  // for the overview surface
  std::function<void(const freedata::FreeDataElement& e, int element, int colourMode)> DrawOverviewShape;

  // Sheet canvases' pen colour index, pen style and brush style: read at
  // the start of a step and set back at its end.
  std::function<std::array<int, 3>()> GetSheetPens;
  std::function<void(const std::array<int, 3>& pens)> SetSheetPens;

  // Drawing files: recompute the used block extent after a snapshot read.
  std::function<void(int surface)> FindUsedBlockExtent;
  // Image slot of a bitmap element used again (true) or freed.
  std::function<void(int surface, int slot, bool used)> SetImageSlotUsed;
};

inline ReplayServices Services;

// The surface the overview shows, through the entries above (without them,
// the surface last remembered here).
int CurrentOverviewSurface();
void RememberOverviewSurface(int surface);

}  // namespace undo
