#pragma once
// Small routines the drawing code uses everywhere: the point rotation every
// rotated shape is built on, integer minimum and maximum, the CP932 lead
// byte test, the conversions between sheet-window pixels and sheet units of
// a work surface, and the forwarder that measures a text element. They keep
// no state; the conversions read the view state of the work surfaces.
#include <cstdint>

namespace freegeom {

// (x, y) turned about (cx, cy) by `angle` radians, counter-clockwise as seen
// on the screen (y grows downwards). Halves round to even; a result beyond
// 32 bits is held at the nearest 32-bit value.
int32_t RotatePointX(int32_t x, int32_t y, int32_t cx, int32_t cy, double angle);
int32_t RotatePointY(int32_t x, int32_t y, int32_t cx, int32_t cy, double angle);

inline int32_t IntMax(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t IntMin(int32_t a, int32_t b) { return a < b ? a : b; }

// True for the first byte of a two-byte CP932 character.
inline bool IsSjisLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Window pixel to sheet units of work surface 1..4: v * zoom divisor +
// origin. A surface outside 1..4 gives v unchanged.
int32_t WindowToWorldX(int surface, int32_t v);
int32_t WindowToWorldY(int surface, int32_t v);
// Sheet units to window pixels: (v - origin) div zoom divisor, truncating
// toward zero (a value just left of the origin gives 0, not -1).
int32_t WorldToWindowX(int surface, int32_t v);
int32_t WorldToWindowY(int surface, int32_t v);

// Recomputes the extent of text element `element` of `surface` through the
// text layout; does nothing while no text layout is installed.
void MeasureTextElement(int surface, int element);

// Integer rounding of the drawing code: to nearest, halves to even, held
// inside 32 bits.
int32_t RoundToInt(double v);
// A 64-bit value held inside 32 bits.
int32_t Clamp32(int64_t v);

}  // namespace freegeom

namespace freegeom {

// Sheet units of work surface `surface` to printer and preview pixels: the
// offset from the print range's top-left (element 0 of the surface) scaled
// by the surface's print ratio and the printer or preview factor (pixels
// per 10,000 sheet units); the preview adds its offset.
int32_t WorldToPrinterX(int surface, int32_t v);
int32_t WorldToPrinterY(int surface, int32_t v);
int32_t WorldToPreviewX(int surface, int32_t v);
int32_t WorldToPreviewY(int surface, int32_t v);

}  // namespace freegeom
