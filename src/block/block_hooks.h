#pragma once
// Calls from the block engine into Free Mode, which registers itself at
// start-up, and into the windows, which install their members when the
// program starts. An empty hook means that part of the program is not
// there (a headless run, or a subsystem this build lacks); the engine then
// only changes the model. The file formats and undo call the shared
// members below too, as they sit above the block engine.
#include <functional>

namespace block {

struct Hooks {
  // --- Free Mode, called by Block Mode and by the code above it ---
  // The XOR ghost of the moved Free Mode elements at window pixel (x, y).

  // --- the windows ---
  // The keyboard back to the sheet window of the current surface.
  std::function<void()> FocusActiveSheet;
  // The overview: all of it again, one block cell (mode 0 erase, 1 black),
  // and the view rectangle of a surface.
  std::function<void()> RedrawOverview;
  std::function<void(int column, int row, int mode)> DrawOverviewCell;
  std::function<void(int clientHeight, int clientWidth, int surface)> DrawOverviewViewRect;
  // The XOR feedback of the running Free Mode operation again, after a repaint.
  std::function<void(int surface)> RedrawFreeFeedback;
  // The parts box shows what was drawn into its canvas.
  std::function<void()> RepaintPartsBox;
  // The parts box takes its red frame off the part it shows as picked.
  std::function<void()> UnframePickedPart;
  // A new part was placed: the part detail panels of the sheet windows,
  // which belong to the part placed before, go away.
  std::function<void()> HidePartDetailPanels;
  // With the drawing aid on: the detail panel of DeviceKind opens beside
  // the part just placed in the window of the surface; the cable panel of
  // sheet window 1 opens for a cable or a joined cable run.
  std::function<void(int surface)> OpenDetailPanel;
  std::function<void()> ShowCablePanel;
};

inline Hooks Hook;

}  // namespace block
