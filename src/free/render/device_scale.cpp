/*
 * Turns sheet coordinates and lengths into window, printer, preview and metafile units. Each
 * conversion subtracts an origin where it has one, then scales in 64-bit steps, and the printer
 * and preview results are clamped to 32 bits at the end. View, document, print mapping and
 * metafile settings are read afresh on each call, so they must be current before drawing.
 */
#include "free/render/device_scale.h"

#include "free/render/curve_ticks.h"
#include "parts/part_state.h"
#include "model/surface_state.h"
#include "platform/printer_info.h"

#include <algorithm>
#include <limits>

namespace freerender {

int ZoomOf(int surface) {
  if (!sheets::Surfaces.View.InRange(surface)) return 1;
  return std::max(1, sheets::View(surface).ZoomDivisor);
}

// With origin 200 and zoom 10, 1234 becomes 103. An invalid surface returns v unchanged.
int64_t WindowX(int surface, int64_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  return (v - sheets::View(surface).OriginX) / ZoomOf(surface);
}

int64_t WindowY(int surface, int64_t v) {
  if (!sheets::ValidSurface(surface)) return v;
  return (v - sheets::View(surface).OriginY) / ZoomOf(surface);
}

double PrinterScaleX() { return sheets::Surfaces.PrinterScale > 0 ? sheets::Surfaces.PrinterScale : 1000; }
double PrinterScaleY() { return PrinterScaleX(); }

int PrinterDotsPerInch() { return plat::DpiOfPrinterScale(PrinterScaleX()); }

// At the fallback scale of 1000, 254 tenths at 100 percent give 304.8, truncated to 304.
int64_t PrinterTenthsOfMm(int64_t n, int64_t ratio) {
  // The scale's pixels per inch (25.4 mm) over 254 tenths of a millimetre.
  return static_cast<int64_t>(static_cast<double>(ratio) * static_cast<double>(n) * PrinterScaleX() * (120 * 25.4 / 10000) /
                              100 / 254);
}

int64_t MetafileUnits(int64_t v, int64_t origin) {
  const int64_t zoom = std::max(1, MetafileZoom);
  // Dividing and multiplying by zoom snaps to whole window pixels first: a distance of 57 at zoom
  // 10 becomes 50, and a scale of 500 makes it 25.
  return (v - origin) / zoom * zoom * MetafileScale / 1000;
}

int Narrow(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

namespace {
int64_t Ratio(int surface) { return sheets::ValidSurface(surface) ? sheets::Doc(surface).PrintRatio : 100; }
}  // namespace

int32_t WorldToPrinterX(int surface, int32_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  return Narrow((int64_t{v} - m.PrintRangeOriginX) * Ratio(surface) / 100 * m.PrinterFactorX / 10000);
}
int32_t WorldToPrinterY(int surface, int32_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  return Narrow((int64_t{v} - m.PrintRangeOriginY) * Ratio(surface) / 100 * m.PrinterFactorY / 10000);
}
int32_t WorldToPreviewX(int surface, int32_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  // The offset is added after scaling, so neither ratio nor factor alters it.
  return Narrow((int64_t{v} - m.PrintRangeOriginX) * Ratio(surface) * 10 / 10000 * m.PreviewFactorX / 10000 +
                m.PreviewOffsetX);
}
int32_t WorldToPreviewY(int surface, int32_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  return Narrow((int64_t{v} - m.PrintRangeOriginY) * Ratio(surface) * 10 / 10000 * m.PreviewFactorY / 10000 +
                m.PreviewOffsetY);
}

}  // namespace freerender
