/*
 * Answers two questions from shared state for code that draws parts: whether fine detail is worth
 * drawing at the current zoom, and which registered canvas belongs to a target.
 */
#include "parts/part_targets.h"

#include "model/surface_state.h"

namespace parts {

int DetailSize(int size) {
  if (Parts.PrintingInProgress) return 0;
  const int s = sheets::CurrentSurface();
  // Surface 0 keeps `size` at any zoom; the range test must precede the View call that takes s.
  if (s != 0 && s >= 0 && s <= sheets::kLastViewSurface && sheets::View(s).ZoomDivisor <= 50) return 0;
  return size;
}

gdi::Canvas* CanvasOf(OutputTarget target) {
  switch (target) {
    case OutputTarget::PartsBox:
    case OutputTarget::PartsBoxPreview: return TargetCanvases.PartsBox;
    case OutputTarget::Surface1:
    case OutputTarget::Surface2:
    case OutputTarget::Surface3:
    case OutputTarget::Surface4: return TargetCanvases.Sheet[static_cast<size_t>(ToInt(target))];
    case OutputTarget::Printer: return TargetCanvases.Printer;
    case OutputTarget::PrintPreview: return TargetCanvases.PrintView;
    case OutputTarget::Metafile: return TargetCanvases.Metafile;
    default: return nullptr;
  }
}

}  // namespace parts
