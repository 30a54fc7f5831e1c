#pragma once
// Scales and coordinate conversions the element renderers share: window
// pixels of a sheet window, printer pixels, print-preview pixels.
#include <cstdint>

namespace freerender {

// Zoom divisor (sheet units per pixel) of a view 0..12; at least 1.
int ZoomOf(int surface);

// Window pixels of a sheet coordinate on work surface 1..4, truncating
// toward zero: (v - origin) div zoom.
int64_t WindowX(int surface, int64_t v);
int64_t WindowY(int surface, int64_t v);

// Printer pixels per 10,000 sheet units as last measured (1000 until a
// printer has been measured). Both axes take the smaller measurement.
double PrinterScaleX();
double PrinterScaleY();
// The printer's resolution (dots per inch, the smaller of the two) that
// the scale was measured from.
int PrinterDotsPerInch();
// Printer pixels of a length of n tenths of a millimetre at a print ratio
// (percent), at the printer's resolution, truncated.
int64_t PrinterTenthsOfMm(int64_t n, int64_t ratio);

// Sheet coordinates of surface s on the printer and the print preview,
// relative to the print range, with 64-bit intermediates.
int32_t WorldToPrinterX(int surface, int32_t v);
int32_t WorldToPrinterY(int surface, int32_t v);
int32_t WorldToPreviewX(int surface, int32_t v);
int32_t WorldToPreviewY(int surface, int32_t v);

// A 64-bit window value narrowed for a canvas call (clamped).
int Narrow(int64_t v);

// The whole zoom the element drawers draw a metafile picture at (the
// picture's canvas takes the rest of MetafileScale); set by the metafile
// writer while it draws.
inline int MetafileZoom = 1;

// Metafile units of a sheet value, from the picture's corner `origin`, as
// the element drawers place it: the sheet window's mapping at MetafileZoom,
// then the canvas's share of MetafileScale, each truncating toward zero.
// Drawers that compute metafile points themselves (the tables') go through
// this, so that what meets on the sheet meets in the picture.
int64_t MetafileUnits(int64_t v, int64_t origin);

}  // namespace freerender
