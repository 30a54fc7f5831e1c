#pragma once
// What the primitives and the library's interpreter read about the target
// they draw on: its canvas and how much detail the current view shows. It
// sits below the part drawing (DrawPart, part_draw.h) and the library
// (part_library.h), so that the drawing of a part calls down into the
// library and the library never calls back.
#include "parts/part_state.h"

#include <array>

namespace gdi {
class Canvas;
}

namespace parts {

// `size`, or 0 when CurrentSurface is not 0 and its zoom divisor is 50 or
// less, and 0 while printing is in progress.
int DetailSize(int size);

// The canvases of the canvas targets. Each owner sets its pointer when its
// canvas exists and clears it when it goes: the parts box window (targets 0
// and 5), the sheet windows (1..4, index = surface), the printing code (6),
// the print-result window (7), the metafile writer (10). A target without a
// canvas draws nothing.
struct TargetCanvasTable {
  gdi::Canvas* PartsBox = nullptr;
  std::array<gdi::Canvas*, 5> Sheet{};  // [1..4]
  gdi::Canvas* Printer = nullptr;
  gdi::Canvas* PrintView = nullptr;
  gdi::Canvas* Metafile = nullptr;
  // The preview image of the cell-format dialog: output target 12 of the
  // path routines, 5 of the brush routine (free/render/target_paths.h).
  gdi::Canvas* CellPreview = nullptr;
};
inline TargetCanvasTable TargetCanvases;

// The canvas that `target` draws on, or nullptr (targets 8, 9, 11 and others).
gdi::Canvas* CanvasOf(OutputTarget target);

}  // namespace parts
