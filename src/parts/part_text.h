#pragma once
// The character painter that the part characters (and the Block Mode text
// marks) use: the printer renderer's text element routine when it is
// installed in parts::Hook.DrawTextElement, otherwise a plain painter here.
#include <cstdint>

namespace parts {

// One character on the canvas of `target`. sizeMode 1: a single byte ch;
// 2: the CP932 pair lead, ch, drawn at half the box width. Positions are
// sheet units on the sheet windows (targets 1..4) and device units on the
// other canvases; the box is divided by the target's zoom divisor. angle in
// degrees counter-clockwise; style units digit 1 bold, tens digit italic.
void DrawTextElement(int target, int sizeMode, int x, int y, int width, int height, int style, int angle,
                     int fontCode, int32_t colour, int lead, int ch);

}  // namespace parts
