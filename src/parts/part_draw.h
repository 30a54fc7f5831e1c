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
#include "parts/part_targets.h"

#include <functional>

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

// A drawing written in C++ (loops, trigonometry, parameters), registered in
// the same dispatch table as the data drawings. Register before the first
// DrawPart; a number registered twice, or also given by the data files, is
// an error reported by the library loader.
using CodeDrawing = void (*)(OutputTarget target);
void RegisterCodeDrawing(int number, CodeDrawing drawing);

}  // namespace parts
