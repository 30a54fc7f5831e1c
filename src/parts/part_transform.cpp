/*
 * Maps part points to device or sheet units, and sheet units to page pixels. The Sym and Prn
 * functions leave their result in the Out fields of a shared TransformRecord, so a caller must
 * read them before the next transform overwrites them. The page mappings return their result
 * instead, after applying the print range, the print ratio and a pixel factor.
 */
#include "parts/part_transform.h"

#include "model/live_settings.h"
#include "model/element_store.h"
#include "parts/part_targets.h"
#include "platform/canvas.h"
#include "model/surface_state.h"

#include <cmath>

namespace parts {

namespace {
constexpr double kLineWidthScale = 6.0;  // sheet units per step of a width code

int32_t Narrow(int64_t v) { return static_cast<int32_t>(v); }
}  // namespace

int ZoomOf(int surface) {
  if (surface < 0 || surface > sheets::kLastViewSurface) return 1;
  const int z = sheets::View(surface).ZoomDivisor;
  return z > 0 ? z : 1;
}

void SymTransformPoint(int32_t x, int32_t y) {
  TransformRecord& t = Parts.PartTransform;
  const int64_t z = ZoomOf(sheets::CurrentSurface());
  // With orientation 1, no shift and divisor 4, point (30, -60) gives X = (60 + 60) * 10 / 4 = 300
  // and Y = (60 + 30) * 10 / 4 = 225, each plus the origin.
  t.OutX = Narrow((int64_t{t.Centre} + int64_t{x} * t.M11 + int64_t{y} * t.M12 + t.ShiftX) * 10 / z + t.OriginX);
  t.OutY = Narrow((int64_t{t.Centre} + int64_t{y} * t.M22 + int64_t{x} * t.M21 + t.ShiftY) * 10 / z + t.OriginY);
}

void SymTransformPointPair(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  SymTransformPoint(x, y);
  TransformRecord& t = Parts.PartTransform;
  const int64_t z = ZoomOf(sheets::CurrentSurface());
  // A vector takes no centre, shift or origin; those are already in OutX. With divisor 7, x = 0
  // and dx = 3 give 85 + 4 = 89, where transforming x = 3 directly gives 90.
  t.OutX2 = Narrow((int64_t{dx} * t.M11 + int64_t{dy} * t.M12) * 10 / z + t.OutX);
  t.OutY2 = Narrow((int64_t{dy} * t.M22 + int64_t{dx} * t.M21) * 10 / z + t.OutY);
}

void PrnTransformPoint(int32_t x, int32_t y) {
  TransformRecord& t = Parts.PrinterPartTransform;
  t.OutX = Narrow((int64_t{t.Centre} + int64_t{x} * t.M11 + int64_t{y} * t.M12 + t.ShiftX) * 10 + t.OriginX);
  t.OutY = Narrow((int64_t{t.Centre} + int64_t{y} * t.M22 + int64_t{x} * t.M21 + t.ShiftY) * 10 + t.OriginY);
}

void PrnTransformPointPair(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  PrnTransformPoint(x, y);
  TransformRecord& t = Parts.PrinterPartTransform;
  t.OutX2 = Narrow((int64_t{dx} * t.M11 + int64_t{dy} * t.M12) * 10 + t.OutX);
  t.OutY2 = Narrow((int64_t{dy} * t.M22 + int64_t{dx} * t.M21) * 10 + t.OutY);
}

int32_t ReceivingPrintRate() {
  const int s = freedata::FreeDataStore.ReceivingSurface;
  if (s < 0 || s > sheets::SurfaceCount) return 100;
  return sheets::Doc(s).PrintRatio;
}

int32_t PartToPrinterX(int32_t v) {
  const int64_t rate = ReceivingPrintRate();
  // The ratio step truncates in integers before the floating-point factor applies: distance 155 at
  // 50 % is 77, and factor 6000 makes that 46.2, cut to 46.
  return Narrow((int64_t{v} - PrintMapping.PrintRangeOriginX) * rate / 100 * PrintMapping.PrinterFactorX / 10000);
}
int32_t PartToPrinterY(int32_t v) {
  const int64_t rate = ReceivingPrintRate();
  return Narrow((int64_t{v} - PrintMapping.PrintRangeOriginY) * rate / 100 * PrintMapping.PrinterFactorY / 10000);
}
int32_t PartToPreviewX(int32_t v) {
  const int64_t rate = ReceivingPrintRate();
  // Integer throughout, and the ratio step yields a tenth of the printer's: distance 1550 at 50 %
  // is 77, which factor 6000 turns into 46 before the offset.
  return Narrow((int64_t{v} - PrintMapping.PrintRangeOriginX) * rate * 10 / 10000 * PrintMapping.PreviewFactorX /
                    10000 +
                PrintMapping.PreviewOffsetX);
}
int32_t PartToPreviewY(int32_t v) {
  const int64_t rate = ReceivingPrintRate();
  return Narrow((int64_t{v} - PrintMapping.PrintRangeOriginY) * rate * 10 / 10000 * PrintMapping.PreviewFactorY /
                    10000 +
                PrintMapping.PreviewOffsetY);
}

int32_t PrinterSizeX(int32_t v) {
  return Narrow(int64_t{v} * ReceivingPrintRate() / 100 * PrintMapping.PrinterFactorX / 10000);
}
int32_t PrinterSizeY(int32_t v) {
  return Narrow(int64_t{v} * ReceivingPrintRate() / 100 * PrintMapping.PrinterFactorY / 10000);
}
int32_t PreviewSizeX(int32_t v) {
  return Narrow(int64_t{v} * ReceivingPrintRate() * 10 / 10000 * PrintMapping.PreviewFactorX / 10000);
}
int32_t PreviewSizeY(int32_t v) {
  return Narrow(int64_t{v} * ReceivingPrintRate() * 10 / 10000 * PrintMapping.PreviewFactorY / 10000);
}

int ScaledPenWidth(int width, int zoomDivisor) {
  if (zoomDivisor <= 0) zoomDivisor = 1;
  // At divisor 4, code 3 gives 4.5 and becomes 4, while code 5 gives 7.5 and becomes 8.
  int v = static_cast<int>(std::nearbyint(width * kLineWidthScale / zoomDivisor));
  return v < 1 ? 1 : v;
}

void SetScaledPenWidth(int width, OutputTarget target) {
  const int t = ToInt(target);
  if (t > 4 || t < 0 || width >= 100 || !app::Live.ZoomedLineWidth) return;
  // Uses the divisor of the target's own view, whereas the point transforms use that of
  // CurrentSurface.
  const int v = ScaledPenWidth(width, ZoomOf(t));
  if (t >= 1)
    if (gdi::Canvas* c = CanvasOf(target)) c->SetPenWidth(v);
}

}  // namespace parts
