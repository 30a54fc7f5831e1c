#pragma once
// Where each output target draws: the backing canvases of the four sheet
// windows, the parts box, the printer, the print view and the metafile.
// Each window puts its canvas here when it creates it and takes it away
// when it goes; a target without a canvas draws nothing.
#include "platform/canvas.h"

#include <array>

namespace block {

struct TargetCanvasTable {
  std::array<gdi::Canvas*, 5> Sheet{};  // [1..4], targets 1 to 4
  gdi::Canvas* PartsBox = nullptr;      // targets 0 and 5
  gdi::Canvas* Printer = nullptr;       // 6
  gdi::Canvas* PrintView = nullptr;     // 7
  gdi::Canvas* Metafile = nullptr;      // 10
};

inline TargetCanvasTable TargetCanvases;

// The backing canvas of the sheet window of surface s, or null.
inline gdi::Canvas* SheetCanvas(int s) {
  return s >= 1 && s <= 4 ? TargetCanvases.Sheet[static_cast<size_t>(s)] : nullptr;
}

// The canvas of an output target, or null for targets without a canvas
// (8 explosion, 9 DXF, 11 PDF, 12 and all others).
inline gdi::Canvas* CanvasOfTarget(int target) {
  switch (target) {
    case 0:
    case 5: return TargetCanvases.PartsBox;
    case 1:
    case 2:
    case 3:
    case 4: return TargetCanvases.Sheet[static_cast<size_t>(target)];
    case 6: return TargetCanvases.Printer;
    case 7: return TargetCanvases.PrintView;
    case 10: return TargetCanvases.Metafile;
    default: return nullptr;
  }
}

}  // namespace block
