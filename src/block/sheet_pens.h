#pragma once
// Pen and brush settings applied to all four sheet canvases at once, with
// the recorded pen colour index and style code that the repaints keep and
// restore around their drawing.
#include "platform/canvas.h"

namespace block {

// The sixteen basic colours as the canvas setters paint them (index 13 is
// teal (0, 128, 128)); any other index gives black.
gdi::ColorRef IndexColor(int index);

struct SheetPenRecord {
  int SheetPenColorIndex = 0;
  int SheetPenStyleCode = 0;
  int BrushStyleCode = 0;  // 0 solid, 7 clear
};
inline SheetPenRecord SheetPens;

void SetSheetPenColor(int index);  // 0..15 basic colours, others black
void SetSheetPenStyle(int code);   // 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, else solid
void SetCanvasBrushStyle(int code);  // 0 solid, 7 clear; other codes ignored
// Pen black in copy mode, brush in the paper colour with clear style, on
// the four sheet canvases.
void ResetSheetCanvases();

// The paper colour of the sheet windows.
gdi::ColorRef PaperColor();

}  // namespace block
