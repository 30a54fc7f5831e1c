#pragma once
// The device a kind arm draws on: canvas, the mapping of sheet points and
// lengths to its pixels, the far-corner rule, the pen width and pen colour
// rules, how dashes are drawn and the device code each shared helper takes.
// The screen pass, the printer and the print preview each fill one and hand
// it to the same arms; where their steps differ the arm asks `output`, so a
// difference stays visible at the step that differs. Internal to the
// element renderers (free/render, print).
#include "free/render/render_state.h"
#include "parts/part_state.h"
#include "platform/canvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace freerender {

enum class ArmOutput : int {
  Screen = 0,   // a sheet window, window pixels
  Printer = 6,  // the printer page, printer pixels
  Preview = 7,  // the print-result window, preview pixels
};

struct ArmDevice {
  ArmOutput output = ArmOutput::Screen;
  gdi::Canvas* c = nullptr;  // never null inside an arm
  // Target of the pen, brush and path setters: the surface's sheet window,
  // 6 on the printer, 7 on the preview.
  parts::OutputTarget target = parts::OutputTarget::Surface1;

  // Point mapping. Screen: (v - origin) div zoom. Paper: ((v - origin) *
  // ratio div ratioDivisor) * factor div 10,000, then + offset (the
  // preview), in 64 bits and clamped to 32. Lengths take the same steps
  // without the origin.
  int64_t originX = 0, originY = 0;
  int zoom = 1;  // screen: sheet units per pixel
  int ratio = 100;  // paper: print ratio in percent
  // 100 on the printer; 1000 on the preview, whose factors are ten times finer.
  int64_t ratioDivisor = 100;
  double factorX = 10000, factorY = 10000;  // paper: pixels per 10,000 sheet units
  int64_t offsetX = 0, offsetY = 0;          // preview: the page's place in the window
  // Added to the far corner (x2, y2) before it is mapped: 0 on the screen,
  // 1 on paper (one sheet unit further out).
  int farCorner = 0;
  int W = 0, H = 0;  // extent: the client size or the page size

  // Pen width of a LineWidthIndex on this device; null keeps the width the
  // frame set (the screen sets it once per element).
  void (*penWidth)(int code) = nullptr;
  // Pen colour of an element colour word (the printer's print-colour rule);
  // null: the target's colour-code setter.
  void (*penColour)(int32_t code) = nullptr;
  // Dashes: DrawStyledLine measures them in this output's pixels. The
  // screen draws dash kind 0 with the canvas pen; paper never uses pen
  // styles.
  StyledLineOutput dashes = StyledLineOutput::Screen;

  // Device codes of the shared helpers.
  int rotatedShape = 1;  // freegeom::RotatedShapeDevice, solid edges
  int chain = 1;         // freegeom::ChainDevice
  int hatch = 1;         // freepaint::HatchDevice
  int dimension = 1;     // freedims::DimensionDevice
  int paths = 1;         // BeginPathOnTarget, FillPathOnTarget, SetBrushStyleOnTarget

  bool Paper() const { return output != ArmOutput::Screen; }

  static int64_t Clamp32(int64_t v) {
    return std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  }
  // Through doubles on the screen: exact while |v| < 2^53 and much quicker
  // than a 64-bit division, which the pass pays several times an element.
  int64_t X(int64_t v) const {
    if (output == ArmOutput::Screen) return static_cast<int64_t>(static_cast<double>(v - originX) / zoom);
    return Clamp32((v - originX) * ratio / ratioDivisor * factorX / 10000 + offsetX);
  }
  int64_t Y(int64_t v) const {
    if (output == ArmOutput::Screen) return static_cast<int64_t>(static_cast<double>(v - originY) / zoom);
    return Clamp32((v - originY) * ratio / ratioDivisor * factorY / 10000 + offsetY);
  }
  // A length along x (y) in device pixels.
  int64_t LenX(int64_t v) const {
    if (output == ArmOutput::Screen) return static_cast<int64_t>(static_cast<double>(v) / zoom);
    return Clamp32(v * ratio / ratioDivisor * factorX / 10000);
  }
  int64_t LenY(int64_t v) const {
    if (output == ArmOutput::Screen) return static_cast<int64_t>(static_cast<double>(v) / zoom);
    return Clamp32(v * ratio / ratioDivisor * factorY / 10000);
  }
  // Pixels of u (sheet units times the print ratio in percent) at a paper
  // factor, truncated: ratio-scaled steps the paper arms count in.
  static int64_t Paper(int64_t u, double factor) { return static_cast<int64_t>(static_cast<double>(u) * factor / 100 / 10000); }
  int64_t FarX(int64_t v) const { return X(v + farCorner); }
  int64_t FarY(int64_t v) const { return Y(v + farCorner); }
};

// The second measured point of the last horizontal or vertical dimension
// printed on the page (device pixels); the page's start forgets it.
struct PaperDimensionEnd {
  bool set = false;
  int64_t x = 0, y = 0;
};
inline PaperDimensionEnd LastDimensionEnd;

// The sheet window of work surface 1..4 (its view's origin, zoom and
// client size, its canvas).
ArmDevice ScreenDevice(int surface);

}  // namespace freerender
