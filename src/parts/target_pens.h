#pragma once
// Pen and brush setters by output target. Every routine that serves
// several devices sets pen and brush through these instead of touching a
// canvas: each picks the canvas of the target (CanvasOf) and sets one
// property. Targets without a canvas here (8, 9, 11, 12 ...) are ignored.
#include "parts/part_state.h"

#include <cstdint>

namespace parts {

// BasicColor index 0..15 as the setters paint it (13 is teal 0,128,128).
int32_t SetterIndexColour(int index);
// The system's tooltip background colour, index 20 of the setters.
inline constexpr int32_t kInfoBackground = 0xE1FFFF;

void SetTargetPenBrushColor(int32_t colour, OutputTarget target);
void SetTargetBrushColor(int32_t colour, OutputTarget target);
void SetTargetPenColor(int32_t colour, OutputTarget target);
// Below 30,000,000 the colour itself; 30,000,000..30,000,008 entry 0..8 of
// the fixed pen table (PEN1..PEN8); 30,000,009 and above black.
void SetTargetPenColorCode(int32_t code, OutputTarget target);
int32_t ResolveColorCode(int32_t code);
void SetTargetPenColorIndex(int index, OutputTarget target);
void SetTargetBrushColorIndex(int index, OutputTarget target);
// Style = code mod 10 (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot;
// other remainders leave it); sheet windows always get solid.
void SetTargetPenStyle(int code, OutputTarget target);
// 0 copy, 1 XOR, 2 not-XOR; sheet windows 1..4 only.
void SetSheetPenMode(int mode, int surface);
void SetSheetPenWidth(int width, int surface);

// The last index given to SetTargetPenColorIndex.
int LastPenColorIndex();

}  // namespace parts
