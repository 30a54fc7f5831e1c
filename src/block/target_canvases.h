#pragma once
// Where each output target draws. The one table of canvases is the part
// drawing's (parts/part_draw.h): the sheet windows, the parts box, the
// printer, the print view and the metafile put their canvases there; these
// names reach it from the block engine.
#include "parts/part_draw.h"
#include "platform/canvas.h"

namespace block {

inline parts::TargetCanvasTable& TargetCanvases = parts::TargetCanvases;

// The backing canvas of the sheet window of surface s, or null.
inline gdi::Canvas* SheetCanvas(int s) {
  return s >= 1 && s <= 4 ? parts::TargetCanvases.Sheet[static_cast<size_t>(s)] : nullptr;
}

// The canvas of an output target, or null for targets without a canvas.
inline gdi::Canvas* CanvasOfTarget(int target) { return parts::CanvasOf(parts::TargetFromInt(target)); }

}  // namespace block
