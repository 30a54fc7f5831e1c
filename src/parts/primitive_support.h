#pragma once
// Shared mechanics of the part primitives (not for callers outside
// src/parts): the device rule, point mapping, colour decoding variants and
// the pen set-ups with the black printing rules.
#include "parts/part_primitives.h"
#include "parts/part_state.h"

#include <cstdint>

namespace gdi {
class Canvas;
}

namespace parts::detail {

// The device rule of the part primitives, decided once per call from the
// target: which transform the points take, which page mapping follows and
// where the figure goes.
enum class Device : uint8_t {
  Screen,    // 0..5: screen transform, pixels on the parts box or a sheet window
  Printer,   // 6: printer transform, then the printer page mapping
  Preview,   // 7: screen transform (divisor 1), then the preview mapping
  Explode,   // 8: screen transform in sheet units, Free Mode elements
  Dxf,       // 9: screen transform in sheet units, the DXF writer
  Metafile,  // 10: screen transform, the metafile canvas (pen width = width code)
  Pdf,       // 11: screen transform in sheet units, the PDF writer
  None,      // anything else: nothing is drawn
};
Device DeviceOf(OutputTarget t);
// Devices whose output is a canvas call.
inline bool OnCanvas(Device d) {
  return d == Device::Screen || d == Device::Printer || d == Device::Preview || d == Device::Metafile;
}

struct P {
  int32_t x = 0, y = 0;
};

// Part point through the transform of the device (printer: the printer
// copy, no divisor; others: PartTransform with CurrentSurface's divisor).
P Xf(int32_t x, int32_t y, Device d);
// The point-pair form: second point at the scaled vector from the first.
void XfPair(int32_t x, int32_t y, int32_t dx, int32_t dy, Device d, P& a, P& b);
// The page mapping of the printer and the preview; identity elsewhere.
P Page(P p, Device d);
inline P Map(int32_t x, int32_t y, Device d) { return Page(Xf(x, y, d), d); }
inline void MapPair(int32_t x, int32_t y, int32_t dx, int32_t dy, Device d, P& a, P& b) {
  XfPair(x, y, dx, dy, d, a, b);
  a = Page(a, d);
  b = Page(b, d);
}
// The matrix and mirror flag the device uses.
const TransformRecord& TransformOf(Device d);
inline bool Mirrored(Device d) { return TransformOf(d).MirrorFlag == -1; }

// ---- colour decoding --------------------------------------------------
struct DecodeRules {
  int widthLimit = 125;
  bool colourSpecsWidth1 = false;    // 20,000,001/2 give width 1, untouched by the width override
  bool overrideSparesWhite = false;  // no colour override for an explicit white
  bool whiteToPaper = false;         // a final colour of pure white becomes PaperColor
  int fallbackWidth = -1;            // width of a spec none of the forms decodes (-1: main-line width)
};
enum class SpecForm : uint8_t { Main, Sub, MainColour, SubColour, Explicit, Other };
SpecForm FormOf(LineSpec spec);
DecodedPen Decode(LineSpec spec, const DecodeRules& rules);
// The outlined fills: outline from spec, fill from `fill`.
DecodedPen DecodeEx(LineSpec spec, int32_t fill, int width, bool explicitForm = true);
// Solids and point figures: pen from spec, the width argument only for an
// undecoded spec; filled shapes keep `fill` except for the colour specs.
DecodedPen DecodeSolid(LineSpec spec, int32_t fill, int width, bool filled);
// Applies the cell colour override to `colour`; false when there is none.
bool CellColour(int32_t& colour);

int32_t MainLineColour();
int32_t SubLineColour();
int MainLineWidth();
int SubLineWidth();
bool BlockPrintBlack();


// ---- pen set-ups ------------------------------------------------------
// Line pen: pen colour, the preview's monochrome rule, the all-black print
// rule (colour becomes 0 for PDF), the zoom-following width.
void LinePen(int32_t& colour, int width, OutputTarget t);
// Fill pen: brush and pen colour, the same rules for pen and brush.
// `blackRules` false keeps the grey masks grey.
void FillPen(int32_t& colour, int width, OutputTarget t, bool blackRules = true);
// Brush `fill`, pen `outline`, then the rules (fill and outline become 0).
void ExPen(int32_t& outline, int32_t& fill, int width, OutputTarget t);
// Printer pen width from a width code (the printer renderer's table).
void PrinterPenWidth(int code);

gdi::Canvas* CanvasFor(OutputTarget t);

// ---- canvas output ----------------------------------------------------
enum class BrushUse : uint8_t { Keep, Clear, Fill };
void BrushBefore(gdi::Canvas* c, BrushUse b);
void BrushAfter(gdi::Canvas* c, BrushUse b);
void PenBlack(gdi::Canvas* c);
void SetMetafilePenWidth(gdi::Canvas* c, int width);
// Draws one figure on the target's canvas with the device's own steps: the
// printer pen width before (and a black pen after filled figures), the
// metafile pen width = the width code, the brush before and after.
template <class F>
void CanvasFigure(OutputTarget t, Device d, int width, BrushUse brush, bool filledOnPrinter, F&& draw) {
  gdi::Canvas* c = CanvasFor(t);
  if (!c) return;
  if (d == Device::Printer) PrinterPenWidth(width);
  if (d == Device::Metafile) SetMetafilePenWidth(c, width);
  BrushBefore(c, brush);
  draw(*c);
  if (d == Device::Printer && filledOnPrinter) PenBlack(c);
  BrushAfter(c, brush);
}

}  // namespace parts::detail
