#pragma once
// Part points to device points, the printer and preview page mappings, and
// the zoom-following pen width of the sheet windows. All arithmetic is
// signed 32-bit with truncating division; the page mappings multiply in 64
// bits, because (coordinate x print rate x printer factor) exceeds 32 bits
// on large sheets.
#include "parts/part_state.h"

namespace parts {

// Zoom divisor of a view index 0..12 (CurrentSurface values); 1 outside.
int ZoomOf(int surface);

// Through Parts.PartTransform with the zoom divisor of CurrentSurface;
// result in PartTransform.OutX/OutY (and OutX2/OutY2 for the pair).
void SymTransformPoint(int32_t x, int32_t y);
// The first point as above, the second at vector (dx, dy) scaled and
// truncated by itself and added to the first (may differ by one pixel from
// transforming x + dx directly; boxes rely on this).
void SymTransformPointPair(int32_t x, int32_t y, int32_t dx, int32_t dy);
// Through PrinterPartTransform without a divisor (sheet units).
void PrnTransformPoint(int32_t x, int32_t y);
void PrnTransformPointPair(int32_t x, int32_t y, int32_t dx, int32_t dy);

// Sheet coordinate to printer pixel / preview pixel, with the print rate of
// ReceivingSurface.
int32_t PartToPrinterX(int32_t v);
int32_t PartToPrinterY(int32_t v);
int32_t PartToPreviewX(int32_t v);
int32_t PartToPreviewY(int32_t v);
// Sizes (not positions) on the printer and preview: value in sheet units.
int32_t PrinterSizeX(int32_t v);
int32_t PrinterSizeY(int32_t v);
int32_t PreviewSizeX(int32_t v);
int32_t PreviewSizeY(int32_t v);
// The print rate of ReceivingSurface in percent.
int32_t ReceivingPrintRate();

// Sheet-window pen width following the zoom when the option
// "図形拡大時の線幅を反映した表示" is on: width code x 6 / divisor, halves to
// even, at least 1. Targets above 4, widths of 100 and more, or the option
// off change nothing; target 0 computes and changes nothing.
void SetScaledPenWidth(int width, OutputTarget target);
// The value SetScaledPenWidth would set for a sheet window.
int ScaledPenWidth(int width, int zoomDivisor);

}  // namespace parts
