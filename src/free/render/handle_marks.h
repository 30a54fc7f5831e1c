#pragma once
// Handle marks and the selection frame of a selected element on a sheet
// window (window pixels). The XOR mark and the XOR frame vanish when drawn
// a second time at the same place; the opaque mark and the frame drawn
// during a mouse move do not.
namespace freerender {

// Yellow XOR square from (x - 3, y - 3) to (x + 3, y + 4), right and bottom
// edges left out.
void DrawHandleMarkXor(int window, int x, int y);
// Opaque 7 x 7 square: mode 1 blue, 0 the sheet background, other modes
// the canvas's pen and brush colours.
void DrawHandleMark(int window, int x, int y, int mode);
// The outline of a text's box; rotate 1 turns it by the element's word 8
// (degrees) about its first corner.
void DrawSelectionFrame(int window, int element, int x1, int y1, int x2, int y2, int rotate);

}  // namespace freerender
