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
  int BrushStyleCode = 7;  // 0 solid, 7 clear
};
inline SheetPenRecord SheetPens;

// The index painted in the tooltip background colour; it is not recorded.
constexpr int kInfoBackgroundIndex = 20;
constexpr gdi::ColorRef kInfoBackground = 0xE1FFFF;  // (255, 255, 225)

// 0..15 basic colours, recorded; 20 the tooltip background, not recorded;
// any other index black, recorded as 0.
void SetSheetPenColor(int index);
// The brush colour of the four sheet canvases (0..15, others black); not recorded.
void SetSheetBrushColor(int index);
// 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, else solid (recorded as 0).
void SetSheetPenStyle(int code);
void SetCanvasBrushStyle(int code);  // 0 solid, 7 clear; other codes ignored
// Pen black in copy mode, brush in the paper colour with clear style, on
// the four sheet canvases.
void ResetSheetCanvases();

// The paper colour of the sheet windows.
gdi::ColorRef PaperColor();

}  // namespace block
