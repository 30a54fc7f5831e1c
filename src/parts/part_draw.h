#pragma once
// DrawPart: the single entry through which every part of the library (and
// the user's custom parts 7201..8000) reaches a canvas, the printer, the
// print preview, the Free Mode store (explode), DXF, a metafile or PDF.
//
// Before a call the caller sets sheets::CurrentSurface(), the PartTransform
// (or PrinterPartTransform for the printer), CellColorOverride and
// CellWidthOverride of the cell, and MainLineSpec / SubLineSpec (see
// part_state.h). After it, PartName and UnknownPart describe the call.
#include "parts/part_state.h"

#include <array>
#include <functional>

namespace gdi {
class Canvas;
}

namespace parts {

inline constexpr int kLastPartNumber = 9944;
inline constexpr int kFirstCustomPart = 7201;
inline constexpr int kLastCustomPart = 8000;

// Draws part `number` on `target`. A number without a drawing (0, gaps,
// negatives, above 9944) sets UnknownPart and draws nothing.
void DrawPart(int number, OutputTarget target);
inline void DrawPart(int number, int target) { DrawPart(number, TargetFromInt(target)); }

// True when `number` reaches a drawing (custom parts always do).
bool HasDrawing(int number);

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

// A drawing written in C++ (loops, trigonometry, parameters), registered in
// the same dispatch table as the data drawings. Register before the first
// DrawPart; a number registered twice, or also given by the data files, is
// an error reported by the library loader.
using CodeDrawing = void (*)(OutputTarget target);
void RegisterCodeDrawing(int number, CodeDrawing drawing);

}  // namespace parts
