/*
 * Applies pen and brush settings to the canvases of all four sheet windows together, so that they
 * draw alike. Pen colour, pen style and brush style are also recorded in SheetPens, which lets
 * other drawing code, such as the rulers, remember and restore them.
 */
#include "block/sheet_pens.h"

#include "model/live_settings.h"
#include "block/target_canvases.h"
#include "parts/target_pens.h"

namespace block {

// An index outside 0..15 gives colour 0.
gdi::ColorRef IndexColor(int index) {
  return index >= 0 && index <= 15 ? static_cast<gdi::ColorRef>(parts::SetterIndexColour(index)) : 0;
}

namespace {
// A surface without a canvas is skipped, so the setters also work before the windows have one.
template <class F>
void ForEachSheetCanvas(F f) {
  for (int s = 1; s <= 4; ++s)
    if (gdi::Canvas* c = SheetCanvas(s)) f(*c);
}
}  // namespace

void SetSheetPenColor(int index) {
  // This colour is not recorded: SheetPenColorIndex keeps the last ordinary pen, which can still
  // be restored from it.
  if (index == kInfoBackgroundIndex) {
    ForEachSheetCanvas([&](gdi::Canvas& cv) { cv.SetPenColor(kInfoBackground); });
    return;
  }
  if (index < 0 || index > 15) index = 0;
  const gdi::ColorRef c = IndexColor(index);
  ForEachSheetCanvas([&](gdi::Canvas& cv) { cv.SetPenColor(c); });
  SheetPens.SheetPenColorIndex = index;
}

void SetSheetBrushColor(int index) {
  const gdi::ColorRef c = IndexColor(index);
  ForEachSheetCanvas([&](gdi::Canvas& cv) { cv.SetBrushColor(c); });
}

void SetSheetPenStyle(int code) {
  gdi::PenStyle st = gdi::PenStyle::Solid;
  switch (code) {
    case 1: st = gdi::PenStyle::Dash; break;
    case 2: st = gdi::PenStyle::Dot; break;
    case 3: st = gdi::PenStyle::DashDot; break;
    case 4: st = gdi::PenStyle::DashDotDot; break;
    // An unknown code draws solid and is recorded as 0, so the record matches the canvases.
    default: code = 0; break;
  }
  ForEachSheetCanvas([&](gdi::Canvas& cv) { cv.SetPenStyle(st); });
  SheetPens.SheetPenStyleCode = code;
}

// Unlike the pen setters, this also reaches the parts box and printer canvases when they exist.
// Codes other than 0 and 7 change nothing.
void SetCanvasBrushStyle(int code) {
  gdi::BrushStyle st;
  if (code == 0) st = gdi::BrushStyle::Solid;
  else if (code == 7) st = gdi::BrushStyle::Clear;
  else return;
  ForEachSheetCanvas([&](gdi::Canvas& cv) { cv.SetBrushStyle(st); });
  if (TargetCanvases.PartsBox) TargetCanvases.PartsBox->SetBrushStyle(st);
  if (TargetCanvases.Printer) TargetCanvases.Printer->SetBrushStyle(st);
  SheetPens.BrushStyleCode = code;
}

// Works on the canvases only; the codes recorded in SheetPens stay as they were.
void ResetSheetCanvases() {
  const gdi::ColorRef paper = PaperColor();
  ForEachSheetCanvas([&](gdi::Canvas& cv) {
    cv.SetPenColor(0);
    cv.SetPenMode(gdi::PenMode::Copy);
    cv.SetBrushColor(paper);
    cv.SetBrushStyle(gdi::BrushStyle::Clear);
  });
}

// The mask keeps the 24 colour bits and drops anything stored above them.
gdi::ColorRef PaperColor() { return static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor) & 0xFFFFFF; }

}  // namespace block
