/*
 * Draws small squares and a box outline straight on the canvas of sheet windows 1 to 4. Each
 * function gets its canvas through Window and does nothing when that returns null. The recorded
 * pen is read before drawing changes it; the marks put back its colour index and style, the frame
 * its style.
 */
#include "free/render/handle_marks.h"

#include "block/sheet_pens.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "free/render/render_state.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"

#include <cmath>
#include <numbers>

namespace freerender {

namespace {

gdi::Canvas* Window(int w, int x) {
  if (w < 1 || w > 4) return nullptr;
  // Tests the right side of the window alone; y and a negative x are not checked. For a frame, x
  // is its first corner.
  if (x > sheets::View(w).ClientWidth) return nullptr;
  return parts::TargetCanvases.Sheet[static_cast<size_t>(w)];
}

// The pen leaves with the recorded colour index and style, whatever
// element colour it had before.
void RestoreRecordedPen(int w, int color, int style) {
  parts::SetTargetPenColorIndex(color, parts::SurfaceTarget(w));
  parts::SetTargetPenStyle(style, parts::SurfaceTarget(w));
}

int R(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

void DrawHandleMarkXor(int w, int x, int y) {
  gdi::Canvas* c = Window(w, x);
  if (!c) return;
  const int color = block::SheetPens.SheetPenColorIndex, style = block::SheetPens.SheetPenStyleCode;
  c->SetPenMode(gdi::PenMode::Xor);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenColor(gdi::Rgb(255, 255, 0));
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->Rectangle(x - 3, y - 3, x + 3, y + 4);
  // Copy mode must return, or later drawing on this canvas would still combine with the pixels
  // below it.
  c->SetPenMode(gdi::PenMode::Copy);
  RestoreRecordedPen(w, color, style);
}

void DrawHandleMark(int w, int x, int y, int mode) {
  gdi::Canvas* c = Window(w, x);
  if (!c) return;
  const int color = block::SheetPens.SheetPenColorIndex, style = block::SheetPens.SheetPenStyleCode;
  c->SetPenMode(gdi::PenMode::Copy);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetBrushStyle(gdi::BrushStyle::Solid);
  if (mode == 0 || mode == 1) {
    const gdi::ColorRef k =
        mode == 0 ? static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor) & 0xFFFFFFu : gdi::Rgb(0, 0, 255);
    c->SetPenColor(k);
    c->SetBrushColor(k);
  }
  c->Rectangle(x - 3, y - 3, x + 4, y + 4);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  RestoreRecordedPen(w, color, style);
}

void DrawSelectionFrame(int w, int element, int x1, int y1, int x2, int y2, int rotate) {
  gdi::Canvas* c = Window(w, x1);
  if (!c) return;
  const int style = block::SheetPens.SheetPenStyleCode;
  parts::SetTargetPenStyle(0, parts::SurfaceTarget(w));
  if (Render.MouseMoveActive) {
    c->SetPenMode(gdi::PenMode::Copy);
    c->SetPenColor(gdi::Rgb(255, 0, 0));
  } else {
    c->SetPenMode(gdi::PenMode::Xor);
    c->SetPenColor(gdi::Rgb(0, 128, 128));
  }
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->SetPenWidth(1);
  const freedata::Store& st = freedata::FreeDataStore;
  const int angle = st.Allocated() && st.ValidIndex(element) ? st.At(w, element).LineStyle : 0;
  if (rotate == 1 && angle != 0) {
    // Both sides are turned once and reused, so opposite edges stay equal after rounding. A box of
    // 100 by 40 at 100,200 turned by 90 degrees gives wc 0, ws 100, hs 40 and hc 0, so the corners
    // are 100,200, then 100,100, 140,100 and 140,200.
    const double t = angle * std::numbers::pi / 180.0;
    const double wd = x2 - x1, h = y2 - y1;
    const int wc = R(wd * std::cos(t)), ws = R(wd * std::sin(t));
    const int hs = R(h * std::sin(t)), hc = R(h * std::cos(t));
    c->MoveTo(x1, y1);
    c->LineTo(x1 + wc, y1 - ws);
    c->LineTo(x1 + wc + hs, y1 - ws + hc);
    c->LineTo(x1 + hs, y1 + hc);
    c->LineTo(x1, y1);
  } else {
    c->Rectangle(x1, y1, x2, y2);
  }
  parts::SetSheetPenMode(0, w);
  // The recorded colour index is not put back here as it is after a mark: with the preset on,
  // index 2 is set instead.
  if (Render.PenColorPreset) parts::SetTargetPenColorIndex(2, parts::SurfaceTarget(w));
  parts::SetTargetPenStyle(style, parts::SurfaceTarget(w));
}

}  // namespace freerender
