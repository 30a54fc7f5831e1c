/*
 * Turns part line codes and part points into device pens and device coordinates for the drawing
 * primitives. A primitive gets its Device from the target, takes its points through Xf or XfPair
 * and then Page, and decodes its spec with one of the Decode variants. The decoded colours then go
 * to LinePen, FillPen or ExPen, which set the target's pen and brush and lay the black printing
 * rules over them. The transforms leave their results in the shared Parts records, and the cell
 * overrides, line settings and print mode are read again at each call.
 */
#include "parts/primitive_support.h"

#include "model/environment.h"
#include "parts/part_hooks.h"
#include "model/live_settings.h"
#include "parts/part_targets.h"
#include "parts/part_transform.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "platform/printer_info.h"
#include "model/surface_state.h"

#include <cmath>

namespace parts {

namespace detail {

namespace {

void Black(gdi::Canvas* c, bool brushToo) {
  if (!c) return;
  c->SetPenColor(0);
  if (brushToo) c->SetBrushColor(0);
}
}  // namespace

Device DeviceOf(OutputTarget t) {
  switch (ToInt(t)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return Device::Screen;
    case 6: return Device::Printer;
    case 7: return Device::Preview;
    case 8: return Device::Explode;
    case 9: return Device::Dxf;
    case 10: return Device::Metafile;
    case 11: return Device::Pdf;
    default: return Device::None;
  }
}

const TransformRecord& TransformOf(Device d) {
  return d == Device::Printer ? Parts.PrinterPartTransform : Parts.PartTransform;
}

// The transform call returns nothing: it leaves its result in the shared record, so OutX and OutY
// must be copied out before the next point is transformed.
P Xf(int32_t x, int32_t y, Device d) {
  if (d == Device::Printer) {
    PrnTransformPoint(x, y);
    return {Parts.PrinterPartTransform.OutX, Parts.PrinterPartTransform.OutY};
  }
  SymTransformPoint(x, y);
  return {Parts.PartTransform.OutX, Parts.PartTransform.OutY};
}

void XfPair(int32_t x, int32_t y, int32_t dx, int32_t dy, Device d, P& a, P& b) {
  const TransformRecord* t;
  if (d == Device::Printer) {
    PrnTransformPointPair(x, y, dx, dy);
    t = &Parts.PrinterPartTransform;
  } else {
    SymTransformPointPair(x, y, dx, dy);
    t = &Parts.PartTransform;
  }
  a = {t->OutX, t->OutY};
  b = {t->OutX2, t->OutY2};
}

P Page(P p, Device d) {
  if (d == Device::Printer) return {PartToPrinterX(p.x), PartToPrinterY(p.y)};
  if (d == Device::Preview) return {PartToPreviewX(p.x), PartToPreviewY(p.y)};
  return p;
}

int32_t MainLineColour() { return sheets::Doc(1).MainLineColor; }
int32_t SubLineColour() { return -sheets::Doc(1).SubLineColor; }
int MainLineWidth() { return app::Live.MainLineWidth; }
int SubLineWidth() { return app::Live.SubLineWidth; }
bool BlockPrintBlack() { return app::Environment.BMPCM == 1; }

// The order of the tests matters: both colour specs lie above the main range and must be caught
// before the rest falls to Other. So -5 is Sub, 300 is Main and 300000255 is Explicit.
SpecForm FormOf(LineSpec spec) {
  if (spec < 0) return SpecForm::Sub;
  if (spec <= 19999999) {
    return SpecForm::Main;
  }
  if (spec == kMainColourSpec) return SpecForm::MainColour;
  if (spec == kSubColourSpec) return SpecForm::SubColour;
  if (spec >= 100000000) return SpecForm::Explicit;
  return SpecForm::Other;
}

// When there is no override, `colour` is left untouched; Decode relies on this and ignores the
// result.
bool CellColour(int32_t& colour) {
  const int32_t o = Parts.CellColorOverride;
  if (o >= 1 && o <= 16) {
    colour = ColorIndexToRGB(o);
    return true;
  }
  // 21..28 select the eight pens BMPEN[0..7], so 23 takes BMPEN[2].
  if (o >= 21 && o <= 28) {
    colour = app::Environment.BMPEN[static_cast<size_t>(o - 21)];
    return true;
  }
  // 17..20 change nothing; anything above 28 (only a damaged file holds
  // one) is no override.
  return false;
}

// The steps build on each other: base colour and width from the form, then the cell overrides,
// then the width limit, then white to paper. With the default rules and no overrides, 300000255
// gives colour 255 and width 3.
DecodedPen Decode(LineSpec spec, const DecodeRules& rules) {
  DecodedPen p;
  const SpecForm form = FormOf(spec);
  const bool colourSpec = form == SpecForm::MainColour || form == SpecForm::SubColour;
  switch (form) {
    case SpecForm::Main:
    case SpecForm::MainColour:
      p.colour = MainLineColour();
      p.width = MainLineWidth();
      break;
    case SpecForm::Sub:
    case SpecForm::SubColour:
      p.colour = SubLineColour();
      p.width = SubLineWidth();
      break;
    case SpecForm::Explicit:
      p.colour = spec % 100000000;
      p.width = spec / 100000000;
      break;
    case SpecForm::Other:
      p.colour = spec;
      p.width = rules.fallbackWidth >= 0 ? rules.fallbackWidth : MainLineWidth();
      break;
  }
  if (colourSpec && rules.colourSpecsWidth1) p.width = 1;
  // The white test reads the low eight digits of the spec, not the decoded colour.
  if (!(rules.overrideSparesWhite && spec % 100000000 == kWhite)) CellColour(p.colour);
  if (Parts.CellWidthOverride != 0 && !(colourSpec && rules.colourSpecsWidth1)) p.width = Parts.CellWidthOverride;
  // Comes after the width override, so an override above the limit also ends as width 1.
  if (p.width > rules.widthLimit) p.width = 1;
  // Comes after the colour override, so a white that the override brought in turns into the paper
  // colour too.
  if (rules.whiteToPaper && p.colour == kWhite) p.colour = PaperColor();
  p.fill = p.colour;
  return p;
}

// Unlike Decode, a spec that is neither a colour spec nor explicit is taken as the colour itself,
// with the caller's width. With explicitForm false even a value of 100000000 or more stays a plain
// colour.
DecodedPen DecodeEx(LineSpec spec, int32_t fill, int width, bool explicitForm) {
  DecodedPen p;
  const bool colourSpec = spec == kMainColourSpec || spec == kSubColourSpec;
  if (spec == kMainColourSpec) {
    p.colour = p.fill = MainLineColour();
    p.width = 1;
  } else if (spec == kSubColourSpec) {
    p.colour = p.fill = SubLineColour();
    p.width = 1;
  } else if (explicitForm && spec >= 100000000) {
    p.colour = spec % 100000000;
    p.width = spec / 100000000;
    p.fill = fill;
  } else {
    p.colour = spec;
    p.fill = fill;
    p.width = width;
  }
  // An explicit white outline keeps the whole figure out of the colour override, its fill
  // included.
  if (spec % 100000000 != kWhite) {
    int32_t c = 0;
    if (CellColour(c)) p.colour = p.fill = c;
  }
  if (Parts.CellWidthOverride != 0 && !colourSpec) p.width = Parts.CellWidthOverride;
  if (p.width > 125) p.width = 1;
  return p;
}

DecodedPen DecodeSolid(LineSpec spec, int32_t fill, int width, bool filled) {
  DecodeRules rules;
  rules.colourSpecsWidth1 = filled;
  // Used for a spec of form Other; a negative width falls back to the main line width.
  rules.fallbackWidth = width;
  DecodedPen p = Decode(spec, rules);
  const SpecForm form = FormOf(spec);
  int32_t c = 0;
  if (filled) {
    p.fill = (form == SpecForm::MainColour || form == SpecForm::SubColour) ? p.colour : fill;
    // The override wins over the fill argument as well, so a recoloured cell has pen and fill in
    // one colour.
    if (CellColour(c)) p.fill = c;
  } else {
    p.fill = fill;
  }
  return p;
}


gdi::Canvas* CanvasFor(OutputTarget t) { return CanvasOf(t); }

// `colour` is a reference because the PDF writer gets it as an argument and has no canvas pen to
// blacken. On a canvas target, black goes straight onto the pen, after the normal colour so that
// it wins.
void LinePen(int32_t& colour, int width, OutputTarget t) {
  SetTargetPenColorCode(colour, t);
  const int ti = ToInt(t);
  if (ti == 7 && PrintMapping.PrinterColorMode != 2) Black(CanvasOf(t), false);
  if (BlockPrintBlack()) {
    if (ti == 6 || ti == 7 || ti == 10) Black(CanvasOf(t), false);
    if (ti == 11) colour = 0;
  }
  SetScaledPenWidth(width, t);
}

void FillPen(int32_t& colour, int width, OutputTarget t, bool blackRules) {
  SetTargetBrushColor(ResolveColorCode(colour), t);
  SetTargetPenColorCode(colour, t);
  SetScaledPenWidth(width, t);
  // With the black rules off, the colours set above stay in force, even when everything else
  // prints black.
  if (!blackRules) return;
  const int ti = ToInt(t);
  if (ti == 7 && PrintMapping.PrinterColorMode != 2) Black(CanvasOf(t), true);
  if (BlockPrintBlack()) {
    if (ti == 6 || ti == 7 || ti == 10) Black(CanvasOf(t), true);
    if (ti == 11) colour = 0;
  }
}

// Unlike LinePen, this also returns 0 in both colours for the canvas targets it blackens, so a
// caller that sets the brush again from `fill` stays black.
void ExPen(int32_t& outline, int32_t& fill, int width, OutputTarget t) {
  SetTargetBrushColor(ResolveColorCode(fill), t);
  SetTargetPenColorCode(outline, t);
  SetScaledPenWidth(width, t);
  const int ti = ToInt(t);
  if (ti == 7 && PrintMapping.PrinterColorMode != 2) {
    Black(CanvasOf(t), true);
    outline = fill = 0;
  }
  if (BlockPrintBlack()) {
    if (ti == 6 || ti == 7 || ti == 10) Black(CanvasOf(t), true);
    if (ti == 6 || ti == 7 || ti == 10 || ti == 11) outline = fill = 0;
  }
}

// An installed hook replaces the whole calculation. Otherwise codes 1..19 read the table in
// millimetres, codes from 20 add 0.1 mm a step to 1.0, and codes below 1 count as 0.05 mm.
void PrinterPenWidth(int code) {
  if (parts::Hook.SetPrinterPenWidth) {
    parts::Hook.SetPrinterPenWidth(code);
    return;
  }
  gdi::Canvas* c = TargetCanvases.Printer;
  if (!c) return;
  static constexpr double kMm[20] = {0,    0.05, 0.08, 0.1, 0.13, 0.15, 0.18, 0.2, 0.25, 0.3,
                                     0.35, 0.4,  0.45, 0.5, 0.55, 0.6,  0.65, 0.7, 0.8,  0.9};
  const double mm = code >= 1 && code <= 19 ? kMm[code] : code >= 20 ? 1.0 + (code - 20) * 0.1 : kMm[1];
  // Rounded up, so thin pens don't vanish: code 3 is 0.1 mm, which at 600 dpi is 2.36 and becomes
  // 3 pixels.
  const int px = static_cast<int>(std::ceil(mm * plat::DefaultPrinter().dpiX / 25.4));
  c->SetPenWidth(px < 1 ? 1 : px);
}

}  // namespace detail

int32_t ColorIndexToRGB(int index) {
  static constexpr int32_t kBasic[16] = {
      0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
      0x808080, 0xC0C0C0, 0x000080, 0x008080, 0x008000, 0x808040, 0x800000, 0x800080,
  };
  return index >= 0 && index < 16 ? kBasic[index] : 0;
}

int32_t PaperColor() { return app::Live.SheetBackgroundColor; }

DecodedPen DecodeLineSpec(LineSpec spec, int widthLimit) {
  detail::DecodeRules r;
  r.widthLimit = widthLimit;
  return detail::Decode(spec, r);
}

// With overrideWhite false, an explicit white escapes the cell colour and then becomes the paper
// colour, so it still hides what lies beneath.
DecodedPen DecodeFillSpec(LineSpec spec, bool overrideWhite) {
  detail::DecodeRules r;
  r.colourSpecsWidth1 = true;
  r.overrideSparesWhite = !overrideWhite;
  r.whiteToPaper = true;
  return detail::Decode(spec, r);
}

}  // namespace parts

namespace parts::detail {

void BrushBefore(gdi::Canvas* c, BrushUse b) {
  if (b == BrushUse::Fill) c->SetBrushStyle(gdi::BrushStyle::Solid);
  else if (b == BrushUse::Clear) c->SetBrushStyle(gdi::BrushStyle::Clear);
}

// Fill goes back to Clear so that the next outline on this canvas isn't filled; Keep and Clear
// need no undoing.
void BrushAfter(gdi::Canvas* c, BrushUse b) {
  if (b == BrushUse::Fill) c->SetBrushStyle(gdi::BrushStyle::Clear);
}

void PenBlack(gdi::Canvas* c) { c->SetPenColor(0); }

void SetMetafilePenWidth(gdi::Canvas* c, int width) { c->SetPenWidth(width); }

}  // namespace parts::detail
