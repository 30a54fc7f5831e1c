#pragma once
// The picture of a bitmap element turned by its angle, recoloured and
// mirrored into its box: one routine shared by the sheet windows, the
// printer and the print preview. The caller loads the picture and decides
// whether the element is drawn; nothing here loads or caches.
#include <QImage>

#include <cstdint>

namespace freerender {

// Turned pictures whose bounding box holds more pixels than this are not
// made (a corrupt or absurd image would otherwise ask for gigabytes).
inline constexpr int64_t kTurnedBitmapPixelCap = 64LL * 1024 * 1024;

// The source turned by `angle` degrees (clockwise on a y-down device) into
// its bounding box, the uncovered corners white, with colour treatment
// `treatment` (word 6 div 100 of the element: 2 grey, 3 red, 4 blue,
// 5 green, 6 yellow, others natural). A source that is not 24 bits per
// pixel gets its own format (and colour table) back. Null for a null
// source or a box above the cap.
QImage TurnBitmap(const QImage& source, int angle, int treatment);

// Draws the picture of bitmap element `index` on `device`: 1..4 the sheet
// window of that surface, 6 the printer, 7 the print preview; other devices
// draw nothing. The box and the mirror digit (word 6 mod 10) come from the
// element in the slot of the device's window (the surface itself,
// ReceivingSurface for the printer, Render.PreviewElementWindow for the
// preview), the colour treatment from the surface itself or, on the printer
// and preview, from Render.BitmapElementWindow. Drawn transparently with the
// colour of the result's bottom-left pixel, except on the printer (opaque).
// centreX and centreY (the box centre on the device) are not used.
void DrawBitmapElement(const QImage& source, int angle, int centreX, int centreY, int index, int device);

}  // namespace freerender
