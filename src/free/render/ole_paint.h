#pragma once
// Linked files (kind-85 elements) on paper and in the print view. A link
// is no live object on this platform: its container on the sheet window
// is a framed box showing the file's name, and that box is what is painted
// here, from the surface's link slot; the file itself is never opened.
namespace freerender {

// Paints link slot `number` (1..5) of sheet window `window` (1..4) with
// its top-left at device (x, y) and the size width x height: target 0 the
// printer canvas, 1 the print view. A window or slot outside those ranges,
// an unused slot, another target or a missing canvas paints nothing. The
// sheet window's own container is not touched.
void PaintOleContainer(int window, int number, int x, int y, int width, int height, int target);

}  // namespace freerender
